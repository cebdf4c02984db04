/*
 * Checks how asset bundles are counted, kept and unloaded when callers share them and their
 * dependencies. Opening through AssetManager also takes a reference on the dependency; at zero a
 * bundle waits out a countdown that Tick advances. BundleReference is the layer below, and
 * releases made there leave the dependency's count alone. Bundles() prints what is loaded with its
 * counts, so "dep:0 a:0" means both are unused but still open.
 */
#include "assets/bundles/bundle_create_request.h"
#include "boot/update/patcher/game_patcher.h"
#include "bundle_fixture.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"

namespace ZR::Framework {
namespace {

class BundleReferenceTest : public BundleFixture {
protected:
    BundleReferenceTest() {
        UseBundles({{"dep", {}}, {"a", {{"A", "a.txt"}}, {"dep"}}, {"b", {}, {"dep"}}, {"self", {}, {"self"}}});
    }

    // The callback notes the bundle name, whether a bundle came, the request id and the instance
    // id, so a successful first request reads "a True 1 7;".
    int32_t Request(const char* name) {
        return AssetManager::CreateAssetBundleAsync(
            7, name, [this](const std::string& abName, Ref<engine::Bundle> bundle, int32_t id, int32_t instanceID) {
                answers += Format("{0} {1} {2} {3};", abName, bundle != nullptr, id, instanceID);
            });
    }

