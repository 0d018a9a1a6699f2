// The settings window: rename, recolour and delete subject tiles, and add new ones. Every action saves
// the tile list and rebuilds the dashboard.
#include "Plumaro.h"

#include <iostream>

#include <QApplication>
#include <QColor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "accessibility.h"
#include "guard.h"
#include "theme.h"
#include "workspace_files.h"

namespace plumaro {

namespace {

QPushButton* add_row_button(QHBoxLayout* layout, QWidget* row, const QString& label,
                            const char* object_name) {
    auto* button = new QPushButton(label, row);
    button->setObjectName(QString::fromLatin1(object_name));
    button->setFixedSize(45, 32);
    button->setCursor(Qt::PointingHandCursor);
    layout->addWidget(button);
    return button;
}

} // namespace

void Plumaro::show_settings() {
    // One settings window at a time: a second one would act on positions the first has changed.
    if (settings_window_ && settings_window_->isVisible()) {
        settings_window_->raise();
        settings_window_->activateWindow();
        return;
    }
    QWidget* pop = open_secondary_window("settingsWindow", QStringLiteral("Paramètres"), {500, 600},
                                         /*kept_above=*/true);
    settings_window_ = pop;
    auto* layout = new QVBoxLayout(pop);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(pop);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the rows take the focus and are scrolled into view
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("settingsRows"));
    auto* rows_layout = new QVBoxLayout(rows);
    rows_layout->setContentsMargins(0, 0, 0, 0);
    rows_layout->setSpacing(0);
    rows_layout->setAlignment(Qt::AlignTop);

    // The window belongs to the account that opened it: after a logout its buttons do nothing.
    const std::optional<std::string> owner = current_user;
    QLineEdit* first_field = nullptr;
    for (std::size_t idx = 0; idx < subjects_data.size(); ++idx) {
        const std::string& stored = subjects_data[idx].name;
        auto* row = new QWidget(rows);
        row->setObjectName(QStringLiteral("settingsRow_%1").arg(idx));
        auto* row_layout = new QHBoxLayout(row);
        row_layout->setContentsMargins(0, 0, 0, 0);
        row_layout->setSpacing(5);

        auto* field = new QLineEdit(QString::fromStdString(stored), row);
        field->setObjectName(QStringLiteral("nameEdit"));
        field->setFixedSize(150, 32);
        row_layout->addWidget(field);
        auto* rename = add_row_button(row_layout, row, QStringLiteral("OK"), "renameButton");
        auto* recolor = add_row_button(row_layout, row, QStringLiteral("🎨"), "colorButton");
        row_layout->addStretch(1);
        if (first_field == nullptr)
            first_field = field;
        // Each control says which subject it acts on; the names follow a rename done in this row.
        const auto name_row = [row](const QString& subject) {
            for (auto* control : row->findChildren<QWidget*>()) {
                const QString kind = control->objectName();
                if (kind == QStringLiteral("nameEdit"))
                    accessibility::set_name(control, QStringLiteral("Nom de la matière ") + subject);
                else if (kind == QStringLiteral("renameButton"))
                    accessibility::set_name(control, QStringLiteral("Renommer ") + subject);
                else if (kind == QStringLiteral("colorButton"))
                    accessibility::set_name(control, QStringLiteral("Changer la couleur de ") + subject);
                else if (kind == QStringLiteral("deleteButton"))
                    accessibility::set_name(control, QStringLiteral("Supprimer ") + subject);
            }
        };
        const auto rename_row = [this, owner, idx, field, name_row] {
            if (current_user != owner)
                return;
            rename_sub(idx, field->text());
            if (idx < subjects_data.size() && QString::fromStdString(subjects_data[idx].name) == field->text())
                name_row(field->text());
        };
        connect_guarded(rename, &QPushButton::clicked, pop, "renaming a subject", rename_row);
        // Enter in the field does what the row's "OK" does.
        connect_guarded(field, &QLineEdit::returnPressed, pop, "renaming a subject", rename_row);
        connect_guarded(recolor, &QPushButton::clicked, pop, "changing a subject's colour",
                        [this, owner, idx] {
                            if (current_user == owner)
                                pick_color(idx);
                        });
        if (stored != store::assistant_tile_name) {
            auto* remove = add_row_button(row_layout, row, QStringLiteral("X"), "deleteButton");
            theme::style_button(remove, QString::fromLatin1(theme::red));
            connect_guarded(remove, &QPushButton::clicked, pop, "deleting a subject",
                            [this, owner, idx, pop] {
                                if (current_user == owner)
                                    del_sub(idx, pop);
                            });
        }
        name_row(QString::fromStdString(stored));
        rows_layout->addSpacing(5);
        rows_layout->addWidget(row);
        rows_layout->addSpacing(5);
    }
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);

    auto* add = new QPushButton(text(QStringLiteral("add")), pop);
    add->setObjectName(QStringLiteral("addSubjectButton"));
    add->setFixedSize(140, 32);
    theme::style_button(add, QString::fromLatin1(theme::green));
    layout->addSpacing(10 + 10); // the panel's margin, then the button's own space above it
    layout->addWidget(add, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    connect_guarded(add, &QPushButton::clicked, pop, "adding a subject", [this, owner] {
        if (current_user == owner)
            add_subject();
    });

    pop->show();
    if (first_field != nullptr)
        first_field->setFocus();
    else
        add->setFocus();
}

