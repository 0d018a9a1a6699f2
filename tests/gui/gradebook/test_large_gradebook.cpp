// A gradebook large enough that its list follows an added or deleted grade while the disk flushes
// notes.json: the list is then what opening the gradebook anew shows, a save that fails afterwards puts it
// back, and grades another computer wrote in the meantime still show.
#include <algorithm>
#include <cerrno>
#include <optional>

#include <QListView>
#include <QTest>

#include "screens/gradebook/grade_list.h"
#include "store/file_seam.h"
#include "store/user_files.h"
#include "store/while_flushing.h"
#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// 3,200 grades (more than the size a save flushes while the list follows): the first of Maths, of
// Anglais and the only one of Histoire first, then Maths and Anglais in turn.
constexpr int grade_count = 3200;

std::string large_notes(const std::string& extra = {}) {
    std::string notes = "[\n" + grade_json("01/03/2026", "15.0", 20, "Maths") + ",\n" +
                        grade_json("02/03/2026", "9.0", 20, "Anglais") + ",\n" +
                        grade_json("03/03/2026", "12.0", 20, "Histoire");
    for (int index = 3; index < grade_count; ++index)
        notes += ",\n" + grade_json((index % 28 < 9 ? "0" : "") + std::to_string(index % 28 + 1) + "/02/2026",
                                    std::to_string(index % 20) + "." + std::to_string(index % 4 * 25), 20,
                                    index % 2 == 0 ? "Maths" : "Anglais");
    return notes + extra + "\n]";
}

// The row of the grade at that position of the grade list.
int row_of(const Gradebook& book, std::size_t position) {
    const auto* model = qobject_cast<gradebook::GradeListView*>(book.list())->grade_model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->kind(row) == gradebook::GradeListEntry::Kind::grade && model->entry_index(row) == position)
            return row;
    return -1;
}

// What the screen shows: rows, headings with their averages, and the row that has the focus.
QStringList picture(const Gradebook& book) {
    QStringList out = book.shown() + book.headings();
    out << QStringLiteral("current: ") + book.list()->currentIndex().data().toString();
    return out;
}

// The rows the list had each time notes.json was put in place (the rename, after the flush).
struct RowsAtRename {
    explicit RowsAtRename(const Gradebook& book, int failure = 0)
        : fault([this, &book, failure](store::FileStep step, const std::filesystem::path& path) {
              if (step != store::FileStep::rename || path.filename() != "notes.json")
                  return 0;
              rows.push_back(book.list() != nullptr ? book.list()->model()->rowCount() : -1);
              return failure;
          }) {}
    std::vector<int> rows;
    store::ScopedFileFault fault;
};

} // namespace

class LargeGradebookTest : public QObject {
    Q_OBJECT

private slots:
    void change_shows_as_the_list_opened_anew_data();
    void change_shows_as_the_list_opened_anew();
    void failed_save_puts_the_list_back_data();
    void failed_save_puts_the_list_back();
    void grades_of_another_computer_still_show_data();
    void grades_of_another_computer_still_show();
};

namespace {

void change_columns() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("position");    // of the grade deleted
    QTest::addColumn<QString>("subject"); // of the grade added
    QTest::addColumn<int>("rows_changed");
    QTest::newRow("grade added to a group") << "add" << 0 << "Maths" << 1;
    QTest::newRow("grade added in a new group") << "add" << 0 << "Arts" << 2;
    QTest::newRow("grade deleted inside a group") << "delete" << 10 << "" << -1;
    QTest::newRow("a group's first grade deleted") << "delete" << 0 << "" << -1;
    QTest::newRow("a group's only grade deleted with its heading") << "delete" << 2 << "" << -2;
}

// Adds a grade of 16,5 in `subject`, or deletes the grade at `position` with its X.
void act(const Gradebook& book, const QString& change, int position, const QString& subject) {
    if (change == QLatin1String("add")) {
        (void)book.add(QStringLiteral("16,5"), QStringLiteral("20"), subject);
    } else {
        const int row = row_of(book, static_cast<std::size_t>(position));
        QVERIFY(row > 0);
        book.click_delete(row);
    }
    Gradebook::settle();
}

} // namespace

void LargeGradebookTest::change_shows_as_the_list_opened_anew_data() {
    change_columns();
}

