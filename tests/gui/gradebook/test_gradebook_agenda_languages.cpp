// The gradebook and the agenda in English and in Spanish, with the program's translations loaded: the
// agenda's dates, due line and reminders worded in the language, the CSV export read back whatever the
// language it was written in, and every screen and window of both walked for French words left over.
#include <filesystem>
#include <memory>
#include <set>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

#include "agenda/agenda_days.h"
#include "agenda/calendar_file.h"
#include "screens/agenda/agenda_texts.h"
#include "screens/gradebook/grade_import.h"
#include "tests/gui/gradebook/gradebook_fixture.h"

using namespace plumaro;
using namespace plumaro::testing;

namespace {

// The translations of the gradebook and the agenda for one language, loaded for as long as it lives.
class Language {
public:
    // Picks the file plumaro_<code>.qm in the test translations folder, so "es" loads
    // plumaro_es.qm. A file that does not load fails the test by name, rather than letting the
    // French source texts pass for the language asked for.
    explicit Language(const QString& code) {
        if (!translator_.load(QStringLiteral(PLUMARO_TEST_TRANSLATIONS "/plumaro_") + code +
                              QStringLiteral(".qm")))
            fail_test(QStringLiteral("the %1 translations cannot be loaded").arg(code));
        // Qt asks the translator installed last first, and only texts looked up from now on use
        // it. Wordings and windows therefore have to be built after a Language, not before.
        QCoreApplication::installTranslator(&translator_);
    }
    // The application holds a bare pointer to translator_, so it is withdrawn before the member is
    // destroyed; from then on lookups fall back to whatever is still installed, or to the French
    // in the code.
    ~Language() { QCoreApplication::removeTranslator(&translator_); }
    // The application knows translator_ by its address, so an object of this class must stay where
    // it was built. Tests that load a language conditionally, or drop it early, hold it through a
    // unique_ptr instead.
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QTranslator translator_;
};

// Months count from 1: day(2026, 1, 6) is 6 January 2026.
agenda::Date day(int year, unsigned month, unsigned day_of_month) {
    return agenda::Date{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day_of_month)};
}

// The id is the subject followed by the text, whatever the due date and type. Two entries in one
// list therefore need a different subject or text to have different ids: "Maths" with "exercices 3
// et 4" and "Maths" with no text are distinct.
agenda::Entry entry(const std::string& subject, agenda::Date due, agenda::EntryType type,
                    const std::string& text) {
    agenda::Entry made;
    made.id = subject + text;
    made.subject = subject;
    made.due = due;
    made.type = type;
    made.text = text;
    return made;
}

// Grades of every shape: a coefficient, a title, a class average and a comment, a date that is no date.
std::string varied_notes() {
    // The second entry is written by hand to carry the optional fields. Its 7.5 out of 10 with a
    // coefficient of 0.5 is what the CSV test looks for as ";7,5;10;0,5;", so the two change
    // together. The dates mix the day-first form, the year-first form and the word "hier", and one
    // value is negative.
    return "[\n" + grade_json("05/03/2026", "15.0", 20, "Maths") + ",\n" +
           "  {\n    \"date\": \"06/03/2026\",\n    \"value\": 7.5,\n    \"scale\": 10,\n    \"subject\": "
           "\"Arts\",\n    \"coefficient\": 0.5,\n    \"title\": \"Dessin\",\n    \"class_average\": 6.25,\n"
           "    \"comment\": \"Très bien\"\n  },\n" +
           grade_json("hier", "12.0", 30, "Anglais") + ",\n" +
           grade_json("2026-03-07", "-1.5", 100, "Français") + "\n]";
}

// Words that only French has, as whole words, capitals aside. The subjects' stored names, the pupil's own
// texts and Mentello's replies stay French on purpose and are not looked at.
const QRegularExpression french_words(
    QStringLiteral(
        "\\b(moyenne|matière|matières|ajouter|enregistrer|devoirs?|contrôles?|semaines?|périodes?|"
        "graphique|exporter|importer|objectif|calculer|intitulé|appréciation|facultatif|supprimer|"
        "salle|emploi|rappel|année|aucune?|carnet|jour|début|coller|faire|modifier|"
        "simuler|cours|note|notes|lundi|mardi|mercredi|jeudi|vendredi|samedi|dimanche|janvier|"
        "février|mars|avril|juin|juillet|août|septembre|octobre|novembre|décembre|demain|"
        "aujourd'hui|retard|faits|passés|venir|toutes|choisir|fichier|erreur|veuillez|sur|tabulation)\\b"),
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);

