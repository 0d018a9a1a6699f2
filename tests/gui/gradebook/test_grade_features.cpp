// The gradebook beyond the plain list: coefficients and titles, averages weighted by coefficient (per
// subject and over the subjects), grades left out of the averages, editing a grade in place, simulated
// grades, the grade needed for a goal, the progress chart, and the CSV and PDF exports.
#include <cstdio>
#include <filesystem>

#include <QAbstractSeries>
#include <QChart>
#include <QChartView>
#include <QDateTime>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProcess>
#include <QScatterSeries>
#include <QStandardPaths>
#include <QTest>

#include "screens/gradebook/grade_values.h"
#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Drives the gradebook through its widgets and checks what comes out: the list, the message boxes,
// notes.json, the chart's series and the exported files. The rows become JSON text through
// notes_of, a Gradebook is started over that text, and the same helper often builds the file
// expected afterwards. Dialogs, save answers and trashed paths pass through home.platform, so an
// answer must be queued before the click that asks for it, and the dialogs read after. The
// needed-grade table is the exception: it calls the calculation directly, with no window.
struct Row {
    // Kept as text rather than as a number, because the spelling matters: 15 and 15.0 are the same
    // grade but different bytes in the file.
    const char* value;
    int scale;
    const char* subject;
    const char* coefficient = nullptr; // as written in the file, absent when null
    const char* title = nullptr;
    // Also the date given to a grade added without one, and the day printed on the PDF report.
    // Expected files can therefore leave it out even for grades added during a test.
    const char* date = "05/03/2026";
};

// Follows the layout in which the application saves grades, with the optional members last, so the
// result serves both as a starting file and as the exact bytes expected after a save. An empty
// list gives "[\n\n]", a form that grade_needed recognises. Nothing is escaped here: a title
// holding a quote or a tab must be passed with its JSON escape already written.
std::string notes_of(std::initializer_list<Row> rows) {
    std::string out = "[\n";
    bool first = true;
    for (const Row& row : rows) {
        out += first ? "" : ",\n";
        first = false;
        out += "  {\n    \"date\": \"" + std::string(row.date) + "\",\n    \"value\": " + row.value +
               ",\n    \"scale\": " + std::to_string(row.scale) + ",\n    \"subject\": \"" + row.subject +
               "\"";
        if (row.coefficient)
            out += ",\n    \"coefficient\": " + std::string(row.coefficient);
        if (row.title)
            out += ",\n    \"title\": \"" + std::string(row.title) + "\"";
        out += "\n  }";
    }
    return out + "\n]";
}

// Earlier dialogs are cleared first, so the count covers this click alone. Any count but one is
// returned as text such as "(0 dialogs)", which makes the caller's comparison fail with a message
// that tells what happened.
QString average_dialog(Gradebook& book) {
    book.home.platform.clear();
    click(find<QPushButton>(book.window.get(), QStringLiteral("averageButton")));
    if (book.home.platform.dialogs.size() != 1)
        return QStringLiteral("(%1 dialogs)").arg(book.home.platform.dialogs.size());
    return book.home.platform.last_dialog().title + QStringLiteral(": ") +
           book.home.platform.last_dialog().text;
}

// Takes the last match, since an earlier window of the same name may still be among the children
// while it waits to be deleted. Returns null when there is none, which callers check before using
// it.
QWidget* last_window(Plumaro& window, const char* name) {
    const auto windows = window.findChildren<QWidget*>(QString::fromLatin1(name));
    return windows.isEmpty() ? nullptr : windows.last();
}

} // namespace

class GradeFeaturesTest : public QObject {
    Q_OBJECT

private slots:
    void weighted_averages_data();
    void weighted_averages();
    void coefficient_field_data();
    void coefficient_field();
    void coefficient_and_title_saved_after_the_four_members();
    void editing_in_place();
    void hand_written_grades_kept_as_written();
    void simulated_grades_never_reach_the_disk();
    void grade_needed_data();
    void grade_needed();
    void goal_window();
    void progress_chart();
    void export_csv();
    void export_pdf();
    void export_refused_or_failed();
    void export_stays_out_of_plumaro_data();
};