void Plumaro::rename_sub(std::size_t idx, const QString& new_name) {
    if (idx >= subjects_data.size())
        return;
    const std::string name = new_name.toStdString();
    if (!store::is_safe_folder_name(name))
        return;
    const std::filesystem::path user = get_user_path(current_user.value());
    const std::optional<std::filesystem::path> old_folder =
        store::contained_path(user, subjects_data[idx].name);
    const std::optional<std::filesystem::path> new_folder = store::contained_path(user, name);
    if (!new_folder)
        return;

    std::error_code error;
    if (old_folder && std::filesystem::exists(std::filesystem::symlink_status(*old_folder, error))) {
        if (workspace::rename_without_replacing(*old_folder, *new_folder) ==
            workspace::RenameOutcome::target_exists) {
            std::cerr << "Plumaro: renaming a subject: " << new_folder->string()
                      << " exists already; nothing changed" << std::endl;
            return;
        }
    }
    subjects_data[idx].name = name;
    save_user_config();
    show_dashboard();
}

void Plumaro::pick_color(std::size_t idx) {
    if (idx >= subjects_data.size())
        return;
    // The chooser starts at the tile's colour as the dashboard shows it.
    const QColor current(QString::fromStdString(subjects_data[idx].color));
    const QString initial = current.isValid() ? current.name(QColor::HexRgb) : QString::fromLatin1(theme::neutral);
    const std::optional<QString> chosen = platform().choose_color(dialog_parent(), initial);
    if (!chosen || idx >= subjects_data.size())
        return;
    const QColor color(*chosen);
    if (!color.isValid())
        return;
    subjects_data[idx].color = color.name(QColor::HexRgb).toStdString(); // "#rrggbb", lower case
    save_user_config();
    show_dashboard();
}

void Plumaro::del_sub(std::size_t idx, QWidget* pop) {
    if (idx >= subjects_data.size())
        return;
    const QPointer<QWidget> window = pop;
    const std::string name = subjects_data[idx].name;
    const bool confirmed = platform().ask_yes_no(
        pop != nullptr ? pop : dialog_parent(), QStringLiteral("Supprimer"),
        QStringLiteral("Voulez-vous supprimer ") + QString::fromStdString(name) + QStringLiteral(" ?"));
    if (!confirmed || idx >= subjects_data.size())
        return;

    // A name that would lead outside the user folder touches no folder at all.
    if (const std::optional<std::filesystem::path> folder = subject_folder(name))
        workspace::remove_tree_ignoring_failures(*folder);
    subjects_data.erase(subjects_data.begin() + static_cast<std::ptrdiff_t>(idx));
    save_user_config();
    if (window)
        window->close();
    show_dashboard();
}

void Plumaro::add_subject() {
    subjects_data.push_back({"Nouveau", "#333333", 6, 0, 1, 1});
    save_user_config();
    setup_user_folders();
    show_dashboard();
    reveal_tile(subjects_data.size() - 1);
}

QWidget* Plumaro::dialog_parent() {
    // The settings window stays above the main window: a dialog behind it could not be reached.
    for (QWidget* candidate = QApplication::activeWindow(); candidate != nullptr;
         candidate = candidate->parentWidget()) {
        if (candidate == this)
            return QApplication::activeWindow();
    }
    return this;
}

} // namespace plumaro
