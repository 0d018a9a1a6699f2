// The gradebook: the add-grade window and how it reads the value, the grouped list and its delete
// buttons, the overall average, and the grade list left on disk.
#include <cmath>
#include <iostream>
#include <sstream>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <unistd.h>

#include "screens/gradebook/grade_list.h"
#include "store/file_seam.h"
#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

// Drives the gradebook through its widgets: a test builds a screen over a grade file of its own,
// types, clicks or double-clicks as a pupil would, then compares what should agree afterwards.
// That is the grades in memory (notes_data), the rows shown, the dialogs the test platform
// recorded and the file on disk. Actions that go through are checked for what they change, refused
// or failed ones for leaving memory, rows and file alone. The later tests hold the list that is
// changed in place against one opened anew on the same grades, then check scroll position and
// focus. Deletions of widgets are deferred in Qt, so they must be delivered before pointers are
// judged.
class GradebookTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test: it calls it first to fill a table,
    // then runs the slot of the same name without the suffix once per row. The two names must
    // therefore change together.
    void value_field_data();
    void value_field();
    void add_grade_window_fields();
    void no_subject_but_the_assistant();
    void add_grade_window_closes_at_logout();
    void grades_grouped_by_first_occurrence();
    void deleting_one_of_two_identical_grades();
    void deleting_a_grade_no_longer_listed_does_nothing();
    void double_click_on_x_deletes_one_grade();
    void average_data();
    void average();
    void average_without_grades();
    void notes_file_written_whole();
    void failed_save_leaves_everything_as_before_data();
    void failed_save_leaves_everything_as_before();
    void invalid_value_is_not_a_failed_save();
    void wheel_over_the_list_scrolls_the_screen();
    void list_after_a_change_is_the_list_opened_anew_data();
    void list_after_a_change_is_the_list_opened_anew();
    void list_after_an_edit_or_a_removed_simulation_is_the_list_opened_anew_data();
    void list_after_an_edit_or_a_removed_simulation_is_the_list_opened_anew();
    void grade_added_from_another_screen_opens_the_gradebook();
    void screen_stays_in_place_after_a_delete_and_goes_to_its_top_after_an_add();
    void screen_stays_in_place_after_an_edit_and_a_removed_simulation();
};

// The column names must match the QFETCH names in value_field. For refused rows "stored" is never
// looked at, so the 0.0 there only fills the column.
void GradebookTest::value_field_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("stored");

    QTest::newRow("whole number") << "15" << true << 15.0;
    QTest::newRow("comma as decimal point") << "12,5" << true << 12.5;
    QTest::newRow("point") << "12.5" << true << 12.5;
    // White space is dropped at both ends only: "12 5" further down stays refused, so the spaces
    // may not simply be stripped from the whole text.
    QTest::newRow("white space around") << " \t 12,5 \n" << true << 12.5;
    // The sign and the scale do not limit the value: -3 and, two rows on, 25 out of 20 are both
    // kept as they are, neither refused nor clamped.
    QTest::newRow("negative, stored as typed") << "-3" << true << -3.0;
    QTest::newRow("plus sign") << "+4" << true << 4.0;
    QTest::newRow("above the scale, stored as typed") << "25" << true << 25.0;
    QTest::newRow("exponent") << "1e1" << true << 10.0;
    QTest::newRow("exponent with comma and sign") << "1,5E+1" << true << 15.0;
    QTest::newRow("fraction only") << ".5" << true << 0.5;
    QTest::newRow("point without fraction") << "5." << true << 5.0;
    // This is the greatest finite double, so the check for overflow must refuse infinity without
    // refusing this last value below it.
    QTest::newRow("largest double") << "1.7976931348623157e308" << true << 1.7976931348623157e308;
    // The smallest positive double. A reader that takes every range error of the conversion for a
    // failure would refuse it, as some libraries report a range error for subnormal results too.
    QTest::newRow("subnormal") << "5e-324" << true << 5e-324;
    // 1e-400 is far below the smallest subnormal and rounds to 0. Underflow is accepted while
    // overflow (1e400) is refused, so the two range errors have to be told apart.
    QTest::newRow("underflow reads as zero") << "1e-400" << true << 0.0;
    QTest::newRow("abc") << "abc" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("blank") << "   " << false << 0.0;
    // Readers in the manner of strtod take "nan" and "inf" for numbers. A NaN in the list would
    // make the average NaN as well, and JSON has no way to write either.
    QTest::newRow("nan") << "nan" << false << 0.0;
    QTest::newRow("NaN") << "NaN" << false << 0.0;
    QTest::newRow("inf") << "inf" << false << 0.0;
    QTest::newRow("-inf") << "-inf" << false << 0.0;
    QTest::newRow("infinity") << "Infinity" << false << 0.0;
    QTest::newRow("overflow to infinity") << "1e400" << false << 0.0;
    // A 2 followed by 309 zeros is 2e309, above the largest double of about 1.8e308. It has no
    // exponent, so looking at the exponent alone would not catch it.
    QTest::newRow("overflow without exponent") << "2" + QString(309, QLatin1Char('0')) << false << 0.0;
    // strtod would read this as 16; only decimal notation counts here.
    QTest::newRow("hexadecimal") << "0x10" << false << 0.0;
    QTest::newRow("underscore") << "1_000" << false << 0.0;
    // Turning the commas into points gives "1.2.3", which is not a number. Stopping at the first
    // part would wrongly store 1.2.
    QTest::newRow("two commas") << "1,2,3" << false << 0.0;
    // The whole text has to be a number: a reader that stops at the first character it cannot use
    // would store 12.5 here.
    QTest::newRow("trailing text") << "12.5abc" << false << 0.0;
    QTest::newRow("space inside") << "12 5" << false << 0.0;
    QTest::newRow("exponent without digits") << "1e" << false << 0.0;
    QTest::newRow("exponent alone") << "e5" << false << 0.0;
    QTest::newRow("point alone") << "." << false << 0.0;
    QTest::newRow("two signs") << "+-1" << false << 0.0;
    QTest::newRow("fraction of a fraction") << "1/2" << false << 0.0;
}

// Saves one typed value through the add window and checks the whole outcome. A refused value gives
// exactly one error dialog and leaves no grade, no file and no list, with the window still open
// for a correction; an accepted one closes the window and lands in memory, on disk and on screen.
void GradebookTest::value_field() {
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, stored);

    Gradebook book;
    // A QPointer turns null when its widget is deleted, so the test can ask whether the window is
    // gone; a plain pointer would dangle after a successful save.
    const QPointer<QWidget> added = book.add(typed);

    if (!accepted) {
        QCOMPARE(book.home.platform.dialogs.size(), 1u);
        QCOMPARE(book.home.platform.last_dialog().kind, QStringLiteral("error"));
        QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(book.home.platform.last_dialog().text, invalid_value);
        // The account starts without grades, so a refused value must leave the list in memory
        // empty and must not even create the file.
        QVERIFY(book.window->notes_data.empty());
        QVERIFY(!std::filesystem::exists(book.notes_file()));
        QVERIFY(added != nullptr && added->isVisible());
        QVERIFY(book.list() == nullptr);
        return;
    }
    QVERIFY(book.home.platform.dialogs.empty());
    QVERIFY(added == nullptr); // closed and deleted
    QCOMPARE(book.window->notes_data.size(), 1u);
    const store::Grade& grade = book.window->notes_data.front();
    QCOMPARE(grade.value, stored);
    // Negative zero compares equal to zero, so the comparison above cannot see it. The sign is
    // checked apart, so that a zero such as the one from 1e-400 is stored as plain 0.0.
    QVERIFY(!std::signbit(grade.value) || stored < 0);
    QCOMPARE(grade.scale, 20);
    QCOMPARE(grade.subject, std::string("Maths"));
    QCOMPARE(grade.date, std::string("05/03/2026"));
    // The file on disk reads back as the very same grade.
    const auto read = store::read_user_notes(book.home.user_dir("zoe"));
    // The enum values are cast to int so that QCOMPARE can print them when they differ.
    QCOMPARE(int(read.status), int(store::ReadStatus::loaded));
    QCOMPARE(read.value, book.window->notes_data);
    // Two rows: the heading of the subject and the grade below it.
    QCOMPARE(book.shown().size(), 2);
    QVERIFY(book.home.platform.unexpected.isEmpty());
}

