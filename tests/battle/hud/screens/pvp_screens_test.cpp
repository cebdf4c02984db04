/*
 * Tests the arena chest with its reward items, the cost button, the ladder and the PvP entrance on
 * a real UI root. Most tests build a widget by hand from plain nodes; the chest's sequences are
 * tested on a template loaded from the test bundle. Children are created before the component that
 * looks them up, and fields are set before the component needs them. Time moves only by Step and
 * StepSeconds, and what a widget tells the scripts is read back with Heard().
 */
#include <cmath>

#include "assets/qv_asset_mgr.h"
#include "battle/hud/screens/arena_reward_anim_control.h"
#include "battle/hud/screens/ui_arena_cost_item.h"
#include "battle/hud/screens/ui_ladder.h"
#include "battle/hud/screens/ui_pvp_entrance.h"
#include "engine/math/scalar.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/sequence/clip_sequence.h"
#include "engine/sequence/director.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "player/bag_item.h"
#include "player/zr_prize.h"
#include "support/game/bundle_data.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "tables/card.h"
#include "tables/rows/items.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/components/ui_item_event_listener.h"
#include "ui/widgets/effects/burst_trigger.h"
#include "ui/windows/ui_util.h"

namespace ZR {
namespace {

using Framework::UIUtil;

// The template from which the chest makes a reward item; the fields for the flight and the icon
// are left unset.
constexpr auto kItem = R"({"components": {"UiTransform": {}, "ArenaRewardAnimItem": {}}})";

// A lone "@" binds the director on the chest's own node. It does not play by itself, so whatever
// is playing was started by the control. The four sequence assets are given by file name.
constexpr auto kChest = R"({"components": {"UiTransform": {}, "Director": {"playAutomatically": false},
    "ArenaRewardAnimControl": {"director": "@", "animator": "@Model", "ItemBurstTrigger": "@Burst",
        "normalIconAsset": "pvp/idle.sequence.json", "firstEnterAsset": "pvp/first.sequence.json",
        "openChestAsset": "pvp/open.sequence.json", "finishChestAsset": "pvp/finish.sequence.json"}},
    "children": [{"name": "Model", "components": {"Animator": {}}}, {"name": "Burst"}]})";

// Each chest sequence drives the chest model and the burst trigger by the tracks' names.
constexpr auto kChestSequence = R"({"version": 1, "tracks": [
    {"$type": "ActivationTrack", "name": "Animator", "clips": [[0, 0.5]]},
    {"$type": "ActivationTrack", "name": "ItemBurstTrigger", "clips": [[0, 0.5]]}]})";

class PvpScreensTest : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        // The script fixture has to be up before the UI root and the scripts are started on it.
        ScriptFixture::SetUp();
        // The four chest sequences have the same content under different names. They load as
        // separate assets, so a test can tell by identity which one is on the director.
        ui = testing_support::StartUiRoot({{"pvp.dat",
                                            {{"UI/PVP/ArenaRewardItem", "pvp/Item.template.json", kItem},
                                             {"UI/PVP/Chest", "pvp/Chest.template.json", kChest},
                                             {"", "pvp/idle.sequence.json", kChestSequence},
                                             {"", "pvp/first.sequence.json", kChestSequence},
                                             {"", "pvp/open.sequence.json", kChestSequence},
                                             {"", "pvp/finish.sequence.json", kChestSequence},
                                             {"UI/Icon/Ticket", "pvp/ticket.png", testing_support::Picture(4, 4),
                                              testing_support::AssetKind::Sprite}}}});
        // Boots the scripts with the listener whose record Heard() returns.
        BootScript({}, kHearingEventer);
    }

    /// A widget of that size under the main canvas.
    Ref<engine::UiTransform> Rect(const char* name, Vec2 size) {
        const Ref<SceneObject> object = SceneObject::Create(name);
        const Ref<engine::UiTransform> rect = object->AddComponent<engine::UiTransform>();
        // The node is put under the canvas without keeping its world placement, and the size is
        // set afterwards.
        object->GetTransform()->SetParent(ui->GetRootCanvas(QVClient::QVUIManager::E_UICanvasType::Noraml), false);
        rect->SetSize(size);
        return rect;
    }

    static Ref<List<Ref<QVClient::ZRPrize>>> Prizes(int count) {
        Ref<List<Ref<QVClient::ZRPrize>>> prizes = MakeList<Ref<QVClient::ZRPrize>>();
        // Empty prizes are enough, since these tests depend on their number alone.
        for (int i = 0; i < count; ++i) prizes->push_back(Make<QVClient::ZRPrize>());
        return prizes;
    }

    /// The angle of each point round the centre, in whole degrees counter-clockwise from straight above.
    static std::vector<int> Angles(const Ref<ArenaRewardAnimControl>& chest) {
        // The points are world positions, so they are measured from the icon's world position.
        const Vec3 centre = chest->CircleIcon->Position();
        std::vector<int> angles;
        for (const Vec3& point : *chest->m_targetPosition) {
            const Vec3 d = point - centre;
            // With x negated and y as the second argument, straight up is 0 and the angle grows to
            // the left. A point at (-60, 0) gives 90, and one at (60, 0) gives -90, which the next
            // line turns into 270.
            const float degrees = std::atan2(-d.x, d.y) / engine::Math::RadiansPerDegree;
            // The limit is -0.5 and not 0, so that a top point a hair to the right still rounds to
            // 0 and does not become 360.
            angles.push_back(static_cast<int>(std::lround(degrees < -0.5f ? degrees + 360 : degrees)));
        }
        return angles;
    }

    Ref<QVClient::QVUIManager> ui;
};

