/*
 * Shows grades as a flat list of subject headings, the grades of a subject below its heading, and
 * lets mouse and keyboard edit or remove them. group_grades builds the entries, the model serves
 * them, the delegate paints them, and the view places them itself from a table of row tops. Clicks
 * and keys leave through callbacks. Once the owner has changed its saved grades it calls the
 * model's matching saved_grade_* method, whose row signals make the view rebuild tops and height.
 * The saved grades are shared by pointer, so an added or erased grade must be reported before the
 * next one.
 */
#include "screens/gradebook/grade_list.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include <QAccessible>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStaticText>
#include <QTimer>
#include <QWheelEvent>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_texts.h"

namespace plumaro::gradebook {

namespace {

// In pixels. A grade row is 2 + 30 + 2 = 34 high whatever its text. The view adds up row tops and
// its own height from such fixed heights, so a row that grew with its content would be misplaced.
constexpr int heading_space_above = 15;
constexpr int heading_space_below = 5;
constexpr int row_space_around = 2;
constexpr int row_body_height = 30;
constexpr int label_indent = 10;

} // namespace

namespace {

// When no average comes out of the grades the text is empty, which the delegate takes as nothing
// to draw beside the heading.
QString group_average_text(const std::vector<const store::Grade*>& grades, bool with_simulation) {
    const Average average = weighted_average(grades);
    return average.value ? heading_average_text(*average.value, with_simulation) : QString();
}

} // namespace

// Groups come in the order their subject first occurs, and grades keep their order within a group:
// subjects A, B, A give heading A, grades 0 and 2, heading B, grade 1. Positions count through the
// saved grades first and the simulated ones after them, so with 3 saved grades position 4 is the
// second simulated grade.
GradeListContent group_grades(const std::vector<store::Grade>& grades,
                              const std::vector<store::Grade>& simulated,
                              const std::function<QString(const std::string&)>& display_name) {
    GradeListContent content;
    // Points at the caller's vector itself, not at its elements: the vector may grow and
    // reallocate, but it has to outlive the content. The simulated grades, in contrast, are
    // copied.
    content.saved = &grades;
    content.saved_count = grades.size();
    content.simulated = simulated;
    const std::size_t count = content.grade_count();

    // The keys are views into the grades' own subject strings, so neither list of grades may
    // change while this map is in use.
    std::unordered_map<std::string_view, std::size_t> group_of_subject;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t index = 0; index < count; ++index) {
        // A new subject gets the next group number and a known one keeps its own. The matching
        // vector has to be added at once, or the numbers and the places in groups would drift
        // apart.
        const auto [found, inserted] =
            group_of_subject.try_emplace(content.grade(index).subject, groups.size());
        if (inserted)
            groups.emplace_back();
        groups[found->second].push_back(index);
    }

    // Counted apart from headings: when a group disappears later, its text stays in headings so
    // that the indexes held by the other heading entries remain valid, and this count alone goes
    // down.
    content.heading_rows = groups.size();
    content.headings.reserve(groups.size());
    content.heading_averages.reserve(groups.size());
    content.entries.reserve(count + groups.size());
    std::vector<const store::Grade*> members_grades;
    for (const auto& members : groups) {
        content.entries.push_back({GradeListEntry::Kind::heading, content.headings.size()});
        // A group is created together with its first grade, so front() exists here.
        content.headings.push_back(display_name(content.grade(members.front()).subject));
        members_grades.clear();
        bool with_simulation = false;
        for (std::size_t index : members) {
            const bool is_simulated = index >= content.saved_count;
            content.entries.push_back(
                {is_simulated ? GradeListEntry::Kind::simulated : GradeListEntry::Kind::grade, index});
            members_grades.push_back(&content.grade(index));
            // A simulated grade that is left out of the average changes nothing in it, so it does
            // not bring the "avec simulation" mark.
            with_simulation =
                with_simulation || (is_simulated && why_left_out(content.grade(index)) == LeftOut::no);
        }
        content.heading_averages.push_back(group_average_text(members_grades, with_simulation));
    }
    return content;
}

// Optional parts appear just when they say something: a coefficient of 1 is dropped, as are an
// empty title or comment and a missing class average. Each part is filled in before it is joined
// to the rest, and the arguments of the first go in with a single arg call, so a "%1" typed in a
// title or comment stays as typed.
QString grade_row_text(const store::Grade& grade) {
    const auto text_of = [](const std::string& text) { return QString::fromStdString(text); };
    //: A grade's row: its date, its value and what it is out of ("05/03/2026 | Note: 15.0/20").
    QString text =
        GradebookTexts::tr("%1 | Note: %2/%3")
            .arg(text_of(grade.date), text_of(number_text(grade.value)), text_of(number_text(grade.scale)));
    if (grade.coefficient != 1.0)
        text += GradebookTexts::tr(" | Coef. %1").arg(text_of(coefficient_text(grade.coefficient)));
    if (!grade.title.empty())
        text += QStringLiteral(" | ") + text_of(grade.title);
    if (grade.class_average)
        text += QStringLiteral(" | ") +
                GradebookTexts::tr("classe %1").arg(text_of(number_text(*grade.class_average)));
    if (!grade.comment.empty())
        text += QStringLiteral(" | ") + GradebookTexts::tr("« %1 »").arg(text_of(grade.comment));
    return text;
}

