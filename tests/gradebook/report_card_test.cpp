// Terms, subject coefficients and the report card's averages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "screens/gradebook/report_card.h"
#include "tests/store/test_support.h"

namespace plumaro::gradebook {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// The chrono constructors store the numbers without checking them, so a date that does not exist,
// such as on(2027, 2, 29), would be built as it stands. Expected values must therefore be real
// calendar days.
Day on(int y, unsigned m, unsigned d) {
    return Day{year(y), month(m), day(d)};
}

// A grade with coefficient 1 unless a test gives another. The text of the date goes in unread, so
// a test can pass "hier" or "d" to get a grade without a usable date.
store::Grade grade(std::string date, double value, std::int64_t scale, std::string subject,
                   double coefficient = 1.0) {
    return store::Grade{std::move(date), value, scale, std::move(subject), coefficient};
}

// ---- Dates -----------------------------------------------------------------------------------------------

struct DateCase {
    const char* text;
    // Empty when the text must be refused.
    std::optional<Day> day;
};

TEST(GradeDates, AreReadInTheFormsPupilsWrite) {
    // The day comes before the month unless the text starts with the year, so "05/13/2026" is
    // refused rather than read as 13 May. Day and month take one or two digits, the year takes
    // four, both separators must be the same, and the day must exist: 29 February passes in 2028
    // but not in 2027.
    const DateCase cases[] = {
        {"05/03/2026", on(2026, 3, 5)},   {"5/3/2026", on(2026, 3, 5)},   {"2026-03-05", on(2026, 3, 5)},
        {" 05/03/2026 ", on(2026, 3, 5)}, {"05-03-2026", on(2026, 3, 5)}, {"05.03.2026", on(2026, 3, 5)},
        {"29/02/2028", on(2028, 2, 29)},  {"29/02/2027", std::nullopt},   {"31/04/2026", std::nullopt},
        {"05/03/26", std::nullopt},       {"05/03-2026", std::nullopt},   {"", std::nullopt},
        {"hier", std::nullopt},           {"05/13/2026", std::nullopt},   {"005/03/2026", std::nullopt},
        {"+5/03/2026", std::nullopt},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(read_date(c.text), c.day) << c.text;
    // Output always has two digits for day and month, even for a date typed as "5/3/2026".
    EXPECT_EQ(date_text(on(2026, 3, 5)), "05/03/2026");
    EXPECT_EQ(iso_date_text(on(2026, 3, 5)), "2026-03-05");
}

// ---- Terms ------------------------------------------------------------------------------------------------

TEST(Terms, AreProposedFromTheUsualSchoolCalendar) {
    // 21 December lies in the second trimester, yet the proposal still starts in September: the
    // date only picks the school year.
    const std::vector<Term> trimesters = proposed_terms(TermKind::trimesters, on(2026, 12, 21));
    // Both ends belong to the term, and each term starts the day after the previous one ends, so
    // no day between 1 September and 4 July is left without a term.
    const std::vector<Term> expected{{"Trimestre 1", on(2026, 9, 1), on(2026, 11, 30)},
                                     {"Trimestre 2", on(2026, 12, 1), on(2027, 2, 28)},
                                     {"Trimestre 3", on(2027, 3, 1), on(2027, 7, 4)}};
    EXPECT_EQ(trimesters, expected);
    // A school year whose February has 29 days; asked in the spring, the year began the autumn before.
    EXPECT_EQ(proposed_terms(TermKind::trimesters, on(2028, 4, 2))[1].end, on(2028, 2, 29));
    // 20 August already counts for the school year about to start, so the first semester begins in
    // September 2027, not 2026.
    const std::vector<Term> semesters = proposed_terms(TermKind::semesters, on(2027, 8, 20));
    const std::vector<Term> expected_semesters{{"Semestre 1", on(2027, 9, 1), on(2028, 1, 31)},
                                               {"Semestre 2", on(2028, 2, 1), on(2028, 7, 4)}};
    EXPECT_EQ(semesters, expected_semesters);
    EXPECT_TRUE(proposed_terms(TermKind::none, on(2026, 1, 1)).empty());
    // The school year changes between 31 July and 1 August, a month before the first proposed term
    // starts. A year is identified by the calendar year in which it begins.
    EXPECT_EQ(school_year_text(school_year_of(on(2026, 7, 31))), "2025-2026");
    EXPECT_EQ(school_year_text(school_year_of(on(2026, 8, 1))), "2026-2027");
}

TEST(Terms, TheCurrentOneHoldsTodayAndTheSummerHasNone) {
    TermSetting setting{TermKind::trimesters, proposed_terms(TermKind::trimesters, on(2026, 12, 21)), {}};
    // The result is a zero-based index into the setting's terms, so 1 is "Trimestre 2".
    EXPECT_EQ(current_term(setting, on(2026, 12, 21)), 1u);
    EXPECT_EQ(current_term(setting, on(2026, 11, 30)), 0u);
    EXPECT_EQ(current_term(setting, on(2027, 7, 4)), 2u);
    // One day after the inclusive end of the last term there is no current term, and the same
    // holds on the day before the first one starts.
    EXPECT_EQ(current_term(setting, on(2027, 7, 5)), std::nullopt);
    EXPECT_EQ(current_term(setting, on(2026, 8, 31)), std::nullopt);
}

TEST(Terms, AGradeOnTheLastDayCountsInItsTermAndAnUnreadableDateOnlyInTheWholeYear) {
    const TermSetting setting{
        TermKind::trimesters, proposed_terms(TermKind::trimesters, on(2026, 12, 21)), {}};
    // By index: 0 and 1 are the first and last day of the first trimester, 2 is the first day of
    // the second, 3 is its last day in ISO form, 4 has no readable date, and 5 falls the day
    // before the year's first term.
    const std::vector<store::Grade> grades{
        grade("01/09/2026", 10, 20, "Maths"), grade("30/11/2026", 12, 20, "Maths"),
        grade("01/12/2026", 14, 20, "Maths"), grade("2027-02-28", 16, 20, "Anglais"),
        grade("hier", 18, 20, "Maths"),       grade("31/08/2026", 20, 20, "Maths"),
    };
    const PeriodGrades first = grades_of_period(grades, setting, 0);
    ASSERT_EQ(first.grades.size(), 2u);
    EXPECT_EQ(first.grades[0], grades[0]);
    EXPECT_EQ(first.grades[1], grades[1]);
    // Only "hier" is counted here. The grade of 31/08/2026 has a readable date that lies outside
    // the term, so it is left out without being reported.
    EXPECT_EQ(first.unreadable_dates, 1u);
    const PeriodGrades second = grades_of_period(grades, setting, 1);
    ASSERT_EQ(second.grades.size(), 2u);
    EXPECT_EQ(second.grades[1].subject, "Anglais");
    EXPECT_TRUE(grades_of_period(grades, setting, 2).grades.empty());
    // Without a term index nothing is filtered by date: the grade of 31 August and the undated one
    // both come back, in the original order. As no grade is dropped for its date, the unreadable
    // count stays 0.
    const PeriodGrades year = grades_of_period(grades, setting, std::nullopt);
    EXPECT_EQ(year.grades, grades);
    EXPECT_EQ(year.unreadable_dates, 0u);
}

TEST(Terms, TheFileIsWrittenInTheSavedFormAndKeepsWhatItDoesNotKnow) {
    store::testing_support::TemporaryFolder folder;
    // Nothing written, nothing read: no terms.
    EXPECT_EQ(read_terms(folder.path()).kind, TermKind::none);
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(folder / "terms.json"));

    TermSetting setting{TermKind::semesters, proposed_terms(TermKind::semesters, on(2026, 10, 1)), {}};
    // An end moved by hand leaves 25 to 31 January in no term. The gap must be written and read
    // back as it is, not closed or replaced by the proposed dates.
    setting.terms[0].end = on(2027, 1, 24);
    write_terms(folder.path(), setting);
    const std::string expected =
        "{\n  \"kind\": \"semesters\",\n  \"terms\": [\n    {\n      \"name\": \"Semestre 1\",\n"
        "      \"start\": \"2026-09-01\",\n      \"end\": \"2027-01-24\"\n    },\n    {\n"
        "      \"name\": \"Semestre 2\",\n      \"start\": \"2027-02-01\",\n"
        "      \"end\": \"2027-07-04\"\n    }\n  ]\n}";
    // The comparison is byte for byte, so member order, two-space indentation, ISO dates and the
    // absence of a final newline are all part of the saved form.
    EXPECT_EQ(store::testing_support::read_bytes(folder / "terms.json"), expected);
    const TermSetting read = read_terms(folder.path());
    EXPECT_EQ(read.kind, TermKind::semesters);
    EXPECT_EQ(read.terms, setting.terms);

    // A member of a later version survives a change.
    store::testing_support::write_bytes(folder / "terms.json",
                                        "{\"zone\": \"C\", \"kind\": \"trimesters\", \"terms\": []}");
    TermSetting later = read_terms(folder.path());
    // The kind is read on its own: an empty list of terms does not turn it into none.
    EXPECT_EQ(later.kind, TermKind::trimesters);
    later.terms = proposed_terms(TermKind::trimesters, on(2026, 10, 1));
    write_terms(folder.path(), later);
    const std::string rewritten = store::testing_support::read_bytes(folder / "terms.json");
    // rfind with position 0 can match only at the start, so this is a prefix test. It shows that
    // the unknown member is kept and also stays in first place.
    EXPECT_EQ(rewritten.rfind("{\n  \"zone\": \"C\",\n  \"kind\": \"trimesters\",", 0), 0u) << rewritten;

    // A damaged file counts as no terms, and says why.
    store::testing_support::write_bytes(folder / "terms.json", "{not json");
    std::string problem;
    EXPECT_EQ(read_terms(folder.path(), &problem).kind, TermKind::none);
    EXPECT_FALSE(problem.empty());
}

// ---- Subject coefficients
// ------------------------------------------------------------------------------------

TEST(SubjectCoefficients, AreNumbersFromZeroToTwenty) {
    EXPECT_EQ(read_subject_coef("3"), 3.0);
    EXPECT_EQ(read_subject_coef(" 1,5 "), 1.5);
    EXPECT_EQ(read_subject_coef("0"), 0.0);
    EXPECT_EQ(read_subject_coef("20"), 20.0);
    // Both bounds are allowed, but nothing beyond them. "nan" and "inf" are spellings that C and
    // C++ number parsers commonly accept, "1e400" is too large for a double, and "2 3" has text
    // left over after a valid number.
    for (const char* refused : {"20.01", "-1", "", "abc", "nan", "inf", "1e400", "2 3"})
        EXPECT_EQ(read_subject_coef(refused), std::nullopt) << refused;
    std::vector<store::SubjectTile> tiles = store::default_tiles();
    EXPECT_FALSE(uses_subject_coefficients(tiles));
    tiles.back().coef = 4.0; // the assistant's tile is no subject of the report card
    EXPECT_FALSE(uses_subject_coefficients(tiles));
    // The first default tile is the one found as "Maths" below. One subject with a coefficient
    // other than 1 is enough to switch the answer.
    tiles[0].coef = 4.0;
    EXPECT_TRUE(uses_subject_coefficients(tiles));
    EXPECT_EQ(subject_coef(tiles, "Maths"), 4.0);
    // An unknown subject weighs 1, so grades that outlive their tile still count in the average.
    EXPECT_EQ(subject_coef(tiles, "Latin"), 1.0); // a subject deleted since
    EXPECT_EQ(coef_text(3.0), "3");
    EXPECT_EQ(coef_text(0.5), "0.5");
}

// ---- The report card
// ----------------------------------------------------------------------------------------------

struct CardCase {
    const char* what;
    std::vector<store::Grade> grades;
    // Subjects not listed here get coefficient 1.
    std::vector<std::pair<std::string, double>> coefs;
    // When empty, the heading has no parentheses.
    std::string period;
    std::vector<std::string> lines;
};

TEST(ReportCard, LinesFollowTheSubjectsCoefficientsWithTheUsualRounding) {
    const std::string explanation = "Moyenne des matières, chacune comptée selon son coefficient.";
    // First case: 7/10 becomes 14/20, so Maths averages 14.5 and the result is (3 × 14.5 + 12) / 4
    // = 13.875. Third case: Maths is (2 × 12 + 18) / 3 = 14 and Euro weighs half, giving (14 +
    // 0.5625) / 1.5 = 9.71. The average of all grades ignores subject coefficients and so includes
    // Arts: 63.125 / 5 = 12.625, where the tie goes to the even digit, 12.62. The date "d" does no
    // harm, because the card does not filter by date. Subjects appear in the order of their first
    // grade.
    const CardCase cases[] = {
        {"coefficients weigh the subject averages; 13.875 rounds to even",
         {grade("05/03/2026", 15, 20, "Maths"), grade("06/03/2026", 7, 10, "Maths"),
          grade("07/03/2026", 12, 20, "Anglais")},
         {{"Maths", 3.0}},
         "Trimestre 1",
         {"Moyenne générale (Trimestre 1) : 13.88/20", explanation, "Moyenne de toutes les notes : 13.67/20",
          "Maths (coef. 3) : 14.50/20", "Anglais : 12.00/20"}},
        {"all coefficients 1: the mean of the subject averages, not of the grades",
         {grade("d", 20, 20, "Maths"), grade("d", 10, 20, "Maths"), grade("d", 1, 30, "Arts")},
         {},
         "",
         {"Moyenne générale : 7.83/20", explanation, "Moyenne de toutes les notes : 10.22/20",
          "Maths : 15.00/20", "Arts : 0.67/20"}},
        {"a subject of coefficient 0 is shown but not counted; grade coefficients stay within their subject",
         {grade("d", 12, 20, "Maths", 2.0), grade("d", 18, 20, "Maths"), grade("d", 20, 20, "Arts"),
          grade("d", 1.125, 20, "Euro")},
         {{"Arts", 0.0}, {"Euro", 0.5}},
         "Semestre 2",
         {"Moyenne générale (Semestre 2) : 9.71/20", explanation, "Moyenne de toutes les notes : 12.62/20",
          "Maths : 14.00/20", "Arts (coef. 0) : 20.00/20, non comptée", "Euro (coef. 0.5) : 1.12/20"}},
        {"every subject left out",
         {grade("d", 12, 20, "Arts")},
         {{"Arts", 0.0}},
         "",
         {"Moyenne générale : aucune matière comptée", explanation, "Moyenne de toutes les notes : 12.00/20",
          "Arts (coef. 0) : 12.00/20, non comptée"}},
        {"a subject whose grades all are left out has no line",
         {grade("d", 12, 0, "Arts"), grade("d", 8, 10, "Maths")},
         {},
         "",
         {"Moyenne générale : 16.00/20", explanation, "Moyenne de toutes les notes : 16.00/20",
          "Maths : 16.00/20"}},
        {"no grade counts: no lines", {grade("d", 12, 0, "Arts")}, {}, "", {}},
    };
    for (const CardCase& c : cases) {
        const auto coef_of = [&](const std::string& subject) {
            for (const auto& [name, coef] : c.coefs)
                if (name == subject)
                    return coef;
            return 1.0;
        };
        const ReportCard card = report_card(c.grades, coef_of);
        // The last argument turns a stored subject name into the one shown. Returning it unchanged
        // keeps the expected lines independent of any translation.
        EXPECT_EQ(report_card_lines(card, c.period, [](const std::string& stored) { return stored; }),
                  c.lines)
            << c.what;
    }
}

TEST(ReportCard, TheWholeYearAverageEqualsTheGradebooksAverageOfAllGrades) {
    // With no term and every coefficient 1, the figure of the usual dialog is the "toutes les notes" one.
    const std::vector<store::Grade> grades{grade("d", 15, 20, "Maths"), grade("d", 7, 10, "Anglais")};
    const ReportCard card = report_card(grades, [](const std::string&) { return 1.0; });
    // Dereferencing is valid here because both grades count. 7/10 is 14/20, so the mean is (15 +
    // 14) / 2.
    EXPECT_EQ(two_decimals_text(*card.all.value), "14.50");
    EXPECT_EQ(two_decimals_text(*weighted_average(grades).value), "14.50");
}

} // namespace
} // namespace plumaro::gradebook

