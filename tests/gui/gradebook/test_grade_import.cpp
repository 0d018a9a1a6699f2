// "Importer des notes" and "Coller des notes": the preview, its mapping and subject choices, duplicates
// left out, one save; Plumaro's own CSV export read back gives the same gradebook.
#include <filesystem>
#include <fstream>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QTableView>
#include <QTest>

#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Returns the last child window of that name, or null when there is none. The tests read null as
// "no preview is open", both for refused files and after a finished import.
QWidget* preview_window(Plumaro& window) {
    const auto windows = window.findChildren<QWidget*>(QStringLiteral("importGradesWindow"));
    return windows.isEmpty() ? nullptr : windows.last();
}

// The answer to the file dialog has to be queued before the click, because the click is what asks
// for a file. The result is null when the file was refused, so callers check it before looking
// anything up inside it. The pointer is borrowed and stays owned by the gradebook window.
QWidget* import_file(Gradebook& book, const std::filesystem::path& file) {
    book.home.platform.file_answers.push_back(QString::fromStdString(file.string()));
    click(find<QPushButton>(book.window.get(), QStringLiteral("importGradesSideButton")));
    Gradebook::settle();
    return preview_window(*book.window);
}

QString summary(QWidget* preview) {
    return find<QLabel>(preview, QStringLiteral("importSummary"))->text();
}

// Column 8 of the preview holds the state text, and rows count from 0 without the header line. An
// index outside the model gives an empty string, so a wrong row shows up as a failed comparison,
// not a crash.
QString state_of_row(QWidget* preview, int row) {
    auto* view = find<QTableView>(preview, QStringLiteral("importPreview"));
    return view->model()->index(row, 8).data().toString();
}

// Grades of every shape the gradebook holds.
std::string varied_notes() {
    // Five grades, each awkward for a CSV round trip: a title starting with "=" that contains the
    // ";" separator and quotes, a date that is only a word, an ISO date, a negative value, scales
    // of 10, 30 and 100, and accented text. The first and fourth grades are identical on purpose.
    return "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
           "  {\n    \"date\": \"06/03/2026\",\n    \"value\": 7.5,\n    \"scale\": 10,\n    \"subject\": "
           "\"Arts\",\n"
           "    \"coefficient\": 0.5,\n    \"title\": \"=SOMME(A1); \\\"dessin\\\"\",\n    "
           "\"class_average\": 6.25,\n"
           "    \"comment\": \"Très bien\"\n  },\n" +
           grade_json("hier", "12.0", 30, "Latin") + ",\n" + grade_json("05/03/2026", "15.0", 20, "Maths") +
           ",\n" + grade_json("2026-03-07", "-1.5", 100, "Français") + "\n]";
}

} // namespace

// Qt Test runs each private slot as a test. Every slot builds its own Gradebook, so none depends
// on what another one saved. A failed QVERIFY or QCOMPARE returns from the slot at once, which is
// why the null checks come before the preview is used.
class GradeImportTest : public QObject {
    Q_OBJECT

private slots:
    void own_export_read_back_gives_the_same_gradebook();
    void nothing_changes_until_importer_and_duplicates_are_left_out();
    void mapping_and_subject_choices_change_the_preview();
    void pasted_web_table();
    void files_refused();
    void import_and_undo_go_on_top_of_grades_from_another_computer();
};

void GradeImportTest::own_export_read_back_gives_the_same_gradebook() {
    Gradebook source(varied_notes());
    const std::filesystem::path csv = source.home.home() / "export.csv";
    // Queued before the click, since the export asks where to save.
    source.home.platform.save_answers.push_back(QString::fromStdString(csv.string()));
    click(find<QPushButton>(source.window.get(), QStringLiteral("exportButton")));
    QVERIFY(std::filesystem::exists(csv));

    Gradebook target;
    QWidget* preview = import_file(target, csv);
    QVERIFY(preview != nullptr);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Importer des notes"));
    QCOMPARE(find<QLabel>(preview, QStringLiteral("importSource"))->text(),
             QStringLiteral("Fichier « export.csv » : séparateur « ; », encodage UTF-8."));
    // All five count, including the two identical ones: a repeat inside the file is kept, and only
    // grades already in the gradebook are left out. Dropping repeats here would make the round
    // trip lose a grade.
    QCOMPARE(summary(preview), QStringLiteral("5 notes seront importées."));
    click(find<QPushButton>(preview, QStringLiteral("importGradesButton")));
    Gradebook::settle();
    QVERIFY(preview_window(*target.window) == nullptr);
    // Saved once, in the gradebook's own form.
    QCOMPARE(read_file(target.notes_file()), read_file(source.notes_file()));
    // The file and the grades held by the window are compared separately, as one could be right
    // while the other is stale.
    QCOMPARE(target.window->notes_data, source.window->notes_data);
}

