#pragma once
// Grades the way report cards count them, without widgets: the school year's terms (trimesters or
// semesters) and which grades fall in each, the subjects' coefficients, and the report card's averages
// (the mean of the subject averages weighted by the subjects' coefficients, beside the mean of all
// grades). Also the terms' file in the user folder ("terms.json"), written only once the pupil sets
// terms.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/gradebook/grade_average.h"
#include "store/records.h"

namespace plumaro::gradebook {

using Day = std::chrono::year_month_day;

// A grade's date as pupils write it: day/month/year (05/03/2026, 5/3/2026, also with "-" or "."), or
// year-month-day (2026-03-05), white space around it allowed; nothing when it is not a real day.
std::optional<Day> read_date(std::string_view text);
// "05/03/2026".
std::string date_text(Day day);
// "2026-03-05", as the terms' file keeps days.
std::string iso_date_text(Day day);

enum class TermKind { none, trimesters, semesters };

struct Term {
    std::string name; // "Trimestre 1", "Semestre 2"
    Day start;
    Day end; // the last day of the term, counted in it
    bool operator==(const Term&) const = default;
};

struct TermSetting {
    TermKind kind = TermKind::none;
    std::vector<Term> terms;
    // The file's document as read, so that members this version does not know are written back.
    store::Original original;
    bool operator==(const TermSetting&) const = default;
};

// The school year a day belongs to, by the year it starts in: from August on, that year; before, the
// year before.
int school_year_of(Day day);
// "2026-2027".
std::string school_year_text(int first_year);

// The usual French school calendar for the school year of `today`: trimesters from 1 September to
// 30 November, 1 December to the end of February and 1 March to 4 July; semesters from 1 September to
// 31 January and 1 February to 4 July. None for TermKind::none.
std::vector<Term> proposed_terms(TermKind kind, Day today);
// "Trimestre 1"... or "Semestre 1"...
std::string term_name(TermKind kind, std::size_t index);

// The term that holds `today`; nothing when none does (the summer holidays).
std::optional<std::size_t> current_term(const TermSetting& setting, Day today);

// Which grades a period shows: all of them ("Toute l'année", nothing chosen) or those whose date can be
// read and lies in the term, first and last day included. `unreadable_dates` counts the grades left out
// of a term only because their date cannot be read.
struct PeriodGrades {
    std::vector<store::Grade> grades;
    std::size_t unreadable_dates = 0;
};
bool in_term(const store::Grade& grade, const Term& term);
PeriodGrades grades_of_period(const std::vector<store::Grade>& grades, const TermSetting& setting,
                              std::optional<std::size_t> term);

// ---- Subject coefficients ----------------------------------------------------------------------------

inline constexpr double max_subject_coef = 20.0;
// A subject's coefficient as typed in the settings: a number from 0 to 20 (a comma counts as a point).
std::optional<double> read_subject_coef(std::string_view text);
// The coefficient of the subject of that stored name: the first tile of the name; 1 for a subject that
// has no tile any more.
double subject_coef(const std::vector<store::SubjectTile>& tiles, const std::string& stored);
// Whether a subject (other than the assistant tile) has a coefficient other than 1.
bool uses_subject_coefficients(const std::vector<store::SubjectTile>& tiles);

// ---- The report card's averages --------------------------------------------------------------------------

struct ReportSubject {
    std::string subject; // stored name
    double coef = 1.0;
    Average average;
};

struct ReportCard {
    std::vector<ReportSubject> subjects; // in the order in which each subject first occurs
    // Σ coef × subject average ÷ Σ coef over the subjects that have an average and a coefficient above
    // 0, in that order; nothing when there is none.
    std::optional<double> general;
    Average all; // every grade, weighted by the grades' own coefficients
};

ReportCard report_card(const std::vector<store::Grade>& grades,
                       const std::function<double(const std::string&)>& coef_of);

// The dialog's lines of the report card, each without its line end:
//   "Moyenne générale (Trimestre 1) : 13.42/20" (no parenthesis when `period` is empty),
//   "Moyenne des matières, chacune comptée selon son coefficient.",
//   "Moyenne de toutes les notes : 13.10/20",
// then one line per subject with an average: "Maths (coef. 3) : 14.00/20", the coefficient said when it
// is not 1, ", non comptée" after a subject of coefficient 0. `heading` gives a subject's display name.
// Nothing when no grade counts.
// `wording` gives the lines' texts in the pupil's language: given a French text of this library (marked for
// translation in the context "plumaro::gradebook"), the translated text; nothing while the French stands.
using Wording = std::function<std::optional<std::string>(const char* source)>;
std::vector<std::string> report_card_lines(const ReportCard& card, const std::string& period,
                                           const std::function<std::string(const std::string&)>& heading,
                                           const Wording& wording = {});

// The smallest value, in hundredths, of a next grade in `subject` (out of `scale`, with `coefficient`)
// that brings the moyenne générale of `grades` plus that grade to `goal` on 20 or above, as needed_grade
// does for one average; `average` is then the moyenne générale. Nothing when the subject is not counted
// in it (coefficient 0).
std::optional<Needed> needed_for_general(const std::vector<store::Grade>& grades, const std::string& subject,
                                         double goal, std::int64_t scale, double coefficient,
                                         const std::function<double(const std::string&)>& coef_of);

// "3", "0.5": a coefficient as the screens write it.
std::string coef_text(double coef);

// ---- The terms' file ------------------------------------------------------------------------------------

inline constexpr std::string_view terms_file_name = "terms.json";

// {"kind": "trimesters" | "semesters" | "none", "terms": [{"name", "start", "end"}...]} in the store's
// saved-file form, the days as year-month-day; members it does not know are kept from what was read.
std::string terms_saved_form(const TermSetting& setting);
// Nothing when the text is not such an object, with the reason in `why`; a term whose days cannot be
// read is left out.
std::optional<TermSetting> parse_terms(std::string_view text, std::string& why);

// The setting in the user folder: none when there is no file. A file that cannot be read or used counts
// as none too, and says why in `problem`.
TermSetting read_terms(const std::filesystem::path& user_dir, std::string* problem = nullptr);
// Written whole with the store's writer; throws as the store's writes do.
void write_terms(const std::filesystem::path& user_dir, const TermSetting& setting);

// ---- School years ----------------------------------------------------------------------------------------

// The school year a gradebook's grades belong to: the one its terms start in, else the one of its latest
// readable grade date, else the one of `today`.
int year_of_gradebook(const TermSetting& terms, const std::vector<store::Grade>& grades, Day today);
// "notes-2025-2026.json" and "terms-2025-2026.json": a year kept in the user folder, in the saved forms
// of "notes.json" and "terms.json".
std::string year_notes_file(int first_year);
std::string year_terms_file(int first_year);
// The years kept in the user folder, latest first.
std::vector<int> archived_years(const std::filesystem::path& user_dir);

// Keeps the grades of "notes.json" as they stand on disk (every element, unknown members and unusable
// elements included) in the year's file, after the grades already kept there (those it holds already
// are not added again), and `terms` in the year's
// terms file when set; each written whole with the store's writer. "notes.json" itself is left as it is:
// the caller empties it once this returned. Throws as the store's writes do, and with a
// std::runtime_error when a file of the year cannot be read as it must be (it is then not written over).
void keep_year(const std::filesystem::path& user_dir, int first_year, const TermSetting& terms);
// The same for the grades a window holds (with the elements it could not use): the year's file gets,
// after what it holds, the elements it does not hold already as many times (the same year kept on two
// computers is kept once). "notes.json" is not read.
void keep_year(const std::filesystem::path& user_dir, int first_year, const TermSetting& terms,
               const std::vector<store::Grade>& grades, const store::KeptElements& kept);

// A kept year's grades and terms; a file that cannot be read or used gives none, with why in `problem`.
std::vector<store::Grade> read_year_grades(const std::filesystem::path& user_dir, int first_year,
                                           std::string* problem = nullptr);
TermSetting read_year_terms(const std::filesystem::path& user_dir, int first_year);

} // namespace plumaro::gradebook
