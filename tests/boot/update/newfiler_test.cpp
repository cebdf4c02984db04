/*
 * Checks a list of file entries that is stored as TAB-separated lines: how it is written, read
 * back, compared with a server's list and filled from a folder. The tests build lists through
 * SetInfo and compare them through each entry's ToString, so one expected string covers name,
 * path, size and digest, and the order of the strings covers the order of the entries. Files go
 * into the fixture's temporary folder, which ties the reading and writing tests to real files
 * instead of buffers.
 */
#include "boot/update/updater/newfiler.h"

#include <gmock/gmock.h>

#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "support/engine/checked_fixture.h"

namespace ZR {
namespace {

namespace File = engine::File;
using testing::ElementsAre;

class NewfilerTest : public testing_support::CheckedFixture {
protected:
    static Ref<Newfiler::FileInfo> Entry(std::string name, std::string path, int64_t size, std::string md5) {
        Ref<Newfiler::FileInfo> entry = Make<Newfiler::FileInfo>();
        entry->name = std::move(name);
        entry->path = std::move(path);
        entry->size = size;
        entry->md5 = std::move(md5);
        return entry;
    }

    // Goes through SetInfo instead of filling the files member directly, so entries are merged by
    // path: two entries with one path would end up as one.
    static Ref<Newfiler> ListOf(std::vector<Ref<Newfiler::FileInfo>> entries) {
        Ref<Newfiler> list = Make<Newfiler>();
        for (const auto& entry : entries) list->SetInfo(entry);
        return list;
    }

    // Turns entries into text so that a failed comparison prints readable lines and compares
    // contents instead of references. The text has no line feed at its end; WriteFile adds that.
    static std::vector<std::string> Lines(const std::vector<Ref<Newfiler::FileInfo>>& entries) {
        std::vector<std::string> lines;
        lines.reserve(entries.size());
        for (const auto& entry : entries) lines.push_back(entry->ToString());
        return lines;
    }

