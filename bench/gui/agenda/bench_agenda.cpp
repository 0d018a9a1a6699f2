// The agenda's costs on the program's own paths, each printed with the ceiling it is held to:
// - the agenda screen with 1,000 homework entries and 40 lessons, built, laid out and painted: 100 ms;
// - "Importer un calendrier" of an .ics with 5,000 events: the file read, the plan made and the preview
//   window shown and painted: 500 ms;
// - the dashboard with the due line, against the same dashboard of an account with nothing due (both
//   built and painted, taken in turns): at most 1.1 times as long.
//
//   bench_agenda [repetitions]     (headless unless QT_QPA_PLATFORM is set)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include "agenda/agenda.h"
#include "app/Plumaro.h"
#include "app/platform.h"
#include "screens/agenda/agenda_screen.h"
#include "store/atomic_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every dialog at once so that nothing waits for a user. Information, error and yes/no
// dialogs are counted, and main fails the run if the count is not zero; choosing a file, a colour
// or an application is not counted.
class SilentPlatform final : public plumaro::Platform {
public:
    int dialogs = 0;
    // The one path handed back by choose_files_to_open; main sets it before the import is timed.
    QString calendar;
    void show_information(QWidget*, const QString&, const QString&) override { ++dialogs; }
    void show_error(QWidget*, const QString&, const QString&) override { ++dialogs; }
    bool ask_yes_no(QWidget*, const QString&, const QString&) override {
        ++dialogs;
        return false;
    }
    QStringList choose_files_to_open(QWidget*, const QString&) override { return {calendar}; }
    std::optional<QString> choose_color(QWidget*, const QString&) override { return std::nullopt; }
    bool open_with_default_application(const QString&) override { return false; }
    // Fixed to the date from which write_agenda counts its near due dates, so the due line does
    // not depend on the day of the run.
    QDate today() override { return QDate(2026, 3, 5); }
    bool notify(const QString&, const QString&) override { return true; }
};

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so the caller's samples keep their order. With an even count it gives the upper of
// the two middle values (the third of four). The samples must not be empty.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Deferred deletions are sent by hand because processEvents does not carry them out when no event
// loop is running. repaint paints before it returns, so a timing that ends with settle includes
// the paint.
void settle(QWidget& window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window.repaint();
}

plumaro::agenda::Date date(int y, unsigned m, unsigned d) {
    return plumaro::agenda::Date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
}

// Both accounts get the same number of entries and lessons; due_soon decides whether anything is
// left to do. When it is false every entry ends up done, whatever its date.
void write_agenda(const std::filesystem::path& user, std::size_t entries, std::size_t lessons,
                  bool due_soon) {
    namespace agenda = plumaro::agenda;
    agenda::AddImported add;
    const char* subjects[] = {"Maths",      "Français", "Anglais", "Histoire",
                              "Géographie", "Techno",   "Arts",    "Musique"};
    for (std::size_t i = 0; i < entries; ++i) {
        agenda::Entry entry;
        entry.id = agenda::new_id();
        // With due_soon, entries 0 to 4 fall on 6 to 10 March 2026. The others run from 1
        // September 2025 to 27 June 2026 (i % 300 = 299), then start again.
        entry.subject = subjects[i % 8];
        // Spread over a school year, from September; some done.
        entry.due = due_soon && i < 5 ? agenda::add_days(date(2026, 3, 5), static_cast<int>(i) + 1)
                                      : agenda::add_days(date(2025, 9, 1), static_cast<int>(i % 300));
        entry.type = i % 5 == 0 ? agenda::EntryType::test : agenda::EntryType::homework;
        entry.text =
            "Exercices " + std::to_string(i) + " page " + std::to_string(i % 200) + "\nRelire la leçon";
        // The first five entries of a due_soon agenda stay undone; after them every third one is
        // done. The next test overrides this for the other account.
        entry.done = !due_soon || i >= 5 ? i % 3 == 0 : false;
        if (!due_soon)
            entry.done = true;
        add.entries.push_back(entry);
    }
    for (std::size_t i = 0; i < lessons; ++i) {
        agenda::Lesson lesson;
        lesson.id = agenda::new_id();
        lesson.day = static_cast<int>(i % 6) + 1;
        // In minutes: six lessons, one per day, share each hour before the next hour begins.
        // Lesson 39 is on day 4 from 14:00 to 14:55, so no two lessons of a day overlap.
        lesson.start = 8 * 60 + static_cast<int>(i / 6) * 60;
        lesson.end = lesson.start + 55;
        lesson.subject = subjects[i % 8];
        lesson.room = "B" + std::to_string(i);
        lesson.weeks = i % 7 == 0 ? agenda::Weeks::a : (i % 7 == 1 ? agenda::Weeks::b : agenda::Weeks::all);
        add.lessons.push_back(lesson);
    }
    plumaro::store::create_folders(user, true);
    agenda::save_agenda_change(user, add);
}

