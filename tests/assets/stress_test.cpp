// Thousands of random requests, also from inside callbacks, after which every caller must have had its one answer and
// nothing may be left.

#include <random>

#include "assets/game_phase.h"
#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "engine/object/strings.h"
#include "engine/scene/scene.h"
#include "resource_fixture.h"

namespace ZR::Framework {
namespace {

using engine::SceneLoadMode, QVClient::QVAssetMgr, testing_support::AssetKind;

constexpr int kActions = 5000;

// Broken has a template that is not valid JSON. Errors that name it or Nowhere are the only ones
// accepted at the end.
const std::vector<std::string> kTemplates = {"Lamp", "Spark", "Panel", "Broken", "Nowhere"};
const std::vector<std::string> kAssets = {"Lamp", "Spark", "Card", "Atlas/Main", "Atlas/Card", "Broken", "Nowhere"};

// One request that expects an answer. The number of answers must end up between fewest and most,
// and both limits are changed when a cancel, a clear or a lost container alters what may still
// come.
struct Caller {
    enum class Kind { Asset, Path, Creation, Scene };

    Kind kind;
    std::string name;
    // The ID of the object to create under, or 0 for none.
    int32_t container = 0;
    // Stays 0 for path and scene requests, which Cancel therefore passes over.
    int32_t requestID = 0;
    int answers = 0;
    // How many it must have had in the end.
    int fewest = 1;
    int most = 1;
};

class StressTest : public testing_support::ResourceFixture, public testing::WithParamInterface<uint32_t> {
protected:
    using enum Caller::Kind;

    StressTest()
        : ResourceFixture(
              {{"scenes.dat",
                {{"Scenes/Moor", "Moor.scene.json", R"({"objects": [{}]})", AssetKind::SceneAsset},
                 {"Scenes/Fen", "Fen.scene.json", R"({"objects": [{}]})", AssetKind::SceneAsset}}},
               {"effects.dat",
                {{"Mist", "Mist.template.json", R"({"tag": "Made"})"}, {"Broken", "Broken.template.json", "{"}},
                {"props.dat"}}}) {}

    // Picks an action by weight. The weights add up to 67, so a draw runs from 0 to 66 and the
    // first weight that takes it below zero wins: 12 becomes 4, then 1, then -3, which is
    // LoadByPath. Whoever changes a weight must change the 67 too, or some draws do nothing or the
    // last actions come up too rarely.
    void Act() {
        using Action = void (StressTest::*)();
        static constexpr std::pair<Action, int> kWeights[] = {
            {&StressTest::LoadLater, 8},   {&StressTest::LoadNow, 3},         {&StressTest::LoadByPath, 4},
            {&StressTest::ShowSprite, 2},  {&StressTest::Release, 20},        {&StressTest::CreateLater, 8},
            {&StressTest::CreateNow, 3},   {&StressTest::CacheOrDestroy, 12}, {&StressTest::Cancel, 5},
            {&StressTest::ChangeCourse, 2}};
        for (int draw = Below(67); const auto& [action, weight] : kWeights) {
            draw -= weight;
            if (draw < 0) return (this->*action)();
        }
    }

    void LoadLater() {
        const size_t caller = NewCaller(Asset, AnyOf(kAssets));
        // Captures the caller's index and not a reference, because an action started inside a
        // callback can add callers and move the whole vector.
        const auto onLoaded = [this, caller](const std::string& name, auto& asset, auto&, auto&) {
            if (asset) held.push_back(name);
            Answer(caller);
        };
        callers[caller].requestID = AssetManager::LoadObjectAsync(0, callers[caller].name, 0, onLoaded);
    }

    void LoadNow() {
        const std::string name = AnyOf(kAssets);
        // Both choices are vectors, so the name goes into the chosen one itself. Names given to
        // the phase are not released by the test one by one but by phase->OnLeave.
        if (ResourceManager::Load(name)) (OneIn(2) ? held : *phase->loadedResources).push_back(name);
    }

