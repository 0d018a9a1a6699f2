// The plumaro_charts module: the progress chart drawn by Qt Charts, in the dark theme's colours for the
// screen and light for print. Loaded by chart_module() (chart_loader.cpp) the first time it is needed.
#include "screens/gradebook/chart_module.h"

#include <algorithm>
#include <memory>

#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QImage>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPen>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

#include "app/theme.h"
#include "screens/gradebook/gradebook_texts.h"

namespace plumaro::gradebook {

namespace {

constexpr qint64 half_day_ms = 12LL * 60 * 60 * 1000;

// A marker drawn as one image per point: scatter markers drawn as items of their own take about 60 µs a
// point to build and paint.
QImage marker_image(const QColor& colour, bool square) {
    constexpr int size = 9;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    if (square)
        painter.drawRect(QRectF(0.5, 0.5, size - 1, size - 1));
    else
        painter.drawEllipse(QRectF(0, 0, size, size));
    return image;
}

QChart* make_chart(const ChartSeries& data) {
    auto* chart = new QChart;
    chart->setTheme(data.for_print ? QChart::ChartThemeLight : QChart::ChartThemeDark);
    if (!data.for_print) {
        chart->setBackgroundBrush(QColor(QString::fromLatin1(theme::side_bar)));
        chart->setPlotAreaBackgroundVisible(false);
    }
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* dated = new QScatterSeries;
    dated->setName(GradebookTexts::tr("Notes"));
    dated->setMarkerSize(9);
    auto* undated = new QScatterSeries;
    undated->setName(GradebookTexts::tr("Date illisible"));
    undated->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    undated->setMarkerSize(9);
    auto* average = new QLineSeries;
    average->setName(GradebookTexts::tr("Moyenne"));
    auto* pass_line = new QLineSeries;
    pass_line->setName(QStringLiteral("10/20"));

    double low = 0.0;
    double high = 20.0;
    for (const QList<QPointF>* points : {&data.dated, &data.undated, &data.class_average}) {
        for (const QPointF& point : *points) {
            low = std::min(low, point.y());
            high = std::max(high, point.y());
        }
    }
    const qint64 margin = std::max<qint64>((data.last - data.first) / 20, 2 * half_day_ms);
    pass_line->append(static_cast<qreal>(data.first - margin), 10.0);
    pass_line->append(static_cast<qreal>(data.last + margin), 10.0);

    chart->addSeries(pass_line);
    chart->addSeries(average);
    if (!data.class_average.isEmpty()) {
        auto* class_average = new QLineSeries;
        class_average->setName(GradebookTexts::tr("Moyenne de la classe"));
        chart->addSeries(class_average);
        class_average->setPen(QPen(QColor(QStringLiteral("#d80073")), 2, Qt::DashLine));
        class_average->setPointsVisible(true);
        class_average->replace(data.class_average);
    }
    chart->addSeries(dated);
    chart->addSeries(undated);
    // The theme styles a series when it joins the chart, and the colours are set after it: both are
    // applied to every marker there is, so the points come last.
    const QColor blue(QString::fromLatin1(theme::primary));
    const QColor orange(QStringLiteral("#fa6800"));
    dated->setColor(blue);
    dated->setBorderColor(blue);
    dated->setLightMarker(marker_image(blue, false));
    undated->setColor(orange);
    undated->setBorderColor(orange);
    undated->setLightMarker(marker_image(orange, true));
    average->setPen(QPen(QColor(QStringLiteral("#60a917")), 2));
    pass_line->setPen(QPen(QColor(QStringLiteral("#888888")), 1, Qt::DashLine));
    dated->replace(data.dated);
    undated->replace(data.undated);
    average->replace(data.average);
    // The legend names the unreadable dates only when there are some.
    for (QLegendMarker* marker : chart->legend()->markers(undated))
        marker->setVisible(!data.undated.isEmpty());

    auto* x_axis = new QDateTimeAxis;
    x_axis->setFormat(QStringLiteral("dd/MM/yyyy"));
    x_axis->setRange(QDateTime::fromMSecsSinceEpoch(data.first - margin),
                     QDateTime::fromMSecsSinceEpoch(data.last + margin));
    // One tick a day over a short span, six over a longer one.
    const qint64 span_days = (data.last - data.first + 2 * margin) / (2 * half_day_ms);
    x_axis->setTickCount(static_cast<int>(std::clamp<qint64>(span_days + 1, 2, 6)));
    auto* y_axis = new QValueAxis;
    y_axis->setRange(low, high);
    y_axis->setTickCount(5);
    y_axis->setLabelFormat(QStringLiteral("%g"));
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
    }
    return chart;
}

QWidget* make_view(QWidget* parent) {
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    return view;
}

void show(QWidget* view_widget, const ChartSeries& data) {
    auto* view = static_cast<QChartView*>(view_widget); // made by make_view
    QChart* chart = make_chart(data);
    // The row texts by point, kept with the chart.
    auto texts = std::make_shared<const std::map<std::pair<qreal, qreal>, QStringList>>(data.texts);
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            QObject::connect(
                scatter, &QScatterSeries::hovered, view, [view, texts](const QPointF& point, bool on) {
                    if (!on) {
                        QToolTip::hideText();
                        return;
                    }
                    const auto found = texts->find({point.x(), point.y()});
                    if (found != texts->end())
                        QToolTip::showText(QCursor::pos(), found->second.join(QLatin1Char('\n')), view);
                });
        }
    }
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

void render(QPainter* painter, const QRectF& target, const ChartSeries& data) {
    QGraphicsScene scene;
    QChart* chart = make_chart(data); // owned by the scene
    scene.addItem(chart);
    chart->resize(target.size());
    scene.render(painter, target, QRectF(QPointF(0, 0), target.size()));
}

constexpr ChartModule module{make_view, show, render};

} // namespace

} // namespace plumaro::gradebook

extern "C" Q_DECL_EXPORT const plumaro::gradebook::ChartModule* plumaro_chart_module() {
    return &plumaro::gradebook::module;
}
