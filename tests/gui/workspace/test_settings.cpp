// The settings window: its rows, rename with the folder, refused renames and why, recolour, delete (to
// the trash, or only the tile when another tile shares its folder), add, saves that fail, stale
// positions, one window at a time, and the window closing at logout.
#include <cerrno>

#include <sys/stat.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include "store/file_seam.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

QWidget* open_settings(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("settingsButton")));
    const auto windows =
        window.findChildren<QWidget*>(QStringLiteral("settingsWindow"), Qt::FindDirectChildrenOnly);
    return windows.isEmpty() ? nullptr : windows.back();
}

QWidget* settings_row(QWidget* settings, std::size_t idx) {
    return settings->findChild<QWidget*>(QStringLiteral("settingsRow_%1").arg(idx));
}

void rename_in(QWidget* settings, std::size_t idx, const QString& name) {
    QWidget* row = settings_row(settings, idx);
    auto* field = row->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    field->clear();
    type_into(field, name);
    click(row->findChild<QPushButton*>(QStringLiteral("renameButton")));
}

void click_row_button(QWidget* settings, std::size_t idx, const char* button) {
    click(settings_row(settings, idx)->findChild<QPushButton*>(QString::fromLatin1(button)));
}

std::string config_of(TestHome& home) {
    return read_file(home.user_dir(pupil) / "config.json");
}

const QString slash_or_dots = QStringLiteral(
    "Un nom de matière ne peut pas être fait que de points, ni contenir « / », « \\ » ou « : ».");
const QString control_characters =
    QStringLiteral("Le nom de la matière ne peut pas contenir de caractère de contrôle (comme un retour à la "
                   "ligne) ni de marque de sens d'écriture.");
const QString reserved = QStringLiteral(
    "« config.json », « notes.json » et les noms commençant par « .plumaro- » sont réservés à Plumaro.");
const QString reserved_for_terms = QStringLiteral("« terms.json » et les noms des années gardées (comme « "
                                                  "notes-2025-2026.json ») sont réservés à Plumaro.");

QString exists_already(const QString& name) {
    return QStringLiteral("Une matière ou un dossier nommé « %1 » existe déjà.").arg(name);
}

// Adds two "Nouveau" tiles (positions 10 and 11 after the default ones), which share one folder, imports
// "fiche.txt" into it, and opens the settings window again so that it has their rows.
QWidget* two_tiles_sharing_a_folder(TestHome& home, Plumaro& window, QWidget* settings) {
    write_file(home.home() / "fiche.txt", "fiche");
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    import_into(home, window, home.home() / "fiche.txt", "Nouveau");
    settings->close();
    settle();
    return open_settings(window);
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void window_rows();
    void rename_moves_the_folder_with_its_files();
    void rename_onto_an_existing_subject_is_refused();
    void unsafe_names_change_nothing_data();
    void unsafe_names_change_nothing();
    void failed_saves_change_nothing_data();
    void failed_saves_change_nothing();
    void delete_keeps_a_folder_another_tile_uses();
    void rename_leaves_a_shared_folder_to_the_other_tile_data();
    void rename_leaves_a_shared_folder_to_the_other_tile();
    void rename_of_a_tile_that_does_not_share_its_folder();
    void rename_of_a_shared_tile_whose_save_fails();
    void renamed_folder_that_cannot_go_back_data();
    void renamed_folder_that_cannot_go_back();
    void new_tile_folder_is_owner_only();
    void added_tile_whose_folder_cannot_be_made();
    void rename_without_a_folder_stores_the_name();
    void recolour_and_cancel();
    void delete_yes_and_no();
    void delete_does_not_follow_links_out();
    void add_twice();
    void add_makes_every_missing_subject_folder();
    void one_window_at_a_time();
    void actions_on_a_position_that_is_gone();
    void window_closes_at_logout();
};

