/*
 * Checks the widgets that present things to the player: a blending list, a draggable model, greyed
 * graphics, links and the film window. Most tests build widgets in code under the root canvas and
 * either call handlers directly or use the simulated mouse. The film tests load a window template
 * from a packed bundle instead, with a short generated video as content. Their window must be
 * registered and its video written before Show is called, and closing is observed through the
 * callbacks and through references that turn false.
 */
#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "binding/lua_vm.h"
#include "core/app/zr_root.h"
#include "core/settings/game_local_data_manager.h"
#include "engine/io/data_folders.h"
#include "engine/io/file.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/events/ui_event.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "engine/video/video_display.h"
#include "support/engine/fake_platform.h"
#include "support/engine/math_checks.h"
#include "support/engine/media_files.h"
#include "support/game/ui_root_fixture.h"
#include "ui/widgets/link_openers.h"
#include "ui/widgets/ui_lerp_list.h"
#include "ui/widgets/ui_material_change.h"
#include "ui/widgets/ui_model_rotate.h"
#include "ui/windows/ui_controller_manager.h"
#include "ui/windows/ui_mov_player.h"

namespace ZR::Framework {
namespace {

using QVClient::E_UICanvasType;
using testing::ElementsAre;
using testing_support::IsNear;

// The "@" entries refer to the named child nodes. The player node starts inactive although it
// opens automatically, so nothing is opened until the window has chosen a location and switches
// the node on.
constexpr auto kMovPlayer = R"({
    "components": {"UiTransform": {"sizeDelta": [400, 300]}, "UIMovPlayer": {"quitBtn": "@Quit", "displayUGUI": "@Screen"}},
    "children": [
        {"name": "Screen", "components": {"UiTransform": {}, "VideoDisplay": {"player": "@Player"}}, "children": [
            {"name": "Player", "active": false, "components": {"VideoPlayer": {"openAutomatically": true}}}]},
        {"name": "Quit", "components": {"UiTransform": {"sizeDelta": [80, 40]}, "Image": {}, "Button": {}}}
    ]})";

/// A second of red, with no sound.
std::string SampleVideo(const std::string& folder) {
    // Made once per process, since encoding is slow. Only the first call's folder is used; later
    // calls return the same bytes whatever folder they pass.
    static const std::string video = [&] {
        testing_support::MakeMediaFile(folder + "/mov.mp4",
                                       "-f lavfi -i 'color=red:s=32x32:r=16:d=1' -pix_fmt yuv420p");
        return engine::File::ReadText(folder + "/mov.mp4");
    }();
    return video;
}

// Starts the UI root with one bundle that holds the film window's template, and offers helpers for
// building widgets and pointer events by hand.
class PresentationWidgetsTest : public testing_support::UiRootFixture {
protected:
    PresentationWidgetsTest()
        : UiRootFixture({{"ui.dat", {{"UI2/Common/MovPlayer", "ui/MovPlayer.template.json", kMovPlayer}}}}) {
        // Hidden windows are destroyed through the root's behaviour.
        ZRRoot::Instance()->zrRootBehaviour = ZRRoot::Instance()->goRoot->AddComponent<ZRRoot::ZRRootBehaviour>();
    }

    Ref<SceneObject> Widget(std::string name, Ref<SceneObject> parent = nullptr) {
        // Without a parent the widget goes onto a root canvas, where it is drawn and can be hit by
        // the mouse.
        const Ref<SceneObject> made = SceneObject::Create(
            std::move(name), parent ? parent : ui->GetRootCanvas(E_UICanvasType::Noraml)->GetSceneObject());
        made->AddComponent<engine::UiTransform>();
        return made;
    }

    static Ref<engine::PointerEvent> PointerAt(Vec2 position, Vec2 delta = {}) {
        const Ref<engine::PointerEvent> event = Make<engine::PointerEvent>();
        event->position = position;
        event->delta = delta;
        return event;
    }

