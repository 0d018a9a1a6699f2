// Everything by keyboard: the control each screen and window starts on, Enter and Space on buttons, the
// tiles by Tab and the arrow keys, Delete on a grade or a file, Esc for "←", Enter in the add-grade
// window and in a settings row, the chat input after "Effacer", and the focus ring and its contrast.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/accessibility.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// Objects released with deleteLater() stay alive until their DeferredDelete event runs, and
// processEvents() alone does not run it here, as the tests never enter an event loop of their own.
// Sending those events first destroys widgets of a screen just left, so that findChild() cannot
// return them; processEvents() then handles the focus changes and repaints that follow. A deletion
// asked for during that second step waits for the next settle().
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A real key press and release delivered to the focused control of the active window.
void press(Qt::Key key) {
    // The key goes to whatever holds the focus at this moment, so a test proves where the focus is
    // as well as what the key does. With no focused control the press is dropped with a warning,
    // and the test's next check has to catch it.
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) {
        qWarning("no focused control for a key press");
        return;
    }
    QTest::keyClick(target, key);
    // Settling here lets a screen change caused by the key finish before the caller looks at it.
    // Widget pointers taken before a press may therefore be dangling after it; the tests look the
    // widget up again when its screen is rebuilt.
    settle();
}

// QApplication::focusWidget() knows only the active window, so this gives an empty string when no
// window of the application is active as well as when nothing has the focus. Comparing with an
// expected name fails in both cases.
QString focused_name() {
    settle();
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// The secondary window of that name, made the active one as the desktop would on opening it.
QWidget* active_window(Plumaro& window, const char* name) {
    // Only direct children are searched, so a control of that name deeper in a screen is not taken
    // for the window. The result is null when the window was not opened, which callers check
    // before using it.
    auto* secondary = window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    if (secondary != nullptr) {
        secondary->activateWindow();
        // A window that does not become active only gives a warning here; what fails is the later
        // check on the focus.
        if (!QTest::qWaitForWindowActive(secondary))
            qWarning("%s did not become active", name);
        settle();
    }
    return secondary;
}

// Keyboard tests need an active window, since without one QApplication::focusWidget() is null and
// press() has nothing to send to. The tests declare their TestHome before the window, so the
// window is destroyed first and the home outlives it.
std::unique_ptr<Plumaro> start_active(TestHome& home) {
    auto window = home.start();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
    return window;
}

// The account must exist before the window starts and logs in. The final settle() removes what is
// left of the login screen, and tests rely on the focus then being on the first tile.
std::unique_ptr<Plumaro> start_on_dashboard(TestHome& home) {
    home.add_account("zoe", "secret");
    auto window = start_active(home);
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    settle();
    return window;
}

// Null until a ring exists, so callers must tell "no ring yet" from "ring hidden".
QWidget* focus_ring(QWidget* window) {
    return window->findChild<QWidget*>(QStringLiteral("focusRing"));
}

} // namespace

// Each test builds its own TestHome and window, so files, grades and focus never carry over and
// the slots can run alone or in any order. The usual path is start_on_dashboard(), then press() or
// type_into() on the focused control, then checks on focused_name(), on the window's data and on
// the files in the pupil's folder. Slots ending in _data supply the rows that the slot of the same
// name reads with QFETCH.
class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void first_useful_control_data();
    void first_useful_control();
    void enter_and_space_press_buttons_data();
    void enter_and_space_press_buttons();
    void tiles_by_tab_and_arrows();
    void grade_deleted_by_keyboard();
    void file_opened_and_deleted_by_keyboard();
    void escape_does_what_back_does_data();
    void escape_does_what_back_does();
    void enter_in_the_add_grade_window_saves();
    void enter_in_a_settings_row_renames();
    void chat_input_has_the_focus_after_clearing();
    void focus_ring_stands_out();
    void eye_says_what_it_does_next();
};

