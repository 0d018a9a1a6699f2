// The subject folder screen: the entries of one subject's folder (or of one of its sub-folders, the
// pupil's chapters), each with its icon or preview, size and date, "Renommer", "Déplacer vers…", "Ouvrir"
// and "X"; above them the path line in a sub-folder and the sort control; in the side bar "Nouveau
// dossier", "Importer ici" and "Ouvrir le dossier".
#include "app/Plumaro.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/theme.h"
#include "files/folder_entries.h"
#include "files/interrupted_work.h"
#include "screens/workspace/entry_list.h"
#include "screens/workspace/entry_order.h"
#include "screens/workspace/file_drop.h"
#include "screens/workspace/thumbnails.h"
#include "screens/workspace/workspace.h"

namespace plumaro {

namespace {

// What the screen says instead of the entries when the subject's folder cannot be used.
QString unusable_folder_text(const std::system_error& failure) {
    // ELOOP gets its own sentence, which tells the pupil that the folder leads out of the user
    // folder. Any other error code falls through to the general sentence, with the cause from
    // failure_cause on a second line.
    if (failure.code().value() == ELOOP)
        return Plumaro::tr("Le dossier de cette matière mène hors de votre dossier personnel : "
                           "Plumaro ne l'ouvre pas.");
    return Plumaro::tr("Le dossier de cette matière ne peut pas être utilisé.\n") + failure_cause(failure);
}

// Gray italic text in place of the rows, 20 above and below.
QLabel* add_gray_text(QWidget* content, QVBoxLayout* layout, const QString& shown, const char* object_name) {
    // The label belongs to content and is returned so that the caller can adjust it: the folder
    // problem text is then switched to plain text with word wrap, while the "empty" text is used
    // as it comes.
    auto* label = new QLabel(shown, content);
    label->setObjectName(QString::fromLatin1(object_name));
    label->setFont(theme::font(theme::Face::body, 20, false, true));
    label->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addSpacing(20);
    layout->addWidget(label);
    layout->addSpacing(20);
    return label;
}

// Why the typed name cannot be used, in the words of the subject names' refusals.
std::optional<QString> name_refusal(const QString& typed) {
    // The check runs on the encoded bytes, the same form that make_folder and rename_entry later
    // receive, so what is judged here is what would be written to the disk. An empty optional
    // means that the name is accepted.
    switch (workspace::entry_name_problem(QFile::encodeName(typed).toStdString())) {
    case workspace::NameProblem::none:
        return std::nullopt;
    case workspace::NameProblem::empty:
        return Plumaro::tr("Le nom ne peut pas être vide.");
    case workspace::NameProblem::forbidden_characters:
        return Plumaro::tr("Le nom ne peut pas contenir de caractère de contrôle (comme un retour à la "
                           "ligne) ni de marque de sens d'écriture.");
    case workspace::NameProblem::unsafe:
        return Plumaro::tr("Un nom ne peut pas être fait que de points, ni contenir « / », « \\ » ou « : ».");
    case workspace::NameProblem::reserved:
        return Plumaro::tr("« config.json », « notes.json » et les noms commençant par « .plumaro- » sont "
                           "réservés à Plumaro.");
    }
    return std::nullopt;
}

} // namespace

namespace workspace {

// Turns the result of a folder operation into the sentence for the pupil; an empty optional means
// there is nothing to report. Both done and same_folder count as that, so dropping an entry where
// it already is shows no error. Creating and renaming pass an empty destination, moving passes the
// title of the target folder.
std::optional<QString> entry_change_text(workspace::EntryChange change, const QString& shown,
                                         const QString& new_name, const QString& destination) {
    switch (change) {
    case workspace::EntryChange::done:
    case workspace::EntryChange::same_folder:
        return std::nullopt;
    case workspace::EntryChange::name_taken:
        // An empty destination means the clash is in the folder on screen. Otherwise both names go
        // into a single arg call, which fills %1 and %2 in one pass: a file called "bilan %2.txt"
        // keeps its "%2" instead of having the destination written into it.
        return destination.isEmpty()
                   ? Plumaro::tr("Un fichier ou un dossier nommé « %1 » existe déjà ici.").arg(new_name)
                   : Plumaro::tr("Un fichier ou un dossier nommé « %1 » existe déjà dans « %2 ».")
                         .arg(new_name, destination);
    case workspace::EntryChange::gone:
        return Plumaro::tr("« %1 » n'est plus dans ce dossier : un autre programme l'a supprimé ou renommé.")
            .arg(shown);
    case workspace::EntryChange::changed:
        return Plumaro::tr("« %1 » a été remplacé par un autre programme depuis l'affichage de la liste : "
                           "Plumaro n'y touche pas.")
            .arg(shown);
    case workspace::EntryChange::is_link:
        return Plumaro::tr("« %1 » est un lien : Plumaro ne le renomme pas et ne le déplace pas.").arg(shown);
    case workspace::EntryChange::bad_name:
        // name_refusal is asked again so that the wording matches the one given before the
        // operation. If it finds nothing to object to, the result is an empty text and not an
        // empty optional, so the caller still treats the change as refused.
        return name_refusal(new_name).value_or(QString());
    case workspace::EntryChange::into_itself:
        return Plumaro::tr("Un dossier ne peut pas être déplacé dans lui-même ni dans l'un de ses dossiers.");
    }
    return std::nullopt;
}

} // namespace workspace

// An empty sub-path stands for the subject's own folder, so both levels share one screen.
void Plumaro::open_subject(const std::string& name) {
    open_chapter(name, {});
}

// Builds the whole screen from nothing for one folder: frame, path line, bar, then rows. The
// handlers below don't patch the list; after a change they call this again, which reads the folder
// anew. They capture name and sub by value because they run long after this call has returned. It
// ends early in two cases: a folder that can't be used (no bar, no rows) and an empty one (bar, no
// rows).
void Plumaro::open_chapter(const std::string& name, const std::filesystem::path& sub) {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/true);
    // The property holds the subject's internal name, not the one from display_name shown in the
    // heading.
    frame.side_bar->parentWidget()->setProperty(workspace::subject_screen_property,
                                                QString::fromStdString(name));
    if (sub.empty()) {
        // This screen follows the interface language.
        accessibility::set_name(frame.back,
                                accessibility::phrase(current_lang, accessibility::Phrase::back_to_menu));
    } else {
        // In a sub-folder, "←" (and Esc) goes up one folder.
        const std::filesystem::path up = sub.parent_path();
        // Removes whatever is already connected to the button's click; otherwise one click would
        // run that action as well as the one below. For sub "Chapitre 3/Exercices", up is
        // "Chapitre 3"; for "Chapitre 3" it is empty, which leads back to the subject's folder.
        QObject::disconnect(frame.back, &QPushButton::clicked, nullptr, nullptr);
        accessibility::set_name(frame.back, tr("Retour à %1").arg(workspace::chapter_title(*this, name, up)));
        connect_guarded(frame.back, &QPushButton::clicked, this, "going up one folder",
                        [this, name, up] { open_chapter(name, up); });
    }
    frame.back->setFocus(); // until a first row takes it
    // Files dropped on the screen go into the folder shown, and the list then shows them.
    const QPointer<QWidget> screen = frame.side_bar->parentWidget();
    // The handler remembers the user for whom the screen was built and does nothing if another
    // one, or nobody, is logged in when the files arrive.
    workspace::accept_file_drops(screen, "importing dropped files",
                                 [this, name, sub, screen, owner = current_user](const QStringList& files) {
                                     if (current_user != owner)
                                         return;
                                     // The screen is tested again after the import. The QPointer
                                     // becomes null once the widget is deleted, so a pupil who has
                                     // moved on to another screen in the meantime isn't pulled
                                     // back to this one.
                                     import_files_into(name, sub, files);
                                     if (screen && screen->isVisible())
                                         open_chapter(name, sub);
                                 });

