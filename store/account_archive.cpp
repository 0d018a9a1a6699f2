#include "store/account_archive.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>

#include <archive.h>
#include <archive_entry.h>
#include <fcntl.h>
#include <locale.h>
#include <openssl/evp.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "store/account_table.h"
#include "store/atomic_file.h"
#include "store/data_folder_lock.h"
#include "store/document.h"
#include "store/file_seam.h"
#include "store/merge.h"
#include "store/paths.h"
#include "store/records.h"
#include "store/saved_file_form.h"
#include "store/user_files.h"

namespace plumaro::archive {

namespace {

constexpr std::size_t chunk_size = std::size_t(1) << 20;
constexpr std::string_view format_name = "plumaro-account";
// The manifest of 200,000 entries is a few tens of megabytes; anything beyond this is not ours.
constexpr std::uint64_t max_manifest_bytes = std::uint64_t(64) << 20;
// Kept free on the data folder's disk after a restore, so that the next saves still fit.
constexpr std::uint64_t space_margin = std::uint64_t(64) << 20;

[[noreturn]] void fail(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int close() { return ::close(std::exchange(fd_, -1)); }

private:
    int fd_ = -1;
};

// libarchive turns names between UTF-8 and the locale's character set; the archive's names are UTF-8
// whatever the program was started with, so this thread reads and writes them in a UTF-8 locale.
class Utf8Names {
public:
    Utf8Names() {
        utf8_ = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        if (utf8_ != nullptr)
            previous_ = ::uselocale(utf8_);
    }
    Utf8Names(const Utf8Names&) = delete;
    Utf8Names& operator=(const Utf8Names&) = delete;
    ~Utf8Names() {
        if (utf8_ != nullptr) {
            ::uselocale(previous_);
            ::freelocale(utf8_);
        }
    }

private:
    locale_t utf8_ = nullptr;
    locale_t previous_ = nullptr;
};

class Sha256 {
public:
    Sha256() : context_(EVP_MD_CTX_new()) {
        if (context_ == nullptr || EVP_DigestInit_ex(context_, EVP_sha256(), nullptr) != 1)
            throw std::runtime_error("SHA-256 is not available");
    }
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    ~Sha256() { EVP_MD_CTX_free(context_); }
    void update(const void* data, std::size_t size) { EVP_DigestUpdate(context_, data, size); }
    std::string hex() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_DigestFinal_ex(context_, digest, &length);
        static constexpr char digits[] = "0123456789abcdef";
        std::string out;
        for (unsigned int i = 0; i < length; ++i) {
            out += digits[digest[i] >> 4];
            out += digits[digest[i] & 15];
        }
        return out;
    }

private:
    EVP_MD_CTX* context_;
};

// A bounded hand-over between two threads, in order; closed, it wakes both sides.
template <class T> class Channel {
public:
    explicit Channel(std::size_t capacity) : capacity_(capacity) {}
    bool push(T value) {
        std::unique_lock lock(mutex_);
        not_full_.wait(lock, [this] { return closed_ || queue_.size() < capacity_; });
        if (closed_)
            return false;
        queue_.push_back(std::move(value));
        not_empty_.notify_one();
        return true;
    }
    std::optional<T> pop() {
        std::unique_lock lock(mutex_);
        not_empty_.wait(lock, [this] { return closed_ || !queue_.empty(); });
        if (queue_.empty())
            return std::nullopt;
        T value = std::move(queue_.front());
        queue_.pop_front();
        not_full_.notify_one();
        return value;
    }
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
        not_full_.notify_all();
        not_empty_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable not_full_;
    std::condition_variable not_empty_;
    std::deque<T> queue_;
    std::size_t capacity_;
    bool closed_ = false;
};

struct Piece {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(chunk_size);
    std::size_t size = 0;
    bool last = false;  // of its file
    std::string sha256; // of the whole file, on its last piece
    int error = 0;
    std::string what;
};
using PiecePointer = std::unique_ptr<Piece>;

// Reads the files, in order, on a thread of its own and hashes every piece read on another, while the
// calling thread stores the pieces before: reading and hashing cost no time of their own.
class FileReader {
public:
    FileReader(std::vector<fs::path> files, std::vector<std::uint64_t> sizes)
        : files_(std::move(files)), sizes_(std::move(sizes)), free_(reader_pieces), read_(reader_pieces),
          full_(reader_pieces) {
        for (std::size_t i = 0; i < reader_pieces; ++i)
            free_.push(std::make_unique<Piece>());
        hasher_ = std::thread([this] { hash(); });
        thread_ = std::thread([this] { run(); });
    }
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;
    ~FileReader() {
        free_.close();
        read_.close();
        full_.close();
        thread_.join();
        hasher_.join();
    }
    PiecePointer next() {
        std::optional<PiecePointer> piece = full_.pop();
        if (!piece)
            throw std::runtime_error("the reading thread stopped");
        return std::move(*piece);
    }
    void recycle(PiecePointer piece) { free_.push(std::move(piece)); }

private:
    void run() {
        for (std::size_t i = 0; i < files_.size(); ++i) {
            const fs::path& source = files_[i];
            const std::uint64_t size = sizes_[i];
            const Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
            struct stat info {};
            int error = in.get() < 0 || ::fstat(in.get(), &info) != 0 ? errno : 0;
            if (error == 0 && !S_ISREG(info.st_mode))
                error = EINVAL;
            std::uint64_t taken = 0;
            do {
                std::optional<PiecePointer> slot = free_.pop();
                if (!slot)
                    return;
                Piece& piece = **slot;
                piece.size = 0;
                piece.error = error;
                piece.what = "cannot read " + source.string();
                const std::size_t wanted = std::size_t(std::min<std::uint64_t>(chunk_size, size - taken));
                while (piece.error == 0 && piece.size < wanted) {
                    const ssize_t got =
                        ::read(in.get(), piece.bytes.data() + piece.size, wanted - piece.size);
                    if (got < 0 && errno == EINTR)
                        continue;
                    if (got <= 0) {
                        // What the header says is what goes in: a file that grows meanwhile is taken as it
                        // was, one that shrinks fails the backup.
                        piece.error = got < 0 ? errno : EIO;
                        if (got == 0)
                            piece.what = source.string() + " became shorter during the backup";
                        break;
                    }
                    piece.size += std::size_t(got);
                }
                if (piece.error != 0) {
                    read_.push(std::move(*slot));
                    return;
                }
                taken += piece.size;
                piece.last = taken == size;
                if (!read_.push(std::move(*slot)))
                    return;
            } while (taken < size);
        }
    }

