// The bar that offers to undo a deletion: a grade, a file of a subject (from the trash) and a subject
// (its tile, its folder and files from the trash) come back with "Annuler" or Ctrl+Z, saved; the bar
// goes after ten seconds of the platform's clock or at the next action; a failed save and a trash that
// refused are answered as the pupil would expect.
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include "store/file_seam.h"
#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/workspace/workspace_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace fs = std::filesystem;

namespace {

const std::string three_grades = "[\n  {\n    \"date\": \"01/03/2026\",\n    \"value\": 12.0,\n    "
                                 "\"scale\": 20,\n    \"subject\": \"Maths\"\n  },\n"
                                 "  {\n    \"date\": \"02/03/2026\",\n    \"value\": 8.5,\n    \"scale\": "
                                 "20,\n    \"subject\": \"Maths\",\n"
                                 "    \"title\": \"Contrôle\"\n  },\n"
                                 "  {\n    \"date\": \"03/03/2026\",\n    \"value\": 15.0,\n    \"scale\": "
                                 "20,\n    \"subject\": \"Anglais\"\n  }\n]";

QStatusBar* undo_bar(Plumaro& window) {
    return window.findChild<QStatusBar*>(QStringLiteral("undoBar"));
}

bool bar_shown(Plumaro& window) {
    settle();
    QStatusBar* bar = undo_bar(window);
    return bar != nullptr && bar->isVisible();
}

QString bar_text(Plumaro& window) {
    QStatusBar* bar = undo_bar(window);
    return bar == nullptr ? QString() : find<QLabel>(bar, QStringLiteral("undoMessage"))->text();
}

QPushButton* undo_button(Plumaro& window) {
    QStatusBar* bar = undo_bar(window);
    if (bar == nullptr)
        fail_test(QStringLiteral("no undo bar"));
    return find<QPushButton>(bar, QStringLiteral("undoButton"));
}

// Deletes the grade shown in row `row` of the list with the Delete key, as the pupil would.
void delete_grade_row(Plumaro& window, int row) {
    auto* list = find<QListView>(&window, QStringLiteral("gradeList"));
    list->setFocus();
    list->setCurrentIndex(list->model()->index(row, 0));
    QTest::keyClick(list, Qt::Key_Delete);
    settle();
}

std::unique_ptr<Plumaro> gradebook_with_three_grades(TestHome& home) {
    prepare_pupil(home);
    write_file(home.user_dir(pupil) / "notes.json", three_grades);
    auto window = start_on_dashboard(home);
    click(find<QPushButton>(window.get(), QStringLiteral("gradebookButton")));
    settle();
    return window;
}

// The grades as saved: date and value of each, in order.
QStringList saved_grades(TestHome& home) {
    QStringList grades;
    for (const store::Grade& grade : store::read_user_notes(home.user_dir(pupil)).value)
        grades << QString::fromStdString(grade.date + " " + std::to_string(grade.value).substr(0, 4));
    return grades;
}

const QStringList all_three{"01/03/2026 12.0", "02/03/2026 8.50", "03/03/2026 15.0"};

// Any save of this file fails as a full disk would, for the life of the object.
store::ScopedFileFault failing_saves_of(const std::string& file_name) {
    return store::ScopedFileFault([file_name](store::FileStep step, const fs::path& path) {
        return step == store::FileStep::write && path.filename().string().find(file_name) != std::string::npos
                   ? ENOSPC
                   : 0;
    });
}

QWidget* open_settings(Plumaro& window) {
    click(find<QPushButton>(&window, QStringLiteral("settingsButton")));
    return secondary_window(window, "settingsWindow");
}

void delete_subject(TestHome& home, Plumaro& window, std::size_t idx,
                    std::initializer_list<bool> answers = {true}) {
    QWidget* settings = open_settings(window);
    for (bool answer : answers)
        home.platform.yes_no_answers.push_back(answer);
    click(find<QPushButton>(find<QWidget>(settings, QStringLiteral("settingsRow_%1").arg(idx)),
                            QStringLiteral("deleteButton")));
    settle();
}

} // namespace

class UndoTest : public QObject {
    Q_OBJECT

private slots:
    void a_grade_comes_back_at_its_place();
    void ctrl_z_undoes_outside_text_fields_only();
    void the_bar_goes_after_ten_seconds_or_at_the_next_action();
    void a_failed_save_offers_nothing_and_a_failed_undo_says_so();
    void a_file_comes_back_from_the_trash();
    void a_file_deleted_for_good_is_only_reported();
    void a_subject_comes_back_with_its_folder_and_files();
    void a_subject_whose_folder_the_trash_refused();
    void a_subject_whose_undo_cannot_be_saved();
    void logging_out_drops_the_offer();
    void the_offer_is_spoken_and_annuler_follows_the_screen_on_tab();
};