// The "screen" text must match a branch of first_useful_control(): an unknown one opens nothing
// and leaves the dashboard on show. Screens with a list have two rows, because the expected
// control depends on the content: the first entry's button or the grade list when there is
// something to act on, otherwise "backButton" or "addGradeButton".
void KeyboardTest::first_useful_control_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("focused");
    QTest::newRow("login") << "login"
                           << "userEdit";
    QTest::newRow("sign-up") << "sign-up"
                             << "newUserEdit";
    QTest::newRow("tutorial") << "tutorial"
                              << "tutorialNextButton";
    QTest::newRow("tutorial, last page") << "tutorial-last"
                                         << "tutorialAccessButton";
    QTest::newRow("dashboard") << "dashboard"
                               << "tileButton_0";
    QTest::newRow("subject with files") << "subject"
                                        << "openButton";
    QTest::newRow("empty subject") << "subject-empty"
                                   << "backButton";
    QTest::newRow("gradebook with grades") << "gradebook"
                                           << "gradeList";
    QTest::newRow("empty gradebook") << "gradebook-empty"
                                     << "addGradeButton";
    QTest::newRow("chat") << "chat"
                          << "chatInput";
    QTest::newRow("settings window") << "settings"
                                     << "nameEdit";
    QTest::newRow("add-grade window") << "add-grade"
                                      << "gradeValueEdit";
    QTest::newRow("import window") << "import"
                                   << "importTarget_0";
}

void KeyboardTest::first_useful_control() {
    QFETCH(QString, screen);
    QFETCH(QString, focused);
    TestHome home;
    auto window = start_on_dashboard(home);
    // Histoire gets a file and Maths stays empty, which makes the difference between the "subject"
    // and "subject-empty" rows.
    write_file(home.user_dir("zoe") / "Histoire" / "devoir.pdf", "%PDF");
    QWidget* shown = window.get();
    if (screen == QStringLiteral("login")) {
        window->show_login();
    } else if (screen == QStringLiteral("sign-up")) {
        window->show_create_account();
    } else if (screen == QStringLiteral("tutorial")) {
        window->show_tutorial();
    } else if (screen == QStringLiteral("tutorial-last")) {
        // Sets the page directly instead of pressing through the earlier ones;
        // show_tutorial_page() then draws the page held in tutorial_page.
        window->tutorial_page = 2;
        window->show_tutorial_page();
    } else if (screen == QStringLiteral("dashboard")) {
        window->show_dashboard();
    } else if (screen == QStringLiteral("subject")) {
        window->open_subject("Histoire");
    } else if (screen == QStringLiteral("subject-empty")) {
        window->open_subject("Maths");
    } else if (screen == QStringLiteral("gradebook")) {
        // The grade is put in memory only, which is enough for this row because the screen is
        // built from notes_data.
        window->notes_data = {{"05/03/2026", 15.0, 20, "Maths"}};
        window->show_gradebook();
    } else if (screen == QStringLiteral("gradebook-empty")) {
        window->show_gradebook();
    } else if (screen == QStringLiteral("chat")) {
        window->open_bot();
    } else if (screen == QStringLiteral("settings")) {
        window->show_settings();
        shown = active_window(*window, "settingsWindow");
    } else if (screen == QStringLiteral("add-grade")) {
        window->add_grade_window();
        shown = active_window(*window, "addGradeWindow");
    } else if (screen == QStringLiteral("import")) {
        // The answer has to be queued before import_file() asks for a file, since the call opens
        // the target window straight away. The row stops at that window, so nothing is copied.
        home.platform.file_answers.push_back(QString::fromStdString((home.home() / "a.txt").string()));
        window->import_file();
        shown = active_window(*window, "importWindow");
    }
    settle();
    QVERIFY(shown != nullptr);
    QVERIFY(shown->focusWidget() != nullptr);
    // Asks the shown window for its own focus widget, which Qt keeps per window, so the check does
    // not depend on the desktop having made that window active.
    QCOMPARE(shown->focusWidget()->objectName(), focused);
    // The settings window has a row per subject, so the object name alone does not say which field
    // has the focus; its text shows that it is the one for Maths.
    if (screen == QStringLiteral("settings"))
        QCOMPARE(qobject_cast<QLineEdit*>(shown->focusWidget())->text(), QStringLiteral("Maths"));
}

