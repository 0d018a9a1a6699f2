#include "app/texts.h"

namespace plumaro {

QStringList language_names() {
    return {QStringLiteral("Français"), QStringLiteral("English"), QStringLiteral("Español")};
}

TextTable build_text_table() {
    // One row per key: French, English, Spanish.
    struct Row {
        const char* key;
        const char* french;
        const char* english;
        const char* spanish;
    };
    static constexpr Row entries[] = {
        {"u", "Utilisateur", "Username", "Usuario"},
        {"p", "Mot de passe", "Password", "Contraseña"},
        {"b", "Connexion", "Log in", "Iniciar sesión"},
        {"m", "Menu principal", "Main menu", "Menú principal"},
        {"s", "⚙️ Paramètres", "⚙️ Settings", "⚙️ Ajustes"},
        {"i", "📥 Importer", "📥 Import", "📥 Importar"},
        {"add", "+ Ajouter", "+ Add", "+ Añadir"},
        {"empty", "Aucun fichier ici !", "No files here !", "¡No hay archivos aquí!"},
        {"notes", "📝 Carnet de Notes", "📝 Gradebook", "📝 Cuaderno de notas"},
        {"create_account", "Créer un compte", "Create account", "Crear cuenta"},
        {"birth_year", "Année de naissance", "Birth year", "Año de nacimiento"},
        {"next", "Suivant", "Next", "Siguiente"},
        {"skip", "Passer", "Skip", "Omitir"},
        {"access", "Accéder à mon compte", "Access my account", "Acceder a mi cuenta"},
        {"logout", "Déconnexion", "Log out", "Cerrar sesión"},
        {"search", "🔍 Rechercher", "🔍 Search", "🔍 Buscar"},
        {"agenda", "📅 Agenda", "📅 Planner", "📅 Agenda"},
    };
    static constexpr Row subjects[] = {
        {"Maths", "Maths", "Math", "Matemáticas"},
        {"Français", "Français", "French", "Francés"},
        {"Anglais", "Anglais", "English", "Inglés"},
        {"Histoire", "Histoire", "History", "Historia"},
        {"Géographie", "Géographie", "Geography", "Geografía"},
        {"Techno", "Technologie", "Technology", "Tecnología"},
        {"Arts", "Arts Plastique", "Arts", "Arte"},
        {"Musique", "Musique", "Music", "Música"},
        {"Euro", "Euro", "Euro", "Euro"},
        {"Mentello", "Mentello", "Mentello", "Mentello"},
    };

    TextTable table;
    const QStringList languages = language_names();
    auto column = [](const Row& row, qsizetype language) {
        const char* texts[] = {row.french, row.english, row.spanish};
        return QString::fromUtf8(texts[language]);
    };
    for (qsizetype language = 0; language < languages.size(); ++language) {
        LanguageTexts& texts = table[languages[language]];
        for (const Row& row : entries)
            texts.entries.insert(QString::fromUtf8(row.key), column(row, language));
        for (const Row& row : subjects)
            texts.subjects.insert(QString::fromUtf8(row.key), column(row, language));
    }
    return table;
}

} // namespace plumaro
