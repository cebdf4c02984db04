// The scripts' battle log and the boss scene's components.

#include "battle/hud/boss_scene.h"
#include "battle/hud/panel/zr_battle_info.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/scene/asset_source.h"
#include "engine/scene/scene_object.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

class BattleInfoTest : public testing_support::GameFixture {
protected:
    // Fills in just the side, which the lookups compare, and the index, by which the tests tell
    // nodes apart.
    static Ref<ZRBattleInfoNode> Node(int32_t side, int32_t index) {
        Ref<ZRBattleInfoNode> node = Make<ZRBattleInfoNode>();
        node->side = side;
        node->index = index;
        return node;
    }
};

TEST_F(BattleInfoTest, NodesAreFoundBySide) {
    const Ref<ZRBattleInfo> info = Make<ZRBattleInfo>();
    // With no match the single lookup gives null, while the list lookup gives an empty list that
    // can be walked without a null check.
    EXPECT_FALSE(info->GetCastNodeBySide(1));
    EXPECT_TRUE(info->GetTargetNodeBySide(1)->empty());

    const Ref<ZRBattleInfoNode> first = Node(2, 1);
    info->castNodes->push_back(Node(1, 4));
    info->castNodes->push_back(first);
    info->castNodes->push_back(Node(2, 2));
    // Two nodes of side 2 are in the list, with indexes 1 and 2; the earlier one wins, and it is
    // the stored object itself.
    EXPECT_EQ(info->GetCastNodeBySide(2), first);
    EXPECT_FALSE(info->GetCastNodeBySide(3));

    // Indexes 5, 6 and 7 get sides 2, 1 and 2, so the matches for side 2 have a node of the other
    // side between them and must keep their order.
    for (int32_t index : {5, 6, 7}) info->targetNodes->push_back(Node(index == 6 ? 1 : 2, index));
    const Ref<List<Ref<ZRBattleInfoNode>>> enemies = info->GetTargetNodeBySide(2);
    ASSERT_EQ(enemies->size(), 2u);
    EXPECT_EQ(enemies->at(0)->index, 5);
    EXPECT_EQ(enemies->at(1)->index, 7);
    // A fresh list each time: changing it leaves the entry alone.
    enemies->clear();
    EXPECT_EQ(info->GetTargetNodeBySide(2)->size(), 2u);
    EXPECT_EQ(info->targetNodes->size(), 3u);
}

TEST_F(BattleInfoTest, TheLogHandsOutItsOwnListAndClearsIt) {
    const Ref<ZRBattleInfoManager> log = Make<ZRBattleInfoManager>();
    log->Init(binding::LuaValue(3));
    // This is the log's own list: the push through it shows up in infos, and ClearInfos empties
    // this same list rather than putting a new one in its place.
    const Ref<List<Ref<ZRBattleInfo>>> held = log->GetInfos();
    held->push_back(Make<ZRBattleInfo>());
    // A null entry is ignored, so the size stays at the 1 from the push above.
    log->AddInfo(nullptr);
    EXPECT_EQ(log->infos->size(), 1u);
    log->ClearInfos();
    EXPECT_TRUE(held->empty());
    EXPECT_FALSE(log->curMainInfo);
}

TEST_F(BattleInfoTest, TheBossCameraLerpsUnclamped) {
    const Ref<BossCamera> camera = engine::SceneObject::Create("Camera")->AddComponent<BossCamera>();
    // 0 + (10 - 0) * 1.5 = 15, where a clamped lerp would stop at 10.
    EXPECT_EQ(camera->Lerp(0, 10, 1.5f), 15);
    EXPECT_EQ(camera->Lerp(4, 8, 0), 4);
    EXPECT_EQ(camera->Lerp(4, 8, 0.5f), 6);
    camera->MoveCamera(1);
}

TEST_F(BattleInfoTest, TheSceneTurnsToASideByTrigger) {
    // The layer has no states and so no transition that could use a trigger up, which lets the
    // test read it back after PlayAnim.
    WriteContent("boss.controller.json", R"({"parameters": [["idle"], ["BossScenceSideM"], ["BossScenceSide1"],
        ["BossScenceSide2"]], "layers": [{"name": "Base", "states": []}]})");
    const Ref<engine::SceneObject> scene = engine::SceneObject::Create("Boss");
    const Ref<engine::Animator> animator = scene->AddComponent<engine::Animator>();
    animator->controller = Content()->Load<engine::AnimatorController>("boss.controller.json");
    const Ref<SceneAnimtor> turner = scene->AddComponent<SceneAnimtor>();
    Step(2);
    struct Case {
        int32_t side;
        const char* trigger;
    };
    // -1 goes to idle, while 1 and 2 have triggers of their own. Side 0 shares its trigger with
    // values outside the known range, here 3 and -2.
    for (auto [side, trigger] : {Case{-1, "idle"}, Case{0, "BossScenceSideM"}, Case{1, "BossScenceSide1"},
                                 Case{2, "BossScenceSide2"}, Case{3, "BossScenceSideM"}, Case{-2, "BossScenceSideM"}}) {
        SCOPED_TRACE(side);
        turner->PlayAnim(side);
        EXPECT_TRUE(animator->GetBool(trigger));
        // Three cases share BossScenceSideM; a trigger left set by the first would let the later
        // ones pass without doing anything.
        animator->ResetTrigger(trigger);
    }

    scene->SetActive(false);
    scene->SetActive(true);
    const Ref<engine::SceneObject> hidden = engine::SceneObject::Create("Hidden");
    hidden->AddComponent<engine::Animator>()->controller = animator->controller;
    const Ref<SceneAnimtor> idle = hidden->AddComponent<SceneAnimtor>();
    Step();
    // A turn asked for while the object is inactive is lost, not saved up: once it is active again
    // the trigger is still unset.
    hidden->SetActive(false);
    idle->PlayAnim(1);
    hidden->SetActive(true);
    EXPECT_FALSE(hidden->GetComponent<engine::Animator>()->GetBool("BossScenceSide1"));
    // Without an animator it does nothing.
    engine::SceneObject::Create("Bare")->AddComponent<SceneAnimtor>()->PlayAnim(1);
}

}  // namespace
}  // namespace ZR
