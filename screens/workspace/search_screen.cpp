// The search screen: a field, and as the pupil types, every file of every subject folder whose name
// contains the text (capitals and accents aside), its sub-folders' files included, with its subject (and
// folder) one click away and "Ouvrir".
// The folders are listed once, when the screen is shown; each keystroke only filters the names.
#include "app/Plumaro.h"

#include <memory>
#include <set>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/diagnostic.h"
#include "app/guard.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "files/interrupted_work.h"
#include "files/name_search.h"
#include "screens/workspace/search_results.h"
#include "screens/workspace/workspace.h"
#include "store/records.h"

namespace plumaro {

namespace {

QString count_text(std::size_t count) {
    if (count == 0)
        return Plumaro::tr("Aucun fichier trouvé.");
    return Plumaro::tr("%Ln fichier(s) trouvé(s)", nullptr, int(count));
}

// Deep enough for the way pupils sort their work; a subject with more folders is searched in its first ones.
constexpr int search_depth = 8;
constexpr std::size_t folders_searched = 2000;

} // namespace

void Plumaro::show_search() {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/false);

    auto* heading = new QLabel(tr("Rechercher"), frame.content);
    heading->setObjectName(QStringLiteral("searchHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    heading->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(20);

    auto* field = new QLineEdit(frame.content);
    field->setObjectName(QStringLiteral("searchEdit"));
    field->setPlaceholderText(tr("Nom du fichier"));
    field->setFixedHeight(40);
    field->setFont(theme::font(theme::Face::body, 14));
    field->setClearButtonEnabled(true);
    field->setAccessibleName(tr("Rechercher"));
    field->setAccessibleDescription(field->placeholderText());
    // The clear button is the field's own action button.
    for (QToolButton* button : field->findChildren<QToolButton*>())
        button->setAccessibleName(tr("Effacer la recherche"));
    frame.content_layout->addWidget(field);
    frame.content_layout->addSpacing(10);

    auto* count = new QLabel(frame.content);
    count->setObjectName(QStringLiteral("searchCount"));
    count->setFont(theme::font(theme::Face::body, 12, false, true));
    count->setStyleSheet(QStringLiteral("color: gray;"));
    frame.content_layout->addWidget(count);
    frame.content_layout->addSpacing(10);

    auto* scroll = new QScrollArea(frame.content);
    scroll->setObjectName(QStringLiteral("searchScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // its buttons take the focus, and are scrolled into view
    scroll->setAccessibleName(tr("Résultats"));
    auto* holder = new QWidget;
    auto* holder_layout = new QVBoxLayout(holder);
    holder_layout->setContentsMargins(0, 0, 0, 0);
    holder_layout->setSpacing(0);
    holder_layout->setAlignment(Qt::AlignTop);
    scroll->setWidget(holder);
    frame.content_layout->addWidget(scroll, 1);
    frame.content_layout->addSpacing(20);

    // Every subject folder once, in tile order; the assistant's folder is not a subject one can open.
    // Each stays open for the rows, so that "Ouvrir" acts in the very folder that was listed.
    std::vector<workspace::FoundFile> files;
    auto names = std::make_shared<workspace::NameSearch>();
    std::set<std::string> listed;
    for (const store::SubjectTile& tile : subjects_data) {
        if (tile.name == store::assistant_tile_name || !listed.insert(tile.name).second)
            continue;
        std::shared_ptr<const workspace::SubjectPlace> place;
        std::vector<std::filesystem::path> entries;
        std::vector<workspace::FoundFolder> below;
        try {
            place = std::make_shared<const workspace::SubjectPlace>(
                workspace::open_subject_folder(*this, tile.name, /*create=*/false));
            entries = workspace::list_entries(place->folder);
            below = workspace::folders_below(place->user, place->folder, search_depth, folders_searched);
        } catch (const std::exception& failure) {
            // A folder missing, unreadable or leading out of the user folder leaves the others searchable.
            diagnostic("listing ", tile.name, " for the search failed: ", failure.what());
            continue;
        }
        const QString subject_shown = display_name(tile.name);
        for (std::filesystem::path& entry : entries) {
            if (!workspace::is_shown_entry(entry.native()))
                continue;
            names->add(entry.native());
            QString shown = QFile::decodeName(entry.c_str());
            files.push_back({place, std::move(entry), std::move(shown), tile.name, subject_shown});
        }
        // The files of its sub-folders too, each shown with the path to it.
        for (const workspace::FoundFolder& folder : below) {
            std::shared_ptr<const workspace::SubjectPlace> inner;
            std::vector<std::filesystem::path> inner_entries;
            try {
                inner = std::make_shared<const workspace::SubjectPlace>(workspace::open_chapter_folder(
                    *this, tile.name, folder.relative, /*create_subject=*/false));
                inner_entries = workspace::list_entries(inner->folder);
            } catch (const std::exception& failure) {
                diagnostic("listing a folder of ", tile.name, " for the search failed: ", failure.what());
                continue;
            }
            const QString path_shown = workspace::chapter_title(*this, tile.name, folder.relative);
            for (std::filesystem::path& entry : inner_entries) {
                if (!workspace::is_shown_entry(entry.native()))
                    continue;
                names->add(entry.native());
                QString shown = QFile::decodeName(entry.c_str());
                files.push_back(
                    {inner, std::move(entry), std::move(shown), tile.name, path_shown, folder.relative});
            }
        }
    }

    auto* results = new workspace::SearchResults(
        scroll, std::move(files),
        [this](const workspace::FoundFile& file) { workspace::open_entry(*this, *file.place, file.name); },
        [this](const workspace::FoundFile& file) { open_chapter(file.subject, file.sub); }, holder);
    holder_layout->addWidget(results);

    const auto show_matching = [names, results, count, panel = frame.content](const QString& text) {
        results->show_matches(names->matching(text.toStdString()));
        const QString said = count_text(results->match_count());
        // The count is said when it changes, as a sighted pupil sees it change under the field.
        if (said != count->text() && !count->text().isEmpty())
            accessibility::announce(panel, said);
        count->setText(said);
    };
    connect_guarded(field, &QLineEdit::textChanged, results, "searching the files", show_matching);
    show_matching(QString());
    field->setFocus();
}

} // namespace plumaro
