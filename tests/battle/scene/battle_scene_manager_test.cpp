/*
 * Drives the battle scene manager through the event service and checks which scene root and which
 * tile set are active afterwards. The fixture builds two scene roots and two tile sets, then
 * starts the battle, so each test begins on the normal scene with the boss scene switched off.
 * Most tests fire a boss-visibility event and read the result from the scene objects. Others end
 * and restart the battle, which needs the roots active again and the settings in place beforehand.
 * Sides in events and board pointers count from one, while the lists inside a tile set count from
 * zero.
 */
#include "battle/scene/battle_scene_manager.h"

#include <string>

#include "battle/scene/hud_tip_events.h"
#include "battle/scene/scene_caches.h"
#include "core/app/zr_root.h"
#include "core/settings/zr_setting.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {
namespace {

// The constructor's order matters: roots and tile sets have to exist before InitOnBattleStart,
// because the manager looks for the roots at that moment.
class BattleSceneManagerTest : public testing_support::GameFixture {
protected:
    BattleSceneManagerTest() {
        for (const char* name : {"ScenceRoot", "scence_rock"}) {
            const Ref<SceneObject> root = SceneObject::Create(name);
            SceneObject::Create("SceneFx", root);
            SceneObject::Create("SceneAdd", root);
        }
        normal = TileSet("normal tiles", false);
        boss = TileSet("boss tiles", true);
        scenes->InitOnBattleStart();
    }

    /// A tile set of two sides with six tiles each, registered as it comes to life.
    Ref<FanbanCache> TileSet(const std::string& name, bool isBoss) {
        // The node stays detached until its component holds both lists, so whatever runs when it
        // enters the scene sees a complete set. The tiles are created without a parent, so hiding
        // the set's node does not alter their own active flags.
        const Ref<SceneObject> node = SceneObject::CreateDetached(name);
        const Ref<FanbanCache> tiles = engine::MakeComponent<FanbanCache>();
        tiles->bossFanban = isBoss;
        for (int side = 0; side < 2; ++side) {
            FanbanCache::FanbanSide list;
            list.side = side + 1;
            for (int i = 0; i < 6; ++i) {
                list.transList.push_back(SceneObject::Create(Format("{0} {1}.{2}", name, side, i))->GetTransform());
            }
            tiles->FanbanList.push_back(list);
        }
        node->Attach(tiles);
        node->MoveToScene();
        return tiles;
    }

    static bool Active(const std::string& path) { return static_cast<bool>(SceneObject::Find(path)); }
    static int TilesShown(const Ref<FanbanCache>& tiles, int side) {
        int shown = 0;
        for (const Ref<Transform>& tile : tiles->FanbanList[side].transList) {
            // A destroyed tile tests as empty and counts as hidden, so the sum also works after a
            // test has destroyed one.
            shown += tile && tile->GetSceneObject()->IsActive() ? 1 : 0;
        }
        return shown;
    }
    // Goes through the event service instead of calling the manager, so the manager's listening is
    // tested too. The side counts from one.
    static void BossVisible(int32_t side, bool visible) {
        EventBossVisible evt;
        evt.battleSide = side;
        evt.Visible = visible;
        Scope::GameEventService::Fire(evt);
    }

