// Importing a file: the desktop's file chooser, then the window "Importer vers..." with a button per
// subject; a click copies the file into that subject's folder.
#include "Plumaro.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "guard.h"
#include "workspace.h"

namespace plumaro {

namespace {

constexpr int progress_steps = 1000;

} // namespace

void Plumaro::import_file() {
    const std::optional<QString> chosen = platform().choose_file_to_open(this);
    if (!chosen)
        return;

    QWidget* window = open_secondary_window("importWindow", QStringLiteral("Importer vers..."), {250, 400},
                                            /*kept_above=*/false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The window belongs to the account that opened it: after a logout its buttons do nothing.
    const std::optional<std::string> owner = current_user;
    const QString source = *chosen;
    for (std::size_t idx = 0; idx < subjects_data.size(); ++idx) {
        const std::string stored = subjects_data[idx].name;
        // A push button reads "&" as the mark of a keyboard shortcut: doubled, it shows as itself
        // ("Physique & Chimie").
        QString label = display_name(stored);
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* button = new QPushButton(label, window);
        button->setObjectName(QStringLiteral("importTarget_%1").arg(idx));
        button->setProperty("storedName", QString::fromStdString(stored));
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        layout->addSpacing(2);
        layout->addWidget(button);
        layout->addSpacing(2);
        connect_guarded(button, &QPushButton::clicked, window, "importing a file",
                        [this, window, stored, source, owner] {
                            if (current_user != owner)
                                return;
                            if (workspace::copy_into_subject(*this, stored, source, window))
                                window->close();
                        });
    }
    layout->addStretch(1);
    window->show();
}

} // namespace plumaro

namespace plumaro::workspace {

bool copy_into_subject(Plumaro& app, const std::string& stored_name, const QString& source,
                       QWidget* import_window) {
    const std::filesystem::path source_path(QFile::encodeName(source).toStdString());
    const std::filesystem::path file_name = source_path.filename();
    if (file_name.empty() || file_name == "." || file_name == "..")
        throw std::runtime_error("no file to import in " + source_path.string());
    // Normally made at login; made again when removed since. Never reached through a link out.
    const SubjectPlace place = open_subject_folder(app, stored_name, /*create=*/true);

    // One thread: the copy runs in chunks, and once it has taken long enough to be noticed a modal
    // progress dialog shows how far it is and lets the pupil cancel between two chunks.
    QElapsedTimer clock;
    clock.start();
    QPointer<QProgressDialog> progress;
    const auto show_progress = [&](std::uint64_t copied, std::uint64_t total) {
        if (!progress) {
            if (clock.elapsed() < CopyTuning::progress_delay.count())
                return true;
            progress =
                new QProgressDialog(QStringLiteral("Importation de « %1 » vers « %2 »…")
                                        .arg(QFile::decodeName(file_name.c_str()), app.display_name(stored_name)),
                                    QStringLiteral("Annuler"), 0, progress_steps,
                                    import_window != nullptr ? import_window : &app);
            progress->setObjectName(QStringLiteral("importProgress"));
            progress->setWindowTitle(QStringLiteral("Importation"));
            progress->setWindowModality(Qt::ApplicationModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            progress->show();
        }
        const std::uint64_t done =
            total == 0 ? progress_steps : std::min<std::uint64_t>(copied, total) * progress_steps / total;
        progress->setValue(static_cast<int>(done));
        QCoreApplication::processEvents();
        return progress && !progress->wasCanceled();
    };

    CopyOutcome outcome = CopyOutcome::cancelled;
    try {
        outcome = copy_file_replacing(source_path, place.user, place.folder, file_name, show_progress,
                                      trash_of(app));
    } catch (...) {
        delete progress.data();
        throw;
    }
    delete progress.data();
    return outcome == CopyOutcome::copied;
}

} // namespace plumaro::workspace