QString heading_average_text(double average, bool with_simulation) {
    return GradebookTexts::tr("Moyenne : ") + QString::fromStdString(two_decimals_text(average)) +
           QStringLiteral("/20") + (with_simulation ? GradebookTexts::tr(" (avec simulation)") : QString());
}

// ---- Model ----------------------------------------------------------------------------------------------

GradeListModel::GradeListModel(GradeListContent content, QObject* parent)
    : QAbstractListModel(parent), content_(std::move(content)) {}

// A flat list: asked for the children of a row, it answers 0.
int GradeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(content_.entries.size());
}

// The row just past the group: the next heading, or rowCount() for the last group. With headings
// at rows 0 and 3 and five rows in all, group_end(0) is 3 and group_end(3) is 5.
int GradeListModel::group_end(int heading_row) const {
    int row = heading_row + 1;
    while (row < rowCount() && kind(row) != GradeListEntry::Kind::heading)
        ++row;
    return row;
}

// Recomputes one group's average from the rows now below its heading. Call it after the end of a
// row change, not during it: the view then already has its new row tops, and the repaint that
// dataChanged brings falls on the right heading.
void GradeListModel::refresh_average(int heading_row) {
    std::vector<const store::Grade*> members;
    const int end = group_end(heading_row);
    members.reserve(static_cast<std::size_t>(end - heading_row - 1));
    bool with_simulation = false;
    for (int row = heading_row + 1; row < end; ++row) {
        members.push_back(&grade(row));
        with_simulation = with_simulation || (kind(row) == GradeListEntry::Kind::simulated &&
                                              why_left_out(grade(row)) == LeftOut::no);
    }
    content_.heading_averages[entry_index(heading_row)] = group_average_text(members, with_simulation);
    const QModelIndex heading = index(heading_row);
    emit dataChanged(heading, heading, {average_role});
}

// Call it after the grade was added at the end of the saved list: the list must hold exactly one
// more than saved_count. Simulated grades must be absent, because their positions start at
// saved_count and would all shift by one. On false nothing was changed and the rows do not show
// the new grade.
bool GradeListModel::saved_grade_appended(const std::function<QString(const std::string&)>& display_name) {
    if (content_.saved == nullptr || content_.saved->size() != content_.saved_count + 1 ||
        !content_.simulated.empty())
        return false;
    const std::size_t position = content_.saved_count;
    const std::string& subject = (*content_.saved)[position].subject;
    int heading_row = -1;
    // A heading has at least one grade below it, so row + 1 exists, and that grade's subject
    // stands for the whole group. The stored subjects are compared, not the displayed names.
    for (int row = 0; row < rowCount() && heading_row < 0; ++row)
        if (kind(row) == GradeListEntry::Kind::heading && grade(row + 1).subject == subject)
            heading_row = row;

    if (heading_row < 0) {
        const int row = rowCount();
        beginInsertRows({}, row, row + 1);
        // Has to move along with the entries: positions from saved_count on are read as simulated
        // grades, so the new entry would otherwise point past the saved ones.
        content_.saved_count = position + 1;
        content_.entries.push_back({GradeListEntry::Kind::heading, content_.headings.size()});
        content_.entries.push_back({GradeListEntry::Kind::grade, position});
        content_.headings.push_back(display_name(subject));
        // A placeholder that keeps heading_averages in step with headings, both being read with
        // the same index; refresh_average fills it in once the rows are in place.
        content_.heading_averages.emplace_back();
        ++content_.heading_rows;
        endInsertRows();
        refresh_average(row);
        return true;
    }
    // The new grade has the highest position, so the end of its group is where group_grades would
    // have put it too.
    const int row = group_end(heading_row);
    beginInsertRows({}, row, row);
    content_.saved_count = position + 1;
    content_.entries.insert(content_.entries.begin() + row, {GradeListEntry::Kind::grade, position});
    endInsertRows();
    refresh_average(heading_row);
    return true;
}

// Walks down the entries, remembering the last heading passed. A heading's index counts in
// headings, not among the grades, so headings must be told apart before the comparison. Gives {-1,
// -1} when no row shows that position.
std::pair<int, int> GradeListModel::row_of_grade(std::size_t position) const {
    int heading_row = -1;
    for (int at = 0; at < rowCount(); ++at) {
        if (kind(at) == GradeListEntry::Kind::heading)
            heading_row = at;
        else if (entry_index(at) == position)
            return {at, heading_row};
    }
    return {-1, -1};
}

// Call it after the grade was erased from the saved list, with the position it had there. The list
// must then hold one less than saved_count, and no simulated grade may be present. On false the
// rows are as before.
bool GradeListModel::saved_grade_erased(std::size_t position) {
    if (content_.saved == nullptr || content_.saved->size() + 1 != content_.saved_count ||
        !content_.simulated.empty() || position >= content_.saved_count)
        return false;
    const auto [row, heading_row] = row_of_grade(position);
    if (row < 0)
        return false;
    remove_grade_row(row, heading_row, position);
    return true;
}