void write_calendar_file(const std::filesystem::path& file, int events) {
    // Binary mode keeps each \r\n as written, the line ending iCalendar requires.
    std::ofstream out(file, std::ios::binary);
    out << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Bench//FR\r\n";
    for (int i = 0; i < events; ++i) {
        char start[32];
        // Days stop at 28 so that they exist in every month, and hours run from 8 to 16. Event 29
        // starts at 20260602T100000. Starts repeat every 252 events, but the UID keeps each event
        // distinct.
        std::snprintf(start, sizeof start, "2026%02d%02dT%02d0000", 1 + i % 12, 1 + i % 28, 8 + i % 9);
        out << "BEGIN:VEVENT\r\nUID:event-" << i
            << "@bench\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;TZID=Europe/Paris:" << start
            << "\r\nDURATION:PT1H\r\nSUMMARY:" << (i % 4 == 0 ? "DS de Maths " : "Histoire : chapitre ") << i
            << "\r\nLOCATION:Salle " << i % 40 << "\r\nEND:VEVENT\r\n";
    }
    out << "END:VCALENDAR\r\n";
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before QApplication is constructed, since that is when Qt picks its platform
    // plugin.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // An argument that is not a number gives 0 and is raised to 1, so median always has a sample.
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir home;
    const std::filesystem::path base =
        std::filesystem::path(home.path().toStdString()) / "Documents" / "Plumaro";
    write_agenda(base / "user_bench", 1000, 40, true);
    write_agenda(base / "user_calm", 1000, 40, false);
    const std::filesystem::path ics = std::filesystem::path(home.path().toStdString()) / "ecole.ics";
    write_calendar_file(ics, 5000);

    SilentPlatform platform;
    platform.calendar = QString::fromStdString(ics.string());
    plumaro::Plumaro window(platform, base);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::fprintf(stderr, "the window was not exposed\n");
    bool ok = true;

    // The dashboard with and without the due line, in turns, each account's agenda read once at its login.
    std::vector<double> with_line, without_line;
    for (int round = 0; round < repetitions; ++round)
        for (const char* user : {"bench", "calm"}) {
            window.logout();
            window.enter_account(user);
            window.show_dashboard();
            settle(window);
            // Login and a first dashboard are already done and painted, so only rebuilding the
            // dashboard is timed.
            const auto start = Clock::now();
            window.show_dashboard();
            settle(window);
            (std::string(user) == "bench" ? with_line : without_line).push_back(ms_since(start));
        }
    ok = ok && window.findChild<QWidget*>(QStringLiteral("agendaDueLine")) == nullptr; // "calm" is shown last

    // The agenda of 1,000 entries and 40 lessons.
    window.logout();
    window.enter_account("bench");
    window.show_dashboard();
    settle(window);
    // The opposite check to the one on "calm": together they show that the ratio really compares a
    // dashboard with the line to one without.
    ok = ok && window.findChild<QWidget*>(QStringLiteral("agendaDueLine")) != nullptr;
    std::vector<double> open;
    for (int round = 0; round < repetitions; ++round) {
        // Going back to the dashboard stays outside the timing, so each round opens the agenda
        // from the same screen.
        window.show_dashboard();
        settle(window);
        const auto start = Clock::now();
        window.show_agenda();
        settle(window);
        open.push_back(ms_since(start));
    }

    // An .ics of 5,000 events read and previewed.
    std::vector<double> preview;
    // A third of the repetitions, but at least three: 15 gives 5 rounds, 6 gives 3.
    for (int round = 0; round < std::max(3, repetitions / 3); ++round) {
        const auto start = Clock::now();
        plumaro::agenda_screen::import_calendar(window);
        QWidget* shown = window.findChild<QWidget*>(QStringLiteral("calendarImportWindow"));
        // A missing preview still adds a sample, but it clears ok, so the run fails below.
        if (shown != nullptr)
            shown->repaint();
        preview.push_back(ms_since(start));
        ok = ok && shown != nullptr;
        if (shown != nullptr)
            shown->close();
        settle(window);
    }

    const double ratio = median(with_line) / median(without_line);
    std::printf("agenda of 1,000 entries and 40 lessons opened: %.1f ms (ceiling 100 ms)\n", median(open));
    std::printf(".ics of 5,000 events read and previewed: %.1f ms (ceiling 500 ms)\n", median(preview));
    std::printf("dashboard with the due line: %.2f ms, without: %.2f ms, ratio %.3f (ceiling 1.1)\n",
                median(with_line), median(without_line), ratio);
    // Checked after the figures are printed and before the ceilings, as times taken on a wrong
    // path prove nothing.
    if (!ok || platform.dialogs != 0) {
        std::fprintf(stderr, "something unexpected happened (%d dialogs)\n", platform.dialogs);
        return 1;
    }
    // The three conditions bind before the ?:, so 0 needs all of them. Unrounded values are
    // compared: 100.04 ms prints as 100.0 and still fails.
    return median(open) <= 100 && median(preview) <= 500 && ratio <= 1.1 ? 0 : 1;
}
