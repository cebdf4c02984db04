/*
 * Drives a Downloader against the loopback content server and checks which messages reach its
 * owner, in what order, and what is left on disk. Noting subscribes to the events and writes them
 * as text into heard, and AwaitEnd calls Update until a closing message is last in that list. A
 * start with an expected size resumes from the length of the local file, while a start without one
 * replaces whatever is there. Tests that run several downloads clear heard between them, because
 * an old closing message would end the next wait at once.
 */
#include "boot/update/download/downloader.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "download_test_support.h"
#include "engine/io/file.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

namespace File = engine::File;
using Framework::testing_download::ContentServer;
using testing::ElementsAre;
using Fault = ContentServer::Fault;

// The 3000 bytes are the basis of the other numbers here: a cut answer leaves 1500, and a resume
// after 1000 asks for the remaining 2000.
const std::string kContents(3000, 'q');

class DownloaderTest : public testing_support::GameFixture {
protected:
    DownloaderTest() { server.Put("/cdn/file", kContents); }

    /// A downloader that notes each message as "Name" or "Name(argument)".
    Ref<Downloader> Noting() {
        Ref<Downloader> made = Make<Downloader>();
        // The handlers capture the fixture and not the downloader, so they hold no reference that
        // would keep it alive after a test drops it.
        made->OnErrorOccurred += [this](std::string error) { heard.push_back("ErrorOccurred(" + error + ")"); };
        made->OnFileInfo += [this](int64_t size) { heard.push_back(Format("FileInfo({0})", size)); };
        made->OnDownloadOK += [this] { heard.push_back("DownloadOK"); };
        made->OnNetError += [this] { heard.push_back("NetError"); };
        made->OnNetOK += [this] { heard.push_back("NetOK"); };
        made->OnDiskIOError += [this] { heard.push_back("DiskIOError"); };
        return made;
    }

    /// Dispatches until a final message has come.
    void AwaitEnd(const Ref<Downloader>& dl) {
        StepStillUntil([&] {
            dl->Update();
            // FileInfo and NetOK are progress notes that may be followed by more. Another message
            // in last place, such as DownloadOK, NetError or DiskIOError, ends the wait.
            return !heard.empty() && !heard.back().starts_with("FileInfo") && heard.back() != "NetOK";
        });
    }

    std::string Local() { return TempFolder() + "/dl/file"; }
    std::string Url() { return server.Url("/cdn/file"); }

    ContentServer server;
    std::vector<std::string> heard;
};

TEST_F(DownloaderTest, FetchesAWholeFileOverAnyThatIsThere) {
    // The old file is longer than the new one, so writing over it without truncating would leave
    // 2000 stray bytes at the end.
    File::Write(Local(), std::string(5000, 'x'));
    const Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local());
    AwaitEnd(dl);
    EXPECT_EQ(heard.front(), "FileInfo(0)");
    EXPECT_EQ(heard.at(1), "NetOK");
    // Only the first two and last two messages are pinned, since the number of FileInfo messages
    // between them may depend on how the body arrives.
    EXPECT_THAT(std::vector(heard.end() - 2, heard.end()), ElementsAre("FileInfo(3000)", "DownloadOK"));
    EXPECT_EQ(File::ReadText(Local()), kContents);
    EXPECT_EQ(dl->fileSize, 0);
    EXPECT_FALSE(dl->useBreakContinue);
}

TEST_F(DownloaderTest, AResumableStartOnACompleteFileAsksNothing) {
    // The bytes differ from the served ones on purpose: completeness is judged by length alone,
    // and no request is made to compare them.
    File::Write(Local(), std::string(3000, 'x'));
    const Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local(), 3000);
    AwaitEnd(dl);
    EXPECT_THAT(heard, ElementsAre("DownloadOK"));
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloaderTest, AResumableStartAsksForTheRestAndAppendsIt) {
    File::Write(Local(), kContents.substr(0, 1000));
    const Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local(), 3000);
    AwaitEnd(dl);
    // The first size reported is what is already on disk, before new bytes arrive.
    EXPECT_EQ(heard.front(), "FileInfo(1000)");
    EXPECT_EQ(heard.back(), "DownloadOK");
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=1000-");
    EXPECT_EQ(File::ReadText(Local()), kContents);
}

TEST_F(DownloaderTest, EndsEachFaultWithItsMessage) {
    struct Case {
        const char* what;
        Fault fault;
        bool resumable;
        int64_t partial;  ///< bytes already there; -1 for no file
        bool failShortBody;
        const char* last;
        int64_t lengthAfter;
    };
    const Case cases[] = {
        // A whole-file transfer has no size to reach: a body cut short passes, unless its owner asks for the check.
        {"cut, whole", Fault::CutOff, false, -1, false, "DownloadOK", 1500},
        {"cut, whole, checked", Fault::CutOff, false, -1, true, "NetError", 1500},
        {"cut, resumable", Fault::CutOff, true, -1, false, "NetError", 1500},
        // A server that ignores the range sends the whole file, which replaces the part.
        {"range ignored", Fault::IgnoreRange, true, 1000, false, "DownloadOK", 3000},
        {"not found", Fault::NotFound, false, -1, false, "NetError", 0},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.what);
        heard.clear();
        File::Delete(Local());
        // This prefix is what a resumable start continues from. With -1 the file deleted above
        // stays absent.
        if (given.partial >= 0) File::Write(Local(), kContents.substr(0, static_cast<size_t>(given.partial)));
        // One fault is queued per case and the case's single request consumes it, so none carries
        // over to the next case.
        server.Fail("/cdn/file", given.fault);
        const Ref<Downloader> dl = Noting();
        dl->failShortBody = given.failShortBody;
        if (given.resumable) {
            dl->Start(Url(), Local(), 3000);
        } else {
            dl->Start(Url(), Local());
        }
        AwaitEnd(dl);
        EXPECT_EQ(heard.back(), given.last);
        EXPECT_EQ(File::Size(Local()), given.lengthAfter);
        // The length alone would not show a wrong mix of old and new bytes. Appending the full
        // answer to the 1000-byte part would have given 4000.
        if (given.fault == Fault::IgnoreRange) EXPECT_EQ(File::ReadText(Local()), kContents);
    }
}

