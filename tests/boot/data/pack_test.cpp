/*
 * Checks packs from building to reading, both in C++ and through the command-line tool. Tests
 * write a pack to the temporary folder with PackBuilder or tools/pack, then open it directly or
 * register it under a name with GameAPI::PakInit; later GameAPI calls find it by that name. The
 * GameAPI calls that answer with numbers use error codes for failures, and the tests also check
 * that a refused call leaves buffers and opened packs as they were. The frame coder is held to
 * fixed bytes.
 */
#include <cstdlib>
#include <map>

#include <gmock/gmock.h>

#include "binding/lua_vm.h"
#include "boot/data/game_api.h"
#include "boot/data/pack_builder.h"
#include "engine/codec/ascii.h"
#include "engine/codec/compression.h"
#include "engine/io/file.h"
#include "support/engine/checked_fixture.h"
#include "support/engine/project_paths.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using engine::AsText, engine::CodecError, engine::ToBytes;
using Files = std::map<std::string, std::string>;

constexpr std::string_view kKey = "the key";
// One long run of a single character compresses well, so stored and unpacked sizes differ clearly.
const std::string kRepetitive(5000, 'x');

constexpr int32_t Code(PakError error) {
    return static_cast<int32_t>(error);
}

// Unpacks every file, so damaged contents throw here. The map sorts by path, which makes
// comparisons independent of the order inside the pack.
Files FilesOf(const Pack& pack) {
    Files files;
    for (const Pack::Entry& file : pack.Files()) files[std::string(file.path)] = AsText(file.Read());
    return files;
}

class PackTest : public testing_support::CheckedFixture {
protected:
    std::string At(std::string_view name) { return Format("{0}/{1}", TempFolder(), name); }

    std::string WritePack(std::string_view name, const Files& files) {
        PackBuilder builder;
        for (const auto& [path, contents] : files) builder.Add(path, contents);
        builder.Build().Save(At(name), kKey);
        return At(name);
    }

    /// Runs tools/pack in the test's folder, and answers with what it printed.
    std::string RunTool(std::string_view arguments) {
        File::Write(At("key"), Format("{0}\n", kKey));
        // The `cd` lets arguments name files relative to the test's folder, and `2>&1` puts error
        // messages into the same file as normal output. The key file ends in a newline that is not
        // part of the key: packs made by the tool open with kKey itself.
        const std::string command = Format("cd '{0}' && '{1}' {2} --key-file key >printed 2>&1", TempFolder(),
                                           testing_support::SourcePath("tools/pack"), arguments);
        const bool succeeded = std::system(command.c_str()) == 0;
        // The exit status becomes a prefix, so one string comparison covers both status and
        // output.
        return (succeeded ? "" : "failed: ") + File::ReadText(At("printed"));
    }
};

TEST_F(PackTest, ToolsPatchTurnsItsOldPackIntoTheNewVersion) {
    // Covers a removed file, a changed one, a new empty one and two that stay. The patch must hold
    // just the removal of "gone", one byte for "sub/changed" and zero bytes for the new file. The
    // capital "Z" comes before lowercase names in byte order, and the last name is not ASCII.
    const Files old = {{"gone", "x"}, {"kept", kRepetitive}, {"sub/changed", "1"}, {"Z", "sorts first"}};
    const Files fresh = {{"kept", kRepetitive}, {"sub/changed", "2"}, {"Z", "sorts first"}, {"空", ""}};
    for (const auto& [path, contents] : old) File::Write(At("old/" + path), contents);
    for (const auto& [path, contents] : fresh) File::Write(At("new/" + path), contents);
    RunTool("create old old.pak");
    const std::string printed = RunTool("patch old.pak new patch.pak");
    EXPECT_EQ(FilesOf(Pack::Open(At("old.pak"), kKey)), old);
    EXPECT_EQ(RunTool("list patch.pak"), "   removed gone\n         1 sub/changed\n         0 空\n");

    ASSERT_EQ(GameAPI::PakMerge(At("patch.pak"), At("old.pak"), At("merged.pak"), kKey, kKey), 0);
    EXPECT_EQ(FilesOf(Pack::Open(At("merged.pak"), kKey)), fresh);
    // The tool printed its checksum before any merge took place, so it is compared with that of
    // the pack the merge really produced.
    GameAPI::PakInit("merged", At("merged.pak"), kKey);
    EXPECT_EQ(printed,
              Format("patch.pak: 2 files new or changed, 1 removed; the patched pack's checksum {0} (as a patch "
                     "list gives it)\n",
                     GameAPI::PakCalcChecksum("merged")));
    // Three paths differ: the removed, the changed and the new one.
    EXPECT_EQ(GameAPI::PakCompare(At("merged.pak"), At("old.pak"), kKey, kKey), 3);
    EXPECT_THAT(RunTool("list merged.pak"), testing::HasSubstr("5000 kept"));
    EXPECT_EQ(RunTool("list key"), "failed: tools/pack: key: not a pack of version 1\n");
}

