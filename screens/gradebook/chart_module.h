#pragma once
// The progress chart is drawn by Qt Charts in a module of its own (plumaro_charts), loaded the first time
// a chart is shown or printed: a start, and every pupil who never opens the chart, does without the
// library and its relocations. Plain data cross the boundary; the module knows nothing of Plumaro.

#include <map>
#include <utility>

#include <QList>
#include <QPointF>
#include <QStringList>

class QPainter;
class QRectF;
class QWidget;

namespace plumaro::gradebook {

// What one chart shows: x in milliseconds since the epoch (chart_x_of), y on 20.
struct ChartSeries {
    QList<QPointF> dated;   // the grades whose date could be read
    QList<QPointF> undated; // the others, placed after the grade entered before them
    QList<QPointF> average; // the running weighted average, one point per grade
    qint64 first = 0;       // the span of the time axis, before its margins
    qint64 last = 0;
    bool for_print = false; // light for print, dark for the screen
    // On the screen: the texts shown while the mouse is over a point, by point.
    std::map<std::pair<qreal, qreal>, QStringList> texts; // The class averages on 20 of the grades that have
                                                          // one, in date order: a second series, drawn only
    // when there is one.
    QList<QPointF> class_average;
};

struct ChartModule {
    // A chart view for the screen, without a chart yet; owned by `parent`.
    QWidget* (*make_view)(QWidget* parent);
    // Puts the chart of `series` in the view (made by make_view), in place of the one it showed.
    void (*show)(QWidget* view, const ChartSeries& series);
    // Draws the chart of `series` into `target` (the PDF report).
    void (*render)(QPainter* painter, const QRectF& target, const ChartSeries& series);
};

// The module's one exported name: returns its functions.
inline constexpr const char* chart_module_entry = "plumaro_chart_module";
using ChartModuleEntry = const ChartModule* (*)();

// The module, loaded at the first call (from beside the installed program, else from the build tree);
// throws std::runtime_error saying why when it cannot be loaded.
const ChartModule& chart_module();

} // namespace plumaro::gradebook
