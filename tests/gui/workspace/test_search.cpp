// The search screen: its side-bar button in the three languages, filtering as the pupil types with
// capitals and accents aside, every subject folder but the assistant's, "Ouvrir" and the subject one
// click away, the count, and a long result list that only builds the rows in view.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "app/theme.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

// One result as the pupil sees it, copied out of its widgets. `subject_shown` is the button's
// text, in the language of the screen, while `subject` is the row's "subjectName" property: in
// English the two read "Math" and "Maths" for the same subject.
struct Row {
    QString name;
    QString subject_shown;
    QString subject;
};

// Settles first, so that rows still to be built or moved after typing or scrolling are in place.
// The window keeps ownership of the widgets: the pointers are good for as long as the list keeps
// those rows.
std::vector<QWidget*> shown_result_rows(Plumaro& window) {
    settle();
    std::vector<QWidget*> rows;
    for (QWidget* row : window.findChildren<QWidget*>(QStringLiteral("searchRow")))
        if (row->isVisible())
            rows.push_back(row);
    // `findChildren` follows the object tree, not the screen, so the rows are put from top to
    // bottom by their `y`, which is relative to the parent.
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return rows;
}

// Copies the texts, so the result can still be compared after the list has changed. Each row must
// hold both the label and the subject button, as they are read without a check.
std::vector<Row> shown_results(Plumaro& window) {
    std::vector<Row> rows;
    for (QWidget* row : shown_result_rows(window))
        rows.push_back({row->findChild<QLabel*>(QStringLiteral("searchEntryLabel"))->text(),
                        row->findChild<QPushButton*>(QStringLiteral("searchSubjectButton"))->text(),
                        row->property("subjectName").toString()});
    return rows;
}

// From top to bottom; a test that cares just about which files are found sorts the names itself.
QStringList shown_result_names(Plumaro& window) {
    QStringList names;
    for (const Row& row : shown_results(window))
        names << row.name;
    return names;
}

// Looked up afresh at each call, so a test can also use it to check that the search screen is
// still there.
QLineEdit* search_field(Plumaro& window) {
    return find<QLineEdit>(&window, QStringLiteral("searchEdit"));
}

// Without the label the text is empty, which matches none of the expected counts: the comparison
// then fails instead of the test crashing.
QString count_text(Plumaro& window) {
    auto* count = find<QLabel>(&window, QStringLiteral("searchCount"));
    return count != nullptr ? count->text() : QString();
}

// The files of a small class: some names with accents and capitals, one in the assistant's folder.
void write_class_files(TestHome& home) {
    // Four of these names contain "evaluation" once capitals and accents are put aside, but one is
    // in the assistant's folder: a search for "EVAL" must give three.
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Histoire" / "Évaluation Révolution.pdf", "h");
    write_file(user / "Histoire" / "frise.png", "h");
    write_file(user / "Maths" / "evaluation-fractions.odt", "m");
    write_file(user / "Anglais" / "vocabulary.txt", "a");
    // A folder rather than a file, to check that a sub-folder counts as one entry.
    fs::create_directories(user / "Techno" / "Évaluations rangées");
    // Named so that it would match "EVAL": if the assistant's folder were searched, the counts of
    // 3 and 5 expected below would be wrong.
    write_file(user / "Mentello" / "évaluation cachée.txt", "x");
}

// The tests write their files before calling this, so the folders are complete when the screen
// opens.
std::unique_ptr<Plumaro> open_search(TestHome& home, const QString& language = QStringLiteral("Français")) {
    auto window = start_on_dashboard(home, language);
    click(find<QPushButton>(window.get(), QStringLiteral("searchButton")));
    settle();
    return window;
}

} // namespace

// Each test makes its own `TestHome` and window, so none depends on files or typed text left by
// another.
class SearchTest : public QObject {
    Q_OBJECT

private slots:
    void side_bar_button_below_the_settings_data();
    void side_bar_button_below_the_settings();
    void typing_filters_capitals_and_accents_aside();
    void empty_field_lists_every_subject_file();
    void open_and_subject_are_one_click_away();
    void a_link_out_of_the_user_folder_is_not_opened();
    void display_names_and_odd_tiles();
    void long_result_list_builds_only_the_rows_in_view();
};

