#pragma once
// The rows of a subject folder screen. A folder may hold thousands of entries, and a widget row costs
// a fraction of a millisecond to build and paint, so the list has the height of all its rows but only
// holds widgets for the rows in sight of its scroll area (and a few around them); scrolling hands the
// rows that leave the view to the entries that come into it.
//
// Each row (objectName "entryRow", property "entryName") holds the label "entryLabel" and the buttons
// "openButton" and "deleteButton", named for assistive technology "Ouvrir <name>" and
// "Supprimer <name>". Tab goes through the rows in list order; Delete on either button of a row does
// what its "X" does.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>
#include <QScrollArea>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

namespace plumaro::workspace {

struct ListedEntry {
    std::filesystem::path name; // as the file system gives it
    QString shown;              // as the label shows it
};

class EntryList final : public QWidget {
public:
    using Action = std::function<void(const std::filesystem::path& name)>;
    // Also given the entry's position in the list.
    using RemoveAction = std::function<void(const std::filesystem::path& name, std::size_t position)>;

    static constexpr int row_height = 32;
    static constexpr int row_gap = 2; // above and below each row
    static constexpr int row_pitch = row_height + 2 * row_gap;

    EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, RemoveAction remove,
              QWidget* parent);

    QSize sizeHint() const override;
    std::size_t entry_count() const { return entries_.size(); }
    // Scrolls the entry at that position (or the last one) into view and gives its "Ouvrir" the focus.
    void focus_entry(std::size_t position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QPushButton* open = nullptr;
        QPushButton* remove = nullptr;
        std::size_t entry = 0;
    };

    void show_rows_in_view();
    Row* make_row();
    void assign(Row& row, std::size_t entry);
    void place(const Row& row);
    // Tab goes through the shown rows in list order.
    void chain_tab_order();
    void remove_entry(std::size_t entry);

    // A screen being replaced may delete the scroll area before this list, whose row had the last key.
    QPointer<QScrollArea> scroll_;
    std::vector<ListedEntry> entries_;
    Action open_;
    RemoveAction remove_;
    std::map<std::size_t, Row*> shown_; // by entry
    std::vector<Row*> spare_;
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace plumaro::workspace
