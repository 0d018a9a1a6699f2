// "Importer un calendrier": the file read (with its limits), a preview listing what will be added, each
// line with its subject (the pupil picks one, or a new tile, where none matched), then one merged save.
// "Exporter le calendrier": the agenda written as an .ics file where the pupil chooses.
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "agenda/agenda_days.h"
#include "app/Plumaro.h"
#include "app/accessibility.h"
#include "app/counted_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/program_modules.h"
#include "app/screen_reader.h"
#include "app/texts.h"
#include "app/theme.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_session.h"
#include "screens/agenda/agenda_texts.h"
#include "screens/agenda/calendar_module.h"
#include "store/atomic_file.h"
#include "store/merge.h"
#include "store/names.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/user_files.h"

namespace plumaro::agenda_screen {

namespace {

// Brings calendar files into the agenda and writes the agenda out as one. An import runs from the
// chosen file through the calendar module to a plan, then to a preview window whose rows, subject
// menu and confirm button share one list of chosen subjects. Nothing is stored until confirmation,
// which first saves the new subject tiles and then sends the checked rows through a single save().
// The export takes the session's agenda, has the module turn it into text and writes that
// atomically. Both directions reach libical only through the function table that
// calendar_files_module() loads on first use.
constexpr QSize preview_size{760, 560};
// Kept in a second data role of the menu line. The ordinary lines have no value there, which reads
// as 0, so any non-zero number tells them apart.
constexpr int new_tile_choice = -2; // the subject menu's "new subject" line
const char* const new_tile_colour = "#1ba1e2";

// Pairs each stored subject name with the names it may go by: the stored one first, then its
// display name in each program language that has one. A calendar written in another of those
// languages can then still be matched to the pupil's tile.
std::vector<agenda::SubjectName> subject_names(Plumaro& app) {
    std::vector<agenda::SubjectName> names;
    for (const store::SubjectTile& tile : app.subjects_data) {
        // The assistant's tile sits in the same grid but is no school subject, so no lesson or
        // entry may land on it.
        if (tile.name == store::assistant_tile_name)
            continue;
        agenda::SubjectName subject{tile.name, {tile.name}};
        for (const QString& language : language_names())
            if (const auto shown = app.txt.value(language).subjects.find(QString::fromStdString(tile.name));
                shown != app.txt.value(language).subjects.end())
                subject.names.push_back(shown.value().toStdString());
        names.push_back(std::move(subject));
    }
    return names;
}

// Gets the name by formatting a real date, so the weekday texts and their translations stay in the
// agenda library. Day 1 is Monday: day 3 becomes 5 January plus 2 days, Wednesday 7 January.
// Values outside 1 to 7 are clamped, so 0 gives Monday and 9 gives Sunday.
QString weekday_name(int day) {
    // Any week's Monday 5 January 1970 and the days after it.
    const agenda::Date monday{std::chrono::year(1970), std::chrono::January, std::chrono::day(5)};
    return QString::fromStdString(
        agenda::french_weekday(agenda::add_days(monday, std::clamp(day, 1, 7) - 1), agenda_wording()));
}

// What a preview line's subject is: a stored name, or a new tile's name; empty while none is chosen.
struct LineSubject {
    // The stored name, not the one displayed. A checked row whose name is still empty stops the
    // import.
    QString name;
    // True when no tile exists yet for the name, so one has to be added before the agenda is
    // saved.
    bool new_tile = false;
};

// Proposes a tile name from an event's title: the part before the first colon, with runs of spaces
// collapsed, cut to 40 characters. "Chimie : contrôle" gives "Chimie".
QString new_tile_name(const std::string& summary) {
    const QString name =
        QString::fromStdString(summary).section(QLatin1Char(':'), 0, 0).simplified().left(40);
    // The name has to pass the folder name check as well as the character check. Otherwise an
    // empty string is returned, and the menu then offers no new tile.
    return !name.isEmpty() && store::is_safe_folder_name(name.toStdString()) &&
                   !store::has_forbidden_characters(name.toStdString())
               ? name
               : QString();
}

// Adds a tile for each new subject chosen (at the bottom of the grid), saved at once; false after a
// dialog when one cannot be.
bool add_new_tiles(Plumaro& app, const QStringList& names) {
    // Each tile is saved on its own, so when a later one fails, those before it stay. A second
    // attempt passes over them through the same_name() check below.
    for (const QString& name : names) {
        const std::string stored = name.toStdString();
        bool exists = false;
        for (const store::SubjectTile& tile : app.subjects_data)
            exists = exists || store::same_name(tile.name, stored);
        if (exists)
            continue;
        // Finds the first row below all the tiles, counting a height under 1 as 1. With tiles at
        // row 1 of height 2 and at row 3 of height 0, the candidates are 3 and 4, so the new tile
        // goes to row 4. An empty grid gives row 1.
        std::int64_t row = 1;
        for (const store::SubjectTile& tile : app.subjects_data)
            row = std::max(row, tile.r + std::max<std::int64_t>(1, tile.h));
        // The tile joins the list in memory before the save, because the change is built from it;
        // the next name in the loop then also sees its row as taken.
        app.subjects_data.push_back({stored, new_tile_colour, row, 0, 1, 1});
        try {
            app.save_user_config(store::TileChange::add(app.subjects_data.back()));
        } catch (const std::exception& failure) {
            // Takes the unsaved tile back out, so that the grid in memory does not show a subject
            // that was never stored.
            app.subjects_data.pop_back();
            app.report_failure(AgendaTexts::tr("La nouvelle matière n'a pas pu être enregistrée."), failure);
            return false;
        }
    }
    // Run once after the loop, when the subject list is complete.
    app.setup_user_folders();
    return true;
}

// Builds the window and returns without waiting for an answer. Whatever the handlers need later is
// therefore captured by value or shared, including a copy of the plan; only the application is
// held by reference.
void open_preview(Plumaro& app, const agenda::ImportPlan& plan) {
    // An open preview rests on a plan computed earlier, so it is closed before the new one is
    // shown.
    QWidget* window = app.findChild<QWidget*>(QStringLiteral("calendarImportWindow"));
    if (window != nullptr)
        window->close();
    window = app.open_agenda_window("calendarImportWindow", AgendaTexts::tr("Importer un calendrier"),
                                    preview_size);
    auto* column = new QVBoxLayout(window);
    auto* intro = new QLabel(
        AgendaTexts::tr("Seront ajoutés à l'agenda (décochez ce que vous ne voulez pas) :"), window);
    intro->setFont(theme::font(theme::Face::body, 12, true));
    column->addWidget(intro);
    if (plan.already_there > 0) {
        auto* known = new QLabel(
            AgendaTexts::tr("Déjà dans l'agenda, non ajoutés : %1").arg(plan.already_there), window);
        known->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(theme::placeholder)));
        column->addWidget(known);
    }
    auto* list = new QTreeWidget(window);
    list->setObjectName(QStringLiteral("importPreview"));
    accessibility::set_name(list, AgendaTexts::tr("Éléments du calendrier"));
    list->setColumnCount(4);
    list->setHeaderLabels({AgendaTexts::tr("Quoi"), AgendaTexts::tr("Dans le fichier"),
                           AgendaTexts::tr("Quand"), AgendaTexts::tr("Matière")});
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
    list->header()->resizeSection(0, 90);
    list->header()->resizeSection(1, 300);
    list->header()->resizeSection(2, 190);
    column->addWidget(list, 1);
    const agenda::Date today = to_date(app.platform().today());
    // One element per row, in row order. It is shared because the menu handler writes to it and
    // the confirm handler reads it, both after this function has returned.
    auto subjects = std::make_shared<std::vector<LineSubject>>();
    QList<QTreeWidgetItem*> made; // handed to the list at once, which then lays itself out once
    // Adds a row and its element in `subjects` together, which keeps the two the same length. The
    // calls must follow the plan's order, lessons first and entries after, since the confirm
    // handler works out from the position alone which of the two a row stands for.
    const auto add_row = [&](const QString& what, const std::string& summary, const QString& when,
                             const std::string& subject) {
        auto* row = new QTreeWidgetItem;
        made.append(row);
        // Without the editable flag the pupil can tick and select a row but not rewrite its text,
        // which new_tile_name() reads later.
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(0, Qt::Checked);
        row->setText(0, what);
        row->setText(1, QString::fromStdString(summary));
        row->setText(2, when);
        // The row carries its own index, so the menu handler can go from a selected row to its
        // element in `subjects`.
        row->setData(0, Qt::UserRole, static_cast<int>(subjects->size()));
        subjects->push_back({QString::fromStdString(subject), false});
        row->setText(3, subject.empty() ? AgendaTexts::tr("à choisir") : app.display_name(subject));
    };
    for (const agenda::PlannedLesson& planned : plan.lessons) {
        const agenda::Lesson& lesson = planned.lesson;
        QString when =
            QStringLiteral("%1 %2–%3")
                .arg(weekday_name(lesson.day), QString::fromStdString(agenda::time_text(lesson.start)),
                     QString::fromStdString(agenda::time_text(lesson.end)));
        // Lessons held every week get no suffix; only those of alternating weeks say which one.
        if (lesson.weeks != agenda::Weeks::all)
            when += lesson.weeks == agenda::Weeks::a ? AgendaTexts::tr(", semaine A")
                                                     : AgendaTexts::tr(", semaine B");
        add_row(AgendaTexts::tr("Cours"), planned.summary, when, lesson.subject);
    }
    for (const agenda::PlannedEntry& planned : plan.entries) {
        add_row(agenda_text(agenda::entry_type_label(planned.entry.type)), planned.summary,
                AgendaTexts::tr("pour %1").arg(
                    QString::fromStdString(agenda::french_date(planned.entry.due, today, agenda_wording()))),
                planned.entry.subject);
    }