// Qt Test pairs this with the test of the same name without "_data". The column names and types
// must match the `QFETCH` calls there.
void SearchTest::side_bar_button_below_the_settings_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("Français") << QStringLiteral("Français") << QStringLiteral("\U0001F50D Rechercher")
                              << QStringLiteral("Rechercher") << QStringLiteral("Nom du fichier");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("\U0001F50D Search")
                             << QStringLiteral("Search") << QStringLiteral("File name");
    QTest::newRow("Español") << QStringLiteral("Español") << QStringLiteral("\U0001F50D Buscar")
                             << QStringLiteral("Buscar") << QStringLiteral("Nombre del archivo");
}

void SearchTest::side_bar_button_below_the_settings() {
    QFETCH(QString, language);
    QFETCH(QString, label);
    QFETCH(QString, title);
    QFETCH(QString, placeholder);
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home, language);
    auto* settings = find<QPushButton>(window.get(), QStringLiteral("settingsButton"));
    auto* search = find<QPushButton>(window.get(), QStringLiteral("searchButton"));
    auto* logout = find<QPushButton>(window.get(), QStringLiteral("logoutButton"));
    // Stops the test here if a button is missing, before their texts and positions are read.
    QVERIFY(settings != nullptr && search != nullptr && logout != nullptr);
    QCOMPARE(search->text(), label);
    // Positions mean something once the layout is done. `QRect::bottom()` is the last row inside
    // the rectangle, hence the + 1 below: a button at y 100 and 40 high has bottom 139, and the
    // next one is expected at 150.
    settle();
    // Right below "Paramètres", 5 below it and 5 above itself; full width of the side bar.
    QCOMPARE(search->y(), settings->geometry().bottom() + 1 + 10);
    QCOMPARE(search->width(), 180);
    QVERIFY(search->geometry().bottom() < logout->y());
    QCOMPARE(painted_colour(search), QString::fromLatin1(theme::primary));

    click(search);
    settle();
    auto* heading = find<QLabel>(window.get(), QStringLiteral("searchHeading"));
    QVERIFY(heading != nullptr);
    QCOMPARE(heading->text(), title);
    QCOMPARE(heading->font(), theme::font(theme::Face::heading, 50));
    QLineEdit* field = search_field(*window);
    QVERIFY(field != nullptr);
    QCOMPARE(field->placeholderText(), placeholder);
    // The pupil can type at once, without clicking in the field.
    QVERIFY(field->hasFocus());
    QCOMPARE(window->size(), QSize(900, 900)); // an inner screen keeps the window's size
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("dashboardHeading")) != nullptr);
}

void SearchTest::typing_filters_capitals_and_accents_aside() {
    TestHome home;
    prepare_pupil(home);
    write_class_files(home);
    auto window = open_search(home);
    type_into(search_field(*window), QStringLiteral("EVAL"));
    const std::vector<Row> found = shown_results(*window);
    // Checked before indexing: a failed `QCOMPARE` leaves the test, so `found[2]` is not read from
    // a shorter list.
    QCOMPARE(found.size(), std::size_t(3));
    // In tile order: Maths, then Histoire, then Techno (its sub-folder is an entry too).
    QCOMPARE(found[0].name, QStringLiteral("evaluation-fractions.odt"));
    QCOMPARE(found[0].subject_shown, QStringLiteral("Maths"));
    QCOMPARE(found[1].name, QStringLiteral("Évaluation Révolution.pdf"));
    QCOMPARE(found[1].subject_shown, QStringLiteral("Histoire"));
    QCOMPARE(found[2].name, QStringLiteral("Évaluations rangées"));
    // The folder is "Techno", but the row gives the subject's display name.
    QCOMPARE(found[2].subject_shown, QStringLiteral("Technologie"));
    // The count has three forms, checked in turn here: plural, singular for one file, and a
    // sentence for none.
    QCOMPARE(count_text(*window), QStringLiteral("3 fichiers trouvés"));

    // Typing adds to what the field holds: "EVAL" becomes "EVALuation révol", which fits one name.
    type_into(search_field(*window), QStringLiteral("uation révol"));
    QCOMPARE(shown_result_names(*window), QStringList{"Évaluation Révolution.pdf"});
    QCOMPARE(count_text(*window), QStringLiteral("1 fichier trouvé"));

    // The field now holds "EVALuation révolx". An "x" by itself would be in "vocabulary.txt".
    type_into(search_field(*window), QStringLiteral("x"));
    QVERIFY(shown_result_names(*window).isEmpty());
    QCOMPARE(count_text(*window), QStringLiteral("Aucun fichier trouvé."));

    // Needed because typing adds to the text already there.
    search_field(*window)->clear();
    type_into(search_field(*window), QStringLiteral("VOCABULARY.TXT"));
    QCOMPARE(shown_result_names(*window), QStringList{"vocabulary.txt"});
}

