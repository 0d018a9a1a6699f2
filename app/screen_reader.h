#pragma once
// What a screen reader is told beyond the accessible names of the controls:
// - a password field (a line edit that masks what is typed) hands assistive technology only its mask
//   characters, in the text events of what is typed, deleted or pasted and, once marked, when its text is
//   asked for (password_field.cpp);
// - a line edit reached by Tab is told focused before its caret moves, so that a screen reader says it;
// - a drop-down's value is said with its focus when a label names it, and each new value as it comes;
// - a message can be spoken at once, as a live region of a web page is, wherever the focus is (a reply of
//   Mentello, the number of search results, the tutorial's page).

#include <QString>

class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace plumaro::accessibility {

// Installs the password masking and the messages' accessible kind; later calls do nothing.
void install_screen_reader_support();

// Has a screen reader say `message` now, from an invisible notification of `screen` (made on the first
// call and kept with the screen). An empty message says nothing.
void announce(QWidget* screen, const QString& message);

// A field that masks what is typed (set its echo mode first): assistive technology reads it as it shows,
// one mask character per character typed, and as its text while the password is shown.
void mark_password_field(QLineEdit* field);

// A drop-down whose screen says its new value itself (with more): its values are not said for it.
void says_its_own_value(QWidget* drop_down);

// A list or tree that, when it takes the focus, has its current row said: the toolkit tells of the row
// and then of the view itself, which a screen reader says instead.
void says_current_row_on_focus(QAbstractItemView* view);

} // namespace plumaro::accessibility
