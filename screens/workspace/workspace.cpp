/*
 * Turns a subject's stored name into open folders under the current user's folder, and carries out
 * what the workspace screens do from there. A name is first reduced to a relative path by text
 * alone, then that path is opened starting from the already open user folder. The resulting pair
 * of folders is what an entry is later opened through. Failures travel as std::system_error, whose
 * errno value decides the message shown or whether the caller gets the exception.
 */
#include "screens/workspace/workspace.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QVariant>

#include "app/Plumaro.h"
#include "app/platform.h"
#include "store/paths.h"

namespace plumaro::workspace {

std::optional<fs::path> subject_relative(const fs::path& user_dir, const std::string& stored_name) {
    const std::optional<fs::path> folder = store::contained_path(user_dir, stored_name);
    if (!folder)
        return std::nullopt;
    // Purely textual, so links on disk play no part here. The base is normalized because a
    // leftover "." or ".." in it would not match the folder's leading parts.
    return folder->lexically_relative(user_dir.lexically_normal());
}

SubjectPlace open_subject_folder(const Plumaro& app, const std::string& stored_name, bool create) {
    const fs::path user_dir = app.get_user_path(app.current_user.value());
    const std::optional<fs::path> relative = subject_relative(user_dir, stored_name);
    // The empty test must come before begin() is dereferenced. lexically_relative gives an empty
    // path when it can form no relative one.
    if (!relative || relative->empty() || *relative->begin() == "..")
        throw std::system_error(ELOOP, std::generic_category(),
                                "the folder of " + stored_name + " would lie outside the user folder");
    SubjectPlace place;
    place.user = open_user_folder(user_dir);
    place.folder = open_inside(place.user, *relative, create);
    return place;
}

SubjectPlace open_chapter_folder(const Plumaro& app, const std::string& stored_name, const fs::path& sub,
                                 bool create_subject) {
    SubjectPlace place = open_subject_folder(app, stored_name, create_subject);
    if (sub.empty())
        return place;
    const fs::path user_dir = app.get_user_path(app.current_user.value());
    const std::optional<fs::path> relative = subject_relative(user_dir, stored_name);
    // Joined from the user folder, not from place.folder: "Histoire" and "Chapitre 3" give
    // "Histoire/Chapitre 3". An absolute `sub` would discard the left side of the join, hence the
    // plain components required.
    place.folder = open_inside(place.user, *relative / sub, /*create=*/false);
    return place;
}

QString chapter_title(const Plumaro& app, const std::string& stored_name, const fs::path& sub) {
    QString title = app.display_name(stored_name);
    for (const fs::path& part : sub)
        title += QStringLiteral(" › ") + QFile::decodeName(part.c_str());
    return title;
}

QWidget* dialog_over(Plumaro& app) {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : &app;
}

// "Ouvrir": what has the entry's name now goes to the desktop, never something out of the user folder
// that a link leads to.
bool open_entry(Plumaro& app, const SubjectPlace& place, const fs::path& entry) {
    const QString shown = QFile::decodeName(entry.c_str());
    // Kept outside the try block, so that a failure of the folder itself reaches the caller
    // instead of being reported as a problem with the entry.
    path_still_inside(place.user, place.folder); // a folder moved out of reach: nothing is done
    fs::path target;
    try {
        target = path_to_open(place.user, place.folder, entry);
    } catch (const std::system_error& failure) {
        QString problem;
        bool gone = false;
        if (failure.code().value() == ELOOP) {
            problem = Plumaro::tr("« %1 » mène hors de votre dossier personnel : Plumaro ne l'ouvre pas.");
        } else if (failure.code().value() == ENOENT) {
            // ENOENT fits both a dangling link and a vanished name. Looking at the name without
            // following it tells them apart: if it is still there, the link's target is what is
            // missing.
            struct stat status {};
            if (::fstatat(place.folder.descriptor(), entry.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
                problem = Plumaro::tr("« %1 » est un lien qui ne mène à aucun fichier.");
            } else {
                problem = Plumaro::tr("« %1 » n'est plus dans ce dossier : un autre programme l'a supprimé "
                                      "ou renommé.");
                gone = true;
            }
        } else {
            throw;
        }
        app.platform().show_error(dialog_over(app), Plumaro::tr("Erreur"), problem.arg(shown));
        return !gone;
    }
    // A failed launch still returns true, since the entry exists and the caller's list needs no
    // refresh.
    if (!app.platform().open_with_default_application(QFile::decodeName(target.c_str())))
        app.platform().show_error(dialog_over(app), Plumaro::tr("Erreur"),
                                  Plumaro::tr("Aucune application n'a pu ouvrir « %1 ».").arg(shown));
    return true;
}

bool subject_on_screen(const Plumaro& app, const std::string& stored_name) {
    const QString wanted = QString::fromStdString(stored_name);
    const auto panels = app.main_container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return std::any_of(panels.begin(), panels.end(), [&wanted](const QWidget* panel) {
        const QVariant shown = panel->property(subject_screen_property);
        // A panel without the property yields an invalid QVariant, which converts to an empty
        // string and would otherwise match an empty stored name.
        return shown.isValid() && shown.toString() == wanted;
    });
}

Trash trash_of(Plumaro& app, QString title, std::function<QString(const fs::path&)> question) {
    Trash trash;
    if (!app.platform().has_trash())
        return trash;
    // Both callbacks hold `app` by reference, so the returned Trash must not outlive it.
    trash.move = [&app](const fs::path& path) {
        return app.platform().move_to_trash(QFile::decodeName(path.c_str()));
    };
    if (question)
        trash.agree_to_delete = [&app, title = std::move(title),
                                 question = std::move(question)](const fs::path& path) {
            return app.platform().ask_yes_no(dialog_over(app), title, question(path));
        };
    return trash;
}

} // namespace plumaro::workspace
