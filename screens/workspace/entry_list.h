#pragma once
// The rows of a subject folder screen. A folder may hold thousands of entries: the list holds widgets
// only for the rows in sight (RecycledRows).
//
// Each row (objectName "entryRow", property "entryName") holds the icon or preview "entryIcon", the label
// "entryLabel", the size "entrySize" and date "entryDate", and the buttons "renameButton" ("✎"),
// "moveButton" ("➔"), "openButton" and "deleteButton", named for assistive technology "Renommer <name>",
// "Déplacer <name> vers…", "Ouvrir <name>" and "Supprimer <name>". Tab goes through the rows in list
// order; Delete on any button of a row does what its "X" does, F2 what its "Renommer" does. A row can
// be dragged onto the row of a folder, which moves the entry into it; files dropped from the desktop onto
// a folder's row go into that folder.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QString>

#include "files/folder_entries.h"
#include "screens/workspace/recycled_rows.h"

class QLabel;
class QMimeData;
class QPushButton;

namespace plumaro::workspace {

class ThumbnailLoader;

struct ListedEntry {
    std::filesystem::path name; // as the file system gives it
    QString shown;              // as the label shows it
    EntryDetails details = {};  // kind, size, date and identity as listed
    QString size = {};          // as shown ("1,2 Mo"; empty for a folder), made when first shown
    QString date = {};          // as shown ("hier 18:05"), made when first shown
    bool described = false;     // size and date made
    QString path = {};          // where it is, for its preview (empty: no preview)
};

// The MIME type of the entry for its icon and its "Type": by its name alone, never by reading it.
QString icon_name_for(const ListedEntry& entry);

class EntryList final : public RecycledRows {
public:
    using Action = std::function<void(const std::filesystem::path& name)>;
    // Also given the entry's position in the list.
    using RemoveAction = std::function<void(const std::filesystem::path& name, std::size_t position)>;
    using EntryAction = std::function<void(const ListedEntry& entry)>;
    // An entry dropped onto the row of a folder of this list.
    using MoveInto = std::function<void(const ListedEntry& entry, const ListedEntry& folder)>;

    EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
              QWidget* parent);
    ~EntryList() override;

    // The day the dates are told from ("aujourd'hui", "hier").
    void set_today(const QDate& today) { today_ = today; }
    // "Renommer" and "Déplacer vers…" on a row, and dragging a row onto a folder's row.
    void set_entry_actions(EntryAction rename, EntryAction move, MoveInto move_into);

    // The widget of the folder row under that point of the list, or null (files dropped there go into
    // that folder); the entry a row widget shows, or null.
    QWidget* folder_row_at(const QPoint& point) const;
    const ListedEntry* entry_of_row(const QWidget* row) const;
    // Shows the row as the place files will be dropped into, or as itself again.
    static void show_as_drop_target(QWidget* row, bool over);

    // What a row's drag carries: this program and the row's position.
    static QMimeData* drag_of(std::size_t position);

    std::size_t entry_count() const { return entries_.size(); }
    const ListedEntry& entry_at(std::size_t position) const { return entries_.at(position); }
    // Scrolls the entry at that position (or the last one) into view and gives its "Ouvrir" the focus.
    void focus_entry(std::size_t position);
    // The same for the entry of that name; false when the list has none.
    bool focus_entry_named(const std::filesystem::path& name);
    // The previews asked for by the rows shown.
    ThumbnailLoader& thumbnails() { return *thumbnails_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Row> make_row() override;
    void assign(Row& row) override;
    void leaving(Row& row) override;
    void rows_shown() override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct EntryRow : Row {
        QLabel* icon = nullptr;
        QLabel* label = nullptr;
        QLabel* size = nullptr;
        QLabel* date = nullptr;
        QPushButton* rename = nullptr;
        QPushButton* move = nullptr;
        QPushButton* open = nullptr;
        QPushButton* remove = nullptr;
    };

    void remove_entry(std::size_t entry);
    void show_icon(EntryRow& row);
    // The position of the folder row under that point of the list, or -1.
    long long folder_at(const QPoint& point) const;
    const EntryRow* row_of(QObject* widget) const;

    std::vector<ListedEntry> entries_;
    Action open_;
    RemoveAction remove_;
    EntryAction rename_;
    EntryAction move_;
    MoveInto move_into_;
    std::unique_ptr<ThumbnailLoader> thumbnails_;
    QDate today_ = QDate::currentDate();
    // The button of a row that left the view with the focus ("openButton" or "deleteButton"), until the
    // same button of the first row in view takes it.
    QString lost_focus_;
    QPoint press_point_;
    long long pressed_ = -1; // the row a drag may start from
};

} // namespace plumaro::workspace
