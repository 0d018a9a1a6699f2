#pragma once
// Colours, fonts and widget styles shared by every screen: a dark Fusion appearance, square corners
// everywhere, and the palette of the application.

#include <QColor>
#include <QFont>
#include <QString>

class QApplication;
class QPushButton;
class QLineEdit;
class QComboBox;
class QWidget;

namespace plumaro::theme {

inline constexpr const char* container = "#000000";
inline constexpr const char* full_screen_panel = "#111111";
inline constexpr const char* side_bar = "#1a1a1a";
inline constexpr const char* list_row = "#222222";
inline constexpr const char* neutral = "#333333";
inline constexpr const char* eye_button = "#444444";
inline constexpr const char* primary = "#0078d7";
inline constexpr const char* primary_hover = "#005a9e";
inline constexpr const char* green = "#008a00";
inline constexpr const char* red = "#a20021";
inline constexpr const char* purple = "#643eaa";
inline constexpr const char* hint = "gray";
// The dark theme's own button colour, for buttons whose colour is not given.
inline constexpr const char* theme_button = "#1f6aa5";
inline constexpr const char* theme_button_hover = "#144870";
inline constexpr const char* text = "#dce4ee";
// The dark text, for backgrounds the light text is not readable on (contrast.h chooses).
inline constexpr const char* dark_text = "#000000";
// Field edges, readable against every panel (the toolkit's #565b5e was not, on #111111).
inline constexpr const char* field_edge = "#7b8085";
inline constexpr const char* placeholder = "#b4b8bd";
// A control that cannot be used now.
inline constexpr const char* disabled_background = "#2b2b2b";
inline constexpr const char* disabled_text = "#8a8a8a";

// Switches the application to the dark appearance; call before the main window exists.
void apply_dark_appearance(QApplication& application);

enum class Face { heading, body };

// "Segoe UI Light" for headings and "Segoe UI" for the rest where the desktop has them, and a clean
// sans-serif of the same weight otherwise.
QFont font(Face face, int point_size, bool bold = false, bool italic = false);

// A darker shade for the hover state of a coloured button.
QString hover_shade(const QString& color);

// The colour of text on that background: the light text where it is readable (4.5:1, or 3:1 for large
// text), else the dark text (contrast.h).
QString text_on(const QString& background, bool large = false);

// Flat, square-cornered button with the given background; hover defaults to a darker shade. The text
// colour, unless given, is the readable one on each of the two backgrounds.
void style_button(QPushButton* button, const QString& background, const QString& hover = {},
                  const QString& text_color = {});
// A panel in this colour, with square corners. With `opaque` (for a solid colour), the panel is marked
// as covering what lies under it, which is then not painted again when the panel repaints. A panel that
// covers its whole window is left see-through: the window must still get paint events of its own.
void style_panel(QWidget* panel, const QString& background, bool opaque = false);

} // namespace plumaro::theme
