// The sample's tower screens and map pieces, from the built packs: every panel is made with its widgets wired, and the
// map's layouts, nodes, avatar, walk, model stage and flight carry what the host looks for.

#include <set>

#include <gmock/gmock.h>

#include "assets/paths/resource_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/camera/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"
#include "tables/card.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/heroes.h"
#include "tables/rows/tower_map.h"
#include "tables/zr_table.h"
#include "tower/ui/infi_event_option.h"
#include "tower/ui/infi_map_char_anim_event.h"
#include "tower/ui/infi_map_item_new.h"
#include "tower/ui/infi_model.h"
#include "tower/ui/ui_panel_infi_camp.h"
#include "tower/ui/ui_panel_infi_entry.h"
#include "tower/ui/ui_panel_infi_event.h"
#include "tower/ui/ui_panel_infi_map.h"
#include "tower/ui/ui_panel_infi_tower_main.h"
#include "ui/widgets/effects/efx_curve.h"

namespace ZR {
namespace {

using QVClient::E_UICanvasType;
using QVClient::QVAssetMgr;

// Builds the tower's panels and map pieces from the opened packs and checks, without playing them,
// that the components, child names and counts are there. One helper makes a panel under the UI's
// root canvas and returns its component, the other makes a scene node; both record a failure with
// the path and return null, so a test asserts the result before reading it. The second test takes
// some of its paths from table rows, so it also covers the link from a row to its asset.
class SampleTowerScreensTest : public testing_support::RenderFixture {
protected:
    SampleTowerScreensTest() : RenderFixture(1136, 640) {
        OpenPacks();
        StartSampleUi();
    }
    // The body of a derived destructor runs before the base's, so the packs are closed while the
    // render fixture still exists.
    ~SampleTowerScreensTest() override { ClosePacks(); }

    // T appears only in the return type, so callers must name it. Null means either that the
    // object was not made or that it has no T; only the first is reported here, and the caller's
    // assertion catches the second.
    template <class T>
    static Ref<T> Panel(std::string_view name) {
        const Ref<SceneObject> go =
            QVAssetMgr::CreateUIGo(name, QVClient::QVUIManager::Ins()->GetRootCanvas(E_UICanvasType::Noraml));
        // An ASSERT returns without a value and would not compile in a function that returns one,
        // so this records the failure and goes on.
        EXPECT_TRUE(go) << name;
        return go ? go->GetComponent<T>() : nullptr;
    }

    static Ref<SceneObject> Node(std::string_view name) {
        const Ref<SceneObject> go = QVAssetMgr::CreateSceneNode(name);
        EXPECT_TRUE(go) << name;
        return go;
    }
};

TEST_F(SampleTowerScreensTest, ThePanelsAreMadeWithTheirWidgets) {
    const Ref<UIPanelInfiTowerMain> main = Panel<UIPanelInfiTowerMain>("UI/InfiniteTower/UIPanelInfiTower");
    ASSERT_TRUE(main);
    ASSERT_TRUE(main->efxBlueprint);
    EXPECT_TRUE(main->efxBlueprint->GetComponent<EfxCurve>());
    // A missing counter is recorded under its name and the loop still checks the rest.
    for (const char* counter : {"Silver", "Life", "Deck", "Treasure"}) {
        EXPECT_TRUE(main->GetSceneObject()->FindChild(counter)) << counter;
    }
    const Ref<UIPanelInfiEntry> entry = Panel<UIPanelInfiEntry>("UI/InfiniteTower/UIPanelInfiEntry");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animClipList.size(), 3u);
    ASSERT_TRUE(entry->animCtl);
    EXPECT_TRUE(entry->animCtl->GetClip("PUSHIN"));
    EXPECT_TRUE(entry->EffectNode);
    const Ref<UIPanelInfiCamp> camp = Panel<UIPanelInfiCamp>("UI/InfiniteTower/UIPanelInfiCamp");
    ASSERT_TRUE(camp);
    EXPECT_TRUE(camp->LeaveCamp && camp->lb_recover && camp->ModelRT);
    const Ref<UIPanelInfiEvent> event = Panel<UIPanelInfiEvent>("UI/InfiniteTower/UIPanelInfiEvent");
    ASSERT_TRUE(event);
    EXPECT_TRUE(event->QuestionText && event->ContentText && event->EventPicture && event->ModelRT && event->OptionTag);
    EXPECT_EQ(event->Tags.size(), 2u);
    // The option's path is read from the event panel's own field, so this also proves that the
    // path leads to an object with the option component.
    const Ref<InfiEventOption> option = Panel<InfiEventOption>(event->OptionBlueprintPath);
    ASSERT_TRUE(option);
    EXPECT_TRUE(option->lb_content && option->Btn && option->selectIcon && option->disableIcon && option->itemMask);
    const Ref<UIPanelInfiMap> map = Panel<UIPanelInfiMap>("UI/InfiniteTower/UIPanelInfiMap");
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->CurLevel && map->helpBtn && map->helpPanelObj);
    EXPECT_EQ(map->LevelLayoutBlueprint.size(), 2u);
    ASSERT_EQ(map->LevelItemBlueprint.size(), 7u);
    for (const Ref<SceneObject>& layout : map->LevelLayoutBlueprint) {
        ASSERT_TRUE(layout);
        // The slots are numbered from zero, so each layout needs Platform0 to Platform8.
        for (int32_t slot = 0; slot < 9; ++slot) {
            const Ref<SceneObject> platform = layout->FindChild("Platform" + std::to_string(slot));
            ASSERT_TRUE(platform) << slot;
            EXPECT_TRUE(platform->FindChild("LookAt")) << slot;
            // This checks both ways: slot 2 must have a Boss child, and a Boss under slot 3, say,
            // fails because true is compared with false.
            EXPECT_EQ(static_cast<bool>(platform->FindChild("Boss")), slot == 2) << slot;
        }
    }
    for (const Ref<SceneObject>& item : map->LevelItemBlueprint) {
        ASSERT_TRUE(item);
        const Ref<InfiMapItemNew> node = item->GetComponent<InfiMapItemNew>();
        ASSERT_TRUE(node) << item->Name();
        EXPECT_TRUE(node->reactCol && node->textCom && node->animator) << item->Name();
    }
    // Each kind of level is shown with a mark of its own.
    std::set<std::string> icons;
    // Kinds 0 to 7 each need a row and a sprite that loads. The set drops repeated paths, so two
    // kinds sharing one icon would leave 7 entries and fail the count after the loop.
    for (int32_t kind = 0; kind < 8; ++kind) {
        const Ref<Table::InfiMapShowDefine> row =
            ZRTable::Instance()->card()->GetInfiMapShowByID(static_cast<Table::LevelType>(kind));
        ASSERT_TRUE(row) << kind;
        EXPECT_TRUE(ZR::Framework::ResourceManager::LoadSprite(row->IconPath())) << row->IconPath();
        icons.insert(row->IconPath());
    }
    EXPECT_EQ(icons.size(), 8u);
    // The entry listens to the scripts' confirmation, which this world without scripts cannot give.
    EXPECT_TRUE(TakeError("ListenLua Failed! Not Export LuaEventName : Infi_EnterConfirm"));
}

