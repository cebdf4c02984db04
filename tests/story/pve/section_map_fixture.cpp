/*
 * Builds the world that the section map tests run in: script tables, a map put together object by
 * object, and for window tests a panel plus a bundle from which the window can load maps of its
 * own. StartWithWindow registers the bundle, starts the asset manager, calls Start and then builds
 * the panel, so a test calls one of the two and not both. The objects a test needs to reach are
 * left in the fixture's members. The map under `root` is separate from the maps loaded out of the
 * bundle, and Settle is what lets those loads finish.
 */
#include "section_map_fixture.h"

#include "assets/asset_manager.h"
#include "engine/render/camera.h"
#include "engine/ui/controls/button.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "support/game/bundle_data.h"
#include "ui/widgets/virtual_joystick.h"

namespace ZR {

namespace {

// Chapters 1 and 2 are open and chapter 3 is not. The three event numbers are repeated as
// constants in section_window_test.cpp and have to agree with them, or a test fires an event that
// nothing listens to.
constexpr auto kBoot = R"lua(
    openChapters = { [1] = true, [2] = true }
    Eventer.MapToCSEvent2ID = { PVEMAP_CloseStageInfoFromLua = 9001, PVEMAP_StageEnterBattleFromLua = 9002,
                                PVEMAP_ChangeChapterAndSectionFromLua = 9003 }
)lua";

// The rows hang together by ID: chapter 1 lists section 12, its group 121 lists stage 1201, and so
// on for the others. A section has two numbers, SectionID (11 to 13) and ID (1 to 3), and both are
// used as keys by the code below. Condition 2 asks for nothing, while condition 5, on section 12's
// visibility, names front stage 9999, which has no row in Stage.
const std::map<std::string, std::string> kTables = {
    {"Chapter", R"({ ID = 1, Order = 1, Type = "Normal", SectionList = { 11, 12, 13 }, passStageId = 1301,
        blueprintPath = "Map/Chapter1" },
        { ID = 2, Order = 2, Type = "Normal", SectionList = {}, blueprintPath = "Map/Chapter1" },
        { ID = 3, Order = 3, Type = "Test", SectionList = {}, blueprintPath = "Map/Chapter1" })"},
    {"Section", R"(
        { SectionID = 11, ID = 1, Order = 1, stageGroup = { 111 }, isJumpNode = true, sectionType = "Main",
          isShowInMap = true, CondVisible = 2, CondUnlock = 2 },
        { SectionID = 12, ID = 2, Order = 2, stageGroup = { 121 }, isJumpNode = true, sectionType = "Branch",
          isShowInMap = true, CondVisible = 5, CondUnlock = 2 },
        { SectionID = 13, ID = 3, Order = 3, stageGroup = { 131 }, isJumpNode = true, sectionType = "Main",
          isShowInMap = true, CondVisible = 2, CondUnlock = 2 })"},
    {"StageGroup", R"(
        { StageGroupID = 111, stageList = { 1101 } },
        { StageGroupID = 121, stageList = { 1201 } },
        { StageGroupID = 131, stageList = { 1301 } })"},
    {"Stage", R"(
        { ID = 1101, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 1201, Order = 1, stageType = "Battle", CondUnlock = 2 },
        { ID = 1301, Order = 1, stageType = "Map", CondUnlock = 2 })"},
    // No row qualifies until its stage is cleared; the last qualifying one is taken.
    {"Partner", R"(
        { ID = 1, StageLimit = 1101, Leader = "Map/Leader", Partner1 = "Map/Mate", Partner2 = "" },
        { ID = 2, StageLimit = 1201, Leader = "Map/Leader", Partner1 = "Map/Mate", Partner2 = "Map/Mate",
          Partner3 = "Map/Mate" },
        { ID = 3, StageLimit = 1301, Leader = "Map/Leader" })"},
    {"Strings", R"({ ID = 48, Text = "Locked" })"},
    {"StageCond", R"(
        { ID = 2, PlayerLevel = 0, FrontStages = {}, CardList = {} },
        { ID = 5, PlayerLevel = 0, FrontStages = { 9999 }, CardList = {} })"},
};

