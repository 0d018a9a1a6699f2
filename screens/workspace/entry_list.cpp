/*
 * Shows a folder's entries as a scrolled list that builds row widgets only for what is in view and
 * reuses them: make_row builds a row without an entry, assign fills it for the position it now
 * stands for, and show_icon is run again when a preview arrives. Clicks, keys and drags all find
 * their entry through the row's current position, then call the actions the owner gave. Those
 * actions may rebuild the screen and delete this list, so several of them are copied before they
 * run. A drag carries only a process number and a position, which the drop checks again before it
 * queues the move.
 */
#include "screens/workspace/entry_list.h"

#include <algorithm>

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>

#include "app/guard.h"
#include "app/single_click.h"
#include "app/theme.h"
#include "screens/workspace/entry_order.h"
#include "screens/workspace/thumbnails.h"

namespace plumaro::workspace {

namespace {

constexpr int icon_size = 24;
constexpr int preview_size = 30; // within the row's 32
const char* const entry_drag_type = "application/x-plumaro-entry";

// A row's drag carries this program's process and the row's position: a drag from another program (or
// another Plumaro) never moves anything here.
QByteArray drag_data(std::size_t position) {
    // Row 7 in process 4242 gives "4242:7".
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(qulonglong(position));
}

// Reads back what drag_data wrote: "4242:7" gives 7 in process 4242 and -1 in another. A drag
// without this type has empty data, which splits into one part and gives -1 too. The position is
// not compared with the length of the list here; dropEvent does that.
long long dragged_position(const QMimeData* data) {
    const QList<QByteArray> parts = data->data(QString::fromLatin1(entry_drag_type)).split(':');
    bool pid_read = false;
    bool position_read = false;
    // The order counts: the number of parts is checked before either is read, and pid_read is
    // tested only after the conversion has set it.
    if (parts.size() != 2 || parts[0].toLongLong(&pid_read) != QCoreApplication::applicationPid() ||
        !pid_read)
        return -1;
    const long long position = parts[1].toLongLong(&position_read);
    return position_read ? position : -1;
}

// The selectors are the object names given in make_row, and dropTarget is the property set by
// show_as_drop_target: renaming one there loses its style here. The colours follow the order of
// the arguments, %1 for the row up to %7 for the text on a theme button. %3 serves both a hovered
// button and a folder row under a drag.
QString list_style() {
    const QString red = QString::fromLatin1(theme::red);
    // One style sheet for every row: parsing one per row would cost more than the row itself.
    return QStringLiteral(
               "#entryRow { background-color: %1; }"
               "#entryRow[dropTarget=\"true\"] { background-color: %3; }"
               "#entryLabel, #entrySize, #entryDate, #entryIcon { background: transparent; }"
               "#entrySize, #entryDate { color: #b0b0b0; }"
               "QPushButton#openButton, QPushButton#renameButton, QPushButton#moveButton { background-color: "
               "%2;"
               " color: %7; border: none; border-radius: 0px; }"
               "QPushButton#openButton:hover, QPushButton#openButton:pressed, QPushButton#renameButton:hover,"
               " QPushButton#renameButton:pressed, QPushButton#moveButton:hover, "
               "QPushButton#moveButton:pressed"
               " { background-color: %3; color: %6; }"
               "QPushButton#deleteButton { background-color: %4; color: %6; border: none;"
               " border-radius: 0px; }"
               "QPushButton#deleteButton:hover, QPushButton#deleteButton:pressed { background-color: %5; }")
        .arg(QString::fromLatin1(theme::list_row), QString::fromLatin1(theme::theme_button),
             QString::fromLatin1(theme::theme_button_hover), red, theme::hover_shade(red),
             QString::fromLatin1(theme::text), theme::text_on(QString::fromLatin1(theme::theme_button)));
}

// One pixmap per icon name: the theme is asked once, not once per row.
QPixmap icon_pixmap(const ListedEntry& entry) {
    static QHash<QString, QPixmap> made;
    const QString name = icon_name_for(entry);
    const auto found = made.constFind(name);
    if (found != made.constEnd())
        return *found;
    static const QFileIconProvider provider;
    // Taken from the toolkit's own icons, for a desktop theme that has none for this type.
    QIcon fallback = provider.icon(entry.details.kind == EntryKind::folder ? QAbstractFileIconProvider::Folder
                                                                           : QAbstractFileIconProvider::File);
    QIcon icon;
    if (entry.details.kind == EntryKind::folder) {
        icon = QIcon::fromTheme(QStringLiteral("folder"), fallback);
    } else {
        // The name is a MIME type, not a file name, and links come this way too. The icon is the
        // type's own if the theme has it, else the one for its family, else the fallback.
        const QMimeType type = QMimeDatabase().mimeTypeForName(name);
        icon = QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
    }
    QPixmap pixmap = icon.pixmap(icon_size, icon_size);
    made.insert(name, pixmap);
    return pixmap;
}

} // namespace

// Gives a MIME type name, which icon_pixmap uses as its cache key, so entries of one type share a
// pixmap.
QString icon_name_for(const ListedEntry& entry) {
    switch (entry.details.kind) {
    case EntryKind::folder:
        return QStringLiteral("inode/directory");
    case EntryKind::link:
        return QStringLiteral("inode/symlink");
    case EntryKind::file:
    case EntryKind::other:
        break;
    }
    // Goes by the extension alone and never opens the file: "notes.pdf" gives "application/pdf",
    // and an unknown extension gives "application/octet-stream".
    static const QMimeDatabase types;
    return types.mimeTypeForFile(entry.shown, QMimeDatabase::MatchExtension).name();
}

EntryList::EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
                     QWidget* parent)
    : RecycledRows(scroll, parent), entries_(std::move(entries)), open_(std::move(open)),
      remove_(std::move(remove)) {
    setObjectName(QStringLiteral("entryList"));
    setStyleSheet(list_style());
    setAcceptDrops(true);
    // A preview that comes shows in its row if the row still shows that entry.
    thumbnails_ = std::make_unique<ThumbnailLoader>(
        [this](const QString& path, const QImage&) {
            for (const auto& [position, shown] : shown_rows())
                if (entries_[position].path == path)
                    show_icon(*static_cast<EntryRow*>(shown));
        },
        2 * preview_size); // sharp on a screen of two pixels per point too
    // Comes last: from here on rows can be asked for, and assign needs both the entries and the
    // thumbnail loader.
    set_row_count(entries_.size());
}

