// The tower's map panel and its nodes: a layout drawn afresh at every showing, a node per occupied slot (choosable
// only in the next row), the hero avatar on the start platform, the selection walk to a chosen node and the
// difficulty notice; and an avatar that arrives after its showing is over.

#include <gmock/gmock.h>

#include "assets/asset_manager_updater.h"
#include "assets/sound/qv_audio_mgr.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "core/app/scene_loading/scene_procedures.h"
#include "engine/animation/animator.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/os/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "protocol/records/tower_run.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_char_service.h"
#include "tower/infi_map_show_service.h"
#include "tower/infi_stage_service.h"
#include "tower/ui/infi_map_item_new.h"
#include "tower/ui/ui_panel_infi_map.h"
#include "tower_fixture.h"
#include "ui/widgets/effects/simple_effects.h"

namespace ZR {
namespace {

using Protocol::EInfiStageType;
using testing_support::AssetKind;

constexpr auto kAvatar = R"({"version": 1, "components": {}})";
// Two start cameras with different lenses, 30 and 50, stand on either side of one that is not a
// start camera. The camera tests can thus tell which one was picked. The director does not play by
// itself, so the tests decide when the walk's steps happen.
constexpr auto kSequence = R"({"version": 1, "components": {"Director": {"playAutomatically": false}},
    "children": [{"name": "StartNear", "components": {"VirtualCamera": {"lens": {"fieldOfView": 30}}}},
                 {"name": "Wide", "components": {"VirtualCamera": {}}},
                 {"name": "StartFar", "components": {"VirtualCamera": {"lens": {"fieldOfView": 50}}}}]})";

// The rows link up: hero 4 has BattleShowIndex 40, and unit 40 has the builder path "Hero/Fen". In
// the path rows, 10 and 30 share a difficulty while 20 differs, which gives one pair of levels
// with a notice and one without.
const std::map<std::string, std::string> kTables = {
    {"Strings", R"({ ID = 2074, Text = "Difficulty {0} ahead" })"},
    {"Heroes", R"({ ID = 4, Name = "Fen", BattleShowIndex = 40 })"},
    {"BattleUnit", R"({ ID = 40, BuilderPath = "Hero/Fen" })"},
    {"InfiMapShow", R"(
        { ID = "NORMAL", IconPath = "Icons/Fight", TitleName = "Fight" },
        { ID = "BOSS", IconPath = "Icons/Boss", TitleName = "Guardian" },
        { ID = "SHOP", IconPath = "Icons/Shop", TitleName = "Shop" })"},
    {"InfiPathWeight", R"(
        { ID = 10, Difficulty = "Simple" }, { ID = 20, Difficulty = "Mid" }, { ID = 30, Difficulty = "Simple" },
        { ID = 40, Difficulty = "Special" })"},
};

// The next levels are given by index, not by position in the map's list. An empty list means that
// nothing follows.
Ref<Protocol::InfiSingleStage> Stage(int32_t index, int32_t floor, EInfiStageType type, int32_t path,
                                     std::vector<int32_t> next = {}) {
    const auto stage = Make<Protocol::InfiSingleStage>();
    stage->index = index;
    stage->floor = floor;
    stage->type = type;
    stage->pathId = path;
    for (const int32_t id : next) stage->nextStages->push_back(id);
    return stage;
}