    // The pieces come in file order; the last of each file carries the file's hash.
    void hash() {
        std::unique_ptr<Sha256> file;
        while (std::optional<PiecePointer> slot = read_.pop()) {
            Piece& piece = **slot;
            if (piece.error == 0) {
                if (!file)
                    file = std::make_unique<Sha256>();
                file->update(piece.bytes.data(), piece.size);
                if (piece.last) {
                    piece.sha256 = file->hex();
                    file.reset();
                }
            }
            if (!full_.push(std::move(*slot)))
                return;
        }
    }

    static constexpr std::size_t reader_pieces = 6;
    std::vector<fs::path> files_;
    std::vector<std::uint64_t> sizes_;
    Channel<PiecePointer> free_;
    Channel<PiecePointer> read_; // from the reading thread to the hashing one
    Channel<PiecePointer> full_; // from the hashing thread to the caller
    std::thread hasher_;
    std::thread thread_;
};

// Keeps the disk writing close behind the writer: each window of bytes written goes to a thread of its
// own, which has the disk write it and waits until it is written, while the writer goes on with the next
// one. The writer waits only when the disk is two windows behind, so written bytes never pile up in
// memory and the final flush finds almost nothing left to do. Writing and waiting in one call asks the
// disk for the writes as a flush does, which the kernel does not hold back behind other programs' writes.
// It spans files: a restore writes many small ones. Each range holds its own descriptor, so a file may be
// closed before its range is written.
class WriteBehind {
public:
    WriteBehind() : batches_(1) {
        thread_ = std::thread([this] { run(); });
    }
    WriteBehind(const WriteBehind&) = delete;
    WriteBehind& operator=(const WriteBehind&) = delete;
    ~WriteBehind() {
        batches_.close();
        thread_.join();
    }

    // Bytes [from, to) of the file open on `fd`, named `shown`, were written. 0, or the errno of the
    // disk's writing so far.
    int wrote(int fd, std::uint64_t from, std::uint64_t to, const fs::path& shown) {
        if (to <= from)
            return 0;
        if (!pending_.empty() && pending_.back().source == fd && pending_.back().to == from && from != 0) {
            pending_.back().to = to;
        } else {
            Descriptor copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
            if (copy.get() < 0)
                return errno;
            pending_.push_back({fd, std::move(copy), from, to, shown});
        }
        pending_bytes_ += to - from;
        if (pending_bytes_ < window && pending_.size() < max_ranges)
            return 0;
        hand_over();
        return error();
    }

    // Waits until the disk has written everything handed over; 0, or the errno of its writing.
    int finish() {
        if (!pending_.empty())
            hand_over();
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return written_ == handed_; });
        return error_;
    }

private:
    struct Range {
        int source; // the writer's descriptor, to extend the range it wrote last
        Descriptor fd;
        std::uint64_t from;
        std::uint64_t to;
        fs::path shown;
    };

    void hand_over() {
        {
            const std::lock_guard lock(mutex_);
            ++handed_;
        }
        batches_.push(std::exchange(pending_, {}));
        pending_bytes_ = 0;
    }
    int error() {
        const std::lock_guard lock(mutex_);
        return error_;
    }
    void run() {
        while (std::optional<std::vector<Range>> batch = batches_.pop()) {
            int failed = error();
            // Several files (a restore's small ones): the disk is asked for all of them before any is
            // waited for, so that it writes them together rather than one by one.
            if (batch->size() > 1)
                for (const Range& range : *batch)
                    if (failed == 0)
                        failed = store::write_behind(range.fd.get(), range.from, range.to - range.from, false,
                                                     range.shown);
            for (const Range& range : *batch)
                if (failed == 0)
                    failed = store::write_behind(range.fd.get(), range.from, range.to - range.from, true,
                                                 range.shown);
            batch->clear(); // the descriptors go before the batch counts as written
            const std::lock_guard lock(mutex_);
            if (error_ == 0)
                error_ = failed;
            ++written_;
            done_.notify_all();
        }
    }

    static constexpr std::uint64_t window = std::uint64_t(8) << 20;
    // Small files fill a window with many ranges, each holding a descriptor: a few hundred at most are open.
    static constexpr std::size_t max_ranges = 128;
    std::vector<Range> pending_; // the writer's
    std::uint64_t pending_bytes_ = 0;
    Channel<std::vector<Range>> batches_; // one waiting while the thread writes another
    std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t handed_ = 0;
    std::uint64_t written_ = 0;
    int error_ = 0;
    std::thread thread_;
};

// A file taken out of the archive, from the moment it is made until the writing thread has closed it.
struct ExtractedFile {
    ExtractedFile(Descriptor descriptor, std::string entry, fs::path where)
        : out(std::move(descriptor)), path(std::move(entry)), shown(std::move(where)) {}
    Descriptor out;
    std::string path; // the entry's name
    fs::path shown;   // where it is, for the file seam
    Sha256 hash;
    std::uint64_t size = 0; // set by the reading thread before the file is closed
    std::string sha256;     // set by the hashing thread when it is
};
using ExtractedPointer = std::shared_ptr<ExtractedFile>;

// Hashes pieces on a thread of its own and writes them on another, while the calling thread reads the
// next ones: each piece goes through the hashing thread, then the writing one, in order. A file is closed
// by the writing thread too, so the reading thread never waits for the end of a file.
class FileWriter {
public:
    FileWriter() : free_(writer_pieces), jobs_(writer_pieces), hashed_(writer_pieces) {
        for (std::size_t i = 0; i < writer_pieces; ++i)
            free_.push(std::make_unique<Piece>());
        hasher_ = std::thread([this] { hash(); });
        thread_ = std::thread([this] { run(); });
    }
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter() {
        jobs_.close();
        hashed_.close();
        free_.close();
        hasher_.join();
        thread_.join();
    }
    // Hands over `size` bytes of `file`, which end at `end`.
    void write(const ExtractedPointer& file, const void* data, std::size_t size, std::uint64_t end) {
        std::optional<PiecePointer> piece = free_.pop();
        if (!piece)
            throw std::runtime_error("the writing thread stopped");
        std::memcpy((*piece)->bytes.data(), data, size);
        (*piece)->size = size;
        jobs_.push({file, std::move(*piece), end, false});
    }
    // The whole of `file` was handed over: it is hashed, closed and kept in what finish() gives.
    void close(ExtractedPointer file) { jobs_.push({std::move(file), nullptr, 0, true}); }

