/*
 * Drives what the player sees and hears in a battle: hit sounds and effects, chain effect points,
 * hand cards, HUD refreshes, push arrows and the hero's death show. Most methods read the board or
 * the player data and then fire BattleAPI events, while a few look ahead at later actions of the
 * round to decide whether a hero is really dead or an attacker may step back. Two static lists,
 * sortList and nextActions, serve as scratch space shared by all calls; they are refilled on each
 * use, so their contents must not be relied on between calls. Missing entities, players or boards
 * usually end a method quietly, because the view may lag behind the data.
 */
#include <cmath>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/base_unit_slot.h"
#include "battle/scene/battle_sound_manager.h"
#include "battle/scene/builders/global_builder.h"
#include "battle/scene/effects/efx_manager.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/log/qv_log.h"
#include "engine/object/reset.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "protocol/records/battle_action.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {

// Target points of the latest GetEffectTransOfAllTargets call. It is cleared at the start of each
// call and left filled afterwards.
std::vector<Vec3> BattleUtils::sortList;

// Look-ahead buffer of IfAttackerCanBack. The list object itself is reused and must stay non-null,
// so it is emptied and not replaced.
Ref<List<Ref<ClientAction>>> BattleUtils::nextActions = MakeList<Ref<ClientAction>>();

namespace {

using AttackType = Protocol::Action::AttackType;

// Statics outlive a single game, so both lists are emptied on a game reset to keep points and
// action references of the old game from lingering.
const engine::ResetHook clearScratchLists{engine::ResetStage::Game, [] {
                                              BattleUtils::sortList.clear();
                                              BattleUtils::nextActions->clear();
                                          }};

/// The push directions in the order in which their arrows are shown, with the `appointedDirection` of each.
struct ArrowDirection {
    // A unit step on the board, passed unchanged to CanPush and to the arrow event.
    Vec3 direction;
    int32_t appointed;
};
constexpr ArrowDirection kArrowDirections[] = {
    {Vec3(0, 1, 0), 1}, {Vec3(0, -1, 0), 2}, {Vec3(1, 0, 0), 3}, {Vec3(-1, 0, 0), 4}};
// As appointedDirection, 0 allows all four directions. It must stay distinct from the numbers in
// the table above.
constexpr int32_t kAllDirections = 0;

// Turns a float difference into a comparison result with a resolution of a tenth: 0.25 becomes 2,
// 0.05 becomes 0. The clamp keeps large values inside the int32 range, where the cast would
// otherwise be undefined.
int32_t TruncTimesTen(float value) {
    return static_cast<int32_t>(std::trunc(std::clamp(value * 10.0f, -2.0e9f, 2.0e9f)));
}

/// The order of two chain points seen from the start point: by right projection, then by forward projection.
int32_t CompareChainPoints(Vec3 a, Vec3 b, Vec3 start, Vec3 right, Vec3 forward) {
    const Vec3 ra = a - start;
    const Vec3 rb = b - start;
    const float projA = Vec3::Dot(ra, right);
    const float projB = Vec3::Dot(rb, right);
    if (projA != projB) return TruncTimesTen(projA - projB);
    const int32_t byRight = BattleUtils::DirectionJudgement(ra, rb, right);
    return byRight != 0 ? byRight : BattleUtils::DirectionJudgement(ra, rb, forward);
}

/// The comparison is no strict weak order (near points compare equal), so the sort must be a stable insertion sort.
void SortChainPoints(std::vector<Vec3>& points, Vec3 start, Vec3 right, Vec3 forward) {
    // Right projections of 0, 0.06 and 0.12 show the problem: the first equals the second and the
    // second equals the third, yet the first and third differ by 1. std::sort requires an ordering
    // in which this cannot happen.
    for (size_t i = 1; i < points.size(); ++i) {
        const Vec3 point = points[i];
        size_t j = i;
        // Only a strictly greater neighbour is shifted, so points that compare equal keep the
        // order in which they were collected.
        while (j > 0 && CompareChainPoints(points[j - 1], point, start, right, forward) > 0) {
            points[j] = points[j - 1];
            --j;
        }
        points[j] = point;
    }
}

bool SamePos(BattlePosPointer a, BattlePosPointer b) {
    return a.ClientSide() == b.ClientSide() && a.Index() == b.Index();
}

Ref<BattleFullField> Board() {
    return BattleDataManager::Ins()->BattleFullField();
}

// Null both when there is no board and when the slot is empty.
Ref<Entity> EntityAt(BattlePosPointer pointer) {
    const Ref<BattleFullField> board = Board();
    return board ? board->GetEntity(pointer) : nullptr;
}

/// A skill on the hero that keeps it alive: a passive one other than burning, or an active one that restores life.
bool SavesHero(const Ref<ClientAction>& action, BattlePosPointer hero) {
    if (!action || action->actionType != AttackType::Skill || !action->mListHitInfos) return false;
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    for (const Ref<BattleActionHit>& hit : *action->mListHitInfos) {
        if (!hit || !SamePos(hit->fieldPointer, hero)) continue;
        // IsPassive decides what bufferId refers to: a passive skill row for a passive action, a
        // buffer row for an active one.
        if (action->IsPassive) {
            const Ref<Table::PassiveSkillsDefine> passive = tables->GetPassiveSkillsByID(hit->bufferId);
            if (passive && passive->PassiveEffectType() != Table::PassiveEffectType::Burnt) return true;
        } else {
            const Ref<Table::BuffersDefine> buff = tables->GetBuffersByID(hit->bufferId);
            if (buff && buff->ActiveEffect() == Table::ActiveEffect::RestoreHP) return true;
        }
    }
    return false;
}

/// Whether a later skill of the attacker keeps it on the front: a blood-thirst passive or an additional attack.
bool KeepsAttackerForward(const Ref<ClientAction>& action, BattlePosPointer attacker) {
    if (!action || action->actionType != AttackType::Skill || !SamePos(action->AttackerPointer(), attacker))
        return false;
    const Ref<Table::Card> tables = ZRTable::Instance()->card();
    // SkillId is tried in the passive table first and then in the active one, without asking the
    // action which kind it is. A miss in either table is normal.
    if (const auto passive = tables->GetPassiveSkillsByID(action->SkillId)) {
        if (passive->PassiveEffectType() == Table::PassiveEffectType::BloodThirty) return true;
    }
    if (const auto skill = tables->GetSkillsByID(action->SkillId); skill && skill->Buffers()) {
        for (int32_t buffId : *skill->Buffers()) {
            const Ref<Table::BuffersDefine> buff = tables->GetBuffersByID(buffId);
            if (buff && buff->ActiveEffect() == Table::ActiveEffect::AdditionalAttack) return true;
        }
    }
    return false;
}

}  // namespace

