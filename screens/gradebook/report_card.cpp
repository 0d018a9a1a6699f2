/*
 * Turns typed dates and coefficients into checked values, selects the grades of a term, works out
 * averages and keeps terms and school years as JSON files in the user folder. read_date decides
 * what counts as a day for term filtering, for the terms' file and for the year of a gradebook.
 * report_card holds the averaging: needed_for_general reruns it on trial grades, and
 * report_card_lines words its result. A TermSetting carries the document it was parsed from, so
 * that terms_saved_form can write that document back with new terms. The functions share no state
 * in memory; the year functions meet only through the file names built from the year's first
 * number.
 */
#include "screens/gradebook/report_card.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

#include "numbers/decimal_reading.h"
#include "numbers/filled_text.h"
#include "numbers/number_text.h"
#include "store/atomic_file.h"
#include "store/document.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

// Marks a text for the translation files (lupdate reads it); the GUI translates the French returned.
#define QT_TRANSLATE_NOOP(context, text) text

namespace plumaro::gradebook {

namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// The result is a view into the caller's characters, so it lives only as long as they do. A text
// of blanks alone gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Digits only, at most `longest` of them.
std::optional<int> read_number(std::string_view text, std::size_t longest) {
    // The length limit also keeps the sum below from overflowing an int: with four digits the
    // largest result is 9999.
    if (text.empty() || text.size() > longest)
        return std::nullopt;
    int out = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Each digit shifts the earlier ones left: "305" gives 3, then 30, then 305.
        out = out * 10 + (c - '0');
    }
    return out;
}

// Joins three separate readings, in the order year, month, day, and gives nothing as soon as one
// of them failed.
std::optional<Day> make_day(std::optional<int> y, std::optional<int> m, std::optional<int> d) {
    if (!y || !m || !d)
        return std::nullopt;
    // The calendar type accepts impossible days such as 31 February without complaint; only ok()
    // below tells them apart, leap years included.
    const Day out{year(*y), month(static_cast<unsigned>(*m)), day(static_cast<unsigned>(*d))};
    if (!out.ok())
        return std::nullopt;
    return out;
}

std::string two_digits(unsigned value) {
    // Keeps the last two digits and pads with a zero, so 7 gives "07". The closing '\0' is what
    // lets the array convert to a string.
    char text[3] = {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10), '\0'};
    return text;
}

} // namespace

std::optional<Day> read_date(std::string_view text) {
    text = trimmed(text);
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    char separator = 0;
    // The loop runs one step past the last character so that the end of the text closes the last
    // part: "5/3/2026" gives "5", "3" and "2026".
    for (std::size_t at = 0; at <= text.size(); ++at) {
        if (at == text.size() || text[at] == '/' || text[at] == '-' || text[at] == '.') {
            if (at < text.size()) {
                // The first separator found binds the others, so "05/03-2026" is refused.
                if (separator != 0 && text[at] != separator)
                    return std::nullopt;
                separator = text[at];
            }
            parts.push_back(text.substr(from, at - from));
            from = at + 1;
        }
    }
    // An empty text ends up here with a single empty part and is refused like any other wrong
    // count. Empty parts, as in "5//2026", pass this test and fail in read_number.
    if (parts.size() != 3)
        return std::nullopt;
    // The length of the first part alone settles the order, so a year has to be written with four
    // digits.
    if (parts[0].size() == 4) // year-month-day
        return make_day(read_number(parts[0], 4), read_number(parts[1], 2), read_number(parts[2], 2));
    // A short year such as "05/03/26" is refused rather than guessed at.
    if (parts[2].size() != 4)
        return std::nullopt;
    return make_day(read_number(parts[2], 4), read_number(parts[1], 2), read_number(parts[0], 2));
}

std::string date_text(Day day_) {
    return two_digits(static_cast<unsigned>(day_.day())) + "/" +
           two_digits(static_cast<unsigned>(day_.month())) + "/" +
           std::to_string(static_cast<int>(day_.year()));
}

std::string iso_date_text(Day day_) {
    return std::to_string(static_cast<int>(day_.year())) + "-" +
           two_digits(static_cast<unsigned>(day_.month())) + "-" +
           two_digits(static_cast<unsigned>(day_.day()));
}

int school_year_of(Day day_) {
    const int y = static_cast<int>(day_.year());
    // 31/07/2026 belongs to 2025 and 01/08/2026 to 2026.
    return static_cast<unsigned>(day_.month()) >= 8 ? y : y - 1;
}

