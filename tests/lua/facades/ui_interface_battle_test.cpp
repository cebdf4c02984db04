// The battle screens' operations: recommended moves, side checks, the pairing talk, portraits and the record version.

#include <gmock/gmock.h>

#include "assets/qv_asset_mgr.h"
#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/hand/put_card_arrow.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/battle_camera_manager.h"
#include "battle/scene/builders/qv_card_builder_res_infos.h"
#include "battle/scene/go_cache_mgr.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/slot_events.h"
#include "engine/render/camera.h"
#include "engine/scene/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/label.h"
#include "engine/ui/ui_transform.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "protocol/records/battle_flow.h"
#include "story/story_events.h"
#include "support/engine/near.h"
#include "support/game/script_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_panel_info_reg.h"

namespace QVClient::LuaInterface {
namespace {

using Battle::BattleDataManager;
using testing::ElementsAre;

// Prefab of the versus panel. The registration block decides what handles can reach: Mine and
// Theirs register a Label, Mask registers an Image, and Target registers just its object. Target
// has off-centre anchors, a corner pivot and a size, while Mask starts from a bare transform, so a
// mask that ends up matching Target must have taken its layout from there.
constexpr auto kVersus = R"({
    "components": {
        "UiTransform": {},
        "QVUIPanelInfoReg": {"Panelname": "Versus", "panelRegInfo": {"key": "Versus", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Mine", "sourceGo": "@Mine", "m_comRegInfo": ["@Mine:Label"]},
                {"key": "Theirs", "sourceGo": "@Theirs", "m_comRegInfo": ["@Theirs:Label"]},
                {"key": "Target", "sourceGo": "@Target"},
                {"key": "Mask", "sourceGo": "@Mask", "m_comRegInfo": ["@Mask:Image"]}]}}
    },
    "children": [
        {"name": "Mine", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Theirs", "components": {"UiTransform": {}, "Label": {}}},
        {"name": "Target", "components": {"UiTransform": {"anchorMin": [0.2, 0.3], "anchorMax": [0.6, 0.7],
            "pivot": [0, 1], "sizeDelta": [30, 40]}}},
        {"name": "Mask", "components": {"UiTransform": {}, "Image": {}}}
    ]})";

// Prefab for the arrow test. From and To are siblings of Arrow, so a place in the panel's space
// can be compared directly with the arrow's local position. The component's two image fields point
// at the nested Card and Finger, and the arrow component is registered under the key Arrow alone.
constexpr auto kTutorial = R"({
    "components": {
        "UiTransform": {"sizeDelta": [600, 400]},
        "QVUIPanelInfoReg": {"Panelname": "Tutorial", "panelRegInfo": {"key": "Tutorial", "sourceGo": "@",
            "m_childCtlRegInfo": [
                {"key": "Arrow", "sourceGo": "@Arrow", "m_comRegInfo": ["@Arrow:PutCardArrow"]},
                {"key": "From", "sourceGo": "@From"},
                {"key": "To", "sourceGo": "@To"}]}}
    },
    "children": [
        {"name": "Arrow", "components": {"UiTransform": {}, "PutCardArrow": {"cardImage": "@Card", "fingerImage": "@Finger"}},
         "children": [{"name": "Finger", "components": {"UiTransform": {}, "RawImage": {}}},
                      {"name": "Card", "components": {"UiTransform": {}, "RawImage": {}}}]},
        {"name": "From", "components": {"UiTransform": {"anchoredPosition": [-200, -150]}}},
        {"name": "To", "components": {"UiTransform": {"anchoredPosition": [100, 50]}}}
    ]})";