// The sound is chosen by the pair of attack type and victim type. Without a hit event the attack
// type is Max, which is then passed to the config like any other value.
void BattleUtils::PlayHitSound(Ref<Entity> victim, ActionSeqHitEvent* hitEvent) {
    if (!victim) return;
    const E_ATTACK_TYPE attackType = hitEvent ? hitEvent->attackType : E_ATTACK_TYPE::Max;
    const Ref<HitSoundConfig> sounds = BattleDataManager::Ins()->GlobalHitSoundConfig();
    if (!sounds) return;
    const E_VICTIM_TYPE victimType = victim->GetVictimType();
    BattleSoundManager::Ins()->PlayHitSound(
        sounds->GetHidSound(static_cast<int32_t>(attackType), static_cast<int32_t>(victimType)));
}

// An effect table on the hit event takes precedence when it has entries; a missing or empty one
// falls back to the global table. The row is then looked up by the victim's size under the COMMON
// condition, and without a row no effect is played.
void BattleUtils::PlayHitEfx(Ref<Entity> victim, ActionSeqHitEvent* hitEvent) {
    if (!victim) return;
    Ref<HitEffectInfo> table;
    if (hitEvent && hitEvent->hitEfxInfo && !hitEvent->hitEfxInfo->hitEffects.empty()) {
        table = hitEvent->hitEfxInfo;
    } else {
        table = BattleDataManager::Ins()->GlobalHitEfxInfo();
    }
    if (!table) return;
    const E_HITEFXSIZE victimSize = victim->GetEntityHitEfxSize();
    const Ref<HitEffectUnit> unit = table->Query(E_HITEFXCOND::COMMON, victimSize);
    if (!unit) return;
    EfxManager::ActionSeqCommonEfxParam param;
    param.blueprintPath = unit->blueprintPath;
    param.MaxTime = unit->length;
    // The victim is entered as the caster, so the effect is tied to the unit that was hit and not
    // to the attacker.
    param.CasterEntityID = victim->EntityId();
    param.hangType = unit->hangType;
    param.wrapMode = ActionSequence::WrapMode::Once;
    param.bWaitParticlesDie = false;
    param.bIfChainEffect = false;
    param.efxType = EffectEventBase::E_EFXPARENT::WORLD;
    param.bIfUpdateScaleOnlyStart = false;
    EfxManager::Ins()->CreateCommonBattleEfx(param);
}

