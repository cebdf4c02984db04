/*
 * Checks the debug commands that change screen effects in a running scene: two switches for bloom
 * and one command for the UI blur. The commands are given no target. They act on the effects that
 * are active when they are called, so the tests build cameras with effects on them, step a frame
 * and compare active holders with hidden ones.
 */
#include <gmock/gmock.h>

#include "core/app/zr_root.h"
#include "core/debug/debug_interface.h"
#include "core/runtime/timing_mgr.h"
#include "core/settings/zr_setting.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "support/engine/render_fixture.h"
#include "support/game/game_fixture.h"
#include "ui/widgets/effects/frosted_glass_blur.h"
#include "ui/widgets/effects/lab_fast_bloom.h"

namespace ZR {
namespace {

class EffectCommandsTest : public testing_support::RenderFixture {
protected:
    // The game services and a setting with bloom enabled are in place before a test adds its first
    // effect.
    EffectCommandsTest() {
        testing_support::StartGameServices();
        QVClient::TimingMgr::Ins()->Init();
        ZRRoot::Instance()->setting = Make<ZRSetting>();
        ZRRoot::Instance()->setting->enableBloom = true;
    }

    /// A bloom on a camera of its own, switched on as a scene switches it on.
    static Ref<Lab_FastBloom> AddBloom(bool active = true) {
        const Ref<engine::SceneObject> holder = MakePixelCamera()->GetSceneObject();
        // The holder is off while the component is added, so the bloom first becomes active with
        // the SetActive below, when it is already complete. With `active` false it stays hidden.
        holder->SetActive(false);
        const Ref<Lab_FastBloom> bloom = holder->AddComponent<Lab_FastBloom>();
        holder->SetActive(active);
        return bloom;
    }
};

TEST_F(EffectCommandsTest, BloomCommandsFlipEveryActiveBloom) {
    const Ref<Lab_FastBloom> first = AddBloom();
    const Ref<Lab_FastBloom> second = AddBloom();
    const Ref<Lab_FastBloom> hidden = AddBloom(false);
    Step();

    EXPECT_TRUE(DebugInterface::ShowBloomPreview());
    // One line is logged for each bloom that flips: two for the active pair and none for the
    // hidden one.
    EXPECT_EQ(TimesLogged("CurrentPreviewTrue"), 2);
    EXPECT_TRUE(first->Preview && second->Preview);
    EXPECT_FALSE(hidden->Preview);
    EXPECT_TRUE(DebugInterface::ShowBloomPreview());
    EXPECT_EQ(TimesLogged("CurrentPreviewFalse"), 2);

    EXPECT_TRUE(DebugInterface::ShowBloomMask());
    EXPECT_TRUE(first->showMask && second->showMask);
    EXPECT_FALSE(hidden->showMask);
    // The command flips the present state, so a second call takes the masks away again.
    EXPECT_TRUE(DebugInterface::ShowBloomMask());
    EXPECT_FALSE(first->showMask || second->showMask);
}

TEST_F(EffectCommandsTest, TheBlurCommandNeedsAnActiveBlur) {
    EXPECT_FALSE(DebugInterface::SetUIBlur("1", "2"));
    const Ref<engine::SceneObject> holder = MakePixelCamera()->GetSceneObject();
    holder->AddComponent<FrostedGlassBlur>();
    Step();
    // Text that is no number leaves its setting; the blur names its material either way.
    EXPECT_TRUE(DebugInterface::SetUIBlur("often", "2"));
    EXPECT_TRUE(TakeError("Mat is"));
    // A blur on a switched-off holder counts as no blur, and the command fails as it did before
    // one was added.
    holder->SetActive(false);
    EXPECT_FALSE(DebugInterface::SetUIBlur("1", "2"));
}

}  // namespace
}  // namespace ZR