// Every text a pupil can see or hear in the widget and below it.
void collect_texts(QWidget* root, QStringList& texts) {
    // findChildren goes down through all levels but leaves out the root itself, which is why it is
    // put at the front.
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Widgets that would stay hidden in the shown window are skipped, and that includes the
        // pages of a tab widget other than the current one: a caller has to select each page and
        // collect again. The root is read even when hidden.
        if (!widget->isVisibleTo(root->window()) && widget != root)
            continue;
        // Only a window has a title bar, so a title set on an inner widget is not something the
        // pupil sees.
        if (widget->isWindow())
            texts << widget->windowTitle();
        // Many of these are empty strings, which do no harm: none of the French words can match in
        // them.
        texts << widget->accessibleName() << widget->accessibleDescription() << widget->toolTip();
        if (auto* label = qobject_cast<QLabel*>(widget))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts << button->text();
        if (auto* line = qobject_cast<QLineEdit*>(widget))
            texts << line->placeholderText();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) // the due date's weekday and month
            texts << spin->text();
        // Every choice is read, not just the current one, so a French entry in a closed list is
        // found too.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        if (auto* view = qobject_cast<QAbstractItemView*>(widget);
            view != nullptr && view->model() != nullptr) {
            const QAbstractItemModel* model = view->model();
            // Headers are asked of the model and not of the header widget, so a column scrolled
            // out of sight is read as well.
            for (int column = 0; column < model->columnCount(); ++column)
                texts << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            // A std::function, because the lambda has to call itself through a name it captures by
            // reference. It starts from the invalid index, which stands for the root of the model.
            std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
                // At most 50 rows are read under each parent, which bounds the work on long lists:
                // of 200 rows, the first 50 are looked at.
                for (int row = 0; row < model->rowCount(parent) && row < 50; ++row)
                    for (int column = 0; column < model->columnCount(parent); ++column) {
                        const QModelIndex index = model->index(row, column, parent);
                        texts << index.data(Qt::DisplayRole).toString()
                              << index.data(Qt::AccessibleTextRole).toString()
                              << index.data(Qt::ToolTipRole).toString();
                        // Goes down into tree items. The descent ends where an index has no rows
                        // of its own, so a model that reported its rows again under each cell
                        // would never let it finish.
                        walk(index);
                    }
            };
            walk({});
        }
    }
}

// The texts with a French word in them, each with the word found.
QStringList french_left(const QStringList& texts, const std::set<QString>& kept) {
    QStringList found;
    for (const QString& text : texts) {
        // The names are cut from a copy, so the report still shows the text as it stood on the
        // screen.
        QString looked_at = text;
        for (const QString& name : kept) // the subjects' stored names stay as they are
            looked_at.replace(name, QString());
        // Only the first French word of a text is reported. With "Arts" kept, "Note Arts" is
        // searched as "Note " and reported with "Note", while "Notebook" passes because the words
        // match whole.
        if (const QRegularExpressionMatch match = french_words.match(looked_at); match.hasMatch())
            found << QStringLiteral("%1  <-  \"%2\"").arg(text, match.captured(0));
    }
    // The same label is collected from several screens; each pair of text and word is listed once.
    found.removeDuplicates();
    return found;
}

// Looks by object name among the top-level widgets first, then among the windows found below them.
// Only a visible window counts, since a closed one may still exist under the same name: the
// add-grade window is opened several times in one run. Finding none fails the test.
QWidget* shown_window(const char* name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String(name) && top->isVisible())
            return top;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* child : top->findChildren<QWidget*>(QLatin1String(name)))
            if (child->isWindow() && child->isVisible())
                return child;
    fail_test(QStringLiteral("no window %1").arg(QLatin1String(name)));
}

// Closes every visible window except the main one, which the next screens go on using. It is
// called between two windows because collect_texts on the main window also reaches its child
// windows, and because shown_window takes the first visible match for a name.
void close_secondary_windows() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<Plumaro*>(top) == nullptr)
            top->close();
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QWidget* child : top->findChildren<QWidget*>())
            if (child->isWindow() && child->isVisible())
                child->close();
    Gradebook::settle();
}

} // namespace

// Qt Test runs each private slot as one test. Each loads its own languages and lets them go before
// it returns, so no test depends on what another left installed.
class GradebookAgendaLanguagesTest : public QObject {
    Q_OBJECT

private slots:
    void agenda_dates_and_counts_in_each_language_and_french_untouched();
    void csv_export_read_back_in_every_language();
    void gradebook_and_agenda_screens_hold_no_french_in_english_and_spanish();
};

