#pragma once
// Helpers shared by the workspace tests: a logged-in pupil on the dashboard, and short ways to reach the
// tiles, the rows of a subject screen and the secondary windows.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "store/records.h"
#include "store/user_files.h"
#include "tests/gui/support/fixture.h"

namespace plumaro::testing {

inline const std::string pupil = "zoe";

// A home with the account "zoe" (tutorial done); `tiles`, when given, are written to its config.json.
inline void prepare_pupil(TestHome& home, const std::vector<store::SubjectTile>* tiles = nullptr) {
    home.add_account(pupil, "secret");
    if (tiles != nullptr)
        store::write_user_config(home.user_dir(pupil), *tiles);
}

// Widgets added to a shown screen are shown, and laid out, once the event loop has run.
inline void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Started, in `language`, and logged in: the dashboard is shown.
inline std::unique_ptr<Plumaro> start_on_dashboard(TestHome& home,
                                                   const QString& language = QStringLiteral("Français")) {
    auto window = home.start();
    if (language != window->current_lang)
        window->change_lang(language);
    log_in(*window, QString::fromStdString(pupil), QStringLiteral("secret"));
    settle();
    return window;
}

// Tiles are flat buttons that paint themselves (QAbstractButton); "tileColor" holds their colour.
inline QAbstractButton* tile_button(Plumaro& window, std::size_t idx) {
    return find<QAbstractButton>(&window, QStringLiteral("tileButton_%1").arg(idx));
}

// The colour a widget is painted with, read where its text does not reach (one pixel in from its corner).
inline QString painted_colour(QWidget* widget) {
    settle();
    return widget->grab().toImage().pixelColor(1, 1).name();
}

inline QWidget* secondary_window(Plumaro& window, const char* name) {
    return window.findChild<QWidget*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}

// The rows of the subject screen that are on show, top to bottom.
inline std::vector<QWidget*> shown_rows(Plumaro& window) {
    settle();
    std::vector<QWidget*> rows;
    for (QWidget* row : window.findChildren<QWidget*>(QStringLiteral("entryRow")))
        if (row->isVisible())
            rows.push_back(row);
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    return rows;
}

inline QStringList shown_names(Plumaro& window) {
    QStringList names;
    for (QWidget* row : shown_rows(window))
        names << row->findChild<QLabel*>(QStringLiteral("entryLabel"))->text();
    return names;
}

inline QWidget* row_of(Plumaro& window, const QString& name) {
    for (QWidget* row : shown_rows(window))
        if (row->property("entryName").toString() == name)
            return row;
    return nullptr;
}

inline void click_in_row(Plumaro& window, const QString& name, const char* button) {
    QWidget* row = row_of(window, name);
    if (row == nullptr) {
        qWarning("no row for %s", qPrintable(name));
        return;
    }
    click(row->findChild<QPushButton*>(QString::fromLatin1(button)));
}

inline QString heading_text(Plumaro& window) {
    auto* heading = window.findChild<QLabel*>(QStringLiteral("subjectHeading"));
    return heading != nullptr ? heading->text() : QString();
}

// Picks `file` in the (scripted) chooser from the dashboard's import button; the import window is then open.
inline QWidget* open_import_window(TestHome& home, Plumaro& window, const std::filesystem::path& file) {
    home.platform.file_answers.push_back(QString::fromStdString(file.string()));
    click(find<QPushButton>(&window, QStringLiteral("importButton")));
    return secondary_window(window, "importWindow");
}

inline std::size_t index_of(const std::vector<store::SubjectTile>& tiles, const std::string& name) {
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].name == name)
            return i;
    return tiles.size();
}

// Imports `file` into the subject with that stored name through the import window.
inline void import_into(TestHome& home, Plumaro& window, const std::filesystem::path& file,
                        const std::string& subject) {
    QWidget* import = open_import_window(home, window, file);
    if (import == nullptr)
        fail_test(QStringLiteral("the import window did not open"));
    click(find<QPushButton>(import,
                            QStringLiteral("importTarget_%1").arg(index_of(window.subjects_data, subject))));
}

inline std::vector<std::string> folder_entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace plumaro::testing
