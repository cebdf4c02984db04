// Files that are read or written a piece at a time. Nothing is buffered: what `Write` took outlives the process. A
// failure throws `IoError`.
//
//   FileStream log(path, FileStream::Mode::Append);
//   log.Write(line);
//
//   ReplacementFile pack(path);
//   pack.Write(header);
//   pack.Commit();   // without this, the old file stays as it was

#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/io/file.h"

namespace engine {

class NO_SCRIPT FileStream {
public:
    enum class Mode {
        Read,
        Create,  ///< empties a file that exists
        Append,  ///< every write goes to the end
        Update,  ///< reads and writes anywhere, and keeps what is there
    };

    /// The modes that write create the file and its folders.
    FileStream(std::string_view path, Mode mode, FileAccess access = FileAccess::Everyone);
    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    ~FileStream();

    const std::string& GetPath() const { return path; }
    int64_t Size() const;
    /// Cuts the file, or pads it with zeros.
    void SetSize(int64_t size);
    int64_t Position() const;
    void Seek(int64_t position);

    /// Answers how many bytes were read, which is fewer than asked only at the end of the file.
    size_t Read(std::span<uint8_t> buffer);
    /// Fills the whole buffer, and leaves the position alone, so that several threads may call it at once.
    void ReadAt(int64_t offset, std::span<uint8_t> buffer) const;

    void Write(ByteView bytes);
    /// Waits until all that was written is on the storage.
    void Sync();

    /// Claims the file until the stream closes. False if another stream, of any process, has claimed it, or if the path
    /// no longer leads to it.
    bool TryLock();

private:
    std::string path;
    int descriptor = -1;
};

/// A file that is written under a temporary name, and takes the target's place in one step once it is complete.
class NO_SCRIPT ReplacementFile : public FileStream {
public:
    explicit ReplacementFile(std::string_view target, FileAccess access = FileAccess::Everyone);
    /// Deletes the temporary file unless it was committed.
    ~ReplacementFile();

    void Commit();

private:
    std::string target;
    bool committed = false;
};

}  // namespace engine
