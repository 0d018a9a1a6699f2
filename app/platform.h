#pragma once
// Everything that talks to the desktop goes through this interface: message boxes, the file and colour
// choosers, opening a file with its default application, the desktop's trash, today's date and
// the clock, and desktop notifications. The application uses
// QtPlatform; tests use a scripted platform that answers in advance instead of racing a modal exec().

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

class QObject;
class QWidget;

namespace plumaro {

class Platform {
public:
    virtual ~Platform() = default;

    // Modal message boxes; each returns once the user has closed it.
    virtual void show_information(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void show_error(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) = 0;

    // The desktop's open-file chooser with its defaults, allowing several files and opening in
    // `start_folder`; empty when cancelled.
    virtual QStringList choose_files_to_open(QWidget* parent, const QString& start_folder) = 0;
    // The save-file chooser, proposing `suggested` (a path) and offering `filters` such as
    // "Tableur CSV (*.csv)"; the path chosen, given the suffix of the chosen filter when it had none, or
    // nothing when cancelled. A platform that cannot ask answers as if cancelled.
    virtual std::optional<QString> choose_file_to_save(QWidget* parent, const QString& title,
                                                       const QString& suggested, const QStringList& filters) {
        (void)parent, (void)title, (void)suggested, (void)filters;
        return std::nullopt;
    }
    // The colour chooser starting at `initial` ("#rrggbb"); "#rrggbb" in lower case, nothing when cancelled.
    virtual std::optional<QString> choose_color(QWidget* parent, const QString& initial) = 0;
    // Hands a local file or folder to the desktop's default application (never through a shell).
    virtual bool open_with_default_application(const QString& path) = 0;
    // Whether this desktop has a trash at all. Without one, what the pupil deletes goes at once; with
    // one, what it cannot take is deleted only once the pupil has agreed.
    virtual bool has_trash() { return false; }
    // Moves a file or folder to the desktop's trash (the freedesktop trash, with a note of where it was);
    // false when it cannot take it (another file system, a trash that cannot be written), and the entry
    // is then where it was.
    virtual bool move_to_trash(const QString& path) {
        (void)path;
        return false;
    }

    // Puts back, at `original_path`, the entry that the last move_to_trash of that path sent to the
    // trash; false when it is not there any more or something else has taken its place.
    virtual bool restore_from_trash(const QString& original_path) {
        (void)original_path;
        return false;
    }

    // A one-line text question titled `title` with the label `label`: the field starts with `initial`, its
    // first `selected` characters selected (the name without its extension, when renaming a file). The
    // text given, or nothing when cancelled. A platform that cannot ask answers as if cancelled.
    virtual std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                            const QString& initial, int selected) {
        (void)parent, (void)title, (void)label, (void)initial, (void)selected;
        return std::nullopt;
    }

    virtual QDate today() = 0;
    // The local date and time, for the agenda's reminders; a platform with a scripted clock gives its own.
    virtual QDateTime now() { return QDateTime(today(), QTime::currentTime()); }
    // One desktop notification (the freedesktop Notifications service); false when there is no such
    // service or it refused, and the caller then says it in the window.
    virtual bool notify(const QString& summary, const QString& body) {
        (void)summary, (void)body;
        return false;
    }

    // Calls `done` once, after `milliseconds`, unless `context` is gone by then.
    virtual void start_timer(QObject* context, int milliseconds, std::function<void()> done);
};

} // namespace plumaro
