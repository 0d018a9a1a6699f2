/*
 * Chooses a program other than this one to open a local file, going by the XDG environment
 * variables, the mimeapps.list and mimeinfo.cache files and the menu entries. open_file asks
 * xdg-mime for the default first, then falls back on the ranked list of applications_for, and
 * command_for turns the chosen entry into a program with its arguments. read_groups parses those
 * files into tables of keys; an Exec value then goes through unescaped, exec_words and
 * find_program, in that order. Nothing is kept between calls: the files are read anew each time.
 */
#include "app/desktop_open.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace plumaro::desktop_open {

namespace {

QString home_folder() {
    return QString::fromLocal8Bit(qgetenv("HOME"));
}

// An XDG folder variable: its value when absolute, else the fallback under the home folder.
QString xdg_home(const char* variable, const QString& under_home) {
    const QString value = QString::fromLocal8Bit(qgetenv(variable));
    // An unset variable reads as an empty string, which is not absolute, so unset, empty and
    // relative values all take the fallback.
    if (QDir::isAbsolutePath(value))
        return value;
    return home_folder() + QLatin1Char('/') + under_home;
}

// An XDG list of folders: its absolute entries, else the fallback.
QStringList xdg_dirs(const char* variable, const QStringList& fallback) {
    QStringList dirs;
    const QString value = QString::fromLocal8Bit(qgetenv(variable));
    // Relative entries are skipped one by one: "share:/opt/share" leaves /opt/share alone, while
    // "share" by itself leaves nothing and brings in the fallback.
    for (const QString& dir : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs << dir;
    return dirs.isEmpty() ? fallback : dirs;
}

// The folders menu entries are found in, best first.
QStringList application_folders() {
    QStringList folders{xdg_home("XDG_DATA_HOME", QStringLiteral(".local/share")) +
                        QStringLiteral("/applications")};
    for (const QString& dir :
         xdg_dirs("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")}))
        folders << dir + QStringLiteral("/applications");
    return folders;
}

