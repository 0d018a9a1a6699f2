// "Ouvrir" on an installed program: a staged install (the menu entry in a data folder of its own, the
// desktop's MIME cache made by update-desktop-database, the real xdg-mime) in which Plumaro's entry is
// the only one for text/plain, so that the desktop's default for it is Plumaro. "Ouvrir" must then
// never start Plumaro: it goes to the next application for the type, and with none, one "Erreur".
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/desktop_open.h"
#include "app/qt_platform.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Sets an environment variable for the life of the object.
class ScopedVariable {
public:
    // The old value is read in the initialiser list, before the body overwrites it. Whether it was
    // set at all is kept apart, because qgetenv() alone does not clearly tell an unset variable
    // from an empty one.
    ScopedVariable(const char* name, const QByteArray& value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was not there before is removed, not left empty: programs may treat the two
    // differently.
    ~ScopedVariable() {
        if (had_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }
    // A copy would put the old value back a second time, possibly while the first object still
    // needs its own.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the object; the callers here
    // pass literals.
    const char* name_;
    bool had_;
    QByteArray saved_;
};

// QVERIFY returns from this helper alone: the test is marked as failed, but its caller goes on.
// The permissions are changed after close(), once the text is written.
void write_text(const QString& path, const QString& text, bool executable = false) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Waits up to 20 seconds. A program that cannot be started ends in the same answer as one that
// takes too long, since waitForFinished() is false for both.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000))
        return QStringLiteral("(did not finish)");
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// A file that cannot be opened reads as empty, so callers that need to know whether it exists wait
// for it first.
QString read_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A staged install under a temporary folder: its own data, configuration and program folders, with
// Plumaro's menu entry (its program a script that notes that it was started) and nothing else.
class StagedDesktop {
    QTemporaryDir dir_; // first: the variables below point into it

public:
    // The initialisers set the whole environment before the body runs, because the tools started
    // by refresh() inherit it. The two data variables replace the machine's folders, which hides
    // its applications, while PATH is only extended: the staged programs are found first, and sh
    // and the desktop tools remain within reach.
    StagedDesktop()
        : data_home_("XDG_DATA_HOME", (root() + "/data").toUtf8()),
          data_dirs_("XDG_DATA_DIRS", (root() + "/system").toUtf8()),
          config_home_("XDG_CONFIG_HOME", (root() + "/config").toUtf8()),
          config_dirs_("XDG_CONFIG_DIRS", (root() + "/system-config").toUtf8()),
          desktop_("XDG_CURRENT_DESKTOP", QByteArray()),
          path_("PATH", (root() + "/bin:" + qgetenv("PATH")).toUtf8()) {
        QDir().mkpath(root() + "/system-config");
        QDir().mkpath(root() + "/config");
        // The types' database of the machine, without its applications.
        QDir().mkpath(root() + "/system");
        QFile::link(QStringLiteral("/usr/share/mime"), root() + "/system/mime");
        QFile entry(QStringLiteral(PLUMARO_DESKTOP_ENTRY));
        if (entry.open(QIODevice::ReadOnly))
            write_text(applications() + "/org.plumaro.Plumaro.desktop", QString::fromUtf8(entry.readAll()));
        // Appends a line, so the mere existence of the file shows that Plumaro was launched, by
        // whatever route.
        write_text(root() + "/bin/plumaro",
                   QStringLiteral("#!/bin/sh\necho started >> '%1'\n").arg(started_file()), true);
        refresh();
    }

    QString root() const { return dir_.path(); }
    QString applications() const { return root() + "/data/applications"; }
    QString started_file() const { return root() + "/plumaro-started"; }
    bool plumaro_started() const { return QFile::exists(started_file()); }

    // Another application for text/plain, whose program writes what it was given to `notes_file`.
    void add_notes_application() {
        // The script writes to a ".part" file and renames it when complete. A test waiting for the
        // final name therefore cannot read half of the arguments.
        write_text(root() + "/bin/notes-app",
                   QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
                       .arg(notes_file()),
                   true);
        // The extra option in Exec lets a test see that the whole line is followed, not just the
        // program's name.
        write_text(
            applications() + "/org.example.Notes.desktop",
            QStringLiteral("[Desktop Entry]\nType=Application\nName=Notes\nExec=notes-app --new-window %f\n"
                           "MimeType=text/plain;\n"));
        refresh();
    }
    QString notes_file() const { return root() + "/notes-opened"; }

    // Static, yet it needs a living StagedDesktop: xdg-mime inherits XDG_CONFIG_HOME from it and
    // so records the choice in the temporary folder. Without one, it would change the default of
    // the person running the tests.
    static void set_default(const QString& entry) {
        run(QStringLiteral("xdg-mime"), {QStringLiteral("default"), entry, QStringLiteral("text/plain")});
    }

private:
    // Has to follow each change to the menu entries, as the desktop looks up applications for a
    // type in the cache this tool writes. Where the tool is not installed, the step is left out.
    void refresh() const {
        if (!QStandardPaths::findExecutable(QStringLiteral("update-desktop-database")).isEmpty())
            run(QStringLiteral("update-desktop-database"), {applications()});
    }

    // Declared after dir_, so they are destroyed before it: the environment is put back first, and
    // the folder it pointed to is removed afterwards.
    ScopedVariable data_home_, data_dirs_, config_home_, config_dirs_, desktop_, path_;
};

// Closes each message box the real platform shows, noting its title and text.
struct DialogCloser {
    QStringList shown;
    QTimer timer;
    // A modal box blocks the code that opened it, so the test cannot close it in its next
    // statement. The timer still fires inside the box's own event loop, every 20 ms. The handler
    // holds `this`, so the object must stay where it was made while the timer runs.
    DialogCloser() {
        timer.setInterval(20);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                // A closed box may remain among the top-level widgets for a while; the visibility
                // check keeps it from being noted twice.
                if (box != nullptr && box->isVisible()) {
                    shown << box->windowTitle() + QStringLiteral(": ") + box->text();
                    box->done(0);
                }
            }
        });
        timer.start();
    }
};

