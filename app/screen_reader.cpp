#include "app/screen_reader.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

namespace plumaro::accessibility {

namespace {

constexpr const char* announcement_property = "plumaroAnnouncement";
constexpr const char* own_value_property = "plumaroSaysItsOwnValue";

QAccessible::UpdateHandler previous_handler = nullptr;
QPointer<QObject> focus_told_to; // the object of the last focus event

const QLineEdit* masking_field(QObject* object) {
    const auto* field = qobject_cast<const QLineEdit*>(object);
    return field != nullptr && field->echoMode() != QLineEdit::Normal ? field : nullptr;
}

// As many mask characters as `text` has characters (none when the field shows none): the character the
// field is drawn with, which its style (and the style sheet) chooses.
QString masked(const QLineEdit* field, const QString& text) {
    if (text.isEmpty() || field->echoMode() == QLineEdit::NoEcho)
        return {};
    QStyleOptionFrame option;
    option.initFrom(field);
    const int mask = field->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, field);
    return QString(text.size(), mask > 0 ? QChar(char16_t(mask)) : QChar(0x25cf));
}

void masking_handler(QAccessibleEvent* event);

// To the handler installed before, or else to the platform's bridge, which the toolkit calls when no
// handler is installed.
void pass_on(QAccessibleEvent* event) {
    if (previous_handler != nullptr) {
        previous_handler(event);
        return;
    }
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(masking_handler);
}

// A line edit reached by Tab moves its caret and selects its text before the toolkit says it has the
// focus: a screen reader then takes the caret move for the focus (silently), and says nothing of the field
// when the focus event comes. Those moves wait for the focus event, and follow it.
struct HeldMove {
    QPointer<QLineEdit> field;
    QAccessible::Event type;
    int cursor;
    int selection_start;
    int selection_end;
};
std::vector<HeldMove> held_moves;

void replay_held_moves() {
    std::vector<HeldMove> moves;
    moves.swap(held_moves);
    for (const HeldMove& move : moves) {
        if (!move.field)
            continue;
        if (move.type == QAccessible::TextSelectionChanged) {
            QAccessibleTextSelectionEvent event(move.field, move.selection_start, move.selection_end);
            event.setCursorPosition(move.cursor);
            pass_on(&event);
        } else {
            QAccessibleTextCursorEvent event(move.field, move.cursor);
            pass_on(&event);
        }
    }
}

// True when the event waits for the focus event of its field.
bool hold_until_focus(QAccessibleEvent* event) {
    if (event->type() != QAccessible::TextCaretMoved && event->type() != QAccessible::TextSelectionChanged)
        return false;
    auto* field = qobject_cast<QLineEdit*>(event->object());
    if (field == nullptr || QApplication::focusWidget() != field || focus_told_to == field)
        return false;
    HeldMove move{field, event->type(), static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition(), 0,
                  0};
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        move.selection_start = selection->selectionStart();
        move.selection_end = selection->selectionEnd();
    }
    if (held_moves.empty())
        QTimer::singleShot(0, qApp, [] {
            // No focus event came: the field is taken as told, and its moves are no longer held.
            if (!held_moves.empty())
                focus_told_to = held_moves.back().field.data();
            replay_held_moves();
        });
    held_moves.push_back(move);
    return true;
}

// The toolkit's line edit puts the very characters typed into its text events, masked or not: those of a
// masking field are replaced by mask characters before any assistive technology hears of them.
bool has_label(const QWidget* control) {
    const QWidget* window = control->window();
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    return std::any_of(labels.begin(), labels.end(),
                       [control](const QLabel* label) { return label->buddy() == control; });
}

// A screen reader names a drop-down linked to its label by the label alone, and says nothing when its value
// changes (the toolkit tells of the change as a new name, which screen readers take as redundant for a
// drop-down): the value is said after the focus, and each new one as it comes.
// What a drop-down shows: its current choice, or its placeholder while it has none.
QString shown_value(const QComboBox* menu) {
    return menu->currentIndex() < 0 ? menu->placeholderText() : menu->currentText();
}

void say_drop_down_value(QAccessibleEvent* event) {
    auto* menu = qobject_cast<QComboBox*>(event->object());
    if (menu == nullptr || !menu->hasFocus() || menu->view()->isVisible() || shown_value(menu).isEmpty() ||
        menu->property(own_value_property).toBool())
        return;
    if (event->type() == QAccessible::Focus && !has_label(menu))
        return; // named by its value, which is said with its focus
    if (event->type() != QAccessible::Focus && event->type() != QAccessible::NameChanged &&
        event->type() != QAccessible::ValueChanged)
        return;
    QPointer<QComboBox> guarded = menu;
    QTimer::singleShot(0, menu, [guarded] {
        if (guarded && guarded->hasFocus())
            announce(guarded->window(), shown_value(guarded));
    });
}

