// The hero life and giant bars, one of each for each side.

#include "battle/flow/battle_flow_events.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/widgets/battle_hud_boss_info.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/slot_events.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/image.h"
#include "hud_fixture.h"

namespace QVClient::Battle {
namespace {

// A value starting with "@" names a child node by its path. hpRoot and hpText both point to Hp:
// one is used to switch the node on and off, the other to write on it. Mana is a Filled image
// because the bar's length is read through FillAmount.
constexpr auto kHeroHP = R"({"components": {
    "Transform": {},
    "BattleHUDHeroHP": {"hpRoot": "@Hp", "hpText": "@Hp", "manaImage": "@Mana", "myPos": [0, -3, 0],
                        "enemyPos": [0, 3, 0], "hpNormalColor": "#FFFFFF", "hpDownColor": "#FF0000"}},
    "children": [
        {"name": "Hp", "components": {"WorldText": {}}},
        {"name": "Mana", "components": {"UiTransform": {}, "Image": {"drawType": "Filled"}}}]})";

// Ap and Dp each carry a text and an animator, and both fields of a number bind to the same node.
// The side's position is applied to Root, below the bar's own node.
constexpr auto kBoss = R"({"components": {
    "Transform": {},
    "BattleHUDBossInfo": {"apText": "@Root/Ap", "dpText": "@Root/Dp", "apAnim": "@Root/Ap",
                          "dpAnim": "@Root/Dp", "root": "@Root",
                          "apNormalColor": "#FFFFFF", "apUpColor": "#00FF00", "dpNormalColor": "#FFFFFF",
                          "dpUpColor": "#00FF00", "dpDownColor": "#FF0000", "myPos": [0, -1, 0],
                          "enemyPos": [0, 1, 0]}},
    "children": [{"name": "Root", "children": [
        {"name": "Ap", "components": {"WorldText": {}, "Animator": {"controller": "hud/value.controller.json"}}},
        {"name": "Dp", "components": {"WorldText": {}, "Animator": {"controller": "hud/value.controller.json"}}}]}]})";

// The parameters are the three triggers the bar can set. There are no states, so no transition can
// use a trigger up before Marks reads it.
constexpr auto kValueController =
    R"({"parameters": [["Normal"], ["Up"], ["Down"]], "layers": [{"name": "Base", "states": []}]})";

class HudSideWidgetsTest : public HudFixture {
protected:
    // The controller has no asset path because the boss template refers to it by file name. Card
    // 50 is the huge card that Giant() uses.
    HudSideWidgetsTest()
        : HudFixture({{"side.dat",
                       {{"UI2/Battle/Battle3DUI/Root_HeroHP", "hud/HeroHP.template.json", kHeroHP},
                        {"UI2/Battle/Battle3DUI/Root_BossUI", "hud/BossUI.template.json", kBoss},
                        {"", "hud/value.controller.json", kValueController}}}},
                     {{"Cards", R"({ ID = 50, Name = "Old Oak", Atk = 4, Def = 9, IsHuge = true })"},
                      {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}}) {
        data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
        data->InitBattleField();
        // Drops whatever the battle data logged during set-up, so that it does not count against a
        // test.
        TakeErrors();
        // Init hands the pools the scope in which they listen for the show, hide and update
        // events; the preload then fills their queues. Both are needed before a test fires its
        // first event.
        hp->Init(BattleHUDManager::Ins()->mainCtlScope);
        boss->Init(BattleHUDManager::Ins()->mainCtlScope);
        Run(hp->PreLoad(hp->GetPreLoadPath()));
        Run(boss->PreLoad(boss->GetPreLoadPath()));
    }
    // The pools go back first, then the battle data and the entities are cleared, because both
    // managers are shared through Ins() and would carry this test's state on.
    ~HudSideWidgetsTest() override {
        hp->ReturnToPool();
        boss->ReturnToPool();
        data->UnInitOnBattleEnd();
        EntityManager::Ins()->UnInitOnBattleEnd();
    }