// Tries for about five seconds, 100 waits of 50 ms, with events still being handled. The file is
// looked up once more at the end, so one that appears during the last wait counts.
bool wait_for_file(const QString& path) {
    for (int waited = 0; waited < 100 && !QFile::exists(path); ++waited)
        QTest::qWait(50);
    return QFile::exists(path);
}

} // namespace

// Each launching test stages its own desktop, and the programs in it leave files behind, which is
// how a test learns what was started. The two functions on Exec lines launch nothing and compare
// the command alone.
class OpenWithDesktopTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void plumaro_alone_for_the_type_gives_one_error();
    void the_next_application_opens_it();
    void the_desktop_default_opens_it_when_it_is_another();
    void exec_lines_become_commands_data();
    void exec_lines_become_commands();
};

// A skip in initTestCase() skips the whole class, the Exec lines included.
void OpenWithDesktopTest::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        QSKIP("xdg-mime (xdg-utils) is not installed");
}

void OpenWithDesktopTest::plumaro_alone_for_the_type_gives_one_error() {
    TestHome home;
    StagedDesktop desktop;
    // What was found on a fresh install: the desktop's default for text is Plumaro itself.
    QCOMPARE(desktop_open::default_application(QStringLiteral("text/plain")),
             QStringLiteral("org.plumaro.Plumaro.desktop"));
    const QString file = QString::fromStdString((home.home() / "cours.txt").string());
    write_text(file, QStringLiteral("cours"));

    QtPlatform platform;
    // Plumaro is the sole application for the type and is ruled out, so nothing is left to try and
    // the call must report failure.
    QVERIFY(!platform.open_with_default_application(file));
    // A launch happens in another process; the pause gives a wrongly started program time to leave
    // its mark before the check.
    QTest::qWait(300);
    QVERIFY(!desktop.plumaro_started());

    // Through the subject screen: one "Erreur", and nothing else is offered or started.
    home.add_account("zoe", "secret");
    write_text(QString::fromStdString((home.user_dir("zoe") / "Maths" / "cours.txt").string()),
               QStringLiteral("cours"));
    // Built on the real platform and not on home.platform, so the message box is a real one, which
    // the DialogCloser has to deal with.
    Plumaro window(platform);
    window.show();
    DialogCloser closer;
    window.u_entry->setText(QStringLiteral("zoe"));
    window.p_entry->setText(QStringLiteral("secret"));
    window.check_auth();
    window.open_subject("Maths");
    QCoreApplication::processEvents();
    auto* open = window.findChild<QPushButton*>(QStringLiteral("openButton"));
    QVERIFY(open != nullptr);
    open->click();
    QTest::qWait(300);
    // Comparing the whole list checks the number of boxes as well: a second one, or another shown
    // since the login, would fail here.
    QCOMPARE(closer.shown,
             QStringList{QStringLiteral("Erreur: Aucune application n'a pu ouvrir « cours.txt ».")});
    QVERIFY(!desktop.plumaro_started());
    QVERIFY(window.findChildren<QWidget*>(QStringLiteral("importWindow")).isEmpty());
}

