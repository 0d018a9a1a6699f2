// The plumaro_calendar_files module (calendar_module.h): calendar files read and written with libical.
#include "screens/agenda/calendar_module.h"

namespace {

namespace agenda = plumaro::agenda;

// Fills a table of plain function pointers with the calendar reading, planning and writing
// functions and hands it out through one exported function.
agenda::CalendarRead read_file(const std::filesystem::path& file) {
    return agenda::read_calendar_file(file);
}

std::string write(const agenda::Agenda& agenda, agenda::Date today, const agenda::ExportNames& names) {
    return agenda::write_calendar(agenda, today, names);
}

const agenda::CalendarFilesModule functions{&read_file, &agenda::calendar_error_text, &agenda::import_plan,
                                            &write};

} // namespace

// C linkage keeps the symbol's name unmangled, so it matches `calendar_files_entry`, by which the
// program looks it up.
extern "C" __attribute__((visibility("default"))) const agenda::CalendarFilesModule*
plumaro_calendar_files_module() {
    return &functions;
}