// Shared by saved and simulated grades. A saved grade is already gone from the owner's list, so
// just the count follows; a simulated one is erased here, from the model's own copy.
void GradeListModel::remove_grade_row(int row, int heading_row, std::size_t position) {
    // True for the only grade of its group. With the heading at row 3, the grade at row 4 and
    // group_end at 5, rows 3 and 4 go together, so that no heading stays without grades.
    const bool group_emptied = row == heading_row + 1 && group_end(heading_row) == row + 1;
    const int first = group_emptied ? heading_row : row;
    beginRemoveRows({}, first, row);
    content_.entries.erase(content_.entries.begin() + first, content_.entries.begin() + row + 1);
    if (position < content_.saved_count)
        --content_.saved_count;
    else
        content_.simulated.erase(content_.simulated.begin() +
                                 static_cast<std::ptrdiff_t>(position - content_.saved_count));
    // The grades after it moved up by one in the list.
    for (GradeListEntry& entry : content_.entries)
        if (entry.kind != GradeListEntry::Kind::heading && entry.index > position)
            --entry.index;
    if (group_emptied)
        --content_.heading_rows;
    // The removal has to be closed before follow_first_grade opens a move, as a model may not nest
    // one row change in another.
    endRemoveRows();
    if (group_emptied)
        return;
    // A group whose first grade went now stands where its next grade first occurs. (Within a group the
    // saved grades come first: a simulated grade just below its heading belonged to a group of
    // simulated grades only.)
    if (row == heading_row + 1)
        heading_row = follow_first_grade(heading_row);
    refresh_average(heading_row);
}

// Keeps the groups ordered by the position of their first grade, as group_grades builds them. Say
// A held grades 0 and 3, B grade 1 and C grade 2. With grade 0 gone, A starts at position 2, B at
// 0 and C at 1, so A moves below C. Returns the row where the heading now stands.
int GradeListModel::follow_first_grade(int heading_row) {
    const int end = group_end(heading_row);
    const std::size_t first_now = entry_index(heading_row + 1);
    int destination = end;
    // Jumps from heading to heading past the groups that now start earlier. In the example the
    // rows are A, 2, B, 0, C, 1: destination goes from 2 to 4 and then to 6, the end of the list.
    while (destination < rowCount() && entry_index(destination + 1) < first_now)
        destination = group_end(destination);
    // Moving a block to the row just after itself is no move, and beginMoveRows refuses it.
    if (destination == end)
        return heading_row;
    // Qt wants the destination as a row number from before the move, here 6. The rotation then
    // brings B, 0, C, 1 to the front and A, 2 behind them.
    beginMoveRows({}, heading_row, end - 1, {}, destination);
    std::rotate(content_.entries.begin() + heading_row, content_.entries.begin() + end,
                content_.entries.begin() + destination);
    endMoveRows();
    // The rows that moved up leave the block starting at its own length before destination: 6 - (2
    // - 0) = 4 in the example.
    return destination - (end - heading_row);
}

// For a grade changed in place: the count is the same, so positions do not shift and simulated
// grades may be present. The row stays under its present heading; its text and the group's average
// are announced as changed.
bool GradeListModel::saved_grade_replaced(std::size_t position) {
    if (content_.saved == nullptr || content_.saved->size() != content_.saved_count ||
        position >= content_.saved_count)
        return false;
    const auto [row, heading_row] = row_of_grade(position);
    if (row < 0)
        return false;
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
    refresh_average(heading_row);
    return true;
}

// Here index counts among the simulated grades alone; adding saved_count turns it into the
// position the entries use. With 5 saved grades, simulated grade 1 is position 6.
bool GradeListModel::simulated_grade_removed(std::size_t index) {
    if (content_.saved == nullptr || content_.saved->size() != content_.saved_count ||
        index >= content_.simulated.size())
        return false;
    const std::size_t position = content_.saved_count + index;
    const auto [row, heading_row] = row_of_grade(position);
    if (row < 0)
        return false;
    remove_grade_row(row, heading_row, position);
    return true;
}

// Rebuilds the list in one go, for changes the single-row methods turn down. The reset drops the
// current row of an attached view, which focus_grade can set again.
void GradeListModel::replace_content(GradeListContent content) {
    beginResetModel();
    content_ = std::move(content);
    endResetModel();
}

QModelIndex GradeListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    // The row's kind travels in the index's internal id, so it can be told from the index without
    // asking for a role.
    return createIndex(row, column, static_cast<quintptr>(kind(row)));
}

