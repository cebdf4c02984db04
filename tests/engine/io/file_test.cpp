/*
 * Exercises files, folders, streams and path rules against the real file system, inside the
 * temporary folder of the fixture. At turns a short name into a path there, and the tests then
 * compare contents and listings after a series of operations. Much of it concerns what must not
 * happen: half-written files, leftovers, cut-off names, endless recursion or a blocked read.
 */
#include "engine/io/file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/io/file_stream.h"
#include "engine/io/folder.h"
#include "engine/io/memory_stream.h"
#include "engine/io/path.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre, testing::HasSubstr, testing::Property, testing::Throws, testing::ThrowsMessage;

class FileTest : public testing_support::CheckedFixture {
protected:
    std::string At(std::string_view name) { return Path::Join(TempFolder(), name); }
};

TEST_F(FileTest, WritesAppendsCopiesMovesAndDeletes) {
    // Missing parent folders are made on the way. The text is 4 bytes, a byte order mark and x,
    // and the append adds 3 with its zero byte, hence size 7; ReadText later drops the mark.
    File::Write(At("a/b/one"), "\xEF\xBB\xBFx");
    File::Append(At("a/b/one"), "y\0z"s);
    EXPECT_EQ(File::Size(At("a/b/one")), 7);
    File::Copy(At("a/b/one"), At("c/two"));
    File::Write(At("three"), "old");
    File::Move(At("c/two"), At("three"));
    EXPECT_EQ(File::ReadText(At("three")), "xy\0z"s);
    EXPECT_FALSE(File::Delete(At("c/two")));
    // The move took the file out of c but left the folder, and File::Exists does not count
    // folders.
    EXPECT_FALSE(File::Exists(At("c")));

    File::SetReadOnly(At("three"), true);
    EXPECT_TRUE(File::IsReadOnly(At("three")));
    File::SetReadOnly(At("three"), false);
    EXPECT_FALSE(File::IsReadOnly(At("three")));
    EXPECT_TRUE(Folder::Delete(At("a")));
    EXPECT_THAT(Folder::Files(TempFolder(), "*", Folder::Depth::All), ElementsAre(At("three")));
}

TEST_F(FileTest, UnfinishedReplacementLeavesTheOldFileAndNoLitter) {
    File::Write(At("save"), "old");
    {
        ReplacementFile replacement(At("save"));
        replacement.Write("new");
        EXPECT_EQ(File::ReadText(At("save")), "old");
    }
    // The inner folder keeps "folder" from being empty, so putting a file in its place has to
    // fail. The listing below then shows that neither attempt left a temporary file behind.
    Folder::Create(At("folder/inner"));
    EXPECT_THROW(File::Write(At("folder"), "cannot replace a folder"), IoError);
    EXPECT_EQ(File::ReadText(At("save")), "old");
    EXPECT_THAT(Folder::Files(TempFolder()), ElementsAre(At("save")));
}

TEST_F(FileTest, TwoWritersOfOneFileDoNotMix) {
    ReplacementFile slow(At("save"));
    slow.Write("slow ");
    File::Write(At("save"), "the quick one");
    slow.Write("one");
    EXPECT_EQ(File::ReadText(At("save")), "the quick one");
    // Each writer fills a file of its own, so the last to commit wins as a whole.
    slow.Commit();
    EXPECT_EQ(File::ReadText(At("save")), "slow one");
}

TEST_F(FileTest, FailuresNameThePathAndTheCause) {
    EXPECT_THAT([&] { File::Read(At("none")); }, ThrowsMessage<IoError>(HasSubstr("none\": No such file")));
    EXPECT_THAT([&] { File::Append("/dev/full", "x"); }, Throws<IoError>(Property(&IoError::IsStorageFull, true)));
    EXPECT_THROW(File::Read(TempFolder()), IoError);
    EXPECT_THROW(Folder::Files(At("none")), IoError);

    File::Write(At("name"), "x");
    // Cut at the zero byte, this path would be that of the existing file "name", so success here
    // would mean the wrong file was reached.
    EXPECT_FALSE(File::Exists(At("name\0.png"s)));
    EXPECT_THROW(File::Read(At("name\0.png"s)), IoError);

    // A plain blocking open of a pipe waits until a writer appears, which would hang the test.
    mkfifo(At("pipe").c_str(), 0600);
    EXPECT_TRUE(File::Read(At("pipe")).empty()) << "and it did not wait for a writer";
}

