#include "app/laid_out_text.h"

#include <cmath>
#include <memory>
#include <vector>

#include <QCache>
#include <QPaintDevice>
#include <QPainter>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <QTextOption>

namespace plumaro::laid_out_text {

namespace {

// The lines of this many texts are kept (about a kilobyte each), those drawn longest ago dropped first:
// enough for a dashboard of a thousand tiles and the screens around it.
constexpr qsizetype kept_texts_at_most = 2048;

struct Line {
    QFont font; // as resolved for its device
    int dpi = 0;
    std::unique_ptr<QTextLayout> layout;
    qreal natural_width = 0;
    qreal advance = 0;
    qreal height = 0;
};

// Never destroyed: the fonts of the kept lines must not outlive the toolkit's font database at exit.
QCache<QString, std::vector<Line>>& kept() {
    static auto* const lines = new QCache<QString, std::vector<Line>>(kept_texts_at_most);
    return *lines;
}

// The line as the toolkit lays out a single line for drawText: left to right, aligned left (the
// alignment is applied when drawing), on a line too wide to wrap, at the origin.
const Line& line_for(const QFont& font, const QPaintDevice* device, const QString& text) {
    const QFont resolved = device != nullptr ? QFont(font, device) : font;
    const int dpi = device != nullptr ? device->logicalDpiY() : 0;
    auto& lines = kept();
    std::vector<Line>* found = lines.object(text);
    if (found == nullptr) {
        found = new std::vector<Line>;
        lines.insert(text, found);
    }
    std::vector<Line>& same_text = *found;
    for (const Line& line : same_text)
        if (line.dpi == dpi && line.font == resolved && line.font.families() == resolved.families())
            return line;
    Line line;
    line.font = resolved;
    line.dpi = dpi;
    line.layout = std::make_unique<QTextLayout>(text, resolved);
    line.layout->setCacheEnabled(true);
    QTextOption option = line.layout->textOption();
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    line.layout->setTextOption(option);
    line.layout->beginLayout();
    QTextLine laid = line.layout->createLine();
    laid.setLineWidth(0x01000000);
    laid.setPosition(QPointF(0, 0));
    line.layout->endLayout();
    line.natural_width = laid.naturalTextWidth();
    line.advance = laid.horizontalAdvance();
    line.height = laid.ascent() + laid.descent();
    same_text.push_back(std::move(line));
    return same_text.back();
}

} // namespace

bool handles(const QString& text, int flags, const QFont& font) {
    constexpr int unhandled = Qt::AlignRight | Qt::AlignJustify | Qt::AlignAbsolute | Qt::TextWordWrap |
                              Qt::TextWrapAnywhere | Qt::TextExpandTabs | Qt::TextJustificationForced |
                              Qt::TextForceRightToLeft | Qt::TextDontPrint | Qt::TextIncludeTrailingSpaces;
    if (text.isEmpty() || (flags & unhandled) != 0 || font.underline() || font.overline() || font.strikeOut())
        return false;
    if (text.back().isSpace())
        return false;
    for (const QChar c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t' || c == u'&' || c == QChar(0x9c) ||
            c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    return true;
}

void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text) {
    if (painter.layoutDirection() != Qt::LeftToRight) {
        painter.drawText(rect, flags, text);
        return;
    }
    const Line& line = line_for(painter.font(), painter.device(), text);
    qreal y = 0;
    if (flags & Qt::AlignBottom)
        y = rect.height() - line.height;
    else if (flags & Qt::AlignVCenter)
        y = (rect.height() - line.height) / 2;
    const qreal x = (flags & Qt::AlignHCenter) ? (rect.width() - line.natural_width) / 2 : 0;
    const QRectF bounds(rect.x() + x, rect.y() + y, line.natural_width, line.height);
    const bool clip = !(flags & Qt::TextDontClip) && !rect.contains(bounds);
    if (clip) {
        painter.save();
        painter.setClipRect(rect, Qt::IntersectClip);
    }
    const qreal drawn_x = (flags & Qt::AlignHCenter) ? (rect.width() - line.advance) / 2 : 0;
    line.layout->lineAt(0).draw(&painter, QPointF(rect.x() + drawn_x, rect.y() + y));
    if (clip)
        painter.restore();
}

QSize size(const QFont& font, const QPaintDevice* device, const QString& text) {
    const Line& line = line_for(font, device, text);
    return {int(std::ceil(line.natural_width)), int(std::ceil(line.height))};
}

QSize Button::sizeHint() const {
    if (!icon().isNull() || menu() != nullptr || !handles(text(), Qt::TextShowMnemonic, font()))
        return QPushButton::sizeHint();
    // As QPushButton::sizeHint: the text's size, grown by the style to the button's.
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize text_size = laid_out_text::size(font(), this, text());
    option.rect.setSize(text_size);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, text_size, this);
}

} // namespace plumaro::laid_out_text
