/*
 * Lets UI scripts drive and query a running battle: tutorial arrows and masks, board points turned
 * into UI points, recommended moves, and the texts and pictures of the versus panel. Callers pass
 * game object ids, sides and indexes as plain integers. Methods look the objects up on each call
 * through singletons and caches, so nothing is stored here between calls. When something cannot be
 * found, the lookups mostly end in a quiet no-op, a zero or an empty string. The helpers in the
 * unnamed namespace carry the shared steps: finding a player, finding a transform, and projecting
 * from the battle camera to the UI camera.
 */
#include "battle/flow/formation_node.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/put_card_arrow.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/hud/panel/ui_battle_result.h"
#include "battle/hud/widgets/battle_hud_chess_info.h"
#include "battle/hud/widgets/battle_hud_hero_hp.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/go_cache_mgr.h"
#include "binding/lua_value.h"
#include "core/log/qv_log.h"
#include "engine/animation/animator.h"
#include "engine/object/strings.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/physics/collider.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/ui_transform.h"
#include "lua/facades/internal/ui_handles.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "story/ui_talk_option.h"
#include "tables/card.h"
#include "tables/rows/battle_unit_lookup.h"
#include "tables/rows/battles.h"
#include "tables/rows/heroes.h"
#include "tables/zr_table.h"
#include "tower/infi_char_service.h"
#include "ui/qv_ui_go_cache_mgr.h"
#include "ui/qv_ui_manager.h"
#include "ui/widgets/guide/guide_button.h"
#include "ui/widgets/guide/guide_ui_arrow.h"
#include "ui/windows/ui_util.h"

namespace QVClient::LuaInterface {

using Battle::BattleAPI;
using Battle::BattleDataManager;
using Battle::BattlePlayerData;
using Battle::BattlePosPointer;
using Battle::GlobalDataDefine;
using engine::UiTransform;

namespace {

/// A label's text as the versus panel sets it: laid out again on neither axis.
constexpr int32_t kNoRelayout = -1;
/// The `proType` of `GetHUDPos` that names the attack number of a unit's info.
constexpr int32_t kAttackNumber = 1;
/// How many push directions the bits of a grid entry's `push` name: bit d - 1 is direction d.
constexpr int32_t kPushDirections = 4;

// Answers null outside the battle phase without asking for the player at all, so callers have to
// test the result. InitVSPanel and TryMatchPVP also rely on the phase check having passed before
// they touch BattleData().
Ref<BattlePlayerData> Player(int32_t side) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    return data->IfInBattlePhaseNow() ? data->GetBattlePlayerDataByCamp(side) : nullptr;
}

Ref<BattlePlayerData> Me() {
    return Player(GlobalDataDefine::BATTLECAMP_ME());
}

/// A world point seen by the battle's main camera, as a local point of the parent seen by the UI camera; none
/// before the battle has its camera.
std::optional<Vec2> BoardToUI(const Ref<UiTransform>& parent, Vec3 world) {
    const Ref<engine::Camera> camera = Battle::GoCacheMgr::Ins()->BattleMainCamera();
    // The battle camera is looked up on each call because this can run before the battle has one.
    // Callers then leave their outputs at zero.
    if (!camera) return std::nullopt;
    return ZR::Framework::UIUtil::WorldToUIPoint(camera, QVUIManager::Ins()->UICamera(), parent, world);
}

/// The collider of the formation node (side, index), none when either is missing.
Ref<engine::Collider> NodeCollider(int32_t side, int32_t index) {
    const Ref<Battle::FormationNode> node = Battle::GoCacheMgr::Ins()->GetFormatioinNode(side, index);
    const Ref<SceneObject> object = node ? node->GetSceneObject() : nullptr;
    return object ? object->GetComponent<engine::Collider>() : nullptr;
}

/// The transform of the HUD part that `GetHUDPos` names; none when it is missing.
Ref<Transform> HUDPart(int32_t side, int32_t index, int32_t proType) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const Ref<Battle::BattleHUDManager> hud = Battle::BattleHUDManager::Ins();
    if (index == data->HERO_NODE_INDEX) {
        const Ref<Battle::BattleHUDHeroHP> heroHp = hud->GetHUDHeroHpBySide(side);
        return heroHp ? heroHp->GetTransform() : nullptr;
    }
    const Ref<Battle::BattleFullField> field = data->BattleFullField();
    BattlePosPointer pointer(side, index);
    const Ref<Battle::Entity> unit = field ? field->GetEntity(pointer) : nullptr;
    const Ref<Battle::BattleHUDChessInfo> info = unit ? hud->GetHUDChessInfoByEntityID(unit->EntityId()) : nullptr;
    if (!info || proType != kAttackNumber || !info->apAnim) return nullptr;
    const Ref<engine::SpriteRenderer> sprite = info->apAnim->GetComponent<engine::SpriteRenderer>();
    return sprite ? sprite->GetTransform() : nullptr;
}