TEST_F(DownloaderTest, ACutResumedFileGoesOnFromItsLengthNextTime) {
    server.Fail("/cdn/file", Fault::CutOff);
    Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local(), 3000);
    AwaitEnd(dl);
    ASSERT_EQ(heard.back(), "NetError");
    // The cut leaves half of the body, and that part has to survive the error for the second
    // downloader to build on it.
    const int64_t kept = File::Size(Local());
    ASSERT_GT(kept, 0);

    heard.clear();
    dl = Noting();
    dl->Start(Url(), Local(), 3000);
    AwaitEnd(dl);
    EXPECT_EQ(heard.front(), Format("FileInfo({0})", kept));
    EXPECT_EQ(heard.back(), "DownloadOK");
    EXPECT_EQ(File::ReadText(Local()), kContents);
}

TEST_F(DownloaderTest, ARangePastTheEndIsANetError) {
    // The file is complete, but the expected size is larger: the server has nothing from there on.
    File::Write(Local(), kContents);
    const Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local(), 4000);
    AwaitEnd(dl);
    // The request starts at byte 3000 of a 3000-byte file, which the server answers with 416.
    // NetOK is absent, so the refusal is not taken for a good connection.
    EXPECT_THAT(heard, ElementsAre("FileInfo(3000)", "NetError"));
}

TEST_F(DownloaderTest, AnUnwritableDestinationIsADiskError) {
    // A plain file stands where the destination needs a folder, so the path below it cannot be
    // created.
    File::Write(TempFolder() + "/plain", std::string_view("a file, not a folder"));
    for (const bool resumable : {false, true}) {
        SCOPED_TRACE(resumable);
        heard.clear();
        const Ref<Downloader> dl = Noting();
        if (resumable) {
            dl->Start(Url(), TempFolder() + "/plain/file", 3000);
        } else {
            dl->Start(Url(), TempFolder() + "/plain/file");
        }
        AwaitEnd(dl);
        EXPECT_THAT(heard, ElementsAre("DiskIOError"));
    }
    // The destination is opened before the network is used, so neither kind of start sends a
    // request.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(DownloaderTest, DispatchesOnlyInUpdateAndEachMessageOnce) {
    const Ref<Downloader> dl = Noting();
    dl->AddMsg({.type = Downloader::MessageInfo::Type::FileInfo, .fileSize = 4});
    dl->AddMsg({.type = Downloader::MessageInfo::Type::ErrorOccurred, .errstr = "boom"});
    // AddMsg only queues. Handlers run inside Update, and the second Update below finds nothing
    // left to deliver.
    EXPECT_TRUE(heard.empty());
    dl->Update();
    dl->Update();
    EXPECT_THAT(heard, ElementsAre("FileInfo(4)", "ErrorOccurred(boom)"));
}

TEST_F(DownloaderTest, AHandlerMayDropItsDownloaderAndStartAnother) {
    Ref<Downloader> dl = Noting();
    Ref<Downloader> next;
    // Noting's own handler was added first, so DownloadOK is noted before this one lets go of the
    // downloader. The object must therefore survive the rest of its own dispatch.
    dl->OnDownloadOK += [&] {
        dl = nullptr;
        next = Noting();
        next->Start(Url(), Local() + "2");
    };
    dl->Start(Url(), Local());
    StepStillUntil([&] {
        // Both references can change during the first Update, so each is tested right before it is
        // used.
        if (dl) dl->Update();
        if (next) next->Update();
        return std::ranges::count(heard, "DownloadOK") == 2;
    });
    EXPECT_EQ(File::ReadText(Local() + "2"), kContents);
}

TEST_F(DownloaderTest, ADroppedDownloaderRunsToItsEndUnheard) {
    Ref<Downloader> dl = Noting();
    dl->Start(Url(), Local());
    dl = nullptr;
    // No Update can be called any more, so the file's length is the only sign that the transfer
    // has finished.
    StepStillUntil([&] { return File::Exists(Local()) && File::Size(Local()) == 3000; });
    EXPECT_TRUE(heard.empty());
}

TEST_F(DownloaderTest, LeavesEveryAddressAsItCame) {
    for (const char* url : {"http://host:8080/path/file", "http://host/path", "http://[::1]:8080/update/a",
                            "http://[2001:db8::1]/a", "http://host:8080", "http://host"}) {
        // The log may already hold this line, so the test compares the count before and after
        // instead of expecting one.
        const int before = TimesLogged(Format("ipv6url host: {0}", url));
        EXPECT_EQ(Downloader::IPV6Url(url), url);
        EXPECT_EQ(TimesLogged(Format("ipv6url host: {0}", url)), before + 1);
    }
}

}  // namespace
}  // namespace ZR