// The mimeapps.list files, best first: the desktop's own ones before the common one in each folder.
QStringList mimeapps_files() {
    QStringList folders{xdg_home("XDG_CONFIG_HOME", QStringLiteral(".config"))};
    folders << xdg_dirs("XDG_CONFIG_DIRS", {QStringLiteral("/etc/xdg")});
    folders << application_folders();
    QStringList desktops;
    for (const QString& desktop :
         QString::fromLocal8Bit(qgetenv("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        desktops << desktop.toLower();
    QStringList files;
    // With XDG_CURRENT_DESKTOP at "ubuntu:GNOME", each folder gives ubuntu-mimeapps.list,
    // gnome-mimeapps.list, then mimeapps.list. The configuration folders come before the
    // application folders, and applications_for ranks defaults and added associations in this
    // order.
    for (const QString& folder : folders) {
        for (const QString& desktop : desktops)
            files << folder + QLatin1Char('/') + desktop + QStringLiteral("-mimeapps.list");
        files << folder + QStringLiteral("/mimeapps.list");
    }
    return files;
}

// The groups of a desktop-entry-style file, each a table of its keys (localised keys left out).
using Group = QHash<QString, QString>;
// A file that cannot be opened or is too large gives an empty table, just like a file without
// groups, so callers look keys up without a separate error path.
QHash<QString, Group> read_groups(const QString& file) {
    QHash<QString, Group> groups;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly | QIODevice::Text))
        return groups;
    if (input.size() > 4 * 1024 * 1024)
        return groups; // not a menu entry or a MIME list
    QString current;
    const QStringList lines = QString::fromUtf8(input.readAll()).split(QLatin1Char('\n'));
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A header met a second time goes on filling the same table, so the first value of a key
        // holds across both parts.
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            groups[current]; // an empty group is still there
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Drops keys that stand before the first header, lines without an equals sign (-1) and
        // lines that begin with one (0), which have no key.
        if (current.isEmpty() || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (key.contains(QLatin1Char('[')))
            continue;
        Group& group = groups[current];
        if (!group.contains(key)) // the first of a repeated key counts
            group.insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

// The usual closing semicolon adds no empty id: "a.desktop;b.desktop;" gives two. A missing key
// arrives as an empty string and gives an empty list.
QStringList list_value(const QString& value) {
    return value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The entry file of a menu entry id: "<folder>/<id>", or with its dashes read as sub-folders
// ("kde-org.kate.desktop" in "kde/org.kate.desktop").
QString entry_file(const QString& id) {
    // Both readings of the id are tried in one folder before the next folder, so an entry in the
    // user's own folder wins over a system one even when it lies in a sub-folder.
    for (const QString& folder : application_folders()) {
        const QString direct = folder + QLatin1Char('/') + id;
        if (QFileInfo(direct).isFile())
            return direct;
        QString nested = id;
        // Dashes turn into slashes from the left and stay turned: "a-b-c.desktop" is tried as
        // a/b-c.desktop, then as a/b/c.desktop. The test on dash ends the loop when none is left,
        // and also at once for an id that begins with a dash.
        for (qsizetype dash = nested.indexOf(QLatin1Char('-')); dash > 0;
             dash = nested.indexOf(QLatin1Char('-'), dash + 1)) {
            nested[dash] = QLatin1Char('/');
            const QString candidate = folder + QLatin1Char('/') + nested;
            if (QFileInfo(candidate).isFile())
                return candidate;
        }
    }
    return {};
}

// A string value of a menu entry with its escapes (\s, \n, \t, \r, \\) undone.
QString unescaped(const QString& value) {
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash that ends the value is kept as it is. An unknown escape below keeps both
        // characters, because exec_words has its own to undo: "a\\$b" in the file becomes "a\$b"
        // here, and a$b there.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            result += value[i];
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('s'))
            result += QLatin1Char(' ');
        else if (next == QLatin1Char('n'))
            result += QLatin1Char('\n');
        else if (next == QLatin1Char('t'))
            result += QLatin1Char('\t');
        else if (next == QLatin1Char('r'))
            result += QLatin1Char('\r');
        else if (next == QLatin1Char('\\'))
            result += QLatin1Char('\\');
        else
            result += QLatin1Char('\\') + QString(next);
    }
    return result;
}

// The words of an Exec line: white space separates them, double quotes keep one together, and inside
// quotes a backslash escapes ", `, $ and itself.
QStringList exec_words(const QString& line) {
    QStringList words;
    QString word;
    // Kept apart from whether word is empty, so that a pair of quotes with nothing between them
    // still counts as a word.
    bool in_word = false;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            if (ch == QLatin1Char('"')) {
                // The closing quote does not end the word, only white space or the end of the line
                // does: a"b c"d is the single word ab cd.
                quoted = false;
            } else if (ch == QLatin1Char('\\') && i + 1 < line.size() &&
                       QStringLiteral("\"`$\\").contains(line[i + 1])) {
                word += line[++i];
            } else {
                word += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
            in_word = true;
        } else if (ch.isSpace()) {
            if (in_word)
                words << word;
            word.clear();
            in_word = false;
        } else {
            word += ch;
            in_word = true;
        }
    }
    // The last word has no white space after it to end it. A quote left open makes the rest of the
    // line part of this word.
    if (in_word)
        words << word;
    return words;
}

// The program of an Exec or TryExec word, found on PATH unless it is a path: empty when missing.
QString find_program(const QString& word) {
    if (word.isEmpty())
        return {};
    if (word.contains(QLatin1Char('/'))) {
        // A relative path is looked up from the current folder and returned absolute, which
        // matters because open_file starts the program in the folder of the opened file.
        const QFileInfo info(word);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(word);
}

// Finds the program by the same steps as command_for, so an entry accepted here gives a command
// there unless something changes in between. A missing Type counts as an application, a missing
// TryExec is no obstacle, and an empty table is refused for want of an Exec.
bool usable_entry(const Group& entry) {
    if (entry.value(QStringLiteral("Hidden")) == QLatin1String("true"))
        return false;
    if (entry.value(QStringLiteral("Type"), QStringLiteral("Application")) != QLatin1String("Application"))
        return false;
    const QString try_exec = entry.value(QStringLiteral("TryExec"));
    if (!try_exec.isEmpty() && find_program(unescaped(try_exec)).isEmpty())
        return false;
    const QStringList words = exec_words(unescaped(entry.value(QStringLiteral("Exec"))));
    return !words.isEmpty() && !find_program(words.front()).isEmpty();
}

Group desktop_entry(const QString& file) {
    return read_groups(file).value(QStringLiteral("Desktop Entry"));
}

} // namespace

QString default_application(const QString& mime_type) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        return {};
    QProcess query;
    // Keeps what xdg-mime writes to standard error out of the answer read below.
    query.setProcessChannelMode(QProcess::SeparateChannels);
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(program, {QStringLiteral("query"), QStringLiteral("default"), mime_type});
    // Blocks the calling thread for up to five seconds, then up to one more so that the killed
    // process can end before query goes out of scope. A program that could not be started ends up
    // here too.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return {};
    }
    if (query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    // One id; a list in the desktop's own form keeps its first.
    const QString answer = QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    return answer.section(QLatin1Char(';'), 0, 0).section(QLatin1Char('\n'), 0, 0).trimmed();
}

