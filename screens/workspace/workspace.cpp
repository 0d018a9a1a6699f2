#include "workspace.h"

#include <cerrno>
#include <system_error>

#include <QApplication>
#include <QFile>

#include "Plumaro.h"

namespace plumaro::workspace {

std::optional<fs::path> subject_relative(const fs::path& user_dir, const std::string& stored_name) {
    const std::optional<fs::path> folder = store::contained_path(user_dir, stored_name);
    if (!folder)
        return std::nullopt;
    return folder->lexically_relative(user_dir.lexically_normal());
}

SubjectPlace open_subject_folder(const Plumaro& app, const std::string& stored_name, bool create) {
    const fs::path user_dir = app.get_user_path(app.current_user.value());
    const std::optional<fs::path> relative = subject_relative(user_dir, stored_name);
    if (!relative || relative->empty() || *relative->begin() == "..")
        throw std::system_error(ELOOP, std::generic_category(),
                                "the folder of " + stored_name + " would lie outside the user folder");
    SubjectPlace place;
    place.user = open_user_folder(user_dir);
    place.folder = open_inside(place.user, *relative, create);
    return place;
}

QWidget* dialog_over(Plumaro& app) {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : &app;
}

Trash trash_of(Plumaro& app, QString title, std::function<QString(const fs::path&)> question) {
    Trash trash;
    if (!app.platform().has_trash())
        return trash;
    trash.move = [&app](const fs::path& path) {
        return app.platform().move_to_trash(QFile::decodeName(path.c_str()));
    };
    if (question)
        trash.agree_to_delete = [&app, title = std::move(title), question = std::move(question)](const fs::path& path) {
            return app.platform().ask_yes_no(dialog_over(app), title, question(path));
        };
    return trash;
}

} // namespace plumaro::workspace