void SettingsTest::window_rows() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    QWidget* settings = open_settings(*window);
    QVERIFY(settings != nullptr);
    QCOMPARE(settings->windowTitle(), QStringLiteral("Settings"));
    QCOMPARE(settings->size(), QSize(500, 600));
    QVERIFY(settings->windowFlags() & Qt::WindowStaysOnTopHint);
    for (std::size_t idx = 0; idx < window->subjects_data.size(); ++idx) {
        QWidget* row = settings_row(settings, idx);
        QVERIFY(row != nullptr);
        const std::string& stored = window->subjects_data[idx].name;
        // Stored names here, not display names.
        QCOMPARE(row->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(),
                 QString::fromStdString(stored));
        QCOMPARE(row->findChild<QPushButton*>(QStringLiteral("renameButton"))->text(), QStringLiteral("OK"));
        QCOMPARE(row->findChild<QPushButton*>(QStringLiteral("colorButton"))->text(), QStringLiteral("🎨"));
        auto* remove = row->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        QCOMPARE(remove == nullptr, stored == "Mentello");

        // From the left: the field 150 wide, "OK" and "🎨" 45 wide; "X" 45 wide at the right end, in red.
        settle();
        auto* field = row->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
        auto* rename = row->findChild<QPushButton*>(QStringLiteral("renameButton"));
        auto* recolor = row->findChild<QPushButton*>(QStringLiteral("colorButton"));
        QCOMPARE(field->x(), 0);
        QCOMPARE(field->width(), 150);
        QCOMPARE(rename->width(), 45);
        QCOMPARE(recolor->width(), 45);
        QVERIFY(field->geometry().right() < rename->x());
        QVERIFY(rename->geometry().right() < recolor->x());
        QCOMPARE(row->width(), row->parentWidget()->width());
        if (remove != nullptr) {
            QCOMPARE(remove->width(), 45);
            QCOMPARE(remove->geometry().right(), row->width() - 1);
            QCOMPARE(painted_colour(remove), QStringLiteral("#a20021"));
        }
    }
    auto* add = find<QPushButton>(settings, QStringLiteral("addSubjectButton"));
    QCOMPARE(add->text(), QStringLiteral("+ Add"));
    QCOMPARE(painted_colour(add), QStringLiteral("#008a00"));
    // The scrolling panel keeps 10 from the window's edges; the button has 10 of its own above and below.
    auto* scroll = find<QWidget>(settings, QStringLiteral("settingsScroll"));
    QCOMPARE(scroll->geometry(), QRect(10, 10, settings->width() - 20, scroll->height()));
    QCOMPARE(add->y(), scroll->geometry().bottom() + 1 + 10 + 10);
    QCOMPARE(add->geometry().bottom() + 1 + 10, settings->height());

    // It stays open while the main window moves between screens.
    click(tile_button(*window, 0));
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);
}

void SettingsTest::rename_moves_the_folder_with_its_files() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "notes.json",
               "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Maths\"\n  }\n]");
    write_file(home.user_dir(pupil) / "Maths" / "exercices" / "un.txt", "1");
    write_file(home.user_dir(pupil) / "Maths" / "cours.txt", "cours");
    const std::string notes_before = read_file(home.user_dir(pupil) / "notes.json");
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    QWidget* settings = open_settings(*window);

    rename_in(settings, 0, QStringLiteral(" Mathématiques "));
    const fs::path renamed = home.user_dir(pupil) / " Mathématiques ";
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Maths"));
    QCOMPARE(read_file(renamed / "cours.txt"), std::string("cours"));
    QCOMPARE(read_file(renamed / "exercices" / "un.txt"), std::string("1"));
    QCOMPARE(window->subjects_data[0].name, std::string(" Mathématiques ")); // exactly as typed
    QVERIFY(config_of(home).find("\"name\": \" Mathématiques \"") != std::string::npos);
    QCOMPARE(tile_button(*window, 0)->text(), QStringLiteral(" Mathématiques ")); // in every language
    QCOMPARE(read_file(home.user_dir(pupil) / "notes.json"), notes_before);       // grades keep "Maths"
    QCOMPARE(window->notes_data.at(0).subject, std::string("Maths"));

    // The window stays open with its rows as built; the renamed subject keeps working.
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);
    click(tile_button(*window, 0));
    QStringList names = shown_names(*window);
    names.sort();
    QCOMPARE(names, (QStringList{"cours.txt", "exercices"}));
}

void SettingsTest::rename_onto_an_existing_subject_is_refused() {
    TestHome home;
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "Maths" / "algebre.txt", "x");
    write_file(home.user_dir(pupil) / "Histoire" / "frise.txt", "1789");
    auto window = start_on_dashboard(home);
    const std::string before = config_of(home);
    QWidget* settings = open_settings(*window);
    rename_in(settings, 0, QStringLiteral("Histoire"));
    QCOMPARE(config_of(home), before);
    QCOMPARE(window->subjects_data[0].name, std::string("Maths"));
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Maths"), std::vector<std::string>{"algebre.txt"});
    QCOMPARE(folder_entries(home.user_dir(pupil) / "Histoire"), std::vector<std::string>{"frise.txt"});

    // An empty folder of that name is not replaced either.
    fs::create_directories(home.user_dir(pupil) / "Vide");
    rename_in(settings, 0, QStringLiteral("Vide"));
    QCOMPARE(config_of(home), before);
    QVERIFY(fs::exists(home.user_dir(pupil) / "Maths" / "algebre.txt"));

    // Each refusal says why.
    QCOMPARE(home.platform.dialogs.size(), std::size_t(2));
    QCOMPARE(home.platform.dialogs[0].kind, QStringLiteral("error"));
    QCOMPARE(home.platform.dialogs[0].title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.dialogs[0].text, exists_already(QStringLiteral("Histoire")));
    QCOMPARE(home.platform.dialogs[1].text, exists_already(QStringLiteral("Vide")));
}

