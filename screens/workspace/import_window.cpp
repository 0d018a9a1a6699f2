// Importing files: the desktop's file chooser (several files at once), then the window "Importer
// vers..." with a button per subject; a click copies the files into that subject's folder under one
// progress dialog. Dropped files and files handed over at launch come here too.
#include "app/Plumaro.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/diagnostic.h"
#include "app/failure_text.h"
#include "app/guard.h"
#include "app/platform.h"
#include "app/plumaro_private.h"
#include "app/window_fit.h"
#include "screens/workspace/workspace.h"

namespace plumaro {

namespace {

namespace fs = std::filesystem;

constexpr int progress_steps = 1000;
// The failure dialog names this many files at most, then says how many more there are.
constexpr qsizetype failures_listed = 15;

fs::path local_path(const QString& file) {
    return fs::path(QFile::encodeName(file).toStdString());
}

QString file_name_of(const QString& file) {
    return QFile::decodeName(local_path(file).filename().c_str());
}

// Why the file cannot be imported, told before copying so that the cause names the file picked and not
// the subject folder; nothing when it can be read.
std::optional<QString> source_problem(const fs::path& source) {
    struct stat status {};
    if (::stat(source.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Plumaro::tr("Le fichier n'existe plus.");
        if (errno == EACCES)
            return Plumaro::tr("Le fichier n'est pas lisible.");
        return failure_cause(errno);
    }
    if (S_ISDIR(status.st_mode))
        return Plumaro::tr("C'est un dossier : seuls des fichiers peuvent être importés.");
    if (!S_ISREG(status.st_mode))
        return Plumaro::tr("Ce n'est pas un fichier ordinaire.");
    const int descriptor = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return errno == EACCES || errno == EPERM ? Plumaro::tr("Le fichier n'est pas lisible.")
                                                 : failure_cause(errno);
    ::close(descriptor);
    return std::nullopt;
}

// The path with links resolved, or the path itself where it cannot be resolved.
fs::path real_path(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error);
    return error ? path : real;
}

bool lies_inside(const fs::path& path, const fs::path& container) {
    auto it = path.begin();
    for (const fs::path& part : container) {
        if (it == path.end() || *it != part)
            return false;
        ++it;
    }
    return it != path.end() && !it->empty();
}

std::uint64_t size_of(const fs::path& file) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

// One progress dialog for the whole import, shown once the import has run for the delay: the file being
// copied, and the bar for the bytes of all the files. One thread: events are handled between two chunks
// only while the dialog is up, and the dialog is modal, so no other action can start meanwhile.
class ImportProgress {
public:
    ImportProgress(QWidget* parent, QString subject, qsizetype file_count, std::uint64_t total_bytes)
        : parent_(parent), subject_(std::move(subject)), file_count_(file_count), total_bytes_(total_bytes) {
        clock_.start();
    }
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;
    ~ImportProgress() { delete dialog_.data(); }

