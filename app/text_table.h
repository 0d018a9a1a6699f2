#pragma once
// The text table's name only: enough to hold it (app/Plumaro.h); app/texts.h says what it holds.

#include <QMap>
#include <QString>

namespace plumaro {

struct LanguageTexts;
using TextTable = QMap<QString, LanguageTexts>;

} // namespace plumaro