    // This initializer runs before the constructor body, which already uses the manager to start
    // the battle.
    Ref<BattleSceneManager> scenes = BattleSceneManager::Ins();
    Ref<FanbanCache> normal;
    Ref<FanbanCache> boss;
};

TEST_F(BattleSceneManagerTest, TheBattleStartsOnTheNormalSceneAndTiles) {
    EXPECT_TRUE(scenes->normalScenesRoot->IsActive());
    EXPECT_FALSE(scenes->bossScenesRoot->IsActive());
    EXPECT_TRUE(normal->GetSceneObject()->IsActive());
    EXPECT_FALSE(boss->GetSceneObject()->IsActive());
}

TEST_F(BattleSceneManagerTest, ABossOfASideWithoutAHeroSwapsTheScenesAndHidesThatSidesBossTiles) {
    BossVisible(1, true);
    EXPECT_FALSE(scenes->normalScenesRoot->IsActive());
    EXPECT_TRUE(scenes->bossScenesRoot->IsActive());
    EXPECT_FALSE(normal->GetSceneObject()->IsActive());
    EXPECT_TRUE(boss->GetSceneObject()->IsActive());
    // Camp 1 is the first list of the tile set, as for every lookup by board pointer.
    EXPECT_EQ(TilesShown(boss, 0), 0);
    // Only the boss's own side loses its tiles: side 1 maps to list 0, which drops to 0 of 6,
    // while list 1 keeps all 6.
    EXPECT_EQ(TilesShown(boss, 1), 6);

    BossVisible(1, false);
    EXPECT_TRUE(scenes->normalScenesRoot->IsActive());
    EXPECT_FALSE(scenes->bossScenesRoot->IsActive());
    EXPECT_TRUE(normal->GetSceneObject()->IsActive());
    EXPECT_EQ(TilesShown(boss, 0), 6);

    // The same swap for the other side. List 0 still showing 6 proves that hiding side 1 earlier
    // left nothing behind.
    BossVisible(2, true);
    EXPECT_EQ(TilesShown(boss, 0), 6);
    EXPECT_EQ(TilesShown(boss, 1), 0);
}

TEST_F(BattleSceneManagerTest, ABossOfAnImpossibleSideIsLoggedAndChangesNothing) {
    // Zero and negative sides lie below the first list and 5 lies beyond the second. Each must
    // leave both roots, the normal set and all 12 boss tiles as they were.
    for (const int32_t side : {0, -1, 5}) {
        SCOPED_TRACE(side);
        BossVisible(side, true);
        EXPECT_TRUE(TakeError(Format("A boss of the impossible side {0} is neither shown nor hidden", side)));
        EXPECT_TRUE(scenes->normalScenesRoot->IsActive());
        EXPECT_FALSE(scenes->bossScenesRoot->IsActive());
        EXPECT_TRUE(normal->GetSceneObject()->IsActive());
        EXPECT_EQ(TilesShown(boss, 0) + TilesShown(boss, 1), 12);
    }
}

TEST_F(BattleSceneManagerTest, TilesAreFoundByBoardPointerInEitherSetUntilTheBattleEnds) {
    // Side 2, index 3 is read as list 1, tile 3: the side is shifted by one, the index is not.
    // Index 6 and side 3 are each one past the end and give an empty result.
    EXPECT_EQ(scenes->GetFanbanSceneNode(BattlePosPointer(2, 3), true), boss->FanbanList[1].transList[3]);
    EXPECT_EQ(scenes->GetFanbanSceneNode(BattlePosPointer(1, 0), false), normal->FanbanList[0].transList[0]);
    EXPECT_FALSE(scenes->GetFanbanSceneNode(BattlePosPointer(1, 6), false));
    EXPECT_FALSE(scenes->GetFanbanSceneNode(BattlePosPointer(3, 0), false));
    scenes->UnInitOnBattleEnd();
    // The tile set still stands in the scene here, so the empty answer comes from the manager
    // having let go of it.
    EXPECT_FALSE(scenes->GetFanbanSceneNode(BattlePosPointer(1, 0), false));
    EXPECT_FALSE(scenes->normalScenesRoot);
}

TEST_F(BattleSceneManagerTest, ATileSetAnswersOnlyForItsOwnSidesAndTiles) {
    // These calls take the side as a list position, from zero, unlike a board pointer. With two
    // lists of six, side 2 and index 6 are the first values out of range.
    EXPECT_FALSE(normal->GetFanbanCache(0, 6));
    EXPECT_FALSE(normal->GetFanbanCache(-1, 0));
    EXPECT_FALSE(normal->GetFanbanCache(2, 0));
    EXPECT_FALSE(normal->SetFanbanOfCampVisible(2, false));
    EXPECT_FALSE(normal->SetFanbanOfCampVisible(-1, false));
    // A tile destroyed in the middle of a list must be skipped: the call still succeeds and hides
    // the other five.
    normal->FanbanList[1].transList[2]->GetSceneObject()->DestroyNow();
    EXPECT_TRUE(normal->SetFanbanOfCampVisible(1, false));
    EXPECT_EQ(TilesShown(normal, 1), 0);
    EXPECT_EQ(TilesShown(normal, 0), 6);

    // A destroyed set drops both.
    normal->GetSceneObject()->DestroyNow();
    EXPECT_FALSE(scenes->GetFanbanSceneNode(BattlePosPointer(2, 3), true));
}

TEST_F(BattleSceneManagerTest, WithoutABossSceneOnlyTheNormalRootAndTilesSwitch) {
    // Held here because the object has to be destroyed after the manager has been shut down.
    const Ref<SceneObject> bossRoot = scenes->bossScenesRoot;
    scenes->UnInitOnBattleEnd();
    bossRoot->DestroyNow();
    // The first pair of sets no longer answers after UnInitOnBattleEnd, so a new pair is
    // registered before the battle starts again.
    normal = TileSet("normal tiles 2", false);
    boss = TileSet("boss tiles 2", true);
    scenes->InitOnBattleStart();
    EXPECT_FALSE(scenes->bossScenesRoot);
    BossVisible(2, true);
    EXPECT_FALSE(scenes->normalScenesRoot->IsActive());
    EXPECT_TRUE(boss->GetSceneObject()->IsActive());
    EXPECT_FALSE(Active("SceneFx"));
}

TEST_F(BattleSceneManagerTest, TheSettingsShowOrHideTheEffectsAndPropsOfTheNormalScene) {
    // The roots are found by name among the active objects, as the battle scene comes up.
    const Ref<SceneObject> bossRoot = scenes->bossScenesRoot;
    struct Case {
        bool fx, prop;
    };
    // Over the four cases the effects go off, on, off, on and the props on, off, off, on, so each
    // child must be switched back on as well as off.
    for (auto [fx, prop] : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(Format("fx {0} prop {1}", fx, prop));
        ZR::ZRRoot::Instance()->setting = Make<ZR::ZRSetting>();
        ZR::ZRRoot::Instance()->setting->enableBattleSceneFx = fx;
        ZR::ZRRoot::Instance()->setting->enableBattleSceneProp = prop;
        scenes->UnInitOnBattleEnd();
        // The last round left the boss root inactive, and a search by name finds active objects
        // only. Without this line InitOnBattleStart would not find it.
        bossRoot->SetActive(true);
        scenes->InitOnBattleStart();
        // Find returns nothing for an inactive object, so its result can be compared directly with
        // the setting.
        EXPECT_EQ(static_cast<bool>(SceneObject::Find("ScenceRoot/SceneFx")), fx);
        EXPECT_EQ(static_cast<bool>(SceneObject::Find("ScenceRoot/SceneAdd")), prop);
        // Only the current root's own children switch: the boss scene keeps both.
        BossVisible(1, true);
        ASSERT_TRUE(scenes->bossScenesRoot->IsActive());
        for (const Ref<SceneObject>& child : scenes->bossScenesRoot->Children()) EXPECT_TRUE(child->IsActive());
        BossVisible(1, false);
    }
}

TEST_F(BattleSceneManagerTest, WithoutTheHUDNoArrowIsHandedOutAndThereIsNothingToPop) {
    EXPECT_FALSE(scenes->CreateArrowPointer(SceneObject::Create("caster")->GetTransform(),
                                            SceneObject::Create("target")->GetTransform()));
    EXPECT_TRUE(TakeError("CreateArrowPointer: no arrow to hand out"));
    scenes->PopArrowTransparency();
    Step();
}

}  // namespace
}  // namespace QVClient::Battle