TEST_F(PvpScreensTest, RewardItemsAreKeptAndTheCirclePointsFollowTheValidCount) {
    const Ref<engine::UiTransform> icon = Rect("Chest", {120, 80});
    const Ref<ArenaRewardAnimControl> chest = icon->GetSceneObject()->AddComponent<ArenaRewardAnimControl>();
    // The circle is laid out round this icon, so it has to be set before the first reward data.
    chest->CircleIcon = icon;

    chest->SetRewardData(Prizes(5));
    EXPECT_EQ(chest->m_rewardItems.size(), 5u);
    // Five items step by 360 / 5 = 72 degrees, beginning at the top.
    EXPECT_EQ(Angles(chest), (std::vector<int>{0, 72, 144, 216, 288}));

    chest->SetRewardData(Prizes(3));
    // Fewer prizes leave the surplus items in the list for a later, larger reward. m_validItemCnt
    // says how many are in use, and the circle has only that many points.
    ASSERT_EQ(chest->m_rewardItems.size(), 5u);
    EXPECT_EQ(chest->m_validItemCnt, 3);
    for (const Ref<ArenaRewardAnimItem>& item : chest->m_rewardItems) {
        EXPECT_FALSE(UIUtil::IsActive(item->GetSceneObject()));
        // New data puts every item back to rest: switched off, in the middle of the icon and a
        // child of it.
        EXPECT_EQ(item->GetTransform()->LocalPosition(), Vec3(0, 0, 0));
        EXPECT_EQ(item->GetTransform()->Parent(), icon);
    }
    EXPECT_EQ(Angles(chest), (std::vector<int>{0, 120, 240}));
    const Vec3 up = (*chest->m_targetPosition)[0] - icon->Position();
    // The radius is 60, half of the icon's width of 120 and not of its height of 80. Dividing by
    // the world scale takes the canvas's scaling out of the measured distance.
    EXPECT_NEAR(std::hypot(up.x, up.y) / icon->GetSceneObject()->GetTransform()->WorldScale().y, 60, 0.5);

    // Whole degrees: seven items step by 51 and leave the circle open.
    chest->SetRewardData(Prizes(7));
    // 360 / 7 is 51.4 and is cut to 51, so the last point is at 6 * 51 = 306 and the gap back to
    // the top is 54. The list grows from five items to seven.
    EXPECT_EQ(chest->m_rewardItems.size(), 7u);
    EXPECT_EQ(Angles(chest), (std::vector<int>{0, 51, 102, 153, 204, 255, 306}));

    chest->GetSceneObject()->Destroy();
    // Taken between the call and the step, while the chest can still be read. The items are
    // children of its node and go with it.
    const Ref<ArenaRewardAnimItem> first = chest->m_rewardItems.empty() ? nullptr : chest->m_rewardItems[0];
    Step();
    EXPECT_FALSE(first);
}

