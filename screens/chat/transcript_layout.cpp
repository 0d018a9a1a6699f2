#include "screens/chat/transcript_layout.h"

#include <climits>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

namespace plumaro {

namespace {

// No line-break opportunity ever lies between two of these (letters and digits stay together in every
// script rule of line breaking), so a line made of them alone is one piece of a single unbroken word.
bool joins_its_neighbours(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// True when the line [start, end) and the character after it belong to one unbroken word that goes on
// past the line: word wrapping could not end the line anywhere but where breaking anywhere ended it.
bool cuts_one_word(const QString& text, int start, int end) {
    if (end >= text.size())
        return false;
    for (int i = start; i <= end; ++i)
        if (!joins_its_neighbours(text[i]))
            return false;
    return true;
}

} // namespace

qreal wrap_in_lines(QTextLayout& layout, const QString& text, const QTextOption& option, qreal width,
                    QPointF origin) {
    QTextOption anywhere = option;
    anywhere.setWrapMode(QTextOption::WrapAnywhere);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        // Breaking anywhere costs the length of the line; word wrapping costs the length of the word that
        // crosses the line's end, which for a long number is the rest of the number, line after line.
        layout.setTextOption(anywhere);
        line.setLineWidth(width);
        if (!cuts_one_word(text, line.textStart(), line.textStart() + line.textLength())) {
            layout.setTextOption(option);
            line.setLineWidth(width);
        }
        line.setPosition(QPointF(origin.x(), origin.y() + height));
        height += line.height();
        if (line.leading() < 0)
            height += qCeil(line.leading());
    }
    layout.endLayout();
    layout.setTextOption(option);
    return height;
}

TranscriptLayout::TranscriptLayout(QTextDocument* document, QWidget* viewport)
    : QPlainTextDocumentLayout(document), viewport_(viewport) {}

QRectF TranscriptLayout::blockBoundingRect(const QTextBlock& block) const {
    // Everything that draws, scrolls, moves the cursor or reads the text asks this before using a
    // paragraph's lines, so a long paragraph is laid out here before the base would lay it out.
    if (block.isValid() && block.length() > long_paragraph && block.layout()->lineCount() == 0)
        const_cast<TranscriptLayout*>(this)->lay_out_long_paragraph(block);
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

void TranscriptLayout::lay_out_long_paragraph(const QTextBlock& block) {
    QTextDocument* doc = document();
    const QTextOption option = doc->defaultTextOption();
    if (!viewport_ || option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere ||
        option.flags().testFlag(QTextOption::AddSpaceForLineAndParagraphSeparators))
        return; // not the wrapping measured here: the base lays it out
    const qreal margin = doc->documentMargin();
    // The width QPlainTextEdit gives the base at every resize of its view; as in the base, no width yet
    // means no wrapping.
    const int view_width = viewport_->width();
    const qreal width = (view_width > 0 ? qreal(view_width) : qreal(INT_MAX)) - 2 * margin;
    QTextLayout* layout = block.layout();
    layout->setTextOption(option);
    wrap_in_lines(*layout, block.text(), option, width, QPointF(margin, 0));

    const int lines_before = doc->lineCount();
    QTextBlock paragraph = block;
    paragraph.setLineCount(block.isVisible() ? layout->lineCount() : 0);
    if (doc->lineCount() != lines_before)
        emit documentSizeChanged(documentSize());
}

} // namespace plumaro