TEST_F(PackTest, AnyCutOrFlipOrOtherKeyIsRefused) {
    const std::string path = WritePack("a.pak", {{"a", kRepetitive}, {"b", "b"}});
    EXPECT_EQ(GameAPI::PakInit("a", path, "another key"), Code(PakError::BadPack));
    EXPECT_EQ(GameAPI::PakInit("a", At("none"), kKey), Code(PakError::FileSystem));

    const Bytes whole = File::Read(path);
    // For every position the test tries one flipped bit and a file cut off just before it. The
    // first cut, at 0, leaves an empty file.
    for (size_t at = 0; at < whole.size(); ++at) {
        Bytes flipped = whole;
        flipped[at] ^= 0x10;
        for (const Bytes& bad : {flipped, Bytes(whole.begin(), whole.begin() + at)}) {
            // Append adds to what is there, so without the deletion the bad bytes would follow
            // those of the previous round.
            File::Delete(path);
            File::Append(path, bad);
            EXPECT_EQ(GameAPI::PakInit("a", path, kKey), Code(PakError::BadPack)) << at;
        }
    }
}

TEST_F(PackTest, IndexThatLiesIsRefused) {
    using enum Pack::Storage;
    const Bytes small = engine::Zstd::Compress("small");
    // In order: 200 MiB claimed for a few compressed bytes, 9 bytes claimed for 4 stored plainly,
    // one path given twice, a storage kind that does not exist, and an empty path. All must fail
    // when the pack is put together, before any file is read.
    for (const std::vector<Pack::Entry>& entries :
         std::vector<std::vector<Pack::Entry>>{{{"huge", Zstd, 200 << 20, 0, small}},
                                               {{"short", Plain, 9, 0, "1234"}},
                                               {{"twice"}, {"twice"}},
                                               {{"unknown", Pack::Storage{7}}},
                                               {{""}}}) {
        EXPECT_THROW(Pack::Of(entries), CodecError) << entries[0].path;
    }
    // Claims 6 bytes where unpacking gives 5. The index alone cannot show this, so Of accepts the
    // entry and Read refuses it.
    EXPECT_THROW(Pack::Of({{"longer", Zstd, 6, 0, small}}).Files().at(0).Read(), CodecError);
}

TEST_F(PackTest, WrongSizeWritesNothing) {
    GameAPI::PakInit("a", WritePack("a.pak", {{"file", "abcd"}}), kKey);
    Bytes buffer = ToBytes("......");
    // The file has 4 bytes and the buffer 6: -1 is no size, 3 is too small for the file, and 7
    // reaches past the buffer.
    for (int32_t size : {-1, 3, 7}) {
        EXPECT_EQ(GameAPI::PakLoadFileWrap("a", "file", buffer, size), Code(PakError::BadArgument)) << size;
    }
    EXPECT_EQ(GameAPI::PakGetFileSize("a", "file", 5), Code(PakError::BadArgument));
    for (int32_t size : {-1, 7}) {
        EXPECT_THROW(GameAPI::Encrypt_EncodeBufferWrap(buffer, size, 1, true), engine::Error);
        EXPECT_THROW(GameAPI::Encrypt_DecodeBufferWrap(buffer, size, 1, true), engine::Error);
        EXPECT_EQ(GameAPI::PakGetFilePath("a", 0, buffer, size), Code(PakError::BadArgument));
    }
    // After all those refusals not one byte of the buffer has changed.
    EXPECT_EQ(AsText(buffer), "......");
    // The answer is the file's size, not the size offered, and the bytes behind the contents stay
    // as they were.
    EXPECT_EQ(GameAPI::PakLoadFileWrap("a", "file", buffer, 6), 4);
    EXPECT_EQ(AsText(buffer), "abcd..");
}