// Display and accessible text are the same string, so a screen reader says what is painted. The
// average is kept out of it and has its own role, as the delegate draws it apart from the
// heading's name.
QVariant GradeListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const GradeListEntry& item = content_.entries[static_cast<std::size_t>(index.row())];
    const bool heading = item.kind == GradeListEntry::Kind::heading;
    const bool simulated = item.kind == GradeListEntry::Kind::simulated;
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        if (heading)
            return content_.headings[item.index];
        return grade_row_text(content_.grade(item.index)) +
               (simulated ? GradebookTexts::tr(" | simulation") : QString());
    }
    if (role == Qt::AccessibleDescriptionRole && !heading)
        return simulated ? GradebookTexts::tr("Appuyez sur Suppr pour retirer cette note simulée.")
                         : GradebookTexts::tr(
                               "Appuyez sur Entrée pour modifier cette note, sur Suppr pour la supprimer.");
    if (role == kind_role)
        return heading     ? QStringLiteral("heading")
               : simulated ? QStringLiteral("simulation")
                           : QStringLiteral("grade");
    if (role == average_role && heading)
        return content_.heading_averages[item.index];
    return {};
}

// Without flags a heading is disabled, and the item view does not make a disabled row current.
Qt::ItemFlags GradeListModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || index.row() >= rowCount() || kind(index.row()) == GradeListEntry::Kind::heading)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Names the removal of one row for people who cannot see where its button stands, hence the date
// and the subject, found by climbing to the nearest heading above. Headings and rows out of range
// give an empty string.
QString GradeListModel::delete_name(int row) const {
    if (row < 0 || row >= rowCount() || kind(row) == GradeListEntry::Kind::heading)
        return {};
    QString subject;
    for (int above = row; above >= 0; --above) {
        const GradeListEntry& item = content_.entries[static_cast<std::size_t>(above)];
        if (item.kind == GradeListEntry::Kind::heading) {
            subject = content_.headings[item.index];
            break;
        }
    }
    return (kind(row) == GradeListEntry::Kind::simulated
                ? GradebookTexts::tr("Retirer la note simulée du %1 (%2)")
                : GradebookTexts::tr("Supprimer la note du %1 (%2)"))
        .arg(QString::fromStdString(grade(row).date), subject);
}

// ---- Delegate -------------------------------------------------------------------------------------------

GradeListDelegate::GradeListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), heading_font_(theme::font(theme::Face::body, 24, true)),
      row_font_(theme::font(theme::Face::body, 12)), simulated_font_(row_font_),
      average_font_(theme::font(theme::Face::body, 14, true)),
      button_font_(theme::font(theme::Face::body, 12, true)) {
    simulated_font_.setItalic(true);
    // Measured once here from the heading font. The view multiplies and adds these heights, so
    // they must stay the same for as long as rows are placed by them.
    heading_height_ = heading_space_above + QFontMetrics(heading_font_).height() + heading_space_below;
    row_height_ = row_space_around + row_body_height + row_space_around;
}

// Used both to paint the button and to find it under the mouse, so the two cannot disagree.
// QRect::right() is the last pixel inside, hence the + 1: in a row of 300 pixels from 0, a button
// 30 wide starts at 299 - 30 + 1 = 270.
QRect GradeListDelegate::delete_button_rect(const QRect& item_rect, int width) {
    const QRect body = item_rect.adjusted(0, row_space_around, 0, -row_space_around);
    return QRect(body.right() - width + 1, body.top(), width, body.height());
}

namespace {

GradeListEntry::Kind kind_of(const QModelIndex& index) {
    return GradeListModel::kind_of(index);
}

bool is_heading(const QModelIndex& index) {
    return kind_of(index) == GradeListEntry::Kind::heading;
}

int button_width(GradeListEntry::Kind kind) {
    return kind == GradeListEntry::Kind::simulated ? GradeListDelegate::remove_button_width
                                                   : GradeListDelegate::delete_button_width;
}

} // namespace

QSize GradeListDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const bool heading = is_heading(index);
    // The width is the view's: rows fill it whatever their text.
    return {1, heading ? heading_height_ : row_height_};
}

// Draws one line of text, centred vertically, from a laid-out copy kept between paints, so that
// elision and layout are done once per text. Horizontally it knows just AlignHCenter; other
// alignments start at the left. The painter must already have the same font, as the static text is
// drawn with the painter's font and not with the one passed here.
void GradeListDelegate::draw_laid_out(QPainter* painter, const QRect& area, Qt::Alignment alignment,
                                      const QFont& font, const QString& text, const QString& font_key) const {
    // The elided text depends on font and width, so both are in the key. The bar keeps the width
    // apart from the text: width 28 with "0/20" would otherwise read like width 280 with "/20".
    const QString key = font_key + QString::number(area.width()) + QLatin1Char('|') + text;
    QStaticText* laid_out = laid_out_.object(key);
    if (laid_out == nullptr) {
        laid_out = new QStaticText(QFontMetrics(font).elidedText(text, Qt::ElideRight, area.width()));
        // Titles and comments are typed text: with automatic detection, something that looks like
        // markup would be formatted instead of shown.
        laid_out->setTextFormat(Qt::PlainText);
        laid_out->prepare(painter->transform(), font);
        laid_out_.insert(key, laid_out);
    }
    const QSizeF size = laid_out->size();
    const qreal left =
        alignment == Qt::AlignHCenter ? area.left() + (area.width() - size.width()) / 2 : area.left();
    painter->drawStaticText(QPointF(left, area.top() + (area.height() - size.height()) / 2), *laid_out);
}

void GradeListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const QString label = index.data(Qt::DisplayRole).toString();
    if (is_heading(index)) {
        const QRect area = option.rect.adjusted(0, heading_space_above, 0, -heading_space_below);
        // The average is drawn first, at the right, because its width decides how much room is
        // left before the subject's name is cut short.
        const QString average = index.data(GradeListModel::average_role).toString();
        int average_width = 0;
        if (!average.isEmpty()) {
            painter->setFont(average_font_);
            painter->setPen(QColor(QString::fromLatin1(theme::text)));
            average_width = QFontMetrics(average_font_).horizontalAdvance(average) + label_indent;
            painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, average);
        }
        painter->setFont(heading_font_);
        painter->setPen(QColor(QString::fromLatin1(theme::primary)));
        const QString shown =
            QFontMetrics(heading_font_).elidedText(label, Qt::ElideRight, area.width() - average_width);
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter, shown);
        painter->restore();
        return;
    }

    const GradeListEntry::Kind kind = kind_of(index);
    const bool simulated = kind == GradeListEntry::Kind::simulated;
    const QRect body = option.rect.adjusted(0, row_space_around, 0, -row_space_around);
    painter->fillRect(body, QColor(QString::fromLatin1(theme::list_row)));
    if (option.state.testFlag(QStyle::State_HasFocus)) {
        painter->setPen(QColor(QString::fromLatin1(theme::primary)));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so the size
        // is reduced to stay within the row.
        painter->drawRect(body.adjusted(0, 0, -1, -1));
    }

    const QRect button = delete_button_rect(option.rect, button_width(kind));
    // Both rows are set by the view as the mouse moves and presses; -1 matches no row.
    const bool active = index.row() == hovered_row || index.row() == pressed_row;
    const QString red = QString::fromLatin1(theme::red);
    painter->fillRect(button, QColor(active ? theme::hover_shade(red) : red));
    painter->setPen(QColor(QString::fromLatin1(theme::text)));
    painter->setFont(button_font_);
    draw_laid_out(painter, button, Qt::AlignHCenter, button_font_,
                  simulated ? GradebookTexts::tr("Retirer") : QStringLiteral("X"), QStringLiteral("b"));

    // One indent before the text and one between it and the button. With the body at 0 and the
    // button at 270, the text takes 250 pixels from 10, ending 10 short of the button.
    const QRect text_area(body.left() + label_indent, body.top(),
                          button.left() - body.left() - 2 * label_indent, body.height());
    const QFont& font = simulated ? simulated_font_ : row_font_;
    painter->setFont(font);
    draw_laid_out(painter, text_area, Qt::AlignLeft, font, label,
                  simulated ? QStringLiteral("s") : QStringLiteral("g"));

    // The row chosen by keyboard carries the focus ring's colours inside its edge.
    if ((option.state & QStyle::State_HasFocus) != 0) {
        painter->setPen(QPen(QColor(Qt::white), 2));
        painter->drawRect(body.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// ---- View -----------------------------------------------------------------------------------------------

GradeListView::~GradeListView() {
    // Emptied before the call, so the callback cannot run a second time. It runs in the
    // destructor's body, while the view's own members still exist.
    if (auto going = std::exchange(on_destroyed, nullptr))
        going();
}

GradeListView::GradeListView(QWidget* parent) : QListView(parent), delegate_(new GradeListDelegate(this)) {
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(GradebookTexts::tr("Notes"));
    accessibility::draws_own_focus_mark(this); // the current row carries the ring's white edge
    // Without tracking, moves would arrive just while a button is held, and the "X" could not
    // light up under a resting hand.
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    // The screen's scroll area does the scrolling; the list is always as tall as its entries.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The height is set by fit_height and must not be stretched by a layout; the width takes what
    // it is given.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
    install_grade_list_accessibility(this);
}

// The keyboard's way to remove a row. Headings and rows out of range, including the -1 of a
// missing current row, do nothing.
void GradeListView::delete_row(int row) {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount())
        return;
    if (model_->kind(row) == GradeListEntry::Kind::simulated) {
        const std::size_t position = model_->simulated_index(row);
        if (on_remove_simulated)
            run_guarded("removing a simulated grade", [&] { on_remove_simulated(position); });
        return;
    }
    if (model_->kind(row) != GradeListEntry::Kind::grade || !on_delete)
        return;
    // A copy, since the callback may change the list the grade lives in and a reference would then
    // dangle.
    const store::Grade grade = model_->grade(row);
    run_guarded("deleting a grade", [&] { on_delete(grade); });
}

// Puts the keyboard back on a grade, for instance after a removal. If grade 5 is gone and
// positions 0 to 4 remain, the focus goes to grade 4. With no grades the focus is left where it
// is.
void GradeListView::focus_grade(std::size_t grade_index) {
    if (model_ == nullptr || model_->grade_count() == 0)
        return;
    // The entry of that grade, or of the nearest grade before it in the list.
    int chosen = -1;
    int closest = -1;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (model_->kind(row) == GradeListEntry::Kind::heading)
            continue;
        const std::size_t index = model_->entry_index(row);
        if (index == grade_index) {
            chosen = row;
            break;
        }
        // Positions do not rise steadily from row to row, as grades are grouped by subject, so the
        // highest one not above the wanted position has to be searched through the whole list.
        if (index <= grade_index && (closest < 0 || index > model_->entry_index(closest)))
            closest = row;
    }
    if (chosen < 0)
        chosen = closest;
    if (chosen < 0)
        chosen = 1; // the first grade, below the first heading
    setCurrentIndex(model_->index(chosen));
    setFocus(Qt::OtherFocusReason);
}

void GradeListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    if (model_ == nullptr)
        return;
    // Gives the keyboard a row to start from. Row 0 is a heading, so the first grade is at row 1.
    if (!currentIndex().isValid() && model_->grade_count() > 0)
        setCurrentIndex(model_->index(1)); // the first grade, below the first heading
    bring_row_into_view(currentIndex().row());
    entered_group_row = currentIndex().row();
    // The toolkit tells of the list's own focus after this, which a screen reader then says instead of
    // the row it already heard of: the row is told again once the list's focus is out.
    QTimer::singleShot(0, this, [this] {
        // Checked again because this runs a turn of the event loop later, when the focus may have
        // moved on or the rows may have gone. With the view as the timer's context, it does not
        // run after the view is destroyed.
        if (QAccessible::isActive() && hasFocus() && currentIndex().isValid()) {
            QAccessibleEvent focus(this, QAccessible::Focus);
            focus.setChild(currentIndex().row());
            QAccessible::updateAccessibility(&focus);
        }
    });
}

void GradeListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    const auto heading_above = [this](const QModelIndex& index) {
        int row = index.isValid() ? index.row() : -1;
        while (row >= 0 && model_ != nullptr && model_->kind(row) != GradeListEntry::Kind::heading)
            --row;
        return row;
    };
    // Holds the row when the move crossed into another group or came from nowhere, and -1 when it
    // stayed under the same heading. Set before the event below, so it already fits the row being
    // announced.
    entered_group_row =
        !previous.isValid() || heading_above(current) != heading_above(previous) ? current.row() : -1;
    // Said to assistive technology as the list's own rows are placed here, not by the list view.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    // Goes past QListView, whose own version would announce the row a second time.
    QAbstractItemView::currentChanged(current, previous);
    if (current.isValid())
        bring_row_into_view(current.row());
}

// Fills one top per row plus the total height at the end, so a row's height is the difference of
// two neighbours. With a heading of 50 and two grades of 34 the table is 0, 50, 84, 118.
void GradeListView::place_rows() {
    row_tops_.clear();
    if (model_ == nullptr)
        return;
    const int rows = model_->rowCount();
    row_tops_.reserve(static_cast<std::size_t>(rows) + 1);
    int top = 0;
    for (int row = 0; row < rows; ++row) {
        row_tops_.push_back(top);
        top += model_->kind(row) == GradeListEntry::Kind::heading ? delegate_->heading_height()
                                                                  : delegate_->row_height();
    }
    row_tops_.push_back(top);
}

int GradeListView::row_at(int y) const {
    if (row_tops_.size() < 2 || y < 0 || y >= row_tops_.back())
        return -1;
    // The first top beyond y belongs to the row after the wanted one. With tops 0, 50, 84, 118, y
    // = 60 finds 84 at place 2 and gives row 1; y = 50 gives row 1 too, as a row owns its top
    // pixel.
    const auto after = std::upper_bound(row_tops_.begin(), row_tops_.end(), y);
    return static_cast<int>(after - row_tops_.begin()) - 1;
}

void GradeListView::doItemsLayout() {
    // The rows were placed when they changed; the width, the only other cause, does not move them.
    if (model_ != nullptr && row_tops_.size() != static_cast<std::size_t>(model_->rowCount()) + 1)
        place_rows();
    // Skips QListView's own layout, which nothing here reads: painting, hit tests and scrolling go
    // by row_tops_.
    QAbstractItemView::doItemsLayout();
}

void GradeListView::updateGeometries() {
    QAbstractItemView::updateGeometries();
    // visualRect and indexAt take no scroll offset into account, so both bars have to stay at 0.
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

// Empty for an index of another model and for a row the table does not cover yet, as between a
// change in the model and the next place_rows.
QRect GradeListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != model_ ||
        static_cast<std::size_t>(index.row()) + 1 >= row_tops_.size())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return QRect(0, row_tops_[row], viewport()->width(), row_tops_[row + 1] - row_tops_[row]);
}

QModelIndex GradeListView::indexAt(const QPoint& point) const {
    if (model_ == nullptr || point.x() < 0 || point.x() >= viewport()->width())
        return {};
    const int row = row_at(point.y());
    return row >= 0 ? model_->index(row) : QModelIndex();
}

