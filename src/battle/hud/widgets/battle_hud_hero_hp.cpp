/*
 * Shows each hero's life at a fixed place on the board, with a mana bar that can be filled from
 * outside. The pool keeps at most one widget for each side in `dic`: a show event makes it or
 * refreshes it, a player update changes its number, and a hide event gives it back. `Sel` binds a
 * widget to the side's player, and the colour and the mana bar read from that player afterwards.
 * Until `Sel` has found a player, the mana calls do nothing.
 */
#include "battle/hud/widgets/battle_hud_hero_hp.h"

#include <algorithm>

#include "battle/flow/battle_flow_events.h"
#include "battle/hud/widgets/battle_hud_events.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/entity.h"
#include "battle/scene/slot_events.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/text/world_text.h"
#include "engine/ui/graphics/image.h"
#include "events/qv_scope.h"

namespace QVClient::Battle {

void BattleHUDHeroHP::InitPlayerInfo(BattlePosPointer pointer) {
    // The widget is neither turned to the camera nor moved along with the hero: its place comes
    // from `ShowEmbattlePos` alone. The id is noted all the same, and is 0 when no hero stands at
    // the position.
    FaceToCamera = false;
    FollowEntity = false;
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const Ref<BattleFullField> field = data->BattleFullField();
    const Ref<Entity> hero = field ? field->GetEntity(pointer) : nullptr;
    FollowEntityId = hero ? hero->EntityId() : 0;
}

void BattleHUDHeroHP::Sel(int32_t side) {
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    // The pointer and the player are set first because the steps below read them:
    // `ShowEmbattlePos` takes the side from `pointer`, and `SelHP` leads to a colour test against
    // `player`.
    pointer = BattlePosPointer(side, data->HERO_NODE_INDEX);
    player = data->GetBattlePlayerDataByCamp(side);
    ShowEmbattlePos();
    // A side without a player is still placed, but keeps the text it had.
    if (player) SelHP(player->HP(), player->MaxHp());
}

void BattleHUDHeroHP::SelHP(int32_t curHP, int32_t maxHP) {
    (void)maxHP;  // the colour goes by the player's own maximum
    // The last blow may take a hero below nothing: its life stops at 0.
    if (hpText) hpText->text = ToText(std::max(curHP, 0));
    // Passes the true life, not the one stopped at 0. With -2 the text reads 0 and the colour test
    // still sees a value below the maximum.
    ShowHpChangeAnim(curHP);
}

void BattleHUDHeroHP::ShowHpChangeAnim(int32_t hp) {
    if (!hpText) return;
    // Life equal to or above the maximum is not hurt: with a maximum of 30, 29 takes `hpDownColor`
    // while 30 and 31 take `hpNormalColor`. Without a bound player the normal colour is used.
    const bool hurt = player && hp < player->MaxHp();
    hpText->color = hurt ? hpDownColor : hpNormalColor;
}

void BattleHUDHeroHP::ShowEmbattlePos() {
    // Moves the widget's own transform, as nothing else places it; the side comes from the pointer
    // that `Sel` stored.
    GetTransform()->SetLocalPosition(BattleDataManager::IsPlayerSide(pointer.ClientSide()) ? myPos : enemyPos);
}

void BattleHUDHeroHP::ShowBattleShowPos() {}

void BattleHUDHeroHP::Show() {
    // Switches the node under the widget, not the widget itself, so it stays in the pool's records
    // and goes on taking new numbers while hidden.
    if (hpRoot) hpRoot->GetSceneObject()->SetActive(true);
}

void BattleHUDHeroHP::Hide() {
    if (hpRoot) hpRoot->GetSceneObject()->SetActive(false);
}

void BattleHUDHeroHP::AddMana(int32_t addMana) {
    // Takes the gain off the player's total. With a total of 7, a gain of 2 and a `MaxSP` of 10,
    // the bar is filled to 5 / 10 = 0.5.
    if (player) SetManaFill(player->CurTotalSP() - addMana);
}

void BattleHUDHeroHP::SubMana(int32_t subMana) {
    (void)subMana;  // the bar shows what is left
    if (player) SetManaFill(player->CurTotalSP());
}

void BattleHUDHeroHP::AddHP(int32_t addHp) {
    (void)addHp;
}

void BattleHUDHeroHP::SubHP(int32_t subHp) {
    (void)subHp;
}

// Needs a bound player: `AddMana` and `SubMana` test for one before they call, and this method
// does not test again. Both numbers are turned into floats before the division, as whole numbers
// would make 5 / 10 come out as 0.
void BattleHUDHeroHP::SetManaFill(int32_t mana) {
    if (!manaImage) return;
    const int32_t most = player->MaxSP();
    // A player without mana has an empty bar, never a division by zero.
    manaImage->SetFillAmount(most != 0 ? static_cast<float>(mana) / static_cast<float>(most) : 0.f);
}

void BattleHUDHeroHPPool::Init(Ref<Scope::QVScope> parentScope) {
    thisScope = detail::MakePoolScope(parentScope, poolTag());
    const Ref<Scope::QVScope> scope = thisScope.Lock();
    scope->Listen<PlayerHPManaUpdateEvent>(Bind(this, &BattleHUDHeroHPPool::OnPlayerUpdate));
    scope->Listen<EventBattleHPChange>(Bind(this, &BattleHUDHeroHPPool::OnPlayerHPChanged));
    scope->Listen<EmbattleStartEvent>(Bind(this, &BattleHUDHeroHPPool::OnEmbattle));
    scope->Listen<BattleShowStartEvent>(Bind(this, &BattleHUDHeroHPPool::OnBattleShow));
    scope->Listen<ShowPlayerHP>(Bind(this, &BattleHUDHeroHPPool::OnPlayerHPShow));
    scope->Listen<HidePlayerHP>(Bind(this, &BattleHUDHeroHPPool::OnPlayerHPHide));
}

std::string BattleHUDHeroHPPool::GetPreLoadPath() {
    return "UI2/Battle/Battle3DUI/Root_HeroHP";
}

std::string BattleHUDHeroHPPool::poolTag() {
    return "BattleHUDHeroHPPool";
}

bool BattleHUDHeroHPPool::createSubCanvas() {
    return true;
}

int32_t BattleHUDHeroHPPool::preLoadCnt() {
    return 2;
}

Ref<BattleHUDHeroHP> BattleHUDHeroHPPool::GetHUDHeroHP(int32_t side) {
    // Looks the side up with `find`, because `dic[side]` would add an empty entry for an unknown
    // side, and the loops over `dic` call each widget without testing it.
    const auto found = dic.find(side);
    return found != dic.end() ? found->second : nullptr;
}

void BattleHUDHeroHPPool::OnReturnToPool() {
    BattleHUDPoolBase::OnReturnToPool();
    detail::ClearPoolScope(thisScope);
    dic.clear();
}

void BattleHUDHeroHPPool::OnPlayerUpdate(PlayerHPManaUpdateEvent& evt) {
    const Ref<BattleHUDHeroHP> widget = GetHUDHeroHP(evt.BattleSide);
    // Updates that do not ask for the life to be shown are passed over, as are those for a side
    // without a widget.
    if (!widget || !evt.selHP) return;
    if (const Ref<BattlePlayerData> player = evt.player()) widget->SelHP(player->HP(), player->MaxHp());
}

void BattleHUDHeroHPPool::OnPlayerHPChanged(EventBattleHPChange& evt) {
    (void)evt;  // the hero's number follows its player's updates instead
}

void BattleHUDHeroHPPool::OnEmbattle(EmbattleStartEvent& evt) {
    (void)evt;
    for (const auto& [side, widget] : dic) widget->ShowEmbattlePos();
}

void BattleHUDHeroHPPool::OnBattleShow(BattleShowStartEvent& evt) {
    (void)evt;
    for (const auto& [side, widget] : dic) widget->ShowBattleShowPos();
}

void BattleHUDHeroHPPool::OnPlayerHPShow(ShowPlayerHP& evt) {
    // A second show for a side binds and refreshes the widget it has, so that a side never gets
    // two.
    if (const Ref<BattleHUDHeroHP> shown = GetHUDHeroHP(evt.side)) {
        shown->Sel(evt.side);
        return;
    }
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(evt.side);
    // A side without a player, or whose player has the "no hero" id, gets no widget at all.
    if (!player || player->HeroTypeID() == GlobalDataDefine::NO_HERO_DUMMYID) return;
    const Ref<BattleHUDHeroHP> widget = tryGetVacantObj(assetPath);
    if (!widget) return;
    widget->InitPlayerInfo(BattlePosPointer(evt.side, BattleDataManager::Ins()->HERO_NODE_INDEX));
    widget->Sel(evt.side);
    // Recorded last, after the test for null, so that `dic` holds usable widgets alone.
    dic[evt.side] = widget;
}

void BattleHUDHeroHPPool::OnPlayerHPHide(HidePlayerHP& evt) {
    const auto found = dic.find(evt.side);
    if (found == dic.end()) return;
    // Holds its own reference before the entry is erased: erasing ends the iterator and drops the
    // reference in the map, and the widget is still needed for the return.
    const Ref<BattleHUDHeroHP> widget = found->second;
    dic.erase(found);
    returnObj(widget);
}

}  // namespace QVClient::Battle
