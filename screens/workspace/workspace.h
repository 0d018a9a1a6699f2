#pragma once
// What the workspace's windows (the subject screen, the import window, the settings window and the
// search) share: reaching a subject's folder inside the current user's folder, and the desktop's trash
// as the file layer takes it.
//
// screens/workspace: the pupil's subjects and their files. The dashboard draws one tile per entry of
// `Plumaro::subjects_data` (config.json, read and saved by app/store_bridge.cpp); a tile opens the
// subject screen, which lists the subject's folder in the user folder through the Qt-free file library
// (workspace_files.h, folder_entries.h: every path opened under the user folder, never outside it). The
// settings window changes the tiles (each change saved first, then the dashboard rebuilt); the import
// window copies files into a subject's folder; the search lists every subject folder's files; the
// backup writes the whole account in one ZIP file.
//
//   subjects_data -> show_dashboard() -> open_subject() -> open_chapter_folder() -> list_entry_details()
//     -> entry_list.h rows; an action (rename, move, delete, import) -> workspace_files.h -> the folder
//     changes -> the subject screen is shown anew
//   settings: rename_sub() / pick_color() / del_sub() / add_subject() -> save_user_config(TileChange)
//     -> subjects_data -> show_dashboard()
//
// The Plumaro methods this folder defines:
//   dashboard_screen.cpp  show_dashboard
//   subject_screen.cpp    open_subject, open_chapter
//   move_window.cpp       open_move_window
//   import_window.cpp     import_file, open_import_window, import_files, import_files_into,
//                         receive_files, offer_pending_files
//   settings_window.cpp   show_settings, rename_sub, pick_color, del_sub, add_subject, dialog_parent
//   search_screen.cpp     show_search
//   account_backup.cpp    backup_account

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "files/folder_entries.h"
#include "files/workspace_files.h"

class QWidget;

namespace plumaro {
class Plumaro;
}

namespace plumaro::workspace {

// The folder of a subject relative to the user folder, with "." and ".." applied; nothing when the
// stored name would lead out of it.
std::optional<fs::path> subject_relative(const fs::path& user_dir, const std::string& stored_name);

// The current user's folder and a subject's folder inside it, both open. Throws std::system_error:
// ELOOP when the subject's folder would lie outside the user folder (by its name, or through a
// symbolic link), ENOENT when it is missing (created, owner-only, when `create`)…
struct SubjectPlace {
    OpenFolder user;
    OpenFolder folder;
};
SubjectPlace open_subject_folder(const Plumaro& app, const std::string& stored_name, bool create);
// The folder `sub` (plain components, relative to the subject's folder; empty: the subject's folder
// itself) of a subject, opened with the same checks. Never creates a sub-folder.
SubjectPlace open_chapter_folder(const Plumaro& app, const std::string& stored_name, const fs::path& sub,
                                 bool create_subject);
// How a place is named to the pupil: "Histoire", "Histoire › Chapitre 3".
QString chapter_title(const Plumaro& app, const std::string& stored_name, const fs::path& sub);

// The window a dialog of the workspace sits on: the active one (a progress dialog, the settings
// window), else the main window.
QWidget* dialog_over(Plumaro& app);

// "Ouvrir" on the entry `entry` of that place: hands what has the name now to the desktop, or says why
// not (a link out of the user folder, a link to nothing, the entry gone). False when the entry is gone,
// so that the caller shows the folder as it is. Throws when the folder has left the user folder.
bool open_entry(Plumaro& app, const SubjectPlace& place, const fs::path& entry);

// The platform's trash (none when the platform has none). What it cannot take is deleted only when the
// pupil says yes to the question titled `title` with the text `question` makes for that path.
Trash trash_of(Plumaro& app, QString title = {}, std::function<QString(const fs::path&)> question = {});

// The subject folder screen's panel holds the stored name it shows in this property.
inline constexpr const char* subject_screen_property = "plumaroSubjectScreen";
// Whether the subject folder screen of that stored name is the screen shown.
bool subject_on_screen(const Plumaro& app, const std::string& stored_name);
// What the pupil is told when a rename, a move or a new folder did not happen (`destination`: where it
// was to go, for a move); nothing when it did, or had nothing to do.
std::optional<QString> entry_change_text(EntryChange change, const QString& shown, const QString& new_name,
                                         const QString& destination);

// Scrolls the dashboard so that the tile at that position of the tile list is in view.
void reveal_tile(Plumaro& app, std::size_t idx);

} // namespace plumaro::workspace
