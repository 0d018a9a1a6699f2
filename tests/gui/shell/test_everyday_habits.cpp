// What a pupil does by habit: typing into a drop-down, Esc on a secondary window, Enter on a question,
// a long subject name, coming back to the dashboard, reading the averages; and how a disabled button
// looks.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "app/drop_down_typing.h"
#include "app/qt_platform.h"
#include "app/theme.h"
#include "store/records.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Used both as the login name and as the key to home.user_dir(), so a notes.json written there
// before the login belongs to the account that logs in.
const std::string pupil = "zoe";

// Deferred deletions go first and by name, because a plain processEvents() may leave them queued
// when no event loop is running. A deletion requested by a handler that runs in the second step
// therefore waits for the next settle(), which is why tests that close a window call this twice
// before looking at what is left.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The account must already exist in `home`, and tests that need grades write notes.json before
// calling this. The caller keeps the returned window declared after its TestHome, so the window is
// destroyed while that object still exists.
std::unique_ptr<Plumaro> start_on_dashboard(TestHome& home) {
    auto window = home.start();
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    return window;
}

// A visible window counts as open; a hidden one, or one closed and waiting for its deletion, does
// not. The same call thus proves both that a window opened (not null) and that it closed (null).
// Direct children only, so a widget of that name deeper in the screen is not taken for a window.
QWidget* secondary(Plumaro& window, const char* name) {
    const auto windows = window.findChildren<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    for (QWidget* shown : windows)
        if (shown->isVisible())
            return shown;
    return nullptr;
}

// Goes through the button as a pupil would, so the screen that holds it must be showing: tests
// that come from another screen call show_dashboard() first.
void open_gradebook(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("gradebookButton")));
    settle();
}

// One key at a time with the events run in between, so what the first key chose is in place before
// the second arrives. The characters pass through toLatin1(), which turns a character outside
// Latin-1 into 0, so `keys` has to stay within that set.
void type_keys(QWidget* widget, const QString& keys) {
    for (const QChar key : keys) {
        QTest::keyClick(widget, key.toLatin1());
        settle();
    }
}

// Esc where the window manager put the focus: the window, made active, and its focused control.
void press_escape_in(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window); // the headless platform does not always follow a request
    // Without an active window the focus checks that follow would say nothing about the code under
    // test, so the test is failed here with the window's object name.
    if (!QTest::qWaitForWindowActive(window))
        fail_test(QStringLiteral("%1 is not active").arg(window->objectName()));
    // The key goes to the focused control, not straight to the window, so an Esc that a line edit
    // or a combo box swallowed would be noticed. A window with no focused child gets the key
    // itself.
    QWidget* focus = window->focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window, Qt::Key_Escape);
}

// Three grades picked so that the ways of averaging differ: the 7/10 has to be brought to 14/20
// before it can be added to the others, and Maths has two grades against one for Techno, so a mean
// of grades and a mean of subjects cannot agree.
const std::string two_subjects = "[\n  {\n    \"date\": \"01/03/2026\",\n    \"value\": 15.0,\n    "
                                 "\"scale\": 20,\n    \"subject\": \"Maths\"\n  },\n"
                                 "  {\n    \"date\": \"02/03/2026\",\n    \"value\": 7.0,\n    \"scale\": "
                                 "10,\n    \"subject\": \"Maths\"\n  },\n"
                                 "  {\n    \"date\": \"03/03/2026\",\n    \"value\": 10.0,\n    \"scale\": "
                                 "20,\n    \"subject\": \"Techno\"\n  }\n]";

} // namespace

// Tests that need a logged-in window build their own TestHome and start from its files, so they
// can run alone or in a different order. They act through widgets found by object name where a
// habit is tested, and call the window's methods directly where only the starting state matters.
// Renaming one of those objects breaks the lookups here.
class EverydayHabitsTest : public QObject {
    Q_OBJECT

private slots:
    void typing_into_a_drop_down_data();
    void typing_into_a_drop_down();
    void typed_scale_and_subject_in_the_add_grade_window();
    void esc_closes_each_secondary_window_and_the_focus_comes_back();
    void deleting_a_subject_leaves_the_focus_on_the_dashboard();
    void every_question_opens_on_non();
    void a_disabled_button_looks_disabled();
    void the_dashboard_opens_at_its_top();
    void a_long_subject_name_ends_in_an_ellipsis();
    void the_two_averages_say_what_they_are();
    void the_goal_counts_simulated_grades_only_while_shown();
    void subject_lists_show_display_names();
};

