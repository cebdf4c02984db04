/*
 * Checks loading scenes from bundles together with an optional effect, a scene node that lives in
 * the persistent scene and so outlasts the scene it came with. Load starts a request whose
 * callback adds "name:code;" to the answers, where 0 is success and 2 a failed load. Answers()
 * lets the loads run before it reads them, and Effects() lists the effect nodes present. The
 * scenes bundle is opened in the constructor, because a scene whose bundle is not open cannot be
 * loaded.
 */
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scenes/scene_load_request.h"
#include "bundle_fixture.h"
#include "engine/scene/scene.h"

namespace ZR::Framework {
namespace {

using engine::SceneLoadMode, engine::Scenes;

class SceneLoadTest : public BundleFixture {
protected:
    static constexpr int kTicksToLoad = 4;

    SceneLoadTest() {
        const std::string empty = R"({"objects": []})";
        // Torn holds broken JSON, so it fails while loading, whereas Shut is well formed but sits
        // in a bundle that the tests leave closed.
        UseBundles({{"scenes",
                     {{"Scenes/Fen", "Fen.scene.json", empty},
                      {"Scenes/Tor", "Tor.scene.json", empty},
                      {"Scenes/Torn", "Torn.scene.json", "{"}}},
                    {"closed", {{"Scenes/Shut", "Shut.scene.json", empty}}},
                    {"fx", {{"Fx/Mist.bytes", "mist.template.json", "{}"}, {"Fx/Rain", "rain.template.json", "{}"}}}});
        AssetManager::Initialize();
        AssetManager::CreateAssetBundle("scenes");
    }

    Ref<engine::SceneLoad> Load(std::string_view scene, std::string_view effect = "",
                                SceneLoadMode mode = SceneLoadMode::Single) {
        return AssetManager::LoadSceneAsync(
            Format("Scenes/{0}", scene), effect, 0, mode,
            [this](const std::string& name, int32_t code) { answers += Format("{0}:{1};", name, code); });
    }

    /// What the callers have been told once the loads have had their time.
    std::string Answers() {
        Tick(kTicksToLoad);
        // Emptying the string here lets each check see just what was told since the last one.
        return std::exchange(answers, "");
    }

    static std::string Effects() {
        std::string names;
        for (const auto& root : Scenes::Persistent()->Roots()) {
            if (SceneNodePool::GetSceneNodeByID(root->InstanceId())) names += root->Name() + ";";
        }
        return names;
    }

