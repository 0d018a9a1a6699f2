// "Restaurer un compte" on the login screen: reads a backup made by "Sauvegarder mon compte", checks all
// of it, then makes the account when its name is free, or, once the pupil has typed that account's
// password, adds to it what it lacks.
#include "app/Plumaro.h"

#include <memory>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/accessibility.h"
#include "app/account_lock.h"
#include "app/diagnostic.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/theme.h"
#include "screens/accounts/accounts.h"
#include "screens/workspace/archive_module.h"
#include "screens/workspace/archive_progress.h"
#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/records.h"

namespace plumaro {

namespace {

namespace fs = std::filesystem;

// Turns the reader's verdict into the sentence shown to the pupil. Only an unreadable file uses
// read.error, since there the cause lies in opening or reading the file; the other refusals are
// judgements on its content and have a fixed text. Each text also says that nothing was changed,
// which holds because restore_account() calls this before it creates or merges anything.
QString refusal_text(const workspace::ArchiveRead& read, const QString& file) {
    switch (read.refusal) {
    case archive::Refusal::unreadable:
        return Plumaro::tr("Le fichier « %1 » ne peut pas être lu : %2\nRien n'a été changé.")
            .arg(file, failure_cause(read.error, Reading::file));
    case archive::Refusal::not_an_archive:
        return Plumaro::tr("Ce fichier n'est pas une sauvegarde de compte Plumaro : rien n'a été changé.");
    case archive::Refusal::damaged:
        return Plumaro::tr("Cette sauvegarde est abîmée ou incomplète : rien n'a été changé.");
    case archive::Refusal::hostile:
        return Plumaro::tr(
            "Cette sauvegarde contient des éléments qu'une sauvegarde de Plumaro ne contient "
            "jamais (un chemin qui sort de son dossier, un lien ou un fichier spécial) : elle a "
            "été refusée et rien n'a été changé.");
    case archive::Refusal::too_large:
        return Plumaro::tr("Cette sauvegarde est anormalement grande (taille ou nombre de fichiers) : elle a "
                           "été refusée et rien n'a été changé.");
    case archive::Refusal::newer_version:
        return Plumaro::tr("Cette sauvegarde a été faite par une version plus récente de Plumaro : mettez "
                           "Plumaro à jour pour la restaurer. Rien n'a été changé.");
    case archive::Refusal::no_space:
        return Plumaro::tr("Il n'y a pas assez de place sur le disque pour restaurer cette sauvegarde : rien "
                           "n'a été changé.");
    // With no default label, a compiler that warns about switches can point out a refusal added to
    // the enum later. This case yields an empty text.
    case archive::Refusal::none:
        break;
    }
    return {};
}

// Builds the closing message from the counts of the merge: first a sentence on what was added,
// then a line for each file kept under another name. A kind with a zero count is left out of the
// sentence.
QString merge_text(const archive::MergeReport& report, const QString& account) {
    QStringList added;
    if (report.grades_added > 0)
        added << Plumaro::tr("%n note(s)", nullptr, static_cast<int>(report.grades_added));
    if (report.tiles_added > 0)
        added << Plumaro::tr("%n matière(s)", nullptr, static_cast<int>(report.tiles_added));
    if (report.files_added > 0)
        added << Plumaro::tr("%n fichier(s)", nullptr, static_cast<int>(report.files_added));
    // Both conditions are needed: a merge that counted nothing new may still have put a differing
    // file beside the pupil's own, and that must be told.
    if (added.isEmpty() && report.kept_beside.empty())
        return Plumaro::tr("Le compte « %1 » contenait déjà tout ce que contient cette sauvegarde : rien n'a "
                           "été changé.")
            .arg(account);
    QString text;
    // Reached with no counted addition only when files were kept beside, so the sentence gives no
    // list and the lines below carry the detail.
    if (added.isEmpty()) {
        text = Plumaro::tr("La sauvegarde a été ajoutée au compte « %1 ».").arg(account);
    } else {
        // The last item is taken off so that it can be joined with "et" instead of a comma: items
        // A, B, C give "A, B et C", A and B give "A et B", and A alone stays "A".
        const QString last = added.takeLast();
        const QString list =
            added.isEmpty() ? last : added.join(QStringLiteral(", ")) + Plumaro::tr(" et ") + last;
        text = Plumaro::tr("La sauvegarde a été ajoutée au compte « %1 » : %2 en plus.").arg(account, list);
    }
    // Caps the dialog's length: with 13 files kept beside, ten are named and the last line says "…
    // et 3 autres."
    const std::size_t listed = 10;
    for (std::size_t i = 0; i < std::min(report.kept_beside.size(), listed); ++i)
        text += Plumaro::tr(
                    "\n« %1 » n'est pas le même que le vôtre : il a été gardé à côté, sous le nom « %2 ».")
                    .arg(QFile::decodeName(report.kept_beside[i].first.c_str()),
                         QFile::decodeName(report.kept_beside[i].second.c_str()));
    if (report.kept_beside.size() > listed)
        text += Plumaro::tr("\n… et %1 autres.").arg(report.kept_beside.size() - listed);
    return text;
}

} // namespace

// Runs in stages that each end the restore on their own: choose one file, read and check it, then
// create the account or hand over to open_restore_window(). The account table is not consulted
// until the archive has passed its checks, because the account's name comes from the archive
// itself.
void Plumaro::restore_account() {
    if (data_folder_problem()) {
        platform().show_error(this, tr("Erreur"), *data_folder_problem());
        return;
    }
    const QStringList chosen =
        platform().choose_files_to_open(this, QFile::decodeName(base_path.parent_path().c_str()));
    if (chosen.isEmpty())
        return;
    // The file chooser can return several files, while a restore handles one account; refusing
    // here avoids picking one of them silently.
    if (chosen.size() > 1) {
        platform().show_error(this, tr("Erreur"),
                              tr("Choisissez une seule sauvegarde à la fois. Rien n'a été changé."));
        return;
    }
    const QString file = chosen.front();
    finish_start_up_writes();

    workspace::ArchiveRead read;
    {
        // The progress window lives in this inner block, so it is gone before the refusal, merge
        // or success dialogs below appear.
        workspace::ArchiveProgress progress(
            this, tr("Restauration"),
            tr("Vérification de la sauvegarde « %1 »…").arg(QFileInfo(file).fileName()));
        try {
            read = workspace::account_archive_module().read(
                fs::path(QFile::encodeName(file).toStdString()), base_path,
                [&progress](std::uint64_t done, std::uint64_t total) {
                    return progress.update(done, total);
                });
        } catch (const std::exception& failure) {
            // The exception is caught while the progress window still exists, so it is closed by
            // hand before the error dialog opens.
            progress.close();
            report_failure(tr("La sauvegarde n'a pas pu être restaurée : rien n'a été changé."), failure);
            return;
        }
    }
    // Tested before the missing archive, so that a pupil who cancels gets no refusal dialog.
    if (read.cancelled)
        return;
    if (!read.archive) {
        // The technical detail goes to the diagnostic output only; the pupil reads the plain text
        // of refusal_text().
        diagnostic("the backup ", file.toStdString(), " was refused: ", read.detail);
        platform().show_error(this, tr("Erreur"), refusal_text(read, file));
        return;
    }
    // Shared ownership, because the merge window's handler is copied into two connections and each
    // copy must keep the checked archive alive.
    const std::shared_ptr<archive::CheckedArchive> checked = std::move(read.archive);
    const std::string name = checked->account();
    const QString shown = QString::fromStdString(name);

    // Another window may have made the account since the table was read, and this decides between
    // creating and merging.
    accounts::reread_accounts(*this);
    // The match also accepts another Unicode form of the same name. The table's own spelling is
    // what gets passed on, since the password check and the account's folder are looked up by it.
    if (const std::optional<std::string> existing = accounts::account_named(users, name)) {
        open_restore_window(checked, *existing);
        return;
    }
    archive::RestoreOutcome outcome = archive::RestoreOutcome::created;
    try {
        outcome = workspace::account_archive_module().restore_new_account(*checked, base_path, users);
    } catch (const std::exception& failure) {
        report_failure(tr("Le compte « %1 » n'a pas pu être restauré : rien n'a été changé.").arg(shown),
                       failure);
        return;
    }
    if (outcome == archive::RestoreOutcome::name_taken) {
        // Made in another window meanwhile: this one is merged into it, as any account of that name.
        open_restore_window(checked, accounts::account_named(users, name).value_or(name));
        return;
    }
    platform().show_information(this, tr("Info"),
                                tr("Le compte « %1 » a été restauré. Connectez-vous avec son mot de "
                                   "passe habituel.")
                                    .arg(shown));
    // The login fields may no longer exist. When they do, the name is filled in and any password
    // left from an earlier attempt is cleared, so only the password remains to be typed.
    if (u_entry && p_entry) {
        u_entry->setText(shown);
        p_entry->clear();
        p_entry->setFocus();
    }
}

// Builds the password window and returns at once; the merge happens later, in the handler shared
// by the button and the Enter key. As time may pass before that, the handler checks the account
// again instead of relying on what restore_account() saw. The name must be the table's spelling
// when the table has one.
void Plumaro::open_restore_window(std::shared_ptr<archive::CheckedArchive> checked, const std::string& name) {
    const QString shown = QString::fromStdString(name);
    QWidget* window = open_secondary_window("restoreWindow", tr("Restaurer un compte"), {440, 300},
                                            /*kept_above=*/false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(10);
    auto* explanation = new QLabel(
        tr("Le compte « %1 » existe déjà sur cet ordinateur. Entrez son mot de passe pour y ajouter ce "
           "que contient la sauvegarde : les notes, les matières et les fichiers qui lui manquent. Rien "
           "de ce qu'il contient ne sera remplacé ni supprimé.")
            .arg(shown),
        window);
    explanation->setObjectName(QStringLiteral("restoreExplanation"));
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* label = new QLabel(tr("Mot de passe de « %1 » :").arg(shown), window);
    layout->addWidget(label);
    auto* password = new QLineEdit(window);
    password->setObjectName(QStringLiteral("restorePasswordEdit"));
    password->setEchoMode(QLineEdit::Password);
    password->setFixedHeight(36);
    label->setBuddy(password);
    accessibility::set_name(password, tr("Mot de passe de « %1 »").arg(shown));
    layout->addWidget(password);
    auto* buttons = new QHBoxLayout;
    auto* cancel = new QPushButton(tr("Annuler"), window);
    cancel->setObjectName(QStringLiteral("restoreCancelButton"));
    auto* merge = new QPushButton(tr("Ajouter au compte"), window);
    merge->setObjectName(QStringLiteral("restoreMergeButton"));
    theme::style_button(merge, QString::fromLatin1(theme::primary),
                        QString::fromLatin1(theme::primary_hover));
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(merge);
    layout->addLayout(buttons);

    // The checked archive's private folder goes with the window.
    const auto run = [this, window, password, checked, name, shown] {
        accounts::reread_accounts(*this);
        // The account may have been removed while the window stood open. There is nothing left to
        // merge into, so the window closes and the restore has to start again, where it can take
        // the new-account path.
        if (users.record(name) == store::UserTable::Record::absent) {
            platform().show_error(window, tr("Erreur"),
                                  tr("Le compte « %1 » n'existe plus sur cet ordinateur. Rien n'a été "
                                     "changé : recommencez la restauration.")
                                      .arg(shown));
            window->close();
            return;
        }
        // Compared with "no" because there is more than one kind of match: a password still stored
        // as plain text gives yes_plain_text and is accepted too. After a mismatch the window
        // stays open with the text selected, ready to be typed over.
        if (users.check_password(name, password->text().toStdString()) == store::PasswordMatch::no) {
            platform().show_error(window, tr("Erreur"), tr("Mot de passe incorrect : rien n'a été changé."));
            password->selectAll();
            password->setFocus();
            return;
        }
        const fs::path user_dir = get_user_path(name);
        // Not while the account is open in a window: that window's next save would not know the merge.
        store::create_folders(user_dir, /*private_folder=*/true);
        // The lock is a local of the handler, so it stays held through the whole merge. Taking it
        // must come before merge_into_account(), and the account's folder is made sure of first
        // because the lock is taken on it.
        const AccountLock lock = AccountLock::take(user_dir);
        if (!lock.held()) {
            platform().show_information(window, tr("Info"),
                                        tr("Le compte « %1 » est ouvert dans une fenêtre de Plumaro. "
                                           "Déconnectez-vous dans cette fenêtre, puis recommencez. Rien "
                                           "n'a été changé.")
                                            .arg(shown));
            // The window stays open here, so the pupil can log out in the other window and press
            // the button again.
            return;
        }
        archive::MergeReport report;
        try {
            report = workspace::account_archive_module().merge_into_account(*checked, base_path, user_dir);
        } catch (const std::exception& failure) {
            // A merge can fail midway, so this message, unlike the earlier ones, does not say that
            // nothing was changed.
            window->close();
            report_failure(tr("La sauvegarde n'a pas pu être entièrement ajoutée au compte « %1 » ; ce "
                              "qui a déjà été ajouté reste en place, rien n'a été remplacé.")
                               .arg(shown),
                           failure);
            return;
        }
        window->close();
        platform().show_information(this, tr("Info"), merge_text(report, shown));
        // The pupil may have logged in or left the login screen while this window was open; the
        // name is filled in only if the fields still exist and no account is open.
        if (u_entry && p_entry && !current_user) {
            u_entry->setText(shown);
            p_entry->setFocus();
        }
    };
    // The window is the context of these connections, so they end with it and release their copies
    // of the handler, and with them the archive.
    connect_guarded(merge, &QPushButton::clicked, window, "adding a backup to an account", run);
    connect_guarded(password, &QLineEdit::returnPressed, window, "adding a backup to an account", run);
    connect_guarded(cancel, &QPushButton::clicked, window, "closing the restore window",
                    [window] { window->close(); });
    window->show();
    password->setFocus();
}

} // namespace plumaro