void SettingsTest::unsafe_names_change_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why"); // the text of the "Erreur" dialog
    QTest::newRow("empty") << QString() << QStringLiteral("Le nom de la matière ne peut pas être vide.");
    QTest::newRow("slash") << QStringLiteral("Maths/Algèbre") << slash_or_dots;
    QTest::newRow("backslash") << QStringLiteral("Maths\\Algèbre") << slash_or_dots;
    QTest::newRow("climbs out") << QStringLiteral("../dehors") << slash_or_dots;
    QTest::newRow("absolute") << QStringLiteral("<home>/dehors") << slash_or_dots;
    QTest::newRow("dot") << QStringLiteral(".") << slash_or_dots;
    QTest::newRow("dots") << QStringLiteral("..") << slash_or_dots;
    QTest::newRow("drive") << QStringLiteral("C:dehors") << slash_or_dots;
    QTest::newRow("pasted line feed") << QStringLiteral("Histoire\ngéo") << control_characters;
    QTest::newRow("tab") << QStringLiteral("Arts\tplastiques") << control_characters;
    QTest::newRow("C1 control") << QStringLiteral("Chimie\u0085") << control_characters;
    QTest::newRow("right-to-left override") << QStringLiteral("\u202Efdp.exe") << control_characters;
    QTest::newRow("isolate") << QStringLiteral("Maths\u2067") << control_characters;
    QTest::newRow("config.json") << QStringLiteral("config.json") << reserved;
    QTest::newRow("notes.json") << QStringLiteral("notes.json") << reserved;
    QTest::newRow(".plumaro- name") << QStringLiteral(".plumaro-import-abc") << reserved;
    QTest::newRow("terms.json") << QStringLiteral("terms.json") << reserved_for_terms;
    QTest::newRow("a kept year") << QStringLiteral("notes-2025-2026.json") << reserved_for_terms;
    QTest::newRow("a kept year's terms") << QStringLiteral("terms-2024-2025.json") << reserved_for_terms;
    QTest::newRow("another tile's name")
        << QStringLiteral("Histoire") << exists_already(QStringLiteral("Histoire"));
    // "Français" with e + combining cedilla: the default tile's name in another form.
    QTest::newRow("another tile's name, decomposed")
        << QStringLiteral("Franc\u0327ais") << exists_already(QStringLiteral("Franc\u0327ais"));
    QTest::newRow("a folder's name, composed")
        << QStringLiteral("G\u00e9ologie") << exists_already(QStringLiteral("G\u00e9ologie"));
}

void SettingsTest::unsafe_names_change_nothing() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    TestHome home;
    name.replace(QStringLiteral("<home>"), QString::fromStdString(home.home().string()));
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "Maths" / "algebre.txt", "x");
    fs::create_directories(home.user_dir(pupil) / "Ge\u0301ologie"); // no tile; its name typed decomposed
    auto window = start_on_dashboard(home);
    const std::string before = config_of(home);
    const auto entries_before = folder_entries(home.user_dir(pupil));
    const std::vector<store::SubjectTile> tiles_before = window->subjects_data;
    const QPointer<QAbstractButton> tile = tile_button(*window, 0);
    QWidget* settings = open_settings(*window);
    // Set as a paste would, so that characters no key types reach the field.
    QWidget* row = settings_row(settings, 0);
    row->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(name);
    QCOMPARE(row->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(), name);
    click(row->findChild<QPushButton*>(QStringLiteral("renameButton")));

    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text, why);
    QCOMPARE(window->subjects_data, tiles_before);
    QVERIFY(tile); // the dashboard was not rebuilt
    QCOMPARE(config_of(home), before);
    QCOMPARE(folder_entries(home.user_dir(pupil)), entries_before);
    QVERIFY(fs::exists(home.user_dir(pupil) / "Maths" / "algebre.txt"));
    QVERIFY(!fs::exists(home.home() / "dehors"));
}

// Every settings action whose save fails leaves memory, screen and disk as they were, and says what was
// not saved and why.
void SettingsTest::failed_saves_change_nothing_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("cause"); // "folder in the way" of config.json, or "disk full" when writing it
    QTest::addColumn<QString>("first_line");
    const QStringList causes{QStringLiteral("folder in the way"), QStringLiteral("disk full")};
    for (const QString& cause : causes) {
        QTest::addRow("rename, %s", qPrintable(cause))
            << QStringLiteral("rename") << cause
            << QStringLiteral("Le nouveau nom de la matière « Techno » n'a pas pu être enregistré.");
        QTest::addRow("recolour, %s", qPrintable(cause))
            << QStringLiteral("recolour") << cause
            << QStringLiteral("La nouvelle couleur de la matière « Techno » n'a pas pu être enregistrée.");
        QTest::addRow("delete, %s", qPrintable(cause))
            << QStringLiteral("delete") << cause
            << QStringLiteral("La suppression de la matière « Techno » n'a pas pu être enregistrée.");
        QTest::addRow("add, %s", qPrintable(cause))
            << QStringLiteral("add") << cause
            << QStringLiteral("La nouvelle matière n'a pas pu être enregistrée.");
    }
}