// Qt has separate codes for the main Enter key (Key_Return) and the keypad's (Key_Enter), so
// handling one does not cover the other. Outside a dialog, a QPushButton by default clicks on
// Space but not on Enter, which is why Enter needs rows of its own.
void KeyboardTest::enter_and_space_press_buttons_data() {
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Enter of the keypad") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

// One walk through three screens, where every step starts on the screen the previous press opened:
// dashboard to gradebook, its average dialog, back to the dashboard, then into Maths. A failure
// early on stops the rest.
void KeyboardTest::enter_and_space_press_buttons() {
    QFETCH(int, key);
    TestHome home;
    auto window = start_on_dashboard(home);
    // A side-bar button, a tile, and a screen's own button, each reached by keyboard.
    find<QPushButton>(window.get(), QStringLiteral("gradebookButton"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("gradebookHeading")) != nullptr);

    find<QPushButton>(window.get(), QStringLiteral("averageButton"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Moyenne"));

    find<QPushButton>(window.get(), QStringLiteral("backButton"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key));
    QCOMPARE(focused_name(), QStringLiteral("tileButton_0"));
    // No setFocus() here: the key acts on the tile that received the focus on returning to the
    // dashboard, so this also proves that the focus is usable and not just reported.
    press(Qt::Key(key));
    auto* heading = window->findChild<QLabel*>(QStringLiteral("subjectHeading"));
    QVERIFY(heading != nullptr);
    QCOMPARE(heading->text(), QStringLiteral("Maths"));
}

// Tile numbers follow the order of the default subjects, from 0 for Maths to 9 for Mentello. Tab
// follows that order, while the arrows go by position on the grid: from Anglais (2), Down reaches
// Géographie (4) below it and not Histoire (3), the next in order.
void KeyboardTest::tiles_by_tab_and_arrows() {
    TestHome home;
    auto window = start_on_dashboard(home);
    // Default tiles: Maths (rows 1-2, columns 0-1), Français and Anglais (columns 2-3), Histoire and
    // Géographie (row 3), Techno, Arts, Musique, Euro (row 4), Mentello (rows 5-6, the four columns).
    QCOMPARE(focused_name(), QStringLiteral("tileButton_0"));
    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_1"));
    press(Qt::Key_Down);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_2"));
    press(Qt::Key_Down);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_4"));
    press(Qt::Key_Left);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_3"));
    press(Qt::Key_Up);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_0"));
    press(Qt::Key_Left); // nothing further left: the focus stays
    QCOMPARE(focused_name(), QStringLiteral("tileButton_0"));
    press(Qt::Key_Right);
    // Maths is two rows high with Français and Anglais both beside it, so either is a correct
    // neighbour on the right.
    QVERIFY(focused_name() == QStringLiteral("tileButton_1") ||
            focused_name() == QStringLiteral("tileButton_2"));
    // Redrawing the dashboard puts the focus back on tile 0, whichever tile the previous step
    // chose. From there the keys go 0, 3 (Histoire), 5 (Techno), 6 (Arts), 7 (Musique). Two tiles
    // lie below Histoire, and the end result shows that Down takes the left one: from Arts, the
    // two presses on Right would have ended on 8.
    window->show_dashboard();
    settle();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
        press(key);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_7")); // Musique
    press(Qt::Key_Down);
    QCOMPARE(focused_name(), QStringLiteral("tileButton_9")); // Mentello, below the whole row
    press(Qt::Key_Return);
    QVERIFY(window->entry_bot != nullptr);
}

// The list groups grades by subject, so its rows do not follow notes_data: row 2 is notes_data[2]
// (Maths, 09/03) and row 4 is notes_data[1] (Anglais, 06/03). The dates checked after Delete would
// reveal a row number wrongly used as an index into the data.
void KeyboardTest::grade_deleted_by_keyboard() {
    TestHome home;
    auto window = start_on_dashboard(home);
    window->notes_data = {{"05/03/2026", 15.0, 20, "Maths"},
                          {"06/03/2026", 12.5, 20, "Anglais"},
                          {"09/03/2026", 7.0, 10, "Maths"}};
    // Saves the starting grades, so that the later comparison with the file begins from equal
    // contents on both sides.
    window->save_user_notes();
    window->show_gradebook();
    QCOMPARE(focused_name(), QStringLiteral("gradeList"));
    auto* list = find<QListView>(window.get(), QStringLiteral("gradeList"));
    // Rows: Maths, 05/03, 09/03, Anglais, 06/03. Down skips the heading.
    QCOMPARE(list->currentIndex().row(), 1);
    press(Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 2);
    press(Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 4);
    press(Qt::Key_Up);
    press(Qt::Key_Delete); // the Maths grade of 09/03
    QCOMPARE(window->notes_data.size(), std::size_t(2));
    QCOMPARE(window->notes_data[1].date, std::string("06/03/2026"));
    // Reading the file back shows that Delete also saves, and does not only change the grades in
    // memory.
    QCOMPARE(store::read_user_notes(home.user_dir("zoe")).value, window->notes_data);

    // The focus is back on the new list, on the grade that took the deleted one's place.
    QCOMPARE(focused_name(), QStringLiteral("gradeList"));
    // The list was rebuilt by the deletion, so the old pointer must not be used. The rows are now
    // Maths, 05/03, Anglais, 06/03, and the current one is row 3: the grade that followed, with
    // the heading skipped.
    list = find<QListView>(window.get(), QStringLiteral("gradeList"));
    QCOMPARE(list->currentIndex().data().toString(), QStringLiteral("06/03/2026 | Note: 12.5/20"));
    // The first press removes 06/03, the last row, and the focus must fall back to 05/03 for the
    // second press to remove that too. With no grade left there is no list to focus, so the add
    // button takes over.
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    QVERIFY(window->notes_data.empty());
    QCOMPARE(focused_name(), QStringLiteral("addGradeButton"));
}

// The names on screen are read as first, second and third instead of being assumed, so the test
// holds whatever order the files are listed in.
void KeyboardTest::file_opened_and_deleted_by_keyboard() {
    TestHome home;
    auto window = start_on_dashboard(home);
    const fs::path folder = home.user_dir("zoe") / "Histoire";
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        write_file(folder / name, name);
    window->open_subject("Histoire");
    settle();
    // The entry name is a property of the row, the parent of its buttons, so this works from any
    // button of a row. It must be called while something has the focus, as the pointer is used
    // unchecked.
    const auto shown_entry = [] {
        return QApplication::focusWidget()->parentWidget()->property("entryName").toString();
    };
    QCOMPARE(focused_name(), QStringLiteral("openButton"));
    const QString first = shown_entry();
    press(Qt::Key_Return);
    QCOMPARE(home.platform.opened.size(), 1);
    QVERIFY(home.platform.opened.front().endsWith(first));

    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("deleteButton"));
    QCOMPARE(shown_entry(), first);
    // The next row's buttons, left to right: "Renommer", "Déplacer vers…", "Ouvrir", "X".
    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("renameButton"));
    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("moveButton"));
    press(Qt::Key_Tab);
    QCOMPARE(focused_name(), QStringLiteral("openButton"));
    const QString second = shown_entry();
    QVERIFY(second != first);
    // The spoken name includes the file name; otherwise the "Ouvrir" buttons of different rows
    // would sound the same.
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Ouvrir ") + second);

    press(Qt::Key_Delete); // on "Ouvrir": does what the row's "X" does
    QVERIFY(!fs::exists(folder / second.toStdString()));
    QVERIFY(fs::exists(folder / first.toStdString()));
    // The focus stays on the list, at the same place.
    QCOMPARE(focused_name(), QStringLiteral("openButton"));
    // With the second file gone, the third has moved up into its place. Being different from both
    // earlier names, it must be the last of the three files.
    const QString third = shown_entry();
    QVERIFY(third != first && third != second);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Supprimer ") + third);
    press(Qt::Key_Space);
    QVERIFY(!fs::exists(folder / third.toStdString()));
    QCOMPARE(shown_entry(), first); // the last row went: the focus is on the one before
}

