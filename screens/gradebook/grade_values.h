#pragma once
// The gradebook's numbers without widgets: a grade value or coefficient as typed and as shown, the
// Objectif window's answer, and the progress chart's time axis. Defined beside the windows that use them
// (add_grade_window.cpp, goal_window.cpp, progress_chart.cpp).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QDate>
#include <QString>

namespace plumaro {

namespace store {
struct Grade;
}

namespace gradebook {

// The value field as a finite double (commas count as decimal points); nothing when it cannot be read.
std::optional<double> read_grade_value(const QString& field_text);

// A coefficient as typed in the add-grade window: a finite number above 0 and at most 100.
std::optional<double> read_coefficient(const QString& field_text);

// "2", "0.5": whole coefficients without the ".0" of the number text rule.
std::string coefficient_text(double coefficient);

// The Objectif window's answer for a next grade out of `scale` with `coefficient`, over `grades`.
QString goal_answer(const std::vector<store::Grade>& grades, double goal, std::int64_t scale,
                    double coefficient);

// A date on the chart's time axis: milliseconds since the epoch at local noon (so that an hour of
// daylight saving time never moves it to another day), given the local offset from UTC.
qint64 chart_x_of(QDate date, qint64 utc_offset_ms);
qint64 local_utc_offset_ms();

} // namespace gradebook
} // namespace plumaro
