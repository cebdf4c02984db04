/*
 * Runs GameDownloader over lists of zips and checks the whole path: fetch, digest check, unpacking
 * and the version recorded for each group. Serve puts a zip on the content server and returns a
 * matching list entry, Prepare creates the downloader with its callbacks, and Download starts it
 * and runs frames until a finish is stored. Zips are saved under the file root by their base name
 * and unpacked under the data path, which Saved and Unpacked turn into full paths. Versions are
 * recorded only for groups whose zips unpacked. Smaller tests call the handler and the writer
 * directly.
 */
#include "boot/update/download/game_downloader.h"

#include <gmock/gmock.h>

#include "assets/asset_manager.h"
#include "binding/lua_vm.h"
#include "boot/data/game_consts.h"
#include "boot/data/pack_builder.h"
#include "boot/update/download/game_download_handler.h"
#include "boot/update/download/game_download_writer.h"
#include "boot/update/patcher/client_dlc.h"
#include "download_test_support.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using testing::ElementsAre, testing::HasSubstr;
using testing_download::ContentServer, testing_download::MakeZip;
using Fault = ContentServer::Fault;
using PatchFileInfo = GamePatcher::PatchFileInfo;

// Upper-case hexadecimal, used for the digests in the download list.
std::string Md5Of(std::string_view contents) {
    return engine::Hex::EncodeUpper(engine::Md5::Of(contents));
}

class GameDownloaderTest : public testing_support::GameFixture {
protected:
    struct Finish {
        std::string error;
        int64_t needSize;
        int64_t freeSize;
    };

    GameDownloaderTest() {
        // Three separate prefixes on one server let the recorded targets show which source each
        // attempt used.
        GamePatcher::resourceUrl = server.Url("/cdn");
        GamePatcher::resourceUrlBak = server.Url("/bak");
        GamePatcher::webServerUrl = server.Url("/web");
    }

    /// A zip on the content server, and its entry in the download list.
    Ref<PatchFileInfo> Serve(std::string name, int32_t group, std::string version, const std::string& zip) {
        auto file = Make<PatchFileInfo>();
        file->name = std::move(name);
        file->group = group;
        file->version = std::move(version);
        file->size = std::ssize(zip);
        file->md5 = Md5Of(zip);
        // The entries are stored uncompressed, so the zip's length, headers included, is never
        // less than what it unpacks to.
        file->unzippedSize = std::ssize(zip);
        // Only the first source gets the file. Tests about fallback add the others or overwrite
        // this one afterwards.
        server.Put("/cdn/" + file->name, zip);
        return file;
    }

    Ref<GameDownloader> Prepare(std::vector<Ref<PatchFileInfo>> files, int64_t total = -1) {
        // A negative total means the sum of the listed sizes. Tests pass their own total to
        // provoke a lack of space or to start with an empty list.
        if (total < 0) {
            total = 0;
            for (const auto& file : files) total += file->size;
        }
        Ref<GameDownloader> downloader = Spawn<GameDownloader>();
        // Both callbacks are set before preparing, because a refusal for lack of space calls the
        // finish from inside PrepareDownloadDLC.
        downloader->SetonDownloadFinish(
            [this](const std::string& error, int64_t need, int64_t free) { finishes.push_back({error, need, free}); });
        downloader->SetonDownloadProgress(
            [this](int32_t, int32_t, int32_t, float, float, float, float, int32_t, float) { ++progressCalls; });
        prepared = downloader->PrepareDownloadDLC(std::move(files), total);
        return downloader;
    }

    /// Downloads the files and waits for the end.
    void Download(std::vector<Ref<PatchFileInfo>> files) {
        Ref<GameDownloader> downloader = Prepare(std::move(files));
        // A positive result means the space was refused. The assertion leaves only this helper, so
        // the calling test goes on to its own checks.
        ASSERT_EQ(prepared, 0);
        downloader->StartDownloadDLC();
        // The wait ends as soon as finishes holds an entry, so a test that downloads twice must
        // clear it in between.
        testing_support::RunFramesUntil([&] { return !finishes.empty(); });
    }

    static std::string Saved(std::string_view name) { return Format("{0}/{1}", AssetManager::fileRootPath(), name); }
    static std::string Unpacked(std::string_view name) { return Format("{0}/{1}", AssetManager::datPath(), name); }

    ContentServer server;
    std::vector<Finish> finishes;
    int progressCalls = 0;
    int64_t prepared = -1;
};

