// The run log: one file for each start, which records every message of the engine's log. docs/formats.md has its form.

#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "core/runtime/singleton.h"
#include "engine/object/log.h"

namespace engine {
class FileStream;
}

namespace QVClient {

/// Messages arrive on any thread and are only buffered; the main thread writes them out. While the file cannot be
/// written they are kept, up to a cap, for the next try.
class QVReporter : public QVSingleton<QVReporter>, private engine::LogListener {
public:
    QVReporter();
    ~QVReporter() override;

    /// Names this run's file, and starts passing the game's log to the engine's and recording that.
    void Init() override;
    /// The game's log goes nowhere from now on.
    void UnInit() override;

    /// Writes out the buffer.
    void Update(float delta);
    /// Writes out the buffer and closes the file. The next line opens it again, under a new header.
    void SaveReporter();

    /// Today's log folder, which is created if it can be.
    std::string PathPrefixAndValid() const;

    // The sinks of the game's log.
    static void LogInfo(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);

    void ReceiveEngineLog(std::string_view logString, std::string_view stackTrace, int32_t type);

private:
    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view trace) override;
    void Flush();
    void Append(const std::string& lines);

    std::string outFilename;
    std::unique_ptr<engine::FileStream> writer;
    /// The frame of the last flush, which is what the stamps show.
    std::atomic<int32_t> CurFrame = 0;

    std::mutex lockObj;
    std::string cache;
    int64_t LastWriteFrame = -1;
    size_t droppedMessages = 0;
};

}  // namespace QVClient