    list->addTopLevelItems(made);

    // One menu sets the subject of the lines selected: one of the pupil's subjects, or a new tile named
    // after the first selected line.
    auto* choice_row = new QHBoxLayout;
    auto* choice_label = new QLabel(AgendaTexts::tr("Matière des lignes sélectionnées :"), window);
    auto* menu = new QComboBox(window);
    menu->setObjectName(QStringLiteral("importSubjectCombo"));
    choice_label->setBuddy(menu);
    choice_row->addWidget(choice_label);
    choice_row->addWidget(menu, 1);
    column->addLayout(choice_row);
    // Rebuilds the menu for the current selection, since the line for a new tile depends on the
    // first selected row. The tiles are read afresh each time. The captured pointers are copies,
    // because the lambda outlives this function.
    const auto fill_menu = [&app, list, menu] {
        // Clearing and refilling the box changes its current index, and the blocker keeps those
        // changes from being signalled.
        const QSignalBlocker quiet(menu);
        menu->clear();
        for (const store::SubjectTile& tile : app.subjects_data)
            if (tile.name != store::assistant_tile_name)
                menu->addItem(app.display_name(tile.name), QString::fromStdString(tile.name));
        const QList<QTreeWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty()) {
            const QString name = new_tile_name(selected.front()->text(1).toStdString());
            if (!name.isEmpty()) {
                // The plain name goes in the usual data role, as for existing subjects, so the
                // handler reads both kinds of line the same way; the extra role below marks this
                // one as new.
                menu->addItem(AgendaTexts::tr("+ Nouvelle matière « %1 »").arg(name), name);
                menu->setItemData(menu->count() - 1, new_tile_choice, Qt::UserRole + 1);
            }
        }
        menu->setPlaceholderText(AgendaTexts::tr("Choisir une matière"));
        // With no current line the box shows its placeholder and waits for a choice, rather than
        // suggesting that the first subject already applies to the selected rows.
        menu->setCurrentIndex(-1);
        menu->setEnabled(!selected.isEmpty());
    };
    fill_menu();
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, menu,
                     [fill_menu] { run_guarded("listing subjects", fill_menu); });
    // `activated` comes only from the pupil's own choice, and also when the same line is picked
    // again, so refilling the menu never assigns a subject.
    QObject::connect(menu, &QComboBox::activated, menu, [list, menu, subjects](int index) {
        run_guarded("choosing a subject", [&] {
            const QString name = menu->itemData(index).toString();
            const bool new_tile = menu->itemData(index, Qt::UserRole + 1).toInt() == new_tile_choice;
            for (QTreeWidgetItem* row : list->selectedItems()) {
                (*subjects)[static_cast<std::size_t>(row->data(0, Qt::UserRole).toInt())] = {name, new_tile};
                row->setText(3, new_tile ? name + AgendaTexts::tr(" (nouvelle)") : menu->itemText(index));
            }
        });
    });

    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(AgendaTexts::tr("Annuler"), window);
    cancel->setObjectName(QStringLiteral("cancelImportButton"));
    theme::style_button(cancel, QString::fromLatin1(theme::neutral));
    auto* confirm = new QPushButton(AgendaTexts::tr("Ajouter"), window);
    confirm->setObjectName(QStringLiteral("confirmImportButton"));
    theme::style_button(confirm, QString::fromLatin1(theme::green));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);

    // The window can outlast the login it was opened under, so the pupil is noted here and
    // compared again on confirmation; otherwise the rows could go into another pupil's agenda.
    const std::optional<std::string> owner = app.current_user;
    QObject::connect(cancel, &QPushButton::clicked, window, &QWidget::close);
    connect_guarded(
        confirm, &QPushButton::clicked, window, "importing a calendar",
        [&app, owner, window, list, subjects, plan] {
            if (app.current_user != owner)
                return;
            agenda::AddImported add;
            QStringList new_tiles;
            const std::size_t lesson_count = plan.lessons.size();
            // Collects everything before saving anything, so a row without a subject stops the
            // import with tiles and agenda untouched. Unchecked rows are passed over first and
            // need no subject.
            for (std::size_t i = 0; i < subjects->size(); ++i) {
                if (list->topLevelItem(static_cast<int>(i))->checkState(0) != Qt::Checked)
                    continue;
                const LineSubject& chosen = (*subjects)[i];
                if (chosen.name.isEmpty()) {
                    // Making the row current also selects it, which refills the menu for it, so
                    // the pupil can choose the missing subject straight away.
                    list->setCurrentItem(list->topLevelItem(static_cast<int>(i)));
                    app.platform().show_error(
                        window, AgendaTexts::tr("Erreur"),
                        AgendaTexts::tr("Veuillez choisir une matière pour chaque ligne cochée."));
                    return;
                }
                const QString stored = chosen.name;
                // Several rows may share one new subject, but its tile is requested once.
                if (chosen.new_tile && !new_tiles.contains(stored))
                    new_tiles << stored;
                // Rows below `lesson_count` are lessons and the others entries. With 3 lessons and
                // 2 entries, row 4 is entry 4 - 3 = 1, the second one.
                if (i < lesson_count) {
                    agenda::Lesson lesson = plan.lessons[i].lesson;
                    lesson.subject = stored.toStdString();
                    add.lessons.push_back(std::move(lesson));
                } else {
                    agenda::Entry entry = plan.entries[i - lesson_count].entry;
                    entry.subject = stored.toStdString();
                    add.entries.push_back(std::move(entry));
                }
            }
            // With nothing checked the window closes without a save or a message.
            if (add.lessons.empty() && add.entries.empty()) {
                window->close();
                return;
            }
            // Tiles come before the agenda, so that no saved lesson or entry refers to a new
            // subject whose tile could not be stored. On failure the window stays open with the
            // choices intact.
            if (!add_new_tiles(app, new_tiles))
                return;
            // Must be read before save(), which replaces the session's agenda with the merged
            // result. The number announced is the growth in size: 12 items before and 17 after
            // give 5.
            const std::size_t before =
                session(app).agenda.entries.size() + session(app).agenda.lessons.size();
            if (!save(app, add, AgendaTexts::tr("Le calendrier n'a pas pu être importé.")))
                return;
            const std::size_t added =
                session(app).agenda.entries.size() + session(app).agenda.lessons.size() - before;
            window->close();
            // Opens page 1 when only lessons were imported, and page 0 as soon as there is one
            // entry.
            show_agenda_page(app, add.entries.empty() ? 1 : 0);
            app.platform().show_information(
                &app, AgendaTexts::tr("Info"),
                counted_text(
                    "plumaro::agenda",
                    QT_TRANSLATE_N_NOOP("plumaro::agenda", "%n éléments ont été ajoutés à l'agenda."),
                    "1 élément a été ajouté à l'agenda.", static_cast<long long>(added)));
        });
    window->show();
    list->setFocus();
}

} // namespace

