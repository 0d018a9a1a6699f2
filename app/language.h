#pragma once
// The interface language: Plumaro's texts are written in French and translated by Qt's translation
// machinery (translations/plumaro_*.ts, built into the program). Choosing a language installs Plumaro's
// translation for it and the toolkit's own (file and colour choosers, standard buttons); French keeps the
// toolkit's French and Plumaro's French plural forms.

#include <QString>

namespace plumaro::language {

// "fr", "en" or "es" for "Français", "English", "Español"; empty for any other name.
QString code(const QString& language_name);

// Installs the translations of `language_name` in place of the previous ones; every widget then gets a
// QEvent::LanguageChange. An unknown name counts as French.
void use(const QString& language_name);

// The language name last given to use() ("Français" before any).
QString in_use();

// The French `source` of `context` in `language_name`, whatever language is in use (the text itself when
// it has no translation there).
QString translate(const QString& language_name, const char* context, const char* source,
                  const char* disambiguation = nullptr, int n = -1);

} // namespace plumaro::language