// "landing" is the heading of the screen Esc must lead to. Sign-up is the odd one out, as it goes
// back to the login screen and not to the dashboard.
void KeyboardTest::escape_does_what_back_does_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("landing");
    QTest::newRow("subject") << "subject"
                             << "dashboardHeading";
    QTest::newRow("gradebook") << "gradebook"
                               << "dashboardHeading";
    QTest::newRow("chat, typing a question") << "chat"
                                             << "dashboardHeading";
    QTest::newRow("sign-up") << "sign-up"
                             << "loginHeading";
}

void KeyboardTest::escape_does_what_back_does() {
    QFETCH(QString, screen);
    QFETCH(QString, landing);
    TestHome home;
    auto window = start_on_dashboard(home);
    if (screen == QStringLiteral("subject"))
        window->open_subject("Maths");
    else if (screen == QStringLiteral("gradebook"))
        window->show_gradebook();
    else if (screen == QStringLiteral("chat"))
        window->open_bot();
    else
        window->show_create_account();
    // Matters for the final check: a dashboard heading still awaiting deletion could be found by
    // findChild() and make the test pass without Esc having done anything.
    settle();
    // Leaves an unsent question in the input, so that Esc is tried while text is being typed and
    // not only on an empty field.
    if (screen == QStringLiteral("chat"))
        type_into(window->entry_bot, QStringLiteral("15*7"));
    press(Qt::Key_Escape);
    QVERIFY(window->findChild<QWidget*>(landing) != nullptr);
}

