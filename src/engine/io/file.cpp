/*
 * Reads, replaces, moves and deletes whole files, and turns the system's error codes into IoError.
 * Write and Copy fill a ReplacementFile, a temporary beside the target, and its Commit comes back
 * here to Move, which flushes it and renames it over the target. A failure before the rename thus
 * leaves the old target as it was. Nothing is kept between calls.
 */
#include "engine/io/file.h"

#include <cstdio>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/io/internal/system_path.h"
#include "engine/io/path.h"
#include "engine/object/format.h"

namespace engine {

IoError::IoError(std::string_view action, std::string_view path, int systemCode)
    : Error(Format("Cannot {0} \"{1}\": {2}", action, path, std::generic_category().message(systemCode))),
      systemCode(systemCode) {}

IoError::IoError(const std::string& message) : Error(message) {}

bool IoError::IsStorageFull() const {
    // A used-up disk quota counts as full too. An error made from a bare message has code 0 and
    // does not count.
    return systemCode == ENOSPC || systemCode == EDQUOT;
}

namespace File {
namespace {

using detail::SystemPath;

struct stat StatusOf(std::string_view path) {
    struct stat status{};
    if (stat(SystemPath(path).c_str(), &status) != 0) throw IoError("find", path, errno);
    return status;
}

template <class Buffer>
Buffer ReadAll(std::string_view path) {
    FileStream stream(path, FileStream::Mode::Read);
    // One byte to spare shows whether the end was reached: the system's own files claim to be empty.
    Buffer contents(stream.Size() + 1, 0);
    // FileStream::Read comes back short only at the end of the file, so a buffer filled to the
    // brim means there may be more. A file of 10 bytes gets 11 and is done in one pass; one that
    // claims 0 bytes starts with 1 and doubles to 2, 4, 8 until there is room to spare.
    for (size_t filled = 0;; contents.resize(2 * contents.size())) {
        filled += stream.Read({reinterpret_cast<uint8_t*>(contents.data()) + filled, contents.size() - filled});
        if (filled < contents.size()) {
            contents.resize(filled);
            return contents;
        }
    }
}

/// Makes a rename survive a power cut, on the file systems that can.
void SyncFolder(std::string_view folder) {
    const int descriptor = open(folder.empty() ? "." : SystemPath(folder).c_str(), O_RDONLY | O_CLOEXEC);
    // By now the rename has happened, so a failure here is not reported as a failed move.
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

bool Exists(std::string_view path) {
    struct stat status{};
    // A path with a null byte would be cut short at it and could match another file, so it counts
    // as missing.
    return path.find('\0') == path.npos && stat(std::string(path).c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
}

int64_t Size(std::string_view path) {
    return StatusOf(path).st_size;
}

int64_t ModifiedTime(std::string_view path) {
    return StatusOf(path).st_mtime;
}

Bytes Read(std::string_view path) {
    return ReadAll<Bytes>(path);
}

std::string ReadText(std::string_view path) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    auto text = ReadAll<std::string>(path);
    if (text.starts_with(kByteOrderMark)) text.erase(0, kByteOrderMark.size());
    return text;
}

void Write(std::string_view path, ByteView contents, FileAccess access) {
    ReplacementFile file(path, access);
    file.Write(contents);
    file.Commit();
}

void Append(std::string_view path, ByteView contents) {
    FileStream(path, FileStream::Mode::Append).Write(contents);
}

void Copy(std::string_view from, std::string_view to) {
    FileStream source(from, FileStream::Mode::Read);
    ReplacementFile target(to);
    Bytes chunk(64 * 1024);
    while (const size_t count = source.Read(chunk)) target.Write({chunk.data(), count});
    target.Commit();
}

void Move(std::string_view from, std::string_view to) {
    // The contents must reach the disk before the new name does, or a power cut could leave the
    // target's name on an incomplete file.
    FileStream(from, FileStream::Mode::Read).Sync();
    if (!Path::Parent(to).empty()) Folder::Create(Path::Parent(to));
    if (std::rename(SystemPath(from).c_str(), SystemPath(to).c_str()) == 0) return SyncFolder(Path::Parent(to));
    // A rename cannot cross file systems, which is what EXDEV reports; any other error is final.
    if (errno != EXDEV) throw IoError("replace", to, errno);
    // Copy makes its temporary beside the target, so the Move in its Commit is a plain rename and
    // does not come back to this branch. The source goes only once the target is complete; a stop
    // in between leaves both.
    Copy(from, to);
    Delete(from);
}

bool Delete(std::string_view path) {
    if (unlink(SystemPath(path).c_str()) == 0) return true;
    // ENOTDIR means that a part of the path is not a folder, so there is no such file either.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    throw IoError("delete", path, errno);
}

bool IsReadOnly(std::string_view path) {
    // Looks at the owner's write bit alone, not at whether this process could write.
    return (StatusOf(path).st_mode & S_IWUSR) == 0;
}

void SetReadOnly(std::string_view path, bool readOnly) {
    const mode_t mode = StatusOf(path).st_mode;
    // Read-only takes the write bit from everyone, but undoing it gives it back to the owner only:
    // 0664 becomes 0444 and then 0644.
    if (chmod(SystemPath(path).c_str(), readOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR) != 0) {
        throw IoError("change the permissions of", path, errno);
    }
}

}  // namespace File
}  // namespace engine
