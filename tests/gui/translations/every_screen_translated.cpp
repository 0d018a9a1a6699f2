// Walks every screen and secondary window in English and in Spanish and reads what a pupil sees or hears
// there: labels, buttons, placeholders, drop-down entries, window titles, tooltips, accessible names and
// descriptions, and the messages of the dialogs the walk brings up. None may hold a French word, except
// Mentello's transcript (the assistant speaks French), the stored names of subjects and the pupil's own
// names of files and folders.
//
// A new screen or window is one more row in `steps` below. The screens of `screens_translated_elsewhere`
// still show French: they are walked all the same, and the walk fails once one of them shows none, so
// that it leaves the list.
#include <functional>
#include <set>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

#include "screens/agenda/agenda_screen.h"
#include "store/records.h"
#include "tests/gui/support/fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// Areas whose texts are not translated yet.
const std::set<QString> screens_translated_elsewhere = {};

// Words that only French writes (neither English nor Spanish has them), letters only French uses, and
// French quotation marks (Spanish writes «así», French « ainsi »).
const QStringList french_words = {
    "vous",        "votre",       "vos",         "les",       "des",         "une",        "est",
    "sont",        "pas",         "avec",        "pour",      "dans",        "sur",        "et",
    "du",          "au",          "aux",         "cette",     "ici",         "fichier",    "fichiers",
    "dossier",     "dossiers",    "matière",     "matières",  "moyenne",     "ouvrir",     "supprimer",
    "annuler",     "fermer",      "enregistrer", "importer",  "rechercher",  "paramètres", "retour",
    "ajouter",     "déplacer",    "renommer",    "corbeille", "sauvegarder", "restaurer",  "compte",
    "utilisateur", "connexion",   "déconnexion", "nouveau",   "nouvelle",    "aucun",      "aucune",
    "été",         "être",        "trier",       "taille",    "effacer",     "oui",        "erreur",
    "suivant",     "passer",      "semaine",     "devoirs",   "carnet",      "mot",        "passe",
    "matin",       "aujourd'hui", "demain",      "ajoutée",   "choisissez",  "veuillez",   "créer",
    "année"};
// The letter é is left out because Spanish writes it too, so a word such as "créer" is caught only
// through its entry in french_words. The quotation marks count only with a space on their inner
// side: "« ainsi »" matches and "«así»" does not.
const QRegularExpression french_letters(QStringLiteral("[èêàâçùûôîëïœÈÊÀÂÇÙÛÔÎŒ]|«\\s|\\s»"));

// Texts that are the pupil's or the subjects' own, and the language names of the login screen.
const QStringList own_texts = {"Français",   "English",   "Español",   "Plumaro v1.3.2", "zoe",
                               "devoir.pdf", "frise.png", "carte.txt", "Chapitre 3",     "releve.csv",
                               "Histoire",   "Maths",     "Anglais",   "Géographie",     "Techno",
                               "Musique",    "Physique",  "Mentello"};

