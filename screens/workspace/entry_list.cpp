#include "entry_list.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "guard.h"
#include "single_click.h"
#include "theme.h"

namespace plumaro::workspace {

namespace {

// Rows kept ready above and below the view, so that a small scroll step builds nothing.
constexpr int rows_around_view = 8;

QString list_style() {
    const QString red = QString::fromLatin1(theme::red);
    // One style sheet for every row: parsing one per row would cost more than the row itself.
    return QStringLiteral(
               "#entryRow { background-color: %1; }"
               "#entryLabel { background: transparent; }"
               "QPushButton#openButton { background-color: %2; color: %6; border: none; border-radius: 0px; }"
               "QPushButton#openButton:hover, QPushButton#openButton:pressed { background-color: %3; }"
               "QPushButton#deleteButton { background-color: %4; color: %6; border: none;"
               " border-radius: 0px; }"
               "QPushButton#deleteButton:hover, QPushButton#deleteButton:pressed { background-color: %5; }")
        .arg(QString::fromLatin1(theme::list_row), QString::fromLatin1(theme::theme_button),
             QString::fromLatin1(theme::theme_button_hover), red, theme::hover_shade(red),
             QString::fromLatin1(theme::text));
}

} // namespace

EntryList::EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
                     QWidget* parent)
    : QWidget(parent), scroll_(scroll), entries_(std::move(entries)), open_(std::move(open)),
      remove_(std::move(remove)) {
    setObjectName(QStringLiteral("entryList"));
    setStyleSheet(list_style());
    // The list is as tall as all its rows, so the scroll bar covers them all. Heights stop at the largest
    // a widget may have (466,000 rows).
    const auto total = static_cast<long long>(entries_.size()) * row_pitch;
    setFixedHeight(static_cast<int>(std::min<long long>(total, QWIDGETSIZE_MAX)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    connect_guarded(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, "scrolling the file list",
                    [this] { show_rows_in_view(); });
    scroll_->viewport()->installEventFilter(this);
}

QSize EntryList::sizeHint() const {
    return {200, height()};
}

void EntryList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const auto& [entry, row] : shown_)
        place(*row);
    show_rows_in_view();
}

void EntryList::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    show_rows_in_view();
}

void EntryList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    show_rows_in_view();
}

