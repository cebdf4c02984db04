/*
 * Checks which downloads FillPatchedFileList picks for a group: the patches after the installed
 * version, or the newest full pack followed by the patches after that pack's version. A test sets
 * the offered lists with Offer, the installed versions with Installed, and reads the choice and
 * its total size from Choose. Offers and installed versions are static state shared by the whole
 * program, so the constructor makes a new patch list for each test and Installed clears the old
 * versions first.
 */
#include <gmock/gmock.h>

#include "boot/update/patcher/client_dlc.h"
#include "boot/update/patcher/game_patcher.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/io/path.h"
#include "support/game/game_fixture.h"

namespace ZR::Framework {
namespace {

namespace File = engine::File;
using PatchFileInfo = GamePatcher::PatchFileInfo;
using Files = std::vector<Ref<PatchFileInfo>>;

// The expected log text "patchlist version empty.14" ends with this number, so the two must change
// together.
constexpr int32_t kGroup = 14;

// The name begins with "e" for size zero and "z" otherwise; the deletion test relies on this when
// it writes "z1.0.1.zip". The name must be formatted before the version is moved away.
Ref<PatchFileInfo> Zip(std::string version, int64_t size) {
    auto zip = Make<PatchFileInfo>();
    zip->name = Format("{0}{1}.zip", size == 0 ? "e" : "z", version);
    zip->version = std::move(version);
    zip->size = size;
    zip->group = kGroup;
    return zip;
}

class PatchListTest : public testing_support::GameFixture {
protected:
    PatchListTest() { GamePatcher::patchList = Make<GamePatcher::PatchListInfo>(); }

    static void Offer(Files packs, Files patches, int32_t group = kGroup) {
        GamePatcher::patchList->packs[group] = std::move(packs);
        GamePatcher::patchList->patches[group] = std::move(patches);
    }

    // An empty string means that nothing of that kind is installed. Pack and patch are told apart
    // by the third argument.
    static void Installed(std::string_view pack, std::string_view patch) {
        ClientDLC::ClearClientDLCDict();
        if (!pack.empty()) ClientDLC::SetClientDLCInfo(kGroup, pack, true, false);
        if (!patch.empty()) ClientDLC::SetClientDLCInfo(kGroup, patch, false, false);
    }