// Enter is tried from the value field and from both drop-downs, with the main key and the
// keypad's, since the focused control receives the key first and the window must still save.
void KeyboardTest::enter_in_the_add_grade_window_saves() {
    TestHome home;
    auto window = start_on_dashboard(home);
    window->show_gradebook();
    window->add_grade_window();
    QWidget* added = active_window(*window, "addGradeWindow");
    QVERIFY(added != nullptr);
    // Typed with a decimal comma, as in French, and stored as the number 12.5.
    type_into(find<QLineEdit>(added, QStringLiteral("gradeValueEdit")), QStringLiteral("12,5"));
    press(Qt::Key_Return);
    QCOMPARE(window->notes_data.size(), std::size_t(1));
    QCOMPARE(window->notes_data.front().value, 12.5);
    // The window can be absent this soon only because press() has already run the deferred
    // deletions.
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("addGradeWindow")) == nullptr);

    // Enter on a drop-down saves too; a refused value keeps the window open.
    window->add_grade_window();
    // A new window was opened, so the pointer to the closed one is replaced before use.
    added = active_window(*window, "addGradeWindow");
    type_into(find<QLineEdit>(added, QStringLiteral("gradeValueEdit")), QStringLiteral("abc"));
    find<QComboBox>(added, QStringLiteral("gradeSubjectCombo"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Enter);
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Veuillez entrer une note valide."));
    QCOMPARE(window->notes_data.size(), std::size_t(1));
    // Found in the same window as before, which shows that the refusal left it open with its
    // controls in place.
    auto* value = find<QLineEdit>(added, QStringLiteral("gradeValueEdit"));
    // Empties the field so that the value is 9 alone, whatever the refused entry left in it.
    value->clear();
    type_into(value, QStringLiteral("9"));
    find<QComboBox>(added, QStringLiteral("gradeScaleCombo"))->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Return);
    QCOMPARE(window->notes_data.size(), std::size_t(2));
    QCOMPARE(window->notes_data.back().value, 9.0);
}