// Boots the scripts with a small set of tables that the tests share. The battle state lives in the
// manager singleton, so what StartBattle writes there would outlast the fixture if the destructor
// did not drop it.
class UIInterfaceBattleTest : public testing_support::ScriptFixture {
protected:
    UIInterfaceBattleTest() {
        // The rows are chosen to meet. Hero 1 shows unit 900 and its skin 101 shows unit 901,
        // whose builder paths differ. In PVPVSTalk the pair 1 against 2 appears twice, first with
        // talk 99, which VSTalk lacks, then with talk 71, so a search that stops at the first
        // match can be told from one that goes on.
        BootScript(
            {
                {"GlobalDefines",
                 R"({ Key = "VideoVersion", Value = "1.2" }, { Key = "SummonerMaxHP", Value = "30" })"},
                {"Heroes", R"({ ID = 1, Name = "Wren", BattleShowIndex = 900 }, { ID = 2, Name = "Tamsin" })"},
                {"HeroSkin", R"({ ID = 101, HeroId = 1, BattleShowIndex = 901 })"},
                {"BattleUnit",
                 R"({ ID = 900, BuilderPath = "Hero/Wren" }, { ID = 901, BuilderPath = "Hero/WrenPeat" })"},
                {"PVPVSTalk", R"({ ID = 1, MyID = 3, EnemyID = 4, TalkByID = 70 },
                                 { ID = 2, MyID = 1, EnemyID = 2, TalkByID = 99 },
                                 { ID = 3, MyID = 1, EnemyID = 2, TalkByID = 71 },
                                 { ID = 4, MyID = 2, EnemyID = 1, TalkByID = 71 })"},
                {"VSTalk", R"({ ID = 71, TalkContent = "Again, you?", TalkContentAlternative = "Always." })"},
            },
            kHearingEventer);
        // The shortcut is a global of the Lua state, because the snippets of the tests run as
        // separate chunks and a local would be gone by then.
        Lua("UI = QVClient.LuaInterface.UIInterface");
    }

    // Keeps the players and the battle type of one test from reaching the next through the
    // singleton.
    ~UIInterfaceBattleTest() override { data->SetBattleData(nullptr); }

    /// A battle of that type between the heroes of those player types.
    void StartBattle(BattleType type, int32_t own, int32_t enemy) {
        // The last argument is false for a battle started afresh; the test of a battle taken up
        // again saves its token info with true.
        data->BattleData()->SaveBattleTokenInfo("b", "r", type, false);
        // Side 1 is the own player and side 2 the enemy. Side 1 gets skin 101 whatever its hero
        // is, and side 2 gets skin 0. So StartBattle(type, 2, 3) sets hero 2 with skin 101 against
        // hero 3 with skin 0.
        for (auto [side, hero] : {std::pair{1, own}, std::pair{2, enemy}}) {
            auto info = Make<Protocol::BattlerInfoSimple>();
            info->hero = hero;
            info->skin = side == 1 ? 101 : 0;
            const Ref<Battle::BattlePlayerData> player = data->GetBattlePlayerDataByCamp(side);
            player->ParsePlayerDataWhenBattleStart(*info);
            player->SelectHero(hero);
        }
    }

    /// The board events that the recommended moves post, in order.
    template <class Act>
    static std::vector<std::string> Posted(Act act) {
        std::vector<std::string> posted;
        // Positions are written as side:index, for example 2:3. One string per event makes both
        // its values and its place in the order comparable in a single check.
        const auto at = [](const Battle::BattlePosPointer& p) { return Format("{0}:{1}", p.ClientSide(), p.Index()); };
        const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
        scope->Listen<Battle::EventBattleFanbanShowModelTrail>([&](Battle::EventBattleFanbanShowModelTrail& evt) {
            posted.push_back(Format("trail {0}>{1} {2}", at(evt.posPointer), at(evt.targetPtr), evt.ShowType));
        });
        scope->Listen<Battle::EventBattleFanbanShowRecommend>([&](Battle::EventBattleFanbanShowRecommend& evt) {
            posted.push_back(Format("recommend {0} {1} {2}", at(evt.posPointer), evt.isShow, evt.showType));
        });
        scope->Listen<Battle::BattleEventShowRecommendPush>([&](Battle::BattleEventShowRecommendPush& evt) {
            std::string directions;
            // The direction numbers are joined without a separator, so directions 1 and 3 read as
            // 13. That stays unambiguous as long as they are single digits.
            for (int32_t d : *evt.showList) directions += std::to_string(d);
            posted.push_back(Format("push {0} {1}", at(evt.pointer), directions));
        });
        scope->Listen<Battle::EventRecordSelRecommend>([&](Battle::EventRecordSelRecommend& evt) {
            posted.push_back(Format("select {0} {1}", at(evt.posPointer), evt.showType));
        });
        act();
        // The listeners hold references to locals of this function, so the scope has to be cleared
        // before it returns.
        Scope::QVScope::Clear("globe.test");
        return posted;
    }

