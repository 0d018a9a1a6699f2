#pragma once
// What the rows of a subject folder say about an entry besides its name (its size, the date it last
// changed), and the orders the pupil can sort them in. Names sort as a person reads them: capitals and
// accents aside first, numbers by their value ("Chapitre 2" before "Chapitre 10").

#include <cstdint>
#include <vector>

#include <QDate>
#include <QString>

#include "files/folder_entries.h"

namespace plumaro::workspace {

// "532 o", "1,2 ko", "45,6 Mo", "350 Mo", "2,1 Go": powers of 1000, one decimal below 100.
QString size_text(std::uint64_t bytes);

// "aujourd'hui 09:12", "hier 18:05", else "12/11/2026" (local time, `today` from the platform's clock).
QString date_text(std::int64_t seconds_since_epoch, const QDate& today);

enum class SortKey { listed, name, date, type, size };

struct SortOrder {
    SortKey key = SortKey::listed; // as the file system lists them
    bool descending = false;
};

// The positions of `entries` in the order asked; `shown` holds their names as shown, position for
// position. Sorted, folders come before files (in either direction), and ties go by name.
std::vector<std::size_t> sorted_positions(const std::vector<EntryDetails>& entries,
                                          const std::vector<QString>& shown, SortOrder order);

} // namespace plumaro::workspace
