#pragma once
// The gradebook's arithmetic, without widgets: which grades count, the coefficient-weighted average on
// 20 of a set of grades, the averages per subject, and the value a next grade needs to reach a goal.
//
// A grade counts when its scale is a positive number and its value, its coefficient (above 0) and its
// value on 20 are finite; the others are shown but left out, so no average is ever inf or nan.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "store/records.h"

namespace plumaro::gradebook {

enum class LeftOut { no, scale_not_positive, number_unusable };

LeftOut why_left_out(const store::Grade& grade);

// value ÷ scale × 20, the division first.
double on_twenty(const store::Grade& grade);

struct Average {
    std::optional<double> value; // nothing when no grade counts
    std::size_t counted = 0;
    std::size_t scale_not_positive = 0; // left out: scale 0 or below
    std::size_t number_unusable = 0;    // left out: value, coefficient or value on 20 not usable
    std::size_t left_out() const { return scale_not_positive + number_unusable; }
};

// Σ coefficient × value on 20 ÷ Σ coefficient over the grades that count, summed in list order; with
// every coefficient 1 it is the plain mean of the values on 20.
Average weighted_average(const std::vector<const store::Grade*>& grades);
Average weighted_average(const std::vector<store::Grade>& grades);

struct SubjectAverage {
    std::string subject; // stored name
    Average average;
};

// One entry per subject, in the order in which each subject first occurs.
std::vector<SubjectAverage> subject_averages(const std::vector<store::Grade>& grades);

// The mean of the subject averages (subjects whose grades all were left out do not count); nothing
// when no subject has an average.
std::optional<double> mean_of_subjects(const std::vector<SubjectAverage>& subjects);

// The smallest value of a next grade (out of `scale`, with `coefficient`) that brings the average of
// `grades` plus that grade to `goal` on 20 or above.
struct Needed {
    enum class Kind { reachable, already_reached, out_of_reach } kind = Kind::reachable;
    double value = 0.0;   // reachable: the smallest value, in hundredths, rounded up
    double average = 0.0; // the average with that value; with 0 when already reached; with full marks
                          // (the whole scale) when out of reach
};
Needed needed_grade(const std::vector<store::Grade>& grades, double goal, std::int64_t scale,
                    double coefficient);

} // namespace plumaro::gradebook
