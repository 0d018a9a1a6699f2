/*
 * Shows a long list in a scroll area with widgets only for the rows in view and a few around them.
 * The list is as tall as all its rows, and scrolling, moving, resizing or showing it leads to
 * show_rows_in_view, which takes widgets from rows that left the view and gives them to those that
 * entered. rows_ owns the rows; shown_ (by position) and spare_ only point to them, and between
 * calls a row is in one of the two. The hooks make_row, assign, leaving and rows_shown supply the
 * content.
 */
#include "screens/workspace/recycled_rows.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>

#include "app/guard.h"

namespace plumaro::workspace {

namespace {

// Rows kept ready above and below the view, so that a small scroll step builds nothing.
constexpr int rows_around_view = 8;

// A position's top (or anything below it) in pixels, within the largest height a widget may have
// (466,000 rows).
int clamped_pixels(long long pixels) {
    return static_cast<int>(std::min<long long>(pixels, QWIDGETSIZE_MAX));
}

} // namespace

RecycledRows::RecycledRows(QScrollArea* scroll, QWidget* parent) : QWidget(parent), scroll_(scroll) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(0);
    connect_guarded(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, "scrolling a list",
                    [this] { show_rows_in_view(); });
    // A taller viewport does not resize this list, whose height is fixed, so the viewport's own
    // resize has to be watched.
    scroll->viewport()->installEventFilter(this);
}

QSize RecycledRows::sizeHint() const {
    return {200, height()};
}

// Every shown row becomes spare, even if its position remains, so that its content is assigned
// anew when it is next shown.
void RecycledRows::set_row_count(std::size_t count) {
    for (const auto& [position, row] : shown_) {
        leaving(*row);
        row->widget->hide();
        spare_.push_back(row);
    }
    shown_.clear();
    // Set before the height, as the height change can run resizeEvent, which reads count_ and
    // shown_.
    count_ = count;
    // As tall as all its rows, so the scroll bar covers them all.
    setFixedHeight(clamped_pixels(static_cast<long long>(count) * row_pitch));
}

void RecycledRows::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rows are as wide as the list, so those already shown must follow its new width.
    for (const auto& [position, row] : shown_)
        place(*row);
    show_rows_in_view();
}

void RecycledRows::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    show_rows_in_view();
}

void RecycledRows::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    show_rows_in_view();
}

bool RecycledRows::eventFilter(QObject* watched, QEvent* event) {
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize)
        run_guarded("laying out a list", [this] { show_rows_in_view(); });
    return QWidget::eventFilter(watched, event);
}

std::size_t RecycledRows::first_position_in_view() const {
    if (count_ == 0 || !scroll_)
        return 0;
    const int view_top = -mapTo(scroll_->viewport(), QPoint(0, 0)).y();
    return static_cast<std::size_t>(
        std::clamp<long long>((view_top + row_pitch - 1) / row_pitch, 0, static_cast<long long>(count_) - 1));
}

void RecycledRows::show_rows_in_view() {
    if (count_ == 0 || !scroll_)
        return;
    const QWidget* viewport = scroll_->viewport();
    // Where the viewport's top edge lies in this list's own coordinates.
    const int view_top = -mapTo(viewport, QPoint(0, 0)).y();
    const int view_bottom = view_top + viewport->height();
    const auto count = static_cast<long long>(count_);
    // The range runs from first up to, but not including, last. Were row_pitch 40, a view from
    // 1000 to 1400 would give 25 - 8 = 17 and 35 + 1 + 8 = 44, so rows 17 to 43.
    const long long first = std::clamp<long long>(view_top / row_pitch - rows_around_view, 0, count);
    const long long last = std::clamp<long long>(view_bottom / row_pitch + 1 + rows_around_view, 0, count);

    // Rows out of range are released first, so that the loop below can reuse them before it makes
    // new ones.
    for (auto it = shown_.begin(); it != shown_.end();) {
        const auto position = static_cast<long long>(it->first);
        if (position < first || position >= last) {
            leaving(*it->second);
            it->second->widget->hide();
            spare_.push_back(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (long long position = first; position < last; ++position) {
        const auto index = static_cast<std::size_t>(position);
        if (shown_.count(index) != 0)
            continue;
        Row* row = nullptr;
        if (spare_.empty()) {
            rows_.push_back(make_row());
            row = rows_.back().get();
        } else {
            row = spare_.back();
            spare_.pop_back();
        }
        // The position must be set before assign and place, since place computes the row's top
        // from it.
        row->position = index;
        assign(*row);
        place(*row);
        shown_.emplace(index, row);
        row->widget->show();
    }
    rows_shown();
}

QHBoxLayout* RecycledRows::begin_row(Row& row, const char* row_name, QLabel*& label, const char* label_name) {
    row.widget = new QWidget(this);
    row.widget->setObjectName(QString::fromLatin1(row_name));
    row.widget->setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(row.widget);
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(5);

    label = new QLabel(row.widget);
    label->setObjectName(QString::fromLatin1(label_name));
    // Plain text, so that a name with tags in it is shown as it is written.
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long name is cut, not the buttons
    layout->addWidget(label, 1);
    return layout;
}

void RecycledRows::place(const Row& row) {
    // Multiplied as long long, so that a large position cannot overflow before the clamp.
    const auto top = static_cast<long long>(row.position) * row_pitch + row_gap;
    row.widget->setGeometry(0, clamped_pixels(top), width(), row_height);
}

} // namespace plumaro::workspace
