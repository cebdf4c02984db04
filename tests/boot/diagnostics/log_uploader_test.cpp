/*
 * Sends real uploads from LogUploader to an HTTP server run by the fixture, and checks which log
 * folders are sent, what the zips and form fields hold, and what is left on the disk. Most tests
 * go through Upload, which starts the work by way of GamePatcher and steps frames until it is
 * over. Meanwhile the server hands each request to Serve, which unpacks it into a Post and adds it
 * to the shared list under the lock. Upload then takes the list away, so the next one starts from
 * none. Two tests leave the network out and call SaveFilesInfo directly, to check the listing of
 * files by itself.
 */
#include "boot/diagnostics/log_uploader.h"

#include <atomic>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>

#include "boot/update/patcher/game_patcher.h"
#include "core/settings/static_config.h"
#include "engine/codec/ascii.h"
#include "engine/codec/digest.h"
#include "engine/codec/zip.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "support/engine/http_server.h"
#include "support/engine/multipart.h"
#include "support/engine/wait_until.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
namespace Folder = engine::Folder;
using engine::DateTime;
using testing::ElementsAre, testing::HasSubstr, testing::Not, testing::UnorderedElementsAre;
using testing_support::FormPart, testing_support::HttpServer, testing_support::RunFramesUntil;

/// One post as the server saw it: its fields by name, and the names of the files in its zip.
struct Post {
    // The names are kept in the order they were sent, which the map below loses because it sorts
    // its keys.
    std::vector<std::string> fieldNames;
    std::map<std::string, FormPart> fields;
    std::vector<std::string> zipped;
    // The two texts stay empty when the zip has no such file, as with the zips of days other than
    // today.
    std::string listing;
    std::string outputLog;
};

class LogUploaderTest : public testing_support::GameFixture {
protected:
    // Four folders carry a date: today, yesterday, three days ago and tomorrow. There is none for
    // two days ago, and notes has no date in its name, so the tests can tell a choice by date from
    // a choice of whatever lies there. Today's folder also has a subfolder, whose file must not
    // get into the zip.
    LogUploaderTest() {
        StaticTokenForTheRun();
        Write(Format("QVLog/{0}/_run.log", Day(0)), "today's run");
        Write(Format("QVLog/{0}/crash/dump.txt", Day(0)), "under today's folder");
        Write(Format("QVLog/{0}/_run.log", Day(-1)), "yesterday");
        Write(Format("QVLog/{0}/_run.log", Day(-3)), "three days ago");
        Write(Format("QVLog/{0}/_run.log", Day(1)), "tomorrow");
        Write("QVLog/notes/a.txt", "no date");
    }

    static void StaticTokenForTheRun() {
        // The token set here must come back as the token field of a post.
        auto config = Make<StaticConfig::Values>();
        (*config)["LOG_UPLOAD_TOKEN"] = "0A1B2C3D";
        (*config)["ENABLE_GAMELOGGER"] = "1";
        StaticConfig::MergeStaticConfig(config);
    }

    static std::string Day(int offset) { return DateTime::Now().AddDays(offset).ToString("yyyy-MM-dd"); }

    static std::string Root() { return engine::DataFolders::Persistent(); }

    static void Write(std::string_view relative, std::string_view text) {
        File::Write(Format("{0}/{1}", Root(), relative), engine::ToBytes(text));
    }

    // Runs when the server gets a request, while the test may be stepping frames. That is why the
    // list is touched under the lock and the status is atomic.
    void Serve(HttpServer::Call& call) {
        Post post;
        for (FormPart& part : testing_support::ReadMultipart(call)) {
            post.fieldNames.push_back(part.name);
            // The part is emptied by the assignment, after its name has served as the key. The
            // line above copies the name, so it has to come first.
            post.fields[part.name] = std::move(part);
        }
        if (post.fields.contains("file")) {
            const std::lock_guard hold(lock);
            const std::string zip = Format("{0}/post{1}.zip", TempFolder(), posts.size());
            const std::string unpacked = zip + ".d";
            File::Write(zip, engine::ToBytes(post.fields["file"].contents));
            for (const auto& entry : engine::Zip::List(zip)) post.zipped.push_back(entry.name);
            engine::Zip::Extract(zip, unpacked);
            // Only today's zip is expected to hold the listing and the output log, so each is
            // looked for before it is read.
            if (File::Exists(unpacked + "/patchfiles.txt")) post.listing = File::ReadText(unpacked + "/patchfiles.txt");
            if (File::Exists(unpacked + "/output_log.txt"))
                post.outputLog = File::ReadText(unpacked + "/output_log.txt");
        }
        {
            const std::lock_guard hold(lock);
            posts.push_back(std::move(post));
        }
        // The answer goes out after the post is stored. By the time the uploader can log that it
        // finished, the post is therefore in the list.
        call.Answer(status, "ok");
    }

