// The agenda through its widgets: the side-bar entry and the due line, homework added, done, edited and
// deleted, lessons in the week grid with A and B weeks, "Ajouter la note" for a past test, and the
// reminders on a scripted clock. The scripted platform's date is Thursday 5 March 2026.
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

#include "agenda/agenda.h"
#include "screens/agenda/agenda_session.h"
#include "screens/agenda/week_grid.h"
#include "store/records.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

const std::string pupil = "zoe";

// Deferred deletes are sent first and explicitly, because processEvents alone does not deliver
// them outside a running event loop. Without that step findChild could still return widgets of the
// screen just replaced. processEvents then runs pending layouts, so positions and sizes can be
// read afterwards.
void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Logs the pupil in and returns with the screen settled. The account must already exist with the
// password given here, and anything that acts at login, such as the scripted time or an agenda
// file, has to be set up before the call.
std::unique_ptr<Plumaro> start_on_dashboard(TestHome& home,
                                            const QString& language = QStringLiteral("Français")) {
    auto window = home.start();
    if (language != window->current_lang)
        window->change_lang(language);
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    return window;
}

// Dialogs are top-level windows, so they are searched for among those of the application. The
// visibility check passes over a closed window that has the same name but is not deleted yet.
// Nothing is returned after fail_test, so that call must not come back.
QWidget* top_window(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
    fail_test(QStringLiteral("no window %1").arg(QLatin1String(name)));
}

// Every file and folder under the folder, with its bytes.
std::map<std::string, std::string> snapshot(const std::filesystem::path& folder) {
    // The map is sorted by relative path, so two snapshots compare equal whatever order the folder
    // is walked in. Folders get a marker in place of bytes, which makes an added or removed empty
    // folder count as a difference.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files[entry.path().lexically_relative(folder).string()] =
            entry.is_regular_file() ? read_file(entry.path()) : std::string("<folder>");
    return files;
}

// The pieces are joined without any escaping, so no argument may contain a double quote, a
// backslash or a line break. Writing the JSON by hand keeps these fixtures independent of the code
// that saves an agenda.
std::string entry_json(const std::string& id, const std::string& subject, const std::string& due,
                       const std::string& type, const std::string& text, bool done = false) {
    return "{\"id\": \"" + id + "\", \"subject\": \"" + subject + "\", \"due\": \"" + due +
           "\", \"type\": \"" + type + "\", \"text\": \"" + text +
           "\", \"done\": " + (done ? "true" : "false") + "}";
}

// homework is a comma-separated run of objects without brackets, while lessons is a complete
// array. extra goes in before both and must end with its own comma, as the "week_a" member in the
// calendar test does. The tests call this before the window starts, so the login already sees the
// file.
void write_agenda(TestHome& home, const std::string& homework, const std::string& lessons = "[]",
                  const std::string& extra = "") {
    write_file(home.user_dir(pupil) / "agenda.json",
               "{" + extra + "\"homework\": [" + homework + "], \"lessons\": " + lessons + "}");
}

agenda::Agenda on_disk(TestHome& home) {
    return agenda::read_agenda(home.user_dir(pupil)).agenda;
}

// The tree has two levels: groups at the top and homework rows below, each row with its id in the
// data of the first column. group receives the heading's text only when the row is found. Look the
// row up again after a change, since the list may have been refilled and the old row deleted.
QTreeWidgetItem* row_with_id(QTreeWidget* tree, const QString& id, QString* group = nullptr) {
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int r = 0; r < tree->topLevelItem(g)->childCount(); ++r) {
            QTreeWidgetItem* row = tree->topLevelItem(g)->child(r);
            if (row->data(0, Qt::UserRole + 1).toString() == id) {
                if (group != nullptr)
                    *group = tree->topLevelItem(g)->text(0);
                return row;
            }
        }
    return nullptr;
}

agenda_screen::Session& session_of(Plumaro& window) {
    return agenda_screen::session(window);
}

} // namespace

// Many expected values follow from the scripted date: tomorrow is Friday 6 March, the current week
// runs from Monday 2 to Sunday 8 March, and the next one starts on Monday 9. Changing that date
// means reworking the fixtures.
class AgendaTest : public QObject {
    Q_OBJECT

private slots:
    void side_bar_entry_in_each_language_data();
    void side_bar_entry_in_each_language();
    void an_account_that_never_opens_the_agenda_keeps_every_file();
    void due_line_above_the_tiles_opens_the_agenda();
    void homework_added_with_the_next_lesson_proposed();
    void space_marks_done_and_the_row_moves_to_faits();
    void edit_by_enter_and_delete_with_a_restore();
    void lessons_in_the_week_grid_and_the_week_switch();
    void past_test_offers_its_grade_filled_in();
    void reminders_at_login_and_at_the_reminder_time();
    void reminder_without_a_notification_service_shows_in_the_window();
    void calendar_exported_then_imported_into_another_account();
    void refused_calendar_changes_nothing();
    void imported_lines_without_a_subject_get_one_or_a_new_tile();
    void overlapping_lessons_side_by_side_data();
    void overlapping_lessons_side_by_side();
};