TEST_F(GameDownloaderTest, DownloadsVerifiesUnpacksAndRecordsEveryZipInOrder) {
    std::vector<Ref<PatchFileInfo>> files;
    files.reserve(24);
    for (int i = 0; i < 24; ++i) {
        // Versions rise from 1.0.1 to 1.0.24 within group 1. The last must be the one on record,
        // although a plain text comparison would rank 1.0.9 above 1.0.24.
        files.push_back(Serve(Format("p1.0.{0}/basic{0}.zip", i + 1), 1, Format("1.0.{0}", i + 1),
                              MakeZip({{Format("Config/f{0}.txt", i), Format("file {0}", i)}})));
    }
    files.push_back(Serve("f1.2.0/table.zip", 14, "1.2.0", MakeZip({{"Pak/Table.pak", "a new pack"}})));
    Download(files);

    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "");
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(File::ReadText(Unpacked(Format("Config/f{0}.txt", i))), Format("file {0}", i));
        // The zip is looked up without its folder: "p1.0.1/basic1.zip" is saved as "basic1.zip",
        // and it is gone after unpacking.
        EXPECT_FALSE(File::Exists(Saved(Format("basic{0}.zip", i + 1))));
    }
    EXPECT_EQ(File::ReadText(Unpacked("Pak/Table.pak")), "a new pack");
    EXPECT_EQ(ClientDLC::GetDLCVersion(1, false), "1.0.24");
    EXPECT_EQ(ClientDLC::GetDLCVersion(14, false), "1.2.0");
    EXPECT_EQ(ClientDLC::GetDLCVersion(14, true), "1.2.0");
    // The saved file is read as well as the version in memory, since the record has to be written
    // out.
    EXPECT_THAT(File::ReadText(ClientDLC::clientDLCSavePath()), HasSubstr("\"14\""));
    EXPECT_GT(progressCalls, 0);

    // The end is reported once, however many frames follow before the node goes.
    StepSeconds(3);
    EXPECT_EQ(finishes.size(), 1u);
}

TEST_F(GameDownloaderTest, TheEndIsReportedWithoutAProgressCallback) {
    const Ref<PatchFileInfo> file = Serve("p1.0.1/basic.zip", 1, "1.0.1", MakeZip({{"Config/one.txt", "one"}}));
    Ref<GameDownloader> downloader = Prepare({file});
    ASSERT_EQ(prepared, 0);
    // Takes away the callback that Prepare installed. The finish must not depend on progress being
    // reported to someone.
    downloader->SetonDownloadProgress(nullptr);
    downloader->StartDownloadDLC();
    testing_support::RunFramesUntil([&] { return !finishes.empty(); });

    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "");
    EXPECT_EQ(File::ReadText(Unpacked("Config/one.txt")), "one");
    EXPECT_EQ(progressCalls, 0);
}

TEST_F(GameDownloaderTest, TheHandlerPassesEachChunkOnAndTellsItsShareOfTheAnnouncedLength) {
    std::vector<int32_t> chunks;
    std::vector<float> progress;
    const Ref<GameDownloadHandler> handler =
        Make<GameDownloadHandler>([&](const Bytes*, int32_t length) { chunks.push_back(length); },
                                  [&](float share) { progress.push_back(share); });
    const Bytes chunk = engine::ToBytes("abcd");
    // No length has been announced yet, so the share is reported as 0 instead of being divided by
    // nothing.
    EXPECT_TRUE(handler->ReceiveData(&chunk, 4));
    handler->ReceiveContentLength(16);
    // The four bytes received before the announcement count too: 8 of 16 gives 0.5.
    EXPECT_TRUE(handler->ReceiveData(&chunk, 4));
    EXPECT_THAT(chunks, ElementsAre(4, 4));
    EXPECT_THAT(progress, ElementsAre(0.0f, 0.5f));
    // A null buffer is refused with an error and does not reach the chunk callback, so the count
    // below stays at two.
    EXPECT_FALSE(handler->ReceiveData(nullptr, 4));
    EXPECT_TRUE(TakeError("_receiveData is null"));
    EXPECT_EQ(chunks.size(), 2u);
    // Chunks go straight to the callback and the handler keeps no copy of them.
    EXPECT_TRUE(handler->GetData().empty());
}

