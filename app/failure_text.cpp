/*
 * Turns an error number or a caught exception into one translated sentence. The exception form
 * tries the types it knows in turn and passes the number of a system error to one of the two other
 * forms. The form with a Reading words a refused access as a failed read and leaves the other
 * numbers to the plain switch. Each path ends in a sentence, a general one if need be.
 */
#include "app/failure_text.h"

#include <QCoreApplication>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "app/program_modules.h"
#include "store/read_failure.h"

namespace plumaro {

// A refusal is worded here as a failure to write, so a failed read has to come through the form
// that takes a Reading.
QString failure_cause(int error_number) {
    switch (error_number) {
    case ENOSPC:
    case EDQUOT:
        return QCoreApplication::translate("plumaro::Plumaro", "Le disque est plein.");
    case EROFS:
        return QCoreApplication::translate("plumaro::Plumaro", "Le disque est en lecture seule.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("plumaro::Plumaro",
                                           "Le dossier n'est pas accessible en écriture.");
    case ENOTDIR:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
        return QCoreApplication::translate("plumaro::Plumaro",
                                           "Un fichier ou un dossier du même nom est dans le chemin.");
    case EFBIG:
        return QCoreApplication::translate("plumaro::Plumaro", "Le fichier est trop grand pour ce disque.");
    case ENAMETOOLONG:
        return QCoreApplication::translate("plumaro::Plumaro",
                                           "Le nom est trop long pour le système de fichiers.");
    case ENOENT:
        return QCoreApplication::translate("plumaro::Plumaro", "Le dossier n'existe plus.");
    case ELOOP:
        return QCoreApplication::translate("plumaro::Plumaro",
                                           "Le chemin passe par un lien symbolique, qui n'est pas suivi.");
    case EIO:
        return QCoreApplication::translate("plumaro::Plumaro",
                                           "Le disque a signalé une erreur de lecture ou d'écriture.");
    case ENOMEM:
        return QCoreApplication::translate("plumaro::Plumaro", "La mémoire manque.");
    case EMFILE:
    case ENFILE:
        return QCoreApplication::translate("plumaro::Plumaro", "Trop de fichiers sont ouverts.");
    // Zero and the numbers not listed above come here; showing the number lets the cause be looked
    // up, as in "(erreur 32)" for 32.
    default:
        return QCoreApplication::translate("plumaro::Plumaro", "Le système a refusé l'opération (erreur %1).")
            .arg(error_number);
    }
}

// EACCES on a folder gives the sentence about reading that folder, while EIO gives the same words
// as for a write.
QString failure_cause(int error_number, Reading reading) {
    if (error_number == EACCES || error_number == EPERM)
        return reading == Reading::folder
                   ? QCoreApplication::translate("plumaro::Plumaro",
                                                 "Vous n'avez pas le droit de lire ce dossier.")
                   : QCoreApplication::translate("plumaro::Plumaro",
                                                 "Vous n'avez pas le droit de lire ce fichier.");
    return failure_cause(error_number);
}

QString failure_cause(const std::exception& failure) {
    // Tested before the system errors, so that its own sentence, which names the file, is the one
    // given whatever else the exception derives from.
    if (const auto* unread = dynamic_cast<const store::LeftUnread*>(&failure))
        return QCoreApplication::translate(
                   "plumaro::Plumaro",
                   "Le fichier « %1 » n'a pas pu être lu : rien n'y est écrit tant que Plumaro reste "
                   "ouvert.")
            .arg(QString::fromStdString(unread->file().string()));
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        const std::error_code code = system->code();
        // The number is an errno only in these two categories: 2 in another one need not mean
        // ENOENT. An error of another category goes on to the tests below.
        if (code.category() == std::generic_category() || code.category() == std::system_category()) {
            if (const auto* read = dynamic_cast<const store::ReadFailure*>(system))
                return failure_cause(code.value(), read->read() == store::ReadFailure::Read::folder
                                                       ? Reading::folder
                                                       : Reading::file);
            return failure_cause(code.value());
        }
    }
    // Carries no error number, so it borrows ENOMEM to get the sentence of the switch.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return failure_cause(ENOMEM);
    if (dynamic_cast<const ModuleMissing*>(&failure) != nullptr)
        return QCoreApplication::translate(
            "plumaro::Plumaro", "Une partie de Plumaro est absente ou abîmée : réinstallez Plumaro.");
    // The text of what() is not used here, so a caller that wants the detail has to write it
    // elsewhere.
    return QCoreApplication::translate("plumaro::Plumaro", "Une erreur inattendue s'est produite.");
}

} // namespace plumaro
