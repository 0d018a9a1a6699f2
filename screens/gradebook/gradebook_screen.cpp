// The gradebook screen: the grades grouped by subject under their subject's average, a delete button on
// each row, the overall average brought to a scale of 20, and the side-bar entries to simulate a grade,
// to find the grade needed for a goal, to chart the progress and to export.
#include "app/Plumaro.h"

#include <algorithm>
#include <exception>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/counted_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/grade_list.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "screens/gradebook/report_card.h"
#include "store/merge.h"
#include "store/while_flushing.h"

namespace plumaro {

namespace gradebook {

// show_gradebook puts this property on the parent of the side bar, and the search covers direct
// children of main_container, so a match nested deeper does not count. A panel without the
// property yields an empty string, which differs from "gradebook". With no panel at all the answer
// is false.
bool gradebook_on_screen(const Plumaro& app) {
    const auto panels = app.main_container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(panels.begin(), panels.end(), [](const QWidget* panel) {
        return panel->property(screen_property).toString() == QLatin1String("gradebook");
    });
}

namespace {

// The list on screen when it shows the saved grades only (simulated ones would follow their positions).
GradeListView* list_of_saved_grades(Plumaro& app) {
    // The in-place updates identify a row by its index in `notes_data`. The list of a term is
    // built from `period_grades`, a selection with its own numbering, so the same index could name
    // another grade there. Returning null sends the callers to a full rebuild.
    if (!app.simulated_grades.empty() || !gradebook_on_screen(app) || showing_a_term(app))
        return nullptr;
    // This is null too when the gradebook is on screen without a list, as show_gradebook leaves it
    // when there is nothing to show. The first grade added to an empty gradebook therefore takes
    // the rebuild path.
    return app.main_container->findChild<GradeListView*>(QStringLiteral("gradeList"));
}

} // namespace

// Call this once the grade is at the end of `notes_data` and not before, and once per grade. The
// result is false both when no list can follow and when the model declines, and the caller
// rebuilds in either case.
bool take_in_appended_grade(Plumaro& app) {
    GradeListView* list = list_of_saved_grades(app);
    return list != nullptr && list->grade_model()->saved_grade_appended(
                                  [&app](const std::string& stored) { return subject_heading(app, stored); });
}

bool take_in_erased_grade(Plumaro& app, std::size_t position) {
    GradeListView* list = list_of_saved_grades(app);
    // An emptied gradebook is refused here because show_gradebook builds no list for it: after the
    // last grade goes, the screen has to be made again without one. The test comes before the
    // model call, so the model is left untouched in that case.
    return list != nullptr && !app.notes_data.empty() && list->grade_model()->saved_grade_erased(position);
}

void show_grade_appended(Plumaro& app, bool taken_in) {
    GradeListView* list = list_of_saved_grades(app);
    // When `taken_in` is true the model has already applied this grade during the save, and asking
    // it again would apply the same change twice. The short circuit leaves out the second call;
    // the scroll and focus steps below still run.
    if (list == nullptr || (!taken_in && !take_in_appended_grade(app))) {
        app.show_gradebook();
        return;
    }
    // As on a screen just opened: at its top, the focus on the first grade.
    if (auto* scroll = app.main_container->findChild<QScrollArea*>(QStringLiteral("contentScroll")))
        scroll->verticalScrollBar()->setValue(0);
    list->focus_grade(0);
}

void show_grade_erased(Plumaro& app, std::size_t position, bool taken_in) {
    GradeListView* list = list_of_saved_grades(app);
    // As for an added grade, the model is asked just once. After the erasure `position` already
    // names the following grade: deleting index 2 of five grades moves the former index 3 to 2.
    // That is why both the rebuilt list and the updated one get the same number to focus.
    if (list == nullptr || (!taken_in && !take_in_erased_grade(app, position))) {
        app.show_gradebook();
        if (auto* rebuilt = app.main_container->findChild<GradeListView*>(QStringLiteral("gradeList")))
            rebuilt->focus_grade(position);
        return;
    }
    // The focus stays on the list, on the grade that took the deleted one's place.
    list->focus_grade(position);
}

namespace {

// The list on screen, when it shows that many grades (saved and simulated).
GradeListView* list_showing(Plumaro& app, std::size_t grades) {
    // Unlike list_of_saved_grades, this accepts a list that contains simulated grades, since its
    // callers know how to number them. A term's list is still refused, because its indexes do not
    // match `notes_data`.
    if (!gradebook_on_screen(app) || showing_a_term(app))
        return nullptr;
    auto* list = app.main_container->findChild<GradeListView*>(QStringLiteral("gradeList"));
    // The count is a check that the model and the lists in memory are in step. If they differ, an
    // index computed from memory could land on the wrong row, so the caller is made to rebuild.
    if (list == nullptr || static_cast<std::size_t>(list->grade_model()->grade_count()) != grades)
        return nullptr;
    return list;
}

} // namespace

void show_grade_replaced(Plumaro& app, std::size_t position, const std::string& previous_subject) {
    // Replacing a grade changes no count, so the list must show as many grades as memory holds
    // now. The edited grade must already be in `notes_data` at `position`, because its new subject
    // is read from there.
    GradeListView* list = list_showing(app, app.notes_data.size() + app.simulated_grades.size());
    if (list == nullptr) {
        app.show_gradebook();
        return;
    }
    // A grade that changed subject changes groups, and maybe the order of the groups: the list is made
    // anew, in the same view.
    if (position >= app.notes_data.size() || app.notes_data[position].subject != previous_subject ||
        !list->grade_model()->saved_grade_replaced(position))
        list->grade_model()->replace_content(
            group_grades(app.notes_data, app.simulated_grades,
                         [&app](const std::string& stored) { return subject_heading(app, stored); }));
    // Saved grades are numbered before simulated ones, so the index in `notes_data` is also the
    // number to focus, whether the row was updated in place or the groups were made again.
    list->focus_grade(position);
}

void show_simulated_grade_removed(Plumaro& app, std::size_t index) {
    // Simulated grades are numbered after the saved ones: with 12 saved grades, simulated index 1
    // is position 13. Once that grade is erased, 13 names the simulated grade that followed it, if
    // there is one.
    const std::size_t position = app.notes_data.size() + index;
    // The list still shows the grade just removed; once no grade is left, the screen says so anew.
    GradeListView* list = app.notes_data.empty() && app.simulated_grades.empty()
                              ? nullptr
                              : list_showing(app, app.notes_data.size() + app.simulated_grades.size() + 1);
    // The model is changed only if the list passed the count check above. When it is null or the
    // model declines, the screen is rebuilt, and the list may then be absent altogether, hence the
    // test before focusing.
    if (list == nullptr || !list->grade_model()->simulated_grade_removed(index)) {
        app.show_gradebook();
        if (auto* rebuilt = app.main_container->findChild<GradeListView*>(QStringLiteral("gradeList")))
            rebuilt->focus_grade(position);
        return;
    }
    list->focus_grade(position);
}

std::vector<store::Grade> shown_grades(const Plumaro& app) {
    // The saved part depends on what the screen shows, so choosing a term narrows it. Simulated
    // grades are appended after it whichever term is chosen, which keeps the same
    // saved-then-simulated order as the list.
    std::vector<store::Grade> all = saved_grades_shown(const_cast<Plumaro&>(app));
    all.reserve(all.size() + app.simulated_grades.size());
    all.insert(all.end(), app.simulated_grades.begin(), app.simulated_grades.end());
    return all;
}

QString simulated_text(std::size_t simulated) {
    if (simulated == 0)
        return {};
    return counted_text("plumaro::gradebook",
                        QT_TRANSLATE_N_NOOP("plumaro::gradebook",
                                            "Y compris %n notes simulées, qui ne sont pas enregistrées."),
                        "Y compris 1 note simulée, qui n'est pas enregistrée.", simulated);
}

QString left_out_text(const Average& average) {
    // Each reason gets its own line and is added only when its count is above zero. With both
    // counts at zero the join gives an empty string, which calc_overall_average tests before
    // adding the text to its dialog.
    QStringList lines;
    if (average.scale_not_positive > 0)
        lines << counted_text(
            "plumaro::gradebook",
            QT_TRANSLATE_N_NOOP(
                "plumaro::gradebook",
                "%n notes ne sont pas comptées : leur barème (« Sur ») n'est pas un nombre positif."),
            "1 note n'est pas comptée : son barème (« Sur ») n'est pas un nombre positif.",
            average.scale_not_positive);
    if (average.number_unusable > 0)
        lines << counted_text(
            "plumaro::gradebook",
            QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%n notes ne sont pas comptées : leur valeur ou leur "
                                                      "coefficient n'est pas un nombre utilisable."),
            "1 note n'est pas comptée : sa valeur ou son coefficient n'est pas un nombre utilisable.",
            average.number_unusable);
    return lines.join(QLatin1Char('\n'));
}

} // namespace gradebook