void GradeImportTest::nothing_changes_until_importer_and_duplicates_are_left_out() {
    const std::string notes = "[\n" + grade_json("05/03/2026", "12.0", 20, "Maths") + "\n]";
    Gradebook book(notes);
    const std::filesystem::path csv = book.home.home() / "notes.csv";
    // One row for each outcome. The first equals the existing grade although it has an ISO date, a
    // lower-case subject and no scale: it reads as 05/03/2026, Maths, 12 out of 20. In the second
    // the mark is quoted because its decimal comma is also the separator. The third has no number
    // to read.
    write_file(
        csv,
        "date,subject,grade\n2026-03-05,maths,12\n2026-03-06,ANGLAIS,\"15,5/20\"\n2026-03-07,Anglais,abs\n");
    QWidget* preview = import_file(book, csv);
    QVERIFY(preview != nullptr);
    QCOMPARE(summary(preview),
             QStringLiteral("1 note sera importée. 1 note déjà dans le carnet est laissée de côté. "
                            "1 ligne est ignorée (voir « État »)."));
    QCOMPARE(state_of_row(preview, 0), QStringLiteral("déjà dans le carnet"));
    QCOMPARE(state_of_row(preview, 1), QStringLiteral("importée"));
    QCOMPARE(state_of_row(preview, 2), QStringLiteral("note illisible"));
    // With the preview open, neither the file nor the list in memory may have moved; the text is
    // compared whole, so even a rewrite with other spacing would fail.
    QCOMPARE(read_file(book.notes_file()), notes);
    QCOMPARE(book.window->notes_data.size(), 1u);
    click(find<QPushButton>(preview, QStringLiteral("importGradesButton")));
    Gradebook::settle();
    QCOMPARE(book.window->notes_data.size(), 2u);
    // The new grade comes after the existing one, in the gradebook's own form: "2026-03-06" became
    // 06/03/2026, "ANGLAIS" became "Anglais", and "15,5/20" was split into 15.5 and 20.
    QCOMPARE(book.window->notes_data[1], (store::Grade{"06/03/2026", 15.5, 20, "Anglais"}));

    // The same file again: everything is already there.
    preview = import_file(book, csv);
    QCOMPARE(summary(preview),
             QStringLiteral("Aucune note ne sera importée. 2 notes déjà dans le carnet sont laissées "
                            "de côté. 1 ligne est ignorée (voir « État »)."));
    QVERIFY(!find<QPushButton>(preview, QStringLiteral("importGradesButton"))->isEnabled());
}

