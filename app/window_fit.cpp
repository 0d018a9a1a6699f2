#include "app/window_fit.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace plumaro::window_fit {

namespace {

// A title bar and borders as most window managers draw them (some add a resize handle at the bottom),
// for a window not shown yet, and as the least allowed for: a window manager redraws the frame when a
// window becomes resizable, after the size has been chosen.
constexpr QMargins assumed_frame{4, 32, 4, 6};

} // namespace

namespace {

// What the window manager draws around the window as far as it has said, else as assumed.
QMargins known_margins(const QWidget* window) {
    if (window->isVisible()) {
        const QRect frame = window->frameGeometry();
        const QRect inner = window->geometry();
        const QMargins shown(inner.left() - frame.left(), inner.top() - frame.top(),
                             frame.right() - inner.right(), frame.bottom() - inner.bottom());
        if (!shown.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            return shown;
    }
    return assumed_frame;
}

} // namespace

QMargins frame_margins(const QWidget* window) {
    const QMargins shown = known_margins(window);
    return {std::max(shown.left(), assumed_frame.left()), std::max(shown.top(), assumed_frame.top()),
            std::max(shown.right(), assumed_frame.right()), std::max(shown.bottom(), assumed_frame.bottom())};
}

QRect available_geometry(const QWidget* window) {
    const QScreen* screen = window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1 << 14, 1 << 14);
}

QSize fitted_size(const QWidget* window, QSize wanted) {
    const QRect available = available_geometry(window);
    const QMargins frame = frame_margins(window);
    const int width = available.width() - frame.left() - frame.right();
    const int height = available.height() - frame.top() - frame.bottom();
    return {std::max(1, std::min(wanted.width(), width)), std::max(1, std::min(wanted.height(), height))};
}

namespace {

// The top-left corner of the frame that puts `frame` inside `available` (its top-left first).
QPoint inside(QRect frame, const QRect& available) {
    QPoint corner = frame.topLeft();
    corner.setX(std::max(available.left(), std::min(corner.x(), available.right() + 1 - frame.width())));
    corner.setY(std::max(available.top(), std::min(corner.y(), available.bottom() + 1 - frame.height())));
    return corner;
}

// The window's frame with its top-left corner there: as the window manager draws it once shown, else as
// assumed.
// `safe`: with the largest frame the window may get (to keep it inside the screen), else with the one
// it has (to centre it). The size is the one asked for, which the window manager may not have applied yet.
QRect frame_of(const QWidget* window, QPoint frame_corner, bool safe) {
    return {frame_corner, window->size().grownBy(safe ? frame_margins(window) : known_margins(window))};
}

} // namespace

void keep_on_screen(QWidget* window) {
    const QRect frame = frame_of(window, window->frameGeometry().topLeft(), /*safe=*/true);
    const QPoint corner = inside(frame, available_geometry(window));
    if (corner != frame.topLeft())
        window->move(corner);
}

void centre_on(QWidget* window, const QWidget* over) {
    QRect centred = frame_of(window, QPoint(), /*safe=*/false);
    centred.moveCenter(over->frameGeometry().center());
    QPoint corner = inside(centred, available_geometry(over));
    // Inside with the largest frame it may get, too.
    QRect safe = frame_of(window, corner, /*safe=*/true);
    corner = inside(safe, available_geometry(over));
    window->move(corner);
}

namespace {

class SecondaryCare final : public QObject {
public:
    SecondaryCare(QWidget* window, QWidget* main_window)
        : QObject(window), window_(window), main_(main_window), opener_(QApplication::focusWidget()),
          main_focus_(main_window != nullptr ? main_window->focusWidget() : nullptr) {}

    ~SecondaryCare() override {
        // The window is going: once it is gone, the focus goes back where it came from.
        const QPointer<QWidget> main = main_;
        const QPointer<QWidget> opener = opener_;
        const QPointer<QWidget> main_focus = main_focus_;
        if (!main)
            return;
        QTimer::singleShot(0, main, [main, opener, main_focus] {
            QWidget* active = QApplication::activeWindow();
            if (active != nullptr && active != main && active->isVisible())
                return; // another window of the program has been opened since: it keeps the focus
            for (QWidget* other : QApplication::topLevelWidgets())
                if (other != main && other->isVisible() && other->parentWidget() == main &&
                    (other->windowType() & Qt::Window) && !other->testAttribute(Qt::WA_DontShowOnScreen) &&
                    other->windowType() != Qt::ToolTip)
                    return; // one opening now (not active yet) takes it
            main->activateWindow();
            // What the window did may have put the focus somewhere on the main window (a grade just
            // added, the dashboard rebuilt): it stays there.
            QWidget* chosen = main->focusWidget();
            if (chosen != nullptr && chosen != main && chosen->isVisible() && chosen != main_focus.data()) {
                chosen->setFocus(Qt::OtherFocusReason);
                return;
            }
            if (opener && opener->isVisible() && opener->isEnabled() && opener->window() == main) {
                opener->setFocus(Qt::OtherFocusReason);
                return;
            }
            QWidget* focus = main->focusWidget();
            if (focus != nullptr && focus->isVisible() && focus != main)
                return;
            if (QWidget* first = first_control(main))
                first->setFocus(Qt::TabFocusReason);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Show && !placed_) {
            placed_ = true;
            QWidget* window = window_;
            const QSize fitted = fitted_size(window, window->size());
            if (fitted != window->size()) {
                window->setMinimumSize(std::min(window->minimumWidth(), fitted.width()),
                                       std::min(window->minimumHeight(), fitted.height()));
                window->resize(fitted);
            }
            if (main_)
                centre_on(window, main_);
            else
                keep_on_screen(window);
            placed_with_ = known_margins(window);
        } else if (watched == window_ && placed_ && !replaced_ && main_ &&
                   (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   known_margins(window_) != placed_with_) {
            // Once on screen the window manager says what it draws around the window: centred again with it.
            replaced_ = true;
            centre_on(window_, main_);
        }
        return false;
    }

private:
    QWidget* window_;
    QPointer<QWidget> main_;
    QPointer<QWidget> opener_;
    QPointer<QWidget> main_focus_; // the main window's focus when the window opened
    bool placed_ = false;
    bool replaced_ = false;
    QMargins placed_with_;
};

} // namespace

void care_for_secondary(QWidget* window, QWidget* main_window) {
    window->resize(fitted_size(window, window->size()));
    if (main_window != nullptr)
        centre_on(window, main_window);
    window->installEventFilter(new SecondaryCare(window, main_window));
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, window, [window] { window->close(); });
}

QWidget* first_control(QWidget* area) {
    for (QWidget* candidate = area->nextInFocusChain(); candidate != nullptr && candidate != area;
         candidate = candidate->nextInFocusChain()) {
        if (!area->isAncestorOf(candidate))
            continue;
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isVisible() && candidate->isEnabled())
            return candidate;
    }
    return nullptr;
}

} // namespace plumaro::window_fit