    auto* heading = new QLabel(display_name(name), frame.content);
    heading->setObjectName(QStringLiteral("subjectHeading"));
    // Names are the pupil's own text: without the plain format, a QLabel could take something like
    // "<b>" in a name for markup. The current step of the path line is set the same way.
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(sub.empty() ? 20 : 5);

    if (!sub.empty()) {
        // "Histoire › Chapitre 3": each folder on the way is a button that goes back to it.
        auto* line = new QWidget(frame.content);
        line->setObjectName(QStringLiteral("pathLine"));
        line->setProperty("pathText", workspace::chapter_title(*this, name, sub));
        // The steps are separate widgets, so the line itself carries the complete path as one
        // accessible name.
        line->setAccessibleName(tr("Emplacement : ") + workspace::chapter_title(*this, name, sub));
        auto* line_layout = new QHBoxLayout(line);
        line_layout->setContentsMargins(0, 0, 0, 0);
        line_layout->setSpacing(6);
        // Collects the path of each folder on the way, beginning with the empty one for the
        // subject. For sub "Chapitre 3/Exercices" this gives "", "Chapitre 3" and "Chapitre
        // 3/Exercices"; joining onto an empty path adds no leading slash, so all of them stay
        // relative to the subject.
        std::vector<std::filesystem::path> steps{std::filesystem::path()};
        for (const std::filesystem::path& part : sub)
            steps.push_back(steps.back() / part);
        for (std::size_t step = 0; step < steps.size(); ++step) {
            const QString label =
                step == 0 ? display_name(name) : QFile::decodeName(steps[step].filename().c_str());
            if (step > 0) {
                auto* separator = new QLabel(QStringLiteral("›"), line);
                separator->setAccessibleName(QString());
                line_layout->addWidget(separator);
            }
            // The last step is the folder on screen: a bold label rather than a button, since
            // there is nowhere to go, and the loop ends here.
            if (step + 1 == steps.size()) {
                auto* current = new QLabel(label, line);
                current->setObjectName(QStringLiteral("pathCurrent"));
                current->setTextFormat(Qt::PlainText);
                current->setFont(theme::font(theme::Face::body, 14, true));
                line_layout->addWidget(current);
                break;
            }
            // In a button's text Qt reads a single "&" as the mark of a shortcut letter, so "Arts
            // & Lettres" would lose its sign. Doubling it shows it once. The label for the current
            // folder needs no such change.
            QString text = label;
            text.replace(QLatin1Char('&'), QStringLiteral("&&"));
            auto* button = new QPushButton(text, line);
            button->setObjectName(QStringLiteral("pathButton_%1").arg(step));
            button->setFlat(true);
            button->setCursor(Qt::PointingHandCursor);
            button->setAccessibleName(tr("Aller à ") + workspace::chapter_title(*this, name, steps[step]));
            // steps is local and gone by the time of a click, so the handler gets its own copy of
            // the path.
            const std::filesystem::path target = steps[step];
            connect_guarded(button, &QPushButton::clicked, this, "going back to a folder",
                            [this, name, target] { open_chapter(name, target); });
            line_layout->addWidget(button);
        }
        line_layout->addStretch(1);
        frame.content_layout->addWidget(line);
        frame.content_layout->addSpacing(15);
    }

