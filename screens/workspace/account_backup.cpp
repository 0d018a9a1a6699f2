// "Sauvegarder mon compte" in the settings: the whole account (its record, tiles, grades and files) in
// one ZIP file where the pupil chooses, under the import's progress dialog.
#include "app/Plumaro.h"

#include <algorithm>
#include <system_error>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "app/diagnostic.h"
#include "app/platform.h"
#include "app/program_modules.h"
#include "screens/workspace/archive_module.h"
#include "screens/workspace/archive_progress.h"
#include "store/file_seam.h"
#include "store/user_files.h"

namespace plumaro {

namespace {

namespace fs = std::filesystem;

// Whether `path` lies in `folder` or is it, links resolved as far as they exist.
bool lies_in(const fs::path& path, const fs::path& folder) {
    std::error_code error;
    const fs::path inner = fs::weakly_canonical(path, error);
    if (error)
        return false;
    const fs::path outer = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    // Compares whole path components, not characters. For the folder /home/a/Plumaro, the path
    // /home/a/Plumaro2/x.zip differs at the last component and is outside, though the text begins
    // alike. The path is inside when every component of the folder has been matched.
    const auto [end, ignored] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

} // namespace

const workspace::AccountArchiveModule& workspace::account_archive_module() {
    // The module is loaded at the first call and its failure hook set once. If loading throws, the
    // static stays unset and the next call tries again; backup_account makes the call inside its
    // try block, so the pupil gets a message.
    static const AccountArchiveModule& module = []() -> const AccountArchiveModule& {
        const auto& loaded =
            program_module<AccountArchiveModule>("libplumaro_account_zip.so", account_archive_entry);
        loaded.use_file_faults(&store::injected_failure);
        return loaded;
    }();
    return module;
}

void Plumaro::backup_account() {
    if (!current_user)
        return;
    // A copy, because the account may change while the file chooser is open; the comparison after
    // it then abandons the backup.
    const std::string name = *current_user;
    const QString pupil = QString::fromStdString(name);
    // Proposes the folder that contains the data folder, since a place inside the data folder is
    // refused below.
    const QString suggested =
        QDir(QFile::decodeName(base_path.parent_path().c_str()))
            .filePath(tr("Sauvegarde Plumaro - %1 - %2.zip")
                          .arg(pupil, platform().today().toString(QStringLiteral("yyyy-MM-dd"))));
    const std::optional<QString> chosen = platform().choose_file_to_save(
        dialog_parent(), tr("Sauvegarder mon compte"), suggested, {tr("Sauvegarde Plumaro (*.zip)")});
    if (!chosen || current_user != name)
        return;
    const fs::path target(QFile::encodeName(*chosen).toStdString());
    if (lies_in(target, base_path)) {
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("Choisissez un emplacement en dehors du dossier « Plumaro » (une clé "
                                 "USB, par exemple) : une sauvegarde rangée dans ce dossier serait "
                                 "perdue avec lui. Rien n'a été sauvegardé."));
        return;
    }
    std::error_code no_status;
    // Looks at the entry itself without following links, so a link to a folder is not taken for a
    // folder, and a link whose target is gone still counts as existing. A missing file is the
    // usual case and throws nothing.
    const fs::file_status existing = fs::symlink_status(target, no_status);
    if (fs::is_directory(existing)) {
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("« %1 » est un dossier. Choisissez un nom de fichier pour la "
                                 "sauvegarde. Rien n'a été sauvegardé.")
                                  .arg(*chosen));
        return;
    }
    // The chooser has asked before replacing a file that was there; one that appears meanwhile is kept.
    const bool replace = fs::exists(existing);

    // The record as it is on disk now (another window may have changed it).
    store::UserTable table = users;
    // When the file gives no table, the one in memory is used instead.
    if (std::optional<store::UserTable> now = store::peek_users(users_file))
        table = std::move(*now);
    archive::BackupResult result;
    {
        workspace::ArchiveProgress progress(dialog_parent(), tr("Sauvegarde"),
                                            tr("Sauvegarde du compte « %1 »…").arg(pupil));
        try {
            // The callback runs during the writing, and its return value goes back to the module,
            // which is how the progress dialog can have a say in whether to go on.
            result = workspace::account_archive_module().write(
                base_path, table, name, target, replace,
                [&progress](std::uint64_t done, std::uint64_t total) {
                    return progress.update(done, total);
                });
        } catch (const std::exception& failure) {
            // Closed by hand so that the error message does not appear with the progress dialog
            // still open. On success the end of the block does it.
            progress.close();
            report_failure(tr("La sauvegarde n'a pas pu être écrite ; rien n'a été enregistré à cet "
                              "endroit."),
                           failure);
            return;
        }
    }
    // Cancelling is the pupil's own choice and needs no message. Only a written backup goes on to
    // the text below.
    switch (result.outcome) {
    case archive::BackupOutcome::cancelled:
        return;
    case archive::BackupOutcome::target_taken:
        platform().show_error(dialog_parent(), tr("Erreur"),
                              tr("Un fichier « %1 » est apparu pendant la sauvegarde ; il a été "
                                 "gardé tel quel. Recommencez en choisissant un autre nom.")
                                  .arg(*chosen));
        return;
    case archive::BackupOutcome::written:
        break;
    }
    QString text = tr("Votre compte a été sauvegardé dans « %1 ».\nPour le retrouver sur un autre "
                      "ordinateur, choisissez « Restaurer un compte » sur l'écran de connexion.")
                       .arg(*chosen);
    if (!result.left_out.empty()) {
        QStringList names;
        for (const fs::path& entry : result.left_out)
            names << QFile::decodeName(entry.c_str());
        // Keeps the message to a readable length: with 12 entries left out, 10 are named and the
        // text ends with "et 2 autres".
        const qsizetype listed = 10;
        text += tr("\n\nCes éléments de votre dossier ne sont pas dans la sauvegarde (liens, fichiers "
                   "spéciaux ou noms illisibles) : ") +
                names.mid(0, listed).join(QStringLiteral(", "));
        if (names.size() > listed)
            text += tr(" et %1 autres").arg(names.size() - listed);
        text += QLatin1Char('.');
    }
    platform().show_information(dialog_parent(), tr("Info"), text);
}

} // namespace plumaro