TEST_F(GameDownloaderTest, ResumesAPartOrSkipsACompleteFileAndRestartsOneThatIgnoresTheRange) {
    const std::string zip = MakeZip({{"Config/a.txt", std::string(5000, 'a')}});
    const Ref<PatchFileInfo> partial = Serve("p1/a.zip", 1, "1.0.1", zip);
    const std::string other = MakeZip({{"Config/b.txt", "b"}});
    const Ref<PatchFileInfo> complete = Serve("p2/b.zip", 1, "1.0.2", other);
    const std::string third = MakeZip({{"Config/c.txt", std::string(3000, 'c')}});
    const Ref<PatchFileInfo> ignored = Serve("p3/c.zip", 1, "1.0.3", third);
    // The saved files cover four states: a.zip has its first 1000 bytes, b.zip is complete, c.zip
    // has 700 bytes and meets a server that ignores ranges, and d.zip is longer than listed.
    File::Write(Saved("a.zip"), zip.substr(0, 1000));
    File::Write(Saved("b.zip"), other);
    File::Write(Saved("c.zip"), third.substr(0, 700));
    server.Fail("/cdn/p3/c.zip", Fault::IgnoreRange);
    const std::string fourth = MakeZip({{"Config/d.txt", "d"}});
    const Ref<PatchFileInfo> longer = Serve("p4/d.zip", 1, "1.0.4", fourth);
    File::Write(Saved("d.zip"), fourth + "and more that was never served");
    Download({partial, complete, ignored, longer});

    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "");
    const auto requests = server.Requests();
    // The complete b.zip needs no request, so the three are for a.zip, c.zip and d.zip in list
    // order.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].target, "/cdn/p1/a.zip");
    EXPECT_EQ(requests[0].Header("Range"), "bytes=1000-");
    EXPECT_EQ(requests[1].Header("Range"), "bytes=700-");
    // A file longer than its listed size cannot be a valid part, so it is fetched from the start
    // without a Range header.
    EXPECT_EQ(requests[2].Header("Range"), "");
    EXPECT_EQ(File::ReadText(Unpacked("Config/a.txt")), std::string(5000, 'a'));
    EXPECT_EQ(File::ReadText(Unpacked("Config/b.txt")), "b");
    // The whole answer replaced the 700 bytes. Had it been appended, the digest would not have
    // matched.
    EXPECT_EQ(File::ReadText(Unpacked("Config/c.txt")), std::string(3000, 'c'));
    EXPECT_EQ(File::ReadText(Unpacked("Config/d.txt")), "d");
}

TEST_F(GameDownloaderTest, EachFileTriesTheThreeSourcesAndFailsAfterTheFourthAttempt) {
    const std::string zip = MakeZip({{"Config/a.txt", "a"}});
    const Ref<PatchFileInfo> file = Serve("p1/a.zip", 1, "1.0.1", zip);
    server.Put("/bak/p1/a.zip", zip);
    server.Put("/web/android/p1/a.zip", zip);
    // Each of the first two sources fails in its own way: one body is cut short, which is a
    // request error, and the other has the right length but the wrong digest.
    server.Fail("/cdn/p1/a.zip", Fault::CutOff);
    server.Fail("/bak/p1/a.zip", Fault::Garbage);
    Download({file});
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_THAT(server.Targets(), ElementsAre("/cdn/p1/a.zip", "/bak/p1/a.zip", "/web/android/p1/a.zip"));
    EXPECT_TRUE(TakeError("OnRequestError load failed. Retrying ...p1/a.zip"));
    EXPECT_TRUE(TakeError("File md5 mismatch.p1/a.zip"));
    EXPECT_TRUE(TakeError("OnRequestComplete load failed. Retrying ...p1/a.zip"));
    TakeErrors();
    // The mismatched file was saved with its attempt's prefix, and stays.
    EXPECT_TRUE(File::Exists(Saved("1-a.zip")));

    finishes.clear();
    const Ref<PatchFileInfo> missing = Serve("p2/b.zip", 1, "1.0.2", zip);
    // Two faults are needed because the fourth attempt returns to the first source, where the file
    // is present and would otherwise be served. The other two sources do not have it.
    server.Fail("/cdn/p2/b.zip", Fault::NotFound, 2);
    Download({missing});
    EXPECT_EQ(finishes.at(0).error, "OnRequestError load p2/b.zip failed.");
    EXPECT_EQ(server.Targets().back(), "/cdn/p2/b.zip");
    TakeErrors();
}

