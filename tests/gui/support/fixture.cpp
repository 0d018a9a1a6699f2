#include "tests/gui/support/fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "app/language.h"
#include "app/theme.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/passwords.h"
#include "store/records.h"
#include "store/user_files.h"

namespace plumaro::testing {

TestHome::TestHome() : saved_home_(qgetenv("HOME")), saved_data_home_(qgetenv("XDG_DATA_HOME")) {
    if (!dir_.isValid())
        qFatal("cannot create a temporary home folder");
    qputenv("HOME", dir_.path().toUtf8());
    // The desktop's trash is the home's own: nothing deleted in a test lands in the real one.
    const QString data_home = dir_.path() + QStringLiteral("/.local/share");
    std::filesystem::create_directories(data_home.toStdString());
    qputenv("XDG_DATA_HOME", data_home.toUtf8());
    // The previews the subject screens make go to the home's own thumbnail cache, not the real one.
    saved_cache_home_ = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", (dir_.path() + QStringLiteral("/.cache")).toUtf8());
    // The runtime folder (the hand-over socket, the locks) of its own too, owner-only, outside the home.
    had_runtime_ = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    saved_runtime_ = qgetenv("XDG_RUNTIME_DIR");
    std::filesystem::permissions(runtime_.path().toStdString(), std::filesystem::perms::owner_all);
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toUtf8());
}

TestHome::~TestHome() {
    if (had_runtime_)
        qputenv("XDG_RUNTIME_DIR", saved_runtime_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    qputenv("HOME", saved_home_);
    if (saved_data_home_.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved_data_home_);
    if (saved_cache_home_.isNull())
        qunsetenv("XDG_CACHE_HOME");
    else
        qputenv("XDG_CACHE_HOME", saved_cache_home_);
}

std::filesystem::path TestHome::home() const {
    return std::filesystem::path(dir_.path().toStdString());
}

void TestHome::add_account(const std::string& name, const std::string& password, bool tutorial_done) {
    store::create_folders(base(), true);
    store::UserTable users;
    const auto file = base() / "users.json";
    if (std::filesystem::exists(file)) {
        std::string why;
        users = store::UserTable::parse(read_file(file), why).value();
    }
    store::AccountRecord record;
    record.password_hash = store::make_password_hash(password);
    record.birth_year = 2010;
    record.tutorial_done = tutorial_done;
    users.add(name, record);
    store::write_users(file, users);
}

std::unique_ptr<Plumaro> TestHome::start() {
    auto window = std::make_unique<Plumaro>(platform);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
    window->finish_start_up_writes(); // a test reads the data folder as the start left it
    return window;
}

void fail_test(const QString& message) {
    QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    throw std::logic_error(message.toStdString());
}

void click(QAbstractButton* button) {
    if (button == nullptr)
        fail_test(QStringLiteral("click on a missing button"));
    QTest::mouseClick(button, Qt::LeftButton);
    // Screens replaced by the click are deleted once control is back in the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void type_into(QLineEdit* field, const QString& text) {
    if (field == nullptr)
        fail_test(QStringLiteral("typing into a missing field"));
    field->setFocus();
    // QTest::keyClicks only knows ASCII; other characters arrive as key events carrying their text.
    for (const QChar character : text) {
        if (character.unicode() < 128) {
            QTest::keyClick(field, character.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
}

void press_enter(QWidget* widget) {
    QTest::keyClick(widget, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void log_in(Plumaro& window, const QString& name, const QString& password) {
    type_into(find<QLineEdit>(&window, QStringLiteral("userEdit")), name);
    type_into(find<QLineEdit>(&window, QStringLiteral("passwordEdit")), password);
    click(find<QPushButton>(&window, QStringLiteral("loginButton")));
}

std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void write_file(const std::filesystem::path& file, const std::string& content) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << content;
}

void prepare_application(QApplication& application) {
    theme::apply_dark_appearance(application);
    language::use(QStringLiteral("Français")); // as every run starts
}

} // namespace plumaro::testing