void SettingsTest::failed_saves_change_nothing() {
    QFETCH(QString, action);
    QFETCH(QString, cause);
    QFETCH(QString, first_line);
    TestHome home;
    prepare_pupil(home);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Techno" / "plan.txt", "plan");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);
    const std::vector<store::SubjectTile> tiles_before = window->subjects_data;
    const std::string config_before = config_of(home);
    const QPointer<QAbstractButton> tile = tile_button(*window, 5);
    QCOMPARE(window->subjects_data[5].name, std::string("Techno"));

    if (cause == QStringLiteral("folder in the way")) {
        fs::remove(user / "config.json");
        write_file(user / "config.json" / "garder.txt", "x");
    }
    const auto entries_before = folder_entries(user);
    {
        // The store's seam fails the write of config.json as a full disk would, as root too.
        const store::ScopedFileFault full_disk([&](store::FileStep step, const fs::path& file) {
            return cause == QStringLiteral("disk full") && step == store::FileStep::write &&
                           file.filename() == "config.json"
                       ? ENOSPC
                       : 0;
        });
        if (action == QStringLiteral("rename")) {
            rename_in(settings, 5, QStringLiteral("Technologie"));
        } else if (action == QStringLiteral("recolour")) {
            home.platform.color_answers.push_back(QStringLiteral("#12ab9f"));
            click_row_button(settings, 5, "colorButton");
        } else if (action == QStringLiteral("delete")) {
            home.platform.yes_no_answers.push_back(true);
            click_row_button(settings, 5, "deleteButton");
        } else {
            click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
        }
    }

    // Memory and screen as before: the tiles, the dashboard not rebuilt, the settings window open.
    QCOMPARE(window->subjects_data, tiles_before);
    QVERIFY(tile);
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);
    // The disk as before: the tile list, the subject folder and its file, no new folder or file left.
    QCOMPARE(folder_entries(user), entries_before);
    if (cause == QStringLiteral("disk full"))
        QCOMPARE(config_of(home), config_before);
    else
        QCOMPARE(folder_entries(user / "config.json"), std::vector<std::string>{"garder.txt"});
    QCOMPARE(read_file(user / "Techno" / "plan.txt"), std::string("plan"));
    QVERIFY(!fs::exists(home.home() / ".local" / "share" / "Trash" / "files" / "Techno"));
    // One "Erreur" dialog: what was not saved, then why.
    const QStringList lines = home.platform.last_dialog().text.split(QLatin1Char('\n'));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(action == QStringLiteral("delete") ? 2 : 1));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], first_line);
    QCOMPARE(lines[1], cause == QStringLiteral("disk full")
                           ? QStringLiteral("Le disque est plein.")
                           : QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin."));
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SettingsTest::rename_without_a_folder_stores_the_name() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    fs::remove_all(home.user_dir(pupil) / "Euro");
    QWidget* settings = open_settings(*window);
    rename_in(settings, 8, QStringLiteral("Europe"));
    QCOMPARE(window->subjects_data[8].name, std::string("Europe"));
    QVERIFY(config_of(home).find("\"Europe\"") != std::string::npos);
    QCOMPARE(tile_button(*window, 8)->text(), QStringLiteral("Europe"));
}

void SettingsTest::recolour_and_cancel() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);

    home.platform.color_answers.push_back(std::nullopt);
    const std::string before = config_of(home);
    QAbstractButton* tile_before = tile_button(*window, 3);
    click_row_button(settings, 3, "colorButton");
    QCOMPARE(config_of(home), before);
    QCOMPARE(tile_button(*window, 3), tile_before); // the dashboard was not rebuilt

    home.platform.color_answers.push_back(QStringLiteral("#12ab9f"));
    click_row_button(settings, 3, "colorButton");
    QCOMPARE(window->subjects_data[3].color, std::string("#12ab9f"));
    QVERIFY(config_of(home).find("\"color\": \"#12ab9f\"") != std::string::npos);
    QCOMPARE(tile_button(*window, 3)->property("tileColor").toString(), QStringLiteral("#12ab9f"));
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);
    QVERIFY(home.platform.unexpected.isEmpty());
    // The chooser starts at the tile's colour each time: the default one, then the one just chosen.
    QCOMPARE(home.platform.color_chooser_initials, QStringList({"#825a2c", "#825a2c"}));
    home.platform.color_answers.push_back(std::nullopt);
    click_row_button(settings, 3, "colorButton");
    QCOMPARE(home.platform.color_chooser_initials.back(), QStringLiteral("#12ab9f"));
}

