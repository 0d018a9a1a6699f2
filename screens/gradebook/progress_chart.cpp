// The "Graphique" screen: each grade as a point on 20 over its date, the running weighted average as a
// line and a line at 10/20, for one subject or for all of them (drawn by the chart module, chart_module.h).
#include "app/Plumaro.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/counted_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/screen_reader.h"
#include "app/theme.h"
#include "numbers/number_text.h"
#include "screens/gradebook/chart_module.h"
#include "screens/gradebook/grade_average.h"
#include "screens/gradebook/grade_list.h"
#include "screens/gradebook/grade_values.h"
#include "screens/gradebook/gradebook_private.h"
#include "screens/gradebook/gradebook_texts.h"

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

ChartSeries chart_series(const std::vector<store::Grade>& grades, QDate today, bool for_print) {
    const std::vector<ChartPoint> points = chart_points(grades, today);
    ChartSeries series;
    series.for_print = for_print;
    series.dated.reserve(static_cast<qsizetype>(points.size()));
    series.average.reserve(static_cast<qsizetype>(points.size()));
    for (const ChartPoint& point : points) {
        const QPointF at(static_cast<qreal>(point.x), point.y);
        (point.readable_date ? series.dated : series.undated).append(at);
        series.average.append(QPointF(static_cast<qreal>(point.x), point.running_average));
        if (point.grade->class_average &&
            std::isfinite(*point.grade->class_average / static_cast<double>(point.grade->scale)))
            series.class_average.append(
                QPointF(static_cast<qreal>(point.x),
                        *point.grade->class_average / static_cast<double>(point.grade->scale) * 20.0));
    }
    series.first = points.empty() ? chart_x_of(today, local_utc_offset_ms()) : points.front().x;
    series.last = points.empty() ? series.first : points.back().x;
    return series;
}

} // namespace plumaro::gradebook

