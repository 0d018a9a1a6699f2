#include "search_results.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "guard.h"
#include "theme.h"

namespace plumaro::workspace {

namespace {

// Rows kept ready above and below the view, so that a small scroll step builds nothing.
constexpr int rows_around_view = 8;
constexpr int subject_button_width = 140;
constexpr int open_button_width = 80;

QString results_style() {
    const QString neutral = QString::fromLatin1(theme::neutral);
    // One style sheet for every row: parsing one per row would cost more than the row itself.
    return QStringLiteral(
               "#searchRow { background-color: %1; }"
               "#searchEntryLabel { background: transparent; }"
               "QPushButton#openButton { background-color: %2; color: %6; border: none; border-radius: 0px; }"
               "QPushButton#openButton:hover, QPushButton#openButton:pressed { background-color: %3; }"
               "QPushButton#searchSubjectButton { background-color: %4; color: %6; border: none;"
               " border-radius: 0px; padding: 0px 6px; }"
               "QPushButton#searchSubjectButton:hover, QPushButton#searchSubjectButton:pressed {"
               " background-color: %5; }")
        .arg(QString::fromLatin1(theme::list_row), QString::fromLatin1(theme::theme_button),
             QString::fromLatin1(theme::theme_button_hover), neutral, theme::hover_shade(neutral),
             QString::fromLatin1(theme::text));
}

} // namespace

SearchResults::SearchResults(QScrollArea* scroll, std::vector<FoundFile> files, Action open,
                             Action show_subject, QWidget* parent)
    : QWidget(parent), scroll_(scroll), files_(std::move(files)), open_(std::move(open)),
      show_subject_(std::move(show_subject)) {
    setObjectName(QStringLiteral("searchResults"));
    setStyleSheet(results_style());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(0);
    connect_guarded(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, "scrolling the results",
                    [this] { show_rows_in_view(); });
    scroll_->viewport()->installEventFilter(this);
}

void SearchResults::show_matches(std::vector<std::size_t> matches) {
    for (const auto& [match, row] : shown_) {
        row->widget->hide();
        spare_.push_back(row);
    }
    shown_.clear();
    matches_ = std::move(matches);
    // As tall as all its rows, so the scroll bar covers them all; heights stop at the largest a widget
    // may have (466,000 rows).
    const auto total = static_cast<long long>(matches_.size()) * row_pitch;
    setFixedHeight(static_cast<int>(std::min<long long>(total, QWIDGETSIZE_MAX)));
    scroll_->verticalScrollBar()->setValue(0);
    show_rows_in_view();
}

QSize SearchResults::sizeHint() const {
    return {200, height()};
}

void SearchResults::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (const auto& [match, row] : shown_)
        place(*row);
    show_rows_in_view();
}

void SearchResults::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    show_rows_in_view();
}

bool SearchResults::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        run_guarded("laying out the results", [this] { show_rows_in_view(); });
    return QWidget::eventFilter(watched, event);
}

void SearchResults::show_rows_in_view() {
    const QWidget* viewport = scroll_->viewport();
    // Where the viewport's top edge lies in this list's own coordinates.
    const int view_top = -mapTo(viewport, QPoint(0, 0)).y();
    const int view_bottom = view_top + viewport->height();
    const auto count = static_cast<long long>(matches_.size());
    const long long first = std::clamp<long long>(view_top / row_pitch - rows_around_view, 0, count);
    const long long last = std::clamp<long long>(view_bottom / row_pitch + 1 + rows_around_view, 0, count);

    for (auto it = shown_.begin(); it != shown_.end();) {
        const auto match = static_cast<long long>(it->first);
        if (match < first || match >= last) {
            it->second->widget->hide();
            spare_.push_back(it->second);
            it = shown_.erase(it);
        } else {
            ++it;
        }
    }
    for (long long match = first; match < last; ++match) {
        const auto index = static_cast<std::size_t>(match);
        if (shown_.count(index) != 0)
            continue;
        Row* row = take_row();
        assign(*row, index);
        shown_.emplace(index, row);
        row->widget->show();
    }
}

SearchResults::Row* SearchResults::take_row() {
    if (!spare_.empty()) {
        Row* row = spare_.back();
        spare_.pop_back();
        return row;
    }
    auto row = std::make_unique<Row>();
    Row* raw = row.get();
    rows_.push_back(std::move(row));

    raw->widget = new QWidget(this);
    raw->widget->setObjectName(QStringLiteral("searchRow"));
    raw->widget->setAttribute(Qt::WA_StyledBackground, true);
    auto* layout = new QHBoxLayout(raw->widget);
    layout->setContentsMargins(10, 0, 0, 0);
    layout->setSpacing(5);

    raw->label = new QLabel(raw->widget);
    raw->label->setObjectName(QStringLiteral("searchEntryLabel"));
    raw->label->setTextFormat(Qt::PlainText);
    raw->label->setSizePolicy(QSizePolicy::Ignored,
                              QSizePolicy::Preferred); // a long name is cut, not the buttons
    layout->addWidget(raw->label, 1);

    raw->subject = new QPushButton(raw->widget);
    raw->subject->setObjectName(QStringLiteral("searchSubjectButton"));
    raw->subject->setFixedSize(subject_button_width, row_height);
    raw->subject->setCursor(Qt::PointingHandCursor);
    layout->addWidget(raw->subject);

    auto* open = new QPushButton(QStringLiteral("Ouvrir"), raw->widget);
    open->setObjectName(QStringLiteral("openButton"));
    open->setFixedSize(open_button_width, row_height);
    open->setCursor(Qt::PointingHandCursor);
    layout->addWidget(open);

    // A row shows different files as the list scrolls: the buttons act on the one it shows when clicked.
    connect_guarded(open, &QPushButton::clicked, this, "opening a file",
                    [this, raw] { open_(files_.at(matches_.at(raw->match))); });
    connect_guarded(raw->subject, &QPushButton::clicked, this, "opening a subject",
                    [this, raw] { show_subject_(files_.at(matches_.at(raw->match))); });
    return raw;
}

void SearchResults::assign(Row& row, std::size_t match) {
    row.match = match;
    const FoundFile& file = files_[matches_[match]];
    row.label->setText(file.shown);
    QString subject = file.subject_shown;
    subject.replace(QLatin1Char('&'), QStringLiteral("&&")); // not a shortcut mark
    row.subject->setText(subject);
    row.subject->setToolTip(file.subject_shown);
    row.widget->setProperty("entryName", file.shown);
    row.widget->setProperty("subjectName", QString::fromStdString(file.subject));
    place(row);
}

void SearchResults::place(const Row& row) {
    const auto top = static_cast<long long>(row.match) * row_pitch + row_gap;
    row.widget->setGeometry(0, static_cast<int>(std::min<long long>(top, QWIDGETSIZE_MAX)), width(),
                            row_height);
}

} // namespace plumaro::workspace