void SearchTest::empty_field_lists_every_subject_file() {
    TestHome home;
    prepare_pupil(home);
    write_class_files(home);
    auto window = open_search(home);
    QStringList names = shown_result_names(*window);
    // `QStringList::sort` compares character codes, so "É" comes after "v" in the expected list.
    names.sort();
    // Not the assistant's folder, which no screen lists.
    QCOMPARE(names, (QStringList{"evaluation-fractions.odt", "frise.png", "vocabulary.txt",
                                 "Évaluation Révolution.pdf", "Évaluations rangées"}));
    // Four files and the sub-folder of Techno, which the count also calls a file.
    QCOMPARE(count_text(*window), QStringLiteral("5 fichiers trouvés"));
}

void SearchTest::open_and_subject_are_one_click_away() {
    TestHome home;
    prepare_pupil(home);
    write_class_files(home);
    auto window = open_search(home);
    type_into(search_field(*window), QStringLiteral("frise"));
    // These rows are used again after "Ouvrir" is clicked, so opening a file must leave the list's
    // widgets in place.
    std::vector<QWidget*> rows = shown_result_rows(*window);
    QCOMPARE(rows.size(), std::size_t(1));
    auto* open = rows[0]->findChild<QPushButton*>(QStringLiteral("openButton"));
    QCOMPARE(open->text(), QStringLiteral("Ouvrir"));
    QCOMPARE(open->width(), 80);
    click(open);
    QCOMPARE(home.platform.opened,
             QStringList{QString::fromStdString((home.user_dir(pupil) / "Histoire" / "frise.png").string())});
    QVERIFY(search_field(*window) != nullptr); // the screen stays

    click(rows[0]->findChild<QPushButton*>(QStringLiteral("searchSubjectButton")));
    QCOMPARE(heading_text(*window), QStringLiteral("Histoire"));
    // The subject's screen lists the whole folder, not just what matched "frise".
    QStringList listed = shown_names(*window);
    listed.sort();
    QCOMPARE(listed, (QStringList{"frise.png", "Évaluation Révolution.pdf"}));
}

// A link among a subject's files that leads out of the user folder is found, but never handed to the
// desktop.
void SearchTest::a_link_out_of_the_user_folder_is_not_opened() {
    TestHome home;
    prepare_pupil(home);
    // The link's target exists, so the refusal comes from where it leads and not from a broken
    // link.
    write_file(home.home() / "journal.txt", "hors du dossier");
    fs::create_directories(home.user_dir(pupil) / "Histoire");
    fs::create_symlink(home.home() / "journal.txt", home.user_dir(pupil) / "Histoire" / "journal");
    auto window = open_search(home);
    type_into(search_field(*window), QStringLiteral("journal"));
    std::vector<QWidget*> rows = shown_result_rows(*window);
    QCOMPARE(rows.size(), std::size_t(1));
    click(rows[0]->findChild<QPushButton*>(QStringLiteral("openButton")));
    QVERIFY(home.platform.opened.isEmpty());
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("« journal » mène hors de votre dossier personnel : Plumaro ne l'ouvre pas."));
}