void GradeFeaturesTest::weighted_averages_data() {
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QString>("dialog");
    // In the form built by Gradebook::headings(), "# name | average", in the order in which the
    // subjects first appear in the file. A subject with no countable grade keeps its heading, with
    // nothing after the bar.
    QTest::addColumn<QStringList>("headings");
    const auto notes = [](std::initializer_list<Row> rows) { return QString::fromStdString(notes_of(rows)); };
    // The dialog's title and the start of its text, joined by ": " as average_dialog returns them.
    const QString first = QStringLiteral("Moyenne Générale: Votre moyenne générale est de : ");
    const QString all_grades_line = QStringLiteral("Toutes les notes comptent ensemble.");
    const QString subjects_line = QStringLiteral("Chaque matière compte pour une.");

    // With every coefficient 1, the plain figures of the overall average.
    QTest::newRow("coefficients 1: 15/20 and 7/10")
        << notes({{"15.0", 20, "Maths"}, {"7.0", 10, "Maths"}}) << first + "14.50/20"
        << QStringList{"# Maths | Moyenne : 14.50/20"};
    // 1.125 is 9/8, which a double holds exactly, so rounding to two decimals meets a true tie.
    // The even neighbour 1.12 is expected, where rounding half up would give 1.13.
    QTest::newRow("coefficients 1: tie on the exact double")
        << notes({{"1.125", 20, "Maths"}}) << first + "1.12/20" << QStringList{"# Maths | Moyenne : 1.12/20"};
    // The order of the operations shows in the last bits: with the division by the scale done
    // first, the result lands just under 0.055 and is shown as 0.05. Multiplying by 20 before
    // dividing could tip it to 0.06.
    QTest::newRow("coefficients 1: 0.055/20 divided first")
        << notes({{"0.055", 20, "Maths"}}) << first + "0.05/20" << QStringList{"# Maths | Moyenne : 0.05/20"};
    QTest::newRow("coefficient 1 written out is the same")
        << notes({{"15.0", 20, "Maths", "1.0"}, {"7.0", 10, "Maths", "1"}}) << first + "14.50/20"
        << QStringList{"# Maths | Moyenne : 14.50/20"};
    // (16×2 + 10×1) / 3 = 14
    QTest::newRow("coefficient 2") << notes({{"16.0", 20, "Maths", "2.0"}, {"5.0", 10, "Maths"}})
                                   << first + "14.00/20" << QStringList{"# Maths | Moyenne : 14.00/20"};
    // Maths (12×0.5 + 18×1.5)/2 = 16.5; Anglais 8; overall (6 + 27 + 8) / 3 = 13.67; subjects 12.25.
    QTest::newRow("two subjects, the subjects' mean on a second line")
        << notes({{"12.0", 20, "Maths", "0.5"}, {"4.0", 10, "Anglais"}, {"27.0", 30, "Maths", "1.5"}})
        << first + "13.67/20\n" + all_grades_line + "\nMoyenne des matières : 12.25/20\n" + subjects_line
        << QStringList{"# Maths | Moyenne : 16.50/20", "# Anglais | Moyenne : 8.00/20"};
    // Grades whose scale is not positive are shown, left out, and counted in the dialog.
    QTest::newRow("scale 0 and negative scale left out")
        << notes({{"15.0", 20, "Maths"}, {"12.0", 0, "Maths"}, {"5.0", -10, "Anglais"}})
        << first +
               "15.00/20\n2 notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif."
        << QStringList{"# Maths | Moyenne : 15.00/20", "# Anglais | "};
    // The coefficients that count add up to zero here, so a plain division would give nan. The
    // dialog takes another title and says that there is nothing to average, then still explains
    // why the grade was left out.
    QTest::newRow("only grades left out: no inf, no nan")
        << notes({{"12.0", 0, "Maths"}})
        << QStringLiteral(
               "Moyenne: Aucune note pour calculer.\n1 note n'est pas comptée : son barème (« Sur ») "
               "n'est pas un nombre positif.")
        << QStringList{"# Maths | "};
    // The window refuses a coefficient of 0, so such a grade can come from the file alone. It has
    // a reason of its own in the dialog, apart from the one about scales, and the 20/20 leaves the
    // average at 10.
    QTest::newRow("coefficient 0 from a hand edit left out")
        << notes({{"10.0", 20, "Maths"}, {"20.0", 20, "Maths", "0.0"}})
        << first + "10.00/20\n1 note n'est pas comptée : sa valeur ou son coefficient n'est pas un nombre "
                   "utilisable."
        << QStringList{"# Maths | Moyenne : 10.00/20"};
    // Both grades are the largest finite double. Their sum, or either one multiplied by 20, would
    // be infinite, yet their mean is that same number and must come out with all its 309 digits.
    QTest::newRow("values near the largest double do not overflow")
        << notes({{"1.7976931348623157e+308", 20, "Maths"}, {"1.7976931348623157e+308", 20, "Maths"}})
        << first + "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
                   "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
                   "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
                   "168738177180919299881250404026184124858368.00/20"
        << QStringList{"# Maths | Moyenne : "
                       "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605"
                       "8955863276687817154045895351438246423432132688946418276846754670353751698604991057655"
                       "1282076245490090389328944075868508455133942304583236903222948165808559332123348274797"
                       "826204144723168738177180919299881250404026184124858368.00/20"};
}

void GradeFeaturesTest::weighted_averages() {
    QFETCH(QString, notes);
    QFETCH(QString, dialog);
    QFETCH(QStringList, headings);
    // The headings are read before the average button is pressed, so they are checked as the
    // screen first shows them.
    Gradebook book(notes.toStdString());
    QCOMPARE(book.headings(), headings);
    QCOMPARE(average_dialog(book), dialog);
    // Reached only when the comparison above has passed, so looking at the expected text is the
    // same as looking at the text shown.
    QVERIFY(!dialog.contains(QStringLiteral("inf")) && !dialog.contains(QStringLiteral("nan")));
}

void GradeFeaturesTest::coefficient_field_data() {
    QTest::addColumn<QString>("typed");
    // Zero can stand for a refusal because it is itself outside the accepted range, which starts
    // above 0 and includes 100.
    QTest::addColumn<double>("stored"); // 0 when refused
    QTest::newRow("offered 0.5") << "0.5" << 0.5;
    QTest::newRow("comma as point") << "1,5" << 1.5;
    QTest::newRow("at most 100") << "100" << 100.0;
    QTest::newRow("just above 0") << "0,01" << 0.01;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("negative") << "-2" << 0.0;
    QTest::newRow("above 100") << "100.5" << 0.0;
    QTest::newRow("not a number") << "deux" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // Too large for a double, so it must be refused like the other bad entries rather than stored
    // as infinity.
    QTest::newRow("infinite") << "1e400" << 0.0;
}

void GradeFeaturesTest::coefficient_field() {
    QFETCH(QString, typed);
    QFETCH(double, stored);
    // Starts with no grade file at all, which lets the refused cases check that none was created.
    Gradebook book;
    QWidget* added = book.open_add_window();
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("12"));
    // The box has to be editable for this to work: on a fixed list, setCurrentText ignores a text
    // that matches no item, and "deux" or "100.5" would never reach the check made on saving.
    find<QComboBox>(added, QStringLiteral("gradeCoefficientCombo"))->setCurrentText(typed);
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    // A refusal must show its message and leave no trace, neither a grade in memory nor a file on
    // disk. The value typed is a valid 12, so the coefficient is the sole cause.
    if (stored == 0.0) {
        QCOMPARE(
            book.home.platform.last_dialog().text,
            QStringLiteral("Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus égal "
                           "à 100."));
        QVERIFY(book.window->notes_data.empty());
        QVERIFY(!std::filesystem::exists(book.notes_file()));
        return;
    }
    QVERIFY(book.home.platform.dialogs.empty());
    QCOMPARE(book.window->notes_data.size(), 1u);
    QCOMPARE(book.window->notes_data.front().coefficient, stored);
}

