#include "tile_button.h"

#include <QPainter>

#include "theme.h"

namespace plumaro::workspace {

namespace {

constexpr int text_padding = 10;

} // namespace

TileButton::TileButton(const QString& text, const QColor& background, QWidget* parent)
    : QAbstractButton(parent), background_(background), hovered_(theme::hover_shade(background.name())) {
    setText(text);
    setProperty("tileColor", background_.name());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
}

QSize TileButton::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(2 * text_padding, 2 * text_padding);
}

QSize TileButton::minimumSizeHint() const {
    return {1, fontMetrics().height()};
}

void TileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), isDown() || underMouse() ? hovered_ : background_);
    painter.setPen(QColor(QString::fromLatin1(theme::text)));
    painter.setFont(font());
    painter.drawText(rect().adjusted(text_padding / 2, 0, -text_padding / 2, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
    if (hasFocus()) {
        painter.setPen(QPen(QColor(QString::fromLatin1(theme::text)), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TileButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void TileButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}

} // namespace plumaro::workspace