TEST_F(PvpScreensTest, TheBurstTriggerTellsTheChestEachTimeItIsSwitchedOnAndNoItemFlies) {
    const Ref<engine::UiTransform> icon = Rect("Chest", {120, 80});
    const Ref<ArenaRewardAnimControl> chest = icon->GetSceneObject()->AddComponent<ArenaRewardAnimControl>();
    chest->CircleIcon = icon;
    chest->SetRewardData(Prizes(3));
    const Ref<SceneObject> trigger = SceneObject::Create("ItemBurstTrigger");
    // Switched off before the trigger is added, so that the trigger gets its chest before it is
    // first switched on.
    trigger->SetActive(false);
    trigger->AddComponent<BurstTrigger>()->animControl = chest;
    // Twice, because the trigger has to work again after being switched off, as it does when a
    // sequence replays.
    for (int burst = 0; burst < 2; ++burst) {
        trigger->SetActive(true);
        StepSeconds(0.5);
        trigger->SetActive(false);
    }
    // The bursts reach the chest, but the items stay where the reward data put them.
    for (const Ref<ArenaRewardAnimItem>& item : chest->m_rewardItems) {
        EXPECT_FALSE(UIUtil::IsActive(item->GetSceneObject()));
        EXPECT_EQ(item->GetTransform()->LocalPosition(), Vec3(0, 0, 0));
    }
    // Without a chest there is no one to tell.
    Spawn<BurstTrigger>();
    Step();
}

TEST_F(PvpScreensTest, TheChestPlaysItsSequencesAndIdlesAfterTheFirstEntry) {
    // Loaded through the asset manager, so the director, the animator and the four sequences are
    // bound from the template's data.
    const Ref<SceneObject> go = QVClient::QVAssetMgr::CreateUIGo(
        "UI/PVP/Chest", ui->GetRootCanvas(QVClient::QVUIManager::E_UICanvasType::Noraml), false);
    ASSERT_TRUE(go);
    const Ref<ArenaRewardAnimControl> chest = go->GetComponent<ArenaRewardAnimControl>();
    const Ref<engine::Director> director = chest->director;
    ASSERT_TRUE(director && chest->normalIconAsset && chest->firstEnterAsset);
    // The sequence, its wrap mode and the running state are checked together, since changing the
    // sequence without starting the director would pass a check of the first alone.
    const auto expectPlaying = [&](const Ref<engine::ClipSequence>& asset, engine::SequenceWrap wrap) {
        EXPECT_EQ(director->sequence, asset);
        EXPECT_EQ(director->wrap, wrap);
        EXPECT_TRUE(director->IsPlaying());
    };

    // Made, the chest idles; only the opening binds the burst trigger.
    expectPlaying(chest->normalIconAsset, engine::SequenceWrap::Loop);
    // The control ties the sequence's tracks to the chest's own nodes by name, which is why the
    // binding is asked for by tag.
    EXPECT_EQ(director->GetBinding(ArenaRewardAnimControl::ANIMATOR_TAG), chest->animator);
    EXPECT_FALSE(director->GetBinding(ArenaRewardAnimControl::TRIGGER_TAG));
    // The finishing sequence plays without the burst trigger; binding it there would let the track
    // switch the trigger on and burst a second time.
    chest->ConfirmChestOpenShow();
    expectPlaying(chest->finishChestAsset, engine::SequenceWrap::Once);
    EXPECT_FALSE(director->GetBinding(ArenaRewardAnimControl::TRIGGER_TAG));
    chest->StartChestOpenShow();
    expectPlaying(chest->openChestAsset, engine::SequenceWrap::Once);
    EXPECT_EQ(director->GetBinding(ArenaRewardAnimControl::TRIGGER_TAG), chest->ItemBurstTrigger);
    // Called while the opening still runs: the idle sequence replaces it at once and loops.
    chest->PlayCanReward();
    expectPlaying(chest->normalIconAsset, engine::SequenceWrap::Loop);

    // The first entry plays once, then the idle sequence takes over; the opening does not.
    chest->SetFirstEnterAsset();
    expectPlaying(chest->firstEnterAsset, engine::SequenceWrap::Once);
    // The clips are 0.5 seconds long, so at 0.25 the entry is still playing, and at 0.75 in all it
    // has ended and given way to the idle loop.
    StepSeconds(0.25);
    EXPECT_EQ(director->sequence, chest->firstEnterAsset);
    StepSeconds(0.5);
    expectPlaying(chest->normalIconAsset, engine::SequenceWrap::Loop);
    chest->StartChestOpenShow();
    // Well past the opening's 0.5 seconds. The opened chest has to stay on its sequence and not
    // fall back to idling.
    StepSeconds(1);
    EXPECT_EQ(director->sequence, chest->openChestAsset);
}