    // The folder stays open for the rows: "Ouvrir" and "X" act in the very folder that was listed, even
    // when a link has been put in its place since.
    std::shared_ptr<const workspace::SubjectPlace> place;
    std::vector<workspace::EntryDetails> details;
    try {
        // Several handlers share this place, hence the shared pointer: the folder stays open until
        // the last of them is destroyed. create_subject is false, so looking at a subject whose
        // folder has disappeared reports the problem instead of making a new folder.
        place = std::make_shared<const workspace::SubjectPlace>(
            workspace::open_chapter_folder(*this, name, sub, /*create_subject=*/false));
        details = workspace::list_entry_details(place->folder);
        if (sub.empty()) {
            // The names are handed over before the filter below runs, so subject_listed receives
            // the full listing, including entries that this screen hides. Moving the erase_if up
            // would change what it gets.
            std::vector<std::string> listed;
            listed.reserve(details.size());
            for (const workspace::EntryDetails& entry : details)
                listed.push_back(entry.name.native());
            subject_listed(name, std::move(listed));
        } else {
            subject_listed({}, {}); // a chapter is shown again only when the pupil opens it
        }
        std::erase_if(details, [](const workspace::EntryDetails& entry) {
            return !workspace::is_shown_entry(entry.name.native());
        });
    } catch (const std::system_error& failure) {
        // A folder removed since the login, a file in its place, a link out of the user folder…: no rows,
        // and the reason instead.
        QLabel* problem = add_gray_text(frame.content, frame.content_layout, unusable_folder_text(failure),
                                        "folderProblemLabel");
        // The return below also keeps the bar and the side bar buttons from being made. Their
        // handlers use place, which is still null if opening the folder failed. "←" and the path
        // line remain, so the pupil can leave.
        problem->setTextFormat(Qt::PlainText);
        problem->setWordWrap(true);
        return;
    }

