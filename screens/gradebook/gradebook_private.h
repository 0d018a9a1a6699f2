#pragma once
// Pieces shared by the gradebook's screens and windows, private to this folder.
//
// screens/gradebook: the pupil's grades. The screen lists `Plumaro::notes_data` (notes.json, read and
// saved by app/store_bridge.cpp), or the grades of the term chosen (`period_grades`), or a kept school
// year read-only (`shown_year`), grouped by subject under the averages of the Qt-free plumaro_grades
// (grade_average.h, report_card.h). The windows each make one change, saved first through
// save_user_notes(GradeChange) (merged with the file on disk), then the screen is shown anew from the
// list in memory; simulated grades stay in `simulated_grades` and are never saved. Imports read a CSV
// file or a pasted web table (grade_import.h), show a preview, and save all their grades in one go.
//
//   notes_data (+ simulated_grades) -> show_gradebook() -> grade_list.h rows and averages
//   add-grade window / "X" / import -> save_user_notes(GradeChange) -> notes.json -> notes_data
//     -> show_gradebook()
//
// The Plumaro methods this folder defines:
//   gradebook_screen.cpp      show_gradebook, delete_grade, remove_simulated_grade, calc_overall_average
//   add_grade_window.cpp      add_grade_window, edit_grade_window, simulate_grade_window
//   goal_window.cpp           open_goal_window
//   progress_chart.cpp        show_progress_chart
//   export.cpp                export_grades
//   terms_window.cpp          open_terms_window, start_new_school_year, set_subject_coef
//   import_grades_window.cpp  import_grades, paste_grades, grades_imported, open_import_preview
//
// The numbers the windows read and show, the goal's answer and the chart's time axis are declared apart
// (grade_values.h), for the files and tests that need only them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QByteArray>

#include <QDate>
#include <QString>
#include <QStringList>

#include "store/records.h"

class QComboBox;
class QVBoxLayout;
class QWidget;