    /// Starts an upload and steps until its object is gone; answers with the posts in the order they came.
    std::vector<Post> Upload(int32_t recentDays, int expectedPosts) {
        // The counter is read before the start because the start moves it on. The first upload of
        // a test runs on an object named LogUploader0, the next on LogUploader1.
        const int32_t index = LogUploader::folderIndexCounter;
        GamePatcher::ZipLogFilesAndUploadToServer(recentDays, server.Url("/upload"), "err04", "dev");
        const std::string name = Format("LogUploader{0}", index);
        EXPECT_TRUE(SceneObject::Find(name));
        // The posts and the log lines are both waited for, since a post reaches the list before
        // the uploader has dealt with the answer. A refused post ends this wait too, so
        // expectedPosts counts requests and not successes.
        RunFramesUntil([&] {
            const std::lock_guard hold(lock);
            return std::ssize(posts) >= expectedPosts && TimesLogged("Upload finished.") >= expectedPosts;
        });
        // The object outlives its last post for a while. Waiting until it is gone lets the tests
        // check for leftover files after the work has ended.
        RunFramesUntil([&] { return !SceneObject::Find(name); });
        const std::lock_guard hold(lock);
        // The list is swapped for an empty one while the lock is held, so a second Upload in the
        // same test counts from zero.
        return std::exchange(posts, {});
    }

    std::mutex lock;
    std::vector<Post> posts;
    std::atomic<int> status = 200;
    // Declared last, so it is built after the lock, the list and the status that its handler uses,
    // and destroyed before them.
    HttpServer server{[this](HttpServer::Call& call) { Serve(call); }};
};

TEST_F(LogUploaderTest, TodaysCopyHoldsTheListingTheOutputLogAndTheDaysOwnFiles) {
    Write("Pak/Table.pak", "pack bytes");
    Write("empty.dat", "");
    Write("output_log.txt", "engine output");
    // One recent day means today alone, so a single post is expected although four dated folders
    // exist.
    const std::vector<Post> sent = Upload(1, 1);
    ASSERT_EQ(sent.size(), 1u);
    const Post& post = sent[0];
    EXPECT_THAT(post.fieldNames, ElementsAre("file", "folder", "uid", "index", "token"));
    // The number after the day is that of the upload, while the index field counts the zips within
    // one upload. Both are 0 here, and later tests tell them apart.
    EXPECT_EQ(post.fields.at("file").fileName, Day(0) + "_0.zip");
    EXPECT_EQ(post.fields.at("file").contentType, "application/octet-stream");
    EXPECT_EQ(post.fields.at("folder").contents, "err04");
    EXPECT_EQ(post.fields.at("uid").contents, "dev");
    EXPECT_EQ(post.fields.at("index").contents, "0");
    EXPECT_EQ(post.fields.at("token").contents, "0A1B2C3D");
    // The file in the crash subfolder is missing from the names: a day's own files are taken, not
    // those further down.
    EXPECT_THAT(post.zipped, UnorderedElementsAre("patchfiles.txt", "output_log.txt", "_run.log"));
    EXPECT_EQ(post.outputLog, "engine output");

    const std::string digest = engine::Hex::Encode(engine::Md5::Of(engine::ToBytes("pack bytes")));
    // A file has two lines in the listing. The first gives its path, attributes and whether it is
    // read-only, the second its MD5, size and path. The ten characters of "pack bytes" give the
    // size 10, and an empty file has nothing where the digest would be. Paths are relative to the
    // data folder, and QVLog is left out.
    EXPECT_THAT(post.listing, HasSubstr("FileInfo Pak/Table.pak\tNormal\tFalse\n"));
    EXPECT_THAT(post.listing, HasSubstr(Format("\n{0}\t10\tPak/Table.pak\n", digest)));
    EXPECT_THAT(post.listing, HasSubstr("\n\t0\tempty.dat\n"));
    EXPECT_THAT(post.listing, Not(HasSubstr("QVLog")));
    EXPECT_THAT(post.listing, Not(HasSubstr(Root())));

    // Nothing is left behind: the copy, and the zip once posted.
    EXPECT_FALSE(Folder::Exists(Format("{0}/QVLog/temp/{1}_0", Root(), Day(0))));
    EXPECT_FALSE(File::Exists(Format("{0}/QVLog/temp/{1}_0.zip", Root(), Day(0))));
}

