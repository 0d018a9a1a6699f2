#pragma once
// The folder app/ is the program's shell around the screens: main.cpp makes this Application, claims the
// data folder (data_folder.h, single_instance.h) and shows the Plumaro window (Plumaro.h), whose methods
// the screens' folders define. A pupil's change flows from a screen through the store bridge
// (store_bridge.cpp, sync_bridge.cpp) to the Qt-free store and file layer (store/, files/), and reaches
// the screen's memory once it is on disk; every dialog, chooser, trash and clock goes through platform.h.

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
