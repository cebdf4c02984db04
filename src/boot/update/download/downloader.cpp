/*
 * Runs an HTTP fetch to a file on a worker thread and hands its events back to the owner. Start
 * fills the fields, Run copies them into a Job, and Fetch opens the destination, requests the body
 * from the resumed offset, writes it block by block and ends with one closing message. The message
 * queue is what both threads share, and its lock guards posting and taking. Nothing reaches a
 * handler until the owner calls Update.
 */
#include "boot/update/download/downloader.h"

#include <chrono>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <vector>

#include "core/log/qv_log.h"
#include "engine/http/http_stream.h"
#include "engine/io/file.h"
#include "engine/io/file_stream.h"
#include "engine/os/worker.h"

namespace ZR {

namespace {

using Type = Downloader::MessageInfo::Type;
using engine::FileStream, engine::HttpError, engine::HttpFailure, engine::IoError;

constexpr size_t kBufferSize = 1'024'000;
constexpr auto kProgressInterval = std::chrono::milliseconds(15);
constexpr int32_t kStatusWhole = 200;

/// What a worker needs, copied at the start so that it never reads the downloader.
struct Job {
    std::string url;
    std::string local;
    int64_t fileSize = 0;
    bool resume = false;
    bool failShortBody = false;
};

}  // namespace

struct Downloader::Queue {
    std::mutex lock;
    std::deque<MessageInfo> messages;

