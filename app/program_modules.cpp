// Finds and loads the program's modules (program_modules.h).
#include "app/program_modules.h"

#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <dlfcn.h>

namespace plumaro {

void* load_program_module(const char* file, const char* entry) {
    // Where the program is installed (also once unpacked elsewhere), then where it was built.
    const QString name = QString::fromUtf8(file);
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/" PLUMARO_MODULES_FROM_PROGRAM "/") + name;
    const QString built = QStringLiteral(PLUMARO_MODULES_BUILT_IN "/") + name;
    std::string why;
    for (const QString& candidate : {installed, built}) {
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
                        (why.empty() ? installed.toStdString() + " is missing" : why));
}

} // namespace plumaro
