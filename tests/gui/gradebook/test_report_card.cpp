// Grades as report cards count them: subject coefficients in the settings, the "Périodes" window and the
// period drop-down, the average dialog's report-card lines, the class average and the comment of a grade
// (window, row, file, chart, export). A pupil who sets none of it keeps today's screens and files.
#include <filesystem>

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QTest>

#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Grades across the school year 2025-2026 (today is 05/03/2026: the third trimester).
const std::string year_of_grades = "[\n" + grade_json("15/10/2025", "16.0", 20, "Maths") + ",\n" +
                                   grade_json("30/11/2025", "8.0", 20, "Anglais") + ",\n" +
                                   grade_json("01/12/2025", "12.0", 20, "Maths") + ",\n" +
                                   grade_json("05/03/2026", "7.0", 10, "Maths") + ",\n" +
                                   grade_json("la semaine dernière", "20.0", 20, "Anglais") + "\n]";

// Empties the recorded dialogs before the click, so the count concerns this click alone; a test
// that still needs earlier dialogs must look at them first. Any count but one comes back as text,
// such as "(0 dialogs)", so the failed comparison shows what happened.
QString average_dialog(Gradebook& book) {
    book.home.platform.clear();
    click(find<QPushButton>(book.window.get(), QStringLiteral("averageButton")));
    if (book.home.platform.dialogs.size() != 1)
        return QStringLiteral("(%1 dialogs)").arg(book.home.platform.dialogs.size());
    return book.home.platform.last_dialog().title + QStringLiteral(": ") +
           book.home.platform.last_dialog().text;
}

// Takes the last match, since Qt appends children as they are added and the latest window of that
// name is the one wanted. Gives nullptr when there is none, which some tests use to prove that no
// window opened.
QWidget* last_window(Plumaro& window, const char* name) {
    const auto windows = window.findChildren<QWidget*>(QString::fromLatin1(name));
    return windows.isEmpty() ? nullptr : windows.last();
}

// Opens "Périodes", chooses the kind at `kind_index` and saves.
void save_terms(Gradebook& book, int kind_index) {
    click(find<QPushButton>(book.window.get(), QStringLiteral("termsButton")));
    QWidget* terms = last_window(*book.window, "termsWindow");
    // QVERIFY returns from this helper only: a missing window is recorded as a failure, yet the
    // calling test goes on with its next line.
    QVERIFY(terms != nullptr);
    // Index 0 is no terms, 1 trimesters and 2 semesters. Changing the index also fills in the
    // proposed dates, so saving straight away stores the proposal.
    find<QComboBox>(terms, QStringLiteral("termKindCombo"))->setCurrentIndex(kind_index);
    click(find<QPushButton>(terms, QStringLiteral("saveTermsButton")));
    Gradebook::settle();
}

// Finds the row by its object name, then the field inside it. nullptr means either no such row or
// a row without a coefficient. For Maths the row number is also its index in subjects_data: both
// are 0.
QLineEdit* coef_field_of(QWidget* settings, int row) {
    auto* line = settings->findChild<QWidget*>(QStringLiteral("settingsRow_%1").arg(row));
    return line != nullptr ? line->findChild<QLineEdit*>(QStringLiteral("coefEdit")) : nullptr;
}

} // namespace

// Each test builds its own Gradebook, so files, dialogs and windows do not pass from one test to
// the next. The expected texts and files are compared whole in most places: a changed word, space
// or member order is a failure.
class ReportCardTest : public QObject {
    Q_OBJECT

private slots:
    void nothing_set_keeps_todays_screen_dialog_and_files();
    void subject_coefficients_in_the_settings();
    void report_card_lines_with_subject_coefficients();
    void terms_window_proposes_the_school_calendar_and_saves();
    void period_drop_down_follows_the_terms();
    void terms_refused_when_out_of_order();
    void add_window_order_and_the_two_new_fields();
    void class_average_on_the_chart_and_in_the_export();
    void new_school_year_keeps_the_year_read_only();
    void new_school_year_keeps_the_agenda_and_leaves_a_grade_from_elsewhere();
};

