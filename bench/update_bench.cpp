// Downloading and verifying a large patch on loopback with the patch downloader, against curl piped to md5sum for the
// same file from the same server, while the engine runs its frames at the pace of a 60 Hz display, as the program does
// with vertical sync. Also the memory that the download adds at its peak, and the longest gap between two frames while
// it runs. A run that does not download the whole file, or that ends with an error, counts as failed.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include "assets/asset_manager.h"
#include "bench/support/figures.h"
#include "boot/update/download/game_downloader.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/object/format.h"
#include "engine/object/log.h"
#include "engine/object/reset.h"
#include "engine/os/window.h"
#include "engine/scene/frame.h"
#include "engine/scene/scene_object.h"

using namespace ZR::Framework;
using engine::Make, engine::Ref;

namespace {

const int64_t kFileMb = bench::Sized(256, 16);
// WriteZip stores this size in four-byte fields, so it must stay below 4 GiB.
const int64_t kFileSize = kFileMb * 1024 * 1024;
const int kRuns = bench::Sized(5, 1);
constexpr double kFrameSeconds = 1.0 / 60;

// The steady clock does not jump when the system time is set. Its zero is arbitrary, so only
// differences between two calls mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A file server on loopback that sends the one file from the page cache, honouring "Range: bytes=N-".
class FileServer {
public:
    explicit FileServer(std::string path) : path(std::move(path)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        // The port stays 0, which asks the system for any free one, so that runs side by side do
        // not collide. getsockname below finds out which it was.
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(listener, 16) != 0) {
            std::perror("the file server cannot listen");
            std::exit(1);
        }
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, because Accept uses the listener at once.
        thread = std::thread([this] { Accept(); });
    }

    ~FileServer() {
        // The order matters: the flag is set before anything can wake the thread, and shutdown
        // makes a blocked accept return with an error, which closing the descriptor alone would
        // not do on Linux. The join then waits for a transfer still under way.
        stopping = true;
        shutdown(listener, SHUT_RDWR);
        close(listener);
        thread.join();
    }

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
    /// Bytes of the file sent so far.
    int64_t Sent() const { return sent; }

private:
    // Connections are served one after another on this thread; others wait in the listen queue.
    void Accept() {
        while (!stopping) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0) return;
            Serve(connection);
            close(connection);
        }
    }

    // The requested path is not looked at: whatever the URL, the answer is the one file.
    void Serve(int connection) const {
        std::string request;
        char buffer[4096];
        // The blank line that ends the request head may arrive split over two reads, so the search
        // covers all that has been received, not just the last piece.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t count = recv(connection, buffer, sizeof buffer, 0);
            if (count <= 0) return;
            request.append(buffer, static_cast<size_t>(count));
        }
        int64_t start = 0;
        if (const size_t at = request.find("Range: bytes="); at != std::string::npos) {
            // The prefix is 13 characters long, and stoll stops at the dash: "Range:
            // bytes=1048576-" gives 1048576. Without the header the file is sent from 0.
            start = std::stoll(request.substr(at + 13));
        }
        const int file = open(path.c_str(), O_RDONLY);
        const int64_t size = lseek(file, 0, SEEK_END);
        const std::string head = (start > 0 ? "HTTP/1.1 206 Partial\r\n" : "HTTP/1.1 200 OK\r\n") +
                                 std::string("Content-Length: ") + std::to_string(size - start) +
                                 "\r\nConnection: close\r\n\r\n";
        send(connection, head.data(), head.size(), MSG_NOSIGNAL);
        off_t offset = start;
        while (offset < size) {
            // sendfile moves offset forward itself and may send less than asked, hence the loop.
            // Only what it reports is added to sent, so a client that leaves early shows up as a
            // smaller count.
            const ssize_t count = sendfile(connection, file, &offset, static_cast<size_t>(size - offset));
            if (count <= 0) break;
            sent += count;
        }
        close(file);
    }

    std::string path;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    // Mutable because Serve is const, atomic because the main thread reads it while the server's
    // thread adds to it.
    mutable std::atomic<int64_t> sent = 0;
    std::thread thread;
};

/// Runs one frame and then waits out the rest of its share of the display's refresh, as the program's loop does.
void PacedFrame() {
    const double start = Now();
    engine::Frame::Run();
    // A frame that took 5 ms sleeps for about 11.7 ms more. One that overran does not sleep, and
    // the next is not shortened to catch up.
    const double left = kFrameSeconds - (Now() - start);
    if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
}

