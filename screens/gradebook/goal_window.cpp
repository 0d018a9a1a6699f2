// The "Objectif" window: the smallest value a next grade needs for the average wanted, in one subject or
// over all of them, counting the simulated grades while the gradebook shows them.
#include "app/Plumaro.h"

#include <algorithm>
#include <cmath>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/report_card.h"

namespace plumaro {

namespace gradebook {

namespace {

const QString all_subjects = QStringLiteral("Toutes les matières");

QString on_scale_text(double value, std::int64_t scale) {
    return QString::fromStdString(two_decimals_text(value) + "/" + number_text(scale));
}

QString average_text(double average) {
    return QString::fromStdString(two_decimals_text(average)) + QStringLiteral("/20");
}

} // namespace

QString goal_answer(const std::vector<store::Grade>& grades, double goal, std::int64_t scale,
                    double coefficient) {
    const Needed needed = needed_grade(grades, goal, scale, coefficient);
    switch (needed.kind) {
    case Needed::Kind::already_reached:
        return QStringLiteral("Objectif déjà atteint : même avec 0/%1, la moyenne serait de %2.")
            .arg(scale)
            .arg(average_text(needed.average));
    case Needed::Kind::out_of_reach:
        return QStringLiteral("Objectif hors de portée : même avec %1/%1, la moyenne ne serait que de %2.")
            .arg(scale)
            .arg(average_text(needed.average));
    case Needed::Kind::reachable:
        break;
    }
    return QStringLiteral("Il faut au moins %1 à la prochaine note : la moyenne serait alors de %2.")
        .arg(on_scale_text(needed.value, scale), average_text(needed.average));
}

void fill_goal_window(Plumaro& app, QWidget* window) {
    auto* column = start_field_column(window, 15);
    auto* subject =
        add_field(window, column, QStringLiteral("Matière:"), new QComboBox(window), "goalSubjectCombo", 20);
    // Display names, each with its stored name (the grades' key) as the entry's data.
    subject->addItem(all_subjects);
    for (const store::SubjectTile& tile : app.subjects_data)
        if (tile.name != store::assistant_tile_name &&
            subject->findData(QString::fromStdString(tile.name)) < 0)
            subject->addItem(app.display_name(tile.name), QString::fromStdString(tile.name));
    // Grades of a subject deleted or renamed since still have a goal of their own.
    for (const store::Grade& grade : shown_grades(app))
        if (subject->findData(QString::fromStdString(grade.subject)) < 0)
            subject->addItem(app.display_name(grade.subject), QString::fromStdString(grade.subject));
    auto* goal = add_field(window, column, QStringLiteral("Moyenne visée (sur 20):"), new QLineEdit(window),
                           "goalAverageEdit");
    auto* scale = add_field(window, column, QStringLiteral("Sur:"), new_scale_menu(window), "goalScaleCombo");
    auto* coefficient = add_field(window, column, QStringLiteral("Coefficient:"),
                                  new_coefficient_menu(window), "goalCoefficientCombo");

    auto* compute = new QPushButton(QStringLiteral("Calculer"), window);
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
    answer->setFixedWidth(300);
    column->addWidget(answer, 0, Qt::AlignHCenter);

    const std::optional<std::string> owner = app.current_user;
    connect_guarded(compute, &QPushButton::clicked, window, "finding the grade needed", [=, &app] {
        if (app.current_user != owner)
            return;
        const std::optional<double> wanted = read_grade_value(goal->text());
        if (!wanted || *wanted < 0.0 || *wanted > 20.0) {
            app.platform().show_error(window, QStringLiteral("Erreur"),
                                      QStringLiteral("Veuillez entrer une moyenne visée entre 0 et 20."));
            return;
        }
        const std::optional<double> weight = read_coefficient(coefficient->currentText());
        if (!weight) {
            app.platform().show_error(window, QStringLiteral("Erreur"),
                                      QStringLiteral("Veuillez entrer un coefficient valide : un nombre "
                                                     "supérieur à 0 et au plus égal à 100."));
            return;
        }
        // The simulated grades count only while the gradebook shows them, and the answer then says so.
        const bool with_simulated = gradebook_on_screen(app);
        std::vector<store::Grade> grades = with_simulated ? shown_grades(app) : app.notes_data;
        std::size_t simulated = 0;
        if (with_simulated)
            for (const store::Grade& grade : app.simulated_grades)
                if (subject->currentIndex() <= 0 ||
                    grade.subject == subject->currentData().toString().toStdString())
                    simulated += why_left_out(grade) == LeftOut::no ? 1 : 0;
        if (subject->currentIndex() > 0) {
            const std::string chosen = subject->currentData().toString().toStdString();
            std::erase_if(grades, [&](const store::Grade& grade) { return grade.subject != chosen; });
        }
        QString text = goal_answer(grades, *wanted, scale->currentText().toLongLong(), *weight);
        if (!simulated_text(simulated).isEmpty())
            text += QLatin1Char('\n') + simulated_text(simulated);
        // With terms or subject coefficients, the report card's "moyenne générale" is another figure.
        if (subject->currentIndex() <= 0 && report_card_form(app, terms_of(app)))
            text +=
                QStringLiteral("\n(Sur la moyenne de toutes les notes : choisissez une matière pour viser "
                               "sa moyenne.)");
        answer->setText(text);
    });

    window->show();
    goal->setFocus();
}

} // namespace gradebook

void Plumaro::open_goal_window() {
    constexpr QSize size{350, 520};
    QWidget* window =
        open_secondary_window("goalWindow", QStringLiteral("Objectif"), size, /*kept_above=*/true);
    window->setFixedSize(size);
    gradebook::fill_goal_window(*this, window);
}

} // namespace plumaro
