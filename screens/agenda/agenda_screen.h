#pragma once
// The agenda screen's functions shared by its files (private to this folder and its tests). The
// Plumaro methods of the agenda live here too: show_agenda (agenda_screen.cpp), open_homework_window
// (homework_window.cpp), open_lesson_window (lesson_window.cpp), add_grade_window_for and
// agenda_entry_deleted.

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
