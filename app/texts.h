#pragma once
// The interface text table: keyed by language name ("Français", "English", "Español"), then by a short
// key; `subjects` gives the display names of the default subjects by stored name.

#include <QMap>
#include <QString>
#include <QStringList>

#include "app/text_table.h"

namespace plumaro {

struct LanguageTexts {
    QMap<QString, QString> entries;  // "u", "p", "b", "m", "s", "i", "add", "empty", "notes", ...
    QMap<QString, QString> subjects; // stored name -> display name
};

TextTable build_text_table();

} // namespace plumaro
