#pragma once

#include <QApplication>

namespace plumaro {

// The application object: a last line of defence that keeps any exception a handler let through from
// crossing the event loop (every handler is also guarded on its own).
class Application final : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The dark appearance and the toolkit's French texts; call before the main window exists.
void prepare_application(QApplication& application);

int run_plumaro(int argc, char** argv);

} // namespace plumaro
