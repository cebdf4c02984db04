// The sample's hands as a player sees them over the battle board at 1136 x 640: the own fan of face-up cards at the
// bottom, drawn by the scripts' common card, and the opponent's fan of backs at the top. Pictures of a hand of one,
// five and ten cards are saved beside the build's others.

#include "assets/asset_manager.h"
#include "assets/qv_asset_mgr.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_pools.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/hand/ui_hand_card_list_item.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "binding/lua_vm.h"
#include "core/runtime/mem_obj_pool.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "sample_packs.h"
#include "support/engine/render_fixture.h"
#include "ui/qv_ui_manager.h"

namespace ZR {
namespace {

using namespace engine;
using Framework::AssetManager;
using QVClient::QVLuaManager, QVClient::QVUIManager, QVClient::TimingMgr, QVClient::UIHandCardList;
using QVClient::Battle::BattleDataManager, QVClient::Battle::BattleHUDManager, QVClient::Battle::GoCacheMgr;
using QVClient::Battle::ZRCard;
using QVClient::LuaInterface::UIInterface;

constexpr int32_t kWidth = 1136, kHeight = 640;
constexpr float kStep = 1.0f / 30;
/// The sample's unit and spell cards, in the order they are dealt.
constexpr int32_t kCards[] = {1001, 2001, 1001, 2001, 1001, 2001, 1001, 2001, 1001, 2001};

class SampleHandPicturesTest : public testing_support::RenderFixture {
protected:
    SampleHandPicturesTest() : RenderFixture(kWidth, kHeight) {
        OpenPacks();
        StartSampleUiServices();
        QVLuaManager::Ins()->Init();
        // The player owns the cards, so that the common card finds their rows.
        QVLuaManager::Ins()->LuaEnv()->Run(R"(local function owned(id)
                local card = Protocol.CardLibrarySimple.CardSimple()
                card.cid = id
                return card
            end
            QVClient.QVGameCardMgr.Ins:Init({owned(1001), owned(2001)}))",
                                           "test");
        TimingMgr::Ins()->InitOnBattleStart();
        BattleDataManager::Ins()->BattleData();
        const Ref<BattleHUDManager> hud = BattleHUDManager::Ins();
        hud->InitOnBattleStart();
        hud->SetHUDRoot(SceneObject::Create("HUD"));
        hud->hudSeenCardPool = QVClient::MemObjPool<QVClient::Battle::BattleHUDSeenCardPool>::GetObj();
        hud->hudBlindedCardPool = QVClient::MemObjPool<QVClient::Battle::BattleHUDBlindedCardPool>::GetObj();
        hud->hudPoolList = {hud->hudSeenCardPool, hud->hudBlindedCardPool};
        for (const auto& pool : hud->hudPoolList) TimingMgr::RunBattleFiber(pool->PreLoad(pool->GetPreLoadPath()));
        Frames(3);
        MakeFans();
    }
    ~SampleHandPicturesTest() override {
        GoCacheMgr::Ins()->ClearHandCardList();
        for (const Ref<UIHandCardList>& fan : fans) fan->Clear();
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->SetBattleData(nullptr);
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ClosePacks();
    }

    /// The own fan along the bottom edge, the opponent's upside down along the top.
    void MakeFans() {
        const Ref<Transform> canvas = QVUIManager::Ins()->CanvasRoot2D()->GetTransform();
        for (int32_t side : {1, 2}) {
            const Ref<SceneObject> node = SceneObject::Create(Format("HandCardList{0}", side));
            node->AddComponent<UiTransform>();
            node->GetTransform()->SetParent(canvas, false);
            const bool own = side == 1;
            node->GetTransform()->SetLocalPosition(Vec3(0, own ? -226.0f : 292.0f, 0));
            node->GetTransform()->SetLocalEulerAngles(Vec3(0, 0, own ? 0.0f : 180.0f));
            const Ref<UIHandCardList> fan = node->AddComponent<UIHandCardList>();
            const Ref<SceneObject> cards = SceneObject::Create("Cards", node);
            cards->AddComponent<UiTransform>();
            fan->childRoot = cards->GetTransform();
            // A card 180 wide shown at 0.68 is 122 wide; slots 108 apart fit ten cards in the width and leave each
            // card's figures clear of the next.
            fan->cardWidth = 216;
            fan->maxDis = 1.75f * fan->cardWidth;
            fan->topDis = own ? 18.0f : 6.0f;
            fan->normalScale = own ? Vec3(0.68f, 0.68f, 1) : Vec3(0.4f, 0.4f, 1);
            fan->posCurve = Curve::Linear(0, 0, 1, 0);
            fan->posCurve.AddKey({.time = 0.5f, .value = 1});
            fan->rotationCurve = Curve::Linear(0, 0.5f, 1, -0.5f);
            fan->InitEvent(side);
            fans.push_back(fan);
        }
        GoCacheMgr::Ins()->CacheHandCardList(fans);
    }

