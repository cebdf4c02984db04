/*
 * Keeps a bar with attack and life for the giant of a side. The pool's visibility event takes or
 * reuses the widget of that side, pins it and fills it through `Sel`; the update event runs `Sel`
 * again, and the two phase events only set its place. `Sel` looks the giant up anew on each call
 * and compares its numbers with the cached ones to choose the animation. A hidden widget stays in
 * `dic` with its cache, so the next show marks changes against the numbers from before it was
 * hidden.
 */
#include "battle/hud/widgets/battle_hud_boss_info.h"

#include <algorithm>

#include "battle/flow/battle_flow_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "battle/scene/hud_tip_events.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "events/qv_scope.h"
#include "tables/rows/cards.h"

namespace QVClient::Battle {

namespace {

// Must equal the initial value of `cacheAP` and `cacheDP`. If they differed, a first show would be
// taken for a change and play "Up" or "Down".
constexpr int32_t kNeverShown = std::numeric_limits<int32_t>::max();

/// "Normal" on the first show or for an unchanged value, "Down" for a lower one, "Up" for a higher one.
const char* ChangeTrigger(int32_t shown, int32_t value) {
    // The marker has to be tested before the comparison, since an ordinary first value is below
    // the largest int and would play "Down". After that, 12 to 9 gives "Down" and 9 to 12 gives
    // "Up".
    if (shown == kNeverShown || shown == value) return "Normal";
    return value < shown ? "Down" : "Up";
}

void ShowValue(const Ref<engine::WorldText>& text, const Ref<engine::Animator>& anim, int32_t shown, int32_t value,
               Color color) {
    if (text) {
        // A blow may take the giant below nothing before it falls: the number stops at 0.
        text->text = ToText(std::max(value, 0));
        text->color = color;
    }
    // The trigger compares the values before they are cut at 0: a fall from 2 to -3 plays "Down"
    // while the text reads 0.
    if (anim) anim->SetTrigger(ChangeTrigger(shown, value));
}

/// The id of the entity standing on the giant node; an empty node leaves nothing to read.
uint32_t GiantOn(BattlePosPointer pointer) {
    const Ref<BattleFullField> field = BattleDataManager::Ins()->BattleFullField();
    const Ref<Entity> giant = field ? field->GetEntity(pointer) : nullptr;
    return giant ? giant->EntityId() : GlobalDataDefine::INVALID_ID;
}

}  // namespace

void BattleHUDBossInfo::InitBossInfo(BattlePosPointer pointer) {
    // Set before `SetEmbattlePos`, which picks the place by `side`; `Sel` later finds the giant's
    // node by it too.
    side = pointer.ClientSide();
    SetEmbattlePos();
    FaceToCamera = false;
    FollowEntity = false;
    FollowEntityId = GiantOn(pointer);
}

void BattleHUDBossInfo::Sel() {
    if (root) root->GetSceneObject()->SetActive(true);
    // A giant taken off its node and put there again (the board made again from the server's formation) is another
    // entity, and the one followed until then is gone: the numbers are those of the giant standing there now.
    FollowEntityId = GiantOn(BattlePosPointer(side, BattleDataManager::Ins()->GIANT_NODE_INDEX));
    // Without a giant the bar keeps the numbers and cache of its last show, though `root` is
    // already active.
    if (FollowEntityId == GlobalDataDefine::INVALID_ID) return;
    const Ref<ZRCard> card = Cast<ZRCard>(BattleDataManager::Ins()->QueryCardDataModel(FollowEntityId));
    if (!card) return;
    const int32_t ap = card->AP;
    const int32_t dp = card->HP();
    const int32_t maxDp = card->MAXHP();
    const Ref<Table::CardsDefine> row = card->info();
    // Attack is measured against the card's table row, so a raised value keeps its colour on every
    // refresh and not just when it changes. Without a row the normal colour is used.
    const bool apRaised = row && ap > row->Atk();
    ShowValue(apText, apAnim, cacheAP, ap, apRaised ? apUpColor : apNormalColor);
    // Stored only after `ShowValue`, which needs the previous number to choose its trigger.
    cacheAP = ap;
    // Life is measured against the current maximum, not the table: with a maximum of 30, 30 is
    // normal, 31 takes the up colour and 29 the down colour.
    ShowValue(dpText, dpAnim, cacheDP, dp, dp == maxDp ? dpNormalColor : dp > maxDp ? dpUpColor : dpDownColor);
    cacheDP = dp;
}

void BattleHUDBossInfo::SetEmbattlePos() {
    if (root) root->SetLocalPosition(side == GlobalDataDefine::BATTLECAMP_ME() ? myPos : enemyPos);
}

void BattleHUDBossInfo::SetBattleShowPos() {
    SetEmbattlePos();
}

void BattleHUDBossInfoPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = detail::MakePoolScope(parentScope, poolTag());
    const Ref<Scope::QVScope> scope = thisScope.Lock();
    scope->Listen<EventBossUpdateInfo>(Bind(this, &BattleHUDBossInfoPool::OnUpdateInfo));
    scope->Listen<EmbattleStartEvent>(Bind(this, &BattleHUDBossInfoPool::OnEmbattle));
    scope->Listen<BattleShowStartEvent>(Bind(this, &BattleHUDBossInfoPool::OnBattleShow));
    scope->Listen<EventBossVisible>(Bind(this, &BattleHUDBossInfoPool::OnSetInfoVisible));
}