    // The bar: the sort control, then what can be done in this folder.
    auto* bar = new QWidget(frame.content);
    bar->setObjectName(QStringLiteral("folderBar"));
    auto* bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(0, 0, 0, 0);
    bar_layout->setSpacing(8);
    auto* sort_label = new QLabel(tr("Trier par :"), bar);
    sort_label->setObjectName(QStringLiteral("sortLabel"));
    bar_layout->addWidget(sort_label);
    auto* sort = new QComboBox(bar);
    sort->setObjectName(QStringLiteral("sortCombo"));
    sort_label->setBuddy(sort);
    sort->setPlaceholderText(tr("Ordre du dossier"));
    // The order of these items is tied to the sort keys: the position plus 1 is stored in
    // subject_sort_key and later cast to SortKey. "Nom" is key 1 and "Taille" key 4, so inserting
    // or reordering an item means changing the keys too.
    sort->addItems({tr("Nom"), tr("Date"), tr("Type"), tr("Taille")});
    sort->setCurrentIndex(subject_sort_key - 1); // 0, the order of the file system, shows the placeholder
    sort->setFixedHeight(32);
    bar_layout->addWidget(sort);
    auto* direction =
        new QPushButton(subject_sort_descending ? QStringLiteral("↓") : QStringLiteral("↑"), bar);
    direction->setObjectName(QStringLiteral("sortDirectionButton"));
    direction->setFixedSize(40, 32);
    // With key 0 no criterion has been chosen, so there is no direction to offer until the pupil
    // picks one.
    direction->setEnabled(subject_sort_key != 0);
    accessibility::set_name(direction, subject_sort_descending ? tr("Ordre décroissant")
                                                               : QStringLiteral("Ordre croissant"));
    bar_layout->addWidget(direction);
    bar_layout->addStretch(1);
    // What can be done in this folder, in the side bar under "←".
    QPushButton* new_folder = add_side_bar_button(frame, tr("Nouveau dossier"),
                                                  QString::fromLatin1(theme::green), "newFolderButton");
    QPushButton* import_here = add_side_bar_button(frame, tr("Importer ici"),
                                                   QString::fromLatin1(theme::primary), "importHereButton");
    QPushButton* open_folder = add_side_bar_button(
        frame, tr("Ouvrir le dossier"), QString::fromLatin1(theme::theme_button), "openFolderButton");
    frame.content_layout->addWidget(bar);
    frame.content_layout->addSpacing(10);

