/*
 * Computes coefficient-weighted averages on 20 and solves for the next grade that lifts such an
 * average to a goal. Every sum passes its grades through why_left_out first, so that unusable
 * numbers cannot spoil it. Averages are worked out in double, grouped by subject where asked,
 * while needed_grade finds its threshold with exact fractions. It then puts the value found back
 * through weighted_average, so the average it reports follows the same arithmetic as the other
 * averages here.
 */
#include "screens/gradebook/grade_average.h"

#include <cmath>
#include <unordered_map>

#include <gmp.h>

#include "numbers/number_text.h"

namespace plumaro::gradebook {

// The scale is tested first because on_twenty divides by it. A grade with both a scale of 0 and an
// infinite value is thus reported under its scale, and each left-out grade falls under one reason.
LeftOut why_left_out(const store::Grade& grade) {
    if (grade.scale <= 0)
        return LeftOut::scale_not_positive;
    if (!std::isfinite(grade.value) || !std::isfinite(grade.coefficient) || !(grade.coefficient > 0.0) ||
        !std::isfinite(on_twenty(grade)))
        return LeftOut::number_unusable;
    return LeftOut::no;
}

// Dividing first keeps very large values finite: 1e308 out of 20 stays near 1e308, whereas
// multiplying by 20 first would overflow. An ordinary 7.5 out of 10 gives 15.
double on_twenty(const store::Grade& grade) {
    return grade.value / static_cast<double>(grade.scale) * 20.0;
}

// With 12/20 at coefficient 1 and 8/10 at coefficient 3, the sum is 12 + 3 × 16 = 60 and the
// weight 4, so the average is 15. Left-out grades are tallied by reason and add to neither total.
Average weighted_average(const std::vector<const store::Grade*>& grades) {
    Average out;
    double sum = 0.0;
    double weight = 0.0;
    for (const store::Grade* grade : grades) {
        switch (why_left_out(*grade)) {
        case LeftOut::scale_not_positive:
            ++out.scale_not_positive;
            continue;
        case LeftOut::number_unusable:
            ++out.number_unusable;
            continue;
        case LeftOut::no:
            break;
        }
        ++out.counted;
        sum += grade->coefficient * on_twenty(*grade);
        weight += grade->coefficient;
    }
    if (out.counted == 0)
        return out;
    // At least one grade counted, and a counted grade has a coefficient above 0, so the weight is
    // not zero.
    double average = sum / weight;
    if (!std::isfinite(average)) {
        // Values near the largest double overflow the sum; the wider type holds it.
        long double wide_sum = 0.0L;
        long double wide_weight = 0.0L;
        for (const store::Grade* grade : grades) {
            if (why_left_out(*grade) != LeftOut::no)
                continue;
            wide_sum += static_cast<long double>(grade->coefficient) * on_twenty(*grade);
            wide_weight += grade->coefficient;
        }
        average = static_cast<double>(wide_sum / wide_weight);
    }
    // Where long double is no wider than double, the second sum can overflow too; the value then
    // stays empty although `counted` is above 0. Callers must test `value` itself.
    if (std::isfinite(average))
        out.value = average;
    return out;
}

// The pointers refer to the caller's vector and are used during this call alone.
Average weighted_average(const std::vector<store::Grade>& grades) {
    std::vector<const store::Grade*> all;
    all.reserve(grades.size());
    for (const store::Grade& grade : grades)
        all.push_back(&grade);
    return weighted_average(all);
}

std::vector<SubjectAverage> subject_averages(const std::vector<store::Grade>& grades) {
    std::unordered_map<std::string, std::size_t> group_of_subject;
    std::vector<std::vector<const store::Grade*>> members;
    std::vector<SubjectAverage> out;
    for (const store::Grade& grade : grades) {
        // out.size() is the index a new subject would get, and `out` and `members` grow together,
        // so one index serves both. Subjects A, B, A give the indexes 0, 1, 0.
        const auto [found, inserted] = group_of_subject.try_emplace(grade.subject, out.size());
        if (inserted) {
            out.push_back({grade.subject, {}});
            members.emplace_back();
        }
        members[found->second].push_back(&grade);
    }
    for (std::size_t index = 0; index < out.size(); ++index)
        out[index].average = weighted_average(members[index]);
    return out;
}

// Each subject weighs the same however many grades it has: averages of 12 and 16 give 14, even if
// the first rests on ten grades and the second on one.
std::optional<double> mean_of_subjects(const std::vector<SubjectAverage>& subjects) {
    double sum = 0.0;
    std::size_t count = 0;
    for (const SubjectAverage& subject : subjects) {
        if (subject.average.value) {
            sum += *subject.average.value;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / static_cast<double>(count);
}

namespace {

// An exact rational number (GMP), for the grade needed: the goal and the grades are taken as the
// decimals they are written as, so that a value on a hundredth boundary is answered as that hundredth.
class Rational {
public:
    // Each object owns its GMP number. The other constructors delegate to this one, so q_ is
    // initialised before it is set and the destructor can clear it.
    Rational() { mpq_init(q_); }
    explicit Rational(long long whole) : Rational() { mpq_set_si(q_, whole, 1); }
    Rational(const Rational& other) : Rational() { mpq_set(q_, other.q_); }
    Rational& operator=(const Rational& other) {
        mpq_set(q_, other.q_);
        return *this;
    }
    ~Rational() { mpq_clear(q_); }

    // The decimal written by the number text rule ("12.5", "1e+16", "1.5e-05").
    static Rational of_decimal(double value) {
        // Traced on "1.5e-05": the digits become "15", the one after the point brings the exponent
        // to -1, the written -5 makes it -6, and 15/10^6 reduces to 3/200000. The value must be
        // finite, since an infinity or nan has no decimal form.
        const std::string text = number_text(value);
        Rational out;
        std::string digits;
        long long exponent = 0;
        bool negative = false;
        std::size_t at = 0;
        if (at < text.size() && text[at] == '-') {
            negative = true;
            ++at;
        }
        bool fraction = false;
        for (; at < text.size() && text[at] != 'e'; ++at) {
            if (text[at] == '.') {
                fraction = true;
                continue;
            }
            digits += text[at];
            if (fraction)
                --exponent;
        }
        if (at < text.size())
            exponent += std::stoll(text.substr(at + 1));
        mpz_t numerator;
        mpz_init_set_str(numerator, digits.empty() ? "0" : digits.c_str(), 10);
        mpz_t power;
        mpz_init(power);
        mpz_ui_pow_ui(power, 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
        // The power of ten goes above the bar for an exponent of 0 or more and below it otherwise,
        // which keeps both parts whole numbers.
        if (exponent >= 0) {
            mpz_mul(numerator, numerator, power);
            mpz_set_ui(power, 1);
        }
        if (negative)
            mpz_neg(numerator, numerator);
        mpq_set_num(out.q_, numerator);
        mpq_set_den(out.q_, power);
        // GMP's rational arithmetic and comparison expect reduced fractions with a positive
        // denominator, and setting the two parts separately does not ensure that.
        mpq_canonicalize(out.q_);
        mpz_clear(numerator);
        mpz_clear(power);
        return out;
    }

    Rational operator+(const Rational& other) const { return apply(mpq_add, other); }
    Rational operator-(const Rational& other) const { return apply(mpq_sub, other); }
    Rational operator*(const Rational& other) const { return apply(mpq_mul, other); }
    // The divisor must not be zero, which GMP treats as a fatal error. Here the divisors are
    // scales of counted grades and 20 × the next coefficient.
    Rational operator/(const Rational& other) const { return apply(mpq_div, other); }
    bool operator>=(const Rational& other) const { return mpq_cmp(q_, other.q_) >= 0; }

    // The smallest integer at or above the number (it must fit a long long).
    long long ceiling() const {
        mpz_t result;
        mpz_init(result);
        mpz_cdiv_q(result, mpq_numref(q_), mpq_denref(q_));
        // A number too large for the return type comes back as -2, one too far below zero as -1.
        // needed_grade asks for positive numbers, so a negative result there can just mean "too
        // large", which it answers as out of reach.
        const long long out = mpz_fits_slong_p(result) ? mpz_get_si(result) : (mpz_sgn(result) < 0 ? -1 : -2);
        mpz_clear(result);
        return out;
    }
    int sign() const { return mpq_sgn(q_); }

private:
    Rational apply(void (*operation)(mpq_ptr, mpq_srcptr, mpq_srcptr), const Rational& other) const {
        Rational out;
        operation(out.q_, q_, other.q_);
        return out;
    }
    mpq_t q_;
};

struct ExactSums {
    Rational weighted; // Σ coefficient × value × 20 ÷ scale
    Rational weight;   // Σ coefficient
};

ExactSums exact_sums(const std::vector<store::Grade>& grades) {
    ExactSums sums;
    const Rational twenty(20);
    for (const store::Grade& grade : grades) {
        if (why_left_out(grade) != LeftOut::no)
            continue;
        const Rational coefficient = Rational::of_decimal(grade.coefficient);
        sums.weighted = sums.weighted + coefficient * Rational::of_decimal(grade.value) * twenty /
                                            Rational(static_cast<long long>(grade.scale));
        sums.weight = sums.weight + coefficient;
    }
    return sums;
}

// Overwrites the last grade of the list, so the caller must have appended the next grade
// beforehand; the same list can then serve any trial value.
double average_with(std::vector<store::Grade>& grades, double value) {
    grades.back().value = value;
    return weighted_average(grades).value.value_or(0.0);
}

} // namespace

// With one grade of 10/20, a next grade out of 20 and coefficients of 1: a goal of 12 gives (12 ×
// 2 − 10) = 14, reachable; a goal of 16 gives 22, above 20, so out of reach with an average of 15
// at full marks; a goal of 4 gives −2, already reached with an average of 5 at 0. The coefficient
// must be above 0, as the formula divides by it.
Needed needed_grade(const std::vector<store::Grade>& grades, double goal, std::int64_t scale,
                    double coefficient) {
    std::vector<store::Grade> with_next;
    with_next.reserve(grades.size() + 1);
    for (const store::Grade& grade : grades)
        if (why_left_out(grade) == LeftOut::no)
            with_next.push_back(grade);
    with_next.push_back({{}, 0.0, scale, {}, coefficient});

    // (S + c·v·20/s) / (W + c) ≥ G  ⇔  v ≥ (G·(W + c) − S) · s / (20·c), exactly.
    const ExactSums sums = exact_sums(grades);
    const Rational c = Rational::of_decimal(coefficient);
    const Rational s(static_cast<long long>(scale));
    const Rational least =
        (Rational::of_decimal(goal) * (sums.weight + c) - sums.weighted) * s / (Rational(20) * c);
    Needed out;
    if (least.sign() <= 0) {
        out.kind = Needed::Kind::already_reached;
        out.average = average_with(with_next, 0.0);
        return out;
    }
    // Rounding up after the multiplication by 100 keeps the goal met: 13.333… becomes 1334
    // hundredths, so 13.34, where 13.33 would fall just short.
    const Rational hundredths = least * Rational(100);
    const long long cents = hundredths.ceiling();
    if (cents < 0 || cents > scale * 100) {
        out.kind = Needed::Kind::out_of_reach;
        out.average = average_with(with_next, static_cast<double>(scale));
        return out;
    }
    out.value = static_cast<double>(cents) / 100.0;
    out.average = average_with(with_next, out.value);
    return out;
}

} // namespace plumaro::gradebook