namespace plumaro::gradebook {
namespace {

// Maths (coef. 3): 15/20 and 7/10, average 14.5; Anglais: 12; Arts (coef. 0): 20.
const std::vector<store::Grade> goal_book{
    grade("05/03/2026", 15, 20, "Maths"), grade("06/03/2026", 7, 10, "Maths"),
    grade("07/03/2026", 12, 20, "Anglais"), grade("07/03/2026", 20, 20, "Arts")};

// Arts gets 0, which keeps its 20/20 out of the general average: goal_book stands at (3 × 14.5 +
// 12) / 4 = 13.875 before any new grade.
double goal_coef(const std::string& subject) {
    return subject == "Maths" ? 3.0 : subject == "Arts" ? 0.0 : 1.0;
}

struct GeneralGoalCase {
    const char* what;
    std::vector<store::Grade> grades;
    std::string subject;
    double goal;
    std::int64_t scale;
    double coefficient;
    std::optional<Needed::Kind> kind; // nothing: the subject does not count
    // Expressed on the case's own scale, so 6.5 on 10 stands for 13 on 20.
    double value;                     // reachable: the least value
    double general;                   // the moyenne générale with it (with 0, with full marks)
};

TEST(ReportCard, TheGoalOnTheMoyenneGeneraleIsTheLeastNextGradeInThatSubject) {
    using Kind = Needed::Kind;
    // The two cases without a least value follow the same sums. In Histoire even 20 gives only
    // (55.5 + 20) / 5 = 15.1, below 16. In Maths a 0 gives (3 × 29 / 3 + 12) / 4 = 10.25, still
    // above 10. Rounding goes up to 13.01 because 13.00 would miss the goal of 14.001, which is
    // why the resulting average is slightly above it.
    const GeneralGoalCase cases[] = {
        // (3 × (29 + v) / 3 + 12) / 4 ≥ 14  ⇔  v ≥ 15
        {"a weighted subject", goal_book, "Maths", 14, 20, 1, Kind::reachable, 15, 14},
        // (43.5 + (12 + v) / 2) / 4 ≥ 14  ⇔  v ≥ 13
        {"a subject of coefficient 1", goal_book, "Anglais", 14, 20, 1, Kind::reachable, 13, 14},
        // on 10 the same grade is half the value
        {"another scale", goal_book, "Anglais", 14, 10, 1, Kind::reachable, 6.5, 14},
        // with coefficient 2 the new Anglais average is (12 + 2v) / 3: (43.5 + that) / 4 ≥ 14 ⇔ v ≥ 12.75
        {"a heavier grade", goal_book, "Anglais", 14, 20, 2, Kind::reachable, 12.75, 14},
        // a first grade in a subject brings it in: (55.5 + v) / 5 ≥ 14 ⇔ v ≥ 14.5
        {"a subject without grades", goal_book, "Histoire", 14, 20, 1, Kind::reachable, 14.5, 14},
        {"a subject without grades, too far", goal_book, "Histoire", 16, 20, 1, Kind::out_of_reach, 0, 15.1},
        {"already there", goal_book, "Maths", 10, 20, 1, Kind::already_reached, 0, 10.25},
        {"a subject left out", goal_book, "Arts", 14, 20, 1, std::nullopt, 0, 0},
        // hundredths rounded up: (43.5 + (12 + v) / 2) / 4 ≥ 14.001 ⇔ v ≥ 13.008
        {"rounded up", goal_book, "Anglais", 14.001, 20, 1, Kind::reachable, 13.01, 14.00125},
        {"an empty gradebook", {}, "Maths", 12.5, 20, 1, Kind::reachable, 12.5, 12.5},
    };
    for (const GeneralGoalCase& one : cases) {
        SCOPED_TRACE(one.what);
        const std::optional<Needed> needed =
            needed_for_general(one.grades, one.subject, one.goal, one.scale, one.coefficient, goal_coef);
        // Comparing presence first makes the skip below sound: when there is no result, none was
        // expected, and after it both optionals can be dereferenced.
        ASSERT_EQ(needed.has_value(), one.kind.has_value());
        if (!needed)
            continue;
        EXPECT_EQ(needed->kind, *one.kind);
        // The value has a meaning only when the goal is reachable; in the other cases the average
        // alone is checked.
        if (one.kind == Kind::reachable) {
            EXPECT_DOUBLE_EQ(needed->value, one.value);
        }
        EXPECT_NEAR(needed->average, one.general, 1e-9);
    }
    // With every coefficient 1 and one subject, it is the goal on that subject's average.
    const std::vector<store::Grade> one_subject{grade("01/03/2026", 11, 20, "Maths"),
                                                grade("02/03/2026", 13.5, 20, "Maths")};
    // Both calls should find 15.75: (11 + 13.5 + 2v) / 4 ≥ 14 gives v ≥ 15.75.
    const Needed plain = needed_grade(one_subject, 14, 20, 2);
    const std::optional<Needed> general =
        needed_for_general(one_subject, "Maths", 14, 20, 2, [](const std::string&) { return 1.0; });
    ASSERT_TRUE(general);
    EXPECT_EQ(general->kind, plain.kind);
    EXPECT_DOUBLE_EQ(general->value, plain.value);
}

TEST(SchoolYears, AGradebookBelongsToTheYearOfItsTermsElseOfItsLatestGrade) {
    // 2 September 2026 is already in the school year 2026-2027, so an answer of 2025 can come only
    // from the terms or the grades, not from today.
    const Day today = Day{std::chrono::year(2026) / 9 / 2};
    TermSetting terms{
        TermKind::semesters, proposed_terms(TermKind::semesters, Day{std::chrono::year(2025) / 10 / 1}), {}};
    EXPECT_EQ(year_of_gradebook(terms, {}, today), 2025);
    const std::vector<store::Grade> grades{grade("03/06/2026", 1, 20, "Maths"), grade("hier", 1, 20, "Maths"),
                                           grade("2025-11-02", 1, 20, "Maths")};
    // Without terms the readable dates decide. June 2026 belongs to the school year begun in 2025,
    // as does November 2025, and "hier" is passed over.
    EXPECT_EQ(year_of_gradebook({}, grades, today), 2025);
    // With no terms and no readable date, today's school year is the last resort.
    EXPECT_EQ(year_of_gradebook({}, {grade("hier", 1, 20, "Maths")}, today), 2026);
    EXPECT_EQ(year_notes_file(2025), "notes-2025-2026.json");
    EXPECT_EQ(year_terms_file(2025), "terms-2025-2026.json");
}

TEST(SchoolYears, AKeptYearHoldsEveryElementAsItWasAndASecondKeepingIsAddedAfterIt) {
    store::testing_support::TemporaryFolder folder;
    // The extra "teacher" member and the string that is no grade are there on purpose: a copy made
    // through store::Grade would lose both.
    const std::string first =
        "[\n  {\n    \"date\": \"05/03/2026\",\n    \"value\": 15.0,\n    \"scale\": 20,\n"
        "    \"subject\": \"Maths\",\n    \"teacher\": \"M. Roy\"\n  },\n  \"not a grade\"\n]";
    store::testing_support::write_bytes(folder / "notes.json", first);
    const TermSetting terms{TermKind::trimesters, proposed_terms(TermKind::trimesters, on(2025, 10, 1)), {}};
    keep_year(folder.path(), 2025, terms);
    EXPECT_EQ(store::testing_support::read_bytes(folder / "notes-2025-2026.json"), first);
    EXPECT_EQ(read_year_terms(folder.path(), 2025).terms, terms.terms);
    EXPECT_EQ(store::testing_support::read_bytes(folder / "notes.json"), first); // the caller empties it

    store::testing_support::write_bytes(
        folder / "notes.json",
        "[\n  {\n    \"date\": \"20/06/2026\",\n    \"value\": 9.0,\n    \"scale\": 10,\n"
        "    \"subject\": \"Anglais\"\n  }\n]");
    // The second call for the same year finds its file already there, so it must add to it and not
    // replace it.
    keep_year(folder.path(), 2025, {});
    const std::vector<store::Grade> kept = read_year_grades(folder.path(), 2025);
    // The kept file now has three elements, but the reader returns only those that are grades.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].subject, "Maths");
    EXPECT_EQ(kept[1], grade("20/06/2026", 9, 10, "Anglais"));
    // The text around the join shows the order: the new element directly follows the last old one,
    // which is still the plain string.
    EXPECT_NE(
        store::testing_support::read_bytes(folder / "notes-2025-2026.json").find("\"not a grade\",\n  {"),
        std::string::npos);
    EXPECT_EQ(read_year_terms(folder.path(), 2025).terms,
              terms.terms); // no terms this time: kept as they were
    EXPECT_EQ(archived_years(folder.path()), std::vector<int>{2025});

    // A kept year that cannot be read as a list is never written over.
    store::testing_support::write_bytes(folder / "notes-2024-2025.json", "{damaged");
    // Refusing with an exception leaves the damaged bytes in place for a possible rescue; treating
    // the file as an empty list would overwrite them.
    EXPECT_THROW(keep_year(folder.path(), 2024, {}), std::runtime_error);
    EXPECT_EQ(store::testing_support::read_bytes(folder / "notes-2024-2025.json"), "{damaged");
    std::string problem;
    // Reading is more lenient than keeping: it returns an empty list and gives the reason through
    // the optional argument.
    EXPECT_TRUE(read_year_grades(folder.path(), 2024, &problem).empty());
    EXPECT_FALSE(problem.empty());
    store::testing_support::write_bytes(folder / "notes-2023-2025.json", "[]"); // not a school year
    // Years come newest first, and 2024 is listed although its content is damaged, so the file
    // name decides. The extra parentheses stop the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(archived_years(folder.path()), (std::vector<int>{2025, 2024}));
}

} // namespace
} // namespace plumaro::gradebook
