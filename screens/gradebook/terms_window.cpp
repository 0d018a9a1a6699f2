// Terms and subject coefficients on the gradebook: the "Périodes" window (trimesters or semesters and
// their dates), the period drop-down of the screen, the grades of the period shown, and the average
// dialog's lines in the report card's form. None of it shows, and nothing is written, until the pupil
// sets terms or a subject coefficient.
#include "app/Plumaro.h"

#include <algorithm>
#include <chrono>
#include <exception>

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "agenda/agenda.h"
#include "app/accessibility.h"
#include "app/counted_text.h"
#include "app/diagnostic.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/agenda/agenda_session.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "screens/gradebook/report_card.h"

namespace plumaro {

namespace gradebook {

namespace {

// QDate and std::chrono both count months and days from 1, so the parts pass over unchanged. An
// invalid QDate gives 0 for all three, which is no calendar day.
Day day_of(QDate date) {
    return Day{std::chrono::year(date.year()), std::chrono::month(static_cast<unsigned>(date.month())),
               std::chrono::day(static_cast<unsigned>(date.day()))};
}

} // namespace

// Gives the terms that go with what is on screen: the kept year's own when this account is looking
// at one, else the account's current terms. A standard exception while reading is logged and
// turned into a default setting, so callers need no handler of their own for a damaged file.
TermSetting terms_of(const Plumaro& app) {
    if (!app.current_user)
        return {};
    try {
        // The year counts only while period_owner is the account signed in. Right after a change
        // of account the fields still hold the previous pupil's choices, until chosen_term clears
        // them.
        if (app.shown_year && app.period_owner == app.current_user)
            return read_year_terms(app.get_user_path(*app.current_user), *app.shown_year);
        std::string problem;
        TermSetting terms = read_terms(app.get_user_path(*app.current_user), &problem);
        // A problem told through the string does not stop the screen: it is logged, and what
        // read_terms returned is still used.
        if (!problem.empty())
            diagnostic("the terms cannot be used: ", problem.c_str());
        return terms;
    } catch (const std::exception& failure) {
        diagnostic("the terms cannot be read: ", failure.what());
        return {};
    }
}

// Besides answering, this settles the screen's state. The first call after a change of account
// forgets the year shown and picks the term of today's date; later calls keep the pupil's choice.
// Code that wants this fresh start only has to reset period_owner.
std::optional<std::size_t> chosen_term(Plumaro& app, const TermSetting& terms) {
    if (app.period_owner != app.current_user) {
        app.period_owner = app.current_user;
        app.shown_year.reset();
        // The caller read these terms while the owner still differed, so terms_of left shown_year
        // aside and they are this year's terms, which today's date can be looked up in.
        app.shown_period = current_term(terms, day_of(app.platform().today()));
    }
    // The index can outlive the terms it was chosen from. With index 2, the third trimester, and a
    // setting that now holds two semesters, 2 >= 2 resets it to the whole year; callers index
    // terms.terms with the result without checking again.
    if (app.shown_period && *app.shown_period >= terms.terms.size())
        app.shown_period.reset();
    return app.shown_period;
}

// Returns a copy of the grades for the year and period on screen. The count behind
// unreadable_dates is written only when one term is shown, so a caller must set it to 0 first; a
// null pointer means the count is not wanted.
std::vector<store::Grade> saved_grades_shown(Plumaro& app, std::size_t* unreadable_dates) {
    const TermSetting terms = terms_of(app);
    const std::optional<std::size_t> term =
        terms.kind == TermKind::none ? std::nullopt : chosen_term(app, terms);
    // A kept year is read from its file.
    std::vector<store::Grade> year;
    // Tested after chosen_term, which may have just dropped the year of another account. The last
    // condition matters because two empty optionals compare equal: without an account there is no
    // folder to read from.
    const bool kept_year = app.shown_year && app.period_owner == app.current_user && app.current_user;
    if (kept_year) {
        std::string problem;
        year = read_year_grades(app.get_user_path(*app.current_user), *app.shown_year, &problem);
        if (!problem.empty())
            diagnostic("a kept school year cannot be read: ", problem.c_str());
    }
    // Both branches are existing vectors, so the reference copies nothing; `year` has to live as
    // long as it does, which is why it is declared outside the block above.
    const std::vector<store::Grade>& grades = kept_year ? year : app.notes_data;
    if (!term)
        return grades;
    PeriodGrades shown = grades_of_period(grades, terms, term);
    if (unreadable_dates != nullptr)
        *unreadable_dates = shown.unreadable_dates;
    // The grades are a member of `shown`, not a local variable of their own, so without the
    // explicit move they would be copied.
    return std::move(shown.grades);
}

// For the current year the answer comes from the drop-down itself rather than from shown_period:
// row 0 is the whole year and the terms follow. Without terms the drop-down is not built, and the
// answer is false.
bool showing_a_term(const Plumaro& app) {
    if (app.shown_year && app.period_owner == app.current_user)
        return true; // a kept year: the list is not the grade list
    const auto* menu = app.main_container->findChild<QComboBox*>(QStringLiteral("periodCombo"));
    return menu != nullptr && menu->currentIndex() > 0;
}

// Code that dereferences shown_year relies on this test first: when it is true, the optional holds
// a year and that year was chosen by the account signed in.
bool showing_a_kept_year(const Plumaro& app) {
    return app.shown_year && app.period_owner == app.current_user;
}

bool report_card_form(const Plumaro& app, const TermSetting& terms) {
    return terms.kind != TermKind::none || uses_subject_coefficients(app.subjects_data);
}

// The stored name is the key for both the coefficient and the displayed name, so pass it as
// stored, not already translated. A coefficient of exactly 1 adds nothing to the heading.
QString subject_heading(const Plumaro& app, const std::string& stored) {
    const double coef = subject_coef(app.subjects_data, stored);
    QString heading = app.display_name(stored);
    if (coef != 1.0)
        heading += GradebookTexts::tr(" (coef. %1)").arg(QString::fromStdString(coef_text(coef)));
    return heading;
}

// The macro only marks the plural sentence for the translation tools and translates nothing by
// itself. The singular has its own sentence because the French wording changes beyond the number.
QString unreadable_dates_text(std::size_t count) {
    return counted_text(
        "plumaro::gradebook",
        QT_TRANSLATE_N_NOOP(
            "plumaro::gradebook",
            "%n notes dont la date ne peut pas être lue ne sont comptées que dans « Toute l'année »."),
        "1 note dont la date ne peut pas être lue n'est comptée que dans « Toute l'année ».", count);
}

// Adds the drop-downs of years and periods, with their notes, while the gradebook is being built.
// Each handler stores the choice in the app and calls show_gradebook, which builds the menus again
// from that state. The state, not the widget, therefore carries the choice from one build to the
// next.
void add_period_menu(Plumaro& app, QVBoxLayout* layout, QWidget* parent, const TermSetting& terms) {
    // The school years kept in the user folder, when there are some: this year first.
    std::vector<int> years;
    if (app.current_user) {
        try {
            // When the listing fails, `years` stays empty and the year menu is left out; the rest
            // of the gradebook is built as usual.
            years = archived_years(app.get_user_path(*app.current_user));
        } catch (const std::exception& failure) {
            diagnostic("the kept school years cannot be listed: ", failure.what());
        }
    }
    if (!years.empty()) {
        // Called for its effect, not its result: it must run before shown_year is read below, or
        // the menu could start on a year chosen by another account.
        chosen_term(app, terms); // the account's choices, started afresh for another account
        auto* year_menu = new QComboBox(parent);
        year_menu->setObjectName(QStringLiteral("yearCombo"));
        year_menu->addItem(GradebookTexts::tr("Année en cours"));
        // Each row carries the first calendar year as its data, so 2023 stands for the school year
        // 2023 to 2024. The row for the current year carries none, and the handler reads it back
        // as no year.
        for (int first : years)
            year_menu->addItem(
                QString::fromStdString(school_year_text(first)) + GradebookTexts::tr(" (archivée)"), first);
        // findData gives -1 for a year that is not in the list, and index -1 would leave the box
        // blank; the maximum turns it into row 0. The index is set before the handler is
        // connected, so filling the menu does not rebuild the screen.
        const int shown = app.shown_year ? year_menu->findData(*app.shown_year) : 0;
        year_menu->setCurrentIndex(std::max(shown, 0));
        year_menu->setFixedSize(260, 32);
        year_menu->setAccessibleDescription(GradebookTexts::tr("Année scolaire affichée"));
        layout->addWidget(year_menu);
        layout->addSpacing(10);
        const std::optional<std::string> owner = app.current_user;
        connect_guarded(year_menu, &QComboBox::currentIndexChanged, &app, "choosing the school year shown",
                        [&app, owner, year_menu](int index) {
                            // The account is captured by value when the menu is built. A change
                            // that arrives once someone else is signed in must not alter that
                            // person's choices.
                            if (app.current_user != owner)
                                return;
                            const QVariant first = year_menu->itemData(index);
                            // The menu is read here, before show_gradebook below, because the
                            // rebuild replaces it. After the rebuild the new one has to be looked
                            // up by its object name.
                            app.shown_year = index > 0 && first.isValid() ? std::optional<int>(first.toInt())
                                                                          : std::nullopt;
                            // Simulated grades belong to the year they were tried on and do not
                            // follow the pupil into another.
                            app.simulated_grades.clear();
                            // Read after shown_year is set, since terms_of follows it. The period
                            // is then chosen from the terms of the year just picked, not from
                            // those of the year left behind.
                            const TermSetting year_terms = terms_of(app);
                            app.shown_period = current_term(year_terms, day_of(app.platform().today()));
                            app.show_gradebook();
                            if (auto* rebuilt =
                                    app.main_container->findChild<QComboBox*>(QStringLiteral("yearCombo")))
                                rebuilt->setFocus();
                        });
        if (showing_a_kept_year(app)) {
            auto* note = new QLabel(
                GradebookTexts::tr("Année archivée : ses notes se consultent mais ne se modifient pas."),
                parent);
            note->setObjectName(QStringLiteral("keptYearNote"));
            layout->addWidget(note);
            layout->addSpacing(10);
            // The homework and tests kept with the year, when there are some.
            std::optional<agenda::Agenda> kept;
            try {
                // The value() cannot fail here: `years` is filled only for a signed-in account,
                // and this block needs it not to be empty. If the agenda cannot be read, `kept`
                // stays empty and only its note is missing.
                kept = agenda::read_year_agenda(app.get_user_path(app.current_user.value()), *app.shown_year);
            } catch (const std::exception& failure) {
                diagnostic("the kept year's agenda cannot be read: ", failure.what());
            }
            if (kept && !kept->entries.empty()) {
                const QString file = QString::fromStdString(agenda::year_agenda_file(*app.shown_year));
                // The singular takes the file name alone, the plural the count and the file name.
                // Passing both strings to one arg() replaces the markers in a single pass, so a %
                // in the file name would not be taken for a marker.
                auto* entries = new QLabel(
                    kept->entries.size() == 1
                        ? QCoreApplication::translate("plumaro::gradebook",
                                                      "1 devoir ou contrôle de l'agenda est gardé avec cette "
                                                      "année, dans « %1 ».")
                              .arg(file)
                        : QCoreApplication::translate("plumaro::gradebook",
                                                      "%1 devoirs et contrôles de l'agenda sont gardés avec "
                                                      "cette année, dans « %2 ».")
                              .arg(QString::number(kept->entries.size()), file),
                    parent);
                entries->setObjectName(QStringLiteral("keptYearAgenda"));
                entries->setWordWrap(true);
                layout->addWidget(entries);
                layout->addSpacing(10);
            }
        }
    }
    // Only the period menu depends on terms; an account without any can still have kept years to
    // look at, so the year menu comes before this return.
    if (terms.kind == TermKind::none)
        return;
    auto* menu = new QComboBox(parent);
    menu->setObjectName(QStringLiteral("periodCombo"));
    menu->addItem(GradebookTexts::tr("Toute l'année"));
    for (const Term& term : terms.terms)
        menu->addItem(term_shown(term.name));
    const std::optional<std::size_t> term = chosen_term(app, terms);
    // Row 0 is the whole year, so a term sits one row below its index: the second term, index 1,
    // is row 2. The handler below takes the 1 off again.
    menu->setCurrentIndex(term ? static_cast<int>(*term) + 1 : 0);
    menu->setFixedSize(260, 32);
    menu->setAccessibleDescription(GradebookTexts::tr("Période affichée"));
    layout->addWidget(menu);
    layout->addSpacing(10);
    // Grades whose date cannot be read are in no term: the screen says where they went.
    if (term) {
        std::size_t unreadable = 0;
        // Only the count is wanted and the returned grades are dropped. It cannot be had without a
        // term, hence the test around this block.
        saved_grades_shown(app, &unreadable);
        if (unreadable > 0) {
            auto* note = new QLabel(unreadable_dates_text(unreadable), parent);
            note->setObjectName(QStringLiteral("unreadableDatesNote"));
            note->setWordWrap(true);
            layout->addWidget(note);
            layout->addSpacing(10);
        }
    }
    const std::optional<std::string> owner = app.current_user;
    // Unlike the year menu, this handler keeps the simulated grades and the year: the pupil is
    // still looking at the same gradebook, through another period.
    connect_guarded(
        menu, &QComboBox::currentIndexChanged, &app, "choosing the period shown", [&app, owner](int index) {
            if (app.current_user != owner)
                return;
            app.shown_period =
                index > 0 ? std::optional<std::size_t>(static_cast<std::size_t>(index - 1)) : std::nullopt;
            app.show_gradebook();
            if (auto* rebuilt = app.main_container->findChild<QComboBox*>(QStringLiteral("periodCombo")))
                rebuilt->setFocus();
        });
}

// Stored names stay in French in the file and are translated only for display. "Trimestre 2" is
// split into a translated "Trimestre " and the 2; a name such as "Trimestre 2 bis", or the word
// with no number, is shown exactly as stored. The trailing space is part of the text looked up for
// translation.
QString term_shown(const std::string& name) {
    for (const char* kind : {"Trimestre ", "Semestre "}) {
        const std::string_view prefix(kind);
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
            name.find_first_not_of("0123456789", prefix.size()) == std::string::npos)
            return GradebookTexts::tr(kind) + QString::fromStdString(name.substr(prefix.size()));
    }
    return QString::fromStdString(name);
}

// Builds the dialog's text from the grades it is given. The chosen term serves only to name the
// period here and filters nothing, so the caller must pass grades that already match it.
QStringList report_card_dialog_lines(Plumaro& app, const std::vector<store::Grade>& grades,
                                     const TermSetting& terms) {
    const std::optional<std::size_t> term =
        terms.kind == TermKind::none ? std::nullopt : chosen_term(app, terms);
    // Without terms the period is an empty string, which is not the same as the whole year chosen
    // among terms. chosen_term has checked the index, so terms.terms[*term] is in range.
    const std::string period = terms.kind == TermKind::none ? std::string()
                               : term ? term_shown(terms.terms[*term].name).toStdString()
                                      : GradebookTexts::tr("Toute l'année").toStdString();
    const ReportCard card = report_card(
        grades, [&app](const std::string& stored) { return subject_coef(app.subjects_data, stored); });
    QStringList lines;
    // Qt returns the source text itself when it has no translation. Answering nullopt in that case
    // lets report_card_lines tell a missing translation from a translated sentence.
    const auto wording = [](const char* source) -> std::optional<std::string> {
        const QString translated = GradebookTexts::tr(source);
        if (translated == QString::fromUtf8(source))
            return std::nullopt;
        return translated.toStdString();
    };
    for (const std::string& line : report_card_lines(
             card, period,
             [&app](const std::string& stored) { return app.display_name(stored).toStdString(); }, wording))
        lines << QString::fromStdString(line);
    return lines;
}

namespace {

// The rows of the window: a term's name over its first and last day.
struct TermRow {
    // Plain pointers, because Qt parents own the widgets: copies of a row, such as those held by
    // the handlers below, delete nothing. `row` is the parent of the other three, so hiding it
    // hides the whole line.
    QWidget* row = nullptr;
    QLabel* name = nullptr;
    QLineEdit* start = nullptr;
    QLineEdit* end = nullptr;
};

// Must be at least the largest number of terms a kind has. Saving reads rows[0] to rows[2] for
// trimesters without checking the size of the vector.
constexpr int most_terms = 3;

// These indexes follow the order in which open_terms_window adds the choices: none, trimesters,
// semesters. Change both together, along with the setCurrentIndex call that does the reverse.
TermKind kind_at(int index) {
    return index == 1 ? TermKind::trimesters : index == 2 ? TermKind::semesters : TermKind::none;
}

} // namespace

} // namespace gradebook

