// "Déplacer vers…": a window with one button per folder of the subject the entry can go to (the
// subject's own folder and its sub-folders, as "Histoire › Chapitre 3"); a click moves it there.
#include "app/Plumaro.h"

#include <memory>
#include <system_error>

#include <QFile>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/guard.h"
#include "app/platform.h"
#include "files/folder_entries.h"
#include "screens/workspace/workspace.h"

namespace plumaro {

namespace {

// Deep enough for any way pupils sort their work, and few enough buttons to read.
constexpr int folder_depth = 8;
constexpr std::size_t folders_listed = 500;

// Compares whole path components, not characters: "Histoire/Chapitre 3" is within "Histoire", but
// "Histoire 2" is not. A path is within itself, and an empty folder holds every path.
bool within(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto it = path.begin();
    for (const auto& part : folder) {
        if (it == path.end() || *it != part)
            return false;
        ++it;
    }
    return true;
}

} // namespace

// Gathers the targets first and opens the window only when at least one is left. The move itself
// is done by the click handlers, which run after this method has returned.
void Plumaro::open_move_window(const std::string& name, const std::filesystem::path& sub,
                               const workspace::EntryDetails& entry) {
    // The empty path stands for the subject's own folder. The sub-folders added below are relative
    // to it as well.
    std::vector<std::filesystem::path> targets{std::filesystem::path()};
    try {
        const workspace::SubjectPlace subject = workspace::open_chapter_folder(*this, name, {}, false);
        for (workspace::FoundFolder& found :
             workspace::folders_below(subject.user, subject.folder, folder_depth, folders_listed))
            targets.push_back(std::move(found.relative));
    } catch (const std::system_error& failure) {
        // Without the list of folders there is nothing to offer, so no window is opened.
        report_failure(tr("Les dossiers de la matière n'ont pas pu être lus."), failure);
        return;
    }
    // Not the folder it is in, and a folder never into itself.
    const std::filesystem::path itself = sub / entry.name;
    // The test is on the text of the paths, so sub must be relative to the subject's folder, as
    // the targets are. For a folder "B" in "A", this drops "A" (where it already is), "A/B" and
    // "A/B/C", and keeps "A/Bis" and the subject's own folder. For a file only "A" is dropped.
    std::erase_if(targets, [&](const std::filesystem::path& target) {
        return target == sub || (entry.kind == workspace::EntryKind::folder && within(target, itself));
    });
    const QString shown = QFile::decodeName(entry.name.c_str());
    // Reached, for instance, when the entry lies in the subject's own folder and there is no
    // sub-folder, or the only ones are the entry itself and those below it.
    if (targets.empty()) {
        platform().show_information(dialog_parent(), tr("Info"),
                                    tr("Il n'y a aucun autre dossier où déplacer « %1 ». « Nouveau "
                                       "dossier » en crée un.")
                                        .arg(shown));
        return;
    }

    QWidget* window = open_secondary_window("moveWindow", tr("Déplacer vers…"), {300, 400},
                                            /*kept_above=*/false);
    auto* window_layout = new QVBoxLayout(window);
    window_layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("moveScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus);
    window_layout->addWidget(scroll);
    // Made without a parent: the scroll area takes ownership in setWidget, once the layout is
    // filled.
    auto* buttons = new QWidget;
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The user the window was opened for, kept to be compared at each click.
    const std::optional<std::string> owner = current_user;
    QPushButton* first = nullptr;
    for (std::size_t index = 0; index < targets.size(); ++index) {
        const std::filesystem::path target = targets[index];
        const QString title = workspace::chapter_title(*this, name, target);
        QString label = title;
        // A single "&" in a button's text would mark a shortcut key and not be shown, so "Arts &
        // Lettres" is given as "Arts && Lettres". title keeps the plain text for the description
        // and the messages.
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* button = new QPushButton(label, buttons);
        button->setObjectName(QStringLiteral("moveTarget_%1").arg(index));
        button->setProperty("targetPath", QFile::decodeName(target.c_str()));
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleDescription(tr("Déplacer « %1 » vers « %2 »").arg(shown, title));
        if (first == nullptr)
            first = button;
        // 2 pixels on each side of a button make 4 between neighbours, as the layout's own spacing
        // is 0.
        layout->addSpacing(2);
        layout->addWidget(button);
        layout->addSpacing(2);
        // Everything but this and window is captured by value: show() does not wait, so the
        // arguments and locals of this method are gone by the time of a click.
        connect_guarded(button, &QPushButton::clicked, window, "moving a file",
                        [this, window, name, sub, entry, target, title, shown, owner] {
                            // The window can outlive the session it was opened in. Another user's
                            // click must not move anything, so it does nothing.
                            if (current_user != owner)
                                return;
                            workspace::EntryChange change = workspace::EntryChange::done;
                            try {
                                // Both folders are opened anew at the click, as the disk may have
                                // changed since the list was made. A failure here or in the move
                                // is reported and leaves the window open.
                                const workspace::SubjectPlace from =
                                    workspace::open_chapter_folder(*this, name, sub, false);
                                const workspace::SubjectPlace to =
                                    workspace::open_chapter_folder(*this, name, target, false);
                                change = workspace::move_entry(from.user, from.folder, entry, to.folder);
                            } catch (const std::system_error& failure) {
                                report_failure(tr("« %1 » n'a pas été déplacé.").arg(shown), failure);
                                return;
                            }
                            // A result that has a text is shown as an error. Unless the name is
                            // taken, the handler then goes on as after a success: it closes the
                            // window and opens the source folder again, so that its list matches
                            // the disk.
                            if (const std::optional<QString> problem =
                                    workspace::entry_change_text(change, shown, shown, title)) {
                                platform().show_error(dialog_parent(), tr("Erreur"), *problem);
                                if (change == workspace::EntryChange::name_taken)
                                    return; // the window stays for another folder
                            }
                            window->close();
                            open_chapter(name, sub);
                        });
    }
    layout->addStretch(1);
    scroll->setWidget(buttons);
    window->show();
    // The focus goes to the first target, so the keyboard can be used at once; the scroll area
    // itself takes none.
    if (first != nullptr)
        first->setFocus();
    window->raise();
    window->activateWindow();
}

} // namespace plumaro