/// The table at `key`; none when the value there is no table.
binding::LuaTable TableAt(const binding::LuaTable& table, int64_t key) {
    // The value is read in its general form first so that its type can be checked before it is
    // turned into a table. Callers test the empty handle as false.
    const auto value = table.Get<binding::LuaValue>(key);
    return value.Type() == binding::LuaType::Table ? value.As<binding::LuaTable>() : binding::LuaTable();
}

/// `value` with its low `bits` inverted, in upper-case hexadecimal of at least `digits` digits; `fallback` for a
/// text that is no unsigned number.
std::string InvertedHex(std::string_view text, int32_t bits, std::string_view digits, std::string fallback) {
    const std::optional<uint32_t> value = engine::Strings::ParseUInt32(text);
    if (!value) return fallback;
    // The shift needs bits below 32. Only the low bits flip and higher ones pass through, so with
    // 8 bits the value 1 becomes FE, while 256 becomes 1FF and takes three digits although the
    // format asks for two.
    const uint32_t mask = (1u << bits) - 1;
    return Format(digits, *value ^ mask);
}

}  // namespace

// --- Hero-skill caches, hand count, unit info, voice and side checks ---

void UIInterface::CacheHeroSkillCard(int32_t goId, int32_t battleSide) {
    Battle::GoCacheMgr::Ins()->CacheHeroSkillCard(goId, battleSide);
}

void UIInterface::ClearHeroSkillCardCache() {
    Battle::GoCacheMgr::Ins()->ClearHeroCardList();
}

void UIInterface::CacheHeroSkillHandCardRoot(int32_t goId, int32_t battleSide) {
    Battle::GoCacheMgr::Ins()->CacheHeroSkillHandCardRoot(goId, battleSide);
}

void UIInterface::ClearHeroSkillHandCardRoot() {
    Battle::GoCacheMgr::Ins()->ClearHeroSkillHandCardRoot();
}

int32_t UIInterface::GetHandCardsCount() {
    const Ref<QVClient::UIHandCardList> hand =
        Battle::GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME());
    // The number comes from the children of the hand list on screen, not from the battle data.
    // Without a hand list it is 0.
    return hand ? hand->ChildCount() : 0;
}

Ref<Battle::ZRCard> UIInterface::GetZRCardByID(int32_t cardId) {
    return Battle::ZRCard::CreateCardByTypeId(cardId);
}

void UIInterface::SwitchChessInfo(bool isOpen) {
    BattleAPI::FireEventSwitchChessInfo(isOpen);
}

void UIInterface::PlayWinVoice() {
    BattleAPI::FireEventHeroVoice(E_HEROVOICE::BattleWin_1, true, 0);
}

void UIInterface::FireEventHideOptionBtn() {
    BattleAPI::FireEventHideOptionBtn();
}

void UIInterface::SetUICGTalkOption() {
    ZR::UICGTalkOption::SetCurScene();
    // The flag is static, so it belongs to no single talk window and stays set after this call.
    ZR::UICGTalkOption::isSkip = true;
}

bool UIInterface::CheckMySideByNetSide(int32_t netSide) {
    // The server's side number is translated to the local numbering first, since BATTLECAMP_ME is
    // a local side and the raw values cannot be compared.
    return Battle::BattleUtils::TrasferSideNetToLocal(netSide) == GlobalDataDefine::BATTLECAMP_ME();
}

