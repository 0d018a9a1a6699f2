/*
 * Stands in for the desktop in GUI tests: questions are answered at once from queues the test
 * filled, so nothing modal opens. The choosers and text questions log what they were offered, then
 * take the front answer of their queue; an empty queue adds a line to `unexpected` and answers as
 * if cancelled. Trash calls do real moves behind flags the test sets, and timers wait in a list
 * until advance_clock runs them.
 */
#include "tests/gui/support/scripted_platform.h"

#include <utility>

#include "app/qt_platform.h"

namespace plumaro::testing {

namespace {

// The queue must not be empty; callers check first. The value is copied before pop_front destroys
// its element. A queued nullopt means cancelled and is used up like any other answer.
std::optional<QString> take_front(std::deque<std::optional<QString>>& answers) {
    const bool chosen = answers.front().has_value();
    const QString value = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen)
        return std::nullopt;
    return value;
}

} // namespace

void ScriptedPlatform::record(const QString& kind, const QString& title, const QString& text) {
    // Stored before the hook runs, so last_dialog() called from the hook already gives this one.
    dialogs.push_back({kind, title, text});
    if (while_dialog_open)
        while_dialog_open(dialogs.back());
}

void ScriptedPlatform::show_information(QWidget*, const QString& title, const QString& text) {
    record(QStringLiteral("information"), title, text);
}

void ScriptedPlatform::show_error(QWidget*, const QString& title, const QString& text) {
    record(QStringLiteral("error"), title, text);
}

bool ScriptedPlatform::ask_yes_no(QWidget*, const QString& title, const QString& text) {
    record(QStringLiteral("question"), title, text);
    // Looked at only after record, so the hook can still queue the answer while the question is
    // open.
    if (yes_no_answers.empty()) {
        unexpected << QStringLiteral("question: ") + text;
        return false;
    }
    const bool answer = yes_no_answers.front();
    yes_no_answers.pop_front();
    return answer;
}

QStringList ScriptedPlatform::choose_files_to_open(QWidget*, const QString& start_folder) {
    file_chooser_folders << start_folder;
    if (!files_answers.empty()) {
        const std::optional<QStringList> answer = files_answers.front();
        files_answers.pop_front();
        return answer.value_or(QStringList());
    }
    if (file_answers.empty()) {
        unexpected << QStringLiteral("file chooser");
        return {};
    }
    const std::optional<QString> answer = take_front(file_answers);
    return answer ? QStringList{*answer} : QStringList();
}

std::optional<QString> ScriptedPlatform::choose_file_to_save(QWidget*, const QString&,
                                                             const QString& suggested, const QStringList&) {
    save_suggestions << suggested;
    if (save_answers.empty()) {
        unexpected << QStringLiteral("save-file chooser");
        return std::nullopt;
    }
    return take_front(save_answers);
}

std::optional<QString> ScriptedPlatform::choose_color(QWidget*, const QString& initial) {
    color_chooser_initials << initial;
    if (color_answers.empty()) {
        unexpected << QStringLiteral("colour chooser");
        return std::nullopt;
    }
    return take_front(color_answers);
}

std::optional<QString> ScriptedPlatform::ask_text(QWidget*, const QString& title, const QString& label,
                                                  const QString& initial, int selected) {
    text_initials << initial;
    text_selections.push_back(selected);
    if (text_answers.empty()) {
        unexpected << QStringLiteral("text question: ") + title + QStringLiteral(" / ") + label;
        return std::nullopt;
    }
    return take_front(text_answers);
}

bool ScriptedPlatform::open_with_default_application(const QString& path) {
    opened << path;
    return opening_works;
}

bool ScriptedPlatform::move_to_trash(const QString& path) {
    QString trashed_as;
    if (!trash_available || trash_refuses || !move_to_desktop_trash(path, &trashed_as))
        return false;
    trashed << path;
    trashed_as_.insert(path, trashed_as);
    return true;
}

bool ScriptedPlatform::restore_from_trash(const QString& original_path) {
    const auto found = trashed_as_.constFind(original_path);
    if (!restoring_works || found == trashed_as_.constEnd() ||
        !restore_from_desktop_trash(*found, original_path))
        return false;
    // Forgotten only once the restore has worked, so a failed one can be tried again.
    trashed_as_.remove(original_path);
    return true;
}

void ScriptedPlatform::start_timer(QObject* context, int milliseconds, std::function<void()> done) {
    timers_.push_back({clock_ms + milliseconds, context, std::move(done)});
}

// Searches the list anew for each timer because a callback may add more. From 0, advancing 6000
// runs a timer due at 3000; if that one starts another of 2000, it falls due at 5000 and runs in
// the same call, and the clock ends at 6000. Equal due times run in the order they were started.
void ScriptedPlatform::advance_clock(int milliseconds) {
    const std::int64_t until = clock_ms + milliseconds;
    for (;;) {
        auto next = timers_.end();
        for (auto timer = timers_.begin(); timer != timers_.end(); ++timer)
            if (timer->due <= until && (next == timers_.end() || timer->due < next->due))
                next = timer;
        if (next == timers_.end())
            break;
        clock_ms = next->due;
        // Moved out and erased before it runs, since done may add to timers_ and invalidate the
        // iterator. If the context was deleted meanwhile, the QPointer is null and the callback is
        // dropped.
        PendingTimer due = std::move(*next);
        timers_.erase(next);
        if (due.context)
            due.done();
    }
    clock_ms = until;
}

} // namespace plumaro::testing