EntryList::~EntryList() = default;

// The data has no owner yet: QDrag::setMimeData takes it over, and any other caller has to delete
// it.
QMimeData* EntryList::drag_of(std::size_t position) {
    auto* carried = new QMimeData;
    carried->setData(QString::fromLatin1(entry_drag_type), drag_data(position));
    return carried;
}

// An empty action switches its feature off: without move_into no drag starts and no drop is taken,
// and without rename F2 does nothing.
void EntryList::set_entry_actions(EntryAction rename, EntryAction move, MoveInto move_into) {
    rename_ = std::move(rename);
    move_ = std::move(move);
    move_into_ = std::move(move_into);
}

// Finds the row a watched widget belongs to, be it one of the four buttons or the row itself. Only
// rows now shown are searched; null for anything else.
const EntryList::EntryRow* EntryList::row_of(QObject* widget) const {
    for (const auto& [entry, shown] : shown_rows()) {
        const auto* row = static_cast<const EntryRow*>(shown);
        if (widget == row->open || widget == row->remove || widget == row->rename || widget == row->move ||
            widget == row->widget)
            return row;
    }
    return nullptr;
}

// Sees the events of each row and its buttons before they do. Only a handled key and a started
// drag are kept from the widget; presses and releases are noted and passed on, so that clicks
// still work.
bool EntryList::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool remove_key = key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace;
        const bool rename_key = key->key() == Qt::Key_F2;
        // A key held down repeats, and without this test it would go on to delete one entry after
        // another.
        if ((remove_key || rename_key) && !key->isAutoRepeat()) {
            if (const EntryRow* row = row_of(watched); row != nullptr && watched != row->widget) {
                // Taken by value, since the row may show another entry, or be gone, by the time
                // the action is done.
                const std::size_t chosen = row->position;
                if (remove_key)
                    run_guarded("deleting a file", [this, chosen] { remove_entry(chosen); });
                else if (rename_)
                    run_guarded("renaming a file",
                                [action = rename_, entry = entries_.at(chosen)] { action(entry); });
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const EntryRow* row = row_of(watched);
        if (row != nullptr && mouse->button() == Qt::LeftButton) {
            // Only remembered here: the press becomes a drag if the pointer then moves far enough,
            // and stays a click otherwise.
            pressed_ = static_cast<long long>(row->position);
            press_point_ = mouse->globalPosition().toPoint();
        }
    } else if (event->type() == QEvent::MouseMove && pressed_ >= 0 && move_into_) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The distance is the sum of both directions: with a start distance of 10, 6 across and 4
        // down is enough.
        if ((mouse->buttons() & Qt::LeftButton) != 0 &&
            (mouse->globalPosition().toPoint() - press_point_).manhattanLength() >=
                QApplication::startDragDistance()) {
            // The press is cleared before exec, which handles events until the drop: a further
            // move during that time must not start a second drag.
            const auto dragged = static_cast<std::size_t>(std::exchange(pressed_, -1));
            if (dragged < entries_.size()) {
                auto* drag = new QDrag(this);
                drag->setMimeData(drag_of(dragged));
                drag->setPixmap(icon_pixmap(entries_[dragged]));
                drag->exec(Qt::MoveAction);
            }
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        pressed_ = -1;
    }
    return RecycledRows::eventFilter(watched, event);
}