void UIInterface::LuaRecOperation(Protocol::EClickType type) {
    // The event carries plain integers, so Lua receives the number of the enum value. Renumbering
    // EClickType would change what the Lua handler sees.
    QVLuaManager::FireEventToLuaInt("RecOperation", static_cast<int32_t>(type));
}

// --- Tutorial arrows, target buttons and masks ---

void UIInterface::ShowPutCardArrow(int32_t gameObjId, std::string srcCameraPath, std::string uiCameraPath,
                                   std::string parentRectPath, std::string startObj2DPath,
                                   std::string targetObj3DPath) {
    if (const Ref<ZR::PutCardArrow> arrow = detail::Cached<ZR::PutCardArrow>(gameObjId)) {
        arrow->ShowPutCardArrow(std::move(srcCameraPath), std::move(uiCameraPath), std::move(parentRectPath),
                                std::move(startObj2DPath), std::move(targetObj3DPath), true);
    }
}

void UIInterface::ShowPutCardArrowUI2Battlefield(int32_t gameObjId, int32_t parentGOID, int32_t startControlID,
                                                 int32_t side, int32_t index) {
    const Ref<ZR::PutCardArrow> arrow = detail::Cached<ZR::PutCardArrow>(gameObjId);
    const Ref<Battle::FormationNode> node = Battle::GoCacheMgr::Ins()->GetFormatioinNode(side, index);
    const Ref<UiTransform> parent = QVUIGoCacheMgr::Ins()->GetRectTransform(parentGOID);
    const Ref<UiTransform> start = QVUIGoCacheMgr::Ins()->GetRectTransform(startControlID);
    const Ref<engine::Camera> camera = Battle::GoCacheMgr::Ins()->BattleMainCamera();
    // All five objects must be found before the arrow is touched. If one is missing, an arrow
    // already on show stays as it was.
    if (!arrow || !node || !parent || !start || !camera) return;
    arrow->ShowPutCardArrow2TO3(camera, parent, start, node->GetTransform(), true);
}

void UIInterface::ShowArrorUI2UI(int32_t gameObjId, int32_t startGOID, int32_t targetGOID, int32_t parentGOID,
                                 bool needHorizental, bool needCard) {
    const Ref<ZR::PutCardArrow> arrow = detail::Cached<ZR::PutCardArrow>(gameObjId);
    if (!arrow) return;
    Vec2 start;
    Vec2 end;
    // GetPointsByGOID fills start and end, so it has to run before ShowUI2UI reads them. The arrow
    // is checked first because the points are of no use without it.
    GetPointsByGOID(gameObjId, startGOID, targetGOID, parentGOID, start, end, needHorizental);
    arrow->ShowUI2UI(start, end, needCard);
}

void UIInterface::ShowUIArrow(int32_t goid, int32_t startControlID, int32_t endCtlID, int32_t parentID,
                              bool needHorizental, bool needAnima, bool needLoop) {
    const Ref<ZR::GuideUIArrow> arrow = detail::Find<ZR::GuideUIArrow>(goid);
    if (!arrow) return;
    Vec2 start;
    Vec2 end;
    GetPointsByGOID(goid, startControlID, endCtlID, parentID, start, end, needHorizental);
    // The arrow takes three-dimensional points, while both ends lie in the flat UI, so z is fixed
    // at 0.
    arrow->SetArrow({start.x, start.y, 0}, {end.x, end.y, 0}, needAnima, needLoop);
}

void UIInterface::SetTargetButtonID(int32_t gameObjId, int32_t targetID, bool autoClear) {
    if (const Ref<ZR::GuideButton> button = detail::Cached<ZR::GuideButton>(gameObjId)) {
        button->SetTarget(targetID, autoClear);
    }
}

void UIInterface::ClearTarget(int32_t gameObjId) {
    if (const Ref<ZR::GuideButton> button = detail::Cached<ZR::GuideButton>(gameObjId)) button->ClearTarget();
}