// Rebuilds the attacker's list of area targets from the hits that name it as their attacker.
// GetEffectTransOfAllTargets reads this list later, so it has to be filled before the chain effect
// asks for its points.
void BattleUtils::AddAOETargetId(const std::vector<Ref<BattleActionHit>>& hits, BattlePosPointer attacker,
                                 BattlePosPointer /*victim*/, Ref<BattleFullField> root) {
    if (!root) return;
    const Ref<Entity> caster = root->GetEntity(attacker);
    if (!caster) return;
    // Cleared before the hits are read, so an attack without matching hits leaves an empty list
    // and not the targets of the previous one.
    caster->ClearAOETargetId();
    for (const Ref<BattleActionHit>& hit : hits) {
        if (!hit || !hit->attackerPointer.IsValid() || !SamePos(hit->attackerPointer, attacker)) continue;
        BattlePosPointer field = hit->fieldPointer;
        if (const Ref<Entity> target = root->GetEntity(field)) caster->AddAOETargetID(target->EntityId());
    }
}

// Writes the chain's points into points, the start point first and the sorted targets after it,
// and their number into count. If the caster is unknown, both outputs keep their former values.
void BattleUtils::GetEffectTransOfAllTargets(uint32_t casterEntityId, Vec3 /*startPoint*/, std::vector<Vec3>& points,
                                             int32_t& count) {
    sortList.clear();
    const Ref<Entity> caster = EntityManager::Ins()->GetEntity(casterEntityId);
    if (!caster) return;
    const Ref<EntityManager> registry = EntityManager::Ins();
    // The start is searched in three steps: the caster's own "Effect" point, then that of its root
    // host, then the caster's plain position. A start point therefore always exists.
    std::optional<Vec3> startPoint = caster->GetHangPointPositionByName("Effect", false);
    if (!startPoint) startPoint = registry->GetHangPointPositionByName(caster->RootHostEntityId(), "Effect", true);
    const Vec3 start = startPoint.value_or(caster->Position());
    // A target without an "Effect" point is left out, so count can be lower than the number of
    // targets.
    auto addTarget = [&](uint32_t id) {
        if (std::optional<Vec3> point = registry->GetHangPointPositionByName(id, "Effect", true))
            sortList.push_back(*point);
    };
    // The main target goes in first and duplicates are not filtered: if it is also among the area
    // targets, its point is listed twice.
    addTarget(caster->TargetId());
    if (const auto& areaTargets = caster->AOETargetIdList())
        for (uint32_t id : *areaTargets) addTarget(id);
    const Vec3 right = caster->RightDir();
    const Vec3 forward = caster->ForwardDir();
    SortChainPoints(sortList, start, right, forward);
    count = static_cast<int32_t>(sortList.size()) + 1;
    // The vector grows but never shrinks. With 3 targets count is 4, and a vector of size 6 keeps
    // old points at indexes 4 and 5, so readers must stop at count.
    if (static_cast<int32_t>(points.size()) < count) points.resize(count);
    points[0] = start;
    std::copy(sortList.begin(), sortList.end(), points.begin() + 1);
}