TEST_F(PvpScreensTest, AnItemFliesTowardsItsTargetGrowingAndStopsOncePassed) {
    const Ref<engine::UiTransform> rect = Rect("Item", {10, 10});
    const Ref<ArenaRewardAnimItem> item = rect->GetSceneObject()->AddComponent<ArenaRewardAnimItem>();
    item->myRectTrans = rect;
    // The speed stays at 200 for the whole way, which covers the distance of 100 in about half a
    // second. The scale grows evenly from 0 at the start to 2 at the target.
    item->SpeedCurve = engine::Curve::Constant(200);
    item->ScaleCurve = engine::Curve::Linear(0, 0, 1, 2);
    const Vec3 start = rect->Position();
    const Vec3 target = start + Vec3(100, 0, 0);

    item->StartPlay(target, start);
    EXPECT_FALSE(item->pathFinished);
    // The scale curve's first value is applied by StartPlay itself, so the item is not seen at
    // full size before its first frame.
    EXPECT_EQ(item->GetTransform()->LocalScale(), Vec3(0, 0, 0));
    StepSeconds(0.25);
    // At 0.25 seconds the item is near the middle, at about 50 of 100 and a scale of about 1. The
    // bounds are wide because the exact place depends on the frame steps.
    EXPECT_GT(rect->Position().x, start.x + 30);
    EXPECT_LT(rect->Position().x, target.x);
    EXPECT_GT(item->GetTransform()->LocalScale().x, 0.5f);
    StepSeconds(1);
    EXPECT_TRUE(item->pathFinished);
    // The item ends a little past its target, by up to one frame's movement, so its place is
    // compared with itself later and not with the target.
    const Vec3 stopped = rect->Position();
    StepSeconds(0.25);
    EXPECT_EQ(rect->Position(), stopped);
}

TEST_F(PvpScreensTest, AnItemStartingAtItsTargetTakesTheLastScaleAndNeverFinishes) {
    const Ref<engine::UiTransform> rect = Rect("Item", {10, 10});
    const Ref<ArenaRewardAnimItem> item = rect->GetSceneObject()->AddComponent<ArenaRewardAnimItem>();
    item->myRectTrans = rect;
    item->SpeedCurve = engine::Curve::Constant(200);
    item->ScaleCurve = engine::Curve::Linear(0, 0, 1, 3);
    // Start and target are the same, so the distance is 0 and there is no direction. The item
    // cannot pass its target, and pathFinished stays false however long it runs.
    item->StartPlay(rect->Position(), rect->Position());
    EXPECT_EQ(item->m_totalDis, 0);
    EXPECT_EQ(item->m_moveDir, Vec3(0, 0, 0));
    StepSeconds(0.5);
    EXPECT_FALSE(item->pathFinished);
    // With no distance to measure progress by, the scale is taken from the end of the curve, here
    // 3.
    EXPECT_NEAR(item->GetTransform()->LocalScale().x, 3, 1e-4);
}

