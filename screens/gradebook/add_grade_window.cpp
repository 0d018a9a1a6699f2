// The add-grade window: date, value, scale and subject of a new grade, saved at once.
#include "Plumaro.h"

#include <exception>
#include <iostream>
#include <optional>
#include <string>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "decimal_reading.h"
#include "guard.h"
#include "theme.h"

namespace plumaro {

namespace {

const QString invalid_value_message = QStringLiteral("Veuillez entrer une note valide.");

// The value field as a finite double: commas count as decimal points and white space around the number
// is allowed; then an optional sign, digits with an optional fractional part, and an optional exponent.
// "nan", "inf", hexadecimal and a value too large for a double are refused (they have no place in the
// saved grade list); a value too small for a double reads as zero, as its nearest double.
std::optional<double> read_grade_value(const QString& field_text) {
    QString normalised = field_text;
    normalised.replace(QLatin1Char(','), QLatin1Char('.'));
    return read_decimal(normalised.trimmed().toStdString(), DecimalSign::allowed);
}

QLabel* add_field_label(QWidget* window, QVBoxLayout* column, const QString& text, int space_above) {
    auto* label = new QLabel(text, window);
    label->setFont(theme::font(theme::Face::body, 12));
    column->addSpacing(space_above);
    column->addWidget(label, 0, Qt::AlignHCenter);
    column->addSpacing(5);
    return label;
}

} // namespace

void Plumaro::add_grade_window() {
    QWidget* window = open_secondary_window("addGradeWindow", QStringLiteral("Ajouter une note"), {350, 450},
                                            /*kept_above=*/true);
    window->setFixedSize(350, 450);

    auto* column = new QVBoxLayout(window);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    constexpr int field_width = 220;
    constexpr int field_height = 32;

    add_field_label(window, column, QStringLiteral("Date (JJ/MM/AAAA):"), 20);
    auto* date_field = new QLineEdit(platform().today().toString(QStringLiteral("dd/MM/yyyy")), window);
    date_field->setObjectName(QStringLiteral("gradeDateEdit"));
    date_field->setFixedSize(field_width, field_height);
    column->addWidget(date_field, 0, Qt::AlignHCenter);

    add_field_label(window, column, QStringLiteral("Note:"), 10);
    auto* value_field = new QLineEdit(window);
    value_field->setObjectName(QStringLiteral("gradeValueEdit"));
    value_field->setFixedSize(field_width, field_height);
    column->addWidget(value_field, 0, Qt::AlignHCenter);

    add_field_label(window, column, QStringLiteral("Sur:"), 10);
    auto* scale_menu = new QComboBox(window);
    scale_menu->setObjectName(QStringLiteral("gradeScaleCombo"));
    scale_menu->addItems({QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"),
                          QStringLiteral("50"), QStringLiteral("100")});
    scale_menu->setCurrentText(QStringLiteral("20"));
    scale_menu->setFixedSize(field_width, field_height);
    column->addWidget(scale_menu, 0, Qt::AlignHCenter);

    add_field_label(window, column, QStringLiteral("Matière:"), 10);
    auto* subject_menu = new QComboBox(window);
    subject_menu->setObjectName(QStringLiteral("gradeSubjectCombo"));
    for (const store::SubjectTile& tile : subjects_data)
        if (tile.name != store::assistant_tile_name)
            subject_menu->addItem(QString::fromStdString(tile.name));
    subject_menu->setPlaceholderText(QStringLiteral("Aucune matière"));
    subject_menu->setFixedSize(field_width, field_height);
    column->addWidget(subject_menu, 0, Qt::AlignHCenter);

    auto* save = new QPushButton(QStringLiteral("Enregistrer"), window);
    save->setObjectName(QStringLiteral("saveGradeButton"));
    save->setFixedSize(field_width, 40);
    save->setFont(theme::font(theme::Face::body, 12, true));
    theme::style_button(save, QString::fromLatin1(theme::green));
    column->addSpacing(30);
    column->addWidget(save, 0, Qt::AlignHCenter);
    column->addSpacing(30);

    // The window belongs to the account that opened it: after a logout its button does nothing, so a
    // grade never lands in the gradebook of whoever logged in next.
    const std::optional<std::string> owner = current_user;
    connect_guarded(save, &QPushButton::clicked, window, "saving a grade",
                    [this, owner, window, date_field, value_field, scale_menu, subject_menu] {
                        if (current_user == owner)
                            save_grade(window, date_field, value_field, scale_menu, subject_menu);
                    });

    window->show();
    value_field->setFocus();
}

void Plumaro::save_grade(QWidget* grade_window, QLineEdit* date_field, QLineEdit* value_field,
                         QComboBox* scale_menu, QComboBox* subject_menu) {
    // The window goes away at step 4; a failure after that is reported over the main window.
    QPointer<QWidget> window = grade_window;
    const auto report_invalid = [this, &window] {
        platform().show_error(window ? window.data() : this, QStringLiteral("Erreur"), invalid_value_message);
    };

    const std::optional<double> value = read_grade_value(value_field->text());
    if (!value) {
        report_invalid();
        return;
    }
    if (subject_menu->currentIndex() < 0) {
        platform().show_error(
            window, QStringLiteral("Erreur"),
            QStringLiteral("Aucune matière ne peut recevoir cette note. Ajoutez d'abord une "
                           "matière dans les paramètres du menu principal."));
        return;
    }

    try {
        store::Grade grade;
        grade.date = date_field->text().toStdString();
        grade.value = *value;
        grade.scale = scale_menu->currentText().toLongLong();
        grade.subject = subject_menu->currentText().toStdString();
        notes_data.push_back(std::move(grade));
        save_user_notes();
        window->close();
        show_gradebook();
    } catch (const std::exception& failure) {
        // The pupil is told the grade was not saved; the reason goes to standard error.
        std::cerr << "Plumaro: saving a grade failed: " << failure.what() << std::endl;
        report_invalid();
    }
}

} // namespace plumaro
