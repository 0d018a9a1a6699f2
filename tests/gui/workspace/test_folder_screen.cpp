// The subject folder screen as a pupil's place for files: sizes and dates, sorting, previews from the
// thumbnail cache, sub-folders ("chapters"), renaming, moving, "Importer ici", "Ouvrir le dossier" and the
// search through sub-folders.
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTest>

#include "screens/workspace/entry_list.h"
#include "screens/workspace/entry_order.h"
#include "screens/workspace/thumbnails.h"
#include "tests/gui/workspace/drop_support.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

// Drives the subject folder screen through its widgets and compares the result with the files on
// disk. Two table-driven tests call the sorting and text functions directly; the others build a
// fresh TestHome, put files in the "Histoire" folder, start on the dashboard and click their way
// on. Answers to name and file questions are queued on the test home's platform object before the
// click that asks for them, and its recorded dialogs are read afterwards. Several tests change the
// folder behind the window's back, after it was listed, to check that a stale list does no harm.
class FolderScreenTest : public QObject {
    Q_OBJECT

private slots:
    void sorted_as_a_person_reads_data();
    void sorted_as_a_person_reads();
    void size_and_date_texts_data();
    void size_and_date_texts();
    void rows_show_size_date_and_the_order_is_kept_for_the_run();
    void chapters_open_in_the_screen_and_lead_back();
    void new_folder_refusals();
    void rename_keeps_extension_refuses_and_leaves_a_swapped_file();
    void move_by_window_and_by_drag_and_drop();
    void import_here_and_drop_go_into_the_folder_shown();
    void open_folder_hands_it_to_the_desktop();
    void previews_from_the_cache_or_made_and_written_to_it();
    void search_finds_files_in_sub_folders();
};

namespace {

constexpr std::size_t history = 3; // the "Histoire" tile

fs::path history_dir(TestHome& home) {
    return home.user_dir(pupil) / "Histoire";
}

// The file clock may count from another epoch than Unix time, so the wanted moment is given as a
// distance from now: a time one hour ago becomes the file clock's now minus 3600 seconds. The
// fraction of the current second is carried along.
void set_time(const fs::path& file, std::int64_t seconds) {
    const auto when = std::filesystem::file_time_type::clock::now() +
                      std::chrono::seconds(seconds - QDateTime::currentSecsSinceEpoch());
    fs::last_write_time(file, when);
}

// A missing label and an empty one both give an empty string, so a comparison with QString()
// accepts either. The row itself must not be null.
QString row_text(QWidget* row, const char* label) {
    auto* found = row->findChild<QLabel*>(QString::fromLatin1(label));
    return found != nullptr ? found->text() : QString();
}

// Reads the whole path from a property of the line, as the path is shown in separate buttons. No
// line at all gives an empty string, which is how the tests recognise the subject's own folder.
QString path_text(Plumaro& window) {
    auto* line = window.findChild<QWidget*>(QStringLiteral("pathLine"));
    return line != nullptr ? line->property("pathText").toString() : QString();
}

// Takes the text shown in the list, such as "Taille", not an internal key. A failed QVERIFY leaves
// only this helper: the calling test is marked as failed but runs on.
void choose_sort(Plumaro& window, const QString& key) {
    auto* sort = find<QComboBox>(&window, QStringLiteral("sortCombo"));
    const int index = sort->findText(key);
    QVERIFY(index >= 0);
    sort->setCurrentIndex(index);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit sort->activated(index);
    settle();
}

} // namespace

void FolderScreenTest::sorted_as_a_person_reads_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("expected");
    const QStringList chapters = {QStringLiteral("Chapitre 10"), QStringLiteral("chapitre 2"),
                                  QStringLiteral("Chapitre 1")};
    // Compared as plain text, "10" would come before "2". The small "c" in the middle name also
    // shows that capitals do not decide the order.
    QTest::newRow("numbers by value")
        << chapters << "name" << false << QStringList{"Chapitre 1", "chapitre 2", "Chapitre 10"};
    QTest::newRow("numbers, descending")
        << chapters << "name" << true << QStringList{"Chapitre 10", "chapitre 2", "Chapitre 1"};
    // "Ecole" comes before "Élève" because c precedes l once the accent is set aside. "Élève 1"
    // and "eleve 2" then have the same letters, so the number decides between them.
    QTest::newRow("accents and capitals aside")
        << QStringList{"zèbre.txt", "eleve 2.txt", "Élève 1.txt", "abricot.txt", "Ecole.txt"} << "name"
        << false << QStringList{"abricot.txt", "Ecole.txt", "Élève 1.txt", "eleve 2.txt", "zèbre.txt"};
    // The extensions order the groups odt, pdf, txt; within pdf the name puts "a" before "b". By
    // name alone an "a" file would have come first.
    QTest::newRow("type by extension, then name") << QStringList{"b.pdf", "a.txt", "c.odt", "a.pdf"} << "type"
                                                  << false << QStringList{"c.odt", "a.pdf", "b.pdf", "a.txt"};
}

