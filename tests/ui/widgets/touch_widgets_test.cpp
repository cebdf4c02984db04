/*
 * Feeds mouse and finger input to the touch widgets and checks which delegates fire, in what
 * order, and which object a point hits. Delegates append words to one shared story string, and
 * taking the story empties it, so a comparison covers order as well as count. The hit tests
 * instead ask for the objects under a point, topmost first. The click effect tests also need
 * bundles, assets and a settings table in place before the component is added.
 */
#include <memory>
#include <string>

#include "assets/asset_manager.h"
#include "assets/bundles/bundle_assets.h"
#include "core/settings/static_config.h"
#include "engine/input/input_feed.h"
#include "engine/scene/frame.h"
#include "engine/scene/physics/polygon_collider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"
#include "support/game/bundle_data.h"
#include "support/game/table_data.h"
#include "ui/input/input_fixture.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/global_toucher.h"
#include "ui/widgets/image_ray_penetrate.h"
#include "ui/widgets/touch_area.h"
#include "ui/widgets/ui_click_effect.h"
#include "ui/widgets/ui_collider_area.h"
#include "ui/widgets/ui_polygon_image.h"
#include "ui/widgets/virtual_joystick.h"

namespace ZR::Framework {
namespace {

using engine::Vec2;

class TouchWidgetsTest : public QVClient::CustomInput::InputFixture {
protected:
    // The exchange hands back the text and leaves an empty string, so the next check starts
    // afresh.
    std::string TakeStory() { return std::exchange(*story, ""); }

    /// Notes the text in the story whenever the delegate is called.
    template <class... Args>
    auto Note(std::string text) {
        // The lambda copies the pointer and the text, so it holds no reference to the fixture.
        // Args must match the delegate's parameters, and are left empty for a delegate without
        // any.
        return [story = story, text](Args...) { *story += text + " "; };
    }