/// Three holders on the layer, at 0, 30 and 60 degrees, and a node template inside the map.
constexpr auto kMapTemplate = R"({"components": {"UIChapterMap": {
        "sectionBlueprint": "@Node", "duration": 0.5, "stopTime": 0.5, "openSectionDelay": 0.5,
        "sectionList": [{"id": 1, "sectionContainer": "@SectionWidget/H1/C"},
                        {"id": 2, "sectionContainer": "@SectionWidget/H2/C"},
                        {"id": 3, "sectionContainer": "@SectionWidget/H3/C"}]}},
    "children": [
        {"name": "Node", "active": false,
         "components": {"UISectionItem": {"inSectionObj": "@InSection", "pos": "@Pos",
                                          "colliderContainer": "@Icon/Collider"}},
         "children": [{"name": "InSection", "active": false}, {"name": "Pos"},
                      {"name": "Icon", "children": [{"name": "Collider"}]}]},
        {"name": "CameraMove", "children": [{"name": "DefultCamera", "position": [0, 0, -10]}, {"name": "flag"}]},
        {"name": "SectionWidget", "components": {"PVEMapInfo": {}}, "children": [
            {"name": "H1", "children": [{"name": "C", "position": [0, 5, 0]}]},
            {"name": "H2", "rotation": [30, 0, 0], "children": [{"name": "C", "position": [0, 5, 0]}]},
            {"name": "H3", "rotation": [60, 0, 0], "children": [{"name": "C", "position": [0, 5, 0]}]}]},
        {"name": "PlayerRoot", "children": [{"name": "Player", "children": [{"name": "Player_1"}]}]}]})";

/// The avatar's leader, with the animator on its "Color/Body", and a partner.
constexpr auto kLeaderTemplate =
    R"({"children": [{"name": "Color", "children": [{"name": "Body", "components": {"Animator": {}}}]}]})";
// The animator is on the partner's root here, not on a child as it is for the leader.
constexpr auto kMateTemplate = R"({"components": {"Animator": {}}})";

}  // namespace

// The tables have to be loaded before the chapter tree is initialised, since the tree is made from
// their rows. The map gets no chapter here, so a test has to call SetData before it asks for a
// node.
void SectionMapFixture::Start() {
    BootScript(kTables, std::string(kHearingEventer) + kPlayerPlaces + kBoot);
    QVClient::QVGamePVEBaseDataMgr::Ins()->Init();

    root = SceneObject::Create("Map");
    root->SetActive(false);
    const Ref<SceneObject> widget = SceneObject::Create("SectionWidget", root);
    layer = widget->AddComponent<PVEMapInfo>();

    // The node template is created without a parent, so it is not part of the tree under `root`.
    // It stays inactive, as it serves as the pattern for the map's nodes and is not one of them.
    const Ref<SceneObject> node = SceneObject::Create("Node");
    node->SetActive(false);
    // As on an authored node, the collider sits two levels down, under the picture.
    SceneObject::Create("Collider", SceneObject::Create("Icon", node));
    const Ref<SceneObject> inSection = SceneObject::Create("InSection", node);
    inSection->SetActive(false);
    const Ref<SceneObject> stand = SceneObject::Create("Pos", node);
    // The standing place is half a unit above the node's origin, so the place of an avatar on a
    // node differs from the place of the node itself.
    stand->GetTransform()->SetLocalPosition({0, 0.5f, 0});
    blueprint = node->AddComponent<UISectionItem>();
    blueprint->colliderContainer = node->FindChild("Icon/Collider");
    blueprint->inSectionObj = inSection;
    blueprint->pos = stand->GetTransform();

    const Ref<SceneObject> arrow = SceneObject::Create("Arrow", root);
    SceneObject::Create("Container", arrow);

    const Ref<SceneObject> rig = SceneObject::Create("CameraMove", root);
    SceneObject::Create("flag", rig);
    camera = SceneObject::Create("DefultCamera", rig)->GetTransform();
    // The camera is set back by 10 while "flag" stays at the rig's origin, so the two children of
    // the rig do not coincide.
    camera->SetPosition({0, 0, -10});

    const Ref<SceneObject> player = SceneObject::Create("PlayerRoot", root);
    SceneObject::Create("Player_1", SceneObject::Create("Player", player));

    // The map's component comes last: its first enable runs as it is added, and looks for what is above.
    map = root->AddComponent<UIChapterMap>();
    map->sectionBlueprint = blueprint;
    map->arrowContainer = arrow->GetTransform();
    map->cameraTrans = camera;
    // Each holder sits at the layer's centre and is turned by (id - 1) * 30 degrees, with its
    // container 5 out along its own y. Holder 2 is turned by 30, which puts its container about
    // 4.33 up and 2.5 along z, so the three containers lie on an arc around the x axis.
    for (int32_t id = 1; id <= 3; ++id) {
        const Ref<SceneObject> holder = SceneObject::Create("Holder" + std::to_string(id), widget);
        holder->GetTransform()->SetLocalEulerAngles({(id - 1) * 30.f, 0, 0});
        holder->GetTransform()->SetLocalPosition({0, 0, 0});
        const Ref<SceneObject> container = SceneObject::Create("Container", holder);
        container->GetTransform()->SetLocalPosition({0, 5, 0});
        SceneObject::Create("Marker", container);
        // The list is keyed by the section's ID, 1 to 3, which is also what Node() takes.
        map->sectionList.push_back({id, container->GetTransform()});
    }
    // These limits are keyed by SectionID, 11 to 13, unlike the list above. The ranges grow from
    // one section to the next: 0 to 20, then -10 to 30, then -40 to 70, so the widest range among
    // the unlocked sections shows which of them were counted.
    map->borderDatas = {{11, 0, 20}, {12, -10, 30}, {13, -40, 70}};
    root->SetActive(true);
}