void GradeImportTest::mapping_and_subject_choices_change_the_preview() {
    Gradebook book;
    const std::filesystem::path csv = book.home.home() / "releve.csv";
    // Windows-1252, as spreadsheets save it.
    write_file(csv, "Mati\xE8re;Note;Devoir\r\nPhysique;12;TP\r\nPhysique;14;Contr\xF4le\r\nMaths;9;DM\r\n");
    QWidget* preview = import_file(book, csv);
    QVERIFY(preview != nullptr);
    QVERIFY(find<QLabel>(preview, QStringLiteral("importSource"))
                ->text()
                .endsWith(QStringLiteral("encodage Windows-1252.")));
    QCOMPARE(find<QComboBox>(preview, QStringLiteral("mapTitle"))->currentText(), QStringLiteral("Devoir"));
    // Entry 0 means that no column is mapped, so a column's entry is its position plus one:
    // Matière is 1, Note is 2 and Devoir is 3.
    QCOMPARE(find<QComboBox>(preview, QStringLiteral("mapDate"))->currentIndex(), 0);
    // "Physique" has no tile: kept as written unless the pupil says otherwise.
    auto* choice = find<QComboBox>(preview, QStringLiteral("subjectChoice_0"));
    QCOMPARE(choice->currentText(), QStringLiteral("Garder ce nom (sans tuile)"));
    // findData gives -1 if the subject is not offered, which would clear the selection; the check
    // of currentData below would then fail.
    choice->setCurrentIndex(choice->findData(QStringLiteral("Techno")));
    Gradebook::settle();
    QCOMPARE(summary(preview), QStringLiteral("3 notes seront importées."));
    // Looked up again by name, so the test does not rely on the old combo box outliving the
    // refresh of the preview.
    choice = find<QComboBox>(preview, QStringLiteral("subjectChoice_0"));
    QCOMPARE(choice->currentData().toString(), QStringLiteral("Techno"));
    choice->setCurrentIndex(choice->count() - 1); // "Ne pas importer"
    Gradebook::settle();
    // The choice covers a subject, not a row: both Physique rows drop out together and only Maths
    // remains.
    QCOMPARE(summary(preview),
             QStringLiteral("1 note sera importée. 2 lignes sont ignorées (voir « État »)."));
    QCOMPARE(state_of_row(preview, 0), QStringLiteral("sans matière"));
    // The mark read from another column: nothing can be read.
    find<QComboBox>(preview, QStringLiteral("mapValue"))->setCurrentIndex(3);
    QCOMPARE(summary(preview),
             QStringLiteral("Aucune note ne sera importée. 3 lignes sont ignorées (voir « État »)."));
    // Back to Note, then the first subject back to entry 0, which keeps the name as written. All
    // three rows can be imported again.
    find<QComboBox>(preview, QStringLiteral("mapValue"))->setCurrentIndex(2);
    find<QComboBox>(find<QWidget>(preview, QStringLiteral("importSubjects")),
                    QStringLiteral("subjectChoice_0"))
        ->setCurrentIndex(0);
    Gradebook::settle();
    click(find<QPushButton>(preview, QStringLiteral("importGradesButton")));
    QCOMPARE(book.window->notes_data.size(), 3u);
    QCOMPARE(book.window->notes_data[1].title, std::string("Contrôle"));
    QCOMPARE(book.window->notes_data[1].subject, std::string("Physique"));
    // With no date column mapped, the grade is still imported and its date stays empty.
    QCOMPARE(book.window->notes_data[1].date, std::string());
}

void GradeImportTest::pasted_web_table() {
    Gradebook book;
    // No delete is needed: the clipboard takes ownership in setMimeData.
    auto* copied = new QMimeData;
    copied->setHtml(
        QStringLiteral("<table><tr><th>Date</th><th>Discipline</th><th>Note</th><th>Moy. classe</th></tr>"
                       "<tr><td>05/03/2026</td><td>Fran&ccedil;ais</td><td>15,5/20</td><td>11,5</td></tr>"
                       "</table>"));
    // Plain text offered beside the HTML. It holds no table, so a preview can only appear if the
    // HTML is preferred.
    copied->setText(QStringLiteral("ignored"));
    QGuiApplication::clipboard()->setMimeData(copied);
    click(find<QPushButton>(book.window.get(), QStringLiteral("pasteGradesButton")));
    QWidget* preview = preview_window(*book.window);
    QVERIFY(preview != nullptr);
    QCOMPARE(find<QLabel>(preview, QStringLiteral("importSource"))->text(), QStringLiteral("Tableau collé."));
    click(find<QPushButton>(preview, QStringLiteral("importGradesButton")));
    store::Grade expected{"05/03/2026", 15.5, 20, "Français"};
    expected.class_average = 11.5;
    QCOMPARE(book.window->notes_data, std::vector<store::Grade>{expected});

    // Tab-separated text, as a spreadsheet copies it.
    QGuiApplication::clipboard()->setText(QStringLiteral("Date\tMatière\tNote\n06/03/2026\tMaths\t8\n"));
    click(find<QPushButton>(book.window.get(), QStringLiteral("pasteGradesButton")));
    preview = preview_window(*book.window);
    QVERIFY(preview != nullptr);
    QCOMPARE(summary(preview), QStringLiteral("1 note sera importée."));
    // Closed without importing, so this grade must not be in the count at the end.
    preview->close();
    Gradebook::settle();

    QGuiApplication::clipboard()->setText(QStringLiteral("juste un mot"));
    book.home.platform.clear();
    click(find<QPushButton>(book.window.get(), QStringLiteral("pasteGradesButton")));
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral(
                 "Le presse-papiers ne contient pas de tableau de notes. Copiez le tableau des notes sur "
                 "le site de l'établissement (avec sa ligne d'en-tête), puis réessayez."));
    // Still the single grade from the HTML table: neither the closed preview nor the refused paste
    // added one.
    QCOMPARE(book.window->notes_data.size(), 1u);
}