void SettingsTest::delete_yes_and_no() {
    TestHome home;
    prepare_pupil(home);
    const fs::path techno = home.user_dir(pupil) / "Techno";
    write_file(techno / "plan.txt", "plan");
    write_file(techno / "projet" / "robot" / "code.py", "print()");
    write_file(home.user_dir(pupil) / "notes.json",
               "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 12.0,\n    \"scale\": 20,\n    "
               "\"subject\": \"Techno\"\n  }\n]");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);

    home.platform.yes_no_answers.push_back(false);
    const std::string before = config_of(home);
    click_row_button(settings, 5, "deleteButton");
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Supprimer"));
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Voulez-vous supprimer Techno ?"));
    QCOMPARE(config_of(home), before);
    QVERIFY(fs::exists(techno / "plan.txt"));
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);

    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 5, "deleteButton");
    QVERIFY(!fs::exists(techno));
    QCOMPARE(window->subjects_data.size(), std::size_t(9));
    QCOMPARE(index_of(window->subjects_data, "Techno"), std::size_t(9));
    QVERIFY(config_of(home).find("Techno") == std::string::npos);
    QVERIFY(secondary_window(*window, "settingsWindow") == nullptr);
    QCOMPARE(tile_button(*window, 5)->text(), QStringLiteral("Arts Plastique")); // dashboard rebuilt
    QCOMPARE(window->notes_data.at(0).subject, std::string("Techno"));           // grades stay
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SettingsTest::delete_does_not_follow_links_out() {
    TestHome home;
    prepare_pupil(home);
    const fs::path outside = home.home() / "Photos";
    write_file(outside / "vacances.jpg", "jpg");
    const fs::path arts = home.user_dir(pupil) / "Arts";
    auto window = start_on_dashboard(home);
    fs::create_directory_symlink(outside, arts / "photos");
    fs::create_symlink(outside / "vacances.jpg", arts / "image.jpg");
    QWidget* settings = open_settings(*window);
    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 6, "deleteButton");
    QVERIFY(!fs::exists(fs::symlink_status(arts)));
    QCOMPARE(read_file(outside / "vacances.jpg"), std::string("jpg"));
}

// Two "Nouveau" tiles share one folder, and so do two names that differ only in their Unicode form:
// deleting one tile keeps the folder and its files, and the question says so; deleting the last one
// takes the folder.
void SettingsTest::delete_keeps_a_folder_another_tile_uses() {
    TestHome home;
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Franc\u0327ais", "#333333", 6, 1, 1, 1}); // "Français" typed decomposed
    prepare_pupil(home, &tiles);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Français" / "poème.txt", "poème");
    auto window = start_on_dashboard(home);
    QWidget* settings = two_tiles_sharing_a_folder(home, *window, open_settings(*window));
    QCOMPARE(window->subjects_data.size(), std::size_t(13));
    const QString kept =
        QStringLiteral("\nUne autre matière utilise le même dossier : il est gardé, avec ses fichiers.");

    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 11, "deleteButton");
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Supprimer"));
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Voulez-vous supprimer Nouveau ?") + kept);
    QCOMPARE(window->subjects_data.size(), std::size_t(12));
    QCOMPARE(read_file(user / "Nouveau" / "fiche.txt"), std::string("fiche"));
    QVERIFY(config_of(home).find("Nouveau") != std::string::npos);

    settings = open_settings(*window);
    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 10, "deleteButton");
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Voulez-vous supprimer Franc\u0327ais ?") + kept);
    QCOMPARE(index_of(window->subjects_data, "Franc\u0327ais"), window->subjects_data.size());
    QCOMPARE(read_file(user / "Français" / "poème.txt"), std::string("poème"));

    // The last tile of the folder takes it along.
    settings = open_settings(*window);
    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 10, "deleteButton");
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Voulez-vous supprimer Nouveau ?"));
    QVERIFY(!fs::exists(user / "Nouveau"));
    QCOMPARE(index_of(window->subjects_data, "Nouveau"), window->subjects_data.size());
    QVERIFY(home.platform.unexpected.isEmpty());
}

// A tile that shares its folder with another (two "Nouveau", one name typed two ways) does not take the
// folder along when renamed: the other tile keeps it with its files, the renamed one gets a new, empty
// folder, once the pupil has agreed; refused, nothing changes.
void SettingsTest::rename_leaves_a_shared_folder_to_the_other_tile_data() {
    QTest::addColumn<std::string>("added");  // the tile that shares the folder
    QTest::addColumn<int>("renamed");        // the position of the tile renamed
    QTest::addColumn<std::string>("folder"); // the shared folder on disk
    QTest::addColumn<bool>("agreed");
    for (const bool agreed : {true, false}) {
        const char* answer = agreed ? "yes" : "no";
        QTest::addRow("second Nouveau renamed, %s", answer)
            << std::string("Nouveau") << 11 << std::string("Nouveau") << agreed;
        QTest::addRow("first Nouveau renamed, %s", answer)
            << std::string("Nouveau") << 10 << std::string("Nouveau") << agreed;
        // "Lettres" is a link to the folder of "Français", which is renamed.
        QTest::addRow("folder another tile links to, %s", answer)
            << std::string("Lettres") << 1 << std::string("Français") << agreed;
    }
}

