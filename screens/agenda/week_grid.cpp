// The timetable's week grid.
#include "screens/agenda/week_grid.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/accessibility.h"
#include "app/guard.h"
#include "app/theme.h"
#include "screens/agenda/agenda_texts.h"

namespace plumaro::agenda_screen {

namespace {

// Draws one week as day columns and hour rows, with a child button for each lesson. The
// constructor fixes the hour range, shares each day's width among overlapping lessons and creates
// the buttons; their geometry is set later, at each resize. Painting, placing and double clicks
// all go through the same column and minute-to-pixel rules, so a change to one scale must keep the
// others in step. Lessons, buttons and lanes are parallel lists sharing one index. Clicks leave
// through two callbacks, which may be unset.
constexpr int hour_label_width = 48;
constexpr int header_height = 28;
constexpr int hour_height = 48;
constexpr int days_shown = 6; // Monday to Saturday
const char* const day_headers[] = {
    QT_TRANSLATE_NOOP("plumaro::agenda", "Lundi"),    QT_TRANSLATE_NOOP("plumaro::agenda", "Mardi"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "Mercredi"), QT_TRANSLATE_NOOP("plumaro::agenda", "Jeudi"),
    QT_TRANSLATE_NOOP("plumaro::agenda", "Vendredi"), QT_TRANSLATE_NOOP("plumaro::agenda", "Samedi")};

} // namespace

// Returns one lane per lesson, in the order of the input. For 08:00-09:00, 08:30-10:00 and
// 09:00-10:00, the second finds lane 0 busy and opens lane 1, the third takes lane 0 again, and
// all three get a lane count of 2.
std::vector<Lane> lanes_of(const std::vector<agenda::Lesson>& lessons) {
    std::vector<std::size_t> order(lessons.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Positions are sorted rather than lessons, so results can be written back in input order.
    // Taking lanes greedily relies on this order by start.
    std::sort(order.begin(), order.end(), [&lessons](std::size_t a, std::size_t b) {
        return std::tie(lessons[a].start, lessons[a].end) < std::tie(lessons[b].start, lessons[b].end);
    });
    std::vector<Lane> lanes(lessons.size());
    // Clusters of lessons that overlap one another: each lesson takes the first lane free at its start.
    std::vector<std::size_t> cluster;
    std::vector<int> lane_ends;
    int cluster_end = -1;
    // The lane count is known only once the cluster is complete, so it is given to all its lessons
    // here.
    const auto close_cluster = [&] {
        for (std::size_t index : cluster)
            lanes[index].lanes = static_cast<int>(lane_ends.size());
        cluster.clear();
        lane_ends.clear();
    };
    for (std::size_t index : order) {
        const agenda::Lesson& lesson = lessons[index];
        // A lesson starting exactly when the cluster ends opens a new one, so back-to-back lessons
        // each keep the full width.
        if (lesson.start >= cluster_end)
            close_cluster();
        std::size_t lane = 0;
        while (lane < lane_ends.size() && lane_ends[lane] > lesson.start)
            ++lane;
        if (lane == lane_ends.size())
            lane_ends.push_back(lesson.end);
        else
            lane_ends[lane] = lesson.end;
        lanes[index].lane = static_cast<int>(lane);
        cluster.push_back(index);
        // The maximum matters when a long lesson outlasts later ones: after 08:00-12:00 and
        // 08:30-09:00, a lesson at 10:00 still belongs to the cluster.
        cluster_end = std::max(cluster_end, lesson.end);
    }
    // No later lesson closes the last cluster, so it is closed here.
    close_cluster();
    return lanes;
}

WeekGrid::WeekGrid(QDate monday, std::vector<GridLesson> lessons, QDateTime now, QWidget* parent)
    : QWidget(parent), monday_(monday), lessons_(std::move(lessons)), now_(std::move(now)) {
    setObjectName(QStringLiteral("weekGrid"));
    for (const GridLesson& shown : lessons_) {
        // The start rounds down to a whole hour and the end rounds up: 07:50 gives 470 / 60 = 7,
        // and 18:10 gives (1090 + 59) / 60 = 19.
        first_hour_ = std::min(first_hour_, shown.lesson.start / 60);
        last_hour_ = std::max(last_hour_, (shown.lesson.end + 59) / 60);
    }
    last_hour_ = std::min(last_hour_, 24);
    // The lanes of each day's lessons.
    lanes_.resize(lessons_.size());
    for (int day = 1; day <= days_shown; ++day) {
        std::vector<agenda::Lesson> of_day;
        // Remembers each lesson's position in the full list, to carry the day's lanes back to it.
        std::vector<std::size_t> where;
        for (std::size_t i = 0; i < lessons_.size(); ++i)
            if (lessons_[i].lesson.day == day) {
                of_day.push_back(lessons_[i].lesson);
                where.push_back(i);
            }
        const std::vector<Lane> lanes = lanes_of(of_day);
        for (std::size_t k = 0; k < where.size(); ++k)
            lanes_[where[k]] = lanes[k];
    }
    for (std::size_t i = 0; i < lessons_.size(); ++i) {
        const GridLesson& shown = lessons_[i];
        QString text = shown.label;
        if (!shown.lesson.room.empty())
            text += QLatin1Char('\n') + QString::fromStdString(shown.lesson.room);
        auto* button = new QPushButton(text, this);
        button->setObjectName(QStringLiteral("lessonBlock_%1").arg(i));
        button->setFont(theme::font(theme::Face::body, 10, true));
        const QString time_text = AgendaTexts::tr("%1, %2 à %3")
                                      .arg(AgendaTexts::tr(day_headers[shown.lesson.day - 1]),
                                           QString::fromStdString(agenda::time_text(shown.lesson.start)),
                                           QString::fromStdString(agenda::time_text(shown.lesson.end)));
        button->setToolTip(time_text);
        accessibility::set_name(
            button, shown.label + QStringLiteral(", ") + time_text +
                        (shown.lesson.room.empty()
                             ? QString()
                             : AgendaTexts::tr(", salle ") + QString::fromStdString(shown.lesson.room)));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid #111111; "
                           "border-radius: 0; padding: 2px; text-align: left; }")
                .arg(shown.color.name()));
        const std::string id = shown.lesson.id;
        // The callback is looked up at click time, so it can be assigned after construction.
        connect_guarded(button, &QPushButton::clicked, this, "opening a lesson", [this, id] {
            if (on_lesson_clicked)
                on_lesson_clicked(id);
        });
        buttons_.push_back(button);
    }
}