// Checks the layout and the starting values of the add window, then opens a second one beside it
// and saves only that one.
void GradebookTest::add_grade_window_fields() {
    Gradebook book;
    // The day is fixed before the window opens, because the date field is filled from it. 9
    // January has a one-digit day and month, so "09/01/2027" shows both the leading zeros and the
    // order day, month, year.
    book.home.platform.date = QDate(2027, 1, 9);
    QWidget* added = book.open_add_window();
    QVERIFY(added != nullptr);
    // The main window is the parent, which ties the lifetime of the add window to it, yet the add
    // window is a top-level window with a title and size of its own.
    QCOMPARE(added->parentWidget(), book.window.get());
    QVERIFY(added->isWindow());
    QVERIFY(added->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(added->windowTitle(), QStringLiteral("Ajouter une note"));
    QCOMPARE(added->size(), QSize(350, 660));
    // Top to bottom: each label above its field, then the save button.
    QStringList column;
    // Walks the layout in its visual order: a label is noted by its text, another widget by its
    // object name. Items that hold no widget, such as spacers, give a null pointer and are passed
    // over.
    for (int index = 0; index < added->layout()->count(); ++index) {
        QWidget* widget = added->layout()->itemAt(index)->widget();
        if (auto* label = qobject_cast<QLabel*>(widget))
            column << label->text();
        else if (widget != nullptr)
            column << widget->objectName();
    }
    // The four fields of the first gradebook in their order, then those added since.
    QCOMPARE(column, QStringList({"Date (JJ/MM/AAAA):", "gradeDateEdit", "Note:", "gradeValueEdit",
                                  "Sur:", "gradeScaleCombo", "Matière:", "gradeSubjectCombo",
                                  "Coefficient:", "gradeCoefficientCombo", "Intitulé:", "gradeTitleEdit",
                                  "Moyenne de la classe:", "gradeClassAverageEdit",
                                  "Appréciation:", "gradeCommentEdit", "saveGradeButton"}));
    auto* coefficient = find<QComboBox>(added, QStringLiteral("gradeCoefficientCombo"));
    // An editable combo box takes other coefficients than those listed; the list is only a set of
    // suggestions.
    QVERIFY(coefficient->isEditable());
    QCOMPARE(items_of(coefficient), QStringList({"0.5", "1", "2", "3", "4", "5"}));
    QCOMPARE(coefficient->currentText(), QStringLiteral("1"));
    QCOMPARE(find<QLineEdit>(added, QStringLiteral("gradeTitleEdit"))->text(), QString());
    QCOMPARE(find<QPushButton>(added, QStringLiteral("saveGradeButton"))->text(),
             QStringLiteral("Enregistrer"));
    QCOMPARE(find<QLineEdit>(added, QStringLiteral("gradeDateEdit"))->text(), QStringLiteral("09/01/2027"));
    QCOMPARE(find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->text(), QString());
    auto* scale = find<QComboBox>(added, QStringLiteral("gradeScaleCombo"));
    QCOMPARE(items_of(scale), QStringList({"10", "20", "30", "50", "100"}));
    QCOMPARE(scale->currentText(), QStringLiteral("20"));
    auto* subject = find<QComboBox>(added, QStringLiteral("gradeSubjectCombo"));
    // Display names; each entry holds its stored name, which the grade keeps.
    QCOMPARE(items_of(subject), QStringList({"Maths", "Français", "Anglais", "Histoire", "Géographie",
                                             "Technologie", "Arts Plastique", "Musique", "Euro"}));
    // Entry 5, counted from 0, is "Technologie" on screen and "Techno" in its data. Saving the
    // shown text instead of the data would put the grade under another subject name.
    QCOMPARE(subject->itemData(5).toString(), QStringLiteral("Techno"));
    QCOMPARE(subject->currentText(), QStringLiteral("Maths"));
    QVERIFY(book.window->findChild<QLabel*>(QStringLiteral("gradebookHeading")) != nullptr);
    QCOMPARE(find<QPushButton>(book.window.get(), QStringLiteral("averageButton"))->text(),
             QStringLiteral("Calculer ma moyenne"));
    QCOMPARE(find<QPushButton>(book.window.get(), QStringLiteral("addGradeButton"))->text(),
             QStringLiteral("+ Ajouter une note"));

    // The date is taken as typed, the chosen scale as an integer, and the window survives the screen
    // being rebuilt behind it until it is saved.
    QWidget* second = book.open_add_window();
    // Two add windows can be open at once. Their fields bear the same object names, so from here
    // on each lookup starts from "second"; starting from the main window could reach the fields of
    // the first.
    QVERIFY(added != second);
    auto* date = find<QLineEdit>(second, QStringLiteral("gradeDateEdit"));
    // "hier" is no date at all and is kept word for word, which shows that the date field is not
    // validated.
    date->setText(QStringLiteral("hier"));
    find<QLineEdit>(second, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("42"));
    find<QComboBox>(second, QStringLiteral("gradeScaleCombo"))->setCurrentText(QStringLiteral("50"));
    // The pupil picks the name shown; the grade keeps the stored one.
    find<QComboBox>(second, QStringLiteral("gradeSubjectCombo"))
        ->setCurrentText(QStringLiteral("Technologie"));
    click(find<QPushButton>(second, QStringLiteral("saveGradeButton")));
    // Only date, value, scale and subject are given here. Fields the pupil left alone must come
    // out equal to a Grade's initial values, or this comparison fails.
    QCOMPARE(book.window->notes_data, std::vector<store::Grade>({{"hier", 42.0, 50, "Techno"}}));
    QCOMPARE(book.shown(), QStringList({"# Technologie", "hier | Note: 42.0/50"}));
    // Saving closes only the window whose button was pressed; the first one stays open, even
    // though the list behind it has changed.
    QVERIFY(added->isVisible());
    QVERIFY(book.home.platform.unexpected.isEmpty());
}

// A timetable whose only entry is the assistant offers no subject for a grade. The add window
// still opens, with an empty subject list, and it is the save that is refused, with a message
// telling the pupil what to do.
void GradebookTest::no_subject_but_the_assistant() {
    const std::string only_assistant = "[\n  {\n    \"name\": \"Mentello\",\n    \"color\": \"#fa6800\",\n"
                                       "    \"r\": 5,\n    \"c\": 0,\n    \"w\": 4,\n    \"h\": 2\n  }\n]";
    Gradebook book({}, only_assistant);
    // 12 is a valid value, so the missing subject is the only possible cause of the refusal. The
    // QPointer staying non-null shows that the window was not closed.
    const QPointer<QWidget> added = book.add(QStringLiteral("12"));
    QVERIFY(added != nullptr);
    QCOMPARE(find<QComboBox>(added, QStringLiteral("gradeSubjectCombo"))->count(), 0);
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(
        book.home.platform.last_dialog().text,
        QStringLiteral("Aucune matière ne peut recevoir cette note. Ajoutez d'abord une matière dans les "
                       "paramètres du menu principal."));
    QVERIFY(book.window->notes_data.empty());
    QVERIFY(!std::filesystem::exists(book.notes_file()));
    QVERIFY(added->isVisible());
}

// Two accounts are needed, so this test sets up its home itself instead of using the Gradebook
// fixture. Both pupils log in one after the other in the same main window, where anything left
// over from the first would show up for the second.
void GradebookTest::add_grade_window_closes_at_logout() {
    TestHome home;
    home.add_account("zoe", "secret");
    home.add_account("yann", "other");
    auto window = home.start();
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    window->show_gradebook();
    click(find<QPushButton>(window.get(), QStringLiteral("addGradeButton")));
    const QPointer<QWidget> added = window->findChild<QWidget*>(QStringLiteral("addGradeWindow"));
    QVERIFY(added != nullptr);
    // The value is typed but never saved: after the logout it may turn up neither in a list nor in
    // a file of either account.
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("18"));

    // The window goes with the account that opened it: the next pupil never sees it.
    window->logout();
    // A widget given up with deleteLater lives until its deferred delete event is delivered.
    // Sending those events now settles the matter before the pointer is checked, without running
    // an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(added == nullptr);
    log_in(*window, QStringLiteral("yann"), QStringLiteral("other"));
    QCOMPARE(window->current_user, std::optional<std::string>("yann"));
    QVERIFY(window->notes_data.empty());
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("addGradeWindow")) == nullptr);
    // No file for either pupil: the half-filled grade was neither saved at logout nor carried over
    // to the account that logged in next.
    QVERIFY(!std::filesystem::exists(home.user_dir("yann") / "notes.json"));
    QVERIFY(!std::filesystem::exists(home.user_dir("zoe") / "notes.json"));
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(home.platform.unexpected.isEmpty());
}

