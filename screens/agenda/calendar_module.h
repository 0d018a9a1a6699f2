#pragma once
// Calendar files in and out of the agenda (agenda/calendar_file.h, libical) are built into a module of
// their own (plumaro_calendar_files), loaded the first time a calendar is imported or exported: a start
// does without libical. Plain data cross the boundary.

#include <filesystem>
#include <string>
#include <vector>

#include "agenda/calendar_file.h"

namespace plumaro::agenda {

// The functions of agenda/calendar_file.h the agenda screen uses, as the module runs them.
struct CalendarFilesModule {
    CalendarRead (*read_file)(const std::filesystem::path& file);
    std::string (*error_text)(CalendarError error);
    ImportPlan (*import_plan)(const Calendar& calendar, const Agenda& agenda,
                              const std::vector<SubjectName>& subjects);
    // In the computer's time zone.
    std::string (*write)(const Agenda& agenda, Date today, const ExportNames& names);
};

inline constexpr const char* calendar_files_entry = "plumaro_calendar_files_module";

// The module, loaded at the first call; throws ModuleMissing (app/program_modules.h) when it cannot be.
const CalendarFilesModule& calendar_files_module();

} // namespace plumaro::agenda
