// A battle whose board can carry the HUD: the templates of the unit, buff, charge, face-down, arrow and marker
// widgets, a few table rows, the board's slots and a battlefield whose anchors stand where a test can find them (slot
// i of side s: tile at (i, 0, 5s), card anchor one above it), and the pools that a test takes.

#pragma once

#include <string>
#include <vector>

#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/node_caches.h"
#include "battle/scene/sequences/action_sequence_service.h"
#include "battle/scene/unit_slots.h"
#include "core/runtime/mem_obj_pool.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/game_event_service.h"
#include "events/qv_scope.h"
#include "hud_fixture.h"
#include "support/game/table_data.h"

namespace QVClient::Battle {

namespace board_hud {

// A template with nothing but a Transform. Bundles serves it at UI/UIRoot/BattleHUDUI, so the
// HUD's root can be loaded without bringing widgets of its own.
constexpr auto kRoot = R"({"components": {"Transform": {}}})";

// The "@" values are paths to the template's own children, so renaming Root, AP or DP has to be
// done in both halves. AP and DP each carry a text and an Animator, and both Animators name the
// controller file that holds kNumberMoods.
constexpr auto kChessInfo = R"({
    "components": {"BattleHUDChessInfo": {
        "apText": "@Root/AP", "dpText": "@Root/DP", "apAnim": "@Root/AP", "dpAnim": "@Root/DP", "root": "@Root",
        "apNormalColor": "#FFFFFF", "apUpColor": "#00FF00",
        "dpNormalColor": "#FFFFFF", "dpUpColor": "#00FF00", "dpDownColor": "#FF0000",
        "myPos": [0, -1, 0], "enemyPos": [0, 1, 0]}},
    "children": [{"name": "Root", "children": [
        {"name": "AP", "components": {"WorldText": {}, "Animator": {"controller": "hud/Number.controller.json"}}},
        {"name": "DP", "components": {"WorldText": {}, "Animator": {"controller": "hud/Number.controller.json"}}}]}]})";

// Each mood has a trigger of the same name and can be entered from any state, so Up can follow
// Down directly. Idle is listed first and no transition leads to it: a number found in Idle has
// had no mood triggered yet.
constexpr auto kNumberMoods = R"({"version": 1,
    "parameters": [["Normal", "Trigger"], ["Up", "Trigger"], ["Down", "Trigger"]],
    "layers": [{"name": "Base",
        "fromAnyState": [{"to": "Normal", "when": [["Normal"]]}, {"to": "Up", "when": [["Up"]]},
                         {"to": "Down", "when": [["Down"]]}],
        "states": [{"name": "Idle"}, {"name": "Normal"}, {"name": "Up"}, {"name": "Down"}]}]})";

// Buffs and skills have four icon places each, listed in order, so entry i of a list is child Bi
// or Si. A test that wants to overflow a list needs more than four entries.
constexpr auto kBuffTitle = R"({
    "components": {"BattleHUDBuffTitle": {
        "buffRoot": "@Buffs", "buffRootVec": [0, 1, 0], "skillRootVec": [0, 0, 0],
        "buffItemShowList": ["@Buffs/B0", "@Buffs/B1", "@Buffs/B2", "@Buffs/B3"],
        "skillItemShowList": ["@Skills/S0", "@Skills/S1", "@Skills/S2", "@Skills/S3"]}},
    "children": [
        {"name": "Buffs", "children": [
            {"name": "B0", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "B1", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "B2", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "B3", "components": {"UiTransform": {}, "Image": {}}}]},
        {"name": "Skills", "children": [
            {"name": "S0", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "S1", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "S2", "components": {"UiTransform": {}, "Image": {}}},
            {"name": "S3", "components": {"UiTransform": {}, "Image": {}}}]}]})";

// The enable and disable colours differ, and so do the two mana children, so a test can tell the
// affordable state from the other by either sign. Available and UnAvailable are bare nodes, as
// just their active state matters here.
constexpr auto kChargeNotice = R"({
    "components": {"BattleHUDChargeNotice": {
        "enableColor": "#FFFFFF", "disableColor": "#FF0000", "chargeValueText": "@Root/Value", "root": "@Root",
        "manaAvailable": "@Root/Available", "manaUnAvailable": "@Root/UnAvailable", "myPos": [0, 2, 0]}},
    "children": [{"name": "Root", "children": [
        {"name": "Value", "components": {"WorldText": {}}}, {"name": "Available"}, {"name": "UnAvailable"}]}]})";