// Groups come in the order in which their subject first occurs in the file, and the grades in a
// group keep their order in the file. Here Maths holds the grades 1 and 4, Anglais 2 and 6, Techno
// 3 and Sciences 5; an alphabetical order would put Anglais first.
void GradebookTest::grades_grouped_by_first_occurrence() {
    // The values are written in differing forms on purpose. "12" comes out as "12.0", while 1e+16
    // and 0.0001 keep the short form they have in the file, so the rows cannot be printed with a
    // fixed number of decimals.
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              grade_json("06/03/2026", "8.5", 10, "Anglais") + ",\n" +
                              grade_json("07/03/2026", "12", 20, "Techno") + ",\n" +
                              grade_json("08/03/2026", "1e+16", 100, "Maths") + ",\n" +
                              grade_json("09/03/2026", "0.0001", 20, "Sciences") + ",\n" +
                              grade_json("10/03/2026", "-2.25", 30, "Anglais") + "\n]";
    Gradebook book(notes);
    QCOMPARE(book.shown(), QStringList({
                               "# Maths",
                               "05/03/2026 | Note: 15.0/20",
                               "08/03/2026 | Note: 1e+16/100",
                               "# Anglais",
                               "06/03/2026 | Note: 8.5/10",
                               "10/03/2026 | Note: -2.25/30",
                               "# Technologie",
                               "07/03/2026 | Note: 12.0/20",
                               "# Sciences",
                               "09/03/2026 | Note: 0.0001/20",
                           }));
    // Headings follow the language of the run.
    book.window->current_lang = QStringLiteral("English");
    // Only the headings of subjects with a translation change. "Sciences" has none here and is
    // shown under its stored name, and the title of the screen stays in French.
    book.window->show_gradebook();
    QCOMPARE(book.shown().filter(QStringLiteral("# ")),
             QStringList({"# Math", "# English", "# Technology", "# Sciences"}));
    QCOMPARE(find<QLabel>(book.window.get(), QStringLiteral("gradebookHeading"))->text(),
             QStringLiteral("Carnet de Notes"));

    // With no grades only the heading is left.
    Gradebook empty;
    // Without grades there is no list widget at all, not an empty one, so code that asks for the
    // list must be ready for null.
    QVERIFY(empty.list() == nullptr);
    QVERIFY(find<QLabel>(empty.window.get(), QStringLiteral("gradebookHeading")) != nullptr);
}

// Deleting looks for the first saved grade equal to the one of the clicked row, not for the row's
// own position. The grade of the same value but out of 10 is there to show that the scale counts
// in that comparison.
void GradebookTest::deleting_one_of_two_identical_grades() {
    const std::string twin = grade_json("05/03/2026", "15.0", 20, "Maths");
    const std::string notes = "[\n" + twin + ",\n" + grade_json("06/03/2026", "9.0", 20, "Anglais") + ",\n" +
                              twin + ",\n" + grade_json("05/03/2026", "15.0", 10, "Maths") + "\n]";
    Gradebook book(notes);
    // Rows count the headings too: row 0 is "# Maths", rows 1 and 2 are the twins and row 3 is the
    // grade out of 10. Row 2 is thus the second twin.
    QCOMPARE(book.shown(),
             QStringList({"# Maths", "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 15.0/20",
                          "05/03/2026 | Note: 15.0/10", "# Anglais", "06/03/2026 | Note: 9.0/20"}));

    // The X of the second twin removes the earlier one: the two cannot be told apart.
    book.click_delete(2);
    // The file shows which twin went. With the first one removed, Anglais comes first and moves
    // above Maths on screen as well; with the second one removed, the file would still begin with
    // a Maths grade.
    const std::string expected = "[\n" + grade_json("06/03/2026", "9.0", 20, "Anglais") + ",\n" + twin +
                                 ",\n" + grade_json("05/03/2026", "15.0", 10, "Maths") + "\n]";
    QCOMPARE(QString::fromStdString(read_file(book.notes_file())), QString::fromStdString(expected));
    QCOMPARE(book.shown(), QStringList({"# Anglais", "06/03/2026 | Note: 9.0/20", "# Maths",
                                        "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 15.0/10"}));

    // A click beside the X deletes nothing.
    QListView* view = book.list();
    // Row 1 is now the Anglais grade. The click lands 30 pixels from the left edge, while the X
    // stands near the right one, so the row itself must not react as a delete button.
    const QRect row = view->visualRect(view->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 30, row.center().y()));
    QCOMPARE(book.window->notes_data.size(), 3u);

    // The last grade of a group takes its heading with it.
    book.click_delete(1);
    QCOMPARE(book.shown(),
             QStringList({"# Maths", "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 15.0/10"}));
    // Row 1 twice: row 0 is the heading, and once the first grade is gone the next one has moved
    // up into row 1.
    book.click_delete(1);
    book.click_delete(1);
    QVERIFY(book.list() == nullptr);
    // Deleting the last grade writes an empty array; the file is kept rather than removed.
    QCOMPARE(read_file(book.notes_file()), std::string("[]"));
    QVERIFY(book.home.platform.dialogs.empty());
}

// The grade passed in differs from the saved one only in its scale, 10 instead of 20, so no saved
// grade equals it. No row stands for such a grade, so delete_grade is called directly instead of
// through a click.
void GradebookTest::deleting_a_grade_no_longer_listed_does_nothing() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + "\n]";
    Gradebook book(notes);
    const QListView* before = book.list();
    book.window->delete_grade({"05/03/2026", 15.0, 10, "Maths"});
    // If the list had been rebuilt, the old one might still wait for its deferred deletion.
    // Delivering it first makes the comparison of the pointers meaningful.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(book.list(), before); // not rebuilt
    // The text is compared byte for byte, so even a rewrite of the same grades in another layout
    // would be noticed.
    QCOMPARE(read_file(book.notes_file()), notes);
    QCOMPARE(book.window->notes_data.size(), 1u);
}