// Guards the pupil who uses neither coefficients nor terms: no period drop-down, the dialog's
// older wording, headings without a coefficient, and files without new members.
void ReportCardTest::nothing_set_keeps_todays_screen_dialog_and_files() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              grade_json("06/03/2026", "7.0", 10, "Anglais") + "\n]";
    Gradebook book(notes);
    QVERIFY(book.window->findChild<QComboBox*>(QStringLiteral("periodCombo")) == nullptr);
    // 7/10 counts as 14/20, so the average is (15 + 14) / 2 = 14.50. With one grade in each
    // subject, the average of the subjects comes to the same figure.
    QCOMPARE(average_dialog(book),
             QStringLiteral("Moyenne Générale: Votre moyenne générale est de : 14.50/20\n"
                            "Toutes les notes comptent ensemble.\n"
                            "Moyenne des matières : 14.50/20\n"
                            "Chaque matière compte pour une."));
    QCOMPARE(book.headings(),
             (QStringList{"# Maths | Moyenne : 15.00/20", "# Anglais | Moyenne : 14.00/20"}));
    // Opening "Périodes" and saving without terms writes nothing.
    save_terms(book, 0);
    QVERIFY(!std::filesystem::exists(book.home.user_dir("zoe") / "terms.json"));
    // Compared as text, so even rewriting the same grades with another layout would fail.
    QCOMPARE(read_file(book.notes_file()), notes);
    QVERIFY(read_file(book.home.user_dir("zoe") / "config.json").find("coef") == std::string::npos);
}

// Follows one coefficient from the field to subjects_data and config.json: refused entries, an
// accepted one, then the return to the default.
void ReportCardTest::subject_coefficients_in_the_settings() {
    Gradebook book;
    book.window->show_settings();
    QWidget* settings = last_window(*book.window, "settingsWindow");
    QVERIFY(settings != nullptr);
    const std::filesystem::path config = book.home.user_dir("zoe") / "config.json";
    // Kept as the reference for the rest of the test: refused entries and the return to 1 must
    // both give back exactly this text.
    const std::string before = read_file(config);
    // The assistant's tile is no subject of the report card: no coefficient.
    QVERIFY(coef_field_of(settings, 9) == nullptr);
    QLineEdit* maths = coef_field_of(settings, 0);
    QVERIFY(maths != nullptr);
    QCOMPARE(maths->text(), QStringLiteral("1"));

    // One value above the range, one below it, one that is no number and an empty field. Each must
    // bring the message, put the last accepted text back and leave the file alone.
    for (const char* refused : {"25", "-1", "deux", ""}) {
        book.home.platform.clear();
        maths->setText(QString::fromLatin1(refused));
        // setText does not emit editingFinished, which Qt sends when the pupil presses Enter or
        // leaves the field, so the test emits it itself.
        emit maths->editingFinished();
        QCOMPARE(
            book.home.platform.last_dialog().text,
            QStringLiteral("Le coefficient d'une matière est un nombre de 0 à 20 (0 : la matière n'est pas "
                           "comptée dans la moyenne générale)."));
        QCOMPARE(maths->text(), QStringLiteral("1"));
        QCOMPARE(read_file(config), before);
    }
    // A decimal comma is accepted in the field; the number is kept as 2.5 and written with a point
    // in the file.
    maths->setText(QStringLiteral("2,5"));
    emit maths->editingFinished();
    QCOMPARE(book.window->subjects_data[0].coef, 2.5);
    std::string expected = before;
    // The end of the Maths entry, found as the first place with this text. The coefficient is
    // expected as a new last member after it. If the layout of config.json changes and the text is
    // not found, replace throws std::out_of_range instead of comparing.
    const std::string maths_end = "\"h\": 2\n  }";
    expected.replace(expected.find(maths_end), maths_end.size(), "\"h\": 2,\n    \"coef\": 2.5\n  }");
    QCOMPARE(read_file(config), expected);
    // Back to 1: the member goes and the file is the one of before.
    maths->setText(QStringLiteral("1"));
    emit maths->editingFinished();
    QCOMPARE(read_file(config), before);
}