// Lays the mask over the target by copying its rectangle field by field. Both transforms must
// exist, otherwise neither is changed.
void UIInterface::SetBlackMaskArea(int32_t targetID, int32_t maskID) {
    const Ref<UiTransform> target = QVUIGoCacheMgr::Ins()->GetRectTransform(targetID);
    const Ref<UiTransform> mask = QVUIGoCacheMgr::Ins()->GetRectTransform(maskID);
    if (!target || !mask) return;
    mask->SetAnchorMax(target->AnchorMax());
    mask->SetAnchorMin(target->AnchorMin());
    mask->SetPosition(target->Position());
    mask->SetLocalScale(target->LocalScale());
    mask->SetPivot(target->Pivot());
    // The offsets are distances from the anchors, so they are copied after the anchors and have
    // the last word on the mask's edges.
    mask->SetOffsetMax(target->OffsetMax());
    mask->SetOffsetMin(target->OffsetMin());
    // Sliced drawing keeps the image's borders at their own size while the middle stretches, so
    // the mask can take the size of any target. A mask without an image still gets the rectangle.
    if (const Ref<engine::Image> image = detail::Find<engine::Image>(maskID)) {
        image->SetDrawType(engine::ImageType::Sliced);
    }
}

// --- Board and HUD positions in UI space ---

void UIInterface::GetFormationNodeUIPos(int32_t parentGOID, int32_t side, int32_t index, float& x, float& y, float& z) {
    // The outputs are cleared before any lookup, so an early return leaves zeros instead of the
    // caller's old values. A failed lookup therefore reads the same as a point at the parent's
    // origin. On success z stays 0, since the projected point has only x and y.
    x = y = z = 0;
    const Ref<engine::Collider> collider = NodeCollider(side, index);
    const Ref<UiTransform> parent = QVUIGoCacheMgr::Ins()->GetRectTransform(parentGOID);
    if (!collider || !parent) return;
    const std::optional<Vec2> point = BoardToUI(parent, collider->WorldBounds().center);
    if (!point) return;
    x = point->x;
    y = point->y;
}

// Projects two opposite corners of the collider's world box into the parent's space and takes the
// distance on each axis. The result is thus in the parent's units and follows the battle camera's
// view. Both values stay 0 when the node, the parent or the camera is missing.
void UIInterface::FormationNodeWH(int32_t parentGOID, int32_t side, int32_t index, float& w, float& h) {
    w = h = 0;
    const Ref<engine::Collider> collider = NodeCollider(side, index);
    const Ref<UiTransform> parent = QVUIGoCacheMgr::Ins()->GetRectTransform(parentGOID);
    if (!collider || !parent) return;
    const engine::Bounds bounds = collider->WorldBounds();
    const std::optional<Vec2> max = BoardToUI(parent, bounds.Max());
    const std::optional<Vec2> min = BoardToUI(parent, bounds.Min());
    if (!max || !min) return;
    // The corner that is larger in the world need not be larger on screen, hence the absolute
    // value. With max at (120, -40) and min at (20, 30), w is 100 and h is 70.
    w = std::abs(max->x - min->x);
    h = std::abs(max->y - min->y);
}

void UIInterface::GetHUDPos(int32_t parentGOID, int32_t side, int32_t index, int32_t proType, float& x, float& y,
                            float& z) {
    // Same contract as GetFormationNodeUIPos: zeros on failure, and z stays 0 on success.
    x = y = z = 0;
    const Ref<Transform> part = HUDPart(side, index, proType);
    const Ref<UiTransform> parent = QVUIGoCacheMgr::Ins()->GetRectTransform(parentGOID);
    if (!part || !parent) return;
    const std::optional<Vec2> point = BoardToUI(parent, part->Position());
    if (!point) return;
    x = point->x;
    y = point->y;
}

// --- Recommended moves ---