// Turns markup into the words a reader sees. Without this step, tag and attribute names would be
// scanned as words, and an entity would hide its letter: "<b>Cr&eacute;er</b>" has to become
// "Créer" before french_words can match it.
QString plain(const QString& text) {
    // Text without markup is returned as it stands, so its line breaks and spacing are not run
    // through the HTML parser.
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The French found in one text, or nothing.
QString french_in(QString text) {
    // Mentello's replies, said to screen readers too.
    if (text.section(QStringLiteral(": "), 1).startsWith(QStringLiteral("Mentello: ")))
        return {};
    // This has to come before both searches: "Français" alone holds a ç and would be reported
    // wherever the language is named. The replacement works on any part of the text and respects
    // case. Putting "x" there instead of nothing keeps the words on either side from joining into
    // a new one.
    for (const QString& own : own_texts)
        text.replace(own, QStringLiteral("x"));
    // One such letter is enough, so the result here is the letter or mark itself, not the word
    // around it.
    if (const auto letter = french_letters.match(text); letter.hasMatch())
        return letter.captured();
    // With the Unicode option \w takes accented letters; without it "matière" would break into
    // "mati" and "re" and match nothing. The apostrophe belongs to the class so that "aujourd'hui"
    // stays one word, as it is listed.
    static const QRegularExpression word(QStringLiteral("[\\w'’]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    for (auto words = word.globalMatch(text); words.hasNext();) {
        // french_words is in lower case, so "Ouvrir" on a button is looked up as "ouvrir". Whole
        // words are compared, which is why "est" is not found inside "test".
        const QString found = words.next().captured().toLower();
        if (french_words.contains(found))
            return found;
    }
    // An empty string means no French, and the caller tests for exactly that.
    return {};
}

// Every text shown in the visible windows, with where it comes from.
QStringList visible_texts() {
    // Each entry has the form "where: text". french_in cuts at the first ": " to recognise
    // Mentello's replies, so a new kind of entry must keep this form and have no ": " within its
    // first part.
    QStringList texts;
    const auto add = [&texts](const QString& where, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts << where + QStringLiteral(": ") + plain(text);
    };
    // Qt also lists top-level widgets that are hidden, such as windows closed but not destroyed,
    // and these are passed over.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        add(QStringLiteral("window title"), top->windowTitle());
        // findChildren goes through all levels but leaves out the window itself, so it is put in
        // front to have its own tooltip and accessible texts read as well.
        QList<QWidget*> widgets = top->findChildren<QWidget*>();
        widgets.prepend(top);
        for (QWidget* widget : widgets) {
            // A visible window can hold hidden parts, such as a page that is not the current one.
            // Their texts are not on show at this step.
            if (widget != top && !widget->isVisibleTo(top))
                continue;
            // Mentello's transcript is the assistant's French on purpose.
            if (qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                qobject_cast<QTextEdit*>(widget) != nullptr)
                continue;
            // The object name tells where a text was found, with the class name standing in when
            // there is none. It becomes part of the entry and so is scanned along with the text.
            const QString name = widget->objectName().isEmpty()
                                     ? QString::fromLatin1(widget->metaObject()->className())
                                     : widget->objectName();
            add(name + QStringLiteral(" tooltip"), widget->toolTip());
            add(name + QStringLiteral(" accessible name"), widget->accessibleName());
            add(name + QStringLiteral(" accessible description"), widget->accessibleDescription());
            // These casts are independent of each other: each gives null for a widget of another
            // kind, and a widget contributes whatever its kinds have to show.
            if (auto* label = qobject_cast<QLabel*>(widget))
                add(name, label->text());
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                add(name, button->text());
            // Only the placeholder is read. What stands in the field was typed by the walk itself,
            // for instance "devoir" in the search.
            if (auto* field = qobject_cast<QLineEdit*>(widget))
                add(name + QStringLiteral(" placeholder"), field->placeholderText());
            if (auto* box = qobject_cast<QGroupBox*>(widget))
                add(name, box->title());
            // The entries come from the combo box itself, so the drop-down does not have to be
            // open.
            if (auto* menu = qobject_cast<QComboBox*>(widget))
                for (int i = 0; i < menu->count(); ++i)
                    add(name + QStringLiteral(" entry"), menu->itemText(i));
            // Tab captions are painted by the bar and are not labels of their own, so the search
            // for QLabel would miss them. The same goes for the header sections below.
            if (auto* tabs = qobject_cast<QTabBar*>(widget))
                for (int i = 0; i < tabs->count(); ++i)
                    add(name + QStringLiteral(" tab"), tabs->tabText(i));
            // A header view has no model until one is set, and the texts are asked of the model,
            // hence the test before the loop.
            if (auto* header = qobject_cast<QHeaderView*>(widget);
                header != nullptr && header->model() != nullptr)
                for (int i = 0; i < header->count(); ++i)
                    add(name + QStringLiteral(" header"),
                        header->model()->headerData(i, header->orientation()).toString());
        }
    }
    return texts;
}

// Closes whatever earlier steps left open, apart from the main window, so that its texts are not
// read again under the next step's name. topLevelWidgets returns a list of its own, which stays
// valid while windows close.
void close_secondary_windows(Plumaro& window) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top != &window && top->isVisible())
            top->close();
}

// One stop of the walk. `show` brings the screen up from the state the step before left, so moving
// a step can change what the later ones find.
struct Step {
    const char* name;
    const char* area; // the screens' folder whose texts it shows
    std::function<void()> show;
};

} // namespace

class EveryScreenTranslated : public QObject {
    Q_OBJECT

private slots:
    void no_french_left_data();
    void no_french_left();
};

// Qt Test runs no_french_left once for each row added here. French has no row, since there the
// words searched for are the right ones.
void EveryScreenTranslated::no_french_left_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("Español") << QStringLiteral("Español");
}