void GradeFeaturesTest::coefficient_and_title_saved_after_the_four_members() {
    const std::string before = notes_of({{"15.0", 20, "Maths"}});
    Gradebook book(before);
    // Coefficient 1 and no title: the file is what it always was.
    QVERIFY(book.add(QStringLiteral("9")) == nullptr);
    // The typed "9" is written as 9.0, with the window's default scale of 20 and subject Maths. No
    // coefficient or title member appears, since a coefficient of 1 and an empty title are left
    // out.
    QCOMPARE(read_file(book.notes_file()), notes_of({{"15.0", 20, "Maths"}, {"9.0", 20, "Maths"}}));

    QWidget* added = book.open_add_window();
    // The comma must be read as a decimal point, and the spaces around the title typed below must
    // be gone from the file.
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("13,5"));
    find<QComboBox>(added, QStringLiteral("gradeCoefficientCombo"))->setCurrentText(QStringLiteral("2"));
    find<QComboBox>(added, QStringLiteral("gradeSubjectCombo"))->setCurrentText(QStringLiteral("Anglais"));
    find<QLineEdit>(added, QStringLiteral("gradeTitleEdit"))
        ->setText(QStringLiteral("  Contrôle chapitre 3 "));
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));
    // This grade has a coefficient but no title, which shows that the two optional members are
    // written independently of each other.
    added = book.open_add_window();
    find<QLineEdit>(added, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("7"));
    find<QComboBox>(added, QStringLiteral("gradeCoefficientCombo"))->setCurrentText(QStringLiteral("0.5"));
    click(find<QPushButton>(added, QStringLiteral("saveGradeButton")));

    // Spelled out instead of built with notes_of, so that the file format is checked against
    // literal text and a slip in that helper cannot hide a change in what the application writes.
    const std::string expected = "[\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 15.0,\n"
                                 "    \"scale\": 20,\n"
                                 "    \"subject\": \"Maths\"\n"
                                 "  },\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 9.0,\n"
                                 "    \"scale\": 20,\n"
                                 "    \"subject\": \"Maths\"\n"
                                 "  },\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 13.5,\n"
                                 "    \"scale\": 20,\n"
                                 "    \"subject\": \"Anglais\",\n"
                                 "    \"coefficient\": 2.0,\n"
                                 "    \"title\": \"Contrôle chapitre 3\"\n"
                                 "  },\n"
                                 "  {\n"
                                 "    \"date\": \"05/03/2026\",\n"
                                 "    \"value\": 7.0,\n"
                                 "    \"scale\": 20,\n"
                                 "    \"subject\": \"Maths\",\n"
                                 "    \"coefficient\": 0.5\n"
                                 "  }\n"
                                 "]";
    QCOMPARE(read_file(book.notes_file()), expected);
    // The file keeps the order of entry while the list groups by subject: the 7.0 is the fourth
    // grade in the file but stands third under Maths, before the Anglais heading. A coefficient is
    // shown without needless decimals, 2.0 as "2", and one equal to 1 is not shown.
    QCOMPARE(book.shown(), QStringList({"# Maths", "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 9.0/20",
                                        "05/03/2026 | Note: 7.0/20 | Coef. 0.5", "# Anglais",
                                        "05/03/2026 | Note: 13.5/20 | Coef. 2 | Contrôle chapitre 3"}));
    // A whole file with the new members reads back as it is.
    Gradebook again(expected);
    QCOMPARE(again.window->notes_data, book.window->notes_data);
    QVERIFY(book.home.platform.dialogs.empty());
}

void GradeFeaturesTest::editing_in_place() {
    const std::string notes =
        notes_of({{"15.0", 20, "Maths"}, {"9.0", 20, "Anglais", "3.0", "Oral"}, {"11.0", 20, "Maths"}});
    Gradebook book(notes);
    // Rows: # Maths, 15, 11, # Anglais, 9.
    book.double_click_row(4);
    // Adding, editing and simulating all open a window with this object name, so the title checked
    // below is what tells them apart.
    QWidget* edited = last_window(*book.window, "addGradeWindow");
    QVERIFY(edited != nullptr);
    QCOMPARE(edited->windowTitle(), QStringLiteral("Modifier la note"));
    QCOMPARE(edited->size(), QSize(350, 660)); // with the class average and the comment
    QCOMPARE(find<QLineEdit>(edited, QStringLiteral("gradeValueEdit"))->text(), QStringLiteral("9.0"));
    // The coefficient is offered as "3" although the file says 3.0, whereas the value field above
    // keeps its decimal, "9.0".
    QCOMPARE(find<QComboBox>(edited, QStringLiteral("gradeCoefficientCombo"))->currentText(),
             QStringLiteral("3"));
    QCOMPARE(find<QComboBox>(edited, QStringLiteral("gradeSubjectCombo"))->currentText(),
             QStringLiteral("Anglais"));
    QCOMPARE(find<QLineEdit>(edited, QStringLiteral("gradeTitleEdit"))->text(), QStringLiteral("Oral"));
    QCOMPARE(find<QPushButton>(edited, QStringLiteral("saveGradeButton"))->text(),
             QStringLiteral("Enregistrer"));
    // Changes all three kinds of member at once: a new value typed with a comma, a coefficient
    // back to 1 and an emptied title. The last two must make their members disappear from the file
    // rather than be saved as 1.0 and an empty string.
    find<QLineEdit>(edited, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("12,5"));
    find<QComboBox>(edited, QStringLiteral("gradeCoefficientCombo"))->setCurrentText(QStringLiteral("1"));
    find<QLineEdit>(edited, QStringLiteral("gradeTitleEdit"))->clear();
    click(find<QPushButton>(edited, QStringLiteral("saveGradeButton")));
    // Same place in the list; back to the four members when coefficient and title are gone.
    QCOMPARE(read_file(book.notes_file()),
             notes_of({{"15.0", 20, "Maths"}, {"12.5", 20, "Anglais"}, {"11.0", 20, "Maths"}}));
    // The edited grade is still the second of three in the file, so the order of the headings does
    // not change either.
    QCOMPARE(book.shown(), QStringList({"# Maths", "05/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 11.0/20",
                                        "# Anglais", "05/03/2026 | Note: 12.5/20"}));

    // Enter on a focused row opens it too; a scale and a subject the window does not offer are kept.
    Gradebook odd(notes_of({{"40.0", 40, "Latin", nullptr, nullptr, "hier"}}));
    // Row 0 is the Latin heading and row 1 its grade. The list needs the focus and a current row
    // before the key is sent, because Return acts on the current row.
    QListView* view = odd.list();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    edited = last_window(*odd.window, "addGradeWindow");
    QVERIFY(edited != nullptr);
    QCOMPARE(find<QComboBox>(edited, QStringLiteral("gradeScaleCombo"))->currentText(), QStringLiteral("40"));
    QCOMPARE(find<QComboBox>(edited, QStringLiteral("gradeSubjectCombo"))->currentText(),
             QStringLiteral("Latin"));
    find<QLineEdit>(edited, QStringLiteral("gradeTitleEdit"))->setText(QStringLiteral("Version"));
    click(find<QPushButton>(edited, QStringLiteral("saveGradeButton")));
    // Saving changed the title and nothing else. The date "hier" is kept although it is no
    // calendar date, 40 stays the scale, and 1.0 is the coefficient read for a grade whose file
    // gives none.
    QCOMPARE(odd.window->notes_data,
             std::vector<store::Grade>({{"hier", 40.0, 40, "Latin", 1.0, "Version"}}));
    QVERIFY(book.home.platform.dialogs.empty() && odd.home.platform.dialogs.empty());
}

