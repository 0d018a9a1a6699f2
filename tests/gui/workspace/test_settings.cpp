// The settings window: its rows, rename with the folder, refused renames, recolour, delete, add, stale
// positions and windows left open across a logout.
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QTest>

#include "workspace_fixture.h"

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

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void window_rows();
    void rename_moves_the_folder_with_its_files();
    void rename_onto_an_existing_subject_is_refused();
    void unsafe_names_change_nothing_data();
    void unsafe_names_change_nothing();
    void rename_without_a_folder_stores_the_name();
    void recolour_and_cancel();
    void delete_yes_and_no();
    void delete_does_not_follow_links_out();
    void add_twice();
    void actions_on_a_position_that_is_gone();
    void window_of_a_logged_out_account_does_nothing();
};

void SettingsTest::window_rows() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home, QStringLiteral("English"));
    QWidget* settings = open_settings(*window);
    QVERIFY(settings != nullptr);
    QCOMPARE(settings->windowTitle(), QStringLiteral("Paramètres"));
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
    QCOMPARE(home.platform.dialogs[0].text, QStringLiteral("Une matière ou un dossier nommé « Histoire » existe déjà."));
    QCOMPARE(home.platform.dialogs[1].text, QStringLiteral("Une matière ou un dossier nommé « Vide » existe déjà."));
}

void SettingsTest::unsafe_names_change_nothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("slash") << QStringLiteral("Maths/Algèbre");
    QTest::newRow("backslash") << QStringLiteral("Maths\\Algèbre");
    QTest::newRow("climbs out") << QStringLiteral("../dehors");
    QTest::newRow("absolute") << QStringLiteral("<home>/dehors");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("dots") << QStringLiteral("..");
    QTest::newRow("drive") << QStringLiteral("C:dehors");
}

void SettingsTest::unsafe_names_change_nothing() {
    QFETCH(QString, name);
    TestHome home;
    name.replace(QStringLiteral("<home>"), QString::fromStdString(home.home().string()));
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "Maths" / "algebre.txt", "x");
    auto window = start_on_dashboard(home);
    const std::string before = config_of(home);
    const auto entries_before = folder_entries(home.user_dir(pupil));
    QWidget* settings = open_settings(*window);
    rename_in(settings, 0, name);
    QCOMPARE(config_of(home), before);
    QCOMPARE(folder_entries(home.user_dir(pupil)), entries_before);
    QVERIFY(fs::exists(home.user_dir(pupil) / "Maths" / "algebre.txt"));
    QVERIFY(!fs::exists(home.home() / "dehors"));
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

void SettingsTest::actions_on_a_position_that_is_gone() {
    TestHome home;
    prepare_pupil(home);
    auto window = start_on_dashboard(home);
    QWidget* stale = open_settings(*window);
    QWidget* current = open_settings(*window);
    QVERIFY(stale != current);

    home.platform.yes_no_answers.push_back(true);
    click_row_button(current, 8, "deleteButton"); // "Euro"; the assistant tile moves to position 8
    QCOMPARE(window->subjects_data.size(), std::size_t(9));
    const std::string before = config_of(home);

    rename_in(stale, 9, QStringLiteral("Fantôme"));
    home.platform.color_answers.push_back(QStringLiteral("#ffffff"));
    click_row_button(stale, 9, "colorButton");
    QCOMPARE(config_of(home), before);
    QCOMPARE(home.platform.color_answers.size(), std::size_t(1)); // no chooser for a position that is gone
    QVERIFY(!fs::exists(home.user_dir(pupil) / "Fantôme"));

    // A position that still exists acts on the tile found there now.
    rename_in(stale, 8, QStringLiteral("Assistant"));
    QCOMPARE(window->subjects_data[8].name, std::string("Assistant"));
    QVERIFY(fs::is_directory(home.user_dir(pupil) / "Assistant"));
}

void SettingsTest::window_of_a_logged_out_account_does_nothing() {
    TestHome home;
    prepare_pupil(home);
    home.add_account("leo", "autre");
    auto window = start_on_dashboard(home);
    QWidget* settings = open_settings(*window);
    click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    log_in(*window, QStringLiteral("leo"), QStringLiteral("autre"));
    QCOMPARE(window->current_user, std::optional<std::string>("leo"));
    const std::string leo_before = read_file(home.user_dir("leo") / "config.json");

    home.platform.yes_no_answers.push_back(true);
    click_row_button(settings, 0, "deleteButton");
    rename_in(settings, 1, QStringLiteral("Autre"));
    click(find<QPushButton>(settings, QStringLiteral("addSubjectButton")));
    QCOMPARE(read_file(home.user_dir("leo") / "config.json"), leo_before);
    QVERIFY(fs::exists(home.user_dir("leo") / "Maths"));
    QCOMPARE(home.platform.yes_no_answers.size(), std::size_t(1));
}

PLUMARO_GUI_TEST_MAIN(SettingsTest)
#include "test_settings.moc"
