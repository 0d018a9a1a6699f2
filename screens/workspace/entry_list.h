#pragma once
// The rows of a subject folder screen. A folder may hold thousands of entries: the list holds widgets
// only for the rows in sight (RecycledRows).
//
// Each row (objectName "entryRow", property "entryName") holds the label "entryLabel" and the buttons
// "openButton" and "deleteButton", named for assistive technology "Ouvrir <name>" and
// "Supprimer <name>". Tab goes through the rows in list order; Delete on either button of a row does
// what its "X" does.

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "recycled_rows.h"

class QLabel;
class QPushButton;

namespace plumaro::workspace {

struct ListedEntry {
    std::filesystem::path name; // as the file system gives it
    QString shown;              // as the label shows it
};

class EntryList final : public RecycledRows {
public:
    using Action = std::function<void(const std::filesystem::path& name)>;
    // Also given the entry's position in the list.
    using RemoveAction = std::function<void(const std::filesystem::path& name, std::size_t position)>;

    EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
              QWidget* parent);

    std::size_t entry_count() const { return entries_.size(); }
    // Scrolls the entry at that position (or the last one) into view and gives its "Ouvrir" the focus.
    void focus_entry(std::size_t position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    std::unique_ptr<Row> make_row() override;
    void assign(Row& row) override;
    void leaving(Row& row) override;
    void rows_shown() override;

private:
    struct EntryRow : Row {
        QLabel* label = nullptr;
        QPushButton* open = nullptr;
        QPushButton* remove = nullptr;
    };

    void remove_entry(std::size_t entry);

    std::vector<ListedEntry> entries_;
    Action open_;
    RemoveAction remove_;
    // The button of a row that left the view with the focus ("openButton" or "deleteButton"), until the
    // same button of the first row in view takes it.
    QString lost_focus_;
};

} // namespace plumaro::workspace
