// The agenda screen: "Devoirs" grouped by day, the "Emploi du temps" week grid with its A and B weeks,
// and "Contrôles" by date; the side bar adds homework and lessons, sets the reminder time and takes
// calendar files in and out.
#include <algorithm>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "agenda/agenda_days.h"
#include "app/Plumaro.h"
#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_session.h"
#include "screens/agenda/agenda_texts.h"
#include "screens/agenda/week_grid.h"
#include "store/records.h"

namespace plumaro {

namespace agenda_screen {

namespace {

// Holds the entry's id in column 0 of a homework row. Headings and the "Aucun devoir" row never
// set it, so it reads back as an empty string there, which is how the edit and delete handlers
// tell them from real rows.
constexpr int entry_id_role = Qt::UserRole + 1;

// Delete on the list deletes the current row.
class DeleteKey : public QObject {
public:
    // The parent owns the filter, so installing it on the list ties its life to that list. The
    // action runs later, from the event loop, and not inside the key event.
    DeleteKey(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only a bare Delete is taken; with Shift, Ctrl or another modifier the key goes on to the
        // list as usual. The action is copied into the timer's lambda, so it does not depend on
        // `action_` if the filter goes away with the list while the deletion runs. With the filter
        // as the timer's context, a list destroyed before the timer fires cancels the call.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // Later: the list goes with the screen rebuilt after the deletion.
            QTimer::singleShot(0, this, [action = action_] { run_guarded("deleting homework", action); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

// One icon per colour, shared by the rows of that subject.
QIcon colour_square(const QColor& color) {
    // Icons stay cached for the life of the program, keyed by the full colour value including
    // alpha, so a long list draws one pixmap per colour and not one per row.
    static QHash<QRgb, QIcon> made;
    auto found = made.find(color.rgba());
    if (found == made.end()) {
        QPixmap square(14, 14);
        square.fill(color);
        found = made.insert(color.rgba(), QIcon(square));
    }
    return found.value();
}

// Linear search that returns a pointer into the session's own entries, or null when the id is
// unknown, the empty id of a heading included. Don't keep the pointer across a change to the
// agenda: callers copy the entry before they save.
const agenda::Entry* entry_with_id(const Session& current, const std::string& id) {
    for (const agenda::Entry& entry : current.agenda.entries)
        if (entry.id == id)
            return &entry;
    return nullptr;
}

// Deletes the entry at once and hands the way back to the undo bar.
void delete_entry(Plumaro& app, const std::string& id) {
    const agenda::Entry* found = entry_with_id(session(app), id);
    if (found == nullptr)
        return;
    // A full copy, because the undo must put back the entry, with its id, text, date and done
    // mark, after it has left the agenda. If the save fails, the function stops here: the list is
    // not redrawn and no undo is offered.
    const agenda::Entry removed = *found;
    if (!save(app, agenda::RemoveEntry{id}, AgendaTexts::tr("Le devoir n'a pas pu être supprimé.")))
        return;
    refresh(app);
    // The undo can be used some time after the deletion. Remembering who was logged in keeps the
    // entry from being put into another account's agenda if the user has changed by then.
    const std::optional<std::string> owner = app.current_user;
    app.agenda_entry_deleted(
        removed.type == agenda::EntryType::test ? AgendaTexts::tr("Contrôle supprimé.")
                                                : AgendaTexts::tr("Devoir supprimé."),
        [&app, owner, removed] {
            if (app.current_user != owner)
                return;
            if (save(app, agenda::PutEntry{removed}, AgendaTexts::tr("Le devoir n'a pas pu être remis.")))
                refresh(app);
        });
}

// Rebuilds the whole list from the session; used both for the first fill and after a tick. It
// remembers the id of the current row, not the item, because `clear()` destroys all the items.
void fill_homework_list(Plumaro& app, QTreeWidget* tree) {
    // Setting texts and check states on items in the tree emits `itemChanged`, which the page
    // treats as the pupil ticking a box. Blocking the tree's signals keeps a refill from being
    // taken for an edit.
    const QSignalBlocker quiet(tree);
    const QString current_id =
        tree->currentItem() != nullptr ? tree->currentItem()->data(0, entry_id_role).toString() : QString();
    tree->clear();
    const Session& current = session(app);
    const agenda::Date today = to_date(app.platform().today());
    std::vector<const agenda::Entry*> sorted;
    for (const agenda::Entry& entry : current.agenda.entries)
        sorted.push_back(&entry);
    // Sorting pointers leaves the session's order alone, and the stable sort keeps entries due on
    // the same day in the order the agenda holds them.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const agenda::Entry* a, const agenda::Entry* b) { return a->due < b->due; });
    QTreeWidgetItem* to_select = nullptr;
    // The groups are filled outside the list and handed to it at once: a row put into a list on screen
    // would have it lay itself out again for each.
    QList<QTreeWidgetItem*> headings;
    std::vector<agenda::DayGroup> heading_groups;
    // One pass over the sorted entries per group, in display order, so rows inside a group stay
    // sorted by date. A heading is made at the first entry that matches, so an empty group gets
    // none. `headings` and `heading_groups` grow together: index i in both means the same group.
    for (agenda::DayGroup group :
         {agenda::DayGroup::overdue, agenda::DayGroup::today, agenda::DayGroup::tomorrow,
          agenda::DayGroup::this_week, agenda::DayGroup::later, agenda::DayGroup::done}) {
        QTreeWidgetItem* heading = nullptr;
        int count = 0;
        for (const agenda::Entry* entry : sorted) {
            if (agenda::group_of(*entry, today) != group)
                continue;
            if (heading == nullptr) {
                heading = new QTreeWidgetItem;
                headings.append(heading);
                heading_groups.push_back(group);
                // Enabled but not selectable and not checkable: a heading can be folded, but it
                // has no tick box and is no entry.
                heading->setFlags(Qt::ItemIsEnabled);
                QFont font = theme::font(theme::Face::body, 13, true);
                heading->setFont(0, font);
                if (group == agenda::DayGroup::overdue)
                    heading->setForeground(0, QColor(QStringLiteral("#ff8080"))); // 4.5:1 on the list
            }
            ++count;
            auto* row = new QTreeWidgetItem(heading);
            row->setData(0, entry_id_role, QString::fromStdString(entry->id));
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            row->setCheckState(0, entry->done ? Qt::Checked : Qt::Unchecked);
            row->setIcon(0, colour_square(subject_color(app, entry->subject)));
            row->setText(0, subject_label(app, entry->subject));
            // Only the first line of the text goes in the row, since all rows share one height;
            // the tooltip holds the full text. A test or other non-homework entry gets its type in
            // front, or the type alone when its first line is empty.
            QString what = QString::fromStdString(entry->text).section(QLatin1Char('\n'), 0, 0);
            if (entry->type != agenda::EntryType::homework)
                what = what.isEmpty() ? agenda_text(agenda::entry_type_label(entry->type))
                                      : AgendaTexts::tr("%1 : %2").arg(
                                            agenda_text(agenda::entry_type_label(entry->type)), what);
            row->setText(1, what);
            row->setToolTip(1, QString::fromStdString(entry->text));
            row->setText(2, AgendaTexts::tr("pour %1").arg(QString::fromStdString(
                                agenda::french_date(entry->due, today, agenda_wording()))));
            // Puts the selection back on the entry that was current before the rebuild, even if it
            // now sits in another group. An entry just ticked has moved to the done group, so its
            // heading is selected instead: making a row in a folded group current would unfold it.
            if (QString::fromStdString(entry->id) == current_id)
                to_select = group == agenda::DayGroup::done ? heading : row; // "Faits" stays folded
        }
        if (heading != nullptr)
            heading->setText(
                0, QStringLiteral("%1 (%2)").arg(agenda_text(agenda::group_label(group))).arg(count));
    }
    tree->addTopLevelItems(headings);
    // Spanning and expanding work only on items that already belong to a tree, so this has to come
    // after `addTopLevelItems`.
    for (int i = 0; i < headings.size(); ++i) {
        headings[i]->setFirstColumnSpanned(true);
        headings[i]->setExpanded(heading_groups[static_cast<std::size_t>(i)] != agenda::DayGroup::done);
    }
    // With no entries, one plain row says so. It carries no id, so Enter and Delete do nothing on
    // it.
    if (tree->topLevelItemCount() == 0) {
        auto* empty = new QTreeWidgetItem(tree);
        empty->setFlags(Qt::ItemIsEnabled);
        empty->setFirstColumnSpanned(true);
        empty->setText(0, AgendaTexts::tr("Aucun devoir pour l'instant."));
        // The hint grey is too faint on the list's field colour: the placeholders' grey reads there.
        empty->setForeground(0, QColor(QString::fromLatin1(theme::placeholder)));
    }
    if (to_select != nullptr)
        tree->setCurrentItem(to_select);
}

QWidget* build_homework_page(Plumaro& app, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QStringLiteral("homeworkList"));
    accessibility::set_name(
        tree, AgendaTexts::tr("Devoirs"),
        AgendaTexts::tr("Espace : fait ou pas fait. Entrée : modifier. Suppr : supprimer."));
    accessibility::says_current_row_on_focus(tree);
    tree->setColumnCount(3);
    tree->setHeaderHidden(true);
    tree->setRootIsDecorated(true);
    tree->setUniformRowHeights(true);
    tree->setFont(theme::font(theme::Face::body, 12));
    tree->header()->setStretchLastSection(false);
    // Widths from the texts they hold, not measured over every row (a long list would be measured whole).
    const QFontMetrics metrics(tree->font());
    // The first column fits a group heading with a three-digit count and the widest subject name,
    // plus 70 pixels for the indent, tick box and icon in front of it. It is capped at 320 pixels:
    // a 200-pixel name asks for 270, a 300-pixel one asks for 370 and gets 320. The pupil can
    // still drag it wider.
    int subject_width = metrics.horizontalAdvance(
        agenda_text(agenda::group_label(agenda::DayGroup::this_week)) + QStringLiteral(" (000)"));
    for (const store::SubjectTile& tile : app.subjects_data)
        subject_width = std::max(subject_width, metrics.horizontalAdvance(app.display_name(tile.name)) + 70);
    tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    tree->header()->resizeSection(0, std::min(subject_width, 320));
    tree->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(2, QHeaderView::Fixed);
    // One sample date, 27 September 2000, is measured in place of the rows' own dates, so the
    // width of this fixed column does not depend on what the list holds. The 16 pixels are
    // padding.
    tree->header()->resizeSection(
        2,
        metrics.horizontalAdvance(AgendaTexts::tr("pour %1").arg(QString::fromStdString(agenda::french_date(
            agenda::Date{std::chrono::year(2000), std::chrono::September, std::chrono::day(27)},
            agenda::Date{}, agenda_wording())))) +
            16);
    // Filled before `itemChanged` is connected below, so building the first list cannot reach the
    // save handler.
    fill_homework_list(app, tree);

    // Taken when the page is built. The handlers below compare it with the current user, so a late
    // signal from this page cannot change the agenda of whoever logged in since.
    const std::optional<std::string> owner = app.current_user;
    QObject::connect(
        tree, &QTreeWidget::itemChanged, tree, [&app, owner, tree](QTreeWidgetItem* item, int column) {
            run_guarded("marking homework done", [&] {
                // The tick box is in column 0, so changes to other columns are ignored.
                if (column != 0 || app.current_user != owner)
                    return;
                const std::string id = item->data(0, entry_id_role).toString().toStdString();
                const agenda::Entry* found = entry_with_id(session(app), id);
                if (found == nullptr)
                    return;
                // The change is made on a copy and compared with the stored entry. `itemChanged`
                // also fires for changes other than the tick, and when the done mark is the same
                // there is nothing to save.
                agenda::Entry changed = *found;
                changed.done = item->checkState(0) == Qt::Checked;
                if (changed.done == found->done)
                    return;
                // The result is not checked because the list is rebuilt either way. On success the
                // row moves to its new group; on failure the rebuild reads the unchanged entry and
                // the tick goes back to what is stored.
                save(app, agenda::PutEntry{changed},
                     AgendaTexts::tr("Le devoir n'a pas pu être enregistré."));
                // Not from inside the item's own signal: the list is rebuilt once it has returned.
                const QPointer<QTreeWidget> shown = tree;
                // The tree is the timer's context, so the refill is dropped if the screen has
                // gone, and the guarded pointer is checked once more before use.
                QTimer::singleShot(0, tree, [&app, shown] {
                    if (shown)
                        run_guarded("showing the homework", [&] { fill_homework_list(app, shown); });
                });
            });
        });
    connect_guarded(tree, &QTreeWidget::itemActivated, tree, "editing homework",
                    [&app, owner](QTreeWidgetItem* item, int) {
                        const QString id = item->data(0, entry_id_role).toString();
                        if (app.current_user == owner && !id.isEmpty())
                            app.open_homework_window(id.toStdString());
                    });
    // Reads the current row when the key's action runs, not when the filter is installed. With no
    // current row, or a heading, the id is empty and nothing is deleted.
    tree->installEventFilter(new DeleteKey(tree, [&app, owner, tree] {
        const QString id = tree->currentItem() != nullptr
                               ? tree->currentItem()->data(0, entry_id_role).toString()
                               : QString();
        if (app.current_user == owner && !id.isEmpty())
            delete_entry(app, id.toStdString());
    }));
    return tree;
}

QString week_letter(agenda::Weeks weeks) {
    // Any value other than `b` is shown as week A, so pass the letter of a real week, not the
    // `all` that a lesson can have.
    return weeks == agenda::Weeks::b ? AgendaTexts::tr("Semaine B") : AgendaTexts::tr("Semaine A");
}

QWidget* build_timetable_page(Plumaro& app, QWidget* parent, int week_offset) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("timetablePage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 5, 0, 0);
    const Session& current = session(app);
    const QDate today = app.platform().today();
    // `dayOfWeek()` runs from 1 for Monday to 7 for Sunday, so `1 - dayOfWeek` steps back to this
    // week's Monday. On a Wednesday (3) that is 2 days back; on a Sunday (7) it is 6. An offset of
    // 1 then adds 7 days, and -1 takes 7 away.
    const QDate monday = today.addDays(1 - today.dayOfWeek()).addDays(7 * week_offset);
    // Two letters are needed once the pupil leafs through the weeks: `shown_week` picks the label
    // and the lessons of the week on screen, while `this_week` is for the switch button, which
    // always speaks of the real current week.
    const agenda::Weeks shown_week = agenda::week_of(to_date(monday), current.agenda.week_a);
    const agenda::Weeks this_week = agenda::week_of(to_date(today), current.agenda.week_a);

    auto* bar = new QHBoxLayout;
    auto* earlier = new QPushButton(QStringLiteral("◀"), page);
    earlier->setObjectName(QStringLiteral("previousWeekButton"));
    accessibility::set_name(earlier, AgendaTexts::tr("Semaine précédente"));
    auto* later = new QPushButton(QStringLiteral("▶"), page);
    later->setObjectName(QStringLiteral("nextWeekButton"));
    accessibility::set_name(later, AgendaTexts::tr("Semaine suivante"));
    auto* label =
        new QLabel(AgendaTexts::tr("%1 · semaine du %2")
                       .arg(week_letter(shown_week), QString::fromStdString(agenda::french_date(
                                                         to_date(monday), to_date(today), agenda_wording()))),
                   page);
    label->setObjectName(QStringLiteral("weekLabel"));
    label->setFont(theme::font(theme::Face::body, 13, true));
    // The button offers the opposite letter: when the current week counts as A, it reads "Cette
    // semaine est une semaine B".
    auto* switch_week =
        new QPushButton(this_week == agenda::Weeks::a ? AgendaTexts::tr("Cette semaine est une semaine B")
                                                      : AgendaTexts::tr("Cette semaine est une semaine A"),
                        page);
    switch_week->setObjectName(QStringLiteral("switchWeekButton"));
    theme::style_button(switch_week, QString::fromLatin1(theme::neutral));
    for (QPushButton* button : {earlier, later})
        theme::style_button(button, QString::fromLatin1(theme::neutral));
    bar->addWidget(earlier);
    bar->addWidget(label);
    bar->addWidget(later);
    bar->addStretch(1);
    bar->addWidget(switch_week);
    column->addLayout(bar);

    std::vector<GridLesson> shown;
    // Lessons held every week appear under both letters; the others appear only when their letter
    // matches the week shown. Label and colour are worked out here, so the grid gets them ready to
    // draw.
    for (const agenda::Lesson& lesson : current.agenda.lessons)
        if (lesson.weeks == agenda::Weeks::all || lesson.weeks == shown_week)
            shown.push_back({lesson, subject_label(app, lesson.subject), subject_color(app, lesson.subject)});
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("timetableScroll"));
    scroll->setFocusPolicy(Qt::NoFocus); // the lessons take the focus
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* grid = new WeekGrid(monday, std::move(shown), app.platform().now(), scroll);
    scroll->setWidget(grid);
    column->addWidget(scroll, 1);

    const std::optional<std::string> owner = app.current_user;
    grid->on_lesson_clicked = [&app, owner](const std::string& id) {
        if (app.current_user == owner)
            app.open_lesson_window(id);
    };
    // The position of the double click is not used: the lesson window opens as it does from the
    // side bar's button.
    grid->on_empty_double_clicked = [&app, owner](int, int) {
        if (app.current_user == owner)
            app.open_lesson_window();
    };
    // Leafing rebuilds the whole agenda screen on tab 1, the timetable, with the offset moved by
    // one week. The offset is counted from the current week, so 0 is this week and negative values
    // are past ones.
    connect_guarded(earlier, &QPushButton::clicked, page, "showing the week before",
                    [&app, week_offset] { show_agenda_page(app, 1, week_offset - 1); });
    connect_guarded(later, &QPushButton::clicked, page, "showing the week after",
                    [&app, week_offset] { show_agenda_page(app, 1, week_offset + 1); });
    connect_guarded(switch_week, &QPushButton::clicked, page, "switching the A and B weeks",
                    [&app, owner, this_week, week_offset] {
                        if (app.current_user != owner)
                            return;
                        const agenda::Weeks wanted =
                            this_week == agenda::Weeks::a ? agenda::Weeks::b : agenda::Weeks::a;
                        // The agenda stores a single date that marks a week A, and the letter of
                        // each week shown is worked out from it. Changing that date therefore
                        // changes the letter of the other weeks too, not just this one. The screen
                        // is redrawn only if the save succeeded, at the same offset.
                        const agenda::Date week_a =
                            agenda::week_a_for(to_date(app.platform().today()), wanted);
                        if (save(app, agenda::SetWeekA{week_a},
                                 AgendaTexts::tr("La semaine n'a pas pu être enregistrée.")))
                            show_agenda_page(app, 1, week_offset);
                    });
    return page;
}

QWidget* build_tests_page(Plumaro& app, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("testsPage"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("testsHolder"));
    // One style sheet for all the rows (one each would be restyled one by one).
    holder->setStyleSheet(
        QStringLiteral("#testsHolder { background-color: %1; } QFrame[agendaRow=\"true\"] "
                       "{ background-color: %2; }")
            .arg(QString::fromLatin1(theme::full_screen_panel), QString::fromLatin1(theme::list_row)));
    auto* column = new QVBoxLayout(holder);
    column->setAlignment(Qt::AlignTop);
    const Session& current = session(app);
    const agenda::Date today = to_date(app.platform().today());
    std::vector<const agenda::Entry*> upcoming;
    std::vector<const agenda::Entry*> past;
    // The comparison is strict, so a test due today is still upcoming; it moves to the past list
    // the day after.
    for (const agenda::Entry& entry : current.agenda.entries)
        if (entry.type == agenda::EntryType::test)
            (entry.due < today ? past : upcoming).push_back(&entry);
    const auto by_date = [](const agenda::Entry* a, const agenda::Entry* b) { return a->due < b->due; };
    std::stable_sort(upcoming.begin(), upcoming.end(), by_date);
    // Past tests run the other way, most recent first, so the ones whose grade is likely to be
    // added now are at the top.
    std::stable_sort(past.begin(), past.end(),
                     [](const agenda::Entry* a, const agenda::Entry* b) { return b->due < a->due; });

    const std::optional<std::string> owner = app.current_user;
    // Counts across both sections, so each row gets its own object name: with two upcoming tests
    // the first past one is `testRow_2`.
    int row_number = 0;
    const auto add_section = [&](const QString& section_title,
                                 const std::vector<const agenda::Entry*>& entries, bool is_past) {
        auto* heading = new QLabel(section_title, holder);
        heading->setFont(theme::font(theme::Face::body, 16, true));
        heading->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromLatin1(theme::primary)));
        column->addSpacing(10);
        column->addWidget(heading);
        if (entries.empty()) {
            auto* none = new QLabel(is_past ? AgendaTexts::tr("Aucun contrôle passé.")
                                            : AgendaTexts::tr("Aucun contrôle à venir."),
                                    holder);
            none->setStyleSheet(QStringLiteral("color: gray;"));
            column->addWidget(none);
        }
        for (const agenda::Entry* entry : entries) {
            auto* row = new QFrame(holder);
            row->setObjectName(QStringLiteral("testRow_%1").arg(row_number++));
            // Matches the `QFrame[agendaRow="true"]` selector of the holder's style sheet; without
            // it the row gets no background.
            row->setProperty("agendaRow", true);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 6, 0);
            auto* strip = new QLabel(row);
            strip->setFixedWidth(6);
            strip->setStyleSheet(
                QStringLiteral("background-color: %1;").arg(subject_color(app, entry->subject).name()));
            line->addWidget(strip);
            line->addSpacing(6);
            const QString what = QString::fromStdString(entry->text).section(QLatin1Char('\n'), 0, 0);
            // Gives the subject, the date and, if there is one, the first line of the text after a
            // dot. The " · " is part of the third argument, so an entry without text does not end
            // in a stray separator.
            auto* text = new QLabel(
                QStringLiteral("%1 — %2%3")
                    .arg(subject_label(app, entry->subject),
                         QString::fromStdString(agenda::french_date(entry->due, today, agenda_wording())),
                         what.isEmpty() ? QString() : QStringLiteral(" · ") + what),
                row);
            text->setFont(theme::font(theme::Face::body, 12));
            line->addWidget(text, 1);
            if (is_past) {
                auto* grade = new QPushButton(AgendaTexts::tr("Ajouter la note"), row);
                grade->setObjectName(QStringLiteral("addTestGradeButton"));
                theme::style_button(grade, QString::fromLatin1(theme::green));
                line->addWidget(grade);
                // Copied out of the entry for the button's lambda, which runs long after this loop
                // and must not hold a pointer into the session. A test without text is given the
                // title "Contrôle".
                const std::string subject = entry->subject;
                const QString title = what.isEmpty() ? AgendaTexts::tr("Contrôle") : what;
                connect_guarded(grade, &QPushButton::clicked, row, "adding a test's grade",
                                [&app, owner, subject, title] {
                                    if (app.current_user == owner)
                                        app.add_grade_window_for(subject, title);
                                });
            }
            column->addSpacing(2);
            column->addWidget(row);
        }
    };
    add_section(AgendaTexts::tr("À venir"), upcoming, false);
    add_section(AgendaTexts::tr("Passés"), past, true);
    // The scroll area takes ownership of the holder, which was made without a parent. Its layout
    // is already in place, as Qt requires for the widget to show up in the scroll area.
    scroll->setWidget(holder);
    // The rows are text, not controls: the page, reached by Tab, is read with every test on it.
    QString said;
    // Joins the labels into one spoken text, skipping the coloured strips, which are labels
    // without text. A full stop is added only where a label lacks one: with no tests at all it
    // gives "À venir. Aucun contrôle à venir. Passés. Aucun contrôle passé."
    for (const QLabel* text : holder->findChildren<QLabel*>()) {
        if (text->text().isEmpty())
            continue;
        if (!said.isEmpty())
            said += said.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        said += text->text();
    }
    accessibility::set_name(scroll, AgendaTexts::tr("Contrôles"), said);
    return scroll;
}

} // namespace

// Redraws the agenda on the same tab and week. When the agenda is not on screen it does nothing,
// so an undo used from another screen restores the entry without pulling the pupil back here.
void refresh(Plumaro& app) {
    auto* tabs = app.main_container->findChild<QTabWidget*>(QStringLiteral("agendaTabs"));
    if (tabs == nullptr)
        return;
    // Read before the rebuild, which replaces this tab widget and the property on it.
    const int week_offset = tabs->property("weekOffset").toInt();
    show_agenda_page(app, tabs->currentIndex(), week_offset);
}

namespace {

// A tab's page is made the first time it is shown: opening the agenda builds the homework list only.
void fill_page(Plumaro& app, QWidget* container, int page, int week_offset) {
    // A page is reused only if it was built for the same week offset. The homework and test pages
    // follow the same rule: after leafing through the timetable they are built again when next
    // opened.
    if (container->property("built").toBool() && container->property("weekOffset").toInt() == week_offset)
        return;
    // Direct children only: deleting a child deletes its own children too, so a list that also
    // held those would delete them twice. The list is a copy, so removing children while walking
    // it is fine.
    for (QWidget* old : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete old;
    QWidget* content = page == 0   ? build_homework_page(app, container)
                       : page == 1 ? build_timetable_page(app, container, week_offset)
                                   : build_tests_page(app, container);
    container->layout()->addWidget(content);
    container->setProperty("built", true);
    container->setProperty("weekOffset", week_offset);
}

} // namespace

// `show_agenda` builds a new screen on the homework tab, so the wanted week and tab are applied to
// the new tab widget afterwards.
void show_agenda_page(Plumaro& app, int page, int week_offset) {
    app.show_agenda();
    auto* tabs = app.main_container->findChild<QTabWidget*>(QStringLiteral("agendaTabs"));
    if (tabs == nullptr)
        return;
    // Must be set before the tab changes, because the `currentChanged` handler reads it to decide
    // which week to build. The timetable is filled first so that it is ready when its tab appears;
    // the handler then finds it built and leaves it. The test page is left for the handler to
    // fill.
    tabs->setProperty("weekOffset", week_offset);
    if (page == 1)
        fill_page(app, tabs->widget(1), 1, week_offset);
    tabs->setCurrentIndex(page);
}

} // namespace agenda_screen

void Plumaro::show_agenda() {
    clear_screen();
    agenda_screen::Session& current = agenda_screen::session(*this);
    InnerFrame frame = build_inner_frame(/*scrollable=*/false);
    QPushButton* add_homework = add_side_bar_button(frame, tr("+ Ajouter un devoir"),
                                                    QString::fromLatin1(theme::green), "addHomeworkButton");
    QPushButton* add_lesson = add_side_bar_button(frame, tr("+ Ajouter un cours"),
                                                  QString::fromLatin1(theme::green), "addLessonButton");
    QPushButton* import = add_side_bar_button(frame, tr("Importer un calendrier"),
                                              QString::fromLatin1(theme::neutral), "importCalendarButton");
    QPushButton* exporting = add_side_bar_button(frame, tr("Exporter le calendrier"),
                                                 QString::fromLatin1(theme::neutral), "exportCalendarButton");
    auto* reminder_label = new QLabel(tr("Rappel à :"), frame.side_bar);
    reminder_label->setContentsMargins(5, 10, 5, 0);
    // The reminder is stored as minutes since midnight: 450 gives 450 / 60 = 7 and 450 % 60 = 30,
    // shown as 07:30. The handler below turns it back with 7 * 60 + 30.
    auto* reminder =
        new QTimeEdit(QTime(current.agenda.reminder / 60, current.agenda.reminder % 60), frame.side_bar);
    reminder->setObjectName(QStringLiteral("reminderTimeEdit"));
    reminder->setDisplayFormat(QStringLiteral("HH:mm"));
    reminder_label->setBuddy(reminder);
    frame.side_bar_layout->addWidget(reminder_label);
    frame.side_bar_layout->addWidget(reminder);

    const std::optional<std::string> owner = current_user;
    connect_guarded(add_homework, &QPushButton::clicked, this, "opening the homework window",
                    [this] { open_homework_window(); });
    connect_guarded(add_lesson, &QPushButton::clicked, this, "opening the lesson window",
                    [this] { open_lesson_window(); });
    connect_guarded(import, &QPushButton::clicked, this, "importing a calendar",
                    [this] { agenda_screen::import_calendar(*this); });
    connect_guarded(exporting, &QPushButton::clicked, this, "exporting the calendar",
                    [this] { agenda_screen::export_calendar(*this); });
    // `editingFinished` comes on Enter and whenever the field loses the focus, even if nothing was
    // typed, so an unchanged time is dropped before it causes a save.
    connect_guarded(reminder, &QTimeEdit::editingFinished, this, "setting the reminder time",
                    [this, owner, reminder] {
                        if (current_user != owner)
                            return;
                        const int minutes = reminder->time().hour() * 60 + reminder->time().minute();
                        // The session is fetched again when the edit ends, and not kept from the
                        // time the screen was built.
                        agenda_screen::Session& now_shown = agenda_screen::session(*this);
                        if (minutes == now_shown.agenda.reminder)
                            return;
                        if (agenda_screen::save(*this, agenda::SetReminder{minutes},
                                                tr("L'heure du rappel n'a pas pu être enregistrée.")))
                            now_shown.reminded_on = QDate(); // the new time counts from today
                    });

    auto* heading = new QLabel(tr("Agenda"), frame.content);
    heading->setObjectName(QStringLiteral("agendaHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setContentsMargins(0, 20, 0, 20);
    frame.content_layout->addWidget(heading);

    auto* tabs = new QTabWidget(frame.content);
    tabs->setObjectName(QStringLiteral("agendaTabs"));
    accessibility::set_name(tabs, tr("Pages de l'agenda"));
    for (const QString& title : {tr("Devoirs"), tr("Emploi du temps"), tr("Contrôles")}) {
        auto* container = new QWidget(tabs);
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
        tabs->addTab(container, title);
    }
    // The first tab became current as it was added, before the handler below was connected, so its
    // page has to be filled by hand. The other two wait for `currentChanged`.
    agenda_screen::fill_page(*this, tabs->widget(0), 0, 0);
    connect_guarded(tabs, &QTabWidget::currentChanged, tabs, "showing an agenda page",
                    [this, tabs](int page) {
                        if (page >= 0)
                            agenda_screen::fill_page(*this, tabs->widget(page), page,
                                                     tabs->property("weekOffset").toInt());
                    });
    frame.content_layout->addWidget(tabs, 1);
    // `fill_page` returns nothing, so the list is found by its object name. Giving it the focus
    // lets the keyboard work on the homework as soon as the screen opens.
    if (auto* list = tabs->widget(0)->findChild<QWidget*>(QStringLiteral("homeworkList")))
        list->setFocus();
}

void Plumaro::agenda_entry_deleted(const QString& message, std::function<void()> restore) {
    // Kept with the session too: the agenda's tests undo through it without waiting for the bar.
    agenda_screen::Session& current = agenda_screen::session(*this);
    // Each deletion overwrites the one before, so the session remembers only the latest.
    current.last_deleted = message;
    // Copied here and moved on the next line; the order matters, since a moved-from function would
    // leave the session with nothing to call.
    current.last_restore = restore;
    offer_undo(message, std::move(restore));
}

} // namespace plumaro
