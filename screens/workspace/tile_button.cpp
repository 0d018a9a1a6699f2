#include "tile_button.h"

#include <limits>

#include <QKeyEvent>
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

void TileButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The nearest tile whose centre lies in that direction, nearness along the direction counting less
    // than the distance across it, so that Down from a wide tile goes to the tile right below it.
    const QPoint from = geometry().center();
    TileButton* best = nullptr;
    long long best_score = std::numeric_limits<long long>::max();
    const auto siblings = parentWidget()->findChildren<TileButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TileButton* other : siblings) {
        if (other == this || !other->isVisible())
            continue;
        const QPoint to = other->geometry().center();
        const long long dx = to.x() - from.x();
        const long long dy = to.y() - from.y();
        long long along = 0;
        long long across = 0;
        switch (key) {
        case Qt::Key_Left: along = -dx; across = dy; break;
        case Qt::Key_Right: along = dx; across = dy; break;
        case Qt::Key_Up: along = -dy; across = dx; break;
        default: along = dy; across = dx; break;
        }
        if (along <= 0)
            continue;
        const long long score = along + 2 * (across < 0 ? -across : across);
        if (score < best_score) {
            best_score = score;
            best = other;
        }
    }
    if (best != nullptr)
        best->setFocus(Qt::TabFocusReason);
    event->accept();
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