TEST_F(PvpScreensTest, ABoughtCostShowsTheResultAndTakesNoClicks) {
    const Ref<SceneObject> root = Rect("Cost", {100, 40})->GetSceneObject();
    // The cost item finds its parts by these names, so they have to exist before the component is
    // added further down.
    for (const char* name : {"Image", "ItemName", "Count", "Result"}) {
        const Ref<SceneObject> child = SceneObject::Create(name);
        child->GetTransform()->SetParent(root->GetTransform());
        if (std::string_view(name) == "Image") child->AddComponent<engine::Image>();
        if (std::string_view(name) == "Count") child->AddComponent<engine::Label>();
        if (std::string_view(name) == "ItemName") child->AddComponent<engine::Label>();
    }
    const Ref<engine::Button> button = root->AddComponent<engine::Button>();
    const Ref<engine::CanvasGroup> group = root->AddComponent<engine::CanvasGroup>();
    const Ref<UIArenaCostItem> cost = root->AddComponent<UIArenaCostItem>();
    const Ref<SceneObject> result = root->FindChild("Result");
    // Adding the component already hides the result, before there is any data.
    EXPECT_FALSE(result->IsActive());
    int entered = 0;
    cost->onEnter = [&entered](int32_t) { ++entered; };

    const Ref<UIArenaCostItem::ArenaCostData> data = Make<UIArenaCostItem::ArenaCostData>();
    data->cost = Make<QVClient::BagItem>();
    data->cost->count = 3;
    // The two counts differ on purpose: a bought cost shows the record's own count, 9, and an open
    // one shows the count of the item to pay, 3.
    data->count = 9;
    data->isBuy = true;
    cost->SetData(data);
    EXPECT_TRUE(result->IsActive());
    EXPECT_FALSE(root->FindChild("Image")->IsActive());
    // Clicks are blocked on both the canvas group and the button.
    EXPECT_FALSE(group->BlocksRaycasts());
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(button->Interactable());
    EXPECT_EQ(cost->txt_costCount->Text(), "9");

    data->isBuy = false;
    // The same record with another state. The view has to follow isBuy on every call, even when
    // the record was already shown.
    cost->SetData(data);
    EXPECT_FALSE(result->IsActive());
    EXPECT_TRUE(root->FindChild("ItemName")->IsActive());
    EXPECT_TRUE(group->BlocksRaycasts());
    EXPECT_TRUE(button->Interactable());
    EXPECT_EQ(cost->txt_costCount->Text(), "3");

    // Without the cost's item row there is no id to hand over.
    button->onClick();
    EXPECT_EQ(entered, 0);
    root->SetActive(false);
    root->SetActive(true);
    // Switching the item off and on again must leave one listener on the button. With two, a click
    // would hand the id over twice.
    EXPECT_EQ(button->onClick.TargetCount(), 1);
}

TEST_F(PvpScreensTest, ACostAndARewardShowTheirItemAndTheCostHandsItsIdOver) {
    // The tables are installed before they are loaded, and the row fetched from them is what the
    // cost and the reward refer to below.
    testing_support::InstallTables({{"Item", R"({ ID = 11, Name = "Ticket", ItemIcon = "UI/Icon/Ticket" })"}});
    testing_support::LoadTables();
    const Ref<Table::ItemDefine> row = ZRTable::Instance()->card()->GetItemByID(11);
    ASSERT_TRUE(row);

    const Ref<SceneObject> root = Rect("Cost", {100, 40})->GetSceneObject();
    for (const char* name : {"Image", "ItemName", "Count", "Result"}) {
        const Ref<SceneObject> child = SceneObject::Create(name);
        child->GetTransform()->SetParent(root->GetTransform());
        if (std::string_view(name) == "Image") child->AddComponent<engine::Image>();
        if (std::string_view(name) == "Count" || std::string_view(name) == "ItemName")
            child->AddComponent<engine::Label>();
    }
    // There is no canvas group this time, so SetData also has to manage without one.
    const Ref<engine::Button> button = root->AddComponent<engine::Button>();
    const Ref<UIArenaCostItem> cost = root->AddComponent<UIArenaCostItem>();
    std::vector<int32_t> entered;
    cost->onEnter = [&entered](int32_t id) { entered.push_back(id); };
    const Ref<UIArenaCostItem::ArenaCostData> data = Make<UIArenaCostItem::ArenaCostData>();
    data->cost = Make<QVClient::BagItem>();
    data->cost->itemId = 11;
    data->cost->count = 2;
    data->cost->info = row;
    cost->SetData(data);
    // The shown name is the row's name with a fixed ending added to it.
    EXPECT_EQ(cost->txt_costName->Text(), "Ticket入场");
    EXPECT_TRUE(cost->img_cost->GetSprite());
    EXPECT_EQ(cost->txt_costCount->Text(), "2");
    button->onClick();
    EXPECT_EQ(entered, std::vector<int32_t>{11});

    // The same record again is only refreshed: the icon and the name are not set again.
    cost->img_cost->SetSprite(nullptr);
    cost->txt_costName->SetText("kept");
    data->cost->count = 5;
    cost->SetData(data);
    EXPECT_FALSE(cost->img_cost->GetSprite());
    EXPECT_EQ(cost->txt_costName->Text(), "kept");
    EXPECT_EQ(cost->txt_costCount->Text(), "5");

    const Ref<SceneObject> itemRoot = Rect("Reward", {10, 10})->GetSceneObject();
    const Ref<engine::Image> icon = SceneObject::Create("Icon", itemRoot)->AddComponent<engine::Image>();
    const Ref<engine::Label> count = SceneObject::Create("Count", itemRoot)->AddComponent<engine::Label>();
    const Ref<ArenaRewardAnimItem> item = itemRoot->AddComponent<ArenaRewardAnimItem>();
    item->ItemIcon = icon;
    item->GetCount = count;
    // The reward looks its row up from the id alone, fills icon and count, and puts a listener on
    // the icon that holds the row and the count for the item tip.
    item->SetData(11, 4);
    EXPECT_TRUE(icon->GetSprite());
    EXPECT_EQ(count->Text(), "4");
    const Ref<UIItemEventListener> tip = icon->GetSceneObject()->GetComponent<UIItemEventListener>();
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->itemInfo, row);
    EXPECT_EQ(tip->count, 4);
}