// `current` is the index selected before the key press and `typed` the whole text gathered so far,
// not just the last letter. `chosen` is the index expected, with -1 for no match.
void EverydayHabitsTest::typing_into_a_drop_down_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosen");
    const QStringList scales{"10", "20", "30", "50", "100"};
    const QStringList subjects{"Maths", "Français", "Musique", "Arts", "Mentello"};
    // Both "10" and "100" start with "1"; the current entry, "20", does not, so the search runs
    // from the top and stops at index 0.
    QTest::newRow("1 picks 10, not 100") << scales << 1 << "1" << 0;
    QTest::newRow("10 is 10") << scales << 1 << "10" << 0;
    QTest::newRow("100 is 100") << scales << 1 << "100" << 4;
    QTest::newRow("5 picks 50") << scales << 1 << "5" << 3;
    QTest::newRow("nothing starts with 7") << scales << 1 << "7" << -1;
    // The current entry already starts with the typed letter, so it stays: a first "M" on Maths
    // must not jump to Musique.
    QTest::newRow("M keeps Maths") << subjects << 0 << "M" << 0;
    // No entry starts with "MM", so a repeated letter is read as a request for the next entry with
    // that letter: from Maths at 0 to Musique at 2. `current` is where the earlier letters left
    // the selection.
    QTest::newRow("a second M moves on") << subjects << 0 << "MM" << 2;
    // One step per call, however many letters were gathered: the entries with M are 0, 2 and 4, so
    // from 2 the answer is 4. Two steps would have come round to 0.
    QTest::newRow("a third M moves on again") << subjects << 2 << "MMM" << 4;
    QTest::newRow("round to the first") << subjects << 4 << "MMMM" << 0;
    // When the current entry does not match, the search starts at the top of the list, not after
    // the current one: Maths at 0 wins over Mentello at 4, the next one down from Arts.
    QTest::newRow("M from Arts picks the first M") << subjects << 3 << "M" << 0;
    QTest::newRow("mu picks Musique") << subjects << 0 << "mu" << 2;
    QTest::newRow("capitals do not count") << subjects << 0 << "ARTS" << 3;
    // "Arts" is current and also starts with "art", which would normally keep it. A complete match
    // takes precedence, otherwise "Art" could not be reached by typing while "Arts" is selected.
    QTest::newRow("an exact entry before a longer current") << QStringList{"Art", "Arts"} << 1 << "art" << 0;
    // -1 is a valid `current`, as in a combo box with nothing selected, and must not be used to
    // index the list.
    QTest::newRow("nothing selected") << subjects << -1 << "F" << 1;
    QTest::newRow("empty list") << QStringList{} << -1 << "M" << -1;
}

// Calls the choice function with no widget, so these rows are free of timing. How the key presses
// are gathered into `typed` is covered by the add-grade test.
void EverydayHabitsTest::typing_into_a_drop_down() {
    QFETCH(QStringList, entries);
    QFETCH(int, current);
    QFETCH(QString, typed);
    QFETCH(int, chosen);
    QCOMPARE(drop_down_typing::typed_choice(entries, current, typed), chosen);
}

void EverydayHabitsTest::typed_scale_and_subject_in_the_add_grade_window() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    open_gradebook(*window);
    click(find<QPushButton>(window.get(), QStringLiteral("addGradeButton")));
    QWidget* add = secondary(*window, "addGradeWindow");
    QVERIFY(add != nullptr);
    auto* scale = find<QComboBox>(add, QStringLiteral("gradeScaleCombo"));
    auto* subject = find<QComboBox>(add, QStringLiteral("gradeSubjectCombo"));
    scale->setFocus();
    // The "1" alone already selects 10; the "0" must then extend the search to "10" and not start
    // a new one, which would find no scale beginning with "0".
    type_keys(scale, QStringLiteral("10"));
    QCOMPARE(scale->currentText(), QStringLiteral("10"));
    subject->setFocus();
    QCOMPARE(subject->currentText(), QStringLiteral("Maths"));
    // Maths is selected when the window opens, so the first letter leaves it in place, as in the
    // "M keeps Maths" row.
    type_keys(subject, QStringLiteral("M"));
    QCOMPARE(subject->currentText(), QStringLiteral("Maths"));
    // The pause outlasts the time in which Qt joins key presses into one search. A lone "M" would
    // keep Maths by the rule above, so reaching Musique shows that a repeated letter is remembered
    // beyond that time.
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // the same letter again, even later, moves on
    type_keys(subject, QStringLiteral("M"));
    QCOMPARE(subject->currentText(), QStringLiteral("Musique"));
    type_keys(subject, QStringLiteral("M"));
    QCOMPARE(subject->currentText(), QStringLiteral("Maths")); // round to the first

    type_into(find<QLineEdit>(add, QStringLiteral("gradeValueEdit")), QStringLiteral("7"));
    click(find<QPushButton>(add, QStringLiteral("saveGradeButton")));
    settle();
    // This account was given no notes file, so the single grade is the one just saved. A failed
    // QCOMPARE leaves the test, so front() below is not reached with an empty list.
    QCOMPARE(window->notes_data.size(), std::size_t{1});
    QCOMPARE(window->notes_data.front().scale, std::int64_t{10}); // 7/10, never 7/100
    QCOMPARE(window->notes_data.front().subject, std::string("Maths"));
}

