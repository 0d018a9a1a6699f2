#pragma once
// A platform for tests: message boxes are recorded instead of shown, and the answers of yes/no
// questions and of the file and colour choosers are queued in advance. A question asked with no
// answer queued is recorded in `unexpected` (and answered no / cancelled), so a test never hangs on
// a modal dialog and fails instead.

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include <cstdint>

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTime>

#include "app/platform.h"

namespace plumaro::testing {

struct ShownDialog {
    QString kind; // "information", "error" or "question"
    QString title;
    QString text;
};

class ScriptedPlatform final : public Platform {
public:
    std::vector<ShownDialog> dialogs;
    std::deque<bool> yes_no_answers;
    // Answers of the file chooser: several files each, or nothing (cancelled)...
    std::deque<std::optional<QStringList>> files_answers;
    // ...or one file each, taken once `files_answers` is empty.
    std::deque<std::optional<QString>> file_answers;
    std::deque<std::optional<QString>> color_answers;
    std::deque<std::optional<QString>> save_answers; // paths answered by the save-file chooser
    QStringList save_suggestions;                    // what the save-file chooser proposed
    QStringList opened;
    QStringList file_chooser_folders;   // the folder each file chooser opened in
    QStringList color_chooser_initials; // the colour each colour chooser started at
    bool opening_works = true;          // false: the desktop finds no application for any file
    // The trash is the real one (the application's own, move_to_desktop_trash) under the test home's
    // XDG_DATA_HOME; false: none.
    bool trash_available = true;
    // The trash is there but takes nothing, as one on another file system than the subject folders.
    bool trash_refuses = false;
    QStringList trashed;
    // Answers of one-line text questions ("Renommer", "Nouveau dossier"), and what each one started with.
    std::deque<std::optional<QString>> text_answers;
    QStringList text_initials;
    std::vector<int> text_selections;
    QStringList unexpected;
    QDate date{2026, 3, 5};
    // Called while a message box is "open", before it is closed (to look at the screen behind it).
    std::function<void(const ShownDialog&)> while_dialog_open;

    void show_information(QWidget* parent, const QString& title, const QString& text) override;
    void show_error(QWidget* parent, const QString& title, const QString& text) override;
    bool ask_yes_no(QWidget* parent, const QString& title, const QString& text) override;
    QStringList choose_files_to_open(QWidget* parent, const QString& start_folder) override;
    std::optional<QString> choose_file_to_save(QWidget* parent, const QString& title,
                                               const QString& suggested, const QStringList& filters) override;
    std::optional<QString> choose_color(QWidget* parent, const QString& initial) override;
    bool open_with_default_application(const QString& path) override;
    bool has_trash() override { return trash_available; }
    bool move_to_trash(const QString& path) override;
    bool restore_from_trash(const QString& original_path) override;
    std::optional<QString> ask_text(QWidget* parent, const QString& title, const QString& label,
                                    const QString& initial, int selected) override;
    QDate today() override { return date; }
    // The scripted clock: `date` at this time of day.
    QTime time{12, 0};
    QDateTime now() override { return QDateTime(date, time); }
    // Desktop notifications sent (summary, body); with `notifications_available` false there is no
    // notification service.
    struct Notification {
        QString summary;
        QString body;
    };
    std::vector<Notification> notifications;
    bool notifications_available = true;
    bool notify(const QString& summary, const QString& body) override {
        if (!notifications_available)
            return false;
        notifications.push_back({summary, body});
        return true;
    }

    // Timers run on a clock of their own, moved on by advance_clock: a test waits ten seconds at once.
    void start_timer(QObject* context, int milliseconds, std::function<void()> done) override;
    // Moves the clock on, running the timers that fall due, in order.
    void advance_clock(int milliseconds);
    std::int64_t clock_ms = 0;
    bool restoring_works = true; // false: the trash no longer holds what was sent there

    // The last dialog shown, or an empty one.
    ShownDialog last_dialog() const { return dialogs.empty() ? ShownDialog{} : dialogs.back(); }
    void clear() { dialogs.clear(); }

private:
    struct PendingTimer {
        std::int64_t due = 0;
        QPointer<QObject> context;
        std::function<void()> done;
    };
    std::vector<PendingTimer> timers_;
    QHash<QString, QString> trashed_as_;
    void record(const QString& kind, const QString& title, const QString& text);
};

} // namespace plumaro::testing
