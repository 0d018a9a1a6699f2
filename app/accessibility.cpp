/*
 * Makes the interface usable from the keyboard and by screen readers. One event filter on the
 * whole application notes whether the last input was a key or a mouse press, turns Enter into a
 * click on the focused button, and schedules the redraw of a ring around the focused control. The
 * functions for the screens leave properties or small filters on widgets; the ring code and the
 * accessibility factory read those properties later. install_once() has an effect only once the
 * application object exists. Contrast calculation and translated phrases stand apart from that
 * flow.
 */
#include "app/accessibility.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

#include "app/guard.h"
#include "app/language.h"
#include "app/screen_reader.h"

namespace plumaro::accessibility {

namespace {

constexpr const char* dialog_property = "plumaroDialog";
constexpr const char* own_focus_mark = "plumaroOwnFocusMark";

// The ring itself: a child of the focused control's window, above everything else in it, that lets the
// mouse through. `frame_` is the ring's full outline in the ring's own coordinates: the ring widget is
// cut down to what a scroll area leaves in sight.
class FocusRing final : public QWidget {
public:
    // Without a system background, what paintEvent leaves out shows the control underneath.
    // NoFocus keeps the ring from taking the very focus it marks.
    explicit FocusRing(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("focusRing"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // The explicit update() matters when the frame shifts while the widget's own geometry stays
    // the same, since Qt would then not repaint by itself.
    void set_frame(const QRect& frame) {
        frame_ = frame;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Shrinking the frame gives back the control's rectangle, which both clips leave
        // unpainted. If ring_width is 3, a 100 by 30 control has a 106 by 36 frame: the inner line
        // is the one pixel next to the control, the outer colour the two pixels beyond.
        const QRect control = frame_.adjusted(ring_width, ring_width, -ring_width, -ring_width);
        const QRect inner_line = control.adjusted(-1, -1, 1, 1);
        painter.setClipRegion(QRegion(frame_).subtracted(QRegion(inner_line)));
        painter.fillRect(frame_, ring_outer);
        painter.setClipRegion(QRegion(inner_line).subtracted(QRegion(control)));
        painter.fillRect(inner_line, ring_inner);
    }

private:
    QRect frame_;
};

// Enter on the numeric pad carries KeypadModifier, so that one is masked out; with Ctrl, Shift or
// Alt held the key does not count.
bool is_enter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// One object for the whole application: Enter on buttons, and the ring that follows the focus.
class KeyboardSupport final : public QObject {
public:
    explicit KeyboardSupport(QObject* parent) : QObject(parent) {
        connect(qApp, &QApplication::focusChanged, this, [this] { follow_focus(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The ring shows while the keyboard is in use, and not after a click (as :focus-visible).
            if (!from_keyboard_) {
                from_keyboard_ = true;
                schedule_update();
            }
            // True here consumes the key, so the button never sees an Enter that has already
            // clicked it.
            return press_focused_button(watched, static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonPress:
            if (from_keyboard_) {
                from_keyboard_ = false;
                schedule_update();
            }
            break;
        case QEvent::FocusIn:
            // The test is on the last input, not on the reason for the focus: a focus set by code
            // after a key press scrolls too, one that follows a click does not.
            if (from_keyboard_ && watched->isWidgetType())
                bring_into_view(static_cast<QWidget*>(watched));
            schedule_update();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The ring is a child of the window, so it does not move along with the control. It is
            // not itself in followed_, so placing it does not schedule another update.
            if (is_followed(watched))
                schedule_update();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool press_focused_button(QObject* watched, QKeyEvent* key) {
        if (!is_enter(key) || key->isAutoRepeat())
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        // A key the focused widget ignores is offered to its parents, and hasFocus() keeps a
        // button among those parents from being clicked.
        if (button == nullptr || !button->hasFocus() || !button->isEnabled())
            return false;
        if (qobject_cast<QDialog*>(button->window()) != nullptr)
            return false; // the toolkit's dialogs give Enter to their default button
        // The click may delete the button, so nothing touches it afterwards.
        run_guarded("pressing a button with Enter", [button] { button->click(); });
        return true;
    }

    // A control that takes the focus by keyboard is scrolled into view in every scroll area around it.
    static void bring_into_view(QWidget* control) {
        for (QWidget* ancestor = control->parentWidget(); ancestor != nullptr && !ancestor->isWindow();
             ancestor = ancestor->parentWidget()) {
            // A scroll area's own scroll bars lie inside it but not inside its content widget,
            // hence the isAncestorOf test.
            if (auto* area = qobject_cast<QScrollArea*>(ancestor))
                if (area->widget() != nullptr && area->widget()->isAncestorOf(control))
                    area->ensureWidgetVisible(control, 10, 10);
        }
    }

    bool is_followed(QObject* watched) const {
        for (const QPointer<QWidget>& widget : followed_)
            if (widget == watched)
                return true;
        return false;
    }

    void follow_focus() {
        followed_.clear();
        for (QWidget* widget = QApplication::focusWidget(); widget != nullptr;
             widget = widget->parentWidget()) {
            followed_.emplace_back(widget);
            // A secondary window's parent is its owner, whose moves do not change where the
            // control stands in its own window.
            if (widget->isWindow())
                break;
        }
        schedule_update();
    }

    // A burst of moves and resizes ends in one redraw, run once control is back in the event loop.
    void schedule_update() {
        if (update_pending_)
            return;
        update_pending_ = true;
        QTimer::singleShot(0, this,
                           [this] { run_guarded("drawing the focus ring", [this] { update_ring(); }); });
    }

    void hide_ring() {
        if (ring_)
            ring_->hide();
    }

    void update_ring() {
        // Cleared first, so that an early return or an exception below does not block later
        // updates.
        update_pending_ = false;
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || !from_keyboard_ || !focus->isVisible() || focus->isWindow() ||
            (focus->window()->windowType() & Qt::Popup) == Qt::Popup ||
            focus->property(own_focus_mark).toBool()) {
            hide_ring();
            return;
        }
        QWidget* window = focus->window();
        // The outline is computed in the focused window's coordinates, so the ring has to be that
        // window's child. setParent() hides it; show() below brings it back.
        if (ring_ && ring_->parentWidget() != window) {
            ring_->hide();
            ring_->setParent(window);
        }
        // Also reached when the previous ring was deleted along with its window.
        if (!ring_)
            ring_ = new FocusRing(window);

        const QRect control(focus->mapTo(window, QPoint(0, 0)), focus->size());
        const QRect outline = control.adjusted(-ring_width, -ring_width, ring_width, ring_width);
        // Only the part inside every scroll area around the control, and inside the window.
        QRect visible = window->rect();
        // Starts at the parent, so a focused control that is itself a scroll area is not clipped
        // to its own viewport.
        for (QWidget* ancestor = focus->parentWidget(); ancestor != nullptr && ancestor != window;
             ancestor = ancestor->parentWidget()) {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(ancestor)) {
                const QWidget* viewport = area->viewport();
                visible &= QRect(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
            }
        }
        const QRect shown = outline & visible;
        if (shown.isEmpty()) {
            hide_ring();
            return;
        }
        ring_->setGeometry(shown);
        // If the outline spans y 87 to 122 and the viewport starts at 100, the widget is 23 high
        // and the frame's top is at -13: the ring looks cut off there rather than closed by a
        // false edge.
        ring_->set_frame(outline.translated(-shown.topLeft()));
        // Widgets added to the window since the last update would otherwise lie above the ring.
        ring_->raise();
        ring_->show();
    }

    QPointer<FocusRing> ring_;
    std::vector<QPointer<QWidget>> followed_; // the focused control and its ancestors
    bool from_keyboard_ = true;               // the last key or mouse button pressed was a key
    bool update_pending_ = false;
};

// Clicks one chosen button when Enter reaches the window, that is when the focused widget and its
// parents have ignored the key. Outside a QDialog, KeyboardSupport consumes Enter on a focused,
// enabled button first, so one press does not click two buttons.
class EnterClicks final : public QObject {
public:
    EnterClicks(QWidget* window, QAbstractButton* button)
        : QObject(window), window_(window), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!is_enter(key) || key->isAutoRepeat() || !button_ || !button_->isEnabled())
            return false;
        // A copy of its own, because the click may delete the window and this filter with it.
        const QPointer<QAbstractButton> button = button_;
        run_guarded("pressing a window's button with Enter", [button] { button->click(); });
        return true;
    }

private:
    // Can be a plain pointer: the window is this object's parent and so outlives it.
    QWidget* window_;
    QPointer<QAbstractButton> button_;
};

// Qt passes the object's class name and then those of its base classes; null leaves the object to
// the other factories and to Qt's defaults.
QAccessibleInterface* dialog_factory(const QString& class_name, QObject* object) {
    if (class_name != QLatin1String("QWidget") || object == nullptr || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || !widget->property(dialog_property).toBool())
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Dialog);
}

// Undoes the sRGB curve, with a straight line for the darkest values: 10 gives about 0.003, 128
// about 0.216 and 255 gives 1.
double linear_channel(int value) {
    const double channel = value / 255.0;
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white 1.
double luminance(const QColor& color) {
    return 0.2126 * linear_channel(color.red()) + 0.7152 * linear_channel(color.green()) +
           0.0722 * linear_channel(color.blue());
}

// The French texts; English and Spanish come from the translations (context plumaro::Accessibility).
struct PhraseTexts {
    Phrase phrase;
    const char* french;
};

// The macro only marks the texts for extraction. Each French text is also the key phrase() looks
// up, under the same context, so changing one here loses its translations until they are updated
// too.
constexpr PhraseTexts phrases[] = {
    {Phrase::back_to_menu, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Retour au menu principal")},
    {Phrase::back_to_login, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Retour à la connexion")},
    {Phrase::show_password, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Afficher le mot de passe")},
    {Phrase::hide_password, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Masquer le mot de passe")},
    {Phrase::language, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Langue")},
    {Phrase::password_shown, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Mot de passe affiché")},
    {Phrase::password_hidden, QT_TRANSLATE_NOOP("plumaro::Accessibility", "Mot de passe masqué")},
};

} // namespace

void install_once() {
    static bool installed = false;
    // A call made before the application exists leaves `installed` false, so a later call can
    // still do the work.
    if (installed || qApp == nullptr)
        return;
    installed = true;
    qApp->installEventFilter(new KeyboardSupport(qApp));
    QAccessible::installFactory(dialog_factory);
    install_screen_reader_support();
}

void bind_escape(QWidget* screen, QAbstractButton* back) {
    // The shortcut belongs to the screen and goes with it. If two visible screens of one window
    // bind Escape, Qt treats the key as ambiguous and neither button is clicked.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), screen);
    escape->setContext(Qt::WindowShortcut);
    QPointer<QAbstractButton> target = back;
    QObject::connect(escape, &QShortcut::activated, screen, [target] {
        if (target && target->isVisible())
            target->click();
    });
}

void enter_clicks(QWidget* window, QAbstractButton* button) {
    // Qt runs the filter installed last first, so after a second call for the same window the
    // newer button gets Enter while it exists and is enabled.
    window->installEventFilter(new EnterClicks(window, button));
}

void draws_own_focus_mark(QWidget* control) {
    control->setProperty(own_focus_mark, true);
}

void mark_as_dialog(QWidget* window) {
    // Has to be set before the window is shown: Qt keeps the accessible interface it first makes
    // for an object.
    window->setProperty(dialog_property, true);
}

void set_name(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    // An empty description leaves an earlier one in place.
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

double contrast_ratio(const QColor& first, const QColor& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    // The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, two equal
    // colours 1; the added 0.05 also avoids a division by zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QString phrase(const QString& language, Phrase which) {
    for (const PhraseTexts& texts : phrases)
        if (texts.phrase == which)
            return language::translate(language, "plumaro::Accessibility", texts.french);
    // Reached by a Phrase that has no row in the table.
    return {};
}

} // namespace plumaro::accessibility