void AgendaTest::side_bar_entry_in_each_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    // The first item is the heading and the other three are the tabs in order, so tab i is
    // compared with item i + 1.
    QTest::addColumn<QStringList>("heading_and_tabs");
    QTest::newRow("fr") << QStringLiteral("Français") << QStringLiteral("📅 Agenda")
                        << QStringList{"Agenda", "Devoirs", "Emploi du temps", "Contrôles"};
    QTest::newRow("en") << QStringLiteral("English") << QStringLiteral("📅 Planner")
                        << QStringList{"Planner", "Homework", "Timetable", "Tests"};
    QTest::newRow("es") << QStringLiteral("Español") << QStringLiteral("📅 Agenda")
                        << QStringList{"Agenda", "Tareas", "Horario", "Exámenes"};
}

void AgendaTest::side_bar_entry_in_each_language() {
    QFETCH(QString, language);
    QFETCH(QString, label);
    QFETCH(QStringList, heading_and_tabs);
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home, language);
    auto* search = find<QPushButton>(window.get(), QStringLiteral("searchButton"));
    auto* agenda_button = find<QPushButton>(window.get(), QStringLiteral("agendaButton"));
    QCOMPARE(agenda_button->text(), label);
    QVERIFY(agenda_button->y() > search->geometry().bottom());
    // QRect::bottom() is the last row inside the rectangle, hence the 1 before the gap of 10. A
    // search button at y 100 with height 40 ends at 139, and the agenda button must then start at
    // 150.
    QCOMPARE(agenda_button->y(), search->geometry().bottom() + 1 + 10);
    click(agenda_button);
    settle();
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("agendaHeading"))->text(), heading_and_tabs[0]);
    auto* tabs = find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"));
    for (int tab = 0; tab < 3; ++tab)
        QCOMPARE(tabs->tabText(tab), heading_and_tabs[tab + 1]);
}

void AgendaTest::an_account_that_never_opens_the_agenda_keeps_every_file() {
    TestHome home;
    home.add_account(pupil, "secret");
    {
        // This first login and logout lets the program write whatever it writes on an ordinary
        // visit, so that the snapshot taken afterwards does not blame the agenda for it.
        auto window = start_on_dashboard(home);
        click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    }
    const auto before = snapshot(home.base());
    {
        auto window = start_on_dashboard(home);
        // Nothing due: no line above the tiles, and the tile area holds what it always did.
        QVERIFY(window->findChild<QWidget*>(QStringLiteral("agendaDueLine")) == nullptr);
        auto* area = find<QWidget>(window.get(), QStringLiteral("tileArea"));
        QCOMPARE(area->parentWidget()->layout()->count(), 1);
        // Opening the agenda and looking around writes nothing either.
        click(find<QPushButton>(window.get(), QStringLiteral("agendaButton")));
        settle();
        find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"))->setCurrentIndex(1);
        click(find<QPushButton>(window.get(), QStringLiteral("nextWeekButton")));
        settle();
        click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
        settle();
        click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    }
    QCOMPARE(snapshot(home.base()), before);
    // The snapshots would also agree if the file had been there from the first visit, so its
    // absence is checked by itself.
    QVERIFY(!std::filesystem::exists(home.user_dir(pupil) / "agenda.json"));
}

void AgendaTest::due_line_above_the_tiles_opens_the_agenda() {
    TestHome home;
    home.add_account(pupil, "secret");
    // Only a, b and c count. a and b are open homework for tomorrow, which gives "2 devoirs"; c is
    // a test six days ahead, on Wednesday 11 March. d is seven days ahead and falls outside the
    // line's range, and e is already done.
    write_agenda(home, entry_json("a", "Maths", "2026-03-06", "homework", "Ex 1") + "," +
                           entry_json("b", "Anglais", "2026-03-06", "homework", "Vocabulaire") + "," +
                           entry_json("c", "Histoire", "2026-03-11", "test", "Révolution") + "," +
                           entry_json("d", "Histoire", "2026-03-12", "test", "Trop loin") + "," +
                           entry_json("e", "Maths", "2026-03-06", "homework", "Déjà fait", true));
    auto window = start_on_dashboard(home);
    auto* line = find<QPushButton>(window.get(), QStringLiteral("agendaDueLine"));
    QCOMPARE(line->text(), QStringLiteral("2 devoirs pour demain · 1 contrôle mercredi"));
    auto* area = find<QWidget>(window.get(), QStringLiteral("tileArea"));
    // Both points are mapped to the window, since the two widgets need not share a parent. The
    // left side is the first row below the line, so touching the tile area is allowed and
    // overlapping it is not.
    QVERIFY(line->mapTo(window.get(), QPoint(0, line->height())).y() <=
            area->mapTo(window.get(), QPoint()).y());
    click(line);
    settle();
    QVERIFY(window->findChild<QTabWidget*>(QStringLiteral("agendaTabs")) != nullptr);
}