    // The new order shows at once, and the focus stays on the control that changed it.
    connect_guarded(sort, &QComboBox::activated, this, "sorting the files", [this, name, sub](int index) {
        subject_sort_key = index + 1;
        open_chapter(name, sub);
        if (auto* shown = main_container->findChild<QComboBox*>(QStringLiteral("sortCombo")))
            shown->setFocus();
    });
    connect_guarded(direction, &QPushButton::clicked, this, "sorting the files", [this, name, sub] {
        subject_sort_descending = !subject_sort_descending;
        open_chapter(name, sub);
        if (auto* shown = main_container->findChild<QPushButton*>(QStringLiteral("sortDirectionButton")))
            shown->setFocus();
    });
    // Asks for a name, checks it, then creates the folder inside the one that was listed. Each
    // refusal or failure ends the handler with a message and leaves the list untouched; only a
    // success rebuilds it.
    connect_guarded(new_folder, &QPushButton::clicked, this, "making a folder", [this, name, sub, place] {
        // The last argument is how much of the proposed text starts selected: the 15 characters of
        // "Nouveau dossier", so that typing replaces them all.
        const std::optional<QString> typed = platform().ask_text(
            dialog_parent(), tr("Nouveau dossier"), tr("Nom du dossier :"), tr("Nouveau dossier"), 15);
        if (!typed)
            return;
        // Trimming comes before the check, so a name made only of spaces becomes empty and is
        // refused as such.
        const QString folder_name = typed->trimmed();
        if (const std::optional<QString> refusal = name_refusal(folder_name)) {
            platform().show_error(dialog_parent(), tr("Erreur"), *refusal);
            return;
        }
        // The outcome arrives in two ways: system errors are thrown and go to report_failure with
        // their cause, while foreseeable refusals such as a name already taken come back as an
        // EntryChange and get their own sentence.
        workspace::EntryChange made = workspace::EntryChange::done;
        try {
            made = workspace::make_folder(place->user, place->folder,
                                          QFile::encodeName(folder_name).toStdString());
        } catch (const std::system_error& failure) {
            report_failure(tr("Le dossier « %1 » n'a pas été créé.").arg(folder_name), failure);
            return;
        }
        if (const std::optional<QString> problem =
                workspace::entry_change_text(made, folder_name, folder_name, {})) {
            platform().show_error(dialog_parent(), tr("Erreur"), *problem);
            return;
        }
        open_chapter(name, sub);
    });
    connect_guarded(import_here, &QPushButton::clicked, this, "importing files", [this, name, sub] {
        // The dialog starts where files were last taken from, or in the parent of base_path as
        // long as nothing has been chosen.
        const QString start_folder = !d->last_import_folder.isEmpty()
                                         ? d->last_import_folder
                                         : QFile::decodeName(base_path.parent_path().c_str());
        const QStringList chosen = platform().choose_files_to_open(this, start_folder);
        if (chosen.isEmpty())
            return;
        // Remembered before the import starts, so the next dialog opens there even if the import
        // fails. Only the first file's folder counts.
        d->last_import_folder = QFileInfo(chosen.front()).absolutePath();
        // The user is noted before the import and compared after it: if the session has changed
        // meanwhile, this subject must not be opened in another user's session.
        const std::optional<std::string> owner = current_user;
        import_files_into(name, sub, chosen);
        if (current_user == owner)
            open_chapter(name, sub);
    });
    connect_guarded(open_folder, &QPushButton::clicked, this, "opening the folder", [this, name, sub, place] {
        // The desktop needs a path and can't be given an open folder, so the path is worked out
        // from place at the moment of the click instead of being kept from when the screen was
        // built.
        const std::filesystem::path where = workspace::path_still_inside(place->user, place->folder);
        if (!platform().open_with_default_application(QFile::decodeName(where.c_str())))
            platform().show_error(dialog_parent(), tr("Erreur"),
                                  tr("Aucune application n'a pu ouvrir le dossier « %1 ».")
                                      .arg(workspace::chapter_title(*this, name, sub)));
    });

    // This looks at the filtered list, so a folder that holds only hidden entries counts as empty
    // too. The bar and the side bar buttons are already in place, which lets the pupil fill it.
    if (details.empty()) {
        add_gray_text(frame.content, frame.content_layout, text(QStringLiteral("empty")), "emptyLabel");
        return;
    }

    const QDate today = platform().today();
    const QString folder_path = QFile::decodeName(place->folder.path().c_str());
    // Runs parallel to details: the same index means the same entry in both. sorted_positions
    // returns such indexes, and neither vector is reordered before the loop below has read them.
    std::vector<QString> shown_names;
    shown_names.reserve(details.size());
    for (const workspace::EntryDetails& entry : details)
        shown_names.push_back(QFile::decodeName(entry.name.c_str()));
    // The clamp keeps the stored number within the keys 0 to 4 before the cast, so a value outside
    // them can't become an unknown SortKey.
    const std::vector<std::size_t> order = workspace::sorted_positions(
        details, shown_names,
        {static_cast<workspace::SortKey>(std::clamp(subject_sort_key, 0, 4)), subject_sort_descending});
    std::vector<workspace::ListedEntry> entries;
    entries.reserve(details.size());
    for (const std::size_t position : order) {
        workspace::EntryDetails& entry = details[position];
        workspace::ListedEntry listed;
        // The order of these steps matters: the name is moved out of shown_names first and then
        // read from listed.shown, and entry's name and kind are read before entry itself is moved
        // away at the end. This relies on each position occurring once in order.
        listed.shown = std::move(shown_names[position]);
        listed.name = entry.name;
        // Only files that can have a preview get a path; for the other entries it stays empty.
        if (entry.kind == workspace::EntryKind::file &&
            workspace::preview_kind(listed.shown) != workspace::PreviewKind::none)
            listed.path = folder_path + QLatin1Char('/') + listed.shown;
        listed.details = std::move(entry);
        entries.push_back(std::move(listed));
    }

