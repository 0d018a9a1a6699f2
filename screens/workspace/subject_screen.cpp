// The subject folder screen: the entries of one subject's folder, each with "Ouvrir" and "X".
#include "Plumaro.h"

#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "entry_list.h"
#include "file_drop.h"
#include "guard.h"
#include "theme.h"
#include "workspace_files.h"

namespace plumaro {

std::optional<std::filesystem::path> Plumaro::subject_folder(const std::string& stored_name) const {
    return store::contained_path(get_user_path(current_user.value()), stored_name);
}

void Plumaro::open_subject(const std::string& name) {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/true);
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

    // A folder that is missing, or that would lie outside the user folder, leaves the heading alone.
    const std::optional<std::filesystem::path> folder = subject_folder(name);
    std::error_code error;
    if (!folder || !std::filesystem::is_directory(*folder, error))
        return;

    std::vector<workspace::ListedEntry> entries;
    for (std::filesystem::path& entry : workspace::list_entries(*folder)) {
        QString shown = QFile::decodeName(entry.c_str());
        entries.push_back({std::move(entry), std::move(shown)});
    }

    if (entries.empty()) {
        auto* empty = new QLabel(text(QStringLiteral("empty")), frame.content);
        empty->setObjectName(QStringLiteral("emptyLabel"));
        empty->setFont(theme::font(theme::Face::body, 20, false, true));
        empty->setStyleSheet(QStringLiteral("color: gray;"));
        frame.content_layout->addSpacing(20);
        frame.content_layout->addWidget(empty);
        frame.content_layout->addSpacing(20);
        return;
    }

    // The rows keep the folder and the entry name they show; a click re-reads nothing else.
    const std::filesystem::path shown_folder = *folder;
    auto* list = new workspace::EntryList(
        frame.scroll, std::move(entries),
        [this, shown_folder](const std::filesystem::path& entry) {
            platform().open_with_default_application(QFile::decodeName((shown_folder / entry).c_str()));
        },
        [this, name, shown_folder](const std::filesystem::path& entry) {
            delete_subject_entry(name, shown_folder / entry);
        },
        frame.content);
    frame.content_layout->addWidget(list);
}

void Plumaro::delete_subject_entry(const std::string& stored_name, const std::filesystem::path& entry) {
    workspace::delete_entry(entry); // a failure leaves the list as it is
    open_subject(stored_name);
}

} // namespace plumaro