void AgendaTest::homework_added_with_the_next_lesson_proposed() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    // A Maths lesson on Mondays (week A and B) and one of English on Tuesdays of week B only; this week
    // (2 March) is a week A.
    {
        // Saved through the session directly, not through the dialogs, so that the lessons exist
        // before the homework window proposes a date. With 2 March as week A, the week of 9 March
        // is a week B.
        agenda_screen::save(
            *window,
            agenda::SetWeekA{agenda::Date{std::chrono::year(2026), std::chrono::March, std::chrono::day(2)}},
            QStringLiteral("x"));
        agenda::Lesson maths;
        maths.id = "m";
        maths.day = 1;
        maths.subject = "Maths";
        agenda_screen::save(*window, agenda::PutLesson{maths}, QStringLiteral("x"));
        agenda::Lesson english = maths;
        english.id = "e";
        english.day = 2;
        english.subject = "Anglais";
        english.weeks = agenda::Weeks::b;
        agenda_screen::save(*window, agenda::PutLesson{english}, QStringLiteral("x"));
    }
    window->show_agenda();
    click(find<QPushButton>(window.get(), QStringLiteral("addHomeworkButton")));
    QWidget* dialog = top_window("homeworkWindow");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ajouter un devoir"));
    auto* subject = find<QComboBox>(dialog, QStringLiteral("homeworkSubjectCombo"));
    auto* due = find<QDateEdit>(dialog, QStringLiteral("homeworkDueEdit"));
    QVERIFY(due->calendarPopup());
    QCOMPARE(subject->currentData().toString(), QStringLiteral("Maths"));
    QCOMPARE(due->date(), QDate(2026, 3, 9)); // Monday's lesson
    // Choosing another subject moves the proposed date as well. 10 March is the first Tuesday
    // after the scripted date and lies in a week B, so it qualifies at once; in a week A the
    // lesson would have been a week later.
    subject->setCurrentIndex(subject->findData(QStringLiteral("Anglais")));
    QCOMPARE(due->date(), QDate(2026, 3, 10)); // Tuesday of week B
    subject->setCurrentIndex(subject->findData(QStringLiteral("Histoire")));
    QCOMPARE(due->date(), QDate(2026, 3, 6)); // no lesson: tomorrow
    auto* type = find<QComboBox>(dialog, QStringLiteral("homeworkTypeCombo"));
    QCOMPARE(type->count(), 4);
    QCOMPARE(type->itemText(0), QStringLiteral("Devoir"));
    QCOMPARE(type->itemText(1), QStringLiteral("Contrôle"));
    QCOMPARE(type->itemText(2), QStringLiteral("Exposé"));
    QCOMPARE(type->itemText(3), QStringLiteral("Autre"));

    // Nothing to do written: refused.
    click(find<QPushButton>(dialog, QStringLiteral("saveHomeworkButton")));
    // The refusal leaves the window open, which the next steps rely on: they fill in the same
    // dialog and save again.
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Veuillez écrire ce qu'il y a à faire."));
    QCOMPARE(on_disk(home).entries.size(), 0u);

    // The file keeps both of these lines, while the row in the list shows the first one alone,
    // with the type in front.
    find<QPlainTextEdit>(dialog, QStringLiteral("homeworkTextEdit"))
        ->setPlainText(QStringLiteral("Lire le chapitre 4\net résumer"));
    type->setCurrentIndex(2);
    click(find<QPushButton>(dialog, QStringLiteral("saveHomeworkButton")));
    settle();
    const agenda::Agenda saved = on_disk(home);
    QCOMPARE(saved.entries.size(), 1u);
    QCOMPARE(QString::fromStdString(saved.entries[0].subject), QStringLiteral("Histoire"));
    QCOMPARE(QString::fromStdString(agenda::date_text(saved.entries[0].due)), QStringLiteral("2026-03-06"));
    QCOMPARE(QString::fromStdString(saved.entries[0].text), QStringLiteral("Lire le chapitre 4\net résumer"));
    QVERIFY(saved.entries[0].type == agenda::EntryType::presentation);

    auto* tree = find<QTreeWidget>(window.get(), QStringLiteral("homeworkList"));
    QString group;
    QTreeWidgetItem* row = row_with_id(tree, QString::fromStdString(saved.entries[0].id), &group);
    QVERIFY(row != nullptr);
    QCOMPARE(group, QStringLiteral("Demain (1)"));
    QCOMPARE(row->text(0), QStringLiteral("Histoire"));
    QCOMPARE(row->text(1), QStringLiteral("Exposé : Lire le chapitre 4"));
    QCOMPARE(row->text(2), QStringLiteral("pour vendredi 6 mars"));
}

