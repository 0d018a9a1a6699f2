// Every window fits the screen it opens on (run on 1366 × 768, 1280 × 720 and a screen of device pixel
// ratio 2, headless and under a real X server with a window manager): the main window inside the
// available geometry with its title bar on screen, at its defined size wherever that fits; secondary
// windows centred on it and inside the screen; every control of every screen within the window or in
// a scrolling area that is.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "app/window_fit.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

const std::string pupil = "zoe";

void settle() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QTest::qWait(QGuiApplication::platformName() == QLatin1String("xcb") ? 150 : 10);
}

QRect available(const QWidget& window) {
    return window.screen()->availableGeometry();
}

// A report of the first control that cannot be reached, or an empty text.
QString unreachable_control(QWidget& window) {
    const QRect inside = window.rect();
    const auto controls = window.findChildren<QWidget*>();
    for (QWidget* control : controls) {
        const bool is_control = qobject_cast<QAbstractButton*>(control) != nullptr ||
                                qobject_cast<QLineEdit*>(control) != nullptr ||
                                qobject_cast<QComboBox*>(control) != nullptr ||
                                qobject_cast<QAbstractItemView*>(control) != nullptr ||
                                qobject_cast<QPlainTextEdit*>(control) != nullptr;
        if (!is_control || !control->isVisible() || control->window() != &window)
            continue;
        if (qobject_cast<QComboBox*>(control->parentWidget()) != nullptr)
            continue; // the line edit of an editable drop-down
        // In a scroll area, the pupil scrolls to it: the area itself must be reachable.
        QWidget* reached = control;
        for (QWidget* up = control->parentWidget(); up != nullptr && up != &window; up = up->parentWidget()) {
            auto* area = qobject_cast<QScrollArea*>(up);
            if (area != nullptr && area->widget() != nullptr && area->widget()->isAncestorOf(control))
                reached = area->viewport();
        }
        const QRect where(reached->mapTo(&window, QPoint(0, 0)), reached->size());
        if (!inside.contains(where) || where.width() < 4 || where.height() < 4)
            return QStringLiteral("%1 (%2) at %3,%4 %5×%6 in a window of %7×%8")
                .arg(control->objectName(), QString::fromLatin1(control->metaObject()->className()))
                .arg(where.x())
                .arg(where.y())
                .arg(where.width())
                .arg(where.height())
                .arg(inside.width())
                .arg(inside.height());
    }
    return {};
}

// The window with its frame inside the screen, and at `defined` when that fits it.
void check_window(QWidget& window, QSize defined, const char* screen_name) {
    settle();
    const QRect screen = available(window);
    if (window.isMaximized()) {
        // Its borders may lie past the screen's edges (the window manager's way, and the frame the toolkit
        // reports may be the one of before): its content and its title bar are on it.
        for (int waited = 0; waited < 40 && !screen.contains(window.geometry()); ++waited)
            QTest::qWait(50);
        QVERIFY2(screen.contains(window.geometry()), screen_name);
        QVERIFY2(window.frameGeometry().top() >= screen.top() - 2, screen_name);
        const QString problem = unreachable_control(window);
        QVERIFY2(problem.isEmpty(),
                 qPrintable(QString::fromLatin1(screen_name) + QStringLiteral(": ") + problem));
        return;
    }
    // A window manager applies a size or a maximisation a moment later.
    for (int waited = 0; waited < 40 && !screen.contains(window.frameGeometry()); ++waited)
        QTest::qWait(50);
    const QRect frame = window.frameGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QStringLiteral("%1: frame %2,%3 %4×%5 outside %6×%7")
                                                    .arg(QString::fromLatin1(screen_name))
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())
                                                    .arg(screen.width())
                                                    .arg(screen.height())));
    const QMargins margins = window_fit::frame_margins(&window);
    if (defined.isValid()) {
        const bool fits = defined.width() + margins.left() + margins.right() <= screen.width() &&
                          defined.height() + margins.top() + margins.bottom() <= screen.height();
        if (fits)
            QCOMPARE(window.size(), defined);
        else // the largest that fits, one way or both
            QVERIFY(window.width() ==
                        std::min(defined.width(), screen.width() - margins.left() - margins.right()) ||
                    window.height() ==
                        std::min(defined.height(), screen.height() - margins.top() - margins.bottom()));
    }
    const QString problem = unreachable_control(window);
    QVERIFY2(problem.isEmpty(),
             qPrintable(QString::fromLatin1(screen_name) + QStringLiteral(": ") + problem));
}