    /// Deals cards into a side's fan until it holds `count`, and lets them fly to their slots.
    void DealTo(int32_t side, int32_t count) {
        const Ref<UIHandCardList> fan = fans[static_cast<size_t>(side - 1)];
        const Ref<QVClient::Battle::BattlePlayerData> player =
            BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        const Ref<Transform> canvas = QVUIManager::Ins()->CanvasRoot2D()->GetTransform();
        while (fan->ChildCount() < count) {
            const Ref<HandCard> widget = HandCard::CreateHandCard(canvas, side == 1, false);
            ASSERT_TRUE(widget);
            const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(kCards[fan->ChildCount() % 10]);
            card->CardUID = side * 100 + fan->ChildCount() + 1;
            fan->addChildWithDataRefresh(widget, card, player, false, true);
        }
        Frames(20);
    }

    void Frames(int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            Step();
            TimingMgr::Ins()->Update(kStep);
        }
    }

    std::vector<Ref<UIHandCardList>> fans;
};

TEST_F(SampleHandPicturesTest, HandsOfOneFiveAndTenCardsFanOutOverTheBoard) {
    AssetManager::LoadSingleScene("Peatfield");
    Frames(3);
    struct Case {
        int32_t own, foe;
        const char* picture;
    };
    for (auto [own, foe, picture] :
         {Case{1, 1, "sample_hand_1"}, Case{5, 5, "sample_hand_5"}, Case{10, 7, "sample_hand_10"}}) {
        SCOPED_TRACE(picture);
        DealTo(1, own);
        DealTo(2, foe);
        EXPECT_EQ(fans[0]->ChildCount(), own);
        // Every card has reached its slot, the last one too.
        for (const auto& item : fans[0]->mListFixedChildrenGo) {
            EXPECT_LT((item->GetTransform()->Position() - item->oriPos).Length(), 0.5f);
        }
        SavePicture(picture);
    }
    // The middle card of ten lies above those at the ends.
    const float middle = fans[0]->getFixedChild(4)->oriPos.y, end = fans[0]->getFixedChild(0)->oriPos.y;
    EXPECT_GT(middle, end);

    // A selected card rises upright, outlined for a closer look.
    const Ref<HandCard> chosen = fans[0]->GetHandCard(UIHandCardList::HandCardIndex(3, false, 1));
    ASSERT_TRUE(chosen);
    chosen->PlayHandCardSelectedTween(false);
    Frames(10);
    const int32_t lift = UIInterface::GetChildByNameKey(chosen->GetSceneObject()->InstanceId(), "Lift");
    EXPECT_TRUE(UIInterface::GameObjIsActive(lift));
    EXPECT_NEAR(chosen->GetTransform()->LocalPosition().y, 67, 0.5f);
    SavePicture("sample_hand_lifted");
}

TEST_F(SampleHandPicturesTest, TheBattlePanelsOwnFansShowFiveAndTenCards) {
    AssetManager::LoadSingleScene("Peatfield");
    GoCacheMgr::Ins()->ClearHandCardList();
    for (const Ref<UIHandCardList>& fan : fans) fan->GetSceneObject()->Destroy();
    fans.clear();
    const Ref<SceneObject> panel = QVClient::QVAssetMgr::CreateUIGo("UI2/Battle/UIPanelBattle",
                                                                    QVUIManager::Ins()->CanvasRoot2D()->GetTransform());
    ASSERT_TRUE(panel);
    for (const char* hand : {"MyHand", "EnemyHand"}) {
        const Ref<SceneObject> node = panel->FindChild(hand);
        ASSERT_TRUE(node) << hand;
        fans.push_back(node->GetComponent<UIHandCardList>());
        ASSERT_TRUE(fans.back()) << hand;
        fans.back()->InitEvent(static_cast<int32_t>(fans.size()));
    }
    GoCacheMgr::Ins()->CacheHandCardList(fans);
    Frames(3);
    for (auto [count, picture] : {std::pair{5, "sample_hand_panel_5"}, std::pair{10, "sample_hand_panel_10"}}) {
        DealTo(1, count);
        DealTo(2, count);
        SavePicture(picture);
    }
    EXPECT_EQ(fans[0]->ChildCount(), 10);
}

}  // namespace
}  // namespace ZR
