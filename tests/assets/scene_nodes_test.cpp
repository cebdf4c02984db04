/*
 * Checks how scene objects are created from templates, cached, handed out again and destroyed, and
 * that their asset references are given back. Objects come either at once from CloneSceneNode or
 * through a callback from CreateSceneNodeAsync, which draws on the pool's cached objects when
 * there are some. A container owns the objects, pending requests and bundles tied to it, so
 * destroying it ends them too. Most checks compare which objects are alive after a frame with the
 * reference counts left in the asset layer. The later tests cover users of this machinery: shared
 * instances, sound objects, effect loaders and effect views.
 */
#include "assets/effects/effect_loader.h"
#include "assets/qv_asset_mgr.h"
#include "assets/scene_nodes/scene_node_create_request.h"
#include "assets/scene_nodes/scene_node_pool.h"
#include "assets/scene_nodes/scene_node_relationship.h"
#include "assets/sound/audio_loader.h"
#include "core/log/qv_log.h"
#include "engine/object/error.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphics/raw_image.h"
#include "resource_fixture.h"

namespace ZR::Framework {
namespace {

using Create = SceneNodeCreateRequest;
using Pool = SceneNodePool;
using QVClient::QVAssetMgr;

class SceneNodeTest : public testing_support::ResourceFixture {
protected:
    // A null container becomes id 0, which means that nobody owns the clone. The last argument
    // lets it take a cached object instead of making a new one.
    static Ref<SceneObject> Clone(std::string_view name, const Ref<SceneObject>& container = nullptr) {
        return Create::CloneSceneNode(container ? container->InstanceId() : 0, name, Create::kLocalPose, 0, true);
    }

    int32_t Request(std::string_view name, int32_t container = 0, int32_t flag = Create::kLocalPose) {
        // The callback holds its own handle on the list rather than on the fixture. It stores null
        // results as well, so the list shows failed deliveries.
        const auto keep = [delivered = delivered](auto&, auto& go, auto&) { delivered->push_back(go); };
        return Create::CreateSceneNodeAsync(container, name, flag, 0, true, keep, parent->GetTransform());
    }

    static std::vector<Ref<SceneObject>> CacheSome(std::string_view name, int count) {
        std::vector<Ref<SceneObject>> made;
        made.reserve(count);
        // All clones are made before the first is cached. Otherwise Clone would hand the object
        // just cached straight back, and the list would hold one object several times.
        for (int i = 0; i < count; ++i) made.push_back(Clone(name));
        for (const auto& go : made) Pool::CacheSceneNode(name, go);
        return made;
    }

    /// A letter for each: alive or dead, once this frame is over.
    std::string Fates(const std::vector<Ref<SceneObject>>& objects) {
        Step();
        std::string fates;
        // A handle to a destroyed object tests as false, so the letters follow the order of the
        // list.
        for (const auto& go : objects) fates += go ? 'a' : 'd';
        return fates;
    }