void GradeFeaturesTest::hand_written_grades_kept_as_written() {
    // Beside grades in the saved form, grades written by hand (an integer value, a member of another
    // version, members in another order, a coefficient written 1.0) keep their bytes when a grade is
    // added, deleted or edited.
    const std::string plain = "  {\n    \"date\": \"01/03/2026\",\n    \"value\": 12.0,\n    \"scale\": 20,\n"
                              "    \"subject\": \"Maths\"\n  }";
    // The value is written 15, where the application would save 15.0, so rewriting this grade
    // would change its bytes.
    const std::string integer = "  {\n    \"date\": \"02/03/2026\",\n    \"value\": 15,\n    \"scale\": 20,\n"
                                "    \"subject\": \"Maths\"\n  }";
    // Three things would be lost if this grade were written out afresh: the order of its members,
    // the coefficient 1.0 that a save leaves out, and the "teacher" member, which is not one of
    // those the application writes itself.
    const std::string extra = "  {\n    \"subject\": \"Anglais\",\n    \"date\": \"03/03/2026\",\n"
                              "    \"value\": 9.5,\n    \"scale\": 20,\n    \"coefficient\": 1.0,\n"
                              "    \"teacher\": \"M. Leroy\"\n  }";
    Gradebook book("[\n" + plain + ",\n" + integer + ",\n" + extra + "\n]");
    QVERIFY(book.add(QStringLiteral("8")) == nullptr);
    const std::string added = "  {\n    \"date\": \"05/03/2026\",\n    \"value\": 8.0,\n    \"scale\": 20,\n"
                              "    \"subject\": \"Maths\"\n  }";
    // The new grade is appended in the saved form, and the three before it come back byte for
    // byte.
    QCOMPARE(read_file(book.notes_file()),
             "[\n" + plain + ",\n" + integer + ",\n" + extra + ",\n" + added + "\n]");
    book.click_delete(1); // the first Maths grade, in the saved form
    // The deleted grade takes its separator with it, so the array starts directly with the integer
    // grade and has no stray comma.
    QCOMPARE(read_file(book.notes_file()), "[\n" + integer + ",\n" + extra + ",\n" + added + "\n]");
    // The list shows 15.0 while the file still says 15: formatting for the screen does not touch
    // the stored text.
    QCOMPARE(book.shown(), QStringList({"# Maths", "02/03/2026 | Note: 15.0/20", "05/03/2026 | Note: 8.0/20",
                                        "# Anglais", "03/03/2026 | Note: 9.5/20"}));
}

void GradeFeaturesTest::simulated_grades_never_reach_the_disk() {
    const std::string notes = notes_of({{"10.0", 20, "Maths"}, {"8.0", 20, "Anglais"}});
    Gradebook book(notes);
    click(find<QPushButton>(book.window.get(), QStringLiteral("simulateGradeButton")));
    // This is the add window in another mode, told apart by its title and by the label of its save
    // button. The button keeps its object name, so it is found in the same way.
    QWidget* simulation = last_window(*book.window, "addGradeWindow");
    QVERIFY(simulation != nullptr);
    QCOMPARE(simulation->windowTitle(), QStringLiteral("Simuler une note"));
    QCOMPARE(find<QPushButton>(simulation, QStringLiteral("saveGradeButton"))->text(),
             QStringLiteral("Simuler"));
    find<QLineEdit>(simulation, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("18"));
    find<QComboBox>(simulation, QStringLiteral("gradeCoefficientCombo"))->setCurrentText(QStringLiteral("2"));
    click(find<QPushButton>(simulation, QStringLiteral("saveGradeButton")));
    // Lets the pending deletions and layout run before the list is read again.
    Gradebook::settle();

    // The simulated grade takes its place under its subject like a real one, here as row 2, and
    // ends with the word "simulation".
    QCOMPARE(book.shown(), QStringList({"# Maths", "05/03/2026 | Note: 10.0/20",
                                        "05/03/2026 | Note: 18.0/20 | Coef. 2 | simulation", "# Anglais",
                                        "05/03/2026 | Note: 8.0/20"}));
    QCOMPARE(book.list()->model()->index(2, 0).data(Qt::UserRole).toString(), QStringLiteral("simulation"));
    // Maths is (10 + 18×2) / 3 = 15.33 and is marked as including a simulation. Anglais has no
    // simulated grade, so its heading stays plain.
    QCOMPARE(book.headings(), QStringList({"# Maths | Moyenne : 15.33/20 (avec simulation)",
                                           "# Anglais | Moyenne : 8.00/20"}));
    // (10 + 36 + 8) / 4 = 13.5; subjects (15.33 + 8) / 2.
    QCOMPARE(average_dialog(book),
             QStringLiteral("Moyenne Générale: Votre moyenne générale est de : 13.50/20\n"
                            "Toutes les notes comptent ensemble.\n"
                            "Moyenne des matières : 11.67/20\n"
                            "Chaque matière compte pour une.\n"
                            "Y compris 1 note simulée, qui n'est pas enregistrée."));
    // The file is the same to the byte, and the grades in memory are still two: simulated ones are
    // held apart in simulated_grades, which is how they stay out of a save.
    QCOMPARE(read_file(book.notes_file()), notes);
    QCOMPARE(book.window->notes_data.size(), 2u);

    // A real grade added meanwhile keeps the simulation on the screen and out of the file.
    QVERIFY(book.add(QStringLiteral("12"), QStringLiteral("20"), QStringLiteral("Anglais")) == nullptr);
    QCOMPARE(read_file(book.notes_file()),
             notes_of({{"10.0", 20, "Maths"}, {"8.0", 20, "Anglais"}, {"12.0", 20, "Anglais"}}));
    // The filter counts rows and not headings, because shown() gives just the name of a heading
    // and leaves out its "(avec simulation)" average.
    QCOMPARE(book.shown().filter(QStringLiteral("simulation")).size(), 1);

    // "Retirer" takes it off the screen.
    book.click_delete(2);
    // The simulation was still row 2, since the new Anglais grade went in below it. Removing it
    // must leave the three real grades alone.
    QCOMPARE(book.shown().filter(QStringLiteral("simulation")).size(), 0);
    QCOMPARE(book.window->notes_data.size(), 3u);

    // Leaving the screen drops the simulation.
    click(find<QPushButton>(book.window.get(), QStringLiteral("simulateGradeButton")));
    simulation = last_window(*book.window, "addGradeWindow");
    find<QLineEdit>(simulation, QStringLiteral("gradeValueEdit"))->setText(QStringLiteral("20"));
    click(find<QPushButton>(simulation, QStringLiteral("saveGradeButton")));
    // Makes sure there is a simulation to lose before the screen is left; otherwise the checks
    // that follow would pass without testing anything.
    QCOMPARE(book.window->simulated_grades.size(), 1u);
    book.window->show_dashboard();
    book.window->show_gradebook();
    // The old screen has to be deleted before the list is looked up by name, or the search could
    // find the previous list.
    Gradebook::settle();
    QCOMPARE(book.shown().filter(QStringLiteral("simulation")).size(), 0);
    QVERIFY(book.window->simulated_grades.empty());
    QCOMPARE(book.window->notes_data.size(), 3u);
    QVERIFY(book.home.platform.unexpected.isEmpty());
}