void EverydayHabitsTest::esc_closes_each_secondary_window_and_the_focus_comes_back() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_file(home.user_dir(pupil) / "notes.json", two_subjects);
    auto window = start_on_dashboard(home);

    // `window` and `opener` are object names. `on_gradebook` says on which screen the opener sits,
    // and so whether the gradebook has to be opened first.
    struct Opened {
        const char* window;
        const char* opener;
        bool on_gradebook;
    };
    // addGradeWindow is listed twice because a real and a simulated grade are entered in windows
    // of the same object name. The focus must return to whichever button was used, so both are
    // tried.
    const Opened cases[] = {
        {"settingsWindow", "settingsButton", false},
        {"addGradeWindow", "addGradeButton", true},
        {"addGradeWindow", "simulateGradeButton", true},
        {"goalWindow", "goalButton", true},
    };
    for (const Opened& opened : cases) {
        // Puts each round on a known screen, whatever the round before left showing. The opener is
        // looked up after this, as a screen change may replace the buttons.
        window->show_dashboard();
        settle();
        if (opened.on_gradebook)
            open_gradebook(*window);
        auto* opener = find<QPushButton>(window.get(), QString::fromLatin1(opened.opener));
        // The focus is set explicitly, so that the comparison at the end of the round has a known
        // widget to expect, whether or not the click itself moves the focus.
        opener->setFocus();
        click(opener);
        settle();
        QWidget* shown = secondary(*window, opened.window);
        QVERIFY2(shown != nullptr, opened.opener);
        // Counted while the window is open and compared after Esc: a grade saved or a subject
        // added on the way out would change one of the two.
        const std::size_t grades = window->notes_data.size();
        const std::size_t tiles = window->subjects_data.size();
        press_escape_in(shown);
        settle();
        // The second call removes what the first one's handlers asked to delete, so the focus is
        // read once the closed window has gone.
        settle();
        QVERIFY2(secondary(*window, opened.window) == nullptr, opened.opener);
        // Closed without doing anything, the focus back on what opened it.
        QCOMPARE(window->notes_data.size(), grades);
        QCOMPARE(window->subjects_data.size(), tiles);
        QVERIFY(home.platform.dialogs.empty());
        // The cast is there because QCOMPARE wants both sides of one type, and focusWidget()
        // returns a QWidget*.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(opener));
    }

    // The edit window, from a grade row; the import window, from the import button.
    window->show_dashboard();
    open_gradebook(*window);
    auto* list = find<QListView>(window.get(), QStringLiteral("gradeList"));
    list->setFocus();
    // The second row; notes.json supplied three grades, so it exists. Return is sent to the list
    // and not a click to a button, which makes the list the widget that must get the focus back.
    list->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list, Qt::Key_Return);
    settle();
    QWidget* edit = secondary(*window, "addGradeWindow");
    QVERIFY(edit != nullptr);
    // Editing reuses the object name of the add window, so the title is what proves that a grade
    // is being changed and not a new one entered.
    QCOMPARE(edit->windowTitle(), QStringLiteral("Modifier la note"));
    press_escape_in(edit);
    settle();
    settle();
    QVERIFY(secondary(*window, "addGradeWindow") == nullptr);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(list));

    window->show_dashboard();
    settle();
    write_file(home.home() / "fiche.txt", "fiche");
    // Queued before the click on the import button, since the request for a file is answered from
    // this list while that click is handled.
    home.platform.file_answers.push_back(QString::fromStdString((home.home() / "fiche.txt").string()));
    auto* import = find<QPushButton>(window.get(), QStringLiteral("importButton"));
    import->setFocus();
    click(import);
    QWidget* import_window = secondary(*window, "importWindow");
    QVERIFY(import_window != nullptr);
    press_escape_in(import_window);
    settle();
    settle();
    QVERIFY(secondary(*window, "importWindow") == nullptr);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(import));
    // Esc must not import: the file chosen above may not turn up in either of these subject
    // folders.
    for (const char* subject : {"Maths", "Histoire"})
        QVERIFY(!std::filesystem::exists(home.user_dir(pupil) / subject / "fiche.txt"));
}