    // Runs a preload to its end, with at most 5 frames so that a stuck routine cannot hang the
    // set-up.
    void Run(Routine routine) {
        const RoutineHandle running = TimingMgr::RunBattleFiber(std::move(routine));
        for (int i = 0; i < 5 && running.IsRunning(); ++i) BattleFrames(1);
    }

    Ref<BattlePlayerData> Hero(int32_t side, int32_t typeId, int32_t life) {
        const Ref<BattlePlayerData> player = data->GetBattlePlayerDataByCamp(side);
        player->SelectHero(typeId);
        // Maximum and current life are the same, so the hero starts at full life.
        player->SetMaxHP(life);
        player->SetCurHP(life);
        return player;
    }

    // Puts a giant on the side's giant node: an entity for the slot, and a card registered under
    // that entity's id to hold the numbers. The bar goes from node to entity to card, so both
    // links are needed. Every call makes a new entity with a new id.
    Ref<ZRCard> Giant(int32_t side, int32_t ap, int32_t hp) {
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Giant"));
        const Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
        card->InitCard(50);
        // Replaces the table's numbers, so a test chooses its own.
        card->AP = ap;
        card->SetHP(hp);
        data->RegisterZRCard(unit->EntityId(), card);
        BattlePosPointer node(side, data->GIANT_NODE_INDEX);
        data->BattleFullField()->GetSlot(node)->SetMainEntity(unit);
        return card;
    }

    /// The triggers set on the bar's attack and life since the last call, as "Up/Normal".
    static std::string Marks(const Ref<BattleHUDBossInfo>& bar) {
        std::string marks;
        // Attack is read before life, which fixes the order in the result.
        for (const Ref<engine::Animator>& anim : {bar->apAnim, bar->dpAnim}) {
            // The slash is written only when the attack has left a mark, so a mark on the life
            // alone reads "Up" and not "/Up".
            if (!marks.empty()) marks += '/';
            for (const char* trigger : {"Normal", "Up", "Down"}) {
                if (anim->GetBool(trigger)) marks += trigger;
                // Clearing the trigger makes the next call report only what was set in between.
                anim->ResetTrigger(trigger);
            }
        }
        return marks;
    }

    // selHP tells the bar whether the event concerns the life; with false the life text must stay
    // as it is.
    static void Update(int32_t side, bool selHP) {
        PlayerHPManaUpdateEvent evt;
        evt.BattleSide = side;
        evt.selHP = selHP;
        Scope::GameEventService::Fire(evt);
    }

    Ref<BattleDataManager> data = BattleDataManager::Ins();
    Ref<BattleHUDHeroHPPool> hp = MemObjPool<BattleHUDHeroHPPool>::GetObj();
    Ref<BattleHUDBossInfoPool> boss = MemObjPool<BattleHUDBossInfoPool>::GetObj();
};