/// A stored zip of one entry of random bytes, written a piece at a time.
void WriteZip(const std::string& path, int64_t size) {
    // The fixed seed gives the same file in every run, and random bytes leave compression nothing
    // to gain. The loop fills eight bytes at a time; a size that is no multiple of eight would end
    // in zeros.
    std::mt19937_64 random(7);
    std::vector<uint8_t> data(static_cast<size_t>(size));
    for (size_t i = 0; i + 8 <= data.size(); i += 8) {
        const uint64_t value = random();
        std::copy_n(reinterpret_cast<const uint8_t*>(&value), 8, data.data() + i);
    }
    const uint32_t crc = engine::Crc32(data);
    const std::string name = "Config/big.bin";
    std::string local;
    // Appends the lowest bytes of the value, least significant first, as zip wants them: 0x0800 in
    // two bytes becomes 00 08. Higher bytes are dropped silently.
    const auto put = [](std::string& out, uint64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    };
    // The local header. Method 0 means stored, so the packed and unpacked sizes are the same
    // number, written twice. It is 30 bytes, and 44 with the name.
    put(local, 0x04034b50, 4), put(local, 20, 2), put(local, 0x0800, 2), put(local, 0, 2), put(local, 0, 2);
    put(local, 0x21, 2), put(local, crc, 4), put(local, static_cast<uint64_t>(size), 4);
    put(local, static_cast<uint64_t>(size), 4), put(local, name.size(), 2), put(local, 0, 2);
    local += name;
    std::string central;
    // The central directory repeats the checksum and sizes of the local header, and they have to
    // agree. Its last field is the offset of that header, 0 because the entry opens the file.
    put(central, 0x02014b50, 4), put(central, 20, 2), put(central, 20, 2), put(central, 0x0800, 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0x21, 2), put(central, crc, 4), put(central, static_cast<uint64_t>(size), 4);
    put(central, static_cast<uint64_t>(size), 4), put(central, name.size(), 2), put(central, 0, 2);
    put(central, 0, 2), put(central, 0, 2), put(central, 0, 2), put(central, 0, 4), put(central, 0, 4);
    central += name;
    std::string end;
    // The directory follows the header and the data: for 16 MB, 44 + 16777216 = 16777260. This
    // holds only if the pieces are written in the order below.
    const uint64_t centralOffset = local.size() + static_cast<uint64_t>(size);
    put(end, 0x06054b50, 4), put(end, 0, 2), put(end, 0, 2), put(end, 1, 2), put(end, 1, 2);
    put(end, central.size(), 4), put(end, centralOffset, 4), put(end, 0, 2);

    engine::FileStream out(path, engine::FileStream::Mode::Create);
    out.Write(local);
    out.Write(data);
    out.Write(central);
    out.Write(end);
}

// The field is given with its colon, as in "VmRSS:". stoll skips the blanks after it and stops
// before the unit. A field that is not found gives 0.
int64_t MemoryKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::string(field).size()));
    }
    return 0;
}

void ResetPeakMemory() {
    // Writing 5 sets the peak, VmHWM, back to the current resident size. Without it the peak would
    // still be that of WriteZip, which holds the whole file in memory.
    std::ofstream("/proc/self/clear_refs") << "5";
}

struct Run {
    double seconds = 0;     ///< from the start until the file was verified and handed over
    double longestGap = 0;  ///< between two frames, in seconds
    int64_t addedKb = 0;    ///< peak resident memory over that at the start
    std::string error;
};