void SettingsTest::rename_leaves_a_shared_folder_to_the_other_tile() {
    QFETCH(std::string, added);
    QFETCH(int, renamed);
    QFETCH(std::string, folder);
    QFETCH(bool, agreed);
    TestHome home;
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    if (added != "Nouveau")
        tiles.push_back({added, "#333333", 6, 1, 1, 1});
    prepare_pupil(home, &tiles);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Français" / "poème.txt", "poème");
    if (added == "Lettres")
        fs::create_directory_symlink("Français", user / "Lettres");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);
    if (added == "Nouveau")
        settings = two_tiles_sharing_a_folder(home, *window, settings);
    const auto shared_before = folder_entries(user / folder);
    QVERIFY(!shared_before.empty());
    const QString old_name =
        QString::fromStdString(window->subjects_data[static_cast<std::size_t>(renamed)].name);
    const std::vector<store::SubjectTile> tiles_before = window->subjects_data;
    const std::string config_before = config_of(home);

    home.platform.yes_no_answers.push_back(agreed);
    rename_in(settings, static_cast<std::size_t>(renamed), QStringLiteral("Sciences"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Renommer"));
    QCOMPARE(
        home.platform.last_dialog().text,
        QStringLiteral("Voulez-vous renommer ") + old_name +
            QStringLiteral(" en Sciences ?\nUne autre matière utilise le même dossier : il lui reste, avec "
                           "ses fichiers, et Sciences aura un nouveau dossier, vide."));
    // The shared folder stays where it is, with its files, whatever the answer.
    QCOMPARE(folder_entries(user / folder), shared_before);
    if (agreed) {
        QCOMPARE(window->subjects_data[static_cast<std::size_t>(renamed)].name, std::string("Sciences"));
        QCOMPARE(store::read_user_config(user).value, window->subjects_data);
        QVERIFY(fs::is_directory(user / "Sciences"));
        QVERIFY(folder_entries(user / "Sciences").empty());
        QCOMPARE(fs::status(user / "Sciences").permissions(), fs::perms::owner_all);
        QCOMPARE(tile_button(*window, static_cast<std::size_t>(renamed))->text(), QStringLiteral("Sciences"));
    } else {
        QCOMPARE(window->subjects_data, tiles_before);
        QCOMPARE(config_of(home), config_before);
        QVERIFY(!fs::exists(user / "Sciences"));
    }
    // The tile that kept the name still shows the folder's files.
    const std::size_t other = added == "Nouveau" ? (renamed == 10 ? 11 : 10) : 10;
    click(tile_button(*window, other));
    QStringList shown = shown_names(*window);
    QCOMPARE(shown.size(), static_cast<qsizetype>(shared_before.size()));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QVERIFY(home.platform.unexpected.isEmpty());
}

// Tiles that only seem to share a folder: one whose folder is a link to another's is renamed as a link,
// and a name typed two ways leads to two folders where the file system tells them apart; each folder
// moves with its tile, as any other, without a question.
void SettingsTest::rename_of_a_tile_that_does_not_share_its_folder() {
    TestHome home;
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    tiles.push_back({"Lettres", "#333333", 6, 1, 1, 1});
    tiles.push_back({"Franc\u0327ais", "#333333", 6, 2, 1, 1});
    prepare_pupil(home, &tiles);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Français" / "poème.txt", "poème");
    write_file(user / "Franc\u0327ais" / "conte.txt", "conte");
    write_file(user / "Anglais" / "poem.txt", "poem");
    fs::create_directory_symlink("Anglais", user / "Lettres");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);

    rename_in(settings, 10, QStringLiteral("Littérature"));
    QCOMPARE(fs::read_symlink(user / "Littérature"), fs::path("Anglais"));
    QVERIFY(!fs::exists(fs::symlink_status(user / "Lettres")));
    QCOMPARE(folder_entries(user / "Anglais"), std::vector<std::string>{"poem.txt"});

    rename_in(settings, 1, QStringLiteral("Lecture"));
    QCOMPARE(folder_entries(user / "Lecture"), std::vector<std::string>{"poème.txt"});
    QCOMPARE(folder_entries(user / "Franc\u0327ais"), std::vector<std::string>{"conte.txt"});
    QCOMPARE(window->subjects_data[1].name, std::string("Lecture"));
    QCOMPARE(window->subjects_data[10].name, std::string("Littérature"));
    QCOMPARE(store::read_user_config(user).value, window->subjects_data);
    QVERIFY(home.platform.dialogs.empty());
}

// The new folder made for the renamed tile goes again when the new name cannot be saved.
void SettingsTest::rename_of_a_shared_tile_whose_save_fails() {
    TestHome home;
    prepare_pupil(home);
    const fs::path user = home.user_dir(pupil);
    auto window = start_on_dashboard(home);
    QWidget* settings = two_tiles_sharing_a_folder(home, *window, open_settings(*window));
    const std::vector<store::SubjectTile> tiles_before = window->subjects_data;
    const std::string config_before = config_of(home);
    const auto entries_before = folder_entries(user);
    home.platform.yes_no_answers.push_back(true);
    {
        const store::ScopedFileFault full_disk([](store::FileStep step, const fs::path& file) {
            return step == store::FileStep::write && file.filename() == "config.json" ? ENOSPC : 0;
        });
        rename_in(settings, 11, QStringLiteral("Sciences"));
    }
    QCOMPARE(window->subjects_data, tiles_before);
    QCOMPARE(config_of(home), config_before);
    QCOMPARE(folder_entries(user), entries_before); // no "Sciences" left behind
    QCOMPARE(read_file(user / "Nouveau" / "fiche.txt"), std::string("fiche"));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Le nouveau nom de la matière « Nouveau » n'a pas pu être enregistré.\n"
                            "Le disque est plein."));
}

