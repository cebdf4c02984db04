// The small card rows of the scripts' deck and graveyard lists.

#include "assets/qv_asset_mgr.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/side_player_data.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/label.h"
#include "lua/facades/ui_interface.h"
#include "support/game/script_fixture.h"
#include "support/game/ui_root_fixture.h"
#include "tables/card.h"
#include "tables/rows/cards.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient {
namespace {

using LuaInterface::UIInterface;

// A row with three labels. The keys under m_childCtlRegInfo are the names by which the fixture
// asks for the child handles, and each "@" path has to match a child of the template.
constexpr auto kRow = R"({
    "components": {
        "UiTransform": {},
        "QVUIPanelInfoReg": {"Panelname": "Row", "panelRegInfo": {"key": "Row", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Name", "sourceGo": "@Name", "m_comRegInfo": ["@Name:Label"]},
                {"key": "Cost", "sourceGo": "@Cost", "m_comRegInfo": ["@Cost:Label"]},
                {"key": "Count", "sourceGo": "@Count", "m_comRegInfo": ["@Count:Label"]}]}}
    },
    "children": [
        {"name": "Name", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Cost", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Count", "components": {"UiTransform": {}, "Label": {}}}
    ]})";

// The sample's neutral hound, which has a builder.
constexpr int32_t kHound = 1001;

// Each test gets one live row and a fresh battle record, and reads the row back through its
// labels.
class CardViewTest : public testing_support::ScriptFixture {
protected:
    CardViewTest() {
        BootSample();
        ui = testing_support::StartUiRoot({{"row.dat", {{"UI/Row", "ui/Row.template.json", kRow}}}});
        const Ref<SceneObject> row = QVAssetMgr::CreateUIGo("UI/Row", ui->GetRootCanvas(E_UICanvasType::Noraml));
        // The row is registered before its children are asked for, because the cache finds them by
        // the keys given in the registration.
        EXPECT_TRUE(row->GetComponent<QVUIPanelInfoReg>()->Register("UI/Row", false, E_UICanvasType::Noraml, "", 0));
        name = QVUIGoCacheMgr::Ins()->GetChild(row->InstanceId(), "Name");
        cost = QVUIGoCacheMgr::Ins()->GetChild(row->InstanceId(), "Cost");
        count = QVUIGoCacheMgr::Ins()->GetChild(row->InstanceId(), "Count");
        // The record comes from the pool and is set directly, without the battle start that the
        // facade's tests go through.
        battle = MemObjPool<Battle::QVBattleData>::GetObj();
        Battle::BattleDataManager::Ins()->SetBattleData(battle);
    }

    // The manager lets go of the record before it returns to the pool, so it never refers to one
    // that the pool may hand out again.
    ~CardViewTest() override {
        Battle::BattleDataManager::Ins()->SetBattleData(nullptr);
        battle->ReturnToPool();
    }

    std::string Shown(int32_t handle) const {
        return QVUIGoCacheMgr::Ins()->GetComponent<engine::Label>(handle)->Text();
    }

    // Fills the row for side 1 and returns the id of the card shown, or 0 if the row was left as
    // it was.
    int32_t Show(int32_t openType, int32_t cardId, int32_t cardCount, int32_t index) {
        return UIInterface::SetCardViewItemInfo(0, name, cost, count, 1, openType, cardId, cardCount, index);
    }

    Ref<QVUIManager> ui;
    Ref<Battle::QVBattleData> battle;
    int32_t name = 0, cost = 0, count = 0;
};

// Open type 0 shows the card passed in with the given count. Types 1 and 2 take the entry at the
// index from the deck or the graveyard and ignore the card and count passed.
TEST_F(CardViewTest, ARowShowsAGivenCardOrOneOfTheDeckOrGraveyard) {
    const auto hound = ZRTable::Instance()->card()->GetCardsByID(kHound);
    ASSERT_TRUE(hound);
    EXPECT_EQ(Show(0, kHound, 3, 0), kHound);
    EXPECT_EQ(Shown(name), hound->Name());
    EXPECT_EQ(Shown(cost), std::to_string(hound->Cost()));
    EXPECT_EQ(Shown(count), "3");

    auto own = Cast<Battle::SeenCardPlayerData>(battle->GetBattlePlayerDataByCamp(1));
    ASSERT_TRUE(own);
    own->SyncGraveCards({kHound});
    // Equal cards share an entry, so the two hounds make one row with count 2, found at index 1:
    // list positions start at 1.
    own->SyncBattleDeck({kHound, kHound});
    EXPECT_EQ(Show(2, 0, 0, 1), kHound);
    EXPECT_EQ(Shown(count), "1");
    EXPECT_EQ(Show(1, 0, 0, 1), kHound);
    EXPECT_EQ(Shown(count), "2");

    // Past the list, another list, or a card without a builder: nothing changes.
    EXPECT_EQ(Show(2, 0, 0, 2), 0);
    EXPECT_EQ(Show(3, 0, 0, 1), 0);
    EXPECT_EQ(Show(0, 424242, 1, 0), 0);
    // Still the deck's count, so none of the three refused calls touched the label.
    EXPECT_EQ(Shown(count), "2");
    // Camp 5 has no player, so the call answers 0 and logs the failed lookup.
    EXPECT_EQ(UIInterface::SetCardViewItemInfo(0, name, cost, count, 5, 0, kHound, 1, 0), 0);
    EXPECT_TRUE(TakeError("GetBattlePlayerDataByCamp Failed!! Camp Is : 5"));
}

}  // namespace
}  // namespace QVClient