    void LoadByPath() {
        const std::string name = AnyOf(kAssets);
        // Half of these loads have no callback. Their operations are polled by
        // ReleaseFinishedOperations and are not counted as callers.
        if (OneIn(2)) return void(operations.emplace_back(name, QVAssetMgr::LoadAsync(name)));
        const size_t caller = NewCaller(Path, name);
        ResourceManager::LoadAsync(name, [this, caller, name](auto& operation) {
            if (QVAssetMgr::CastObject(operation)) held.push_back(name);
            Answer(caller);
        });
    }

    void ShowSprite() {
        const std::string name = AnyOf<std::string>({"Coin", "Gem", "Card"});
        // A load inside the call finds nothing while a queued one is under way.
        if (AssetManager::IsObjectLoading("Atlas/Main") || AssetManager::IsObjectLoading("Atlas/Card")) return;
        if (ResourceManager::LoadSprite(name)) sprites.push_back(name);
    }

    // Each entry in held stands for one reference, so a name can be in it several times and every
    // release must succeed.
    void Release() {
        // With only sprites left, five calls in six do nothing, so the loop at the end of the test
        // may go round more often than there are sprites.
        if (!sprites.empty() && OneIn(6)) return ResourceManager::ReleaseSprite(TakeAny(sprites));
        if (held.empty()) return;
        const std::string name = TakeAny(held);
        EXPECT_TRUE(OneIn(4) ? AssetManager::ReleaseObjectDelay(name, 0.03f) : QVAssetMgr::Release(name)) << name;
    }

    /// As a routine would: in the first frame in which its operation is done, whether or not a tick has followed.
    void ReleaseFinishedOperations() {
        // The predicate also releases, which works because erase_if asks it exactly once for each
        // element. A load that failed has no object and is dropped without a release.
        std::erase_if(operations, [](const auto& load) {
            if (QVAssetMgr::CastObject(load.second)) EXPECT_TRUE(QVAssetMgr::Release(load.first)) << load.first;
            return load.second->IsDone();
        });
    }

    int32_t AnyContainer() {
        const int32_t id = objects.empty() || OneIn(2) ? 0 : AnyOf(objects).second;
        // The list can still name an object that has been destroyed, for example along with its
        // container. Such an ID becomes 0.
        return AssetManager::GetSceneNodeByID(id) ? id : 0;
    }

    void CreateLater() {
        const size_t caller = NewCaller(Creation, AnyOf(kTemplates));
        const auto onCreated = [this, caller](const std::string& name, auto& go, auto&) {
            if (go) objects.emplace_back(name, go->InstanceId());
            Answer(caller);
        };
        // Stored with the caller so that a missing answer can later be explained by the loss of
        // this container.
        const int32_t container = callers[caller].container = AnyContainer();
        callers[caller].requestID =
            AssetManager::CreateSceneNodeAsync(container, callers[caller].name, 0, 0, OneIn(2), onCreated);
    }

    void CreateNow() {
        const std::string name = AnyOf(kTemplates);
        const Ref<SceneObject> go = AssetManager::CloneSceneNode(AnyContainer(), name, 2, 0, OneIn(2));
        if (go) objects.emplace_back(name, go->InstanceId());
    }

    void CacheOrDestroy() {
        if (objects.empty()) return;
        const auto [name, id] = TakeAny(objects);
        const Ref<SceneObject> go = AssetManager::GetSceneNodeByID(id);
        // The condition is "go and one chance in two": an object that is already gone is never
        // cached, and DestroySceneNode is then called with an ID that is no longer known.
        go&& OneIn(2) ? AssetManager::CacheSceneNode(name, go) : AssetManager::DestroySceneNode(id);
    }