// The new name cannot be saved, and the folder, already renamed, cannot take its old name back: another
// program put a file of that name there meanwhile, or the move back cannot reach the disk. The tile then
// follows its folder when the list can be saved again; when it cannot, the pupil is told where the files
// are. Nothing is lost, and memory, tile list and folders agree.
void SettingsTest::renamed_folder_that_cannot_go_back_data() {
    QTest::addColumn<QString>("undo_failure"); // "old name taken" or "move back unflushed"
    QTest::addColumn<bool>("second_save_works");
    for (const char* undo_failure : {"old name taken", "move back unflushed"})
        for (const bool second_save_works : {true, false})
            QTest::addRow("%s, list %s", undo_failure, second_save_works ? "saved then" : "still unsaved")
                << QString::fromLatin1(undo_failure) << second_save_works;
}

void SettingsTest::renamed_folder_that_cannot_go_back() {
    QFETCH(QString, undo_failure);
    QFETCH(bool, second_save_works);
    TestHome home;
    prepare_pupil(home);
    const fs::path user = home.user_dir(pupil);
    write_file(user / "Techno" / "plan.txt", "plan");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);
    const std::string config_before = config_of(home);
    QCOMPARE(window->subjects_data[5].name, std::string("Techno"));

    int failed_writes = 0;
    int unflushed = 0; // folder flushes failed since the first save failed
    {
        const store::ScopedFileFault faults([&](store::FileStep step, const fs::path& file) {
            if (step == store::FileStep::write && file.filename() == "config.json") {
                if (failed_writes > 0 && second_save_works)
                    return 0;
                if (failed_writes++ == 0 && undo_failure == QStringLiteral("old name taken"))
                    write_file(user / "Techno", "another program's file"); // the folder is renamed by now
                return ENOSPC;
            }
            if (step == store::FileStep::sync_folder && failed_writes > 0 &&
                undo_failure == QStringLiteral("move back unflushed") && unflushed < 2) {
                ++unflushed; // the move back is tried twice, then undone
                return EIO;
            }
            return 0;
        });
        rename_in(settings, 5, QStringLiteral("Technologie"));
    }

    // The files are in the folder under its new name; whatever has the old name is untouched.
    QCOMPARE(read_file(user / "Technologie" / "plan.txt"), std::string("plan"));
    if (undo_failure == QStringLiteral("old name taken"))
        QCOMPARE(read_file(user / "Techno"), std::string("another program's file"));
    else
        QVERIFY(!fs::exists(user / "Techno"));
    if (second_save_works) {
        QCOMPARE(window->subjects_data[5].name, std::string("Technologie"));
        QVERIFY(config_of(home).find("\"Technologie\"") != std::string::npos);
        QCOMPARE(tile_button(*window, 5)->text(), QStringLiteral("Technologie"));
        QVERIFY(home.platform.dialogs.empty()); // renamed after all
    } else {
        QCOMPARE(window->subjects_data[5].name, std::string("Techno"));
        QCOMPARE(config_of(home), config_before);
        QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
        QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
        QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
        QCOMPARE(home.platform.last_dialog().text,
                 QStringLiteral("Le nouveau nom de la matière « Techno » n'a pas pu être enregistré, et son "
                                "dossier n'a pas pu reprendre son ancien nom : ses fichiers sont dans le "
                                "dossier « %1 ».\nLe disque est plein.")
                     .arg(QString::fromStdString((home.user_dir(pupil) / "Technologie").string())));
    }
    QVERIFY(home.platform.unexpected.isEmpty());
}

void SettingsTest::new_tile_folder_is_owner_only() {
    TestHome home;
    prepare_pupil(home);
    const mode_t saved_mask = ::umask(022);
    auto window = start_on_dashboard(home);
    fs::remove_all(home.user_dir(pupil) / "Nouveau");
    click(find<QPushButton>(open_settings(*window), QStringLiteral("addSubjectButton")));
    ::umask(saved_mask);
    QCOMPARE(fs::status(home.user_dir(pupil) / "Nouveau").permissions(), fs::perms::owner_all);
    QCOMPARE(fs::status(home.user_dir(pupil) / "Maths").permissions(), fs::perms::owner_all); // made at login
}

