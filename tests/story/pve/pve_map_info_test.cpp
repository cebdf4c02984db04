// The section layer's tuning: the distances from its markers to the cameras, and the tests at its top and bottom.

#include "story/pve/pve_map_info.h"

#include <gmock/gmock.h>

#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/game_fixture.h"

namespace ZR {
namespace {

using engine::Vec3;

// Every object stands at a round place so that the distances can be worked by hand. The UI camera
// is 4 behind the markers' plane, so the top marker at height 5 is sqrt(25 + 16), about 6.403,
// from it, and the bottom one at -3 is sqrt(9 + 16) = 5.
class PVEMapInfoTest : public testing_support::GameFixture {
protected:
    PVEMapInfoTest() {
        info = SceneObject::Create("SectionWidget")->AddComponent<PVEMapInfo>();
        info->topObj = At("Top", {0, 5, 0});
        info->bottomObj = At("Bottom", {0, -3, 0});
        info->cameraMoveObj = At("flag", {0, 1, 0});
        info->uiCamera = At("UICamera", {0, 0, -4})->AddComponent<engine::Camera>();
    }

    static Ref<SceneObject> At(std::string_view name, Vec3 position) {
        const Ref<SceneObject> node = SceneObject::Create(std::string(name));
        node->GetTransform()->SetPosition(position);
        return node;
    }

    Ref<PVEMapInfo> info;
};

TEST_F(PVEMapInfoTest, MeasuresFromItsMarkersToTheUiCameraAndTheCameraRig) {
    EXPECT_FLOAT_EQ(info->GetTopDis(), std::sqrt(41.f));
    EXPECT_FLOAT_EQ(info->GetBottomDis(), 5);
    EXPECT_FLOAT_EQ(info->GetMoveCameraTopDis(), 4);
    // The node is 3 aside and 4 above the flag at height 1, which gives 5.
    EXPECT_FLOAT_EQ(info->GetMoveCameraDis(At("Node", {3, 5, 0})), 5);
    // A marker or camera that is not there measures nothing.
    EXPECT_EQ(info->GetMoveCameraDis(nullptr), 0);
    info->uiCamera = nullptr;
    EXPECT_EQ(info->GetTopDis(), 0);
}

TEST_F(PVEMapInfoTest, TheTopAndBottomTestsLogBothDistances) {
    // The top is reached once the section distance is no less than 6.403, so 7 passes and 6 does
    // not.
    EXPECT_TRUE(info->ReachTop(7));
    EXPECT_FALSE(info->ReachTop(6));
    EXPECT_TRUE(TakeError(Format("pve map top -> ui camera : {0} , section dis : 7", std::sqrt(41.f))));
    EXPECT_TRUE(TakeError(Format("pve map top -> ui camera : {0} , section dis : 6", std::sqrt(41.f))));

    // The bottom works the other way round: 5 equals the measured distance and still passes, while
    // 5.5 is beyond it.
    EXPECT_TRUE(info->ReachBottom(5));
    EXPECT_FALSE(info->ReachBottom(5.5f));
    EXPECT_TRUE(TakeError("pve map bottom -> ui camera : 5 , section dis : 5"));
    EXPECT_TRUE(TakeError("pve map bottom -> ui camera : 5 , section dis : 5.5"));
}

TEST_F(PVEMapInfoTest, TheCameraRigsTestsBothCompareWithTheTopDistance) {
    struct Case {
        float dis;
        bool top;
        bool bottom;
    };
    // The threshold is 4, from the flag at height 1 to the top marker at height 5. It belongs to
    // both sides, so a distance of 4 answers true twice.
    for (auto [dis, top, bottom] : {Case{3, false, true}, Case{4, true, true}, Case{5, true, false}}) {
        SCOPED_TRACE(dis);
        EXPECT_EQ(info->ReachMoveCameraTop(dis), top);
        EXPECT_EQ(info->ReachMoveCameraBottom(dis), bottom);
    }
}

}  // namespace
}  // namespace ZR
