// The open files of the downloads, by path: received chunks go through here, and each file's MD5 grows as it is
// written.
//
//   GameDownloadWriter::WriteFile(path, engine::FileStream::Mode::Append, chunk, size, false);
//   std::optional<std::string> md5;
//   if (GameDownloadWriter::EndWrite(path, md5, true) && md5 == expected) Use(path);
//
// Main thread only.

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"
#include "engine/io/file_stream.h"

namespace ZR::Framework {

class GameDownloadWriter {
public:
    GameDownloadWriter() = delete;

    /// Only create and append are used. With `createNew` false, a path without an open stream is an error.
    NO_SCRIPT static engine::FileStream* GetOpeningFileStream(std::string_view path, engine::FileStream::Mode fileMode,
                                                              bool createNew);
    /// The mode counts only when it opens the stream. `writeImmediately` closes the stream afterwards.
    static bool WriteFile(std::string_view path, engine::FileStream::Mode fileMode, const Bytes& data,
                          int32_t dataLength, bool writeImmediately);
    /// Where the file of a download that resumes after `writeOffset` bytes begins: 0 when the server ignored the range.
    NO_SCRIPT static int64_t RangedChunkStart(std::string_view path, int64_t writeOffset, int32_t status);
    /// Writes a received chunk of a download that resumes after `writeOffset` bytes. When the server ignored the range
    /// and answered 200, the file is written from the start and `writeOffset` becomes 0. False when the write failed.
    NO_SCRIPT static bool WriteRangedChunk(std::string_view path, int64_t& writeOffset, int32_t status,
                                           const Bytes* data, int32_t dataLength);
    /// Whether a stream is open for the path; logs nothing.
    NO_SCRIPT static bool IsOpen(std::string_view path);
    static void EndWrite(std::string_view path);
    /// False when no stream was open for the path. The MD5 is in upper case, and none when it could not be taken.
    static bool EndWrite(std::string_view path, std::optional<std::string>& md5InUpperCase, bool calcMD5);
    /// Closes every open stream.
    static void Clear();
};

}  // namespace ZR::Framework
