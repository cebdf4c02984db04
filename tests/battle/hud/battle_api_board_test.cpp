// The board posts that look at the units standing there: the camera on a dead hero, and a death that also takes the
// unit off the board.

#include <vector>

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_pool_base.h"
#include "battle/scene/camera_events.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/scene_caches.h"
#include "battle/scene/slot_events.h"
#include "board_hud_fixture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace QVClient::Battle {
namespace {

/// The hero node of either side.
constexpr int32_t kHero = 100;

// Puts real entities on the board, because these posts look up the unit at a position or by its id
// before they announce anything.
class BattleApiBoardTest : public BoardHudFixture {
protected:
    /// A hero standing on its node of `side`, whose model carries an effect anchor unless `withAnchor` is false.
    Ref<Entity> PlaceHero(int32_t side, bool withAnchor) {
        const Ref<SceneObject> model = SceneObject::Create("Hero model");
        const Ref<BattleModelCache> cache = model->AddComponent<BattleModelCache>();
        if (withAnchor) {
            const Ref<SceneObject> anchor = SceneObject::Create("Effect");
            anchor->GetTransform()->SetParent(model->GetTransform(), false);
            // The anchor is registered under its name in the model's cache as well as parented to
            // the model. This is done before the entity is created from that model.
            cache->interestedGoTrans["Effect"] = anchor->GetTransform();
        }
        const Ref<Entity> hero = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), model);
        // The link is made in both directions: the entity knows its position, and the slot knows
        // its main entity. A lookup that starts from a position needs the slot side.
        hero->SetBattlePos(side, kHero);
        BattlePosPointer at(side, kHero);
        data->BattleFullField()->GetSlot(at)->SetMainEntity(hero);
        return hero;
    }

    // Runs a post and returns the events of type T it caused. Each event is copied, as the
    // listener only gets a reference. The listener writes to a local vector, so the scope is
    // cleared before returning; an event sent after the post has returned is therefore not
    // collected.
    template <class T, class Post>
    static std::vector<T> Heard(Post post) {
        std::vector<T> heard;
        const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<T>([&](T& evt) { heard.push_back(evt); });
        post();
        Scope::QVScope::Clear("globe.test");
        return heard;
    }
};

TEST_F(BattleApiBoardTest, TheHeroDeadCameraLooksAtTheHerosEffectAnchor) {
    const Ref<Entity> hero = PlaceHero(2, true);
    // No unit stands on the killer's position. It only has to be a valid position, while the
    // hero's must lead to an entity with an anchor.
    const BattlePosPointer heroAt(2, kHero), killer(1, 0);
    const auto heard =
        Heard<BattleEventSwitchHeroDeadCamera>([&] { BattleAPI::FireEventSwitchHeroDeadCamera(killer, heroAt); });
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard[0].hero);
    EXPECT_EQ(heard[0].hero->Name(), "Effect");
    EXPECT_EQ(heard[0].hero->GetTransform()->Parent(), hero->EntityGo()->GetTransform());
}

TEST_F(BattleApiBoardTest, AHeroWithoutAnEffectAnchorGetsNoCameraAndIsNamedInTheError) {
    const Ref<Entity> hero = PlaceHero(1, false);
    const auto heard = Heard<BattleEventSwitchHeroDeadCamera>(
        [] { BattleAPI::FireEventSwitchHeroDeadCamera(BattlePosPointer(2, 0), BattlePosPointer(1, kHero)); });
    EXPECT_TRUE(heard.empty());
    // The expected text is built from the entity's own log string, so the error has to identify
    // this very hero and not just report a missing anchor.
    EXPECT_TRUE(
        TakeError("Hero Effect HangPoint is null Hero : " + EntityManager::Ins()->GetEntityLogStr(hero->EntityId())));
}

// Listens by hand instead of through Heard, because the question is what the entity manager holds
// while the event is being delivered, not what the event contains.
TEST_F(BattleApiBoardTest, ADeathThatRemovesTheUnitDoesSoOnlyAfterEveryListenerHasRun) {
    const Ref<Entity> unit = PlaceUnit(BattlePosPointer(1, 2), Card(1, 1, 1));
    // Kept as a number, since after the removal only a lookup by id can show that the unit is
    // gone.
    const uint32_t id = unit->EntityId();
    std::vector<bool> registeredWhileHeard;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
    scope->Listen<EventBattleRemoveMainEntity>([&](EventBattleRemoveMainEntity& evt) {
        registeredWhileHeard.push_back(bool(EntityManager::Ins()->GetEntity(evt.EntityId)));
    });

    BattleAPI::DoEntityDead(id, false);
    EXPECT_TRUE(EntityManager::Ins()->GetEntity(id)) << "announced, and left standing";
    BattleAPI::DoEntityDead(id, true);
    EXPECT_FALSE(EntityManager::Ins()->GetEntity(id)) << "announced, then removed";
    // Both deaths were announced while the unit was still registered. Had the second removed it
    // before posting, the second entry would be false.
    EXPECT_EQ(registeredWhileHeard, (std::vector<bool>{true, true}));
    // The listener captures a local vector by reference, so it must be gone before the test
    // returns.
    Scope::QVScope::Clear("globe.test");
    TakeErrors();
}

}  // namespace
}  // namespace QVClient::Battle