void masking_handler(QAccessibleEvent* event) {
    say_drop_down_value(event);
    if (event->type() == QAccessible::Focus) {
        focus_told_to = event->object();
        pass_on(event);
        replay_held_moves();
        return;
    }
    if (hold_until_focus(event))
        return;
    const QLineEdit* field = masking_field(event->object());
    if (field == nullptr) {
        pass_on(event);
        return;
    }
    auto* object = const_cast<QLineEdit*>(field);
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        QAccessibleTextInsertEvent safe(object, inserted->changePosition(),
                                        masked(field, inserted->textInserted()));
        safe.setCursorPosition(inserted->cursorPosition());
        pass_on(&safe);
        return;
    }
    case QAccessible::TextRemoved: {
        const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        QAccessibleTextRemoveEvent safe(object, removed->changePosition(),
                                        masked(field, removed->textRemoved()));
        safe.setCursorPosition(removed->cursorPosition());
        pass_on(&safe);
        return;
    }
    case QAccessible::TextUpdated: {
        const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        QAccessibleTextUpdateEvent safe(object, updated->changePosition(),
                                        masked(field, updated->textRemoved()),
                                        masked(field, updated->textInserted()));
        safe.setCursorPosition(updated->cursorPosition());
        pass_on(&safe);
        return;
    }
    default:
        pass_on(event);
        return;
    }
}

// An announcement is a notification: a screen reader speaks it when it shows, wherever the focus is.
QAccessibleInterface* announcement_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType() ||
        !object->property(announcement_property).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

} // namespace

void install_screen_reader_support() {
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previous_handler = QAccessible::installUpdateHandler(masking_handler);
    QAccessible::installFactory(announcement_factory);
}

namespace {

// The current cell of `view` told focused, once the view's own focus event is out.
void tell_current_cell(QAbstractItemView* view) {
    const QModelIndex current = view->currentIndex();
    if (!QAccessible::isActive() || !view->hasFocus() || !current.isValid())
        return;
    QAccessibleInterface* view_interface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface* table = view_interface != nullptr ? view_interface->tableInterface() : nullptr;
    if (table == nullptr)
        return;
    // A tree's cells are counted by the rows it shows, its open branches included.
    int row = current.row();
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        const QModelIndex wanted = current.siblingAtColumn(0);
        row = 0;
        QModelIndex at = tree->model()->index(0, 0, tree->rootIndex());
        while (at.isValid() && at != wanted) {
            at = tree->indexBelow(at);
            ++row;
        }
        if (!at.isValid())
            return;
    }
    QAccessibleInterface* cell = table->cellAt(row, current.column());
    const int child = cell != nullptr ? view_interface->indexOfChild(cell) : -1;
    if (child < 0)
        return;
    QAccessibleEvent focus(view, QAccessible::Focus);
    focus.setChild(child);
    QAccessible::updateAccessibility(&focus);
}

class CurrentRowTeller final : public QObject {
public:
    explicit CurrentRowTeller(QAbstractItemView* view) : QObject(view), view_(view) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] {
                if (view_)
                    tell_current_cell(view_);
            });
        return false;
    }

private:
    QPointer<QAbstractItemView> view_;
};

} // namespace

void says_current_row_on_focus(QAbstractItemView* view) {
    view->installEventFilter(new CurrentRowTeller(view));
}

void says_its_own_value(QWidget* drop_down) {
    drop_down->setProperty(own_value_property, true);
}

void announce(QWidget* screen, const QString& message) {
    if (screen == nullptr || message.isEmpty())
        return;
    // A screen built in this handler shows once control is back in the event loop: a notification shown
    // inside a hidden screen is not told to assistive technology, so it waits for the screen (a while).
    if (!screen->isVisible()) {
        QPointer<QWidget> later = screen;
        auto tries = std::make_shared<int>(0);
        auto retry = std::make_shared<std::function<void()>>();
        *retry = [later, message, tries, retry] {
            if (!later)
                return;
            if (later->isVisible()) {
                announce(later, message);
                *retry = nullptr; // breaks the cycle
            } else if (++*tries < 40) {
                QTimer::singleShot(25, later, *retry);
            } else {
                *retry = nullptr;
            }
        };
        QTimer::singleShot(0, screen, *retry);
        return;
    }
    auto* notice = screen->findChild<QWidget*>(QStringLiteral("announcement"), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = new QWidget(screen);
        notice->setObjectName(QStringLiteral("announcement"));
        notice->setProperty(announcement_property, true);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setGeometry(0, 0, 1, 1);
        notice->lower();
    }
    notice->hide();
    notice->setAccessibleName(message);
    notice->show();
}

} // namespace plumaro::accessibility