std::string school_year_text(int first_year) {
    return std::to_string(first_year) + "-" + std::to_string(first_year + 1);
}

std::string term_name(TermKind kind, std::size_t index) {
    // The saved name is French; the screens show it in the pupil's language.
    return (kind == TermKind::semesters ? QT_TRANSLATE_NOOP("plumaro::gradebook", "Semestre ")
                                        : QT_TRANSLATE_NOOP("plumaro::gradebook", "Trimestre ")) +
           std::to_string(index + 1);
}

std::vector<Term> proposed_terms(TermKind kind, Day today) {
    const int first = school_year_of(today);
    const auto on = [](int y, unsigned m, unsigned d) { return Day{year(y), month(m), day(d)}; };
    // Asks the calendar for the last day of February, since it varies: the school year 2027 ends
    // its second trimester on 29/02/2028, the school year 2026 on 28/02/2027.
    const Day end_of_february{
        std::chrono::year_month_day_last(year(first + 1), std::chrono::month_day_last(month(2)))};
    switch (kind) {
    case TermKind::none:
        return {};
    case TermKind::trimesters:
        return {{term_name(kind, 0), on(first, 9, 1), on(first, 11, 30)},
                {term_name(kind, 1), on(first, 12, 1), end_of_february},
                {term_name(kind, 2), on(first + 1, 3, 1), on(first + 1, 7, 4)}};
    case TermKind::semesters:
        return {{term_name(kind, 0), on(first, 9, 1), on(first + 1, 1, 31)},
                {term_name(kind, 1), on(first + 1, 2, 1), on(first + 1, 7, 4)}};
    }
    // Reached only by a value outside the enumerators; the switch returns for the three it names.
    return {};
}

std::optional<std::size_t> current_term(const TermSetting& setting, Day today) {
    // The first matching term wins when terms overlap, and a day in a gap between two terms
    // matches none.
    for (std::size_t index = 0; index < setting.terms.size(); ++index)
        if (setting.terms[index].start <= today && today <= setting.terms[index].end)
            return index;
    return std::nullopt;
}

bool in_term(const store::Grade& grade, const Term& term) {
    const std::optional<Day> date = read_date(grade.date);
    return date && term.start <= *date && *date <= term.end;
}

PeriodGrades grades_of_period(const std::vector<store::Grade>& grades, const TermSetting& setting,
                              std::optional<std::size_t> term) {
    PeriodGrades out;
    // An index past the end, for instance one chosen before the terms were shortened, shows the
    // whole year instead of reading outside the vector. Dates are not examined in that case, so
    // unreadable_dates stays 0.
    if (!term || *term >= setting.terms.size()) {
        out.grades = grades;
        return out;
    }
    const Term& chosen = setting.terms[*term];
    for (const store::Grade& grade : grades) {
        // The date is read here instead of through in_term, which answers false both for an
        // unreadable date and for one outside the term; only the former is counted.
        const std::optional<Day> date = read_date(grade.date);
        if (!date)
            ++out.unreadable_dates;
        else if (chosen.start <= *date && *date <= chosen.end)
            out.grades.push_back(grade);
    }
    return out;
}

// ---- Subject coefficients
// ----------------------------------------------------------------------------------

std::optional<double> read_subject_coef(std::string_view text) {
    std::string normalised(trimmed(text));
    for (char& c : normalised)
        if (c == ',')
            c = '.';
    // A sign is let through so that "-0" can be read and turned into 0 below; truly negative
    // numbers fall at the range test.
    const std::optional<double> coef = read_decimal(normalised, DecimalSign::allowed);
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused too.
    if (!coef || !(*coef >= 0.0) || *coef > max_subject_coef)
        return std::nullopt;
    return *coef == 0.0 ? 0.0 : *coef; // no "-0"
}

double subject_coef(const std::vector<store::SubjectTile>& tiles, const std::string& stored) {
    for (const store::SubjectTile& tile : tiles)
        if (tile.name == stored)
            return std::isfinite(tile.coef) && tile.coef >= 0.0 ? tile.coef : 1.0;
    return 1.0;
}

bool uses_subject_coefficients(const std::vector<store::SubjectTile>& tiles) {
    for (const store::SubjectTile& tile : tiles)
        if (tile.name != store::assistant_tile_name && tile.coef != 1.0)
            return true;
    return false;
}