TEST_F(PvpScreensTest, LadderStarsAndTheEntranceTellTheScripts) {
    const Ref<SceneObject> starRoot = Rect("Star", {10, 10})->GetSceneObject();
    const Ref<SceneObject> image = SceneObject::Create("Image");
    image->GetTransform()->SetParent(starRoot->GetTransform());
    const Ref<UILadderStar> star = starRoot->AddComponent<UILadderStar>();
    // The star finds its image when it is added and starts switched off.
    EXPECT_FALSE(UIUtil::IsActive(image));
    star->Show(true);
    EXPECT_TRUE(UIUtil::IsActive(image));
    star->Show(false);
    EXPECT_FALSE(UIUtil::IsActive(image));

    const Ref<SceneObject> ladderRoot = Rect("Ladder", {10, 10})->GetSceneObject();
    const Ref<engine::Button> enter = ladderRoot->AddComponent<engine::Button>();
    const Ref<engine::Button> reward = Rect("Reward", {10, 10})->GetSceneObject()->AddComponent<engine::Button>();
    // Kept inactive while the reward button and the callback are filled in, because the ladder
    // hooks its buttons up when it is switched on.
    ladderRoot->SetActive(false);
    const Ref<UILadder> ladder = ladderRoot->AddComponent<UILadder>();
    ladder->betn_Reward = reward;
    int entered = 0;
    ladder->onEnterLadder = [&entered] { ++entered; };
    ladderRoot->SetActive(true);
    // The entry button sits on the ladder's own node and calls the C++ callback; the reward button
    // goes to the scripts, which are asked to open a panel.
    enter->onClick();
    EXPECT_EQ(entered, 1);
    reward->onClick();
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelPVPReward}");
    // Switching the ladder off takes its listeners off both buttons, so the click below leaves the
    // count at 1.
    ladderRoot->SetActive(false);
    enter->onClick();
    reward->onClick();
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(Heard(), "UIOpenLegacyPanel{UIPanelPVPReward}");

    const Ref<UIPVPEntrance> entrance = Rect("Entrance", {10, 10})->GetSceneObject()->AddComponent<UIPVPEntrance>();
    // A choice left over from an earlier visit. Switching the entrance on has to clear it, or the
    // screen would open as if the player had already chosen.
    entrance->isChoseEnter = true;
    entrance->GetSceneObject()->SetActive(false);
    entrance->GetSceneObject()->SetActive(true);
    EXPECT_FALSE(entrance->isChoseEnter);
    // Called directly in place of the opening animation's end; the scripts' guide is told by this
    // event.
    entrance->OnOpenAnimaOver();
    EXPECT_EQ(Heard(), "Guide_PvpEntryOpenAnimaOver");
}

}  // namespace
}  // namespace ZR