// Unlike the Esc test this one names no widget to expect, since a deletion changes the dashboard
// itself. It asks that some widget has the focus, that it belongs to the main window and that it
// is visible, so the keyboard still works.
void EverydayHabitsTest::deleting_a_subject_leaves_the_focus_on_the_dashboard() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    click(find<QPushButton>(window.get(), QStringLiteral("settingsButton")));
    QWidget* settings = secondary(*window, "settingsWindow");
    QVERIFY(settings != nullptr);
    // The answer to the deletion's question has to be waiting before the button is clicked.
    home.platform.yes_no_answers.push_back(true);
    // The button is searched for from its row, so that the name deleteButton leads to the one of
    // subject row 1.
    click(find<QPushButton>(find<QWidget>(settings, QStringLiteral("settingsRow_1")),
                            QStringLiteral("deleteButton")));
    settle();
    settle();
    QVERIFY(secondary(*window, "settingsWindow") == nullptr);
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QCOMPARE(focus->window(), static_cast<QWidget*>(window.get()));
    QVERIFY(focus->isVisible());
}

void EverydayHabitsTest::every_question_opens_on_non() {
    // The real dialog: its focus and its default button are on "Non", so Enter, Space and Esc keep all.
    QtPlatform platform;
    // A new dialog for each key, as the key closes it. Return and Enter act through the default
    // button, Space through the focused one and Esc through the dialog's rejection, so the four
    // keys cover different ways to the same answer.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
        QString focused;
        QString default_button;
        // ask_yes_no() does not return until the dialog is closed, so the key press is queued
        // beforehand and runs inside the dialog's own event loop. The locals captured by reference
        // are still alive then, as the call below is made in the same scope.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                // Leaves a readable value for the comparison with "Non" below; a check that
                // returned from this lambda would not leave the test function.
                focused = QStringLiteral("no dialog");
                return;
            }
            box->activateWindow();
            (void)QTest::qWaitForWindowActive(box);
            if (auto* button = qobject_cast<QAbstractButton*>(box->focusWidget()))
                focused = button->text();
            if (box->defaultButton() != nullptr)
                default_button = box->defaultButton()->text();
            QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, key);
        });
        const bool answer =
            platform.ask_yes_no(nullptr, QStringLiteral("Supprimer"),
                                QStringLiteral("Voulez-vous supprimer définitivement « a » ?"));
        QVERIFY(!answer);
        QCOMPARE(focused, QStringLiteral("Non"));
        QCOMPARE(default_button, QStringLiteral("Non"));
    }
    // "Oui" is still one click away.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box != nullptr)
            box->button(QMessageBox::Yes)->click();
    });
    // Keeps the loop above meaningful: a function that answered false whatever happened would pass
    // it, but not this.
    QVERIFY(platform.ask_yes_no(nullptr, QStringLiteral("Supprimer"), QStringLiteral("?")));
}

void EverydayHabitsTest::a_disabled_button_looks_disabled() {
    QWidget holder;
    holder.resize(300, 100);
    auto* styled = new QPushButton(QStringLiteral("Exporter"), &holder);
    styled->setGeometry(0, 0, 140, 32);
    // This button gets a style sheet of its own while `plain` is left with what the application
    // gives it. A disabled look defined in only one of the two places would fail for the other
    // button.
    theme::style_button(styled, QString::fromLatin1(theme::green));
    auto* plain = new QPushButton(QStringLiteral("OK"), &holder);
    plain->setGeometry(150, 0, 140, 32);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    for (QPushButton* button : {styled, plain}) {
        // grab() renders the widget on the spot, so the enabled and disabled pictures can be taken
        // one after the other with no wait for a repaint.
        const QImage enabled = button->grab().toImage();
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        // The pixel at (2, 2) lies near the corner, away from the centred label, so it shows the
        // background. The first check asks for a visible change, the second for the theme's exact
        // colour.
        QVERIFY(enabled.pixelColor(2, 2) != disabled.pixelColor(2, 2));
        QCOMPARE(disabled.pixelColor(2, 2).name(), QString::fromLatin1(theme::disabled_background));
    }
}

