// What assistive technology sees of the gradebook's list: the list, and in it one item per subject
// heading and per grade; each grade item holds its "X" as a push button that can be pressed. The list
// paints its rows instead of holding a widget per row, so these items are made here, when a screen
// reader asks for them, and kept until the list goes.
#include "screens/gradebook/grade_list.h"

#include <unordered_map>
#include <vector>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QPointer>

namespace plumaro::gradebook {

namespace {

class GradeListAccessible;

// What the items of the list and their buttons share: a place in the list (its row), no object of their
// own, no text to set, no relations and no focused child.
class ListPart : public QAccessibleInterface {
public:
    ListPart(GradeListAccessible* list, int row) : list_(list), row_(row) {}

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}

    int row() const { return row_; }

protected:
    GradeListAccessible* list_;
    int row_;
};

// A heading or a grade row of the list.
class EntryAccessible final : public ListPart {
public:
    using ListPart::ListPart;

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override { return is_grade() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override {
        return is_grade() ? QAccessible::ListItem : QAccessible::Heading;
    }
    QAccessible::State state() const override;

private:
    bool is_grade() const;
};

// The "X" (or "Retirer") of a grade row: pressing it does what a click on it does.
class DeleteAccessible final : public ListPart, public QAccessibleActionInterface {
public:
    using ListPart::ListPart;