// Takes one fixed day and one fixed list through each language, comparing whole sentences so that
// plurals, word order and punctuation are all checked. Subjects and the pupil's texts stay as
// typed in every language: "Maths" and "exercices 3 et 4" appear unchanged in English and Spanish.
void GradebookAgendaLanguagesTest::agenda_dates_and_counts_in_each_language_and_french_untouched() {
    const agenda::Date tuesday = day(2026, 1, 6);
    // Seen from Tuesday 6 January: the presentation is due today, the homework and the "other"
    // entry tomorrow, the test on Thursday. That gives the counts 1, 2 and 1 of the due line, and
    // two reminder lines. The "other" entry has no text, so its line falls back on the name of its
    // type, as in "Histoire: Other".
    const std::vector<agenda::Entry> entries = {
        entry("Maths", day(2026, 1, 7), agenda::EntryType::homework, "exercices 3 et 4"),
        entry("Histoire", day(2026, 1, 7), agenda::EntryType::other, ""),
        entry("Anglais", day(2026, 1, 8), agenda::EntryType::test, "verbes"),
        entry("Maths", day(2026, 1, 6), agenda::EntryType::presentation, ""),
    };
    struct Case {
        QString code;
        QStringList dates; // 8 January, 1 August, 7 January of the next year
        QString due;
        QString summary;
        QString first_line;
        QString second_line;
        QString test_summary; // in a calendar file
    };
    // The empty code loads no translator and checks the French written in the code; "fr" expects
    // exactly the same texts from the translation file. A change to a French wording has to be
    // made in both cases.
    const Case cases[] = {
        {QString(),
         {QStringLiteral("jeudi 8 janvier"), QStringLiteral("samedi 1er août"),
          QStringLiteral("jeudi 7 janvier 2027")},
         QStringLiteral("1 devoir pour aujourd'hui · 2 devoirs pour demain · 1 contrôle jeudi"),
         QStringLiteral("Pour demain : 2 devoirs"),
         QStringLiteral("Maths : exercices 3 et 4"),
         QStringLiteral("Histoire : Autre"),
         QStringLiteral("SUMMARY:Contrôle de Anglais : verbes")},
        {QStringLiteral("fr"),
         {QStringLiteral("jeudi 8 janvier"), QStringLiteral("samedi 1er août"),
          QStringLiteral("jeudi 7 janvier 2027")},
         QStringLiteral("1 devoir pour aujourd'hui · 2 devoirs pour demain · 1 contrôle jeudi"),
         QStringLiteral("Pour demain : 2 devoirs"),
         QStringLiteral("Maths : exercices 3 et 4"),
         QStringLiteral("Histoire : Autre"),
         QStringLiteral("SUMMARY:Contrôle de Anglais : verbes")},
        {QStringLiteral("en"),
         {QStringLiteral("Thursday 8 January"), QStringLiteral("Saturday 1 August"),
          QStringLiteral("Thursday 7 January 2027")},
         QStringLiteral("1 assignment due today · 2 assignments due tomorrow · 1 test on Thursday"),
         QStringLiteral("For tomorrow: 2 assignments"),
         QStringLiteral("Maths: exercices 3 et 4"),
         QStringLiteral("Histoire: Other"),
         QStringLiteral("SUMMARY:Anglais test: verbes")},
        {QStringLiteral("es"),
         {QStringLiteral("jueves 8 de enero"), QStringLiteral("sábado 1 de agosto"),
          QStringLiteral("jueves 7 de enero de 2027")},
         QStringLiteral("1 tarea para hoy · 2 tareas para mañana · 1 examen el jueves"),
         QStringLiteral("Para mañana: 2 tareas"),
         QStringLiteral("Maths: exercices 3 et 4"),
         QStringLiteral("Histoire: Otro"),
         QStringLiteral("SUMMARY:Examen de Anglais: verbes")},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so one language is removed before the next is loaded.
        std::unique_ptr<Language> language = c.code.isEmpty() ? nullptr : std::make_unique<Language>(c.code);
        // Asked for again in each turn, once the translator is in place: the function takes no
        // language, so what it returns depends on what is installed at the call.
        const agenda::Wording wording = agenda_wording();
        // All three are told from 6 January 2026. The year appears only on the date that falls in
        // another year, 7 January 2027, and 1 August checks the French "1er", which the other
        // languages do not have.
        const QStringList dates = {
            QString::fromStdString(agenda::french_date(day(2026, 1, 8), tuesday, wording)),
            QString::fromStdString(agenda::french_date(day(2026, 8, 1), tuesday, wording)),
            QString::fromStdString(agenda::french_date(day(2027, 1, 7), tuesday, wording))};
        QCOMPARE(dates, c.dates);
        QCOMPARE(QString::fromStdString(agenda::due_line(entries, tuesday, wording)), c.due);
        const agenda::Reminder reminder = agenda::reminder_for(entries, tuesday, {}, wording);
        QCOMPARE(QString::fromStdString(reminder.summary), c.summary);
        // A failed QCOMPARE leaves the test here, so the two lines are indexed only when both
        // exist.
        QCOMPARE(reminder.lines.size(), 2u);
        QCOMPARE(QString::fromStdString(reminder.lines[0]), c.first_line);
        QCOMPARE(QString::fromStdString(reminder.lines[1]), c.second_line);
        agenda::Agenda planned;
        planned.entries = entries;
        agenda::ExportNames names;
        names.wording = wording;
        const QString ics = QString::fromStdString(agenda::write_calendar(planned, tuesday, names, "UTC"));
        QVERIFY2(ics.contains(c.test_summary), qPrintable(ics));
    }
    // A count of one in French, from the plural forms as from the French the code holds.
    for (const bool loaded : {false, true}) {
        // The first turn has no translator, the second loads the French file. One test due
        // tomorrow must give the singular "1 contrôle demain" both times, without the "pour" used
        // for homework.
        std::unique_ptr<Language> french =
            loaded ? std::make_unique<Language>(QStringLiteral("fr")) : nullptr;
        const std::vector<agenda::Entry> one_test = {
            entry("Maths", day(2026, 1, 7), agenda::EntryType::test, "")};
        QCOMPARE(QString::fromStdString(agenda::due_line(one_test, tuesday, agenda_wording())),
                 QStringLiteral("1 contrôle demain"));
    }
}

