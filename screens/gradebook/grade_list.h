#pragma once
// The gradebook's list of grades: one model entry per subject heading and per grade, drawn by a delegate
// that paints the headings and the rows (label at the left, a red "X" at the right end) instead of one
// widget per grade, so that a gradebook of thousands of grades opens and rebuilds at once.
//
// Entries are built from the grade list by group_grades(); the view reports a click on a row's "X" with
// a copy of that row's grade, taken when the list was built.

#include <functional>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QString>
#include <QStyledItemDelegate>

#include "store.h"

namespace plumaro::gradebook {

struct GradeListEntry {
    enum class Kind { heading, grade };
    Kind kind = Kind::grade;
    std::size_t index = 0; // a heading's position in `headings`, a row's in `grades`
};

// The grades as the list shows them, copied when the screen is built.
struct GradeListContent {
    std::vector<store::Grade> grades;
    std::vector<QString> headings;
    std::vector<GradeListEntry> entries; // top to bottom
};

// Groups in the order in which each subject first occurs, grades in list order within a group.
// `display_name` turns a stored subject name into its heading.
GradeListContent group_grades(const std::vector<store::Grade>& grades,
                              const std::function<QString(const std::string&)>& display_name);

// "05/03/2026 | Note: 15.0/20"
QString grade_row_text(const store::Grade& grade);

// Qt::DisplayRole gives the entry's text (a row's is made when asked for: only the rows in sight are);
// kind_role gives "heading" or "grade".
class GradeListModel final : public QAbstractListModel {
public:
    static constexpr int kind_role = Qt::UserRole;

    explicit GradeListModel(GradeListContent content, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Grades can be chosen (by keyboard); headings cannot, so the arrow keys pass over them.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The spoken name of a grade row's "X": "Supprimer la note du 05/03/2026 (Maths)".
    QString delete_name(int row) const;

    GradeListEntry::Kind kind(int row) const { return content_.entries[static_cast<std::size_t>(row)].kind; }
    // The grade of a row.
    const store::Grade& grade(int row) const {
        return content_.grades[content_.entries[static_cast<std::size_t>(row)].index];
    }
    // A row's position in `grades` (for a grade, its position in the grade list it was built from).
    std::size_t entry_index(int row) const { return content_.entries[static_cast<std::size_t>(row)].index; }
    int heading_count() const { return static_cast<int>(content_.headings.size()); }
    int grade_count() const { return static_cast<int>(content_.grades.size()); }

private:
    GradeListContent content_;
};

// Headings: "Segoe UI" 24 bold "#0078d7", 15 above and 5 below. Rows: background "#222222" with 2
// above and below, the label at the left and "X" 40 wide, "#a20021", at the right end.
class GradeListDelegate final : public QStyledItemDelegate {
public:
    static constexpr int delete_button_width = 40;

    explicit GradeListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int heading_height() const { return heading_height_; }
    int row_height() const { return row_height_; }
    // The "X" of a row whose item occupies `item_rect`.
    static QRect delete_button_rect(const QRect& item_rect);

    int hovered_row = -1; // row whose "X" is under the mouse
    int pressed_row = -1; // row whose "X" is held down

private:
    QFont heading_font_;
    QFont row_font_;
    QFont button_font_;
    int heading_height_ = 0;
    int row_height_ = 0;
};

// A list that is as tall as its entries (the screen's scroll area scrolls it) and turns a click on a
// row's "X" into on_delete(grade). By keyboard, the arrow keys go from grade to grade and Delete does
// what the focused row's "X" does; assistive technology sees every row and its "X"
// (grade_list_accessible.cpp).
class GradeListView final : public QListView {
    Q_OBJECT // its own class name, under which assistive technology finds the interface made for it

public:
    explicit GradeListView(QWidget* parent = nullptr);

    // Takes ownership of the model.
    void set_entries(GradeListModel* model);
    const GradeListModel* grade_model() const { return model_; }

    // What the "X" of that row does.
    void delete_row(int row);
    // Makes the row of the grade at that position of the grade list (or the last one before it) the
    // current row, and gives the list the focus.
    void focus_grade(std::size_t grade_index);

    std::function<void(const store::Grade&)> on_delete;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The row whose "X" lies under `position` (viewport coordinates), or -1.
    int delete_button_at(const QPoint& position) const;
    void set_hovered(int row);
    void update_row(int row);
    // Scrolls the screen's scroll area so that the row is in sight.
    void bring_row_into_view(int row);

    GradeListDelegate* delegate_ = nullptr;
    GradeListModel* model_ = nullptr;
};

// Lets assistive technology see the rows and the "X" of the view.
void install_grade_list_accessibility(GradeListView* view);

} // namespace plumaro::gradebook