void AgendaTest::space_marks_done_and_the_row_moves_to_faits() {
    TestHome home;
    home.add_account(pupil, "secret");
    // Relative to 5 March, the 2nd is overdue, while Sunday the 8th is the last day of the current
    // week and so marks the edge of that group.
    write_agenda(home, entry_json("late", "Maths", "2026-03-02", "homework", "Ex 5") + "," +
                           entry_json("week", "Anglais", "2026-03-08", "homework", "Sunday"));
    auto window = start_on_dashboard(home);
    window->show_agenda();
    settle();
    auto* tree = find<QTreeWidget>(window.get(), QStringLiteral("homeworkList"));
    QString group;
    QVERIFY(row_with_id(tree, QStringLiteral("late"), &group));
    QCOMPARE(group, QStringLiteral("En retard (1)"));
    QVERIFY(row_with_id(tree, QStringLiteral("week"), &group));
    QCOMPARE(group, QStringLiteral("Cette semaine (1)"));

    tree->setFocus();
    tree->setCurrentItem(row_with_id(tree, QStringLiteral("late")));
    QTest::keyClick(tree, Qt::Key_Space);
    settle();
    QVERIFY(on_disk(home).entries[0].done);
    QVERIFY(row_with_id(tree, QStringLiteral("late"), &group));
    QCOMPARE(group, QStringLiteral("Faits (1)"));
    const int last = tree->topLevelItemCount() - 1;
    QCOMPARE(tree->topLevelItem(last)->text(0), QStringLiteral("Faits (1)"));
    QVERIFY(!tree->topLevelItem(last)->isExpanded()); // folded at the end
}

void AgendaTest::edit_by_enter_and_delete_with_a_restore() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_agenda(home, entry_json("one", "Maths", "2026-03-10", "homework", "Ex 1") + "," +
                           entry_json("two", "Anglais", "2026-03-11", "homework", "Ex 2"));
    auto window = start_on_dashboard(home);
    window->show_agenda();
    settle();
    auto* tree = find<QTreeWidget>(window.get(), QStringLiteral("homeworkList"));
    tree->setFocus();
    tree->setCurrentItem(row_with_id(tree, QStringLiteral("one")));
    QTest::keyClick(tree, Qt::Key_Return);
    QWidget* dialog = top_window("homeworkWindow");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Modifier le devoir"));
    auto* text = find<QPlainTextEdit>(dialog, QStringLiteral("homeworkTextEdit"));
    QCOMPARE(text->toPlainText(), QStringLiteral("Ex 1"));
    QCOMPARE(find<QDateEdit>(dialog, QStringLiteral("homeworkDueEdit"))->date(), QDate(2026, 3, 10));
    text->setPlainText(QStringLiteral("Ex 1 et 2"));
    click(find<QPushButton>(dialog, QStringLiteral("saveHomeworkButton")));
    settle();
    QCOMPARE(on_disk(home).entries.size(), 2u);
    QCOMPARE(on_disk(home).entries[0].text, std::string("Ex 1 et 2"));
    QCOMPARE(on_disk(home).entries[0].id, std::string("one"));

    // A double click opens the same window.
    tree = find<QTreeWidget>(window.get(), QStringLiteral("homeworkList"));
    settle();
    const QRect two = tree->visualItemRect(row_with_id(tree, QStringLiteral("two")));
    QVERIFY(two.isValid());
    // The x position is 20 pixels into the second column and the y position the middle of the row.
    // The events go to the viewport, because that is the widget which receives mouse input in an
    // item view.
    const QPoint on_two(tree->header()->sectionPosition(1) + 20, two.center().y());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, on_two);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, on_two);
    dialog = top_window("homeworkWindow");
    QCOMPARE(find<QPlainTextEdit>(dialog, QStringLiteral("homeworkTextEdit"))->toPlainText(),
             QStringLiteral("Ex 2"));
    dialog->close();
    settle();

    tree->setFocus();
    tree->setCurrentItem(row_with_id(tree, QStringLiteral("two")));
    QTest::keyClick(tree, Qt::Key_Delete);
    settle();
    QCOMPARE(on_disk(home).entries.size(), 1u); // at once, no question asked
    QVERIFY(home.platform.unexpected.isEmpty());
    QCOMPARE(session_of(*window).last_deleted, QStringLiteral("Devoir supprimé."));
    tree = find<QTreeWidget>(window.get(), QStringLiteral("homeworkList"));
    QVERIFY(row_with_id(tree, QStringLiteral("two")) == nullptr);
    // Runs the undo that the deletion left in the session, without going through a widget. The
    // restored entry comes back at its old place, index 1, with its text.
    session_of(*window).last_restore();
    settle();
    QCOMPARE(on_disk(home).entries.size(), 2u);
    QCOMPARE(on_disk(home).entries[1].text, std::string("Ex 2"));
    QVERIFY(
        row_with_id(find<QTreeWidget>(window.get(), QStringLiteral("homeworkList")), QStringLiteral("two")));
}

