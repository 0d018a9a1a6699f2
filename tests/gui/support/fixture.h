#pragma once
// A real Plumaro against a temporary home folder, driven through its widgets (found by objectName)
// and answered through the scripted platform.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/Plumaro.h"
#include "tests/gui/support/scripted_platform.h"

namespace plumaro::testing {

class TestHome {
public:
    TestHome(); // points HOME, and XDG_DATA_HOME (the trash) inside it, at a fresh temporary folder
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    std::filesystem::path home() const;
    std::filesystem::path base() const { return home() / "Documents" / "Plumaro"; }
    std::filesystem::path user_dir(const std::string& name) const { return base() / ("user_" + name); }

    // Writes users.json with one account per (name, password), tutorial done unless said otherwise.
    void add_account(const std::string& name, const std::string& password, bool tutorial_done = true);

    // A new main window reading this home, shown and exposed.
    std::unique_ptr<Plumaro> start();

    ScriptedPlatform platform;

private:
    QTemporaryDir dir_;
    QByteArray saved_home_;
    QByteArray saved_data_home_;
    QByteArray saved_cache_home_;
    QTemporaryDir runtime_;
    QByteArray saved_runtime_;
    bool had_runtime_ = false;
};

// Records a failure of the running test function with this message and stops it by throwing: the test
// executable reports the failure and ends instead of going on with a widget that is not there.
[[noreturn]] void fail_test(const QString& message);

// The widget of type T with that objectName under `root`; fails the test when there is none.
template <class T> T* find(QObject* root, const QString& name) {
    if (root == nullptr)
        fail_test(QStringLiteral("looking for %1 under a missing widget").arg(name));
    T* found = root->findChild<T*>(name);
    if (found == nullptr)
        fail_test(QStringLiteral("no widget named %1 of type %2 under %3")
                      .arg(name, QString::fromLatin1(T::staticMetaObject.className()),
                           QString::fromLatin1(root->metaObject()->className())));
    return found;
}

// Both fail the test when handed no widget.
void click(QAbstractButton* button);
void type_into(QLineEdit* field, const QString& text);
void press_enter(QWidget* widget);
// Types name and password on the login screen and presses the login button.
void log_in(Plumaro& window, const QString& name, const QString& password);

std::string read_file(const std::filesystem::path& file);
void write_file(const std::filesystem::path& file, const std::string& content);

} // namespace plumaro::testing

// A test main with the application's dark appearance, headless unless a platform is chosen.
#define PLUMARO_GUI_TEST_MAIN(TestClass)                                                                     \
    int main(int argc, char** argv) {                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication application(argc, argv);                                                                \
        plumaro::testing::prepare_application(application);                                                  \
        TestClass test;                                                                                      \
        try {                                                                                                \
            return QTest::qExec(&test, argc, argv);                                                          \
        } catch (const std::exception&) { /* fail_test: already reported as a FAIL */                        \
            return 1;                                                                                        \
        }                                                                                                    \
    }

namespace plumaro::testing {
void prepare_application(QApplication& application);
}