// Each row is a whole grade file with the average expected from it. Every grade is brought to a
// scale of 20, then the plain mean is taken and shown with two decimals.
void GradebookTest::average_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("shown");
    using G = std::tuple<const char*, int>;
    // Builds the text of a grade file. The value is passed as text so that the file holds exactly
    // these digits; date and subject are the same throughout because the overall average does not
    // depend on them.
    const auto list = [](std::initializer_list<G> grades) {
        std::string out = "[\n";
        bool first = true;
        for (const auto& [value, scale] : grades) {
            out += (first ? "" : ",\n") + grade_json("05/03/2026", value, scale, "Maths");
            first = false;
        }
        return QString::fromStdString(out + "\n]");
    };
    // 15/20 stays 15 and 7/10 becomes 14, so the mean is 14.50. Adding up the raw values and
    // scales instead would give 22/30, or 14.67.
    QTest::newRow("15/20 and 7/10") << list({{"15.0", 20}, {"7.0", 10}}) << "14.50";
    // 1 / 30 * 20 = 0.666..., rounded to 0.67.
    QTest::newRow("1/30") << list({{"1.0", 30}}) << "0.67";
    // 1.125 can be held exactly in binary, so it lies precisely between 1.12 and 1.13. The tie
    // goes to the even last digit, 1.12; rounding halves up would show 1.13.
    QTest::newRow("tie on the exact double, 1.125/20") << list({{"1.125", 20}}) << "1.12";
    // Dividing by the scale before multiplying by 20 decides these two on their exact doubles.
    QTest::newRow("0.055/20 divided first") << list({{"0.055", 20}}) << "0.05";
    // The exact result would be 1.135, which no double can hold. Computed as 5.675 / 100 * 20 it
    // ends just below, hence 1.13; another order of the two operations may end above and show
    // 1.14.
    QTest::newRow("5.675/100 divided first") << list({{"5.675", 100}}) << "1.13";
    // 25/20 counts as 25 and -5/10 as -10, so the mean is 15 / 2 = 7.50: values outside the scale
    // are not cut off in the average either.
    QTest::newRow("above the scale and negative") << list({{"25.0", 20}, {"-5.0", 10}}) << "7.50";
    QTest::newRow("whole out of 100") << list({{"50.0", 100}}) << "10.00";
}

// Loads the grades of the row from disk and presses the button. The answer is an information
// dialog, and the whole sentence is compared, so wording and number format are both fixed here.
void GradebookTest::average() {
    QFETCH(QString, notes);
    QFETCH(QString, shown);
    Gradebook book(notes.toStdString());
    click(find<QPushButton>(book.window.get(), QStringLiteral("averageButton")));
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Moyenne Générale"));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("Votre moyenne générale est de : ") + shown + QStringLiteral("/20"));
}

// With no grades there is no count to divide by, so the button answers with a sentence of its own
// and a shorter title, still as information and not as an error.
void GradebookTest::average_without_grades() {
    Gradebook book;
    click(find<QPushButton>(book.window.get(), QStringLiteral("averageButton")));
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().kind, QStringLiteral("information"));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Moyenne"));
    QCOMPARE(book.home.platform.last_dialog().text, QStringLiteral("Aucune note pour calculer."));
}

// Saves three grades in turn and compares the file character by character, so any change to the
// format, even to its spacing, fails here.
void GradebookTest::notes_file_written_whole() {
    Gradebook book;
    QVERIFY(book.add(QStringLiteral("12,5")) == nullptr);
    // The arguments are value, scale, subject and date. A null result means that the window closed
    // and was deleted, that is, that the grade was saved.
    QVERIFY(book.add(QStringLiteral("7"), QStringLiteral("10"), QStringLiteral("Géographie"),
                     QStringLiteral("01/02/2026")) == nullptr);
    QVERIFY(book.add(QStringLiteral("0,1"), QStringLiteral("100"), QStringLiteral("Euro")) == nullptr);
    const std::string expected = "[\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 12.5,\n"
                                 "    \"scale\": 20,\n"
                                 "    \"subject\": \"Maths\"\n"
                                 "  },\n"
                                 "  {\n"
                                 "    \"date\": \"01/02/2026\",\n"
                                 "    \"value\": 7.0,\n"
                                 "    \"scale\": 10,\n"
                                 "    \"subject\": \"Géographie\"\n"
                                 "  },\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 0.1,\n"
                                 "    \"scale\": 100,\n"
                                 "    \"subject\": \"Euro\"\n"
                                 "  }\n"
                                 "]";
    // Three things show in this text: a whole value keeps its decimal (7.0), the accented letter
    // is written as it is rather than escaped, and the optional fields left at their start values,
    // such as the coefficient, are not written at all.
    QCOMPARE(read_file(book.notes_file()), expected);
    QCOMPARE(book.shown(),
             QStringList({"# Maths", "05/03/2026 | Note: 12.5/20", "# Géographie",
                          "01/02/2026 | Note: 7.0/10", "# Euro", "05/03/2026 | Note: 0.1/100"}));
    QVERIFY(book.home.platform.dialogs.empty());
}

// Crosses three actions (add, edit, delete) with three causes (folder, full, refused). Each
// expected message joins a sentence for the action and one for the cause, so both halves are
// checked in all nine rows.
void GradebookTest::failed_save_leaves_everything_as_before_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<QString>("message");
    const QString in_the_way = QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin.");
    const QString full = QStringLiteral("Le disque est plein.");
    // The sentence for the action ends in a line break, so that the cause stands on a line of its
    // own below it.
    const QString not_added = QStringLiteral("La note n'a pas pu être enregistrée.\n");
    const QString not_edited = QStringLiteral("La modification de la note n'a pas pu être enregistrée.\n");
    const QString not_deleted = QStringLiteral("La note n'a pas pu être supprimée.\n");
    QTest::newRow("add, folder in the way") << "add"
                                            << "folder" << not_added + in_the_way;
    QTest::newRow("add, disk full") << "add"
                                    << "full" << not_added + full;
    QTest::newRow("edit, folder in the way") << "edit"
                                             << "folder" << not_edited + in_the_way;
    QTest::newRow("edit, disk full") << "edit"
                                     << "full" << not_edited + full;
    QTest::newRow("delete, folder in the way") << "delete"
                                               << "folder" << not_deleted + in_the_way;
    QTest::newRow("delete, disk full") << "delete"
                                       << "full" << not_deleted + full;
    const QString refused = QStringLiteral("Le dossier n'est pas accessible en écriture.");
    QTest::newRow("add, write refused") << "add"
                                        << "refused" << not_added + refused;
    QTest::newRow("edit, write refused") << "edit"
                                         << "refused" << not_edited + refused;
    QTest::newRow("delete, write refused") << "delete"
                                           << "refused" << not_deleted + refused;
}