class MapPanelTest : public TowerFixture {
protected:
    /// A screen size, when given, is set before the UI chooses its scaling rule.
    explicit MapPanelTest(int32_t width = 0, int32_t height = 0) : TowerFixture(kTables) {
        // Zero leaves the screen size as it is.
        if (width > 0) engine::Screen::SetResolution(width, height, false);
        ui = testing_support::StartUiRoot(
            {{"tower.dat",
              {{"Heroes/Little/Fen", "heroes/Fen.template.json", kAvatar, AssetKind::SceneNode},
               {"Infi/Select", "infi/Select.template.json", kSequence, AssetKind::SceneNode}}}});
        Spawn<Framework::AssetManagerUpdater>();
        QVClient::QVAudioMgr::Ins()->Init();
        // The last link from hero to avatar: this file maps the builder path "Hero/Fen" to the
        // asset "Heroes/Little/Fen" registered above.
        const std::string_view index = R"({"resInfos": [{"builderPath": "Hero/Fen",
                                                         "littleHeroBlueprint": "Heroes/Little/Fen"}]})";
        testing_support::InstallDataFile(
            "Table/CardBuilderRes.json",
            engine::ByteView(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
        EXPECT_TRUE(QVClient::QVCardBuilderResInfos::Ins()->LoadJson());
        // The map takes its hero from the scripts' run table, so this must be set before a test
        // opens the panel.
        Lua("run.hero = 4");

        // Templates hang under their own root, apart from the panel and the drawn layout, so
        // searching the layout for nodes cannot turn up a template.
        templates = SceneObject::Create("Templates");
        // Two layouts are the fewest with which a redraw can avoid repeating the last one.
        for (const char* name : {"A", "B"}) layouts.push_back(Layout(name));
        // Templates are stored by level type less one: type 1 is at position 0, and the shop, type
        // 5, at position 4.
        for (int32_t type = 1; type <= 7; ++type) items.push_back(Item(type));
        const Ref<SceneObject> root =
            SceneObject::Create("Map", ui->GetRootCanvas(QVClient::E_UICanvasType::Noraml)->GetSceneObject());
        root->AddComponent<engine::UiTransform>();
        // Kept inactive until the label, the path and the blueprints are set, so the panel does
        // not wake up half filled.
        root->SetActive(false);
        panel = root->AddComponent<UIPanelInfiMap>();
        const Ref<SceneObject> counter = SceneObject::Create("Floor", root);
        counter->AddComponent<engine::UiTransform>();
        panel->CurLevel = counter->AddComponent<engine::Label>();
        panel->CharAssetPath = "Infi/Select";
        panel->LevelLayoutBlueprint = layouts;
        panel->LevelItemBlueprint = items;
        root->SetActive(true);
        Step();
        Heard();
    }

    /// A layout with its nine platforms, each with "LookAt", and "Boss" on slot 2.
    Ref<SceneObject> Layout(const char* name) {
        const Ref<SceneObject> layout = SceneObject::Create(name, templates);
        for (int32_t slot = 0; slot < 9; ++slot) {
            const Ref<SceneObject> platform = SceneObject::Create("Platform" + std::to_string(slot), layout);
            // The slot number is the x position, so the platforms stand apart and a wrong slot
            // would show in a position check.
            platform->GetTransform()->SetLocalPosition({static_cast<float>(slot), 0, 0});
            SceneObject::Create("LookAt", platform);
            // Slot 2 alone has this child, under which a boss node is expected to hang.
            if (slot == 2) SceneObject::Create("Boss", platform);
        }
        return layout;
    }

    /// A node template of one level kind, with its title in a frame and its collider.
    Ref<SceneObject> Item(int32_t type) {
        const Ref<SceneObject> item = SceneObject::Create("Item" + std::to_string(type), templates);
        const Ref<InfiMapItemNew> node = item->AddComponent<InfiMapItemNew>();
        node->reactCol = item->AddComponent<engine::BoxCollider>();
        // The frame is what goes on and off with the node's title, so Choosable() looks at the
        // title's parent.
        const Ref<SceneObject> frame = SceneObject::Create("Frame", item);
        const Ref<SceneObject> title = SceneObject::Create("Title", frame);
        title->AddComponent<engine::UiTransform>();
        node->textCom = title->AddComponent<engine::Label>();
        return item;
    }

    /// Current level 1 on floor 2 of 3; shop 2 and boss 3 next, a fight 4 after them.
    void SyncMap() {
        const auto map = Make<Protocol::InfiStageInfo>();
        map->totalFloor = 3;
        // Levels 2 and 3 are named as next and so can be chosen; level 4 is in the map but not in
        // this list. Path 10 is "Simple" and the first next level has path 20, "Mid", which sets
        // off the difficulty notice.
        map->curStage = Stage(1, 2, EInfiStageType::Monster, 10, {2, 3});
        map->canEnter = true;
        map->stages->push_back(Stage(2, 3, EInfiStageType::Shop, 20));
        map->stages->push_back(Stage(3, 3, EInfiStageType::Boss, 30));
        map->stages->push_back(Stage(4, 4, EInfiStageType::Monster, 40));
        InfiStageService::Instance()->SyncNetData(map);
    }

    // Gives null when there is no layout, no such platform or no node on it, so a test can also
    // use it to show that a slot is empty. The search takes in inactive objects and deeper
    // children, which is how the boss node under "Boss" is found.
    Ref<InfiMapItemNew> Node(int32_t slot) const {
        const Ref<SceneObject> layout = show->LayoutIns();
        const Ref<SceneObject> platform = layout ? layout->FindChild("Platform" + std::to_string(slot)) : nullptr;
        const auto nodes =
            platform ? platform->GetComponentsInChildren<InfiMapItemNew>(true) : std::vector<Ref<InfiMapItemNew>>{};
        return nodes.empty() ? nullptr : nodes.front();
    }

    // Both the collider and the title's frame must be on. The node must not be null, so callers
    // check that first.
    static bool Choosable(const Ref<InfiMapItemNew>& node) {
        return node->reactCol->Enabled() && node->textCom->GetTransform()->Parent()->GetSceneObject()->IsActive();
    }

    // The order the tests rely on: the panel is shown first and then given its data, which draws
    // the map.
    void Open() {
        panel->ShowUI();
        panel->SetPanelData();
    }

    Ref<QVClient::QVUIManager> ui;
    Ref<SceneObject> templates;
    std::vector<Ref<SceneObject>> layouts;
    std::vector<Ref<SceneObject>> items;
    Ref<UIPanelInfiMap> panel;
    Ref<InfiMapShowService> show = InfiMapShowService::Instance();
};