TEST_F(PackTest, ScriptsCanBuildListAndReloadAPack) {
    const std::string path = WritePack("a.pak", {{"old", "1"}});
    GameAPI::PakInit("a", path, kKey);
    File::Write(At("source"), "\uFEFFtext");
    // "a" is open for reading, but files can be added only between PakCreateBegin and
    // PakCreateEnd.
    EXPECT_EQ(GameAPI::PakAddFileWrap("a", "b", At("source")), Code(PakError::UnknownPack));
    GameAPI::PakCreateBegin("a");
    for (auto name : {"b", "a/é"}) EXPECT_EQ(GameAPI::PakAddFileWrap("a", name, At("source")), 0);
    EXPECT_EQ(GameAPI::PakCreateEnd("a", path, kKey), 0);

    EXPECT_LT(GameAPI::PakInit("a", At("source"), kKey), 0);
    // PakCreateEnd has already replaced the file on disk, yet the opened pack still lists "old"
    // until PakUpdateFileList reads it again and answers with the new count, 2.
    EXPECT_EQ(GameAPI::PakGetFilePathWrap("a", 0), "old") << "a failed opening keeps the pack";
    EXPECT_EQ(GameAPI::PakUpdateFileList("a"), 2);
    // "b" was added first, but the list is sorted by path.
    EXPECT_EQ(GameAPI::PakGetFilePathWrap("a", 0), "a/é");
    EXPECT_EQ(GameAPI::PakGetFilePathWrap("a", 2), std::nullopt);

    GameAPI::PakSetAutoRemoveUTF8BOM(1);
    // The source has 7 bytes, 3 of them the mark. With removal switched on, the reported size must
    // be 4 already, or the buffer would not equal "text" in the end.
    Bytes buffer(GameAPI::PakGetFileSizeWrap("a", "b"));
    EXPECT_EQ(GameAPI::PakLoadFileWrap("a", "b", buffer, 4), 4);
    EXPECT_EQ(AsText(buffer), "text");
}

TEST_F(PackTest, ScriptsGetTheirBuffersBackAsResults) {
    GameAPI::PakInit("a", WritePack("a.pak", {{"file", "abcd"}}), kKey);
    // Lua strings cannot be changed in place, so the bound functions return the filled buffer as a
    // result: after the size for a load, alone for the coder. A size one past the text's 5 bytes
    // raises an error.
    EXPECT_NO_THROW(Make<binding::LuaVm>()->Run(R"(
        local api = ZR.Framework.GameAPI
        local size, contents = api.PakLoadFileWrap("a", "file", "....", 4)
        assert(size == 4 and contents == "abcd")
        assert(api.PakLoadFileWrap("a", "file", "..", 4) < 0)
        local coded = api.Encrypt_EncodeBufferWrap("plain", 5, 9, true)
        assert(coded ~= "plain" and api.Encrypt_DecodeBufferWrap(coded, 5, 9, true) == "plain")
        assert(not pcall(api.Encrypt_EncodeBufferWrap, "plain", 6, 9, true)))"));
}

TEST_F(PackTest, FrameCoderGivesTheDocumentedBytes) {
    GameAPI::Encrypt_SetSecretKey("secret");
    for (auto [addSecretKey, coded] : {std::pair{true, "326a4188c846d2c8b996e4ba6a36ffe685f32f"},
                                       {false, "0a4c7b889037240fc9999b3b65561828cc9781"}}) {
        Bytes frame = ToBytes("Hello, Brindlemoor!!");
        // Codes 19 of the 20 bytes, so the last "!" has to stay 21 in hexadecimal. The number is
        // above INT32_MAX and turns negative in the cast, which brings the sign bit into the
        // calculation.
        GameAPI::Encrypt_EncodeBufferWrap(frame, 19, static_cast<int32_t>(0x81020304), addSecretKey);
        EXPECT_EQ(engine::Hex::Encode(frame), coded + std::string("21"));
        GameAPI::Encrypt_DecodeBufferWrap(frame, 19, static_cast<int32_t>(0x81020304), addSecretKey);
        EXPECT_EQ(AsText(frame), "Hello, Brindlemoor!!");
    }
}

}  // namespace
}  // namespace ZR::Framework
