#pragma once
// The interface text table: keyed by language name ("Français", "English", "Español"), then by a short
// key; `subjects` gives the display names of the default subjects by stored name.

#include <QMap>
#include <QString>
#include <QStringList>

namespace plumaro {

struct LanguageTexts {
    QMap<QString, QString> entries;  // "u", "p", "b", "m", "s", "i", "add", "empty", "notes", ...
    QMap<QString, QString> subjects; // stored name -> display name
};

using TextTable = QMap<QString, LanguageTexts>; // as app/text_table.h names it

TextTable build_text_table();

// The language names in the order the login screen offers them.
QStringList language_names();

} // namespace plumaro