QWidget* EntryList::folder_row_at(const QPoint& point) const {
    const long long folder = folder_at(point);
    // No folder at the point and a folder whose row is not shown both end as end(), and so as
    // null.
    const auto shown = folder < 0 ? shown_rows().end() : shown_rows().find(static_cast<std::size_t>(folder));
    return shown == shown_rows().end() ? nullptr : shown->second->widget;
}

// The way back from folder_row_at: the entry a row shows at this moment. The pointer leads into
// entries_, so it must not be kept beyond the list's life.
const ListedEntry* EntryList::entry_of_row(const QWidget* row) const {
    for (const auto& [position, shown] : shown_rows())
        if (shown->widget == row)
            return &entries_[position];
    return nullptr;
}

void EntryList::show_as_drop_target(QWidget* row, bool over) {
    if (row->property("dropTarget").toBool() == over)
        return;
    // A changed property does not restyle a widget by itself: the style sheet's dropTarget rule
    // takes effect only once the row is polished again. The test above spares that work while the
    // drag stays over the same row.
    row->setProperty("dropTarget", over);
    row->style()->unpolish(row);
    row->style()->polish(row);
    row->update();
}

// Works from the height alone, so it also answers for rows that are not shown. If row_pitch were
// 40, y = 95 would give position 2. The answer is -1 below the last entry and for anything but a
// folder.
long long EntryList::folder_at(const QPoint& point) const {
    // Division rounds towards zero, so without this test a point just above the list would count
    // as row 0.
    if (point.y() < 0)
        return -1;
    const long long position = point.y() / row_pitch;
    if (position >= static_cast<long long>(entries_.size()))
        return -1;
    return entries_[static_cast<std::size_t>(position)].details.kind == EntryKind::folder ? position : -1;
}

// Takes a row's drag wherever it enters, even over a file: refused here, the list would get no
// move events and could not accept it later over a folder. dragMoveEvent judges the exact place.
void EntryList::dragEnterEvent(QDragEnterEvent* event) {
    if (dragged_position(event->mimeData()) >= 0)
        event->acceptProposedAction();
    else
        event->ignore(); // files from the desktop are the screen's
}

void EntryList::dragMoveEvent(QDragMoveEvent* event) {
    const long long dragged = dragged_position(event->mimeData());
    const long long folder = folder_at(event->position().toPoint());
    if (dragged >= 0 && folder >= 0 && folder != dragged)
        event->acceptProposedAction();
    else
        event->ignore();
}

void EntryList::dropEvent(QDropEvent* event) {
    const long long dragged = dragged_position(event->mimeData());
    const long long folder = folder_at(event->position().toPoint());
    // Everything is checked again, and the position against the list's length too, since it comes
    // from the drag's data and is used as an index below.
    if (dragged < 0 || folder < 0 || folder == dragged ||
        static_cast<std::size_t>(dragged) >= entries_.size() || !move_into_) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // After the drag is over: the move rebuilds the screen, this list with it.
    const ListedEntry entry = entries_[static_cast<std::size_t>(dragged)];
    // Both entries are copied, so the queued call does not depend on positions that may have
    // changed by then.
    const ListedEntry target = entries_[static_cast<std::size_t>(folder)];
    // The action is copied first: it rebuilds the screen, which deletes this list and its actions.
    QMetaObject::invokeMethod(
        this,
        [this, entry, target] {
            // The call is queued on this list, so Qt drops it if the list is deleted first.
            const MoveInto action = move_into_;
            run_guarded("moving a file", [&] { action(entry, target); });
        },
        Qt::QueuedConnection);
}