    void Add(MessageInfo message) {
        const std::lock_guard hold(lock);
        messages.push_back(std::move(message));
    }
    void Add(Type type, int64_t size = 0) { Add({.type = type, .fileSize = size}); }
};

namespace {

/// The worker's run. Every way out posts exactly one of the final messages.
void Fetch(const Job& job, Downloader::Queue& queue, const engine::ManualResetEvent& stop);

}  // namespace

Downloader::Downloader() : msgs(std::make_shared<Queue>()) {}

Downloader::~Downloader() = default;

void Downloader::Start(std::string url_, std::string local_) {
    url = IPV6Url(url_);
    local = std::move(local_);
    useBreakContinue = false;
    Run();
}

void Downloader::Start(std::string url_, std::string local_, int64_t fileSize_) {
    url = IPV6Url(url_);
    local = std::move(local_);
    fileSize = fileSize_;
    useBreakContinue = true;
    Run();
}

void Downloader::Run() {
    Job job{
        .url = url, .local = local, .fileSize = fileSize, .resume = useBreakContinue, .failShortBody = failShortBody};
    engine::Worker::Run([job = std::move(job), queue = msgs](const engine::ManualResetEvent& stop) {
        // Fetch turns its own failures into messages. What still gets here is, for instance, a
        // failing existence check in OpenDestination; uncaught, it would leave the owner waiting
        // for an end that is not announced.
        try {
            Fetch(job, *queue, stop);
        } catch (const std::exception& error) {
            queue->Add({.type = Type::ErrorOccurred, .errstr = error.what()});
        } catch (...) {
            queue->Add({.type = Type::ErrorOccurred, .errstr = "an unknown exception"});
        }
    });
}

std::string Downloader::IPV6Url(std::string_view url) {
    QVClient::QVLog::Info("ipv6url host: {0}", url);
    return std::string(url);
}

void Downloader::AddMsg(MessageInfo mi) {
    msgs->Add(std::move(mi));
}

void Downloader::Update() {
    // A handler may drop this downloader, or start another on the same queue: it stays alive for the dispatch, and
    // what the handlers cause is dispatched next time.
    const Ref<Downloader> self(this);
    std::deque<MessageInfo> taken;
    {
        // The swap keeps the handlers outside the lock: one that calls AddMsg would otherwise lock
        // the same std::mutex twice on one thread.
        const std::lock_guard hold(msgs->lock);
        taken.swap(msgs->messages);
    }
    for (const MessageInfo& message : taken) {
        switch (message.type) {
            case Type::ErrorOccurred: OnErrorOccurred(message.errstr); break;
            case Type::FileInfo: OnFileInfo(message.fileSize); break;
            case Type::DownloadOK: OnDownloadOK(); break;
            case Type::NetError: OnNetError(); break;
            case Type::NetOK: OnNetOK(); break;
            case Type::DiskIOError: OnDiskIOError(); break;
        }
    }
}

namespace {

/// The destination, continued or made anew, and its length; none once the run has ended with its message.
std::optional<FileStream> OpenDestination(const Job& job, Downloader::Queue& queue, int64_t& offset) {
    offset = 0;
    if (job.resume && engine::File::Exists(job.local)) {
        // Declared outside the try to tell two failures apart: with no stream the run ends in
        // ErrorOccurred, while a Size that fails with something other than IoError leaves the
        // offset at 0 and the run goes on.
        std::optional<FileStream> file;
        try {
            file.emplace(job.local, FileStream::Mode::Update);
            offset = file->Size();
        } catch (const IoError&) {
            queue.Add(Type::DiskIOError);
            return std::nullopt;
        } catch (const std::exception& error) {
            if (!file) {
                queue.Add({.type = Type::ErrorOccurred, .errstr = error.what()});
                return std::nullopt;
            }
        }
        // Length alone decides: with 1000 bytes there and a fileSize of 1000, the run ends in
        // DownloadOK with no request sent and no FileInfo or NetOK before it.
        if (offset >= job.fileSize) {
            queue.Add(Type::DownloadOK);
            return std::nullopt;
        }
        file->Seek(offset);
        return file;
    }
    try {
        return FileStream(job.local, FileStream::Mode::Create);
    } catch (const IoError&) {
        queue.Add(Type::DiskIOError);
    } catch (const std::exception& error) {
        queue.Add({.type = Type::ErrorOccurred, .errstr = error.what()});
    }
    return std::nullopt;
}

/// Reads a block; 0 at the end of the body, and also where the server closed the connection before it. `cut` tells
/// that the body ended early.
size_t ReadBlock(engine::HttpStream& stream, std::vector<uint8_t>& buffer, bool& cut) {
    try {
        return stream.Read(buffer);
    } catch (const HttpError& error) {
        // Only a network break counts as an early end, after which Fetch judges what was written;
        // other HTTP failures go on to Fetch and end as NetError.
        if (error.failure != HttpFailure::Network) throw;
        cut = true;
        return 0;
    }
}

void Fetch(const Job& job, Downloader::Queue& queue, const engine::ManualResetEvent& stop) {
    int64_t offset = 0;
    std::optional<FileStream> file = OpenDestination(job, queue, offset);
    if (!file) return;
    queue.Add(Type::FileInfo, offset);
    try {
        engine::HttpStream stream({.url = job.url, .rangeStart = offset}, stop);
        queue.Add(Type::NetOK);
        if (offset > 0 && stream.Head().status == kStatusWhole) {
            // The server ignored the range and sends the whole file: it replaces the part that was there.
            file->SetSize(0);
            file->Seek(0);
        }
        std::vector<uint8_t> buffer(kBufferSize);
        bool cut = false;
        int64_t received = 0;
        std::optional<std::chrono::steady_clock::time_point> lastProgress;
        for (size_t count = ReadBlock(stream, buffer, cut); count > 0; count = ReadBlock(stream, buffer, cut)) {
            file->Write({buffer.data(), count});
            // Counts this response alone, while Size() also covers the resumed part: 600 bytes
            // there and 400 fetched give a received of 400 and a length of 1000.
            received += static_cast<int64_t>(count);
            const auto now = std::chrono::steady_clock::now();
            // The first block is reported at once, later ones at least 15 ms apart, which limits
            // the messages of a fast transfer.
            if (!lastProgress || now - *lastProgress >= kProgressInterval) {
                queue.Add(Type::FileInfo, file->Size());
                lastProgress = now;
            }
        }
        const int64_t length = file->Size();
        // Sent regardless of the interval, since the last block may have fallen inside it and gone
        // unreported.
        queue.Add(Type::FileInfo, length);
        // The stream is let go before the closing message, because the owner may open or move the
        // file as soon as it hears of the end. The catch blocks keep the same order.
        file.reset();
        const int64_t declared = stream.Head().declaredLength;
        // A negative declared length is not compared. Without failShortBody a cut body is judged
        // by length alone: for a fileSize of 1000, a file of 1000 bytes is DownloadOK and one of
        // 900 is NetError; for a fileSize of 0, any length passes.
        if (job.failShortBody && (cut || (declared >= 0 && received < declared))) return queue.Add(Type::NetError);
        queue.Add(length >= job.fileSize ? Type::DownloadOK : Type::NetError);
    } catch (const IoError&) {
        file.reset();
        queue.Add(Type::DiskIOError);
    } catch (const HttpError&) {
        file.reset();
        queue.Add(Type::NetError);
    } catch (const std::exception& error) {
        file.reset();
        queue.Add({.type = Type::ErrorOccurred, .errstr = error.what()});
    }
}

}  // namespace

}  // namespace ZR
