#pragma once

#include <QApplication>
#include <QIcon>
#include <QStringList>

namespace plumaro {

// The application object: a last line of defence that keeps any exception a handler let through from
// crossing the event loop (every handler is also guarded on its own).
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The program's icon (the menu entry's, drawn at 48, 128 and 256 pixels), decoded at the sizes asked for.
QIcon window_icon();

// Makes `window_icon()` the icon of every window of `application` once the first window has been painted
// (the application object does it for itself). Under X11 the window system takes every size of the icon,
// decoded and sent to the server, as soon as a window exists: done after the first paint, that no longer
// holds the first screen back, and the icon reaches the task bar a moment later.
void give_icon_after_first_paint(QApplication& application);

// The dark appearance and the toolkit's French texts; call before the main window exists.
void prepare_application(QApplication& application);

// The whole run: the data folder's guard (a second launch hands `files` to the first and ends), the main
// window, which gets `files` too, and the event loop.
int run_plumaro(const char* program, const QStringList& files);

} // namespace plumaro