TEST_F(LogUploaderTest, ListingTellsEachFilesAttributesBeforeTheDigestsThenGoesDown) {
    Write("b.txt", "b");
    Write("a/inner.txt", "inner");
    File::SetReadOnly(Root() + "/b.txt", true);
    LogUploader::SaveFilesInfo(TempFolder() + "/listing.txt");
    const std::string listing = File::ReadText(TempFolder() + "/listing.txt");
    const std::string bDigest = engine::Hex::Encode(engine::Md5::Of(engine::ToBytes("b")));
    const std::string innerDigest = engine::Hex::Encode(engine::Md5::Of(engine::ToBytes("inner")));
    // The whole text is compared, so the order counts: a folder's attribute lines, then its digest
    // lines, then its subfolders. That is why b.txt comes before a/inner.txt, although a sorts
    // first.
    EXPECT_EQ(listing, Format("FileInfo b.txt\tReadOnly\tTrue\n{0}\t1\tb.txt\n"
                              "FileInfo a/inner.txt\tNormal\tFalse\n{1}\t5\ta/inner.txt\n",
                              bDigest, innerDigest));
    EXPECT_EQ(File::Read(TempFolder() + "/listing.txt").at(0), 0xEF);  // UTF-8 with its mark
    File::SetReadOnly(Root() + "/b.txt", false);
}

// The game writes its settings anew through a temporary file while a listing may be walking the folder: a file that
// leaves the folder between its listing and its reading is left out, with no error, and every file that stays is
// listed whole.
TEST_F(LogUploaderTest, AFileThatLeavesTheFolderWhileItIsListedIsLeftOutWithoutAnError) {
    Write("kept.txt", "kept");
    std::atomic<bool> done = false;
    // The thread keeps creating and deleting files under twenty names in turn, so that some vanish
    // in the middle of a walk. No single walk is sure to meet one, hence the 200 rounds below.
    std::thread churn([&] {
        for (int i = 0; !done; i = (i + 1) % 20) {
            const std::string path = Format("{0}/settings/.preferences.json.part{1}", Root(), i);
            File::Write(path, engine::ToBytes("{}"));
            File::Delete(path);
        }
    });
    const std::string keptDigest = engine::Hex::Encode(engine::Md5::Of(engine::ToBytes("kept")));
    for (int walk = 0; walk < 200; ++walk) {
        LogUploader::SaveFilesInfo(TempFolder() + "/listing.txt");
        const std::string listing = File::ReadText(TempFolder() + "/listing.txt");
        // The checks in this loop do not leave the test when they fail. Leaving early would
        // destroy a thread that is still joinable, which ends the whole program.
        EXPECT_THAT(listing, HasSubstr("FileInfo kept.txt\tNormal\tFalse\n"));
        EXPECT_THAT(listing, HasSubstr(keptDigest + "\t4\tkept.txt\n"));
        EXPECT_THAT(listing, Not(HasSubstr("error")));
    }
    // The flag must be set before the join, since the thread's loop ends on nothing else.
    done = true;
    churn.join();
}

TEST_F(LogUploaderTest, EveryDatedFolderGoesUpWithZeroDaysEachZipWithTheNextIndex) {
    // Zero days sets no limit: all four dated folders go up, tomorrow's included, and only the
    // undated notes is passed over.
    const std::vector<Post> sent = Upload(0, 4);
    std::vector<std::pair<std::string, std::string>> names;
    names.reserve(sent.size());
    for (const Post& post : sent) names.emplace_back(post.fields.at("file").fileName, post.fields.at("index").contents);
    // In the folders' order, whatever order the posts ended in.
    std::ranges::sort(names, {}, &std::pair<std::string, std::string>::second);
    EXPECT_THAT(names, ElementsAre(std::pair(Day(-3) + "_0.zip", "0"), std::pair(Day(-1) + "_0.zip", "1"),
                                   std::pair(Day(0) + "_0.zip", "2"), std::pair(Day(1) + "_0.zip", "3")));
    for (const Post& post : sent) {
        if (post.fields.at("file").fileName != Day(0) + "_0.zip") EXPECT_THAT(post.zipped, ElementsAre("_run.log"));
    }
    // Zips of other days are made beside their folders in QVLog, whereas today's is made in
    // QVLog/temp. They too must be gone once posted.
    for (int day : {-3, -1, 1}) EXPECT_FALSE(File::Exists(Format("{0}/QVLog/{1}_0.zip", Root(), Day(day))));
}