    // Shared because the delegates keep their own copies: this member is destroyed before the base
    // fixture, whose objects may still hold them.
    std::shared_ptr<std::string> story = std::make_shared<std::string>();
};

TEST_F(TouchWidgetsTest, GlobalToucherTellsPressesFromDrags) {
    const Ref<GlobalToucher> toucher = Spawn<GlobalToucher>();
    toucher->onClickDown += Note("down");
    toucher->onClickUp += Note("up");
    toucher->onBeginDrag += Note("begin");
    toucher->onEndDrag += Note("end");
    // The value is the previous position less the current one, so a move to the right is negative.
    toucher->onDrag += [story = story](Vec3 back) { *story += "drag(" + std::to_string(int(back.x)) + ") "; };

    mouse.MoveTo(Vec2(100, 100));
    mouse.Click(Vec2(100, 100));
    EXPECT_EQ(TakeStory(), "down up ");

    mouse.Press(Vec2(100, 100));
    // The first move starts the drag and reports 0. The second goes from 110 to 130 and reports
    // 110 - 130 = -20. The end of the drag comes after the release has been told.
    mouse.MoveTo(Vec2(110, 100));
    mouse.MoveTo(Vec2(130, 100));
    mouse.Release();
    Step();
    EXPECT_EQ(TakeStory(), "down begin drag(0) drag(-20) up end ");

    // A pointer off the screen is not followed at all.
    mouse.Press(Vec2(130, 100));
    // With x at -1 neither a drag begins nor does lastPos change, so it still holds the place of
    // the press.
    mouse.MoveTo(Vec2(-1, 100));
    EXPECT_EQ(TakeStory(), "down ");
    EXPECT_EQ(toucher->lastPos, Vec3(130, 100, 0));
    mouse.Release();
}

TEST_F(TouchWidgetsTest, TouchAreaHandsOnEachEvent) {
    const Ref<TouchArea> area = AddBeside<TouchArea>(Add<engine::Image>({0, 0, 200, 200}));
    area->onPointerDown += Note<Ref<engine::PointerEvent>>("down");
    area->onPointerUp += Note<Ref<engine::PointerEvent>>("up");
    area->onBeginDrag += Note<Ref<engine::PointerEvent>>("begin");
    area->onDrag += Note<Ref<engine::PointerEvent>>("drag");
    area->onEndDrag += Note<Ref<engine::PointerEvent>>("end");
    area->onPointerClick += Note<Ref<engine::PointerEvent>>("click");
    area->onPointerExit += Note<Ref<engine::PointerEvent>>("exit");
    // The move is long enough to count as a drag, yet a click is still sent, as press and release
    // hit the same object. Lifting the finger also ends its stay over the area, which brings the
    // exit last.
    finger.Press(Vec2(50, 50));
    finger.MoveTo(Vec2(80, 50));
    finger.Release();
    EXPECT_EQ(TakeStory(), "down begin drag up click end exit ");
}

TEST_F(TouchWidgetsTest, JoystickKeepsItsHandleWithinTheRadiusAndCentresItWhenLetGo) {
    // The base spans x 50 to 350 and y 0 to 300, so its middle, where the finger presses, is (200,
    // 150).
    const Ref<engine::Image> base = Add<engine::Image>({50, 0, 300, 300});
    const Ref<VirtualJoystick> stick = AddBeside<VirtualJoystick>(base);
    const Ref<engine::UiTransform> handle = AddRect({0, 0, 40, 40}, base);
    // With both anchors in the middle, an anchored position of zero means the handle is centred,
    // which the check after the release relies on.
    handle->SetAnchors(Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    handle->SetAnchoredPosition(Vec2::Zero());
    stick->SetContent(handle);
    // Unrestricted scrolling leaves the radius as the bound on the handle.
    stick->movement = engine::ScrollMovement::Unrestricted;
    stick->radius = 100;
    std::vector<Vec3> moves;
    stick->onJoystickMove += [&moves](Vec3 direction) { moves.push_back(direction); };
    stick->onJoystickEnd += Note("end");

    finger.Press(Vec2(200, 150));
    // The finger ends 50 to the right of the middle; divided by the radius of 100 this gives 0.5.
    finger.SlideTo(Vec2(250, 150), 4);
    ASSERT_FALSE(moves.empty());
    EXPECT_NEAR(moves.back().x, 0.5f, 1e-4f);
    EXPECT_NEAR(moves.back().y, 0, 1e-4f);
    // The finger is now 200 away, twice the radius, and the direction stays at length 1.
    finger.SlideTo(Vec2(400, 150), 4);
    EXPECT_NEAR(moves.back().x, 1, 1e-4f);
    EXPECT_EQ(stick->moveDir, moves.back());
    finger.Release();
    EXPECT_EQ(TakeStory(), "end ");
    EXPECT_EQ(handle->AnchoredPosition(), Vec2::Zero()) << "let go, the handle is back in the middle";
    EXPECT_EQ(stick->moveDir, Vec3::Zero());

    EXPECT_EQ((VirtualJoystick::POINT{3, -4}).ToString(), "X:3, Y:-4");

    // The desktop's variant keeps the handle on the rim, turned towards the pointer.
    handle->SetAnchoredPosition(Vec2(0, 30));
    const Ref<engine::PointerEvent> pointer = Make<engine::PointerEvent>(eventSystem);
    // The pointer is 200 straight above the middle, so the direction is (0, 1), a unit vector
    // whatever the distance.
    pointer->position = Vec2(200, 350);
    const Vec3 direction = stick->GetDirSteam(pointer);
    EXPECT_NEAR(direction.x, 0, 1e-4f);
    EXPECT_NEAR(direction.y, 1, 1e-4f);
    // The pointer is now to the right of the middle. The handle's own up axis has to turn to the
    // right, so it is the rotation that is checked and not the result.
    pointer->position = Vec2(300, 150);
    stick->GetDirSteam(pointer);
    const Vec3 up = handle->GetTransform()->Rotation() * Vec3::Up();
    EXPECT_NEAR(up.x, 1, 1e-4f);
    EXPECT_NEAR(up.y, 0, 1e-4f);
}

TEST_F(TouchWidgetsTest, PenetratingImageLetsTouchesThroughItsTargets) {
    const Ref<engine::Image> button = Add<engine::Image>({100, 100, 50, 50});
    // The cover is added after the button and lies over it, so it takes the touch unless a target
    // lets it through.
    const Ref<ImageRayPenetrate> cover = Add<ImageRayPenetrate>({0, 0, 400, 300});
    const Ref<engine::UiTransform> hole = AddRect({90, 90, 70, 70});
    // The null entry comes first to show that it is skipped and the target behind it still counts.
    // The hole spans 90 to 160 both ways and so contains (125, 125), but not (300, 250).
    cover->ClipTargets = {nullptr, hole};

    EXPECT_EQ(ObjectsAt({125, 125}).front(), button->GetSceneObject());
    EXPECT_EQ(ObjectsAt({300, 250}).front(), cover->GetSceneObject());
    cover->EnablePenetrate(false);
    EXPECT_EQ(ObjectsAt({125, 125}).front(), cover->GetSceneObject());
    cover->EnablePenetrate(true);
    // An inactive target opens no hole, even with penetration switched on.
    hole->GetSceneObject()->SetActive(false);
    EXPECT_EQ(ObjectsAt({125, 125}).front(), cover->GetSceneObject());
}

TEST_F(TouchWidgetsTest, PolygonImageTakesTouchesInsideItsOutlineOnly) {
    // Without a collider this kind of image takes no touch at all, not even at its middle, (250,
    // 50).
    const Ref<UIPolygonImage> bare = Add<UIPolygonImage>({200, 0, 100, 100});
    const Ref<UIPolygonImage> shaped = Add<UIPolygonImage>({0, 0, 100, 100});
    const Ref<engine::PolygonCollider> outline = AddBeside<engine::PolygonCollider>(shaped);
    // A triangle over the lower left half, in the object's own units from its middle.
    outline->points = {{-50, -50}, {50, -50}, {-50, 50}};
    // After a frame the image has found the collider beside it without being told. Measured from
    // the middle, (20, 20) is (-30, -30) and inside the triangle, while (80, 80) is (30, 30),
    // beyond its slanted side.
    Step();
    EXPECT_EQ(shaped->polyCollider, outline);
    EXPECT_EQ(ObjectsAt({20, 20}).size(), 1u);
    EXPECT_TRUE(ObjectsAt({80, 80}).empty());
    EXPECT_TRUE(ObjectsAt({250, 50}).empty());
    // The variable is not read, as the object only has to be in the scene; the cast keeps the
    // compiler from warning about it.
    static_cast<void>(bare);
}

TEST_F(TouchWidgetsTest, ColliderAreaTakesItsWholeRectangleOrOnlyItsOutline) {
    const Ref<QVClient::UIColliderArea> plain = Add<QVClient::UIColliderArea>({200, 0, 100, 100});
    const Ref<QVClient::UIColliderArea> shaped = Add<QVClient::UIColliderArea>({0, 0, 100, 100});
    const Ref<engine::PolygonCollider> outline = AddBeside<engine::PolygonCollider>(shaped);
    outline->points = {{-50, -50}, {50, -50}, {-50, 50}};
    Step();
    // This point lies as far from its middle as (80, 80) does from the other area's, but without a
    // collider the whole rectangle counts.
    EXPECT_EQ(ObjectsAt({280, 80}).front(), plain->GetSceneObject());
    EXPECT_EQ(ObjectsAt({20, 20}).front(), shaped->GetSceneObject());
    EXPECT_TRUE(ObjectsAt({80, 80}).empty());
    // A disabled outline does not bring the whole rectangle back: the area then takes nothing.
    outline->SetEnabled(false);
    EXPECT_TRUE(ObjectsAt({20, 20}).empty());
}

// Sets up two effect templates, one with a particle system and one without, and lets the table
// setting choose which of them the component loads.
class ClickEffectTest : public TouchWidgetsTest {
protected:
    explicit ClickEffectTest(std::string_view setting = "Fx/Click") {
        testing_support::InstallBundles({{"fx.dat",
                                          {{"Fx/Click", "Fx/Click.template.json", kEffect},
                                           {"Fx/Plain", "Fx/Plain.template.json", R"({"children": [{}]})"}}}});
        // The switch is set and the bundle list loaded before the asset manager starts, so that
        // assets are found in the bundle just installed.
        StaticConfig::RUN_VIA_BUNDLES = true;
        BundleAssets::LoadBundleList(false);
        AssetManager::Initialize();
        // The setting is pasted into quoted table text, so it must not contain a quotation mark
        // itself.
        testing_support::InstallTables(
            {{"GlobalDefines", "{ Key = \"ClickOutEffect\", Value = \"" + std::string(setting) + "\" }"}});
        testing_support::LoadTables();
    }

    Ref<UIClickEffect> Effect() {
        const Ref<UIClickEffect> effect = AddBeside<UIClickEffect>(canvas);
        // One frame lets the component load its effect and connect to the toucher before a test
        // looks at it.
        Step();
        return effect;
    }

    // The half second given here is what the component must report as its duration.
    static constexpr auto kEffect =
        R"({"children": [{"name": "SceneNode", "components": {"ParticleSystem": {"duration": 0.5}}}]})";
};

TEST_F(ClickEffectTest, TapsReuseAtMostThreeInstances) {
    const Ref<UIClickEffect> effect = Effect();
    ASSERT_TRUE(effect->globalToucher);
    EXPECT_EQ(QVClient::QVUIManager::Ins()->GlobalToucher(), effect->globalToucher);
    EXPECT_EQ(effect->duration, 0.5f);

    // The taps land at x 100, 150 and 200 while earlier effects are still playing, so each needs
    // an instance of its own.
    for (int tap = 0; tap < 3; ++tap) finger.Click(Vec2(100 + 50 * tap, 100));
    ASSERT_EQ(effect->curEffectObjs.size(), 3u);
    for (const auto& entry : effect->curEffectObjs) EXPECT_TRUE(entry->isAutoDestroy);
    const Ref<SceneObject> third = effect->curEffectObjs[2]->effectObj;
    EXPECT_NEAR(third->GetTransform()->Position().x, 200, 1e-3f);

    // The fourth tap takes the entry released last, which has waited least.
    finger.Click(Vec2(300, 200));
    EXPECT_EQ(effect->curEffectObj, third);
    EXPECT_EQ(effect->curEffectObjs.size(), 3u);
    EXPECT_TRUE(third->IsActive());

    // Past the half second the instances are hidden and their time is reset, but they stay in the
    // list for reuse.
    StepSeconds(0.6);
    for (const auto& entry : effect->curEffectObjs) {
        EXPECT_FALSE(entry->effectObj->IsActive());
        EXPECT_EQ(entry->passTime, 0);
    }
    // With all equal, the last entry is taken.
    finger.Click(Vec2(50, 50));
    EXPECT_EQ(effect->curEffectObj, effect->curEffectObjs[2]->effectObj);
}

TEST_F(ClickEffectTest, TheEffectFollowsADrag) {
    const Ref<UIClickEffect> effect = Effect();
    finger.Press(Vec2(100, 100));
    // The effect ends where the finger does, at x 200. The drag flag is only checked as cleared
    // one frame after the release.
    finger.SlideTo(Vec2(200, 150), 4);
    EXPECT_TRUE(effect->isDrag);
    EXPECT_NEAR(effect->curEffectObj->GetTransform()->Position().x, 200, 1e-3f);
    finger.Release();
    Step();
    EXPECT_FALSE(effect->isDrag);
}

class PlainEffectTest : public ClickEffectTest {
protected:
    // Hands the other template's path to the base, since the test framework needs a fixture it can
    // build without arguments.
    PlainEffectTest() : ClickEffectTest("Fx/Plain") {}
};

TEST_F(PlainEffectTest, AnEffectWithoutItsParticlesLeavesTheComponentInert) {
    const Ref<UIClickEffect> effect = Effect();
    // The error names the asset. As no toucher was connected, the tap below creates no instance.
    EXPECT_TRUE(TakeError("Fx/Plain"));
    EXPECT_FALSE(effect->globalToucher);
    finger.Click(Vec2(100, 100));
    EXPECT_TRUE(effect->curEffectObjs.empty());
}

}  // namespace
}  // namespace ZR::Framework
