/*
 * Checks how assets are loaded, shared, counted and released when the game runs from bundles. The
 * tests ask AssetManager for names from a small made-up set of bundles, and a recording callback
 * writes the asynchronous answers into one string. Those answers come from AssetManager::Update,
 * so a test has to call Tick before it looks for them. Counts of assets and of bundles are
 * compared separately, because an asset used many times still holds its bundle once. A Ref turns
 * false when its asset is destroyed, which is how the tests see that one is gone.
 */
#include "assets/bundles/bundle_assets.h"
#include "assets/loading/asset_load_request.h"
#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "bundle_fixture.h"
#include "core/settings/static_config.h"
#include "engine/animation/animator_controller.h"
#include "engine/io/folder.h"
#include "engine/os/application.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace ZR::Framework {
namespace {

using engine::Asset;

class AssetLoadTest : public BundleFixture {
protected:
    AssetLoadTest() {
        // "ui" depends on "dep", so their counts move together. "Coin" has a twin under "en/" and
        // "x.bytes" one in "low", which lets tests switch variants by language or quality. The
        // torn entries are listed properly, but their content is no picture.
        UseBundles({
            {"dep", {}},
            {"ui",
             {{"Coin", "coin.png", Picture(), AssetKind::Sprite},
              {"Panel", "panel.template.json", "{}", AssetKind::SceneNode},
              {"Torn", "torn.png", "no picture"},
              {"Text", "text.txt", "", AssetKind::TextAsset},
              {"Scene", "s.scene.json", "{}", AssetKind::SceneAsset},
              {"x.bytes", "x.png", Picture()}},
             {"dep"}},
            {"low", {{"x_lq.bytes", "x_LQ.png", Picture()}, {"torn_lq.bytes", "torn_LQ.png", "?"}}},
            {"en", {{"en/Coin", "en/coin.png", Picture()}}},
        });
    }

    // An answer reads "1 Coin=coin;", or "1 Coin=none;" after a failure. The part after the sign
    // is the asset's own name, so "x_LQ" shows which variant was taken.
    OnLoadAsset Recorder() {
        return [this](const std::string& name, Ref<Asset> asset, int32_t id, int32_t) {
            answers += Format("{0} {1}={2};", id, name, asset ? asset->Name() : "none");
            last = asset;
        };
    }
    // Returns the request's id. Ids count from 1 in each test, and several tests rely on that when
    // they cancel or compare by number.
    int32_t Request(std::string_view name, int32_t quality = 0, bool unloadBundle = false) {
        return AssetManager::LoadObjectAsync(0, name, quality, Recorder(), unloadBundle);
    }
    std::string TakeAnswers() { return std::exchange(answers, ""); }
    static int32_t Count(std::string_view name) { return ObjectReference1::GetObjectRefCount(name); }