TEST_F(MapPanelTest, TheMapShowsItsNodesTheAvatarAndTheFloorAndANewLayoutEachTime) {
    SyncMap();
    Open();
    EXPECT_EQ(panel->CurLevel->Text(), "2/3");
    const Ref<SceneObject> first = show->LayoutIns();
    ASSERT_TRUE(first);
    const Ref<InfiMapItemNew> shop = Node(1);
    ASSERT_TRUE(shop);
    // The level's type, shop, is 5. The title checked below comes from the "SHOP" row of the
    // table.
    EXPECT_EQ(shop->LevelType(), 5);
    EXPECT_TRUE(Choosable(shop));
    EXPECT_EQ(shop->textCom->Text(), "Shop");
    const Ref<InfiMapItemNew> boss = Node(2);
    ASSERT_TRUE(boss);
    // The boss node hangs under the platform's own "Boss" child, not directly on the platform as
    // its parent.
    EXPECT_EQ(boss->GetTransform()->Parent()->GetSceneObject()->Name(), "Boss");
    Ref<InfiMapItemNew> later;
    // The slot of level 4 within the later row is not fixed, so slots 4 to 8 are tried until one
    // holds a node.
    for (int32_t slot = 4; slot <= 8 && !later; ++slot) later = Node(slot);
    ASSERT_TRUE(later);  // the row after the next one: shown, not choosable
    EXPECT_EQ(later->LevelType(), 1);
    EXPECT_FALSE(Choosable(later));
    // No level falls on slot 3, so its platform is switched off.
    EXPECT_FALSE(first->FindChild("Platform3")->IsActive());
    // Mid (1) after Simple (0): the notice of the next difficulty band, which counts from 1.
    const std::string heard = Heard();
    EXPECT_THAT(heard, testing::HasSubstr("CloseLoadingWindow"));
    EXPECT_THAT(heard, testing::HasSubstr("ShowOSDContent{Difficulty 2 ahead}"));

    // The avatar and the sequence load over several steps, so neither can be checked right after
    // Open().
    ASSERT_TRUE(StepUntil([&] { return show->IfMapCharCreated() && show->IfDirectorCreated(); }));
    const Ref<SceneObject> avatar = show->CharIns();
    EXPECT_EQ(avatar->GetTransform()->LocalScale(), engine::Vec3(4.6f, 4.6f, 4.6f));
    const engine::Vec3 start = first->FindChild("Platform0")->GetTransform()->Position();
    // The avatar is set lower than its platform by half its scale: -0.5 * 4.6 = -2.3. Taking the
    // difference keeps the check free of where the layout itself stands.
    EXPECT_NEAR((avatar->GetTransform()->Position() - start).y, -0.5f * 4.6f, 1e-4);
    // Without cameras that follow and look at the avatar, the sequence would not track the walk.
    // The check covers "Wide" as well as the two start cameras.
    for (const auto& vcam : show->DirectorIns->GetSceneObject()->GetComponentsInChildren<engine::VirtualCamera>()) {
        EXPECT_EQ(vcam->follow.Lock(), avatar->GetTransform());
        EXPECT_EQ(vcam->lookAt.Lock(), avatar->GetTransform());
    }

    // A second layout keeps the node whose kind is unchanged, and never repeats the first one.
    panel->OnReceive([] {
        const auto loaded = Make<QVClient::ZRGE_AsyncSceneLoaded>();
        loaded->sceneName = "ReVivuZo";
        return loaded;
    }());
    EXPECT_TRUE(show->IsSceneLoaded());
    Step();
    EXPECT_NE(show->LayoutIns()->Name(), first->Name());
    EXPECT_EQ(Node(1), shop);
    // The test still holds this reference, but it reads as empty once the object behind it has
    // been destroyed.
    EXPECT_FALSE(first);  // destroyed
    TakeErrors();
}