TEST_F(GameDownloaderTest, AnAnswerLongerThanItsListedFileIsCutOffThereAndTheFileTriedAgain) {
    const std::string zip = MakeZip({{"Config/a.txt", "a"}});
    // The extra 4 MiB make the answer far longer than the listed file, so the limit has to take
    // effect while data is still arriving.
    const std::string tooLong = zip + std::string(4 << 20, 'x');
    const Ref<PatchFileInfo> file = Serve("p1/a.zip", 1, "1.0.1", zip);
    // Has to follow Serve, which stored the correct zip under this same target. The list entry
    // keeps the size and digest of the short zip.
    server.Put("/cdn/p1/a.zip", tooLong);
    server.Put("/bak/p1/a.zip", zip);
    Download({file});
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_THAT(server.Targets(), ElementsAre("/cdn/p1/a.zip", "/bak/p1/a.zip"));
    EXPECT_EQ(File::ReadText(Unpacked("Config/a.txt")), "a");
    EXPECT_FALSE(File::Exists(Saved("a.zip")));
    EXPECT_TRUE(TakeError(Format("The answer for {0} runs past its listed {1} bytes.", Saved("a.zip"), zip.size())));
    EXPECT_TRUE(TakeError("OnRequestError load failed. Retrying ...p1/a.zip"));

    // When every source answers too much, the last attempt's file is kept, and it holds no more than the listed size.
    finishes.clear();
    const Ref<PatchFileInfo> other = Serve("p2/b.zip", 1, "1.0.2", zip);
    // All three sources are overwritten, so the fourth attempt, back at the first, gets too much
    // as well.
    for (const char* source : {"/cdn", "/bak", "/web/android"}) server.Put(Format("{0}/p2/b.zip", source), tooLong);
    Download({other});
    EXPECT_EQ(finishes.at(0).error, "OnRequestError load p2/b.zip failed.");
    EXPECT_EQ(File::Size(Saved("b.zip")), std::ssize(zip));
    TakeErrors();
}

TEST_F(GameDownloaderTest, AnUnwritableFileOrAnEmptyAnswerEndsTheDownloadWithItsError) {
    // A folder where the zip is to be saved cannot be opened as a file.
    engine::Folder::Create(Saved("a.zip"));
    Download({Serve("p1/a.zip", 1, "1.0.1", MakeZip({{"Config/a.txt", "a"}}))});
    EXPECT_EQ(finishes.at(0).error, Format("OnReceiveData:File {0} write failed..", Saved("a.zip")));
    EXPECT_TRUE(TakeError(Format("GetOpeningFileStream failed. {0}", Saved("a.zip"))));
    TakeErrors();
    // The folder is removed so that it cannot disturb later use of the same path.
    engine::Folder::Delete(Saved("a.zip"));

    finishes.clear();
    auto empty = Serve("p2/b.zip", 1, "1.0.2", "");
    // Serve listed the empty body with size 0. Raising it to 10 leaves an entry that expects data
    // from a server that sends none.
    empty->size = 10;
    Download({empty});
    EXPECT_EQ(finishes.at(0).error, Format("SaveBytesToFile failed. {0}", Saved("b.zip")));
    TakeErrors();
}

TEST_F(GameDownloaderTest, TheWriterRefusesMoreBytesThanTheChunkHolds) {
    const std::string path = Saved("chunk.bin");
    const Bytes chunk = engine::ToBytes("four");
    // Five bytes are asked for from a chunk of four. The length is checked against the chunk, so
    // nothing is read past its end.
    EXPECT_FALSE(GameDownloadWriter::WriteFile(path, engine::FileStream::Mode::Create, chunk, 5, false));
    EXPECT_TRUE(TakeError(Format("WriteFile failed. {0}", path)));
    // Three of the four bytes are written, giving "fou". The final true closes the stream, which
    // IsOpen confirms below.
    EXPECT_TRUE(GameDownloadWriter::WriteFile(path, engine::FileStream::Mode::Create, chunk, 3, true));
    EXPECT_EQ(File::ReadText(path), "fou");
    EXPECT_FALSE(GameDownloadWriter::IsOpen(path));

    // Scripts write through it too, giving the open mode by its number.
    const Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
    // Lengths cut the text: 4 of "from a script" gives "from", and 9 takes all of " and more". The
    // second call appends although it passes the create mode again, because the stream stays open
    // between calls. EndWrite closes it before the file is read.
    vm->Run(Format(R"(
        local writer, create = ZR.Framework.GameDownloadWriter, 1
        assert(writer.WriteFile("{0}", create, "from a script", 4, false))
        assert(writer.WriteFile("{0}", create, " and more", 9, false))
        writer.EndWrite("{0}"))",
                   path));
    EXPECT_EQ(File::ReadText(path), "from and more");
}

