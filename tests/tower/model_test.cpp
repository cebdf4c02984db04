// The tower's model stage: one stage for every screen, made once even when several screens ask at once, and the
// model of a table row on it, placed, animated and rendered into a texture as high as the screen.

#include <gmock/gmock.h>

#include "assets/asset_manager_updater.h"
#include "engine/animation/animator.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/raw_image.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "support/game/ui_root_fixture.h"
#include "tower/ui/infi_map_char_anim_event.h"
#include "tower/ui/infi_model.h"
#include "tower/ui/qv_game_model_service.h"
#include "tower_fixture.h"
#include "ui/qv_ui_control_info_reg.h"
#include "ui/qv_ui_go_cache_mgr.h"

namespace ZR {
namespace {

using testing_support::AssetKind;

// "@Tag" and "@Cam" refer to the children of those names, so InfiModel starts with its model
// parent and its camera already set. The tests count models as children of Tag.
constexpr auto kStage = R"({"version": 1, "components": {"InfiModel": {"modelTag": "@Tag", "ModelCamera": "@Cam"}},
    "children": [{"name": "Tag", "components": {}}, {"name": "Cam", "components": {"Camera": {}}}]})";
// Walker has an Animator and Stone below has none. That difference alone sends row 2 down the path
// that logs the missing animator and still shows the model.
constexpr auto kAnimated = R"({"version": 1, "components": {"Animator": {}}})";
constexpr auto kStill = R"({"version": 1, "components": {}})";

// Row 1 is complete and gives the placement values the tests read back. Row 2 points at the model
// without an Animator. Row 3 is short on purpose, with one position value and no rotation values,
// to exercise the filling in of missing numbers. The column name ModelLocalPostion must keep this
// spelling, because the expected log text repeats it.
const std::map<std::string, std::string> kTables = {
    {"InfiModel", R"(
        { ID = 1, ModelPath = "Models/Walker", OpenAction = "Open", IdleAction = "Idle",
          ModelLocalPostion = { 1, 2, 3 }, ModelLocalRotation = { 0, 90, 0 }, ModelLocalScale = { 2, 2, 2 } },
        { ID = 2, ModelPath = "Models/Stone", OpenAction = "Open", IdleAction = "Idle",
          ModelLocalPostion = { 0, 0, 0 }, ModelLocalRotation = { 0, 0, 0 }, ModelLocalScale = { 1, 1, 1 } },
        { ID = 3, ModelPath = "Models/Walker", OpenAction = "Open", IdleAction = "Idle",
          ModelLocalPostion = { 5 }, ModelLocalRotation = { }, ModelLocalScale = { 1, 1, 1 } })"},
};

// Supplies a UI root, an archive with one stage and two models, and the model service. Stage and
// models arrive in later frames, so tests wait with StepUntil for a model to appear before they
// look at the stage.
class ModelTest : public TowerFixture {
protected:
    ModelTest() : TowerFixture(kTables) {
        // The first path is the one the service loads when a test leaves blueprintPath alone.
        // "Models/Stone" also doubles as a loadable object that is not a stage.
        ui = testing_support::StartUiRoot(
            {{"tower.dat",
              {{"UI/InfiniteTower/InfiCommonItemBlueprint/Infi3DModel", "ui/Infi3DModel.template.json", kStage,
                AssetKind::SceneNode},
               {"Models/Walker", "models/Walker.template.json", kAnimated, AssetKind::SceneNode},
               {"Models/Stone", "models/Stone.template.json", kStill, AssetKind::SceneNode}}}});
        Spawn<Framework::AssetManagerUpdater>();  // delivers the objects made in the background
    }

    // The picture hangs under the canvas of the UI root, so this works only once the constructor
    // has started that root.
    Ref<engine::RawImage> Image(const char* name) {
        const Ref<SceneObject> go =
            SceneObject::Create(name, ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject());
        go->AddComponent<engine::UiTransform>();
        return go->AddComponent<engine::RawImage>();
    }