    /// Five items, 100 apart, each a little larger than the last.
    Ref<UILerpList> FiveItems() {
        const Ref<SceneObject> list = Widget("List");
        for (int i = 0; i < 5; ++i) {
            // Item i stands at x = 100 * i with scale 1 + 0.1 * i, so a blended pose shows in both
            // position and scale which keys it came from.
            const Ref<Transform> item = Widget("Item" + std::to_string(i), list)->GetTransform();
            item->SetLocalPosition({100.f * i, 0, 0});
            item->SetLocalScale(Vec3::One() * (1 + 0.1f * i));
        }
        // Added last, because the list takes its key poses from the children it finds. The step
        // lets it do so before a test moves anything.
        const Ref<UILerpList> lerp = list->AddComponent<UILerpList>();
        Step();
        return lerp;
    }

    float ItemX(const Ref<UILerpList>& list, int index) const {
        return list->GetTransform()->Child(index)->LocalPosition().x;
    }
};

TEST_F(PresentationWidgetsTest, AListBlendsBetweenTheKeyPosesOfItsOffset) {
    const Ref<UILerpList> list = FiveItems();
    ASSERT_EQ(list->keys.size(), 5u);
    // Item i is shown at key i + delta. Item 2 lands at 0.7, between keys 0 and 1, so its x is 70.
    // Item 0 falls before the first key, where the poses go on at 10 apart.
    list->delta = {-1.3f, 0};
    list->UpdatePos();
    EXPECT_NEAR(ItemX(list, 0), -13, 1e-4f);  // 30 % from 10 left of key 0 towards 20 left of it
    EXPECT_NEAR(ItemX(list, 2), 100 - 30, 1e-4f);
    // Looping wraps the position round the five keys: -1.3 becomes 3.7, which is 370.
    list->Loop = true;
    list->UpdatePos();
    EXPECT_NEAR(ItemX(list, 0), 400 - 30, 1e-4f);  // from key 4 towards key 3

    list->Loop = false;
    // Item 0 lands exactly on key 2. Item 4 would need key 6, two places past the last, so it goes
    // 2 * 10 beyond 400.
    list->delta = {2, 0};
    list->UpdatePos();
    EXPECT_NEAR(ItemX(list, 0), 200, 1e-4f);
    EXPECT_NEAR(ItemX(list, 4), 420, 1e-4f);
    EXPECT_TRUE(IsNear(list->GetTransform()->Child(0)->LocalScale(), Vec3::One() * 1.2f));

    // A pressed drag gathers speed up to the limit; released, the list coasts to rest.
    list->delta = {};
    list->OnPress(true);
    // 600 pixels move the offset by 6 keys in full, while the speed stops at its limit of 5.
    list->OnDragList({600, 0});
    EXPECT_FLOAT_EQ(list->speed.x, 5);
    EXPECT_FLOAT_EQ(list->delta.x, 6);
    list->OnPress(false);
    StepSeconds(10);
    EXPECT_NEAR(list->speed.x, 0, 1e-3f);
    EXPECT_GT(list->delta.x, 6);
    // Pressing stops whatever motion is left, exactly and not gradually.
    list->OnPress(true);
    EXPECT_EQ(list->speed, Vec2{});

    // An empty list answers with an empty pose.
    float t = 0;
    // Even without keys the fraction is still written: -3.5 lies halfway between two whole
    // positions.
    list->keys.clear();
    EXPECT_EQ(list->GetKeyInfo(-3.5f, 2, t).pos, Vec3{});
    EXPECT_FLOAT_EQ(t, 0.5f);
}