TEST_F(HudSideWidgetsTest, HeroLifeIsShownColouredAndRemoved) {
    Hero(1, 3, 30);
    const Ref<BattlePlayerData> enemy = Hero(2, 4, 30);
    BattleAPI::FireEventShowPlayerHP(1);
    BattleAPI::FireEventShowPlayerHP(2);
    ASSERT_TRUE(hp->GetHUDHeroHP(1) && hp->GetHUDHeroHP(2));
    // Held from here on, because the pool no longer finds it by side once it is hidden.
    const Ref<BattleHUDHeroHP> theirs = hp->GetHUDHeroHP(2);
    EXPECT_EQ(theirs->hpText->text, "30");
    EXPECT_EQ(theirs->hpText->color, theirs->hpNormalColor);
    // The bar stands at a fixed place for its side and does not turn or move with an entity.
    EXPECT_FALSE(theirs->FaceToCamera || theirs->FollowEntity);
    // Side 1 takes myPos from the template and side 2 takes enemyPos.
    EXPECT_EQ(hp->GetHUDHeroHP(1)->GetTransform()->LocalPosition(), Vec3(0, -3, 0));
    EXPECT_EQ(theirs->GetTransform()->LocalPosition(), Vec3(0, 3, 0));

    enemy->SetCurHP(25);
    // The life is already 25, but this event is not about life, so the text still says 30.
    Update(2, false);
    EXPECT_EQ(theirs->hpText->text, "30");
    Update(2, true);
    EXPECT_EQ(theirs->hpText->text, "25");
    // 25 is below the full 30 and takes the down colour; 32 is not, and brings the normal colour
    // back.
    EXPECT_EQ(theirs->hpText->color, theirs->hpDownColor);
    enemy->SetCurHP(32);
    Update(2, true);
    EXPECT_EQ(theirs->hpText->color, theirs->hpNormalColor);

    // The deployment places the widgets again; the show leaves them there.
    theirs->GetTransform()->SetLocalPosition({5, 5, 5});
    Scope::GameEventService::Fire(BattleShowStartEvent{});
    EXPECT_EQ(theirs->GetTransform()->LocalPosition(), Vec3(5, 5, 5));
    Scope::GameEventService::Fire(EmbattleStartEvent{});
    EXPECT_EQ(theirs->GetTransform()->LocalPosition(), Vec3(0, 3, 0));

    BattleAPI::FireEventHidePlayerHP(2);
    EXPECT_FALSE(hp->GetHUDHeroHP(2));
    // The widget is switched off but still alive, ready for another use.
    EXPECT_FALSE(theirs->GetSceneObject()->IsActive());
    // The side has no bar any more. Hiding it again and updating it must both pass without effect.
    BattleAPI::FireEventHidePlayerHP(2);
    Update(2, true);
}

TEST_F(HudSideWidgetsTest, ASideWithoutAHeroGetsNoLife) {
    Hero(2, GlobalDataDefine::NO_HERO_DUMMYID, 30);
    BattleAPI::FireEventShowPlayerHP(2);
    EXPECT_FALSE(hp->GetHUDHeroHP(2));
    Update(2, true);
    // Both preloaded widgets are still queued, so none was taken and then dropped for the missing
    // hero.
    EXPECT_EQ(hp->hudPool.size(), 2u);
}

TEST_F(HudSideWidgetsTest, TheManaBarShowsWhatWasThereBeforeAGain) {
    const Ref<BattlePlayerData> me = Hero(1, 3, 30);
    me->SetMaxSp(10);
    me->SetCurSp(6, 0);
    BattleAPI::FireEventShowPlayerHP(1);
    const Ref<BattleHUDHeroHP> widget = hp->GetHUDHeroHP(1);
    // The player's 6 points already include the gain, so the bar first shows (6 - 2) / 10 = 0.4. A
    // loss shows what is left now: 6 / 10 = 0.6.
    widget->AddMana(2);
    EXPECT_FLOAT_EQ(widget->manaImage->FillAmount(), 0.4f);
    widget->SubMana(2);
    EXPECT_FLOAT_EQ(widget->manaImage->FillAmount(), 0.6f);
    widget->Hide();
    // Hide switches off the life node and leaves the widget itself in place.
    EXPECT_FALSE(widget->hpRoot->GetSceneObject()->IsActive());
    widget->Show();
    EXPECT_TRUE(widget->hpRoot->GetSceneObject()->IsActive());
}