    Ref<BattleDataManager> data = BattleDataManager::Ins();
};

TEST_F(UIInterfaceBattleTest, AGridsTrailsGoBeforeItsRecommendationAndItsPushBitsAreDirections) {
    const auto posted = Posted([] {
        // A modelTrail entry is target side, target index and show type. The first grid has all
        // its fields, the second has a trail but no isRecommend, the third entry is not a table,
        // and the last leaves out showType.
        Lua(R"(UI.ShowRecommendGrids({
                {side = 2, index = 3, isRecommend = true, showType = 4, push = 5, modelTrail = {{1, 2, 7}, {1, 0, 8}}},
                {side = 1, index = 1, modelTrail = {{2, 0, 1}}},
                "no grid",
                {side = 1, index = 4, isRecommend = true, push = 8}}))");
    });
    // Bit n of push stands for direction n + 1: 5 is binary 101 and gives 1 and 3, and 8 is binary
    // 1000 and gives 4. The second grid posts its trail alone, the string posts nothing, and the
    // missing showType arrives as 0.
    EXPECT_THAT(posted, ElementsAre("trail 2:3>1:2 7", "trail 2:3>1:0 8", "recommend 2:3 True 4", "push 2:3 13",
                                    "trail 1:1>2:0 1", "recommend 1:4 True 0", "push 1:4 4"));
}

TEST_F(UIInterfaceBattleTest, ASelectedSlotThatIsNoTableIsTheZeroPosition) {
    const auto posted = Posted([] { Lua("UI.ShowRecommendSelectSlot({{side = 1, index = 2, showType = 3}, 5})"); });
    // The 5 in the list is not skipped, unlike a non-table among the grids: it still posts one
    // event, with side, index and show type all 0.
    EXPECT_THAT(posted, ElementsAre("select 1:2 3", "select 0:0 0"));
    // A nil list of slots and an empty list of grids post nothing, and neither raises an error.
    EXPECT_TRUE(Posted([] { Lua("UI.ShowRecommendSelectSlot(nil) UI.ShowRecommendGrids({})"); }).empty());
}

TEST_F(UIInterfaceBattleTest, TheRecordVersionInvertsTheLowBitsOfEachPart) {
    // The fixture's table holds 1.2. The first part is inverted over 8 bits, so 1 becomes FE, and
    // the second over 12 bits, so 2 becomes FFD.
    EXPECT_EQ(Lua<std::string>("return UI.GetRecordVersion()"), "FEFFD");
    struct Case {
        const char* value;
        const char* version;
    };
    // The part x counts as 0 and gives FF. Bits above the inverted ones are kept: 258 is 102 in
    // hex and becomes 1FD, while 4095 is FFF and becomes 000. One part or three give an empty
    // string, but an empty second part counts as 0 and gives FFF.
    for (auto [value, version] :
         {Case{"x.5", "FFFFA"}, Case{"258.4095", "1FD000"}, Case{"12", ""}, Case{"1.2.3", ""}, Case{"1.", "FEFFF"}}) {
        SCOPED_TRACE(value);
        // The version is read from GlobalDefines, so the tables are installed and loaded again for
        // each value. The doubled braces are how Format writes a literal brace.
        testing_support::InstallTables(
            {{"GlobalDefines", Format(R"({{ Key = "VideoVersion", Value = "{0}" }})", value)}});
        testing_support::LoadTables();
        EXPECT_EQ(Lua<std::string>("return UI.GetRecordVersion()"), version);
    }
}