    std::string answers;
};

TEST_F(SceneLoadTest, ASecondLoadOfARunningSceneJoinsItSilently) {
    const auto first = Load("Fen");
    // The second call gets the running operation back; its effect and its callback are dropped,
    // hence one answer and no Rain.
    EXPECT_EQ(Load("Fen", "Fx/Rain", SceneLoadMode::Additive), first);
    EXPECT_EQ(Answers(), "Fen:0;");
    EXPECT_EQ(Scenes::Active()->Name(), "Fen");
    EXPECT_EQ(Effects(), "");
}

TEST_F(SceneLoadTest, EffectsLastUntilASingleLoadWithoutThem) {
    Load("Fen", "Fx/Mist.bytes");
    EXPECT_EQ(Answers(), "Fen:0;");
    const auto mist = SceneObject::Find("Mist");
    Load("Tor", "Fx/Rain", SceneLoadMode::Additive);
    EXPECT_EQ(Answers(), "Tor:0;");
    EXPECT_EQ(Effects(), "Mist;Rain;");

    // A single load clears the effects it does not ask for. Rain goes, but the Mist already there
    // is reused, as the old handle shows below.
    Load("Tor", "Fx/Mist.bytes");
    EXPECT_EQ(Answers(), "Tor:0;");
    EXPECT_EQ(Effects(), "Mist;");
    EXPECT_TRUE(mist);

    Load("Fen");
    Tick(kTicksToLoad + kUnloadTicks);
    EXPECT_EQ(Effects(), "");
    EXPECT_EQ(Bundles(), "scenes:1");
}

TEST_F(SceneLoadTest, TwoLoadsAtOnceShareOneEffect) {
    for (const char* scene : {"Fen", "Tor"}) Load(scene, "Fx/Rain", SceneLoadMode::Additive);
    EXPECT_EQ(Answers(), "Fen:0;Tor:0;");
    // The second load takes no reference of its own, so one later single load is enough to remove
    // the effect.
    EXPECT_EQ(ObjectReference1::GetObjectRefCount("Fx/Rain"), 1);
    Load("Fen");
    EXPECT_EQ(Answers(), "Fen:0;");
    EXPECT_EQ(Effects(), "");
}

TEST_F(SceneLoadTest, ALoadWaitsForItsEffectOnlyWhileThatIsBeingMade) {
    const auto load = Load("Fen", "Fx/Rain");
    ASSERT_TRUE(StepUntil([&] { return load->IsDone(); }));
    // The scene itself is loaded by now, yet the caller is not told, because Rain is still being
    // made. The cancel below spares Fen by name, so its answer still comes.
    SceneLoadRequest::CheckSceneLoadRequests();
    EXPECT_EQ(answers, "");
    AssetManager::CancelAllAsyncRequest(MakeList<std::string>({"Fen"}));
    EXPECT_EQ(Answers(), "Fen:0;");

    Load("Fen", "Fx/Rain");
    Tick();
    // The effect is destroyed while the scene is still loading; the load must not go on waiting
    // for it.
    AssetManager::DestroySceneNode(SceneObject::Find("Rain")->InstanceId());
    EXPECT_EQ(Answers(), "Fen:0;");

    Load("Fen", "Fx/Unlisted");
    EXPECT_EQ(Answers(), "Fen:0;");
    EXPECT_TRUE(TakeError("assetInfo not exists. Fx/Unlisted 0"));
}

TEST_F(SceneLoadTest, ACancelledLoadCompletesWithoutTelling) {
    for (const char* scene : {"Fen", "Tor"}) Load(scene, "", SceneLoadMode::Additive);
    SceneLoadRequest::CancelAllSceneLoadRequest(MakeList<std::string>({"Fen"}));
    EXPECT_EQ(Answers(), "Fen:0;");
    // Cancelling silences the callback but does not stop the engine, so Tor is opened all the
    // same. A later load of Tor is answered as usual.
    EXPECT_TRUE(Scenes::Find("Tor"));
    Load("Tor");
    EXPECT_EQ(Answers(), "Tor:0;");
}

TEST_F(SceneLoadTest, LoadWithoutACallbackStillMakesItsEffectButClearsNoOther) {
    Load("Fen", "Fx/Rain");
    EXPECT_EQ(Answers(), "Fen:0;");
    ASSERT_TRUE(AssetManager::LoadSceneAsync("Scenes/Tor", "Fx/Mist.bytes", 0, SceneLoadMode::Single, nullptr));
    Tick(kTicksToLoad);
    EXPECT_EQ(Scenes::Active()->Name(), "Tor");
    // Rain survives a single load that names another effect, since without a callback the clearing
    // is left out. The next load with a callback removes both.
    EXPECT_EQ(Effects(), "Rain;Mist;");

    SceneLoadRequest::RemoveLoadedSceneFx("");
    EXPECT_TRUE(TakeError("[RemoveLoadedSceneFx]: fxName invalid."));
    TakeErrors();
    Load("Fen");
    EXPECT_EQ(Answers(), "Fen:0;");
    EXPECT_EQ(Effects(), "");
}

TEST_F(SceneLoadTest, FailuresLeaveTheOpenSceneAndItsEffect) {
    Load("Fen", "Fx/Rain");
    EXPECT_EQ(Answers(), "Fen:0;");

    // An unlisted scene gives no operation and no answer, just the error. Shut also gives no
    // operation, but its callback is told 2 within the call, before any tick.
    EXPECT_FALSE(Load("Unlisted"));
    EXPECT_TRUE(TakeError("assetInfo not exists. Scenes/Unlisted 0"));
    EXPECT_FALSE(Load("Shut", "Fx/Mist.bytes"));
    EXPECT_EQ(answers, "Shut:2;");
    EXPECT_TRUE(TakeError("no open source has it") && TakeError("[LoadSceneAsync]: load scene failed. Shut"));

    Load("Torn");
    // Shut is still in the string because the check above read answers directly, without emptying
    // it.
    EXPECT_EQ(Answers(), "Shut:2;Torn:2;");
    EXPECT_TRUE(TakeError("\"Torn.scene.json\" cannot be loaded") && TakeError("The scene \"Torn\" cannot be loaded"));
    EXPECT_EQ(Scenes::Active()->Name(), "Fen");
    EXPECT_EQ(Effects(), "Rain;");
}

}  // namespace
}  // namespace ZR::Framework
