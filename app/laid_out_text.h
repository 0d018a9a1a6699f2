#pragma once
// Single lines of text laid out once and kept. Laying a line out costs more than anything else about
// drawing it, and most for emoji, whose colour glyphs the toolkit decodes again each time it lays them
// out; the screens are rebuilt at every visit with the same texts. A kept line is drawn and measured to
// the same pixels as QPainter::drawText and QFontMetrics::size give.

#include <QFont>
#include <QPushButton>
#include <QRectF>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

namespace plumaro::laid_out_text {

// Whether this text, drawn with these flags in this font, is one the kept lines draw as the toolkit
// does: one line (no line break, tab, mnemonic or trailing space), aligned left or centred, without
// wrapping or decorations. The others go to the toolkit itself.
bool handles(const QString& text, int flags, const QFont& font);

// As painter.drawText(rect, flags, text), for a text that handles() accepts.
void draw(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// As QFontMetrics(font, device).size(Qt::TextSingleLine, text), for a text that handles() accepts.
QSize size(const QFont& font, const QPaintDevice* device, const QString& text);

// A push button that measures its text from the kept lines, as QPushButton does from the toolkit's:
// the same size, without laying its text out again at each new button (the side bars' emoji).
class Button final : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override;
};

} // namespace plumaro::laid_out_text
