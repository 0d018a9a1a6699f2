// The language chosen on the login screen: Plumaro's translation, the toolkit's own, plural forms, the
// text table, and numbers and dates as the pupil reads them.
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/language.h"
#include "app/texts.h"
#include "screens/workspace/entry_order.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

// The language in use is shared by the whole process, so every test here changes it for the next
// one. Functions ending in _data supply the rows for the test of the same name.
class LanguageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each row, even a failed one.
    // table_is_the_same_in_every_language relies on it to start in French.
    void cleanup() { language::use(QStringLiteral("Français")); }
    void toolkit_texts_follow_the_language_data();
    void toolkit_texts_follow_the_language();
    void plural_forms_data();
    void plural_forms();
    void sizes_and_dates_data();
    void sizes_and_dates();
    void choosing_a_language_switches_the_screens_and_back();
    void table_is_the_same_in_every_language();
};

// The two expected words come from different translations: "Cancel" from the toolkit's, "Oui" from
// Plumaro's own. A row passes only if both follow the language.
void LanguageTest::toolkit_texts_follow_the_language_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("yes");
    QTest::newRow("Français") << QStringLiteral("Français") << QStringLiteral("Annuler")
                              << QStringLiteral("Oui");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Cancel")
                             << QStringLiteral("Yes");
    QTest::newRow("Español") << QStringLiteral("Español") << QStringLiteral("Cancelar")
                             << QStringLiteral("Sí");
}

// Qt's standard buttons speak the language chosen: French as always, none of it in English.
void LanguageTest::toolkit_texts_follow_the_language() {
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, yes);
    // Spanish goes first so that the row tested replaces another language. Otherwise the French
    // row could pass without any switch, as cleanup leaves French in use.
    language::use(QStringLiteral("Español"));
    language::use(language);
    // QPlatformTheme is the context under which Qt keeps the texts of its standard buttons; its
    // source texts are English.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
    // Plumaro's source texts are French, so the key is "Oui" in every language and the French row
    // expects it back unchanged.
    QCOMPARE(QCoreApplication::translate("plumaro::Plumaro", "Oui"), yes);
    QCOMPARE(language::in_use(), language);
}

// 1 and 2 tell singular from plural, while 12345 shows the thousands separator: a narrow no-break
// space (U+202F) in French, a comma in English.
void LanguageTest::plural_forms_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("found");
    QTest::newRow("fr 1") << QStringLiteral("Français") << 1 << QStringLiteral("1 fichier trouvé");
    QTest::newRow("fr 2") << QStringLiteral("Français") << 2 << QStringLiteral("2 fichiers trouvés");
    QTest::newRow("fr 12345") << QStringLiteral("Français") << 12345
                              << QStringLiteral("12\u202f345 fichiers trouvés");
    QTest::newRow("en 1") << QStringLiteral("English") << 1 << QStringLiteral("1 file found");
    QTest::newRow("en 12345") << QStringLiteral("English") << 12345 << QStringLiteral("12,345 files found");
    QTest::newRow("es 1") << QStringLiteral("Español") << 1 << QStringLiteral("1 archivo encontrado");
    QTest::newRow("es 2") << QStringLiteral("Español") << 2 << QStringLiteral("2 archivos encontrados");
}

void LanguageTest::plural_forms() {
    QFETCH(QString, language);
    QFETCH(int, count);
    QFETCH(QString, found);
    language::use(language);
    // %Ln stands for the count written with the default locale, so language::use has to set that
    // locale as well as the translations. The source text holds both forms, "fichier(s)", so even
    // French needs a translation to read "1 fichier trouvé".
    QCOMPARE(QCoreApplication::translate("plumaro::Plumaro", "%Ln fichier(s) trouvé(s)", nullptr, count),
             found);
}

// The rows differ in the decimal sign, the unit and the words for the two days; the time is
// written 18:05 in all three.
void LanguageTest::sizes_and_dates_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("yesterday");
    QTest::newRow("Français") << QStringLiteral("Français") << QStringLiteral("1,5 Mo")
                              << QStringLiteral("aujourd'hui 18:05") << QStringLiteral("hier 18:05");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("1.5 MB")
                             << QStringLiteral("today 18:05") << QStringLiteral("yesterday 18:05");
    QTest::newRow("Español") << QStringLiteral("Español") << QStringLiteral("1,5 MB")
                             << QStringLiteral("hoy 18:05") << QStringLiteral("ayer 18:05");
}

