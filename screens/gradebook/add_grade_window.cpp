// The add-grade window: date, value, scale, coefficient, subject and title of a grade, saved at once;
// the same window edits a grade in place and adds a simulated grade to the screen only.
#include "app/Plumaro.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "numbers/decimal_reading.h"
#include "numbers/number_text.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"
#include "store/merge.h"
#include "store/names.h"
#include "store/while_flushing.h"

namespace plumaro {

namespace {

QString invalid_value_message() {
    return GradebookTexts::tr("Veuillez entrer une note valide.");
}

} // namespace

namespace gradebook {

// The value field as a finite double: commas count as decimal points and white space around the number
// is allowed; then an optional sign, digits with an optional fractional part, and an optional exponent.
// "nan", "inf", hexadecimal and a value too large for a double are refused (they have no place in the
// saved grade list); a value too small for a double reads as zero, as its nearest double.
std::optional<double> read_grade_value(const QString& field_text) {
    QString normalised = field_text;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    return read_decimal(normalised.trimmed().toStdString(), DecimalSign::allowed);
}

} // namespace gradebook

namespace {

// The widgets the button reads.
struct GradeFields {
    QPointer<QWidget> window;
    QLineEdit* date = nullptr;
    QLineEdit* value = nullptr;
    QComboBox* scale = nullptr;
    QComboBox* coefficient = nullptr;
    QComboBox* subject = nullptr;
    QLineEdit* title = nullptr;
    QLineEdit* class_average = nullptr;
    QLineEdit* comment = nullptr;
};

// Selects `text` in the drop-down, adding it at the end when it is not offered (a grade read from the
// file may hold a scale or a subject that the window does not offer), so that editing keeps it.
void select_or_add(QComboBox* menu, const QString& text) {
    if (menu->findText(text) < 0)
        menu->addItem(text);
    menu->setCurrentIndex(menu->findText(text));
}

// The button: reads the fields; then appends, replaces or simulates the grade. A grade reaches the list
// in memory only once the list is on disk: when the save fails, the list is put back as it was, the
// window stays open and the pupil is told what could not be saved and why.
void save_grade(Plumaro& app, const GradeFields& fields, gradebook::GradeWindowMode mode,
                const std::optional<store::Grade>& original) {
    using gradebook::GradeWindowMode;
    QWidget* parent = fields.window ? fields.window.data() : static_cast<QWidget*>(&app);
    const auto refuse = [&](const QString& text) {
        app.platform().show_error(parent, GradebookTexts::tr("Erreur"), text);
    };

    const std::optional<double> value = gradebook::read_grade_value(fields.value->text());
    if (!value) {
        refuse(invalid_value_message());
        return;
    }
    const std::optional<double> coefficient = gradebook::read_coefficient(fields.coefficient->currentText());
    if (!coefficient) {
        refuse(
            GradebookTexts::tr("Veuillez entrer un coefficient valide : un nombre supérieur à 0 et au plus "
                               "égal à 100."));
        return;
    }
    const QString title = fields.title->text().trimmed();
    if (store::has_forbidden_characters(title.toStdString())) {
        refuse(GradebookTexts::tr("L'intitulé ne peut pas contenir de caractères de contrôle."));
        return;
    }
    // The class's average, on the grade's scale, and the comment are optional.
    std::optional<double> class_average;
    if (!fields.class_average->text().trimmed().isEmpty()) {
        class_average = gradebook::read_grade_value(fields.class_average->text());
        if (!class_average) {
            refuse(GradebookTexts::tr(
                "Veuillez entrer une moyenne de la classe valide, ou laisser le champ vide."));
            return;
        }
    }
    const QString comment = fields.comment->text().trimmed();
    if (store::has_forbidden_characters(comment.toStdString())) {
        refuse(GradebookTexts::tr("L'appréciation ne peut pas contenir de caractères de contrôle."));
        return;
    }
    if (fields.subject->currentIndex() < 0) {
        refuse(GradebookTexts::tr("Aucune matière ne peut recevoir cette note. Ajoutez d'abord une "
                                  "matière dans les paramètres du menu principal."));
        return;
    }

    // An edited grade keeps whatever else it holds.
    store::Grade grade = mode == GradeWindowMode::edit && original ? *original : store::Grade{};
    grade.date = fields.date->text().toStdString();
    grade.value = *value;
    grade.scale = fields.scale->currentText().toLongLong();
    grade.subject = fields.subject->currentData().toString().toStdString();
    grade.coefficient = *coefficient;
    grade.title = title.toStdString();
    grade.class_average = class_average;
    grade.comment = comment.toStdString();

    std::size_t edited_position = 0;
    store::SaveOutcome outcome = store::SaveOutcome::written;
    bool taken_in = false; // by the list, while the disk flushed a large gradebook
    switch (mode) {
    case GradeWindowMode::simulate:
        // A simulation belongs to the gradebook screen it was started on; once the pupil has left it,
        // there is nothing to add it to.
        if (!gradebook::gradebook_on_screen(app)) {
            if (fields.window)
                fields.window->close();
            return;
        }
        app.simulated_grades.push_back(std::move(grade));
        break;
    case GradeWindowMode::add:
        app.notes_data.push_back(grade);
        try {
            const store::WhileFlushing list_follows(
                [&app, &taken_in] { taken_in = gradebook::take_in_appended_grade(app); });
            outcome = app.save_user_notes(store::GradeChange::add(grade));
        } catch (const std::exception& failure) {
            app.notes_data.pop_back();
            if (taken_in && !gradebook::take_in_erased_grade(app, app.notes_data.size()))
                app.show_gradebook();
            app.report_failure(GradebookTexts::tr("La note n'a pas pu être enregistrée."), failure);
            return;
        }
        break;
    case GradeWindowMode::edit: {
        const auto found = std::find(app.notes_data.begin(), app.notes_data.end(), *original);
        if (found == app.notes_data.end()) {
            refuse(
                GradebookTexts::tr("Cette note n'est plus dans le carnet : elle n'a pas pu être modifiée."));
            return;
        }
        std::swap(*found, grade); // `grade` now holds the one replaced
        try {
            outcome = app.save_user_notes(store::GradeChange::edit(grade, *found));
        } catch (const std::exception& failure) {
            std::swap(*found, grade);
            app.report_failure(GradebookTexts::tr("La modification de la note n'a pas pu être enregistrée."),
                               failure);
            return;
        }
        edited_position = static_cast<std::size_t>(found - app.notes_data.begin());
        break;
    }
    }
    if (fields.window)
        fields.window->close();
    if (outcome != store::SaveOutcome::written)
        app.show_gradebook(); // the list is the one on disk now, with another computer's changes
    else if (mode == GradeWindowMode::add)
        gradebook::show_grade_appended(app, taken_in);
    else if (mode == GradeWindowMode::edit)
        gradebook::show_grade_replaced(app, edited_position, grade.subject);
    else
        app.show_gradebook();
}

} // namespace

namespace gradebook {

QVBoxLayout* start_field_column(QWidget* window, int side_margin) {
    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(side_margin, 0, side_margin, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    return column;
}

void add_field_widget(QWidget* window, QVBoxLayout* column, const QString& label_text, QWidget* field,
                      const char* object_name, int space_above) {
    auto* label = new QLabel(label_text, window);
    label->setFont(theme::font(theme::Face::body, 12));
    column->addSpacing(space_above);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addSpacing(5);
    label->setBuddy(field); // the field is spoken with its label
    if (auto* menu = qobject_cast<QComboBox*>(field); menu != nullptr && menu->lineEdit() != nullptr)
        menu->lineEdit()->setAccessibleName(label_text); // the text typed into an editable drop-down
    field->setObjectName(QString::fromLatin1(object_name));
    field->setFixedSize(field_width, field_height);
    column->addWidget(field, 0, Qt::AlignHCenter);
}

QComboBox* new_scale_menu(QWidget* window) {
    auto* menu = new QComboBox(window);
    menu->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("50"),
                    QStringLiteral("100")});
    menu->setCurrentText(QStringLiteral("20"));
    return menu;
}

QComboBox* new_coefficient_menu(QWidget* window) {
    auto* menu = new QComboBox(window);
    menu->setEditable(true);
    menu->setInsertPolicy(QComboBox::NoInsert);
    menu->addItems({QStringLiteral("0.5"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                    QStringLiteral("4"), QStringLiteral("5")});
    menu->setCurrentText(QStringLiteral("1"));
    return menu;
}

std::optional<double> read_coefficient(const QString& field_text) {
    const std::optional<double> coefficient = read_grade_value(field_text);
    if (!coefficient || !(*coefficient > 0.0) || *coefficient > 100.0)
        return std::nullopt;
    return coefficient;
}

std::string coefficient_text(double coefficient) {
    if (std::isfinite(coefficient) && coefficient == std::trunc(coefficient) && std::fabs(coefficient) < 1e15)
        return number_text(static_cast<std::int64_t>(coefficient));
    return number_text(coefficient);
}

void fill_grade_window(Plumaro& app, QWidget* window, GradeWindowMode mode,
                       const std::optional<store::Grade>& original) {
    auto* column = start_field_column(window, 0);
    GradeFields fields;
    fields.window = window;

    fields.date =
        add_field(window, column, GradebookTexts::tr("Date (JJ/MM/AAAA):"),
                  new QLineEdit(app.platform().today().toString(QStringLiteral("dd/MM/yyyy")), window),
                  "gradeDateEdit", 20);
    fields.value =
        add_field(window, column, GradebookTexts::tr("Note:"), new QLineEdit(window), "gradeValueEdit");
    fields.scale =
        add_field(window, column, GradebookTexts::tr("Sur:"), new_scale_menu(window), "gradeScaleCombo");
    fields.subject =
        add_field(window, column, GradebookTexts::tr("Matière:"), new QComboBox(window), "gradeSubjectCombo");
    // Display names, each with its stored name (what the grade keeps) as the entry's data.
    for (const store::SubjectTile& tile : app.subjects_data)
        if (tile.name != store::assistant_tile_name &&
            fields.subject->findData(QString::fromStdString(tile.name)) < 0)
            fields.subject->addItem(app.display_name(tile.name), QString::fromStdString(tile.name));
    fields.subject->setPlaceholderText(GradebookTexts::tr("Aucune matière"));
    fields.coefficient = add_field(window, column, GradebookTexts::tr("Coefficient:"),
                                   new_coefficient_menu(window), "gradeCoefficientCombo");
    fields.title =
        add_field(window, column, GradebookTexts::tr("Intitulé:"), new QLineEdit(window), "gradeTitleEdit");
    fields.title->setPlaceholderText(GradebookTexts::tr("Facultatif"));
    fields.class_average = add_field(window, column, GradebookTexts::tr("Moyenne de la classe:"),
                                     new QLineEdit(window), "gradeClassAverageEdit");
    fields.class_average->setPlaceholderText(GradebookTexts::tr("Facultatif"));
    fields.comment = add_field(window, column, GradebookTexts::tr("Appréciation:"), new QLineEdit(window),
                               "gradeCommentEdit");
    fields.comment->setPlaceholderText(GradebookTexts::tr("Facultatif"));

    if (original) {
        fields.date->setText(QString::fromStdString(original->date));
        fields.value->setText(QString::fromStdString(number_text(original->value)));
        select_or_add(fields.scale, QString::fromStdString(number_text(original->scale)));
        fields.coefficient->setCurrentText(QString::fromStdString(coefficient_text(original->coefficient)));
        const QString stored = QString::fromStdString(original->subject);
        if (fields.subject->findData(stored) < 0)
            fields.subject->addItem(app.display_name(original->subject), stored);
        fields.subject->setCurrentIndex(fields.subject->findData(stored));
        fields.title->setText(QString::fromStdString(original->title));
        if (original->class_average)
            fields.class_average->setText(QString::fromStdString(number_text(*original->class_average)));
        fields.comment->setText(QString::fromStdString(original->comment));
    }

    auto* save = new QPushButton(mode == GradeWindowMode::simulate ? GradebookTexts::tr("Simuler")
                                                                   : GradebookTexts::tr("Enregistrer"),
                                 window);
    save->setObjectName(QStringLiteral("saveGradeButton"));
    save->setFixedSize(field_width, 40);
    save->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(
        save, QString::fromLatin1(mode == GradeWindowMode::simulate ? theme::purple : theme::green));
    column->addSpacing(30);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    // The window belongs to the account that opened it: after a logout its button does nothing, so a
    // grade never lands in the gradebook of whoever logged in next.
    const std::optional<std::string> owner = app.current_user;
    connect_guarded(save, &QPushButton::clicked, window, "saving a grade",
                    [&app, owner, fields, mode, original] {
                        if (app.current_user == owner)
                            save_grade(app, fields, mode, original);
                    });

    // Enter in a field or on a drop-down saves, as "Enregistrer" does.
    accessibility::enter_clicks(window, save);

    window->show();
    fields.value->setFocus();
}

} // namespace gradebook

namespace {
constexpr QSize grade_window_size{350, 660};
}

void Plumaro::add_grade_window() {
    QWidget* window = open_secondary_window("addGradeWindow", tr("Ajouter une note"), grade_window_size,
                                            /*kept_above=*/true);
    window->setFixedSize(grade_window_size);
    gradebook::fill_grade_window(*this, window, gradebook::GradeWindowMode::add, std::nullopt);
}

void Plumaro::edit_grade_window(const store::Grade& grade) {
    QWidget* window = open_secondary_window("addGradeWindow", tr("Modifier la note"), grade_window_size,
                                            /*kept_above=*/true);
    window->setFixedSize(grade_window_size);
    gradebook::fill_grade_window(*this, window, gradebook::GradeWindowMode::edit, grade);
}

void Plumaro::simulate_grade_window() {
    QWidget* window = open_secondary_window("addGradeWindow", tr("Simuler une note"), grade_window_size,
                                            /*kept_above=*/true);
    window->setFixedSize(grade_window_size);
    gradebook::fill_grade_window(*this, window, gradebook::GradeWindowMode::simulate, std::nullopt);
}

} // namespace plumaro
