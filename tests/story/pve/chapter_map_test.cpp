// The chapter map: its section nodes, their states and opening, the camera focus and the tip arrow.

#include <gmock/gmock.h>

#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "section_map_fixture.h"
#include "support/engine/near.h"
#include "tables/rows/pve.h"

namespace ZR {
namespace {

class ChapterMapTest : public SectionMapFixture {
protected:
    void SetUp() override { Start(); }

    static int32_t LastFightSection() { return QVClient::QVGamePVEDataMgr::Ins()->LastFightSection(); }
};

TEST_F(ChapterMapTest, NodesAreMadeOnceOnTheirHoldersAndRefreshedByLaterSets) {
    map->SetData(Chapter());
    for (int32_t id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        const Ref<UISectionItem> node = Node(id);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->Section()->sectionInfo->ID(), id);
        EXPECT_EQ(node->GetTransform()->SiblingIndex(), 0);
        EXPECT_EQ(node->GetTransform()->Parent(), map->sectionList[id - 1].sectionContainer);
    }
    EXPECT_FALSE(Node(4));
    EXPECT_EQ(map->GetBorderByID(12).topRotate, -10);
    EXPECT_EQ(map->GetBorderByID(99).bottomRotate, 0);

    // Section 11 is locked at first; once it opens, a later set refreshes the node without making another.
    EXPECT_TRUE(Node(1)->isLock);
    Lua("openSections[11] = true");
    const Ref<UISectionItem> first = Node(1);
    map->SetData(Chapter());
    EXPECT_EQ(Node(1), first);
    EXPECT_FALSE(Node(1)->isLock);
    EXPECT_EQ(map->sectionList[0].sectionContainer->ChildCount(), 2);
}

TEST_F(ChapterMapTest, NodesShowTheirVisibilityConditionAndAMapEventStaysHiddenUntilItsTurn) {
    const Ref<SceneObject> unused = SceneObject::Create("Unused");
    blueprint->unuseObj = unused;  // the template's own object is copied with each node
    map->SetData(Chapter());
    EXPECT_FALSE(Node(1)->isUnUse);
    EXPECT_TRUE(Node(2)->isUnUse);  // its condition asks for a stage that nobody has cleared
    EXPECT_TRUE(Node(1)->GetSceneObject()->IsActive());
    EXPECT_FALSE(Node(3)->GetSceneObject()->IsActive());  // the first stage is a map event that is not cleared
}

TEST_F(ChapterMapTest, ANewlyFightableSectionIsHandedOverForItsOpeningAndGetsItsStateOnlyAfterIt) {
    Lua("PVEDataMgr.SetCurrentCanFightSection(2)");
    map->SetData(Chapter());
    EXPECT_EQ(LastFightSection(), 2);
    EXPECT_FALSE(Node(2)->isLock);  // no state yet: the opening sets it
    EXPECT_TRUE(Node(1)->isLock);

    Node(2)->OnOpen();
    Node(2)->OnOpen();  // a second start while the first runs does nothing
    StepSeconds(0.6);
    EXPECT_TRUE(TakeError("no effect Effect/Common/EXMT_M_jiesuocgangjingguang"));
    EXPECT_FALSE(TakeError("no effect Effect/Common/EXMT_M_jiesuocgangjingguang"));
    StepSeconds(Node(2)->delayTime + Node(2)->durationTime + 0.1);
    TakeErrors();  // the "new" effect is missing from this content too
    EXPECT_TRUE(Node(2)->isLock);
}

TEST_F(ChapterMapTest, SkippingAnOpeningEndsOnlyThatNodesTweens) {
    Lua("PVEDataMgr.SetCurrentCanFightSection(1); openSections[11] = true");
    const Ref<SceneObject> iconObject = SceneObject::Create("Icon");
    blueprint->icon = iconObject->AddComponent<engine::SpriteRenderer>();
    map->SetData(Chapter());

    float other = 0;
    bool otherDone = false;
    const Ref<engine::Tween> unrelated =
        engine::Tweens::To(engine::Tweened<float>{nullptr, [&] { return other; }, [&](float v) { other = v; }}, 1.f, 5);
    unrelated->onComplete = [&] { otherDone = true; };

    const Ref<UISectionItem> node = Node(1);
    node->OnOpen();
    StepSeconds(0.6);
    EXPECT_TRUE(TakeError("no effect"));
    node->StopSectionOpen();
    TakeErrors();
    EXPECT_FALSE(node->isLock);
    EXPECT_TRUE(unrelated->IsActive());
    StepSeconds(5);
    EXPECT_TRUE(otherDone);
    EXPECT_NEAR(other, 1, 1e-5);
}

TEST_F(ChapterMapTest, ASelectionFocusHoldsUntilTheCameraReturns) {
    map->SetData(Chapter());
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    target->SetPosition({3, 0, 0});
    map->selectOffsetPosition = {0, 0, -2};
    int arrived = 0, returned = 0, second = 0;

    map->OnFocus(target, true, [&] { ++arrived; });
    StepSeconds(map->duration + 0.1);
    EXPECT_TRUE(testing_support::Near(camera->Position(), engine::Vec3{3, 0, -2}));
    EXPECT_EQ(arrived, 0);
    map->OnFocus(target, true, [&] { ++arrived; });  // held: only the callback
    EXPECT_EQ(arrived, 1);

    map->OnCameraReturn([&] { ++returned; });
    map->OnCameraReturn([&] { ++second; });  // the first wait still runs: no second one, and no call
    StepSeconds(map->duration + 0.1);
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(testing_support::Near(camera->Position(), engine::Vec3{0, 0, -10}));

    map->OnCameraReturn([&] { ++second; });  // nothing held: called at once
    EXPECT_EQ(second, 1);
}

TEST_F(ChapterMapTest, APlainFocusComesBackByItselfAndAStopPutsTheCameraBackAtOnce) {
    map->SetData(Chapter());
    const Ref<Transform> target = SceneObject::Create("Target")->GetTransform();
    target->SetPosition({0, 4, 0});
    int ended = 0;
    map->OnFocus(target, false, [&] { ++ended; });
    StepSeconds(map->openSectionDelay + map->duration + map->stopTime);
    EXPECT_EQ(ended, 0);
    StepSeconds(map->duration + 0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(testing_support::Near(camera->Position(), engine::Vec3{0, 0, -10}));

    map->OnFocus(target, false, [&] { ++ended; });
    StepSeconds(map->openSectionDelay + map->duration * 0.5);
    map->OnStopFocus();
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(testing_support::Near(camera->Position(), engine::Vec3{0, 0, -10}));
    StepSeconds(10);
    EXPECT_EQ(ended, 2);
}

TEST_F(ChapterMapTest, TheTipArrowSitsOnTheNodesHolderAndTiltsTowardTheSideTheLayerHasTurnedTo) {
    map->SetData(Chapter());
    map->tipTopOffset = 15;
    map->tipBottomOffset = -15;
    const Ref<UISectionItem> node = Node(2);  // its holder is at 30 degrees
    map->ShowTipArrow(node, true);
    EXPECT_THAT(map->arrowContainer->LocalEulerAngles().x, testing::FloatNear(30, 1e-3));

    struct Case {
        float layer;
        float tilted;
    };
    for (auto [layerAngle, tilted] : {Case{50, 65}, Case{10, 355}}) {
        SCOPED_TRACE(layerAngle);
        map->SetTipArrowRotation({layerAngle, 0, 0}, node);
        EXPECT_THAT(map->arrowContainer->LocalEulerAngles().x, testing::FloatNear(tilted, 1e-3));
    }
    map->HideTipArrow();
    map->ShowTipArrow(Node(1), true);  // shown again, now on the other holder
    EXPECT_THAT(map->arrowContainer->LocalEulerAngles().x, testing::FloatNear(0, 1e-3));
}

}  // namespace
}  // namespace ZR