void FolderScreenTest::sorted_as_a_person_reads() {
    QFETCH(QStringList, names);
    QFETCH(QString, key);
    QFETCH(bool, descending);
    QFETCH(QStringList, expected);
    std::vector<workspace::EntryDetails> entries;
    std::vector<QString> shown;
    for (const QString& name : names) {
        workspace::EntryDetails entry;
        entry.name = name.toStdString();
        // Every entry is a file, so the rule that keeps folders ahead of files plays no part in
        // these cases.
        entry.kind = workspace::EntryKind::file;
        entries.push_back(entry);
        shown.push_back(name);
    }
    const workspace::SortKey sort_key =
        key == QLatin1String("type") ? workspace::SortKey::type : workspace::SortKey::name;
    QStringList sorted;
    // The function gives back positions, not entries. They index both vectors, which the loop
    // above fills in step, so each one can be turned back into a shown name.
    for (std::size_t position : workspace::sorted_positions(entries, shown, {sort_key, descending}))
        sorted << shown[position];
    QCOMPARE(sorted, expected);
}

void FolderScreenTest::size_and_date_texts_data() {
    QTest::addColumn<qulonglong>("bytes");
    QTest::addColumn<QString>("size");
    QTest::newRow("bytes") << qulonglong(532) << QStringLiteral("532 o");
    QTest::newRow("none") << qulonglong(0) << QStringLiteral("0 o");
    // Units go by 1000, not 1024: 1234 / 1000 = 1.234, shown with one decimal and a French comma.
    QTest::newRow("kilo") << qulonglong(1'234) << QStringLiteral("1,2 ko");
    QTest::newRow("mega") << qulonglong(1'200'000) << QStringLiteral("1,2 Mo");
    QTest::newRow("tens") << qulonglong(45'640'000) << QStringLiteral("45,6 Mo");
    // At 350.4 the decimal is dropped, while 45.64 in the row above keeps one.
    QTest::newRow("hundreds") << qulonglong(350'400'000) << QStringLiteral("350 Mo");
    // 999960 / 1000 = 999.96, which would round to 1000 ko. The unit has to be chosen with the
    // rounding in mind, hence 1,0 Mo.
    QTest::newRow("rounds up to the next unit") << qulonglong(999'960) << QStringLiteral("1,0 Mo");
    QTest::newRow("giga") << qulonglong(2'100'000'000) << QStringLiteral("2,1 Go");
}

void FolderScreenTest::size_and_date_texts() {
    QFETCH(qulonglong, bytes);
    QFETCH(QString, size);
    QCOMPARE(workspace::size_text(bytes), size);
    // Dates: today and yesterday with the time, earlier days as a date.
    const QDate today(2026, 11, 14);
    // Builds the time in the local zone, so the hours expected below hold whatever zone the
    // machine uses.
    const auto at = [](QDate day, int hour, int minute) {
        return QDateTime(day, QTime(hour, minute)).toSecsSinceEpoch();
    };
    QCOMPARE(workspace::date_text(at(today, 9, 12), today), QStringLiteral("aujourd'hui 09:12"));
    QCOMPARE(workspace::date_text(at(today.addDays(-1), 18, 5), today), QStringLiteral("hier 18:05"));
    // The last minute before yesterday began: it already reads as a plain date, without the time.
    // Calendar days count, not the hours gone by.
    QCOMPARE(workspace::date_text(at(QDate(2026, 11, 12), 23, 59), today), QStringLiteral("12/11/2026"));
    QCOMPARE(workspace::date_text(at(QDate(2025, 1, 3), 0, 0), today), QStringLiteral("03/01/2025"));
}

void FolderScreenTest::rows_show_size_date_and_the_order_is_kept_for_the_run() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    // 1200000 bytes against the 2 bytes of the next file: far enough apart for the size order, and
    // just the value shown as "1,2 Mo".
    write_file(folder / "Chapitre 10.txt", std::string(1'200'000, 'x'));
    write_file(folder / "chapitre 2.txt", "ab");
    fs::create_directories(folder / "Zeta");
    // Fixes the platform's current day, so that a file dated 13 November reads "hier" and one
    // dated the 12th shows its date.
    home.platform.date = QDate(2026, 11, 14);
    set_time(folder / "Chapitre 10.txt", QDateTime(QDate(2026, 11, 13), QTime(18, 5)).toSecsSinceEpoch());
    set_time(folder / "chapitre 2.txt", QDateTime(QDate(2026, 11, 12), QTime(8, 0)).toSecsSinceEpoch());
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));

    QWidget* big = row_of(*window, QStringLiteral("Chapitre 10.txt"));
    QVERIFY(big != nullptr);
    QCOMPARE(row_text(big, "entrySize"), QStringLiteral("1,2 Mo"));
    QCOMPARE(row_text(big, "entryDate"), QStringLiteral("hier 18:05"));
    QCOMPARE(row_text(row_of(*window, QStringLiteral("chapitre 2.txt")), "entryDate"),
             QStringLiteral("12/11/2026"));
    // A folder's row carries no size.
    QCOMPARE(row_text(row_of(*window, QStringLiteral("Zeta")), "entrySize"), QString());
    QVERIFY(!big->findChild<QLabel*>(QStringLiteral("entryIcon"))->pixmap().isNull());
    // Unsorted at first: the control shows its placeholder.
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("sortCombo"))->currentIndex(), -1);

    choose_sort(*window, QStringLiteral("Nom"));
    // "Zeta" would be last by name, but folders stand ahead of files.
    QCOMPARE(shown_names(*window), (QStringList{"Zeta", "chapitre 2.txt", "Chapitre 10.txt"}));
    choose_sort(*window, QStringLiteral("Taille"));
    // The same order as by name, since 2 bytes come before 1200000. The reversal that follows is
    // what tells the files apart by size.
    QCOMPARE(shown_names(*window), (QStringList{"Zeta", "chapitre 2.txt", "Chapitre 10.txt"}));
    click(find<QPushButton>(window.get(), QStringLiteral("sortDirectionButton")));
    // Only the files change places: the folder stays on top in descending order too.
    QCOMPARE(shown_names(*window), (QStringList{"Zeta", "Chapitre 10.txt", "chapitre 2.txt"}));
    QCOMPARE(find<QPushButton>(window.get(), QStringLiteral("sortDirectionButton"))->accessibleName(),
             QStringLiteral("Ordre décroissant"));
    choose_sort(*window, QStringLiteral("Date"));
    // The direction chosen under "Taille" still holds, so the newer file, of the 13th, comes
    // before that of the 12th. Had it gone back to ascending, the two would be swapped. mid(1)
    // skips the folder's row.
    QCOMPARE(shown_names(*window).mid(1), (QStringList{"Chapitre 10.txt", "chapitre 2.txt"}));

    // Kept when the pupil comes back, for the rest of the run.
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    click(tile_button(*window, history));
    QCOMPARE(find<QComboBox>(window.get(), QStringLiteral("sortCombo"))->currentText(),
             QStringLiteral("Date"));
    // Both halves of the choice are checked after the round trip: the key through the control's
    // text, and the descending direction through the order of the files.
    QCOMPARE(shown_names(*window).mid(1), (QStringList{"Chapitre 10.txt", "chapitre 2.txt"}));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void FolderScreenTest::chapters_open_in_the_screen_and_lead_back() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    // One file two levels down gives both sub-folders the test walks through.
    write_file(folder / "Chapitre 3" / "Partie A" / "carte.txt", "c");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));
    QCOMPARE(path_text(*window), QString()); // no path line in the subject's own folder

    click_in_row(*window, QStringLiteral("Chapitre 3"), "openButton");
    QCOMPARE(path_text(*window), QStringLiteral("Histoire › Chapitre 3"));
    // The heading keeps the subject's name at every depth; only the path line grows.
    QCOMPARE(heading_text(*window), QStringLiteral("Histoire"));
    click_in_row(*window, QStringLiteral("Partie A"), "openButton");
    QCOMPARE(path_text(*window), QStringLiteral("Histoire › Chapitre 3 › Partie A"));
    QCOMPARE(shown_names(*window), QStringList{"carte.txt"});
    auto* back = find<QPushButton>(window.get(), QStringLiteral("backButton"));
    // The accessible name tells where the button leads, the parent "Chapitre 3", and not the
    // folder now on screen.
    QCOMPARE(back->accessibleName(), QStringLiteral("Retour à Histoire › Chapitre 3"));

    // "←" goes up one folder; the path line's first button back to the subject's own folder.
    click(back);
    QCOMPARE(path_text(*window), QStringLiteral("Histoire › Chapitre 3"));
    click_in_row(*window, QStringLiteral("Partie A"), "openButton");
    click(find<QPushButton>(window.get(), QStringLiteral("pathButton_0")));
    QCOMPARE(path_text(*window), QString());
    QCOMPARE(shown_names(*window), QStringList{"Chapitre 3"});
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("tileButton_0")) != nullptr); // the dashboard

    // A sub-folder that became a link out of the user folder is not opened.
    click(tile_button(*window, history));
    fs::remove_all(folder / "Chapitre 3");
    // The link's target exists and can be read. What rules it out is its place: in the home
    // folder, but beside the pupil's user folder and not inside it.
    fs::create_directories(home.home() / "Dehors");
    fs::create_directory_symlink(home.home() / "Dehors", folder / "Chapitre 3");
    // Called directly rather than through a row, so the refusal has to come from the opening
    // itself and not from a button that is switched off.
    window->open_chapter("Histoire", "Chapitre 3");
    QVERIFY(window->findChild<QLabel*>(QStringLiteral("folderProblemLabel")) != nullptr);
    QVERIFY(shown_rows(*window).empty());
}

