// Finds and loads the progress chart's module (chart_module.h) the first time a chart is drawn.
#include "screens/gradebook/chart_module.h"

#include <stdexcept>
#include <string>

#include <QCoreApplication>
#include <QFile>

#include <dlfcn.h>

namespace plumaro::gradebook {

namespace {

const ChartModule* load_chart_module() {
    // Where the program is installed (also once unpacked elsewhere), then where it was built.
    const QString installed = QCoreApplication::applicationDirPath() +
                              QStringLiteral("/" PLUMARO_CHARTS_FROM_PROGRAM "/" PLUMARO_CHARTS_FILE);
    const QString built = QStringLiteral(PLUMARO_CHARTS_BUILT_IN "/" PLUMARO_CHARTS_FILE);
    std::string why;
    for (const QString& candidate : {installed, built}) {
        if (!QFile::exists(candidate))
            continue;
        // Kept loaded for the rest of the run: the charts it made live in the screens.
        void* handle = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            why = ::dlerror();
            continue;
        }
        const auto entry = reinterpret_cast<ChartModuleEntry>(::dlsym(handle, chart_module_entry));
        if (entry != nullptr)
            return entry();
        why = candidate.toStdString() + " has no " + chart_module_entry;
    }
    throw std::runtime_error("the progress chart's module cannot be loaded: " +
                             (why.empty() ? installed.toStdString() + " is missing" : why));
}

} // namespace

const ChartModule& chart_module() {
    static const ChartModule* const module = load_chart_module();
    return *module;
}

} // namespace plumaro::gradebook
