/*
 * Builds the interface texts for each offered language from two fixed lists of French source
 * texts, one for the interface and one for the default subjects. Each text goes through
 * language::translate under its list's context, and the result is stored by language name and then
 * by key.
 */
#include "app/texts.h"

#include <QtGlobal>

#include "app/language.h"

namespace plumaro {

// These names are also the keys of the table and the language argument of translate, so changing
// one changes what lookups must use.
QStringList language_names() {
    return {QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Español")};
}

TextTable build_text_table() {
    // The French texts; English and Spanish come from the translations (contexts plumaro::Texts and
    // plumaro::Subjects).
    struct Row {
        // Used for lookups and not translated; for a subject it is the stored name, which may
        // differ from the text shown, as "Techno" does from "Technologie".
        const char* key;
        const char* french;
    };
    // QT_TRANSLATE_NOOP only marks a text for Qt's translation tools and leaves it unchanged. Its
    // context has to match the one passed to translate below, or the translation is not found.
    static constexpr Row entries[] = {
        {"u", QT_TRANSLATE_NOOP("plumaro::Texts", "Utilisateur")},
        {"p", QT_TRANSLATE_NOOP("plumaro::Texts", "Mot de passe")},
        {"b", QT_TRANSLATE_NOOP("plumaro::Texts", "Connexion")},
        {"m", QT_TRANSLATE_NOOP("plumaro::Texts", "Menu principal")},
        {"s", QT_TRANSLATE_NOOP("plumaro::Texts", "⚙️ Paramètres")},
        {"i", QT_TRANSLATE_NOOP("plumaro::Texts", "📥 Importer")},
        {"add", QT_TRANSLATE_NOOP("plumaro::Texts", "+ Ajouter")},
        {"empty", QT_TRANSLATE_NOOP("plumaro::Texts", "Aucun fichier ici !")},
        {"notes", QT_TRANSLATE_NOOP("plumaro::Texts", "📝 Carnet de Notes")},
        {"create_account", QT_TRANSLATE_NOOP("plumaro::Texts", "Créer un compte")},
        {"birth_year", QT_TRANSLATE_NOOP("plumaro::Texts", "Année de naissance")},
        {"next", QT_TRANSLATE_NOOP("plumaro::Texts", "Suivant")},
        {"skip", QT_TRANSLATE_NOOP("plumaro::Texts", "Passer")},
        {"access", QT_TRANSLATE_NOOP("plumaro::Texts", "Accéder à mon compte")},
        {"logout", QT_TRANSLATE_NOOP("plumaro::Texts", "Déconnexion")},
        {"search", QT_TRANSLATE_NOOP("plumaro::Texts", "🔍 Rechercher")},
        {"agenda", QT_TRANSLATE_NOOP("plumaro::Texts", "📅 Agenda")},
    };
    // Stored name, then its French display name.
    static constexpr Row subjects[] = {
        {"Maths", QT_TRANSLATE_NOOP("plumaro::Subjects", "Maths")},
        {"Français", QT_TRANSLATE_NOOP("plumaro::Subjects", "Français")},
        {"Anglais", QT_TRANSLATE_NOOP("plumaro::Subjects", "Anglais")},
        {"Histoire", QT_TRANSLATE_NOOP("plumaro::Subjects", "Histoire")},
        {"Géographie", QT_TRANSLATE_NOOP("plumaro::Subjects", "Géographie")},
        {"Techno", QT_TRANSLATE_NOOP("plumaro::Subjects", "Technologie")},
        {"Arts", QT_TRANSLATE_NOOP("plumaro::Subjects", "Arts Plastique")},
        {"Musique", QT_TRANSLATE_NOOP("plumaro::Subjects", "Musique")},
        {"Euro", QT_TRANSLATE_NOOP("plumaro::Subjects", "Euro")},
        {"Mentello", QT_TRANSLATE_NOOP("plumaro::Subjects", "Mentello")},
    };

    TextTable table;
    for (const QString& language : language_names()) {
        // Creates the language's empty entry on first use; the reference lets both loops fill it
        // in place. A key listed twice would keep its last text, since insert replaces.
        LanguageTexts& texts = table[language];
        for (const Row& row : entries)
            texts.entries.insert(QString::fromUtf8(row.key),
                                 language::translate(language, "plumaro::Texts", row.french));
        for (const Row& row : subjects)
            texts.subjects.insert(QString::fromUtf8(row.key),
                                  language::translate(language, "plumaro::Subjects", row.french));
    }
    return table;
}

} // namespace plumaro