// Compares how far a and b reach along reference, in tenths: positive if b reaches farther,
// negative if a does, 0 if they are close. Along (1, 0, 0), x values of 1 and 1.25 give 2. The
// result grows with the length of reference, so a unit vector is needed for true tenths.
int32_t BattleUtils::DirectionJudgement(Vec3 a, Vec3 b, Vec3 reference) {
    const float lengthSquared = Vec3::Dot(reference, reference);
    // A zero reference has no direction and would divide by zero below; the points then count as
    // equal.
    if (lengthSquared == 0) return 0;
    const Vec3 projA = reference * (Vec3::Dot(a, reference) / lengthSquared);
    const Vec3 projB = reference * (Vec3::Dot(b, reference) / lengthSquared);
    return TruncTimesTen(Vec3::Dot(projB - projA, reference));
}

bool BattleUtils::IfWaitForAllSubCo() {
    return false;
}

// Waits until none of the routines is running. An empty list is finished at the first check.
Wait BattleUtils::WaitForSubCoList(std::vector<RoutineHandle> handles) {
    // The handles move into a shared list held by the condition, because the condition is
    // evaluated long after this function has returned.
    auto pending = MakeList<RoutineHandle>(std::move(handles));
    return TimingMgr::WaitUntilTrue([pending] {
        for (const RoutineHandle& handle : *pending) {
            if (handle.IsRunning()) return false;
        }
        // Dropping the handles here releases them even if the condition object itself lives on.
        pending->clear();
        return true;
    });
}

// The events fire even if no entity stands at the position; only the visibility change needs one.
void BattleUtils::ShowCard(BattlePosPointer position, bool isBorn, bool showKouPai) {
    if (showKouPai) {
        if (isBorn) {
            BattleAPI::FireEventKoupaiAppear(position);
        } else {
            BattleAPI::FireEventKoupaiBorn(position);
        }
    }
    BattleAPI::FireEventFanbanLight(position);
    if (const Ref<Entity> entity = EntityAt(position)) {
        entity->SetVisible(true);
    }
}

// Clears a position from the view: the card on the board, then the unit's HUD parts, then the unit
// itself. The card count of that side is refreshed at the end whether or not an entity was found.
void BattleUtils::RemoveFromBattleField(BattlePosPointer position) {
    BattleAPI::FireEventKoupaiDisappear(position, true);
    if (const Ref<Entity> entity = EntityAt(position)) {
        // The ID is copied first, and the HUD events go out before DoEntityDead, while the entity
        // they refer to still exists.
        const uint32_t entityId = entity->EntityId();
        BattleAPI::FireEventBattleHUDBuffReturn(entityId);
        BattleAPI::FireEventRemoveChessInfo(entityId);
        if (BattleDataManager::IsBossIndex(position.Index()))
            BattleAPI::FireEventBossVisible(position.ClientSide(), false);
        BattleAPI::DoEntityDead(entityId, true);
    }
    SelCardNum(position.ClientSide(), true, true);
}

// Shows the card object and moves its card into the player's hand data. With either argument
// missing nothing changes, and the hand card is returned as it came.
Ref<ZR::HandCard> BattleUtils::ToHand(Ref<ZR::HandCard> handCard, Ref<BattlePlayerData> playerData, int32_t /*index*/) {
    if (!handCard || !playerData) return handCard;
    handCard->GetSceneObject()->SetActive(true);
    playerData->TakeToHand(handCard->card);
    return handCard;
}

