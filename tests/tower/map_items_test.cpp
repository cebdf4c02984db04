// The sprite form of a tower map node: its title and highlight only while its level can be chosen, its walk to the
// level's platform, and its own click throttle.

#include <gmock/gmock.h>

#include "assets/sound/qv_audio_mgr.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/text/world_text.h"
#include "protocol/records/tower_run.h"
#include "support/game/ui_root_fixture.h"
#include "tower/infi_stage_service.h"
#include "tower/ui/infi_map_item.h"
#include "tower/ui/infi_map_item_new.h"
#include "tower_fixture.h"

namespace ZR {
namespace {

// Checks the sprite form of a map node on a small synced map, where level 1 is current and the
// shop, level 2, lies one floor above. Setting a node's data looks the level up in the stage
// service and its title in the table, then switches the title, the collider and the highlight
// together. Clicks go straight to the handlers and are measured by the commands the scripts
// receive.
const std::map<std::string, std::string> kTables = {
    {"InfiMapShow", R"({ ID = "SHOP", IconPath = "Icons/Shop", TitleName = "Shop" })"},
};

class MapItemsTest : public TowerFixture {
protected:
    MapItemsTest() : TowerFixture(kTables) {
        ui = testing_support::StartUiRoot();
        QVClient::QVAudioMgr::Ins()->Init();
        const auto map = Make<Protocol::InfiStageInfo>();
        map->totalFloor = 3;
        map->curStage = Make<Protocol::InfiSingleStage>();
        map->curStage->index = 1;
        map->curStage->floor = 1;
        const auto shop = Make<Protocol::InfiSingleStage>();
        shop->index = 2;
        shop->floor = 2;
        shop->type = Protocol::EInfiStageType::Shop;
        // The node finds level 2 through this list, so the map must be synced before SetItemData
        // is called.
        map->stages->push_back(shop);
        InfiStageService::Instance()->SyncNetData(map);

        highlight = SceneObject::Create("Highlight");
        highlight->AddComponent<engine::SpriteRenderer>();
        const Ref<SceneObject> go = SceneObject::Create("Node");
        item = go->AddComponent<InfiMapItem>();
        item->reactCol = go->AddComponent<engine::BoxCollider>();
        item->mapItemSprite = go->AddComponent<engine::SpriteRenderer>();
        item->highlightBlueprint = highlight;
        // The title sits inside a frame because the node switches the title's parent, not the
        // title itself.
        item->textCom =
            SceneObject::Create("Title", SceneObject::Create("Frame", go))->AddComponent<engine::WorldText>();
        Step();
    }

    // Reads the frame's own switch, so the node's frame must stay the direct parent of the title.
    bool TitleShown() const { return item->textCom->GetTransform()->Parent()->GetSceneObject()->IsActive(); }
    // The frame is the node's one child from the start, so the children beyond it are highlight
    // copies. The blueprint itself lives outside the node and is not counted.
    int32_t Overlays() const { return item->GetTransform()->ChildCount() - 1; }

    Ref<QVClient::QVUIManager> ui;
    Ref<SceneObject> highlight;
    Ref<InfiMapItem> item;
};

TEST_F(MapItemsTest, OnlyAChoosableSpriteNodeShowsItsTitleAndGetsItsOverlay) {
    // The level is 2 in this call and the next. Only the first argument changes, from 5 to 2, and
    // with it the node becomes choosable.
    item->SetItemData(5, 2);
    EXPECT_FALSE(TitleShown());
    EXPECT_FALSE(item->reactCol->Enabled());
    EXPECT_EQ(Overlays(), 0);
    item->SetItemData(2, 2);
    EXPECT_TRUE(TitleShown());
    EXPECT_TRUE(item->reactCol->Enabled());
    EXPECT_EQ(item->textCom->text, "Shop");
    EXPECT_EQ(Overlays(), 1);
    item->SetItemData(1, 2);
    EXPECT_EQ(Overlays(), 1);  // made once
    item->SetItemData(3, 99);  // an unknown level leaves the node as it was
    EXPECT_TRUE(TitleShown());
    TakeErrors();  // the icons are not in this world
}

TEST_F(MapItemsTest, EachFormOfNodeThrottlesItsClicksOnItsOwn) {
    const Ref<InfiMapItemNew> other = SceneObject::Create("New")->AddComponent<InfiMapItemNew>();
    Heard();
    other->OnPointerClick(nullptr);
    item->OnPointerClick(nullptr);  // the other form's click does not hold this one back
    EXPECT_EQ(Heard(), "Infi_SelStageAnim(1,0,0,0)");
    // The wait counts from the first click. At 2 seconds the click is refused, and at 2 + 1.1 =
    // 3.1 seconds it passes, so the refused click did not restart the wait.
    StepSeconds(2);
    other->OnPointerClick(nullptr);
    EXPECT_EQ(Heard(), "");
    StepSeconds(1.1);
    other->OnPointerClick(nullptr);
    EXPECT_EQ(Heard(), "Infi_SelStageAnim(1,0,0,0)");
    TakeErrors();
}

}  // namespace
}  // namespace ZR
