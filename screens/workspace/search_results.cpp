/*
 * Lists search results as recycled rows, each with a label and two buttons, over a file list fixed
 * at construction. A search only replaces matches_, a list of indices into files_, so no file
 * entry is copied or moved while the user types. The base class asks for widgets through make_row
 * and has them filled through assign. Both assign and the click handlers go from a row's position
 * to matches_, then to files_, so these three must stay in step.
 */
#include "screens/workspace/search_results.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/guard.h"
#include "app/theme.h"

namespace plumaro::workspace {

namespace {

constexpr int subject_button_width = 140;
constexpr int open_button_width = 80;

// The selectors match the object names set in make_row, so renaming one there silently drops its
// style. The seven arguments fill %1 to %7 in order, whatever order the marks have in the text:
// %7, the last argument, is the text colour of the open button.
QString results_style() {
    const QString neutral = QString::fromLatin1(theme::neutral);
    // One style sheet for every row: parsing one per row would cost more than the row itself.
    return QStringLiteral(
               "#searchRow { background-color: %1; }"
               "#searchEntryLabel { background: transparent; }"
               "QPushButton#openButton { background-color: %2; color: %7; border: none; border-radius: 0px; }"
               "QPushButton#openButton:hover, QPushButton#openButton:pressed { background-color: %3; color: "
               "%6; }"
               "QPushButton#searchSubjectButton { background-color: %4; color: %6; border: none;"
               " border-radius: 0px; padding: 0px 6px; }"
               "QPushButton#searchSubjectButton:hover, QPushButton#searchSubjectButton:pressed {"
               " background-color: %5; }")
        .arg(QString::fromLatin1(theme::list_row), QString::fromLatin1(theme::theme_button),
             QString::fromLatin1(theme::theme_button_hover), neutral, theme::hover_shade(neutral),
             QString::fromLatin1(theme::text), theme::text_on(QString::fromLatin1(theme::theme_button)));
}

} // namespace

// matches_ starts empty, so no row appears before the first show_matches.
SearchResults::SearchResults(QScrollArea* scroll, std::vector<FoundFile> files, Action open,
                             Action show_subject, QWidget* parent)
    : RecycledRows(scroll, parent), files_(std::move(files)), open_(std::move(open)),
      show_subject_(std::move(show_subject)) {
    setObjectName(QStringLiteral("searchResults"));
    setStyleSheet(results_style());
}

// Each value must be a valid index into files_, since assign reads without a bounds check. With
// matches {4, 9} the list has two rows, and position 1 shows files_[9]. matches_ is replaced
// before the rows are counted and filled, because both read it.
void SearchResults::show_matches(std::vector<std::size_t> matches) {
    matches_ = std::move(matches);
    set_row_count(matches_.size());
    // Back to the top before the rows are chosen, so that a new search shows its first matches and
    // not those at the former scroll offset.
    scroll_area()->verticalScrollBar()->setValue(0);
    show_rows_in_view();
}

// Builds the controls without any file's text, which assign supplies. The handlers keep the raw
// pointer: handing over the unique_ptr does not move the row itself, so its address stays good.
std::unique_ptr<RecycledRows::Row> SearchResults::make_row() {
    auto row = std::make_unique<ResultRow>();
    ResultRow* raw = row.get();

    // Must come first: it creates raw->widget, the parent of both buttons, and sets the label.
    QHBoxLayout* layout = begin_row(*raw, "searchRow", raw->label, "searchEntryLabel");

    raw->subject = new QPushButton(raw->widget);
    raw->subject->setObjectName(QStringLiteral("searchSubjectButton"));
    raw->subject->setFixedSize(subject_button_width, row_height);
    raw->subject->setCursor(Qt::PointingHandCursor);
    layout->addWidget(raw->subject);

    auto* open = new QPushButton(QCoreApplication::translate("plumaro::Plumaro", "Ouvrir"), raw->widget);
    open->setObjectName(QStringLiteral("openButton"));
    open->setFixedSize(open_button_width, row_height);
    open->setCursor(Qt::PointingHandCursor);
    layout->addWidget(open);

    // A row shows different files as the list scrolls: the buttons act on the one it shows when clicked.
    connect_guarded(open, &QPushButton::clicked, this, "opening a file",
                    [this, raw] { open_(files_.at(matches_.at(raw->position))); });
    // The position is read at the click, not captured here, and at() throws if it no longer lies
    // within the matches.
    connect_guarded(raw->subject, &QPushButton::clicked, this, "opening a subject",
                    [this, raw] { show_subject_(files_.at(matches_.at(raw->position))); });
    return row;
}

// The cast holds because make_row creates only ResultRow objects. A recycled row still carries its
// former file's details, so everything that depends on the file has to be set again here.
void SearchResults::assign(Row& shown) {
    auto& row = static_cast<ResultRow&>(shown);
    const FoundFile& file = files_[matches_[row.position]];
    row.label->setText(file.shown);
    // Only this copy gets doubled ampersands: "Arts & Lettres" becomes "Arts && Lettres", which
    // the button draws with a single one. The tooltip and spoken names use the unchanged text.
    QString subject = file.subject_shown;
    subject.replace(QLatin1Char('&'), QStringLiteral("&&")); // not a shortcut mark
    row.subject->setText(subject);
    // The button has a fixed width, so a long sub-folder path may not fit; the tooltip gives it
    // whole.
    row.subject->setToolTip(file.subject_shown);
    row.widget->setProperty("entryName", file.shown);
    row.widget->setProperty("subjectName", QString::fromStdString(file.subject));
    // Spoken names: each button says which file or subject it opens.
    if (auto* open = row.widget->findChild<QPushButton*>(QStringLiteral("openButton")))
        open->setAccessibleName(QCoreApplication::translate("plumaro::Plumaro", "Ouvrir « %1 » dans %2")
                                    .arg(file.shown, file.subject_shown));
    row.subject->setAccessibleName(
        QCoreApplication::translate("plumaro::Plumaro", "Ouvrir la matière %1").arg(file.subject_shown));
}

} // namespace plumaro::workspace