    /// Registers the object with the UI object cache, with the picture when one is given, and answers its handle.
    static int32_t Register(const Ref<SceneObject>& go, const Ref<engine::RawImage>& picture) {
        QVClient::RegCtlInfo record{.key = go->Name(), .sourceGo = go};
        if (picture) record.m_comRegInfo = {picture};
        EXPECT_TRUE(QVClient::QVUIGoCacheMgr::Ins()->RegisterNormalLuaUIInfo(
            "UI/Test/" + go->Name(), record, QVClient::E_UICanvasType::Noraml, false, "", 0));
        return go->InstanceId();
    }

    static std::vector<Ref<InfiModel>> Stages() { return SceneObject::FindComponents<InfiModel>(true); }

    /// The models on the stage.
    static int32_t Models(const Ref<InfiModel>& stage) { return stage->modelTag->ChildCount(); }

    Ref<QVClient::QVUIManager> ui;
    // Member initialisers run before the constructor body, so the service is fetched after the
    // tables are set up but before the UI root exists.
    Ref<QVGameModelService> models = QVGameModelService::Instance();
};

TEST_F(ModelTest, RequestsWhileTheStageIsMadeShareOneStageAndAreServedInOrder) {
    const Ref<engine::RawImage> camp = Image("Camp");
    const Ref<engine::RawImage> event = Image("Event");
    models->SetRenderTexture(camp, 2);
    models->SetRenderTexture(event, 1);  // the stage is still on its way
    // Nothing is there in the frame of the request, so the stage list has to be checked before
    // front() is used.
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) > 0; }));
    // The wait above ends at the first model seen, which may still be the one of the earlier
    // request. The extra frames let the replacement finish before the count is checked.
    Step(3);
    ASSERT_EQ(Stages().size(), 1u);
    const Ref<InfiModel> stage = Stages().front();
    ASSERT_TRUE(stage->RenderTarget());
    EXPECT_EQ(camp->GetTexture(), stage->RenderTarget());
    EXPECT_EQ(event->GetTexture(), stage->RenderTarget());
    // The texture is square: both sides take the screen's height, and the width of the screen
    // plays no part.
    EXPECT_EQ(stage->RenderTarget()->Width(), engine::Screen::Height());
    EXPECT_EQ(stage->RenderTarget()->Height(), engine::Screen::Height());
    EXPECT_EQ(stage->ModelCamera->target, stage->RenderTarget());
    ASSERT_EQ(Models(stage), 1);  // the model asked for last; the earlier one is gone
    const Ref<Transform> model = stage->modelTag->Child(0);
    EXPECT_THAT(model->GetSceneObject()->Name(), testing::HasSubstr("Walker"));
    EXPECT_EQ(model->LocalPosition(), engine::Vec3(1, 2, 3));
    EXPECT_EQ(model->LocalScale(), engine::Vec3(2, 2, 2));
    // The angle is read back from a rotation, so it is compared with a small tolerance instead of
    // exactly.
    EXPECT_NEAR(model->LocalEulerAngles().y, 90, 1e-3);
    EXPECT_TRUE(stage->ModelCamera->Enabled());

    models->SetRenderTexture(camp, 2);  // with a stage, at once and on the same stage
    // There is no Step before this check: once a stage exists, the picture gets its texture within
    // the call itself.
    EXPECT_EQ(camp->GetTexture(), stage->RenderTarget());
    Step(3);
    EXPECT_EQ(Stages().size(), 1u);
    // The still model has no animation controller: shown without animation, each time logged.
    EXPECT_EQ(TimesLogged("Infi 3D Model Cannot Get Animator! ModelInfo Id : 2"), 2);
    TakeErrors();
}