    std::string answers;
};

TEST_F(BundleReferenceTest, OpensOnceAndUnloadsFiveUpdatesAfterTheLastRelease) {
    const auto bundle = AssetManager::CreateAssetBundle("a");
    EXPECT_EQ(AssetManager::CreateAssetBundle("a"), bundle);
    EXPECT_EQ(AssetManager::DumpBundleReferenceCount(), "2\tdep\t\n2\ta\t\n");
    const auto asset = bundle->LoadNamed("a");

    // A count of 0 gives back all the references held, here two. GetAssetBundle then takes a new
    // one on a and dep just before the countdown ends, which calls off the unload: 2 - 2 + 1 = 1.
    AssetManager::ReleaseAssetBundle("a", false, 0);
    Tick(kUnloadTicks - 1);
    EXPECT_EQ(AssetManager::GetAssetBundle("a"), bundle);
    Tick(kUnloadTicks);
    EXPECT_EQ(Bundles(), "dep:1 a:1");

    AssetManager::ReleaseAssetBundle("a");
    Tick(kUnloadTicks - 1);
    EXPECT_TRUE(bundle && asset);
    Tick();
    EXPECT_FALSE(bundle || asset);
    EXPECT_EQ(Bundles(), "");
}

TEST_F(BundleReferenceTest, ReleasingTooManyLeavesItLoaded) {
    AssetManager::CreateAssetBundle("a");
    // Three are released where one is held: the counts show 0, but the unload is not carried out,
    // even though true asks for it at once.
    AssetManager::ReleaseAssetBundle("a", true, 3);
    Tick(kUnloadTicks);
    EXPECT_EQ(Bundles(), "dep:0 a:0");
}

TEST_F(BundleReferenceTest, TheLastReleaseDecidesWhetherAssetsStay) {
    auto asset = AssetManager::CreateAssetBundle("a")->LoadNamed("a");
    AssetManager::CreateAssetBundle("b");
    AssetManager::ReleaseAssetBundleUnloadFalse("a", true);
    EXPECT_EQ(Bundles(), "dep:1 b:1");
    EXPECT_TRUE(asset);

    BundleReference::SetReleaseBundleDelay(1);
    asset = AssetManager::CreateAssetBundle("a")->LoadNamed("a");
    AssetManager::ReleaseAssetBundleUnloadFalse("a");
    // The first release has already brought a to 0 and would have kept the asset. This one takes
    // no further reference but changes the kind of unload, which is logged, so the asset goes too.
    AssetManager::ReleaseAssetBundle("a", false, 0);
    EXPECT_TRUE(TakeError("[ReleaseAssetBundle] isUnloadTrue diff."));
    Tick();
    EXPECT_FALSE(asset);
    EXPECT_EQ(Bundles(), "dep:1 b:1") << "all of no references must not take the other holder's dependency";
}

TEST_F(BundleReferenceTest, ABundleOpenedAgainOutlivesTheUnloadOfItsFormerSelf) {
    const auto first = AssetManager::CreateAssetBundle("b");
    BundleReference::ReleaseAssetBundle("b", false, 1, false);
    const auto second = engine::Bundle::FromFile(GamePatcher::GetABLoadPath("b"), 1);
    // The new bundle replaces the waiting one and starts with 2 references. The next add is
    // refused because the name now belongs to a bundle in use, and the count stays 2.
    EXPECT_TRUE(BundleReference::AddAssetBundle("b", second, 2));
    EXPECT_FALSE(first);
    EXPECT_FALSE(BundleReference::AddAssetBundle("b", engine::Bundle::FromFile(GamePatcher::GetABLoadPath("b"), 1)));
    Tick(kUnloadTicks);
    EXPECT_EQ(Bundles(), "dep:1 b:2");

    // Unloaded at once while an unload was waiting: that one must not close the bundle when it is opened anew.
    BundleReference::ReleaseAssetBundle("b", false, 2, false);
    // b is already at 0, so nothing more is taken from dep, and opening b again raises dep from 1
    // to 2.
    AssetManager::ReleaseAssetBundle("b", true, 0);
    EXPECT_EQ(Bundles(), "dep:1");
    const auto third = AssetManager::CreateAssetBundle("b");
    Tick(kUnloadTicks);
    EXPECT_TRUE(third);
    EXPECT_EQ(Bundles(), "dep:2 b:1");
    EXPECT_FALSE(BundleReference::IsAssetBundleExist(std::nullopt) || !TakeErrors().empty());
    EXPECT_FALSE(BundleReference::GetAssetBundleDirect(std::nullopt));
    EXPECT_TRUE(TakeError("[GetAssetBundleDirect]: abName invalid."));
}

TEST_F(BundleReferenceTest, ACountdownBelowOneRestoresTheDefault) {
    for (const int32_t frames : {0, -3, 2}) {
        SCOPED_TRACE(frames);
        BundleReference::SetReleaseBundleDelay(frames);
        AssetManager::CreateAssetBundle("a");
        AssetManager::ReleaseAssetBundle("a", false, 1);
        // 0 and -3 give the default, while 2 is used as it is: a is still loaded after one update
        // and gone after the second.
        const int32_t expected = frames < 1 ? kUnloadTicks : frames;
        Tick(expected - 1);
        EXPECT_EQ(Bundles(), "dep:0 a:0");
        Tick();
        EXPECT_EQ(Bundles(), "");
    }
}

TEST_F(BundleReferenceTest, BadFilesAreLoggedAndAnsweredWithNone) {
    const std::string raw = engine::DataFolders::PackagedRaw();
    engine::File::Write(raw + "/b", "?BMBN");
    // The file is read within the call, so the error is there before the tick, while the answer
    // waits for it. dep keeps the reference taken for b although b failed.
    Request("b");
    EXPECT_TRUE(TakeError("LoadFromFile error: "));
    Tick();
    EXPECT_EQ(answers, "b False 1 7;");
    EXPECT_EQ(Bundles(), "dep:1");

    AssetManager::ReleaseAssetBundle("dep", true);
    engine::File::Delete(raw + "/dep");
    EXPECT_TRUE(AssetManager::CreateAssetBundle("a"));
    EXPECT_TRUE(TakeError("LoadFromFile error: "));
    EXPECT_TRUE(TakeError("Create depend assetbundle failed. abName, depend: a dep"));

    EXPECT_FALSE(AssetManager::CreateAssetBundle(std::nullopt));
    EXPECT_TRUE(TakeError("[CreateAssetBundle]: abName invalid."));

    AssetManager::CreateAssetBundle("self");
    // If self counted as its own holder, one reference would remain here and keep it loaded.
    AssetManager::ReleaseAssetBundle("self", true);
    EXPECT_EQ(Bundles(), "a:1");
}

TEST_F(BundleReferenceTest, DownloadedCopyGoesBeforeThePackagedOne) {
    engine::File::Write(AssetManager::datPath() + "/a", testing_support::BundleBytes({{"", "patched.txt"}}));
    GamePatcher::RefreshEntryABLoadPath();
    EXPECT_TRUE(AssetManager::CreateAssetBundle("a")->Contains("patched"));
}

TEST_F(BundleReferenceTest, RequestsAreAnsweredInTheNextUpdateUnlessCancelled) {
    Request("a");
    EXPECT_TRUE(AssetManager::CancelAssetBundleCreateRequest(Request("b"), "b"));
    EXPECT_FALSE(AssetManager::CancelAssetBundleCreateRequest(1, "b"));
    // This push uses up id 3, so the request made inside its callback gets 4. That one is still
    // answered in the same update, and the exception is logged without holding up the others.
    BundleCreateRequest::PushCreatedAssetBundle(-1, 0, "c", nullptr, [this](auto&&...) {
        Request("dep");
        throw engine::Error("careless");
    });
    EXPECT_TRUE(AssetManager::IsBundleCreating("a") && answers.empty());
    Tick();
    EXPECT_TRUE(TakeError("careless"));
    EXPECT_EQ(answers, "a True 1 7;dep True 4 7;");
    EXPECT_EQ(Bundles(), "dep:2 a:1 b:0");

    answers.clear();
    Request("a");
    Request("b");
    // The list names the requests to spare: a is cancelled and gives its references back, b is
    // answered.
    AssetManager::CancelAllAsyncRequest(MakeList<std::string>({"b"}));
    Tick();
    EXPECT_EQ(answers, "b True 6 7;");
    EXPECT_EQ(Bundles(), "dep:3 a:1 b:1");
}

TEST_F(BundleReferenceTest, ClearingTheTagGivesBackWhatWasTakenSince) {
    AssetManager::StartTagAssetsBundles();
    AssetManager::CreateAssetBundle("a");
    AssetManager::ClearTagAssetsBundles();
    EXPECT_EQ(Bundles(), "dep:1 a:1") << "the tag was taken while nothing was loaded";

    AssetManager::StartTagAssetsBundles();
    AssetManager::SaveSnapshotReferenceCount();
    for (const char* name : {"a", "a", "b"}) AssetManager::CreateAssetBundle(name);
    EXPECT_EQ(AssetManager::DumpSnapshotReferenceCountDiff(), "3\tdep\n2\ta\n1\tb\n");
    AssetManager::AddUnLoadABForClearTag("dep");
    // The counts before this are dep:4 a:3 b:1. a returns to the 1 it had at the tag, and dep
    // loses two with it; b is spared by the list and keeps its share of dep.
    AssetManager::ClearBeforeLoading(MakeList<std::string>({"b"}));
    EXPECT_EQ(Bundles(), "dep:2 a:1 b:1");
}

}  // namespace
}  // namespace ZR::Framework
