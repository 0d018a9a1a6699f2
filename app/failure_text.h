#pragma once
// What the pupil is told when something could not be saved, read or created: the cause of a failure in
// plain French words, from the errno a file-system failure carries.

#include <exception>

#include <QString>

namespace plumaro {

// "Le disque est plein.", "Le dossier n'est pas accessible en écriture."…; a failure that carries no
// system error gets a general sentence. A store::ReadFailure (a step that reads) is told as a read.
QString failure_cause(const std::exception& failure);
QString failure_cause(int error_number);

// What failed was reading a file or a folder: a refusal says "Vous n'avez pas le droit de lire ce
// dossier." or "…ce fichier." rather than that the folder cannot be written to; other causes are told as
// for any failure.
enum class Reading { file, folder };
QString failure_cause(int error_number, Reading reading);

} // namespace plumaro