TEST_F(FileTest, StreamsKeepAPosition) {
    FileStream file(At("data"), FileStream::Mode::Update);
    file.Write("0123456789");
    file.Seek(4);
    file.Write("xy");
    Bytes buffer(8);
    // After "xy" the position is 6, so 4 of the 8 bytes asked for remain. Read may come up short;
    // ReadAt has to fill the buffer or throw, and it leaves the position alone.
    EXPECT_EQ(file.Read(buffer), 4u);
    file.ReadAt(1, buffer);
    EXPECT_EQ(AsText(buffer), "123xy678");
    EXPECT_EQ(file.Position(), 10);
    // Bytes 3 to 10 are wanted, but the file ends after byte 9.
    EXPECT_THROW(file.ReadAt(3, buffer), IoError);

    const auto memory = Make<MemoryStream>(ToBytes("abc"));
    memory->SetPosition(2);
    memory->Write(ToBytes("XYZ"));
    memory->SetPosition(1);
    EXPECT_EQ(AsText(memory->Read(99)), "bXYZ");
    EXPECT_EQ(memory->ReadByte(), -1);
    // The write at 2 grew the contents to the 5 bytes "abXYZ"; 6 lies past their end.
    EXPECT_THROW(memory->SetPosition(6), Error);
}

TEST_F(FileTest, ListsByWildcardWithoutFollowingLinks) {
    for (auto name : {"b.dat", "a.dat", "a.txt", "font/c.dat"}) File::Write(At(name), "");
    // The link leads back to the top, so following it would list the same files again and again.
    ASSERT_EQ(symlink(TempFolder().c_str(), At("font/loop").c_str()), 0);
    EXPECT_THAT(Folder::Files(TempFolder(), "*.dat"), ElementsAre(At("a.dat"), At("b.dat")));
    EXPECT_THAT(Folder::Files(TempFolder(), "?.dat", Folder::Depth::All),
                ElementsAre(At("a.dat"), At("b.dat"), At("font/c.dat")));
    EXPECT_THAT(Folder::Folders(TempFolder()), ElementsAre(At("font")));
    EXPECT_GT(Folder::FreeSpace(TempFolder()), 0);
}

TEST(PathTest, WildcardsAndEscapes) {
    struct Case {
        const char* name;
        const char* wildcard;
        bool fits;
    };
    // In "abcabd" the star first stops at the b before c, which leaves too much over, so the match
    // has to go back and stretch it to the second b. "*.*" fits names without a dot too.
    for (auto [name, wildcard, fits] :
         {Case{"a.log.log", "*.log", true}, Case{"a.logs", "*.log", false}, Case{"", "*", true},
          Case{"abcabd", "a*b?", true}, Case{"ab", "ab?", false}, Case{"plain", "*.*", true}}) {
        EXPECT_EQ(Path::Matches(name, wildcard), fits) << name << " " << wildcard;
    }
    // Backslashes count as separators, and "a/.." is refused because it names the root itself.
    // Dots within a longer name, as in "..b", are harmless.
    for (const std::string& name : {""s, "/etc"s, "../a"s, "a/../../b"s, "a\\..\\b"s, "a/.."s, "a\0b"s}) {
        EXPECT_FALSE(Path::StaysInside(name)) << name;
    }
    EXPECT_TRUE(Path::StaysInside("a/..b/c../"));
}

}  // namespace
}  // namespace engine