// Each step can end the import: no file chosen, module not loadable, file unreadable, nothing new.
// Only the first file chosen is read.
void import_calendar(Plumaro& app) {
    const QStringList chosen = app.platform().choose_files_to_open(&app, QDir::homePath());
    if (chosen.isEmpty())
        return;
    const agenda::CalendarFilesModule* calendar_files = nullptr;
    // Loading the module is the step that throws when libical's side is absent, so it is caught
    // here and reported as a failed import.
    try {
        calendar_files = &agenda::calendar_files_module();
    } catch (const ModuleMissing& failure) {
        app.report_failure(AgendaTexts::tr("Le calendrier n'a pas pu être importé."), failure);
        return;
    }
    const agenda::CalendarRead read =
        calendar_files->read_file(QFile::encodeName(chosen.front()).toStdString());
    // The read gives either an error or a calendar. The error's text comes from the module in
    // French and is translated on this side.
    if (const auto* error = std::get_if<agenda::CalendarError>(&read)) {
        app.platform().show_error(&app, AgendaTexts::tr("Erreur"),
                                  agenda_text(calendar_files->error_text(*error)));
        return;
    }
    // The plan is computed against the agenda as it stands now, which is how items already there
    // are left out and counted.
    const agenda::ImportPlan plan = calendar_files->import_plan(std::get<agenda::Calendar>(read),
                                                                session(app).agenda, subject_names(app));
    if (plan.entries.empty() && plan.lessons.empty()) {
        app.platform().show_information(
            &app, AgendaTexts::tr("Info"),
            AgendaTexts::tr("Ce calendrier n'apporte rien de nouveau à l'agenda."));
        return;
    }
    open_preview(app, plan);
}