std::string coef_text(double coef) {
    // Whole numbers take the integer form, so 3.0 is written "3". The bound keeps the cast well
    // within the range of std::int64_t, outside of which it would be undefined.
    if (std::isfinite(coef) && coef == std::trunc(coef) && std::fabs(coef) < 1e15)
        return number_text(static_cast<std::int64_t>(coef));
    return number_text(coef);
}

// ---- The report card's averages
// ----------------------------------------------------------------------------

ReportCard report_card(const std::vector<store::Grade>& grades,
                       const std::function<double(const std::string&)>& coef_of) {
    ReportCard card;
    // Every subject goes into the card, also one without an average or with coefficient 0; such
    // subjects are left out of the general average only in the loop below.
    for (SubjectAverage& subject : subject_averages(grades))
        card.subjects.push_back({subject.subject, coef_of(subject.subject), subject.average});
    card.all = weighted_average(grades);
    double sum = 0.0;
    double weight = 0.0;
    for (const ReportSubject& subject : card.subjects) {
        if (!subject.average.value || !(subject.coef > 0.0) || !std::isfinite(subject.coef))
            continue;
        // With Maths at 14 for coefficient 3 and Art at 10 for coefficient 1, sum becomes 42 + 10
        // = 52 and weight 4, so the general average is 13.
        sum += subject.coef * *subject.average.value;
        weight += subject.coef;
    }
    // No counted subject leaves weight at 0, and very large values could overflow the sum; in both
    // cases general stays empty rather than holding NaN or infinity.
    if (weight > 0.0 && std::isfinite(sum / weight))
        card.general = sum / weight;
    return card;
}

namespace {

std::string worded(const Wording& wording, const char* source) {
    // Calling an empty std::function throws, and Wording is empty by default, so it is tested
    // first. The French source also stands when the translation gives nothing.
    if (wording)
        if (std::optional<std::string> text = wording(source))
            return *text;
    return source;
}

} // namespace

std::optional<Needed> needed_for_general(const std::vector<store::Grade>& grades, const std::string& subject,
                                         double goal, std::int64_t scale, double coefficient,
                                         const std::function<double(const std::string&)>& coef_of) {
    const double coef = coef_of(subject);
    // A subject that report_card would skip cannot move the general average, and a scale of 0 or
    // less leaves no values to search.
    if (!(coef > 0.0) || !std::isfinite(coef) || scale <= 0)
        return std::nullopt;
    std::vector<store::Grade> with_next = grades;
    // The trial grade is added once, as the last element; general_with then rewrites its value
    // through back(). Nothing else may be appended to with_next afterwards.
    with_next.push_back({{}, 0.0, scale, subject, coefficient});
    // The moyenne générale grows with the next grade's value: the least value reaching the goal is
    // looked for among the hundredths from 0 to the whole scale.
    const auto general_with = [&](long long cents) {
        with_next.back().value = static_cast<double>(cents) / 100.0;
        return report_card(with_next, coef_of).general.value_or(0.0);
    };
    // The small tolerance keeps floating-point rounding from missing a goal that is met exactly,
    // such as 13.9999999999 for 14.
    const auto reaches = [&](long long cents) { return general_with(cents) >= goal - 1e-9; };
    Needed out;
    // Testing both ends first sets up the search below: once past these two tests, 0 is known to
    // miss the goal and full to reach it.
    if (reaches(0)) {
        out.kind = Needed::Kind::already_reached;
        out.average = general_with(0);
        return out;
    }
    // For a scale of 20 this is 2000, that is 20.00 counted in hundredths.
    const long long full = scale * 100;
    if (!reaches(full)) {
        out.kind = Needed::Kind::out_of_reach;
        out.average = general_with(full);
        return out;
    }
    long long low = 0;     // does not reach
    long long high = full; // reaches
    // Bisection: low always misses the goal and high always reaches it, so when they are
    // neighbours high is the least value that does. This relies on the average not falling as the
    // grade rises. A scale of 20 takes about 11 rounds, each one a full report_card, instead of up
    // to 2000.
    while (high - low > 1) {
        const long long middle = low + (high - low) / 2;
        (reaches(middle) ? high : low) = middle;
    }
    // kind is left at its initial value here; the two early returns are the ones that set it. A
    // high of 1237 gives 12.37.
    out.value = static_cast<double>(high) / 100.0;
    out.average = general_with(high);
    return out;
}

