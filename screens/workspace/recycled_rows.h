#pragma once
// What the subject folder screen's file list and the search's results share. A list may have thousands
// of rows, and a widget row costs a fraction of a millisecond to build and paint, so the list has the
// height of all its rows but only holds widgets for the rows in sight of its scroll area (and a few
// around them); scrolling hands the rows that leave the view to the positions that come into it.

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class QHBoxLayout;
class QLabel;

namespace plumaro::workspace {

class RecycledRows : public QWidget {
public:
    static constexpr int row_height = 32;
    static constexpr int row_gap = 2; // above and below each row
    static constexpr int row_pitch = row_height + 2 * row_gap;

    QSize sizeHint() const override;

protected:
    // A row's widget and the position it shows; the lists add their own controls.
    struct Row {
        virtual ~Row() = default;
        QWidget* widget = nullptr;
        std::size_t position = 0;
    };

    RecycledRows(QScrollArea* scroll, QWidget* parent);

    // The list now has that many rows: it takes their height, and every row is given its position anew
    // when next shown (show_rows_in_view).
    void set_row_count(std::size_t count);
    std::size_t row_count() const { return count_; }
    // Shows the rows in view (built, or taken from those that left it), and hides those out of it.
    void show_rows_in_view();
    // The first position whose row is at least half in view.
    std::size_t first_position_in_view() const;
    QScrollArea* scroll_area() const { return scroll_; }
    const std::map<std::size_t, Row*>& shown_rows() const { return shown_; }

    // A new row, its widget a child of this list (begun by begin_row).
    virtual std::unique_ptr<Row> make_row() = 0;
    // Makes the row's widget (named `row_name`, its background from the list's style sheet) with the plain
    // text label `label_name`, which takes the room the buttons leave and is cut when too long; the
    // buttons go into the layout returned.
    QHBoxLayout* begin_row(Row& row, const char* row_name, QLabel*& label, const char* label_name);
    // Fills the row for the position it now has.
    virtual void assign(Row& row) = 0;
    // The row leaves the view (it is hidden next).
    virtual void leaving(Row& row) { (void)row; }
    // The rows in view are shown.
    virtual void rows_shown() {}

    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(const Row& row);

    // A screen being replaced may delete the scroll area before this list.
    QPointer<QScrollArea> scroll_;
    std::size_t count_ = 0;
    std::map<std::size_t, Row*> shown_; // by position
    std::vector<Row*> spare_;
    std::vector<std::unique_ptr<Row>> rows_;
};

} // namespace plumaro::workspace
