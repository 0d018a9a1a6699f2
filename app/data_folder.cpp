/*
 * Settles where the data lives, creates that folder and finds out whether it can be written to.
 * Each failure handled here ends up as text in `problem` instead of an exception, and an unset
 * `problem` means the folder can be used. The second function turns such a result into the message
 * for the user, relying on the path being empty only when no location was found.
 */
#include "app/data_folder.h"

#include <QCoreApplication>
#include <cerrno>
#include <system_error>

#include <unistd.h>

#include "app/failure_text.h"
#include "store/atomic_file.h"
#include "store/paths.h"

namespace plumaro {

namespace fs = std::filesystem;

namespace {

// For display only: bytes that are not valid UTF-8 are replaced, so the result must not be turned
// back into a path.
QString shown(const fs::path& path) {
    return QString::fromStdString(path.string());
}

} // namespace

// A chosen folder skips the home folder checks, which concern the default location alone.
DataFolder prepare_data_folder(const std::optional<fs::path>& chosen) {
    DataFolder folder;
    if (chosen) {
        folder.path = *chosen;
    } else {
        try {
            folder.path = store::default_base_path();
        } catch (const std::exception&) {
            // The path is still empty here, which later selects the message that describes the
            // location in words.
            folder.problem = QCoreApplication::translate(
                "plumaro::Plumaro", "Aucun dossier personnel n'est connu pour cet utilisateur.");
            return folder;
        }
        // The home folder is the user's, not ours to make: without it, nothing is written anywhere.
        const fs::path home = folder.path.parent_path().parent_path();
        // With this argument the checks below report failure by returning false instead of
        // throwing.
        std::error_code error;
        if (!fs::exists(home, error)) {
            folder.problem =
                QCoreApplication::translate("plumaro::Plumaro", "Le dossier personnel « %1 » n'existe pas.")
                    .arg(shown(home));
            return folder;
        }
        if (!fs::is_directory(home, error)) {
            folder.problem = QCoreApplication::translate(
                                 "plumaro::Plumaro",
                                 "« %1 », qui devrait être le dossier personnel, n'est pas un dossier.")
                                 .arg(shown(home));
            return folder;
        }
    }
    try {
        // At a first start, flushed to disk with the empty account table, after the first paint.
        store::create_data_folder_flushed_later(folder.path);
    } catch (const std::exception& failure) {
        folder.problem = failure_cause(failure);
        return folder;
    }
    // Creation can succeed on a folder that already exists but is read-only, hence this test.
    // Adding files to a folder takes both the write and the search permission.
    if (::access(folder.path.c_str(), W_OK | X_OK) != 0)
        folder.problem = failure_cause(errno);
    return folder;
}

QString unusable_data_folder_text(const DataFolder& folder) {
    const QString where =
        folder.path.empty()
            ? QCoreApplication::translate(
                  "plumaro::Plumaro",
                  "Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver dans le "
                  "dossier « Documents/Plumaro » du dossier personnel.")
            : QCoreApplication::translate(
                  "plumaro::Plumaro",
                  "Plumaro ne peut pas utiliser son dossier de données, qui doit se trouver ici :\n%1")
                  .arg(shown(folder.path));
    // Three parts, one under the other: the location, the cause, the consequence. Without a
    // `problem` the middle line would be blank.
    return where + QLatin1Char('\n') + folder.problem.value_or(QString()) + QLatin1Char('\n') +
           QCoreApplication::translate("plumaro::Plumaro",
                                       "Rien ne sera enregistré tant que ce dossier ne sera pas utilisable.");
}

} // namespace plumaro
