#pragma once
// The rows of a subject folder screen. A folder may hold thousands of entries, and a widget row costs
// a fraction of a millisecond to build and paint, so the list has the height of all its rows but only
// holds widgets for the rows in sight of its scroll area (and a few around them); scrolling hands the
// rows that leave the view to the entries that come into it.
//
// Each row (objectName "entryRow", property "entryName") holds the label "entryLabel" and the buttons
// "openButton" and "deleteButton".

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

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

    static constexpr int row_height = 32;
    static constexpr int row_gap = 2; // above and below each row
    static constexpr int row_pitch = row_height + 2 * row_gap;

    EntryList(QScrollArea* scroll, std::vector<ListedEntry> entries, Action open, Action remove,
              QWidget* parent);

    QSize sizeHint() const override;
    std::size_t entry_count() const { return entries_.size(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        std::size_t entry = 0;
    };

    void show_rows_in_view();
    Row* make_row();
    void assign(Row& row, std::size_t entry);
    void place(const Row& row);

    QScrollArea* scroll_ = nullptr;
    std::vector<ListedEntry> entries_;
    Action open_;
    Action remove_;
    std::map<std::size_t, Row*> shown_; // by entry
    std::vector<Row*> spare_;
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace plumaro::workspace