    std::string Path(std::string_view name) { return TempFolder() + "/" + std::string(name); }
};

TEST_F(NewfilerTest, WritesAndReadsBackTheSameEntriesInOrder) {
    // The names are deliberately out of alphabetical order, so sorting on the way out or in would
    // fail the test. The zero size must appear as "0" and not as an empty field.
    const Ref<Newfiler> written = ListOf({Entry("b.png", "ui/b.png", 12, "aa"), Entry("a.txt", "a.txt", 0, "bb")});
    ASSERT_TRUE(written->WriteFile(Path("list.txt")));
    EXPECT_EQ(File::ReadText(Path("list.txt")), "b.png\tui/b.png\t12\taa\na.txt\ta.txt\t0\tbb\n");

    const Ref<Newfiler> read = Make<Newfiler>();
    ASSERT_TRUE(read->ReadFile(Path("list.txt")));
    EXPECT_THAT(Lines(read->files), ElementsAre("b.png\tui/b.png\t12\taa", "a.txt\ta.txt\t0\tbb"));
    // The index is keyed by the path "ui/b.png", not by the name "b.png".
    EXPECT_EQ(read->indexFiles.at("ui/b.png")->size, 12);
}

// A failed read keeps the entries that came before the bad line: with "a", "abcd" and "b", the
// result is false and the list holds "a" alone. A line of up to three characters, such as "abc" or
// an empty one, is passed over without failing the read.
TEST_F(NewfilerTest, ReadsWhatEachFileHolds) {
    struct Case {
        const char* contents;
        bool read;
        std::vector<std::string> lines;
    };
    // In the last case the byte order mark is not stripped and becomes part of the first name. Its
    // literal is split before the "a" because a hex escape takes in every hex digit that follows,
    // so "\xBFa" would be read as one escape.
    const Case cases[] = {
        {"", true, {}},
        {"a\ta\t1\tx", true, {"a\ta\t1\tx"}},                       // no final line feed
        {"a\ta\t1\tx\n\nabc\n", true, {"a\ta\t1\tx"}},              // short lines are skipped
        {"a\ta\t1\tx\textra\n", true, {"a\ta\t1\tx"}},              // fields after the fourth
        {"a\ta\t1\tx\r\n", true, {"a\ta\t1\tx\r"}},                 // a carriage return stays in the digest
        {"a\ta\t1\tx\nabcd\nb\tb\t2\ty\n", false, {"a\ta\t1\tx"}},  // four characters, no TAB
        {"a\ta\tbig\tx\n", false, {}},                              // a size that is no number
        {"\xEF\xBB\xBF"
         "a\ta\t1\tx\n",
         true,
         {"\xEF\xBB\xBF"
          "a\ta\t1\tx"}},
    };
    for (const Case& given : cases) {
        SCOPED_TRACE(given.contents);
        File::Write(Path("list.txt"), std::string_view(given.contents));
        // A new list for each case keeps entries of an earlier case out of the comparison.
        const Ref<Newfiler> list = Make<Newfiler>();
        EXPECT_EQ(list->ReadFile(Path("list.txt")), given.read);
        EXPECT_EQ(Lines(list->files), given.lines);
    }
}

TEST_F(NewfilerTest, AMissingFileLeavesTheListAsItWas) {
    const Ref<Newfiler> list = ListOf({Entry("a", "a", 1, "x")});
    EXPECT_FALSE(list->ReadFile(Path("missing.txt")));
    EXPECT_EQ(list->files.size(), 1u);
}

// Either difference is enough to select an entry: "a" differs in its digest alone, "d" in its size
// alone (1 against 9). "b" is missing locally, and "c" is equal on both sides and so is left out.
TEST_F(NewfilerTest, DownloadListHoldsTheServersNewAndChangedEntriesInItsOrder) {
    const Ref<Newfiler> local =
        ListOf({Entry("a", "a", 5, "md5-1"), Entry("c", "c", 1, "md5-c"), Entry("d", "d", 1, "md5-d")});
    const Ref<Newfiler> server = ListOf({Entry("b", "b", 2, "md5-b"), Entry("a", "a", 5, "md5-2"),
                                         Entry("d", "d", 9, "md5-d"), Entry("c", "c", 1, "md5-c")});
    const auto wanted = local->GetDownloadList(server);
    EXPECT_THAT(Lines(wanted), ElementsAre("b\tb\t2\tmd5-b", "a\ta\t5\tmd5-2", "d\td\t9\tmd5-d"));
    // Copies: changing them changes neither list.
    wanted[0]->md5 = "changed";
    EXPECT_EQ(server->files[0]->md5, "md5-b");
}

// The path decides whether an entry is known. A known one takes the new size and digest but keeps
// its old name, hence "old-name" next to 7 and "y".
TEST_F(NewfilerTest, SetInfoUpdatesAKnownPathAndCopiesANewOne) {
    const Ref<Newfiler> list = ListOf({Entry("old-name", "ui/a.png", 1, "x")});
    list->SetInfo(Entry("new-name", "ui/a.png", 7, "y"));
    const Ref<Newfiler::FileInfo> added = Entry("b", "b", 2, "z");
    list->SetInfo(added);
    added->md5 = "later";
    EXPECT_THAT(Lines(list->files), ElementsAre("old-name\tui/a.png\t7\ty", "b\tb\t2\tz"));
}

TEST_F(NewfilerTest, DigestsAFileInLowerCaseAndFailsForAMissingOne) {
    File::Write(Path("empty"), std::string_view());
    File::Write(Path("abc"), std::string_view("abc"));
    EXPECT_EQ(Newfiler::MD5File(Path("empty")), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Newfiler::MD5File(Path("abc")), "900150983cd24fb0d6963f7d28e17f72");
    try {
        Newfiler::MD5File(Path("missing"));
        // Without this line, a call that returned normally would let the test pass, since the
        // expectation stands in the handler.
        ADD_FAILURE() << "no failure";
    } catch (const engine::Error& error) {
        EXPECT_THAT(error.what(), testing::StartsWith("md5file() fail, error:"));
    }
}

// By name, "ui" would come before "z.txt"; the expected order shows that a folder's own files are
// listed before those of its subfolders. Paths are relative to the scanned folder, so "tree" does
// not appear in them.
TEST_F(NewfilerTest, ScansAFolderTreeFilesFirst) {
    File::Write(Path("tree/ui/a.png"), std::string_view("abc"));
    File::Write(Path("tree/z.txt"), std::string_view());
    const Ref<Newfiler> list = Make<Newfiler>();
    list->LoadInfos(Path("tree"));
    EXPECT_THAT(Lines(list->files), ElementsAre("z.txt\tz.txt\t0\td41d8cd98f00b204e9800998ecf8427e",
                                                "a.png\tui/a.png\t3\t900150983cd24fb0d6963f7d28e17f72"));
    // A path that does not lie below the scanned folder comes back unchanged.
    EXPECT_EQ(list->GetRelivePath("/elsewhere/ui/a.png"), "/elsewhere/ui/a.png");
    EXPECT_EQ(Newfiler::GetFile("ui/a.png"), "a.png");
    EXPECT_EQ(Newfiler::GetPath("ui/a.png"), "ui");
    // Without a slash there is no folder part, and the result is the whole name, not an empty
    // string.
    EXPECT_EQ(Newfiler::GetPath("a.png"), "a.png");
}

}  // namespace
}  // namespace ZR
