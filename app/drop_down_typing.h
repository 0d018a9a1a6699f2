#pragma once
// Typing into a drop-down (closed or open) picks the entry that equals what was typed when there is one
// ("10" gives 10, never 100); else it keeps the current entry when that one starts with it, else it
// takes the first entry that starts with it. Typing one letter again moves on to the next entry starting
// with that letter ("M" keeps Mathématiques, a second "M" gives Musique). Letters typed within the
// desktop's keyboard input interval make one text; capitals do not count.

#include <QString>
#include <QStringList>

namespace plumaro::drop_down_typing {

// The entry to select among `entries` with `current` selected (-1: none) once `typed` has been typed;
// -1 to leave the selection as it is.
int typed_choice(const QStringList& entries, int current, const QString& typed);

// Once for the application: every non-editable drop-down follows the rule.
void install_once();

} // namespace plumaro::drop_down_typing