// Creates the hand card for a drawn card and turns its back to the viewer. A null card is normal
// for a draw the local player may not see.
Ref<ZR::HandCard> BattleUtils::CreateHandCardOfPullPhase(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                         bool ifSeenCard) {
    if (!playerData) return nullptr;
    BattleAPI::FireEventSelCardNum(playerData->side(), true, true);
    // A card the local player should see must have data. The error is only logged; the hand card
    // is still created so that the draw can go on.
    if (!card && playerData->side() == GlobalDataDefine::BATTLECAMP_ME() && ifSeenCard) {
        QVLog::Error("Local Player PullCard Failed!!");
    }
    // Without a 2D canvas the hand card is created without a parent transform.
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, ifSeenCard, true);
    if (!handCard) return nullptr;
    handCard->Sel(card, playerData);
    LuaInterface::UIInterface::CommonCardShowBack(handCard->GetSceneObject()->InstanceId(), playerData->CardBackID(),
                                                  true);
    return handCard;
}

// Runs as a coroutine and ends in one of two ways: either it plays the return interaction and
// waits until that is done, or it adds the card to the hand directly and waits for the end of the
// frame. An unknown side ends it at once.
Routine BattleUtils::CreateHeroSkillCard(int32_t side, Ref<ZRCard> card, bool playUIInteraction,
                                         bool ShowCanUseEffect) {
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    if (!player) co_return;
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(GoCacheMgr::Ins()->GetHeroSkillHandCardRootTrans(side), true, true);
    if (handCard) {
        handCard->Sel(card, player);
        if (ShowCanUseEffect) handCard->ShowCanUseEffect();
    }
    if (playUIInteraction) {
        const std::string builderPath = GetGlobalConfigString("Battle_UIEffect_ReturnSkillCard");
        const BattlePosPointer hero(side, BattleDataManager::Ins()->HERO_NODE_INDEX);
        co_yield TimingMgr::WaitUntilDone(
            BattleAPI::StartSubUIInteraction(handCard, builderPath, hero, false, 0, 0, true, true));
        // The direct path below must not run as well, or the hand would get a second add event for
        // the same card.
        co_return;
    }
    BattleAPI::FireEventAddHandCard(side, handCard, card, player, true);
    co_yield TimingMgr::WaitEndOfFrame();
}

// Compares the node's transform with the entries of the local player's hand list. Only the
// registered transform itself matches; a node deeper inside a card does not.
bool BattleUtils::IfHandCardSceneNode(Ref<SceneObject> node) {
    if (!node) return false;
    const Ref<UIHandCardList> list = GoCacheMgr::Ins()->GetHandCardList(GlobalDataDefine::BATTLECAMP_ME());
    if (!list) return false;
    const Ref<Transform> trans = node->GetTransform();
    for (const auto& [child, item] : list->mDictTrans2Go) {
        if (child == trans) return true;
    }
    return false;
}

// Copies the deck and hand counts sent with an action into the players whose cards are hidden.
// Players of another type fail the cast and are skipped, as their counts come from their real
// cards. The counters are refreshed even if the action carries no hero data.
void BattleUtils::RefreshCardDataByAction(Ref<ClientAction> action) {
    if (!action) return;
    const Ref<List<BattleActionHero>> heroes = action->HeroActionInfos();
    if (heroes) {
        for (size_t i = 0; i < heroes->size(); ++i) {
            const BattleActionHero hero = heroes->at(i);
            auto blind =
                Cast<BlindCardPlayerData>(BattleDataManager::Ins()->GetBattlePlayerDataByCamp(hero.HeroSide()));
            if (!blind) continue;
            blind->SyncBattleDeck(hero.deckCount);
            blind->SyncBattleHandCard(hero.handCount);
        }
    }
    RefreshHandCardCountUI();
}

