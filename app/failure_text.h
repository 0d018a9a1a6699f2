#pragma once
// What the pupil is told when something could not be saved, read or created: the cause of a failure in
// plain French words, from the errno a file-system failure carries.

#include <exception>

#include <QString>

namespace plumaro {

// "Le disque est plein.", "Le dossier n'est pas accessible en écriture."…; a failure that carries no
// system error gets a general sentence.
QString failure_cause(const std::exception& failure);
QString failure_cause(int error_number);

} // namespace plumaro