// Each row runs the same change twice: first on a disk made to fail, where nothing may change,
// then with the cause removed, where it must take effect exactly once. The order matters: the
// state is recorded and the window filled while the disk still works.
void GradebookTest::failed_save_leaves_everything_as_before() {
    QFETCH(QString, action);
    QFETCH(QString, cause);
    QFETCH(QString, message);
    // Only the rows with a full disk are skipped; the other two causes need no special rights and
    // run for any user.
    if (cause == QLatin1String("full") && ::geteuid() != 0)
        QSKIP("mounting a small file system needs root (CI runs as root)");

    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              grade_json("06/03/2026", "9.0", 20, "Anglais") + ",\n" +
                              grade_json("07/03/2026", "11.0", 20, "Maths") + "\n]";
    // The last argument asks for a small file system for the account's files. Only the "full" rows
    // do so, since filling the ordinary disk is out of the question.
    Gradebook book(notes, {}, cause == QLatin1String("full"));
    if (book.small_file_system)
        QVERIFY2(book.small_file_system->mounted(), book.small_file_system->why_not().c_str());
    // A copy, not a reference, so that it still holds the old grades after the action has had its
    // chance to change the list.
    const std::vector<store::Grade> grades_before = book.window->notes_data;
    const QStringList shown_before = book.shown();

    // The window is filled before the disk fails: the failure comes with the save.
    QPointer<QWidget> grade_window;
    // For "delete" neither branch runs and the window pointer stays null. The code below uses
    // exactly that to tell a click on the save button from a click on the X.
    if (action == QLatin1String("add")) {
        grade_window = book.open_add_window();
        find<QLineEdit>(grade_window, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("14"));
    } else if (action == QLatin1String("edit")) {
        // Rows: # Maths, 05/03, 07/03, # Anglais, 06/03. Row 2 is the grade of 07/03, which is at
        // index 2 in the saved list as well; the expected result at the end relies on that index.
        book.double_click_row(2); // the second Maths grade
        grade_window = book.window->findChild<QWidget*>(QStringLiteral("addGradeWindow"));
        QVERIFY(grade_window != nullptr);
        QCOMPARE(grade_window->windowTitle(), QStringLiteral("Modifier la note"));
        find<QLineEdit>(grade_window, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("3"));
    }
    // Run twice, before and after the repair. It settles at the end because a window that saved
    // successfully closes through a deferred deletion, and the checks must see the final state.
    const auto act = [&] {
        if (grade_window)
            click(find<QPushButton>(grade_window, QStringLiteral("saveGradeButton")));
        else
            book.click_delete(2);
        Gradebook::settle();
    };

    // The third cause: the system refuses the temporary file (injected, as a folder the pupil may not
    // write to would, which root could write to anyway).
    std::optional<store::ScopedFileFault> refusal;
    if (cause == QLatin1String("folder")) {
        // A directory now stands where the file was, and a file can neither be opened for writing
        // there nor renamed over it. The grades in memory are untouched, as they were loaded
        // earlier.
        std::filesystem::remove(book.notes_file());
        std::filesystem::create_directory(book.notes_file());
    } else if (cause == QLatin1String("full")) {
        book.small_file_system->fill();
    } else {
        // The hook returns an error number to make a step fail, or 0 to let it go on. Only the
        // creation of the temporary file for notes.json is refused, so the reads and other files
        // of the application work as usual.
        refusal.emplace([](store::FileStep step, const std::filesystem::path& path) {
            return step == store::FileStep::create_temporary && path.filename() == "notes.json" ? EACCES : 0;
        });
    }
    act();

    // Memory, screen and disk as before the action; one dialog saying what and why.
    QCOMPARE(book.window->notes_data, grades_before);
    QCOMPARE(book.shown(), shown_before);
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(book.home.platform.last_dialog().text, message);
    // In the "folder" rows the test itself removed the grade file, so there is no text to compare;
    // instead the directory must still be there and not have been cleared away by the save.
    if (cause == QLatin1String("folder"))
        QVERIFY(std::filesystem::is_directory(book.notes_file()));
    else
        QCOMPARE(read_file(book.notes_file()), notes);
    // Ends the injected refusal before the second attempt. In the other rows the optional is empty
    // and this does nothing.
    refusal.reset();
    // A save that failed halfway must not leave its temporary file behind in the account's folder.
    for (const auto& entry : std::filesystem::directory_iterator(book.home.user_dir("zoe")))
        QVERIFY2(entry.path().filename().string().find(".tmp") == std::string::npos, entry.path().c_str());
    // After a failed save the window stays open with what was typed, which lets the second attempt
    // below press the same button without filling in anything again.
    if (grade_window)
        QVERIFY(grade_window->isVisible());

    // Once the cause is gone, the same button does the change once.
    if (cause == QLatin1String("folder")) {
        // The directory is still empty, so a plain remove is enough. The grade file is then put
        // back with the text the test started from, as a pupil's disk would have it.
        std::filesystem::remove(book.notes_file());
        write_file(book.notes_file(), notes);
    } else if (cause == QLatin1String("full")) {
        // Deleting "filler" gives the full file system its space back.
        std::filesystem::remove(book.home.user_dir("zoe") / "filler");
    }
    act();
    // Starts from the grades before the failure, so a change applied by both attempts would show
    // as a difference. The added grade takes the test's day, 20 and Maths from the window's start
    // values.
    std::vector<store::Grade> expected = grades_before;
    if (action == QLatin1String("add"))
        expected.push_back({"05/03/2026", 14.0, 20, "Maths"});
    else if (action == QLatin1String("edit"))
        expected[2].value = 3.0;
    else
        expected.erase(expected.begin() + 2);
    QCOMPARE(book.window->notes_data, expected);
    QCOMPARE(store::read_user_notes(book.home.user_dir("zoe")).value, expected);
    // Still the one dialog of the first attempt: the successful second one raised none.
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QVERIFY(book.home.platform.unexpected.isEmpty());
}

// The value is read before anything is written, so the message about the value wins over the one
// about the disk.
void GradebookTest::invalid_value_is_not_a_failed_save() {
    // A value that cannot be read keeps its own message, even on a disk that would fail.
    Gradebook book;
    // A directory in place of the grade file would make a save fail, so a wrong order of the
    // checks would bring up the other message.
    std::filesystem::create_directory(book.notes_file());
    const QPointer<QWidget> added = book.add(QStringLiteral("douze"));
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().text, invalid_value);
    QVERIFY(book.window->notes_data.empty());
    QVERIFY(added != nullptr && added->isVisible());
}

// The list is laid out at its full height inside the scrolled screen. If it kept the wheel events
// for itself, the screen could not be scrolled with the mouse over the grades.
void GradebookTest::wheel_over_the_list_scrolls_the_screen() {
    std::string notes = "[\n";
    for (int index = 0; index < 60; ++index)
        notes += (index ? ",\n" : "") + grade_json("05/03/2026", std::to_string(index) + ".0", 20, "Maths");
    Gradebook book(notes + "\n]");
    auto* scroll = find<QScrollArea>(book.window.get(), QStringLiteral("contentScroll"));
    // Without enough grades to overflow the screen the bar could not move at all, and the last
    // check would fail for the wrong reason.
    QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    QCOMPARE(scroll->verticalScrollBar()->value(), 0);
    QListView* view = book.list();
    const QPoint inside(view->viewport()->width() / 2, 50);
    // An angle of -120 is one notch of the wheel towards the user, which scrolls down. The event
    // goes to the viewport of the list, the widget that lies under the mouse.
    QWheelEvent wheel(inside, view->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view->viewport(), &wheel);
    // Only the direction is checked, since the distance per notch depends on the settings of the
    // system and the style.
    QVERIFY(scroll->verticalScrollBar()->value() > 0);
}

