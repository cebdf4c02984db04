// One file fetched over HTTP on a worker thread of its own, whole or resumed from a partial file, with what happens
// queued as messages that the owner hands to its handlers, on the main thread, each frame.
//
//   dl = Make<Downloader>();
//   dl->OnDownloadOK += Bind(this, &Screen::OnFetched);   // and the other five
//   dl->Start(url, path, expectedSize);
//   ...
//   void Screen::OnUpdate() { if (dl) dl->Update(); }
//
// There is no cancel: a dropped downloader's worker runs to its end, and nobody hears it. Quitting stops and waits for
// every worker. The class also keeps the rows of the version and redirector files (downloader_version_files.cpp).

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/runtime/prelude.h"

namespace ZR {

class Downloader : public Object {
public:
    /// One platform's and channel's row of a version file.
    class ChannelInfo : public Object {
    public:
        std::optional<std::string> platformid;
        std::string code;
        std::string name;
        std::string type;
        std::string pakURL;
        int32_t filesize = 0;
        std::string version;
    };

    /// One row of the redirector file: the content server of a platform, channel and client version.
    class RedirectorInfo : public Object {
    public:
        std::optional<std::string> platformid;
        std::string code;
        std::string version;
        std::string cdn;
        std::string host;
        std::string sdktest;
    };

    struct MessageInfo {
        enum class Type : int32_t {
            ErrorOccurred = 0,
            FileInfo = 1,
            DownloadOK = 2,
            NetError = 3,
            NetOK = 4,
            DiskIOError = 5,
        };

        Type type = Type::ErrorOccurred;
        std::string errstr;
        int64_t fileSize = 0;
    };

    /// Platform id, then channel code.
    using ChannelTable = std::map<std::string, std::map<std::string, Ref<ChannelInfo>>>;
    /// Platform id, channel code, then the client's mini version.
    using RedirectorTable = std::map<std::string, std::map<std::string, std::map<std::string, Ref<RedirectorInfo>>>>;

    Downloader();
    ~Downloader() override;

    std::string url;
    std::string local;
    /// What the file must reach; set only by the resumable `Start`.
    int64_t fileSize = 0;
    bool useBreakContinue = false;
    /// Makes a body that ends before the length that the server declared a `NetError`, for files that have no other
    /// check of their wholeness. Set before `Start`.
    bool failShortBody = false;

    /// Neither a disk nor a network failure, with its message.
    Delegate<void(std::string errstr)> OnErrorOccurred;
    /// The destination's length so far.
    Delegate<void(int64_t fileSize)> OnFileInfo;
    Delegate<void()> OnDownloadOK;
    /// The request failed, or the file ended short of `fileSize`.
    Delegate<void()> OnNetError;
    /// The server has answered and the body is on its way.
    Delegate<void()> OnNetOK;
    Delegate<void()> OnDiskIOError;

    /// Fetches the whole file, emptying one that is there.
    void Start(std::string url, std::string local);
    /// Goes on from the length of a file that is there, and counts the file whole once it reaches `fileSize`.
    void Start(std::string url, std::string local, int64_t fileSize);

    /// Logs the address, and answers it as it came: it already holds whatever host form the request needs.
    static std::string IPV6Url(std::string_view url);

    /// Hands the messages that have come since the last call to the handlers, in order. Main thread.
    void Update();
    /// Any thread.
    void AddMsg(MessageInfo mi);

    // The rows of the files of the list-based updater, filled and read on the main thread.

    static ChannelTable channelInfoS;
    static ChannelTable channelInfoLocal;
    static RedirectorTable redirectors;

    /// The first line; empty for an empty file or one that cannot be read.
    static std::string GetVersion(std::string_view file);
    /// Empties the table and reads the file's channel rows into it. A file that cannot be opened leaves the table as
    /// it was; a row whose size is no number ends the reading. Either answers an empty table.
    static ChannelTable GetVersionChannelInfo(ChannelTable& table, std::string_view file);
    static ChannelTable GetVersionChannelInfoS(std::string_view file);
    static ChannelTable GetVersionChannelInfoLocal(std::string_view file);
    /// Empties `redirectors` and reads the file into it; an empty table for a file that cannot be opened.
    static RedirectorTable GetRedirectorInfo(std::string_view file);
    /// The row of this platform, channel and client mini version, or else of any channel ("0"); none without one.
    static Ref<RedirectorInfo> GetRedirectorInfoLocal();

    /// The messages, shared with the worker, which may outlive the downloader.
    struct Queue;

private:
    void Run();

    std::shared_ptr<Queue> msgs;
};

}  // namespace ZR