// Goes from the cheapest test to the dearest: the id, the program name in Exec, then the file that
// name leads to. An application without an entry file is judged by its id alone.
bool is_own_entry(const Application& application) {
    if (application.id == QLatin1String(own_entry))
        return true;
    if (application.file.isEmpty())
        return false;
    const QStringList words =
        exec_words(unescaped(desktop_entry(application.file).value(QStringLiteral("Exec"))));
    if (words.isEmpty())
        return false;
    // The name is enough, wherever the program lies, so another installed copy of it counts as
    // this program too.
    if (QFileInfo(words.front()).fileName() == QLatin1String("plumaro"))
        return true;
    const QString program = find_program(words.front());
    const QString own = QCoreApplication::applicationFilePath();
    // Canonical paths resolve symbolic links, so an entry that starts this executable through a
    // link of another name is recognised.
    return !program.isEmpty() && !own.isEmpty() &&
           QFileInfo(program).canonicalFilePath() == QFileInfo(own).canonicalFilePath();
}

QList<Application> applications_for(const QString& mime_type) {
    const QMimeDatabase database;
    const QMimeType type = database.mimeTypeForName(mime_type);
    // The order of this list ranks the result: what is found for the type itself comes before what
    // is found for a type it derives from, such as text/plain. A type unknown to the database is
    // searched under the given name only.
    QStringList types{mime_type};
    if (type.isValid()) {
        if (type.name() != mime_type)
            types << type.name(); // the type an alias stands for
        types << type.allAncestors();
    }

    // Every list read once; the ids in the order they are preferred, for each type.
    struct MimeApps {
        Group defaults, added, removed;
    };
    QList<MimeApps> mimeapps;
    for (const QString& file : mimeapps_files()) {
        const QHash<QString, Group> groups = read_groups(file);
        if (!groups.isEmpty())
            mimeapps.push_back({groups.value(QStringLiteral("Default Applications")),
                                groups.value(QStringLiteral("Added Associations")),
                                groups.value(QStringLiteral("Removed Associations"))});
    }
    // Both lists get one element for each application folder in the same turn of the loop, so one
    // index serves for both further down; an unreadable cache still adds an empty table to keep
    // them in step.
    QList<Group> caches;
    QList<QHash<QString, Group>> entries_by_folder; // the entries of each folder by id, read once
    for (const QString& folder : application_folders()) {
        caches.push_back(
            read_groups(folder + QStringLiteral("/mimeinfo.cache")).value(QStringLiteral("MIME Cache")));
        QHash<QString, Group> entries;
        const QDir dir(folder);
        // Lists the folder itself, not its sub-folders. Entries in there come in through the ids
        // that the caches and mimeapps.list files name, which entry_file resolves.
        for (const QString& name : dir.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Readable))
            entries.insert(name, desktop_entry(dir.filePath(name)));
        entries_by_folder.push_back(entries);
    }

    QList<Application> found;
    QSet<QString> seen;
    for (const QString& each : types) {
        // Starts empty for each type: an id removed for the type itself can still be found through
        // one it derives from. The check after all lists are read drops a removed id even where a
        // default or a cache names it.
        QSet<QString> removed;
        QStringList ids;
        for (const MimeApps& list : mimeapps) {
            ids << list_value(list.defaults.value(each));
            for (const QString& id : list_value(list.added.value(each)))
                if (!removed.contains(id))
                    ids << id;
            for (const QString& id : list_value(list.removed.value(each)))
                removed.insert(id);
        }
        for (qsizetype folder = 0; folder < caches.size(); ++folder) {
            ids << list_value(caches[folder].value(each));
            for (auto entry = entries_by_folder[folder].cbegin(); entry != entries_by_folder[folder].cend();
                 ++entry)
                if (list_value(entry.value().value(QStringLiteral("MimeType"))).contains(each))
                    ids << entry.key();
        }
        for (const QString& id : ids) {
            if (seen.contains(id) || removed.contains(id))
                continue;
            // Marked before its entry is examined, so an unusable entry named by several lists or
            // types is read here once. A removed id is not marked, since the removal holds for
            // this type only.
            seen.insert(id);
            // The first folder that has the id decides: an entry with Hidden=true in the user's
            // folder takes the application out, even when a system folder holds a usable entry of
            // the same id.
            const QString file = entry_file(id);
            if (file.isEmpty() || !usable_entry(desktop_entry(file)))
                continue;
            found.push_back({id, file});
        }
    }
    return found;
}