// at() throws for a position past the end; the key and the button both call this under a guard.
void EntryList::remove_entry(std::size_t entry) {
    remove_(entries_.at(entry).name, entry);
}

void EntryList::focus_entry(std::size_t position) {
    if (entries_.empty() || !scroll_area())
        return;
    // A position past the end goes to the last entry: after the last of five is deleted, position
    // 4 becomes 3.
    position = std::min(position, entries_.size() - 1);
    const auto top = static_cast<long long>(position) * row_pitch;
    // Aims at the middle of the row with a margin of one pitch, which brings the whole row into
    // view and half a row on either side.
    scroll_area()->ensureVisible(
        0, static_cast<int>(std::min<long long>(top + row_pitch / 2, QWIDGETSIZE_MAX)), 0, row_pitch);
    // After a jump the row may not exist yet; it must be made before it can be looked up and given
    // the focus.
    show_rows_in_view();
    const auto shown = shown_rows().find(position);
    if (shown != shown_rows().end())
        static_cast<EntryRow*>(shown->second)->open->setFocus(Qt::OtherFocusReason);
}

// Goes to the first entry of that name. False leaves the focus where it was, so the caller can
// choose another place.
bool EntryList::focus_entry_named(const std::filesystem::path& name) {
    for (std::size_t position = 0; position < entries_.size(); ++position)
        if (entries_[position].name == name) {
            focus_entry(position);
            return true;
        }
    return false;
}