    struct Failure {
        int error = 0;
        std::string path; // the entry that could not be written
    };
    // The first failure so far, without waiting.
    Failure failure() {
        const std::lock_guard lock(mutex_);
        return failure_;
    }
    struct Closed {
        std::string path;
        std::uint64_t size;
        std::string sha256;
    };
    // Waits for what was handed over, and for the disk to have written it. The files closed since the last
    // call, and the first failure of a write, a close or the disk.
    std::pair<std::vector<Closed>, Failure> finish() {
        std::unique_lock lock(mutex_);
        const std::uint64_t wanted = ++barriers_sent_;
        lock.unlock();
        jobs_.push({nullptr, nullptr, 0, false});
        lock.lock();
        done_.wait(lock, [this, wanted] { return barriers_passed_ >= wanted; });
        if (failure_.error == 0)
            if (const int error = behind_.finish())
                failure_ = {error, "the account's files"};
        return {std::exchange(closed_, {}), std::exchange(failure_, {})};
    }

private:
    struct Job {
        ExtractedPointer file; // none: a barrier
        PiecePointer piece;    // none: the file is closed
        std::uint64_t end;
        bool closing;
    };
    void hash();
    void run();
    void failed(int error, const std::string& path) {
        const std::lock_guard lock(mutex_);
        if (failure_.error == 0)
            failure_ = {error, path};
    }

    static constexpr std::size_t writer_pieces = 6;
    WriteBehind behind_; // used by the writing thread only, and in finish()

    Channel<PiecePointer> free_;
    Channel<Job> jobs_;   // to the hashing thread
    Channel<Job> hashed_; // from it to the writing thread
    std::mutex mutex_;
    std::condition_variable done_;
    std::uint64_t barriers_sent_ = 0;
    std::uint64_t barriers_passed_ = 0;
    Failure failure_;
    std::vector<Closed> closed_;
    std::thread hasher_;
    std::thread thread_;
};

void FileWriter::hash() {
    while (std::optional<Job> job = jobs_.pop()) {
        if (job->piece != nullptr)
            job->file->hash.update(job->piece->bytes.data(), job->piece->size);
        else if (job->closing)
            job->file->sha256 = job->file->hash.hex();
        if (!hashed_.push(std::move(*job)))
            return;
    }
}

void FileWriter::run() {
    while (std::optional<Job> job = hashed_.pop()) {
        if (job->file == nullptr) {
            std::lock_guard lock(mutex_);
            ++barriers_passed_;
            done_.notify_all();
            continue;
        }
        std::unique_lock lock(mutex_);
        const bool failing = failure_.error != 0;
        lock.unlock();
        ExtractedFile& file = *job->file;
        if (job->closing) {
            if (!failing && file.out.close() != 0) {
                failed(errno, file.path);
                continue;
            }
            lock.lock();
            closed_.push_back({std::move(file.path), file.size, std::move(file.sha256)});
            continue;
        }
        Piece& piece = *job->piece;
        if (!failing) {
            std::size_t put = 0;
            while (put < piece.size) {
                const ssize_t wrote = ::write(file.out.get(), piece.bytes.data() + put, piece.size - put);
                if (wrote < 0 && errno == EINTR)
                    continue;
                if (wrote < 0) {
                    failed(errno, file.path);
                    break;
                }
                put += std::size_t(wrote);
            }
            if (put == piece.size)
                if (const int error =
                        behind_.wrote(file.out.get(), job->end - piece.size, job->end, file.shown))
                    failed(error, file.path);
        }
        free_.push(std::move(job->piece));
    }
}

bool is_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80         ? 1
                             : (byte >> 5) == 6  ? 2
                             : (byte >> 4) == 14 ? 3
                             : (byte >> 3) == 30 ? 4
                                                 : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && byte < 0xc2))
            return false;
        std::uint32_t point = length == 1 ? byte : byte & (0x7fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3fu);
        }
        if ((length == 3 && point < 0x800) || (length == 4 && (point < 0x10000 || point > 0x10ffff)) ||
            (point >= 0xd800 && point <= 0xdfff) || point == 0)
            return false;
        i += length;
    }
    return true;
}

// What a sync tool or an interrupted save leaves in a folder: never part of an account.
bool left_out_silently(const std::string& name) {
    if (name == ".stfolder" || name.rfind("~syncthing~", 0) == 0 || name.rfind(".syncthing.", 0) == 0)
        return true;
    return name.size() > 1 && name[0] == '.' &&
           (name.find(".tmp-") != std::string::npos || name.rfind(".plumaro-", 0) == 0);
}

struct Item {
    fs::path relative; // inside the user folder
    bool folder = false;
    std::uint64_t size = 0;
};

void collect(const fs::path& user_dir, std::vector<Item>& items, std::vector<fs::path>& left_out) {
    std::error_code error;
    fs::recursive_directory_iterator walk(user_dir, fs::directory_options::none, error);
    if (error)
        fail(error.value(), "cannot list " + user_dir.string());
    for (const fs::recursive_directory_iterator end; walk != end; walk.increment(error)) {
        if (error)
            fail(error.value(), "cannot list " + user_dir.string());
        const fs::path& path = walk->path();
        const fs::path relative = path.lexically_relative(user_dir);
        if (left_out_silently(path.filename().string())) {
            if (walk->is_directory(error) && !walk->is_symlink(error))
                walk.disable_recursion_pending();
            continue;
        }
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            fail(errno, "cannot look at " + path.string());
        if (!is_utf8(relative.native()) || !(S_ISDIR(info.st_mode) || S_ISREG(info.st_mode))) {
            left_out.push_back(relative);
            if (S_ISDIR(info.st_mode))
                walk.disable_recursion_pending();
            continue;
        }
        items.push_back(
            {relative, S_ISDIR(info.st_mode), S_ISREG(info.st_mode) ? std::uint64_t(info.st_size) : 0});
    }
    // Parents before what they hold, and the same order whatever the file system lists first.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.relative < b.relative; });
}

class ArchiveWriter {
public:
    // Writes to the file open on `fd`, named `shown` for the file seam.
    ArchiveWriter(int fd, fs::path shown) : fd_(fd), shown_(std::move(shown)), archive_(archive_write_new()) {
        if (archive_ == nullptr)
            throw std::bad_alloc();
        check(archive_write_set_format_zip(archive_), "cannot make a ZIP archive");
        // Every entry is stored as it is: the pupil's files (PDF, images, office documents) are compressed
        // already, Plumaro's own JSON files are small, and a stored archive is made and read as fast as the
        // files are copied. libarchive chooses the method once per archive.
        check(archive_write_set_format_option(archive_, "zip", "compression", "store"),
              "cannot choose the compression");
        // No blocks: libarchive hands the pieces over as they come, without copying them into blocks of
        // its own; its headers come as small writes between them.
        archive_write_set_bytes_per_block(archive_, 0);
        archive_write_set_bytes_in_last_block(archive_, 1);
        check(archive_write_open2(archive_, this, nullptr, &ArchiveWriter::write_block, nullptr, nullptr),
              "cannot start the archive");
    }
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;
    ~ArchiveWriter() { archive_write_free(archive_); }