// Exports the same grades under each language, then imports every file under each of the three
// reading languages, nine round trips in all. A file written in one language must be recognised in
// another and give back the same grades.
void GradebookAgendaLanguagesTest::csv_export_read_back_in_every_language() {
    struct Case {
        QString code;
        std::size_t header; // the line of export_headers
    };
    const Case cases[] = {{QStringLiteral("en"), 1}, {QStringLiteral("es"), 2}, {QString(), 0}};
    for (const Case& c : cases) {
        std::unique_ptr<Language> language = c.code.isEmpty() ? nullptr : std::make_unique<Language>(c.code);
        // Built after the language is loaded, so that its window and its export work in that
        // language.
        Gradebook source(varied_notes());
        const std::filesystem::path csv = source.home.home() / "export.csv";
        // The answer to the save dialog is queued before the click that asks for it.
        source.home.platform.save_answers.push_back(QString::fromStdString(csv.string()));
        click(find<QPushButton>(source.window.get(), QStringLiteral("exportButton")));
        const std::string bytes = read_file(csv);
        // The file opens with the UTF-8 byte order mark, so the expected header starts with it
        // too.
        std::string header = "\xEF\xBB\xBF";
        // A semicolon goes before each column but the first, which leaves none at the end of the
        // line.
        for (std::size_t column = 0; column < gradebook::export_column_count; ++column)
            header += (column == 0 ? "" : ";") + std::string(gradebook::export_headers[c.header][column]);
        // The header is everything before the first carriage return.
        QCOMPARE(QString::fromStdString(bytes.substr(0, bytes.find('\r'))), QString::fromStdString(header));
        // The rest is the one form of every language: the decimal comma, the dates as saved.
        QVERIFY(bytes.find(";7,5;10;0,5;") != std::string::npos);

        // Read back with each language loaded: the same grades, saved in the same form.
        for (const QString& reader : {QStringLiteral("fr"), QStringLiteral("en"), QStringLiteral("es")}) {
            std::unique_ptr<Language> language_of_reader;
            // Only one translator is installed at a time. For a file written in English, the "fr"
            // turn drops English and loads French, and the "en" turn keeps what is there. For the
            // untranslated export there is nothing to drop.
            if (reader != c.code) {
                language.reset();
                language_of_reader = std::make_unique<Language>(reader);
            }
            // Reads the bytes directly first: own_export must be true whatever language is loaded,
            // before the same file goes through the window.
            const gradebook::ImportTable table = gradebook::read_csv(bytes);
            QVERIFY2(table.own_export, qPrintable(c.code + QStringLiteral(" read in ") + reader));
            Gradebook target;
            target.home.platform.file_answers.push_back(QString::fromStdString(csv.string()));
            click(find<QPushButton>(target.window.get(), QStringLiteral("importGradesSideButton")));
            Gradebook::settle();
            // The preview is taken from the children of the target's own window, as the source's
            // window is alive too. The list is checked first because last() must not be called on
            // an empty one.
            const auto previews = target.window->findChildren<QWidget*>(QStringLiteral("importGradesWindow"));
            QVERIFY(!previews.isEmpty());
            click(find<QPushButton>(previews.last(), QStringLiteral("importGradesButton")));
            Gradebook::settle();
            // Compared in memory, then as the saved files byte for byte. The entry dated "hier"
            // and the negative grade are part of both, so they have to survive the trip unchanged.
            QCOMPARE(target.window->notes_data, source.window->notes_data);
            QCOMPARE(read_file(target.notes_file()), read_file(source.notes_file()));
            // The reader's language goes before the writer's comes back, so the next turn starts
            // with the writer's alone.
            language_of_reader.reset();
            if (!c.code.isEmpty() && language == nullptr)
                language = std::make_unique<Language>(c.code);
        }
    }
}