    // False once the pupil has cancelled.
    bool update(qsizetype file_index, const QString& file_name, std::uint64_t bytes_done) {
        if (cancelled_)
            return false;
        if (!dialog_) {
            if (clock_.elapsed() < workspace::CopyTuning::progress_delay.count())
                return true;
        } else if (refreshed_.elapsed() < workspace::CopyTuning::progress_refresh.count()) {
            return true;
        }
        QString label = Plumaro::tr("Importation de « %1 » vers « %2 »…").arg(file_name, subject_);
        if (file_count_ > 1)
            label += Plumaro::tr("\nFichier %1 sur %2").arg(file_index + 1).arg(file_count_);
        if (!dialog_)
            open(label);
        if (label != dialog_->labelText())
            dialog_->setLabelText(label);
        const std::uint64_t step = total_bytes_ == 0
                                       ? progress_steps
                                       : std::min(bytes_done, total_bytes_) * progress_steps / total_bytes_;
        dialog_->setValue(static_cast<int>(step));
        QCoreApplication::processEvents();
        refreshed_.start();
        cancelled_ = !dialog_ || dialog_->wasCanceled();
        return !cancelled_;
    }

private:
    // Shown at once at its full size, with its first text: laid out only after being shown, it was
    // first drawn squeezed, its text cut.
    void open(const QString& label) {
        dialog_ = new QProgressDialog(label, Plumaro::tr("Annuler"), 0, progress_steps, parent_);
        dialog_->setObjectName(QStringLiteral("importProgress"));
        dialog_->setWindowTitle(Plumaro::tr("Importation"));
        dialog_->setWindowModality(Qt::ApplicationModal);
        dialog_->setMinimumDuration(0);
        dialog_->setAutoClose(false);
        dialog_->setAutoReset(false);
        // Esc closes the dialog as a rejection, which by itself would leave the work running unseen.
        QObject::connect(dialog_, &QDialog::rejected, dialog_, &QProgressDialog::cancel);
        dialog_->setMinimumWidth(420);
        dialog_->resize(dialog_->sizeHint().expandedTo(QSize(420, 0)));
        if (parent_ != nullptr)
            window_fit::centre_on(dialog_, parent_->window());
        auto* bar = dialog_->findChild<QProgressBar*>();
        if (bar != nullptr) {
            bar->setAccessibleName(Plumaro::tr("Progression de l'importation"));
            // The bar has the focus, so that a screen reader says what it measures and how far it is;
            // Tab reaches "Annuler", and Esc cancels from anywhere in the dialog.
            bar->setFocusPolicy(Qt::TabFocus);
        }
        dialog_->show();
        if (bar != nullptr)
            bar->setFocus();
    }