// The bundle is registered before the asset manager is initialised, so that its three paths are in
// place when the manager starts. All three chapters name "Map/Chapter1", so each of them would
// load the same template.
void SectionMapFixture::StartWithWindow() {
    testing_support::UseBundles({{"maps.dat",
                                  {{"Map/Chapter1", "Chapter1.template.json", kMapTemplate},
                                   {"Map/Leader", "Leader.template.json", kLeaderTemplate},
                                   {"Map/Mate", "Mate.template.json", kMateTemplate}}}});
    Framework::AssetManager::Initialize();
    Start();
    panel = SceneObject::Create("UIPanelChapterGame");
    // A parent has to come before its children in this list, because it is looked up in the panel
    // as the child is made. For "TouchMove/MoveArea" the last slash is at 9, so the parent is
    // "TouchMove" and the new object is called "MoveArea".
    for (const char* child : {"ChapterWidget", "PlayerArae", "TouchMove", "TouchMove/MoveArea", "TouchBlock",
                              "GuidLayer", "GuidLayer/Skip", "ScenceCamera"}) {
        const std::string path = child;
        const size_t slash = path.rfind('/');
        const Ref<SceneObject> parent = slash == std::string::npos ? panel : panel->FindChild(path.substr(0, slash));
        SceneObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    }
    panel->FindChild("TouchMove/MoveArea")->AddComponent<Framework::VirtualJoystick>();
    panel->FindChild("GuidLayer/Skip")->AddComponent<engine::Button>();
    panel->FindChild("ScenceCamera")->AddComponent<engine::Camera>();
    // Added while the panel is inactive, so that its authored objects are in place for its first enable.
    panel->SetActive(false);
    window = panel->AddComponent<UISectionSelectWindow>();
    window->Tips = SceneObject::Create("Tips", panel);
    window->Arrow = SceneObject::Create("Arrow", panel);
    panel->SetActive(true);
}

// The number of rounds is fixed at 16 and nothing checks that a load has ended, so one that needed
// more rounds would leave the caller without its map. A frame and an asset tick alternate, so work
// that needs both in turn moves on.
void SectionMapFixture::Settle() {
    for (int tick = 0; tick < 16; ++tick) {
        Step();
        Framework::AssetManager::Update();
    }
}

Ref<QVClient::ChapterData> SectionMapFixture::Chapter() const {
    return QVClient::QVGamePVEBaseDataMgr::Ins()->GetChapter(1);
}

}  // namespace ZR
