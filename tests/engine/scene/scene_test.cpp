/*
 * Loads and unloads scenes whose files are plain letters and checks the outcome frame by frame. A
 * decoder registered at file scope turns such a file into an asset that builds one probed root per
 * letter. The probes and the scene events write into one shared journal, so a single string shows
 * the order of callbacks across objects. Requests take effect in a later Step, which is why the
 * tests look at the state both before and after stepping.
 */
#include "engine/scene/scene.h"

#include "engine/object/error.h"
#include "engine/scene/asset_decoder.h"
#include "engine/scene/probe.h"

namespace engine {
namespace {

class SceneTest : public ProbeTest {
public:
    /// Each letter of its file is a root with a probe.
    struct Letters : SceneAsset {
        // Throws in the middle of building: for "d!" the root d already exists with its probe when
        // the second letter fails.
        std::vector<Ref<SceneObject>> BuildRoots() override {
            std::vector<Ref<SceneObject>> roots;
            for (char letter : letters) {
                if (letter == '!') throw Error("not a letter");
                // The root is made detached, so its probe journals nothing until the scene opens.
                roots.emplace_back(SceneObject::CreateDetached({letter}))->AddComponent<Probe>(journal);
            }
            return roots;
        }
        Bytes letters;
    };

protected:
    SceneTest() {
        WriteContent("scenes/First.letters", "ab");
        WriteContent("scenes/Second.letters", "c");
        WriteContent("scenes/Broken.letters", "d!");
    }

    // The active mark wins over the loaded one. "First* Second? " means that First is active and
    // Second is listed but not loaded yet.
    static std::string SceneList() {
        std::string list;
        for (const auto& scene : Scenes::All()) {
            list += scene->Name() + (scene == Scenes::Active() ? "* " : scene->IsLoaded() ? " " : "? ");
        }
        return list;
    }
};

const AssetDecoder letters{{".letters"},
                           +[](Bytes bytes) { return bytes; },
                           +[](Bytes bytes, const AssetOrigin&) {
                               auto scene = Make<SceneTest::Letters>();
                               scene->letters = std::move(bytes);
                               return scene;
                           }};

TEST_F(SceneTest, SingleLoadReplacesAllButPersistentObjectsInTheNextFrame) {
    Ref<SceneObject> old = AddProbe("old")->GetSceneObject();
    // The kept object is a child, so the last check can tell that its parent survives with it.
    Ref<SceneObject> kept = SceneObject::Create("", SceneObject::Create());
    kept->MakePersistent();
    Scenes::Events().beforeFirstScene = [] { journal += "before:" + Scenes::Active()->Name() + ' '; };
    Scenes::Events().loaded = [](Ref<Scene> scene, SceneLoadMode) { journal += "loaded:" + scene->Name() + ' '; };
    Journal();

    EXPECT_TRUE(Scenes::Load("First"));
    EXPECT_TRUE(old);
    Step();
    EXPECT_TRUE(Journal().starts_with(
        "old.disable old.destroy before:First a.create a.enable b.create b.enable loaded:First a.start b.start "));
    EXPECT_EQ(SceneList(), "First* ");
    EXPECT_EQ(SceneObject::Create()->GetScene(), Scenes::Find("First"));

    Ref<SceneObject> a = SceneObject::Find("a");
    // Loading the open scene again, now by path, builds it anew: the old handle to a turns null
    // while a new a can be found.
    Scenes::Load("scenes/First");
    Step();
    EXPECT_EQ(Journal().find("before"), std::string::npos);
    EXPECT_TRUE(!a && SceneObject::Find("a"));
    EXPECT_TRUE(kept && kept->Parent());
}

TEST_F(SceneTest, AsynchronousLoadWaitsAtNineTenthsUntilItIsAllowed) {
    Scenes::Load("First");
    Step();
    Ref<SceneLoad> load = Scenes::LoadAsync("Second", SceneLoadMode::Additive);
    load->SetAllowActivation(false);
    // Activates Second on completion, so the star in the last list also proves that the callback
    // ran.
    load->WhenDone([] { EXPECT_TRUE(Scenes::SetActive(SceneObject::Find("c")->GetScene())); });
    EXPECT_EQ(load->Progress(), 0);
    Step(5);
    EXPECT_EQ(load->Progress(), 0.9f);
    EXPECT_EQ(SceneList(), "First* Second? ");

    load->SetAllowActivation(true);
    Step();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1);
    EXPECT_EQ(SceneList(), "First Second* ");
}

TEST_F(SceneTest, UnloadingTheActiveSceneTellsListenersAndActivatesAnother) {
    Scenes::Load("First");
    Scenes::Load("Second", SceneLoadMode::Additive);
    Step();
    Scenes::Events().unloaded = [](Ref<Scene> scene) { journal += "unloaded:" + scene->Name() + ' '; };
    Ref<SceneObject> made;
    // Creates an object while its scene is being torn down. It must land in the scene that stays,
    // not in the dying one.
    SceneObject::Find("a")->GetComponent<Probe>()->in["destroy"] = [&] { made = SceneObject::Create(); };
    Ref<AsyncOperation> first = Scenes::UnloadAsync(Scenes::Active());
    // A second request for a scene already on its way out completes along with the first.
    Ref<AsyncOperation> again = Scenes::UnloadAsync(Scenes::Active());
    Journal();
    Step();
    EXPECT_TRUE(first->IsDone() && again->IsDone());
    EXPECT_TRUE(Journal().starts_with("b.disable b.destroy a.disable a.destroy unloaded:First c."));
    EXPECT_EQ(SceneList(), "Second* ");
    EXPECT_EQ(made->GetScene(), Scenes::Active());

    EXPECT_FALSE(Scenes::UnloadAsync(Scenes::Active()));
    EXPECT_TRUE(TakeError("the only one"));
}

TEST_F(SceneTest, UnknownOrBrokenSceneLeavesTheOpenOnesAlone) {
    Scenes::Load("Second");
    EXPECT_FALSE(Scenes::Load("Nowhere"));
    EXPECT_FALSE(Scenes::LoadAsync("Nowhere"));
    EXPECT_EQ(TakeErrors().size(), 2);

    Ref<SceneLoad> load = Scenes::LoadAsync("Broken");
    EXPECT_TRUE(StepUntil([&] { return load->IsDone(); }));
    EXPECT_TRUE(TakeError("\"Broken\" cannot be loaded: not a letter"));
    EXPECT_EQ(SceneList(), "Second* ");
    // Root d was built before the error, yet its probe must not have had any callback.
    EXPECT_EQ(Journal().find("d."), std::string::npos);
}

}  // namespace
}  // namespace engine