// Checks that headings, average dialog and goal window use the same coefficients. The subjects
// average Maths (15 + 14) / 2 = 14.5, Anglais 12 and Arts 20.
void ReportCardTest::report_card_lines_with_subject_coefficients() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              grade_json("06/03/2026", "7.0", 10, "Maths") + ",\n" +
                              grade_json("07/03/2026", "12.0", 20, "Anglais") + ",\n" +
                              grade_json("07/03/2026", "20.0", 20, "Arts") + "\n]";
    Gradebook book(notes);
    // Set directly in the data, without the settings window. The gradebook is shown again
    // afterwards so that the headings read below are built with these coefficients.
    book.window->subjects_data[0].coef = 3.0; // Maths
    book.window->subjects_data[6].coef = 0.0; // Arts
    book.window->save_user_config();
    book.window->show_gradebook();
    Gradebook::settle();
    // A coefficient of 1 is not written in the heading, while 3 and 0 are. Arts keeps its own
    // average although it does not count in the general one.
    QCOMPARE(book.headings(),
             (QStringList{"# Maths (coef. 3) | Moyenne : 14.50/20", "# Anglais | Moyenne : 12.00/20",
                          "# Arts Plastique (coef. 0) | Moyenne : 20.00/20"}));
    // (3 × 14.5 + 12) / 4 = 13.875: rounded to even on the exact double.
    QCOMPARE(average_dialog(book),
             QStringLiteral("Moyenne Générale: Moyenne générale : 13.88/20\n"
                            "Moyenne des matières, chacune comptée selon son coefficient.\n"
                            "Moyenne de toutes les notes : 15.25/20\n"
                            "Maths (coef. 3) : 14.50/20\n"
                            "Anglais : 12.00/20\n"
                            "Arts Plastique (coef. 0) : 20.00/20, non comptée"));
    // The goal over every subject aims at the moyenne générale: what the next grade needs in each subject.
    // Maths: (3 × (15 + 14 + v) / 3 + 12) / 4 ≥ 14 from v = 15; Anglais: (43.5 + (12 + v) / 2) / 4 ≥ 14
    // from v = 13; a subject without grades: (55.5 + v) / 5 ≥ 14 from v = 14.5; Arts does not count.
    book.window->open_goal_window();
    QWidget* goal = last_window(*book.window, "goalWindow");
    QVERIFY(goal != nullptr);
    find<QLineEdit>(goal, QStringLiteral("goalAverageEdit"))->setText(QStringLiteral("14"));
    click(find<QPushButton>(goal, QStringLiteral("goalComputeButton")));
    // Split into lines so that the first can be compared whole and each subject looked up without
    // fixing the order of the subjects.
    const QStringList answer =
        find<QLabel>(goal, QStringLiteral("goalAnswerLabel"))->text().split(QLatin1Char('\n'));
    QCOMPARE(answer.value(0),
             QStringLiteral("Moyenne générale visée : 14.00/20. À la prochaine note, il faut au moins :"));
    QVERIFY(answer.contains(QStringLiteral("Maths : 15.00/20")));
    QVERIFY(answer.contains(QStringLiteral("Anglais : 13.00/20")));
    QVERIFY(answer.contains(QStringLiteral("Histoire : 14.50/20")));
    QVERIFY(answer.contains(QStringLiteral("Arts Plastique : non comptée")));
    // Low enough, any grade does; too high, none does.
    find<QLineEdit>(goal, QStringLiteral("goalAverageEdit"))->setText(QStringLiteral("8"));
    click(find<QPushButton>(goal, QStringLiteral("goalComputeButton")));
    // Even a 0 leaves Maths at 29 / 3, so the general average is (29 + 12) / 4 = 10.25, above the
    // 8 aimed at. The line breaks on both sides make the search match a whole line.
    QVERIFY(find<QLabel>(goal, QStringLiteral("goalAnswerLabel"))
                ->text()
                .contains(QStringLiteral("\nMaths : objectif déjà atteint\n")));
    find<QLineEdit>(goal, QStringLiteral("goalAverageEdit"))->setText(QStringLiteral("19"));
    click(find<QPushButton>(goal, QStringLiteral("goalComputeButton")));
    // A 20 in Histoire, which has no grade yet, gives (55.5 + 20) / 5 = 15.1, short of 19.
    QVERIFY(find<QLabel>(goal, QStringLiteral("goalAnswerLabel"))
                ->text()
                .contains(QStringLiteral("\nHistoire : hors de portée\n")));
}