// Stored dates stay DD/MM/YYYY in every language.
void LanguageTest::sizes_and_dates() {
    QFETCH(QString, language);
    QFETCH(QString, size);
    QFETCH(QString, today);
    QFETCH(QString, yesterday);
    language::use(language);
    // Units go by thousands: 1,500,000 / 1,000,000 gives 1.5, where steps of 1024 would give about
    // 1.4.
    QCOMPARE(workspace::size_text(1'500'000), size);
    // The current day is passed to date_text as an argument, so the result does not depend on when
    // the test runs.
    const QDate day(2026, 3, 5);
    // Built in local time, so that 18:05 comes back as 18:05 whatever the time zone of the
    // machine.
    const auto at = [](const QDate& date) { return QDateTime(date, QTime(18, 5)).toSecsSinceEpoch(); };
    QCOMPARE(workspace::date_text(at(day), day), today);
    QCOMPARE(workspace::date_text(at(day.addDays(-1)), day), yesterday);
    // Nine days before 5 March 2026 is 24 February, as February has 28 days that year. This far
    // back no word is used, so one expected text serves every language.
    QCOMPARE(workspace::date_text(at(day.addDays(-9)), day), QStringLiteral("24/02/2026"));
}

// The login screen's choice reaches the screens built after it and a window already open; choosing French
// again gives back exactly the French texts.
void LanguageTest::choosing_a_language_switches_the_screens_and_back() {
    TestHome home;
    home.add_account("zoe", "secret");
    auto window = home.start();
    window->change_lang(QStringLiteral("English"));
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("wrong"));
    // back() is the latest dialog, the one raised by the login just refused.
    QCOMPARE(home.platform.dialogs.back().title, QStringLiteral("Error"));
    QCOMPARE(home.platform.dialogs.back().text, QStringLiteral("Wrong username or password!"));
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    window->show_settings();
    window->show_search();
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("searchHeading"))->text(), QStringLiteral("Search"));
    QCOMPARE(find<QLineEdit>(window.get(), QStringLiteral("searchEdit"))->placeholderText(),
             QStringLiteral("File name"));

    // Leaves the search, then the account, through the buttons a pupil would use, because the
    // language is chosen on the login screen.
    click(find<QPushButton>(window.get(), QStringLiteral("backButton")));
    click(find<QPushButton>(window.get(), QStringLiteral("logoutButton")));
    window->change_lang(QStringLiteral("Français"));
    // Checks that the toolkit's texts went back as well, before Plumaro's own are compared below.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("wrong"));
    QCOMPARE(home.platform.dialogs.back().title, QStringLiteral("Erreur"));
    QCOMPARE(home.platform.dialogs.back().text,
             QStringLiteral("Nom d'utilisateur ou mot de passe incorrect!"));
    log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
    window->show_search();
    QCOMPARE(find<QLabel>(window.get(), QStringLiteral("searchHeading"))->text(),
             QStringLiteral("Rechercher"));
}

// The table is built from the translations whatever language is in use when it is built.
void LanguageTest::table_is_the_same_in_every_language() {
    // French is in use at this point, and no call sets it here: cleanup did so after the test
    // before.
    const TextTable in_french = build_text_table();
    language::use(QStringLiteral("Español"));
    const TextTable in_spanish = build_text_table();
    // value() gives an empty table for an unknown language, so two tables that both lack one would
    // compare equal. The fixed texts checked after the loop show that the tables are really
    // filled.
    for (const QString& language : language_names()) {
        QCOMPARE(in_spanish.value(language).entries, in_french.value(language).entries);
        QCOMPARE(in_spanish.value(language).subjects, in_french.value(language).subjects);
    }
    QCOMPARE(in_french.value(QStringLiteral("English")).entries.value(QStringLiteral("empty")),
             QStringLiteral("No files here !"));
    // Subjects are looked up by their stored French name, here "Techno", whatever the language.
    QCOMPARE(in_french.value(QStringLiteral("Español")).subjects.value(QStringLiteral("Techno")),
             QStringLiteral("Tecnología"));
    // The French table is not a plain copy of the stored names: "Arts" is shown as "Arts
    // Plastique".
    QCOMPARE(in_french.value(QStringLiteral("Français")).subjects.value(QStringLiteral("Arts")),
             QStringLiteral("Arts Plastique"));
}

PLUMARO_GUI_TEST_MAIN(LanguageTest)
#include "test_language.moc"
