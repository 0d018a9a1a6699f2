// The gradebook screen: the grades grouped by subject with a delete button on each row, and the overall
// average brought to a scale of 20.
#include "Plumaro.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "grade_list.h"
#include "guard.h"
#include "number_text.h"
#include "theme.h"

namespace plumaro {

void Plumaro::show_gradebook() {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/true);

    QPushButton* add = add_side_bar_button(frame, QStringLiteral("+ Ajouter une note"),
                                           QString::fromLatin1(theme::green), "addGradeButton");
    QPushButton* average = add_side_bar_button(frame, QStringLiteral("Calculer ma moyenne"),
                                               QString::fromLatin1(theme::primary), "averageButton");
    connect_guarded(add, &QPushButton::clicked, this, "opening the add-grade window",
                    [this] { add_grade_window(); });
    connect_guarded(average, &QPushButton::clicked, this, "computing the average",
                    [this] { calc_overall_average(); });

    auto* heading = new QLabel(QStringLiteral("Carnet de Notes"), frame.content);
    heading->setObjectName(QStringLiteral("gradebookHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(20);

    if (notes_data.empty()) {
        add->setFocus();
        return;
    }

    auto* list = new gradebook::GradeListView(frame.content);
    list->setObjectName(QStringLiteral("gradeList"));
    list->set_entries(new gradebook::GradeListModel(gradebook::group_grades(
        notes_data, [this](const std::string& stored) { return display_name(stored); })));
    list->on_delete = [this](const store::Grade& grade) { delete_grade(grade); };
    frame.content_layout->addWidget(list);
    list->focus_grade(0);
}

void Plumaro::delete_grade(const store::Grade& note_obj) {
    const auto found = std::find(notes_data.begin(), notes_data.end(), note_obj);
    if (found == notes_data.end())
        return;
    const auto position = static_cast<std::size_t>(found - notes_data.begin());
    notes_data.erase(found);
    save_user_notes();
    show_gradebook();
    // The focus stays on the list, on the grade that took the deleted one's place.
    if (auto* list = main_container->findChild<gradebook::GradeListView*>(QStringLiteral("gradeList")))
        list->focus_grade(position);
}

void Plumaro::calc_overall_average() {
    if (notes_data.empty()) {
        platform().show_information(this, QStringLiteral("Moyenne"),
                                    QStringLiteral("Aucune note pour calculer."));
        return;
    }
    double sum = 0.0;
    for (const store::Grade& grade : notes_data)
        sum += grade.value / static_cast<double>(grade.scale) * 20.0;
    const double average = sum / static_cast<double>(notes_data.size());
    platform().show_information(this, QStringLiteral("Moyenne Générale"),
                                QStringLiteral("Votre moyenne générale est de : ") +
                                    QString::fromStdString(two_decimals_text(average)) +
                                    QStringLiteral("/20"));
}

} // namespace plumaro