// After the first click deletes the grade 15, the grade 12 moves up to row 1, right under the
// mouse. The second press and release of the same double-click must not delete it too: two of the
// three grades have to be left.
void GradebookTest::double_click_on_x_deletes_one_grade() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              grade_json("06/03/2026", "12.0", 20, "Maths") + ",\n" +
                              grade_json("07/03/2026", "9.0", 20, "Maths") + "\n]";
    Gradebook book(notes);
    book.click_delete(1); // the first click deletes and rebuilds the list under the mouse
    QCOMPARE(book.window->notes_data.size(), 2u);

    // The second half of the double-click, delivered to the rebuilt list at the same place.
    QListView* view = book.list();
    // The position is taken from the list as it is after the first deletion, because that is what
    // the mouse now points at.
    const QRect item = view->visualRect(view->model()->index(1, 0));
    const QPoint on_x(item.right() - 20, item.center().y());
    // The two events are built by hand to deliver only the second half of a double-click. The
    // buttons held are the left one for the press, and none for the release, as the button is up
    // by then.
    QMouseEvent second_press(QEvent::MouseButtonDblClick, on_x, view->viewport()->mapToGlobal(on_x),
                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &second_press);
    QMouseEvent release(QEvent::MouseButtonRelease, on_x, view->viewport()->mapToGlobal(on_x), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &release);
    // A deletion that was only queued would otherwise be missed by the count below.
    Gradebook::settle();
    QCOMPARE(book.window->notes_data.size(), 2u);
}

namespace {

// What the pupil and assistive technology get of the list: each row's kind, text and average, where it
// is drawn, the list's height, the current row and whether the list has the keyboard focus, and each
// accessible item with its role, name, place and "X".
QStringList list_picture(const Gradebook& book) {
    QStringList out;
    QListView* view = book.list();
    if (view == nullptr)
        return {QStringLiteral("no list")};
    // Positions and height are right only once pending layout work is done, so it is finished
    // before anything is measured.
    Gradebook::settle();
    out << QStringLiteral("height %1, current %2, focused %3")
               .arg(view->height())
               .arg(view->currentIndex().row())
               .arg(QApplication::focusWidget() == view);
    for (int row = 0; row < view->model()->rowCount(); ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const QRect rect = view->visualRect(index);
        // The three texts fill %1 to %3 in a single call; the numbers that follow then fill %4 to
        // %7 one after the other, as each call takes the lowest marker left.
        out << QStringLiteral("%1 | %2 | %3 | %4,%5 %6x%7")
                   .arg(index.data(Qt::UserRole).toString(), index.data().toString(),
                        index.data(Qt::UserRole + 1).toString())
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(rect.width())
                   .arg(rect.height());
    }
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
    // Without an accessible interface for the list the loop does not run, and the picture ends
    // with the rows.
    for (int child = 0; list != nullptr && child < list->childCount(); ++child) {
        QAccessibleInterface* item = list->child(child);
        // An item without a child has no "X" and gets an empty last part, so a heading that gained
        // a button would change the picture.
        QAccessibleInterface* button = item->childCount() > 0 ? item->child(0) : nullptr;
        const QRect rect = item->rect();
        out << QStringLiteral("item %1 %2 at %3,%4 | %5")
                   .arg(int(item->role()))
                   .arg(item->text(QAccessible::Name))
                   .arg(rect.x())
                   .arg(rect.y())
                   .arg(button != nullptr ? button->text(QAccessible::Name) + QStringLiteral(" ") +
                                                QString::number(button->rect().x())
                                          : QString());
    }
    return out;
}

} // namespace

namespace {

// Rows: # Maths, 05/03 15, 07/03 11, # Anglais, 06/03 9, 09/03 14, # Histoire, 08/03 12.
std::string five_grades() {
    // The subjects alternate, so a change can reorder the groups. Removing the grade of 05/03, for
    // instance, makes Anglais the subject that occurs first and moves it above Maths.
    return "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
           grade_json("06/03/2026", "9.0", 20, "Anglais") + ",\n" +
           grade_json("07/03/2026", "11.0", 20, "Maths") + ",\n" +
           grade_json("08/03/2026", "12.0", 20, "Histoire") + ",\n" +
           grade_json("09/03/2026", "14.0", 20, "Anglais") + "\n]";
}

// The position in the grade list of the saved grade of that row (each date is used once).
std::size_t position_of_row(const Gradebook& book, int row) {
    // A grade's row begins with its date in ten characters: "07/03/2026 | Note: 11.0/20" gives
    // "07/03/2026".
    const QString date = book.list()->model()->index(row, 0).data().toString().left(10);
    const auto& grades = book.window->notes_data;
    // Row 2 gives position 2, but row 4, the grade of 06/03, gives position 1, because rows are
    // grouped and positions follow the file. A row of a heading matches no date and would give the
    // number of grades.
    return static_cast<std::size_t>(
        std::find_if(grades.begin(), grades.end(),
                     [&](const store::Grade& grade) { return QString::fromStdString(grade.date) == date; }) -
        grades.begin());
}

} // namespace

// After an add the focus is on the first grade of the list. After a delete it is on the grade that
// takes over the deleted one's position in the saved order, which need not be the next row, or on
// the last one if there is none.
void GradebookTest::list_after_a_change_is_the_list_opened_anew_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("row");         // the row whose "X" is clicked; -1 adds a grade
    QTest::addColumn<QString>("subject"); // of the grade added
    QTest::addColumn<QString>("current"); // the row that has the focus afterwards
    // Rows: # Maths, 05/03 15, 07/03 11, # Anglais, 06/03 9, 09/03 14, # Histoire, 08/03 12.
    QTest::newRow("grade added to a group") << "add" << -1 << "Maths"
                                            << "05/03/2026 | Note: 15.0/20";
    QTest::newRow("grade added in a new group") << "add" << -1 << "Arts"
                                                << "05/03/2026 | Note: 15.0/20";
    // Row 2 is the grade of 07/03 at position 2. Once it is gone, position 2 is the grade of
    // 08/03, three rows or more further down in another group, and it gets the focus.
    QTest::newRow("grade deleted inside a group") << "delete" << 2 << ""
                                                  << "08/03/2026 | Note: 12.0/20";
    QTest::newRow("a group's first grade deleted: the group goes below the one now first")
        << "delete" << 1 << ""
        << "06/03/2026 | Note: 9.0/20";
    // Row 4 is the grade of 06/03, the first of Anglais. Without it, Histoire (08/03) occurs
    // before Anglais (09/03), so the groups become Maths, Histoire, Anglais, and position 1 is now
    // the grade of 07/03.
    QTest::newRow("a group's first grade deleted: the group goes below the next one")
        << "delete" << 4 << ""
        << "07/03/2026 | Note: 11.0/20";
    QTest::newRow("a group's only grade deleted with its heading") << "delete" << 7 << ""
                                                                   << "09/03/2026 | Note: 14.0/20";
    // Row 5 is the grade of 09/03 at position 4, the end of the saved order. No grade follows it,
    // so the focus falls back to the new last one, that of 08/03.
    QTest::newRow("last grade of the list deleted") << "delete" << 5 << ""
                                                    << "08/03/2026 | Note: 12.0/20";
}

