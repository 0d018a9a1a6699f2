#pragma once
// The gradebook's list of grades: one model entry per subject heading and per grade, drawn by a delegate
// that paints the headings (the subject's average at the right) and the rows (label at the left, a red
// "X" at the right end, "Retirer" for a simulated grade) instead of one widget per grade, so that a
// gradebook of thousands of grades opens at once and follows a change without being built anew.
//
// Entries are built from the grade list by group_grades() and follow an added or deleted grade in place;
// the view reports a click on a row's "X", and a double-click or Enter on a row, with a copy of that
// row's grade.

#include <functional>
#include <utility>
#include <vector>

#include <QAbstractListModel>
#include <QCache>
#include <QListView>
#include <QStaticText>
#include <QString>
#include <QStyledItemDelegate>

#include "store/records.h"

namespace plumaro::gradebook {

struct GradeListEntry {
    enum class Kind { heading, grade, simulated };
    Kind kind = Kind::grade;
    std::size_t index = 0; // a heading's position in `headings`, a row's in `grades`
};

// The grades as the list shows them: the saved grades, read where they are kept (the application's grade
// list, which every change follows: in place for a grade added or deleted, with a rebuild of the screen
// otherwise), then a copy of the simulated ones.
struct GradeListContent {
    const std::vector<store::Grade>* saved = nullptr;
    std::size_t saved_count = 0; // grade positions from saved_count on are simulated ones
    std::vector<store::Grade> simulated;

    std::size_t grade_count() const { return saved_count + simulated.size(); }
    // The grade at a position; an empty grade for a position the saved list no longer has.
    const store::Grade& grade(std::size_t position) const {
        static const store::Grade none;
        if (position >= saved_count)
            return position - saved_count < simulated.size() ? simulated[position - saved_count] : none;
        return saved != nullptr && position < saved->size() ? (*saved)[position] : none;
    }

    std::vector<QString> headings;
    std::vector<QString> heading_averages; // "Moyenne : 13.25/20", empty when no grade of it counts
    std::vector<GradeListEntry> entries;   // top to bottom
    // Headings among the entries: a group emptied by a deletion leaves its place in `headings` unused.
    std::size_t heading_rows = 0;
};

// Groups in the order in which each subject first occurs, grades in list order within a group, the
// simulated grades after the saved ones. `display_name` turns a stored subject name into its heading.
// `grades` must outlive the list built from it and not change while it is shown.
GradeListContent group_grades(const std::vector<store::Grade>& grades,
                              const std::vector<store::Grade>& simulated,
                              const std::function<QString(const std::string&)>& display_name);

// "05/03/2026 | Note: 15.0/20", then " | Coef. 2", " | " and the title, " | classe 11.5" and " | « comment »"
// when they are set.
QString grade_row_text(const store::Grade& grade);
// The heading's average: "Moyenne : 13.25/20", with " (avec simulation)" when simulated grades count.
QString heading_average_text(double average, bool with_simulation);

// Qt::DisplayRole gives the entry's text (a row's is made when asked for: only the rows in sight are;
// a simulated row ends with " | simulation"); kind_role gives "heading", "grade" or "simulation";
// average_role a heading's average text.
class GradeListModel final : public QAbstractListModel {
public:
    static constexpr int kind_role = Qt::UserRole;
    static constexpr int average_role = Qt::UserRole + 1;

    explicit GradeListModel(GradeListContent content, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Each index carries its entry's kind, which the delegate reads for every row at each layout.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
    static GradeListEntry::Kind kind_of(const QModelIndex& index) {
        return static_cast<GradeListEntry::Kind>(index.internalId());
    }
    QVariant data(const QModelIndex& index, int role) const override;
    // Grades can be chosen (by keyboard); headings cannot, so the arrow keys pass over them.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // The spoken name of a grade row's "X": "Supprimer la note du 05/03/2026 (Maths)".
    QString delete_name(int row) const;

    GradeListEntry::Kind kind(int row) const { return content_.entries[static_cast<std::size_t>(row)].kind; }
    // The grade of a row.
    const store::Grade& grade(int row) const {
        return content_.grade(content_.entries[static_cast<std::size_t>(row)].index);
    }
    // A row's position in `grades` (for a grade, its position in the grade list it was built from).
    std::size_t entry_index(int row) const { return content_.entries[static_cast<std::size_t>(row)].index; }
    // The position of a simulated row's grade among the simulated grades.
    std::size_t simulated_index(int row) const {
        return content_.entries[static_cast<std::size_t>(row)].index - content_.saved_count;
    }
    int heading_count() const { return static_cast<int>(content_.heading_rows); }
    int grade_count() const { return static_cast<int>(content_.grade_count()); }

    // The list follows a change of the saved grade list in place, rows inserted and removed as the view
    // and assistive technology expect, so that a large gradebook is not rebuilt for one grade. Both
    // leave the list as group_grades() would build it anew; they are only for a list without
    // simulated grades (whose positions follow the saved ones), and say false, changing nothing, when
    // the list was not built from the saved list as it stood before the change.
    // The grade just appended to the saved list: at the end of its subject's group, or in a new group
    // at the bottom.
    bool saved_grade_appended(const std::function<QString(const std::string&)>& display_name);
    // The grade that stood at `position` of the saved list has just been erased from it; a group left
    // empty goes with its heading.
    bool saved_grade_erased(std::size_t position);
    // The grade at `position` of the saved list has just been replaced by one of the same subject: its row
    // and its group's average follow (the list may hold simulated grades).
    bool saved_grade_replaced(std::size_t position);
    // The simulated grade at `index` among the simulated ones has just been taken off the screen: its row
    // goes (with its heading when its group is left empty) and the later simulated grades move up. Says
    // false, changing nothing, when the list does not hold it.
    bool simulated_grade_removed(std::size_t index);
    // The whole list made anew from `content` in the same view: the screen, its scroll position and the
    // view stay; the view's current row is cleared.
    void replace_content(GradeListContent content);

private:
    // The rows of the group whose heading is at `heading_row`: the heading's row and the row after the
    // group's last grade.
    int group_end(int heading_row) const;
    // The heading's average, from the grades of its group in list order, said "(avec simulation)" when
    // a simulated grade of the group counts.
    void refresh_average(int heading_row);
    // The row of the grade at that position of the grade list, and the row of its group's heading;
    // {-1, -1} when the list has no such row.
    std::pair<int, int> row_of_grade(std::size_t position) const;
    // The group at `heading_row` has just lost its first grade: it moves below the groups whose first
    // grade comes before its new first one. Returns its heading's row now.
    int follow_first_grade(int heading_row);
    // Takes out the row of the grade at `position` (saved or simulated) and the grade itself, with the
    // group's heading when the group is left empty; the grades after it move up by one, and the group
    // follows its first grade and its average.
    void remove_grade_row(int row, int heading_row, std::size_t position);

    GradeListContent content_;
};

// Headings: "Segoe UI" 24 bold "#0078d7", 15 above and 5 below, the average at the right. Rows:
// background "#222222" with 2 above and below, the label at the left and "X" 40 wide, "#a20021", at the
// right end; a simulated row in italics with "Retirer" in place of "X".
class GradeListDelegate final : public QStyledItemDelegate {
public:
    static constexpr int delete_button_width = 40;
    static constexpr int remove_button_width = 70;

