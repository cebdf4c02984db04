/*
 * Creates, lists and extracts archives in a temporary folder, including ones with hostile names,
 * damaged bytes and false sizes. Tests that need a bad archive write a good one first and then
 * patch its bytes in place. What reached the disk is then read back from the folder above the
 * target, so that a file escaping the target would show up too.
 */
#include "engine/codec/zip.h"

#include <gmock/gmock.h>
#include <zip.h>

#include "engine/io/folder.h"
#include "support/engine/checked_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre, testing::IsEmpty;

class ZipTest : public testing_support::CheckedFixture {
protected:
    /// Uncompressed, with the names exactly as given.
    void WriteArchive(const std::vector<std::pair<std::string, std::string>>& entries) {
        zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
        for (const auto& [name, contents] : entries) {
            // The last argument leaves the buffer with the caller, and libzip reads it only in
            // zip_close. The entries must therefore stay alive and unchanged until then.
            zip_source_t* source = zip_source_buffer(zip, contents.data(), contents.size(), 0);
            // Storing without compression keeps contents readable in the archive, so that tests
            // can find and patch them.
            zip_set_file_compression(zip, zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_CP437), ZIP_CM_STORE, 0);
        }
        zip_close(zip);
    }

    std::vector<std::string> Extracted() {
        // Creates the target in case extraction wrote nothing, so that there is a folder to list.
        Folder::Create(target);
        std::vector<std::string> names = Folder::Files(TempFolder() + "/out", "*", Folder::Depth::All);
        // Cuts off the target path and its slash, leaving names relative to the target.
        for (std::string& name : names) name.erase(0, target.size() + 1);
        return names;
    }

    const std::string archive = TempFolder() + "/a.zip";
    const std::string target = TempFolder() + "/out/target";
};

TEST_F(ZipTest, FolderSurvivesARoundTripWithProgress) {
    const std::string source = TempFolder() + "/source";
    const std::string large(300'000, 'x');
    File::Write(source + "/日志/large", large);
    File::Write(source + "/empty", "");
    Zip::Create(archive, source, Folder::Files(source, "*", Folder::Depth::All));

    std::vector<int64_t> progress;
    EXPECT_TRUE(Zip::Extract(archive, target, {.onProgress = [&](const Zip::Entry&, int64_t written) {
                                 progress.push_back(written);
                                 return true;
                             }}));
    EXPECT_THAT(Extracted(), ElementsAre("empty", "日志/large"));
    EXPECT_EQ(File::ReadText(target + "/日志/large"), large);
    // The count starts again for each entry: the empty file reports 0, and the large one two
    // partial counts and then its full size.
    EXPECT_THAT(progress, ElementsAre(0, testing::Lt(300'000), testing::Lt(300'000), 300'000));

    Zip::Create(archive, source, {});
    EXPECT_THAT(Zip::List(archive), IsEmpty());
}

TEST_F(ZipTest, BadEntriesAreReportedAndLeaveNothing) {
    WriteArchive({{"../up", "x"},
                  {"a/../../up", "x"},
                  {TempFolder() + "/out/absolute", "x"},
                  {"flipped", "payload"},
                  {"good", "x"}});
    std::string bytes = File::ReadText(archive);
    // Changes one stored byte, so the contents no longer match their recorded checksum.
    bytes[bytes.find("payload")] = 'P';
    File::Write(archive, bytes);

    int failures = 0;
    // Returning true goes on to the next entry, and Extract still returns true at the end. The
    // three names that lead outside and the damaged entry make four failures.
    EXPECT_TRUE(
        Zip::Extract(archive, target, {.onFailure = [&](const Zip::Entry&, const Error&) { return ++failures > 0; }}));
    EXPECT_EQ(failures, 4);
    EXPECT_THAT(Extracted(), ElementsAre("good"));
    // Without a failure callback the first bad entry throws.
    EXPECT_THROW(Zip::Extract(archive, target), CodecError);

    // The directory of a zip archive is at its end, so half the file has none.
    File::Write(archive, bytes.substr(0, bytes.size() / 2));
    EXPECT_THROW(Zip::List(archive), CodecError);
}

TEST_F(ZipTest, EntryLargerThanItClaimsIsRefused) {
    File::Write(TempFolder() + "/bomb", std::string(0x10005, 0));
    Zip::Create(archive, TempFolder(), {TempFolder() + "/bomb"});
    std::string bytes = File::ReadText(archive);
    // 0x10005 with its lowest byte first. The explicit length keeps the zero bytes in the string.
    const std::string size("\x05\x00\x01\x00", 4);
    // Clearing the third byte turns 0x10005 into 5 wherever the size is recorded. A patched place
    // no longer matches, which ends the loop.
    for (size_t at; (at = bytes.find(size)) != bytes.npos;) bytes[at + 2] = 0;
    File::Write(archive, bytes);
    ASSERT_EQ(Zip::List(archive).at(0).size, 5);
    EXPECT_THROW(Zip::Extract(archive, target), CodecError);
    EXPECT_THAT(Extracted(), IsEmpty());
}

TEST_F(ZipTest, CallbacksKeepFilesAndStop) {
    WriteArchive({{"kept", "new"}, {"second", "x"}, {"third", "x"}});
    File::Write(target + "/kept", "old");
    // Refusing to overwrite skips that file and goes on, while refusing an entry stops the
    // extraction and makes it return false.
    EXPECT_FALSE(Zip::Extract(archive, target,
                              {.onFile = [](const Zip::Entry& entry) { return entry.name != "third"; },
                               .shouldOverwrite = [](const std::string&) { return false; }}));
    // Stops during the first entry. The old contents must survive, so a file may be replaced only
    // once its new contents are complete.
    EXPECT_FALSE(Zip::Extract(archive, target, {.onProgress = [](const Zip::Entry&, int64_t) { return false; }}));
    EXPECT_THAT(Extracted(), ElementsAre("kept", "second"));
    EXPECT_EQ(File::ReadText(target + "/kept"), "old");
}

TEST_F(ZipTest, UnmarkedNamesFollowTheCodePage) {
    WriteArchive({{"@@@@", "x"}});
    std::string bytes = File::ReadText(archive);
    // The new name has the same four bytes in length, so the offsets in the archive stay valid.
    // Each é is two bytes, which code page 437 shows as two characters.
    for (size_t at; (at = bytes.find("@@@@")) != bytes.npos;) bytes.replace(at, 4, "éé");
    File::Write(archive, bytes);
    EXPECT_EQ(Zip::List(archive).at(0).name, "├⌐├⌐");
    Zip::SetNameCodePage(Zip::CodePage::Utf8);
    EXPECT_EQ(Zip::List(archive).at(0).name, "éé");
}

}  // namespace
}  // namespace engine