void Plumaro::show_gradebook() {
    // Simulated grades live as long as the screen: a rebuild of this screen keeps them, any other
    // screen shown in between dropped them.
    if (!gradebook::gradebook_on_screen(*this))
        simulated_grades.clear();
    // The test for simulated grades above has to run before this call, because it looks for the
    // panel of the screen that is about to be replaced.
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/true);
    // This mark is what gradebook_on_screen looks for. Without it a rebuild would drop the
    // simulated grades, and the in-place updates would find no list and rebuild the screen at each
    // change.
    frame.side_bar->parentWidget()->setProperty(gradebook::screen_property, QStringLiteral("gradebook"));

    QPushButton* add = add_side_bar_button(frame, tr("+ Ajouter une note"), QString::fromLatin1(theme::green),
                                           "addGradeButton");
    QPushButton* average = add_side_bar_button(frame, tr("Calculer ma moyenne"),
                                               QString::fromLatin1(theme::primary), "averageButton");
    QPushButton* simulate = add_side_bar_button(frame, tr("Simuler une note"),
                                                QString::fromLatin1(theme::purple), "simulateGradeButton");
    QPushButton* goal =
        add_side_bar_button(frame, tr("Objectif"), QString::fromLatin1(theme::theme_button), "goalButton");
    QPushButton* chart =
        add_side_bar_button(frame, tr("Graphique"), QString::fromLatin1(theme::theme_button), "chartButton");
    QPushButton* exporting =
        add_side_bar_button(frame, tr("Exporter"), QString::fromLatin1(theme::neutral), "exportButton");
    QPushButton* periods =
        add_side_bar_button(frame, tr("Périodes"), QString::fromLatin1(theme::neutral), "termsButton");
    connect_guarded(periods, &QPushButton::clicked, this, "opening the terms window",
                    [this] { open_terms_window(); });
    QPushButton* importing = add_side_bar_button(
        frame, tr("Importer des notes"), QString::fromLatin1(theme::neutral), "importGradesSideButton");
    connect_guarded(importing, &QPushButton::clicked, this, "importing grades", [this] { import_grades(); });
    QPushButton* pasting = add_side_bar_button(frame, tr("Coller des notes"),
                                               QString::fromLatin1(theme::neutral), "pasteGradesButton");
    connect_guarded(pasting, &QPushButton::clicked, this, "pasting grades", [this] { paste_grades(); });
    connect_guarded(add, &QPushButton::clicked, this, "opening the add-grade window",
                    [this] { add_grade_window(); });
    connect_guarded(average, &QPushButton::clicked, this, "computing the average",
                    [this] { calc_overall_average(); });
    connect_guarded(simulate, &QPushButton::clicked, this, "opening the simulation window",
                    [this] { simulate_grade_window(); });
    connect_guarded(goal, &QPushButton::clicked, this, "opening the goal window",
                    [this] { open_goal_window(); });
    connect_guarded(chart, &QPushButton::clicked, this, "showing the progress chart",
                    [this] { show_progress_chart(); });
    connect_guarded(exporting, &QPushButton::clicked, this, "exporting the grades",
                    [this] { export_grades(); });

    auto* heading = new QLabel(tr("Carnet de Notes"), frame.content);
    heading->setObjectName(QStringLiteral("gradebookHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(20);
    const gradebook::TermSetting terms = gradebook::terms_of(*this);
    gradebook::add_period_menu(*this, frame.content_layout, frame.content, terms);
    // The list of a term, or of a kept year, reads its grades, kept here while it is shown.
    const bool kept_year = gradebook::showing_a_kept_year(*this);
    // The chosen term is looked up only for the current year and only when terms are set. No term
    // chosen means the whole year, in which case the list reads `notes_data` directly and the
    // in-place updates can use its indexes.
    const bool whole_year =
        !kept_year && (terms.kind == gradebook::TermKind::none || !gradebook::chosen_term(*this, terms));
    // This must be filled before the list is built, since group_grades reads it below. For the
    // whole year it is emptied, so that grades of a term shown earlier do not linger.
    period_grades = whole_year ? std::vector<store::Grade>() : gradebook::saved_grades_shown(*this);
    if (kept_year) {
        // A kept year is read-only.
        for (QPushButton* changing : {add, simulate, importing, pasting})
            changing->setEnabled(false);
    }

    // What counts is the list about to be shown, not the whole gradebook: a term without grades
    // stops here even if other terms have some, unless there are simulated grades. No "gradeList"
    // widget exists after this return, so code that searches for it must accept null.
    if ((whole_year ? notes_data.empty() : period_grades.empty()) && simulated_grades.empty()) {
        add->setFocus();
        return;
    }

    auto* list = new gradebook::GradeListView(frame.content);
    list->setObjectName(QStringLiteral("gradeList"));
    list->set_entries(new gradebook::GradeListModel(gradebook::group_grades(
        whole_year ? notes_data : period_grades, simulated_grades,
        [this](const std::string& stored) { return gradebook::subject_heading(*this, stored); })));
    list->on_delete = [this](const store::Grade& grade) { delete_grade(grade); };
    list->on_remove_simulated = [this](std::size_t index) { remove_simulated_grade(index); };
    list->on_edit = [this](const store::Grade& grade) { edit_grade_window(grade); };
    // The buttons that change grades are disabled above, but the rows have their own delete and
    // edit actions, so these are replaced by a message. Removing a simulated grade keeps its
    // handler, as that touches nothing saved.
    if (kept_year) {
        const auto refuse = [this](const store::Grade&) {
            platform().show_information(this, tr("Année archivée"),
                                        tr("Les notes d'une année archivée ne se modifient pas. Choisissez "
                                           "« Année en cours » pour modifier vos notes."));
        };
        list->on_delete = refuse;
        list->on_edit = refuse;
    }
    frame.content_layout->addWidget(list);
    list->focus_grade(0);
}

void Plumaro::delete_grade(const store::Grade& note_obj) {
    // The grade is looked up by equality because the row hands over a grade, not an index. Of two
    // equal grades the first is removed. A grade no longer in the list ends the call without a
    // change.
    const auto found = std::find(notes_data.begin(), notes_data.end(), note_obj);
    if (found == notes_data.end())
        return;
    // Taken out for the save, put back at its place when the save fails.
    const auto position = found - notes_data.begin();
    // The moved-from element is erased on the next line, so `removed` becomes the copy that serves
    // the save, the restoration after a failure and the undo. The position is computed earlier
    // because erasing invalidates the iterator.
    store::Grade removed = std::move(*found);
    notes_data.erase(found);
    store::SaveOutcome outcome = store::SaveOutcome::written;
    // A large gradebook's list takes the deletion in while the disk flushes the file.
    bool taken_in = false;
    // The callback refers to `taken_in` and `position`, so this object has to be created after
    // them and before the save. If the save does not call it, `taken_in` stays false and
    // show_grade_erased updates the list itself.
    const store::WhileFlushing list_follows([this, position, &taken_in] {
        taken_in = gradebook::take_in_erased_grade(*this, static_cast<std::size_t>(position));
    });
    try {
        outcome = save_user_notes(store::GradeChange::remove(removed));
    } catch (const std::exception& failure) {
        // The grade goes back before any rebuild, because show_gradebook reads `notes_data`. If
        // the list had not yet taken the deletion in, it still shows the grade and needs no
        // rebuild.
        notes_data.insert(notes_data.begin() + position, std::move(removed));
        if (taken_in) { // the list is built anew, with the grade
            show_gradebook();
            if (auto* list =
                    main_container->findChild<gradebook::GradeListView*>(QStringLiteral("gradeList")))
                list->focus_grade(static_cast<std::size_t>(position));
        }
        report_failure(tr("La note n'a pas pu être supprimée."), failure);
        return;
    }
    // `position` was counted in the list as it was before the save, so it is not used on a list
    // that was replaced by the merged one. The return comes before the undo offer, which relies on
    // that position.
    if (outcome != store::SaveOutcome::written) {
        show_gradebook(); // the list is the one on disk now, with another computer's changes
        return;
    }
    gradebook::show_grade_erased(*this, static_cast<std::size_t>(position), taken_in);
    // "Annuler" puts it back at its place, for the account it was deleted from.
    offer_undo(tr("Note supprimée."), [this, owner = current_user,
                                       position = static_cast<std::size_t>(position), removed] {
        // The undo may run long after this function returned, so it holds copies of the account,
        // the position and the grade. If another account is open by then, `notes_data` belongs to
        // that account and must not receive the grade.
        if (current_user != owner)
            return;
        // The list may have become shorter since the deletion. With position 4 and two grades
        // left, the insertion point becomes 2, the end of the list, instead of lying past it.
        const std::size_t at = std::min(position, notes_data.size());
        notes_data.insert(notes_data.begin() + static_cast<std::ptrdiff_t>(at), removed);
        try {
            // Another computer's grades since are kept: on a changed file it comes back last.
            save_user_notes(store::GradeChange::add(removed));
        } catch (const std::exception& failure) {
            notes_data.erase(notes_data.begin() + static_cast<std::ptrdiff_t>(at));
            report_failure(tr("La note supprimée n'a pas pu être remise."), failure);
            return;
        }
        // The grade is saved by now. If the pupil has moved to another screen, rebuilding the
        // gradebook would pull them away from it.
        if (!gradebook::gradebook_on_screen(*this))
            return;
        show_gradebook();
        if (auto* list = main_container->findChild<gradebook::GradeListView*>(QStringLiteral("gradeList")))
            list->focus_grade(at);
    });
}

void Plumaro::remove_simulated_grade(std::size_t index) {
    if (index >= simulated_grades.size())
        return;
    // The erasure comes first: show_simulated_grade_removed expects memory to be one grade shorter
    // than the list on screen, and adds one when it compares the counts.
    simulated_grades.erase(simulated_grades.begin() + static_cast<std::ptrdiff_t>(index));
    gradebook::show_simulated_grade_removed(*this, index);
}

void Plumaro::calc_overall_average() {
    std::size_t unreadable_dates = 0;
    // These are the same grades as in shown_grades, gathered here because the dialog also needs
    // the number of grades left out of the term for an unreadable date.
    std::vector<store::Grade> all = gradebook::saved_grades_shown(*this, &unreadable_dates);
    all.insert(all.end(), simulated_grades.begin(), simulated_grades.end());
    const gradebook::TermSetting terms = gradebook::terms_of(*this);
    if (all.empty()) {
        platform().show_information(this, tr("Moyenne"), tr("Aucune note pour calculer."));
        return;
    }
    const gradebook::Average average = gradebook::weighted_average(all);
    const QString left_out = gradebook::left_out_text(average);
    // Grades exist but none could be used, for example when the single grade has a scale of 0. The
    // dialog then gives the reasons in place of an average.
    if (!average.value) {
        platform().show_information(this, tr("Moyenne"), tr("Aucune note pour calculer.\n") + left_out);
        return;
    }
    QStringList lines;
    lines << tr("Votre moyenne générale est de : ") +
                 QString::fromStdString(two_decimals_text(*average.value)) + QStringLiteral("/20");
    const std::vector<gradebook::SubjectAverage> subjects = gradebook::subject_averages(all);
    // Subjects whose grades were all left out have no average and are not counted. From two
    // subjects on, the mean of the subjects can differ from the overall average and is worth a
    // line; the threshold also ensures there is a value to read below.
    const auto with_average = std::count_if(subjects.begin(), subjects.end(), [](const auto& subject) {
        return subject.average.value.has_value();
    });
    // Two averages side by side: each says what it is.
    if (with_average >= 2)
        lines << tr("Toutes les notes comptent ensemble.")
              << tr("Moyenne des matières : ") +
                     QString::fromStdString(
                         two_decimals_text(gradebook::mean_of_subjects(subjects).value())) +
                     QStringLiteral("/20")
              << tr("Chaque matière compte pour une.");
    // Terms or subject coefficients set: the averages are named as report cards name them.
    if (gradebook::report_card_form(*this, terms))
        lines = gradebook::report_card_dialog_lines(*this, all, terms);
    // Only simulated grades that entered the average are announced. Of three simulated grades with
    // one on a scale of 0, the text says two, and the third is covered by the left-out line. These
    // lines are added last so that they also follow the report card form, which replaces the
    // earlier ones.
    const auto simulated =
        std::count_if(simulated_grades.begin(), simulated_grades.end(), [](const auto& grade) {
            return gradebook::why_left_out(grade) == gradebook::LeftOut::no;
        });
    if (!gradebook::simulated_text(static_cast<std::size_t>(simulated)).isEmpty())
        lines << gradebook::simulated_text(static_cast<std::size_t>(simulated));
    if (!left_out.isEmpty())
        lines << left_out;
    if (unreadable_dates > 0)
        lines << gradebook::unreadable_dates_text(unreadable_dates);
    platform().show_information(this, tr("Moyenne Générale"), lines.join(QLatin1Char('\n')));
}

} // namespace plumaro