// Goes through the proposals for both kinds of terms, then saves trimesters with one date edited
// and checks the file written.
void ReportCardTest::terms_window_proposes_the_school_calendar_and_saves() {
    Gradebook book(year_of_grades);
    click(find<QPushButton>(book.window.get(), QStringLiteral("termsButton")));
    QWidget* terms = last_window(*book.window, "termsWindow");
    QVERIFY(terms != nullptr);
    QCOMPARE(terms->windowTitle(), QStringLiteral("Périodes"));
    auto* kind = find<QComboBox>(terms, QStringLiteral("termKindCombo"));
    QCOMPARE(kind->currentText(), QStringLiteral("Aucun"));
    kind->setCurrentIndex(1);
    QCOMPARE(kind->currentText(), QStringLiteral("Trimestres"));
    // These fields are found once and read again after the kind changes below, so the window has
    // to refill its fields and not create new ones.
    const auto starts = terms->findChildren<QLineEdit*>(QStringLiteral("termStartEdit"));
    const auto ends = terms->findChildren<QLineEdit*>(QStringLiteral("termEndEdit"));
    QCOMPARE(starts.size(), 3);
    // 5 March 2026 belongs to the year begun in September 2025. The proposed terms follow on
    // without a gap: one ends on 30/11 and the next starts on 01/12, then 28/02 and 01/03.
    QCOMPARE(starts[0]->text(), QStringLiteral("01/09/2025"));
    QCOMPARE(ends[0]->text(), QStringLiteral("30/11/2025"));
    QCOMPARE(starts[1]->text(), QStringLiteral("01/12/2025"));
    QCOMPARE(ends[1]->text(), QStringLiteral("28/02/2026"));
    QCOMPARE(starts[2]->text(), QStringLiteral("01/03/2026"));
    QCOMPARE(ends[2]->text(), QStringLiteral("04/07/2026"));
    // Semesters hide the third row; back to trimesters shows the proposal again.
    kind->setCurrentIndex(2);
    // The row is hidden, not removed. isVisibleTo asks whether it would show if the window did, so
    // the answer does not depend on the window being on screen.
    QVERIFY(!terms->findChild<QWidget*>(QStringLiteral("termRow_2"))->isVisibleTo(terms));
    QCOMPARE(ends[0]->text(), QStringLiteral("31/01/2026"));
    // The edit has to come after this last change of kind, which puts the proposed dates back in
    // the fields.
    kind->setCurrentIndex(1);
    ends[0]->setText(QStringLiteral("29/11/2025")); // edited by the pupil
    click(find<QPushButton>(terms, QStringLiteral("saveTermsButton")));
    Gradebook::settle();
    // The fields use JJ/MM/AAAA, the file year-month-day. Ending the first term on 29/11 leaves
    // 30/11 in no term, and that gap is accepted.
    QCOMPARE(read_file(book.home.user_dir("zoe") / "terms.json"),
             std::string(
                 "{\n  \"kind\": \"trimesters\",\n  \"terms\": [\n    {\n      \"name\": \"Trimestre 1\",\n"
                 "      \"start\": \"2025-09-01\",\n      \"end\": \"2025-11-29\"\n    },\n    {\n"
                 "      \"name\": \"Trimestre 2\",\n      \"start\": \"2025-12-01\",\n"
                 "      \"end\": \"2026-02-28\"\n    },\n    {\n      \"name\": \"Trimestre 3\",\n"
                 "      \"start\": \"2026-03-01\",\n      \"end\": \"2026-07-04\"\n    }\n  ]\n}"));
    // Terms only sort the grades by date when they are shown; saving them does not touch the
    // grades.
    QCOMPARE(read_file(book.notes_file()), year_of_grades);
}

// Follows the chosen period through the list, the average dialog, an addition, a deletion and a
// visit to the chart. The view is a filter: notes_data keeps the whole year throughout.
void ReportCardTest::period_drop_down_follows_the_terms() {
    Gradebook book(year_of_grades);
    save_terms(book, 1);
    auto* period = find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"));
    // The whole year, then the three trimesters, so trimester n is at index n.
    QCOMPARE(period->count(), 4);
    QCOMPARE(period->itemText(0), QStringLiteral("Toute l'année"));
    QCOMPARE(period->currentText(), QStringLiteral("Trimestre 3")); // today's
    // Of the five grades only the one of 05/03/2026 falls in the third trimester. The one dated «
    // la semaine dernière » belongs to no term, which the last line of the dialog below tells the
    // pupil.
    QCOMPARE(book.shown(), (QStringList{"# Maths", "05/03/2026 | Note: 7.0/10"}));
    QCOMPARE(
        average_dialog(book),
        QStringLiteral("Moyenne Générale: Moyenne générale (Trimestre 3) : 14.00/20\n"
                       "Moyenne des matières, chacune comptée selon son coefficient.\n"
                       "Moyenne de toutes les notes : 14.00/20\n"
                       "Maths : 14.00/20\n"
                       "1 note dont la date ne peut pas être lue n'est comptée que dans « Toute l'année »."));

    // The first trimester: its last day counts in it.
    period->setCurrentIndex(1);
    Gradebook::settle();
    // Looked up again after each change of period, so that the test does not rely on the old
    // drop-down outliving a rebuilt screen.
    period = find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"));
    QCOMPARE(period->currentText(), QStringLiteral("Trimestre 1"));
    QCOMPARE(book.shown(), (QStringList{"# Maths", "15/10/2025 | Note: 16.0/20", "# Anglais",
                                        "30/11/2025 | Note: 8.0/20"}));
    // A grade added in a term's view: saved at the end of the list, shown when it is in the term.
    QVERIFY(book.add(QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("Maths"),
                     QStringLiteral("02/09/2025")) == nullptr);
    // The new grade comes after the one of 15/10 although its date is earlier: inside a subject,
    // rows keep the order of the list and are not sorted by date.
    QCOMPARE(book.shown(), (QStringList{"# Maths", "15/10/2025 | Note: 16.0/20", "02/09/2025 | Note: 10.0/20",
                                        "# Anglais", "30/11/2025 | Note: 8.0/20"}));
    // The five grades of the file and the one added, though the view shows three.
    QCOMPARE(book.window->notes_data.size(), 6u);
    // Deleting from a term's view deletes that grade.
    book.window->delete_grade(book.window->notes_data[1]);
    Gradebook::settle();
    // Index 1 counts in the whole list, not in the rows shown: it is the Anglais grade of
    // 30/11/2025. It was the subject's only grade in this term, so the heading goes with it.
    QCOMPARE(book.shown(),
             (QStringList{"# Maths", "15/10/2025 | Note: 16.0/20", "02/09/2025 | Note: 10.0/20"}));

    // The whole year: every grade, the unreadable date included, and no line about it.
    period = find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"));
    period->setCurrentIndex(0);
    Gradebook::settle();
    // Two headings, four Maths grades (three from the file and the added one) and the Anglais
    // grade whose date cannot be read.
    QCOMPARE(book.list()->model()->rowCount(), 2 + 4 + 1);
    const QString whole = average_dialog(book);
    QVERIFY2(whole.startsWith(QStringLiteral("Moyenne Générale: Moyenne générale (Toute l'année) : ")),
             qPrintable(whole));
    QVERIFY(!whole.contains(QStringLiteral("date ne peut pas")));

    // The choice stays while the pupil goes to the chart and back.
    find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"))->setCurrentIndex(2);
    Gradebook::settle();
    book.window->show_progress_chart();
    book.window->show_gradebook();
    Gradebook::settle();
    // The second trimester is not today's, so finding it again shows that the choice was kept and
    // not worked out anew from the date.
    QCOMPARE(find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"))->currentText(),
             QStringLiteral("Trimestre 2"));
}