void UndoTest::a_grade_comes_back_at_its_place() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    QVERIFY(!bar_shown(*window));
    delete_grade_row(*window, 2); // the list: "Maths", 12.0, 8.5, "Anglais", 15.0
    QCOMPARE(saved_grades(home), (QStringList{"01/03/2026 12.0", "03/03/2026 15.0"})); // deleted at once
    QVERIFY(bar_shown(*window));
    QCOMPARE(bar_text(*window), QStringLiteral("Note supprimée."));
    QVERIFY(undo_button(*window)->isVisible());
    QCOMPARE(undo_button(*window)->text(), QStringLiteral("Annuler"));
    QVERIFY(home.platform.dialogs.empty());

    click(undo_button(*window));
    QVERIFY(!bar_shown(*window));
    QCOMPARE(saved_grades(home), all_three);
    // Back whole, unknown and optional members too, at its place in memory and on screen.
    QCOMPARE(window->notes_data.at(1).title, std::string("Contrôle"));
    QCOMPARE(find<QListView>(window.get(), QStringLiteral("gradeList"))->model()->rowCount(), 5);
    QVERIFY(home.platform.dialogs.empty());
}

void UndoTest::ctrl_z_undoes_outside_text_fields_only() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    delete_grade_row(*window, 1);
    delete_grade_row(*window, 1); // a new deletion, a new offer: the first one ended with it
    QCOMPARE(saved_grades(home).size(), 1);
    auto* list = find<QListView>(window.get(), QStringLiteral("gradeList"));
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    settle();
    // Only the last deletion is undone.
    QCOMPARE(saved_grades(home), (QStringList{"02/03/2026 8.50", "03/03/2026 15.0"}));
    QVERIFY(!bar_shown(*window));
    // Once used, Ctrl+Z does nothing more.
    QTest::keyClick(find<QListView>(window.get(), QStringLiteral("gradeList")), Qt::Key_Z,
                    Qt::ControlModifier);
    settle();
    QCOMPARE(saved_grades(home).size(), 2);

    // In a text field, Ctrl+Z is the field's own: the grade stays deleted, the offer stays.
    delete_grade_row(*window, 1);
    QVERIFY(bar_shown(*window));
    auto* field = new QLineEdit(window->main_container);
    field->show();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    settle();
    QCOMPARE(saved_grades(home).size(), 1);
    QVERIFY(bar_shown(*window));
    delete field;
    // A click elsewhere is an action: the offer ends.
    click(find<QPushButton>(window.get(), QStringLiteral("averageButton")));
    QVERIFY(!bar_shown(*window));
}

void UndoTest::the_bar_goes_after_ten_seconds_or_at_the_next_action() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    delete_grade_row(*window, 1);
    home.platform.advance_clock(9999);
    QVERIFY(bar_shown(*window));
    // Moving the focus is not an action.
    auto* list = find<QListView>(window.get(), QStringLiteral("gradeList"));
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(bar_shown(*window));
    home.platform.advance_clock(1);
    QVERIFY(!bar_shown(*window));
    QTest::keyClick(find<QListView>(window.get(), QStringLiteral("gradeList")), Qt::Key_Z,
                    Qt::ControlModifier);
    settle();
    QCOMPARE(saved_grades(home).size(), 2); // too late

    // A timer of an earlier offer does not end a later one.
    delete_grade_row(*window, 1);
    home.platform.advance_clock(6000);
    delete_grade_row(*window, 1);
    QCOMPARE(saved_grades(home).size(), 0);
    home.platform.advance_clock(6000);
    QVERIFY(bar_shown(*window));
    // A key that acts (here Enter on a button) ends it.
    auto* average = find<QPushButton>(window.get(), QStringLiteral("averageButton"));
    average->setFocus();
    QTest::keyClick(average, Qt::Key_Return);
    settle();
    QVERIFY(!bar_shown(*window));
}

void UndoTest::a_failed_save_offers_nothing_and_a_failed_undo_says_so() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    {
        const store::ScopedFileFault fault = failing_saves_of("notes.json");
        delete_grade_row(*window, 1);
    }
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(saved_grades(home), all_three);
    QVERIFY(!bar_shown(*window)); // nothing was deleted, nothing to undo
    home.platform.clear();

    delete_grade_row(*window, 1);
    QVERIFY(bar_shown(*window));
    {
        const store::ScopedFileFault fault = failing_saves_of("notes.json");
        click(undo_button(*window));
    }
    QCOMPARE(home.platform.dialogs.size(), std::size_t{1});
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QVERIFY(home.platform.last_dialog().text.startsWith(
        QStringLiteral("La note supprimée n'a pas pu être remise.\n")));
    // Memory follows the disk: the grade is still deleted in both.
    QCOMPARE(saved_grades(home).size(), 2);
    QCOMPARE(window->notes_data.size(), std::size_t{2});
}

