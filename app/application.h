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

// The dark appearance and the toolkit's French texts; call before the main window exists.
void prepare_application(QApplication& application);

// A file that grows past the process's file size limit (ulimit -f) makes its write fail with EFBIG,
// which the save says, instead of ending the program by SIGXFSZ.
void ignore_file_size_signal();

// The whole run: the data folder's guard (a second launch hands `files` to the first and ends), the main
// window, which gets `files` too, and the event loop.
int run_plumaro(const char* program, const QStringList& files);

} // namespace plumaro
