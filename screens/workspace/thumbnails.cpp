/*
 * Finds, makes and caches small previews of image and PDF files, and hands them to a list without
 * blocking its thread. A request goes from ThumbnailLoader to a worker in a small shared pool,
 * which looks in the on-disk cache first, renders the file only on a miss and writes the result
 * back. The preview then returns through the application's event loop, so nothing arrives unless
 * that loop runs. Loader and workers share one State by shared_ptr, which lets a running task
 * outlive the loader that queued it.
 */
#include "screens/workspace/thumbnails.h"

#include <cerrno>
#include <exception>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <QUrl>

#include "app/diagnostic.h"
#include "app/program_modules.h"
#include "screens/workspace/pdf_module.h"

namespace plumaro::workspace {

namespace {

constexpr int normal_size = 128;

// Two workers at most: previews come quickly enough, and the window's thread keeps a core of its own.
QThreadPool& preview_pool() {
    // Made on first use and owned by the application object, which therefore has to exist before
    // the first request.
    static QThreadPool* pool = [] {
        auto* made = new QThreadPool(QCoreApplication::instance());
        // One core gives max(1, min(2, 0)) = 1 worker, two cores give 1, and eight give 2.
        made->setMaxThreadCount(std::max(1, std::min(2, QThread::idealThreadCount() - 1)));
        return made;
    }();
    return *pool;
}

// Both texts must agree: the URI ties the preview to this path, and the time makes a preview of an
// earlier content count as a miss. store_thumbnail writes the same two keys in the same form.
bool matches(const QImage& image, const QByteArray& uri, std::int64_t modified) {
    return !image.isNull() && image.text(QStringLiteral("Thumb::URI")).toUtf8() == uri &&
           image.text(QStringLiteral("Thumb::MTime")) == QString::number(modified);
}

} // namespace

PreviewKind preview_kind(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The distance counts the dot itself, so 5 admits extensions of up to four letters:
    // "photo.jpeg" has size 10 and its dot at 5, which passes.
    if (dot < 0 || name.size() - dot > 5)
        return PreviewKind::none;
    const QString suffix = name.mid(dot + 1).toLower();
    if (suffix == QLatin1String("pdf"))
        return PreviewKind::pdf;
    static const QSet<QString> images = {QStringLiteral("png"),  QStringLiteral("jpg"),
                                         QStringLiteral("jpeg"), QStringLiteral("gif"),
                                         QStringLiteral("bmp"),  QStringLiteral("webp")};
    return images.contains(suffix) ? PreviewKind::image : PreviewKind::none;
}

QString thumbnail_cache_folder() {
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache))
        return cache + QStringLiteral("/thumbnails");
    return QDir::homePath() + QStringLiteral("/.cache/thumbnails");
}

QByteArray thumbnail_uri(const QString& path) {
    return QUrl::fromLocalFile(path).toEncoded();
}

QString thumbnail_file_name(const QString& path) {
    return QString::fromLatin1(
               QCryptographicHash::hash(thumbnail_uri(path), QCryptographicHash::Md5).toHex()) +
           QStringLiteral(".png");
}

QImage cached_thumbnail(const QString& cache_folder, const QString& path, std::int64_t modified) {
    const QByteArray uri = thumbnail_uri(path);
    const QString name = thumbnail_file_name(path);
    // An image from "large" may exceed 128 pixels and is returned as it is;
    // ThumbnailLoader::request shrinks it afterwards.
    for (const char* size : {"normal", "large"}) {
        QImage image(cache_folder + QLatin1Char('/') + QLatin1String(size) + QLatin1Char('/') + name, "png");
        if (matches(image, uri, modified))
            return image;
    }
    return {};
}

namespace {

// A PDF bigger than this is shown with its icon: its first page is not worth reading it whole.
constexpr qint64 largest_pdf = 64 * 1024 * 1024;

// The file itself, opened without following a link: a link put in its place since the listing is not
// read, wherever it leads.
bool open_plain_file(const QString& path, QFile& file) {
    // O_NONBLOCK keeps the open from hanging on a named pipe that has no writer.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status {};
    // Checked on the open descriptor, not on the path, so what is tested is exactly what will be
    // read. Folders, pipes and devices are turned away here.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return false;
    }
    return file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

} // namespace

const PdfPagesModule& pdf_pages_module() {
    // Looked up once, on the first PDF. If that throws, the static stays uninitialised and the
    // next call tries again; make_thumbnail catches the exception.
    static const PdfPagesModule& module =
        program_module<PdfPagesModule>("libplumaro_pdf_pages.so", pdf_pages_entry);
    return module;
}

