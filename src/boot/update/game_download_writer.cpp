/*
 * Keeps one open stream per path between chunks, so that a file arriving in pieces is written
 * through a single stream. WriteFile opens it at the first chunk and reuses it; either EndWrite
 * closes it, and the second one can also hash the finished file. Failures are logged and answered
 * with false or null. Nothing here locks the map, so calls must not overlap across threads.
 */
#include "boot/update/game_download_writer.h"

#include <map>
#include <memory>

#include "boot/update/game_patcher.h"
#include "core/log/game_logger.h"
#include "engine/object/reset.h"

namespace ZR::Framework {

namespace {

using engine::FileStream;

// The map owns the streams: erasing an entry closes the file and ends every pointer that
// GetOpeningFileStream gave out for it.
engine::Resettable<std::map<std::string, std::unique_ptr<FileStream>, std::less<>>> openingFileStreams{
    engine::ResetStage::Game};

}  // namespace

void (*GameDownloadWriter::beforeWrite)(std::string_view path, int32_t dataLength) = nullptr;

FileStream* GameDownloadWriter::GetOpeningFileStream(std::string_view path, FileStream::Mode fileMode, bool createNew) {
    // A stream that is already open comes back whatever `fileMode` says; the mode counts only at
    // opening.
    if (auto found = openingFileStreams->find(path); found != openingFileStreams->end()) return found->second.get();
    if (!createNew) {
        GameLogger::Error(Format("GetOpeningFileStream not exists. {0}", path));
        return nullptr;
    }
    try {
        // The stream makes the folders that the path needs; append mode writes at the end whatever the position.
        auto stream = std::make_unique<FileStream>(path, fileMode);
        if (fileMode != FileStream::Mode::Append) stream->Seek(0);
        FileStream* opened = stream.get();
        openingFileStreams->emplace(std::string(path), std::move(stream));
        return opened;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("GetOpeningFileStream failed. {0}{1}", path, error.what()));
        return nullptr;
    }
}

bool GameDownloadWriter::WriteFile(std::string_view path, FileStream::Mode fileMode, const Bytes* data,
                                   int32_t dataLength, bool writeImmediately) {
    if (GameLogger::IsEnable()) GameLogger::Log(Format("WriteFile {0} len: {1}", path, dataLength));
    FileStream* stream = GetOpeningFileStream(path, fileMode, true);
    if (!stream) return false;
    try {
        // The stream is open by now, so a refused chunk leaves it open until EndWrite or Clear. Of
        // a chunk of 4096 bytes, a length of 1000 writes the first 1000, and a length of 5000 is
        // refused.
        if (!data || dataLength < 0 || static_cast<size_t>(dataLength) > data->size()) {
            throw engine::Error(Format("{0} bytes asked of a chunk of {1}", dataLength, data ? data->size() : 0));
        }
        if (beforeWrite) beforeWrite(path, dataLength);
        stream->Write(engine::ByteView(data->data(), static_cast<size_t>(dataLength)));
        // This destroys the stream, so `stream` must not be used after it.
        if (writeImmediately) EndWrite(path);
        return true;
    } catch (const std::exception& error) {
        GameLogger::Error(Format("WriteFile failed. {0}{1}", path, error.what()));
        return false;
    }
}

bool GameDownloadWriter::IsOpen(std::string_view path) {
    return openingFileStreams->contains(path);
}

void GameDownloadWriter::EndWrite(std::string_view path) {
    if (!GetOpeningFileStream(path, FileStream::Mode::Append, false)) return;
    openingFileStreams->erase(openingFileStreams->find(path));
    if (GameLogger::IsEnable()) GameLogger::Log(Format("EndWrite {0}", path));
}

bool GameDownloadWriter::EndWrite(std::string_view path, std::optional<std::string>& md5InUpperCase, bool calcMD5) {
    md5InUpperCase.reset();
    auto found = openingFileStreams->find(path);
    if (found == openingFileStreams->end()) return false;
    // Closed before the hash, which then reads the file with no writer left on it.
    openingFileStreams->erase(found);
    if (GameLogger::IsEnable()) GameLogger::Log(Format("EndWrite md5 {0}", path));
    if (calcMD5) {
        try {
            // When hashing throws, the answer is still true but the MD5 stays unset, so a caller
            // has to look at both.
            md5InUpperCase = GamePatcher::MD5File(path);
        } catch (const std::exception& error) {
            GameLogger::Error(error.what());
        }
    }
    return true;
}

void GameDownloadWriter::Clear() {
    openingFileStreams->clear();
}

}  // namespace ZR::Framework