void AgendaTest::lessons_in_the_week_grid_and_the_week_switch() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    window->show_agenda();
    auto* tabs = find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"));
    tabs->setCurrentIndex(1);
    click(find<QPushButton>(window.get(), QStringLiteral("addLessonButton")));
    QWidget* dialog = top_window("lessonWindow");
    // The list counts from 0 and the stored day from 1 for Monday, so index 3 is Thursday and is
    // saved as day 4.
    find<QComboBox>(dialog, QStringLiteral("lessonDayCombo"))->setCurrentIndex(3); // Jeudi
    find<QTimeEdit>(dialog, QStringLiteral("lessonStartEdit"))->setTime(QTime(17, 0));
    // An end before the start is refused with a message and the window stays open, so the later
    // lines only correct the end and go on.
    find<QTimeEdit>(dialog, QStringLiteral("lessonEndEdit"))->setTime(QTime(16, 0));
    auto* subject = find<QComboBox>(dialog, QStringLiteral("lessonSubjectCombo"));
    subject->setCurrentIndex(subject->findData(QStringLiteral("Anglais")));
    click(find<QPushButton>(dialog, QStringLiteral("saveLessonButton")));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("L'heure de fin doit être après l'heure de début."));
    find<QTimeEdit>(dialog, QStringLiteral("lessonEndEdit"))->setTime(QTime(19, 30));
    type_into(find<QLineEdit>(dialog, QStringLiteral("lessonRoomEdit")), QStringLiteral("B12"));
    auto* weeks = find<QComboBox>(dialog, QStringLiteral("lessonWeeksCombo"));
    QCOMPARE(weeks->itemText(0), QStringLiteral("Toutes"));
    weeks->setCurrentIndex(1); // A
    click(find<QPushButton>(dialog, QStringLiteral("saveLessonButton")));
    settle();
    const agenda::Agenda saved = on_disk(home);
    QCOMPARE(saved.lessons.size(), 1u);
    QCOMPARE(saved.lessons[0].day, 4);
    QCOMPARE(saved.lessons[0].start, 17 * 60);
    QCOMPARE(saved.lessons[0].end, 19 * 60 + 30);
    QCOMPARE(saved.lessons[0].room, std::string("B12"));
    QVERIFY(saved.lessons[0].weeks == agenda::Weeks::a);

    // Before the pupil says, this week (2 March 2026) counts from 5 January 1970: a week A.
    tabs = find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"));
    QCOMPARE(tabs->currentIndex(), 1);
    // 2 March 2026 is 20510 days after that Monday, which is exactly 2930 weeks. With the first
    // week as A, an even number of weeks gives A again.
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("weekLabel"))
                ->text()
                .startsWith(QStringLiteral("Semaine A")));
    auto* grid = find<QWidget>(window.get(), QStringLiteral("weekGrid"));
    auto* block = find<QPushButton>(grid, QStringLiteral("lessonBlock_0"));
    QCOMPARE(block->text(), QStringLiteral("Anglais\nB12"));
    // The grid grows past 18:00 to hold the lesson ending at 19:30.
    QVERIFY(block->geometry().bottom() < grid->height());
    QVERIFY(block->geometry().top() > grid->height() / 2);

    // The pupil says this week is a week B: the week-A lesson goes, and comes back next week.
    auto* switch_week = find<QPushButton>(window.get(), QStringLiteral("switchWeekButton"));
    QCOMPARE(switch_week->text(), QStringLiteral("Cette semaine est une semaine B"));
    click(switch_week);
    settle();
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("weekLabel"))
                ->text()
                .startsWith(QStringLiteral("Semaine B")));
    // What is stored is a Monday that starts a week A. If the week of 2 March is B, the one before
    // it was A, hence 23 February. 9 March lies two weeks after that and is A again, which the
    // lines below check by moving on one week.
    QCOMPARE(on_disk(home).week_a,
             (agenda::Date{std::chrono::year(2026), std::chrono::February, std::chrono::day(23)}));
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("lessonBlock_0")) == nullptr);
    click(find<QPushButton>(window.get(), QStringLiteral("nextWeekButton")));
    settle();
    QVERIFY(find<QLabel>(window.get(), QStringLiteral("weekLabel"))
                ->text()
                .startsWith(QStringLiteral("Semaine A")));
    QVERIFY(window->findChild<QPushButton*>(QStringLiteral("lessonBlock_0")) != nullptr);

    // Deleting it from its window, restored by the undo.
    click(find<QPushButton>(window.get(), QStringLiteral("lessonBlock_0")));
    dialog = top_window("lessonWindow");
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Modifier le cours"));
    click(find<QPushButton>(dialog, QStringLiteral("deleteLessonButton")));
    settle();
    QCOMPARE(on_disk(home).lessons.size(), 0u);
    session_of(*window).last_restore();
    // No settle here: the file is read as soon as the undo returns, so restoring has to save
    // before it comes back.
    QCOMPARE(on_disk(home).lessons.size(), 1u);
}

