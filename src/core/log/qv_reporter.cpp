/*
 * Records the engine's log in a file, with the game's log fed into it through the three static
 * sinks. ReceiveEngineLog buffers each message under lockObj, and Flush, reached from Update,
 * SaveReporter and the destructor, writes the buffer out. The file is opened by the first flush
 * that has lines, not by Init. The mutex is not recursive, so nothing that runs under it may come
 * back to ReceiveEngineLog or Flush on the same thread.
 */
#include "core/log/qv_reporter.h"

#include <algorithm>

#include "core/log/log_util.h"
#include "engine/io/data_folders.h"
#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/os/device.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"

namespace QVClient {

using engine::DateTime, engine::LogType;

namespace {

constexpr std::string_view filters[] = {"Playables will not be updated", "OnLuaRepMsg"};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Once the buffer is this full, further messages are only counted: the first ones tell what went wrong.
constexpr size_t kMostBuffered = 4 << 20;

constexpr std::pair<LogUtil::SinkList, LogUtil::CallBackAction> kSinks[] = {
    {LogUtil::SinkList::LogAction, &QVReporter::LogInfo},
    {LogUtil::SinkList::ErrorAction, &QVReporter::LogError},
    {LogUtil::SinkList::WarningAction, &QVReporter::LogWarning},
};

std::string_view TagOf(LogType type) {
    switch (type) {
        case LogType::Error: return "\t(E)";
        case LogType::Assert: return "\t(A)";
        case LogType::Warning: return "\t(W)";
        case LogType::Info: return "\t(I)";
        case LogType::Exception: return "\t(X)";
    }
    // Reached when ReceiveEngineLog is given a number outside the enumeration.
    return "\t(?)";
}

std::string HeaderLine() {
    const engine::DeviceInfo device = engine::Device::Info();
    return DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss") + Format("dev={0};", device.model) +
           Format("dev_uid={0};", device.uniqueId) + Format("os={0};", device.operatingSystem) +
           Format("mem={0};", device.memoryMegabytes) + "`\n";
}

}  // namespace

QVReporter::QVReporter() = default;

QVReporter::~QVReporter() {
    engine::Log::RemoveListener(*this);
    // Only a log that is open gets the last lines: one that has been shut down stays as it is.
    if (writer) Flush();
}

void QVReporter::Init() {
    // Listening starts first, so that an error from making the folder below is recorded too. It
    // waits in the buffer, as Flush writes nothing until outFilename is set.
    engine::Log::AddListener(*this);
    for (auto [list, sink] : kSinks) LogUtil::AddSink(list, sink);
    // The date is fixed here: a run that passes midnight keeps its file.
    outFilename = PathPrefixAndValid() + Format("/_{0}.log", DateTime::Now().ToString("yyyy-MM-dd-HH-mm-ss"));
}

void QVReporter::UnInit() {
    // Only the sinks go. The engine listener stays until the destructor, so the engine's own
    // messages are still buffered.
    for (auto [list, sink] : kSinks) LogUtil::RemoveSink(list, sink);
    SaveReporter();
}

std::string QVReporter::PathPrefixAndValid() const {
    std::string folder =
        Format("{0}/QVLog/{1}", engine::DataFolders::Persistent(), DateTime::Now().ToString("yyyy-MM-dd"));
    try {
        engine::Folder::Create(folder);
    } catch (const engine::IoError& error) {
        engine::Log::Error("The log folder cannot be made: {0}", error.what());
    }
    return folder;
}

void QVReporter::LogInfo(std::string_view text) {
    engine::Log::Write(LogType::Info, text);
}

void QVReporter::LogWarning(std::string_view text) {
    engine::Log::Write(LogType::Warning, text);
}

void QVReporter::LogError(std::string_view text) {
    engine::Log::Write(LogType::Error, text);
}

void QVReporter::OnLogMessage(LogType type, std::string_view text, std::string_view trace) {
    ReceiveEngineLog(text, trace, static_cast<int32_t>(type));
}

void QVReporter::ReceiveEngineLog(std::string_view logString, std::string_view stackTrace, int32_t type) {
    const auto isIn = [&](std::string_view filter) { return logString.find(filter) != std::string_view::npos; };
    if (std::ranges::any_of(filters, isIn)) return;

    std::lock_guard lock(lockObj);
    // The size is tested before the message is added, so the last one accepted may carry the
    // buffer past the cap.
    if (cache.size() >= kMostBuffered) {
        ++droppedMessages;
        return;
    }
    // One stamp heads the messages of a frame: with LastWriteFrame 5 and CurFrame 7, the first
    // message adds "Frame 7" and later ones add no stamp until CurFrame grows. The initial -1 lets
    // frame 0 have its stamp.
    if (const int32_t frame = CurFrame; LastWriteFrame < frame) {
        cache += DateTime::Now().ToString("[MM/dd HH:mm:ss]") + " Frame " + ToText(frame) + "\n";
        LastWriteFrame = frame;
    }
    cache.append(TagOf(LogType{type})).append(logString).append("\n");
    if (LogType{type} == LogType::Exception) cache.append(stackTrace).append("\n");
}

void QVReporter::Update(float) {
    CurFrame = engine::Clock::FrameNumber();
    Flush();
}

void QVReporter::SaveReporter() {
    Flush();
    writer.reset();
}

void QVReporter::Flush() {
    std::lock_guard lock(lockObj);
    if (cache.empty() || outFilename.empty()) return;
    try {
        // The lines are written as they are held, without a copy, unless some were dropped.
        if (droppedMessages == 0) {
            Append(cache);
        } else {
            Append(cache + Format("{0}{1} messages were dropped while the log could not be written\n",
                                  TagOf(LogType::Warning), droppedMessages));
        }
        // Reached only once Append has written everything; after a failure the lines and the count
        // both remain.
        cache.clear();
        droppedMessages = 0;
    } catch (const engine::IoError&) {
        // There is nowhere to report this. The lines wait for the next flush.
        writer.reset();
    }
}

/// All of the lines or none, so that a later try repeats nothing.
void QVReporter::Append(const std::string& lines) {
    std::string opening;
    if (!writer) {
        writer = std::make_unique<engine::FileStream>(outFilename, engine::FileStream::Mode::Append);
        // The byte order mark goes only into an empty file, the header in at each opening, also
        // after a failed write has closed the file.
        opening = std::string(writer->Size() == 0 ? kByteOrderMark : "") + HeaderLine();
    }
    const int64_t sizeBefore = writer->Size();
    try {
        if (!opening.empty()) writer->Write(opening);
        writer->Write(lines);
    } catch (const engine::IoError&) {
        // Cuts off whatever was written, the opening included: a file of 1000 bytes goes back to
        // 1000, and a new one to 0, so that the next try writes the mark again.
        writer->SetSize(sizeBefore);
        throw;
    }
}

}  // namespace QVClient