void FolderScreenTest::new_folder_refusals() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    write_file(folder / "notes.txt", "n");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));
    // The answer is queued first because the name is asked for while the click is being handled.
    auto new_folder = [&](const QString& answer) {
        home.platform.text_answers.push_back(answer);
        click(find<QPushButton>(window.get(), QStringLiteral("newFolderButton")));
    };
    new_folder(QStringLiteral("Chapitre 1"));
    QVERIFY(fs::is_directory(folder / "Chapitre 1"));
    QCOMPARE(home.platform.text_initials.back(), QStringLiteral("Nouveau dossier"));
    QVERIFY(row_of(*window, QStringLiteral("Chapitre 1")) != nullptr);

    // The first two rows clash with a folder and with a file, as either kind of entry blocks a
    // name. The others are names refused for what they contain: separators, dots alone, spaces
    // alone and a reserved prefix.
    const struct {
        QString typed;
        QString error;
    } refusals[] = {
        {QStringLiteral("Chapitre 1"),
         QStringLiteral("Un fichier ou un dossier nommé « Chapitre 1 » existe déjà ici.")},
        {QStringLiteral("notes.txt"),
         QStringLiteral("Un fichier ou un dossier nommé « notes.txt » existe déjà ici.")},
        {QStringLiteral("../Dehors"),
         QStringLiteral("Un nom ne peut pas être fait que de points, ni contenir « / », "
                        "« \\ » ou « : ».")},
        {QStringLiteral(".."),
         QStringLiteral("Un nom ne peut pas être fait que de points, ni contenir « / », « \\ » "
                        "ou « : ».")},
        {QStringLiteral("   "), QStringLiteral("Le nom ne peut pas être vide.")},
        {QStringLiteral(".plumaro-x"),
         QStringLiteral("« config.json », « notes.json » et les noms commençant par "
                        "« .plumaro- » sont réservés à Plumaro.")},
    };
    for (const auto& refusal : refusals) {
        // Forgets the dialogs of the previous round, so the one read below belongs to this name.
        // It comes before the new answer is queued.
        home.platform.clear();
        new_folder(refusal.typed);
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text, refusal.error);
    }
    // The two entries are "notes.txt" and "Chapitre 1", made above: no refused name left anything
    // behind.
    QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    // "../Dehors", taken from "Histoire", would have landed here, outside the subject's folder,
    // where the count above would not see it.
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Dehors"));
    // Cancelled: nothing.
    home.platform.text_answers.push_back(std::nullopt);
    click(find<QPushButton>(window.get(), QStringLiteral("newFolderButton")));
    QCOMPARE(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
    QVERIFY(home.platform.unexpected.isEmpty());
}