// All four arrows start inactive, so one that is found active was switched on by the code under
// test.
constexpr auto kPushArrow = R"({
    "components": {"BattleHUDPushArrow": {
        "upAllowArrow": "@Up", "downAllowArrow": "@Down", "leftAllowArrow": "@Left", "rightAllowArrow": "@Right"}},
    "children": [{"name": "Up", "active": false}, {"name": "Down", "active": false},
                 {"name": "Left", "active": false}, {"name": "Right", "active": false}]})";

// The order of the arrows list is the order of M0 to M3. Unlike the push arrows, these children do
// not start switched off.
constexpr auto kRecommend = R"({
    "components": {"BattleHUDRecommendPushArrow": {"arrows": ["@M0", "@M1", "@M2", "@M3"]}},
    "children": [{"name": "M0"}, {"name": "M1"}, {"name": "M2"}, {"name": "M3"}]})";

constexpr auto kSelect = R"({"components": {"BattleHUDSlotSelectEffect": {}}})";
constexpr auto kKouPai = R"({"components": {"BattleHUDKouPai": {}}})";
constexpr auto kPlain = R"({"components": {"Transform": {}}})";

/// A second card back, for a player who uses another one.
constexpr auto kOtherCardBack = R"({"$version": 1, "$type": "KouPaiBuilder", "KouPaiInfoList": [
    {"modelPath": "Card/KouPai_002/Common", "useType": "common"},
    {"modelPath": "Card/KouPai_002/Hero", "useType": "cutin"}]})";

// The renderer sits on the child Mesh, not on the root, and takes its material by file name. That
// name must stay equal to the one under which Bundles lists kArrowMaterial.
constexpr auto kArrow = R"({
    "components": {"BattleHUDArrow": {}},
    "children": [{"name": "Mesh", "components": {"SkinnedRenderer": {"sharedMaterial": "hud/Arrow.material.json"}}}]})";

// The four channels have different values, so a swapped or lost channel, or an alpha reset to 1,
// shows up in a comparison.
constexpr auto kArrowMaterial = R"({"version": 1, "shader": "Unlit", "colors": {"_TintColor": [1, 0.5, 0.25, 0.8]}})";

// The status and ability builders differ in hudType alone and share one icon, so a difference in
// where their icons appear can come only from the type.
constexpr auto kStatus =
    R"({"$version": 1, "$type": "ContinuedEffectBuilder", "hudType": "STATUS", "BuffIconPath": "UI/Icon/Buff"})";
constexpr auto kAbility =
    R"({"$version": 1, "$type": "ContinuedEffectBuilder", "hudType": "ABILITY", "BuffIconPath": "UI/Icon/Buff"})";
// No icon path is given here, unlike in the two builders above: with hudType HIDE there is no icon
// to show.
constexpr auto kHidden = R"({"$version": 1, "$type": "ContinuedEffectBuilder", "hudType": "HIDE"})";

// Each row gives a load path, a file name and the content; the last one holds a 4 by 4 picture
// marked as a sprite. The load paths must match those used elsewhere as text: in kGlobals, in
// kOtherCardBack's modelPath entries, in the buff builders' BuffIconPath and in the tests' own
// tables.
inline std::vector<testing_support::TestBundle> Bundles() {
    return {{"board_hud.dat",
             {{"UI/UIRoot/BattleHUDUI", "hud/BattleHUDUI.template.json", kRoot},
              {"UI2/Battle/Battle3DUI/Root_MinionUI", "hud/Root_MinionUI.template.json", kChessInfo},
              {"", "hud/Number.controller.json", kNumberMoods},
              {"UI2/Battle/Battle3DUI/Root_BuffTitle", "hud/Root_BuffTitle.template.json", kBuffTitle},
              {"UI2/Battle/Battle3DUI/Root_ChargeNotice", "hud/Root_ChargeNotice.template.json", kChargeNotice},
              {"UI2/Battle/Battle3DUI/Arrow_Push", "hud/Arrow_Push.template.json", kPushArrow},
              {"UI2/Battle/Battle3DUI/Arrow_Recommend", "hud/Arrow_Recommend.template.json", kRecommend},
              {"UI2/Battle/Battle3DUI/SlotSelect", "hud/SlotSelect.template.json", kSelect},
              {"Card/KouPai_001/KouPai", "hud/KouPai.template.json", kKouPai},
              {"Card/KouPai_001/Common", "hud/KouPaiCommon.template.json", kPlain},
              {"Card/KouPai_001/Hero", "hud/KouPaiHero.template.json", kPlain},
              {"Card/KouPai_002/KouPai_002", "hud/KouPai_002.asset.json", kOtherCardBack},
              {"Card/KouPai_002/Common", "hud/KouPai2Common.template.json", kPlain},
              {"Card/KouPai_002/Hero", "hud/KouPai2Hero.template.json", kPlain},
              {"Effect/Common/Arrow", "hud/Arrow.template.json", kArrow},
              {"", "hud/Arrow.material.json", kArrowMaterial},
              {"Effect/Buff/Status", "hud/BuffStatus.asset.json", kStatus},
              {"Effect/Buff/Ability", "hud/BuffAbility.asset.json", kAbility},
              {"Effect/Buff/Hidden", "hud/BuffHidden.asset.json", kHidden},
              {"UI/Icon/Buff", "hud/buff.png", testing_support::Picture(4, 4), testing_support::AssetKind::Sprite}}}};
}