// In these rows the needed grade out of 20 is (goal × (sum of coefficients + c) − weighted sum) /
// c, where c is the coefficient of the next grade. It is then brought to the scale of that grade
// and rounded up to a hundredth. Three kinds of answer exist: a grade to reach, a goal already
// reached even with 0, and a goal out of reach even with full marks.
void GradeFeaturesTest::grade_needed_data() {
    QTest::addColumn<QString>("notes");
    // The goal is an average out of 20, whatever the scale of the next grade in the column after
    // it.
    QTest::addColumn<double>("goal");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("coefficient");
    QTest::addColumn<QString>("answer");
    const auto notes = [](std::initializer_list<Row> rows) { return QString::fromStdString(notes_of(rows)); };
    QTest::newRow("no grade yet: the goal itself")
        << notes({}) << 12.0 << 20 << 1.0
        << "Il faut au moins 12.00/20 à la prochaine note : la moyenne serait alors de 12.00/20.";
    // (10 + v) / 2 ≥ 12 gives v ≥ 14, a whole number of hundredths, so rounding up must add
    // nothing.
    QTest::newRow("exact hundredth")
        << notes({{"10.0", 20, "Maths"}}) << 12.0 << 20 << 1.0
        << "Il faut au moins 14.00/20 à la prochaine note : la moyenne serait alors de 12.00/20.";
    // (10 + 2v) / 3 ≥ 12 → v ≥ 13
    QTest::newRow("coefficient 2")
        << notes({{"10.0", 20, "Maths"}}) << 12.0 << 20 << 2.0
        << "Il faut au moins 13.00/20 à la prochaine note : la moyenne serait alors de 12.00/20.";
    // (10 + 14 + v·2) / 3 ≥ 13 → v ≥ 7.5 out of 10
    QTest::newRow("out of 10")
        << notes({{"10.0", 20, "Maths"}, {"14.0", 20, "Maths"}}) << 13.0 << 10 << 1.0
        << "Il faut au moins 7.50/10 à la prochaine note : la moyenne serait alors de 13.00/20.";
    // (11 + v) / 2 ≥ 12.345 → v ≥ 13.69 exactly (the average shown is the double nearest 12.345, below it)
    QTest::newRow("rounded up to the hundredth")
        << notes({{"11.0", 20, "Maths"}}) << 12.345 << 20 << 1.0
        << "Il faut au moins 13.69/20 à la prochaine note : la moyenne serait alors de 12.34/20.";
    // (12 + v) / 2 ≥ 12.335 → v ≥ 12.67 exactly: not 12.68, although the average in doubles falls short
    QTest::newRow("on the boundary, not one hundredth more")
        << notes({{"12.0", 20, "Maths"}}) << 12.335 << 20 << 1.0
        << "Il faut au moins 12.67/20 à la prochaine note : la moyenne serait alors de 12.33/20.";
    // (0.3 + v) / 2 ≥ 0.2 → v ≥ 0.1 exactly, although 0.3 + 0.1 is not 0.4 in doubles
    QTest::newRow("decimals taken as written")
        << notes({{"0.3", 20, "Maths"}}) << 0.2 << 20 << 1.0
        << "Il faut au moins 0.10/20 à la prochaine note : la moyenne serait alors de 0.20/20.";
    // (13 + v/100·20 × 0.5) / 1.5 ≥ 14 → v ≥ 80 out of 100
    QTest::newRow("out of 100, coefficient 0.5")
        << notes({{"13.0", 20, "Maths"}}) << 14.0 << 100 << 0.5
        << "Il faut au moins 80.00/100 à la prochaine note : la moyenne serait alors de 14.00/20.";
    // With 0 the average would be (18 + 16 + 0) / 3 = 11.33, which is above 10, so no grade is
    // asked for.
    QTest::newRow("already reached")
        << notes({{"18.0", 20, "Maths"}, {"16.0", 20, "Maths"}}) << 10.0 << 20 << 1.0
        << "Objectif déjà atteint : même avec 0/20, la moyenne serait de 11.33/20.";
    // (20 + 0) / 2 is exactly the goal: equal counts as reached, and the answer must not ask for
    // at least 0.00.
    QTest::newRow("reached exactly with 0")
        << notes({{"20.0", 20, "Maths"}}) << 10.0 << 20 << 1.0
        << "Objectif déjà atteint : même avec 0/20, la moyenne serait de 10.00/20.";
    // Full marks give (2 + 4 + 20) / 3 = 8.67, short of 15. The answer names this best case
    // instead of a grade above the scale.
    QTest::newRow("out of reach")
        << notes({{"2.0", 20, "Maths"}, {"4.0", 20, "Maths"}}) << 15.0 << 20 << 1.0
        << "Objectif hors de portée : même avec 20/20, la moyenne ne serait que de 8.67/20.";
    // The upper limit is inclusive as well: (10 + 20) / 2 = 15 makes 20.00/20 a possible answer,
    // not one out of reach.
    QTest::newRow("just full marks")
        << notes({{"10.0", 20, "Maths"}}) << 15.0 << 20 << 1.0
        << "Il faut au moins 20.00/20 à la prochaine note : la moyenne serait alors de 15.00/20.";
    // Same answer as for the single 10/20 above, since the grade with scale 0 must add neither its
    // value nor its coefficient.
    QTest::newRow("grades left out do not count")
        << notes({{"10.0", 20, "Maths"}, {"5.0", 0, "Maths"}}) << 12.0 << 20 << 1.0
        << "Il faut au moins 14.00/20 à la prochaine note : la moyenne serait alors de 12.00/20.";
}

