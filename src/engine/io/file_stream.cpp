/*
 * Wraps a file descriptor in an object that owns it, and builds on that a file which replaces
 * another in one step. Checked makes the system calls whose failure counts, repeats interrupted
 * ones and throws IoError for the rest. A ReplacementFile claims and locks a temporary beside its
 * target, is written like any stream, and takes the target's place in Commit; without a Commit its
 * destructor removes it. Ownership moves with the object, and a descriptor of -1 means that it
 * holds none.
 */
#include "engine/io/file_stream.h"

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/folder.h"
#include "engine/io/internal/system_path.h"
#include "engine/io/path.h"
#include "engine/object/format.h"

namespace engine {
namespace {

int FlagsOf(FileStream::Mode mode) {
    switch (mode) {
        // Create empties the file as it opens it, while Update keeps the contents until the caller
        // decides.
        case FileStream::Mode::Create: return O_RDWR | O_CREAT | O_TRUNC;
        case FileStream::Mode::Append: return O_WRONLY | O_CREAT | O_APPEND;
        case FileStream::Mode::Update: return O_RDWR | O_CREAT;
        case FileStream::Mode::Read: break;
    }
    return O_RDONLY;
}

/// Makes a system call, again if a signal interrupts it.
template <class Call>
auto Checked(std::string_view action, std::string_view path, Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0) return result;
        if (errno != EINTR) throw IoError(action, path, errno);
    }
}

/// Beside the target, because only a rename within one file system is a single step. Its name follows from the
/// target's, so what a killed process left behind is used up by the next attempt; a number keeps living writers apart.
FileStream ClaimTemporaryFor(std::string_view target, FileAccess access) {
    // With the leading dot, ".part" and up to three digits, a name comes to at most 249 bytes,
    // within the 255 that Linux file systems commonly allow.
    constexpr size_t kLongestStem = 240;
    constexpr int kMostWriters = 100;
    const std::string_view stem = Path::Name(target).substr(0, kLongestStem);
    for (int number = 1; number <= kMostWriters; ++number) {
        // For "a.json" the first try is ".a.json.part1", then ".a.json.part2" if that one is
        // taken. It is opened with Update because Create would empty a file that another writer is
        // still filling.
        FileStream file(Path::Join(Path::Parent(target), Format(".{0}.part{1}", stem, number)),
                        FileStream::Mode::Update, access);
        if (!file.TryLock()) continue;
        // Only now that the lock is held may the leftovers of an earlier attempt be thrown away.
        file.SetSize(0);
        return file;
    }
    throw IoError("replace", target, EBUSY);
}

}  // namespace

FileStream::FileStream(std::string_view path, Mode mode, FileAccess access) : path(detail::SystemPath(path)) {
    if (mode != Mode::Read && !Path::Parent(path).empty()) Folder::Create(Path::Parent(path));
    // These count only if the open creates the file, and the process's umask takes its share from
    // them.
    const mode_t permissions = access == FileAccess::OwnerOnly ? 0600 : 0666;
    // Without O_NONBLOCK, which means nothing to a real file, opening a named pipe would wait for ever.
    const int flags = FlagsOf(mode) | O_CLOEXEC | O_NONBLOCK;
    descriptor = Checked("open", path, [&] { return open(this->path.c_str(), flags, permissions); });
}

FileStream::FileStream(FileStream&& other) noexcept
    : path(std::move(other.path)), descriptor(std::exchange(other.descriptor, -1)) {}

FileStream& FileStream::operator=(FileStream&& other) noexcept {
    // The old descriptor passes to `other` and is closed when that is destroyed.
    std::swap(path, other.path);
    std::swap(descriptor, other.descriptor);
    return *this;
}

FileStream::~FileStream() {
    if (descriptor >= 0) close(descriptor);
}

int64_t FileStream::Size() const {
    struct stat status{};
    Checked("measure", path, [&] { return fstat(descriptor, &status); });
    return status.st_size;
}

void FileStream::SetSize(int64_t size) {
    Checked("resize", path, [&] { return ftruncate(descriptor, size); });
}

int64_t FileStream::Position() const {
    return Checked("seek in", path, [&] { return lseek(descriptor, 0, SEEK_CUR); });
}

void FileStream::Seek(int64_t position) {
    Checked("seek in", path, [&] { return lseek(descriptor, position, SEEK_SET); });
}

size_t FileStream::Read(std::span<uint8_t> buffer) {
    size_t filled = 0;
    // One system call may deliver less than was asked for, so this goes on until the buffer is
    // full or the file ends. Callers rely on it: a short count means the end.
    while (filled < buffer.size()) {
        const auto rest = buffer.subspan(filled);
        const size_t count = Checked("read", path, [&] { return read(descriptor, rest.data(), rest.size()); });
        if (count == 0) break;
        filled += count;
    }
    return filled;
}

void FileStream::ReadAt(int64_t offset, std::span<uint8_t> buffer) const {
    while (!buffer.empty()) {
        const auto count =
            Checked("read", path, [&] { return pread(descriptor, buffer.data(), buffer.size(), offset); });
        // Unlike Read, this promises the whole buffer, so an early end is an error. The offset has
        // moved on with each part and names the first missing byte.
        if (count == 0) throw IoError(Format("Cannot read \"{0}\": it ends before byte {1}", path, offset));
        buffer = buffer.subspan(count);
        offset += count;
    }
}

void FileStream::Write(ByteView bytes) {
    while (!bytes.empty()) {
        // The system may take only part of the bytes; the loop goes on with the rest.
        bytes = bytes.subspan(Checked("write", path, [&] { return write(descriptor, bytes.data(), bytes.size()); }));
    }
}

void FileStream::Sync() {
    Checked("flush", path, [&] { return fsync(descriptor); });
}

bool FileStream::TryLock() {
    // On a file system that knows no locks, we go on without one.
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    struct stat opened{};
    struct stat named{};
    // Between our open and our lock, the previous holder may have renamed or removed the file. The
    // lock would then be on a file that no longer goes by this name, so the number behind the name
    // must match that of the open file.
    return fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino;
}

ReplacementFile::ReplacementFile(std::string_view target, FileAccess access)
    : FileStream(ClaimTemporaryFor(target, access)), target(target) {}

ReplacementFile::~ReplacementFile() {
    // This runs before the base class closes the descriptor, so the lock is still held while the
    // temporary is removed.
    if (!committed) unlink(GetPath().c_str());
}

void ReplacementFile::Commit() {
    File::Move(GetPath(), target);
    // Set only after the move: if that throws, the destructor still cleans up. After a success the
    // temporary's name is free, and another writer may have claimed it, so it must not be
    // unlinked.
    committed = true;
}

}  // namespace engine
