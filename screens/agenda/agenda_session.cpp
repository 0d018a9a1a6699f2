// The logged-in pupil's agenda, its merged saves and its reminders.
#include "screens/agenda/agenda_session.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

#include "agenda/agenda_days.h"
#include "app/Plumaro.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_texts.h"
#include "store/data_folder_lock.h"
#include "store/records.h"
#include "store/store.h"

namespace plumaro::agenda_screen {

namespace {
// The reminder is found by looking at the clock every 20 seconds, not by one long wait, so a
// changed reminder time counts from the next look.
constexpr int clock_look_ms = 20 * 1000;
}

// The app is the Qt parent and so owns the session. The timer is only set up here; session()
// starts it once the agenda is read.
Session::Session(Plumaro& app, std::string owner_) : QObject(&app), owner(std::move(owner_)) {
    timer.setInterval(clock_look_ms);
    connect_guarded(&timer, &QTimer::timeout, this, "reminding what is due tomorrow", [&app, this] {
        // Without this check, a tick after another pupil logs in would reach session() through
        // remind(), which would delete this session while its own timer is calling it.
        if (app.current_user == owner)
            remind(app, false);
    });
}

// Returns the held session while its owner is still logged in, otherwise replaces it and reads the
// new pupil's file. Somebody must be logged in, as value() throws on an empty current_user. A
// reference kept from an earlier call dangles once the pupil changes.
Session& session(Plumaro& app) {
    auto* current = qobject_cast<Session*>(app.agenda_session.data());
    if (current != nullptr && app.current_user == current->owner)
        return *current;
    delete current;
    auto* made = new Session(app, app.current_user.value());
    // Held before the file is read, so a call to session() made while an error message is open
    // finds this one and does not make a second.
    app.agenda_session = made;
    const agenda::AgendaReadResult read = agenda::read_agenda(app.get_user_path(made->owner));
    made->agenda = read.agenda;
    if (read.status == agenda::AgendaRead::damaged)
        app.platform().show_error(
            &app, AgendaTexts::tr("Erreur"),
            AgendaTexts::tr(
                "Le fichier de l'agenda était illisible ; il a été mis de côté sous le nom « %1 ». "
                "L'agenda repart vide.")
                .arg(QString::fromStdString(read.kept_as.filename().string())));
    else if (read.status == agenda::AgendaRead::unreadable)
        app.platform().show_error(
            &app, AgendaTexts::tr("Erreur"),
            AgendaTexts::tr("Le fichier de l'agenda n'a pas pu être lu (%1). L'agenda est "
                            "affiché vide et ne peut pas être modifié.")
                .arg(QString::fromStdString(read.reason)));
    made->timer.start();
    return *made;
}

// Returns true once the change is written. On failure the agenda in memory stays as it was, since
// it is assigned only after the save returns, and the failure is reported under what_not_done.
// Redrawing is left to the caller.
bool save(Plumaro& app, const agenda::AgendaChange& change, const QString& what_not_done) {
    Session& current = session(app);
    try {
        // Held to the end of the try block, so it covers the whole merge with the file.
        const store::DataFolderLock lock(app.base_path);
        current.agenda = agenda::save_agenda_change(app.get_user_path(current.owner), change);
        return true;
    } catch (const std::exception& failure) {
        app.report_failure(what_not_done, failure);
        return false;
    }
}

agenda::Date to_date(QDate date) {
    return agenda::Date{std::chrono::year(date.year()),
                        std::chrono::month(static_cast<unsigned>(date.month())),
                        std::chrono::day(static_cast<unsigned>(date.day()))};
}

QDate to_qdate(agenda::Date date) {
    // A chrono month or day converts only to unsigned, hence the two casts.
    return QDate(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                 static_cast<int>(static_cast<unsigned>(date.day())));
}

QString subject_label(Plumaro& app, const std::string& stored) {
    return app.display_name(stored);
}

QColor subject_color(Plumaro& app, const std::string& stored) {
    for (const store::SubjectTile& tile : app.subjects_data)
        if (tile.name == stored) {
            const QColor color(QString::fromStdString(tile.color));
            // A tile whose colour can't be parsed is passed over, and the search ends in the
            // neutral colour.
            if (color.isValid())
                return color;
        }
    return QColor(QString::fromLatin1(theme::neutral));
}

void add_due_line(Plumaro& app, QBoxLayout* above_tiles) {
    const auto* existing = qobject_cast<Session*>(app.agenda_session.data());
    // Must be worked out before session() runs, which makes the owners match and may delete what
    // existing points to.
    const bool at_login = existing == nullptr || app.current_user != existing->owner;
    const Session& current = session(app);
    if (at_login) // once the dashboard is up: a notification service may take a moment to answer
        QTimer::singleShot(0, &app, [&app, owner = current.owner] {
            run_guarded("reminding what is due tomorrow", [&] {
                if (app.current_user == owner)
                    remind(app, true);
            });
        });
    const std::string line =
        agenda::due_line(current.agenda.entries, to_date(app.platform().today()), agenda_wording());
    if (line.empty())
        return;
    auto* button = new QPushButton(QString::fromStdString(line));
    button->setObjectName(QStringLiteral("agendaDueLine"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(theme::font(theme::Face::body, 14, true));
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 4px 5px; "
                                         "background: transparent; color: %1; }"
                                         "QPushButton:hover { text-decoration: underline; }")
                              .arg(QString::fromLatin1(theme::text)));
    above_tiles->insertWidget(0, button);
    connect_guarded(button, &QPushButton::clicked, &app, "opening the agenda", [&app] { app.show_agenda(); });
}

// With reminder at 1110, the time is 18:30 (1110 / 60 = 18, remainder 30). A login at 17:00
// reminds without marking the day, so the timer reminds again at 18:30; a login at 19:00 marks it,
// and later ticks stay silent.
void remind(Plumaro& app, bool at_login) {
    if (!app.current_user)
        return;
    Session& current = session(app);
    const QDateTime now = app.platform().now();
    const bool past_reminder_time =
        now.time() >= QTime(current.agenda.reminder / 60, current.agenda.reminder % 60);
    if (!at_login && (!past_reminder_time || current.reminded_on == now.date()))
        return;
    // Marked before looking for anything due, so an evening with nothing to say is also done with.
    if (past_reminder_time)
        current.reminded_on = now.date(); // a login after the reminder time says it once that evening
    const agenda::Reminder reminder = agenda::reminder_for(
        current.agenda.entries, to_date(now.date()),
        [&app](const std::string& stored) { return app.display_name(stored).toStdString(); },
        agenda_wording());
    if (reminder.empty())
        return;
    QStringList lines;
    for (const std::string& line : reminder.lines)
        lines << QString::fromStdString(line);
    // The status bar gets the one-line form when notify() returns false.
    if (!app.platform().notify(QString::fromStdString(reminder.summary), lines.join(QLatin1Char('\n'))))
        app.statusBar()->showMessage(QString::fromStdString(reminder.line));
}

} // namespace plumaro::agenda_screen

namespace plumaro {

void Plumaro::agenda_taken_in() {
    auto* current = qobject_cast<agenda_screen::Session*>(agenda_session.data());
    if (current == nullptr || current_user != current->owner)
        return; // read when it is first needed
    const agenda::AgendaReadResult read = agenda::read_agenda(get_user_path(current->owner));
    // Anything but a full read leaves the agenda in memory untouched, so a failed read can't blank
    // the screen.
    if (read.status != agenda::AgendaRead::loaded)
        return; // kept as it is; the next save reads the file again
    current->agenda = read.agenda;
    agenda_screen::refresh(*this);
    // The dashboard is recognised by its heading label and rebuilt because its due line comes from
    // the agenda.
    if (main_container != nullptr &&
        main_container->findChild<QLabel*>(QStringLiteral("dashboardHeading")) != nullptr)
        show_dashboard();
}

} // namespace plumaro