    QWidget* parent_;
    QString subject_;
    qsizetype file_count_;
    std::uint64_t total_bytes_;
    QElapsedTimer clock_;
    QElapsedTimer refreshed_;
    QPointer<QProgressDialog> dialog_;
    bool cancelled_ = false;
};

struct Failure {
    QString name;
    QString cause;
};

QString failure_text(const std::vector<Failure>& failures, qsizetype file_count, const QString& subject) {
    if (file_count == 1)
        return Plumaro::tr("Le fichier « %1 » n'a pas pu être importé dans « %2 ».\n%3")
            .arg(failures.front().name, subject, failures.front().cause);
    const auto failed = static_cast<qsizetype>(failures.size());
    QString text = failed == 1 ? Plumaro::tr("1 fichier sur %1 n'a pas pu être importé dans « %2 » :")
                                     .arg(file_count)
                                     .arg(subject)
                               : Plumaro::tr("%1 fichiers sur %2 n'ont pas pu être importés dans « %3 » :")
                                     .arg(failed)
                                     .arg(file_count)
                                     .arg(subject);
    for (qsizetype i = 0; i < std::min(failed, failures_listed); ++i)
        text +=
            Plumaro::tr("\n« %1 » : %2").arg(failures[std::size_t(i)].name, failures[std::size_t(i)].cause);
    if (failed > failures_listed)
        text += Plumaro::tr("\n… et %1 autres.").arg(failed - failures_listed);
    return text;
}

// The files that were imported, but whose folder could not be flushed afterwards.
QString unconfirmed_text(const std::vector<Failure>& unconfirmed, const QString& subject) {
    if (unconfirmed.size() == 1)
        return Plumaro::tr("« %1 » a été importé dans « %2 », mais le disque n'a pas confirmé son "
                           "enregistrement : il pourrait manquer après une coupure de courant.\n%3")
            .arg(unconfirmed.front().name, subject, unconfirmed.front().cause);
    QString text = Plumaro::tr("%1 fichiers ont été importés dans « %2 », mais le disque n'a pas confirmé "
                               "leur enregistrement : ils pourraient manquer après une coupure de courant.")
                       .arg(unconfirmed.size())
                       .arg(subject);
    for (std::size_t i = 0; i < std::min(unconfirmed.size(), std::size_t(failures_listed)); ++i)
        text += Plumaro::tr("\n« %1 » : %2").arg(unconfirmed[i].name, unconfirmed[i].cause);
    if (unconfirmed.size() > std::size_t(failures_listed))
        text += Plumaro::tr("\n… et %1 autres.").arg(unconfirmed.size() - std::size_t(failures_listed));
    return text;
}

// The files imported under another name, a file of theirs having appeared in the folder meanwhile.
QString renamed_text(const std::vector<Failure>& renamed, const QString& subject) {
    QString text;
    for (std::size_t i = 0; i < std::min(renamed.size(), std::size_t(failures_listed)); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += Plumaro::tr("« %1 » a été importé dans « %2 » sous le nom « %3 » : un autre fichier nommé "
                            "« %1 » y est apparu pendant l'importation, il a été gardé.")
                    .arg(renamed[i].name, subject, renamed[i].cause);
    }
    if (renamed.size() > std::size_t(failures_listed))
        text += Plumaro::tr("\n… et %1 autres.").arg(renamed.size() - std::size_t(failures_listed));
    return text;
}

// "Erreur" dialog when one of the files is a folder; true when it was shown (nothing is imported then).
bool refuse_folders(Plumaro& app, const QStringList& files) {
    for (const QString& file : files) {
        std::error_code error;
        if (fs::is_directory(local_path(file), error)) {
            QWidget* over = QApplication::activeWindow();
            app.platform().show_error(over != nullptr ? over : &app, Plumaro::tr("Erreur"),
                                      Plumaro::tr("« %1 » est un dossier : seuls des fichiers peuvent être "
                                                  "importés. Rien n'a été copié.")
                                          .arg(file_name_of(file)));
            return true;
        }
    }
    return false;
}

} // namespace

void Plumaro::import_file() {
    // The first chooser opens in the pupil's Documents folder, later ones where the last file came from
    // (never in Plumaro's own data, where only the pupil's own subject folders may be picked from).
    const QString documents = QFile::decodeName(base_path.parent_path().c_str());
    const fs::path last = local_path(d->last_import_folder);
    const bool last_usable =
        !d->last_import_folder.isEmpty() &&
        ((real_path(last) != real_path(base_path) && !lies_inside(real_path(last), real_path(base_path))) ||
         lies_inside(real_path(last), real_path(get_user_path(current_user.value()))));
    const QString start_folder = last_usable ? d->last_import_folder : documents;
    const QStringList chosen = platform().choose_files_to_open(this, start_folder);
    if (chosen.isEmpty())
        return;
    d->last_import_folder = QFileInfo(chosen.front()).absolutePath();
    open_import_window(chosen);
}

void Plumaro::open_import_window(const QStringList& files) {
    if (files.isEmpty() || refuse_folders(*this, files))
        return;
    // 250 × 400 and never taller than the screen; with more subjects than that holds, they scroll.
    QWidget* window = open_secondary_window("importWindow", tr("Importer vers..."), {250, 400},
                                            /*kept_above=*/false);
    if (const QScreen* screen = this->screen())
        window->resize(250, std::min(400, screen->availableGeometry().height()));
    auto* window_layout = new QVBoxLayout(window);
    window_layout->setContentsMargins(0, 0, 0, 0);
    window_layout->setSpacing(0);
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(QStringLiteral("importScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::NoFocus); // the buttons take the focus and are scrolled into view
    window_layout->addWidget(scroll);
    auto* buttons = new QWidget;
    buttons->setObjectName(QStringLiteral("importButtons"));
    auto* layout = new QVBoxLayout(buttons);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Files that another program named when it started Plumaro: the pupil sees where they come from
    // before anything is copied.
    if (std::exchange(d->files_from_launch, false)) {
        constexpr qsizetype origins_listed = 5;
        QString origin = files.size() == 1 ? tr("Fichier reçu au lancement de Plumaro :")
                                           : tr("Fichiers reçus au lancement de Plumaro :");
        for (qsizetype i = 0; i < std::min(files.size(), origins_listed); ++i)
            origin += QLatin1Char('\n') + files[i];
        if (files.size() > origins_listed)
            origin += tr("\n… et %1 autres.").arg(files.size() - origins_listed);
        auto* label = new QLabel(origin, buttons);
        label->setObjectName(QStringLiteral("importOrigin"));
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(label);
    }
    // What each button does, for screen readers: the file, or how many files, and the subject.
    const QString what = files.size() == 1
                             ? Plumaro::tr("« %1 »").arg(file_name_of(files.front()))
                             : Plumaro::tr("%n fichier(s)", nullptr, static_cast<int>(files.size()));
    QPushButton* first_button = nullptr;

    // The window belongs to the account that opened it: after a logout its buttons do nothing.
    const std::optional<std::string> owner = current_user;
    // What is still to import: after a failure or a cancel the window stays open for those files only.
    const auto remaining = std::make_shared<QStringList>(files);
    for (std::size_t idx = 0; idx < std::min(subjects_data.size(), store::most_shown_tiles); ++idx) {
        const std::string stored = subjects_data[idx].name;
        // A push button reads "&" as the mark of a keyboard shortcut: doubled, it shows as itself
        // ("Physique & Chimie").
        QString label = display_name(stored);
        label.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto* button = new QPushButton(label, buttons);
        button->setObjectName(QStringLiteral("importTarget_%1").arg(idx));
        button->setProperty("storedName", QString::fromStdString(stored));
        button->setFixedHeight(32);
        button->setCursor(Qt::PointingHandCursor);
        button->setAccessibleDescription(tr("Importer %1 vers « %2 »").arg(what, display_name(stored)));
        if (first_button == nullptr)
            first_button = button;
        layout->addSpacing(2);
        layout->addWidget(button);
        layout->addSpacing(2);
        connect_guarded(button, &QPushButton::clicked, window, "importing files",
                        [this, window, stored, remaining, owner] {
                            if (current_user != owner)
                                return;
                            *remaining = import_files(stored, *remaining, window);
                            if (remaining->isEmpty())
                                window->close();
                        });
    }
    layout->addStretch(1);
    scroll->setWidget(buttons);
    window->show();
    if (first_button != nullptr)
        first_button->setFocus();
    window->raise();
    window->activateWindow();
}

QStringList Plumaro::import_files(const std::string& stored_name, const QStringList& files, QWidget* over) {
    return import_files_into(stored_name, {}, files, over);
}

QStringList Plumaro::import_files_into(const std::string& stored_name, const std::filesystem::path& sub,
                                       const QStringList& files, QWidget* over) {
    if (files.isEmpty() || refuse_folders(*this, files))
        return files;
    const QString subject = workspace::chapter_title(*this, stored_name, sub);
    // A file of the data folder is imported only from the pupil's own account: never one of another
    // account's files, nor the account table.
    const fs::path data_folder = real_path(base_path);
    const fs::path own_folder = real_path(get_user_path(current_user.value()));
    const auto outside_own_account = [&](const fs::path& source) -> std::optional<QString> {
        const fs::path real = real_path(source);
        if (!lies_inside(real, data_folder) || lies_inside(real, own_folder))
            return std::nullopt;
        const fs::path first = *fs::relative(real, data_folder).begin();
        if (first.native().starts_with("user_"))
            return tr("Ce fichier se trouve dans le dossier d'un autre compte : il ne peut pas être "
                      "importé.");
        return tr("Ce fichier fait partie des données de Plumaro : il ne peut pas être importé.");
    };

    // A subject whose folder cannot be used (normally made at login; made again when removed since, never
    // reached through a link out) fails every file with the same cause.
    std::optional<QString> folder_problem;
    std::optional<workspace::SubjectPlace> place;
    try {
        place = workspace::open_chapter_folder(*this, stored_name, sub, /*create_subject=*/true);
    } catch (const std::exception& failure) {
        diagnostic("cannot open the subject folder: ", failure.what());
        const auto* system = dynamic_cast<const std::system_error*>(&failure);
        folder_problem = system != nullptr && system->code().value() == ELOOP
                             ? tr("Le dossier de cette matière mène hors de votre dossier personnel.")
                             : failure_cause(failure);
    }

    // The same file dropped or handed over twice is imported once.
    QStringList unique;
    for (const QString& file : files)
        if (!unique.contains(file))
            unique << file;

    QStringList not_imported;
    std::vector<Failure> failures;
    std::vector<Failure> unconfirmed; // imported, but the disk did not confirm it
    std::vector<Failure> renamed;     // imported under another name: the cause is that name
    {
        std::uint64_t total_bytes = 0;
        for (const QString& file : unique)
            total_bytes += size_of(local_path(file));
        ImportProgress progress(over != nullptr ? over : this, subject, unique.size(), total_bytes);
        std::set<fs::path> names_taken; // two files of one name would replace one another
        std::uint64_t bytes_done = 0;
        for (qsizetype index = 0; index < unique.size(); ++index) {
            const QString& file = unique[index];
            const fs::path source = local_path(file);
            const QString name = file_name_of(file);
            if (!progress.update(index, name, bytes_done)) {
                not_imported += unique.mid(index);
                break;
            }
            const auto fail = [&](const QString& cause) {
                failures.push_back({name, cause});
                not_imported << file;
            };
            const fs::path file_name = source.filename();
            std::error_code error;
            if (folder_problem) {
                fail(*folder_problem);
            } else if (const std::optional<QString> problem = source_problem(source)) {
                fail(*problem);
            } else if (const std::optional<QString> elsewhere = outside_own_account(source)) {
                fail(*elsewhere);
            } else if (!names_taken.insert(file_name).second) {
                fail(tr("Un autre fichier de ce nom fait partie de la même importation."));
            } else if (struct stat existing{}; ::fstatat(place->folder.descriptor(), file_name.c_str(),
                                                         &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
                                               S_ISDIR(existing.st_mode)) {
                fail(tr("Un dossier de ce nom est déjà dans la matière."));
            } else {
                const std::uint64_t before = bytes_done;
                workspace::CopyResult result;
                try {
                    result = workspace::copy_file_replacing(
                        source, place->user, place->folder, file_name,
                        [&](std::uint64_t copied, std::uint64_t) {
                            return progress.update(index, name, before + copied);
                        },
                        workspace::trash_of(*this, tr("Remplacer"), [name, subject](const fs::path&) {
                            return tr("« %1 » est déjà dans « %2 » et ne peut pas être mis à la "
                                      "corbeille.\nVoulez-vous le remplacer définitivement ? L'ancien "
                                      "fichier ne pourra pas être récupéré.")
                                .arg(name, subject);
                        }));
                } catch (const workspace::SourceChanged& failure) {
                    diagnostic("importing a file failed: ", failure.what());
                    fail(tr("Le fichier a changé pendant sa copie (un autre programme l'écrit "
                            "peut-être encore) : il n'a pas été importé. Réessayez quand il ne "
                            "change plus."));
                    continue;
                } catch (const std::exception& failure) {
                    diagnostic("importing a file failed: ", failure.what());
                    fail(failure_cause(failure));
                    continue;
                }
                if (result.outcome == workspace::CopyOutcome::cancelled) {
                    not_imported += unique.mid(index); // the partial copy went with its temporary file
                    break;
                }
                if (result.outcome == workspace::CopyOutcome::kept_existing) {
                    not_imported << file; // the pupil chose to keep the file there: it stays to import
                    continue;
                }
                if (result.name != file_name)
                    renamed.push_back({name, QFile::decodeName(result.name.c_str())});
                if (result.unconfirmed != 0)
                    unconfirmed.push_back({name, failure_cause(result.unconfirmed)});
                bytes_done += size_of(source);
            }
        }
    } // the progress dialog closes before the failures are told

    if (!failures.empty())
        platform().show_error(dialog_parent(), tr("Erreur"), failure_text(failures, unique.size(), subject));
    if (!unconfirmed.empty())
        platform().show_error(dialog_parent(), tr("Erreur"), unconfirmed_text(unconfirmed, subject));
    if (!renamed.empty())
        platform().show_information(dialog_parent(), tr("Info"), renamed_text(renamed, subject));
    return not_imported;
}

void Plumaro::receive_files(const QStringList& paths) {
    // A name relative to the folder the program was started in stays right once that folder changes.
    for (const QString& path : paths)
        if (!path.isEmpty())
            d->pending_files << QFileInfo(path).absoluteFilePath();
    offer_pending_files();
}

void Plumaro::offer_pending_files() {
    if (!current_user || d->pending_files.isEmpty())
        return;
    d->files_from_launch = true;
    open_import_window(std::exchange(d->pending_files, {}));
}

} // namespace plumaro