void AgendaTest::past_test_offers_its_grade_filled_in() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_agenda(home, entry_json("past", "Histoire", "2026-03-04", "test", "La Révolution") + "," +
                           entry_json("soon", "Maths", "2026-03-09", "test", "Fractions"));
    auto window = start_on_dashboard(home);
    window->show_agenda();
    find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"))->setCurrentIndex(2);
    settle();
    const QList<QPushButton*> grade_buttons =
        window->findChildren<QPushButton*>(QStringLiteral("addTestGradeButton"));
    QCOMPARE(grade_buttons.size(), 1); // only the past one
    QCOMPARE(grade_buttons[0]->text(), QStringLiteral("Ajouter la note"));
    click(grade_buttons[0]);
    QWidget* dialog = top_window("addGradeWindow");
    QCOMPARE(find<QComboBox>(dialog, QStringLiteral("gradeSubjectCombo"))->currentText(),
             QStringLiteral("Histoire"));
    QCOMPARE(find<QLineEdit>(dialog, QStringLiteral("gradeTitleEdit"))->text(),
             QStringLiteral("La Révolution"));
    dialog->close();
}

void AgendaTest::reminders_at_login_and_at_the_reminder_time() {
    TestHome home;
    home.add_account(pupil, "secret");
    write_agenda(home, entry_json("a", "Maths", "2026-03-06", "homework", "Exercices 3 et 4") + "," +
                           entry_json("b", "Techno", "2026-03-06", "test", ""));
    // Set before the login because the login itself sends a reminder, here at 08:00 and so well
    // before the 18:00 reminder time.
    home.platform.time = QTime(8, 0);
    auto window = start_on_dashboard(home);
    settle();
    QCOMPARE(home.platform.notifications.size(), std::size_t(1));
    QCOMPARE(home.platform.notifications[0].summary, QStringLiteral("Pour demain : 1 devoir, 1 contrôle"));
    // The body has one line for each entry. On the second, "Techno" appears under its displayed
    // name, "Technologie", and the type takes the place of the empty text.
    QCOMPARE(home.platform.notifications[0].body,
             QStringLiteral("Maths : Exercices 3 et 4\nTechnologie : Contrôle"));

    // The clock before 18:00 says nothing; at 18:00 once, and not again that evening.
    agenda_screen::remind(*window, false);
    QCOMPARE(home.platform.notifications.size(), std::size_t(1));
    // The reminder time itself already counts, so 18:00 sends the second notification. Three hours
    // later, on the same date, the check stays silent.
    home.platform.time = QTime(18, 0);
    agenda_screen::remind(*window, false);
    QCOMPARE(home.platform.notifications.size(), std::size_t(2));
    home.platform.time = QTime(21, 0);
    agenda_screen::remind(*window, false);
    QCOMPARE(home.platform.notifications.size(), std::size_t(2));

    // A later reminder time chosen by the pupil, the next day, with nothing due: nothing sent.
    window->show_agenda();
    auto* reminder = find<QTimeEdit>(window.get(), QStringLiteral("reminderTimeEdit"));
    QCOMPARE(reminder->time(), QTime(18, 0));
    // setTime by itself does not emit editingFinished, which a user triggers by leaving the field
    // or pressing Enter. The test emits it so that the new time is saved, as 1170 minutes.
    reminder->setTime(QTime(19, 30));
    emit reminder->editingFinished();
    QCOMPARE(on_disk(home).reminder, 19 * 60 + 30);
    // The new date rules out "already sent today" as a reason for silence, and 19:45 is past the
    // new time of 19:30. What remains is that nothing is due on 7 March.
    home.platform.date = QDate(2026, 3, 6);
    home.platform.time = QTime(19, 45);
    agenda_screen::remind(*window, false);
    QCOMPARE(home.platform.notifications.size(), std::size_t(2));
    // The timer runs the same check.
    QVERIFY(session_of(*window).timer.isActive());
}

void AgendaTest::reminder_without_a_notification_service_shows_in_the_window() {
    TestHome home;
    home.add_account(pupil, "secret");
    // Switched off before the window starts, because the first reminder comes with the login. The
    // text then goes to the status bar, with the subject in brackets after the count.
    home.platform.notifications_available = false;
    write_agenda(home, entry_json("a", "Maths", "2026-03-06", "homework", "Exercices"));
    auto window = start_on_dashboard(home);
    settle();
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Pour demain : 1 devoir (Maths)"));
}

