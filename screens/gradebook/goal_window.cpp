// The "Objectif" window: the smallest value a next grade needs for the average wanted, in one subject or
// over all of them, counting the simulated grades while the gradebook shows them.
#include "app/Plumaro.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "screens/gradebook/report_card.h"

namespace plumaro {

namespace gradebook {

// The height the window opens at and also the floor it returns to after each computation, so that
// a one-sentence answer undoes the growth a longer one caused.
constexpr int goal_window_height = 520;

namespace {

// Label of entry 0 of the subject menu. That entry carries no stored name as data, so the code
// below recognises it by its index and not by its text.
QString all_subjects() {
    return GradebookTexts::tr("Toutes les matières");
}

QString on_scale_text(double value, std::int64_t scale) {
    return QString::fromStdString(two_decimals_text(value) + "/" + number_text(scale));
}

QString average_text(double average) {
    return QString::fromStdString(two_decimals_text(average)) + QStringLiteral("/20");
}

} // namespace

// Puts the result of needed_grade into a sentence. The average in it is on 20, the needed value on
// `scale`: with one grade of 10/20, a goal of 12 and a next grade out of 10 (coefficients 1), it
// names 7 out of 10 and an average of 12.
QString goal_answer(const std::vector<store::Grade>& grades, double goal, std::int64_t scale,
                    double coefficient) {
    const Needed needed = needed_grade(grades, goal, scale, coefficient);
    switch (needed.kind) {
    case Needed::Kind::already_reached:
        return GradebookTexts::tr("Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.")
            .arg(scale)
            .arg(average_text(needed.average));
    case Needed::Kind::out_of_reach:
        // %1 stands twice here, and a single arg() fills both places with the scale; the average
        // then goes to %2.
        return GradebookTexts::tr(
                   "Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.")
            .arg(scale)
            .arg(average_text(needed.average));
    case Needed::Kind::reachable:
        break;
    }
    return GradebookTexts::tr("Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.")
        .arg(on_scale_text(needed.value, scale), average_text(needed.average));
}

// Builds the fields, the button and the answer label from top to bottom, connects the button, then
// shows the window. The grades are read again at each click, whereas the subject menu keeps the
// entries found while the window was being filled.
void fill_goal_window(Plumaro& app, QWidget* window) {
    auto* column = start_field_column(window, 15);
    auto* subject = add_field(window, column, GradebookTexts::tr("Matière:"), new QComboBox(window),
                              "goalSubjectCombo", 20);
    // Display names, each with its stored name (the grades' key) as the entry's data.
    subject->addItem(all_subjects());
    // findData looks among the entries already added, so two tiles with one stored name give a
    // single entry. The loop over the grades below relies on the same test to add just the names
    // no tile supplied.
    for (const store::SubjectTile& tile : app.subjects_data)
        if (tile.name != store::assistant_tile_name &&
            subject->findData(QString::fromStdString(tile.name)) < 0)
            subject->addItem(app.display_name(tile.name), QString::fromStdString(tile.name));
    // Grades of a subject deleted or renamed since still have a goal of their own.
    for (const store::Grade& grade : shown_grades(app))
        if (subject->findData(QString::fromStdString(grade.subject)) < 0)
            subject->addItem(app.display_name(grade.subject), QString::fromStdString(grade.subject));
    auto* goal = add_field(window, column, GradebookTexts::tr("Moyenne visée (sur 20):"),
                           new QLineEdit(window), "goalAverageEdit");
    auto* scale =
        add_field(window, column, GradebookTexts::tr("Sur:"), new_scale_menu(window), "goalScaleCombo");
    auto* coefficient = add_field(window, column, GradebookTexts::tr("Coefficient:"),
                                  new_coefficient_menu(window), "goalCoefficientCombo");

    auto* compute = new QPushButton(GradebookTexts::tr("Calculer"), window);
    compute->setObjectName(QStringLiteral("goalComputeButton"));
    compute->setFixedSize(field_width, 40);
    compute->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(compute, QString::fromLatin1(theme::primary));
    column->addSpacing(25);
    column->addWidget(compute, 0, Qt::AlignHCenter);
    accessibility::enter_clicks(window, compute); // Enter in a field computes, as "Calculer" does
    column->addSpacing(15);

    auto* answer = new QLabel(window);
    answer->setObjectName(QStringLiteral("goalAnswerLabel"));
    answer->setWordWrap(true);
    answer->setAlignment(Qt::AlignCenter);
    answer->setFont(theme::font(theme::Face::body, 12, true));
    // With word wrap on, the fixed width decides where lines break, and so how tall the label
    // gets; the click handler asks the layout for that height.
    answer->setFixedWidth(300);
    column->addWidget(answer, 0, Qt::AlignHCenter);

    // The user for whom the menus were filled. If another one is current at the time of a click,
    // the handler returns at once, so the grades of one user are not combined with the subjects of
    // another.
    const std::optional<std::string> owner = app.current_user;
    // The widget pointers and `owner` are captured by value because these locals end with the
    // function, long before a click; `app` is the caller's object and is captured by reference.
    connect_guarded(compute, &QPushButton::clicked, window, "finding the grade needed", [=, &app] {
        if (app.current_user != owner)
            return;
        // The goal is on 20 whatever the scale of the next grade, and 0 and 20 themselves are
        // accepted. A refused goal or coefficient returns before the label is touched, so the
        // previous answer stays in place.
        const std::optional<double> wanted = read_grade_value(goal->text());
        if (!wanted || *wanted < 0.0 || *wanted > 20.0) {
            app.platform().show_error(window, GradebookTexts::tr("Erreur"),
                                      GradebookTexts::tr("Veuillez entrer une moyenne visée entre 0 et 20."));
            return;
        }
        const std::optional<double> weight = read_coefficient(coefficient->currentText());
        if (!weight) {
            app.platform().show_error(window, GradebookTexts::tr("Erreur"),
                                      GradebookTexts::tr("Veuillez entrer un coefficient valide : un nombre "
                                                         "supérieur à 0 et au plus égal à 100."));
            return;
        }
        // The simulated grades count only while the gradebook shows them, and the answer then says so.
        const bool with_simulated = gradebook_on_screen(app);
        // A copy, since the filter on the chosen subject erases from it and the application's own
        // list must stay whole.
        std::vector<store::Grade> grades = with_simulated ? shown_grades(app) : app.notes_data;
        std::size_t simulated = 0;
        // Counts just the simulated grades that weigh in this answer: those of the chosen subject,
        // or of every subject for entry 0, and among them those why_left_out lets through.
        if (with_simulated)
            for (const store::Grade& grade : app.simulated_grades)
                if (subject->currentIndex() <= 0 ||
                    grade.subject == subject->currentData().toString().toStdString())
                    simulated += why_left_out(grade) == LeftOut::no ? 1 : 0;
        // Index 0, or -1 when nothing is selected, keeps the grades of all subjects.
        if (subject->currentIndex() > 0) {
            const std::string chosen = subject->currentData().toString().toStdString();
            std::erase_if(grades, [&](const store::Grade& grade) { return grade.subject != chosen; });
        }
        const std::int64_t on = scale->currentText().toLongLong();
        QString text;
        bool per_subject = false;
        // With terms or subject coefficients, "Toutes les matières" aims at the report card's moyenne
        // générale: what the next grade needs in each subject.
        if (subject->currentIndex() <= 0 && report_card_form(app, terms_of(app))) {
            const auto coef_of = [&app](const std::string& stored) {
                return subject_coef(app.subjects_data, stored);
            };
            QStringList lines;
            lines << QCoreApplication::translate("plumaro::gradebook",
                                                 "Moyenne générale visée : %1. À la prochaine note, il "
                                                 "faut au moins :")
                         .arg(average_text(*wanted));
            // Entry 0 is no subject, so the loop starts at 1. No grade has been filtered out on
            // this path: each call receives all of them, plus the stored name of the subject to
            // solve for.
            for (int item = 1; item < subject->count(); ++item) {
                const std::string stored = subject->itemData(item).toString().toStdString();
                const std::optional<Needed> needed =
                    needed_for_general(grades, stored, *wanted, on, *weight, coef_of);
                QString said;
                if (!needed)
                    said = QCoreApplication::translate("plumaro::gradebook", "non comptée");
                else if (needed->kind == Needed::Kind::already_reached)
                    said = QCoreApplication::translate("plumaro::gradebook", "objectif déjà atteint");
                else if (needed->kind == Needed::Kind::out_of_reach)
                    said = QCoreApplication::translate("plumaro::gradebook", "hors de portée");
                else
                    said = on_scale_text(needed->value, on);
                // Both texts go into one arg() call, so a "%2" inside a subject's name is not
                // taken for a placeholder.
                lines << QStringLiteral("%1 : %2").arg(subject->itemText(item), said);
            }
            text = lines.join(QLatin1Char('\n'));
            per_subject = true;
        } else {
            text = goal_answer(grades, *wanted, on, *weight);
        }
        if (!simulated_text(simulated).isEmpty())
            text += QLatin1Char('\n') + simulated_text(simulated);
        answer->setText(text);
        // A line per subject: in a lighter face, and the window grows to hold them all, within the screen.
        answer->setFont(theme::font(theme::Face::body, per_subject ? 10 : 12, !per_subject));
        int height = goal_window_height;
        if (per_subject) {
            // The text and font have just changed; activating the layout makes it recompute before
            // it is asked for a height. That height depends on the width because the label wraps.
            window->layout()->activate();
            height = std::max(height, window->layout()->totalHeightForWidth(window->width()));
            // Keeps 40 pixels of the available screen height free: with 728 available, a layout
            // asking for 700 gets 688.
            if (const QScreen* screen = window->screen())
                height = std::min(height, screen->availableGeometry().height() - 40);
        }
        // The floor is applied last and wins over the screen limit: with 500 available, the limit
        // gives 460 and the window still takes 520.
        window->setFixedHeight(std::max(height, goal_window_height));
    });

    window->show();
    goal->setFocus();
}

} // namespace gradebook

// Opens the window at its fixed size before filling it. The width stays at 350 from then on, while
// the click handler fixes a new height after each answer.
void Plumaro::open_goal_window() {
    constexpr QSize size{350, gradebook::goal_window_height};
    QWidget* window = open_secondary_window("goalWindow", tr("Objectif"), size, /*kept_above=*/true);
    window->setFixedSize(size);
    gradebook::fill_goal_window(*this, window);
}

} // namespace plumaro