void FolderScreenTest::rename_keeps_extension_refuses_and_leaves_a_swapped_file() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    write_file(folder / "cours.pdf", "cours");
    write_file(folder / "devoir.pdf", "devoir");
    fs::create_directories(folder / "Chapitre 1");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));

    // F2 on the row's button; the field starts with the name, "cours" selected.
    home.platform.text_answers.push_back(QStringLiteral("Leçon 1.pdf"));
    QWidget* row = row_of(*window, QStringLiteral("cours.pdf"));
    QVERIFY(row != nullptr);
    auto* open = row->findChild<QPushButton*>(QStringLiteral("openButton"));
    // The key press is sent to this button, so F2 is tried from the place the keyboard would be in
    // the row.
    open->setFocus();
    QTest::keyClick(open, Qt::Key_F2);
    settle();
    QCOMPARE(home.platform.text_initials.back(), QStringLiteral("cours.pdf"));
    // Five characters is the length of "cours": the selection stops before ".pdf", so typing over
    // it keeps the extension.
    QCOMPARE(home.platform.text_selections.back(), 5);
    QCOMPARE(home.platform.dialogs.size(), std::size_t(0));
    QVERIFY(fs::exists(folder / "Leçon 1.pdf"));
    QVERIFY(row_of(*window, QStringLiteral("Leçon 1.pdf")) != nullptr);
    // The keyboard goes on from the renamed entry.
    QCOMPARE(QApplication::focusWidget()->accessibleName(), QStringLiteral("Ouvrir Leçon 1.pdf"));

    // A folder's whole name is selected.
    home.platform.text_answers.push_back(std::nullopt);
    click_in_row(*window, QStringLiteral("Chapitre 1"), "renameButton");
    // "Chapitre 1" has ten characters. A folder has no extension to spare, so the selection covers
    // them all. The queued nullopt then cancels the renaming.
    QCOMPARE(home.platform.text_selections.back(), 10);

    // Never over another entry.
    home.platform.text_answers.push_back(QStringLiteral("devoir.pdf"));
    click_in_row(*window, QStringLiteral("Leçon 1.pdf"), "renameButton");
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Un fichier ou un dossier nommé « devoir.pdf » existe déjà ici."));
    // The message alone would not prove it: the content shows that the other file was not
    // overwritten.
    QCOMPARE(read_file(folder / "devoir.pdf"), std::string("devoir"));
    home.platform.text_answers.push_back(QStringLiteral("a/b.pdf"));
    click_in_row(*window, QStringLiteral("Leçon 1.pdf"), "renameButton");
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Un nom ne peut pas être fait que de points, ni contenir « / », « \\ » ou « : »."));

    // Swapped for a link after the listing: nothing is renamed, and the list shows what is there.
    fs::create_directories(home.home() / "Dehors");
    write_file(home.home() / "Dehors" / "secret.txt", "secret");
    // The window is not told of this swap, so its row for "devoir.pdf" still describes the plain
    // file that was listed.
    fs::remove(folder / "devoir.pdf");
    fs::create_symlink(home.home() / "Dehors" / "secret.txt", folder / "devoir.pdf");
    home.platform.text_answers.push_back(QStringLiteral("rendu.pdf"));
    click_in_row(*window, QStringLiteral("devoir.pdf"), "renameButton");
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "« devoir.pdf » a été remplacé par un autre programme depuis l'affichage de la liste : "
                 "Plumaro n'y touche pas."));
    // The link keeps its old name and the new name does not exist, so the renaming acted neither
    // on the link nor on the file it leads to.
    QVERIFY(fs::is_symlink(folder / "devoir.pdf"));
    QVERIFY(!fs::exists(folder / "rendu.pdf"));
    // Listed again, the link's "Renommer" is off.
    QWidget* link_row = row_of(*window, QStringLiteral("devoir.pdf"));
    QVERIFY(link_row != nullptr);
    QVERIFY(!link_row->findChild<QPushButton*>(QStringLiteral("renameButton"))->isEnabled());
    QVERIFY(home.platform.unexpected.isEmpty());
}