void AgendaTest::calendar_exported_then_imported_into_another_account() {
    TestHome home;
    home.add_account(pupil, "secret");
    home.add_account("lea", "secret");
    // The fixture has one homework, one test and one lesson limited to week B. The week_a date is
    // passed as extra, so the letter B refers to a stated week and not to the default count of
    // weeks.
    write_agenda(home,
                 entry_json("h1", "Maths", "2026-03-09", "homework", "Exercices 3 et 4") + "," +
                     entry_json("t1", "Histoire", "2026-03-12", "test", "La Révolution"),
                 "[{\"id\": \"l1\", \"day\": 2, \"start\": \"10:00\", \"end\": \"11:00\", \"subject\": "
                 "\"Anglais\", \"room\": \"A3\", \"weeks\": \"B\"}]",
                 "\"week_a\": \"2026-03-02\", ");
    const QString ics =
        QDir(QString::fromStdString(home.home().string())).filePath(QStringLiteral("agenda.ics"));
    {
        auto window = start_on_dashboard(home);
        window->show_agenda();
        // The answer is queued before the click, because the button asks for the file name while
        // the click is being handled.
        home.platform.save_answers.push_back(ics);
        click(find<QPushButton>(window.get(), QStringLiteral("exportCalendarButton")));
        QCOMPARE(home.platform.last_dialog().text, QStringLiteral("Le calendrier a été exporté."));
        QVERIFY(read_file(ics.toStdString()).find("BEGIN:VTODO") != std::string::npos);
        click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
        click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    }
    auto window = home.start();
    log_in(*window, QStringLiteral("lea"), QStringLiteral("secret"));
    settle();
    window->show_agenda();
    home.platform.files_answers.push_back(QStringList{ics});
    click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
    QWidget* preview = top_window("calendarImportWindow");
    auto* list = find<QTreeWidget>(preview, QStringLiteral("importPreview"));
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Cours"));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("mardi 10:00–11:00, semaine B"));
    QVERIFY(
        !std::filesystem::exists(home.user_dir("lea") / "agenda.json")); // nothing before the pupil agrees
    click(find<QPushButton>(preview, QStringLiteral("confirmImportButton")));
    settle();
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("3 éléments ont été ajoutés à l'agenda."));
    const agenda::Agenda mine = agenda::read_agenda(home.user_dir(pupil)).agenda;
    const agenda::Agenda imported = agenda::read_agenda(home.user_dir("lea")).agenda;
    QCOMPARE(imported.entries.size(), 2u);
    QCOMPARE(imported.lessons.size(), 1u);
    // An imported entry carries the original id as its uid, which is how the pairs are found.
    // Setting id back and clearing uid leaves the remaining fields to the == comparison, so a
    // field lost on the way through the file fails it.
    for (std::size_t i = 0; i < mine.entries.size(); ++i) {
        agenda::Entry got =
            *std::find_if(imported.entries.begin(), imported.entries.end(),
                          [&](const agenda::Entry& e) { return e.uid == mine.entries[i].id; });
        got.id = mine.entries[i].id;
        got.uid.clear();
        QVERIFY(got == mine.entries[i]);
    }
    QCOMPARE(imported.lessons[0].weeks == agenda::Weeks::b, true);
    QCOMPARE(imported.lessons[0].room, std::string("A3"));

    // The same file again adds nothing.
    home.platform.files_answers.push_back(QStringList{ics});
    click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Ce calendrier n'apporte rien de nouveau à l'agenda."));
}