void GradeFeaturesTest::grade_needed() {
    QFETCH(QString, notes);
    QFETCH(double, goal);
    QFETCH(int, scale);
    QFETCH(double, coefficient);
    QFETCH(QString, answer);
    std::string why;
    // The text notes_of gives for no rows is turned into an empty list here without going through
    // the parser. The other texts are parsed as the contents of a grade file would be.
    const auto grades = notes.isEmpty() || notes == QLatin1String("[\n\n]")
                            ? std::optional<std::vector<store::Grade>>(std::vector<store::Grade>{})
                            : store::parse_grades(notes.toStdString(), why);
    // Stops with the parser's own reason, so that a badly written row is not mistaken for a wrong
    // calculation.
    QVERIFY2(grades.has_value(), why.c_str());
    QCOMPARE(gradebook::goal_answer(*grades, goal, scale, coefficient), answer);
}

void GradeFeaturesTest::goal_window() {
    // Latin is in the grades but not among the subjects offered by default, so the subject list
    // must add it, after the others. The three grades add up to 20, which the first calculation
    // uses.
    Gradebook book(notes_of({{"10.0", 20, "Maths"}, {"4.0", 20, "Anglais"}, {"6.0", 20, "Latin"}}));
    click(find<QPushButton>(book.window.get(), QStringLiteral("goalButton")));
    QWidget* goal = last_window(*book.window, "goalWindow");
    QVERIFY(goal != nullptr);
    QCOMPARE(goal->windowTitle(), QStringLiteral("Objectif"));
    QVERIFY(goal->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    auto* subject = find<QComboBox>(goal, QStringLiteral("goalSubjectCombo"));
    // Display names, as every subject list shows them.
    QCOMPARE(items_of(subject),
             QStringList({"Toutes les matières", "Maths", "Français", "Anglais", "Histoire", "Géographie",
                          "Technologie", "Arts Plastique", "Musique", "Euro", "Latin"}));
    auto* answer = find<QLabel>(goal, QStringLiteral("goalAnswerLabel"));
    auto* wanted = find<QLineEdit>(goal, QStringLiteral("goalAverageEdit"));
    QPushButton* compute = find<QPushButton>(goal, QStringLiteral("goalComputeButton"));

    // All subjects: (20 + v) / 4 ≥ 10 → 20.
    wanted->setText(QStringLiteral("10"));
    click(compute);
    QCOMPARE(answer->text(),
             QStringLiteral(
                 "Il faut au moins 20.00/20 à la prochaine note : la moyenne serait alors de 10.00/20."));
    // With Maths alone, (10 + 4v) / 5 ≥ 12.5 gives v ≥ 13.125, rounded up to 13.13. The average
    // would then be 62.52 / 5 = 12.504, shown as 12.50. The comma in the goal is accepted as in
    // the other fields.
    subject->setCurrentText(QStringLiteral("Maths"));
    wanted->setText(QStringLiteral("12,5"));
    find<QComboBox>(goal, QStringLiteral("goalCoefficientCombo"))->setCurrentText(QStringLiteral("4"));
    click(compute);
    QCOMPARE(answer->text(),
             QStringLiteral(
                 "Il faut au moins 13.13/20 à la prochaine note : la moyenne serait alors de 12.50/20."));

    wanted->setText(QStringLiteral("21"));
    click(compute);
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("Veuillez entrer une moyenne visée entre 0 et 20."));
    // One dialog in all, the refusal of 21: the two answers before it went to the label in the
    // window and opened none.
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    // Working out a goal is a question and not an entry, so the answer must not turn up in the
    // grade file.
    QVERIFY(!std::filesystem::exists(book.notes_file()) ||
            read_file(book.notes_file()).find("13.13") == std::string::npos);
}

