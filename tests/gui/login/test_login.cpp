// The login screen and the shell behind it: first start, languages, the eye button, check_auth, borders.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

class LoginTest : public QObject {
    Q_OBJECT

private slots:
    void first_start_creates_empty_account_table();
};

void LoginTest::first_start_creates_empty_account_table() {
    TestHome home;
    auto window = home.start();
    QCOMPARE(QString::fromStdString(read_file(home.base() / "users.json")), QStringLiteral("{}"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Plumaro v1.3.2"));
    QCOMPARE(window->size(), QSize(450, 550));
    QVERIFY(!window->is_resizable());
    QVERIFY(find<QLineEdit>(window.get(), QStringLiteral("userEdit")) != nullptr);
}

PLUMARO_GUI_TEST_MAIN(LoginTest)
#include "test_login.moc"
