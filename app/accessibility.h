#pragma once
// Keyboard and assistive-technology support shared by every screen and window:
// - Enter, like Space, activates the focused button (outside the toolkit's own dialogs, which already
//   give Enter to their default button);
// - the focused control is drawn with a ring of white and black, visible on every background of the
//   palette and on any tile colour, while the keyboard is in use (not after a mouse click); a control
//   reached by keyboard is scrolled into view;
// - the secondary windows are exposed to assistive technology as dialogs named by their titles;
// - Esc on a screen that has a back button does what that button does.
// Accessible names and descriptions themselves are set where each widget is built.

#include <QColor>
#include <QString>

class QAbstractButton;
class QWidget;

namespace plumaro::accessibility {

// Installs the application-wide parts above; later calls do nothing.
void install_once();

// Esc, while the screen's window is active, clicks `back` (the screen's own "←").
void bind_escape(QWidget* screen, QAbstractButton* back);

// Enter pressed anywhere in `window` that no control takes for itself (a text field, a drop-down)
// clicks `button`, as in a dialog with a default button.
void enter_clicks(QWidget* window, QAbstractButton* button);

// A control that marks its focused part itself (a list marking its current row) gets no ring.
void draws_own_focus_mark(QWidget* control);

// Exposes a top-level window to assistive technology as a dialog with its title as name.
void mark_as_dialog(QWidget* window);

void set_name(QWidget* widget, const QString& name, const QString& description = {});

// The colours of the focus ring: a band of `ring_outer` around the control, then a line of `ring_inner`
// against it, so that one of the two stands out on any background.
inline const QColor ring_outer{0xff, 0xff, 0xff};
inline const QColor ring_inner{0x00, 0x00, 0x00};
inline constexpr int ring_width = 3; // of which the inner line is 1

// Contrast ratio of two colours as WCAG 2.1 defines it (1 to 21).
double contrast_ratio(const QColor& first, const QColor& second);

// Spoken names of symbol-only controls on the screens that follow the interface language.
enum class Phrase {
    back_to_menu,
    back_to_login,
    show_password,
    hide_password,
    language,
    password_shown,
    password_hidden
};
QString phrase(const QString& language, Phrase which);

} // namespace plumaro::accessibility
