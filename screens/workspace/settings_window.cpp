// The settings window: rename, recolour and delete subject tiles, and add new ones. Every action saves
// the tile list and rebuilds the dashboard.
#include "app/Plumaro.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <system_error>

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/diagnostic.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/theme.h"
#include "screens/gradebook/report_card.h"
#include "screens/workspace/workspace.h"
#include "store/names.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/user_files.h"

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
    if (d->settings_window && d->settings_window->isVisible()) {
        d->settings_window->raise();
        d->settings_window->activateWindow();
        return;
    }
    QWidget* pop = open_secondary_window("settingsWindow", tr("Paramètres"), {500, 600},
                                         /*kept_above=*/true);
    d->settings_window = pop;
    auto* layout = new QVBoxLayout(pop);
    layout->setContentsMargins(10, 10, 10, 0);
    layout->setSpacing(0);

    auto* scroll = new QScrollArea(pop);
    scroll->setObjectName(QStringLiteral("settingsScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus); // the rows take the focus and are scrolled into view
    // The window belongs to the account that opened it: after a logout its buttons do nothing.
    const std::optional<std::string> owner = current_user;
    QWidget* rows = settings_rows(pop, owner);
    auto* first_field = rows->findChild<QLineEdit*>(QStringLiteral("nameEdit"));
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);

    auto* add = new QPushButton(text(QStringLiteral("add")), pop);
    add->setObjectName(QStringLiteral("addSubjectButton"));
    add->setFixedSize(140, 32);
    theme::style_button(add, QString::fromLatin1(theme::green));
    layout->addSpacing(10 + 10); // the panel's margin, then the button's own space above it
    // "+ Ajouter" in the middle of the room that "Sauvegarder mon compte", at the right end, leaves.
    auto* bottom_row = new QHBoxLayout;
    bottom_row->setContentsMargins(0, 0, 0, 0);
    bottom_row->setSpacing(10);
    bottom_row->addStretch(1);
    bottom_row->addWidget(add);
    bottom_row->addStretch(1);
    layout->addLayout(bottom_row);
    layout->addSpacing(10);
    connect_guarded(add, &QPushButton::clicked, pop, "adding a subject", [this, owner] {
        if (current_user == owner)
            add_subject();
    });

    // The whole account in one file, to take to another computer.
    auto* backup = new QPushButton(tr("Sauvegarder mon compte"), pop);
    backup->setObjectName(QStringLiteral("backupAccountButton"));
    backup->setFixedHeight(32);
    bottom_row->addWidget(backup);
    connect_guarded(backup, &QPushButton::clicked, pop, "backing up the account", [this, owner] {
        if (current_user == owner)
            backup_account();
    });

    pop->show();
    if (first_field != nullptr)
        first_field->setFocus();
    else
        add->setFocus();
}