TEST_F(GameDownloaderTest, TooLittleSpaceIsRefusedAtOnceAndNothingListedIsAFailure) {
    Ref<GameDownloader> downloader = Prepare({}, int64_t{1} << 60);
    EXPECT_GT(prepared, 0);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "Out of disk space");
    EXPECT_GT(finishes[0].needSize, finishes[0].freeSize);
    // After the refusal the reference tests as false, so the downloader is already gone when
    // Prepare returns.
    EXPECT_FALSE(downloader);

    finishes.clear();
    downloader = Prepare({}, 10);
    // The start returns the total given to Prepare, here 10. The empty list is reported through
    // the finish callback and not by this result.
    EXPECT_EQ(downloader->StartDownloadDLC(), 10);
    testing_support::RunFramesUntil([&] { return !finishes.empty(); });
    EXPECT_EQ(finishes[0].error, "nothing to download.");
    TakeErrors();
}

TEST_F(GameDownloaderTest, AZipThatFailsKeepsItsGroupsLaterZipsAndFailsTheDownload) {
    // The download and its digest check succeed, because the digest is taken over the spoiled zip.
    // The wrong checksum shows only when the entry is unpacked.
    const Ref<PatchFileInfo> broken = Serve("p1/a.zip", 1, "1.0.1", MakeZip({{"Config/a.txt", "a"}}, true));
    const Ref<PatchFileInfo> later = Serve("p2/b.zip", 1, "1.0.2", MakeZip({{"Config/b.txt", "b"}}));
    // Groups 101 and 102 are separate from group 1, so its failure must not hold them back.
    const Ref<PatchFileInfo> otherGroup = Serve("p1/c.zip", 101, "1.0.1", MakeZip({{"Video/c.txt", "c"}}));
    const Ref<PatchFileInfo> escaping = Serve(
        "p1/d.zip", 102, "1.0.1", MakeZip({{"../outside.txt", "x"}, {"/tmp/absolute.txt", "y"}, {"ok.txt", "z"}}));
    Download({broken, later, otherGroup, escaping});

    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].error, "unzip error: 1");
    EXPECT_TRUE(File::Exists(Saved("a.zip")));
    // The later zip of the failed group stays on disk, not unpacked, so the group never skips a
    // version.
    EXPECT_TRUE(File::Exists(Saved("b.zip")));
    EXPECT_FALSE(File::Exists(Unpacked("Config/b.txt")));
    // An empty version means that nothing was recorded for the group.
    EXPECT_EQ(ClientDLC::GetDLCVersion(1, false), "");
    EXPECT_EQ(ClientDLC::GetDLCVersion(101, false), "1.0.1");
    // Entries that lead out of the folder are never written, and fail their zip.
    EXPECT_FALSE(File::Exists(Format("{0}/outside.txt", AssetManager::fileRootPath())));
    EXPECT_FALSE(File::Exists("/tmp/absolute.txt"));
    // The valid entry is written even though its zip fails. The group is still left without a
    // version and the zip is kept.
    EXPECT_EQ(File::ReadText(Unpacked("ok.txt")), "z");
    EXPECT_EQ(ClientDLC::GetDLCVersion(102, false), "");
    EXPECT_TRUE(File::Exists(Saved("d.zip")));
    EXPECT_TRUE(TakeError("unzip error: 2"));
    TakeErrors();
}