TEST_F(ModelTest, TheScriptsShowAModelInTheRawImageOfAHandleAndWithoutOneMakeNoStage) {
    // 4242 was never registered, and the next handle has no picture. Neither may start making a
    // stage, since there would be nothing to show it in.
    QVClient::LuaInterface::UIInterface::InfiSetModel(4242, 1);
    QVClient::LuaInterface::UIInterface::InfiSetModel(Register(Image("Plain")->GetSceneObject(), nullptr), 1);
    Step(5);
    EXPECT_TRUE(Stages().empty());

    const Ref<engine::RawImage> camp = Image("Camp");
    QVClient::LuaInterface::UIInterface::InfiSetModel(Register(camp->GetSceneObject(), camp), 1);
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) > 0; }));
    EXPECT_EQ(camp->GetTexture(), Stages().front()->RenderTarget());
    // Deleting takes the model away and leaves the stage standing, while releasing below removes
    // the stage too.
    QVClient::LuaInterface::UIInterface::InfiDeleteModel();
    Step(2);
    EXPECT_EQ(Models(Stages().front()), 0);
    QVClient::LuaInterface::UIInterface::InfiReleaseModel();
    Step(2);
    EXPECT_TRUE(Stages().empty());
}

TEST_F(ModelTest, ARefusedStageDropsItsRequestsAndTheNextOneStartsAfresh) {
    models->blueprintPath = "UI/Missing";
    models->SetRenderTexture(Image("Camp"), 1);
    Step(3);
    EXPECT_TRUE(Stages().empty());
    TakeErrors();
    // An object that is no stage is not kept either, and its requests go with it.
    models->blueprintPath = "Models/Stone";
    const Ref<engine::RawImage> camp = Image("Camp");
    models->SetRenderTexture(camp, 1);
    // Both requests wait for the same creation, so its failure has to drop both. The picture is
    // left without a texture.
    models->SetRenderTexture(camp, 2);
    Step(5);
    EXPECT_TRUE(Stages().empty());
    EXPECT_TRUE(TakeError("[infi] the model stage Models/Stone has no InfiModel"));
    EXPECT_FALSE(camp->GetTexture());
    models->blueprintPath = "UI/InfiniteTower/InfiCommonItemBlueprint/Infi3DModel";
    const Ref<engine::RawImage> event = Image("Event");
    // A refusal must also end the state of waiting for a stage. If it did not, this request would
    // queue behind a creation that never completes and the wait below would fail.
    models->SetRenderTexture(event, 1);
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) == 1; }));
    EXPECT_EQ(event->GetTexture(), Stages().front()->RenderTarget());
    EXPECT_EQ(Stages().size(), 1u);
}

TEST_F(ModelTest, AStageReleasedOnItsWayIsNotKeptUnlessAskedForAgain) {
    const Ref<engine::RawImage> camp = Image("Camp");
    models->SetRenderTexture(camp, 1);
    // No frame has passed since the request, so the release meets a creation in progress. It
    // cancels the waiting request as well, which is why the picture stays empty.
    models->ReleaseModelCache();  // the tower is left before the stage is there
    Step(5);
    EXPECT_TRUE(Stages().empty());
    EXPECT_FALSE(camp->GetTexture());

    const Ref<engine::RawImage> event = Image("Event");
    models->SetRenderTexture(camp, 1);
    models->ReleaseModelCache();
    // The release has already dropped the request for camp, and asking again does not bring it
    // back: event gets the texture and camp gets none.
    models->SetRenderTexture(event, 2);  // wanted again: the same creation serves it
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) == 1; }));
    Step(3);
    EXPECT_EQ(Stages().size(), 1u);
    EXPECT_EQ(event->GetTexture(), Stages().front()->RenderTarget());
    EXPECT_FALSE(camp->GetTexture());
    TakeErrors();
}

// These calls can come when no stage was ever asked for. They must cope with its absence, and
// SetActive(true) must not make one.
TEST_F(ModelTest, WithoutAStageHidingAndEmptyingDoNothing) {
    models->DeleteHero();
    models->SetActive(true);
    models->ReleaseModelCache();
    Step(2);
    EXPECT_TRUE(Stages().empty());
}