void Plumaro::open_terms_window() {
    using namespace gradebook;
    // The terms set here are this year's: a kept year shown gives way to this one.
    if (showing_a_kept_year(*this)) {
        // Has to happen before terms_of is called below. Otherwise the window would open on the
        // kept year's dates, and saving would write those as this year's terms.
        shown_year.reset();
        simulated_grades.clear();
        if (gradebook_on_screen(*this))
            show_gradebook();
    }
    QWidget* window = open_secondary_window("termsWindow", tr("Périodes"), {420, 490},
                                            /*kept_above=*/true);
    auto* column = start_field_column(window, 20);
    // The terms as they were when the window opened. The handlers keep their own copy, to offer
    // the saved dates again and to tell whether anything was changed.
    const TermSetting saved = terms_of(*this);

    auto* kind =
        add_field(window, column, tr("Découpage de l'année :"), new QComboBox(window), "termKindCombo", 20);
    kind->addItems({tr("Aucun"), tr("Trimestres"), tr("Semestres")});

    std::vector<TermRow> rows;
    // All three rows are built once; choosing a kind only shows, hides and refills them, so the
    // saving handler can hold on to the same fields throughout.
    for (int index = 0; index < most_terms; ++index) {
        TermRow row;
        row.row = new QWidget(window);
        row.row->setObjectName(QStringLiteral("termRow_%1").arg(index));
        auto* line = new QHBoxLayout(row.row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(5);
        row.name = new QLabel(row.row);
        row.name->setFixedWidth(100);
        row.name->setFont(theme::font(theme::Face::body, 12));
        auto* from = new QLabel(tr("du"), row.row);
        row.start = new QLineEdit(row.row);
        row.start->setObjectName(QStringLiteral("termStartEdit"));
        row.start->setFixedSize(110, 32);
        from->setBuddy(row.start);
        auto* to = new QLabel(tr("au"), row.row);
        row.end = new QLineEdit(row.row);
        row.end->setObjectName(QStringLiteral("termEndEdit"));
        row.end->setFixedSize(110, 32);
        to->setBuddy(row.end);
        line->addWidget(row.name);
        line->addWidget(from);
        line->addWidget(row.start);
        line->addWidget(to);
        line->addWidget(row.end);
        column->addSpacing(10);
        column->addWidget(row.row, 0, Qt::AlignHCenter);
        rows.push_back(row);
    }

    // The rows of a kind: the saved dates when that kind is saved, else those of the usual calendar.
    const Day today = Day{std::chrono::year(platform().today().year()),
                          std::chrono::month(static_cast<unsigned>(platform().today().month())),
                          std::chrono::day(static_cast<unsigned>(platform().today().day()))};
    // Captures by value, because it goes on serving as the drop-down's handler after this method
    // has returned. Each change of kind writes the fields afresh: going from trimesters to
    // semesters and back brings the saved or proposed dates again, not those typed in between.
    const auto fill = [rows, saved, today](int kind_index) {
        const TermKind chosen = kind_at(kind_index);
        const std::vector<Term> terms = chosen == saved.kind ? saved.terms : proposed_terms(chosen, today);
        for (std::size_t index = 0; index < rows.size(); ++index) {
            const bool used = index < terms.size();
            // A hidden row keeps its old text. This does no harm to what is saved, because the
            // saving handler reads only as many rows as the chosen kind has terms.
            rows[index].row->setVisible(used);
            if (!used)
                continue;
            rows[index].name->setText(term_shown(terms[index].name));
            rows[index].start->setText(QString::fromStdString(date_text(terms[index].start)));
            rows[index].end->setText(QString::fromStdString(date_text(terms[index].end)));
            const QString name = term_shown(terms[index].name);
            accessibility::set_name(rows[index].start, tr("Début de %1").arg(name));
            accessibility::set_name(rows[index].end, tr("Fin de %1").arg(name));
            // A screen reader names a field by its label: "du" and "au" alone would not say which term.
            for (QLabel* label : rows[index].row->findChildren<QLabel*>())
                if (label->buddy() != nullptr)
                    label->setAccessibleName(label->buddy()->accessibleName());
        }
    };
    kind->setCurrentIndex(saved.kind == TermKind::trimesters ? 1 : saved.kind == TermKind::semesters ? 2 : 0);
    // The index was set before the handler is connected, so no signal fills the rows the first
    // time and it is done by hand. Connecting earlier would fill them twice for a saved kind.
    fill(kind->currentIndex());
    connect_guarded(kind, &QComboBox::currentIndexChanged, window, "choosing the terms", fill);

    auto* hint = new QLabel(tr("Dates au format JJ/MM/AAAA, proposées d'après le calendrier scolaire "
                               "habituel."),
                            window);
    hint->setWordWrap(true);
    hint->setFixedWidth(360);
    column->addSpacing(10);
    column->addWidget(hint, 0, Qt::AlignHCenter);

    auto* save = new QPushButton(tr("Enregistrer"), window);
    save->setObjectName(QStringLiteral("saveTermsButton"));
    save->setFixedSize(field_width, 40);
    save->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(save, QString::fromLatin1(theme::green));
    column->addSpacing(30);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addSpacing(20);

    const std::optional<std::string> owner = current_user;
    // Becomes null by itself if the window is destroyed, where a plain pointer would dangle. The
    // handlers test it before closing the window, and messages fall back to the main window.
    const QPointer<QWidget> guarded_window = window;
    connect_guarded(
        save, &QPushButton::clicked, window, "saving the terms",
        [this, owner, guarded_window, kind, rows, saved] {
            if (current_user != owner)
                return;
            QWidget* over = guarded_window ? guarded_window.data() : static_cast<QWidget*>(this);
            TermSetting setting;
            // What the file holds now (another program may have written it meanwhile), with
            // this window's one change.
            setting.original = terms_of(*this).original;
            setting.kind = kind_at(kind->currentIndex());
            const std::size_t count = setting.kind == TermKind::trimesters  ? 3
                                      : setting.kind == TermKind::semesters ? 2
                                                                            : 0;
            // Every term is checked before anything is written. An error returns with the window
            // still open and the typed dates in place, so a setting is never saved in part.
            for (std::size_t index = 0; index < count; ++index) {
                const std::string name = term_name(setting.kind, index);
                const auto start = read_date(rows[index].start->text().toStdString());
                const auto end = read_date(rows[index].end->text().toStdString());
                // Only an end before the start is refused, so a term of a single day passes.
                if (!start || !end || *end < *start) {
                    platform().show_error(over, tr("Erreur"),
                                          tr("Les dates de « %1 » ne sont pas valides : "
                                             "écrivez-les JJ/MM/AAAA, la fin au plus tôt "
                                             "le jour du début.")
                                              .arg(gradebook::term_shown(name)));
                    return;
                }
                // Terms must follow one another without sharing a day. If the first ends on 30
                // November, the second may start on 1 December but not on 30 November. Gaps
                // between terms are accepted.
                if (!setting.terms.empty() && !(setting.terms.back().end < *start)) {
                    platform().show_error(over, tr("Erreur"),
                                          tr("« %1 » doit commencer après la fin de « %2 ».")
                                              .arg(gradebook::term_shown(name),
                                                   gradebook::term_shown(setting.terms.back().name)));
                    return;
                }
                setting.terms.push_back({name, *start, *end});
            }
            // No terms asked for and none ever saved: nothing is written.
            const bool unchanged = setting.kind == saved.kind && setting.terms == saved.terms;
            if (!unchanged && !(setting.kind == TermKind::none && saved.original.element() == nullptr)) {
                try {
                    write_terms(get_user_path(current_user.value()), setting);
                } catch (const std::exception& failure) {
                    report_failure(tr("Les périodes n'ont pas pu être enregistrées."), failure);
                    return;
                }
            }
            // The gradebook starts again at the current term.
            period_owner.reset();
            if (guarded_window)
                guarded_window->close();
            if (gradebook::gradebook_on_screen(*this))
                show_gradebook();
        });
    accessibility::enter_clicks(window, save);

    auto* new_year = new QPushButton(tr("Nouvelle année scolaire"), window);
    new_year->setObjectName(QStringLiteral("newYearButton"));
    new_year->setFixedSize(field_width, 32);
    theme::style_button(new_year, QString::fromLatin1(theme::neutral));
    column->addWidget(new_year, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    connect_guarded(new_year, &QPushButton::clicked, window, "starting a new school year",
                    [this, owner, guarded_window] {
                        if (current_user != owner)
                            return;
                        // Passes null if the window is already gone; start_new_school_year then
                        // shows its messages over the main window.
                        start_new_school_year(guarded_window);
                    });
    window->show();
    kind->setFocus();
}

// The order protects the grades: they are written to the year's file first, and only then taken
// out of the gradebook. A failure in either step stops there. The agenda and the new terms come
// last, and a failure there is reported without stopping, since the change of year is already
// done.
void Plumaro::start_new_school_year(QWidget* terms_window) {
    using namespace gradebook;
    QWidget* over = terms_window != nullptr ? terms_window : static_cast<QWidget*>(this);
    // Without this, terms_of would give the terms of the kept year on screen, and they would be
    // archived with this year's grades.
    if (showing_a_kept_year(*this))
        shown_year.reset();
    const TermSetting terms = terms_of(*this);
    // Elements of the notes file that are not grades count too: a gradebook holding only those
    // still has something to keep.
    if (notes_data.empty() && d->notes_kept.empty()) {
        platform().show_information(over, tr("Nouvelle année scolaire"),
                                    tr("Le carnet est vide : il n'y a pas de notes à garder."));
        return;
    }
    const Day today = day_of(platform().today());
    const int first = year_of_gradebook(terms, notes_data, today);
    const QString kept = QString::fromStdString(school_year_text(first));
    const QString next = QString::fromStdString(school_year_text(first + 1));
    // The agenda's entries due in the year go with it; the timetable stays.
    const agenda::Date year_start{std::chrono::year(first) / 8 / 1};
    const agenda::Date year_end{std::chrono::year(first + 1) / 7 / 31};
    const std::filesystem::path user_dir = get_user_path(current_user.value());
    // The count only decides whether the question mentions the agenda. Nothing is written until
    // the pupil has agreed.
    const bool with_entries = agenda::entries_due_between(user_dir, year_start, year_end) > 0;
    QString question = tr("Commencer l'année %2 ?\nLes notes et les périodes de %1 sont gardées dans "
                          "« %3 » et restent consultables, sans modification, depuis le carnet. "
                          "Le carnet de %2 commence vide.")
                           .arg(kept, next, QString::fromStdString(year_notes_file(first)));
    if (with_entries)
        question += QLatin1Char('\n') +
                    tr("Les devoirs et contrôles de l'agenda de %1 sont gardés dans « %2 » ; l'emploi du "
                       "temps reste.")
                        .arg(kept, QString::fromStdString(agenda::year_agenda_file(first)));
    if (!platform().ask_yes_no(over, tr("Nouvelle année scolaire"), question))
        return;
    // The year kept is the gradebook as this window shows it; a grade another computer adds meanwhile is
    // neither kept in the year nor lost.
    const std::vector<store::Grade> archived = notes_data;
    try {
        const store::DataFolderLock lock(base_path);
        keep_year(user_dir, first, terms, archived, d->notes_kept);
    } catch (const std::exception& failure) {
        report_failure(tr("L'année %1 n'a pas pu être gardée : rien n'a changé.").arg(kept), failure);
        return;
    }
    // The year is safe in its file: the gradebook starts empty, the terms again for the next year. What
    // the year's file got leaves notes.json, the elements that are no grades too; what another computer
    // put in notes.json meanwhile stays.
    store::GradeChange emptied = store::GradeChange::several(archived, {});
    emptied.kept_out = d->notes_kept;
    // Set aside so that a failed save can put them back. The members are then cleared explicitly,
    // because a moved-from object is not guaranteed to be empty.
    std::vector<store::Grade> before = std::move(notes_data);
    store::KeptElements kept_before = std::move(d->notes_kept);
    notes_data.clear();
    d->notes_kept = {};
    try {
        (void)save_user_notes(emptied);
    } catch (const std::exception& failure) {
        // Puts the screen's data back as it was. The year's file is not removed, so the grades are
        // then in both places, as the message tells the pupil.
        notes_data = std::move(before);
        d->notes_kept = std::move(kept_before);
        report_failure(tr("Le carnet n'a pas pu être vidé pour l'année %1 ; les notes de %2 sont aussi "
                          "gardées dans « %3 ».")
                           .arg(next, kept, QString::fromStdString(year_notes_file(first))),
                       failure);
        return;
    }
    try {
        const store::DataFolderLock lock(base_path);
        agenda::KeptEntries moved = agenda::keep_year_entries(user_dir, first, year_start, year_end);
        // The session takes the agenda that is left after the move, so the agenda screen does not
        // go on holding the entries that went into the year's file.
        agenda_screen::session(*this).agenda = std::move(moved.agenda);
    } catch (const std::exception& failure) {
        report_failure(tr("Les devoirs et contrôles de %1 n'ont pas pu être gardés : ils restent dans "
                          "l'agenda.")
                           .arg(kept),
                       failure);
    }
    if (terms.kind != TermKind::none) {
        TermSetting following;
        following.kind = terms.kind;
        following.original = terms.original;
        // Counted from 1 September of the new year, not from today: for first = 2024 that is 1
        // September 2025, even when the pupil starts the new year in July. The kind of division
        // stays the same.
        following.terms = proposed_terms(terms.kind, Day{std::chrono::year(first + 1) / 9 / 1});
        try {
            write_terms(user_dir, following);
        } catch (const std::exception& failure) {
            report_failure(tr("Les périodes de l'année %1 n'ont pas pu être enregistrées.").arg(next),
                           failure);
        }
    }
    period_owner.reset();
    simulated_grades.clear();
    if (terms_window != nullptr)
        terms_window->close();
    show_gradebook();
    // The list was emptied above, so grades found here came in while saving. The pupil is told,
    // because they are missing from the year's file.
    if (!notes_data.empty()) {
        const QString file = QString::fromStdString(year_notes_file(first));
        const QString said =
            notes_data.size() == 1
                ? tr("1 note arrivée d'un autre ordinateur entre-temps reste dans le carnet de %1 : elle "
                     "n'est pas gardée dans « %2 ».")
                      .arg(next, file)
                : tr("%1 notes arrivées d'un autre ordinateur entre-temps restent dans le carnet de %2 : "
                     "elles ne sont pas gardées dans « %3 ».")
                      .arg(QString::number(notes_data.size()), next, file);
        platform().show_information(this, QStringLiteral("Info"), said);
    }
}

// Changes the weight of one subject in memory and on disk, or in neither. An index past the end is
// ignored, in case the list has become shorter since the field was shown.
void Plumaro::set_subject_coef(std::size_t idx, const QString& typed) {
    if (idx >= subjects_data.size())
        return;
    const std::optional<double> coef = gradebook::read_subject_coef(typed.toStdString());
    // Tests whether a number was read, not its value: a typed 0 passes, and takes the subject out
    // of the general average.
    if (!coef) {
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("Le coefficient d'une matière est un nombre de 0 à 20 (0 : la "
                                 "matière n'est pas comptée dans la moyenne générale)."));
        return;
    }
    if (*coef == subjects_data[idx].coef)
        return;
    const double before = subjects_data[idx].coef;
    subjects_data[idx].coef = *coef;
    try {
        // Several subjects can bear the same name, so the name alone would not say which one to
        // change; the rank among its namesakes does.
        save_user_config(store::TileChange::set_coefficient(subjects_data[idx].name, *coef,
                                                            store::rank_among_same_name(subjects_data, idx)));
    } catch (const std::exception& failure) {
        // The new value was set before saving, so it has to be undone here, or averages would use
        // a coefficient that the file does not have.
        subjects_data[idx].coef = before;
        report_failure(tr("Le coefficient de la matière « %1 » n'a pas pu être enregistré.")
                           .arg(QString::fromStdString(subjects_data[idx].name)),
                       failure);
    }
}

} // namespace plumaro