TEST_F(GameDownloaderTest, APackPatchIsMergedBeforeItIsRecordedAndALeftoverNeverOutlivesAFullPack) {
    // Makes the bytes of a real pack with one script by saving it with the game's key to a
    // temporary file and reading that back. Packs built from different text differ, which lets the
    // test tell them apart.
    const auto packBytes = [](std::string_view story) {
        PackBuilder builder;
        builder.Add("Story.lua", story);
        const std::string path = Format("{0}/built.pak", engine::DataFolders::Persistent());
        builder.Build().Save(path, GameConsts::pakKey);
        std::string bytes = File::ReadText(path);
        File::Delete(path);
        return bytes;
    };
    // A merge that fails leaves the group unrecorded and its zip in place.
    File::Write(Unpacked("Pak/LuaScripts.pak"), "not a pack");
    const Ref<PatchFileInfo> patch =
        Serve("p1.0.1/lua.zip", 12, "1.0.1", MakeZip({{"Pak/LuaScripts_patch.pak", packBytes("new")}}));
    Download({patch});
    EXPECT_EQ(finishes.at(0).error, "unzip error: -1");
    EXPECT_EQ(ClientDLC::GetDLCVersion(12, false), "");
    EXPECT_TRUE(File::Exists(Saved("lua.zip")));
    TakeErrors();

    // The full pack replaces the pack, and the patch left over from the failure is gone before it is unpacked.
    finishes.clear();
    const std::string full = packBytes("full");
    // The pack and the patch share group 12. The full zip has to clear the leftover patch, or a
    // later merge could apply old content on top of the new pack.
    Download({Serve("f1.1.0/lua.zip", 12, "1.1.0", MakeZip({{"Pak/LuaScripts.pak", full}}))});
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_FALSE(File::Exists(Unpacked("Pak/LuaScripts_patch.pak")));
    // The bytes equal the served pack exactly, so nothing was merged into it.
    EXPECT_EQ(File::ReadText(Unpacked("Pak/LuaScripts.pak")), full);
    EXPECT_EQ(ClientDLC::GetDLCVersion(12, true), "1.1.0");
}

TEST_F(GameDownloaderTest, TheWorkerRunsTheHostsOwnCodeEvenWhenScriptsReplaceIt) {
    const Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
    // Each replacement only counts its calls and returns a value unlike a normal success, so a
    // call from the worker would show in the counter.
    vm->Run(R"(
        ran = 0
        Host.Replace(ZR.Framework.ClientDLC, "SetClientDLCInfo", function() ran = ran + 1 end)
        Host.Replace(ZR.Framework.PackageManager, "TryMergePak", function() ran = ran + 1 return false end)
        Host.Replace(ZR.Framework.GamePatcher, "GetServerFileGroup", function() ran = ran + 1 return 0 end)
    )");
    // An older copy is in place, so reading "new" afterwards shows that unpacking overwrites
    // existing files.
    File::Write(Unpacked("Video/a.txt"), "old");
    Download({Serve("p1/a.zip", 101, "1.0.1", MakeZip({{"Video/a.txt", "new"}})),
              Serve("p1/b.zip", 12, "1.0.1", MakeZip({{"Pak/Other.txt", "b"}}))});
    EXPECT_EQ(finishes.at(0).error, "");
    EXPECT_EQ(File::ReadText(Unpacked("Video/a.txt")), "new");
    EXPECT_EQ(ClientDLC::GetDLCVersion(12, false), "1.0.1");
    // This error comes from the host's GetServerFileGroup, which shows that it ran in place of the
    // script's version.
    EXPECT_TRUE(TakeError("GetServerFileGroup invalid patchList."));
    EXPECT_EQ(vm->Run("return ran").at(0).As<int32_t>(), 0);
    // On the main thread the replacements are in force.
    ClientDLC::SetClientDLCInfo(1, "1.0.0", false, false);
    // One direct call raises the counter from 0 to 1, so the replacements were installed all along
    // and the zero above is not due to a failed setup.
    EXPECT_EQ(vm->Run("return ran").at(0).As<int32_t>(), 1);
}

TEST_F(GameDownloaderTest, DestroyingTheDownloaderStopsItsWorker) {
    std::vector<std::pair<std::string, std::string>> entries;
    entries.reserve(50);
    // Fifty entries of 200,000 bytes make about 10 MB, enough to give the worker real work to be
    // stopped in.
    for (int i = 0; i < 50; ++i) entries.emplace_back(Format("Config/{0}.txt", i), std::string(200'000, 'q'));
    const Ref<PatchFileInfo> file = Serve("p1/big.zip", 1, "1.0.1", MakeZip(entries));
    Ref<GameDownloader> downloader = Prepare({file});
    downloader->StartDownloadDLC();
    testing_support::RunFramesUntil([&] { return !File::Exists(Saved("big.zip")) || !server.Requests().empty(); });
    downloader->GetSceneObject()->DestroyNow();
    downloader = nullptr;
    // Waits for the worker to end before the checks, so it can no longer touch files or report
    // while the fixture is torn down.
    GameDownloader::JoinWorkers();
    // A destroyed downloader reports nothing, neither success nor an error.
    EXPECT_TRUE(finishes.empty());
    TakeErrors();
}

}  // namespace
}  // namespace ZR::Framework
