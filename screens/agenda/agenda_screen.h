#pragma once
// The agenda screen's functions shared by its files (private to this folder and its tests).
//
// screens/agenda: homework, the timetable and tests. The logged-in pupil's agenda (agenda.json, the
// Qt-free model of agenda/) is held by the session (agenda_session.h, `Plumaro::agenda_session`), made
// at the first dashboard after a login; the screen and its windows draw from it, and each change goes
// through the session's save, which merges it into the file on disk and takes the result as the agenda
// shown. Calendar files are read and written by agenda/ (libical); an import is previewed, then saved
// in one merged save. A past test's "Ajouter la note" opens the gradebook's add-grade window.
//
//   agenda.json -> session() -> show_agenda() / the week grid (week_grid.h)
//   homework or lesson window -> session save (merged with the disk) -> refresh()
//
// The Plumaro methods this folder defines:
//   agenda_screen.cpp    show_agenda, agenda_entry_deleted
//   homework_window.cpp  open_homework_window, add_grade_window_for
//   lesson_window.cpp    open_lesson_window
//   agenda_session.cpp   agenda_taken_in
// (open_agenda_window is inline in app/Plumaro.h.)

namespace plumaro {
class Plumaro;
}

namespace plumaro::agenda_screen {

// The agenda screen built anew on the same page (0 Devoirs, 1 Emploi du temps, 2 Contrôles) and week,
// when it is the screen shown.
void refresh(Plumaro& app);
// The agenda screen on that page, the timetable `week_offset` weeks from this one.
void show_agenda_page(Plumaro& app, int page, int week_offset = 0);

// "Importer un calendrier" and "Exporter le calendrier" (calendar_files.cpp).
void import_calendar(Plumaro& app);
void export_calendar(Plumaro& app);

} // namespace plumaro::agenda_screen