// The import is one change adding its grades to notes.json as it stands, and its undo one change taking
// out exactly those grades: grades another computer saved in between stay.
void GradeImportTest::import_and_undo_go_on_top_of_grades_from_another_computer() {
    const std::string mine = grade_json("05/03/2026", "12.0", 20, "Maths");
    Gradebook book("[\n" + mine + "\n]");
    const std::filesystem::path csv = book.home.home() / "notes.csv";
    write_file(csv, "date;subject;grade\n06/03/2026;Anglais;15\n07/03/2026;Arts;9\n");
    QWidget* preview = import_file(book, csv);
    QVERIFY(preview != nullptr);
    // Saved on another computer while the preview is open (the window has not seen it yet).
    const std::string theirs = grade_json("08/03/2026", "18.0", 20, "Physique");
    // Written straight to the file, so the window's own list still holds only the 12. Saving from
    // that list would lose the 18.
    write_file(book.notes_file(), "[\n" + mine + ",\n" + theirs + "\n]");
    click(find<QPushButton>(preview, QStringLiteral("importGradesButton")));
    Gradebook::settle();
    // The marks are all different, so the values alone identify each grade and its place.
    const auto values = [](const std::vector<store::Grade>& grades) {
        std::vector<double> out;
        for (const store::Grade& grade : grades)
            out.push_back(grade.value);
        return out;
    };
    QCOMPARE(values(store::read_user_notes(book.notes_file().parent_path()).value),
             (std::vector<double>{12.0, 18.0, 15.0, 9.0}));
    QCOMPARE(values(book.window->notes_data), (std::vector<double>{12.0, 18.0, 15.0, 9.0}));

    // Another grade comes in, then the pupil takes the import back.
    const std::string more = grade_json("09/03/2026", "11.0", 20, "Anglais");
    // Cuts the final "\n]" and closes the list again after the added grade. This relies on the
    // file ending in exactly those two characters, with no newline after them.
    write_file(book.notes_file(),
               read_file(book.notes_file()).substr(0, read_file(book.notes_file()).size() - 2) + ",\n" +
                   more + "\n]");
    auto* bar = book.window->findChild<QWidget*>(QStringLiteral("undoBar"));
    QVERIFY(bar != nullptr);
    click(find<QPushButton>(bar, QStringLiteral("undoButton")));
    Gradebook::settle();
    // The file held 12, 18, 15, 9, 11 before the undo. Only 15 and 9 came from the import; an undo
    // that simply cut the last two grades would have taken 9 and 11.
    QCOMPARE(values(store::read_user_notes(book.notes_file().parent_path()).value),
             (std::vector<double>{12.0, 18.0, 11.0}));
    QCOMPARE(values(book.window->notes_data), (std::vector<double>{12.0, 18.0, 11.0}));
    QVERIFY(book.home.platform.dialogs.empty());
}

void GradeImportTest::files_refused() {
    Gradebook book;
    // 50 MB: refused from its size, without being read.
    const std::filesystem::path large = book.home.home() / "large.csv";
    { std::ofstream(large).put('x'); }
    // Grows the one-byte file to 50 × 1,048,576 bytes. The stream above sits in its own braces so
    // that it is closed before the resize.
    std::filesystem::resize_file(large, 50u << 20);
    QVERIFY(import_file(book, large) == nullptr);
    QCOMPARE(
        book.home.platform.last_dialog().text,
        QStringLiteral("Le fichier « large.csv » est trop grand pour un relevé de notes (plus de 8 Mo)."));
    const std::filesystem::path header_only = book.home.home() / "vide.csv";
    write_file(header_only, "Date;Note\n");
    QVERIFY(import_file(book, header_only) == nullptr);
    QCOMPARE(book.home.platform.last_dialog().text,
             QStringLiteral(
                 "Le fichier « vide.csv » ne contient pas de tableau de notes : il faut une ligne d'en-tête "
                 "puis une ligne par note."));
    QVERIFY(import_file(book, book.home.home()) == nullptr); // a folder
    QVERIFY(book.home.platform.last_dialog().text.endsWith(QStringLiteral("ne peut pas être lu.")));
    // After three refusals there is still no notes file: a refused import must not even create an
    // empty one.
    QVERIFY(!std::filesystem::exists(book.notes_file()));
}

PLUMARO_GUI_TEST_MAIN(GradeImportTest)
#include "test_grade_import.moc"