TEST_F(UIInterfaceBattleTest, SidesFromTheServerAreTheLocalPlayersWhenTheyAreItsRealSide) {
    // Starting with side 2 makes the answer depend on the stored side: a check against a fixed
    // side 1 would give the two results the other way round.
    data->SetMyRealSide(2);
    EXPECT_EQ(Lua<std::string>("return tostring(UI.CheckMySideByNetSide(2)) .. tostring(UI.CheckMySideByNetSide(1))"),
              "truefalse");
    data->SetMyRealSide(1);
    EXPECT_TRUE(Lua<bool>("return UI.CheckMySideByNetSide(1)"));
}

TEST_F(UIInterfaceBattleTest, ClicksAreCountedByTheScripts) {
    // Takes whatever was sent before, so that the check below sees the two clicks alone.
    Heard();
    // The click type travels as its integer, BP as 1 and SKIP as 0, and the remaining three
    // arguments are filled with 0.
    UIInterface::LuaRecOperation(Protocol::EClickType::BP);
    UIInterface::LuaRecOperation(Protocol::EClickType::SKIP);
    EXPECT_EQ(Heard(), "RecOperation(1,0,0,0) RecOperation(0,0,0,0)");
}

TEST_F(UIInterfaceBattleTest, ThePairingTalkIsThatOfTheFirstMatchingRowOfALiveBattle) {
    StartBattle(BattleType::PVE, 1, 2);
    // Both label handles are 0 throughout this test, because it looks at the answer and not at the
    // texts.
    EXPECT_FALSE(Lua<bool>("return UI.TryMatchPVP(0, 0)"));
    // The first row of the pair names a talk that does not exist; a later one is not looked at.
    StartBattle(BattleType::PVP, 1, 2);
    EXPECT_FALSE(Lua<bool>("return UI.TryMatchPVP(0, 0)"));
    StartBattle(BattleType::ARENA, 2, 1);
    // Row 4 pairs own hero 2 with enemy hero 1 and names talk 71, so the answer is true even with
    // no label to fill. The direction counts: the same heroes the other way round matched row 2
    // above.
    EXPECT_TRUE(Lua<bool>("return UI.TryMatchPVP(0, 0)"));
    StartBattle(BattleType::PVP, 2, 3);
    // No row pairs hero 2 with hero 3.
    EXPECT_FALSE(Lua<bool>("return UI.TryMatchPVP(0, 0)"));
    // Packs both answers in one number: own hero 2 and skin 101 give 2 * 1000 + 101 = 2101.
    EXPECT_EQ(Lua<int32_t>("return UI.GetCurPlayerTypeID() * 1000 + UI.GetCurPlayerSkinID()"), 2101);
}