// A row that leaves the view with the focus hands it to the first row in view (the same button), so the
// keyboard goes on from what the pupil sees instead of jumping back to the row left behind.
void EntryList::leaving(Row& left) {
    auto& row = static_cast<EntryRow&>(left);
    for (QPushButton* button : {row.rename, row.move, row.open, row.remove}) {
        if (button->hasFocus()) {
            // The button's object name is kept, not its pointer: it is what finds the same button
            // in another row, in rows_shown.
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
            QWidget::setTabOrder(previous, row->rename);
        // Follows the buttons from left to right, as make_row lays them out.
        QWidget::setTabOrder(row->rename, row->move);
        QWidget::setTabOrder(row->move, row->open);
        QWidget::setTabOrder(row->open, row->remove);
        previous = row->remove;
    }
    if (lost_focus_.isEmpty())
        return;
    const auto taking = shown_rows().find(first_position_in_view());
    if (taking != shown_rows().end()) {
        const auto* row = static_cast<const EntryRow*>(taking->second);
        for (QPushButton* button : {row->rename, row->move, row->open, row->remove})
            if (button->objectName() == lost_focus_)
                button->setFocus(Qt::OtherFocusReason);
    }
    // Cleared even if no row took the focus; otherwise a later scroll would pull the focus back
    // into the list.
    lost_focus_.clear();
}

// Sets up what is the same for every entry; whatever depends on the entry belongs in assign, which
// runs again each time the row is reused.
std::unique_ptr<RecycledRows::Row> EntryList::make_row() {
    auto row = std::make_unique<EntryRow>();
    EntryRow* raw = row.get();

    QHBoxLayout* layout = begin_row(*raw, "entryRow", raw->label, "entryLabel");
    raw->widget->installEventFilter(this);

    auto* icon = new QLabel(raw->widget);
    icon->setObjectName(QStringLiteral("entryIcon"));
    icon->setFixedSize(preview_size, preview_size);
    icon->setAlignment(Qt::AlignCenter);
    // Put in front of what begin_row has already laid out.
    layout->insertWidget(0, icon);
    raw->icon = icon;

    const auto add_detail = [&](const char* name, int width) {
        auto* label = new QLabel(raw->widget);
        label->setObjectName(QString::fromLatin1(name));
        // A label would otherwise guess whether its text is markup.
        label->setTextFormat(Qt::PlainText);
        label->setFixedWidth(width);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        layout->addWidget(label);
        return label;
    };
    raw->size = add_detail("entrySize", 70);
    raw->date = add_detail("entryDate", 130);
    layout->addSpacing(10);

    const auto add_button = [&](const QString& text, const char* name, int width) {
        auto* button = new QPushButton(text, raw->widget);
        button->setObjectName(QString::fromLatin1(name));
        button->setFixedSize(width, row_height);
        button->setCursor(Qt::PointingHandCursor);
        // Needed on each button as well as on the row: Delete and F2 count only on a button, and a
        // drag may start on one.
        button->installEventFilter(this);
        layout->addWidget(button);
        return button;
    };
    // Symbols, as "X" is, so that the name keeps its room in a narrow window; they say what they do in
    // their tooltips and to assistive technology.
    raw->rename = add_button(QStringLiteral("✎"), "renameButton", 40);
    raw->rename->setToolTip(QCoreApplication::translate("plumaro::Plumaro", "Renommer (F2)"));
    raw->move = add_button(QStringLiteral("➔"), "moveButton", 40);
    raw->move->setToolTip(QCoreApplication::translate("plumaro::Plumaro", "Déplacer vers…"));
    raw->open = add_button(QCoreApplication::translate("plumaro::Plumaro", "Ouvrir"), "openButton", 80);
    raw->remove = add_button(QStringLiteral("X"), "deleteButton", 40);
    SingleClickOnly::install_on(raw->remove);

    // A row shows different entries as the list scrolls: the buttons act on the one it shows when clicked.
    connect_guarded(raw->open, &QPushButton::clicked, this, "opening a file",
                    [this, raw] { open_(entries_.at(raw->position).name); });
    connect_guarded(raw->remove, &QPushButton::clicked, this, "deleting a file",
                    [this, raw] { remove_entry(raw->position); });
    connect_guarded(raw->rename, &QPushButton::clicked, this, "renaming a file", [this, raw] {
        // The copy keeps the function alive while it runs, even if it rebuilds the screen and
        // deletes this list. Without an action the click does nothing.
        if (const EntryAction action = rename_)
            action(entries_.at(raw->position));
    });
    connect_guarded(raw->move, &QPushButton::clicked, this, "moving a file", [this, raw] {
        if (const EntryAction action = move_)
            action(entries_.at(raw->position));
    });
    return row;
}

void EntryList::show_icon(EntryRow& row) {
    const ListedEntry& entry = entries_[row.position];
    // No preview yet, or no path to make one from, leaves the type's icon; the loader's callback
    // comes back here once the image is there.
    if (const QImage* preview = entry.path.isEmpty() ? nullptr : thumbnails_->find(entry.path)) {
        const qreal ratio = row.icon->devicePixelRatioF();
        // Scaled in real pixels: at a ratio of 2 the side is 60, which is also the size asked of
        // the loader. The proportions stay, so an image of 60 by 40 becomes 30 by 20 at a ratio of
        // 1.
        const int side = qRound(preview_size * ratio);
        QPixmap pixmap =
            QPixmap::fromImage(preview->scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        // Without the ratio, the 60 pixels would be drawn 60 points wide in a label of 30.
        pixmap.setDevicePixelRatio(ratio);
        row.icon->setPixmap(pixmap);
        row.icon->setProperty("preview", true);
        return;
    }
    row.icon->setPixmap(icon_pixmap(entry));
    row.icon->setProperty("preview", false);
}

void EntryList::assign(Row& shown) {
    auto& row = static_cast<EntryRow&>(shown);
    // A reference, so that the texts made below stay with the entry for the next time it is shown.
    ListedEntry& entry = entries_[row.position];
    // Told when first shown: a local date costs a time zone look-up, too much for 10,000 rows at once.
    if (!entry.described) {
        // Other kinds keep the size text they came with.
        if (entry.details.kind == EntryKind::file)
            entry.size = size_text(entry.details.size);
        entry.date = date_text(entry.details.modified, today_);
        entry.described = true;
    }
    row.label->setText(entry.shown);
    row.size->setText(entry.size);
    row.date->setText(entry.date);
    row.widget->setProperty("entryName", entry.shown);
    row.open->setAccessibleName(QCoreApplication::translate("plumaro::Plumaro", "Ouvrir ") + entry.shown);
    row.remove->setAccessibleName(QCoreApplication::translate("plumaro::Plumaro", "Supprimer ") +
                                  entry.shown);
    row.rename->setAccessibleName(QCoreApplication::translate("plumaro::Plumaro", "Renommer ") + entry.shown);
    row.move->setAccessibleName(
        QCoreApplication::translate("plumaro::Plumaro", "Déplacer %1 vers…").arg(entry.shown));
    // Links are neither renamed nor moved.
    const bool link = entry.details.kind == EntryKind::link;
    row.rename->setEnabled(!link);
    row.move->setEnabled(!link);
    // Asked for only now, so that previews are made for rows that have been shown and not for the
    // whole list.
    if (!entry.path.isEmpty())
        thumbnails_->request(entry.path, entry.details.modified, preview_kind(entry.shown));
    show_icon(row);
}

} // namespace plumaro::workspace