    /// One of the latest requests, in whatever state it is.
    void Cancel() {
        // Keeps the index below from going under zero, since it reaches back up to eight callers
        // from the end.
        if (callers.size() < 8) return;
        Caller& caller = callers[callers.size() - 1 - Below(8)];
        if (caller.requestID == 0) return;
        const bool found = caller.kind == Asset
                               ? AssetManager::CancelLoadObjectRequest(caller.requestID, caller.name)
                               : AssetManager::CancelCreateSceneNodeRequest(caller.requestID, caller.name);
        // A request that has had its answer may or may not be found, so the result says nothing.
        if (caller.answers > 0) return;
        // A request still without an answer must be found, unless it was cancelled or cleared
        // before or its container is gone. From here on any answer to it is one too many.
        EXPECT_TRUE(found || caller.fewest == 0 || HasLostItsContainer(caller)) << caller.name;
        caller.fewest = caller.most = 0;
    }

    void ChangeCourse() {
        switch (Below(6)) {
            case 0: return phase->OnLeave();
            case 1: return AssetManager::OnLowMemory();
            case 2: return void(StaticConfig::isAsyncLoad = !OneIn(3));
            case 3: return LoadScene(SceneLoadMode::Additive);
            // Falls through because a clear is followed by a single scene load, as in a real
            // change of scene.
            case 4: ClearBeforeLoading(); [[fallthrough]];
            default: return LoadScene(SceneLoadMode::Single);
        }
    }

    void ClearBeforeLoading() {
        // An atlas would keep the references of the sprites that are shown across this.
        while (!sprites.empty()) ResourceManager::ReleaseSprite(TakeAny(sprites));
        // Finished operations hold references that have to be released before the list is emptied.
        // Those still running are simply forgotten.
        ReleaseFinishedOperations();
        operations.clear();
        QVAssetMgr::ClearBeforeLoading();
        for (Caller& caller : callers) {
            if (caller.answers > 0) continue;
            caller.fewest = 0;
            // A creation that has taken a cached object is not cancelled.
            if (caller.kind != Creation) caller.most = 0;
        }
    }

    void LoadScene(SceneLoadMode mode) {
        // The effect may be the broken template; the scene load must answer its caller all the
        // same.
        const std::string name = OneIn(2) ? "Scenes/Moor" : "Scenes/Fen";
        const size_t caller = NewCaller(Scene, name);
        const auto load = AssetManager::LoadSceneAsync(name, AnyOf<std::string>({"", "Mist", "Broken"}), 0, mode,
                                                       [this, caller](auto&...) { Answer(caller); });
        // Only the first caller of a running load is told of it.
        if (engine::Contains(sceneLoads, load)) callers[caller].fewest = callers[caller].most = 0;
        sceneLoads.push_back(load);
    }

    size_t NewCaller(Caller::Kind kind, std::string name) {
        callers.push_back({kind, std::move(name)});
        return callers.size() - 1;
    }

    // One answer in three starts another action from inside the callback, so requests nest. The
    // answer is counted first, so that a nested Cancel which draws this caller sees it as
    // answered. Once windingDown is set nothing new starts and Settle can come to an end.
    void Answer(size_t caller) {
        ++callers[caller].answers;
        if (!windingDown && OneIn(3)) Act();
    }

    static bool HasLostItsContainer(const Caller& caller) {
        const auto registered = MakeList<int32_t>();
        SceneNodePool::GetAllSceneNodeIDList(registered);
        return caller.container != 0 && !engine::Contains(*registered, caller.container);
    }

    /// Destroying a container cancels its creations.
    void ExcuseOrphans() {
        // Only the lower limit is dropped: an answer that came before the container was lost
        // remains correct.
        for (Caller& caller : callers) {
            if (caller.answers < caller.fewest && HasLostItsContainer(caller)) caller.fewest = 0;
        }
    }