// Two refusals in a row from the same window: a date that does not exist, then terms that overlap.
void ReportCardTest::terms_refused_when_out_of_order() {
    Gradebook book(year_of_grades);
    click(find<QPushButton>(book.window.get(), QStringLiteral("termsButton")));
    QWidget* terms = last_window(*book.window, "termsWindow");
    find<QComboBox>(terms, QStringLiteral("termKindCombo"))->setCurrentIndex(2);
    const auto starts = terms->findChildren<QLineEdit*>(QStringLiteral("termStartEdit"));
    const auto ends = terms->findChildren<QLineEdit*>(QStringLiteral("termEndEdit"));
    // February has no 31st, so the date is refused on its own, before the order of the terms
    // matters.
    ends[0]->setText(QStringLiteral("31/02/2026"));
    click(find<QPushButton>(terms, QStringLiteral("saveTermsButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral(
                 "Les dates de « Semestre 1 » ne sont pas valides : écrivez-les JJ/MM/AAAA, la fin au plus "
                 "tôt le jour du début."));
    // A real date this time, but the second semester, left as proposed, does not start after it.
    // The message names both terms so that the pupil knows which dates to change.
    ends[0]->setText(QStringLiteral("15/02/2026"));
    click(find<QPushButton>(terms, QStringLiteral("saveTermsButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("« Semestre 2 » doit commencer après la fin de « Semestre 1 »."));
    QVERIFY(!std::filesystem::exists(book.home.user_dir("zoe") / "terms.json"));
    // The window stays after a refusal, so the dates typed can be corrected without starting
    // again.
    QVERIFY(last_window(*book.window, "termsWindow") != nullptr);
    (void)starts;
}

// Takes one grade through its life with the optional fields: refused, saved with both, shown, then
// edited to clear them.
void ReportCardTest::add_window_order_and_the_two_new_fields() {
    Gradebook book;
    QWidget* added = book.open_add_window();
    QVERIFY(added != nullptr);
    // Date, Note, Sur, Matière, then Coefficient, Intitulé, Moyenne de la classe, Appréciation.
    QStringList order;
    // Walks the layout in order and keeps the labels. widget() is null for spacers and nested
    // layouts, and qobject_cast leaves out the input fields.
    for (int at = 0; at < added->layout()->count(); ++at)
        if (QWidget* widget = added->layout()->itemAt(at)->widget();
            widget != nullptr && qobject_cast<QLabel*>(widget))
            order << static_cast<QLabel*>(widget)->text();
    QCOMPARE(order, (QStringList{"Date (JJ/MM/AAAA):", "Note:", "Sur:", "Matière:", "Coefficient:",
                                 "Intitulé:", "Moyenne de la classe:", "Appréciation:"}));

    // Only the grade is typed; the date, the scale and the subject stay as proposed, and the file
    // below shows them as 05/03/2026, 20 and Maths.
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("14"));
    find<QLineEdit>(added, QStringLiteral("gradeClassAverageEdit"))->setText(QStringLiteral("onze"));
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide."));
    // An unreadable class average refuses the whole grade; it is not saved without that field. The
    // same window is then used to correct it.
    QVERIFY(book.window->notes_data.empty());
    find<QLineEdit>(added, QStringLiteral("gradeClassAverageEdit"))->setText(QStringLiteral("11,5"));
    find<QLineEdit>(added, QStringLiteral("gradeCommentEdit"))->setText(QStringLiteral(" Bon travail "));
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    QCOMPARE(book.window->notes_data.size(), 1u);
    // The comma becomes 11.5 and the spaces around the comment are dropped. The coefficient and
    // the title were left alone and do not appear in the file.
    QCOMPARE(read_file(book.notes_file()),
             std::string("[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 14.0,\n    \"scale\": 20,\n"
                         "    \"subject\": \"Maths\",\n    \"class_average\": 11.5,\n    \"comment\": \"Bon "
                         "travail\"\n  }\n]"));
    QCOMPARE(book.shown(),
             (QStringList{"# Maths", "05/03/2026 | Note: 14.0/20 | classe 11.5 | « Bon travail »"}));

    // Editing keeps them and can clear them.
    book.double_click_row(1);
    // Row 0 is the Maths heading, so the double click was on row 1, the grade. Editing uses a
    // window of the same name as adding, and last_window picks the newer one.
    QWidget* edited = last_window(*book.window, "addGradeWindow");
    QVERIFY(edited != nullptr);
    QCOMPARE(find<QLineEdit>(edited, QStringLiteral("gradeClassAverageEdit"))->text(),
             QStringLiteral("11.5"));
    find<QLineEdit>(edited, QStringLiteral("gradeClassAverageEdit"))->clear();
    find<QLineEdit>(edited, QStringLiteral("gradeCommentEdit"))->clear();
    click(find<QPushButton>(edited, QStringLiteral("saveGradeButton")));
    // Cleared fields leave no empty members behind: the file is that of a grade that never had
    // them.
    QCOMPARE(read_file(book.notes_file()), "[\n" + grade_json("05/03/2026", "14.0", 20, "Maths") + "\n]");
}

// The same class average is put on 20 for the chart and left on the grade's own scale in the
// export. The Maths grade has none, which tests the gap in both.
void ReportCardTest::class_average_on_the_chart_and_in_the_export() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
                              "  {\n    \"date\": \"06/03/2026\",\n    \"value\": 7.0,\n    \"scale\": 10,\n"
                              "    \"subject\": \"Anglais\",\n    \"class_average\": 6.25\n  }\n]";
    Gradebook book(notes);
    book.window->show_progress_chart();
    Gradebook::settle();
    auto* view = book.window->findChild<QChartView*>(QStringLiteral("progressChart"));
    QVERIFY(view != nullptr);
    // Found by its name among all the series of the chart; it stays null, and the check after the
    // loop fails, if no such line is drawn.
    QLineSeries* class_series = nullptr;
    for (QAbstractSeries* series : view->chart()->series())
        if (series->name() == QStringLiteral("Moyenne de la classe"))
            class_series = qobject_cast<QLineSeries*>(series);
    QVERIFY(class_series != nullptr);
    // One point for two grades: a grade without a class average is left out, not drawn as 0.
    QCOMPARE(class_series->count(), 1);
    QCOMPARE(class_series->at(0).y(), 12.5); // 6.25 on 10, on 20

    book.window->show_gradebook();
    Gradebook::settle();
    const QString target = QString::fromStdString((book.home.home() / "export.csv").string());
    // Queued before the click, because the export asks for its file while the click is being
    // handled.
    book.home.platform.save_answers.push_back(target);
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    // The export starts with the UTF-8 byte order mark, separates with semicolons, uses decimal
    // commas and ends lines with CRLF. 7/10 becomes 14,00 in the « Sur 20 » column, while the
    // class average stays 6,25, on 10 as entered.
    QCOMPARE(
        read_file(book.home.home() / "export.csv"),
        std::string("\xEF\xBB\xBF"
                    "Date;Matière;Note;Sur;Coefficient;Sur 20;Intitulé;Moyenne de la classe;Appréciation\r\n"
                    "05/03/2026;Maths;15,0;20;1;15,00;;;\r\n"
                    "06/03/2026;Anglais;7,0;10;1;14,00;;6,25;\r\n"));
}

// Starts a new year, first answering no and then yes, and afterwards looks through the kept year.
// The terms are saved first so that there is a terms file to keep along with the grades.
void ReportCardTest::new_school_year_keeps_the_year_read_only() {
    Gradebook book(year_of_grades);
    save_terms(book, 1);
    const std::filesystem::path user = book.home.user_dir("zoe");
    const std::string terms_before = read_file(user / "terms.json");
    // No drop-down for the year as long as no year has been kept.
    QVERIFY(book.window->findChild<QComboBox*>(QStringLiteral("yearCombo")) == nullptr);

    // Answering no changes nothing.
    click(find<QPushButton>(book.window.get(), QStringLiteral("termsButton")));
    // The answer is queued before the click, since the question is asked while the click is
    // handled.
    book.home.platform.yes_no_answers.push_back(false);
    click(find<QPushButton>(last_window(*book.window, "termsWindow"), QStringLiteral("newYearButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral(
                 "Commencer l'année 2026-2027 ?\nLes notes et les périodes de 2025-2026 sont gardées dans "
                 "« notes-2025-2026.json » et restent consultables, sans modification, depuis le carnet. Le "
                 "carnet de 2026-2027 commence vide."));
    QCOMPARE(read_file(book.notes_file()), year_of_grades);
    QVERIFY(!std::filesystem::exists(user / "notes-2025-2026.json"));

    // The terms window is still there after the no, so the same button is clicked again without
    // reopening it.
    book.home.platform.yes_no_answers.push_back(true);
    click(find<QPushButton>(last_window(*book.window, "termsWindow"), QStringLiteral("newYearButton")));
    Gradebook::settle();
    // The kept files are the old ones character for character, the grade with an unreadable date
    // included.
    QCOMPARE(read_file(user / "notes-2025-2026.json"), year_of_grades);
    QCOMPARE(read_file(user / "terms-2025-2026.json"), terms_before);
    QCOMPARE(read_file(book.notes_file()), std::string("[]"));
    // The new year gets terms of its own, with the dates proposed for 2026-2027 and not those of
    // the year just kept.
    QVERIFY(read_file(user / "terms.json").find("\"start\": \"2026-09-01\"") != std::string::npos);
    QVERIFY(book.window->notes_data.empty());
    // An empty gradebook has no list at all, so book.list() must be tested for null before its
    // model is used.
    QVERIFY(book.list() == nullptr);

    // The kept year, read-only, with its averages.
    auto* year = find<QComboBox>(book.window.get(), QStringLiteral("yearCombo"));
    QCOMPARE(year->itemText(0), QStringLiteral("Année en cours"));
    QCOMPARE(year->itemText(1), QStringLiteral("2025-2026 (archivée)"));
    year->setCurrentIndex(1);
    Gradebook::settle();
    // Choosing the kept year changes what the screen shows; the note tells the pupil which year
    // this is.
    QVERIFY(find<QLabel>(book.window.get(), QStringLiteral("keptYearNote")) != nullptr);
    // Today falls in the kept year's third trimester.
    QCOMPARE(find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"))->currentText(),
             QStringLiteral("Trimestre 3"));
    find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"))->setCurrentIndex(0);
    Gradebook::settle();
    // Two headings and the five grades of the kept year: over the whole year the unreadable date
    // counts too.
    QCOMPARE(book.list()->model()->rowCount(), 2 + 5);
    QVERIFY(!find<QPushButton>(book.window.get(), QStringLiteral("addGradeButton"))->isEnabled());
    QVERIFY(!find<QPushButton>(book.window.get(), QStringLiteral("importGradesSideButton"))->isEnabled());
    QVERIFY(average_dialog(book).startsWith(
        QStringLiteral("Moyenne Générale: Moyenne générale (Toute l'année) : ")));
    find<QComboBox>(book.window.get(), QStringLiteral("periodCombo"))->setCurrentIndex(1);
    Gradebook::settle();
    // The kept terms still apply: the grade of 30/11/2025 is in the first trimester of the kept
    // year, whereas the current terms begin in September 2026.
    QCOMPARE(book.shown(), (QStringList{"# Maths", "15/10/2025 | Note: 16.0/20", "# Anglais",
                                        "30/11/2025 | Note: 8.0/20"}));
    // A delete is refused, and nothing is written.
    book.home.platform.clear();
    book.double_click_row(1);
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Année archivée"));
    // In the current year a double click on a grade opens its window; here it brings the message
    // and no window. Both the kept file and the current one stay as they were.
    QVERIFY(last_window(*book.window, "addGradeWindow") == nullptr);
    QCOMPARE(read_file(user / "notes-2025-2026.json"), year_of_grades);
    QCOMPARE(read_file(book.notes_file()), std::string("[]"));

    // Back to this year.
    find<QComboBox>(book.window.get(), QStringLiteral("yearCombo"))->setCurrentIndex(0);
    Gradebook::settle();
    QVERIFY(book.list() == nullptr);
    // The buttons disabled for the kept year work again, and the current gradebook is still empty.
    QVERIFY(find<QPushButton>(book.window.get(), QStringLiteral("addGradeButton"))->isEnabled());
}

// The year kept is the gradebook as the window shows it: a grade another computer saved meanwhile stays,
// said, in the new year's gradebook. The year's homework and tests go with it; the timetable stays.
void ReportCardTest::new_school_year_keeps_the_agenda_and_leaves_a_grade_from_elsewhere() {
    Gradebook book(year_of_grades);
    const std::filesystem::path user = book.home.user_dir("zoe");
    // One item due in the year being kept, one due in September 2026, and a lesson with a weekday
    // but no date. The due date decides where homework and tests go.
    write_file(user / "agenda.json", R"({
  "homework": [
    {"id": "a1", "subject": "Maths", "due": "2025-11-03", "type": "test", "text": "Fractions"},
    {"id": "a2", "subject": "Anglais", "due": "2026-09-07", "type": "homework", "text": "Rentrée"}
  ],
  "lessons": [{"id": "l1", "day": 1, "start": "08:00", "end": "09:00", "subject": "Maths"}]
})");
    click(find<QPushButton>(book.window.get(), QStringLiteral("termsButton")));
    // Saved on another computer, not seen here yet.
    const std::string late = grade_json("06/03/2026", "13.0", 20, "Physique");
    // Cuts the closing line break and bracket, two characters, to add a grade at the end of the
    // array. Written after the window has read its grades, so that the file holds one more than
    // the window knows.
    write_file(book.notes_file(), year_of_grades.substr(0, year_of_grades.size() - 2) + ",\n" + late + "\n]");
    book.home.platform.clear();
    book.home.platform.yes_no_answers.push_back(true);
    click(find<QPushButton>(last_window(*book.window, "termsWindow"), QStringLiteral("newYearButton")));
    Gradebook::settle();
    // The dialogs were cleared just before, so the first is the question and the last the message
    // about the late grade.
    QVERIFY(book.home.platform.dialogs.size() >= 2);
    QVERIFY(book.home.platform.dialogs.front().text.endsWith(
        QStringLiteral("\nLes devoirs et contrôles de l'agenda de 2025-2026 sont gardés dans "
                       "« agenda-2025-2026.json » ; l'emploi du temps reste.")));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Info"));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("1 note arrivée d'un autre ordinateur entre-temps reste dans le carnet de "
                            "2026-2027 : elle n'est pas gardée dans « notes-2025-2026.json »."));
    // Six grades are in the file when the year is kept. The five the window showed go to the kept
    // file and the sixth alone remains, so none is lost or stored twice.
    QCOMPARE(read_file(user / "notes-2025-2026.json"), year_of_grades);
    QCOMPARE(read_file(book.notes_file()), "[\n" + late + "\n]");
    QCOMPARE(book.window->notes_data.size(), std::size_t(1));

    // Each item must be in one file and absent from the other: a1 is kept with the year, a2 stays
    // in the agenda, and so does the lesson l1. The quotes in the search keep it to the whole
    // identifier.
    const std::string kept = read_file(user / "agenda-2025-2026.json");
    QVERIFY(kept.find("\"a1\"") != std::string::npos);
    QVERIFY(kept.find("\"a2\"") == std::string::npos);
    const std::string left = read_file(user / "agenda.json");
    QVERIFY(left.find("\"a1\"") == std::string::npos);
    QVERIFY(left.find("\"a2\"") != std::string::npos);
    QVERIFY(left.find("\"l1\"") != std::string::npos);

    // The kept year, read-only, says where its homework and tests are.
    auto* year = find<QComboBox>(book.window.get(), QStringLiteral("yearCombo"));
    year->setCurrentIndex(1);
    Gradebook::settle();
    // The count is 1 because a1 alone was moved; neither a2 nor the lesson is counted.
    QCOMPARE(find<QLabel>(book.window.get(), QStringLiteral("keptYearAgenda"))->text(),
             QStringLiteral("1 devoir ou contrôle de l'agenda est gardé avec cette année, dans "
                            "« agenda-2025-2026.json »."));
}

// Q_OBJECT is used in a .cpp file here, so the output of moc has to be included after the class;
// without it the class's meta-object code would be missing when linking.
PLUMARO_GUI_TEST_MAIN(ReportCardTest)
#include "test_report_card.moc"