bool EntryList::eventFilter(QObject* watched, QEvent* event) {
    if (scroll_ && watched == scroll_->viewport() && event->type() == QEvent::Resize)
        run_guarded("laying out the file list", [this] { show_rows_in_view(); });
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && !key->isAutoRepeat()) {
            for (const auto& [entry, row] : shown_) {
                if (watched == row->open || watched == row->remove) {
                    const std::size_t chosen = entry;
                    run_guarded("deleting a file", [this, chosen] { remove_entry(chosen); });
                    return true;
                }
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void EntryList::remove_entry(std::size_t entry) {
    remove_(entries_.at(entry).name, entry);
}

void EntryList::focus_entry(std::size_t position) {
    if (entries_.empty() || !scroll_)
        return;
    position = std::min(position, entries_.size() - 1);
    const auto top = static_cast<long long>(position) * row_pitch;
    scroll_->ensureVisible(0, static_cast<int>(std::min<long long>(top + row_pitch / 2, QWIDGETSIZE_MAX)), 0,
                           row_pitch);
    show_rows_in_view();
    const auto shown = shown_.find(position);
    if (shown != shown_.end())
        shown->second->open->setFocus(Qt::OtherFocusReason);
}

void EntryList::chain_tab_order() {
    QWidget* previous = nullptr;
    for (const auto& [entry, row] : shown_) { // by entry
        if (previous != nullptr)
            QWidget::setTabOrder(previous, row->open);
        QWidget::setTabOrder(row->open, row->remove);
        previous = row->remove;
    }
}

void EntryList::show_rows_in_view() {
    if (entries_.empty())
        return;
    if (!scroll_)
        return;
    const QWidget* viewport = scroll_->viewport();
    // Where the viewport's top edge lies in this list's own coordinates.
    const int view_top = -mapTo(viewport, QPoint(0, 0)).y();
    const int view_bottom = view_top + viewport->height();
    const long long count = static_cast<long long>(entries_.size());
    const long long first = std::clamp<long long>(view_top / row_pitch - rows_around_view, 0, count);
    const long long last = std::clamp<long long>(view_bottom / row_pitch + 1 + rows_around_view, 0, count);

    // A row that leaves the view with the focus hands it to the first row in view (the same button), so
    // the keyboard goes on from what the pupil sees instead of jumping back to the row left behind.
    QPushButton* lost_focus = nullptr;
    for (auto it = shown_.begin(); it != shown_.end();) {
        const auto entry = static_cast<long long>(it->first);
        if (entry < first || entry >= last) {
            for (QPushButton* button : {it->second->open, it->second->remove}) {
                if (button->hasFocus()) {
                    lost_focus = button;
                    button->clearFocus();
                }
            }
            it->second->widget->hide();
            spare_.push_back(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (long long entry = first; entry < last; ++entry) {
        const auto index = static_cast<std::size_t>(entry);
        if (shown_.count(index) != 0)
            continue;
        Row* row = nullptr;
        if (spare_.empty()) {
            row = make_row();
        } else {
            row = spare_.back();
            spare_.pop_back();
        }
        assign(*row, index);
        shown_.emplace(index, row);
        row->widget->show();
    }
    chain_tab_order();
    if (lost_focus != nullptr) {
        const long long in_view = std::clamp<long long>((view_top + row_pitch - 1) / row_pitch, 0, count - 1);
        const auto taking = shown_.find(static_cast<std::size_t>(in_view));
        if (taking != shown_.end()) {
            Row* row = taking->second;
            (lost_focus->objectName() == QStringLiteral("openButton") ? row->open : row->remove)
                ->setFocus(Qt::OtherFocusReason);
        }
    }
}

EntryList::Row* EntryList::make_row() {
    auto row = std::make_unique<Row>();
    Row* raw = row.get();
    rows_.push_back(std::move(row));

    raw->widget = new QWidget(this);
    raw->widget->setObjectName(QStringLiteral("entryRow"));
    raw->widget->setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(raw->widget);
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(5);

    raw->label = new QLabel(raw->widget);
    raw->label->setObjectName(QStringLiteral("entryLabel"));
    raw->label->setTextFormat(Qt::PlainText);
    raw->label->setSizePolicy(QSizePolicy::Ignored,
                              QSizePolicy::Preferred); // a long name is cut, not the buttons
    layout->addWidget(raw->label, 1);

    auto* open = new QPushButton(QStringLiteral("Ouvrir"), raw->widget);
    open->setObjectName(QStringLiteral("openButton"));
    open->setFixedSize(80, row_height);
    open->setCursor(Qt::PointingHandCursor);
    layout->addWidget(open);

    auto* remove = new QPushButton(QStringLiteral("X"), raw->widget);
    remove->setObjectName(QStringLiteral("deleteButton"));
    remove->setFixedSize(40, row_height);
    remove->setCursor(Qt::PointingHandCursor);
    SingleClickOnly::install_on(remove);
    layout->addWidget(remove);
    raw->open = open;
    raw->remove = remove;
    open->installEventFilter(this);
    remove->installEventFilter(this);

    // A row shows different entries as the list scrolls: the buttons act on the one it shows when clicked.
    connect_guarded(open, &QPushButton::clicked, this, "opening a file",
                    [this, raw] { open_(entries_.at(raw->entry).name); });
    connect_guarded(remove, &QPushButton::clicked, this, "deleting a file",
                    [this, raw] { remove_entry(raw->entry); });
    return raw;
}

void EntryList::assign(Row& row, std::size_t entry) {
    row.entry = entry;
    row.label->setText(entries_[entry].shown);
    row.widget->setProperty("entryName", entries_[entry].shown);
    row.open->setAccessibleName(QStringLiteral("Ouvrir ") + entries_[entry].shown);
    row.remove->setAccessibleName(QStringLiteral("Supprimer ") + entries_[entry].shown);
    place(row);
}

void EntryList::place(const Row& row) {
    const auto top = static_cast<long long>(row.entry) * row_pitch + row_gap;
    row.widget->setGeometry(0, static_cast<int>(std::min<long long>(top, QWIDGETSIZE_MAX)), width(),
                            row_height);
}

} // namespace plumaro::workspace