    std::string answers;
    Ref<Asset> last;
};

TEST_F(AssetLoadTest, TheLastReleaseUnloadsTheAssetButNotATemplate) {
    const Ref<Asset> coin = AssetManager::LoadObject("Coin");
    const Ref<Asset> panel = AssetManager::LoadObject("Panel");
    EXPECT_TRUE(Cast<engine::Sprite>(coin));
    // The snapshot holds Coin at 1, so the second load shows as 1. The dump then takes a new
    // snapshot: after the releases Coin has gone from 2 to 0 and shows as -2, not -1.
    AssetManager::SaveSnapshotObjectReferenceCount();
    EXPECT_EQ(AssetManager::LoadObject("Coin"), coin);
    EXPECT_EQ(AssetManager::DumpSnapshotObjectReferenceCountDiff(), "1\tCoin\n");
    EXPECT_EQ(AssetManager::DumpObjectReferenceCount(), "2\tCoin\n1\tPanel\n");
    EXPECT_EQ(Bundles(), "dep:2 ui:2");

    AssetManager::ReleaseObject("Coin");
    EXPECT_TRUE(coin);
    AssetManager::ReleaseObject("Coin");
    AssetManager::ReleaseObject("Panel");
    // At zero the coin is destroyed, while the template stays alive although its count and its
    // hold on the bundle are gone.
    EXPECT_TRUE(!coin && panel);
    EXPECT_FALSE(AssetManager::ReleaseObject("Coin"));
    EXPECT_EQ(AssetManager::DumpSnapshotObjectReferenceCountDiff(), "-2\tCoin\n-1\tPanel\n");
    EXPECT_EQ(Bundles(), "dep:0 ui:0");
    EXPECT_TRUE(AssetManager::LoadObject("Coin"));
}

TEST_F(AssetLoadTest, DelayedReleaseCountsFrameTimesAndIsCalledOffByUse) {
    const Ref<Asset> coin = AssetManager::LoadObject("Coin");
    AssetManager::ReleaseObjectDelay("Coin", 0);
    AssetManager::ReleaseObjectDelay("Coin", 0);
    // Using the asset drops the pending release, so the count is still 1 in spite of two delays of
    // 0.
    AssetManager::GetObject("Coin");
    Tick(2);
    EXPECT_EQ(Count("Coin"), 1);

    // The delay runs down in updates, by one frame time each. The ten frames of Step pass without
    // an update and bring the release no nearer; two ticks make 2 of 3 frame times, and the third
    // frees the coin.
    AssetManager::ReleaseObjectDelay("Coin", 3 * kFrameTime);
    Step(10);
    Tick(2);
    EXPECT_TRUE(coin);
    Tick();
    EXPECT_FALSE(coin);

    AssetManager::Initialize();
    const Weak<Asset> panel = AssetManager::LoadObject("Panel");
    AssetManager::ReleaseObjectDelay("Panel", 100);
    // Low memory does not wait for the delay of 100, and it takes even a template, which an
    // ordinary release leaves alive.
    engine::Application::ReportLowMemory();
    EXPECT_FALSE(panel);
    EXPECT_EQ(Bundles(), "dep:0 ui:0");
}

TEST_F(AssetLoadTest, EachEndedDelayReleasesOnce) {
    const auto add = [](std::string_view name) { ObjectReference1::AddObject(name, Make<Asset>()); };
    for (const char* name : {"A long name that needs memory of its own", "B"}) {
        add(name);
        ObjectReference1::ReleaseObjectDelay(name, 0);
    }
    // Both names must leave the list of delays here. If "B" stayed, the second sweep, meant for
    // "C", would release the new "B" too and the dump would be empty.
    ObjectReference1::ReleaseAllDelayedObjects();
    add("B");
    add("C");
    ObjectReference1::ReleaseObjectDelay("C", 0);
    ObjectReference1::ReleaseAllDelayedObjects();
    EXPECT_EQ(ObjectReference1::DumpObjectReferenceCount(), "1\tB\n");
}

TEST_F(AssetLoadTest, CallersOfOneNameShareOneLoad) {
    for (const bool inBackground : {true, false}) {
        StaticConfig::isAsyncLoad = inBackground;
        const int32_t id = Request("x.bytes", 1);
        // Joins the load under way, so its quality of 3 has no effect and it also gets "x_LQ".
        Request("x.bytes", 3);
        EXPECT_EQ(AssetManager::GetObjectLoadRequest(id) != nullptr, inBackground);
        EXPECT_EQ(AssetLoadRequest::GetSyncLoadedObject(id) == nullptr, inBackground);
        // A synchronous load does not overtake the pending one: it returns nothing, adds no use
        // and takes no second hold on "low".
        EXPECT_FALSE(AssetManager::LoadObject("x.bytes", 1));
        EXPECT_EQ(Bundles(), "low:1");
        EXPECT_EQ(answers, "");
        Tick();
        EXPECT_EQ(TakeAnswers(), Format("{0} x.bytes=x_LQ;{1} x.bytes=x_LQ;", id, id + 1));

        // An asset already in memory can be fetched by id at once, yet its name counts as loading
        // and the callback waits for the next update.
        EXPECT_EQ(AssetLoadRequest::GetPostLoadedObject(Request("x.bytes")), last);
        EXPECT_TRUE(AssetManager::IsObjectLoading("x.bytes") && answers.empty());
        Tick();
        EXPECT_EQ(TakeAnswers(), Format("{0} x.bytes=x_LQ;", id + 2));
        EXPECT_EQ(Count("x.bytes"), 3);
        while (AssetManager::ReleaseObject("x.bytes")) continue;
    }
}

TEST_F(AssetLoadTest, EveryFailureIsAnsweredAndGivesItsBundleBack) {
    struct Case {
        const char* name;
        int32_t quality;
        std::vector<std::string> errors;
    };
    // Broken content and a missing variant are logged, while the kinds TextAsset and SceneAsset
    // are turned down without an error. In each case the caller still gets one answer, with
    // "none".
    for (const auto& [name, quality, errors] :
         {Case{"Torn", 0, {"\"torn.png\" cannot be loaded", "Failed to load asset: Torn"}},
          {"torn.bytes", 1, {"\"torn_LQ.png\" cannot be loaded"}},
          {"Coin", 2, {"assetInfo not exists. Coin 2"}},
          {"Text", 0, {}},
          {"Scene", 0, {}}}) {
        SCOPED_TRACE(name);
        const int32_t id = Request(name, quality);
        Tick(kUnloadTicks);
        EXPECT_EQ(TakeAnswers(), Format("{0} {1}=none;", id, name));
        EXPECT_EQ(Bundles(), "");
        for (const std::string& error : errors) EXPECT_TRUE(TakeError(error));
        EXPECT_TRUE(TakeErrors().empty());
    }
    EXPECT_FALSE(AssetManager::LoadObject("BATTLE_PLACEHOLDER_GO") || AssetManager::LoadObject("Text"));
    EXPECT_EQ(Bundles(), "dep:0 ui:0");

    // Id 0 means that no request was made, here for want of a callback and below because the game
    // does not run from bundles.
    EXPECT_EQ(AssetManager::LoadObjectAsync(0, "Coin", 0, nullptr), 0);
    StaticConfig::RUN_VIA_BUNDLES = false;
    EXPECT_EQ(Request("Coin"), 0);
    EXPECT_FALSE(AssetManager::LoadObject("Coin"));
}

TEST_F(AssetLoadTest, CancelledCallersHoldNothing) {
    AssetManager::LoadObject("Panel");
    EXPECT_TRUE(AssetManager::CancelLoadObjectRequest(Request("Coin"), "Coin"));
    EXPECT_TRUE(AssetManager::CancelLoadObjectRequest(Request("Panel"), "Panel"));
    EXPECT_FALSE(AssetManager::CancelLoadObjectRequest(1, "Coin"));
    Tick();
    for (const char* name : {"Coin", "Panel", "x.bytes"}) Request(name);
    // The list names the requests to spare. Ids 1 and 2 are used up, so Coin, Panel and x.bytes
    // are 3, 4 and 5, and 5 alone is answered.
    AssetManager::CancelAllAsyncRequest(MakeList<std::string>({"x.bytes"}));
    Tick();
    EXPECT_EQ(answers, "5 x.bytes=x;");
    EXPECT_EQ(AssetManager::DumpObjectReferenceCount(), "1\tPanel\n1\tx.bytes\n");
    EXPECT_EQ(Bundles(), "dep:2 ui:2");
}

TEST_F(AssetLoadTest, ACallbackMayCancelRequestUpdateAndThrow) {
    // This callback changes the waiting callers while they are being answered: it removes 2, adds
    // 4 and enters Update again. Its exception is logged and stops no other caller, so the count
    // of 3 is made up of requests 1, 3 and 4.
    AssetManager::LoadObjectAsync(0, "Coin", 0, [this](auto&&...) {
        EXPECT_TRUE(AssetManager::CancelLoadObjectRequest(2, "Coin"));
        Request("Coin");
        AssetManager::Update();
        throw engine::Error("careless");
    });
    Request("Coin");
    Request("Coin");
    Tick();
    EXPECT_TRUE(TakeError("careless"));
    EXPECT_EQ(answers, "3 Coin=coin;4 Coin=coin;");
    EXPECT_EQ(Count("Coin"), 3);
}

TEST_F(AssetLoadTest, ALoadThatHasLeftTheListFails) {
    Request("Coin");
    // The new list lacks the name by the time the update completes the load, so the caller gets
    // "none" and the hold on the old bundles is given back.
    UseBundles({{"other", {}}});
    Tick();
    EXPECT_TRUE(TakeError("assetInfo not exists. Coin 0"));
    EXPECT_EQ(answers, "1 Coin=none;");
    EXPECT_EQ(Bundles(), "dep:0 ui:0");
}

TEST_F(AssetLoadTest, AnAssetThatHasLetItsBundleGoDoesNotReleaseItAgain) {
    Request("Coin", 0, true);
    Tick(kUnloadTicks);
    EXPECT_TRUE(last && Bundles().empty());
    AssetManager::ReleaseObject("Coin");
    EXPECT_FALSE(last);

    AssetManager::LoadObject("Panel");
    // Coin gives up its hold on "ui" as soon as it is loaded. Were its release to lower the count
    // again, Panel's bundle would drop from 1 to 0 while still in use.
    Request("Coin", 0, true);
    Tick();
    AssetManager::ReleaseObject("Coin");
    EXPECT_EQ(Bundles(), "dep:1 ui:1");
}

TEST_F(AssetLoadTest, AReleaseGoesToTheBundleThatTheLoadTook) {
    for (const char* name : {"Panel", "Coin"}) AssetManager::LoadObject(name);
    const Ref<Asset> low = AssetManager::LoadObject("x.bytes", 1);
    EXPECT_EQ(AssetManager::LoadObject("x_lq.bytes"), low);
    AssetManager::CreateAssetBundle("en");
    // From here "Coin" leads to "en". Its release must still lower "ui", from 2 to 1, where the
    // load took its hold; a fresh lookup would lower "en" instead.
    QVClient::QVAssetMgr::Ins()->SetI18nTag("en");

    for (const char* name : {"Coin", "x.bytes"}) AssetManager::ReleaseObject(name);
    EXPECT_EQ(Bundles(), "dep:1 ui:1 low:1 en:1");
    EXPECT_TRUE(low) << "it is still held under its other name";

    // An asset added directly has no bundle on record, so its release goes by the current list and
    // lowers "en".
    ObjectReference1::AddObject("Coin", Make<Asset>());
    AssetManager::ReleaseObject("Coin");
    EXPECT_EQ(Bundles(), "dep:1 ui:1 low:1 en:0");
}

TEST_F(AssetLoadTest, ADestroyedAssetIsForgotten) {
    // Destruction from outside has to clear the record as well, or the next load would hand out a
    // dead asset.
    AssetManager::LoadObject("Coin")->DestroyNow();
    EXPECT_FALSE(AssetManager::IsObjectLoaded("Coin"));
    EXPECT_EQ(ObjectReference1::GetObjectReferencesCount(), 0);
    EXPECT_TRUE(AssetManager::LoadObject("Coin"));
}

TEST_F(AssetLoadTest, OneOfManyClipsIsFoundByItsOwnName) {
    UseBundles({{"clips",
                 {{"Run", "a.clip.json", R"({"name": "Run"})", AssetKind::AnimationClip, "Run"},
                  {"Hop", "b.clip.json", R"({"name": "Hop"})", AssetKind::AnimationClip, "Hop"}}}});
    for (const char* clip : {"Run", "Hop", "Hop"}) BundleAssets::AddBundleAnimClip("clips", clip);
    EXPECT_EQ(BundleAssets::GetBundleAnimClipCount("clips"), 2);
    Request("Hop");
    Tick();
    EXPECT_EQ(answers, "1 Hop=Hop;");
    EXPECT_EQ(AssetManager::LoadObject("Run")->Name(), "Run");
}

TEST_F(AssetLoadTest, KindsGoByTheExactType) {
    EXPECT_EQ(AssetManager::GetAssetType(TypeOf<engine::PixelTexture>()), AssetKind::Texture2D);
    EXPECT_EQ(AssetManager::GetAssetType(TypeOf<engine::Texture>()), AssetKind::Texture);
    EXPECT_EQ(AssetManager::GetAssetType(TypeOf<engine::AnimatorController>()), AssetKind::Object);
    // The kind asked for outranks the listed one: "Coin" is listed as a sprite but arrives as a
    // texture.
    AssetManager::LoadObjectAsyncSpec(0, "Coin", 0, Recorder(), AssetKind::Texture2D);
    Tick();
    EXPECT_TRUE(Cast<engine::PixelTexture>(last));
}

TEST_F(AssetLoadTest, PreloadsShadersAndTheirVariants) {
    const auto shader = [](std::string_view name) {
        // Only the first part goes through Format; the shader code is appended, since its braces
        // would be read as placeholders.
        return Format("#pragma shader \"{0}\"\n#pragma keywords DIM\n", name) +
               "#pragma vertex\nvec4 Vertex(VertexIn v) { return vec4(0); }\n"
               "#pragma fragment\nvec4 Fragment() { return vec4(1); }";
    };
    const std::string variants = R"({"variants": [{"shader": "A"}, {"shader": "A", "keywords": ["DIM"]}]})";
    UseBundles({{"shader.dat",
                 {{"", "a.glsl", shader("A")}, {"", "b.glsl", shader("B")}, {"", "all/c.shadervariants", variants}}}});
    EXPECT_EQ(AssetManager::LoadAllShaders("shader.dat", ""), 2);
    EXPECT_EQ(AssetManager::DumpObjectReferenceCount(), "1\tshaderref0\n1\tshaderref1\n");
    EXPECT_EQ(AssetManager::LoadAllShaders("shader.dat", "all/c.shadervariants"), 2);
    EXPECT_EQ(TimesLogged("shader warmup shaderCount: 1 variantCount: 2 isWarmedUp: True"), 1);

    // Failures are negative: -2 when the bundle lacks the named entry, -1 when the bundle itself
    // cannot be opened.
    EXPECT_EQ(AssetManager::LoadAllShaders("shader.dat", "rare"), -2);
    EXPECT_TRUE(TakeError("holds no \"rare\"") && TakeError("Load failed: shader.dat, rare"));
    EXPECT_EQ(AssetManager::LoadAllShaders("none.dat", ""), -1);
    EXPECT_TRUE(TakeError("LoadFromFile error: "));
}

TEST_F(AssetLoadTest, MakesFoldersUnderTheDataRootAndHasNoEngineQueue) {
    const std::string shots = AssetManager::MakeDirValidUnderFileRootPath("ScreenShot");
    EXPECT_EQ(shots, AssetManager::fileRootPath() + "/ScreenShot");
    EXPECT_TRUE(engine::Folder::Exists(shots));
    EXPECT_EQ(AssetManager::MakeDirValidUnderFileRootPath("ScreenShot"), shots);

    const int32_t id = Request("Coin");
    EXPECT_FALSE(AssetManager::CanLoadAssetAtPath("Coin") || AssetManager::IsObjectLoadInQueue(id));
    const auto onCreate = [this](const std::string& name, Ref<engine::Bundle> bundle, int32_t requestID, int32_t) {
        answers += Format("{0} {1}={2};", requestID, name, bundle != nullptr);
        AssetManager::ReleaseAssetBundle(name, false, 1);
    };
    // Bundles and objects share one sequence of ids, hence id + 1. The bundle is answered first
    // although it was asked for later.
    EXPECT_FALSE(AssetManager::IsAssetBundleCreateInQueue(AssetManager::CreateAssetBundleAsync(0, "ui", onCreate)));
    EXPECT_FALSE(AssetManager::GetAssetBundleCreateRequest(id + 1));
    EXPECT_TRUE(AssetManager::IsBundleCreatingOrCreated("ui") && AssetManager::IsObjectLoadingOrLoaded("Coin"));
    Tick();
    EXPECT_EQ(TakeAnswers(), Format("{0} ui=True;{1} Coin=coin;", id + 1, id));
}

TEST_F(AssetLoadTest, ScriptsLoadAssetsAndBundles) {
    const auto vm = Make<binding::LuaVm>();
    // The 9 passed first to LoadObjectAsync returns as the callback's fourth argument, hence
    // "coin9" after the tick.
    vm->Run(R"(
        local Assets = ZR.Framework.AssetManager
        assert(Assets.CreateAssetBundle("low"):LoadNamed("x_LQ", engine.Sprite).Name == "x_LQ")
        assert(Assets.datPath == Assets.fileRootPath .. "/dat" and QVClient.QVAssetMgr.Ins.IfI18nTag == false)
        local id = Assets.LoadObjectAsync(9, "Coin", 0, function(name, coin, _, owner) got = coin.Name .. owner end)
        assert(not Assets.GetObjectLoadRequest(id).IsDone)
        assert(not Assets.IsAssetBundleCreated(nil))
        local worked, list = ZR.Framework.LuaBundleData.LoadLuaConfTables()
        assert(worked and list.Count == 4)
    )");
    EXPECT_TRUE(TakeError("abName invalid."));
    Tick();
    EXPECT_EQ(vm->Get<std::string>("got"), "coin9");
}

}  // namespace
}  // namespace ZR::Framework