// Rows for the GlobalDefines table. The first three values are load paths and must equal the
// matching rows in Bundles, or the widget they name will not be found. Numbers are written as
// strings, as with "30".
inline constexpr auto kGlobals = R"(
    { Key = "BattleReHUDBuff", Value = "UI2/Battle/Battle3DUI/Root_BuffTitle" },
    { Key = "BattleRePushArrow", Value = "UI2/Battle/Battle3DUI/Arrow_Push" },
    { Key = "BattleReSlotSelectEffect", Value = "UI2/Battle/Battle3DUI/SlotSelect" },
    { Key = "SummonerMaxHP", Value = "30" })";

}  // namespace board_hud

// Derived tests get a battle that is already initialised when their own constructor body starts,
// so they can take pools and fire notices there. Tiles and units are not part of the set-up: a
// test that needs them calls MakeTiles or PlaceUnit.
class BoardHudFixture : public HudFixture {
protected:
    explicit BoardHudFixture(std::map<std::string, std::string> tables = {}) : HudFixture(board_hud::Bundles()) {
        // emplace leaves an existing key alone, so a test that passes its own GlobalDefines
        // replaces kGlobals completely and must repeat the rows it still needs.
        tables.emplace("GlobalDefines", board_hud::kGlobals);
        testing_support::InstallTables(tables);
        // The tables have to be installed before they are loaded, and loaded before the battle
        // data below is set up, so that anything looked up on the way finds its rows.
        testing_support::LoadTables();
        ActionSequenceService::Ins()->Init();
        data->BattleData()->SaveBattleTokenInfo("b", "r", BattleType::None, false);
        data->InitBattleField();
        // Drops the errors collected during the set-up, so that a test sees those of its own
        // actions.
        TakeErrors();
        BuildBattlefield();
    }
    // Takes things down from the users to what they use: the HUD manager and the pools go while
    // battle data, entities and sequences still exist, and the battlefield goes last. Pools are
    // returned in the order in which they were taken.
    ~BoardHudFixture() override {
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        for (const Ref<BattleSceneNodePoolBase>& pool : pools) pool->ReturnToPool();
        data->UnInitOnBattleEnd();
        EntityManager::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInitOnBattleEnd();
        ActionSequenceService::Ins()->UnInit();
        if (battlefield) battlefield->Destroy();
    }

    /// A pool of that type, taken, initialised in the HUD scope and given its template, as the HUD manager does.
    template <class P>
    Ref<P> Pool() {
        // The pool is also recorded in pools, which makes the destructor return it. A test that
        // returns a pool itself must remove it from that list, or it will be returned a second
        // time.
        Ref<P> pool = MemObjPool<P>::GetObj();
        pool->Init(BattleHUDManager::Ins()->mainCtlScope);
        pool->assetPath = pool->GetPreLoadPath();
        pools.push_back(pool);
        return pool;
    }

    template <class T>
    static void Fire(T evt) {
        // The event is a copy, so whatever a listener writes into it does not reach the caller's
        // object.
        Scope::GameEventService::Fire(evt);
    }

