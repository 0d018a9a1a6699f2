// Finds and loads the progress chart's module (chart_module.h) the first time a chart is drawn.
#include "screens/gradebook/chart_module.h"

#include "app/program_modules.h"

namespace plumaro::gradebook {

const ChartModule& chart_module() {
    static const ChartModule& module =
        program_module<ChartModule>("libplumaro_charts.so", chart_module_entry);
    return module;
}

} // namespace plumaro::gradebook
