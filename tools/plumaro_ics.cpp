// plumaro-ics FILE [FROM TO]: every occurrence the agenda's importer takes from an iCalendar file between
// two dates (YYYY-MM-DD, both included; the whole file without them), one JSON object a line, sorted by
// start then summary, in the local time of TZ. A refused file prints {"error": "..."} and exits 1.
#include <cstdio>
#include <ctime>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "agenda/agenda.h"
#include "agenda/calendar_file.h"

namespace {

std::string json_text(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::time_t> local_midnight(const std::string& text) {
    const std::optional<plumaro::agenda::Date> date = plumaro::agenda::parse_date(text);
    if (!date)
        return std::nullopt;
    std::tm parts{};
    parts.tm_year = static_cast<int>(date->year()) - 1900;
    parts.tm_mon = static_cast<int>(static_cast<unsigned>(date->month())) - 1;
    parts.tm_mday = static_cast<int>(static_cast<unsigned>(date->day()));
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: plumaro-ics FILE [FROM TO]   (dates as YYYY-MM-DD)\n";
        return 2;
    }
    ::tzset();
    std::optional<plumaro::agenda::TimeRange> range;
    if (argc == 4) {
        const std::optional<std::time_t> from = local_midnight(argv[2]);
        const std::optional<std::time_t> to = local_midnight(argv[3]);
        if (!from || !to) {
            std::cerr << "plumaro-ics: dates are written YYYY-MM-DD\n";
            return 2;
        }
        std::tm parts{};
        ::localtime_r(&*to, &parts);
        parts.tm_mday += 1; // the last day included
        parts.tm_isdst = -1;
        range = plumaro::agenda::TimeRange{*from, std::mktime(&parts)};
    }
    const plumaro::agenda::CalendarRead read = plumaro::agenda::read_calendar_file(argv[1], range);
    if (const auto* error = std::get_if<plumaro::agenda::CalendarError>(&read)) {
        std::cout << "{\"error\": " << json_text(plumaro::agenda::calendar_error_text(*error)) << "}\n";
        return 1;
    }
    for (const plumaro::agenda::Occurrence& one :
         plumaro::agenda::all_occurrences(std::get<plumaro::agenda::Calendar>(read)))
        std::cout << "{\"start\": " << json_text(one.start_text) << ", \"end\": " << json_text(one.end_text)
                  << ", \"all_day\": " << (one.all_day ? "true" : "false")
                  << ", \"summary\": " << json_text(one.summary)
                  << ", \"location\": " << json_text(one.location) << ", \"uid\": " << json_text(one.uid)
                  << "}\n";
    return 0;
}