namespace plumaro {

class Plumaro;

namespace gradebook {

// The windows' column of fields: each a label (12, 10 above it unless said, 5 below) over its field of
// 220 × 32, centred.
inline constexpr int field_width = 220;
inline constexpr int field_height = 32;
QVBoxLayout* start_field_column(QWidget* window, int side_margin);
void add_field_widget(QWidget* window, QVBoxLayout* column, const QString& label_text, QWidget* field,
                      const char* object_name, int space_above);
template <class Field>
Field* add_field(QWidget* window, QVBoxLayout* column, const QString& label_text, Field* field,
                 const char* object_name, int space_above = 10) {
    add_field_widget(window, column, label_text, field, object_name, space_above);
    return field;
}
// "10", "20", "30", "50", "100", showing "20"; editable "0.5", "1" to "5", showing "1".
QComboBox* new_scale_menu(QWidget* window);
QComboBox* new_coefficient_menu(QWidget* window);

// What the add-grade window does with its grade.
enum class GradeWindowMode {
    add,      // "Ajouter une note": appended to the grade list and saved
    edit,     // "Modifier la note": replaces the grade it was opened on, in place, and saved
    simulate, // "Simuler une note": shown on the gradebook screen only, never saved
};

// Lays out the fields and the button of a grade window already opened as a secondary window, filled
// with `original` when editing, and connects its button.
void fill_grade_window(Plumaro& app, QWidget* window, GradeWindowMode mode,
                       const std::optional<store::Grade>& original);

// The Objectif window: the value a next grade needs for an average wanted.
void fill_goal_window(Plumaro& app, QWidget* window);

// Marks the panel of the gradebook screen, so that a rebuild of that screen keeps its simulated grades
// and leaving it drops them.
inline constexpr const char* screen_property = "plumaroScreen";
bool gradebook_on_screen(const Plumaro& app);

// The screen after a saved grade was appended to the grade list, or erased from it at `position`: the
// list on screen follows in place when it can, the screen is built anew otherwise.
// `taken_in`: the list took the change in already (take_in_appended_grade, take_in_erased_grade).
void show_grade_appended(Plumaro& app, bool taken_in = false);
void show_grade_erased(Plumaro& app, std::size_t position, bool taken_in = false);
// The list on screen takes in the grade just appended to the grade list, or the one erased from it at
// `position`, without being built anew, and without moving the focus or the scroll position: what a
// save of a large gradebook does while the disk flushes the file (store::WhileFlushing). False, with
// nothing changed, when the list cannot follow in place.
bool take_in_appended_grade(Plumaro& app);
bool take_in_erased_grade(Plumaro& app, std::size_t position);
// The screen after the saved grade at `position` was replaced by an edited one (whose subject was
// `previous_subject`), or after the simulated grade at `index` was taken off: the list follows in
// place, its scroll position kept, the focus on the grade edited or on the one that took the removed
// one's place.
void show_grade_replaced(Plumaro& app, std::size_t position, const std::string& previous_subject);
void show_simulated_grade_removed(Plumaro& app, std::size_t index);

// The saved grades, then the simulated ones: what the averages of the screen count.
std::vector<store::Grade> shown_grades(const Plumaro& app);

// A grade of the progress chart: on 20 over its date (a date that cannot be read is placed just after the
// grade entered before it), with the running weighted average up to it, in date order.
struct ChartPoint {
    const store::Grade* grade = nullptr;
    qint64 x = 0; // chart_x_of the date
    double y = 0.0;
    double running_average = 0.0;
    bool readable_date = true;
};
std::vector<ChartPoint> chart_points(const std::vector<store::Grade>& grades, QDate today);
struct ChartSeries;
// What the chart of those grades shows (chart_module.h draws it): dark for the screen, light for print.
ChartSeries chart_series(const std::vector<store::Grade>& grades, QDate today, bool for_print);

// The CSV export: UTF-8 with a byte-order mark, ";" between fields, a decimal comma, CR LF line ends;
// columns Date;Matière;Note;Sur;Coefficient;Sur 20;Intitulé, then Moyenne de la classe;Appréciation once a
// grade holds one of them.
std::string grades_csv(const std::vector<store::Grade>& grades,
                       const std::function<QString(const std::string&)>& display_name);
// The PDF report: the pupil's name and the date, a table per subject with its average, the overall
// averages and the progress chart.
QByteArray grades_pdf(const std::vector<store::Grade>& grades,
                      const std::function<QString(const std::string&)>& display_name, const QString& pupil,
                      QDate today, const QStringList& report_card_lines = {});

// A term's saved name ("Trimestre 1") as the pupil reads it; another name as it was saved.
QString term_shown(const std::string& name);

// ---- Terms and subject coefficients (terms_window.cpp) ----
struct TermSetting;
// The terms set in the user folder; none when there are none (or their file cannot be used).
TermSetting terms_of(const Plumaro& app);
// The term shown (the account's current term when it has not chosen yet); nothing: the whole year.
std::optional<std::size_t> chosen_term(Plumaro& app, const TermSetting& terms);
// The saved grades the gradebook counts now: those of the term shown, or all of them, with how many
// were left out of the term because their date cannot be read.
std::vector<store::Grade> saved_grades_shown(Plumaro& app, std::size_t* unreadable_dates = nullptr);
// Whether the screen lists only the grades of a term (the list then is built anew at every change).
bool showing_a_term(const Plumaro& app);
// Whether the screen shows a school year kept in the user folder (read-only).
bool showing_a_kept_year(const Plumaro& app);
// Whether the averages are named as report cards name them: terms or subject coefficients are set.
bool report_card_form(const Plumaro& app, const TermSetting& terms);
// A subject's heading: its display name, then " (coef. 3)" when its coefficient is not 1.
QString subject_heading(const Plumaro& app, const std::string& stored);
// The year drop-down of the gradebook screen ("Année en cours", then the kept years), when years are
// kept, and the period drop-down ("Toute l'année", then the terms), when terms are set.
void add_period_menu(Plumaro& app, QVBoxLayout* layout, QWidget* parent, const TermSetting& terms);
// "1 note dont la date ne peut pas être lue n'est comptée que dans « Toute l'année »." and its plural.
QString unreadable_dates_text(std::size_t count);
// The lines of the average dialog in the report card's form.
QStringList report_card_dialog_lines(Plumaro& app, const std::vector<store::Grade>& grades,
                                     const TermSetting& terms);

// ---- Grades brought in (import_grades_window.cpp) ----
struct ImportTable;
// Fills the "Importer des notes" window, opened as a secondary window, with the preview of `table`.
void fill_import_window(Plumaro& app, QWidget* window, ImportTable table, const QString& source);

struct Average;
// The lines saying how many grades the average left out and why; empty when none was.
QString left_out_text(const Average& average);
// "Y compris 1 note simulée, qui n'est pas enregistrée." (or n notes); empty for none.
QString simulated_text(std::size_t simulated);

} // namespace gradebook
} // namespace plumaro