// The tile is saved; its folder is not made through the file in the way, and the pupil is told.
void SettingsTest::added_tile_whose_folder_cannot_be_made() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    write_file(home.user_dir(pupil) / "Nouveau", "un fichier");
    click(find<QPushButton>(open_settings(*window), QStringLiteral("addSubjectButton")));
    QCOMPARE(window->subjects_data.size(), std::size_t(11));
    QCOMPARE(store::read_user_config(home.user_dir(pupil)).value, window->subjects_data);
    QCOMPARE(tile_button(*window, 10)->text(), QStringLiteral("Nouveau"));
    QCOMPARE(read_file(home.user_dir(pupil) / "Nouveau"), std::string("un fichier"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Le dossier de la nouvelle matière n'a pas pu être créé.\n"
                            "Un fichier ou un dossier du même nom est dans le chemin."));
}

void SettingsTest::add_twice() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    const store::SubjectTile added{"Nouveau", "#333333", 6, 0, 1, 1};
    QCOMPARE(window->subjects_data.size(), std::size_t(12));
    QCOMPARE(window->subjects_data[10], added);
    QCOMPARE(window->subjects_data[11], added);
    QVERIFY(fs::is_directory(home.user_dir(pupil) / "Nouveau"));
    const auto saved = store::read_user_config(home.user_dir(pupil));
    QCOMPARE(saved.value, window->subjects_data);
    QCOMPARE(tile_button(*window, 11)->text(), QStringLiteral("Nouveau"));
    // The window keeps its rows as built: no row for the new tiles until it is opened again.
    QVERIFY(settings_row(settings, 10) == nullptr);
    QVERIFY(secondary_window(*window, "settingsWindow") == settings);
}

// Adding a tile makes every subject folder that is missing, not only the new one's, as a login does.
void SettingsTest::add_makes_every_missing_subject_folder() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    write_file(home.user_dir(pupil) / "Histoire" / "cours.txt", "cours");
    fs::remove_all(home.user_dir(pupil) / "Maths");
    fs::remove_all(home.user_dir(pupil) / "Mentello");
    click(find<QPushButton>(open_settings(*window), QStringLiteral("addSubjectButton")));
    for (const char* subject : {"Maths", "Mentello", "Nouveau"})
        QVERIFY2(fs::is_directory(home.user_dir(pupil) / subject), subject);
    QCOMPARE(fs::status(home.user_dir(pupil) / "Maths").permissions(), fs::perms::owner_all);
    QCOMPARE(read_file(home.user_dir(pupil) / "Histoire" / "cours.txt"), std::string("cours"));
}

void SettingsTest::one_window_at_a_time() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QWidget* first = open_settings(*window);
    QVERIFY(first != nullptr);
    // The button brings the open window back instead of opening a second one.
    QCOMPARE(open_settings(*window), first);
    QCOMPARE(
        window->findChildren<QWidget*>(QStringLiteral("settingsWindow"), Qt::FindDirectChildrenOnly).size(),
        1);

    // Once a deletion has closed it, the button opens a new window with the rows of today's tiles.
    home.platform.yes_no_answers.push_back(true);
    click_row_button(first, 8, "deleteButton"); // "Euro"; the assistant tile moves to position 8
    settle();
    QWidget* reopened = open_settings(*window);
    QVERIFY(reopened != nullptr && reopened->isVisible());
    QCOMPARE(settings_row(reopened, 8)->findChild<QLineEdit*>(QStringLiteral("nameEdit"))->text(),
             QStringLiteral("Mentello"));
    QVERIFY(settings_row(reopened, 9) == nullptr);
}

void SettingsTest::actions_on_a_position_that_is_gone() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    const std::string before = config_of(home);
    // Positions past the end of the tile list (no window can offer them any more) change nothing.
    window->rename_sub(10, QStringLiteral("Fantôme"));
    home.platform.color_answers.push_back(QStringLiteral("#ffffff"));
    window->pick_color(10);
    window->del_sub(10, nullptr);
    QCOMPARE(config_of(home), before);
    QCOMPARE(home.platform.color_answers.size(), std::size_t(1)); // no chooser for a position that is gone
    QVERIFY(home.platform.dialogs.empty());
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Fantôme"));
}

void SettingsTest::window_closes_at_logout() {
    TestHome home;
    prepare_pupil(home);
    home.add_account("leo", "autre");
    auto window = start_on_dashboard(home);
    const QPointer<QWidget> settings = open_settings(*window);
    QVERIFY(settings != nullptr);
    click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    settle();
    QVERIFY(settings == nullptr);
    log_in(*window, QStringLiteral("leo"), QStringLiteral("autre"));
    QCOMPARE(window->current_user, std::optional<std::string>("leo"));
    QVERIFY(window->findChild<QWidget*>(QStringLiteral("settingsWindow")) == nullptr);
    // Leo's own window shows Leo's tiles.
    QWidget* leo_settings = open_settings(*window);
    QVERIFY(leo_settings != nullptr);
    QCOMPARE(leo_settings->findChildren<QLineEdit*>(QStringLiteral("nameEdit")).size(),
             static_cast<qsizetype>(window->subjects_data.size()));
}

PLUMARO_GUI_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
