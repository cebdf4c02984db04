// The talk act against the HUD's real bubbles.

#include <utility>
#include <vector>

#include "battle/acts/main/battle_main_talk.h"
#include "battle/flow/client_action.h"
#include "battle/hud/hud_fixture.h"
#include "battle/hud/widgets/battle_hud_ui_talk_bubble.h"
#include "battle/model/actions/battle_action_records.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"

namespace QVClient::Battle {
namespace {

class TalkActTest : public HudFixture {
protected:
    TalkActTest()
        : HudFixture({{"hud.dat", TalkingHud()}},
                     {{"GlobalDefines", kTalkBubbleDefines},
                      {"BattleTalk", R"({ ID = 1, Text = "greeting" }, { ID = 2, Text = "" })"},
                      {"Cn", R"({ Cn = "greeting", Text = "Well met" })"}}) {
        const RoutineHandle preload = TimingMgr::RunBattleFiber(manager->CoPreLoadRes());
        for (int i = 0; i < 60 && preload.IsRunning(); ++i) BattleFrames(1);
        board->Init(nullptr, 0);
        // The pools of the rest of the HUD have no templates here, and the board's tutorial hooks find no scripts.
        TakeErrors();
    }
    ~TalkActTest() override {
        board->ReturnToPool();
        manager->UnInitOnBattleEnd();
        EntityManager::Ins()->UnInitOnBattleEnd();
    }

    /// The own hero, standing on its node, as the speaker of the lines.
    Ref<Entity> SeatSpeaker() {
        const Ref<Entity> speaker = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Hero"));
        speaker->SetBattlePos(hero.ClientSide(), hero.Index());
        board->GetSlot(hero)->SetMainEntity(speaker);
        return speaker;
    }
    /// Starts the talk act of the own hero saying those lines; its routine.
    RoutineHandle Talk(std::vector<int32_t> talkIds) {
        const Ref<ClientAction> action = MemObjPool<ClientAction>::GetObj();
        action->actionType = Protocol::Action::AttackType::Talk;
        action->talk = MemObjPool<BattleActionTalk>::GetObj();
        action->talk->field = hero;
        action->talk->talkIDs = std::move(talkIds);
        const Ref<BattleMainTalk> act = MemObjPool<BattleMainTalk>::GetObj();
        act->InitBattleProcedure("globe.battle.TalkTest", false);
        act->Excecute(action, board);
        return act->CurrentHandler();
    }
    /// Steps until the routine has ended, counting on from `frames`; the frames counted in all.
    int FramesUntilDone(const RoutineHandle& talking, int frames = 0) {
        while (talking.IsRunning() && frames < 600) {
            BattleFrames(1);
            ++frames;
        }
        EXPECT_FALSE(talking.IsRunning());
        return frames;
    }

    BattlePosPointer hero{1, 100};
    const Ref<BattleHUDManager> manager = BattleHUDManager::Ins();
    const Ref<BattleFullField> board = MemObjPool<BattleFullField>::GetObj();
};

TEST_F(TalkActTest, EachBubbleIsShownForItsLengthAndGivenBackBeforeTheNext) {
    SeatSpeaker();
    // The own hero's pool holds a single bubble, so a second line can only be shown once the first is back.
    const RoutineHandle talking = Talk({1, 2, 1});
    const auto& free = manager->hudMHeroTalkBubblPool->hudPool;
    EXPECT_TRUE(free.empty()) << "the first bubble is out";
    const int frames = FramesUntilDone(talking);
    // Two lines of one clip each, and one without text that takes a step.
    EXPECT_NEAR(frames * kFrameTime, 3.0, 4 * kFrameTime);
    EXPECT_EQ(free.size(), 1u);
}

TEST_F(TalkActTest, ASpeakerThatLeavesDuringALineSaysNoMoreAndItsBubbleGoesBack) {
    const Ref<Entity> speaker = SeatSpeaker();
    const RoutineHandle talking = Talk({1, 1});
    const auto& heroBubbles = manager->hudMHeroTalkBubblPool->hudPool;
    const auto& unitBubbles = manager->hudBiologyTalkBubblPool->hudPool;
    const size_t freeUnitBubbles = unitBubbles.size();
    BattleFrames(10);
    board->GetSlot(hero)->SetMainEntity(nullptr);
    EntityManager::Ins()->RemoveEntity(speaker->EntityId(), true);
    // Its object now serves a unit of the other side.
    const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
    ASSERT_EQ(unit, speaker);
    unit->SetBattlePos(2, 1);

    const int frames = FramesUntilDone(talking, 10);
    EXPECT_NEAR(frames * kFrameTime, 1.5, 4 * kFrameTime) << "the second line is not said over another unit";
    EXPECT_EQ(heroBubbles.size(), 1u);
    EXPECT_EQ(unitBubbles.size(), freeUnitBubbles);
    EntityManager::Ins()->RemoveEntity(unit->EntityId(), true);
}

}  // namespace
}  // namespace QVClient::Battle