    bool isValid() const override;
    QAccessibleInterface* parent() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = !isValid();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

class GradeListAccessible final : public QAccessibleWidget {
public:
    explicit GradeListAccessible(GradeListView* view)
        : QAccessibleWidget(view, QAccessible::List), view_(view) {
        view->on_rows_changed = [this](int first_row) { rows_changed(first_row); };
        view->on_destroyed = [this] { view_ = nullptr; };
    }
    ~GradeListAccessible() override {
        if (view_) {
            view_->on_rows_changed = nullptr;
            view_->on_destroyed = nullptr;
        }
        for (const auto& [row, id] : entries_)
            QAccessible::deleteAccessibleInterface(id);
        for (const auto& [row, id] : buttons_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The items of the rows from `first_row` on stood for other rows: they go, and assistive technology
    // is told the list's rows changed from there, as it would be of a list built anew.
    void rows_changed(int first_row) {
        forget_from(first_row);
        if (!view_ || !QAccessible::isActive())
            return;
        QAccessibleTableModelChangeEvent event(view_, QAccessibleTableModelChangeEvent::ModelReset);
        event.setFirstRow(first_row);
        event.setLastRow(std::max(first_row, rows() - 1));
        QAccessible::updateAccessibility(&event);
    }

    GradeListView* view() const { return view_; }
    const GradeListModel* model() const { return view_ ? view_->grade_model() : nullptr; }
    int rows() const { return model() != nullptr ? model()->rowCount() : 0; }

    int childCount() const override { return rows(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= rows())
            return nullptr;
        return cached(entries_, index, [this, index] { return new EntryAccessible(self(), index); });
    }
    QAccessibleInterface* delete_button(int row) const {
        return cached(buttons_, row, [this, row] { return new DeleteAccessible(self(), row); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* entry = dynamic_cast<const EntryAccessible*>(child);
            entry != nullptr && entry->parent() == this)
            return entry->row();
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!view_)
            return nullptr;
        const QModelIndex index = view_->indexAt(view_->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        if (!view_ || !view_->hasFocus() || !view_->currentIndex().isValid())
            return nullptr;
        return child(view_->currentIndex().row());
    }
    // Where an entry lies on the screen.
    QRect entry_rect(int row) const {
        if (!view_ || model() == nullptr)
            return {};
        const QRect local = view_->visualRect(model()->index(row));
        return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
    }

private:
    GradeListAccessible* self() const { return const_cast<GradeListAccessible*>(this); }

    // Deleted once control is back in the event loop: the "X" whose press removed its row may still
    // be answering that press.
    void forget_from(int first_row) {
        std::vector<QAccessible::Id> gone;
        for (auto* cache : {&entries_, &buttons_}) {
            for (auto at = cache->begin(); at != cache->end();) {
                if (at->first >= first_row) {
                    gone.push_back(at->second);
                    at = cache->erase(at);
                } else {
                    ++at;
                }
            }
        }
        if (gone.empty())
            return;
        QMetaObject::invokeMethod(
            qApp,
            [gone] {
                for (QAccessible::Id id : gone)
                    if (QAccessible::accessibleInterface(id) != nullptr)
                        QAccessible::deleteAccessibleInterface(id);
            },
            Qt::QueuedConnection);
    }

    template <class Make>
    QAccessibleInterface* cached(std::unordered_map<int, QAccessible::Id>& cache, int row, Make make) const {
        const auto found = cache.find(row);
        if (found != cache.end())
            return QAccessible::accessibleInterface(found->second);
        QAccessibleInterface* made = make();
        cache.emplace(row, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    QPointer<GradeListView> view_;
    mutable std::unordered_map<int, QAccessible::Id> entries_;
    mutable std::unordered_map<int, QAccessible::Id> buttons_;
};

bool EntryAccessible::isValid() const {
    return list_->view() != nullptr && row_ < list_->rows();
}
QWindow* ListPart::window() const {
    return list_->window();
}
QAccessibleInterface* EntryAccessible::parent() const {
    return list_;
}
bool EntryAccessible::is_grade() const {
    return isValid() && list_->model()->kind(row_) != GradeListEntry::Kind::heading;
}
QAccessibleInterface* EntryAccessible::child(int index) const {
    return index == 0 && is_grade() ? list_->delete_button(row_) : nullptr;
}
int EntryAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return is_grade() && child == list_->delete_button(row_) ? 0 : -1;
}
QAccessibleInterface* EntryAccessible::childAt(int x, int y) const {
    QAccessibleInterface* button = child(0);
    return button != nullptr && button->rect().contains(x, y) ? button : nullptr;
}
QString EntryAccessible::text(QAccessible::Text kind) const {
    if (!isValid())
        return {};
    const QModelIndex index = list_->model()->index(row_);
    if (kind == QAccessible::Name)
        return index.data(Qt::AccessibleTextRole).toString();
    if (kind == QAccessible::Description) {
        QString description = index.data(Qt::AccessibleDescriptionRole).toString();
        // Coming into a subject's group, its heading and average are said with the row.
        if (is_grade() && list_->view()->entered_group_row == row_) {
            int heading = row_;
            while (heading > 0 && list_->model()->kind(heading) != GradeListEntry::Kind::heading)
                --heading;
            const QModelIndex above = list_->model()->index(heading);
            const QString average = above.data(GradeListModel::average_role).toString();
            description = above.data(Qt::AccessibleTextRole).toString() +
                          (average.isEmpty() ? QString() : QStringLiteral(", ") + average) +
                          QStringLiteral(". ") + description;
        }
        return description;
    }
    return {};
}
QRect EntryAccessible::rect() const {
    return list_->entry_rect(row_);
}
QAccessible::State EntryAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invisible = true;
        return state;
    }
    if (is_grade()) {
        state.focusable = true;
        state.focused = list_->view()->hasFocus() && list_->view()->currentIndex().row() == row_;
    }
    return state;
}

bool DeleteAccessible::isValid() const {
    return list_->view() != nullptr && row_ < list_->rows() &&
           list_->model()->kind(row_) != GradeListEntry::Kind::heading;
}
QAccessibleInterface* DeleteAccessible::parent() const {
    return list_->child(row_);
}
QString DeleteAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name || !isValid())
        return {};
    return list_->model()->delete_name(row_);
}
QRect DeleteAccessible::rect() const {
    const QRect row = list_->entry_rect(row_);
    return row.isEmpty() ? row : GradeListDelegate::delete_button_rect(row);
}
void DeleteAccessible::doAction(const QString& action) {
    if (action == pressAction() && isValid())
        list_->view()->delete_row(row_);
}

QAccessibleInterface* grade_list_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String(GradeListView::staticMetaObject.className()))
        return nullptr;
    if (auto* view = dynamic_cast<GradeListView*>(object))
        return new GradeListAccessible(view);
    return nullptr;
}

} // namespace

void install_grade_list_accessibility(GradeListView* view) {
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(grade_list_factory);
    }
    // The item view may have been asked for while it was being built, before it was a GradeListView,
    // and given the toolkit's plain list: that one is dropped so the next question makes this one.
    QAccessibleInterface* existing = QAccessible::queryAccessibleInterface(view);
    if (existing != nullptr && dynamic_cast<GradeListAccessible*>(existing) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
}

} // namespace plumaro::gradebook