QStringList command_for(const QString& entry_file_path, const QString& local_file) {
    const Group entry = desktop_entry(entry_file_path);
    const QStringList words = exec_words(unescaped(entry.value(QStringLiteral("Exec"))));
    if (words.isEmpty())
        return {};
    const QString program = find_program(words.front());
    if (program.isEmpty())
        return {};
    const QString url = QUrl::fromLocalFile(local_file).toString(QUrl::FullyEncoded);
    QStringList command{program};
    bool file_given = false;
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        // The line was split into words before the file goes in, so spaces or quotes in the file's
        // name cannot break it into several arguments.
        if (word == QLatin1String("%f") || word == QLatin1String("%F")) {
            command << local_file;
            file_given = true;
            continue;
        }
        if (word == QLatin1String("%u") || word == QLatin1String("%U")) {
            command << url;
            file_given = true;
            continue;
        }
        if (word == QLatin1String("%i")) {
            // Gives two arguments, or none at all when the entry names no icon.
            const QString icon = entry.value(QStringLiteral("Icon"));
            if (!icon.isEmpty())
                command << QStringLiteral("--icon") << icon;
            continue;
        }
        // Field codes inside a word: %c the name, %k the entry file, %% a percent sign; the others
        // (deprecated or for several files) are dropped.
        QString expanded;
        // "--title=%c" with the name Notes gives "--title=Notes", and "%%f" gives a literal "%f"
        // that does not count as the file. A percent sign that ends the word is kept.
        for (qsizetype c = 0; c < word.size(); ++c) {
            if (word[c] != QLatin1Char('%') || c + 1 == word.size()) {
                expanded += word[c];
                continue;
            }
            const QChar code = word[++c];
            if (code == QLatin1Char('%'))
                expanded += QLatin1Char('%');
            else if (code == QLatin1Char('c'))
                expanded += entry.value(QStringLiteral("Name"));
            else if (code == QLatin1Char('k'))
                expanded += entry_file_path;
        }
        // A word made only of dropped codes, such as "%m", would otherwise pass an empty argument
        // to the program.
        if (!expanded.isEmpty())
            command << expanded;
    }
    if (!file_given)
        command << local_file;
    return command;
}

bool open_file(const QString& local_file) {
    const QString type = QMimeDatabase().mimeTypeForFile(local_file).name();
    const QString default_id = default_application(type);
    if (!default_id.isEmpty()) {
        // The file is empty when no folder holds the id; is_own_entry then has only the id to go
        // by, and the desktop's service gets the file below.
        const Application chosen{default_id, entry_file(default_id)};
        if (!is_own_entry(chosen)) {
            // Started from its entry here, as the desktop would; an entry this cannot read (a desktop's
            // own kind) is left to the desktop's service.
            const QStringList command =
                chosen.file.isEmpty() ? QStringList() : command_for(chosen.file, local_file);
            if (!command.isEmpty() && QProcess::startDetached(command.front(), command.mid(1),
                                                              QFileInfo(local_file).absolutePath()))
                return true;
            // Also reached when the command could not be started. The service's answer is final:
            // the other applications are tried only when there is no default or it is this
            // program.
            return QDesktopServices::openUrl(QUrl::fromLocalFile(local_file));
        }
    }
    for (const Application& application : applications_for(type)) {
        if (is_own_entry(application))
            continue;
        const QStringList command = command_for(application.file, local_file);
        if (command.isEmpty())
            continue;
        // Success means that the program was started, not that it could read the file. A failed
        // start moves on to the next application.
        if (QProcess::startDetached(command.front(), command.mid(1), QFileInfo(local_file).absolutePath()))
            return true;
    }
    return false;
}

} // namespace plumaro::desktop_open