Run DownloadOnce(const FileServer& server, Ref<GamePatcher::PatchFileInfo> file) {
    Run run;
    GamePatcher::resourceUrl = server.Url();
    GamePatcher::resourceUrlBak = "";
    const Ref<engine::SceneObject> node = engine::SceneObject::Create("PatchDownloader0");
    const Ref<GameDownloader> downloader = node->AddComponent<GameDownloader>();
    bool verified = false;
    bool finished = false;
    double verifiedAt = 0;
    downloader->SetonDownloadProgress(
        [&](int32_t, int32_t count, int32_t total, float, float, float, float, int32_t, float) {
            // Only the first time that the count reaches the total is kept, so later progress
            // calls do not move the time.
            if (count == total && !verified) {
                verified = true;
                verifiedAt = Now();
            }
        });
    downloader->SetonDownloadFinish([&](const std::string& error, int64_t, int64_t) {
        finished = true;
        run.error = error;
    });
    // A zip left by an earlier run would be taken as it is, without a download.
    engine::File::Delete(AssetManager::fileRootPath() + "/big.zip");
    downloader->PrepareDownloadDLC({file}, file->size);

    // One frame runs before the readings, so that what the new component does in its first frame
    // belongs to the baseline and not to the download.
    PacedFrame();
    const int64_t baseKb = MemoryKb("VmRSS:");
    ResetPeakMemory();
    const double start = Now();
    const int64_t sentBefore = server.Sent();
    downloader->StartDownloadDLC();
    double previous = Now();
    while (!verified) {
        PacedFrame();
        const double now = Now();
        // The gap includes the sleep in PacedFrame, so an undisturbed run shows about 16.7 ms, not
        // 0.
        run.longestGap = std::max(run.longestGap, now - previous);
        previous = now;
    }
    // Taken from the callback's own time: the loop above notices it only after the frame has
    // slept, up to a sixtieth of a second later.
    run.seconds = verifiedAt - start;
    run.addedKb = MemoryKb("VmHWM:") - baseKb;
    while (!finished) PacedFrame();
    // The count must match exactly. Fewer bytes mean that part of the file came from somewhere
    // else or never came; more mean that some were fetched twice.
    if (run.error.empty() && server.Sent() - sentBefore != file->size) run.error = "the file was not downloaded whole";
    // The callbacks refer to locals of this function, so the downloader is taken down before it
    // returns.
    node->DestroyNow();
    engine::Frame::Run();
    return run;
}

double CurlOnce(const FileServer& server) {
    const std::string command = "curl -s " + server.Url() + "/p1/big.zip | md5sum > /dev/null";
    // The time includes starting the shell and both programs.
    const double start = Now();
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "curl failed\n");
    return Now() - start;
}

}  // namespace

int main() {
    // A writable array, because mkdtemp replaces the X's in place and returns this same buffer.
    char pattern[] = "/tmp/update_bench.XXXXXX";
    const std::string root = mkdtemp(pattern);
    engine::DataFolders::SetPersistent(root + "/data");
    engine::Window::Open({.width = 320, .height = 240, .mode = engine::WindowMode::NoDrawing});

    const std::string served = root + "/served.zip";
    WriteZip(served, kFileSize);
    auto file = Make<GamePatcher::PatchFileInfo>();
    file->name = "p1/big.zip";
    file->version = "1.0.1";
    file->group = 1;
    // The size of the whole zip, which is what the server sends. It exceeds unzippedSize by the
    // headers: 44 + 60 + 22 = 126 bytes.
    file->size = engine::File::Size(served);
    file->md5 = engine::Hex::EncodeUpper(engine::Md5::OfFile(served));
    file->unzippedSize = kFileSize;
    FileServer server(served);

    // If no run succeeds this stays huge, so the ratio misses its target too.
    double best = 1e9;
    double reference = 1e9;
    double longestGap = 0;
    int64_t addedKb = 0;
    int failedRuns = 0;
    for (int i = 0; i < kRuns; ++i) {
        // The two take turns, so that a slow spell of the machine touches both. Times keep their
        // best round, while gap and memory keep their worst.
        reference = std::min(reference, CurlOnce(server));
        const Run run = DownloadOnce(server, file);
        if (!run.error.empty()) {
            std::fprintf(stderr, "download failed: %s\n", run.error.c_str());
            ++failedRuns;
            // A failed run adds to the count of failures and to no other figure.
            continue;
        }
        best = std::min(best, run.seconds);
        longestGap = std::max(longestGap, run.longestGap);
        addedKb = std::max(addedKb, run.addedKb);
    }
    std::printf("update: %lld MB downloaded and verified in %.3f s, curl | md5sum in %.3f s\n",
                static_cast<long long>(kFileMb), best, reference);
    bench::Report(engine::Format("update: {0} MB downloaded and verified / curl | md5sum", kFileMb), best / reference,
                  1.3);
    // The target is far below the 256 MB of a full run, so a downloader that held the whole file
    // in memory would miss it.
    bench::Report("update: memory added at the peak of the download, MB", static_cast<double>(addedKb) / 1024.0, 32);
    bench::Report("update: longest gap between two frames while downloading, ms", longestGap * 1000.0, 100);
    bench::Report("update: runs that failed or did not download the whole file", failedRuns, 0);

    engine::ResetAll();
    engine::Folder::Delete(root);
    return bench::Finish();
}
