/*
 * Tests a FileDownloader from start to finish callback: digest check, resume, retries over several
 * sources, disk space and unpacking. Start creates the component, subscribes to its finish and
 * starts the download. The callback stores the result in finishes and destroys the node, as an
 * owner would. A finish may arrive inside StartDownload or some frames later, so tests either look
 * at finishes at once or run frames through AwaitFinish. A second download in the same test needs
 * finishes cleared first.
 */
#include "boot/update/download/file_downloader.h"

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "boot/update/patcher/game_patcher.h"
#include "download_test_support.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/file.h"
#include "engine/scene/scene_object.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using testing_download::ContentServer, testing_download::MakeZip;
using Fault = ContentServer::Fault;

class FileDownloaderTest : public testing_support::GameFixture {
protected:
    struct Finish {
        std::string fileName;
        std::optional<std::string> savePath;
        std::string error;
        int64_t needSize;
        int64_t freeSize;
    };

    FileDownloaderTest() {
        GamePatcher::resourceUrl = server.Url("/cdn");
        // With no backup address, the sources that can serve the file here are the resource and
        // web addresses.
        GamePatcher::resourceUrlBak = "";
        GamePatcher::webServerUrl = server.Url("/web");
    }

    /// Starts the download on a component that only the node holds, as the updater does.
    int64_t Start(std::string_view md5, std::string_view extractPath = "", int64_t space = 1024) {
        Ref<FileDownloader> downloader = Spawn<FileDownloader>();
        // The node is stored before the start because the finish can come from inside
        // StartDownload, and the callback needs it to destroy the component.
        node = downloader->GetSceneObject();
        downloader->SetonDownloadFinish([this](const std::string& name, const std::optional<std::string>& path,
                                               const std::string& error, int64_t need, int64_t free) {
            // The values are copied into the list before the node is destroyed, so the record does
            // not rely on these references outliving the downloader.
            finishes.push_back({name, path, error, need, free});
            // The owner drops everything of the download from inside its finish.
            if (node) node->DestroyNow();
            node = nullptr;
        });
        return downloader->StartDownload("patch/list.json", md5, savePath, extractPath, space);
    }

    void AwaitFinish() {
        testing_support::RunFramesUntil([&] { return !finishes.empty(); });
    }

    static std::string Md5Of(std::string_view text) { return engine::Hex::EncodeUpper(engine::Md5::Of(text)); }

    ContentServer server;
    Ref<SceneObject> node;
    std::vector<Finish> finishes;
    // Initialised after the GameFixture base has been constructed, so the root path is read with
    // the fixture's setup in place.
    const std::string savePath = Format("{0}/patch/list.json", AssetManager::fileRootPath());
};

TEST_F(FileDownloaderTest, AFilePresentWithItsDigestFinishesInsideTheStartEvenWhenTheOwnerLetsGo) {
    File::Write(savePath, "listed");
    std::string lower = Md5Of("listed");
    // Md5Of gives upper-case digits. The lower-case form must match as well, so the comparison
    // ignores case.
    for (char& c : lower) c = static_cast<char>(std::tolower(c));
    EXPECT_EQ(Start(lower), 0);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "");
    EXPECT_EQ(finishes[0].savePath, savePath);
    EXPECT_TRUE(server.Requests().empty());
    // Further frames must not bring a second finish from a download that ended inside its start.
    Step(2);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(FileDownloaderTest, AServerThatIgnoresTheRangeHasTheFileWrittenFromTheStart) {
    server.Put("/cdn/patch/list.json", "the whole list");
    server.Fail("/cdn/patch/list.json", Fault::IgnoreRange);
    // Seven bytes are present, hence "bytes=7-" below. Appending the full answer to them would
    // give "the whothe whole list".
    File::Write(savePath, "the who");
    EXPECT_EQ(Start(Md5Of("the whole list")), 0);
    AwaitFinish();
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=7-");
    EXPECT_EQ(File::ReadText(savePath), "the whole list");
}

