// Finds and loads the program's modules (program_modules.h).
#include "app/program_modules.h"

#include <mutex>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <dlfcn.h>

namespace plumaro {

namespace {

std::mutex folder_mutex;
QString& folder_for_tests() {
    static QString folder;
    return folder;
}

} // namespace

void look_for_program_modules_in(const QString& folder) {
    const std::lock_guard lock(folder_mutex);
    folder_for_tests() = folder;
}

void* load_program_module(const char* file, const char* entry) {
    const QString name = QString::fromUtf8(file);
    QStringList candidates;
    {
        const std::lock_guard lock(folder_mutex);
        if (!folder_for_tests().isEmpty())
            candidates << folder_for_tests() + QLatin1Char('/') + name;
    }
    // Where the program is installed (also once unpacked elsewhere), then where it was built.
    if (candidates.isEmpty())
        candidates << QCoreApplication::applicationDirPath() +
                          QStringLiteral("/" PLUMARO_MODULES_FROM_PROGRAM "/") + name
                   << QStringLiteral(PLUMARO_MODULES_BUILT_IN "/") + name;
    std::string why;
    for (const QString& candidate : std::as_const(candidates)) {
        if (!QFile::exists(candidate))
            continue;
        // Kept loaded for the rest of the run: what it made lives on in the screens.
        void* handle = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = ::dlerror();
            why = error != nullptr ? error : candidate.toStdString() + " does not load";
            continue;
        }
        if (void* function = ::dlsym(handle, entry))
            return function;
        why = candidate.toStdString() + " has no " + entry;
    }
    throw ModuleMissing("the module " + name.toStdString() + " cannot be loaded: " +
                        (why.empty() ? candidates.front().toStdString() + " is missing" : why));
}

} // namespace plumaro