void GradeListView::scrollTo(const QModelIndex& index, ScrollHint) {
    // The list never scrolls itself; the screen's scroll area brings the row into view.
    if (index.isValid())
        bring_row_into_view(index.row());
}

// Draws the rows straight through the delegate, limited to those that touch the area to repaint,
// so hovering one "X" does not redraw the whole list.
void GradeListView::paintEvent(QPaintEvent* event) {
    if (model_ == nullptr)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QModelIndex current = currentIndex();
    const QRect area = event->rect();
    // An area starting at or above the top edge begins with row 0, where row_at would give -1 for
    // a negative y and nothing would be drawn.
    const int first = area.top() <= 0 ? 0 : row_at(area.top());
    if (first < 0)
        return; // below the last row
    for (int row = first; static_cast<std::size_t>(row) + 1 < row_tops_.size() &&
                          row_tops_[static_cast<std::size_t>(row)] <= area.bottom();
         ++row) {
        const QModelIndex index = model_->index(row);
        QStyleOptionViewItem item = option;
        item.rect = visualRect(index);
        item.state |= QStyle::State_Enabled;
        if (index == current && hasFocus())
            item.state |= QStyle::State_HasFocus;
        delegate_->paint(&painter, item, index);
    }
}

// Keyboard moves step over headings. With a heading at rows 0 and 3, down from row 2 lands on row
// 4, and up from row 1 finds no grade and stays. Without a current row, any movement goes to the
// first grade.
QModelIndex GradeListView::moveCursor(CursorAction action, Qt::KeyboardModifiers) {
    if (model_ == nullptr || model_->grade_count() == 0)
        return {};
    const int rows = model_->rowCount();
    const auto grade_from = [&](int row, int step) {
        for (; row >= 0 && row < rows; row += step)
            if (model_->kind(row) != GradeListEntry::Kind::heading)
                return model_->index(row);
        return QModelIndex();
    };
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return grade_from(0, 1);
    QModelIndex next;
    switch (action) {
    case MoveUp:
    case MovePrevious:
        next = grade_from(current.row() - 1, -1);
        break;
    case MoveDown:
    case MoveNext:
        next = grade_from(current.row() + 1, 1);
        break;
    case MoveHome:
    case MovePageUp: // the whole list is one page
        next = grade_from(0, 1);
        break;
    case MoveEnd:
    case MovePageDown:
        next = grade_from(rows - 1, -1);
        break;
    default:
        break;
    }
    return next.isValid() ? next : current;
}

void GradeListView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags) {
    // Nothing is ever selected: the keyboard moves the current row only.
}

QRegion GradeListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            region += visualRect(model_->index(row));
    return region;
}

// Looks upwards for the scroll area whose content holds this list, and does nothing if there is
// none.
void GradeListView::bring_row_into_view(int row) {
    if (model_ == nullptr || row < 0 || row >= model_->rowCount())
        return;
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        auto* scroll = qobject_cast<QScrollArea*>(ancestor);
        if (scroll == nullptr || scroll->widget() == nullptr || !scroll->widget()->isAncestorOf(this))
            continue;
        const QRect item = visualRect(model_->index(row));
        const QPoint centre = viewport()->mapTo(scroll->widget(), item.center());
        // The margin is counted from the row's centre: for a row of 34 pixels it reaches 17 beyond
        // either edge, so the whole row shows with a little room around it. Sideways no margin is
        // asked for.
        scroll->ensureVisible(centre.x(), centre.y(), 0, item.height());
        return;
    }
}

// The view becomes the model's parent and so deletes it with itself. model must not be null.
void GradeListView::set_entries(GradeListModel* model) {
    model->setParent(this);
    setModel(model);
    model_ = model;
    place_rows();
    fit_height();
    // Rows come and go under the mouse: the "X" shown hovered or held is found again at the next move.
    const auto rows_changed = [this](int first_row) {
        delegate_->hovered_row = -1;
        delegate_->pressed_row = -1;
        place_rows();
        fit_height();
        if (on_rows_changed)
            on_rows_changed(first_row);
    };
    // Connected after setModel, so the base view's handlers for the same signals run first. The
    // callback gets the first row touched, by then with tops and height renewed.
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [rows_changed](const QModelIndex&, int first, int) { rows_changed(first); });
    connect(model, &QAbstractItemModel::rowsRemoved, this,
            [rows_changed](const QModelIndex&, int first, int) { rows_changed(first); });
    connect(model, &QAbstractItemModel::modelReset, this, [rows_changed] { rows_changed(0); });
    // Rows shift from the earlier of the two places on, whichever way the block went.
    connect(model, &QAbstractItemModel::rowsMoved, this,
            [rows_changed](const QModelIndex&, int first, int, const QModelIndex&, int destination) {
                rows_changed(std::min(first, destination));
            });
}

// Must equal the last entry of row_tops_, as both use the same heights: 2 headings of 50 and 5
// grades of 34 make 270. A lower value would cut off the last rows, since the list does not
// scroll.
void GradeListView::fit_height() {
    setFixedHeight(model_->heading_count() * delegate_->heading_height() +
                   model_->grade_count() * delegate_->row_height());
}