void UIInterface::ShowRecommendGrids(binding::LuaTable luaList) {
    if (!luaList) return;
    const int64_t length = luaList.Length();
    // Lua arrays count from 1, so the loop runs up to and including length.
    for (int64_t i = 1; i <= length; ++i) {
        int32_t side = 0;
        int32_t index = 0;
        int32_t showType = 0;
        bool isRecommend = false;
        // Each grid gets its own list. The event receives a reference to it, so a shared list
        // would let a later grid change what an earlier event was given.
        const Ref<List<int32_t>> pushes = MakeList<int32_t>();
        if (const binding::LuaTable grid = TableAt(luaList, i)) {
            // Side and index are read before the trails because each trail event uses them as its
            // starting point.
            side = grid.Get<int32_t>("side");
            index = grid.Get<int32_t>("index");
            isRecommend = grid.Get<bool>("isRecommend");
            // The key is optional, and showType keeps its 0 when it is absent.
            if (grid.Contains("showType")) showType = grid.Get<int32_t>("showType");
            if (grid.Contains("push")) {
                const int32_t bits = grid.Get<int32_t>("push");
                for (int32_t d = 1; d <= kPushDirections; ++d) {
                    // A push of 5 has bits 0 and 2 set, which gives directions 1 and 3. Bits above
                    // the fourth are ignored.
                    if (bits & (1 << (d - 1))) pushes->push_back(d);
                }
            }
            if (grid.Contains("modelTrail")) {
                const auto trails = grid.Get<binding::LuaTable>("modelTrail");
                const int64_t count = trails ? trails.Length() : 0;
                for (int64_t k = 1; k <= count; ++k) {
                    const binding::LuaTable trail = TableAt(trails, k);
                    // A bad trail is logged with its position and skipped, and the remaining
                    // trails of the grid still fire.
                    if (!trail) {
                        QVLog::Error("ShowRecommendGrids: trail {0} of grid {1} is not a table", k, i);
                        continue;
                    }
                    BattleAPI::FireEventFanbanShowModelTrail(
                        BattlePosPointer(side, index), BattlePosPointer(trail.Get<int32_t>(1), trail.Get<int32_t>(2)),
                        trail.Get<int32_t>(3));
                }
                if (trails) trails.Release();
            }
            grid.Release();
        }
        const BattlePosPointer pointer(side, index);
        // For an entry that is no table, isRecommend is still false and pushes still empty, so
        // neither event fires.
        if (isRecommend) BattleAPI::FireEventFanbanShowRecommend(pointer, true, showType);
        if (!pushes->empty()) BattleAPI::FireEventShowRecommendPushArrow(pointer, pushes);
    }
    luaList.Release();
}

void UIInterface::ShowRecommendSelectSlot(binding::LuaTable luaList) {
    if (!luaList) return;
    const int64_t length = luaList.Length();
    for (int64_t i = 1; i <= length; ++i) {
        int32_t side = 0;
        int32_t index = 0;
        int32_t showType = 0;
        // An entry that is no table keeps the zeros and is still recorded, as side 0, index 0 and
        // type 0. This differs from ShowRecommendGrids, which fires nothing for such an entry.
        if (const binding::LuaTable slot = TableAt(luaList, i)) {
            side = slot.Get<int32_t>("side");
            index = slot.Get<int32_t>("index");
            showType = slot.Get<int32_t>("showType");
            slot.Release();
        }
        BattleAPI::FireEventRecordSelRecommend(BattlePosPointer(side, index), showType);
    }
    // As in ShowRecommendGrids, the list handle passed in is given up here.
    luaList.Release();
}

// --- Battle players, versus panel, result and version ---

std::optional<QVCardBuilderResInfos::ResInfo> UIInterface::GetPlayerResInfoById(int32_t playerId, int32_t skinId) {
    const Ref<Table::Card> card = ZRTable::Instance()->card();
    std::string builder;
    if (skinId != 0) {
        const Ref<Table::HeroSkinDefine> skin = card->GetHeroSkinByID(skinId);
        if (!skin) return std::nullopt;
        builder = Table::HeroSkinDefineExt::GetBuilderPath(skin);
    } else {
        const Ref<Table::HeroesDefine> hero = card->GetHeroesByID(playerId);
        if (!hero) return std::nullopt;
        builder = Table::HeroesDefineExt::GetBuilderPath(hero);
    }
    return QVCardBuilderResInfos::Ins()->GetResInfo(builder);
}

std::string UIInterface::GetBattlePlayerAni2DModelPath(int32_t playerId, int32_t skinId) {
    const auto info = GetPlayerResInfoById(playerId, skinId);
    // An unknown hero or skin gives an empty path here, as it does in GetBattlePlayerBigPicPath.
    return info ? info->marionetteModel : std::string();
}