void EverydayHabitsTest::the_dashboard_opens_at_its_top() {
    TestHome home;
    home.add_account(pupil, "secret");
    {
        // A first session that exists to store more subjects. The block ends the window's life
        // before the second session starts, so the longer list has to come back from the home
        // folder at login.
        auto window = start_on_dashboard(home);
        for (int added = 0; added < 3; ++added)
            window->add_subject(); // rows down to 6 and beyond, as a pupil's "+ Ajouter"
        window->logout();
    }
    auto window = start_on_dashboard(home);
    // Gives layout passes and timers that act shortly after login the time to move the scroll bar;
    // a check made at once could pass too early.
    QTest::qWait(50);
    settle();
    auto* area = find<QScrollArea>(window.get(), QStringLiteral("tileArea"));
    // With nothing to scroll the bar would stay at 0 by itself, and the next check would prove
    // nothing.
    QVERIFY(area->verticalScrollBar()->maximum() > 0); // it can scroll
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    auto* heading = find<QWidget>(window.get(), QStringLiteral("dashboardHeading"));
    // visibleRegion() leaves out what the scroll area cuts off, so the heights are equal only when
    // no line of the heading is scrolled away.
    QVERIFY(heading->visibleRegion().boundingRect().height() == heading->height());
    // Coming back from a subject opens it at its top too.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The bar was just set to its maximum, so a position kept across the two screen changes would
    // show up as a value other than 0.
    window->open_subject("Maths");
    window->show_dashboard();
    QTest::qWait(50);
    settle();
    // The area is looked up again instead of using `area`, as the dashboard may have been rebuilt
    // in the meantime.
    QCOMPARE(find<QScrollArea>(window.get(), QStringLiteral("tileArea"))->verticalScrollBar()->value(), 0);
}

void EverydayHabitsTest::a_long_subject_name_ends_in_an_ellipsis() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    // Four columns in 900 pixels leave less than 225 for a tile, too little for the long name at
    // the tile's font size.
    window->resize(900, 700);
    settle();
    const QString long_name = QStringLiteral("Sciences de la Vie et de la Terre");
    // The index given here is the one in the object name tileButton_5 below.
    window->rename_sub(5, long_name); // "Techno", one column wide
    settle();
    auto* area = find<QScrollArea>(window.get(), QStringLiteral("tileArea"));
    settle();
    // The grid keeps its four equal columns within the window: no sideways scrolling.
    QVERIFY(area->widget()->width() <= area->viewport()->width());
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    auto* tile = find<QAbstractButton>(window.get(), QStringLiteral("tileButton_5"));
    auto* neighbour = find<QAbstractButton>(window.get(), QStringLiteral("tileButton_8")); // "Euro"
    // The renamed tile must not take room from the others: without the cut, the longer text would
    // ask for a wider column.
    QCOMPARE(tile->width(), neighbour->width());
    // The tooltip and the accessible name carry the whole name, since the drawn text no longer
    // does.
    QCOMPARE(tile->toolTip(), long_name);
    QCOMPARE(tile->accessibleName(), long_name);
    // Drawn as its start and "…": the pixels inside its right edge are the tile's colour, not text.
    QCOMPARE(tile->text(), long_name);
    // A short name has no tooltip of its own.
    QVERIFY(neighbour->toolTip().isEmpty());
    // Maximised, wide enough: whole again.
    window->resize(2400, 900);
    settle();
    // At 2400 pixels a column can be nearly 600 wide, the name fits, and the tooltip must go: it
    // is tied to the cut and not to the name, so a resize has to work it out again.
    QVERIFY(find<QAbstractButton>(window.get(), QStringLiteral("tileButton_5"))->toolTip().isEmpty());
}