TEST_F(UIInterfaceBattleTest, TheVersusPanelShowsThePairingTalkAndAMaskCoversItsTarget) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"versus.dat", {{"UI/Versus", "ui/Versus.template.json", kVersus}}}});
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI/Versus", ui->GetRootCanvas(E_UICanvasType::Noraml));
    // Handles of the children are looked up in the cache that registration fills, so nothing below
    // makes sense if this fails; hence ASSERT.
    ASSERT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Versus", false, E_UICanvasType::Noraml, "", 0));
    const auto child = [&](const char* key) { return QVUIGoCacheMgr::Ins()->GetChild(panel->InstanceId(), key); };
    const auto text = [&](const char* key) {
        return QVUIGoCacheMgr::Ins()->GetComponent<engine::Label>(child(key))->Text();
    };
    // This pair does have a talk, as the FRIEND battle below shows, so the refusal comes from the
    // battle type. The labels must stay empty then.
    StartBattle(BattleType::PVE, 2, 1);
    EXPECT_FALSE(UIInterface::TryMatchPVP(child("Mine"), child("Theirs")));
    EXPECT_EQ(text("Mine") + text("Theirs"), "");
    StartBattle(BattleType::FRIEND, 2, 1);
    EXPECT_TRUE(UIInterface::TryMatchPVP(child("Mine"), child("Theirs")));
    // Own hero 2 against hero 1 leads to talk 71. Its TalkContent goes to the first label and its
    // TalkContentAlternative to the second.
    EXPECT_EQ(text("Mine"), "Again, you?");
    EXPECT_EQ(text("Theirs"), "Always.");

    const Ref<engine::UiTransform> target = panel->FindChild("Target")->GetComponent<engine::UiTransform>();
    // A scale other than 1 gives the scale check below something to find, since two untouched
    // transforms would agree anyway.
    target->SetLocalScale({2, 2, 1});
    UIInterface::SetBlackMaskArea(child("Target"), child("Mask"));
    const Ref<engine::UiTransform> mask = panel->FindChild("Mask")->GetComponent<engine::UiTransform>();
    EXPECT_EQ(mask->AnchorMin(), target->AnchorMin());
    EXPECT_EQ(mask->AnchorMax(), target->AnchorMax());
    EXPECT_EQ(mask->Pivot(), target->Pivot());
    // Near compares vectors of three parts, so the offsets are lifted to z = 0.
    const auto flat = [](Vec2 v) { return Vec3(v.x, v.y, 0); };
    // The offsets follow from the anchors, pivot, size and anchored position together, so they
    // also show that the size was carried over. Equal anchors and equal offsets under the same
    // parent mean that the two rectangles coincide.
    EXPECT_TRUE(testing_support::Near(flat(mask->OffsetMin()), flat(target->OffsetMin())));
    EXPECT_TRUE(testing_support::Near(flat(mask->OffsetMax()), flat(target->OffsetMax())));
    EXPECT_EQ(mask->LocalScale(), target->LocalScale());
    EXPECT_TRUE(testing_support::Near(mask->Position(), target->Position()));
    EXPECT_EQ(panel->FindChild("Mask")->GetComponent<engine::Image>()->DrawType(), engine::ImageType::Sliced);
}

TEST_F(UIInterfaceBattleTest, TheVersusPanelOfABattleTakenUpAgainWaitsUntilItsPlayersAreKnown) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"versus.dat", {{"UI/Versus", "ui/Versus.template.json", kVersus}}}});
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI/Versus", ui->GetRootCanvas(E_UICanvasType::Noraml));
    ASSERT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Versus", false, E_UICanvasType::Noraml, "", 0));
    const int32_t theirs = QVUIGoCacheMgr::Ins()->GetChild(panel->InstanceId(), "Theirs");
    const auto name = [&] { return QVUIGoCacheMgr::Ins()->GetComponent<engine::Label>(theirs)->Text(); };

    // Entered again at a login, the battle's players are known only once the server has answered.
    data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::PVP, true);
    // The last argument is the side to show, here the enemy's. The handles given as 0 stand for
    // parts this test does without, so the name label is all there is to read.
    UIInterface::InitVSPanel(theirs, 0, 0, 0, 2);
    EXPECT_EQ(name(), "");
    // Saves the token info again with false and gives both sides their players. The same call as
    // before can then fill the label, with the name of side 2's hero 1.
    StartBattle(BattleType::PVP, 2, 1);
    UIInterface::InitVSPanel(theirs, 0, 0, 0, 2);
    EXPECT_EQ(name(), "Wren");
}

