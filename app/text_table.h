#pragma once
// The text table's name only: enough to hold it (app/Plumaro.h), and the languages it is keyed by;
// app/texts.h says what it holds.

#include <QMap>
#include <QString>
#include <QStringList>

namespace plumaro {

struct LanguageTexts;
using TextTable = QMap<QString, LanguageTexts>;

// The language names in the order the login screen offers them.
QStringList language_names();

} // namespace plumaro