// Each language gets a new home and window, then goes through all the steps on that one window.
// What is found is collected and judged only at the end, so a single run lists every screen that
// needs work.
void EveryScreenTranslated::no_french_left() {
    QFETCH(QString, language);
    TestHome home;
    home.add_account("zoe", "secret");
    auto window = home.start();
    // Chosen before the first step, so that the login screen is already read in the language under
    // test.
    window->change_lang(language);
    const auto histoire = home.user_dir("zoe") / "Histoire";

    // The order matters: "sign-up with empty fields" clicks a button of the screen opened just
    // before, and "import" needs a file written by "dashboard". The actions capture local
    // variables by reference, so they may run only within this function.
    const std::vector<Step> steps = {
        {"login", "accounts", [] {}},
        {"wrong password", "accounts",
         [&] { log_in(*window, QStringLiteral("zoe"), QStringLiteral("wrong")); }},
        {"sign-up", "accounts", [&] { window->show_create_account(); }},
        {"sign-up with empty fields", "accounts",
         [&] { click(find<QPushButton>(window.get(), QStringLiteral("createAccountButton"))); }},
        {"tutorial-1", "accounts",
         [&] {
             // tutorial_page counts from 0: step "tutorial-1" sets 0 and "tutorial-3" sets 2.
             window->tutorial_page = 0;
             window->show_tutorial_page();
         }},
        {"tutorial-3", "accounts",
         [&] {
             window->tutorial_page = 2;
             window->show_tutorial_page();
         }},
        {"dashboard", "workspace",
         [&] {
             // Back from the tutorial to the login, this time with the right password. The files
             // serve later steps: "import" picks frise.png, "move" looks for devoir.pdf and
             // "chapter" opens Chapitre 3. Their names are in own_texts.
             window->show_login();
             log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
             write_file(histoire / "devoir.pdf", "%PDF");
             write_file(histoire / "frise.png", "png");
             write_file(histoire / "Chapitre 3" / "carte.txt", "carte");
         }},
        {"settings", "workspace", [&] { window->show_settings(); }},
        {"delete question", "workspace",
         [&] {
             // The answer has to be queued before the click that asks the question. It is no, so
             // the question is raised and read while the walk can go on with the same account.
             home.platform.yes_no_answers.push_back(false);
             // The button is looked for in the windows other than the main one, which the
             // "settings" step left open; that is why this step does not begin by closing them.
             for (QWidget* top : QApplication::topLevelWidgets())
                 if (top != window.get() && top->isVisible())
                     if (auto* remove = top->findChild<QPushButton*>(QStringLiteral("deleteButton")))
                         click(remove);
         }},
        {"import", "workspace",
         [&] {
             close_secondary_windows(*window);
             // Queued before the import, which takes it as the file the pupil picked.
             home.platform.file_answers.push_back(QString::fromStdString((histoire / "frise.png").string()));
             window->import_file();
         }},
        {"subject", "workspace",
         [&] {
             close_secondary_windows(*window);
             window->open_subject("Histoire");
         }},
        {"subject-empty", "workspace", [&] { window->open_subject("Maths"); }},
        {"chapter", "workspace", [&] { window->open_chapter("Histoire", "Chapitre 3"); }},
        {"move", "workspace",
         [&] {
             // The step before shows a chapter, while devoir.pdf lies directly in the subject
             // folder, so the subject is opened again.
             window->open_subject("Histoire");
             QCoreApplication::processEvents(); // the rows in view are made once the list is laid out
             // The rows share one object name, so the right one is told by its entryName property.
             for (QWidget* row : window->findChildren<QWidget*>(QStringLiteral("entryRow")))
                 if (row->isVisible() &&
                     row->property("entryName").toString() == QStringLiteral("devoir.pdf"))
                     row->findChild<QPushButton*>(QStringLiteral("moveButton"))->click();
         }},
        {"search", "workspace",
         [&] {
             close_secondary_windows(*window);
             window->show_search();
             if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("searchEdit")))
                 QTest::keyClicks(field, QStringLiteral("devoir"));
         }},
        {"search without result", "workspace",
         [&] {
             // Typed after the "devoir" of the step before, which makes "devoirzzz", a name that
             // no file written here has.
             if (auto* field = window->findChild<QLineEdit*>(QStringLiteral("searchEdit")))
                 QTest::keyClicks(field, QStringLiteral("zzz"));
         }},
        {"chat", "assistant",
         [&] {
             window->open_bot();
             // The reply to this may be in French: text edits are skipped by visible_texts, and an
             // entry whose text starts with "Mentello: " is let through by french_in.
             if (window->entry_bot) {
                 QTest::keyClicks(window->entry_bot, QStringLiteral("2+2"));
                 press_enter(window->entry_bot);
             }
         }},
        {"gradebook", "gradebook",
         [&] {
             // Grades are put straight into notes_data and saved before the screen is shown, so
             // the gradebook and the steps after it have something to display. They cover two
             // subjects, with one mark out of 10 instead of 20.
             window->notes_data = {{"05/03/2026", 15.0, 20, "Maths"},
                                   {"06/03/2026", 12.5, 20, "Anglais"},
                                   {"09/03/2026", 7.0, 10, "Maths"}};
             window->save_user_notes();
             window->show_gradebook();
         }},
        {"add-grade", "gradebook", [&] { window->add_grade_window(); }},
        {"goal", "gradebook",
         [&] {
             close_secondary_windows(*window);
             window->open_goal_window();
         }},
        {"chart", "gradebook",
         [&] {
             close_secondary_windows(*window);
             window->show_progress_chart();
         }},
        {"terms", "gradebook",
         [&] {
             close_secondary_windows(*window);
             window->show_gradebook();
             window->open_terms_window();
         }},
        {"import-grades", "gradebook",
         [&] {
             close_secondary_windows(*window);
             // A small file with a header line and one grade. Its subject, Physique, and its name,
             // releve.csv, are both in own_texts, so neither counts as French left behind.
             const std::filesystem::path csv = home.home() / "releve.csv";
             write_file(csv, "Date;Discipline;Note\n05/03/2026;Physique;12\n");
             home.platform.file_answers.push_back(QString::fromStdString(csv.string()));
             window->import_grades();
         }},
        {"simulate-grade", "gradebook",
         [&] {
             close_secondary_windows(*window);
             window->show_gradebook();
             window->simulate_grade_window();
         }},
        {"agenda", "agenda",
         [&] {
             close_secondary_windows(*window);
             window->show_agenda();
         }},
        {"homework-window", "agenda", [&] { window->open_homework_window(); }},
        {"lesson-window", "agenda",
         [&] {
             close_secondary_windows(*window);
             window->open_lesson_window();
         }},
        {"timetable", "agenda",
         [&] {
             close_secondary_windows(*window);
             agenda_screen::show_agenda_page(*window, 1);
         }},
        {"back on the dashboard", "workspace",
         [&] {
             close_secondary_windows(*window);
             window->show_dashboard();
         }},
    };

    QStringList problems;
    for (const Step& step : steps) {
        // Emptied before each step, so that a message is reported under the step that raised it.
        home.platform.dialogs.clear();
        home.platform.notifications.clear();
        step.show();
        // Lets queued work such as layouts run, so that the texts are read from the finished
        // screen.
        QCoreApplication::processEvents();
        QStringList texts = visible_texts();
        // These dialogs are recorded by the test platform and are not found among the widgets, so
        // they are added by hand in the same "where: text" form. The notifications follow in the
        // same way.
        for (const ShownDialog& dialog : home.platform.dialogs)
            texts << QStringLiteral("dialog: ") + dialog.title << QStringLiteral("dialog: ") + dialog.text;
        for (const auto& notification : home.platform.notifications)
            texts << QStringLiteral("notification: ") + notification.summary
                  << QStringLiteral("notification: ") + notification.body;
        // One line for each text at fault, naming only the first French found in it; others in the
        // same text may show up once that one is gone.
        QStringList french;
        for (const QString& text : texts)
            if (const QString found = french_in(text); !found.isEmpty())
                french << QStringLiteral("  «%1» in %2").arg(found, text);
        // The test is made step by step, not for the area as a whole: for a listed area, a single
        // step without French is a problem. With the list empty, every step must show none.
        const bool elsewhere = screens_translated_elsewhere.count(QString::fromLatin1(step.area)) > 0;
        if (elsewhere && french.isEmpty())
            problems << QStringLiteral("%1 (%2) shows no French any more: take “%2” out of "
                                       "screens_translated_elsewhere")
                            .arg(QString::fromLatin1(step.name), QString::fromLatin1(step.area));
        else if (!elsewhere && !french.isEmpty())
            problems << QStringLiteral("%1:").arg(QString::fromLatin1(step.name)) << french;
    }
    // Printed first because QVERIFY2 leaves the function on failure with nothing but its fixed
    // message. noquote keeps the accents and quotation marks readable.
    for (const QString& problem : problems)
        qInfo().noquote() << problem;
    QVERIFY2(problems.isEmpty(), "French is left on the screens listed above");
}

PLUMARO_GUI_TEST_MAIN(EveryScreenTranslated)
#include "every_screen_translated.moc"