TEST_F(MapPanelTest, ChoosingANodeWalksTheAvatarThereAndSendsTheLevel) {
    SyncMap();
    Open();
    ASSERT_TRUE(StepUntil([&] { return show->IfDirectorCreated(); }));
    // Drops the commands from opening the map, so the click's command can be compared exactly.
    Heard();
    const Ref<InfiMapItemNew> shop = Node(1);
    shop->OnPointerClick(nullptr);
    EXPECT_EQ(Heard(), "Infi_SelStageAnim(1,0,0,0)");
    shop->OnPointerClick(nullptr);  // within three seconds
    EXPECT_EQ(Heard(), "");
    // The test now takes the walk's steps by hand, in the order they need: the node's opening
    // ends, the avatar is moved, and the finish sends the chosen level.
    shop->OnOpenOver();
    show->DoChangePostion();
    const Ref<Transform> lookAt = show->LayoutIns()->FindChild("Platform1/LookAt")->GetTransform();
    // The avatar lands on the "LookAt" point of the chosen platform with the same drop of 2.3 as
    // at the start.
    EXPECT_NEAR((show->CharIns()->GetTransform()->Position() - lookAt->Position()).y, -0.5f * 4.6f, 1e-4);
    show->DoFinishAction();
    // The 2 is the shop's level index, not its slot, which is 1.
    EXPECT_THAT(Heard(), testing::HasSubstr("InfiSelectStageRequest(2,0,0,0)"));
    EXPECT_FALSE(show->IsDirectorPlaying());
    TakeErrors();
}

TEST_F(MapPanelTest, TheHelpButtonListensOnceHoweverOftenTheMapIsShownAndNotAfterItIsHidden) {
    const Ref<SceneObject> help = SceneObject::Create("Help", panel->GetSceneObject());
    help->AddComponent<engine::UiTransform>();
    // The button is assigned while the panel is already active, so the listener counted below
    // comes from the showing, not from the panel's first activation.
    panel->helpBtn = help->AddComponent<engine::Button>();
    SyncMap();
    Open();
    Open();  // the scripts show it again while it is open
    // Two showings in a row without a hide between them must still leave one listener, or one
    // click would act twice.
    EXPECT_EQ(panel->helpBtn->onClick.TargetCount(), 1u);
    panel->GetSceneObject()->SetActive(false);
    EXPECT_EQ(panel->helpBtn->onClick.TargetCount(), 0u);
    // Gives loads begun by the two showings time to arrive at a panel that is already hidden.
    Step(5);
    TakeErrors();
}

TEST_F(MapPanelTest, AnAvatarArrivingAfterTheMapWasHiddenIsDestroyedAndLeavesTheServiceAlone) {
    SyncMap();
    Open();
    panel->GetSceneObject()->SetActive(false);  // before the avatar has arrived
    // The load is still under way when the panel is hidden, and its result comes in during these
    // steps. It must then neither be stored in the service nor stay in the scene.
    Step(5);
    EXPECT_FALSE(show->IfMapCharCreated());
    EXPECT_FALSE(show->IfDirectorCreated());
    EXPECT_FALSE(show->IfMapLayoutCreated());
    EXPECT_TRUE(SceneObject::Find("Heroes/Little/Fen") == nullptr);
    // Inactive objects are counted too, so a sequence that was merely switched off would still be
    // found here.
    EXPECT_EQ(SceneObject::FindComponents<engine::Director>(true).size(), 0u);

    // Dropping the late avatar must not block the next one: a new showing starts its own load and
    // fills the service again.
    panel->GetSceneObject()->SetActive(true);  // the next showing makes its own
    Open();
    ASSERT_TRUE(StepUntil([&] { return show->IfMapCharCreated(); }));
    TakeErrors();
}