namespace plumaro {

namespace {

// Fills the chart view for the subject chosen ("Toutes les matières" first), with the row text of each
// point shown while the mouse is over it.
void show_chart_of(Plumaro& app, QWidget* view, const QString& subject, bool all_subjects) {
    std::vector<store::Grade> grades = gradebook::saved_grades_shown(app);
    if (!all_subjects) {
        const std::string chosen = subject.toStdString();
        std::erase_if(grades, [&](const store::Grade& grade) { return grade.subject != chosen; });
    }
    gradebook::ChartSeries series =
        gradebook::chart_series(grades, app.platform().today(), /*for_print=*/false);
    for (const gradebook::ChartPoint& point : gradebook::chart_points(grades, app.platform().today()))
        series.texts[{static_cast<qreal>(point.x), point.y}]
            << app.display_name(point.grade->subject) + QStringLiteral(" : ") +
                   gradebook::grade_row_text(*point.grade) +
                   (point.readable_date ? QString() : GradebookTexts::tr(" (date illisible)"));
    gradebook::chart_module().show(view, series);
}

// A number as short as it reads: "15", "14.5".
QString short_number(double value) {
    if (std::floor(value) == value && std::abs(value) < 1e15)
        return QString::fromStdString(number_text(static_cast<std::int64_t>(value)));
    return QString::fromStdString(number_text(value));
}

// The day and month of a date text "05/09/2026".
QString day_and_month(const std::string& date) {
    const QString text = QString::fromStdString(date);
    return text.size() == 10 && text[2] == QLatin1Char('/') ? text.left(5) : text;
}

// What the chart shows of one subject, in words: "Maths : 8 notes du 05/09 au 12/12, moyenne 13.25/20,
// dernière note 15/20".
QString subject_in_words(const QString& shown_name, const std::vector<store::Grade>& grades, QDate today) {
    const std::vector<gradebook::ChartPoint> points = gradebook::chart_points(grades, today);
    if (points.empty())
        return GradebookTexts::tr("%1 : aucune note").arg(shown_name);
    //: A subject's name, then how many grades it has ("Maths : 8 notes").
    QString text =
        counted_text("plumaro::gradebook", QT_TRANSLATE_N_NOOP("plumaro::gradebook", "%1 : %n notes"),
                     "%1 : 1 note", static_cast<long long>(points.size()))
            .arg(shown_name);
    std::vector<const gradebook::ChartPoint*> dated;
    for (const gradebook::ChartPoint& point : points)
        if (point.readable_date)
            dated.push_back(&point);
    if (dated.size() == 1)
        text += GradebookTexts::tr(" le %1").arg(day_and_month(dated.front()->grade->date));
    else if (dated.size() > 1)
        text += GradebookTexts::tr(" du %1 au %2")
                    .arg(day_and_month(dated.front()->grade->date), day_and_month(dated.back()->grade->date));
    if (const gradebook::Average average = gradebook::weighted_average(grades); average.value)
        text += GradebookTexts::tr(", moyenne %1/20")
                    .arg(QString::fromStdString(two_decimals_text(*average.value)));
    const store::Grade& last = *points.back().grade;
    text += GradebookTexts::tr(", dernière note %1/%2")
                .arg(short_number(last.value), QString::number(last.scale));
    return text;
}

// The chart's text alternative, for a screen reader: each subject shown, in the order of the drop-down.
QString chart_in_words(Plumaro& app, const QString& subject, bool all_subjects) {
    QStringList parts;
    for (const gradebook::SubjectAverage& group : gradebook::subject_averages(app.notes_data)) {
        if (!all_subjects && QString::fromStdString(group.subject) != subject)
            continue;
        std::vector<store::Grade> grades = app.notes_data;
        std::erase_if(grades, [&](const store::Grade& grade) { return grade.subject != group.subject; });
        parts << subject_in_words(app.display_name(group.subject), grades, app.platform().today());
    }
    if (parts.isEmpty())
        return GradebookTexts::tr("Aucune note");
    return parts.join(QStringLiteral(" ; "));
}

} // namespace

void Plumaro::show_progress_chart() {
    clear_screen();
    InnerFrame frame = build_inner_frame(/*scrollable=*/false);
    QPushButton* back = add_side_bar_button(frame, tr("Carnet de Notes"), QString::fromLatin1(theme::primary),
                                            "backToGradebookButton");
    connect_guarded(back, &QPushButton::clicked, this, "going back to the gradebook",
                    [this] { show_gradebook(); });

    auto* heading = new QLabel(tr("Graphique"), frame.content);
    heading->setObjectName(QStringLiteral("chartHeading"));
    heading->setFont(theme::font(theme::Face::heading, 50));
    frame.content_layout->addSpacing(20);
    frame.content_layout->addWidget(heading);
    frame.content_layout->addSpacing(10);

    auto* subject = new QComboBox(frame.content);
    subject->setObjectName(QStringLiteral("chartSubjectCombo"));
    subject->addItem(tr("Toutes les matières"));
    for (const gradebook::SubjectAverage& group :
         gradebook::subject_averages(gradebook::saved_grades_shown(*this)))
        subject->addItem(display_name(group.subject), QString::fromStdString(group.subject));
    subject->setFixedSize(260, 32);
    // A drop-down is spoken by its current choice: what it is for goes in its description.
    subject->setAccessibleDescription(tr("Matière du graphique"));
    frame.content_layout->addWidget(subject);
    frame.content_layout->addSpacing(10);

    QWidget* view = gradebook::chart_module().make_view(frame.content);
    view->setObjectName(QStringLiteral("progressChart"));
    view->setAccessibleName(tr("Graphique des notes"));
    // What takes the focus inside the view.
    static_cast<QAbstractScrollArea*>(view)->viewport()->setAccessibleName(view->accessibleName());
    view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    frame.content_layout->addWidget(view, 1);
    frame.content_layout->addSpacing(20);

    show_chart_of(*this, view, {}, true);
    // The chart in words: its description, said after the drop-down when the screen opens and each time
    // the subject changes (the drop-down's new value leads it).
    accessibility::says_its_own_value(subject);
    view->setAccessibleDescription(chart_in_words(*this, {}, true));
    connect_guarded(subject, &QComboBox::currentIndexChanged, view, "choosing the subject of the chart",
                    [this, view, subject](int index) {
                        show_chart_of(*this, view, subject->itemData(index).toString(), index <= 0);
                        const QString words =
                            chart_in_words(*this, subject->itemData(index).toString(), index <= 0);
                        view->setAccessibleDescription(words);
                        accessibility::announce(
                            subject->window(),
                            index <= 0 ? subject->currentText() + QStringLiteral(". ") + words : words);
                    });
    subject->setFocus();
    QTimer::singleShot(0, subject, [subject, view] {
        if (subject->hasFocus())
            accessibility::announce(subject->window(), view->accessibleDescription());
    });
}

} // namespace plumaro