void SearchTest::display_names_and_odd_tiles() {
    TestHome home;
    // A renamed subject, a tile whose folder has gone, two tiles of one name, and "&" in a name.
    const std::vector<store::SubjectTile> tiles = {{"Maths", "#0078d7", 1, 0, 1, 1},
                                                   {"Sciences & Vie", "#008a00", 1, 1, 1, 1},
                                                   {"Disparue", "#333333", 1, 2, 1, 1},
                                                   {"Maths", "#333333", 2, 0, 1, 1}};
    prepare_pupil(home, &tiles);
    write_file(home.user_dir(pupil) / "Maths" / "Devoir 1.pdf", "m");
    write_file(home.user_dir(pupil) / "Sciences & Vie" / "devoir 2.pdf", "s");
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    // Done once the dashboard is up and before the search opens, so the tile is still there
    // without its folder.
    fs::remove_all(home.user_dir(pupil) / "Disparue");
    click(find<QPushButton>(window.get(), QStringLiteral("searchButton")));
    type_into(search_field(*window), QStringLiteral("devoir"));
    const std::vector<Row> found = shown_results(*window);
    // Two, not three: the file in "Maths" is listed once although two tiles have that name.
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].subject_shown, QStringLiteral("Math"));
    QCOMPARE(found[0].subject, QStringLiteral("Maths"));
    // A button takes a single "&" as a shortcut mark, so a literal one is written "&&"; either
    // form is accepted here. `replace` changes the string in place, hence the copy.
    QCOMPARE(QString(found[1].subject_shown).replace(QStringLiteral("&&"), QStringLiteral("&")),
             QStringLiteral("Sciences & Vie"));
    click(shown_result_rows(*window)[1]->findChild<QPushButton*>(QStringLiteral("searchSubjectButton")));
    QCOMPARE(heading_text(*window), QStringLiteral("Sciences & Vie"));
}

void SearchTest::long_result_list_builds_only_the_rows_in_view() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Géographie";
    // Starting at 10000 gives names of one length, "carte_10000.png" to "carte_12999.png", so
    // sorting by name and by number agree.
    for (int i = 0; i < 3000; ++i)
        write_file(folder / ("carte_" + std::to_string(10000 + i) + ".png"), "");
    // The one entry that must not match: 3000 are found out of 3001.
    write_file(folder / "autre.txt", "");
    auto window = open_search(home);
    type_into(search_field(*window), QStringLiteral("CARTE"));
    // French groups thousands with a narrow no-break space, U+202F.
    QCOMPARE(count_text(*window), QStringLiteral("3\u202F000 fichiers trouvés"));
    // Counts hidden rows too, unlike `shown_result_rows`, so rows built but not shown would be
    // noticed. The 60 is a generous ceiling, not the expected number.
    const std::size_t built = window->findChildren<QWidget*>(QStringLiteral("searchRow")).size();
    QVERIFY2(built < 60, qPrintable(QString::number(built)));

    auto* scroll = find<QScrollArea>(window.get(), QStringLiteral("searchScroll"));
    scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    // Settles before reading, so these are the rows for the new scroll position.
    const std::vector<Row> last = shown_results(*window);
    QVERIFY(!last.empty());
    QCOMPARE(last.back().subject_shown, QStringLiteral("Géographie"));
    // Scrolled to the end: rows are built for the files now in view, and for those only.
    QStringList names;
    for (const Row& row : last)
        names << row.name;
    QVERIFY(names.size() < 60);
    QVERIFY(std::all_of(names.begin(), names.end(),
                        [](const QString& name) { return name.startsWith("carte_"); }));
}

// The .moc include after it is needed because a class with `Q_OBJECT` is defined in this .cpp.
PLUMARO_GUI_TEST_MAIN(SearchTest)
#include "test_search.moc"