TEST_F(UIInterfaceBattleTest, ScriptsSwitchUnitInfoHideOptionsAndKeepEachSidesHeroSkillRoot) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"versus.dat", {{"UI/Versus", "ui/Versus.template.json", kVersus}}}});
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI/Versus", ui->GetRootCanvas(E_UICanvasType::Noraml));
    ASSERT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Versus", false, E_UICanvasType::Noraml, "", 0));
    // Target merely serves as an object with a handle; any registered child would do as a root.
    const int32_t root = QVUIGoCacheMgr::Ins()->GetChild(panel->InstanceId(), "Target");

    std::vector<std::string> heard;
    const Ref<Scope::QVScope> scope = Scope::QVScope::Create("globe.test");
    // Both kinds of event are written to one list, so the check covers their order as well as
    // their content.
    scope->Listen<Battle::BattleEventBattleHUDChessInfoSwitch>(
        [&](Battle::BattleEventBattleHUDChessInfoSwitch& evt) { heard.push_back(Format("info {0}", evt.isOpen)); });
    scope->Listen<ZR::DialogEventHideOptionBtn>([&](ZR::DialogEventHideOptionBtn&) { heard.push_back("options"); });
    Lua("UI.SwitchChessInfo(false) UI.FireEventHideOptionBtn() UI.SwitchChessInfo(true)");
    // The listeners refer to the local list, so they are removed as soon as the calls are done.
    Scope::QVScope::Clear("globe.test");
    EXPECT_THAT(heard, ElementsAre("info False", "options", "info True"));

    const Ref<Battle::GoCacheMgr> caches = Battle::GoCacheMgr::Ins();
    Lua(Format("UI.CacheHeroSkillHandCardRoot({0}, 2)", root));
    EXPECT_EQ(caches->GetHeroSkillHandCardRootTrans(2), panel->FindChild("Target")->GetTransform());
    // Roots are kept by side: caching one for side 2 leaves side 1 without any. Clearing takes no
    // side and drops what was cached.
    EXPECT_FALSE(caches->GetHeroSkillHandCardRootTrans(1));
    Lua("UI.ClearHeroSkillHandCardRoot()");
    EXPECT_FALSE(caches->GetHeroSkillHandCardRootTrans(2));
}

TEST_F(UIInterfaceBattleTest, ThePutCardArrowShowsBetweenTwoItemsOfItsParent) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"tutorial.dat", {{"UI/Tutorial", "ui/Tutorial.template.json", kTutorial}}}});
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI/Tutorial", ui->GetRootCanvas(E_UICanvasType::Noraml));
    ASSERT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Tutorial", false, E_UICanvasType::Noraml, "", 0));
    const auto child = [&](const char* key) { return QVUIGoCacheMgr::Ins()->GetChild(panel->InstanceId(), key); };
    const Ref<ZR::PutCardArrow> arrow = panel->FindChild("Arrow")->GetComponent<ZR::PutCardArrow>();

    // Only the arrow's own handle shows it.
    UIInterface::ShowArrorUI2UI(child("From"), child("From"), child("To"), panel->InstanceId(), true, false);
    // From has no PutCardArrow registered for its handle, so the call above starts no sequence.
    EXPECT_FALSE(arrow->sequence);
    Lua(Format("UI.ShowArrorUI2UI({0}, {1}, {2}, {3}, true, false)", child("Arrow"), child("From"), child("To"),
               panel->InstanceId()));
    ASSERT_TRUE(arrow->sequence);
    // The arrow stands at From, whose anchored position -200, -150 is also its local position in
    // the panel.
    EXPECT_TRUE(testing_support::Near(arrow->GetTransform()->LocalPosition(), Vec3(-200, -150, 0)));
    // The last argument of the call was false, which leaves the card picture hidden.
    EXPECT_FALSE(panel->FindChild("Arrow/Card")->IsActive());

    // Scene paths go to the arrow as they are, with the card shown.
    Lua(Format("UI.ShowPutCardArrow({0}, 'Cam', 'UICam', 'Parent', 'Start', 'Nowhere/Target')", child("Arrow")));
    // No object has that path. The message quotes it unchanged, which shows that the script's
    // string reached the arrow as given.
    EXPECT_TRUE(TakeError("Cannot find targetObj3D from Nowhere/Target"));
    // Without a board there is no formation node to point at.
    Lua(Format("UI.ShowPutCardArrowUI2Battlefield({0}, {1}, {2}, 1, 2)", child("Arrow"), panel->InstanceId(),
               child("From")));
    // The arrow is still where From lies, so the call did not send it to some default place.
    EXPECT_TRUE(testing_support::Near(arrow->GetTransform()->LocalPosition(), Vec3(-200, -150, 0)));
}