void AgendaTest::refused_calendar_changes_nothing() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    const auto before = snapshot(home.base());
    window->show_agenda();
    // The file is written after the snapshot, so it has to lie outside home.base(); otherwise it
    // would show up as a change itself.
    const std::filesystem::path bad = home.home() / "emploi.ics";
    // The rule repeats each second and has neither COUNT nor UNTIL, so it never ends. The import
    // has to stop at its limit of 10 000 repeats instead of expanding it.
    write_file(
        bad, "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20260101T000000Z\r\nRRULE:FREQ=SECONDLY\r\n"
             "SUMMARY:Sans fin\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    home.platform.files_answers.push_back(QStringList{QString::fromStdString(bad.string())});
    click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
    QCOMPARE(home.platform.last_dialog().kind, QStringLiteral("error"));
    QCOMPARE(home.platform.last_dialog().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Ce calendrier contient trop d'événements répétés (plus de 10 000)."));
    QCOMPARE(home.platform.dialogs.size(), std::size_t(1));
    QCOMPARE(snapshot(home.base()), before);
}

void AgendaTest::imported_lines_without_a_subject_get_one_or_a_new_tile() {
    TestHome home;
    home.add_account(pupil, "secret");
    auto window = start_on_dashboard(home);
    window->show_agenda();
    home.platform.files_answers.push_back(QStringList{QStringLiteral(PLUMARO_ICS_FIXTURES "/weeks_a_b.ics")});
    click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
    QWidget* preview = top_window("calendarImportWindow");
    auto* list = find<QTreeWidget>(preview, QStringLiteral("importPreview"));
    // Physique-chimie (no such tile), EPS on Wednesdays and Fridays, and the Maths homework.
    QCOMPARE(list->topLevelItemCount(), 4);
    // Rows 1 and 2 are EPS: no subject could be matched, so the pupil has to choose one. Row 3
    // found the Maths tile by itself.
    QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("à choisir"));
    QCOMPARE(list->topLevelItem(3)->text(3), QStringLiteral("Maths"));
    click(find<QPushButton>(preview, QStringLiteral("confirmImportButton")));
    QCOMPARE(home.platform.last_dialog().text,
             QStringLiteral("Veuillez choisir une matière pour chaque ligne cochée."));
    QVERIFY(!std::filesystem::exists(home.user_dir(pupil) / "agenda.json"));

    // Physique-chimie left out; both EPS lines go to a new tile "EPS".
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // The chosen subject applies to the selected rows, so the old selection is cleared first and
    // then both EPS rows are selected together.
    list->clearSelection();
    list->topLevelItem(1)->setSelected(true);
    list->topLevelItem(2)->setSelected(true);
    auto* menu = find<QComboBox>(preview, QStringLiteral("importSubjectCombo"));
    // The menu entry carries the title of the selected rows and is looked up by its text. findText
    // gives -1 when there is none, which is checked before the index is used.
    const int new_tile = menu->findText(QStringLiteral("+ Nouvelle matière « EPS »"));
    QVERIFY(new_tile >= 0);
    menu->setCurrentIndex(new_tile);
    // activated is emitted for a user's choice and not by setCurrentIndex, so the test emits it to
    // make the choice take effect.
    emit menu->activated(new_tile);
    QCOMPARE(list->topLevelItem(2)->text(3), QStringLiteral("EPS (nouvelle)"));
    click(find<QPushButton>(preview, QStringLiteral("confirmImportButton")));
    settle();
    QCOMPARE(home.platform.last_dialog().text, QStringLiteral("3 éléments ont été ajoutés à l'agenda."));
    // A new subject has to turn up in three places that must agree: the list in memory, its own
    // folder and config.json.
    QCOMPARE(QString::fromStdString(window->subjects_data.back().name), QStringLiteral("EPS"));
    QVERIFY(std::filesystem::is_directory(home.user_dir(pupil) / "EPS"));
    QVERIFY(read_file(home.user_dir(pupil) / "config.json").find("\"EPS\"") != std::string::npos);
    const agenda::Agenda saved = on_disk(home);
    QCOMPARE(saved.lessons.size(), 2u);
    QCOMPARE(saved.lessons[0].subject, std::string("EPS"));
    QCOMPARE(saved.lessons[0].day, 3);
    QCOMPARE(saved.lessons[1].day, 5);
    QCOMPARE(saved.entries.size(), 1u);
    QCOMPARE(saved.entries[0].subject, std::string("Maths"));
}

// Each row gives one day's lessons and, in the same order, the lane of each lesson (from 0) over
// the number of lanes in its group.
void AgendaTest::overlapping_lessons_side_by_side_data() {
    QTest::addColumn<QString>("lessons"); // start-end in hours, comma separated
    QTest::addColumn<QString>("lanes");   // lane/lanes of each
    // A lesson that ends at 9 does not overlap one that starts at 9, so each has the full width.
    QTest::newRow("apart") << "8-9,9-10"
                           << "0/1,0/1";
    QTest::newRow("two overlap") << "8-9,8.5-10"
                                 << "0/2,1/2";
    // The first and last lessons do not overlap, so the last can take lane 0 again at 10. All
    // three still count two lanes, because the middle lesson links them into one group.
    QTest::newRow("a chain shares its lanes") << "8-10,9-11,10-12"
                                              << "0/2,1/2,0/2";
    // From 9 to 10 all three run at once, so three lanes are needed; the count applies to the
    // first lesson for its whole length.
    QTest::newRow("three at once") << "8-12,9-10,9-11"
                                   << "0/3,1/3,2/3";
    QTest::newRow("same times") << "14-15,14-15"
                                << "0/2,1/2";
}

void AgendaTest::overlapping_lessons_side_by_side() {
    QFETCH(QString, lessons);
    QFETCH(QString, lanes);
    std::vector<agenda::Lesson> day;
    for (const QString& one : lessons.split(QLatin1Char(','))) {
        agenda::Lesson lesson;
        // Hours become minutes: "8.5-10" splits at the dash into 8.5 and 10, which give 510 and
        // 600. Halves are exact in a double, so the cast does not cut off a minute.
        lesson.start = static_cast<int>(one.section(QLatin1Char('-'), 0, 0).toDouble() * 60);
        lesson.end = static_cast<int>(one.section(QLatin1Char('-'), 1, 1).toDouble() * 60);
        day.push_back(lesson);
    }
    QStringList got;
    for (const agenda_screen::Lane& lane : agenda_screen::lanes_of(day))
        got << QStringLiteral("%1/%2").arg(lane.lane).arg(lane.lanes);
    QCOMPARE(got.join(QLatin1Char(',')), lanes);
}

PLUMARO_GUI_TEST_MAIN(AgendaTest)
#include "test_agenda.moc"