std::vector<std::string> report_card_lines(const ReportCard& card, const std::string& period,
                                           const std::function<std::string(const std::string&)>& heading,
                                           const Wording& wording) {
    std::vector<std::string> lines;
    // Tests the average of all grades, not the general one: grades whose subjects all have
    // coefficient 0 still get their lines, with words in place of the general figure.
    if (!card.all.value)
        return lines;
    const std::string general =
        card.general ? filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "%1/20")),
                              {two_decimals_text(*card.general)})
                     : worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "aucune matière comptée"));
    lines.push_back(
        period.empty()
            ? filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "Moyenne générale : %1")),
                     {general})
            //: The report card's overall average for a period ("Moyenne générale (Trimestre 1) : 14.50/20").
            : filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "Moyenne générale (%1) : %2")),
                     {period, general}));
    lines.push_back(
        worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook",
                                          "Moyenne des matières, chacune comptée selon son coefficient.")));
    lines.push_back(filled(
        worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "Moyenne de toutes les notes : %1/20")),
        {two_decimals_text(*card.all.value)}));
    for (const ReportSubject& subject : card.subjects) {
        if (!subject.average.value)
            continue;
        std::string name = heading(subject.subject);
        // A coefficient of 0 is shown as well, so such a subject reads "Art (coef. 0) : 12.00/20,
        // non comptée".
        if (subject.coef != 1.0)
            name += filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", " (coef. %1)")),
                           {coef_text(subject.coef)});
        //: A subject on the report card: its name, then its average ("Maths : 14.50/20").
        std::string line = filled(worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", "%1 : %2/20")),
                                  {name, two_decimals_text(*subject.average.value)});
        if (!(subject.coef > 0.0))
            line += worded(wording, QT_TRANSLATE_NOOP("plumaro::gradebook", ", non comptée"));
        lines.push_back(std::move(line));
    }
    return lines;
}

// ---- The terms' file
// ------------------------------------------------------------------------------------------

namespace {

// These words are the file's format: parse_terms compares against the same ones, so the two must
// change together.
const char* kind_name(TermKind kind) {
    switch (kind) {
    case TermKind::trimesters:
        return "trimesters";
    case TermKind::semesters:
        return "semesters";
    case TermKind::none:
        break;
    }
    return "none";
}

void put(store::Node& object, const std::string& name, store::Node value) {
    // An existing member has its value replaced where it stands, so a document read earlier keeps
    // its other members untouched.
    if (store::Node* found = object.find(name))
        *found = std::move(value);
    else
        object.add(name, std::move(value));
}

} // namespace

std::string terms_saved_form(const TermSetting& setting) {
    // Works on a copy of the document that was read, or on a new object when the setting was never
    // read from a file.
    store::Node root = setting.original.element() != nullptr && setting.original.element()->is_object()
                           ? *setting.original.element()
                           : store::Node::object();
    put(root, "kind", store::Node::string(kind_name(setting.kind)));
    // The list is built afresh from setting.terms, so terms removed from the setting disappear
    // from the file.
    store::Node terms = store::Node::array();
    for (const Term& term : setting.terms) {
        store::Node element = store::Node::object();
        element.add("name", store::Node::string(term.name));
        element.add("start", store::Node::string(iso_date_text(term.start)));
        element.add("end", store::Node::string(iso_date_text(term.end)));
        terms.push_back(std::move(element));
    }
    put(root, "terms", std::move(terms));
    return store::saved_form(root);
}

std::optional<TermSetting> parse_terms(std::string_view text, std::string& why) {
    std::optional<store::Node> root = store::parse_document(text, why);
    if (!root)
        return std::nullopt;
    if (!root->is_object()) {
        why = "the terms are not a JSON object";
        return std::nullopt;
    }
    TermSetting setting;
    const store::Node* kind = root->find("kind");
    // A missing kind or one that is not a string becomes an empty text, matches neither word below
    // and leaves the kind at none.
    const std::string kind_text = kind != nullptr && kind->is_string() ? kind->text() : std::string();
    if (kind_text == "trimesters")
        setting.kind = TermKind::trimesters;
    else if (kind_text == "semesters")
        setting.kind = TermKind::semesters;
    if (const store::Node* terms = root->find("terms"); terms != nullptr && terms->is_array()) {
        for (const store::Node& element : terms->items()) {
            const store::Node* name = element.find("name");
            const store::Node* start = element.find("start");
            const store::Node* end = element.find("end");
            // An incomplete term is passed over without failing the whole file; the other terms
            // are still read.
            if (name == nullptr || !name->is_string() || start == nullptr || !start->is_string() ||
                end == nullptr || !end->is_string())
                continue;
            const std::optional<Day> first = read_date(start->text());
            const std::optional<Day> last = read_date(end->text());
            if (first && last)
                setting.terms.push_back({name->text(), *first, *last});
        }
    }
    // Keeps the rule that a setting of kind none has no terms, whatever the file lists.
    if (setting.kind == TermKind::none)
        setting.terms.clear();
    // Has to come after all reading: kind and the term pointers above point into root, which is
    // moved from here.
    setting.original = store::Original(std::make_shared<const store::Node>(std::move(*root)), 0);
    return setting;
}

