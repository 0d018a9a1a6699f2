#include "screens/workspace/tile_button.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <utility>

#include <QDragLeaveEvent>
#include <QKeyEvent>
#include <QPainter>

#include "app/laid_out_text.h"
#include "app/theme.h"

namespace plumaro::workspace {

namespace {

constexpr int text_padding = 10;
constexpr int drop_frame_width = 4;

} // namespace

TileButton::TileButton(const QString& text, std::string stored_name, const QColor& background,
                       QWidget* parent)
    : QAbstractButton(parent), stored_name_(std::move(stored_name)), background_(background),
      hovered_(theme::hover_shade(background.name())), drop_target_(background.lighter(140)) {
    setText(text);
    setAccessibleName(text); // whole, also when the tile shows it cut
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover, true);
    setAttribute(Qt::WA_OpaquePaintEvent); // it fills its whole rectangle
}

bool TileButton::name_elided() const {
    return name_width() > width() - text_padding;
}

void TileButton::resizeEvent(QResizeEvent* event) {
    QAbstractButton::resizeEvent(event);
    // The whole name shows on hovering a tile that cuts it.
    const QString tip = name_elided() ? text() : QString();
    if (toolTip() != tip)
        setToolTip(tip);
}

void TileButton::set_drop_highlight(bool on) {
    if (drop_highlight_ == on)
        return;
    drop_highlight_ = on;
    update();
}

bool TileButton::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        // Nothing of the style applies: the tile paints itself and its font is its grid's.
        setAttribute(Qt::WA_WState_Polished);
        return true;
    }
    return QAbstractButton::event(event);
}

QSize TileButton::sizeHint() const {
    const int dpi = logicalDpiY(); // the same font measures differently on another screen
    if (hint_.isValid() && hint_dpi_ == dpi && hint_text_ == text() && hint_font_ == font())
        return hint_;
    hint_text_ = text();
    hint_font_ = font();
    hint_dpi_ = dpi;
    const QSize text_size = laid_out_text::handles(hint_text_, Qt::TextSingleLine, hint_font_)
                                ? laid_out_text::size(hint_font_, this, hint_text_)
                                : fontMetrics().size(Qt::TextSingleLine, hint_text_);
    hint_ = text_size + QSize(2 * text_padding, 2 * text_padding);
    return hint_;
}

int TileButton::name_width() const {
    return sizeHint().width() - 2 * text_padding;
}

QSize TileButton::minimumSizeHint() const {
    return {1, fontMetrics().height()};
}

void TileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (drop_highlight_) {
        painter.fillRect(rect(), QColor(QString::fromLatin1(theme::text)));
        painter.fillRect(
            rect().adjusted(drop_frame_width, drop_frame_width, -drop_frame_width, -drop_frame_width),
            drop_target_);
    } else {
        painter.fillRect(rect(), isDown() || underMouse() ? hovered_ : background_);
    }
    // The tile's label is large text: the light text where it reads at 3:1 on what is painted, else the dark.
    const QColor painted = drop_highlight_ ? drop_target_ : isDown() || underMouse() ? hovered_ : background_;
    const QColor label(theme::text_on(painted.name(), /*large=*/true));
    painter.setPen(label);
    painter.setFont(font());
    const QRect text_area = rect().adjusted(text_padding / 2, 0, -text_padding / 2, 0);
    constexpr int flags = Qt::AlignCenter | Qt::TextSingleLine;
    if (name_width() > text_area.width()) {
        // Too long for the tile: the start of the name, ending in "…".
        painter.drawText(text_area, flags,
                         fontMetrics().elidedText(text(), Qt::ElideRight, text_area.width()));
    } else if (laid_out_text::handles(text(), flags, painter.font())) {
        laid_out_text::draw(painter, text_area, flags, text());
    } else {
        painter.drawText(text_area, flags, text());
    }
    if (hasFocus()) {
        painter.setPen(QPen(label, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void TileButton::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down) {
        QAbstractButton::keyPressEvent(event);
        return;
    }
    // The nearest tile lying wholly on that side, those beside this one (sharing some of its rows or
    // columns) before the others, then the one whose centre is best in line with this one's.
    const QRect from = geometry();
    TileButton* best = nullptr;
    std::tuple<int, int, int> best_score{std::numeric_limits<int>::max(), 0, 0};
    const auto siblings = parentWidget()->findChildren<TileButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TileButton* other : siblings) {
        if (other == this || !other->isVisible())
            continue;
        const QRect to = other->geometry();
        const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right;
        int along = 0;
        switch (key) {
        case Qt::Key_Left:
            along = from.left() - (to.right() + 1);
            break;
        case Qt::Key_Right:
            along = to.left() - (from.right() + 1);
            break;
        case Qt::Key_Up:
            along = from.top() - (to.bottom() + 1);
            break;
        default:
            along = to.top() - (from.bottom() + 1);
            break;
        }
        if (along < 0)
            continue;
        // How far apart the two lie across the direction: 0 when they share rows (or columns).
        const int gap = horizontal ? std::max({0, to.top() - from.bottom(), from.top() - to.bottom()})
                                   : std::max({0, to.left() - from.right(), from.left() - to.right()});
        const int off_centre = horizontal ? std::abs(to.center().y() - from.center().y())
                                          : std::abs(to.center().x() - from.center().x());
        const std::tuple<int, int, int> score{gap, along, off_centre};
        if (best == nullptr || score < best_score) {
            best_score = score;
            best = other;
        }
    }
    if (best != nullptr)
        best->setFocus(Qt::TabFocusReason);
    event->accept();
}

void TileButton::dragLeaveEvent(QDragLeaveEvent* event) {
    set_drop_highlight(false);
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