    explicit GradeListDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    int heading_height() const { return heading_height_; }
    int row_height() const { return row_height_; }
    // The "X" (or "Retirer") of a row whose item occupies `item_rect`.
    static QRect delete_button_rect(const QRect& item_rect, int width = delete_button_width);

    int hovered_row = -1; // row whose "X" is under the mouse
    int pressed_row = -1; // row whose "X" is held down

private:
    // Draws the text as drawText(area, alignment | Qt::AlignVCenter) does (left or centred), cut with
    // "…" to fit, its layout made once for each font, width and text and kept: shaping the rows' texts
    // was most of the time a paint of the list took.
    void draw_laid_out(QPainter* painter, const QRect& area, Qt::Alignment alignment, const QFont& font,
                       const QString& text, const QString& font_key) const;

    // The rows' texts laid out, for the rows in sight and those seen lately.
    mutable QCache<QString, QStaticText> laid_out_{512};
    QFont heading_font_;
    QFont row_font_;
    QFont simulated_font_;
    QFont average_font_;
    QFont button_font_;
    int heading_height_ = 0;
    int row_height_ = 0;
};

// A list that is as tall as its entries (the screen's scroll area scrolls it) and turns a click on a
// row's "X" into on_delete(grade), on a simulated row's "Retirer" into on_remove_simulated(position),
// and a double-click on a saved row (beside its "X") or Enter on it into on_edit(grade). By keyboard,
// the arrow keys go from row to row and Delete does what the focused row's "X" or "Retirer" does;
// assistive technology sees every row and its button (grade_list_accessible.cpp).
class GradeListView final : public QListView {
    Q_OBJECT // its own class name, under which assistive technology finds the interface made for it

        public : explicit GradeListView(QWidget* parent = nullptr);

    // Takes ownership of the model.
    void set_entries(GradeListModel* model);
    const GradeListModel* grade_model() const { return model_; }
    GradeListModel* grade_model() { return model_; }

    // What the "X" of that row does.
    void delete_row(int row);
    // Makes the row of the grade at that position of the grade list (or the last one before it) the
    // current row, and gives the list the focus.
    void focus_grade(std::size_t grade_index);

    std::function<void(const store::Grade&)> on_delete;
    std::function<void(std::size_t)> on_remove_simulated;
    std::function<void(const store::Grade&)> on_edit;
    // Told, with the first row concerned, when rows came, went or moved (by the interface that
    // assistive technology sees, whose items stand for rows).
    std::function<void(int first_row)> on_rows_changed;
    // Told once as the list goes, while it is still whole (that interface then lets go of it: the
    // destroyed() signal comes only once the list's own part is gone).
    std::function<void()> on_destroyed;
    ~GradeListView() override;
    // The current row when the focus has just come into its subject's group (from another group, or into
    // the list): assistive technology hears the group's heading and average in its description. -1 otherwise.
    int entered_group_row = -1;

    // The rows stand one below the other at heights known beforehand, so the list places them itself
    // from their kinds instead of asking the delegate the size of every row at each change: adding or
    // deleting one grade of a large gradebook costs no more than counting the rows.
    QRect visualRect(const QModelIndex& index) const override;
    QModelIndex indexAt(const QPoint& point) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The row whose "X" or "Retirer" lies under `position` (viewport coordinates), or -1.
    int delete_button_at(const QPoint& position) const;
    // The saved grade's row under `position`, or -1.
    int saved_row_at(const QPoint& position) const;
    void set_hovered(int row);
    void update_row(int row);
    // Scrolls the screen's scroll area so that the row is in sight.
    void bring_row_into_view(int row);
    // As tall as the entries.
    void fit_height();

    // The top of each row, and the bottom of the last one at the end.
    void place_rows();
    int row_at(int y) const;

    GradeListDelegate* delegate_ = nullptr;
    GradeListModel* model_ = nullptr;
    std::vector<int> row_tops_;
};

// Lets assistive technology see the rows and the "X" of the view.
void install_grade_list_accessibility(GradeListView* view);

} // namespace plumaro::gradebook