void GradeFeaturesTest::progress_chart() {
    // Entered out of date order on purpose, with one date that cannot be read and one grade whose
    // scale is 0, so that sorting, placing and leaving out are all seen in the same chart.
    Gradebook book(notes_of({{"12.0", 20, "Maths", nullptr, nullptr, "10/03/2026"},
                             {"5.0", 10, "Anglais", nullptr, nullptr, "01/03/2026"},
                             {"16.0", 20, "Maths", "3.0", nullptr, "lundi"},
                             {"8.0", 0, "Maths", nullptr, nullptr, "12/03/2026"}}));
    click(find<QPushButton>(book.window.get(), QStringLiteral("chartButton")));
    Gradebook::settle();
    auto* view = find<QChartView>(book.window.get(), QStringLiteral("progressChart"));
    QVERIFY(view != nullptr);
    // Looks the series up by name at each check instead of keeping pointers, so the tests hold
    // even if the chart replaces its series. QXYSeries is the common base of line and scatter
    // series, which is enough to read the points. An unknown name gives null.
    const auto series_named = [&](const QString& name) -> QXYSeries* {
        for (QAbstractSeries* series : view->chart()->series())
            if (series->name() == name)
                return qobject_cast<QXYSeries*>(series);
        return nullptr;
    };
    // Gives the chart's x for a day in March 2026, in milliseconds, and checks that it falls on
    // that day in local time. The check sits in a lambda of its own because QCOMPARE leaves with a
    // bare return, which would not compile in a lambda that returns a number.
    const auto day = [](int d) {
        const qreal x =
            static_cast<qreal>(gradebook::chart_x_of(QDate(2026, 3, d), gradebook::local_utc_offset_ms()));
        // Local noon of that day.
        [&] { QCOMPARE(QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(x)).date(), QDate(2026, 3, d)); }();
        return x;
    };
    QVERIFY(series_named(QStringLiteral("Notes")) != nullptr);
    // On 20 over the date, in date order; the grade left out of averages is not drawn.
    QCOMPARE(series_named(QStringLiteral("Notes"))->points(),
             QList<QPointF>({{day(1), 10.0}, {day(10), 12.0}}));
    // "lundi" cannot be read: just after the grade entered before it (the Anglais one), marked apart.
    const qreal after_first = day(1) + 12 * 3600 * 1000.0;
    // Twelve hours after the local noon of 1 March, which puts the 16 between the grades of 1 and
    // 10 March without giving it the place of either.
    QCOMPARE(series_named(QStringLiteral("Date illisible"))->points(), QList<QPointF>({{after_first, 16.0}}));
    // The legend names what the chart shows, the unreadable dates only when there are some.
    const auto in_legend = [&](const QString& name) {
        // The name must belong to a series of the chart: for a null series, markers() returns
        // those of all series. An empty series stays in the chart with its marker hidden, so
        // visibility is what counts.
        for (QLegendMarker* marker : view->chart()->legend()->markers(series_named(name)))
            if (marker->isVisible())
                return true;
        return false;
    };
    QVERIFY(in_legend(QStringLiteral("Notes")));
    QVERIFY(in_legend(QStringLiteral("Date illisible")));
    // The running average weighted by coefficient, in date order: 10, (10 + 16×3) / 4, (58 + 12) / 5.
    QCOMPARE(series_named(QStringLiteral("Moyenne"))->points(),
             QList<QPointF>({{day(1), 10.0}, {after_first, 14.5}, {day(10), 14.0}}));
    // The pass mark is a level line, two points at 10.
    const QList<QPointF> pass = series_named(QStringLiteral("10/20"))->points();
    QCOMPARE(pass.size(), 2);
    QCOMPARE(pass.front().y(), 10.0);
    QCOMPARE(pass.back().y(), 10.0);

    auto* subject = find<QComboBox>(book.window.get(), QStringLiteral("chartSubjectCombo"));
    // Just the first item of the literal list is used; the names after it come from display_name,
    // in the order in which the subjects appear in the grades. Unlike the goal window, the chart
    // offers no subject without a grade.
    QCOMPARE(items_of(subject),
             QStringList({"Toutes les matières", "Mathématiques", "Anglais"}).mid(0, 1) +
                 QStringList({book.window->display_name("Maths"), book.window->display_name("Anglais")}));
    // Item 2 is Anglais, whose single 5/10 is drawn as 10 out of 20. The unreadable date belongs
    // to a Maths grade, so its series must empty and leave the legend.
    subject->setCurrentIndex(2);
    QCOMPARE(series_named(QStringLiteral("Notes"))->points(), QList<QPointF>({{day(1), 10.0}}));
    QVERIFY(series_named(QStringLiteral("Date illisible"))->points().isEmpty());
    QVERIFY(!in_legend(QStringLiteral("Date illisible")));
    QVERIFY(in_legend(QStringLiteral("Notes")));

    click(find<QPushButton>(book.window.get(), QStringLiteral("backToGradebookButton")));
    Gradebook::settle();
    QVERIFY(book.list() != nullptr);
    QVERIFY(book.home.platform.dialogs.empty());
}

