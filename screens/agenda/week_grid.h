#pragma once
// The timetable's week grid: Monday to Saturday, 08:00 to 18:00 (extended to fit the lessons), each
// lesson a button in its subject's colour with its room, lessons that overlap side by side, and a line
// at the current time when the week shown is this week.

#include <functional>
#include <string>
#include <vector>

#include <QDate>
#include <QTime>
#include <QWidget>

#include "agenda/agenda.h"

class QPushButton;

namespace plumaro::agenda_screen {

struct GridLesson {
    agenda::Lesson lesson;
    QString label; // subject's display name
    QColor color;
};

// Where the lessons of one day go across its column: lane and lane count per lesson, lessons that
// overlap (directly or through others) sharing the column equally.
struct Lane {
    int lane = 0;
    int lanes = 1;
};
std::vector<Lane> lanes_of(const std::vector<agenda::Lesson>& lessons_of_one_day);

class WeekGrid : public QWidget {
    Q_OBJECT
public:
    WeekGrid(QDate monday, std::vector<GridLesson> lessons, QDateTime now, QWidget* parent);

    int first_hour() const { return first_hour_; }
    int last_hour() const { return last_hour_; }
    std::function<void(const std::string& lesson_id)> on_lesson_clicked;
    std::function<void(int day, int minutes)> on_empty_double_clicked;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QRect day_column(int day) const; // 1 = Monday
    int y_of(int minutes) const;
    void place_lessons();

    QDate monday_;
    std::vector<GridLesson> lessons_;
    std::vector<QPushButton*> buttons_;
    std::vector<Lane> lanes_;
    QDateTime now_;
    int first_hour_ = 8;
    int last_hour_ = 18;
};

} // namespace plumaro::agenda_screen