    void begin(const std::string& path, bool folder, std::uint64_t size) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, folder ? 0700 : 0600);
        archive_entry_set_size(entry, folder ? 0 : la_int64_t(size));
        archive_entry_set_mtime(entry, ::time(nullptr), 0);
        const int result = archive_write_header(archive_, entry);
        archive_entry_free(entry);
        check(result, "cannot add " + path);
    }
    void write(const void* data, std::size_t size) {
        if (archive_write_data(archive_, data, size) < 0)
            check(ARCHIVE_FATAL, "cannot write the archive");
    }
    void add(const std::string& path, std::string_view content, Sha256* hash) {
        begin(path, false, content.size());
        write(content.data(), content.size());
        if (hash != nullptr)
            hash->update(content.data(), content.size());
    }
    // Writes what is left, and waits for the disk to have written all of it.
    void close() {
        check(archive_write_close(archive_), "cannot finish the archive");
        if (const int error = behind_.finish())
            fail(error, "cannot write the archive");
    }

private:
    static la_ssize_t write_block(::archive* archive, void* self, const void* data, std::size_t size) {
        return static_cast<ArchiveWriter*>(self)->write_out(archive, data, size);
    }
    // libarchive hands over whole blocks; each goes to the file, and the disk follows close behind.
    la_ssize_t write_out(::archive* archive, const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t put = 0; put < size;) {
            const ssize_t wrote = ::write(fd_, bytes + put, size - put);
            if (wrote < 0 && errno == EINTR)
                continue;
            if (wrote < 0) {
                archive_set_error(archive, errno, "cannot write the archive");
                return -1;
            }
            put += std::size_t(wrote);
        }
        const std::uint64_t from = position_;
        position_ += size;
        if (const int error = behind_.wrote(fd_, from, position_, shown_)) {
            archive_set_error(archive, error, "cannot write the archive");
            return -1;
        }
        return la_ssize_t(size);
    }

    void check(int result, const std::string& what) {
        if (result == ARCHIVE_OK || result == ARCHIVE_WARN)
            return;
        const int error = archive_errno(archive_);
        const char* text = archive_error_string(archive_);
        fail(error != 0 ? error : EIO, what + (text != nullptr ? std::string(": ") + text : std::string()));
    }
    int fd_;
    fs::path shown_;
    std::uint64_t position_ = 0;
    WriteBehind behind_;
    ::archive* archive_;
};

// A file written in place of `destination` once whole: removed unless kept.
struct TemporaryFile {
    fs::path path;
    bool kept = false;
    ~TemporaryFile() {
        if (!path.empty() && !kept)
            ::unlink(path.c_str());
    }
};