    /// The versions chosen, with "full" before a full pack's, and their total size.
    static std::pair<std::vector<std::string>, int64_t> Choose(bool downloadFullPack, int32_t group = kGroup) {
        const auto list = Make<List<Ref<PatchFileInfo>>>();
        // An entry that is already there shows that the choice is appended. Its size of 1 must not
        // enter the total, and the loop below starts at index 1 to pass over it.
        list->push_back(Zip("earlier", 1));
        const int64_t total = GamePatcher::FillPatchedFileList(list, group, downloadFullPack);
        std::vector<std::string> chosen;
        for (size_t at = 1; at < list->size(); ++at) {
            // This reads patchList, which one test sets to null. That works because nothing is
            // chosen then, so the loop body does not run.
            const bool full = std::ranges::find(GamePatcher::patchList->packs[group], list->at(at)) !=
                              GamePatcher::patchList->packs[group].end();
            chosen.push_back((full ? "full " : "") + list->at(at)->version);
        }
        return {chosen, total};
    }
};

using Chosen = std::pair<std::vector<std::string>, int64_t>;

TEST_F(PatchListTest, ChainGoesOnFromTheInstalledLevelAndFullPackFromTheNewestPacksVersion) {
    // The entries of size zero hold a place in the chain but are not downloaded. From 1.0.1 only
    // 1.0.3 remains (30); with the full pack the total is 100 + 10 + 30 = 140.
    Offer({Zip("1.0.0", 100)}, {Zip("1.0.0", 0), Zip("1.0.1", 10), Zip("1.0.2", 0), Zip("1.0.3", 30)});
    struct Case {
        std::string pack;
        std::string patch;
        bool downloadFullPack;
        Chosen chosen;
    };
    for (const auto& [pack, patch, downloadFullPack, chosen] : std::vector<Case>{
             {"1.0.0", "1.0.1", false, {{"1.0.3"}, 30}},
             {"1.0.0", "1.0.3", false, {{}, 0}},
             {"1.0.0", "0.9.9", false, {{}, 0}},  // not in the chain: taken as up to date
             {"1.0.0", "", false, {{"1.0.1", "1.0.3"}, 40}},
             {"", "", false, {{"1.0.1", "1.0.3"}, 40}},
             {"", "", true, {{"full 1.0.0", "1.0.1", "1.0.3"}, 140}},
             {"0.9.0", "0.9.5", true, {{"full 1.0.0", "1.0.1", "1.0.3"}, 140}},
             {"1.0.0", "1.0.1", true, {{"1.0.3"}, 30}},  // the newest is installed: the same as the chain
         }) {
        SCOPED_TRACE(Format("{0} {1} {2}", pack, patch, downloadFullPack));
        Installed(pack, patch);
        EXPECT_EQ(Choose(downloadFullPack), chosen);
    }
}

TEST_F(PatchListTest, FullPackAloneOrNotAtAllWhenItHasNoSize) {
    Installed("", "");
    // The newest pack, 1.0.2, has no patch of the same version, so the chain has no place to go on
    // from and the pack stands alone, although patch 1.0.3 is newer.
    Offer({Zip("1.0.0", 100), Zip("1.0.2", 200)}, {Zip("1.0.1", 10), Zip("1.0.3", 30)});
    EXPECT_EQ(Choose(true), Chosen({"full 1.0.2"}, 200));
    // A pack of size zero is not downloaded, yet its version still marks the place in the chain
    // after which patches are taken.
    Offer({Zip("1.0.2", 0)}, {Zip("1.0.2", 0), Zip("1.0.3", 30)});
    EXPECT_EQ(Choose(true), Chosen({"1.0.3"}, 30));
    Offer({Zip("1.0.2", 0)}, {});
    EXPECT_EQ(Choose(true), Chosen({}, 0));
}

TEST_F(PatchListTest, BrokenEntriesAreLoggedAndSkipped) {
    Installed("", "1.0.1");
    // The unversioned entry of size 7 lies after the installed 1.0.1, so it is chosen along with
    // 1.0.3: 7 + 30 = 37. The one of size 5 lies before it and does not count.
    Offer({Zip("1.0.0", 100)}, {nullptr, Zip("", 5), Zip("1.0.1", 10), nullptr, Zip("", 7), Zip("1.0.3", 30)});
    EXPECT_EQ(Choose(false), Chosen({"", "1.0.3"}, 37));
    EXPECT_TRUE(TakeError("patchlist version empty.14"));
    EXPECT_TRUE(TakeError("patchlist version empty.14"));

    // Group 3 has patches but no packs were set for it, while group 5 below has a list of packs
    // that is empty. The two cases log different messages, and neither falls back to its patches.
    GamePatcher::patchList->patches[3] = {Zip("1.0.1", 10)};
    EXPECT_EQ(Choose(true, 3), Chosen({}, 0));
    EXPECT_EQ(TimesLogged("dlcgroup not exits.3"), 1);

    Offer({}, {Zip("1.0.1", 10)}, 5);
    EXPECT_EQ(Choose(true, 5), Chosen({}, 0));
    EXPECT_TRUE(TakeError("dlcgroup packs empty.5"));

    // A list that ends in a null has no newest pack, yet its chain still counts.
    Offer({Zip("1.0.0", 100), nullptr}, {Zip("1.0.1", 10), Zip("1.0.2", 20)});
    EXPECT_EQ(Choose(false), Chosen({"1.0.2"}, 20));
    EXPECT_EQ(Choose(true), Chosen({}, 0));

    GamePatcher::patchList = nullptr;
    EXPECT_EQ(Choose(false), Chosen({}, 0));
    EXPECT_TRUE(TakeError("FillPatchedFileList without a patch list."));
}

TEST_F(PatchListTest, TakingAFullPackDeletesTheZipsOfOlderOnesInTheDataFolderOnly) {
    // The second file lies next to the data folder, at the very place that the name "../old.zip"
    // would lead to. The deletion has to remove "old.zip" inside the folder and leave this one.
    const std::string root = engine::DataFolders::Persistent();
    const std::string outside = Format("{0}/old.zip", engine::Path::Parent(root));
    for (const std::string& path : {root + "/old.zip", root + "/z1.0.1.zip", root + "/z1.0.2.zip", outside}) {
        File::Write(path, engine::ToBytes("zip"));
    }
    auto escaping = Zip("0.9.0", 50);
    escaping->name = "../old.zip";
    Offer({escaping, Zip("1.0.1", 100), Zip("1.0.2", 200)}, {});

    // The two calls that must delete nothing come first, because the last one removes the file
    // they look for. Here the newest pack is installed already, so none is taken; in the next step
    // no full pack is asked for.
    Installed("1.0.2", "");
    Choose(true);
    EXPECT_TRUE(File::Exists(root + "/z1.0.1.zip"));

    Installed("1.0.1", "");
    Choose(false);
    EXPECT_TRUE(File::Exists(root + "/z1.0.1.zip"));
    EXPECT_EQ(Choose(true), Chosen({"full 1.0.2"}, 200));
    EXPECT_FALSE(File::Exists(root + "/z1.0.1.zip"));
    EXPECT_FALSE(File::Exists(root + "/old.zip"));
    EXPECT_TRUE(File::Exists(root + "/z1.0.2.zip"));
    EXPECT_TRUE(File::Exists(outside));
    // The file lies outside the data folder, so the test removes it itself. The checks above are
    // EXPECT, not ASSERT, so a failed one still lets this line run.
    File::Delete(outside);
}

}  // namespace
}  // namespace ZR::Framework