void BattleUtils::RefreshHandCardCountUI() {
    BattleAPI::FireEventSelCardNum(GlobalDataDefine::BATTLECAMP_ME(), true, true);
    BattleAPI::FireEventSelCardNum(GlobalDataDefine::BATTLECAMP_ENEMY(), true, true);
}

// For each camp the hero's data model is looked up through its entity, so a camp whose hero has no
// entity or model is skipped and the other one is still refreshed. The scripts are told about the
// hit points after the native HUD.
void BattleUtils::RefreshHeroInfoUI() {
    auto data = BattleDataManager::Ins();
    for (int32_t camp : {GlobalDataDefine::BATTLECAMP_ME(), GlobalDataDefine::BATTLECAMP_ENEMY()}) {
        const Ref<Entity> hero = EntityAt(BattlePosPointer(camp, data->HERO_NODE_INDEX));
        if (!hero) continue;
        const Ref<BattleUnitDataModel> model = data->QueryCardDataModel(hero->EntityId());
        if (!model) continue;
        BattleAPI::FireEventSelChess(model, hero->EntityId());
        BattleAPI::SelPlayerHP(camp);
        QVLuaManager::OnSelPlayerHP(camp);
    }
}

void BattleUtils::RefreshBossInfoUI() {
    auto data = BattleDataManager::Ins();
    for (int32_t camp : {GlobalDataDefine::BATTLECAMP_ME(), GlobalDataDefine::BATTLECAMP_ENEMY()}) {
        BattleAPI::FireEventBossVisible(camp, data->CheckHasBoss(camp));
    }
}

// Gives the transform an arrow starts from. Unless isPosition asks for the slot itself, a unit
// standing there is preferred, because it may have moved away from its slot; an empty slot falls
// back to the slot's initial transform.
Ref<engine::Transform> BattleUtils::CastArrowTrans(BattlePosPointer& position, bool isPosition) {
    const Ref<BattleFullField> board = Board();
    if (!board) return nullptr;
    const Ref<BaseUnitSlot> slot = board->GetSlot(position);
    if (!slot) return nullptr;
    const Ref<Entity> entity = board->GetEntity(position);
    if (!isPosition && entity) return entity->Trans();
    return slot->EntityInitTrans();
}

// Maps a click around a unit to one of the four push directions, or to a zero vector if none can
// be determined. The y axis is flipped against the screen: for a unit at (100, 100), a click at
// (100, 150) gives (0, -1, 0), and one at (150, 100) gives (1, 0, 0).
Vec3 BattleUtils::TransferClickAngleToDir(Ref<engine::Transform> transform, Vec2 clickPosition) {
    if (!transform) return Vec3(0, 0, 0);
    const Ref<engine::Camera> camera = GoCacheMgr::Ins()->BattleMainCamera();
    const Vec3 projected = camera ? camera->WorldToScreen(transform->Position()) : Vec3(0, 0, 0);
    const Vec2 screen(projected.x, projected.y);
    Vec2 offset = clickPosition - screen;
    const float length = offset.Length();
    // Written as a negation so that a NaN length is rejected together with zero.
    if (!(length > 0)) return Vec3(0, 0, 0);
    offset = offset.Normalized();
    // The sector of the signed angle from the diagonal (1, 1), counter-clockwise positive, found from its sine and
    // cosine so that the borders at 0, 90 and -90 degrees fall exactly where they belong.
    const Vec2 diagonal = Vec2(1, 1).Normalized();
    const float sine = diagonal.x * offset.y - diagonal.y * offset.x;
    const float cosine = Vec2::Dot(diagonal, offset);
    if (std::isnan(sine) || std::isnan(cosine)) return Vec3(0, 0, 0);
    if (sine >= 0) return cosine >= 0 ? Vec3(0, -1, 0) : Vec3(-1, 0, 0);
    return cosine >= 0 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
}