TEST_F(UIInterfaceBattleTest, AFormationNodeIsPlacedAndSizedInItsParentAsTheBattleCameraSeesIt) {
    const Ref<QVUIManager> ui =
        testing_support::StartUiRoot({{"versus.dat", {{"UI/Versus", "ui/Versus.template.json", kVersus}}}});
    const Ref<SceneObject> panel = QVAssetMgr::CreateUIGo("UI/Versus", ui->GetRootCanvas(E_UICanvasType::Noraml));
    ASSERT_TRUE(panel->GetComponent<QVUIPanelInfoReg>()->Register("UI/Versus", false, E_UICanvasType::Noraml, "", 0));
    const int32_t parent = panel->InstanceId();

    // The battle camera looks along +z at two nodes of side 1: one straight ahead, one to its right.
    const Ref<SceneObject> eye = SceneObject::Create("BattleCamera");
    eye->GetTransform()->SetPosition({0, 0, -10});
    const auto cameras = Make<Battle::BattleCameraManager>();
    cameras->mainCamera = eye->AddComponent<engine::Camera>();
    const auto field = Make<Battle::BattleFieldsCache>();
    // The outer list is indexed by side - 1 and nodeList by the node's index. Side 1, index 1 in
    // the calls below is therefore campCache[0].nodeList[1], the tile at x = 3.
    field->campCache.resize(1);
    for (float x : {0.f, 3.f}) {
        const Ref<SceneObject> tile = SceneObject::Create("Tile");
        tile->GetTransform()->SetPosition({x, 0, 0});
        // A box 2 wide, 1 high and almost flat, so that the width and height seen by the camera
        // can be told apart.
        tile->AddComponent<engine::BoxCollider>()->size = {2, 1, 0.1f};
        Battle::BattleSlotNodeCache node;
        node.nodeMB = tile->AddComponent<Battle::FormationNode>();
        field->campCache[0].nodeList.push_back(node);
    }
    Battle::GoCacheMgr::Ins()->CacheBattleField(field);
    Battle::GoCacheMgr::Ins()->CacheBattleCamera(cameras);

    float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0, w = 0, h = 0;
    UIInterface::GetFormationNodeUIPos(parent, 1, 0, x0, y0, z0);
    UIInterface::GetFormationNodeUIPos(parent, 1, 1, x1, y1, z1);
    UIInterface::FormationNodeWH(parent, 1, 0, w, h);
    // Exact values depend on the camera's view and the canvas, so the test holds to relations: the
    // tile at x = 3 lies to the right of the one at x = 0, and both lie at the same height.
    EXPECT_GT(x1, x0 + 1);
    EXPECT_NEAR(y1, y0, 1e-3f);
    EXPECT_EQ(z0, 0);
    // The box is 2 by 1, so it should look about twice as wide as high; the factor 1.5 leaves room
    // for perspective.
    EXPECT_GT(w, 1.5f * h);
    EXPECT_GT(h, 0);

    // Without the battle's camera nothing can be seen.
    Battle::GoCacheMgr::Ins()->ClearBattleCameraCache();
    UIInterface::GetFormationNodeUIPos(parent, 1, 1, x1, y1, z1);
    UIInterface::FormationNodeWH(parent, 1, 0, w, h);
    // w and h held positive sizes from the calls above, so a sum of 0 also shows that the outputs
    // are overwritten when nothing is found, not left as they were.
    EXPECT_EQ(x1 + y1 + w + h, 0);
    // The cache is a singleton and would otherwise carry this board into later tests; the camera
    // was already cleared above.
    Battle::GoCacheMgr::Ins()->ClearBattleFieldCache();
}