TEST_F(PresentationWidgetsTest, AListIsPressedAndDraggedThroughItsInput) {
    const Ref<UILerpList> list = FiveItems();
    const Ref<SceneObject> pad = Widget("Pad");
    pad->GetComponent<engine::UiTransform>()->SetSizeDelta({400, 200});
    // The pad is a separate object from the list, so it needs an area of its own for the pointer
    // to hit.
    pad->AddComponent<engine::HitArea>();
    pad->AddComponent<UILerpListInput>()->uiLerpList = list;
    Step();
    const testing_support::ScreenSpot centre(pad);
    mouse.Press(centre);
    EXPECT_TRUE(list->press);
    // Only the sign is checked, as part of the movement is used up in starting the drag.
    mouse.SlideTo(centre.position + Vec2{-100, 0}, 4);
    EXPECT_LT(list->delta.x, 0);
    mouse.Release();
    EXPECT_FALSE(list->press);
}

TEST_F(PresentationWidgetsTest, AModelTurnsWhileDraggedAndBackAfterwards) {
    const Ref<Transform> model = SceneObject::Create("Model")->GetTransform();
    model->SetLocalRotation(Quat::FromEuler(0, 10, 0));
    const Ref<UIModelRotate> rotate = Widget("Stage")->AddComponent<UIModelRotate>();
    rotate->SetTarget(model);
    // The speed divides the distance: 60 pixels to the right turn the model by -30 degrees, from
    // 10 to -20.
    rotate->speed = 2;
    rotate->OnBeginDrag(PointerAt({100, 50}));
    rotate->OnDrag(PointerAt({160, 50}));
    EXPECT_TRUE(IsNear(model->LocalRotation(), Quat::FromEuler(0, 10 - 30, 0)));
    rotate->OnEndDrag(PointerAt({160, 50}));
    EXPECT_TRUE(rotate->isBack);
    rotate->OnBeginDrag(PointerAt({0, 0}));  // deaf while turning back
    rotate->OnDrag(PointerAt({300, 0}));
    // Long enough for the return to finish. Had the ignored drag been taken, the model would not
    // end at its starting 10 degrees.
    StepSeconds(1.2);
    EXPECT_FALSE(rotate->isBack);
    EXPECT_TRUE(IsNear(model->LocalRotation(), Quat::FromEuler(0, 10, 0), 0.1f));

    rotate->direction = UIModelRotate::RotateDirection::Vertical;
    rotate->OnBeginDrag(PointerAt({0, 0}));
    // In vertical mode this drag leaves the model as it was, including the 50 pixels sideways, yet
    // letting go still begins a return.
    rotate->OnDrag(PointerAt({50, 80}));
    EXPECT_TRUE(IsNear(model->LocalRotation(), Quat::FromEuler(0, 10, 0), 0.1f));
    rotate->OnEndDrag(PointerAt({50, 80}));
    EXPECT_TRUE(rotate->isBack);

    const Ref<UIModelRotate> idle = Widget("Idle")->AddComponent<UIModelRotate>();
    // A component that is not meant to rotate switches itself off within its first frame.
    idle->needRotate = false;
    Step();
    EXPECT_FALSE(idle->Enabled());
}

