#pragma once
// Previews of images and PDF files in the rows of a subject folder, shared with the desktop through the
// freedesktop thumbnail cache ($XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails): a preview the
// desktop made is used when its Thumb::URI and Thumb::MTime match the file; otherwise Plumaro makes one
// (QImageReader, or the first page through Qt PDF) off the window's thread and writes it to the cache,
// 128 pixels at most ("normal"), owner-only, by a temporary file renamed into place.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include <QImage>
#include <QString>

class QObject;

namespace plumaro::workspace {

enum class PreviewKind { none, image, pdf };

// What kind of preview a file of that name has (by its extension).
PreviewKind preview_kind(const QString& name);

// The cache's folder: $XDG_CACHE_HOME/thumbnails when set to an absolute path, else ~/.cache/thumbnails.
QString thumbnail_cache_folder();
// "file:///home/zoe/Documents/caf%C3%A9.png" for an absolute local path.
QByteArray thumbnail_uri(const QString& path);
// The cache's name for that file: the MD5 of its URI in hexadecimal, then ".png".
QString thumbnail_file_name(const QString& path);

// The preview of the cache (the "normal" size, else "large") for that file with that time of change, or
// a null image when there is none or it is stale or belongs to another file.
QImage cached_thumbnail(const QString& cache_folder, const QString& path, std::int64_t modified);
// A new preview of the file, 128 pixels at most on its longer side; null when the file cannot be read.
QImage make_thumbnail(const QString& path, PreviewKind kind);
// Writes the preview into the cache's "normal" folder; false when it cannot.
bool store_thumbnail(const QString& cache_folder, const QString& path, std::int64_t modified, QImage image);

// Previews asked for by a list and made on worker threads; `ready` is called on the window's thread
// with each preview as it comes, never after this object is gone.
class ThumbnailLoader {
public:
    using Ready = std::function<void(const QString& path, const QImage& preview)>;
    // Previews are kept at `kept_size` pixels at most (the cache has them at 128): a folder of 1,000
    // images would otherwise hold 64 MB of them.
    ThumbnailLoader(Ready ready, int kept_size);
    ThumbnailLoader(const ThumbnailLoader&) = delete;
    ThumbnailLoader& operator=(const ThumbnailLoader&) = delete;
    ~ThumbnailLoader();

    // Asks for the preview of that file once; the latest asked are made first.
    void request(const QString& path, std::int64_t modified, PreviewKind kind);
    // The preview that has come for that file, or null.
    const QImage* find(const QString& path) const;
    // Waits until every preview asked for has come (for tests and benchmarks).
    bool wait_for_all(int milliseconds);

    struct State;

private:
    std::shared_ptr<State> state_;
};

} // namespace plumaro::workspace
