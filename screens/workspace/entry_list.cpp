#include "entry_list.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "guard.h"
#include "single_click.h"
#include "theme.h"

namespace plumaro::workspace {

namespace {

QString list_style() {
    const QString red = QString::fromLatin1(theme::red);
    // One style sheet for every row: parsing one per row would cost more than the row itself.
    return QStringLiteral(
               "#entryRow { background-color: %1; }"
               "#entryLabel { background: transparent; }"
               "QPushButton#openButton { background-color: %2; color: %7; border: none; border-radius: 0px; }"
               "QPushButton#openButton:hover, QPushButton#openButton:pressed { background-color: %3; color: %6; }"
               "QPushButton#deleteButton { background-color: %4; color: %6; border: none;"
               " border-radius: 0px; }"
               "QPushButton#deleteButton:hover, QPushButton#deleteButton:pressed { background-color: %5; }")
        .arg(QString::fromLatin1(theme::list_row), QString::fromLatin1(theme::theme_button),
             QString::fromLatin1(theme::theme_button_hover), red, theme::hover_shade(red),
             QString::fromLatin1(theme::text), theme::text_on(QString::fromLatin1(theme::theme_button)));
}

} // namespace

EntryList::EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
                     QWidget* parent)
    : RecycledRows(scroll, parent), entries_(std::move(entries)), open_(std::move(open)),
      remove_(std::move(remove)) {
    setObjectName(QStringLiteral("entryList"));
    setStyleSheet(list_style());
    set_row_count(entries_.size());
}

bool EntryList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) && !key->isAutoRepeat()) {
            for (const auto& [entry, shown] : shown_rows()) {
                const auto* row = static_cast<const EntryRow*>(shown);
                if (watched == row->open || watched == row->remove) {
                    const std::size_t chosen = entry;
                    run_guarded("deleting a file", [this, chosen] { remove_entry(chosen); });
                    return true;
                }
            }
        }
    }
    return RecycledRows::eventFilter(watched, event);
}

void EntryList::remove_entry(std::size_t entry) {
    remove_(entries_.at(entry).name, entry);
}

void EntryList::focus_entry(std::size_t position) {
    if (entries_.empty() || !scroll_area())
        return;
    position = std::min(position, entries_.size() - 1);
    const auto top = static_cast<long long>(position) * row_pitch;
    scroll_area()->ensureVisible(0, static_cast<int>(std::min<long long>(top + row_pitch / 2, QWIDGETSIZE_MAX)),
                                 0, row_pitch);
    show_rows_in_view();
    const auto shown = shown_rows().find(position);
    if (shown != shown_rows().end())
        static_cast<EntryRow*>(shown->second)->open->setFocus(Qt::OtherFocusReason);
}

// A row that leaves the view with the focus hands it to the first row in view (the same button), so the
// keyboard goes on from what the pupil sees instead of jumping back to the row left behind.
void EntryList::leaving(Row& left) {
    auto& row = static_cast<EntryRow&>(left);
    for (QPushButton* button : {row.open, row.remove}) {
        if (button->hasFocus()) {
            lost_focus_ = button->objectName();
            button->clearFocus();
        }
    }
}

void EntryList::rows_shown() {
    // Tab goes through the shown rows in list order.
    QWidget* previous = nullptr;
    for (const auto& [entry, shown] : shown_rows()) { // by entry
        const auto* row = static_cast<const EntryRow*>(shown);
        if (previous != nullptr)
            QWidget::setTabOrder(previous, row->open);
        QWidget::setTabOrder(row->open, row->remove);
        previous = row->remove;
    }
    if (lost_focus_.isEmpty())
        return;
    const auto taking = shown_rows().find(first_position_in_view());
    if (taking != shown_rows().end()) {
        const auto* row = static_cast<const EntryRow*>(taking->second);
        (lost_focus_ == QStringLiteral("openButton") ? row->open : row->remove)->setFocus(Qt::OtherFocusReason);
    }
    lost_focus_.clear();
}

std::unique_ptr<RecycledRows::Row> EntryList::make_row() {
    auto row = std::make_unique<EntryRow>();
    EntryRow* raw = row.get();

    QHBoxLayout* layout = begin_row(*raw, "entryRow", raw->label, "entryLabel");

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
                    [this, raw] { open_(entries_.at(raw->position).name); });
    connect_guarded(remove, &QPushButton::clicked, this, "deleting a file",
                    [this, raw] { remove_entry(raw->position); });
    return row;
}

void EntryList::assign(Row& shown) {
    auto& row = static_cast<EntryRow&>(shown);
    const ListedEntry& entry = entries_[row.position];
    row.label->setText(entry.shown);
    row.widget->setProperty("entryName", entry.shown);
    row.open->setAccessibleName(QStringLiteral("Ouvrir ") + entry.shown);
    row.remove->setAccessibleName(QStringLiteral("Supprimer ") + entry.shown);
}

} // namespace plumaro::workspace