TEST_F(HudSideWidgetsTest, AGiantsBarMarksHowItsNumbersChanged) {
    const Ref<ZRCard> giant = Giant(2, 4, 9);
    // Before the first show there is no bar. An update or a hide must not create one.
    BattleAPI::FireEventBossUpdateInfo(2);
    BattleAPI::FireEventBossVisible(2, false);
    EXPECT_TRUE(boss->dic.empty());

    BattleAPI::FireEventBossVisible(2, true);
    ASSERT_EQ(boss->dic.count(2), 1u);
    const Ref<BattleHUDBossInfo> bar = boss->dic.at(2);
    EXPECT_TRUE(bar->GetSceneObject()->IsActive());
    EXPECT_EQ(bar->apText->text, "4");
    EXPECT_EQ(bar->dpText->text, "9");
    EXPECT_EQ(bar->apText->color, bar->apNormalColor);
    EXPECT_EQ(bar->dpText->color, bar->dpNormalColor);
    EXPECT_EQ(bar->root->LocalPosition(), Vec3(0, 1, 0));
    // A first showing has no earlier numbers to compare with, so both are marked as unchanged.
    // Reading the marks here also clears them for the next check.
    EXPECT_EQ(Marks(bar), "Normal/Normal");

    giant->AP = 6;
    giant->SetHP(7);
    BattleAPI::FireEventBossUpdateInfo(2);
    // Attack went from 4 to 6 and life from 9 to 7. The colours follow the same comparison.
    EXPECT_EQ(Marks(bar), "Up/Down");
    EXPECT_EQ(bar->apText->text, "6");
    EXPECT_EQ(bar->apText->color, bar->apUpColor);
    EXPECT_EQ(bar->dpText->color, bar->dpDownColor);
    // The numbers now shown become the ones the next change is measured against.
    EXPECT_EQ(bar->cacheAP, 6);
    EXPECT_EQ(bar->cacheDP, 7);

    // Hidden and shown again, it is the same bar.
    BattleAPI::FireEventBossVisible(2, false);
    EXPECT_FALSE(bar->GetSceneObject()->IsActive());
    BattleAPI::FireEventBossVisible(2, true);
    EXPECT_EQ(boss->dic.at(2), bar);
    EXPECT_TRUE(bar->GetSceneObject()->IsActive());
    EXPECT_EQ(bar->cacheDP, 7);
    // Nothing changed while the bar was hidden, so showing it again marks neither number.
    EXPECT_EQ(Marks(bar), "Normal/Normal");
    giant->AP = 3;
    giant->SetHP(8);
    BattleAPI::FireEventBossVisible(2, true);
    // Measured against the last shown 6 and 7: attack 3 is down and life 8 is up, although 8 is
    // still below the giant's first 9. Showing a bar that is already visible reads the numbers
    // again.
    EXPECT_EQ(Marks(bar), "Down/Up");
}

TEST_F(HudSideWidgetsTest, AGiantPutAgainOnItsNodeIsReadWhereItStandsAndOneGoneIsNotLookedFor) {
    Giant(2, 4, 9);
    BattleAPI::FireEventBossVisible(2, true);
    const Ref<BattleHUDBossInfo> bar = boss->dic.at(2);
    BattlePosPointer node(2, data->GIANT_NODE_INDEX);
    const auto takeOff = [&] {
        // The card is unregistered first, because the entity's id is read from the slot and the
        // next line empties it.
        data->UnRegisterZRCard(data->BattleFullField()->GetEntity(node)->EntityId());
        data->BattleFullField()->GetSlot(node)->SetMainEntity(nullptr);
        BattleAPI::FireEventBossVisible(2, false);
    };
    // The board made again from the formation: the giant is taken off its node and put there as another entity,
    // whose numbers the unit info asks the bar to show.
    takeOff();
    Giant(2, 5, 6);
    BattleAPI::FireEventBossUpdateInfo(2);
    // The update looks the entity up on the node again; the id the bar kept from the first giant
    // is no longer registered.
    EXPECT_EQ(bar->FollowEntityId, data->BattleFullField()->GetEntity(node)->EntityId());
    EXPECT_EQ(bar->apText->text, "5");
    EXPECT_EQ(bar->dpText->text, "6");
    // Gone for good: nothing to read, nothing logged, and the numbers stay as they were.
    takeOff();
    BattleAPI::FireEventBossUpdateInfo(2);
    EXPECT_EQ(bar->FollowEntityId, GlobalDataDefine::INVALID_ID);
    EXPECT_EQ(bar->apText->text, "5");
}

TEST_F(HudSideWidgetsTest, AnEmptyGiantNodeShowsABarWithoutNumbers) {
    BattleAPI::FireEventBossVisible(1, true);
    ASSERT_EQ(boss->dic.count(1), 1u);
    // The bar is made and placed for side 1 even though there is no card to read.
    EXPECT_EQ(boss->dic.at(1)->apText->text, "");
    EXPECT_EQ(boss->dic.at(1)->root->LocalPosition(), Vec3(0, -1, 0));
}

}  // namespace
}  // namespace QVClient::Battle