TEST_F(UIInterfaceBattleTest, PortraitsComeFromTheSkinWhenOneIsNamedAndNeverFallBackToTheHero) {
    // The row of Hero/WrenPeat has no marionetteModel, which lets the test see whether a missing
    // model is filled in from Hero/Wren.
    const std::string_view index = R"({"resInfos": [
        {"builderPath": "Hero/Wren", "BigPic": "Big/Wren", "marionetteModel": "M/Wren"},
        {"builderPath": "Hero/WrenPeat", "BigPic": "Big/Peat"}]})";
    testing_support::InstallDataFile("Table/CardBuilderRes.json",
                                     engine::ByteView(reinterpret_cast<const uint8_t*>(index.data()), index.size()));
    // The index has to be installed as a data file before this call, since this is where it is
    // read.
    ASSERT_TRUE(QVCardBuilderResInfos::Ins()->LoadJson());
    // Skin 0 asks for the hero's own look. Hero 1 has BattleShowIndex 900, unit 900 has the
    // builder path Hero/Wren, and that path selects Big/Wren and M/Wren.
    EXPECT_EQ(
        Lua<std::string>("return UI.GetBattlePlayerBigPicPath(1, 0) .. ' ' .. UI.GetBattlePlayerAni2DModelPath(1, 0)"),
        "Big/Wren M/Wren");
    // Skin 101 leads through unit 901 to Hero/WrenPeat. Nothing follows the bar, because the model
    // stays empty instead of becoming the hero's M/Wren.
    EXPECT_EQ(Lua<std::string>(
                  "return UI.GetBattlePlayerBigPicPath(1, 101) .. '|' .. UI.GetBattlePlayerAni2DModelPath(1, 101)"),
              "Big/Peat|");
    // Skin 5 has no row, and the answer is nil although hero 1 itself exists.
    EXPECT_TRUE(Lua<bool>("return UI.GetPlayerResInfoById(1, 0) ~= nil and UI.GetPlayerResInfoById(1, 5) == nil"));
    // The unknown skin 5 and the unknown hero 7 both give an empty path, so the joined text is
    // empty too.
    EXPECT_EQ(Lua<std::string>("return UI.GetBattlePlayerBigPicPath(1, 5) .. UI.GetBattlePlayerBigPicPath(7, 0)"), "");
    TakeErrors();
}

TEST_F(UIInterfaceBattleTest, PositionsOfMissingPartsAreZero) {
    StartBattle(BattleType::PVP, 1, 2);
    // The out parameters of the C++ functions come back to Lua as several results, three for a
    // position and two for a size. string.rep builds a format of the same length, %g,%g,%g for
    // three, so a missing result would change the text just as a wrong one would.
    EXPECT_EQ(Lua<std::string>(R"(
        local seen = {}
        for _, r in ipairs {{UI.GetHUDPos(0, 1, 100, 1)}, {UI.GetHUDPos(0, 2, 3, 2)}, {UI.GetFormationNodeUIPos(0, 1, 2)},
                            {UI.FormationNodeWH(0, 1, 2)}} do
            seen[#seen + 1] = string.format(string.rep("%g", #r, ","), table.unpack(r))
        end
        return table.concat(seen, " "))"),
              "0,0,0 0,0,0 0,0,0 0,0");
    // With no hand to count the answer is the number 0, while the result class for 0 is nil and
    // not a number.
    EXPECT_EQ(Lua<std::string>("return tostring(UI.GetHandCardsCount()) .. tostring(UI.GetBattleResultClass(0))"),
              "0nil");
    TakeError("GetHUDHeroHpBySide(int32_t) is not built yet");
}

}  // namespace
}  // namespace QVClient::LuaInterface
