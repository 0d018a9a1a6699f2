#include "app/language.h"

#include <map>
#include <memory>

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace plumaro::language {

namespace {

struct Language {
    const char* name;
    const char* code;
    QLocale::Language locale;
    QLocale::Country country;
    bool toolkit; // the toolkit's own translation is installed (its source texts are English)
};

constexpr Language languages[] = {
    {"Français", "fr", QLocale::French, QLocale::France, true},
    {"English", "en", QLocale::English, QLocale::UnitedStates, false},
    {"Español", "es", QLocale::Spanish, QLocale::Spain, true},
};

const Language& find(const QString& language_name) {
    for (const Language& language : languages)
        if (language_name == QString::fromUtf8(language.name))
            return language;
    return languages[0];
}

// Plumaro's translation of one language, loaded once from the program's resources.
const QTranslator& own_translation(const Language& language) {
    static std::map<const Language*, std::unique_ptr<QTranslator>> loaded;
    auto& translator = loaded[&language];
    if (!translator) {
        translator = std::make_unique<QTranslator>();
        (void)translator->load(
            QStringLiteral(":/i18n/plumaro_%1.qm").arg(QString::fromLatin1(language.code)));
    }
    return *translator;
}

struct Installed {
    QPointer<QTranslator> own;
    QPointer<QTranslator> toolkit;
    QString name = QStringLiteral("Français");
};

Installed& installed() {
    static Installed state;
    return state;
}

} // namespace

QString code(const QString& language_name) {
    for (const Language& language : languages)
        if (language_name == QString::fromUtf8(language.name))
            return QString::fromLatin1(language.code);
    return {};
}

void use(const QString& language_name) {
    const Language& language = find(language_name);
    Installed& state = installed();
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr)
        return;
    // Already in use (a new window starts in the language the start chose): nothing to load again.
    if (state.own != nullptr && state.name == QString::fromUtf8(language.name))
        return;
    // The new translations go in before the old ones come out, so that widgets rebuilt on the change see
    // only the new language.
    auto* own = new QTranslator(application);
    (void)own->load(QStringLiteral(":/i18n/plumaro_%1.qm").arg(QString::fromLatin1(language.code)));
    QTranslator* toolkit = nullptr;
    if (language.toolkit) {
        toolkit = new QTranslator(application);
        if (!toolkit->load(QLocale(language.locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete toolkit;
            toolkit = nullptr;
        }
    }
    for (QTranslator* old : {state.own.data(), state.toolkit.data()})
        if (old != nullptr) {
            QCoreApplication::removeTranslator(old);
            old->deleteLater();
        }
    if (toolkit != nullptr)
        QCoreApplication::installTranslator(toolkit);
    QCoreApplication::installTranslator(own);
    // Numbers written with %Ln and QLocale() follow the language.
    QLocale::setDefault(QLocale(language.locale, language.country));
    state.own = own;
    state.toolkit = toolkit;
    state.name = QString::fromUtf8(language.name);
}

QString in_use() {
    return installed().name;
}

QString translate(const QString& language_name, const char* context, const char* source,
                  const char* disambiguation, int n) {
    const QString found = own_translation(find(language_name)).translate(context, source, disambiguation, n);
    if (!found.isNull())
        return found;
    QString text = QString::fromUtf8(source);
    if (n >= 0)
        text.replace(QStringLiteral("%n"), QString::number(n));
    return text;
}

} // namespace plumaro::language
