// The "Graphique" screen: each grade as a point on 20 over its date, the running weighted average as a
// line and a line at 10/20, for one subject or for all of them (Qt Charts, in the dark theme's colours).
#include "Plumaro.h"

#include <algorithm>
#include <map>

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineSeries>
#include <QPen>
#include <QPushButton>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>
#include <QVBoxLayout>

#include "grade_average.h"
#include "grade_list.h"
#include "gradebook_private.h"
#include "guard.h"
#include "theme.h"

namespace plumaro::gradebook {

namespace {

constexpr qint64 half_day_ms = 12LL * 60 * 60 * 1000;

// Day/month/year with one or two digits for the day and the month and four for the year, white space
// around allowed; an invalid date when the text is anything else.
QDate read_date(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t");
    const auto number = [&](std::size_t least, std::size_t most) {
        int value = 0;
        std::size_t digits = 0;
        while (at < text.size() && digits < most && text[at] >= '0' && text[at] <= '9') {
            value = value * 10 + (text[at++] - '0');
            ++digits;
        }
        return digits >= least ? value : -1;
    };
    if (at == std::string::npos)
        return {};
    const int day = number(1, 2);
    if (day < 0 || at >= text.size() || text[at++] != '/')
        return {};
    const int month = number(1, 2);
    if (month < 0 || at >= text.size() || text[at++] != '/')
        return {};
    const int year = number(4, 4);
    if (year < 0 || text.find_first_not_of(" \t", at) != std::string::npos)
        return {};
    return QDate(year, month, day); // invalid when the day or month is out of range
}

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

} // namespace

qint64 chart_x_of(QDate date, qint64 utc_offset_ms) {
    constexpr qint64 day_ms = 24LL * 60 * 60 * 1000;
    constexpr qint64 epoch_julian_day = 2440588; // 01/01/1970
    return (date.toJulianDay() - epoch_julian_day) * day_ms + day_ms / 2 - utc_offset_ms;
}

qint64 local_utc_offset_ms() {
    return static_cast<qint64>(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
}

std::vector<ChartPoint> chart_points(const std::vector<store::Grade>& grades, QDate today) {
    // Dates become times without asking the time zone for each (each asking looks at the zone file).
    const qint64 offset = local_utc_offset_ms();
    const auto ms_of = [offset](QDate date) { return chart_x_of(date, offset); };
    std::vector<ChartPoint> points;
    points.reserve(grades.size());
    std::optional<qint64> first_readable;
    for (const store::Grade& grade : grades) {
        const QDate date = read_date(grade.date);
        if (date.isValid() && (!first_readable || ms_of(date) < *first_readable))
            first_readable = ms_of(date);
    }
    std::optional<qint64> previous;
    for (const store::Grade& grade : grades) {
        if (why_left_out(grade) != LeftOut::no)
            continue;
        ChartPoint point;
        point.grade = &grade;
        const QDate date = read_date(grade.date);
        point.readable_date = date.isValid();
        if (point.readable_date)
            point.x = ms_of(date);
        else if (previous)
            point.x = *previous + half_day_ms; // just after the grade entered before it
        else
            point.x = first_readable.value_or(ms_of(today));
        previous = point.x;
        point.y = on_twenty(grade);
        points.push_back(point);
    }
    std::stable_sort(points.begin(), points.end(),
                     [](const ChartPoint& a, const ChartPoint& b) { return a.x < b.x; });
    double weighted = 0.0;
    double weight = 0.0;
    for (ChartPoint& point : points) {
        weighted += point.grade->coefficient * point.y;
        weight += point.grade->coefficient;
        point.running_average = weighted / weight;
    }
    return points;
}

QChart* make_progress_chart(const std::vector<store::Grade>& grades, QDate today, bool for_print) {
    const std::vector<ChartPoint> points = chart_points(grades, today);
    const qint64 offset = local_utc_offset_ms();
    const auto ms_of = [offset](QDate date) { return chart_x_of(date, offset); };
    auto* chart = new QChart;
    chart->setTheme(for_print ? QChart::ChartThemeLight : QChart::ChartThemeDark);
    if (!for_print) {
        chart->setBackgroundBrush(QColor(QString::fromLatin1(theme::side_bar)));
        chart->setPlotAreaBackgroundVisible(false);
    }
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* dated = new QScatterSeries;
    dated->setName(QStringLiteral("Notes"));
    dated->setMarkerSize(9);
    auto* undated = new QScatterSeries;
    undated->setName(QStringLiteral("Date illisible"));
    undated->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    undated->setMarkerSize(9);
    auto* average = new QLineSeries;
    average->setName(QStringLiteral("Moyenne"));
    auto* pass_line = new QLineSeries;
    pass_line->setName(QStringLiteral("10/20"));

    QList<QPointF> dated_points;
    QList<QPointF> undated_points;
    QList<QPointF> average_points;
    dated_points.reserve(static_cast<qsizetype>(points.size()));
    average_points.reserve(static_cast<qsizetype>(points.size()));
    double low = 0.0;
    double high = 20.0;
    for (const ChartPoint& point : points) {
        const QPointF at(static_cast<qreal>(point.x), point.y);
        (point.readable_date ? dated_points : undated_points).append(at);
        average_points.append(QPointF(static_cast<qreal>(point.x), point.running_average));
        low = std::min(low, point.y);
        high = std::max(high, point.y);
    }
    const qint64 first = points.empty() ? ms_of(today) : points.front().x;
    const qint64 last = points.empty() ? first : points.back().x;
    const qint64 margin = std::max<qint64>((last - first) / 20, 2 * half_day_ms);
    pass_line->append(static_cast<qreal>(first - margin), 10.0);
    pass_line->append(static_cast<qreal>(last + margin), 10.0);

    chart->addSeries(pass_line);
    chart->addSeries(average);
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
    dated->replace(dated_points);
    undated->replace(undated_points);
    average->replace(average_points);

    auto* x_axis = new QDateTimeAxis;
    x_axis->setFormat(QStringLiteral("dd/MM/yyyy"));
    x_axis->setRange(QDateTime::fromMSecsSinceEpoch(first - margin),
                     QDateTime::fromMSecsSinceEpoch(last + margin));
    // One tick a day over a short span, six over a longer one.
    const qint64 span_days = (last - first + 2 * margin) / (2 * half_day_ms);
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

} // namespace plumaro::gradebook

namespace plumaro {

namespace {

// Fills the chart view for the subject chosen ("Toutes les matières" first), with the row text of each
// point shown while the mouse is over it.
void show_chart_of(Plumaro& app, QChartView* view, const QString& subject, bool all_subjects) {
    std::vector<store::Grade> grades = app.notes_data;
    if (!all_subjects) {
        const std::string chosen = subject.toStdString();
        std::erase_if(grades, [&](const store::Grade& grade) { return grade.subject != chosen; });
    }
    QChart* chart = gradebook::make_progress_chart(grades, app.platform().today(), /*for_print=*/false);
    // The row texts by point, kept with the chart.
    auto texts = std::make_shared<std::map<std::pair<qreal, qreal>, QStringList>>();
    for (const gradebook::ChartPoint& point : gradebook::chart_points(grades, app.platform().today()))
        (*texts)[{static_cast<qreal>(point.x), point.y}]
            << app.display_name(point.grade->subject) + QStringLiteral(" : ") +
                   gradebook::grade_row_text(*point.grade) +
                   (point.readable_date ? QString() : QStringLiteral(" (date illisible)"));
    for (QAbstractSeries* series : chart->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) {
            QObject::connect(scatter, &QScatterSeries::hovered, view, [view, texts](const QPointF& point, bool on) {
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

} // namespace

void Plumaro::show_progress_chart() {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/false);
    QPushButton* back = add_side_bar_button(frame, QStringLiteral("Carnet de Notes"),
                                            QString::fromLatin1(theme::primary), "backToGradebookButton");
    connect_guarded(back, &QPushButton::clicked, this, "going back to the gradebook",
                    [this] { show_gradebook(); });

    auto* heading = new QLabel(QStringLiteral("Graphique"), frame.content);
    heading->setObjectName(QStringLiteral("chartHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(10);

    auto* subject = new QComboBox(frame.content);
    subject->setObjectName(QStringLiteral("chartSubjectCombo"));
    subject->addItem(QStringLiteral("Toutes les matières"));
    for (const gradebook::SubjectAverage& group : gradebook::subject_averages(notes_data))
        subject->addItem(display_name(group.subject), QString::fromStdString(group.subject));
    subject->setFixedSize(260, 32);
    frame.content_layout->addWidget(subject);
    frame.content_layout->addSpacing(10);

    auto* view = new QChartView(frame.content);
    view->setObjectName(QStringLiteral("progressChart"));
    view->setRenderHint(QPainter::Antialiasing);
    view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    frame.content_layout->addWidget(view, 1);
    frame.content_layout->addSpacing(20);

    show_chart_of(*this, view, {}, true);
    connect_guarded(subject, &QComboBox::currentIndexChanged, view, "choosing the subject of the chart",
                    [this, view, subject](int index) {
                        show_chart_of(*this, view, subject->itemData(index).toString(), index <= 0);
                    });
}

} // namespace plumaro