QImage make_thumbnail(const QString& path, PreviewKind kind) {
    QFile file;
    if (kind == PreviewKind::none || !open_plain_file(path, file))
        return {};
    if (kind == PreviewKind::image) {
        QImageReader reader(&file);
        reader.setAutoTransform(true);
        QSize size = reader.size();
        // Asking for the small size before reading lets the decoder avoid producing the full
        // picture: 4000 x 3000 becomes 128 x 96. The limit is a square, so a later rotation by
        // setAutoTransform cannot break it. Smaller images are never enlarged.
        if (size.isValid() && (size.width() > normal_size || size.height() > normal_size))
            reader.setScaledSize(size.scaled(normal_size, normal_size, Qt::KeepAspectRatio));
        QImage image = reader.read();
        // Catches images whose size the reader could not tell in advance, and which were therefore
        // read in full.
        if (!image.isNull() && (image.width() > normal_size || image.height() > normal_size))
            image = image.scaled(normal_size, normal_size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return image;
    }
    if (file.size() > largest_pdf)
        return {};
    QImage image;
    try {
        image = pdf_pages_module().first_page(file.readAll(), normal_size);
    } catch (const std::exception& error) {
        // Without the module a PDF has no preview, as one that cannot be read; said once.
        static const bool said = (diagnostic(error.what()), true);
        (void)said;
        return {};
    }
    if (image.isNull())
        return {};
    // Pages are drawn on white, as paper: a transparent page would vanish on the dark rows.
    QImage paper(image.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    QPainter painter(&paper);
    painter.drawImage(0, 0, image);
    // The returned image is handed over before the locals are destroyed, so painting has to end
    // first.
    painter.end();
    return paper;
}

bool store_thumbnail(const QString& cache_folder, const QString& path, std::int64_t modified, QImage image) {
    if (image.isNull())
        return false;
    // Previews of the cache's own files are never made (they would feed on themselves).
    if (path.startsWith(cache_folder + QLatin1Char('/')))
        return false;
    const QString folder = cache_folder + QStringLiteral("/normal");
    if (!QDir().mkpath(folder))
        return false;
    ::chmod(QFile::encodeName(cache_folder).constData(), 0700);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The image was taken by value, so these texts do not appear in the caller's copy.
    image.setText(QStringLiteral("Thumb::URI"), QString::fromUtf8(thumbnail_uri(path)));
    image.setText(QStringLiteral("Thumb::MTime"), QString::number(modified));
    const QFileInfo info(path);
    image.setText(QStringLiteral("Thumb::Size"), QString::number(info.size()));
    image.setText(QStringLiteral("Software"), QStringLiteral("Plumaro"));

    // Written whole under a name of its own, then renamed: a reader never sees half a preview.
    const QString target = folder + QLatin1Char('/') + thumbnail_file_name(path);
    // Process and thread numbers keep two programs, or two workers, from writing the same
    // temporary file. It lies beside the target because a rename replaces a file in one step only
    // within one file system.
    const QString temporary = target + QStringLiteral(".plumaro-%1-%2.tmp")
                                           .arg(QCoreApplication::applicationPid())
                                           .arg(reinterpret_cast<quintptr>(QThread::currentThreadId()));
    const QByteArray temporary_name = QFile::encodeName(temporary);
    const int descriptor =
        ::open(temporary_name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    QFile file;
    bool written = file.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    if (written) {
        QImageWriter writer(&file, "png");
        written = writer.write(image);
        file.flush();
        file.close();
    } else {
        ::close(descriptor);
    }
    if (!written || ::rename(temporary_name.constData(), QFile::encodeName(target).constData()) != 0) {
        ::unlink(temporary_name.constData());
        return false;
    }
    return true;
}

// Workers read only `gone`; the other fields belong to the window's thread and have no lock.
// Whatever else a task needs is copied into it when it is queued.
struct ThumbnailLoader::State {
    Ready ready;                   // window's thread only
    std::atomic<bool> gone{false}; // read by the workers
    QString cache = thumbnail_cache_folder();
    QHash<QString, QImage> images;
    QSet<QString> asked;
    // Tasks queued whose delivery has not yet run, including those that end without a preview.
    int pending = 0;
    int priority = 0;
    int kept_size = normal_size;
};

ThumbnailLoader::ThumbnailLoader(Ready ready, int kept_size) : state_(std::make_shared<State>()) {
    state_->ready = std::move(ready);
    state_->kept_size = kept_size;
}

ThumbnailLoader::~ThumbnailLoader() {
    // Tasks that have not started skip their work, while one already rendering finishes. Clearing
    // `ready` silences deliveries already waiting in the event loop.
    state_->gone = true;
    state_->ready = nullptr;
}

// A path is taken once in the loader's life, so a second request is ignored even with another
// `modified`. The rising priority makes the pool take the latest request first.
void ThumbnailLoader::request(const QString& path, std::int64_t modified, PreviewKind kind) {
    if (kind == PreviewKind::none || state_->asked.contains(path))
        return;
    state_->asked.insert(path);
    ++state_->pending;
    std::shared_ptr<State> state = state_;
    const QString cache = state_->cache;
    const int kept = state_->kept_size;
    // The newest request first: the rows in view are what the pupil waits for.
    preview_pool().start(
        [state, cache, path, modified, kind, kept] {
            QImage preview;
            if (!state->gone) {
                preview = cached_thumbnail(cache, path, modified);
                if (preview.isNull() && !state->gone) {
                    preview = make_thumbnail(path, kind);
                    // Stored before the reduction to `kept`, so the cache gets the full 128
                    // pixels. A failed write is ignored: the preview is still shown.
                    store_thumbnail(cache, path, modified, preview);
                }
            }
            if (!preview.isNull() && (preview.width() > kept || preview.height() > kept))
                preview = preview.scaled(kept, kept, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            // Queued even when there is no preview, since `pending` falls only here. The
            // application is the receiver because the loader may be gone by then.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [state, path, preview] {
                    --state->pending;
                    if (!state->ready)
                        return;
                    // Inserted before `ready` is called, so the callback can already find() it. A
                    // null image is recorded too, but not announced.
                    state->images.insert(path, preview);
                    if (!preview.isNull())
                        state->ready(path, preview);
                },
                Qt::QueuedConnection);
        },
        ++state_->priority);
}

// The pointer leads into the hash and may dangle after the next delivery inserts, so use it before
// returning to the event loop.
const QImage* ThumbnailLoader::find(const QString& path) const {
    const auto found = state_->images.constFind(path);
    return found == state_->images.constEnd() || found->isNull() ? nullptr : &*found;
}

bool ThumbnailLoader::wait_for_all(int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    while (state_->pending > 0 && !deadline.hasExpired()) {
        // Deliveries are queued calls, so `pending` would never reach 0 here without running the
        // events.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return state_->pending == 0;
}

} // namespace plumaro::workspace
