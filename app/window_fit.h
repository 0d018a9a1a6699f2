#pragma once
// Windows that fit the screen they open on: the main window never larger than the screen's available
// geometry (the task bar and panels left out) with its title bar on screen, and secondary windows
// centred on the main window and kept inside the screen.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace plumaro::window_fit {

// What the window manager adds around a window: the frame the window has once shown, or before that a
// title bar and thin borders as most window managers draw them.
QMargins frame_margins(const QWidget* window);

// The available geometry of the screen the window is on (the primary screen before it has one).
QRect available_geometry(const QWidget* window);

// `wanted`, made smaller where the window with its frame would not fit the available geometry.
QSize fitted_size(const QWidget* window, QSize wanted);

// Moves the window so that its frame lies inside the available geometry (its top-left corner, and so
// its title bar, first when it is larger than the screen).
void keep_on_screen(QWidget* window);

// Centres the window on `over` (its frame on the other's), then keeps it inside the screen.
void centre_on(QWidget* window, const QWidget* over);

// A secondary window of `main_window`: fitted to the screen and centred on the main window when it is
// first shown, closed by Esc as by its close button, and, once it has closed, the focus back on the
// control that had it when the window was made (or on the main window's first control when that one
// is gone).
void care_for_secondary(QWidget* window, QWidget* main_window);

// The first control of `area` that the Tab key reaches, or null.
QWidget* first_control(QWidget* area);

} // namespace plumaro::window_fit