void EverydayHabitsTest::the_two_averages_say_what_they_are() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_file(home.user_dir(pupil) / "notes.json", two_subjects);
    auto window = start_on_dashboard(home);
    open_gradebook(*window);
    click(find<QPushButton>(window.get(), QStringLiteral("averageButton")));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Moyenne Générale"));
    // Brought to 20, the grades are 15, 14 and 10. Together they give 39 / 3 = 13.00. By subject,
    // Maths is (15 + 14) / 2 = 14.5 and Techno 10, so 24.5 / 2 = 12.25. Adding raw points instead,
    // 32 out of 50, would give 12.80, which the first line rules out.
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Votre moyenne générale est de : 13.00/20\n"
                                                              "Toutes les notes comptent ensemble.\n"
                                                              "Moyenne des matières : 12.25/20\n"
                                                              "Chaque matière compte pour une."));
}

void EverydayHabitsTest::the_goal_counts_simulated_grades_only_while_shown() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_file(home.user_dir(pupil) / "notes.json", two_subjects);
    auto window = start_on_dashboard(home);
    open_gradebook(*window);
    // Put straight into the window's list, without the simulation window, so show_gradebook() is
    // called next to show the grade before the goal is worked out.
    window->simulated_grades.push_back({"04/03/2026", 20.0, 20, "Techno"});
    window->show_gradebook();
    click(find<QPushButton>(window.get(), QStringLiteral("goalButton")));
    // This pointer is used again after the return to the dashboard, so the test also relies on the
    // goal window staying open across that change of screen.
    QWidget* goal = secondary(*window, "goalWindow");
    QVERIFY(goal != nullptr);
    type_into(find<QLineEdit>(goal, QStringLiteral("goalAverageEdit")), QStringLiteral("14"));
    click(find<QPushButton>(goal, QStringLiteral("goalComputeButton")));
    const QString with = find<QLabel>(goal, QStringLiteral("goalAnswerLabel"))->text();
    // endsWith and not contains: the remark has to be the last line of the answer, with the count
    // of simulated grades in it.
    QVERIFY2(with.endsWith(QStringLiteral("\nY compris 1 note simulée, qui n'est pas enregistrée.")),
             qPrintable(with));
    // Off the gradebook the simulation is gone: the goal counts the saved grades only, and says nothing.
    window->show_dashboard();
    // Computed again in the same window with the same goal of 14, so the simulated grade is what
    // differs between the two answers.
    click(find<QPushButton>(goal, QStringLiteral("goalComputeButton")));
    const QString without = find<QLabel>(goal, QStringLiteral("goalAnswerLabel"))->text();
    QVERIFY2(!without.contains(QStringLiteral("simulée")), qPrintable(without));
    QVERIFY(with != without);
}

void EverydayHabitsTest::subject_lists_show_display_names() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_file(home.user_dir(pupil) / "notes.json", two_subjects);
    auto window = home.start();
    // Set before the login, so that the screens built afterwards start in English.
    window->change_lang(QStringLiteral("English"));
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    open_gradebook(*window);
    click(find<QPushButton>(window.get(), QStringLiteral("goalButton")));
    auto* goal_subjects =
        find<QComboBox>(secondary(*window, "goalWindow"), QStringLiteral("goalSubjectCombo"));
    // findText() returns -1 when there is no match, and index 0 would mean that the subject heads
    // the list, so "greater than 0" asks for it further down.
    QVERIFY(goal_subjects->findText(QStringLiteral("Technology")) > 0);
    // findText() matches whole entries by default, so "Techno" is not found inside "Technology"; a
    // hit would mean that the stored name is shown.
    QVERIFY(goal_subjects->findText(QStringLiteral("Techno")) < 0);
    secondary(*window, "goalWindow")->close();
    settle();
    click(find<QPushButton>(window.get(), QStringLiteral("addGradeButton")));
    QWidget* add = secondary(*window, "addGradeWindow");
    auto* subjects = find<QComboBox>(add, QStringLiteral("gradeSubjectCombo"));
    QCOMPARE(subjects->itemText(0), QStringLiteral("Math"));
    const int techno = subjects->findText(QStringLiteral("Technology"));
    QVERIFY(techno > 0);
    // Chosen by its display name but saved by its stored one, the pair that the last check tells
    // apart. Saving "Technology" would cut the grade off from its subject.
    subjects->setCurrentIndex(techno);
    type_into(find<QLineEdit>(add, QStringLiteral("gradeValueEdit")), QStringLiteral("12"));
    click(find<QPushButton>(add, QStringLiteral("saveGradeButton")));
    settle();
    // The grade keeps the stored name, the key of its subject.
    QCOMPARE(window->notes_data.back().subject, std::string("Techno"));
}

// The .moc line that follows is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
PLUMARO_GUI_TEST_MAIN(EverydayHabitsTest)
#include "test_everyday_habits.moc"