TEST_F(SampleTowerScreensTest, TheMapsPiecesCarryWhatTheHostLooksFor) {
    const Ref<SceneObject> stage = Node("UI/InfiniteTower/InfiCommonItemBlueprint/Infi3DModel");
    ASSERT_TRUE(stage);
    const Ref<InfiModel> model = stage->GetComponent<InfiModel>();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->ModelCamera && model->modelTag);
    const Ref<Table::InfiGlobalDefine> global = ZRTable::Instance()->card()->GetInfiGlobal();
    ASSERT_TRUE(global);
    // The camp's model is found in steps: the global row gives an id, the id a model row, and that
    // row the path of the node. Each step is asserted because the next one reads it.
    const Ref<Table::InfiModelDefine> keeper = ZRTable::Instance()->card()->GetInfiModelByID(global->CampModelInfo());
    ASSERT_TRUE(keeper);
    const Ref<SceneObject> keeperGo = Node(keeper->ModelPath());
    ASSERT_TRUE(keeperGo);
    EXPECT_TRUE(keeperGo->GetComponentInChildren<engine::Animator>());

    // Each hero that a run can take has a builder that names her avatar on the map.
    ASSERT_TRUE(QVClient::QVCardBuilderResInfos::Ins()->LoadJson());
    for (const Ref<Table::HeroesDefine>& hero : *ZRTable::Instance()->card()->Heroes) {
        // Adds the hero's name to failures raised in this pass, including those recorded inside
        // Node.
        SCOPED_TRACE(hero->Name());
        // The tower's warden guards it and climbs no run.
        if (!hero->IsUse()) continue;
        const auto info =
            QVClient::QVCardBuilderResInfos::Ins()->GetResInfo(Table::HeroesDefineExt::GetBuilderPath(hero));
        // A hero without builder info ends the whole test here, so the heroes after this one and
        // the walk below go unchecked.
        ASSERT_TRUE(info);
        EXPECT_TRUE(Node(info->littleHeroBlueprint));
    }

    const Ref<SceneObject> walk = Node("UI/InfiniteTower/Map/Selection");
    ASSERT_TRUE(walk);
    const Ref<engine::Director> director = walk->GetComponent<engine::Director>();
    ASSERT_TRUE(director && director->sequence);
    std::vector<std::string> names;
    for (const auto& track : director->sequence->Tracks()) names.push_back(track->Name());
    // Other tracks and any order are accepted; only a missing name fails.
    EXPECT_THAT(names, testing::IsSupersetOf({"CharacterIns", "CMBrain", "RadialBlurAnimator"}));
    EXPECT_EQ(walk->GetComponentsInChildren<InfiMapCharAnimEvent>(true).size(), 4u);
    bool start = false;
    for (const auto& vcam : walk->GetComponentsInChildren<engine::VirtualCamera>()) {
        // One camera with "Start" anywhere in its object's name is enough, in that exact case.
        // With no cameras the flag stays false and the check below fails.
        start = start || vcam->GetSceneObject()->Name().find("Start") != std::string::npos;
    }
    EXPECT_TRUE(start);
    TakeErrors();
}

}  // namespace
}  // namespace ZR
