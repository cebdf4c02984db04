// The HUD manager's preload and tear-down, and the talk bubbles it hands out.

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/widgets/battle_hud_arrow.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "battle/hud/widgets/battle_hud_ui_tip.h"
#include "battle/model/battle_data_manager.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/label.h"
#include "hud_fixture.h"

namespace QVClient::Battle {
namespace {

// Runs the HUD manager through a battle's preload, use and end with a small set of templates, and
// checks its roots, its pools and the talk bubbles taken from them. Preload() must run before
// pools or roots are looked at, since it is what builds them. Bubbles leave their pool through
// StartTalkBubble and come back through ReturnTalkBubble, with the speaker's side and index
// choosing the pool. The tests share the manager instance, which the destructor winds down after
// each of them.
constexpr auto kWidget = R"({"components": {"Transform": {}, "BattleHUDHeroHP": {}}})";
constexpr auto kBoss = R"({"components": {"Transform": {}, "BattleHUDBossInfo": {}}})";

// Installs templates for the roots, the bubble, the hero's HP and the boss only. Pools of other
// widgets therefore log errors, which DropOthersErrors sorts from real failures.
class HudManagerTest : public HudFixture {
protected:
    // Talk 1 finds its words through the Cn table: "greeting" becomes "Well met". Talk 2 has an
    // empty text, talk 3 a key without a Cn row, and talk 4 has no row at all, which gives three
    // ways to have nothing to say.
    HudManagerTest()
        : HudFixture(
              {{"hud.dat", TalkingHud({{"UI2/Battle/Battle3DUI/Root_HeroHP", "hud/HeroHP.template.json", kWidget},
                                       {"UI2/Battle/Battle3DUI/Root_BossUI", "hud/BossUI.template.json", kBoss}})}},
              {{"GlobalDefines", kTalkBubbleDefines},
               {"BattleTalk", R"({ ID = 1, Text = "greeting" }, { ID = 2, Text = "" }, { ID = 3, Text = "nokey" })"},
               {"Cn", R"({ Cn = "greeting", Text = "Well met" })"}}) {}

    /// Runs the preload as the battle's Init phase does, and drops what the pools of others still lack.
    void Preload() {
        const RoutineHandle running = TimingMgr::RunBattleFiber(manager->CoPreLoadRes());
        // The preload advances only with battle frames. The limit of 60 makes one that never ends
        // fail below instead of hanging the test.
        for (int i = 0; i < 60 && running.IsRunning(); ++i) BattleFrames(1);
        EXPECT_FALSE(running.IsRunning());
        DropOthersErrors();
    }

    void DropOthersErrors() {
        // TakeErrors empties the log, so each call judges only the errors since the last one.
        for (const std::string& error : TakeErrors()) {
            const bool others = error.find("is not built yet") != std::string::npos ||
                                error.starts_with("Create Battle HUD ObjFailed") ||
                                error.find("There is no such setting") != std::string::npos ||
                                error.starts_with("assetInfo not exists");
            // An error outside the four expected kinds fails the test that caused it.
            if (!others) ADD_FAILURE() << error;
        }
    }

    // The side and index given here decide which pool the speaker's bubble comes from.
    Ref<Entity> Speaker(int32_t side, int32_t index) {
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        unit->SetBattleSide(side);
        unit->SetBattleIndex(index);
        return unit;
    }

    ~HudManagerTest() override {
        // This runs before the HudFixture destructor, which ends the manager once more, and some
        // tests have ended it already. UnInitOnBattleEnd must therefore bear being called
        // repeatedly.
        manager->UnInitOnBattleEnd();
        EntityManager::Ins()->UnInitOnBattleEnd();
        DropOthersErrors();
    }