TEST_F(MapPanelTest, MissingRowsAndTemplatesAreLoggedAndTheRestIsBuilt) {
    // No hero row has ID 9, so the avatar's lookup ends at its first table.
    Lua("run.hero = 9");
    SyncMap();
    panel->LevelItemBlueprint[4] = nullptr;                                     // no shop node
    // Level 3 has path 30, "Simple", the same as the current level's path 10. With no change of
    // difficulty there is nothing to announce.
    InfiStageService::Instance()->GetCurLevelInfo()->NextStageId->front() = 3;  // Simple after Simple: no notice
    Open();
    EXPECT_THAT(Heard(), testing::Not(testing::HasSubstr("ShowOSDContent")));
    EXPECT_FALSE(Node(1));
    // The missing shop template costs only its own node; the boss node after it is still made.
    EXPECT_TRUE(Node(2));
    EXPECT_TRUE(TakeError("[infi] cannt find map item go ! level type : 5"));
    EXPECT_TRUE(TakeError("[infi] cannt find config ! hero id : 9"));
    // The steps give an avatar time to arrive, so its absence comes from the missing hero and not
    // from looking too early.
    Step(5);
    EXPECT_FALSE(show->IfMapCharCreated());
    TakeErrors();
}

/// A screen narrower than the design's, on which the UI matches its width and the 3D views widen.
class WideMapTest : public MapPanelTest {
protected:
    // The size goes through the base constructor because the UI root is started there; setting it
    // in this body would come too late for the scaling rule.
    WideMapTest() : MapPanelTest(1280, 800) {}

    /// The map scene's camera, tagged as the map looks for it, with its effects.
    /// Without a brain, nothing but the map's own calls moves it.
    Ref<engine::Camera> MapCamera(bool withBrain = true) {
        const Ref<SceneObject> go = SceneObject::Create("MapCam");
        // The map finds its camera by this tag. Without the tag the service would have no camera
        // to widen or move.
        go->SetTag("InfiMapCam");
        if (withBrain) go->AddComponent<engine::CameraBrain>();
        go->AddComponent<engine::Animator>();
        blur = go->AddComponent<RadialBlur>();
        fade = go->AddComponent<ColorFadeInOut>();
        const Ref<engine::Camera> camera = go->AddComponent<engine::Camera>();
        camera->fieldOfView = 40;
        return camera;
    }

    Ref<RadialBlur> blur;
    Ref<ColorFadeInOut> fade;
};

/// A lens widened for a window of the ratio scale, 4:3 or wider, where the width is matched.
float Widened(float fieldOfView, float ratio) {
    // The ratio is below 1 on such a screen, so dividing gives a wider lens. With a ratio of 0.8,
    // for example, 40 becomes 50.
    return fieldOfView / ratio;
}