void OpenWithDesktopTest::the_next_application_opens_it() {
    TestHome home;
    StagedDesktop desktop;
    desktop.add_notes_application();
    StagedDesktop::set_default(QStringLiteral("org.plumaro.Plumaro.desktop")); // chosen as the default, even
    QCOMPARE(desktop_open::default_application(QStringLiteral("text/plain")),
             QStringLiteral("org.plumaro.Plumaro.desktop"));
    const QString file = QString::fromStdString((home.home() / "fiche de révision.txt").string());
    write_text(file, QStringLiteral("fiche"));
    QVERIFY(QtPlatform().open_with_default_application(file));
    QVERIFY(wait_for_file(desktop.notes_file()));
    // The script prints one argument per line, so this shows two arguments: the option, then the
    // path in the place of %f. The name contains spaces and must arrive in one piece, without
    // quotes.
    QCOMPARE(read_text(desktop.notes_file()), QStringLiteral("--new-window\n") + file + QLatin1Char('\n'));
    QVERIFY(!desktop.plumaro_started());
    // Plumaro's own entry is never among the others.
    for (const desktop_open::Application& application :
         desktop_open::applications_for(QStringLiteral("text/plain")))
        if (application.id == QLatin1String("org.plumaro.Plumaro.desktop"))
            QVERIFY(desktop_open::is_own_entry(application));
}

// The counterpart of the tests above: when the default is another application, it is the one that
// must receive the file.
void OpenWithDesktopTest::the_desktop_default_opens_it_when_it_is_another() {
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
        QSKIP("xdg-open is not installed");
    TestHome home;
    StagedDesktop desktop;
    desktop.add_notes_application();
    StagedDesktop::set_default(QStringLiteral("org.example.Notes.desktop"));
    const QString file = QString::fromStdString((home.home() / "exercice.txt").string());
    write_text(file, QStringLiteral("exercice"));
    QVERIFY(QtPlatform().open_with_default_application(file));
    QVERIFY(wait_for_file(desktop.notes_file()));
    // Looks for the file's name alone, which holds whether the application was given a path or a
    // URL.
    QVERIFY(read_text(desktop.notes_file()).contains(QStringLiteral("exercice.txt")));
    QVERIFY(!desktop.plumaro_started());
}

// The path holds a space on purpose, so a command joined and split again would break into too many
// words. An empty `command` means that no command can be made.
void OpenWithDesktopTest::exec_lines_become_commands_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("command");
    const QString file = QStringLiteral("/tmp/a b.txt");
    QTest::newRow("%f") << "sh -c x %f" << QStringList{"/bin/sh", "-c", "x", file};
    QTest::newRow("%U as a URL") << "sh %U" << QStringList{"/bin/sh", "file:///tmp/a%20b.txt"};
    // An Exec line without a place for the file still has to open it, so the path is added at the
    // end.
    QTest::newRow("no field code: the file last") << "sh --flag" << QStringList{"/bin/sh", "--flag", file};
    // Quotes keep "one two" together as one word, \" inside them stands for a plain quote, and %%
    // gives a single percent sign, not a field code.
    QTest::newRow("quoted words and escapes")
        << R"(sh "one two" "say \"hi\"" 100%%)"
        << QStringList{"/bin/sh", "one two", "say \"hi\"", "100%", file};
    QTest::newRow("deprecated codes dropped") << "sh %d %f" << QStringList{"/bin/sh", file};
    // Without a program to run the result is an empty list, not a command bound to fail.
    QTest::newRow("missing program") << "no-such-program-here %f" << QStringList{};
}

void OpenWithDesktopTest::exec_lines_become_commands() {
    QFETCH(QString, exec);
    QFETCH(QStringList, command);
    QTemporaryDir dir;
    const QString entry = dir.filePath(QStringLiteral("e.desktop"));
    write_text(entry, QStringLiteral("[Desktop Entry]\nType=Application\nName=E\nExec=%1\n").arg(exec));
    QStringList expected = command;
    // The first word is compared with the sh found through PATH on this machine, as its folder
    // differs between systems. An empty list has no first word to replace.
    if (!expected.isEmpty())
        expected.front() = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QCOMPARE(desktop_open::command_for(entry, QStringLiteral("/tmp/a b.txt")), expected);
}

PLUMARO_GUI_TEST_MAIN(OpenWithDesktopTest)
#include "test_open_with_desktop.moc"