void GradeFeaturesTest::export_csv() {
    // The escapes go through two readers: what the compiler leaves is JSON, so the first title
    // becomes Contrôle; chapitre "3" and the last one starts with a real tab. Semicolons, quotes,
    // an equals sign and control characters are the cases that a CSV cell has to handle.
    Gradebook book(notes_of({{"15.5", 20, "Maths", nullptr, "Contrôle; chapitre \\\"3\\\""},
                             {"7.0", 10, "Techno", "0.5"},
                             {"12.0", 0, "Anglais", nullptr, "=1+1", "hier"},
                             {"9.0", 20, "Maths", nullptr, "\\t=1+1", "\\r=2"}}));
    const std::filesystem::path target = book.home.home() / "export.csv";
    // The answer to the save dialog is queued before the click, and its extension decides the
    // format that is written.
    book.home.platform.save_answers.push_back(QString::fromStdString(target.string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    // The byte order mark is a literal of its own because a hex escape takes in every hex digit
    // after it, and the D and a of "Date" are such digits. Cells holding a semicolon, a quote or a
    // carriage return are quoted, with inner quotes doubled. A leading apostrophe makes a
    // spreadsheet read "=1+1" as text. The grade with scale 0 is exported with its "Sur 20" cell
    // empty.
    const std::string expected = "\xEF\xBB\xBF"
                                 "Date;Matière;Note;Sur;Coefficient;Sur 20;Intitulé\r\n"
                                 "05/03/2026;Maths;15,5;20;1;15,50;\"Contrôle; chapitre \"\"3\"\"\"\r\n"
                                 "05/03/2026;Technologie;7,0;10;0,5;14,00;\r\n"
                                 "hier;Anglais;12,0;0;1;;'=1+1\r\n"
                                 // A leading tab or carriage return is a formula's way in too.
                                 "\"'\r=2\";Maths;9,0;20;1;9,00;'\t=1+1\r\n";
    QCOMPARE(QString::fromStdString(read_file(target)), QString::fromStdString(expected));
    // The comparison above gives a readable failure; this one checks the raw bytes, since decoding
    // can turn different invalid sequences into the same character.
    QCOMPARE(read_file(target), expected);
    QCOMPARE(book.home.platform.last_dialog().text, QStringLiteral("Les notes ont été exportées dans « %1 ».")
                                                        .arg(QString::fromStdString(target.string())));
    QCOMPARE(book.home.platform.save_suggestions.size(), 1);
    QVERIFY(
        book.home.platform.save_suggestions.front().endsWith(QStringLiteral("Carnet de notes - zoe.csv")));
    // The export must leave no temporary file beside the finished one.
    for (const auto& entry : std::filesystem::directory_iterator(book.home.home()))
        QVERIFY2(entry.path().filename().string().find(".tmp") == std::string::npos, entry.path().c_str());
}

void GradeFeaturesTest::export_pdf() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // A missing tool makes the test fail rather than be skipped, so the report cannot go unchecked
    // unnoticed.
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed to read the report");
    Gradebook book(notes_of({{"15.0", 20, "Maths", "2.0", "Contrôle chapitre 3"},
                             {"7.0", 10, "Maths"},
                             {"9.0", 20, "Anglais"},
                             {"3.0", 0, "Anglais"}}));
    const std::filesystem::path target = book.home.home() / "rapport.pdf";
    book.home.platform.save_answers.push_back(QString::fromStdString(target.string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    QVERIFY(std::filesystem::exists(target));
    QCOMPARE(read_file(target).substr(0, 5), std::string("%PDF-"));
    QProcess reader;
    // "-layout" keeps the words of a line together as on the page, and the final "-" sends the
    // text to standard output, where it is read back as UTF-8.
    reader.start(pdftotext,
                 {QStringLiteral("-layout"), QString::fromStdString(target.string()), QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    const QString text = QString::fromUtf8(reader.readAllStandardOutput());
    // Maths (15×2 + 14) / 3 = 14.67; overall (30 + 14 + 9) / 4 = 13.25; subjects (14.67 + 9) / 2 = 11.83.
    for (const QString& expected :
         {QStringLiteral("Carnet de notes de zoe"), QStringLiteral("Exporté le 05/03/2026"),
          QStringLiteral("Moyenne : 14.67/20"), QStringLiteral("Moyenne : 9.00/20"),
          QStringLiteral("Contrôle chapitre 3"), QStringLiteral("non comptée"),
          QStringLiteral("Votre moyenne générale est de : 13.25/20"),
          QStringLiteral("Moyenne des matières : 11.83/20"),
          QStringLiteral("1 note n'est pas comptée : son barème (« Sur ») n'est pas un nombre positif.")})
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" not in:\n") + text));
    QVERIFY(book.home.platform.unexpected.isEmpty());
}

// The export writes inside Plumaro's data only into one of the pupil's own subject folders, and replaces a
// file there (an imported one, say) only through the trash.
void GradeFeaturesTest::export_stays_out_of_plumaro_data() {
    Gradebook book(notes_of({{"15.0", 20, "Maths"}}));
    const std::filesystem::path user = book.home.user_dir("zoe");
    // Stands for another pupil's subject folder. It is created empty, so that the check after the
    // loop can tell whether anything at all was written there.
    const std::filesystem::path bob = book.home.base() / "user_bob" / "Maths";
    std::filesystem::create_directories(bob);
    const QString refused =
        QStringLiteral("Les notes ne peuvent pas être exportées ici : ce dossier fait partie des "
                       "données de Plumaro. Choisissez un autre dossier, ou le dossier d'une de "
                       "vos matières.");
    // Four ways into the data: another pupil's subject, the root of the data, the pupil's own
    // folder outside any subject, and a path that begins in the pupil's Maths folder but climbs
    // out with "..". The last one shows that comparing the start of the path as written is not
    // enough.
    for (const std::filesystem::path& target :
         {bob / "notes.csv", book.home.base() / "notes.csv", user / "notes.csv",
          user / "Maths" / ".." / ".." / "user_bob" / "Maths" / "notes.csv"}) {
        // Cleared for each target, so that one dialog means one refusal, and before the answer is
        // queued.
        book.home.platform.clear();
        book.home.platform.save_answers.push_back(QString::fromStdString(target.string()));
        click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
        QCOMPARE(book.home.platform.dialogs.size(), std::size_t(1));
        QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(book.home.platform.last_dialog().text, refused);
        QVERIFY(!std::filesystem::exists(target));
    }
    QVERIFY(std::filesystem::is_empty(bob));

    const std::filesystem::path devoir = user / "Maths" / "devoir.csv";
    // Inside one of the pupil's own subjects the export is allowed, but a file of that name is
    // already there.
    write_file(devoir, "le devoir importé");
    book.home.platform.save_answers.push_back(QString::fromStdString(devoir.string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Info"));
    QVERIFY(read_file(devoir).starts_with("\xEF\xBB\xBF"
                                          "Date;"));
    // The old file has to go to the trash exactly once, and under the path it had.
    QCOMPARE(book.home.platform.trashed, QStringList{QString::fromStdString(devoir.string())});
    bool in_trash = false;
    // Searches by content and not by name, as a trash may rename what it receives. Finding the old
    // text proves that the file was moved there and not merely reported as trashed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(book.home.home() / ".local"))
        in_trash = in_trash || (entry.is_regular_file() && read_file(entry.path()) == "le devoir importé");
    QVERIFY(in_trash);
}

void GradeFeaturesTest::export_refused_or_failed() {
    Gradebook empty;
    click(find<QPushButton>(empty.window.get(), QStringLiteral("exportButton")));
    // With no grades the refusal comes before any save dialog, so no answer is queued here.
    QCOMPARE(empty.home.platform.last_dialog().text, QStringLiteral("Aucune note à exporter."));
    QVERIFY(empty.home.platform.unexpected.isEmpty());

    Gradebook book(notes_of({{"15.0", 20, "Maths"}}));
    // Cancelled: nothing at all.
    book.home.platform.save_answers.push_back(std::nullopt);
    // The empty optional queued above stands for a save dialog closed without a choice: no error
    // and no confirmation may follow.
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    QVERIFY(book.home.platform.dialogs.empty());
    // Another kind of file (the grade list itself, say) is never written.
    const std::string notes_before = read_file(book.notes_file());
    // The pupil picks notes.json itself. Its extension is neither .csv nor .pdf, so the export
    // must stop before touching it, and the bytes are compared to prove it.
    book.home.platform.save_answers.push_back(QString::fromStdString(book.notes_file().string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral("Choisissez un nom de fichier qui se termine par .csv ou .pdf."));
    QCOMPARE(read_file(book.notes_file()), notes_before);
    // A folder in the way of the file.
    const std::filesystem::path in_the_way = book.home.home() / "export.csv";
    // The name is acceptable this time, but a folder already bears it, so the failure comes from
    // the writing and not from the choice of name.
    std::filesystem::create_directory(in_the_way);
    book.home.platform.save_answers.push_back(QString::fromStdString(in_the_way.string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("exportButton")));
    QCOMPARE(book.home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral(
                 "Les notes n'ont pas pu être exportées.\nUn fichier ou un dossier du même nom est dans le "
                 "chemin."));
    // The folder in the way must survive the failed export instead of being replaced by the file.
    QVERIFY(std::filesystem::is_directory(in_the_way));
}

PLUMARO_GUI_TEST_MAIN(GradeFeaturesTest)
#include "test_grade_features.moc"