void check_secondary(Plumaro& main, QWidget* window, const char* name) {
    if (window == nullptr)
        fail_test(QStringLiteral("%1 did not open").arg(QString::fromLatin1(name)));
    window->activateWindow();
    settle();
    const QRect frame = window->frameGeometry();
    const QRect screen = available(*window);
    QVERIFY2(screen.contains(frame), name);
    // Centred on the main window, unless that would put it off the screen (within what the window manager
    // draws around it, which is known only once the window is on screen).
    QRect centred = frame;
    centred.moveCenter(main.frameGeometry().center());
    if (screen.contains(centred)) {
        QVERIFY2(std::abs(frame.center().x() - main.frameGeometry().center().x()) <= 6, name);
        QVERIFY2(std::abs(frame.center().y() - main.frameGeometry().center().y()) <= 6, name);
    }
    const QString problem = unreachable_control(*window);
    QVERIFY2(problem.isEmpty(), qPrintable(QString::fromLatin1(name) + QStringLiteral(": ") + problem));
    window->close();
    settle();
}

std::string many_grades() {
    std::string notes = "[\n";
    for (int index = 0; index < 40; ++index)
        notes += std::string(index == 0 ? "" : ",\n") +
                 "  {\n    \"date\": \"05/03/2026\",\n    \"value\": " + std::to_string(index % 20) +
                 ".0,\n    \"scale\": 20,\n    \"subject\": \"" + (index % 3 == 0 ? "Maths" : "Anglais") +
                 "\"\n  }";
    return notes + "\n]";
}

} // namespace

class WindowFitTest : public QObject {
    Q_OBJECT

private slots:
    void the_screen_is_the_one_asked_for();
    void every_screen_fits();
    void secondary_windows_are_centred_and_inside();
    void a_window_moved_down_comes_back_with_its_title_bar_on_screen();
};

void WindowFitTest::the_screen_is_the_one_asked_for() {
    // Told by the test's launcher: "1366x768", "1280x720" or "1366x768@2".
    const QString wanted = qEnvironmentVariable("PLUMARO_TEST_SCREEN");
    if (wanted.isEmpty())
        QSKIP("no screen asked for: the platform's own");
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString size = wanted.section(QLatin1Char('@'), 0, 0);
    QCOMPARE(QStringLiteral("%1x%2").arg(screen->geometry().width()).arg(screen->geometry().height()), size);
    const double ratio =
        wanted.contains(QLatin1Char('@')) ? wanted.section(QLatin1Char('@'), 1).toDouble() : 1.0;
    QCOMPARE(screen->devicePixelRatio(), ratio);
}

void WindowFitTest::every_screen_fits() {
    TestHome home;
    home.add_account(pupil, "secret", /*tutorial_done=*/false);
    write_file(home.user_dir(pupil) / "notes.json", many_grades());
    auto window = home.start();
    check_window(*window, {450, 550}, "login");
    window->show_create_account();
    check_window(*window, {450, 550}, "account creation");
    window->show_login();
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    for (int page = 0; page < 3; ++page) {
        check_window(*window, {800, 600}, "tutorial");
        window->next_tutorial();
    }
    settle();
    for (int added = 0; added < 4; ++added)
        window->add_subject(); // rows below the fifth
    window->show_dashboard();
    check_window(*window, {900, 900}, "dashboard");
    // Resized by the pupil, or maximised: still inside.
    window->showMaximized();
    settle();
    check_window(*window, {}, "dashboard maximised");
    window->showNormal();
    settle();
    window->open_subject("Maths");
    check_window(*window, {}, "subject folder");
    window->show_gradebook();
    check_window(*window, {}, "gradebook");
    window->show_progress_chart();
    check_window(*window, {}, "chart");
    window->show_search();
    check_window(*window, {}, "search");
    window->open_bot();
    check_window(*window, {}, "chat");
    window->show_dashboard();
    check_window(*window, {900, 900}, "dashboard again");
}

void WindowFitTest::secondary_windows_are_centred_and_inside() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_file(home.user_dir(pupil) / "notes.json", many_grades());
    auto window = home.start();
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    const auto last = [&window](const char* name) {
        const auto windows =
            window->findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
        return windows.isEmpty() ? nullptr : windows.back();
    };
    window->show_settings();
    check_secondary(*window, last("settingsWindow"), "settings");
    write_file(home.home() / "fiche.txt", "fiche");
    window->open_import_window({QString::fromStdString((home.home() / "fiche.txt").string())});
    check_secondary(*window, last("importWindow"), "import");
    window->show_gradebook();
    window->add_grade_window();
    check_secondary(*window, last("addGradeWindow"), "add grade");
    window->simulate_grade_window();
    check_secondary(*window, last("addGradeWindow"), "simulate");
    window->edit_grade_window(window->notes_data.front());
    check_secondary(*window, last("addGradeWindow"), "edit");
    window->open_goal_window();
    check_secondary(*window, last("goalWindow"), "goal");
}

void WindowFitTest::a_window_moved_down_comes_back_with_its_title_bar_on_screen() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = home.start();
    const QRect screen = available(*window);
    window->move(screen.left() + 300, screen.top() + screen.height() / 2);
    settle();
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    check_window(*window, {900, 900}, "dashboard from a window lower down");
    QVERIFY(window->frameGeometry().top() >= screen.top());
}

PLUMARO_GUI_TEST_MAIN(WindowFitTest)
#include "test_window_fit.moc"