TEST_F(WideMapTest, TheCameraWidensOnceAndReturnsToTheLastStartCameraOfTheSequence) {
    const Ref<engine::Camera> camera = MapCamera();
    const float ratio = ui->RatioScale();
    ASSERT_TRUE(ui->IfMatchWidth());
    // At a ratio of 1 the widened and plain lenses would be equal, and the checks below would
    // prove nothing.
    ASSERT_NE(ratio, 1);
    SyncMap();
    Open();
    // Opening the map is enough for the service to find the camera; the test makes no call of its
    // own for it.
    EXPECT_EQ(show->infiCam, camera);
    EXPECT_FLOAT_EQ(camera->fieldOfView, Widened(40, ratio));
    show->FindInfiCam();  // found again: not widened twice
    EXPECT_FLOAT_EQ(camera->fieldOfView, Widened(40, ratio));
    // From here the sequence's cameras drive the map camera.
    ASSERT_TRUE(StepUntil([&] { return show->IfDirectorCreated(); }));

    const Ref<SceneObject> sequence = show->DirectorIns->GetSceneObject();
    const Ref<Transform> startFar = sequence->FindChild("StartFar")->GetTransform();
    // A position unlike any default, so the camera can only match it by having taken it from this
    // start camera.
    startFar->SetPosition({3, 4, 5});
    // The camera, its lens and both effects are moved off their rest values, so the checks after
    // the reset show that it restored them all.
    camera->GetTransform()->SetPosition({-1, -1, -1});
    camera->fieldOfView = 10;
    blur->SampleDist = 3;
    blur->SampleStrength = 2;
    fade->Value = 0.7f;
    show->ResetCamera();
    EXPECT_EQ(camera->GetTransform()->Position(), engine::Vec3(3, 4, 5));  // the later of the two start cameras
    // The expected lens is StartFar's 50, widened. StartNear's 30 or the 10 set above would mean
    // that the wrong source was used.
    EXPECT_FLOAT_EQ(camera->fieldOfView, Widened(50, ratio));
    EXPECT_EQ(blur->SampleDist, 1);
    EXPECT_EQ(blur->SampleStrength, 0);
    EXPECT_EQ(fade->Value, 0);

    // The sequence's markers: an effect to the avatar, then to the chosen level.
    const Ref<Transform> marker = SceneObject::Create("Marker")->GetTransform();
    // Records the target as a click on the shop would: the platform's "LookAt" point together with
    // level index 2.
    show->RecordTargetInfo(show->LayoutIns()->FindChild("Platform1/LookAt")->GetTransform(), 2);
    // The flag chooses the place: true puts the marker on the avatar, false on the recorded
    // target, after the service's own conversion of its position.
    show->DoChangeFXPos(marker, true);
    EXPECT_EQ(marker->Position(), show->CharIns()->GetTransform()->Position());
    show->DoChangeFXPos(marker, false);
    EXPECT_EQ(marker->Position(),
              show->calWorldPostion(show->LayoutIns()->FindChild("Platform1/LookAt")->GetTransform()));

    // One switch hides the avatar, the sequence and the layout together, without destroying them,
    // so the same objects can be shown again.
    show->SetInfiMapActive(false);
    EXPECT_FALSE(show->CharIns()->IsActive());
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(show->LayoutIns()->IsActive());
    show->SetInfiMapActive(true);
    EXPECT_TRUE(show->LayoutIns()->IsActive());
    TakeErrors();
}

TEST_F(WideMapTest, TheMapCameraComesToRestAtTheStartCameraWhenItsSceneLoadsAndWhenTheWalkIsMade) {
    const float ratio = ui->RatioScale();
    SyncMap();
    // There is no map camera yet, so the walk is made with nothing to move. The camera has to be
    // placed later, when the scene arrives.
    Open();  // before the map's scene has loaded
    ASSERT_TRUE(StepUntil([&] { return show->IfDirectorCreated(); }));
    const Ref<Transform> startFar = show->DirectorIns->GetSceneObject()->FindChild("StartFar")->GetTransform();
    startFar->SetPosition({3, 4, 5});
    // Made without a brain, so the sequence's cameras do not drive it and a change of position
    // must come from the map's own calls.
    const Ref<engine::Camera> camera = MapCamera(false);
    camera->GetTransform()->SetPosition({-1, -1, -1});
    panel->OnReceive([] {
        const auto loaded = Make<QVClient::ZRGE_AsyncSceneLoaded>();
        loaded->sceneName = "ReVivuZo";
        return loaded;
    }());
    EXPECT_EQ(camera->GetTransform()->Position(), engine::Vec3(3, 4, 5));
    // The lens is taken from the start camera's 50 and widened once; the camera's own 40 plays no
    // part.
    EXPECT_FLOAT_EQ(camera->fieldOfView, Widened(50, ratio));

    // Shown again with the scene there: the new walk's start camera arrives with the avatar, after the data is set.
    panel->GetSceneObject()->SetActive(false);
    // Moved away again, so that coming to rest below is the work of the second showing and not
    // left over from the first.
    camera->GetTransform()->SetPosition({-1, -1, -1});
    camera->fieldOfView = 10;
    panel->GetSceneObject()->SetActive(true);
    Open();
    ASSERT_TRUE(StepUntil([&] { return show->IfDirectorCreated(); }));
    // The second showing makes a new sequence, whose StartFar still has its template's position at
    // the origin. The (3, 4, 5) was set on the old copy, which went away with the hide.
    EXPECT_EQ(camera->GetTransform()->Position(), engine::Vec3(0, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, Widened(50, ratio));
    TakeErrors();
}

}  // namespace
}  // namespace ZR