TermSetting read_terms(const std::filesystem::path& user_dir, std::string* problem) {
    const std::filesystem::path file = user_dir / terms_file_name;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // An absent file is the normal case and stays silent; a problem is reported only when the
        // file is there but will not open. The error_code form keeps exists from throwing.
        std::error_code status;
        if (std::filesystem::exists(file, status) && problem != nullptr)
            *problem = "the terms' file cannot be read";
        return {};
    }
    // A few terms: a file far larger than that is not one.
    constexpr std::streamsize longest = 1 << 20;
    // One byte more than the limit is asked for, so a file of exactly 1048576 bytes is accepted
    // while a longer one shows itself without being read whole.
    std::string text(static_cast<std::size_t>(longest) + 1, '\0');
    in.read(text.data(), longest + 1);
    // A shorter file makes read fail at its end, which is expected; gcount tells how many bytes
    // really arrived.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::streamsize>(text.size()) > longest) {
        if (problem != nullptr)
            *problem = "the terms' file is too large";
        return {};
    }
    std::string why;
    std::optional<TermSetting> setting = parse_terms(text, why);
    if (!setting) {
        if (problem != nullptr)
            *problem = why;
        return {};
    }
    return std::move(*setting);
}

void write_terms(const std::filesystem::path& user_dir, const TermSetting& setting) {
    store::create_missing_owner_only_folders(user_dir);
    store::write_file_atomically(user_dir / terms_file_name, terms_saved_form(setting));
}

// ---- School years
// ----------------------------------------------------------------------------------------------

int year_of_gradebook(const TermSetting& terms, const std::vector<store::Grade>& grades, Day today) {
    // Only the first term is looked at, so the terms are expected in calendar order.
    if (!terms.terms.empty())
        return school_year_of(terms.terms.front().start);
    std::optional<Day> latest;
    // Unreadable dates are passed over. With 12/09/2025 and 05/03/2026 the latter is kept, which
    // falls in the school year 2025.
    for (const store::Grade& grade : grades)
        if (const std::optional<Day> day = read_date(grade.date); day && (!latest || *latest < *day))
            latest = day;
    return school_year_of(latest.value_or(today));
}

std::string year_notes_file(int first_year) {
    // archived_years recognises files by this exact pattern and length, so a change here must be
    // made there too.
    return "notes-" + school_year_text(first_year) + ".json";
}
std::string year_terms_file(int first_year) {
    return "terms-" + school_year_text(first_year) + ".json";
}