// The row whose button is under the point, or -1. The width depends on the kind of row, so the
// kind is looked up before the rectangle.
int GradeListView::delete_button_at(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || model_ == nullptr)
        return -1;
    const GradeListEntry::Kind kind = model_->kind(index.row());
    if (kind == GradeListEntry::Kind::heading)
        return -1;
    return GradeListDelegate::delete_button_rect(visualRect(index), button_width(kind)).contains(position)
               ? index.row()
               : -1;
}

// For opening a grade by double-click: the row of a saved grade, but not over its button.
// Simulated grades and headings give -1.
int GradeListView::saved_row_at(const QPoint& position) const {
    const QModelIndex index = indexAt(position);
    if (!index.isValid() || model_ == nullptr || model_->kind(index.row()) != GradeListEntry::Kind::grade)
        return -1;
    return delete_button_at(position) < 0 ? index.row() : -1;
}

void GradeListView::update_row(int row) {
    if (row >= 0 && model_ != nullptr && row < model_->rowCount())
        viewport()->update(visualRect(model_->index(row)));
}

// Repaints the row left and the row entered, and nothing while the mouse stays over the same
// button. -1 means no button; update_row ignores it.
void GradeListView::set_hovered(int row) {
    if (row == delegate_->hovered_row)
        return;
    update_row(delegate_->hovered_row);
    delegate_->hovered_row = row;
    update_row(row);
    viewport()->setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void GradeListView::mouseMoveEvent(QMouseEvent* event) {
    set_hovered(delete_button_at(event->position().toPoint()));
    event->accept();
}

// The base class is not called, so a click does not change the current row. Pressing beside a
// button stores -1, which makes the release do nothing.
void GradeListView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        delegate_->pressed_row = delete_button_at(event->position().toPoint());
        update_row(delegate_->pressed_row);
    }
    event->accept();
}

void GradeListView::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double-click on an "X" deletes one grade, not two: its second press would land on the rebuilt
    // list's row that moved under the mouse (the item view turns it into a press of its own otherwise).
    // Beside the "X", it opens the grade for editing.
    event->accept();
    if (event->button() != Qt::LeftButton || !on_edit)
        return;
    const int row = saved_row_at(event->position().toPoint());
    if (row < 0)
        return;
    const store::Grade grade = model_->grade(row);
    run_guarded("opening a grade for editing", [&] { on_edit(grade); });
}

void GradeListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Held down, the key removes one grade and not a series: its repeats are left to the base
    // class.
    if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && !event->isAutoRepeat()) {
        event->accept();
        delete_row(current.row());
        return;
    }
    // Simulated grades cannot be opened for editing, so on them Enter goes on to the base class.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && current.isValid() &&
        model_ != nullptr && model_->kind(current.row()) == GradeListEntry::Kind::grade && on_edit) {
        event->accept();
        const store::Grade grade = model_->grade(current.row());
        run_guarded("opening a grade for editing", [&] { on_edit(grade); });
        return;
    }
    QListView::keyPressEvent(event);
}

void GradeListView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    // Taken and cleared before any callback, which may change the rows and leave the number
    // pointing at another grade. A value of 0 or more also means there was a model at the press.
    const int pressed = delegate_->pressed_row;
    delegate_->pressed_row = -1;
    update_row(pressed);
    // Like a button: the click counts when the mouse is released over the "X" it was pressed on.
    if (pressed < 0 || pressed != delete_button_at(event->position().toPoint()))
        return;
    if (model_->kind(pressed) == GradeListEntry::Kind::simulated) {
        // Read before the call and passed by value, as the row may no longer exist once the
        // callback has removed the grade.
        const std::size_t position = model_->simulated_index(pressed);
        if (on_remove_simulated)
            run_guarded("removing a simulated grade", [&] { on_remove_simulated(position); });
        return;
    }
    if (!on_delete)
        return;
    const store::Grade grade = model_->grade(pressed);
    run_guarded("deleting a grade", [&] { on_delete(grade); });
}

void GradeListView::leaveEvent(QEvent* event) {
    // No more moves arrive once the mouse is outside, so the lit button has to be put out here.
    set_hovered(-1);
    QListView::leaveEvent(event);
}

void GradeListView::wheelEvent(QWheelEvent* event) {
    // The list never scrolls itself: the wheel scrolls the screen's scroll area, as over any other row.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            // A purely sideways turn goes to the horizontal bar, the rest to the vertical one:
            // (120, 0) is horizontal, (0, -120) and (30, -120) are vertical, and so is an event
            // with no movement at all.
            QScrollBar* bar = event->angleDelta().y() != 0 || event->angleDelta().x() == 0
                                  ? scroll->verticalScrollBar()
                                  : scroll->horizontalScrollBar();
            QCoreApplication::sendEvent(bar, event);
            return;
        }
    }
    // With no scroll area above, the event is left for the parent widgets to handle.
    event->ignore();
}

} // namespace plumaro::gradebook
