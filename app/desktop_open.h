#pragma once
// "Ouvrir" on a real desktop. Plumaro's menu entry claims PDF, text, office and image types (so that a
// file manager offers "Open with Plumaro"), so on a machine where nothing else claims a type, the
// desktop's default for it is Plumaro itself, and handing a file to the desktop would start Plumaro
// again. The file goes to the desktop's default application when that is another program; when the
// default is Plumaro, or there is none, to the next application that the desktop's MIME database lists
// for the type (or for a type it derives from); and when there is no other, nothing is started.

#include <QString>
#include <QStringList>

namespace plumaro::desktop_open {

// The menu entry of this program.
inline constexpr const char* own_entry = "org.plumaro.Plumaro.desktop";

// One application of the desktop's database: its menu entry's id ("org.example.Notes.desktop") and its
// entry file.
struct Application {
    QString id;
    QString file;
};

// The desktop's default application for the MIME type, as `xdg-mime query default` answers (empty when
// there is none, or when xdg-mime is missing or does not answer within a few seconds).
QString default_application(const QString& mime_type);

// Whether this menu entry id, or the entry file, starts this program.
bool is_own_entry(const Application& application);

// The applications the database lists for the type and for the types it derives from, best first:
// those named in mimeapps.list (defaults, then added associations), then those of mimeinfo.cache and
// of the menu entries' own MimeType lines, in the order of the data folders; never one removed for the
// type, hidden, or whose program cannot be found.
QList<Application> applications_for(const QString& mime_type);

// The command line of an entry's Exec for this local file, as program and arguments (field codes
// filled in; the file appended when the line has none). Empty when the entry cannot be read or its
// program cannot be found.
QStringList command_for(const QString& entry_file, const QString& local_file);

// Opens the local file as described above (an application is started from its menu entry's Exec line,
// never through a shell; the desktop's service serves for a default whose entry cannot be read). False when
// no application other than Plumaro handles it, or none could be started.
bool open_file(const QString& local_file);

} // namespace plumaro::desktop_open