void export_calendar(Plumaro& app) {
    const QString suggested = QDir::home().filePath(QStringLiteral("Documents/Agenda.ics"));
    const std::optional<QString> chosen =
        app.platform().choose_file_to_save(&app, AgendaTexts::tr("Exporter le calendrier"), suggested,
                                           {AgendaTexts::tr("Calendrier iCalendar (*.ics)")});
    if (!chosen)
        return;
    // The lambda captures nothing and gets the application back through the context pointer passed
    // beside it, so subjects are exported under their display names.
    const agenda::ExportNames names{
        [](const std::string& stored, const void* context) {
            return static_cast<const Plumaro*>(context)->display_name(stored).toStdString();
        },
        &app, agenda_wording()};
    // Loading the module, producing the text and writing the file share one handler, since a
    // failure in any of them means that no export was made. The atomic write keeps an existing
    // file from being left half replaced.
    try {
        const std::string text = agenda::calendar_files_module().write(
            session(app).agenda, to_date(app.platform().today()), names);
        store::write_file_atomically(QFile::encodeName(*chosen).toStdString(), text);
    } catch (const std::exception& failure) {
        app.report_failure(AgendaTexts::tr("Le calendrier n'a pas pu être exporté."), failure);
        return;
    }
    app.platform().show_information(&app, AgendaTexts::tr("Info"),
                                    AgendaTexts::tr("Le calendrier a été exporté."));
}

} // namespace plumaro::agenda_screen

// The static reference is set once and reused by later calls. If loading throws, it stays
// uninitialised and the next import or export tries again.
const plumaro::agenda::CalendarFilesModule& plumaro::agenda::calendar_files_module() {
    static const CalendarFilesModule& module =
        program_module<CalendarFilesModule>("libplumaro_calendar_files.so", calendar_files_entry);
    return module;
}