    // Takes the engine's numbers directly, because the standard fixes the mt19937 sequence but not
    // what its distributions return. The limit must not be 0, so lists that may be empty are
    // checked before a draw.
    int Below(size_t limit) { return static_cast<int>(random() % limit); }
    bool OneIn(int chances) { return Below(chances) == 0; }
    template <class T>
    T AnyOf(const std::vector<T>& items) {
        return items[Below(items.size())];
    }
    template <class T>
    T TakeAny(std::vector<T>& items) {
        // Swapping with the last element makes the removal cheap; the order of the list is not
        // kept.
        std::swap(items[Below(items.size())], items.back());
        T taken = std::move(items.back());
        items.pop_back();
        return taken;
    }

    // Seeded from the test parameter, so each seed has its own repeatable sequence of draws.
    std::mt19937 random{GetParam()};
    bool windingDown = false;
    Ref<GamePhase> phase = Make<GamePhase>();
    std::vector<Caller> callers;
    std::vector<Ref<engine::SceneLoad>> sceneLoads;

    // What has still to be given back.
    std::vector<std::string> held;
    std::vector<std::string> sprites;
    // Holds IDs and not references, because objects may be destroyed by others in the meantime.
    // The name is needed to cache one.
    std::vector<std::pair<std::string, int32_t>> objects;
    std::vector<std::pair<std::string, Ref<engine::AsyncOperation>>> operations;
};

// Time advances after only about one action in four, so several requests are usually under way
// together.
TEST_P(StressTest, EveryCallerIsAnsweredOnceAndNothingIsLeft) {
    AssetManager::CreateAssetBundle("scenes.dat");
    for (int action = 0; action < kActions; ++action) {
        Act();
        if (OneIn(4)) Step();
        ReleaseFinishedOperations();
        if (OneIn(8)) AssetManager::Update();
    }
    // Must be set before Settle, or callbacks would go on making new requests.
    windingDown = true;
    Settle();
    // Comes after Settle, when every answer that can still come has come, and before the count.
    ExcuseOrphans();
    int answered = 0;
    for (const Caller& caller : callers) {
        EXPECT_TRUE(caller.answers >= caller.fewest && caller.answers <= caller.most)
            << caller.name << " of kind " << static_cast<int>(caller.kind) << " had " << caller.answers << " answers";
        answered += caller.answers;
    }
    // Guards against a run that passes because hardly anything was answered: at least 1001 answers
    // are needed.
    EXPECT_GT(answered, kActions / 5);

    // Each owner gives back only what it has; the last scene load ends the scene effects.
    ReleaseFinishedOperations();
    while (!held.empty() || !sprites.empty()) Release();
    // Some of these may already be gone or cached; the cached ones are destroyed by the call after
    // OnLeave.
    for (const auto& [name, id] : objects) AssetManager::DestroySceneNode(id);
    phase->OnLeave();
    AssetManager::DestroyAllCachedSceneNodes(0);
    Settle();
    // Anything tagged "Made" that is still alive must be the effect of a scene; a leftover lamp or
    // panel would have another path.
    for (const auto& go : SceneObject::FindAllWithTag("Made")) EXPECT_EQ(go->Path(), "Mist");
    AssetManager::LoadSceneAsync("Scenes/Moor", "", 0, SceneLoadMode::Single, [](auto&...) {});
    Settle();
    AssetManager::ReleaseAssetBundle("scenes.dat");
    ExpectNothingLoaded();

    const auto registered = MakeList<int32_t>();
    SceneNodePool::GetAllSceneNodeIDList(registered);
    EXPECT_EQ(registered->size(), 0u);
    EXPECT_EQ(SceneNodePool::GetCacheRoot()->ChildCount(), 0);
    EXPECT_FALSE(SceneObject::FindWithTag("Made"));
    // Errors about any other name mean that a valid request went wrong.
    for (const std::string& error : TakeErrors()) {
        EXPECT_TRUE(engine::Strings::Contains(error, "Broken") || engine::Strings::Contains(error, "Nowhere")) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StressTest, testing::Values(1, 2, 3));

}  // namespace
}  // namespace ZR::Framework