void LargeGradebookTest::change_shows_as_the_list_opened_anew() {
    QFETCH(QString, change);
    QFETCH(int, position);
    QFETCH(QString, subject);
    QFETCH(int, rows_changed);
    Gradebook book(large_notes());
    QCOMPARE(book.window->notes_data.size(), std::size_t{grade_count});
    QListView* before = book.list();
    QVERIFY(before != nullptr);
    const int rows_before = before->model()->rowCount();

    std::optional<RowsAtRename> seen(std::in_place, book);
    act(book, change, position, subject);
    // The list had taken the change in by the time the file was put in place.
    QCOMPARE(seen->rows, std::vector<int>{rows_before + rows_changed});
    seen.reset();
    QCOMPARE(book.list(), before); // changed in place, not built anew
    QCOMPARE(before->model()->rowCount(), rows_before + rows_changed);
    const QStringList changed = picture(book);

    book.window->show_gradebook();
    Gradebook::settle();
    if (change == QLatin1String("delete"))
        qobject_cast<gradebook::GradeListView*>(book.list())->focus_grade(static_cast<std::size_t>(position));
    QCOMPARE(changed, picture(book));
    QCOMPARE(store::read_user_notes(book.home.user_dir("zoe")).value, book.window->notes_data);
    QVERIFY(book.home.platform.dialogs.empty());
}

void LargeGradebookTest::failed_save_puts_the_list_back_data() {
    change_columns();
}

void LargeGradebookTest::failed_save_puts_the_list_back() {
    QFETCH(QString, change);
    QFETCH(int, position);
    QFETCH(QString, subject);
    QFETCH(int, rows_changed);
    const std::string notes = large_notes();
    Gradebook book(notes);
    const std::vector<store::Grade> grades_before = book.window->notes_data;
    const QStringList shown_before = book.shown() + book.headings();
    const int rows_before = book.list()->model()->rowCount();

    {
        // The rename fails once the list has followed: the grade is neither on disk nor on screen.
        const RowsAtRename failing(book, EIO);
        act(book, change, position, subject);
        QCOMPARE(failing.rows, std::vector<int>{rows_before + rows_changed});
    }
    QCOMPARE(book.window->notes_data, grades_before);
    QCOMPARE(book.shown() + book.headings(), shown_before);
    QCOMPARE(read_file(book.notes_file()), notes);
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
    QCOMPARE(book.home.platform.last_dialog().kind, QStringLiteral("error"));
    QVERIFY2(book.home.platform.last_dialog().text.startsWith(
                 change == QLatin1String("add") ? QStringLiteral("La note n'a pas pu être enregistrée.\n")
                                                : QStringLiteral("La note n'a pas pu être supprimée.\n")),
             qPrintable(book.home.platform.last_dialog().text));

    // Done again without the failure, the change is made once.
    if (change == QLatin1String("add")) {
        const auto windows = book.window->findChildren<QWidget*>(QStringLiteral("addGradeWindow"));
        QVERIFY(!windows.isEmpty() && windows.last()->isVisible());
        click(find<QPushButton>(windows.last(), QStringLiteral("saveGradeButton")));
    } else {
        book.click_delete(row_of(book, static_cast<std::size_t>(position)));
    }
    Gradebook::settle();
    QCOMPARE(book.list()->model()->rowCount(), rows_before + rows_changed);
    QCOMPARE(book.window->notes_data.size(),
             grades_before.size() + (change == QLatin1String("add") ? 1 : -1));
    QCOMPARE(store::read_user_notes(book.home.user_dir("zoe")).value, book.window->notes_data);
    const QStringList changed = book.shown() + book.headings();
    book.window->show_gradebook();
    Gradebook::settle();
    QCOMPARE(changed, book.shown() + book.headings());
    QCOMPARE(book.home.platform.dialogs.size(), 1u);
}

void LargeGradebookTest::grades_of_another_computer_still_show_data() {
    change_columns();
}

void LargeGradebookTest::grades_of_another_computer_still_show() {
    QFETCH(QString, change);
    QFETCH(int, position);
    QFETCH(QString, subject);
    Gradebook book(large_notes());
    // Another computer's grade comes in by a sync tool before the save, unseen by the window.
    const std::string theirs = ",\n" + grade_json("20/03/2026", "18.0", 20, "Géographie");
    write_file(book.notes_file(), large_notes(theirs));

    act(book, change, position, subject);
    const std::vector<store::Grade> on_disk = store::read_user_notes(book.home.user_dir("zoe")).value;
    QCOMPARE(book.window->notes_data, on_disk);
    QCOMPARE(on_disk.size(), std::size_t{grade_count} + (change == QLatin1String("add") ? 2 : 0));
    QVERIFY(std::any_of(on_disk.begin(), on_disk.end(),
                        [](const store::Grade& grade) { return grade.subject == "Géographie"; }));
    const QStringList shown = book.shown() + book.headings();
    QVERIFY(shown.contains(QStringLiteral("20/03/2026 | Note: 18.0/20")));
    book.window->show_gradebook();
    Gradebook::settle();
    QCOMPARE(shown, book.shown() + book.headings());
    QVERIFY(book.home.platform.dialogs.empty());
}

PLUMARO_GUI_TEST_MAIN(LargeGradebookTest)
#include "test_large_gradebook.moc"