std::string UIInterface::GetBattlePlayerBigPicPath(int32_t playerId, int32_t skinId) {
    const auto info = GetPlayerResInfoById(playerId, skinId);
    return info ? info->BigPic : std::string();
}

int32_t UIInterface::GetCurPlayerTypeID() {
    const Ref<BattlePlayerData> me = Me();
    // A type id of 0 counts as not known yet, so it is treated like having no player and the hero
    // from InfiCharService is used.
    if (me && me->PlayerTypeID() != 0) return me->PlayerTypeID();
    return ZR::InfiCharService::Instance()->CurHero();
}

int32_t UIInterface::GetCurPlayerSkinID() {
    const Ref<BattlePlayerData> me = Me();
    // Returns 0 outside a battle, which GetPlayerResInfoById reads as no skin.
    return me ? me->HeroSkinId() : 0;
}

void UIInterface::InitVSPanel(int32_t nameGoId, int32_t talkGoId, int32_t jobGoId, int32_t bigPicGoId,
                              int32_t playerSide) {
    const Ref<BattlePlayerData> player = Player(playerSide);
    // A battle taken up again at a login has its players only once the server has told where it stands, or has
    // started it: the show that its field opens meanwhile has nobody to show yet, and is filled when it opens again.
    if (!player || BattleDataManager::Ins()->BattleData()->IfRelogin()) return;
    SetUILabelText(nameGoId, player->GetPlayerNameByCurBattle(), kNoRelayout);
    // A talkGoId of 0 means the panel has no talk label. The other three ids are used without such
    // a check.
    if (talkGoId != 0) SetUILabelText(talkGoId, player->GetPlayerTalkByCurBattle(), kNoRelayout);
    SetRawImage(bigPicGoId, player->GetBigPicPath(), 0);
    SetIconByPath(jobGoId, player->GetJobIconPath(), "");
    SetImageColorByHEX(jobGoId, player->GetJobIconColor());
}

// Looks for a special pair of lines for the two heroes who meet and writes them to both labels. It
// returns true only when both were set, and on false the labels are left untouched.
bool UIInterface::TryMatchPVP(int32_t p1TalkGoId, int32_t p2TalkGoId) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // The phase is tested first, so the battle data is read only while a battle is running.
    if (!data->IfInBattlePhaseNow() || !Battle::BattleUtils::IsPVPType(data->BattleData()->BattleType())) return false;
    const Ref<BattlePlayerData> me = Me();
    const Ref<BattlePlayerData> enemy = Player(GlobalDataDefine::BATTLECAMP_ENEMY());
    if (!me || !enemy) return false;
    for (const Ref<Table::PVPVSTalkDefine>& pair : *ZRTable::Instance()->card()->PVPVSTalk) {
        if (!pair || pair->MyID() != me->PlayerTypeID() || pair->EnemyID() != enemy->PlayerTypeID()) continue;
        const Ref<Table::VSTalkDefine> talk = me->GetTalkDefine(pair->TalkByID());
        // The first matching row decides. If its talk is missing the search ends, and later rows
        // for the same pair are not tried.
        if (!talk) return false;
        SetUILabelText(p1TalkGoId, talk->TalkContent(), kNoRelayout);
        // Both lines come from the one talk row, the main text for the first label and the
        // alternative text for the second.
        SetUILabelText(p2TalkGoId, talk->TalkContentAlternative(), kNoRelayout);
        return true;
    }
    return false;
}

Ref<ZR::UIBattleResult> UIInterface::GetBattleResultClass(int32_t gameObjId) {
    return detail::Cached<ZR::UIBattleResult>(gameObjId);
}

std::string UIInterface::GetRecordVersion() {
    const std::vector<std::string> parts =
        engine::Strings::Split(ZRTable::Instance()->GetGlobalStringValue("VideoVersion"), ".");
    // Anything but exactly two parts around one dot gives an empty string.
    if (parts.size() != 2) return {};
    // For "1.5" the first part gives FE and the second FFA, so the result is "FEFFA". A part that
    // is no number gives the same digits as 0 would, FF or FFF.
    return InvertedHex(parts[0], 8, "{0:X2}", "FF") + InvertedHex(parts[1], 12, "{0:X3}", "FFF");
}

}  // namespace QVClient::LuaInterface