// Walks both features as a pupil would, gathers all the texts into one list and searches it once
// at the end, so a failure names every French text left in that language and not just the first.
void GradebookAgendaLanguagesTest::gradebook_and_agenda_screens_hold_no_french_in_english_and_spanish() {
    for (const QString& code : {QStringLiteral("en"), QStringLiteral("es")}) {
        // Declared before the home and the window, hence destroyed after them: the translations
        // last as long as anything that shows text.
        const Language language(code);
        TestHome home;
        home.add_account("zoe", "secret");
        // The data is written before the login. The three grades with a real date fall on 5, 6 and
        // 7 March 2026, inside the third term below.
        write_file(home.user_dir("zoe") / "notes.json", varied_notes());
        write_file(
            home.user_dir("zoe") / "terms.json",
            "{\"kind\": \"trimesters\", \"terms\": [{\"name\": \"Trimestre 1\", \"start\": \"2025-09-01\", "
            "\"end\": \"2025-11-30\"}, {\"name\": \"Trimestre 2\", \"start\": \"2025-12-01\", \"end\": "
            "\"2026-03-01\"}, {\"name\": \"Trimestre 3\", \"start\": \"2026-03-02\", \"end\": "
            "\"2026-07-04\"}]}");
        // Thursday 5 March 2026: homework for tomorrow, a test on Tuesday, a past test, a lesson.
        write_file(
            home.user_dir("zoe") / "agenda.json",
            "{\"homework\": ["
            "{\"id\": \"h1\", \"subject\": \"Maths\", \"due\": \"2026-03-06\", \"type\": \"homework\", "
            "\"text\": \"p. 12\", \"done\": false},"
            "{\"id\": \"h2\", \"subject\": \"Anglais\", \"due\": \"2026-03-10\", \"type\": \"test\", "
            "\"text\": \"\", \"done\": false},"
            "{\"id\": \"h3\", \"subject\": \"Histoire\", \"due\": \"2026-03-02\", \"type\": \"test\", "
            "\"text\": \"\", \"done\": false},"
            "{\"id\": \"h4\", \"subject\": \"Arts\", \"due\": \"2026-03-04\", \"type\": \"presentation\", "
            "\"text\": \"\", \"done\": true}],"
            " \"lessons\": [{\"id\": \"l1\", \"day\": 1, \"start\": \"08:00\", \"end\": \"09:00\", "
            "\"subject\": \"Maths\", \"room\": \"B12\", \"weeks\": \"A\"}]}");
        home.platform.time = QTime(19, 0); // past the reminder's time: it is said at login
        auto window = home.start();
        // change_lang is given the language's own name, "Español" and not "es".
        window->change_lang(code == QLatin1String("en") ? QStringLiteral("English")
                                                        : QStringLiteral("Español"));
        log_in(*window, QStringLiteral("zoe"), QStringLiteral("secret"));
        Gradebook::settle();

        // Filled after the login from the subjects the window holds. These names are stored in
        // French and are cut from the texts before the search.
        std::set<QString> kept;
        for (const store::SubjectTile& tile : window->subjects_data)
            kept.insert(QString::fromStdString(tile.name));
        QStringList texts;
        // Settles first, so that a screen just opened is complete when its texts are read. The
        // texts add up from one call to the next.
        const auto look = [&](QWidget* root) {
            Gradebook::settle();
            collect_texts(root, texts);
        };
        look(window.get()); // the dashboard's due line
        window->show_gradebook();
        look(window.get());
        // Each row pairs an action with the object name of the window it opens. The simulation
        // uses the same window name as adding a grade, and the chart has no name because it is
        // read in the main window.
        for (const auto& [open, name] : std::vector<std::pair<std::function<void()>, const char*>>{
                 {[&] { window->add_grade_window(); }, "addGradeWindow"},
                 {[&] { window->simulate_grade_window(); }, "addGradeWindow"},
                 {[&] { window->open_goal_window(); }, "goalWindow"},
                 {[&] { window->open_terms_window(); }, "termsWindow"},
                 {[&] { window->show_progress_chart(); }, nullptr}}) {
            open();
            Gradebook::settle();
            look(name != nullptr ? shown_window(name) : window.get());
            close_secondary_windows();
        }
        // The import's preview, with a subject that matches no tile.
        const std::filesystem::path csv = home.home() / "releve.csv";
        // Both rows need a word from the preview: "Latin" has no tile, and "abs" is not a number.
        write_file(csv, "date;subject;grade;scale\n05/03/2026;Latin;12;20\n06/03/2026;Maths;abs;20\n");
        home.platform.file_answers.push_back(QString::fromStdString(csv.string()));
        // The loop above ended on the progress chart, so the gradebook is shown again before its
        // import button is looked for.
        window->show_gradebook();
        Gradebook::settle();
        click(find<QPushButton>(window.get(), QStringLiteral("importGradesSideButton")));
        look(shown_window("importGradesWindow"));
        close_secondary_windows();
        // A grade that cannot be saved, and the average.
        window->add_grade_window();
        Gradebook::settle();
        // The form is saved just as it opened, with nothing filled in. No look follows this click
        // or the one on the average: the dialogs recorded by the platform are added to the texts
        // at the end.
        click(find<QPushButton>(shown_window("addGradeWindow"), QStringLiteral("saveGradeButton")));
        close_secondary_windows();
        click(find<QPushButton>(window.get(), QStringLiteral("averageButton")));

        window->show_agenda();
        for (int page = 0; page < 3; ++page) {
            // Hidden pages are skipped by collect_texts, so each of the three tabs is made current
            // before it is read.
            find<QTabWidget>(window.get(), QStringLiteral("agendaTabs"))->setCurrentIndex(page);
            look(window.get());
        }
        window->open_homework_window();
        look(shown_window("homeworkWindow"));
        close_secondary_windows();
        // Opened once without an id and once with that of the test in agenda.json, since a new
        // entry and an existing one may be worded differently.
        window->open_homework_window("h2");
        look(shown_window("homeworkWindow"));
        close_secondary_windows();
        window->open_lesson_window("l1");
        look(shown_window("lessonWindow"));
        close_secondary_windows();
        // A calendar file's preview.
        home.platform.files_answers.push_back(
            QStringList{QStringLiteral(PLUMARO_ICS_FIXTURES "/school_week.ics")});
        window->show_agenda();
        Gradebook::settle();
        click(find<QPushButton>(window.get(), QStringLiteral("importCalendarButton")));
        look(shown_window("calendarImportWindow"));
        close_secondary_windows();

        // Dialogs and notifications go through the test platform and are not widgets to walk, so
        // their words are taken from its records.
        for (const ShownDialog& dialog : home.platform.dialogs)
            texts << dialog.title << dialog.text;
        for (const auto& notification : home.platform.notifications)
            texts << notification.summary << notification.body;
        // Without this, a reminder that never came would count as a reminder with no French in it.
        QVERIFY2(!home.platform.notifications.empty(), "no reminder was said");
        const QStringList french = french_left(texts, kept);
        // The message gives the language, then one text per line with the word that betrayed it.
        QVERIFY2(french.isEmpty(), qPrintable(code + QStringLiteral(":\n") + french.join(QLatin1Char('\n'))));
    }
}

// Supplies the program's main for this test class. The .moc include after it is needed because a
// class with Q_OBJECT is declared in a .cpp file.
PLUMARO_GUI_TEST_MAIN(GradebookAgendaLanguagesTest)
#include "test_gradebook_agenda_languages.moc"