    /// The tile position of slot `index` of `side`.
    static Vec3 TilePos(int32_t side, int32_t index) { return {static_cast<float>(index), 0, 5.0f * side}; }
    // For side 2 and index 3 the tile is at (3, 0, 10) and the card anchor at (3, 1, 10). No two
    // slots share a position, so a card at a wrong slot cannot pass a position check.
    static Vec3 CardAnchorPos(int32_t side, int32_t index) { return TilePos(side, index) + Vec3(0, 1, 0); }

    /// Gives each unit slot its tile entity on the tile anchor.
    void MakeTiles() {
        // Covers the six unit slots of both sides. InitBattleField must have run, because the slot
        // is used without a null check.
        for (int32_t side : {1, 2}) {
            for (int32_t index = 0; index < 6; ++index) {
                BattlePosPointer pointer(side, index);
                const Ref<UnitSlot> slot = Cast<UnitSlot>(data->BattleFullField()->GetSlot(pointer));
                const Ref<Entity> tile =
                    EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Tile"));
                // The tile is placed before the slot receives it, so the slot never holds a tile
                // that still stands at its starting position.
                tile->SetPosition(TilePos(side, index));
                slot->SetFanbanEntity(tile);
            }
        }
    }

    /// A unit on the board at `pointer`, with its card.
    Ref<Entity> PlaceUnit(BattlePosPointer pointer, Ref<ZRCard> card) {
        const Ref<Entity> unit = EntityManager::Ins()->CreateEntity(Make<FanBuilder>(), SceneObject::Create("Unit"));
        // The logical place and the world position are set separately, and both come from the same
        // pointer. Setting just one would leave the unit drawn in one slot and counted in another.
        unit->SetBattlePos(pointer.ClientSide(), pointer.Index());
        unit->SetPosition(TilePos(pointer.ClientSide(), pointer.Index()));
        // The card is registered under the entity's id before the slot gets the unit, so code that
        // starts from the slot can already find the card. The slot at the pointer must exist.
        data->RegisterZRCard(unit->EntityId(), card);
        data->BattleFullField()->GetSlot(pointer)->SetMainEntity(unit);
        return unit;
    }

    // AP and HP are written after InitCard, so the values given by the test win over whatever the
    // initialisation put there.
    static Ref<ZRCard> Card(int32_t typeId, int32_t ap, int32_t hp) {
        const Ref<ZRCard> card = MemObjPool<ZRCard>::GetObj();
        card->InitCard(typeId);
        card->AP = ap;
        card->SetHP(hp);
        return card;
    }

    // Set before the constructor body runs, which already uses it. It refers to the shared
    // manager, so what a test changes in it lasts until the destructor ends the battle.
    Ref<BattleDataManager> data = BattleDataManager::Ins();
    std::vector<Ref<BattleSceneNodePoolBase>> pools;

private:
    // The position is set after the parent, so joining the parent cannot shift the anchor away
    // from the requested place.
    static Ref<Transform> Anchor(const Ref<SceneObject>& parent, Vec3 position) {
        const Ref<SceneObject> anchor = SceneObject::Create("Anchor");
        anchor->GetTransform()->SetParent(parent->GetTransform(), false);
        anchor->GetTransform()->SetPosition(position);
        return anchor->GetTransform();
    }

    void BuildBattlefield() {
        battlefield = SceneObject::Create("Battlefield");
        const Ref<BattleFieldsCache> field = engine::MakeComponent<BattleFieldsCache>();
        // Both camps are created up front because the loop writes to them by index: side 1 goes to
        // entry 0 and side 2 to entry 1.
        field->campCache.resize(2);
        for (int32_t side : {1, 2}) {
            BattleCampNodeCache& camp = field->campCache[static_cast<size_t>(side - 1)];
            for (int32_t index = 0; index < 6; ++index) {
                BattleSlotNodeCache slot;
                // The order of the three nodes matters, as they are told apart by position in the
                // list: two at the tile, then the card anchor one unit higher.
                slot.nodeCache = {Anchor(battlefield, TilePos(side, index)), Anchor(battlefield, TilePos(side, index)),
                                  Anchor(battlefield, CardAnchorPos(side, index))};
                camp.nodeList.push_back(slot);
            }
        }
        // Attached once it is filled, so code that finds the component on the battlefield sees
        // both camps with six slots each.
        battlefield->Attach(field);
    }

    // The anchors are children of this object, so destroying it at the end of the destructor takes
    // them with it.
    Ref<SceneObject> battlefield;
};

}  // namespace QVClient::Battle