    // A plain object that was never registered with the pool, although tests use it as a
    // container.
    Ref<SceneObject> parent = SceneObject::Create("Parent");
    Ref<List<Ref<SceneObject>>> delivered = MakeList<Ref<SceneObject>>();
};

// The parent stands at x 10 and the template at y 2. Flags 0 and 1 keep the template's local
// position and give (10, 2, 0), even where a start is passed. Flag 4 takes the start as a world
// position, so the parent's offset does not add to it.
TEST_F(SceneNodeTest, FlagChoosesThePlace) {
    parent->GetTransform()->SetPosition({10, 0, 0});
    struct Case {
        int32_t flag;
        std::optional<Vec3> start;
        Vec3 place;
    };
    for (const auto& [flag, start, place] : {Case{0, Vec3(5, 5, 5), {10, 2, 0}}, Case{1, {}, {10, 2, 0}},
                                             Case{2, {}, {1, 1, 1}}, Case{4, Vec3(5, 5, 5), {5, 5, 5}}}) {
        SCOPED_TRACE(flag);
        const Ref<SceneObject> lamp = Create::CloneSceneNode(0, "Lamp", flag, 0, false, parent->GetTransform(), start);
        EXPECT_EQ(lamp->GetTransform()->Position(), place);
        EXPECT_EQ(lamp->Path(), "Parent/Lamp");
        EXPECT_EQ(Pool::GetSceneNodeByID(lamp->InstanceId()), lamp);
    }
    // Each of the four clones holds a reference of its own.
    EXPECT_EQ(References("Lamp"), 4);

    StaticConfig::DEVELOP_MODE = true;
    const Ref<SceneObject> numbered = Clone("Lamp");
    EXPECT_EQ(numbered->Name(), Format("Lamp#{0}", numbered->InstanceId()));
}

// A load-only call returns no object but keeps the asset referenced, both at once and
// asynchronously. Card is a picture, not a template, so its clone fails and must give its
// reference back.
TEST_F(SceneNodeTest, WithoutAnObjectOnlyAPreloadKeepsItsReference) {
    EXPECT_FALSE(Create::CloneSceneNode(0, "Lamp", Create::kLoadOnly, 0, false));
    EXPECT_FALSE(Clone("Card"));
    // A request without a callback or without a name is refused with id 0 and never starts.
    EXPECT_EQ(Create::CreateSceneNodeAsync(0, "Lamp", 0, 0, false, nullptr), 0);
    EXPECT_EQ(Request(""), 0);
    Request("Spark", 0, Create::kLoadOnly);
    Request("Nowhere");
    Settle();
    // Two null deliveries: the preload of Spark, which makes no object, and the missing asset.
    EXPECT_EQ(Fates(*delivered), "dd");
    EXPECT_TRUE(TakeError("assetInfo not exists. Nowhere"));
    EXPECT_EQ(ObjectReference1::DumpObjectReferenceCount(), "1\tLamp\n1\tSpark\n");
}

// Cancels a request while it loads, while a cached object is waiting for the next tick, and after
// delivery. In the second case the cached object is destroyed rather than put back.
TEST_F(SceneNodeTest, CreationCanBeCancelledInEveryState) {
    EXPECT_TRUE(Create::CancelCreateSceneNodeRequest(Request("Lamp"), "Lamp"));
    const Ref<SceneObject> cached = CacheSome("Spark", 1).front();
    EXPECT_TRUE(Create::CancelCreateSceneNodeRequest(Request("Spark"), "Spark"));
    Settle();
    EXPECT_TRUE(delivered->empty());
    EXPECT_FALSE(cached);

    const int32_t late = Request("Lamp");
    const int32_t tooLate = Request("Lamp");
    Settle();
    // With its object already gone, the second request has nothing left to cancel and reports
    // false. Cancelling the first one still works and destroys the delivered object.
    Pool::DestroySceneNode(delivered->at(1)->InstanceId());
    EXPECT_TRUE(Create::CancelCreateSceneNodeRequest(late, "Lamp"));
    EXPECT_FALSE(Create::CancelCreateSceneNodeRequest(tooLate, "Lamp"));
    EXPECT_EQ(Fates(*delivered), "dd");
    ExpectNothingLoaded();
}

// Even a cached object is delivered by the next Update, not inside the call, so callers can rely
// on having the request id first.
TEST_F(SceneNodeTest, CachedObjectsComeBackOldestFirstAtTheNextTick) {
    const auto lamps = CacheSome("Lamp", 2);
    EXPECT_FALSE(lamps[0]->IsActiveInHierarchy());
    // An object switched off by its user before reuse must come back active all the same.
    lamps[0]->SetActive(false);
    Request("Lamp");
    Request("Lamp", 0, Create::kUiObject);
    EXPECT_TRUE(delivered->empty());
    AssetManager::Update();
    EXPECT_EQ(*delivered, lamps);
    EXPECT_TRUE(lamps[0]->IsActiveInHierarchy());
    // Asked for as a UI object, the second one is handed over while still under the cache root.
    EXPECT_EQ(lamps[1]->Path(), "CacheRoot/Lamp");
    EXPECT_EQ(References("Lamp"), 2);
}

// The queue must survive callbacks that throw, add requests and cancel the one being served. The
// nested request is answered within the same Update.
TEST_F(SceneNodeTest, QueuedCallbacksMayThrowCreateAndCancelThemselves) {
    const auto lamps = CacheSome("Lamp", 3);
    Create::CreateSceneNodeAsync(0, "Lamp", 0, 0, true, [](auto&...) { throw engine::Error("clumsy"); });
    Create::CreateSceneNodeAsync(0, "Lamp", 0, 0, true, [&](auto& name, auto&, int32_t requestID) {
        Request("Lamp");
        EXPECT_TRUE(Create::CancelCreateSceneNodeRequest(requestID, name));
    });
    AssetManager::Update();
    EXPECT_TRUE(TakeError("clumsy"));
    EXPECT_EQ(delivered->size(), 1u);
    // The first lamp outlives the exception of its callback, the second dies with its own
    // cancellation, and the third goes to the nested request.
    EXPECT_EQ(Fates(lamps), "ada");
}

// Builds a tree: unit owns arm, moved and cached, and arm owns hand. Moved is then linked to
// parent and so leaves unit, while the link from hand back to unit must not make the destruction
// run in circles.
TEST_F(SceneNodeTest, ContainerTakesAllThatItOwnsWithIt) {
    const Ref<SceneObject> unit = Clone("Lamp");
    const Ref<SceneObject> arm = Clone("Lamp", unit);
    const Ref<SceneObject> hand = Clone("Lamp", arm);
    const Ref<SceneObject> moved = Clone("Lamp", unit);
    const Ref<SceneObject> cached = Clone("Lamp", unit);
    Pool::CacheSceneNode("Lamp", cached);
    SceneNodeRelationship::AddRelationship(parent->InstanceId(), moved->InstanceId());
    SceneNodeRelationship::AddRelationship(hand->InstanceId(), unit->InstanceId());  // a ring
    Request("Spark", unit->InstanceId());
    Pool::AddAnimEffectBundle(unit->InstanceId(), "props.dat");
    // Fails the test if the bundle request is answered after its holder has been destroyed.
    const auto never = [](auto&...) { ADD_FAILURE(); };
    Pool::AddAnimEffectBundleRequest(unit->InstanceId(), AssetManager::CreateAssetBundleAsync(0, "ui.dat", never),
                                     "ui.dat");

    Pool::DestroySceneNode(unit->InstanceId());
    Settle();
    // Moved survives because its latest owner is parent. The cached lamp dies although it was idle
    // in the pool, and the lookup after this finds no leftover entry.
    EXPECT_EQ(Fates({unit, arm, hand, cached, moved}), "dddda");
    EXPECT_TRUE(delivered->empty());
    EXPECT_FALSE(Pool::GetCachedSceneNode(0, "Lamp"));

    // A container need not be registered itself.
    Pool::DestroySceneNode(parent->InstanceId());
    // Destroying by the parent's id takes moved with it, but the unregistered parent itself stays
    // alive.
    EXPECT_EQ(Fates({parent, moved}), "ad");
    ExpectNothingLoaded();
}

// A request taken off the holder's list is no longer cancelled with the holder. So props.dat is
// answered, while both requests for pictures.dat end with their objects.
TEST_F(SceneNodeTest, ObjectCancelsOnlyTheBundleRequestsThatItStillWaitsFor) {
    std::string answered;
    const auto request = [&answered](const Ref<SceneObject>& holder, const char* abName) {
        const auto note = [&answered](const std::string& name, auto&...) { answered += name + ";"; };
        const int32_t id = AssetManager::CreateAssetBundleAsync(0, abName, note);
        Pool::AddAnimEffectBundleRequest(holder->InstanceId(), id, abName);
        return id;
    };
    const Ref<SceneObject> first = Clone("Lamp");
    const Ref<SceneObject> second = Clone("Lamp");
    request(first, "pictures.dat");
    Pool::DestroySceneNode(first->InstanceId());
    // The second object's list is the one that the first gave up.
    const int32_t kept = request(second, "props.dat");
    request(second, "pictures.dat");
    Pool::RemoveAnimEffectBundleRequest(second->InstanceId(), kept);
    // Removing the same id again must change nothing; in particular, the pictures.dat request has
    // to stay on the list.
    Pool::RemoveAnimEffectBundleRequest(second->InstanceId(), kept);
    Pool::DestroySceneNode(second->InstanceId());
    AssetManager::Update();
    EXPECT_EQ(answered, "props.dat;");
    // The answered bundle now belongs to the caller, so the test gives back the one reference by
    // hand.
    AssetManager::ReleaseAssetBundle("props.dat", false, 1);
    ExpectNothingLoaded();
}

// A request id is listed once per container: adding id 1 again as Spark leaves the Lamp entry as
// it is. Container 0 stands for no container and keeps no list.
TEST_F(SceneNodeTest, ContainerWaitsForEachRequestOnce) {
    using Links = SceneNodeRelationship;
    using Loading = Links::SubAsyncLoading;
    const auto pending = [](int32_t container) {
        const auto loadings = Links::GetSubAsyncLoadings(container);
        return loadings ? std::vector<Loading>(*loadings) : std::vector<Loading>();
    };
    Links::AddSubAsyncLoading(7, 1, "Lamp");
    Links::AddSubAsyncLoading(7, 1, "Spark");
    Links::AddSubAsyncLoading(7, 2, "Spark");
    Links::AddSubAsyncLoading(0, 3, "Spark");
    EXPECT_EQ(pending(7), (std::vector<Loading>{{1, "Lamp"}, {2, "Spark"}}));
    EXPECT_FALSE(Links::GetSubAsyncLoadings(0));

    // Removal needs both id and name to match, so this takes nothing away. Once the last entry is
    // gone the list itself is gone, and the getter returns null.
    Links::RemoveSubAsyncLoading(7, 1, "Spark");
    EXPECT_EQ(pending(7).size(), 2u);
    Links::RemoveSubAsyncLoading(7, 1, "Lamp");
    Links::RemoveSubAsyncLoading(7, 2, "Spark");
    EXPECT_FALSE(Links::GetSubAsyncLoadings(7));
}

// The mistakes are refused in the same way with the log on or off; only the messages differ. The
// empty name accounts for two of the three messages.
TEST_F(SceneNodeTest, TracedMistakesAreLoggedOnlyWhileTheFrameworkLogIsOn) {
    const Ref<SceneObject> lamp = Clone("Lamp");
    Pool::AddCachedSceneNode("Lamp", lamp->InstanceId());
    for (const bool traced : {false, true}) {
        SCOPED_TRACE(traced);
        QVClient::QVLog::SetENABLE_INFO(traced);
        Pool::AddCachedSceneNode("Lamp", lamp->InstanceId());
        EXPECT_EQ(Pool::AddSceneNode(0, "", lamp), 0);
        const std::vector<std::string> traces = {
            Format("Duplicate cache instance Lamp{0}", lamp->InstanceId()),
            "[AdjustAssetName]: abName invalid.",
            "[AddSceneNode]: assetName invalid.",
        };
        EXPECT_EQ(TakeErrors(), traced ? traces : std::vector<std::string>());
    }
    // The lamp was added three times but is cached once, so the second lookup comes back empty.
    EXPECT_EQ(Pool::GetCachedSceneNode(0, "Lamp"), lamp);
    EXPECT_FALSE(Pool::GetCachedSceneNode(0, "Lamp"));
}

// Delivery alone does not close a request. Here Spark is loaded into the delivered lamp, and once
// that has arrived too, the cancellation is refused and both objects live on.
TEST_F(SceneNodeTest, CreationIsFinalOnceItsObjectHasAllItsParts) {
    const int32_t request = Request("Lamp");
    Settle();
    Request("Spark", delivered->front()->InstanceId());
    Settle();
    EXPECT_FALSE(Create::CancelCreateSceneNodeRequest(request, "Lamp"));
    EXPECT_EQ(Fates(*delivered), "aa");
}

TEST_F(SceneNodeTest, TrimmingKeepsTheOldest) {
    const auto lamps = CacheSome("Lamp", 5);
    const auto sparks = CacheSome("Spark", 3);
    // Passing false as the last argument skips the cache, so this lamp is a sixth object and all
    // five cached ones stay where they are.
    const Ref<SceneObject> inUse = Create::CloneSceneNode(0, "Lamp", 0, 0, false);
    // Neither this repeat nor the call with the id of an uncached lamp may change anything. A
    // second entry for the first lamp would be trimmed below and kill it.
    Pool::CacheSceneNode("Lamp", lamps[0]);
    Pool::DestroyCachedSceneNode("Lamp", inUse->InstanceId());
    Pool::DestroyCachedSceneNodeByRes("Lamp", 4);
    EXPECT_EQ(Fates(lamps), "aaaad");
    // The limit holds for each asset separately: two lamps and two sparks remain, the oldest of
    // each.
    Pool::DestroyAllCachedSceneNodes(2);
    EXPECT_EQ(Fates(lamps) + Fates(sparks), "aadddaad");
    Pool::DestroyCachedSceneNodeByRes("Lamp", -1);
    // The list names the assets to spare. The lamp in use therefore survives, while the remaining
    // sparks are destroyed.
    Pool::DestroyAllSceneNodes(MakeList<std::string>({"Lamp"}));
    EXPECT_EQ(Fates(lamps) + Fates(sparks) + Fates({inUse}), "dddddddda");
}

// The lamp dies under its cache root without the pool being told. The next Clone must skip the
// dead entry and return its reference, which leaves 1 for the new lamp and not 2.
TEST_F(SceneNodeTest, CachedObjectThatDiedWithItsRootGivesBackItsTemplate) {
    const Ref<SceneObject> dead = Clone("Lamp");
    Pool::CacheSceneNode("Lamp", dead, parent->GetTransform());
    parent->DestroyNow();
    EXPECT_TRUE(Clone("Lamp"));
    EXPECT_EQ(References("Lamp"), 1);
}

// An effect without a container is not accepted for caching. Of two accepted ones the first is
// kept and handed out active again, while the second stays inactive and cannot be fetched.
TEST_F(SceneNodeTest, ContainerKeepsOneIdleEffectOfAKind) {
    const Ref<SceneObject> first = Clone("Spark", parent);
    const Ref<SceneObject> second = Clone("Spark", parent);
    EXPECT_FALSE(Pool::CheckCacheAnimEffect("Spark", Clone("Spark")));
    EXPECT_TRUE(Pool::CheckCacheAnimEffect("Spark", first) && Pool::CheckCacheAnimEffect("Spark", second));
    EXPECT_EQ(Pool::GetCachedAnimEffect(parent->InstanceId(), "Spark"), first);
    EXPECT_FALSE(Pool::GetCachedAnimEffect(parent->InstanceId(), "Spark"));
    EXPECT_TRUE(first->IsActive() && !second->IsActive());

    Pool::AddAnimEffectBundle(parent->InstanceId(), "ui.dat");
    EXPECT_TRUE(TakeError("assetBundle is null. ui.dat"));
}

// Users are counted apart from the object. Two gets make 2, a release leaves 1, the next get makes
// a new object in place of the destroyed one and counts 2 again, so the second of the last two
// releases is the one that ends it.
TEST_F(SceneNodeTest, SharedInstanceOutlastsItsSceneAndEndsWithItsLastUser) {
    const Ref<SceneObject> first = Create::GetSharedSceneNode("Lamp");
    EXPECT_EQ(Create::GetSharedSceneNode("Lamp"), first);
    first->DestroyNow();
    EXPECT_FALSE(Create::ReleaseSharedSceneNode("Lamp"));
    const Ref<SceneObject> second = Create::GetSharedSceneNode("Lamp");
    // The shared lamp keeps the template's y of 2 but stands far off at x 2000.
    EXPECT_EQ(second->GetTransform()->Position(), Vec3(2000, 2, 0));
    EXPECT_FALSE(Create::ReleaseSharedSceneNode("Lamp"));
    EXPECT_TRUE(Create::ReleaseSharedSceneNode("Lamp"));
    EXPECT_EQ(Fates({second}), "d");

    EXPECT_FALSE(Create::GetSharedSceneNode("Card"));
    EXPECT_TRUE(TakeError("GetSharedSceneNode failed. Card"));
    ExpectNothingLoaded();
}

// The Spark template has a scale of 3. CreateUIGo resets it to 1, while CreateHUDRoot leaves it.
TEST_F(SceneNodeTest, FacadeResetsUiScaleAndMakesUpAPlaceholder) {
    EXPECT_EQ(QVAssetMgr::CreateUIGo("Spark", parent->GetTransform(), false)->GetTransform()->LocalScale().x, 1);
    EXPECT_EQ(QVAssetMgr::CreateHUDRoot("Spark")->GetTransform()->LocalScale().x, 3);

    const Ref<SceneObject> placeholder = QVAssetMgr::GetBattlePlaceholdGo(parent->GetTransform());
    EXPECT_EQ(placeholder->Parent(), parent);
    // Cached under this name, the placeholder is what the next call returns, even when no parent
    // is passed.
    QVAssetMgr::CacheSceneNode("BATTLE_PLACEHOLDER_GO", placeholder);
    EXPECT_EQ(QVAssetMgr::GetBattlePlaceholdGo(nullptr), placeholder);
    QVAssetMgr::DestroySceneNode(placeholder->InstanceId());
    EXPECT_EQ(Fates({placeholder}), "d");
}

// The first sound object is handed out again for as long as it is idle; a second is made once the
// first has a load under way.
TEST_F(SceneNodeTest, SoundObjectsAreReusedOnlyWhenIdleAndFoundPastIdleOnes) {
    const Ref<SceneObject> first = Pool::GetFreeSoundObject("Drum");
    EXPECT_EQ(first->Path(), "SoundRoot/sound0");
    EXPECT_EQ(Pool::GetFreeSoundObject("Drum"), first);

    // A clip that is still loading counts as playing.
    const Ref<AudioLoader> busy = first->GetComponent<AudioLoader>();
    ASSERT_TRUE(busy->LoadAudioClipAsync("Lamp", nullptr));
    const Ref<SceneObject> second = Pool::GetFreeSoundObject("Drum");
    EXPECT_EQ(second->Name(), "sound1");

    // Set by hand to stand for a loaded clip. The search has to get past the first object, which
    // has no clip bundle, and must match the whole name: a mere beginning or an empty name finds
    // nothing.
    second->GetComponent<AudioLoader>()->m_clipBundle = "Drum.bytes";
    EXPECT_FALSE(busy->m_clipBundle);
    EXPECT_EQ(Pool::GetSoundObject("Drum"), second);
    EXPECT_FALSE(Pool::GetSoundObject("Dru") || Pool::GetSoundObject(""));
}

using EffectTest = SceneNodeTest;

// Loading Lamp, then Spark, then an empty name leaves Spark as the only child, so the empty name
// does not clear what was requested before. The loader puts it at its own offset and resets the
// template's scale of 3 to 1.
TEST_F(EffectTest, LoaderShowsOnlyItsLatestEffectAndOnlyWhileEnabled) {
    const Ref<EffectLoader> loader = parent->AddComponent<EffectLoader>();
    loader->posOffset = {0, 0, 7};
    for (const bool async : {true, false}) {
        SCOPED_TRACE(async);
        loader->m_AsyncLoad = async;
        for (const char* name : {"Lamp", "Spark", ""}) {
            loader->m_AssetName = name;
            loader->Load();
        }
        Settle();
        ASSERT_EQ(parent->ChildCount(), 1);
        EXPECT_EQ(parent->FindChild("Spark")->GetTransform()->LocalPosition(), Vec3(0, 0, 7));
        EXPECT_EQ(parent->FindChild("Spark")->GetTransform()->LocalScale(), Vec3(1, 1, 1));
    }

    loader->m_AssetName = "Lamp";
    loader->m_AsyncLoad = true;
    loader->Load();
    // Disabling drops both the Spark on show and the Lamp being loaded, and enabling again does
    // not restart the load.
    loader->SetEnabled(false);
    loader->SetEnabled(true);
    Settle();
    EXPECT_EQ(parent->ChildCount(), 0);
    ExpectNothingLoaded();
}

// Both panels name the same Stage, so one camera renders for both. Switching one panel off clears
// its texture but leaves the camera to the other.
TEST_F(EffectTest, PanelsShareOneCameraUntilTheLastIsGone) {
    const Ref<SceneObject> one = Clone("Panel");
    const Ref<SceneObject> other = Clone("Panel");
    Settle();
    EXPECT_TRUE(one->FindChild("Spark"));
    const auto cameras = SceneObject::FindComponents<engine::Camera>();
    ASSERT_EQ(cameras.size(), 1u);
    ASSERT_TRUE(cameras[0]->target);
    EXPECT_EQ(other->GetComponent<engine::RawImage>()->GetTexture(), cameras[0]->target);

    one->SetActive(false);
    Step();
    EXPECT_FALSE(one->GetComponent<engine::RawImage>()->GetTexture());
    EXPECT_TRUE(cameras[0]);
    other->Destroy();
    Step(2);
    EXPECT_FALSE(cameras[0]);
    // Stage and Spark have been given back. Both Panel references remain, since the second panel
    // was destroyed directly and not through the pool.
    EXPECT_EQ(ObjectReference1::DumpObjectReferenceCount(), "2\tPanel\n");
}

TEST_F(EffectTest, ViewOfAnEffectWithoutACameraIsLogged) {
    // The parent is switched off while the component is added, so that blueprintPath is set before
    // the view starts.
    parent->SetActive(false);
    parent->AddComponent<engine::RawImage>();
    parent->AddComponent<EffectRT>()->blueprintPath = "Lamp";
    parent->SetActive(true);
    EXPECT_TRUE(TakeError("effectLoaderGO has no camera. Lamp"));
    // Switching the view off must release the Lamp it loaded, even though the view failed.
    parent->SetActive(false);
    ExpectNothingLoaded();
}

}  // namespace
}  // namespace ZR::Framework
