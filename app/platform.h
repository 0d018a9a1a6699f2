#pragma once
// Everything that talks to the desktop goes through this interface: message boxes, the file and colour
// choosers, opening a file with its default application, and today's date. The application uses
// QtPlatform; tests use a scripted platform that answers in advance instead of racing a modal exec().

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

class QWidget;

namespace plumaro {

class Platform {
public:
    virtual ~Platform() = default;

    // Modal message boxes; each returns once the user has closed it.
    virtual void show_information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;

    // The desktop's open-file chooser with its defaults, allowing several files; empty when cancelled.
    virtual QStringList choose_files_to_open(QWidget* parent) = 0;
    // The colour chooser with no initial colour; "#rrggbb" in lower case, nothing when cancelled.
    virtual std::optional<QString> choose_color(QWidget* parent) = 0;
    // Hands a local file or folder to the desktop's default application (never through a shell).
    virtual bool open_with_default_application(const QString& path) = 0;

    virtual QDate today() = 0;
};

} // namespace plumaro