TEST_F(FileDownloaderTest, DownloadsResumesAndRetriesOverTheSources) {
    server.Put("/cdn/patch/list.json", "the whole list");
    File::Write(savePath, "the who");
    EXPECT_EQ(Start(Md5Of("the whole list")), 0);
    AwaitFinish();
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_EQ(File::ReadText(savePath), "the whole list");
    EXPECT_EQ(server.Requests().at(0).Header("Range"), "bytes=7-");

    // A wrong body is kept, so the next attempt asks past its end; the refusal deletes it, and the third source serves.
    finishes.clear();
    // Without this the finished file would match the digest and no request would be made.
    File::Delete(savePath);
    server.Put("/web/android/patch/list.json", "the whole list");
    // Garbage has the length of the real file, so 14 wrong bytes are saved and the next request
    // starts at 14.
    server.Fail("/cdn/patch/list.json", Fault::Garbage);
    Start(Md5Of("the whole list"));
    AwaitFinish();
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_EQ(File::ReadText(savePath), "the whole list");
    const auto requests = server.Requests();
    // One request belongs to the first download and three to the second: the wrong body, the
    // refused range and the good answer.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[2].Header("Range"), "bytes=14-");
    EXPECT_EQ(requests[3].target, "/web/android/patch/list.json");
    EXPECT_TRUE(TakeError("File md5 mismatch.patch/list.json"));
    TakeErrors();
}

TEST_F(FileDownloaderTest, FailuresEndWithTheirTextAndTheFinishComesOnce) {
    // The space asked for is 2^60 bytes, more than the disk has free, so the start returns a
    // positive number and reports the finish before returning.
    EXPECT_GT(Start("", "", int64_t{1} << 60), 0);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "Out of disk space");
    // A failure gives no path at all, which differs from an empty one.
    EXPECT_EQ(finishes[0].savePath, std::nullopt);
    EXPECT_EQ(finishes[0].needSize, int64_t{1} << 60);

    finishes.clear();
    Start("0123");
    AwaitFinish();
    EXPECT_EQ(finishes.at(0).error, "OnRequestError load patch/list.json failed.");
    // The refused start sent nothing, so all four requests are attempts of this download, each
    // answered with 404.
    EXPECT_EQ(server.Requests().size(), 4u);
    Step(2);
    EXPECT_EQ(finishes.size(), 1u);
    TakeErrors();
}

TEST_F(FileDownloaderTest, AnUnzipThatFailsIsTheDownloadsErrorAndNeverWritesOutsideTheFolder) {
    const std::string extract = Format("{0}/unpacked", AssetManager::fileRootPath());
    const std::string good = MakeZip({{"a.txt", "a"}, {"sub/b.txt", "b"}});
    server.Put("/cdn/patch/list.json", good);
    Start(Md5Of(good), extract);
    AwaitFinish();
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_EQ(File::ReadText(extract + "/sub/b.txt"), "b");
    // The archive is removed once its entries are unpacked.
    EXPECT_FALSE(File::Exists(savePath));

    for (const std::string& bad :
         {MakeZip({{"../escaped.txt", "x"}, {"c.txt", "c"}}), MakeZip({{"d.txt", "d"}}, true), std::string("no zip")}) {
        finishes.clear();
        server.Put("/cdn/patch/list.json", bad);
        // The digest matches each bad archive, so the download itself succeeds and the error can
        // only come from unpacking.
        Start(Md5Of(bad), extract);
        AwaitFinish();
        EXPECT_THAT(finishes.at(0).error, testing::StartsWith("Unzip file error: " + savePath));
        EXPECT_FALSE(File::Exists(savePath));
        TakeErrors();
    }
    EXPECT_FALSE(File::Exists(Format("{0}/escaped.txt", AssetManager::fileRootPath())));
    // The entry after the escaping one was still written: a bad entry fails the archive without
    // stopping the others.
    EXPECT_EQ(File::ReadText(extract + "/c.txt"), "c");
}

}  // namespace
}  // namespace ZR::Framework