// From 8 to 18 the height is 28 + 10 * 48 + 1 = 509; the extra pixel holds the closing line, drawn
// at y = 508.
QSize WeekGrid::sizeHint() const {
    return {hour_label_width + days_shown * 110,
            header_height + (last_hour_ - first_hour_) * hour_height + 1};
}

QSize WeekGrid::minimumSizeHint() const {
    return {hour_label_width + days_shown * 60, header_height + (last_hour_ - first_hour_) * hour_height + 1};
}

QRect WeekGrid::day_column(int day) const {
    const int width = (this->width() - hour_label_width) / days_shown;
    return {hour_label_width + (day - 1) * width, header_height, width, height() - header_height};
}

// Multiplying before dividing keeps the minutes: with a first hour of 8, 08:45 gives 28 + 45 * 48
// / 60 = 64.
int WeekGrid::y_of(int minutes) const {
    return header_height + (minutes - first_hour_ * 60) * hour_height / 60;
}

void WeekGrid::place_lessons() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const agenda::Lesson& lesson = lessons_[i].lesson;
        if (lesson.day < 1 || lesson.day > days_shown) {
            buttons_[i]->hide();
            continue;
        }
        const QRect column = day_column(lesson.day);
        const int lane_width = column.width() / std::max(1, lanes_[i].lanes);
        // The one-pixel inset leaves the grid lines visible around a block, and the minimum of 4
        // keeps a very short or narrow one from vanishing.
        buttons_[i]->setGeometry(column.x() + lanes_[i].lane * lane_width + 1, y_of(lesson.start) + 1,
                                 std::max(4, lane_width - 2),
                                 std::max(4, y_of(lesson.end) - y_of(lesson.start) - 2));
    }
}

void WeekGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_lessons();
}

void WeekGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QString::fromLatin1(theme::full_screen_panel)));
    painter.setFont(theme::font(theme::Face::body, 10));
    const QColor line(QStringLiteral("#333333"));
    const QColor text(QString::fromLatin1(theme::text));
    for (int day = 1; day <= days_shown; ++day) {
        const QRect column = day_column(day);
        painter.setPen(text);
        const QDate date = monday_.addDays(day - 1);
        painter.drawText(QRect(column.x(), 0, column.width(), header_height), Qt::AlignCenter,
                         QStringLiteral("%1 %2").arg(AgendaTexts::tr(day_headers[day - 1])).arg(date.day()));
        painter.setPen(line);
        painter.drawLine(column.topLeft(), column.bottomLeft());
    }
    // The last hour is included, as its line closes the grid.
    for (int hour = first_hour_; hour <= last_hour_; ++hour) {
        const int y = y_of(hour * 60);
        painter.setPen(line);
        painter.drawLine(hour_label_width, y, width(), y);
        painter.setPen(text);
        painter.drawText(QRect(0, y - 8, hour_label_width - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    }
    // The current time, on today's column of this week.
    const int days_in = static_cast<int>(monday_.daysTo(now_.date()));
    const int minutes = now_.time().hour() * 60 + now_.time().minute();
    // Monday gives 0 and Saturday 5; Sunday, at 6, and days of other weeks draw no line.
    if (days_in >= 0 && days_in < days_shown && minutes >= first_hour_ * 60 && minutes <= last_hour_ * 60) {
        const QRect column = day_column(days_in + 1);
        painter.setPen(QPen(QColor(QStringLiteral("#e51400")), 2));
        painter.drawLine(column.x(), y_of(minutes), column.right(), y_of(minutes));
    }
}

void WeekGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int day = 1; day <= days_shown; ++day)
        if (day_column(day).contains(at)) {
            // The inverse of y_of, then rounded down to the half hour: y = 64 gives 480 + 36 * 60
            // / 48 = 525, passed on as 510, or 08:30. The column excludes the header, so the
            // offset is not negative.
            const int minutes = first_hour_ * 60 + (at.y() - header_height) * 60 / hour_height;
            if (on_empty_double_clicked)
                run_guarded("adding a lesson", [&] { on_empty_double_clicked(day, minutes / 30 * 30); });
            return;
        }
}

} // namespace plumaro::agenda_screen