void UndoTest::a_file_comes_back_from_the_trash() {
    TestHome home;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    write_file(folder / "fiche.pdf", "fiche");
    write_file(folder / "carte.txt", "carte");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    click_in_row(*window, QStringLiteral("fiche.pdf"), "deleteButton");
    QCOMPARE(folder_entries(folder), std::vector<std::string>{"carte.txt"});
    QVERIFY(bar_shown(*window));
    QCOMPARE(bar_text(*window), QStringLiteral("« fiche.pdf » a été mis à la corbeille."));

    click(undo_button(*window));
    QCOMPARE(folder_entries(folder), (std::vector<std::string>{"carte.txt", "fiche.pdf"}));
    QCOMPARE(read_file(folder / "fiche.pdf"), std::string("fiche"));
    QVERIFY(shown_names(*window).contains(QStringLiteral("fiche.pdf"))); // the list shows it again
    // Out of the trash, its note too.
    const fs::path trash = home.home() / ".local" / "share" / "Trash";
    QVERIFY(!fs::exists(trash / "files" / "fiche.pdf"));
    QVERIFY(!fs::exists(trash / "info" / "fiche.pdf.trashinfo"));
    QVERIFY(home.platform.dialogs.empty());

    // Something of that name put there since is never replaced: the pupil is told.
    click_in_row(*window, QStringLiteral("fiche.pdf"), "deleteButton");
    write_file(folder / "fiche.pdf", "nouvelle");
    click(undo_button(*window));
    QCOMPARE(read_file(folder / "fiche.pdf"), std::string("nouvelle"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QVERIFY(
        home.platform.last_dialog().text.startsWith(QStringLiteral("« fiche.pdf » n'a pas pu être remis")));
}

void UndoTest::a_file_deleted_for_good_is_only_reported() {
    TestHome home;
    home.platform.trash_refuses = true;
    prepare_pupil(home);
    const fs::path folder = home.user_dir(pupil) / "Histoire";
    write_file(folder / "fiche.pdf", "fiche");
    auto window = start_on_dashboard(home);
    click(tile_button(*window, 3));
    // The trash refuses: the question, "Non", and the file stays with nothing offered.
    home.platform.yes_no_answers.push_back(false);
    click_in_row(*window, QStringLiteral("fiche.pdf"), "deleteButton");
    QCOMPARE(folder_entries(folder), std::vector<std::string>{"fiche.pdf"});
    QVERIFY(!bar_shown(*window));
    // "Oui": gone for good, and the bar says so without a way back.
    home.platform.yes_no_answers.push_back(true);
    click_in_row(*window, QStringLiteral("fiche.pdf"), "deleteButton");
    QVERIFY(folder_entries(folder).empty());
    QVERIFY(bar_shown(*window));
    QCOMPARE(bar_text(*window), QStringLiteral("« fiche.pdf » a été supprimé définitivement."));
    QVERIFY(!undo_button(*window)->isVisible());
}

void UndoTest::a_subject_comes_back_with_its_folder_and_files() {
    TestHome home;
    prepare_pupil(home);
    const fs::path arts = home.user_dir(pupil) / "Arts";
    write_file(arts / "dessin.png", "png");
    write_file(arts / "croquis" / "a.txt", "a");
    auto window = start_on_dashboard(home);
    const std::vector<store::SubjectTile> before = window->subjects_data;
    const std::size_t idx = index_of(before, "Arts");
    delete_subject(home, *window, idx);
    QVERIFY(!fs::exists(arts));
    QCOMPARE(store::read_user_config(home.user_dir(pupil)).value.size(), before.size() - 1);
    QVERIFY(bar_shown(*window));
    QCOMPARE(bar_text(*window), QStringLiteral("La matière « Arts » a été supprimée."));

    QTest::keyClick(tile_button(*window, 0), Qt::Key_Z, Qt::ControlModifier);
    settle();
    QVERIFY(!bar_shown(*window));
    // The tile at its place, with its colour and cell, saved; the folder with all it held.
    QCOMPARE(window->subjects_data, before);
    QCOMPARE(store::read_user_config(home.user_dir(pupil)).value, before);
    QCOMPARE(read_file(arts / "dessin.png"), std::string("png"));
    QCOMPARE(read_file(arts / "croquis" / "a.txt"), std::string("a"));
    QCOMPARE(tile_button(*window, idx)->property("storedName").toString(), QStringLiteral("Arts"));
    QVERIFY(home.platform.dialogs.size() == 1); // the question only
}

void UndoTest::a_subject_whose_folder_the_trash_refused() {
    TestHome home;
    home.platform.trash_refuses = true;
    prepare_pupil(home);
    const fs::path arts = home.user_dir(pupil) / "Arts";
    write_file(arts / "dessin.png", "png");
    auto window = start_on_dashboard(home);
    const std::vector<store::SubjectTile> before = window->subjects_data;
    const std::size_t idx = index_of(before, "Arts");
    // Refusing to delete for good keeps everything: nothing to undo.
    delete_subject(home, *window, idx, {true, false});
    QCOMPARE(window->subjects_data, before);
    QVERIFY(fs::exists(arts / "dessin.png"));
    QVERIFY(!bar_shown(*window));
    // Agreeing deletes the files for good: the bar says so, and "Annuler" brings the tile back, empty.
    delete_subject(home, *window, idx, {true, true});
    QVERIFY(!fs::exists(arts));
    QCOMPARE(
        bar_text(*window),
        QStringLiteral("La matière « Arts » a été supprimée ; ses fichiers ont été effacés définitivement."));
    click(undo_button(*window));
    QCOMPARE(window->subjects_data, before);
    QCOMPARE(store::read_user_config(home.user_dir(pupil)).value, before);
    QVERIFY(fs::is_directory(arts));
    QVERIFY(folder_entries(arts).empty());
}

void UndoTest::a_subject_whose_undo_cannot_be_saved() {
    TestHome home;
    prepare_pupil(home);
    const fs::path arts = home.user_dir(pupil) / "Arts";
    write_file(arts / "dessin.png", "png");
    auto window = start_on_dashboard(home);
    const std::vector<store::SubjectTile> before = window->subjects_data;
    delete_subject(home, *window, index_of(before, "Arts"));
    home.platform.clear();
    {
        const store::ScopedFileFault fault = failing_saves_of("config.json");
        click(undo_button(*window));
    }
    QCOMPARE(home.platform.dialogs.size(), std::size_t{1});
    QVERIFY(home.platform.last_dialog().text.startsWith(QStringLiteral(
        "La matière « Arts » n'a pas pu être remise dans la liste ; son dossier est revenu à sa "
        "place, avec ses fichiers.\n")));
    QCOMPARE(window->subjects_data.size(), before.size() - 1);
    QCOMPARE(store::read_user_config(home.user_dir(pupil)).value.size(), before.size() - 1);
    QCOMPARE(read_file(arts / "dessin.png"), std::string("png")); // nothing lost
}

void UndoTest::logging_out_drops_the_offer() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    delete_grade_row(*window, 1);
    QVERIFY(bar_shown(*window));
    window->logout();
    QVERIFY(!bar_shown(*window));
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    settle();
    QCOMPARE(saved_grades(home).size(), 2);
}

void UndoTest::the_offer_is_spoken_and_annuler_follows_the_screen_on_tab() {
    TestHome home;
    auto window = gradebook_with_three_grades(home);
    delete_grade_row(*window, 1); // the bar is made now, after the gradebook's controls
    // The gradebook built again after the bar: its controls come later in the window's focus chain.
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    settle();
    click(find<QPushButton>(window.get(), QStringLiteral("gradebookButton")));
    settle();
    delete_grade_row(*window, 1);
    QVERIFY(bar_shown(*window));
    // Said by a screen reader wherever the focus is, with the key that undoes it.
    const auto* notice = undo_bar(*window)->findChild<QWidget*>(QStringLiteral("announcement"));
    QVERIFY(notice != nullptr && notice->isVisible());
    QCOMPARE(notice->accessibleName(), QStringLiteral("Note supprimée. Ctrl+Z pour annuler."));
    // Tab from the screen's last control goes to "Annuler", which undoes with Space.
    QWidget* last = nullptr;
    for (QWidget* next = window->nextInFocusChain(); next != window.get(); next = next->nextInFocusChain())
        if (window->centralWidget()->isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus)
            last = next;
    QVERIFY(last != nullptr);
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Tab);
    settle();
    QCOMPARE(QApplication::focusWidget(), undo_button(*window));
    QTest::keyClick(undo_button(*window), Qt::Key_Space);
    settle();
    QCOMPARE(saved_grades(home).size(), 2);
    QVERIFY(!bar_shown(*window));
}

PLUMARO_GUI_TEST_MAIN(UndoTest)
#include "test_undo.moc"