TEST_F(ModelTest, AnEmptiedStageSwitchesItsCameraOffAndReusesItsTextureForTheNextModel) {
    models->SetRenderTexture(Image("Camp"), 1);
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) == 1; }));
    const Ref<InfiModel> stage = Stages().front();
    // Kept from before the emptying, so that the later comparison shows the very same texture
    // object and not merely one of equal size.
    const Ref<engine::RenderTexture> texture = stage->RenderTarget();
    models->DeleteHero();
    Step();
    EXPECT_EQ(Models(stage), 0);
    // With no model left the camera is disabled, and it comes back on with the next model.
    EXPECT_FALSE(stage->ModelCamera->Enabled());

    models->SetActive(false);
    EXPECT_FALSE(stage->GetSceneObject()->IsActive());
    models->SetRenderTexture(Image("Event"), 1);
    // Asking for a model reactivates a hidden stage at once, before any frame passes, so callers
    // need no SetActive(true) of their own.
    EXPECT_TRUE(stage->GetSceneObject()->IsActive());
    ASSERT_TRUE(StepUntil([&] { return Models(stage) == 1; }));
    EXPECT_EQ(stage->RenderTarget(), texture);
    EXPECT_TRUE(stage->ModelCamera->Enabled());

    models->ReleaseModelCache();
    Step(2);
    EXPECT_TRUE(Stages().empty());
}

TEST_F(ModelTest, AnUnknownRowKeepsTheModelAndAShortRowIsLoggedAndFilled) {
    models->SetRenderTexture(Image("Camp"), 1);
    ASSERT_TRUE(StepUntil([&] { return !Stages().empty() && Models(Stages().front()) == 1; }));
    const Ref<InfiModel> stage = Stages().front();
    // SetHero is called on the stage directly, past the service. Row 99 does not exist, and the
    // old model must not be removed before the lookup has succeeded.
    stage->SetHero(99);
    Step(3);
    TakeErrors();  // the table's own lookup failure
    EXPECT_EQ(Models(stage), 1);
    stage->SetHero(3);
    // The old model already makes the count 1, so the wait also looks at the position: x is 1 for
    // row 1 and becomes 5 with row 3.
    ASSERT_TRUE(StepUntil([&] { return Models(stage) == 1 && stage->modelTag->Child(0)->LocalPosition().x == 5; }));
    // Missing numbers become 0, so { 5 } is read as (5, 0, 0). The messages below give the number
    // of values found, 1 and 0.
    EXPECT_EQ(stage->modelTag->Child(0)->LocalPosition(), engine::Vec3(5, 0, 0));
    EXPECT_TRUE(TakeError("model info 3 has 1 values of ModelLocalPostion"));
    EXPECT_TRUE(TakeError("model info 3 has 0 values of ModelLocalRotation"));
}

TEST_F(ModelTest, AFinishingMarkerSwitchesItselfOff) {
    const Ref<SceneObject> go = SceneObject::Create("Finish");
    // The object is inactive while the component is added, so eventType is set before the marker
    // first becomes active. Activating it below then acts on FINISH_CALLBACK.
    go->SetActive(false);
    const Ref<InfiMapCharAnimEvent> marker = go->AddComponent<InfiMapCharAnimEvent>();
    marker->eventType = InfiMapCharAnimEvent::E_INFIMAPANIMEVT::FINISH_CALLBACK;
    go->SetActive(true);
    // SetActive(true) has just returned, yet the object is inactive: the marker switched it off
    // during the activation, after sending the request to the scripts.
    EXPECT_FALSE(go->IsActive());
    EXPECT_THAT(Heard(), testing::HasSubstr("InfiSelectStageRequest(0,0,0,0)"));
}

}  // namespace
}  // namespace ZR