void FolderScreenTest::move_by_window_and_by_drag_and_drop() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    write_file(folder / "cours.pdf", "cours");
    write_file(folder / "carte.png", "carte");
    // Holds the name "carte.png" in advance, with other content, for the refused move further
    // down.
    write_file(folder / "Chapitre 2" / "carte.png", "autre");
    fs::create_directories(folder / "Chapitre 1" / "Partie A");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));

    click_in_row(*window, QStringLiteral("cours.pdf"), "moveButton");
    QWidget* move_window = secondary_window(*window, "moveWindow");
    QVERIFY(move_window != nullptr);
    QCOMPARE(move_window->windowTitle(), QStringLiteral("Déplacer vers…"));
    QStringList targets;
    for (auto* button : move_window->findChildren<QPushButton*>())
        targets << button->text();
    targets.sort();
    // "Histoire" itself is not offered, since the file is already there. Folders at every depth
    // are listed with their full path, and the texts are sorted because the order of the buttons
    // is not what is tested.
    QCOMPARE(targets, (QStringList{"Histoire › Chapitre 1", "Histoire › Chapitre 1 › Partie A",
                                   "Histoire › Chapitre 2"}));
    for (auto* button : move_window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Histoire › Chapitre 1 › Partie A"))
            click(button);
    settle();
    // A move that succeeds closes the window by itself, unlike the refused one below.
    QVERIFY(secondary_window(*window, "moveWindow") == nullptr);
    QCOMPARE(read_file(folder / "Chapitre 1" / "Partie A" / "cours.pdf"), std::string("cours"));
    QVERIFY(row_of(*window, QStringLiteral("cours.pdf")) == nullptr);

    // A name in use there: refused, the window stays for another folder.
    click_in_row(*window, QStringLiteral("carte.png"), "moveButton");
    move_window = secondary_window(*window, "moveWindow");
    QVERIFY(move_window != nullptr);
    for (auto* button : move_window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Histoire › Chapitre 2"))
            click(button);
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral(
                 "Un fichier ou un dossier nommé « carte.png » existe déjà dans « Histoire › Chapitre 2 »."));
    // Different content in the two files of the same name shows which one is there: "autre" means
    // nothing was replaced.
    QCOMPARE(read_file(folder / "Chapitre 2" / "carte.png"), std::string("autre"));
    QVERIFY(secondary_window(*window, "moveWindow") != nullptr);
    secondary_window(*window, "moveWindow")->close();
    settle();

    // Dragged onto a folder's row.
    auto* list = find<workspace::EntryList>(window.get(), QStringLiteral("entryList"));
    // Rows are addressed by position in what follows, so both positions are looked up by shown
    // name rather than assumed from the order on disk.
    std::size_t dragged = 0;
    std::size_t target = 0;
    for (std::size_t i = 0; i < list->entry_count(); ++i) {
        if (list->entry_at(i).shown == QStringLiteral("carte.png"))
            dragged = i;
        if (list->entry_at(i).shown == QStringLiteral("Chapitre 1"))
            target = i;
    }
    // The drag is played by hand: the list's own data for the dragged position, then enter, move
    // and drop sent in the order Qt delivers them. The mime data must outlive the events, which
    // only point to it.
    std::unique_ptr<QMimeData> data(workspace::EntryList::drag_of(dragged));
    // Rows lie row_pitch apart, so position times pitch gives the top of a row, and 10 more pixels
    // reach inside it. For position 0 the point is (20, 10).
    const QPoint over(20, int(target) * workspace::EntryList::row_pitch + 10);
    QDragEnterEvent enter(over, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(over, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(QPointF(over), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    QVERIFY(drop.isAccepted());
    settle();
    QCOMPARE(read_file(folder / "Chapitre 1" / "carte.png"), std::string("carte"));
    // Only "Chapitre 1" and "Chapitre 2" are left: both files have been moved away.
    QCOMPARE(shown_names(*window).size(), 2);
    // Over a file's row, nothing is taken.
    list = find<workspace::EntryList>(window.get(), QStringLiteral("entryList"));
    QDragMoveEvent over_file(QPoint(20, 10 + workspace::EntryList::row_pitch * 5), Qt::MoveAction, data.get(),
                             Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &over_file);
    QVERIFY(!over_file.isAccepted());
}

void FolderScreenTest::import_here_and_drop_go_into_the_folder_shown() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    fs::create_directories(folder / "Chapitre 3");
    const fs::path picked = home.home() / "Téléchargements" / "frise.txt";
    const fs::path second = home.home() / "Téléchargements" / "carte.txt";
    write_file(picked, "frise");
    write_file(second, "carte");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));
    click_in_row(*window, QStringLiteral("Chapitre 3"), "openButton");

    // This reply stands for the pupil's choice in the file window, so the import runs without a
    // real one.
    home.platform.files_answers.push_back(QStringList{QString::fromStdString(picked.string())});
    click(find<QPushButton>(window.get(), QStringLiteral("importHereButton")));
    // The import goes to the folder on screen, not to the subject's own folder, which the next
    // line checks.
    QCOMPARE(read_file(folder / "Chapitre 3" / "frise.txt"), std::string("frise"));
    QVERIFY(!fs::exists(folder / "frise.txt"));
    QCOMPARE(shown_names(*window), QStringList{"frise.txt"});
    QCOMPARE(path_text(*window), QStringLiteral("Histoire › Chapitre 3"));

    // Failures are told with the folder's path.
    home.platform.files_answers.push_back(
        QStringList{QString::fromStdString((home.home() / "absent.txt").string())});
    click(find<QPushButton>(window.get(), QStringLiteral("importHereButton")));
    QVERIFY(home.platform.last_dialog().text.startsWith(
        QStringLiteral("Le fichier « absent.txt » n'a pas pu être importé dans « Histoire › Chapitre 3 ».")));

    // The screen is reached as the back button's grandparent, so another layer of widgets around
    // that button would make this pick the wrong one.
    auto* screen = find<QWidget>(window.get(), QStringLiteral("backButton"))->parentWidget()->parentWidget();
    // Dropped on the screen itself and not on a row, the file goes into the folder shown.
    QVERIFY(drop_files(screen, {second}));
    settle();
    QCOMPARE(read_file(folder / "Chapitre 3" / "carte.txt"), std::string("carte"));
    QCOMPARE(shown_names(*window).size(), 2);

    // Dropped onto a folder's row: into that folder.
    click(find<QPushButton>(window.get(), QStringLiteral("pathButton_0")));
    auto* list = find<workspace::EntryList>(window.get(), QStringLiteral("entryList"));
    const fs::path plan = home.home() / "Téléchargements" / "plan.txt";
    write_file(plan, "plan");
    QMimeData data;
    // Files from outside arrive as a copy, unlike the entry dragged within the list, which is
    // moved.
    set_files(data, {plan});
    const QPoint over(20, 10); // the first row: "Chapitre 3"
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &enter);
    QVERIFY(enter.isAccepted());
    // While the drag hovers, the row is marked as the target, so the pupil sees where the file
    // will go before letting go.
    QVERIFY(row_of(*window, QStringLiteral("Chapitre 3"))->property("dropTarget").toBool());
    QDropEvent drop(QPointF(over), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list, &drop);
    QVERIFY(drop.isAccepted());
    settle();
    QCOMPARE(read_file(folder / "Chapitre 3" / "plan.txt"), std::string("plan"));
    // The row under the pointer wins over the folder on screen: the file must not end up in both.
    QVERIFY(!fs::exists(folder / "plan.txt"));
    QCOMPARE(shown_names(*window), QStringList{"Chapitre 3"});
}