// After a grade is added or deleted, the list on screen (changed in place) is what opening the
// gradebook anew on the same grades shows: rows, averages, places, focus and accessible items.
void GradebookTest::list_after_a_change_is_the_list_opened_anew() {
    QFETCH(QString, change);
    QFETCH(int, row);
    QFETCH(QString, subject);
    QFETCH(QString, current);
    Gradebook book(five_grades());
    QListView* before = book.list();
    QVERIFY(before != nullptr);
    // Assistive technology has already looked at every item before the change.
    list_picture(book);

    std::size_t position = 0;
    if (change == QLatin1String("add")) {
        QVERIFY(book.add(QStringLiteral("16,5"), QStringLiteral("20"), subject) == nullptr);
    } else {
        // The position has to be worked out before the click: afterwards the row shows another
        // grade or is gone.
        position = position_of_row(book, row);
        book.click_delete(row);
    }
    QCOMPARE(book.list(), before); // changed in place, not built anew
    // The picture is taken before the screen is opened anew, because that replaces the list it
    // describes.
    const QStringList changed = list_picture(book);
    QCOMPARE(before->currentIndex().data().toString(), current);

    book.window->show_gradebook();
    Gradebook::settle();
    // A screen opened anew knows nothing of the deletion and would put the focus on the first
    // grade, so the focus is moved to the deleted grade's position by hand. After an add the first
    // grade is right already.
    if (change == QLatin1String("delete"))
        qobject_cast<gradebook::GradeListView*>(book.list())->focus_grade(position);
    QCOMPARE(changed, list_picture(book));
    QVERIFY(book.home.platform.dialogs.empty());
}

namespace {

// In the grade window opened last, the value (and the subject) filled in and its button pressed.
void fill_last_grade_window(const Gradebook& book, const QString& value, const QString& subject) {
    // Grade windows share one object name, and findChildren lists children in the order of their
    // creation, so the last is the newest. The function returns nothing because QVERIFY leaves it
    // with a bare return when the check fails.
    const auto windows = book.window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
    QVERIFY(!windows.isEmpty());
    find<QLineEdit>(windows.last(), QStringLiteral("gradeValueEdit"))->setText(value);
    if (!subject.isEmpty())
        select_subject(find<QComboBox>(windows.last(), QStringLiteral("gradeSubjectCombo")), subject);
    click(find<QPushButton>(windows.last(), QStringLiteral("saveGradeButton")));
    Gradebook::settle();
}

// "Simuler une note" with that value (and subject), then "Simuler".
void simulate(const Gradebook& book, const QString& value, const QString& subject = {}) {
    // The window for a simulated grade has the same object names as the one for a saved grade, so
    // both can be filled in by the same helper.
    click(find<QPushButton>(book.window.get(), QStringLiteral("simulateGradeButton")));
    fill_last_grade_window(book, value, subject);
}

// The saved grade of that row opened with a double-click, given that value (and subject), then
// "Enregistrer".
void edit_row(const Gradebook& book, int row, const QString& value, const QString& subject = {}) {
    // The double-click opens the window already filled with the grade, so only the value, and the
    // subject if one is given, is replaced.
    book.double_click_row(row);
    fill_last_grade_window(book, value, subject);
}

} // namespace

// An edited grade keeps its position in the saved order, so it keeps the focus wherever its row
// moves. A removed simulation hands the focus to the simulation after it, else to the last grade
// left, saved or simulated.
void GradebookTest::list_after_an_edit_or_a_removed_simulation_is_the_list_opened_anew_data() {
    QTest::addColumn<QStringList>("simulated"); // "value subject" of each simulated grade, made first
    QTest::addColumn<QString>("change");        // "edit" (to 16,5) or "remove" (a simulated grade)
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("subject"); // the edited grade's new subject; empty: unchanged
    QTest::addColumn<QString>("current"); // the row that has the focus afterwards
    // Rows: # Maths, 05/03 15, 07/03 11, # Anglais, 06/03 9, 09/03 14, # Histoire, 08/03 12.
    const QString edited = QStringLiteral("07/03/2026 | Note: 16.5/20");
    QTest::newRow("value edited") << QStringList() << "edit" << 2 << "" << edited;
    QTest::newRow("subject changed to another group") << QStringList() << "edit" << 2 << "Anglais" << edited;
    // With the grade of 05/03 in Histoire, that subject occurs first: the order Maths, Anglais,
    // Histoire becomes Histoire, Anglais, Maths.
    QTest::newRow("a group's first grade changes subject: the groups change places")
        << QStringList() << "edit" << 1 << "Histoire"
        << "05/03/2026 | Note: 16.5/20";
    QTest::newRow("a group's only grade changes subject: its heading goes")
        << QStringList() << "edit" << 7 << "Maths"
        << "08/03/2026 | Note: 16.5/20";
    // The grade of 06/03 leaves Anglais, whose first grade is now that of 09/03. The groups then
    // run Maths, Arts, Histoire, Anglais.
    QTest::newRow("subject changed to a new group") << QStringList() << "edit" << 4 << "Arts"
                                                    << "06/03/2026 | Note: 16.5/20";
    // With simulations: # Maths, 15, 11, sim 18, # Anglais, 9, 14, sim 10, # Histoire, 12.
    const QStringList two{"18 Maths", "10 Anglais"};
    QTest::newRow("value edited beside simulations") << two << "edit" << 1 << ""
                                                     << "05/03/2026 | Note: 16.5/20";
    QTest::newRow("subject changed beside simulations") << two << "edit" << 6 << "Maths"
                                                        << "09/03/2026 | Note: 16.5/20";
    // Row 3 is the simulated 18, the first simulation. The simulated 10 takes its place in the
    // order and so gets the focus, though it stands in another group.
    QTest::newRow("simulation removed from a group of saved grades")
        << two << "remove" << 3 << ""
        << "05/03/2026 | Note: 10.0/20 | simulation";
    QTest::newRow("last simulation removed") << two << "remove" << 7 << ""
                                             << "05/03/2026 | Note: 18.0/20 | simulation";
    // # ..., # Arts, sim 10(, sim 12).
    QTest::newRow("a group's only simulation removed with its heading")
        << QStringList{"10 Arts"} << "remove" << 9 << ""
        << "09/03/2026 | Note: 14.0/20";
    QTest::newRow("the first of a group of simulations removed")
        << QStringList{"10 Arts", "12 Arts"} << "remove" << 9 << ""
        << "05/03/2026 | Note: 12.0/20 | simulation";
    // # ..., # Arts, sim 10, sim 12, # Techno, sim 11: Arts then stands below Techno.
    QTest::newRow("the first of a group of simulations removed: the groups change places")
        << QStringList{"10 Arts", "11 Techno", "12 Arts"} << "remove" << 9 << ""
        << "05/03/2026 | Note: 11.0/20 | simulation";
}

// After a grade is edited or a simulated grade taken off, the list on screen is what opening the
// gradebook anew on the same grades shows (rows, averages, places, focus and accessible items), in the
// same view.
void GradebookTest::list_after_an_edit_or_a_removed_simulation_is_the_list_opened_anew() {
    QFETCH(QStringList, simulated);
    QFETCH(QString, change);
    QFETCH(int, row);
    QFETCH(QString, subject);
    QFETCH(QString, current);
    Gradebook book(five_grades());
    // "18 Maths" is split at its first space into the value "18" and the subject "Maths"; all that
    // follows the first space belongs to the subject.
    for (const QString& grade : simulated)
        simulate(book, grade.section(QLatin1Char(' '), 0, 0), grade.section(QLatin1Char(' '), 1));
    auto* before = qobject_cast<gradebook::GradeListView*>(book.list());
    QVERIFY(before != nullptr);
    const QPointer<QListView> kept(before); // a list built anew may stand where the old one was
    list_picture(book);

    std::size_t position = 0;
    if (change == QLatin1String("edit")) {
        // Taken from the date before the edit. The edit must not move the grade within the saved
        // list, which the check of the value at this same position confirms.
        position = position_of_row(book, row);
        edit_row(book, row, QStringLiteral("16,5"), subject);
        QCOMPARE(book.window->notes_data[position].value, 16.5);
    } else {
        // Positions count the saved grades first and the simulated ones after them. With five
        // saved grades and two simulations, row 7 is simulation 1 and gives 5 + 1 = 6. After its
        // removal the last position is 5, so the focus falls back to the simulated 18.
        position = book.window->notes_data.size() + before->grade_model()->simulated_index(row);
        book.click_delete(row);
        // The same button deletes saved grades and takes off simulated ones; here exactly one
        // simulation must go.
        QCOMPARE(book.window->simulated_grades.size(), static_cast<std::size_t>(simulated.size() - 1));
    }
    QVERIFY(kept != nullptr);
    QCOMPARE(book.list(), before); // changed in place, not built anew
    const QStringList changed = list_picture(book);
    QCOMPARE(before->currentIndex().data().toString(), current);

    book.window->show_gradebook();
    Gradebook::settle();
    // The old list must really be gone, otherwise the comparison below would hold the list against
    // itself.
    QVERIFY(kept == nullptr);
    // The newly opened screen does not know which grade was changed, so the focus is put on the
    // same position before the two pictures are compared.
    qobject_cast<gradebook::GradeListView*>(book.list())->focus_grade(position);
    QCOMPARE(changed, list_picture(book));
    QVERIFY(book.home.platform.dialogs.empty());
}