TEST_F(LogUploaderTest, TwoDaysTakeYesterdayAndEachUploadHasItsOwnNumber) {
    std::vector<std::string> first;
    for (const Post& post : Upload(2, 2)) first.push_back(post.fields.at("file").fileName);
    EXPECT_THAT(first, UnorderedElementsAre(Day(-1) + "_0.zip", Day(0) + "_0.zip"));
    const std::vector<Post> second = Upload(1, 1);
    // The second upload puts _1 in its file name, but its index field starts again at 0.
    EXPECT_EQ(second.at(0).fields.at("file").fileName, Day(0) + "_1.zip");
    EXPECT_EQ(second.at(0).fields.at("index").contents, "0");
    EXPECT_EQ(LogUploader::folderIndexCounter, 2);
}

TEST_F(LogUploaderTest, SecondStartWhileRunningIsIgnored) {
    // The component is started by hand with the number 9, because GamePatcher would make a new
    // object for each upload. Had the second start been taken, a post with the folder "other" or a
    // name ending in _10 would show it.
    const Ref<LogUploader> uploader = SceneObject::Create("LogUploader9")->AddComponent<LogUploader>();
    uploader->StartUpload(1, server.Url("/upload"), "err04", "dev", 9);
    uploader->StartUpload(1, server.Url("/upload"), "other", "dev", 10);
    RunFramesUntil([&] { return !SceneObject::Find("LogUploader9") && TimesLogged("Upload finished.") > 0; });
    const std::lock_guard hold(lock);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at("file").fileName, Day(0) + "_9.zip");
    EXPECT_EQ(posts[0].fields.at("folder").contents, "err04");
}

TEST_F(LogUploaderTest, FailedPostIsLoggedAndItsZipDeleted) {
    // The server still stores the post before it answers 500, so Upload sees the one post it waits
    // for.
    status = 500;
    Upload(1, 1);
    EXPECT_TRUE(TakeError(Format("Upload error. HTTP status 500 {0}/QVLog/temp/{1}_0.zip", Root(), Day(0))));
    EXPECT_FALSE(File::Exists(Format("{0}/QVLog/temp/{1}_0.zip", Root(), Day(0))));
}

TEST_F(LogUploaderTest, ZipThatCouldNotBeMadeIsReportedWhenItsTurnComes) {
    // A folder with the very name of yesterday's zip stands in the way, so that zip cannot be
    // written while today's can.
    const std::string blocked = Format("{0}/QVLog/{1}_0.zip", Root(), Day(-1));
    Folder::Create(blocked);
    const std::vector<Post> sent = Upload(2, 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].fields.at("file").fileName, Day(0) + "_0.zip");
    // Yesterday comes first but uses up no index, so today's zip still gets 0. The failure is
    // logged twice: when the zip is made, and again when its turn to be sent comes.
    EXPECT_EQ(sent[0].fields.at("index").contents, "0");
    EXPECT_TRUE(TakeError("CreateZip error: "));
    EXPECT_TRUE(TakeError("zip file not exists. " + blocked));
}

TEST_F(LogUploaderTest, WithoutDatedFoldersNothingIsSentAndTheObjectGoesTwoSecondsLater) {
    // This removes the dated folders made by the fixture, and the undated one is then put back, so
    // QVLog exists but offers nothing to send.
    Folder::Delete(Root() + "/QVLog");
    Write("QVLog/notes/a.txt", "no date");
    GamePatcher::ZipLogFilesAndUploadToServer(1, server.Url("/upload"), "err04", "dev");
    const Ref<SceneObject> host = SceneObject::Find("LogUploader0");
    const float start = engine::Clock::Time();
    // The reference turns false once the object is destroyed, which serves as the sign that the
    // uploader is done.
    RunFramesUntil([&] { return !host; });
    // The object lingers for two seconds once the worker has ended, which is soon after the first frame.
    EXPECT_GE(engine::Clock::Time() - start, 2.0f);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace ZR::Framework