// Sends one event for each of the four directions, with canPush false for those not appointed or
// not possible, so arrows from an earlier call are switched off too. An appointedDirection of 3
// tests only (1, 0, 0).
void BattleUtils::ShowArrow(int32_t side, int32_t nodeIndex, int32_t appointedDirection) {
    const Ref<BattleFullField> board = Board();
    for (const ArrowDirection& arrow : kArrowDirections) {
        bool canPush = false;
        if (board && (appointedDirection == kAllDirections || appointedDirection == arrow.appointed)) {
            // CanPush requires a place for its result; only the yes or no is used here.
            int32_t target = 0;
            canPush = board->CanPush(side, nodeIndex, arrow.direction, target);
        }
        BattleAPI::FireEventShowPushArrow(BattlePosPointer(side, nodeIndex), arrow.direction, canPush);
    }
}

// A hero at zero life may still be rescued by a skill later in the round. The hero counts as
// really dead only if the look-ahead finds no action that SavesHero accepts.
bool BattleUtils::HeroRealDead(int32_t playerSide) {
    const BattlePosPointer hero(playerSide, BattleDataManager::Ins()->HERO_NODE_INDEX);
    return !CheckEmergingActionOfThisRound([hero](Ref<ClientAction> action) { return SavesHero(action, hero); });
}

// Starts the death show if exactly one player is dead, and returns its handle. An empty handle
// means that there is no show: on a draw, with no dead player or several, or when a later action
// still saves the hero.
RoutineHandle BattleUtils::TryPlayHeroDeadShow() {
    auto data = BattleDataManager::Ins();
    const Ref<QVBattleData> record = data->BattleData();
    if (record->BattleResult() == QVBattleData::E_BATTLERESULT::Draw) return {};
    int32_t deadCount = 0;
    Ref<BattlePlayerData> dead;
    // Over a copy: nothing here should change the list, but the players are shared with scripts.
    const std::vector<Ref<BattlePlayerData>> players = *record->mListPlayerData;
    for (const Ref<BattlePlayerData>& player : players) {
        if (player && player->CheckIsDead()) {
            ++deadCount;
            dead = player;
        }
    }
    if (deadCount != 1) return {};
    const int32_t side = dead->side();
    // A surrender is final, so the search for a saving skill is skipped for it.
    if (!dead->IsSurrender() && !HeroRealDead(side)) return {};
    const BattlePosPointer hero(side, data->HERO_NODE_INDEX);
    const RoutineHandle heroDead = BattleAPI::StartHeroDead(hero);
    if (data->CheckHasHero(side)) BattleAPI::FireEventSwitchHeroDeadCamera(hero, hero);
    BattleAPI::StartSlowMotion(data->GetHeroDieLasting());
    // The tip is for the winner's screen; a local player who surrendered does not get it.
    if (dead->IsSurrender() && side != GlobalDataDefine::BATTLECAMP_ME()) {
        QVLuaManager::UIBattleOpenSurrenderTip(dead->HasLeft());
    }
    // The same handle is stored on the battle record, so the running show can also be found there.
    record->HeroDeadShow = heroDead;
    return heroDead;
}

// Scans the remaining actions in order for one that keeps this attacker at the front. If there is
// none, it may go back.
bool BattleUtils::IfAttackerCanBack(BattlePosPointer attacker) {
    nextActions->clear();
    BattleDataManager::Ins()->BattleData()->GetRemainActions(nextActions);
    bool canBack = true;
    for (const Ref<ClientAction>& action : *nextActions) {
        if (!action) continue;
        // A field warning ends the scan, so skills listed after it do not hold the attacker.
        if (action->actionType == AttackType::FieldWarn) break;
        if (KeepsAttackerForward(action, attacker)) {
            canBack = false;
            break;
        }
    }
    // Emptied again at once so that the static list does not keep the actions alive.
    nextActions->clear();
    return canBack;
}

}  // namespace QVClient::Battle