QWidget* Plumaro::settings_rows(QWidget* pop, const std::optional<std::string>& owner) {
    auto* rows = new QWidget;
    rows->setObjectName(QStringLiteral("settingsRows"));
    auto* rows_layout = new QVBoxLayout(rows);
    rows_layout->setContentsMargins(0, 0, 0, 0);
    rows_layout->setSpacing(0);
    rows_layout->setAlignment(Qt::AlignTop);

    for (std::size_t idx = 0; idx < std::min(subjects_data.size(), store::most_shown_tiles); ++idx) {
        const std::string& stored = subjects_data[idx].name;
        auto* row = new QWidget(rows);
        row->setObjectName(QStringLiteral("settingsRow_%1").arg(idx));
        row->setProperty("storedName", QString::fromStdString(stored));
        auto* row_layout = new QHBoxLayout(row);
        row_layout->setContentsMargins(0, 0, 0, 0);
        row_layout->setSpacing(5);

        auto* field = new QLineEdit(QString::fromStdString(stored), row);
        field->setObjectName(QStringLiteral("nameEdit"));
        field->setFixedSize(150, 32);
        row_layout->addWidget(field);
        auto* rename = add_row_button(row_layout, row, tr("OK"), "renameButton");
        auto* recolor = add_row_button(row_layout, row, QStringLiteral("🎨"), "colorButton");
        // The subject's weight in the report card's mean of the subject averages.
        QLineEdit* coef = nullptr;
        if (stored != store::assistant_tile_name) {
            auto* coef_label = new QLabel(tr("Coef."), row);
            coef = new QLineEdit(QString::fromStdString(gradebook::coef_text(subjects_data[idx].coef)), row);
            coef->setObjectName(QStringLiteral("coefEdit"));
            coef->setProperty("shownText", coef->text());
            coef->setFixedSize(45, 32);
            coef_label->setBuddy(coef);
            row_layout->addWidget(coef_label);
            row_layout->addWidget(coef);
        }
        row_layout->addStretch(1);
        // Each control says which subject it acts on; the names follow a rename done in this row.
        const auto name_row = [row](const QString& subject) {
            for (auto* control : row->findChildren<QWidget*>()) {
                const QString kind = control->objectName();
                if (kind == QStringLiteral("nameEdit"))
                    accessibility::set_name(control, tr("Nom de la matière ") + subject);
                else if (kind == QStringLiteral("renameButton"))
                    accessibility::set_name(control, tr("Renommer ") + subject);
                else if (kind == QStringLiteral("colorButton"))
                    accessibility::set_name(control, tr("Changer la couleur de ") + subject);
                else if (kind == QStringLiteral("deleteButton"))
                    accessibility::set_name(control, tr("Supprimer ") + subject);
                else if (kind == QStringLiteral("coefEdit"))
                    accessibility::set_name(control, tr("Coefficient de ") + subject);
            }
        };
        // The row acts on its tile wherever it stands now: the list may have changed on another computer.
        const auto row_name = std::make_shared<std::string>(stored);
        const auto tile_now = [this, idx, row_name]() -> std::optional<std::size_t> {
            if (const auto at = tile_position(idx, *row_name))
                return at;
            platform().show_error(dialog_parent(), tr("Erreur"),
                                  tr("La matière « %1 » n'est plus dans la liste : elle a été renommée "
                                     "ou supprimée sur un autre ordinateur.")
                                      .arg(QString::fromStdString(*row_name)));
            return std::nullopt;
        };
        const auto rename_row = [this, owner, tile_now, row_name, field, name_row] {
            if (current_user != owner)
                return;
            const auto at = tile_now();
            if (!at)
                return;
            rename_sub(*at, field->text());
            if (*at < subjects_data.size() &&
                QString::fromStdString(subjects_data[*at].name) == field->text()) {
                *row_name = subjects_data[*at].name;
                name_row(field->text());
            }
        };
        connect_guarded(rename, &QPushButton::clicked, pop, "renaming a subject", rename_row);
        // Enter in the field does what the row's "OK" does.
        connect_guarded(field, &QLineEdit::returnPressed, pop, "renaming a subject", rename_row);
        connect_guarded(recolor, &QPushButton::clicked, pop, "changing a subject's colour",
                        [this, owner, tile_now] {
                            if (current_user != owner)
                                return;
                            if (const auto at = tile_now())
                                pick_color(*at);
                        });
        if (coef != nullptr) {
            // Enter, or leaving the field, saves it; a refused number shows the saved one again.
            const auto apply_coef = [this, owner, idx, coef] {
                if (current_user != owner || idx >= subjects_data.size())
                    return;
                set_subject_coef(idx, coef->text());
                if (idx < subjects_data.size())
                    coef->setText(QString::fromStdString(gradebook::coef_text(subjects_data[idx].coef)));
            };
            connect_guarded(coef, &QLineEdit::editingFinished, pop, "setting a subject's coefficient",
                            apply_coef);
        }
        if (stored != store::assistant_tile_name) {
            auto* remove = add_row_button(row_layout, row, QStringLiteral("X"), "deleteButton");
            theme::style_button(remove, QString::fromLatin1(theme::red));
            connect_guarded(remove, &QPushButton::clicked, pop, "deleting a subject",
                            [this, owner, tile_now, pop] {
                                if (current_user != owner)
                                    return;
                                if (const auto at = tile_now())
                                    del_sub(*at, pop);
                            });
        }
        name_row(QString::fromStdString(stored));
        rows_layout->addSpacing(5);
        rows_layout->addWidget(row);
        rows_layout->addSpacing(5);
    }
    return rows;
}

