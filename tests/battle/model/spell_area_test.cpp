/*
 * Checks which board positions light up while a spell is being aimed and which ones end up in the
 * caller's list. Each test asks a board to show the selection for a caster at 1.1, records the
 * switch events as a string, and compares that string and the list with what is expected. Hiding
 * works from the list that showing filled, so the two calls must share it and run in that order.
 * Two tests use the fixture's own board, while the boss test uses the field held by the data
 * manager.
 */
#include <string>
#include <vector>

#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_camp.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/slot_events.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "events/qv_scope.h"
#include "support/game/script_fixture.h"

namespace QVClient::Battle {
namespace {

// A spell that may aim at any position, heroes included.
const std::map<std::string, std::string> kTables = {
    {"Cards", "{ ID = 101, IsMagic = true, SkillList = { 1 } }"},
    {"Skills", R"({ ID = 1, Pointing = "Pointing", EffectTarget = 1 })"},
    {"Targets", R"({ ID = 1, TargetType = "Position", Summoner = true })"},
    {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"},
};

class SpellAreaTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The appended chunk assigns into Eventer, so it has to come after kHearingEventer;
        // indexing a table that does not exist yet would be a Lua error.
        BootScript(kTables, std::string(kHearingEventer) + R"lua(
            Eventer.MapToCSEvent2ID = {
                Guide_SetHitFilterFunc = 5001, Guide_SetShowPointerFilterFunc = 5002, Guide_SetPushFilterFunc = 5003,
                Guide_ShowPushArrowFunc = 5004, Guide_BanHandcardExcludeFirst = 5005 }
        )lua");
        board = MemObjPool<BattleFullField>::GetObj();
        board->Init(nullptr, 0);
        spell = Make<ZRCard>();
        spell->CardTypeID = 101;
    }
    void TearDown() override {
        // The board goes back to its pool before the base fixture shuts down, and the check covers
        // a SetUp that stopped before getting one.
        if (board) board->ReturnToPool();
        board = nullptr;
        ScriptFixture::TearDown();
    }

    /// The highlights switched while `post` runs, as "side.index+" or "side.index-".
    template <class Post>
    static std::string Lit(Post post) {
        std::string lit;
        Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<EventBattleFanbanSpellSelection>([&](EventBattleFanbanSpellSelection& evt) {
            lit += std::to_string(evt.posPointer.ClientSide()) + "." + std::to_string(evt.posPointer.Index()) +
                   (evt.isShow ? "+ " : "- ");
        });
        post();
        // The listener holds a reference to the local string, so it must be gone before this
        // function returns.
        Scope::QVScope::Clear("globe.test");
        return lit;
    }

    Ref<BattleFullField> board;
    Ref<ZRCard> spell;
};

TEST_F(SpellAreaTest, EveryFreeNodeAndHeroLightsUpAndGoesDarkAgain) {
    auto chosen = MakeList<BattlePosPointer>({BattlePosPointer(2, 5)});
    const std::string shown = Lit([&] { board->ShowAvailableSpellSelecting(BattlePosPointer(1, 1), spell, chosen); });
    // Six nodes and a hero on each side give 14 events, and 1.1 is the one switched off, which
    // leaves 13 entries.
    EXPECT_EQ(shown, "1.0+ 1.1- 1.2+ 1.3+ 1.4+ 1.5+ 1.100+ 2.0+ 2.1+ 2.2+ 2.3+ 2.4+ 2.5+ 2.100+ ");
    // The caster's own slot is no target of a spell; the earlier list is emptied first.
    EXPECT_EQ(chosen->size(), 13u);
    EXPECT_EQ(Heard(), "Battle_SwitchBlackMask(1,1,0,0)");

    const std::string hidden = Lit([&] { board->HideAvailableSpellSelecting(chosen); });
    // There is no event for 1.1 here, because it never entered the list.
    EXPECT_EQ(hidden, "1.0- 1.2- 1.3- 1.4- 1.5- 1.100- 2.0- 2.1- 2.2- 2.3- 2.4- 2.5- 2.100- ");
    EXPECT_TRUE(chosen->empty());
    EXPECT_EQ(Heard(), "Battle_SwitchBlackMask(0,0,0,0)");
}

TEST_F(SpellAreaTest, APlayerWithoutAHeroOffersNoHeroTarget) {
    Ref<BattlePlayerData> enemy = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(2);
    ASSERT_TRUE(enemy);
    enemy->SelectHero(GlobalDataDefine::NO_HERO_DUMMYID);
    auto chosen = MakeList<BattlePosPointer>();
    const std::string shown = Lit([&] { board->ShowAvailableSpellSelecting(BattlePosPointer(1, 1), spell, chosen); });
    // Searching without a sign proves that the missing hero gets no event at all, neither on nor
    // off; the count drops from 13 to 12.
    EXPECT_EQ(shown.find("2.100"), std::string::npos);
    EXPECT_EQ(chosen->size(), 12u);
}

TEST_F(SpellAreaTest, AgainstABossOnlyTheBossAndTheHeroOfThatSideAreChecked) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    data->InitBattleField();
    EXPECT_TRUE(TakeError("Create Battle StateMachine Failed!!! None"));
    const Ref<BattleFullField> field = data->BattleFullField();
    ASSERT_TRUE(field);
    Ref<Entity> giant = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Giant"));
    data->RegisterZRCard(giant->EntityId(), Make<ZRCard>());
    // Occupying the boss position is what narrows side 2 from seven candidates to 98 and 100, so
    // the total is 6 + 2 = 8.
    field->GetBattleCamp(2)->bossPos->SetMainEntity(giant);
    auto chosen = MakeList<BattlePosPointer>();
    const std::string shown = Lit([&] { field->ShowAvailableSpellSelecting(BattlePosPointer(1, 1), spell, chosen); });
    EXPECT_EQ(shown, "1.0+ 1.1- 1.2+ 1.3+ 1.4+ 1.5+ 1.100+ 2.98+ 2.100+ ");
    EXPECT_EQ(chosen->size(), 8u);
    data->UnInitOnBattleEnd();
}

}  // namespace
}  // namespace QVClient::Battle
