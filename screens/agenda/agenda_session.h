#pragma once
// The agenda screen's shared pieces, private to this folder and its tests: the logged-in pupil's agenda
// as last saved, its saves, its reminders, and the dashboard's due line.
//
//   first dashboard after a login -> session() reads agenda.json (nothing is written) -> the screens
//   draw from session().agenda -> each change goes through save(), which merges it into the file on
//   disk and takes the result as the new agenda.

#include <functional>
#include <string>

#include <QColor>
#include <QDate>
#include <QObject>
#include <QString>
#include <QTimer>

#include "agenda/agenda.h"

class QBoxLayout;

namespace plumaro {
class Plumaro;
}

namespace plumaro::agenda_screen {

class Session : public QObject {
    Q_OBJECT
public:
    Session(Plumaro& app, std::string owner);
    const std::string owner;
    agenda::Agenda agenda;
    QDate reminded_on; // the day the evening reminder went out
    QTimer timer;      // looks at the clock for the reminder time
    // The last deletion and how to undo it, as handed to agenda_entry_deleted.
    QString last_deleted;
    std::function<void()> last_restore;
};

// The session of the logged-in pupil, made (and agenda.json read) when there is none for this pupil.
Session& session(Plumaro& app);
// Merges the change into agenda.json under the data folder's lock and takes what it now holds; false,
// after an "Erreur" dialog saying `what_not_done`, when it could not be saved.
bool save(Plumaro& app, const agenda::AgendaChange& change, const QString& what_not_done);

agenda::Date to_date(QDate date);
QDate to_qdate(agenda::Date date);
QString subject_label(Plumaro& app, const std::string& stored); // display name
QColor subject_color(Plumaro& app, const std::string& stored);  // the tile's colour, else grey

// The line above the tiles when something is due within the next 7 days; nothing is added otherwise.
void add_due_line(Plumaro& app, QBoxLayout* above_tiles);

// Sends the reminder of what is due tomorrow: at login, or once a day from the reminder time on. A
// desktop without a notification service gets the line in the window's status bar.
void remind(Plumaro& app, bool at_login);

} // namespace plumaro::agenda_screen