// A grade saved while another screen is shown brings the gradebook back, built with it.
void GradebookTest::grade_added_from_another_screen_opens_the_gradebook() {
    Gradebook book("[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + "\n]");
    // The window is opened from the gradebook and kept while the screen behind it is replaced by
    // the chart; it belongs to the main window, not to that screen.
    QWidget* grade_window = book.open_add_window();
    QVERIFY(grade_window != nullptr);
    book.window->show_progress_chart();
    Gradebook::settle();
    // Makes sure there is no list left to change in place, so the save below has to build the
    // screen.
    QVERIFY(book.list() == nullptr);
    find<QLineEdit>(grade_window, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("12"));
    click(find<QPushButton>(grade_window, QStringLiteral("saveGradeButton")));
    Gradebook::settle();
    QCOMPARE(book.shown(),
             QStringList({"# Maths", "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 12.0/20"}));
    // (15 + 12) / 2 = 13.50: the average in the heading already counts the new grade.
    QCOMPARE(book.headings(), QStringList({"# Maths | Moyenne : 13.50/20"}));
}

// Deleting a grade far down leaves the screen where the pupil was, the focus on the grade now in the
// deleted one's place and in sight; adding a grade shows the screen from its top, as opened anew.
void GradebookTest::screen_stays_in_place_after_a_delete_and_goes_to_its_top_after_an_add() {
    // Sixty grades with the values 0 to 59, so the text of a row tells which grade it is. Row 0 is
    // the heading, hence the grade n is in row n + 1.
    std::string notes = "[\n";
    for (int index = 0; index < 60; ++index)
        notes +=
            (index == 0 ? "" : ",\n") + grade_json("05/03/2026", std::to_string(index) + ".0", 20, "Maths");
    Gradebook book(notes + "\n]");
    auto* scroll = find<QScrollArea>(book.window.get(), QStringLiteral("contentScroll"));
    QScrollBar* bar = scroll->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    Gradebook::settle();

    QListView* view = book.list();
    // There are 61 rows, so this is 60, the row of the grade 59; the row before it holds the grade
    // 58.
    const int last = view->model()->rowCount() - 1;
    const int scrolled = bar->value();
    book.click_delete(last - 1); // the grade 58
    // The bar that offers "Annuler" takes the bottom of the window: the screen moves up by no more than
    // it takes, so that the grade in focus stays in sight.
    const int bar_height = book.window->findChild<QWidget*>(QStringLiteral("undoBar"))->height();
    // The list is a row shorter, so the old scroll value may lie beyond the new maximum and is
    // limited to it before the two are compared.
    QVERIFY2(std::abs(bar->value() - std::min(scrolled, bar->maximum())) <= bar_height,
             qPrintable(QStringLiteral("%1 %2").arg(bar->value()).arg(scrolled)));
    // The grade 59 moved into the place of the deleted 58 and takes the focus, not the first row
    // of the list.
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("05/03/2026 | Note: 59.0/20"));
    const QRect focused = view->visualRect(view->currentIndex());
    // The row's place is turned into coordinates of the visible part of the screen; the check
    // below then asks that the row is in sight from its top to its bottom edge.
    const QPoint top = view->viewport()->mapTo(scroll->viewport(), focused.topLeft());
    QVERIFY(top.y() >= 0 && top.y() + focused.height() <= scroll->viewport()->height());

    QVERIFY(book.add(QStringLiteral("12")) == nullptr);
    QCOMPARE(bar->value(), 0);
    // Row 0 is the heading, so row 1 is the first grade.
    QCOMPARE(view->currentIndex().row(), 1);
    QCOMPARE(QApplication::focusWidget(), view);
    // 60 grades, less the deleted one, plus the added one.
    QCOMPARE(book.window->notes_data.size(), 60u);
}

// Editing a grade far down, or taking off a simulated grade there, leaves the screen where the pupil
// was, with the focus on the grade edited or on the one now in the removed one's place.
void GradebookTest::screen_stays_in_place_after_an_edit_and_a_removed_simulation() {
    std::string notes = "[\n";
    for (int index = 0; index < 60; ++index)
        notes +=
            (index == 0 ? "" : ",\n") + grade_json("05/03/2026", std::to_string(index) + ".0", 20, "Maths");
    Gradebook book(notes + "\n]");
    // The two simulations are added after the 60 saved grades, in rows 61 and 62 of the same
    // group.
    simulate(book, QStringLiteral("18"));
    simulate(book, QStringLiteral("19"));
    auto* scroll = find<QScrollArea>(book.window.get(), QStringLiteral("contentScroll"));
    QScrollBar* bar = scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    Gradebook::settle();
    QListView* view = book.list();
    const QPointer<QListView> kept(view);
    const int scrolled = bar->value();
    QVERIFY(scrolled > 0);
    const int last = view->model()->rowCount() - 1; // the simulated 19, after the simulated 18

    // Neither the number of rows nor their order changes with a new value, so the scroll position
    // must be exactly the same afterwards.
    edit_row(book, last - 2, QStringLiteral("7")); // the grade 59
    QVERIFY(kept != nullptr);
    QCOMPARE(bar->value(), scrolled);
    QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("05/03/2026 | Note: 7.0/20"));
    QCOMPARE(book.window->focusWidget(), view); // the window's focus, once it is active again

    // Rows are numbered as before the edit: last - 1 is row 61. Taking it off shortens the list,
    // so the scroll value may drop to the new maximum, but no further.
    book.click_delete(last - 1); // "Retirer" on the simulated 18
    QVERIFY(kept != nullptr);
    QCOMPARE(bar->value(), std::min(scrolled, bar->maximum()));
    // The simulated 19 has taken the place of the 18 and with it the focus.
    QCOMPARE(view->currentIndex().data().toString(),
             QStringLiteral("05/03/2026 | Note: 19.0/20 | simulation"));
    const QRect focused = view->visualRect(view->currentIndex());
    const QPoint top = view->viewport()->mapTo(scroll->viewport(), focused.topLeft());
    QVERIFY(top.y() >= 0 && top.y() + focused.height() <= scroll->viewport()->height());
    QVERIFY(book.home.platform.dialogs.empty());
}

// Supplies the main function that runs the tests. The class has its Q_OBJECT in a .cpp file, so
// the code that moc generates from it must be included below, after the class; without that the
// program would not link.
PLUMARO_GUI_TEST_MAIN(GradebookTest)
#include "test_gradebook.moc"