// `shown` names the entry put in place, for the seam.
int rename_no_replace(const fs::path& from, int to_folder, const fs::path& to, const fs::path& shown) {
    if (store::rename_entry(AT_FDCWD, from.c_str(), to_folder, to.c_str(), RENAME_NOREPLACE, shown) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a hard link never replaces, and where there are none either, the
    // place is looked at just before the rename.
    if (::linkat(AT_FDCWD, from.c_str(), to_folder, to.c_str(), 0) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    struct stat info {};
    if (::fstatat(to_folder, to.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
        return EEXIST;
    return store::rename_entry(AT_FDCWD, from.c_str(), to_folder, to.c_str(), 0, shown);
}

store::Node manifest_file(const std::string& path, std::uint64_t size, const std::string& sha256) {
    store::Node file = store::Node::object();
    file.add("path", store::Node::string(path));
    file.add("size", store::Node::integer(std::int64_t(size)));
    file.add("sha256", store::Node::string(sha256));
    return file;
}

} // namespace

// ---- Writing ----------------------------------------------------------------------------------------

BackupResult write_account_archive(const fs::path& base, const store::UserTable& users,
                                   const std::string& name, const fs::path& destination, bool replace,
                                   const Progress& progress) {
    const Utf8Names utf8;
    const store::Node* record = users.document().find(name);
    if (record == nullptr || users.record(name) != store::UserTable::Record::usable)
        throw std::runtime_error("the account " + name + " has no usable record in users.json");
    const std::optional<fs::path> user_dir = store::user_folder(base, name);
    if (!user_dir)
        throw std::runtime_error("the folder of this account would lie outside the data folder");

    BackupResult result;
    std::vector<Item> items;
    collect(*user_dir, items, result.left_out);
    std::uint64_t total = 0;
    for (const Item& item : items)
        total += item.size;

    const fs::path folder = destination.parent_path().empty() ? fs::path(".") : destination.parent_path();
    const Descriptor folder_fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_fd.get() < 0)
        fail(errno, "cannot open " + folder.string());
    TemporaryFile temporary;
    std::string pattern = (folder / ("." + destination.filename().string() + ".tmp-XXXXXX")).string();
    Descriptor out(::mkostemp(pattern.data(), O_CLOEXEC));
    if (out.get() < 0)
        fail(errno, "cannot create a file in " + folder.string());
    temporary.path = pattern;

    const std::string prefix = "user_" + name;
    store::Node manifest = store::Node::object();
    manifest.add("format", store::Node::string(std::string(format_name)));
    manifest.add("version", store::Node::integer(format_version));
    manifest.add("account", store::Node::string(name));
    store::Node folders = store::Node::array();
    store::Node files = store::Node::array();
    {
        ArchiveWriter writer(out.get(), destination);
        store::Node wrapped = store::Node::object();
        wrapped.add(name, *record);
        const std::string record_text = store::saved_form(wrapped);
        Sha256 record_hash;
        writer.add(std::string(record_entry), record_text, &record_hash);
        files.push_back(manifest_file(std::string(record_entry), record_text.size(), record_hash.hex()));

        writer.begin(prefix, /*folder=*/true, 0);
        folders.push_back(store::Node::string(prefix));
        std::vector<fs::path> sources;
        std::vector<std::uint64_t> sizes;
        for (const Item& item : items)
            if (!item.folder) {
                sources.push_back(*user_dir / item.relative);
                sizes.push_back(item.size);
            }
        FileReader reader(std::move(sources), std::move(sizes));
        std::uint64_t done = 0;
        for (const Item& item : items) {
            const std::string path = prefix + "/" + item.relative.string();
            if (item.folder) {
                writer.begin(path, true, 0);
                folders.push_back(store::Node::string(path));
                continue;
            }
            writer.begin(path, false, item.size);
            for (;;) {
                PiecePointer piece = reader.next();
                if (piece->error != 0)
                    fail(piece->error, piece->what);
                writer.write(piece->bytes.data(), piece->size);
                done += piece->size;
                const bool last = piece->last;
                if (last)
                    files.push_back(manifest_file(path, item.size, piece->sha256));
                reader.recycle(std::move(piece));
                if (progress && !progress(done, total)) {
                    result.outcome = BackupOutcome::cancelled;
                    return result;
                }
                if (last)
                    break;
            }
            ++result.files;
            result.bytes += item.size;
        }
        manifest.add("folders", std::move(folders));
        manifest.add("files", std::move(files));
        writer.add(std::string(manifest_entry), store::saved_form(manifest), nullptr);
        writer.close();
    }
    if (const int error = store::flush_file(out.get(), destination))
        fail(error, "cannot flush " + temporary.path.string());
    if (out.close() != 0)
        fail(errno, "cannot write " + temporary.path.string());
    if (replace) {
        if (const int error = store::rename_entry(AT_FDCWD, temporary.path.c_str(), folder_fd.get(),
                                                  destination.filename().c_str(), 0, destination))
            fail(error, "cannot put the archive in place at " + destination.string());
    } else if (const int error =
                   rename_no_replace(temporary.path, folder_fd.get(), destination.filename(), destination);
               error == EEXIST) {
        result.outcome = BackupOutcome::target_taken;
        return result;
    } else if (error != 0) {
        fail(error, "cannot put the archive in place at " + destination.string());
    }
    temporary.kept = true;
    const int synced = store::sync_folder(folder);
    if (synced != 0)
        fail(synced, "cannot flush " + folder.string());
    return result;
}

// ---- Reading ----------------------------------------------------------------------------------------

CheckedArchive::~CheckedArchive() {
    if (!staging_.empty()) {
        std::error_code ignored;
        fs::remove_all(staging_, ignored);
    }
}

fs::path CheckedArchive::user_folder() const {
    return staging_ / ("user_" + account_);
}

namespace {

struct Refused {
    Refusal refusal;
    std::string detail;
    int error = 0;
};

// The entry's name as parts of a relative path: nothing when it is absolute, empty, or holds an empty,
// "." or ".." part.
std::optional<std::vector<std::string>> entry_parts(std::string_view name, std::size_t max_bytes) {
    if (name.empty() || name.size() > max_bytes || name.front() == '/' ||
        name.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (name.back() == '/')
        name.remove_suffix(1);
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part =
            name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        if (part.empty() || part == "." || part == ".." || part.size() > 255)
            return std::nullopt;
        parts.emplace_back(part);
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "/") + part;
    return out;
}

class Extraction {
public:
    explicit Extraction(int staging_fd) : staging_fd_(staging_fd) {}

    // Makes the folders of `parts` (all of them, or all but the last) inside the staging folder.
    void make_folders(const std::vector<std::string>& parts, std::size_t count) {
        std::string path;
        for (std::size_t i = 0; i < count; ++i) {
            path += (path.empty() ? "" : "/") + parts[i];
            if (made_.count(path) != 0)
                continue;
            if (files_.count(path) != 0)
                throw Refused{Refusal::hostile, "a file and a folder share the name " + path};
            if (::mkdirat(staging_fd_, path.c_str(), 0700) != 0 && errno != EEXIST)
                throw Refused{Refusal::no_space, "cannot make " + path, errno};
            made_.insert(path);
        }
    }

    std::map<std::string, std::pair<std::uint64_t, std::string>> files_; // path -> size, SHA-256
    std::set<std::string> folders_;                                      // named by an entry
    std::set<std::string> made_;                                         // made on disk

private:
    int staging_fd_;
};

std::string read_small_file(int folder, const std::string& path, std::uint64_t max) {
    const Descriptor in(::openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (in.get() < 0)
        throw Refused{Refusal::damaged, "cannot open " + path, errno};
    std::string content;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw Refused{Refusal::damaged, "cannot read " + path, errno};
        if (got == 0)
            return content;
        content.append(buffer, std::size_t(got));
        if (content.size() > max)
            throw Refused{Refusal::too_large, path + " is too large"};
    }
}

void check_contents(CheckedArchive& archive, Extraction& extraction, int staging_fd, const fs::path& base,
                    const std::string& prefix);

// The private folders that a restore cut short by a crash left behind: a day old, no window is still
// reading them.
void remove_stale_staging(const fs::path& base) {
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(base, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code ignored;
        if (name.rfind(".plumaro-restore-", 0) != 0 || !it->is_directory(ignored) || it->is_symlink(ignored))
            continue;
        const auto changed = fs::last_write_time(it->path(), ignored);
        if (!ignored && now - changed > std::chrono::hours(24))
            fs::remove_all(it->path(), ignored);
    }
}

} // namespace

ReadOutcome read_account_archive(const fs::path& archive_file, const fs::path& base, const Progress& progress,
                                 const Limits& limits) {
    const Utf8Names utf8;
    ReadOutcome outcome;
    const Descriptor in(::open(archive_file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0) {
        outcome.refusal = Refusal::unreadable;
        outcome.error = errno;
        outcome.detail = "cannot open " + archive_file.string();
        return outcome;
    }
    if (!S_ISREG(info.st_mode)) {
        outcome.refusal = Refusal::not_an_archive;
        outcome.detail = archive_file.string() + " is not a plain file";
        return outcome;
    }
    ::fcntl(in.get(), F_SETFL, ::fcntl(in.get(), F_GETFL) & ~O_NONBLOCK);
    const auto archive_size = std::uint64_t(info.st_size);
    std::uint64_t space = UINT64_MAX;
    if (struct statvfs disk{}; ::statvfs(base.c_str(), &disk) == 0)
        space = std::uint64_t(disk.f_bavail) * disk.f_frsize;
    space = space > space_margin ? space - space_margin : 0;

    remove_stale_staging(base);
    std::unique_ptr<CheckedArchive> checked = std::make_unique<CheckedArchive>();
    std::string pattern = (base / ".plumaro-restore-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        fail(errno, "cannot make a private folder in " + base.string());
    checked->staging_ = pattern; // removed with `checked` unless it is handed over
    const Descriptor staging_fd(::open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW));
    if (staging_fd.get() < 0)
        fail(errno, "cannot open " + pattern);

    ::archive* reader = archive_read_new();
    if (reader == nullptr)
        throw std::bad_alloc();
    struct Freed {
        ::archive* reader;
        ~Freed() { archive_read_free(reader); }
    } freed{reader};
    // The central directory at the end is read first: an archive cut short, whatever it still holds, is
    // refused as incomplete.
    archive_read_support_format_zip_seekable(reader);
    // Every file's bytes are checked against the SHA-256 of the manifest, which must in turn match every
    // entry: the ZIP's CRC-32 of the same bytes would only cost the time of a second pass over them.
    if (archive_read_set_format_option(reader, "zip", "ignorecrc32", "1") != ARCHIVE_OK)
        throw std::runtime_error("libarchive cannot read ZIP files");
    Extraction extraction(staging_fd.get());
    try {
        if (archive_read_open_fd(reader, in.get(), chunk_size) != ARCHIVE_OK) {
            // What begins as a ZIP file does but cannot be read is one that was damaged or cut short.
            char magic[4] = {};
            const bool zip =
                ::pread(in.get(), magic, sizeof magic, 0) == 4 && std::memcmp(magic, "PK\x03\x04", 4) == 0;
            const char* text = archive_error_string(reader);
            throw Refused{zip ? Refusal::damaged : Refusal::not_an_archive,
                          text != nullptr ? text : "not a ZIP archive"};
        }
        const auto reason = [reader](const char* what) {
            const char* text = archive_error_string(reader);
            return std::string(what) + (text != nullptr ? std::string(": ") + text : std::string());
        };
        std::uint64_t entries = 0;
        std::uint64_t total = 0;
        std::optional<std::string> prefix;
        FileWriter file_writer;
        for (;;) {
            archive_entry* entry = nullptr;
            const int next = archive_read_next_header(reader, &entry);
            if (next == ARCHIVE_EOF)
                break;
            if (next != ARCHIVE_OK)
                throw Refused{entries == 0 ? Refusal::not_an_archive : Refusal::damaged,
                              reason("unreadable entry")};
            if (++entries > limits.max_entries)
                throw Refused{Refusal::too_large, "too many entries"};
            if (archive_entry_is_encrypted(entry))
                throw Refused{Refusal::hostile, "an encrypted entry"};
            const char* raw_name = archive_entry_pathname_utf8(entry);
            if (raw_name == nullptr)
                raw_name = archive_entry_pathname(entry);
            if (raw_name == nullptr)
                throw Refused{Refusal::damaged, "an entry without a name"};
            const std::optional<std::vector<std::string>> parts =
                entry_parts(raw_name, limits.max_path_bytes);
            if (!parts || !is_utf8(raw_name))
                throw Refused{Refusal::hostile, std::string("the name ") + raw_name};
            const std::string path = joined(*parts);
            const mode_t type = archive_entry_filetype(entry);
            if (archive_entry_hardlink(entry) != nullptr || archive_entry_symlink(entry) != nullptr ||
                (type != AE_IFREG && type != AE_IFDIR))
                throw Refused{Refusal::hostile, "the link or special file " + path};
            // Only the record, the manifest and one user folder.
            const std::string& top = parts->front();
            const bool own_file = parts->size() == 1 && (top == record_entry || top == manifest_entry);
            if (!own_file) {
                if (top.rfind("user_", 0) != 0 || top.size() == 5 || (prefix && *prefix != top))
                    throw Refused{Refusal::hostile, "the entry " + path + " outside the account's folder"};
                prefix = top;
            } else if (type != AE_IFREG) {
                throw Refused{Refusal::damaged, path + " is not a file"};
            }
            if (type == AE_IFDIR) {
                if (!extraction.folders_.insert(path).second)
                    throw Refused{Refusal::damaged, "the folder " + path + " twice"};
                extraction.make_folders(*parts, parts->size());
                continue;
            }
            if (archive_entry_size_is_set(entry) &&
                std::uint64_t(archive_entry_size(entry)) > limits.max_total_bytes)
                throw Refused{Refusal::too_large, path + " is too large"};
            if (extraction.files_.count(path) != 0 || extraction.made_.count(path) != 0)
                throw Refused{Refusal::hostile, "the entry " + path + " twice"};
            extraction.make_folders(*parts, parts->size() - 1);
            if (const FileWriter::Failure failure = file_writer.failure(); failure.error != 0)
                throw Refused{Refusal::no_space, "cannot write " + failure.path, failure.error};
            Descriptor out(::openat(staging_fd.get(), path.c_str(),
                                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (out.get() < 0)
                throw Refused{errno == EEXIST ? Refusal::hostile : Refusal::no_space, "cannot make " + path,
                              errno};
            extraction.files_[path] = {0, {}};
            const ExtractedPointer file =
                std::make_shared<ExtractedFile>(std::move(out), path, checked->staging_ / path);
            std::uint64_t written = 0;
            for (;;) {
                const void* data = nullptr;
                std::size_t size = 0;
                la_int64_t offset = 0;
                const int read = archive_read_data_block(reader, &data, &size, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read != ARCHIVE_OK)
                    throw Refused{Refusal::damaged, reason(("cannot read " + path).c_str())};
                if (offset < 0 || std::uint64_t(offset) != written)
                    throw Refused{Refusal::damaged, "a gap in " + path};
                total += size;
                if (total > limits.max_total_bytes)
                    throw Refused{Refusal::too_large, "more than the total allowed"};
                if (total > (std::uint64_t(1) << 20) + limits.max_expansion * archive_size)
                    throw Refused{Refusal::too_large, "an expansion beyond the ratio allowed"};
                if (total > space)
                    throw Refused{Refusal::no_space, "the disk cannot hold it", ENOSPC};
                // libarchive's buffer is good until its next read: the writer takes a copy.
                for (std::size_t at = 0; at < size; at += chunk_size) {
                    const std::size_t piece = std::min(chunk_size, size - at);
                    written += piece;
                    file_writer.write(file, static_cast<const char*>(data) + at, piece, written);
                }
                if (progress && !progress(std::uint64_t(archive_filter_bytes(reader, -1)), archive_size)) {
                    file_writer.finish();
                    outcome.cancelled = true;
                    return outcome;
                }
            }
            file->size = written;
            file_writer.close(file);
        }
        auto [closed, failure] = file_writer.finish();
        if (failure.error != 0)
            throw Refused{Refusal::no_space, "cannot write " + failure.path, failure.error};
        for (FileWriter::Closed& file : closed)
            extraction.files_[file.path] = {file.size, std::move(file.sha256)};
        if (extraction.files_.size() != closed.size())
            throw std::logic_error("a file taken out of the archive was not closed");
        check_contents(*checked, extraction, staging_fd.get(), base, prefix.value_or(std::string()));
    } catch (const Refused& refused) {
        outcome.refusal = refused.refusal;
        outcome.detail = refused.detail;
        outcome.error = refused.error;
        return outcome;
    }
    // What is moved into place later must be on disk before the account table names it.
    if (const int error = store::flush_file_system(staging_fd.get(), checked->staging_))
        fail(error, "cannot flush " + checked->staging_.string());
    outcome.archive = std::move(checked);
    return outcome;
}

namespace {

void check_contents(CheckedArchive& archive, Extraction& extraction, int staging_fd, const fs::path& base,
                    const std::string& prefix) {
    const auto found = extraction.files_.find(std::string(manifest_entry));
    if (found == extraction.files_.end())
        throw Refused{Refusal::damaged, "no manifest"};
    std::string why;
    const std::optional<store::Node> manifest = store::parse_document(
        read_small_file(staging_fd, std::string(manifest_entry), max_manifest_bytes), why);
    if (!manifest || !manifest->is_object())
        throw Refused{Refusal::damaged, "the manifest is not JSON: " + why};
    const store::Node* format = manifest->find("format");
    const store::Node* version = manifest->find("version");
    const store::Node* account = manifest->find("account");
    const store::Node* files = manifest->find("files");
    const store::Node* folders = manifest->find("folders");
    if (format == nullptr || !format->is_string() || format->text() != format_name || version == nullptr ||
        !version->as_int64())
        throw Refused{Refusal::damaged, "not a Plumaro account's manifest"};
    if (*version->as_int64() > format_version)
        throw Refused{Refusal::newer_version, "format " + version->text()};
    if (account == nullptr || !account->is_string() || files == nullptr || !files->is_array() ||
        folders == nullptr || !folders->is_array())
        throw Refused{Refusal::damaged, "the manifest lacks a member"};
    const std::string& name = account->text();
    if (!store::is_safe_folder_name(name) || !store::user_folder(base, name) || "user_" + name != prefix)
        throw Refused{Refusal::damaged, "the manifest names another account than the folder"};

    // The manifest and the archive name the very same files, sizes, hashes and folders.
    std::map<std::string, std::pair<std::uint64_t, std::string>> listed;
    for (const store::Node& file : files->items()) {
        const store::Node* path = file.is_object() ? file.find("path") : nullptr;
        const store::Node* size = file.is_object() ? file.find("size") : nullptr;
        const store::Node* sha = file.is_object() ? file.find("sha256") : nullptr;
        if (path == nullptr || !path->is_string() || size == nullptr || !size->as_int64() ||
            *size->as_int64() < 0 || sha == nullptr || !sha->is_string() ||
            !listed.emplace(path->text(), std::pair{std::uint64_t(*size->as_int64()), sha->text()}).second)
            throw Refused{Refusal::damaged, "a file of the manifest is not well formed"};
    }
    std::map<std::string, std::pair<std::uint64_t, std::string>> extracted = extraction.files_;
    extracted.erase(std::string(manifest_entry));
    if (listed != extracted) {
        for (const auto& [path, file] : extracted)
            if (const auto other = listed.find(path); other == listed.end() || other->second != file)
                throw Refused{Refusal::damaged, path + " does not match the manifest"};
        throw Refused{Refusal::damaged, "a file of the manifest is missing"};
    }
    std::set<std::string> listed_folders;
    for (const store::Node& folder : folders->items())
        if (!folder.is_string() || !listed_folders.insert(folder.text()).second)
            throw Refused{Refusal::damaged, "a folder of the manifest is not well formed"};
    if (listed_folders != extraction.folders_ || extraction.folders_.count(prefix) == 0)
        throw Refused{Refusal::damaged, "the folders do not match the manifest"};

    // The record: one member, the account's, usable to log in.
    if (extraction.files_.count(std::string(record_entry)) == 0)
        throw Refused{Refusal::damaged, "no account record"};
    const std::optional<store::Node> record = store::parse_document(
        read_small_file(staging_fd, std::string(record_entry), max_manifest_bytes), why);
    if (!record || !record->is_object() || record->size() != 1 || record->names().front() != name)
        throw Refused{Refusal::damaged, "the account record is not the account's"};
    const store::Node& fields = record->items().front();
    const store::Node* hash = fields.is_object() ? fields.find(store::password_hash_member) : nullptr;
    const store::Node* plain = fields.is_object() ? fields.find(store::plain_password_member) : nullptr;
    if ((hash == nullptr || !hash->is_string()) && (plain == nullptr || !plain->is_string()))
        throw Refused{Refusal::damaged, "the account record has no password"};

    // The account's own files must read, since a merge reads them.
    for (const char* own : {"config.json", "notes.json"}) {
        const std::string path = prefix + "/" + own;
        if (extraction.files_.count(path) == 0)
            continue;
        const std::string text = read_small_file(staging_fd, path, std::uint64_t(1) << 30);
        if (std::string_view(own) == "config.json") {
            std::optional<std::vector<store::SubjectTile>> tiles = store::parse_tiles(text, why);
            if (!tiles)
                throw Refused{Refusal::damaged, path + " is not readable: " + why};
            archive.tiles_ = std::move(*tiles);
            archive.has_config_ = true;
        } else {
            std::optional<std::vector<store::Grade>> grades = store::parse_grades(text, why);
            if (!grades)
                throw Refused{Refusal::damaged, path + " is not readable: " + why};
            archive.grades_ = std::move(*grades);
            archive.has_notes_ = true;
        }
    }

    archive.account_ = name;
    archive.record_ = store::saved_form(fields);
    const std::string inside = prefix + "/";
    for (const auto& [path, file] : extraction.files_)
        if (path.rfind(inside, 0) == 0)
            archive.files_.push_back({path.substr(inside.size()), file.first, file.second});
    for (const std::string& folder : extraction.folders_)
        if (folder.rfind(inside, 0) == 0)
            archive.folders_.push_back(folder.substr(inside.size()));
    archive.file_count_ = archive.files_.size();
}

} // namespace

// ---- Putting it in place -----------------------------------------------------------------------------

RestoreOutcome restore_new_account(CheckedArchive& archive, const fs::path& base, store::UserTable& users) {
    const fs::path users_file = base / "users.json";
    std::string why;
    const std::optional<store::Node> record = store::parse_document(archive.record_, why);
    if (!record)
        throw std::runtime_error("the checked record no longer reads: " + why);
    const store::DataFolderLock lock(base);
    store::ReadResult<store::UserTable> now = store::read_users(users_file);
    if (now.status == store::ReadStatus::unreadable)
        fail(now.error, "cannot read " + users_file.string());
    store::UserTable fresh = now.status == store::ReadStatus::loaded ? std::move(now.value) : users;
    if (!fresh.add_record(archive.account_, *record)) {
        users = std::move(fresh);
        return RestoreOutcome::name_taken;
    }
    const fs::path target = *store::user_folder(base, archive.account_);
    // A folder of that name that no account owns (left by hand, by a sync) is kept, aside.
    store::keep_orphan_folder_aside(base, archive.account_);
    const fs::path source = archive.user_folder();
    if (const int error = rename_no_replace(source, AT_FDCWD, target, target); error != 0)
        fail(error, "cannot move the restored folder to " + target.string());
    try {
        const int synced = store::sync_folder(base);
        if (synced != 0)
            fail(synced, "cannot flush " + base.string());
        store::write_users(users_file, fresh);
    } catch (...) {
        (void)store::rename_path(target, source, store::FileStep::put_back);
        throw;
    }
    users = std::move(fresh);
    return RestoreOutcome::created;
}

std::string numbered_name(const std::string& name, int number) {
    const std::size_t dot = name.rfind('.');
    const std::string mark = " (" + std::to_string(number) + ")";
    if (dot == std::string::npos || dot == 0)
        return name + mark;
    return name.substr(0, dot) + mark + name.substr(dot);
}

namespace {

// Opens the folder at `relative` inside `root` without following any link on the way; -1 (errno set)
// when a part is missing, a link or not a folder.
Descriptor open_within(int root, const fs::path& relative) {
    Descriptor current(::dup(root));
    for (const fs::path& part : relative) {
        if (part.empty() || part == ".")
            continue;
        Descriptor next(
            ::openat(current.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.get() < 0)
            return next;
        current = std::move(next);
    }
    return current;
}

bool same_content(int folder, const std::string& name, std::uint64_t size, const std::string& sha256) {
    const Descriptor in(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (in.get() < 0 || ::fstat(in.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        std::uint64_t(info.st_size) != size)
        return false;
    Sha256 hash;
    std::vector<char> buffer(chunk_size);
    for (;;) {
        const ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        hash.update(buffer.data(), std::size_t(got));
    }
    return hash.hex() == sha256;
}

} // namespace

MergeReport merge_into_account(CheckedArchive& archive, const fs::path& base, const fs::path& user_dir) {
    MergeReport report;
    const Descriptor user(::open(user_dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (user.get() < 0)
        fail(errno, "cannot open " + user_dir.string());
    const fs::path source_root = archive.user_folder();

    // Folders first: the archive's folder -> where its content goes in the pupil's folder. A name taken by
    // a file or a link there gets a numbered folder of its own.
    std::map<fs::path, fs::path> placed;
    const auto place_of = [&placed](const fs::path& folder) {
        const auto found = placed.find(folder);
        return found != placed.end() ? found->second : folder;
    };
    for (const fs::path& folder : archive.folders_) {
        const fs::path parent = folder.has_parent_path() ? place_of(folder.parent_path()) : fs::path();
        const Descriptor within = open_within(user.get(), parent);
        if (within.get() < 0)
            fail(errno, "cannot open " + (user_dir / parent).string());
        const std::string name = folder.filename().string();
        for (int number = 1;; ++number) {
            const std::string candidate = number == 1 ? name : numbered_name(name, number);
            if (::mkdirat(within.get(), candidate.c_str(), 0700) != 0 && errno != EEXIST) {
                fail(errno, "cannot make " + (user_dir / parent / candidate).string());
            }
            struct stat info {};
            if (::fstatat(within.get(), candidate.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISDIR(info.st_mode)) {
                placed[folder] = parent / candidate;
                if (number > 1)
                    report.kept_beside.emplace_back(folder, parent / candidate);
                break;
            }
        }
    }

    std::set<fs::path> touched;
    for (const CheckedArchive::File& file : archive.files_) {
        if (file.path == "config.json" || file.path == "notes.json")
            continue;
        const fs::path parent = file.path.has_parent_path() ? place_of(file.path.parent_path()) : fs::path();
        const Descriptor within = open_within(user.get(), parent);
        if (within.get() < 0)
            fail(errno, "cannot open " + (user_dir / parent).string());
        const std::string name = file.path.filename().string();
        const fs::path source = source_root / file.path;
        for (int number = 1;; ++number) {
            const std::string candidate = number == 1 ? name : numbered_name(name, number);
            const int error =
                rename_no_replace(source, within.get(), candidate, user_dir / parent / candidate);
            if (error == 0) {
                ++report.files_added;
                if (number > 1)
                    report.kept_beside.emplace_back(file.path, parent / candidate);
                touched.insert(parent);
                break;
            }
            if (error != EEXIST)
                fail(error, "cannot add " + (user_dir / parent / candidate).string());
            if (same_content(within.get(), candidate, file.size, file.sha256)) {
                ++report.files_same;
                break;
            }
        }
    }
    for (const fs::path& folder : touched) {
        const Descriptor within = open_within(user.get(), folder);
        if (within.get() >= 0)
            (void)store::flush_folder(within.get(), user_dir / folder);
    }

    // Tiles by stored name, counted (the n-th of a name to the n-th), grades equal in all their members: what
    // the pupil's files lack is appended.
    const store::DataFolderLock lock(base);
    if (archive.has_config_) {
        store::ReadResult<std::vector<store::SubjectTile>> now = store::read_user_config(user_dir);
        if (now.status == store::ReadStatus::unreadable)
            fail(now.error, "cannot read " + (user_dir / "config.json").string());
        std::vector<store::SubjectTile> tiles =
            now.status == store::ReadStatus::loaded ? std::move(now.value) : store::default_tiles();
        const std::size_t before = tiles.size();
        store::take_in_tiles(tiles, archive.tiles_);
        if (tiles.size() != before || now.status != store::ReadStatus::loaded) {
            store::write_user_config(user_dir, tiles, now.kept);
            report.tiles_added = tiles.size() - before;
        }
    }
    if (archive.has_notes_) {
        store::ReadResult<std::vector<store::Grade>> now = store::read_user_notes(user_dir);
        if (now.status == store::ReadStatus::unreadable)
            fail(now.error, "cannot read " + (user_dir / "notes.json").string());
        std::vector<store::Grade> grades =
            now.status == store::ReadStatus::loaded ? std::move(now.value) : std::vector<store::Grade>{};
        // A grade is its whole element as saved, members this version does not know included; one the
        // pupil has twice matches two of the archive's.
        const auto form = [](const store::Grade& grade) { return store::grades_saved_form({grade}); };
        std::unordered_map<std::string, std::size_t> present;
        for (const store::Grade& grade : grades)
            ++present[form(grade)];
        const std::size_t before = grades.size();
        for (const store::Grade& grade : archive.grades_) {
            std::size_t& count = present[form(grade)];
            if (count > 0)
                --count;
            else
                grades.push_back(grade);
        }
        if (grades.size() != before) {
            store::write_user_notes(user_dir, grades, now.kept);
            report.grades_added = grades.size() - before;
        }
    }
    return report;
}

} // namespace plumaro::archive