    Ref<BattleHUDManager> manager = BattleHUDManager::Ins();
};

TEST_F(HudManagerTest, PreloadBuildsTheRootsAndPoolsAndTheEndTakesThemDown) {
    // Before the preload each of these getters has to answer with nothing instead of failing.
    EXPECT_FALSE(manager->GetHUDHeroHpBySide(1) || manager->GetGhostCard() || manager->GetHandCardCom(true) ||
                 manager->GetHandCardCom(false) || manager->GetHUDChessInfoByEntityID(1) || manager->GetHUDArrow());
    DropOthersErrors();
    Preload();
    const Ref<SceneObject> root = manager->HUDRoot();
    const Ref<SceneObject> root2D = manager->HUD2DRoot();
    ASSERT_TRUE(root && root2D);
    EXPECT_EQ(root2D->GetComponent<engine::Canvas>()->WorldCamera(), ui->UICamera());

    // Without a guide in the stage there is no pool for the recommended pushes: the arrows come last.
    ASSERT_EQ(manager->hudPoolList.size(), 17u);
    EXPECT_TRUE(Cast<BattleHUDTipPool>(manager->hudPoolList.front()));
    // The list holds pools by their base type, so the arrow pool is cast to that base before the
    // pointers are compared.
    EXPECT_EQ(manager->hudPoolList.back().Get(), static_cast<BattleSceneNodePoolBase*>(manager->hudArrowPool.Get()));
    // Each pool is in the list, and its widgets are made.
    ASSERT_TRUE(manager->hudHeroHpPool && manager->hudBossPool && manager->hudBiologyTalkBubblPool);
    // The hero HP and unit bubble pools start with two widgets each, the pool of the own hero's
    // bubble with one.
    EXPECT_EQ(manager->hudHeroHpPool->hudPool.size(), 2u);
    EXPECT_EQ(manager->hudBiologyTalkBubblPool->hudPool.size(), 2u);
    EXPECT_EQ(manager->hudMHeroTalkBubblPool->hudPool.size(), 1u);
    // Widgets hang under a sub-canvas named after their pool, not directly under the root.
    EXPECT_EQ(manager->hudHeroHpPool->hudPool.front()->GetSceneObject()->Parent()->Name(),
              "_subCanvas_BattleHUDHeroHPPool");
    EXPECT_TRUE(manager->hudHeroHpPool->hudPool.front()->GetSceneObject()->IsWithin(root));

    // Held across the end of the battle to show that the widget itself is destroyed, not merely
    // dropped from its pool.
    const Ref<BattleHUDHeroHP> widget = manager->hudHeroHpPool->hudPool.front();
    manager->UnInitOnBattleEnd();
    Step();
    // The references are still held here, but they test as false once their objects are destroyed.
    EXPECT_FALSE(root || root2D || widget);
    EXPECT_FALSE(manager->HUDRoot() || manager->mainCtlScope || manager->hudHeroHpPool);
    EXPECT_TRUE(manager->hudPoolList.empty());
    EXPECT_FALSE(manager->GetHUDHeroHpBySide(1) || manager->GetHandCardCom(true));
    Ref<BattleHUDUITalkBubble> talk;
    // With the pools gone, a talk takes 0 seconds and leaves the bubble reference empty.
    EXPECT_EQ(manager->StartTalkBubble(1, Speaker(1, 3), talk), 0);
    EXPECT_FALSE(talk);
    manager->ReturnTalkBubble(nullptr, nullptr);
    DropOthersErrors();
}

TEST_F(HudManagerTest, RootsThatTheSceneDestroyedFirstAreStillLetGoAtTheEnd) {
    // Leaving a battle loads another scene, which destroys both roots before the battle's end is heard.
    Preload();
    const Ref<SceneObject> root = manager->HUDRoot();
    const Ref<SceneObject> root2D = manager->HUD2DRoot();
    ASSERT_TRUE(root && root2D);
    root->Destroy();
    root2D->Destroy();
    // Carries out both destructions, so the manager meets roots that are already dead when it
    // ends.
    Step();
    ASSERT_FALSE(root || root2D);
    // The manager's references test as false by now, yet they still count as holders. It has to
    // let go of them all the same, or the counts below would stay above 1.
    manager->UnInitOnBattleEnd();
    // Nothing but this test holds them any longer.
    EXPECT_EQ(root.Identity()->ReferenceCount(), 1u);
    EXPECT_EQ(root2D.Identity()->ReferenceCount(), 1u);
    DropOthersErrors();
}

TEST_F(HudManagerTest, EachSpeakerTalksFromItsOwnPool) {
    Preload();
    const auto own = manager->hudMHeroTalkBubblPool.Get();
    const auto enemy = manager->hudEHeroTalkBubblPool.Get();
    const auto units = manager->hudBiologyTalkBubblPool.Get();
    struct Case {
        int32_t side;
        int32_t index;
        BattleHUDTalkBubblePoolBase* pool;
    };
    // The local player's side is 1 whichever side the server counts it on.
    for (int32_t realSide : {1, 2}) {
        BattleDataManager::Ins()->SetMyRealSide(realSide);
        // Index 100 follows the side: the own pool for 1, the enemy pool for 2. Index 98 uses the
        // enemy pool even on side 1, and index 3 shares the units' pool on both sides.
        for (auto [side, index, pool] : {Case{1, 100, own}, Case{2, 100, enemy}, Case{1, 98, enemy}, Case{2, 98, enemy},
                                         Case{1, 3, units}, Case{2, 3, units}}) {
            SCOPED_TRACE(testing::Message() << realSide << ": " << side << ", " << index);
            EXPECT_EQ(manager->GetTalkBullePool(side, index).Get(), pool);
        }
    }
}

TEST_F(HudManagerTest, ABubbleSaysItsLineOverTheSpeakerForOnePlayOfItsClip) {
    Preload();
    const Ref<Entity> hero = Speaker(1, 100);
    // Moves the hero off the origin, so a bubble left at its default place would not pass the
    // position check.
    hero->SetPosition({2, 0, 0});
    Ref<BattleHUDUITalkBubble> bubble;
    // The time returned is the length of the bubble's clip, 1.5 seconds.
    EXPECT_FLOAT_EQ(manager->StartTalkBubble(1, hero, bubble), 1.5f);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->textCtl->Text(), "Well met");
    EXPECT_TRUE(bubble->GetSceneObject()->IsActive());
    EXPECT_EQ(bubble->GetTransform()->Position(), EntityManager::Ins()->GetEntityHUDPos(hero->EntityId()));
    // The pool's only bubble is out while the hero talks, and returning it brings the count back
    // to 1.
    EXPECT_TRUE(manager->hudMHeroTalkBubblPool->hudPool.empty());
    manager->ReturnTalkBubble(bubble, hero);
    EXPECT_FALSE(bubble->GetSceneObject()->IsActive());
    EXPECT_EQ(manager->hudMHeroTalkBubblPool->hudPool.size(), 1u);

    // A line without text costs no time, and the bubble keeps what it said.
    for (int32_t talk : {2, 4}) {
        // Talk 2 has a row with empty text and talk 4 has no row; both give 0, and the label is
        // not overwritten.
        EXPECT_EQ(manager->StartTalkBubble(talk, hero, bubble), 0);
        EXPECT_EQ(bubble->textCtl->Text(), "Well met");
        manager->ReturnTalkBubble(bubble, hero);
    }
    // The row of talk 3 has a text, but no Cn entry matches "nokey", so it also takes no time.
    EXPECT_EQ(manager->StartTalkBubble(3, hero, bubble), 0);
}

}  // namespace
}  // namespace QVClient::Battle