// A rename must reach three places: the subject in memory, its folder on disk and the spoken names
// of the row's controls.
void KeyboardTest::enter_in_a_settings_row_renames() {
    TestHome home;
    auto window = start_on_dashboard(home);
    window->show_settings();
    QWidget* settings = active_window(*window, "settingsWindow");
    QVERIFY(settings != nullptr);
    auto* field = qobject_cast<QLineEdit*>(settings->focusWidget());
    QVERIFY(field != nullptr);
    QCOMPARE(field->accessibleName(), QStringLiteral("Nom de la matière Maths"));
    // With the old name selected, the first typed character replaces it; otherwise the new name
    // would be added to "Maths".
    field->selectAll();
    type_into(field, QStringLiteral("Algèbre"));
    press(Qt::Key_Return);
    QCOMPARE(window->subjects_data.front().name, std::string("Algèbre"));
    QVERIFY(fs::is_directory(home.user_dir("zoe") / "Algèbre"));
    // The row's controls now name the subject by its new name.
    auto* row = settings->findChild<QWidget*>(QStringLiteral("settingsRow_0"));
    QCOMPARE(row->findChild<QPushButton*>(QStringLiteral("colorButton"))->accessibleName(),
             QStringLiteral("Changer la couleur de Algèbre"));
    // The same field pointer is used after the rename, so this test counts on the row being
    // updated in place and not rebuilt.
    QCOMPARE(field->accessibleName(), QStringLiteral("Nom de la matière Algèbre"));
}

// Clicking "Effacer" would normally leave the focus on that button, and the pupil's next keys
// would go there. The keys below are sent to the focused control and not to the input by name, so
// they prove that the input really has the focus.
void KeyboardTest::chat_input_has_the_focus_after_clearing() {
    TestHome home;
    auto window = start_on_dashboard(home);
    window->open_bot();
    settle();
    click(find<QPushButton>(window.get(), QStringLiteral("clearChatButton")));
    QCOMPARE(focused_name(), QStringLiteral("chatInput"));
    // The next question typed goes to the input, and Enter sends it.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2+2"));
    press(Qt::Key_Return);
    QVERIFY(window->chat->toPlainText().contains(QStringLiteral("Vous: 2+2")));
}

