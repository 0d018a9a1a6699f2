#include "grade_list.h"

#include <string_view>
#include <unordered_map>

#include <QKeyEvent>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "grade_average.h"
#include "gradebook_private.h"
#include "guard.h"
#include "number_text.h"
#include "theme.h"

namespace plumaro::gradebook {

namespace {

constexpr int heading_space_above = 15;
constexpr int heading_space_below = 5;
constexpr int row_space_around = 2;
constexpr int row_body_height = 30;
constexpr int label_indent = 10;

} // namespace

GradeListContent group_grades(const std::vector<store::Grade>& grades,
                              const std::vector<store::Grade>& simulated,
                              const std::function<QString(const std::string&)>& display_name) {
    GradeListContent content;
    content.saved = &grades;
    content.saved_count = grades.size();
    content.simulated = simulated;
    const std::size_t count = content.grade_count();

    std::unordered_map<std::string_view, std::size_t> group_of_subject;
    std::vector<std::vector<std::size_t>> groups;
    for (std::size_t index = 0; index < count; ++index) {
        const auto [found, inserted] = group_of_subject.try_emplace(content.grade(index).subject, groups.size());
        if (inserted)
            groups.emplace_back();
        groups[found->second].push_back(index);
    }

    content.headings.reserve(groups.size());
    content.heading_averages.reserve(groups.size());
    content.entries.reserve(count + groups.size());
    std::vector<const store::Grade*> members_grades;
    for (const auto& members : groups) {
        content.entries.push_back({GradeListEntry::Kind::heading, content.headings.size()});
        content.headings.push_back(display_name(content.grade(members.front()).subject));
        members_grades.clear();
        bool with_simulation = false;
        for (std::size_t index : members) {
            const bool is_simulated = index >= content.saved_count;
            content.entries.push_back(
                {is_simulated ? GradeListEntry::Kind::simulated : GradeListEntry::Kind::grade, index});
            members_grades.push_back(&content.grade(index));
            with_simulation = with_simulation || (is_simulated && why_left_out(content.grade(index)) == LeftOut::no);
        }
        const Average average = weighted_average(members_grades);
        content.heading_averages.push_back(average.value ? heading_average_text(*average.value, with_simulation)
                                                         : QString());
    }
    return content;
}

QString grade_row_text(const store::Grade& grade) {
    std::string text = grade.date + " | Note: " + number_text(grade.value) + "/" + number_text(grade.scale);
    if (grade.coefficient != 1.0)
        text += " | Coef. " + coefficient_text(grade.coefficient);
    if (!grade.title.empty())
        text += " | " + grade.title;
    return QString::fromStdString(text);
}

QString heading_average_text(double average, bool with_simulation) {
    return QStringLiteral("Moyenne : ") + QString::fromStdString(two_decimals_text(average)) +
           QStringLiteral("/20") + (with_simulation ? QStringLiteral(" (avec simulation)") : QString());
}

// ---- Model ----------------------------------------------------------------------------------------------

GradeListModel::GradeListModel(GradeListContent content, QObject* parent)
    : QAbstractListModel(parent), content_(std::move(content)) {}

int GradeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(content_.entries.size());
}

QModelIndex GradeListModel::index(int row, int column, const QModelIndex& parent) const {
    if (parent.isValid() || column != 0 || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, column, static_cast<quintptr>(kind(row)));
}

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
               (simulated ? QStringLiteral(" | simulation") : QString());
    }
    if (role == kind_role)
        return heading ? QStringLiteral("heading") : simulated ? QStringLiteral("simulation") : QStringLiteral("grade");
    if (role == average_role && heading)
        return content_.heading_averages[item.index];
    return {};
}

// ---- Delegate -------------------------------------------------------------------------------------------

GradeListDelegate::GradeListDelegate(QObject* parent)
    : QStyledItemDelegate(parent), heading_font_(theme::font(theme::Face::body, 24, true)),
      row_font_(theme::font(theme::Face::body, 12)), simulated_font_(row_font_),
      average_font_(theme::font(theme::Face::body, 14, true)),
      button_font_(theme::font(theme::Face::body, 12, true)) {
    simulated_font_.setItalic(true);
    heading_height_ = heading_space_above + QFontMetrics(heading_font_).height() + heading_space_below;
    row_height_ = row_space_around + row_body_height + row_space_around;
}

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

void GradeListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    painter->save();
    const QString label = index.data(Qt::DisplayRole).toString();
    if (is_heading(index)) {
        const QRect area = option.rect.adjusted(0, heading_space_above, 0, -heading_space_below);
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
        painter->drawRect(body.adjusted(0, 0, -1, -1));
    }

    const QRect button = delete_button_rect(option.rect, button_width(kind));
    const bool active = index.row() == hovered_row || index.row() == pressed_row;
    const QString red = QString::fromLatin1(theme::red);
    painter->fillRect(button, QColor(active ? theme::hover_shade(red) : red));
    painter->setPen(QColor(QString::fromLatin1(theme::text)));
    painter->setFont(button_font_);
    painter->drawText(button, Qt::AlignCenter, simulated ? QStringLiteral("Retirer") : QStringLiteral("X"));

    const QRect text_area(body.left() + label_indent, body.top(),
                          button.left() - body.left() - 2 * label_indent, body.height());
    const QFont& font = simulated ? simulated_font_ : row_font_;
    painter->setFont(font);
    const QString shown = QFontMetrics(font).elidedText(label, Qt::ElideRight, text_area.width());
    painter->drawText(text_area, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter->restore();
}

// ---- View -----------------------------------------------------------------------------------------------

GradeListView::GradeListView(QWidget* parent) : QListView(parent), delegate_(new GradeListDelegate(this)) {
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFrameShape(QFrame::NoFrame);
    setSpacing(0);
    // The screen's scroll area does the scrolling; the list is always as tall as its entries.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
    viewport()->setAutoFillBackground(false);
}

void GradeListView::set_entries(GradeListModel* model) {
    model->setParent(this);
    setModel(model);
    model_ = model;
    setFixedHeight(model->heading_count() * delegate_->heading_height() +
                   model->grade_count() * delegate_->row_height());
}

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
    const int pressed = delegate_->pressed_row;
    delegate_->pressed_row = -1;
    update_row(pressed);
    // Like a button: the click counts when the mouse is released over the "X" it was pressed on.
    if (pressed < 0 || pressed != delete_button_at(event->position().toPoint()))
        return;
    if (model_->kind(pressed) == GradeListEntry::Kind::simulated) {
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
    set_hovered(-1);
    QListView::leaveEvent(event);
}

void GradeListView::wheelEvent(QWheelEvent* event) {
    // The list never scrolls itself: the wheel scrolls the screen's scroll area, as over any other row.
    for (QWidget* ancestor = parentWidget(); ancestor != nullptr; ancestor = ancestor->parentWidget()) {
        if (auto* scroll = qobject_cast<QAbstractScrollArea*>(ancestor)) {
            QScrollBar* bar = event->angleDelta().y() != 0 || event->angleDelta().x() == 0
                                  ? scroll->verticalScrollBar()
                                  : scroll->horizontalScrollBar();
            QCoreApplication::sendEvent(bar, event);
            return;
        }
    }
    event->ignore();
}

} // namespace plumaro::gradebook