    // The list takes over the entries and receives two actions: opening an entry, and deleting one
    // given its name and its position in the shown order.
    auto* list = new workspace::EntryList(
        frame.scroll, std::move(entries),
        [this, name, sub, place](const std::filesystem::path& entry) {
            // A sub-folder opens in this screen; anything else goes to the desktop.
            struct stat status {};
            // The type is read at the time of the click, relative to the folder that was listed.
            // Links aren't followed, so a link to a folder isn't taken for a sub-folder; it goes
            // to open_entry like a file, as does an entry that can no longer be read.
            if (::fstatat(place->folder.descriptor(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(status.st_mode)) {
                open_chapter(name, sub / entry);
                return;
            }
            if (!workspace::open_entry(*this, *place, entry))
                open_chapter(name, sub); // gone since the listing: the list shows what is there
        },
        [this, name, sub, place](const std::filesystem::path& entry, std::size_t position) {
            // A failure (a sub-folder, a folder moved out of reach) leaves the list as it is.
            const QString shown = QFile::decodeName(entry.c_str());
            // The question is the one for a final deletion, put when the trash can't take the
            // entry.
            workspace::Trash trash =
                workspace::trash_of(*this, tr("Supprimer"), [shown](const std::filesystem::path&) {
                    return tr("Voulez-vous supprimer définitivement « %1 » ?\nLa corbeille ne peut "
                              "pas le recevoir : il ne pourra pas être récupéré.")
                        .arg(shown);
                });
            // Shared because the wrapped move writes the path during the deletion, while the undo
            // action reads it later, after this handler has ended.
            const auto trashed_path = std::make_shared<QString>(); // where it was, once in the trash
            // move can be empty, and is then left so. Otherwise it is wrapped: the lambda takes
            // the old function before the assignment replaces it, and the path is recorded only
            // when the move succeeded.
            if (trash.move)
                trash.move = [move = std::move(trash.move), trashed_path](const std::filesystem::path& path) {
                    const bool moved = move(path);
                    if (moved)
                        *trashed_path = QFile::decodeName(path.c_str());
                    return moved;
                };
            // kept ends the handler without touching the list. trashed offers an undo that
            // restores the entry, deleted only gives a notice with no action, and each outcome
            // other than kept leads to a fresh listing.
            const workspace::DeleteOutcome outcome =
                workspace::delete_entry(place->user, place->folder, entry, trash);
            if (outcome == workspace::DeleteOutcome::kept)
                return;
            if (outcome == workspace::DeleteOutcome::trashed && !trashed_path->isEmpty())
                offer_undo(tr("« %1 » a été mis à la corbeille.").arg(shown),
                           [this, name, sub, shown, trashed_path, owner = current_user] {
                               // The undo can be pressed much later, so the user is compared
                               // first: one user's file must not be restored from another's
                               // session.
                               if (current_user != owner)
                                   return;
                               if (!platform().restore_from_trash(*trashed_path)) {
                                   platform().show_error(
                                       dialog_parent(), tr("Erreur"),
                                       tr("« %1 » n'a pas pu être remis à sa place : il n'est plus "
                                          "dans la corbeille, ou un fichier du même nom l'a "
                                          "remplacé.")
                                           .arg(shown));
                                   return;
                               }
                               // The restored entry is shown only if its subject is still on
                               // screen; elsewhere the pupil stays where they are.
                               if (workspace::subject_on_screen(*this, name))
                                   open_chapter(name, sub);
                           });
            else if (outcome == workspace::DeleteOutcome::deleted)
                offer_undo(tr("« %1 » a été supprimé définitivement.").arg(shown), {});
            // Also when another program took it away first: the list shows what is there.
            open_chapter(name, sub);
            // The focus stays on the list, on the entry that took the deleted one's place.
            if (auto* shown_list =
                    main_container->findChild<workspace::EntryList*>(QStringLiteral("entryList")))
                shown_list->focus_entry(position);
        },
        frame.content);
    list->set_today(today);
    // Files dropped onto a folder's row go into that folder; elsewhere, into the folder shown.
    workspace::accept_file_drops_on_parts(
        list, "importing dropped files", [list](const QPoint& point) { return list->folder_row_at(point); },
        [this, name, sub, list, owner = current_user](QWidget* row) -> workspace::DroppedFiles {
            const workspace::ListedEntry* folder = list->entry_of_row(row);
            if (folder == nullptr)
                return {};
            // The target path is copied out now because the entry belongs to the list, and the
            // action returned below shouldn't depend on it when it runs.
            const std::filesystem::path into = sub / folder->name;
            return [this, name, sub, into, owner](const QStringList& files) {
                if (current_user != owner)
                    return;
                import_files_into(name, into, files);
                open_chapter(name, sub);
            };
        },
        [](QWidget* row, bool over) { workspace::EntryList::show_as_drop_target(row, over); });
    list->set_entry_actions(
        [this, name, sub, place](const workspace::ListedEntry& entry) {
            // The field starts with the name, the part before the extension selected: typing a new name
            // keeps the extension, which the pupil can still change.
            const bool file = entry.details.kind != workspace::EntryKind::folder;
            // "carte.v2.png" has its last dot at 8, so "carte.v2" is selected and ".png" stays.
            // Without a dot (-1), with a dot only at the start (0) or for a folder, the whole name
            // is selected.
            const qsizetype dot = entry.shown.lastIndexOf(QLatin1Char('.'));
            const int selected = static_cast<int>(file && dot > 0 ? dot : entry.shown.size());
            const std::optional<QString> typed = platform().ask_text(
                dialog_parent(), tr("Renommer"), tr("Nouveau nom :"), entry.shown, selected);
            // Spaces around a name are only typing slips.
            const QString new_name = typed ? typed->trimmed() : QString();
            // Cancelling and confirming the same name both end here, with no message and no
            // rebuild.
            if (!typed || new_name == entry.shown)
                return;
            if (const std::optional<QString> refusal = name_refusal(new_name)) {
                platform().show_error(dialog_parent(), tr("Erreur"), *refusal);
                return;
            }
            workspace::EntryChange change = workspace::EntryChange::done;
            try {
                // The details from the listing go along, not just the name, so that an entry
                // replaced since then can be recognised and answered with changed.
                change = workspace::rename_entry(place->user, place->folder, entry.details,
                                                 QFile::encodeName(new_name).toStdString());
            } catch (const std::system_error& failure) {
                report_failure(tr("« %1 » n'a pas été renommé.").arg(entry.shown), failure);
                return;
            }
            if (const std::optional<QString> problem =
                    workspace::entry_change_text(change, entry.shown, new_name, {})) {
                platform().show_error(dialog_parent(), tr("Erreur"), *problem);
                // gone and changed mean that the list on screen is out of date, so it is rebuilt
                // after the message and the old name is looked for. After any other refusal the
                // list is still right and stays.
                if (change != workspace::EntryChange::gone && change != workspace::EntryChange::changed)
                    return;
            }
            open_chapter(name, sub);
            // The focus follows the entry to its new place in the list.
            if (auto* shown_list =
                    main_container->findChild<workspace::EntryList*>(QStringLiteral("entryList")))
                shown_list->focus_entry_named(
                    change == workspace::EntryChange::done
                        ? std::filesystem::path(QFile::encodeName(new_name).toStdString())
                        : entry.name);
        },
        [this, name, sub](const workspace::ListedEntry& entry) {
            open_move_window(name, sub, entry.details);
        },
        [this, name, sub, place](const workspace::ListedEntry& entry, const workspace::ListedEntry& folder) {
            // Runs when an entry is dropped on a folder's row. The target is opened only now, so a
            // folder removed since the listing ends in the failure message below.
            workspace::EntryChange change = workspace::EntryChange::done;
            const std::filesystem::path into = sub / folder.name;
            try {
                const workspace::SubjectPlace target =
                    workspace::open_chapter_folder(*this, name, into, /*create_subject=*/false);
                change = workspace::move_entry(place->user, place->folder, entry.details, target.folder);
            } catch (const std::system_error& failure) {
                report_failure(tr("« %1 » n'a pas été déplacé.").arg(entry.shown), failure);
                return;
            }
            // A move keeps the name, so the shown name is passed twice. The title of the target
            // makes a clash read "existe déjà dans" that folder instead of "ici".
            if (const std::optional<QString> problem = workspace::entry_change_text(
                    change, entry.shown, entry.shown, workspace::chapter_title(*this, name, into)))
                platform().show_error(dialog_parent(), tr("Erreur"), *problem);
            // Unlike renaming, the list is rebuilt even after a refusal.
            open_chapter(name, sub);
        });
    frame.content_layout->addWidget(list);
    // Takes the focus over from "←". It must come last in the build; handlers that want the focus
    // elsewhere, such as sorting, deleting or renaming, set it after open_chapter returns.
    list->focus_entry(0);
}

} // namespace plumaro