void FolderScreenTest::open_folder_hands_it_to_the_desktop() {
    TestHome home;
    prepare_pupil(home);
    fs::create_directories(history_dir(home) / "Chapitre 3");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));
    click(find<QPushButton>(window.get(), QStringLiteral("openFolderButton")));
    click_in_row(*window, QStringLiteral("Chapitre 3"), "openButton");
    click(find<QPushButton>(window.get(), QStringLiteral("openFolderButton")));
    // The two requests are compared in order, the subject's folder and then the chapter. Links are
    // resolved on the expected side because the platform receives resolved paths, and a temporary
    // home may itself lie behind a link.
    QCOMPARE(home.platform.opened,
             (QStringList{QString::fromStdString(fs::canonical(history_dir(home)).string()),
                          QString::fromStdString(fs::canonical(history_dir(home) / "Chapitre 3").string())}));
    // Switched off only after the comparison above, so the failing third request does not disturb
    // it.
    home.platform.opening_works = false;
    click(find<QPushButton>(window.get(), QStringLiteral("openFolderButton")));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Aucune application n'a pu ouvrir le dossier « Histoire › Chapitre 3 »."));
}

void FolderScreenTest::previews_from_the_cache_or_made_and_written_to_it() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = history_dir(home);
    fs::create_directories(folder);
    // Twice as wide as high, so that the size of the preview shows whether the proportions were
    // kept.
    QImage red(400, 200, QImage::Format_RGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(QString::fromStdString((folder / "rouge.png").string())));
    QImage blue(50, 50, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(QString::fromStdString((folder / "bleu.png").string())));
    {
        // The block ends the painter first and then the writer, in reverse order of declaration,
        // so the PDF is complete on disk before anything reads it.
        QPdfWriter pdf(QString::fromStdString((folder / "fiche.pdf").string()));
        QPainter painter(&pdf);
        painter.fillRect(QRect(0, 0, 5000, 5000), Qt::green);
    }
    const QString cache = QString::fromStdString((home.home() / ".cache" / "thumbnails").string());
    QCOMPARE(workspace::thumbnail_cache_folder(), cache);
    // The name of a cached preview is derived from the file's path, so the same file reached
    // through a link would get another name. The resolved path is used for each lookup below.
    const QString real_folder = QString::fromStdString(fs::canonical(folder).string());

    // The desktop made a preview of "bleu.png" already: a yellow one, which is used as it is.
    const QString blue_path = real_folder + QStringLiteral("/bleu.png");
    const auto blue_time = QFileInfo(blue_path).lastModified().toSecsSinceEpoch();
    // Yellow where the file is blue: the colour tells whether the cached preview was used or a new
    // one made.
    QImage desktop_made(64, 64, QImage::Format_RGB32);
    desktop_made.fill(Qt::yellow);
    desktop_made.setText(QStringLiteral("Thumb::URI"),
                         QUrl::fromLocalFile(blue_path).toString(QUrl::FullyEncoded));
    desktop_made.setText(QStringLiteral("Thumb::MTime"), QString::number(blue_time));
    QDir().mkpath(cache + QStringLiteral("/large"));
    // Worked out here independently of the code under test: the MD5 of the file's encoded URI in
    // hexadecimal, as the freedesktop thumbnail convention has it.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(QUrl::fromLocalFile(blue_path).toEncoded(), QCryptographicHash::Md5)
            .toHex());
    QCOMPARE(workspace::thumbnail_file_name(blue_path), name + QStringLiteral(".png"));
    QVERIFY(desktop_made.save(cache + QStringLiteral("/large/") + name + QStringLiteral(".png")));
    // A stale preview of "rouge.png" (its file changed since): made again.
    const QString red_path = real_folder + QStringLiteral("/rouge.png");
    QImage stale(10, 10, QImage::Format_RGB32);
    stale.fill(Qt::black);
    stale.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(workspace::thumbnail_uri(red_path)));
    // A preview counts as current only if this time matches the file's own. Twelve seconds after
    // the epoch cannot match a file written a moment ago.
    stale.setText(QStringLiteral("Thumb::MTime"), QStringLiteral("12"));
    QDir().mkpath(cache + QStringLiteral("/normal"));
    QVERIFY(stale.save(cache + QStringLiteral("/normal/") + workspace::thumbnail_file_name(red_path)));

    auto window = start_on_dashboard(home);
    click(tile_button(*window, history));
    auto* list = find<workspace::EntryList>(window.get(), QStringLiteral("entryList"));
    // The previews have to be finished before the cache and the memory are looked at; settle then
    // lets the rows take them up.
    QVERIFY(list->thumbnails().wait_for_all(20000));
    settle();

    const QImage* blue_preview = list->thumbnails().find(blue_path);
    QVERIFY(blue_preview != nullptr);
    QCOMPARE(blue_preview->pixelColor(3, 3), QColor(Qt::yellow));
    // The ready preview in "large" was enough, so no second one was written to "normal".
    QVERIFY(!QFile::exists(cache + QStringLiteral("/normal/") + workspace::thumbnail_file_name(blue_path)));

    const QString red_thumb = cache + QStringLiteral("/normal/") + workspace::thumbnail_file_name(red_path);
    const QImage red_preview(red_thumb);
    QCOMPARE(red_preview.text(QStringLiteral("Thumb::URI")),
             QString::fromUtf8(workspace::thumbnail_uri(red_path)));
    QCOMPARE(red_preview.text(QStringLiteral("Thumb::MTime")),
             QString::number(QFileInfo(red_path).lastModified().toSecsSinceEpoch()));
    // 400 by 200 fitted into 128 by 128: the width is scaled by 0.32 to 128, and the height by the
    // same factor to 64. The stale preview was 10 by 10.
    QCOMPARE(red_preview.size(), QSize(128, 64));
    QCOMPARE(red_preview.pixelColor(5, 5), QColor(Qt::red));
    // Keeps just the read bits of group and others and expects none to be set: a preview shows
    // what is in the pupil's file. The folder is checked in the same way.
    QCOMPARE(QFileInfo(red_thumb).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFileDevice::Permissions());
    QCOMPARE(QFileInfo(cache + QStringLiteral("/normal")).permissions() &
                 (QFile::ExeOther | QFile::ReadOther),
             QFileDevice::Permissions());

    const QString pdf_path = real_folder + QStringLiteral("/fiche.pdf");
    const QImage* pdf_preview = list->thumbnails().find(pdf_path);
    QVERIFY(pdf_preview != nullptr);
    // Kept in memory at the size the rows show; the cache has the full 128.
    QVERIFY(pdf_preview->height() <= 64);
    QCOMPARE(pdf_preview->pixelColor(pdf_preview->width() / 2, pdf_preview->height() / 2).green(), 255);
    const QImage pdf_cached(cache + QStringLiteral("/normal/") + workspace::thumbnail_file_name(pdf_path));
    // The page is taller than wide, so here the height reaches the limit of 128 and the width
    // stays within it.
    QVERIFY(pdf_cached.width() <= 128 && pdf_cached.height() == 128);
    QVERIFY(QFile::exists(cache + QStringLiteral("/normal/") + workspace::thumbnail_file_name(pdf_path)));

    // The rows show them.
    QWidget* row = row_of(*window, QStringLiteral("rouge.png"));
    QVERIFY(row != nullptr);
    QCOMPARE(row->findChild<QLabel*>(QStringLiteral("entryIcon"))->property("preview").toBool(), true);
    // A file swapped for a link since the listing is not read through it, wherever it leads.
    const fs::path outside = home.home() / "Dehors" / "photo.png";
    fs::create_directories(outside.parent_path());
    QVERIFY(red.save(QString::fromStdString(outside.string())));
    fs::remove(folder / "bleu.png");
    fs::create_symlink(outside, folder / "bleu.png");
    QVERIFY(workspace::make_thumbnail(blue_path, workspace::PreviewKind::image).isNull());
    // The same picture does give a preview under its own path, so the refusal above comes from the
    // link and not from an unreadable image.
    QVERIFY(
        !workspace::make_thumbnail(QString::fromStdString(outside.string()), workspace::PreviewKind::image)
             .isNull());
    // Leftovers of a write are never left in the cache.
    for (const QString& file : QDir(cache + QStringLiteral("/normal")).entryList(QDir::Files))
        QVERIFY2(file.endsWith(QStringLiteral(".png")) && file.size() == 36, qPrintable(file));
}

