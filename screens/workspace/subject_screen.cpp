// The subject folder screen: the entries of one subject's folder, each with "Ouvrir" and "X".
#include "Plumaro.h"

#include <cerrno>
#include <memory>
#include <system_error>

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "accessibility.h"
#include "entry_list.h"
#include "failure_text.h"
#include "file_drop.h"
#include "guard.h"
#include "theme.h"
#include "workspace.h"

namespace plumaro {

namespace {

// What the screen says instead of the entries when the subject's folder cannot be used.
QString unusable_folder_text(const std::system_error& failure) {
    if (failure.code().value() == ELOOP)
        return QStringLiteral("Le dossier de cette matière mène hors de votre dossier personnel : "
                              "Plumaro ne l'ouvre pas.");
    return QStringLiteral("Le dossier de cette matière ne peut pas être utilisé.\n") + failure_cause(failure);
}

// Gray italic text in place of the rows, 20 above and below.
QLabel* add_gray_text(QWidget* content, QVBoxLayout* layout, const QString& shown, const char* object_name) {
    auto* label = new QLabel(shown, content);
    label->setObjectName(QString::fromLatin1(object_name));
    label->setFont(theme::font(theme::Face::body, 20, false, true));
    label->setStyleSheet(QStringLiteral("color: gray;"));
    layout->addSpacing(20);
    layout->addWidget(label);
    layout->addSpacing(20);
    return label;
}

} // namespace

void Plumaro::open_subject(const std::string& name) {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/true);
    // This screen follows the interface language.
    accessibility::set_name(frame.back, accessibility::phrase(current_lang, accessibility::Phrase::back_to_menu));
    frame.back->setFocus(); // until a first row takes it
    // Files dropped on the screen go into this subject, and the list then shows them.
    const QPointer<QWidget> screen = frame.side_bar->parentWidget();
    workspace::accept_file_drops(screen, "importing dropped files",
                                 [this, name, screen, owner = current_user](const QStringList& files) {
                                     if (current_user != owner)
                                         return;
                                     import_files(name, files);
                                     if (screen && screen->isVisible())
                                         open_subject(name);
                                 });

    auto* heading = new QLabel(display_name(name), frame.content);
    heading->setObjectName(QStringLiteral("subjectHeading"));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(20);

    // The folder stays open for the rows: "Ouvrir" and "X" act in the very folder that was listed, even
    // when a link has been put in its place since.
    std::shared_ptr<const workspace::SubjectPlace> place;
    std::vector<workspace::ListedEntry> entries;
    try {
        place = std::make_shared<const workspace::SubjectPlace>(
            workspace::open_subject_folder(*this, name, /*create=*/false));
        std::vector<std::string> listed;
        for (std::filesystem::path& entry : workspace::list_entries(place->folder)) {
            listed.push_back(entry.native());
            if (!workspace::is_shown_entry(entry.native()))
                continue;
            QString shown = QFile::decodeName(entry.c_str());
            entries.push_back({std::move(entry), std::move(shown)});
        }
        subject_listed(name, std::move(listed));
    } catch (const std::system_error& failure) {
        // A folder removed since the login, a file in its place, a link out of the user folder…: no rows,
        // and the reason instead.
        QLabel* problem = add_gray_text(frame.content, frame.content_layout, unusable_folder_text(failure),
                                        "folderProblemLabel");
        problem->setTextFormat(Qt::PlainText);
        problem->setWordWrap(true);
        return;
    }

    if (entries.empty()) {
        add_gray_text(frame.content, frame.content_layout, text(QStringLiteral("empty")), "emptyLabel");
        return;
    }

    auto* list = new workspace::EntryList(
        frame.scroll, std::move(entries),
        [this, name, place](const std::filesystem::path& entry) {
            if (!workspace::open_entry(*this, *place, entry))
                open_subject(name); // gone since the listing: the list shows what is there
        },
        [this, name, place](const std::filesystem::path& entry, std::size_t position) {
            // A failure (a sub-folder, a folder moved out of reach) leaves the list as it is.
            const QString shown = QFile::decodeName(entry.c_str());
            const workspace::DeleteOutcome outcome = workspace::delete_entry(
                place->user, place->folder, entry,
                workspace::trash_of(
                    *this, QStringLiteral("Supprimer"), [shown](const std::filesystem::path&) {
                        return QStringLiteral(
                                   "Voulez-vous supprimer définitivement « %1 » ?\nLa corbeille ne peut "
                                   "pas le recevoir : il ne pourra pas être récupéré.")
                            .arg(shown);
                    }));
            if (outcome == workspace::DeleteOutcome::kept)
                return;
            // Also when another program took it away first: the list shows what is there.
            open_subject(name);
            // The focus stays on the list, on the entry that took the deleted one's place.
            if (auto* shown_list =
                    main_container->findChild<workspace::EntryList*>(QStringLiteral("entryList")))
                shown_list->focus_entry(position);
        },
        frame.content);
    frame.content_layout->addWidget(list);
    list->focus_entry(0);
}

} // namespace plumaro