std::string BattleHUDBossInfoPool::GetPreLoadPath() {
    return "UI2/Battle/Battle3DUI/Root_BossUI";
}

std::string BattleHUDBossInfoPool::poolTag() {
    return "BattleHUDBossInfoPool";
}

bool BattleHUDBossInfoPool::createSubCanvas() {
    return true;
}

int32_t BattleHUDBossInfoPool::preLoadCnt() {
    return 2;
}

void BattleHUDBossInfoPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    detail::ClearPoolScope(thisScope);
    // Forgets the widgets along with the scope, so a later visibility event takes a vacant one
    // instead of finding an entry from the earlier use.
    dic.clear();
}

void BattleHUDBossInfoPool::OnUpdateInfo(EventBossUpdateInfo& evt) {
    const auto found = dic.find(evt.BattleSide);
    // A side whose bar has not been shown yet has no entry, and its update is passed over; the
    // first show reads the current numbers anyway.
    if (found != dic.end()) found->second->Sel();
}

void BattleHUDBossInfoPool::OnEmbattle(EmbattleStartEvent& evt) {
    (void)evt;
    for (const auto& [side, widget] : dic) widget->SetEmbattlePos();
}

void BattleHUDBossInfoPool::OnBattleShow(BattleShowStartEvent& evt) {
    (void)evt;
    for (const auto& [side, widget] : dic) widget->SetBattleShowPos();
}

void BattleHUDBossInfoPool::OnSetInfoVisible(EventBossVisible& evt) {
    const auto found = dic.find(evt.battleSide);
    if (!evt.Visible) {
        // Only switched off: the entry stays in `dic`, so updates still reach the widget and the
        // next show reuses it.
        if (found != dic.end()) found->second->GetSceneObject()->SetActive(false);
        return;
    }
    Ref<BattleHUDBossInfo> widget = found != dic.end() ? found->second : tryGetVacantObj(assetPath);
    if (!widget) return;
    dic[evt.battleSide] = widget;
    // Has to come before `Sel`, which looks for the giant on the side stored here; a reused widget
    // is pinned again as well.
    widget->InitBossInfo(BattlePosPointer(evt.battleSide, BattleDataManager::Ins()->GIANT_NODE_INDEX));
    widget->Sel();
    widget->GetSceneObject()->SetActive(true);
}

}  // namespace QVClient::Battle
