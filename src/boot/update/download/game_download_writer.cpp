/*
 * Keeps one open stream per path in a static table, so that the chunks of a download go into the
 * same file without reopening it, and feeds the same bytes to a running MD5. The first write opens
 * the stream, later writes find it, and `EndWrite` takes the entry out, which closes the file and
 * can hand back the digest. For resumed downloads it also decides from the HTTP status whether a
 * file is continued or begun again.
 */
#include "boot/update/download/game_download_writer.h"

#include <map>
#include <memory>

#include "core/log/game_logger.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "engine/object/reset.h"

namespace ZR::Framework {

namespace {

namespace File = engine::File;
using engine::FileStream;

/// An open download with the digest of all that its file holds, which grows with each write, so that closing a large
/// file does not stall a frame to read it again.
struct OpenFile {
    explicit OpenFile(FileStream stream) : stream(std::move(stream)) {}

    FileStream stream;
    engine::Md5 md5;
};

// `std::less<>` lets the table be searched with a `string_view` without building a string for each
// chunk.
engine::Resettable<std::map<std::string, std::unique_ptr<OpenFile>, std::less<>>> _openingFileStreams{
    engine::ResetStage::Game};

/// Takes in what the file already holds, for a stream that appends to it.
void HashWhatIsThere(OpenFile& file) {
    // The file is read through a second stream in 1 MiB pieces, so memory use stays the same
    // however large the partial file is.
    constexpr size_t kPiece = 1024 * 1024;
    FileStream reading(file.stream.GetPath(), FileStream::Mode::Read);
    Bytes piece(kPiece);
    while (const size_t count = reading.Read(piece)) file.md5.Add(engine::ByteView(piece.data(), count));
}

}  // namespace

// The pointer belongs to the table and is valid only until `EndWrite` or `Clear` drops the path's
// entry.
FileStream* GameDownloadWriter::GetOpeningFileStream(std::string_view path, FileStream::Mode fileMode, bool createNew) {
    if (auto found = _openingFileStreams->find(path); found != _openingFileStreams->end()) {
        return &found->second->stream;
    }
    if (!createNew) {
        GameLogger::Error(Format("GetOpeningFileStream not exists. {0}", path));
        return nullptr;
    }
    try {
        // The stream makes the folders that the path needs; append mode writes at the end whatever the position.
        auto file = std::make_unique<OpenFile>(FileStream(path, fileMode));
        if (fileMode != FileStream::Mode::Append) file->stream.Seek(0);
        // With 300 bytes on disk and 700 still to come, the digest must cover all 1000; without
        // this step it would cover the new 700 and not match.
        if (fileMode == FileStream::Mode::Append) HashWhatIsThere(*file);
        FileStream* opened = &file->stream;
        // The entry is added only after opening and hashing have both succeeded, so an exception
        // leaves no half-made entry behind.
        _openingFileStreams->emplace(std::string(path), std::move(file));
        return opened;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("GetOpeningFileStream failed. {0}{1}", path, error.what()));
        return nullptr;
    }
}

bool GameDownloadWriter::WriteFile(std::string_view path, FileStream::Mode fileMode, const Bytes& data,
                                   int32_t dataLength, bool writeImmediately) {
    if (GameLogger::IsEnable()) GameLogger::Log(Format("WriteFile {0} len: {1}", path, dataLength));
    FileStream* stream = GetOpeningFileStream(path, fileMode, true);
    if (!stream) return false;
    try {
        // A negative length, or one beyond the chunk, is thrown before anything is written, and
        // the catch below turns it into false.
        if (dataLength < 0 || static_cast<size_t>(dataLength) > data.size()) {
            throw engine::Error(Format("{0} bytes asked of a chunk of {1}", dataLength, data.size()));
        }
        const engine::ByteView bytes(data.data(), static_cast<size_t>(dataLength));
        stream->Write(bytes);
        // The digest grows only after `Write` has returned, so bytes whose write threw are not
        // counted.
        _openingFileStreams->find(path)->second->md5.Add(bytes);
        if (writeImmediately) EndWrite(path);
        return true;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("WriteFile failed. {0}{1}", path, error.what()));
        return false;
    }
}

int64_t GameDownloadWriter::RangedChunkStart(std::string_view path, int64_t writeOffset, int32_t status) {
    constexpr int32_t kWholeFile = 200;
    // A 200 answer carries the file from its first byte. With an offset of 500 and no open stream,
    // status 200 gives 0 and 206 gives 500. Once a stream is open, the offset stands as it is.
    return writeOffset > 0 && status == kWholeFile && !IsOpen(path) ? 0 : writeOffset;
}

bool GameDownloadWriter::WriteRangedChunk(std::string_view path, int64_t& writeOffset, int32_t status,
                                          const Bytes* data, int32_t dataLength) {
    if (const int64_t start = RangedChunkStart(path, writeOffset, status); start != writeOffset) {
        GameLogger::Warn(Format("The server ignored the range of {0}; downloading it whole.", path));
        writeOffset = start;
    }
    // At offset 0 this is Create for every chunk, but only the first one opens the file;
    // `WriteFile` finds the stream open for the later ones and goes on writing behind them.
    const FileStream::Mode mode = writeOffset < 1 ? FileStream::Mode::Create : FileStream::Mode::Append;
    if (!data) {
        GameLogger::Error(Format("WriteFile failed. {0}: the chunk did not come", path));
        return false;
    }
    return WriteFile(path, mode, *data, dataLength, false);
}

bool GameDownloadWriter::IsOpen(std::string_view path) {
    return _openingFileStreams->contains(path);
}

void GameDownloadWriter::EndWrite(std::string_view path) {
    if (!GetOpeningFileStream(path, FileStream::Mode::Append, false)) return;
    _openingFileStreams->erase(_openingFileStreams->find(path));
    if (GameLogger::IsEnable()) GameLogger::Log(Format("EndWrite {0}", path));
}

bool GameDownloadWriter::EndWrite(std::string_view path, std::optional<std::string>& md5InUpperCase, bool calcMD5) {
    md5InUpperCase.reset();
    auto found = _openingFileStreams->find(path);
    if (found == _openingFileStreams->end()) return false;
    // The entry leaves the table first, so the path no longer counts as open whatever happens to
    // the digest. Without `calcMD5` the file closes when `file` goes out of scope.
    std::unique_ptr<OpenFile> file = std::move(found->second);
    _openingFileStreams->erase(found);
    if (GameLogger::IsEnable()) GameLogger::Log(Format("EndWrite md5 {0}", path));
    if (!calcMD5) return true;
    try {
        // The digest of what was written is that of the closed file, unless something else has changed the file.
        const int64_t written = file->stream.Size();
        engine::Md5 md5 = std::move(file->md5);
        // Closes the stream before the size is read by path. The digest lives in the same object
        // and so had to be moved out first.
        file.reset();
        if (File::Size(path) != written) throw engine::Error(Format("{0} changed while it was written", path));
        md5InUpperCase = engine::Hex::EncodeUpper(md5.Finish());
    } catch (const std::exception& error) {
        GameLogger::Error(error.what());
    }
    // True says only that a stream was open. A failed digest shows as an empty `md5InUpperCase`,
    // which equals no expected value.
    return true;
}

void GameDownloadWriter::Clear() {
    _openingFileStreams->clear();
}

}  // namespace ZR::Framework