void KeyboardTest::focus_ring_stands_out() {
    TestHome home;
    auto window = start_on_dashboard(home);
    // Checks the ring's place, its painted colours and its contrast for one control. The caller
    // passes the background colour, as it is not read from the picture. QVERIFY and QCOMPARE
    // return only from this lambda, so after a failure, which is still recorded, the test goes on
    // with the next control.
    const auto check_ring = [](QWidget* top, QWidget* control, const QColor& background) {
        settle();
        QWidget* ring = focus_ring(top);
        QVERIFY(ring != nullptr);
        QVERIFY(ring->isVisible());
        // The control's rectangle is converted to the window's coordinates, the ones used by the
        // ring and the picture. The test below allows the ring to fall one pixel short on the
        // right and at the bottom.
        const QRect around(control->mapTo(top, QPoint(0, 0)), control->size());
        QVERIFY(ring->geometry().contains(around.adjusted(0, 0, -1, -1)));
        // The band drawn around the control, against what lies around it.
        const QImage shot = top->grab().toImage();
        // A point above the middle of the control's top edge, away from the corners. At ring_width
        // pixels up it is on the outermost line of the band, and ring_width - 1 lower it is on the
        // line touching the control: with a width of 4, those are 4 pixels and 1 pixel above the
        // edge. Widget coordinates serve as picture pixels, which needs a device pixel ratio of 1.
        const QPoint band = around.topLeft() + QPoint(around.width() / 2, -accessibility::ring_width);
        QCOMPARE(shot.pixelColor(band), accessibility::ring_outer);
        QCOMPARE(shot.pixelColor(band + QPoint(0, accessibility::ring_width - 1)), accessibility::ring_inner);
        // The outer colour must stand out from the background and from the inner colour too, so
        // that the two bands can be told apart.
        QVERIFY(accessibility::contrast_ratio(accessibility::ring_outer, background) >= 3.0);
        QVERIFY(accessibility::contrast_ratio(accessibility::ring_outer, accessibility::ring_inner) >= 3.0);
    };

    // A tile, reached with Tab, on the black screen container.
    press(Qt::Key_Tab);
    QWidget* tile = QApplication::focusWidget();
    check_ring(window.get(), tile, QColor(QStringLiteral("#000000")));
    // A side-bar button on the side bar.
    auto* settings_button = find<QPushButton>(window.get(), QStringLiteral("settingsButton"));
    settings_button->setFocus(Qt::TabFocusReason);
    check_ring(window.get(), settings_button, QColor(QStringLiteral("#1a1a1a")));

    // A field of the settings window.
    press(Qt::Key_Return);
    // Return on the focused side-bar button has just opened this window. The ring is looked up
    // inside it, as it must be drawn in the window that holds the focus.
    QWidget* settings = active_window(*window, "settingsWindow");
    QVERIFY(settings != nullptr);
    check_ring(settings, settings->focusWidget(), settings->palette().color(QPalette::Window));
    settings->close();
    settle();

    // A click gives the focus without a ring; the keyboard brings it back.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::mouseClick(find<QPushButton>(window.get(), QStringLiteral("gradebookButton")), Qt::LeftButton);
    settle();
    auto* add = find<QPushButton>(window.get(), QStringLiteral("addGradeButton"));
    QTest::mouseClick(add, Qt::LeftButton); // opens the add-grade window
    // The click is only a way to use the button with the mouse; the window it opens is closed at
    // once, so that the focus can be examined in the main window.
    window->findChild<QWidget*>(QStringLiteral("addGradeWindow"))->close();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // Gives the button the focus with the reason a click would give, which is what must keep the
    // ring away. Having no ring at all and having a hidden one are both accepted.
    add->setFocus(Qt::MouseFocusReason);
    settle();
    QVERIFY(focus_ring(window.get()) == nullptr || !focus_ring(window.get())->isVisible());
    press(Qt::Key_Tab);
    check_ring(window.get(), QApplication::focusWidget(), QColor(QStringLiteral("#1a1a1a")));
}

// Runs on the login screen without any account. The button's spoken name tells what the next press
// will do, so it must change together with the password field's echo mode.
void KeyboardTest::eye_says_what_it_does_next() {
    TestHome home;
    auto window = start_active(home);
    auto* eye = find<QPushButton>(window.get(), QStringLiteral("eyeButton"));
    auto* password = find<QLineEdit>(window.get(), QStringLiteral("passwordEdit"));
    QCOMPARE(eye->accessibleName(), QStringLiteral("Afficher le mot de passe"));
    eye->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->accessibleName(), QStringLiteral("Masquer le mot de passe"));
    // Pressed without setting the focus again, so the eye button must have kept it after the first
    // press.
    press(Qt::Key_Return);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QCOMPARE(eye->accessibleName(), QStringLiteral("Afficher le mot de passe"));
    // The login screen follows the chosen language, and so do its spoken names.
    window->change_lang(QStringLiteral("English"));
    settle();
    // Controls are looked up afresh after the language change, and the earlier pointers are not
    // used again, as the screen may have been rebuilt.
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("eyeButton"))->accessibleName(),
             QStringLiteral("Show password"));
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("userEdit"))->accessibleName(),
             QStringLiteral("Username"));
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("langCombo"))->accessibleDescription(),
             QStringLiteral("Language"));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the class would have no meta-object code and the program would not link.
PLUMARO_GUI_TEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