void Plumaro::refresh_settings_window() {
    if (!d->settings_window)
        return;
    auto* scroll = d->settings_window->findChild<QScrollArea*>(QStringLiteral("settingsScroll"));
    if (scroll == nullptr || scroll->widget() == nullptr)
        return;
    // What the pupil typed and has not applied yet, by the subject of its row.
    struct Typed {
        QString name;
        QString coef;
    };
    std::vector<std::pair<QString, Typed>> typed;
    QString focused_subject;
    QString focused_kind;
    int focused_cursor = 0;
    QWidget* const focus = QApplication::focusWidget();
    for (QWidget* row : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString subject = row->property("storedName").toString();
        if (subject.isEmpty())
            continue;
        Typed row_typed;
        for (auto* edit : row->findChildren<QLineEdit*>()) {
            // Taken out without a word: leaving a field would otherwise apply what it holds.
            edit->blockSignals(true);
            if (edit->objectName() == QStringLiteral("nameEdit"))
                row_typed.name = edit->text();
            else if (edit->objectName() == QStringLiteral("coefEdit") &&
                     edit->text() != edit->property("shownText").toString())
                row_typed.coef = edit->text();
            if (edit == focus) {
                focused_subject = subject;
                focused_kind = edit->objectName();
                focused_cursor = edit->cursorPosition();
            }
        }
        typed.emplace_back(subject, row_typed);
    }
    const int scrolled = scroll->verticalScrollBar()->value();
    QWidget* rows = settings_rows(d->settings_window, current_user);
    for (QWidget* row : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString subject = row->property("storedName").toString();
        const auto found = std::find_if(typed.begin(), typed.end(),
                                        [&](const auto& entry) { return entry.first == subject; });
        if (subject.isEmpty() || found == typed.end())
            continue;
        for (auto* edit : row->findChildren<QLineEdit*>()) {
            if (edit->objectName() == QStringLiteral("nameEdit") && found->second.name != subject)
                edit->setText(found->second.name); // a new name typed, not given yet
            if (edit->objectName() == QStringLiteral("coefEdit") && !found->second.coef.isNull())
                edit->setText(found->second.coef);
        }
        typed.erase(found);
    }
    scroll->setWidget(rows); // the former rows go
    scroll->verticalScrollBar()->setValue(scrolled);
    if (!focused_kind.isEmpty()) {
        for (QWidget* row : rows->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (row->property("storedName").toString() == focused_subject)
                if (auto* edit = row->findChild<QLineEdit*>(focused_kind)) {
                    edit->setFocus();
                    edit->setCursorPosition(focused_cursor);
                }
    }
}

namespace {

bool leads_out(const workspace::OpenFolder& user, const std::filesystem::path& relative) {
    try {
        workspace::open_inside(user, relative, /*create=*/false);
    } catch (const std::system_error& failure) {
        return failure.code().value() == ELOOP;
    }
    return false;
}

// Why `name` cannot be the new name of the tile at `idx`, in a French sentence; nothing when it can.
std::optional<QString> subject_name_refusal(const std::vector<store::SubjectTile>& subjects_data,
                                            const std::string& name, std::size_t idx,
                                            const workspace::OpenFolder& user) {
    const QString shown = QString::fromStdString(name);
    if (name.empty())
        return Plumaro::tr("Le nom de la matière ne peut pas être vide.");
    if (store::has_forbidden_characters(name))
        return Plumaro::tr("Le nom de la matière ne peut pas contenir de caractère de contrôle (comme un "
                           "retour à la ligne) ni de marque de sens d'écriture.");
    if (!store::is_safe_folder_name(name))
        return Plumaro::tr("Un nom de matière ne peut pas être fait que de points, ni contenir « / », "
                           "« \\ » ou « : ».");
    if (store::same_name(name, "config.json") || store::same_name(name, "notes.json") ||
        store::nfc(name).rfind(".plumaro-", 0) == 0)
        return Plumaro::tr("« config.json », « notes.json » et les noms commençant par « .plumaro- » sont "
                           "réservés à Plumaro.");
    // The terms and the kept school years lie in the user folder too.
    const std::string folded = store::nfc(name);
    const bool year_file = folded.size() == 20 &&
                           (folded.rfind("notes-", 0) == 0 || folded.rfind("terms-", 0) == 0) &&
                           folded.compare(15, 5, ".json") == 0;
    if (store::same_name(name, "terms.json") || year_file)
        return Plumaro::tr(
            "« terms.json » et les noms des années gardées (comme « notes-2025-2026.json ») sont "
            "réservés à Plumaro.");
    const QString exists = Plumaro::tr("Une matière ou un dossier nommé « %1 » existe déjà.").arg(shown);
    for (std::size_t other = 0; other < subjects_data.size(); ++other)
        if (other != idx && store::same_name(subjects_data[other].name, name))
            return exists;
    // A folder of that name, however its letters were typed, other than the tile's own.
    const std::string& own = subjects_data[idx].name;
    for (const std::filesystem::path& entry : workspace::list_entries(user))
        if (entry.native() != own && store::same_name(entry.native(), name))
            return exists;
    return std::nullopt;
}

// The folder of the tile at `idx` is also another tile's: the very same folder on disk (two "Nouveau", a
// link from one subject folder to the other, one name typed two ways on a file system that does not tell
// them apart), or, when `same_name_too`, a name equal to another's once both are in normal form C.
bool folder_shared(const std::vector<store::SubjectTile>& subjects_data, std::size_t idx,
                   const std::filesystem::path& user_dir, const std::optional<std::filesystem::path>& folder,
                   bool same_name_too) {
    if (!folder)
        return false;
    std::optional<workspace::OpenFolder> user;
    std::optional<workspace::OpenFolder> own;
    try {
        user = workspace::open_user_folder(user_dir);
        own = workspace::open_inside(*user, *folder, /*create=*/false);
    } catch (const std::system_error&) {
        // a folder that cannot be reached is compared by its name alone
    }
    for (std::size_t other = 0; other < subjects_data.size(); ++other) {
        if (other == idx)
            continue;
        const auto other_folder = workspace::subject_relative(user_dir, subjects_data[other].name);
        if (!other_folder)
            continue;
        if (same_name_too && store::same_name(other_folder->native(), folder->native()))
            return true;
        if (!own)
            continue;
        try {
            if (workspace::same_folder(*own, workspace::open_inside(*user, *other_folder, /*create=*/false)))
                return true;
        } catch (const std::system_error&) {
            // missing, or out of reach: not this folder
        }
    }
    return false;
}

// After a subject's deletion: the bar that puts its tile back at its place and its folder, with its
// files, back from the trash.
void offer_subject_undo(Plumaro& app, std::size_t idx, const store::SubjectTile& tile,
                        workspace::DeleteOutcome outcome, const QString& trashed_path) {
    const QString shown = QString::fromStdString(tile.name);
    const bool files_gone = outcome == workspace::DeleteOutcome::deleted && trashed_path.isEmpty();
    const QString message =
        files_gone ? Plumaro::tr("La matière « %1 » a été supprimée ; ses fichiers ont été effacés "
                                 "définitivement.")
                         .arg(shown)
                   : Plumaro::tr("La matière « %1 » a été supprimée.").arg(shown);
    const bool folder_in_trash = outcome == workspace::DeleteOutcome::trashed && !trashed_path.isEmpty();
    app.offer_undo(message, [&app, idx, tile, shown, folder_in_trash, trashed_path,
                             owner = app.current_user] {
        if (app.current_user != owner)
            return;
        // The folder first: a tile back without its files would show an empty subject.
        bool folder_back = !folder_in_trash;
        if (folder_in_trash)
            folder_back = app.platform().restore_from_trash(trashed_path);
        const std::size_t at = std::min(idx, app.subjects_data.size());
        app.subjects_data.insert(app.subjects_data.begin() + static_cast<std::ptrdiff_t>(at), tile);
        try {
            app.save_user_config(store::TileChange::restore(tile, idx));
        } catch (const std::exception& failure) {
            app.subjects_data.erase(app.subjects_data.begin() + static_cast<std::ptrdiff_t>(at));
            app.report_failure(
                folder_in_trash && folder_back
                    ? Plumaro::tr("La matière « %1 » n'a pas pu être remise dans la liste ; son dossier est "
                                  "revenu à sa place, avec ses fichiers.")
                          .arg(shown)
                    : Plumaro::tr("La matière « %1 » n'a pas pu être remise dans la liste.").arg(shown),
                failure);
            return;
        }
        try {
            workspace::open_subject_folder(app, tile.name, /*create=*/true); // a folder deleted for good
        } catch (const std::system_error& failure) {
            diagnostic("the folder of a subject put back cannot be made: ", failure.what());
        }
        app.show_dashboard(); // the tile where it was, as the pupil saw it before
        if (!folder_back)
            app.platform().show_error(
                workspace::dialog_over(app), Plumaro::tr("Erreur"),
                Plumaro::tr("La matière « %1 » est revenue, mais son dossier n'a pas pu "
                            "être repris dans la corbeille : ses fichiers y sont "
                            "encore.")
                    .arg(shown));
    });
}

} // namespace

void Plumaro::rename_sub(std::size_t idx, const QString& new_name) {
    if (idx >= subjects_data.size())
        return;
    const std::string name = new_name.toStdString();
    const std::string old_name = subjects_data[idx].name;
    if (name == old_name)
        return; // nothing to change
    const std::filesystem::path user_dir = get_user_path(current_user.value());
    const QString not_renamed =
        tr("La matière « %1 » n'a pas été renommée.").arg(QString::fromStdString(old_name));
    workspace::OpenFolder user;
    std::optional<QString> refusal;
    try {
        user = workspace::open_user_folder(user_dir);
        refusal = subject_name_refusal(subjects_data, name, idx, user);
    } catch (const std::system_error& failure) {
        report_failure(not_renamed, failure);
        return;
    }
    if (refusal) {
        platform().show_error(dialog_parent(), tr("Erreur"), *refusal);
        return;
    }

    // The folder moves first; a folder that would lie outside the user folder counts as missing. A folder
    // another tile also uses stays where it is, with its files, for that tile: the renamed one gets a new
    // folder of its own, once the pupil has agreed.
    const std::optional<std::filesystem::path> old_folder = workspace::subject_relative(user_dir, old_name);
    bool moved = false;
    std::optional<std::filesystem::path> created; // the new folder made for a tile that shared its own
    // A tile's folder that is a link to another's is renamed as a link, which the other does not notice.
    std::error_code no_status;
    const bool link = old_folder && std::filesystem::is_symlink(
                                        std::filesystem::symlink_status(user_dir / *old_folder, no_status));
    if (!link && folder_shared(subjects_data, idx, user_dir, old_folder, /*same_name_too=*/false)) {
        const QString question = tr("Voulez-vous renommer %1 en %2 ?\nUne autre matière utilise le "
                                    "même dossier : il lui reste, avec ses fichiers, et %2 aura un "
                                    "nouveau dossier, vide.")
                                     .arg(QString::fromStdString(old_name), new_name);
        if (!platform().ask_yes_no(dialog_parent(), tr("Renommer"), question) ||
            idx >= subjects_data.size() || subjects_data[idx].name != old_name)
            return;
        try {
            // The name was checked above: no folder has it, so this one is new and empty.
            const std::optional<std::filesystem::path> new_folder =
                workspace::subject_relative(user_dir, name);
            if (new_folder && !leads_out(user, *new_folder)) {
                workspace::open_inside(user, *new_folder, /*create=*/true);
                created = new_folder;
            }
        } catch (const std::system_error& failure) {
            report_failure(not_renamed, failure);
            return;
        }
    } else if (old_folder && !leads_out(user, *old_folder)) {
        workspace::RenameOutcome outcome = workspace::RenameOutcome::nothing_to_rename;
        try {
            outcome = workspace::rename_subject_folder(user, *old_folder, name);
        } catch (const std::system_error& failure) {
            report_failure(not_renamed, failure);
            return;
        }
        if (outcome == workspace::RenameOutcome::target_exists) {
            platform().show_error(dialog_parent(), tr("Erreur"),
                                  tr("Une matière ou un dossier nommé « %1 » existe déjà.").arg(new_name));
            return;
        }
        moved = outcome == workspace::RenameOutcome::renamed;
    }

    const store::TileChange renamed =
        store::TileChange::rename(subjects_data[idx], name, store::rank_among_same_name(subjects_data, idx));
    subjects_data[idx].name = name;
    try {
        save_user_config(renamed);
    } catch (const std::exception& failure) {
        subjects_data[idx].name = old_name;
        // The folder goes back too. Where it cannot (another program took the old name meanwhile, or the
        // move back cannot reach the disk), it keeps the new name, and the tile must follow it.
        bool folder_kept_new_name = false;
        if (moved) {
            try {
                folder_kept_new_name = workspace::rename_subject_folder(user, name, *old_folder) ==
                                       workspace::RenameOutcome::target_exists;
            } catch (const std::system_error& undo_failure) {
                diagnostic("the folder of a renamed subject cannot take its old name back: ",
                           undo_failure.what());
                folder_kept_new_name = true;
            }
        }
        if (folder_kept_new_name) {
            subjects_data[idx].name = name;
            try {
                save_user_config(renamed);
                show_dashboard(); // renamed after all, folder and tile alike
                return;
            } catch (const std::exception& second_failure) {
                subjects_data[idx].name = old_name;
                report_failure(tr("Le nouveau nom de la matière « %1 » n'a pas pu être enregistré, et "
                                  "son dossier n'a pas pu reprendre son ancien nom : ses fichiers "
                                  "sont dans le dossier « %2 ».")
                                   .arg(QString::fromStdString(old_name),
                                        QString::fromStdString((user_dir / name).string())),
                               second_failure);
                return;
            }
        }
        if (created)
            workspace::remove_empty_folder(user, *created); // made just now; a file put in since keeps it
        report_failure(tr("Le nouveau nom de la matière « %1 » n'a pas pu être enregistré.")
                           .arg(QString::fromStdString(old_name)),
                       failure);
        return;
    }
    show_dashboard();
}

void Plumaro::pick_color(std::size_t idx) {
    if (idx >= subjects_data.size())
        return;
    // The chooser starts at the tile's colour as the dashboard shows it.
    const QColor current(QString::fromStdString(subjects_data[idx].color));
    const QString initial =
        current.isValid() ? current.name(QColor::HexRgb) : QString::fromLatin1(theme::neutral);
    const std::optional<QString> chosen = platform().choose_color(dialog_parent(), initial);
    if (!chosen || idx >= subjects_data.size())
        return;
    const QColor color(*chosen);
    if (!color.isValid())
        return;
    const std::string old_color = subjects_data[idx].color;
    subjects_data[idx].color = color.name(QColor::HexRgb).toStdString(); // "#rrggbb", lower case
    try {
        save_user_config(store::TileChange::recolour(subjects_data[idx].name, subjects_data[idx].color,
                                                     store::rank_among_same_name(subjects_data, idx)));
    } catch (const std::exception& failure) {
        subjects_data[idx].color = old_color;
        report_failure(tr("La nouvelle couleur de la matière « %1 » n'a pas pu être enregistrée.")
                           .arg(QString::fromStdString(subjects_data[idx].name)),
                       failure);
        return;
    }
    show_dashboard();
}

void Plumaro::del_sub(std::size_t idx, QWidget* pop) {
    if (idx >= subjects_data.size())
        return;
    const QPointer<QWidget> window = pop;
    const std::string name = subjects_data[idx].name;
    const std::filesystem::path user_dir = get_user_path(current_user.value());
    const std::optional<std::filesystem::path> folder = workspace::subject_relative(user_dir, name);

    const bool shared = folder_shared(subjects_data, idx, user_dir, folder, /*same_name_too=*/true);
    QString question = tr("Voulez-vous supprimer %1 ?").arg(QString::fromStdString(name));
    if (shared)
        question += tr("\nUne autre matière utilise le même dossier : il est gardé, avec ses "
                       "fichiers.");
    const bool confirmed =
        platform().ask_yes_no(pop != nullptr ? pop : dialog_parent(), tr("Supprimer"), question);
    if (!confirmed || idx >= subjects_data.size() || subjects_data[idx].name != name)
        return;

    // The tile list is saved without the tile first: when that fails, nothing at all is deleted.
    const std::vector<store::SubjectTile> before = subjects_data;
    const store::SubjectTile deleted = subjects_data[idx];
    const std::size_t rank = store::rank_among_same_name(subjects_data, idx);
    subjects_data.erase(subjects_data.begin() + static_cast<std::ptrdiff_t>(idx));
    try {
        save_user_config(store::TileChange::remove(name, rank));
    } catch (const std::exception& failure) {
        subjects_data = before;
        report_failure(tr("La suppression de la matière « %1 » n'a pas pu être enregistrée.")
                           .arg(QString::fromStdString(name)),
                       failure);
        return;
    }

    // Then the folder, to the trash: a folder that would lie outside the user folder, by its name or
    // through a link, counts as missing and nothing of it is touched; what cannot be deleted stays.
    workspace::DeleteOutcome outcome = workspace::DeleteOutcome::already_gone;
    const auto trashed_path = std::make_shared<QString>(); // where the folder was, once in the trash
    if (folder && !shared) {
        outcome = workspace::DeleteOutcome::deleted;
        try {
            const workspace::OpenFolder user = workspace::open_user_folder(user_dir);
            workspace::Trash trash =
                workspace::trash_of(*this, tr("Supprimer"), [name](const std::filesystem::path&) {
                    return tr("Voulez-vous supprimer définitivement le dossier « %1 » et tous "
                              "ses fichiers ?\nLa corbeille ne peut pas le recevoir : ils ne "
                              "pourront pas être récupérés.")
                        .arg(QString::fromStdString(name));
                });
            if (trash.move)
                trash.move = [move = std::move(trash.move), trashed_path](const std::filesystem::path& path) {
                    const bool moved = move(path);
                    if (moved)
                        *trashed_path = QFile::decodeName(path.c_str());
                    return moved;
                };
            if (!leads_out(user, *folder))
                outcome = workspace::remove_subject_folder(user, *folder, trash);
        } catch (const std::system_error&) {
            // the folder, or what could not be reached of it, stays
        }
        // The pupil chose to keep the files: the tile comes back with them, so they stay in reach.
        if (outcome == workspace::DeleteOutcome::kept) {
            const std::vector<store::SubjectTile> without = subjects_data;
            subjects_data.insert(subjects_data.begin() +
                                     static_cast<std::ptrdiff_t>(std::min(idx, subjects_data.size())),
                                 deleted);
            try {
                save_user_config(store::TileChange::restore(deleted, idx));
            } catch (const std::exception& failure) {
                subjects_data = without;
                report_failure(tr("La matière « %1 » n'a pas pu être remise dans la liste ; son "
                                  "dossier est gardé, avec ses fichiers.")
                                   .arg(QString::fromStdString(name)),
                               failure);
                if (window)
                    window->close();
                show_dashboard();
            }
            return;
        }
    }
    if (window)
        window->close();
    show_dashboard();
    offer_subject_undo(*this, idx, before[idx], outcome, *trashed_path);
}

void Plumaro::add_subject() {
    subjects_data.push_back({"Nouveau", "#333333", 6, 0, 1, 1});
    try {
        save_user_config(store::TileChange::add(subjects_data.back()));
    } catch (const std::exception& failure) {
        subjects_data.pop_back();
        report_failure(tr("La nouvelle matière n'a pas pu être enregistrée."), failure);
        return;
    }
    try {
        workspace::open_subject_folder(*this, subjects_data.back().name, /*create=*/true);
    } catch (const std::system_error& failure) {
        // The tile is saved; its screen says why its folder cannot be used.
        report_failure(tr("Le dossier de la nouvelle matière n'a pas pu être créé."), failure);
    }
    // Every other subject folder missing since the login is made again too, as at a login.
    QStringList lines;
    for (const store::FolderFailure& failure :
         store::setup_user_folders(get_user_path(current_user.value()), subjects_data))
        if (failure.subject != subjects_data.back().name)
            lines << tr("« %1 » : %2").arg(display_name(failure.subject), failure_cause(failure.error));
    if (!lines.isEmpty())
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("Le dossier de ces matières n'a pas pu être créé ; leurs fichiers ne "
                                 "peuvent être ni ouverts ni importés :\n") +
                                  lines.join(QLatin1Char('\n')));
    show_dashboard();
    workspace::reveal_tile(*this, subjects_data.size() - 1);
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
