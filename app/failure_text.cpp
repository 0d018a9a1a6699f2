#include "app/failure_text.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "store/read_failure.h"

namespace plumaro {

QString failure_cause(int error_number) {
    switch (error_number) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Le disque est plein.");
    case EROFS:
        return QStringLiteral("Le disque est en lecture seule.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Le dossier n'est pas accessible en écriture.");
    case ENOTDIR:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
        return QStringLiteral("Un fichier ou un dossier du même nom est dans le chemin.");
    case EFBIG:
        return QStringLiteral("Le fichier est trop grand pour ce disque.");
    case ENAMETOOLONG:
        return QStringLiteral("Le nom est trop long pour le système de fichiers.");
    case ENOENT:
        return QStringLiteral("Le dossier n'existe plus.");
    case ELOOP:
        return QStringLiteral("Le chemin passe par un lien symbolique, qui n'est pas suivi.");
    case EIO:
        return QStringLiteral("Le disque a signalé une erreur de lecture ou d'écriture.");
    case ENOMEM:
        return QStringLiteral("La mémoire manque.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers sont ouverts.");
    default:
        return QStringLiteral("Le système a refusé l'opération (erreur %1).").arg(error_number);
    }
}

QString failure_cause(int error_number, Reading reading) {
    if (error_number == EACCES || error_number == EPERM)
        return reading == Reading::folder ? QStringLiteral("Vous n'avez pas le droit de lire ce dossier.")
                                          : QStringLiteral("Vous n'avez pas le droit de lire ce fichier.");
    return failure_cause(error_number);
}

QString failure_cause(const std::exception& failure) {
    if (const auto* unread = dynamic_cast<const store::LeftUnread*>(&failure))
        return QStringLiteral(
                   "Le fichier « %1 » n'a pas pu être lu : rien n'y est écrit tant que Plumaro reste "
                   "ouvert.")
            .arg(QString::fromStdString(unread->file().string()));
    if (const auto* system = dynamic_cast<const std::system_error*>(&failure)) {
        const std::error_code code = system->code();
        if (code.category() == std::generic_category() || code.category() == std::system_category()) {
            if (const auto* read = dynamic_cast<const store::ReadFailure*>(system))
                return failure_cause(code.value(), read->read() == store::ReadFailure::Read::folder
                                                       ? Reading::folder
                                                       : Reading::file);
            return failure_cause(code.value());
        }
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return failure_cause(ENOMEM);
    return QStringLiteral("Une erreur inattendue s'est produite.");
}

} // namespace plumaro