std::vector<int> archived_years(const std::filesystem::path& user_dir) {
    std::vector<int> years;
    std::error_code error;
    // The error_code forms make a missing or unreadable folder end the loop instead of throwing;
    // the years found so far are still returned.
    for (std::filesystem::directory_iterator entry(user_dir, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // notes-YYYY-YYYY.json
        if (name.size() != 20 || name.rfind("notes-", 0) != 0 || name.substr(15) != ".json" ||
            name[10] != '-')
            continue;
        const std::optional<int> first = read_number(name.substr(6, 4), 4);
        const std::optional<int> second = read_number(name.substr(11, 4), 4);
        std::error_code status;
        // The second year must follow the first, so "notes-2025-2027.json" is ignored, as is a
        // folder that bears a fitting name.
        if (first && second && *second == *first + 1 && entry->is_regular_file(status))
            years.push_back(*first);
    }
    // Sorting upwards through reverse iterators leaves the vector in descending order.
    std::sort(years.rbegin(), years.rend());
    return years;
}

namespace {

// The whole text of a file; nothing when it does not exist. Throws when it cannot be read.
std::optional<std::string> file_text(const std::filesystem::path& file) {
    std::error_code status;
    // symlink_status looks at the link itself, so a link to a missing target counts as present and
    // fails on opening, rather than passing for an absent file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, status)))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream out;
    out << in.rdbuf();
    if (in.bad())
        throw std::runtime_error("cannot read " + file.string());
    return std::move(out).str();
}

// An absent file is an empty list, but a present one that is not a list throws. keep_elements
// relies on this to stop before it would replace contents it could not read.
store::Node list_in(const std::optional<std::string>& text, const std::filesystem::path& file) {
    if (!text)
        return store::Node::array();
    std::string why;
    std::optional<store::Node> root = store::parse_document(*text, why);
    if (!root || !root->is_array())
        throw std::runtime_error(file.string() + " is not a list of grades" +
                                 (why.empty() ? "" : ": " + why));
    return std::move(*root);
}

} // namespace

namespace {

// The year's file gets the elements it lacks: an element found there n times already is added only as
// many more times as `current` holds it beyond that (the same year kept on two computers is kept once).
void keep_elements(const std::filesystem::path& user_dir, int first_year, const TermSetting& terms,
                   const store::Node& current) {
    const std::filesystem::path kept = user_dir / year_notes_file(first_year);
    store::Node year = list_in(file_text(kept), kept);
    // Counts the elements already kept by their saved text, which makes two elements equal when
    // they are written alike.
    std::unordered_map<std::string, std::size_t> there;
    for (const store::Node& element : year.items())
        ++there[store::saved_form(element)];
    for (const store::Node& element : current.items()) {
        const auto found = there.find(store::saved_form(element));
        if (found != there.end() && found->second > 0) {
            // Each match uses up one kept copy: with two copies kept and three in current, the
            // first two are skipped and the third is added. Keeping the same grades again
            // therefore adds nothing.
            --found->second;
            continue;
        }
        year.push_back(element);
    }
    // The grades are written last: archived_years finds a year by its notes file, so a new year is
    // not listed if writing its terms throws. With kind none, a terms file kept earlier stays as
    // it is.
    if (terms.kind != TermKind::none)
        store::write_file_atomically(user_dir / year_terms_file(first_year), terms_saved_form(terms));
    store::write_file_atomically(kept, store::saved_form(year));
}

} // namespace

void keep_year(const std::filesystem::path& user_dir, int first_year, const TermSetting& terms) {
    const std::filesystem::path notes = user_dir / "notes.json";
    // When notes.json does not exist the list is empty, and the year's file is still written with
    // what it already held.
    keep_elements(user_dir, first_year, terms, list_in(file_text(notes), notes));
}

void keep_year(const std::filesystem::path& user_dir, int first_year, const TermSetting& terms,
               const std::vector<store::Grade>& grades, const store::KeptElements& kept) {
    std::string why;
    // The grades pass through their saved form and back so that keep_elements receives the same
    // kind of nodes as from a file and can compare them by text.
    std::optional<store::Node> current = store::parse_document(store::grades_saved_form(grades, kept), why);
    if (!current || !current->is_array())
        throw std::runtime_error("the grades to keep could not be put in their saved form: " + why);
    keep_elements(user_dir, first_year, terms, *current);
}

std::vector<store::Grade> read_year_grades(const std::filesystem::path& user_dir, int first_year,
                                           std::string* problem) {
    try {
        const std::optional<std::string> text = file_text(user_dir / year_notes_file(first_year));
        // A year without a file gives no grades and leaves problem untouched, which sets it apart
        // from a file that failed.
        if (!text)
            return {};
        std::string why;
        std::optional<std::vector<store::Grade>> grades = store::parse_grades(*text, why);
        if (!grades) {
            if (problem != nullptr)
                *problem = why;
            return {};
        }
        return std::move(*grades);
    } catch (const std::exception& failure) {
        if (problem != nullptr)
            *problem = failure.what();
        return {};
    }
}

// Absent, unreadable and malformed files all give the same empty setting, and the reason in why is
// dropped.
TermSetting read_year_terms(const std::filesystem::path& user_dir, int first_year) {
    try {
        const std::optional<std::string> text = file_text(user_dir / year_terms_file(first_year));
        std::string why;
        if (text)
            if (std::optional<TermSetting> terms = parse_terms(*text, why))
                return std::move(*terms);
    } catch (const std::exception&) {
        // read as no terms
    }
    return {};
}

} // namespace plumaro::gradebook