TEST_F(PresentationWidgetsTest, GreyingSwitchesMaterialsAndLabelColours) {
    const Ref<engine::Image> icon = Widget("Icon")->AddComponent<engine::Image>();
    const Ref<engine::Material> defaultMaterial = icon->GetMaterial();
    icon->SetMaterial(defaultMaterial->Copy());  // a custom one, which restoring does not bring back
    const Ref<engine::Label> name = Widget("Name")->AddComponent<engine::Label>();
    name->SetColor(Color{1, 0, 0, 1});
    const Ref<SceneObject> holder = Widget("Holder");
    // Kept off until every field is set, because the component records the label colours when it
    // first comes alive.
    holder->SetActive(false);
    const Ref<UIMaterialChange> grey = holder->AddComponent<UIMaterialChange>();
    // The empty entry has to be skipped.
    grey->changeList = {icon, nullptr};
    grey->textList = {name};
    grey->gmat = defaultMaterial->Copy();
    grey->grayColor = Color{0.5f, 0.5f, 0.5f, 1};
    holder->SetActive(true);
    // Changed after the recording, so the later restore to red shows that the colour is not read
    // at the moment of greying.
    name->SetColor(Color{0, 1, 0, 1});

    grey->Change(true);
    EXPECT_EQ(icon->GetMaterial(), grey->gmat);
    grey->Change(false);
    EXPECT_EQ(icon->GetMaterial(), defaultMaterial);
    grey->ChangeTMPGray(true);
    EXPECT_EQ(name->GetColor(), grey->grayColor);
    grey->ChangeTMPGray(false);
    EXPECT_EQ(name->GetColor(), (Color{1, 0, 0, 1}));  // the colour of its creation

    grey->Change(grey->gmat);
    // Destroying the holder while the icon is grey must give the material back, or the icon would
    // stay grey for good.
    holder->Destroy();
    Step();
    EXPECT_EQ(icon->GetMaterial(), defaultMaterial);

    // Written each frame into the material the graphic uses.
    const Ref<SceneObject> glow = Widget("Glow");
    const Ref<engine::Image> image = glow->AddComponent<engine::Image>();
    // A copy, so that the animated colour and offset are not written into the default material
    // shared with other graphics.
    image->SetMaterial(defaultMaterial->Copy());
    const Ref<MatAnim> anim = glow->AddComponent<MatAnim>();
    anim->useColor = true;
    anim->color = Color{0, 0, 1, 1};
    anim->useMainTexOffset = true;
    anim->mainTextureOffset = {0.25f, 0};
    Step();
    EXPECT_EQ(image->GetMaterial()->GetColor("_Color"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(image->GetMaterial()->GetTextureOffset("_MainTex"), (Vec2{0.25f, 0}));
}

TEST_F(PresentationWidgetsTest, LinksOpenWhatTheyName) {
    // Stands in for the device, so addresses are recorded and no browser is opened.
    const auto device = testing_support::RecordingDevice::Install();
    const Ref<SceneObject> loose = Widget("Loose");
    // There is no button beside it to listen to, which is reported as an error. Taking the error
    // here keeps it from counting as an unexpected one.
    loose->AddComponent<OpenUrl>();
    Step();
    EXPECT_TRUE(TakeError("can not find button!!!"));

    const Ref<SceneObject> site = Widget("Site");
    site->GetComponent<engine::UiTransform>()->SetSizeDelta({100, 40});
    site->AddComponent<engine::Image>();
    site->AddComponent<engine::Button>();
    site->AddComponent<OpenUrl>()->url = "https://example.org/news";
    Step();
    mouse.Click(site);
    EXPECT_THAT(device->openedUrls, ElementsAre("https://example.org/news"));

    const Ref<SceneObject> rules = Widget("Rules");
    rules->GetComponent<engine::UiTransform>()->SetSizeDelta({40, 20});
    const Ref<engine::Label> label = rules->AddComponent<engine::Label>();
    label->SetText(R"(<link="https://example.org/rules?a=1&b=2">Rules</link>)");
    rules->AddComponent<LinkOpener>();
    Step();
    rules->GetComponent<LinkOpener>()->OnPointerClick(PointerAt({0, 0}));  // no link there
    EXPECT_EQ(device->openedUrls.size(), 1u);
    // The link areas must exist before the click, otherwise a miss would look like a fault in the
    // opener.
    ASSERT_FALSE(label->Links().empty());
    mouse.Click(rules);
    EXPECT_THAT(device->openedUrls, ElementsAre("https://example.org/news", "https://example.org/rules?a=1&b=2"));
}

TEST_F(PresentationWidgetsTest, TheVideoWindowPlaysTheDownloadedCopyFirstAndClosesAtTheEnd) {
    UIControllerManager::Instance()->RegisterUI("MovPlayer", "UI2/Common/MovPlayer");
    engine::File::Write(engine::DataFolders::PackagedRaw() + "/Video/Op.mp4", SampleVideo(TempFolder()));
    int32_t finished = 0;
    // The second argument says whether the film may be quit; with false the quit button is hidden.
    // The two callbacks are for reaching the end and for quitting.
    UIMovPlayer::Show("Video/Op.mp4", false, [&finished] { ++finished; }, nullptr);
    const Ref<UIMovPlayer> window =
        engine::Cast<UIMovPlayer>(UIControllerManager::Instance()->Find("MovPlayer")->uicontroller);
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->quitBtn->GetSceneObject()->IsActive());
    const Ref<engine::VideoPlayer> player = window->displayUGUI->player;
    // With no copy in the writable folder, the packaged one is played.
    EXPECT_EQ(player->location, engine::VideoLocation::Packaged);
    EXPECT_TRUE(player->GetSceneObject()->IsActive());
    Settle();
    StepSeconds(0.3);
    EXPECT_TRUE(UIMovPlayer::GetFrameTexture());
    // Together with the earlier wait this passes the end of the one-second film. The end must be
    // reported once only, and the window and its frame texture go with it.
    StepSeconds(1.5);
    EXPECT_EQ(finished, 1);
    Step(2);
    EXPECT_FALSE(window);
    EXPECT_FALSE(UIMovPlayer::GetFrameTexture());

    // A copy in the writable folder wins; quitting warns once, then closes at once.
    engine::File::Write(engine::DataFolders::Persistent() + "/Video/Op.mp4", SampleVideo(TempFolder()));
    int32_t quits = 0;
    UIMovPlayer::Show("Video/Op.mp4", true, nullptr, [&quits] { ++quits; });
    const Ref<UIMovPlayer> second =
        engine::Cast<UIMovPlayer>(UIControllerManager::Instance()->Find("MovPlayer")->uicontroller);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->displayUGUI->player->location, engine::VideoLocation::Persistent);
    Step();
    // The first click only leaves the warned mark in the local data; the mark is what lets the
    // second click close the window.
    mouse.Click(second->quitBtn);
    Step(2);
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(GameLocalDataManager::GetInt(UIMovPlayer::kSkipWarnedKey, 0), 1);
    mouse.Click(second->quitBtn);
    Step(2);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(second);
}

TEST_F(PresentationWidgetsTest, TheFirstQuitOfAFilmAsksFirstAndClosesOnYes) {
    UIControllerManager::Instance()->RegisterUI("MovPlayer", "UI2/Common/MovPlayer");
    engine::File::Write(engine::DataFolders::PackagedRaw() + "/Video/Op.mp4", SampleVideo(TempFolder()));
    // The scripts draw the box; here a script stands in for them and keeps its callbacks.
    const Ref<binding::LuaVm> vm = Make<binding::LuaVm>();
    // Replaces the confirm box before the first click can ask for it. The arguments are kept as
    // script globals, so the test can read them and answer later.
    vm->Run(R"(Host.Replace(QVClient.LuaInterface.UIInterface, "ShowConfirmBox", function(title, text, yes, no)
        asked, onYes, onNo = true, yes, no
    end))");
    int32_t quits = 0;
    UIMovPlayer::Show("Video/Op.mp4", true, nullptr, [&quits] { ++quits; });
    const Ref<UIMovPlayer> window =
        engine::Cast<UIMovPlayer>(UIControllerManager::Instance()->Find("MovPlayer")->uicontroller);
    ASSERT_TRUE(window);
    Step();
    mouse.Click(window->quitBtn);
    Step(2);
    EXPECT_TRUE(vm->Get<bool>("asked"));
    // Refusing needs no action, so no callback is passed for it and the film just carries on.
    EXPECT_TRUE(vm->Run("return onNo").at(0).IsNil());
    EXPECT_EQ(quits, 0);
    vm->Run("onYes()");
    Step(2);
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(window);
}

}  // namespace
}  // namespace ZR::Framework