void FolderScreenTest::search_finds_files_in_sub_folders() {
    TestHome home;
    prepare_pupil(home);
    // One match in a chapter and one in the subject's own folder, so the two forms of the location
    // text can be compared.
    write_file(history_dir(home) / "Chapitre 3" / "frise chronologique.txt", "f");
    write_file(history_dir(home) / "frise.txt", "f");
    auto window = start_on_dashboard(home);
    click(find<QPushButton>(window.get(), QStringLiteral("searchButton")));
    type_into(find<QLineEdit>(window.get(), QStringLiteral("searchEdit")), QStringLiteral("frise"));
    settle();
    QStringList found;
    QPushButton* in_chapter = nullptr;
    for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("searchRow"))) {
        // Rows may exist without being shown; only what the pupil can see counts as found.
        if (!row->isVisible())
            continue;
        auto* subject = row->findChild<QPushButton*>(QStringLiteral("searchSubjectButton"));
        found << row->property("entryName").toString() + QStringLiteral(" | ") + subject->text();
        if (subject->text() == QStringLiteral("Histoire › Chapitre 3"))
            in_chapter = subject;
    }
    found.sort();
    // Sorted as text, the space after "frise" comes before the full stop, so the longer name is
    // first.
    QCOMPARE(found, (QStringList{"frise chronologique.txt | Histoire › Chapitre 3", "frise.txt | Histoire"}));
    QVERIFY(in_chapter != nullptr);
    // The location is a button as well: it opens the chapter directly, without passing through the
    // subject's folder.
    click(in_chapter);
    QCOMPARE(path_text(*window), QStringLiteral("Histoire › Chapitre 3"));
}

// The class is declared in this .cpp and uses Q_OBJECT, so the generated .moc has to be included
// here, after the declaration.
PLUMARO_GUI_TEST_MAIN(FolderScreenTest)
#include "test_folder_screen.moc"
