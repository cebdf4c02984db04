// The posts about the hand, the battle panel and the dialogue buttons, and the notices that go to Lua.

#include "battle/acts/act_events.h"
#include "battle/flow/battle_flow_events.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/panel/battle_screen_events.h"
#include "core/log/qv_log.h"
#include "events/game_event_service.h"
#include "lua/qv_lua_manager.h"

namespace QVClient::Battle {
namespace {

// The three calls that show a dialogue button share this post and differ only in the type they
// pass. Hiding has an event of its own that carries no type.
void ShowOptionButton(ZR::ShowOptionBtnType type) {
    ZR::DialogEventShowOptionBtn evt;
    evt.type = type;
    Scope::GameEventService::Fire(evt);
}

}  // namespace

void BattleAPI::FireEventHandCardAddBuffer(std::optional<BattleActionCard> card, Ref<BattleActionAbilities> abilities,
                                           int32_t side) {
    // The side is not carried: every hand card hears the event and goes by the card's unique id.
    (void)side;
    // The helper takes a card by value, so a missing one must be stopped here; it is logged and
    // nothing is posted.
    if (!card) {
        QVLog::Error("A hand-card buff came without its card");
        return;
    }
    // The card is copied out of the optional, which the check above has shown to be filled. A null
    // abilities reference is not checked and would be posted as it is.
    _fireHandCardChangeBuffer(*card, std::move(abilities), EventBattleChangeBuff::E_TYPE::ADD);
}

// The index is posted as given, without a check against the hand.
void BattleAPI::FireEventHandCardDrag(Ref<engine::PointerEvent> eventData,
                                      UIHandCardList::HandCardIndex handCardIndex) {
    HandCardPointerDragEvent evt;
    evt.opEvtData = std::move(eventData);
    evt.handCardIndex = handCardIndex;
    Scope::GameEventService::Fire(evt);
}

// The hand card object, its card data and its player travel together, so a listener need not look
// one up from another. The side goes out as received, with no mapping between server and client
// sides.
void BattleAPI::FireEventAddHandCard(int32_t side, Ref<ZR::HandCard> handCard, Ref<ZRCard> card,
                                     Ref<BattlePlayerData> player, bool isFreeChild) {
    BattleEventHandCardAdd evt;
    evt.handCardObj = std::move(handCard);
    evt.card = std::move(card);
    evt.player = std::move(player);
    evt.side = side;
    evt.isFreeChild = isFreeChild;
    Scope::GameEventService::Fire(evt);
}

// The card to remove is named by its transform, not by a unique id or an index.
void BattleAPI::FireEventRemoveHandCard(int32_t side, Ref<Transform> trans) {
    BattleEventHandCardRemove evt;
    evt.side = side;
    evt.trans = std::move(trans);
    Scope::GameEventService::Fire(evt);
}

// Only the side is sent, so finding out which card is the last is left to the listener.
void BattleAPI::FireEventRemoveLastHandCard(int32_t side) {
    BattleEventHandCardRemoveLastCard evt;
    evt.side = side;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventHandCardRefreshGoList(int32_t side, bool virtualAdd) {
    BattleEventHandCardRefreshGoList evt;
    evt.side = side;
    evt.virtualAdd = virtualAdd;
    Scope::GameEventService::Fire(evt);
}

// The side travels in a field called BattleSide here, where the neighbouring hand events call it
// side.
void BattleAPI::FireEventHandCardListRefreshByData(int32_t side, bool isRefreshHeroSkill) {
    BattleEventHandCardListRefreshByData evt;
    evt.BattleSide = side;
    evt.isRefreshHeroSkill = isRefreshHeroSkill;
    Scope::GameEventService::Fire(evt);
}

// The old card is named only by its unique id while the new one comes as a whole object, so a
// listener has to match oldUid against the cards it holds.
void BattleAPI::FireEventRaplaceHandCard(int32_t oldUid, Ref<ZRCard> newCard, Ref<BattlePlayerData> playerData) {
    ZR::EventHandCardReplace evt;
    evt.oldUid = oldUid;
    evt.newCard = std::move(newCard);
    evt.playerData = std::move(playerData);
    Scope::GameEventService::Fire(evt);
}

// This event and BattleEventHandCardClear below are separate types: posting one does not post the
// other. Neither carries a side.
void BattleAPI::FireEventHandCardHeroCardClear() {
    BattleEventHandCardHeroCardClear evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventHandCardClear() {
    BattleEventHandCardClear evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventMagicCardDead(BattlePosPointer pointer, Ref<ZRCard> card) {
    BattleEventMagicCardDead evt;
    evt.pointer = pointer;
    evt.card = std::move(card);
    Scope::GameEventService::Fire(evt);
}

// The event has no fields set; its type alone is the message.
void BattleAPI::FireEventReturnActionFinish() {
    BattleEventReturnActionFinish evt;
    Scope::GameEventService::Fire(evt);
}

// The cost is posted with the sign the caller gave it, and nothing is deducted from the player
// here.
void BattleAPI::FireEventUIBattleSubSP(Ref<BattlePlayerData> player, int32_t cost) {
    ZR::EventUIBattleSubSP evt;
    evt.player = std::move(player);
    evt.cost = cost;
    Scope::GameEventService::Fire(evt);
}

// The switch value arrives at listeners as the active field.
void BattleAPI::FireEventUIBattleSwitchTouchForward(bool switchVal) {
    ZR::EventUIBattleSwitchTouchForward evt;
    evt.active = switchVal;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleSwitchTouchForwardSibling(bool isFirst) {
    ZR::EventUIBattleSwitchTouchForwardSibling evt;
    evt.isFirst = isFirst;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleSwitchAVGBlackScreenObj(bool open) {
    ZR::EventUIBattleSwitchAVGBlackScreenObj evt;
    evt.open = open;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleSel() {
    ZR::EventUIBattleSel evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleShowBattleResult() {
    ZR::EventUIBattleShowBattleResult evt;
    Scope::GameEventService::Fire(evt);
}

// The count is passed on without a limit, so zero and negative values reach the listeners too.
void BattleAPI::FireEventUIBattleSelStartBtnShine(int32_t count) {
    ZR::EventUIBattleSelStartBtnShine evt;
    evt.count = count;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleSelPlayerInfo(Ref<BattlePlayerData> player) {
    ZR::EventUIBattleSelPlayerInfo evt;
    evt.player = std::move(player);
    Scope::GameEventService::Fire(evt);
}

// The event type has Battle in its name where this method does not, which matters when searching
// for its listeners.
void BattleAPI::FireEventUISkillCardUsed(int32_t side) {
    ZR::EventUIBattleSkillCardUsed evt;
    evt.side = side;
    Scope::GameEventService::Fire(evt);
}

// Although its name lacks the usual prefix, this posts an event in the same way as its neighbours.
void BattleAPI::EventUIBattleChangeCardCountDownEnd() {
    EventUIBattleShowChangeCardCountDownEnd evt;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventUIBattleSwitchBackstage() {
    ZR::EventnUIBattleSwitchBackstage evt;
    Scope::GameEventService::Fire(evt);
}

// The config is taken by value and moved into the event, so later changes to the caller's own
// object do not show in what was posted.
void BattleAPI::FireEventPlayUltraCutin(int32_t battleSide, SpellEffectBuilder::UltraCutin config) {
    ZR::EventPlayUltraCutin evt;
    evt.battleSide = battleSide;
    evt.config = std::move(config);
    Scope::GameEventService::Fire(evt);
}

// This goes straight to Lua and not through GameEventService, so a listener registered for game
// events does not hear it.
void BattleAPI::FireEventSelCardNum(int32_t playerSide, bool updateDeck, bool updateGrave) {
    QVLuaManager::OnDeckUpdate(playerSide, updateDeck, updateGrave);
}

void BattleAPI::FireEventUIBattleSelPlayerSP(int32_t battleSide) {
    // Lua hears of the selection first and is then told to update the SP display for the same
    // side.
    QVLuaManager::OnSelPlayerSP(battleSide);
    QVLuaManager::UIBattleUpdateSPShow(battleSide);
}

void BattleAPI::FireEventPlayerWarning(BattlePosPointer pointer, std::string content) {
    (void)pointer, (void)content;
}

// MovPlayer, AVG and CG are the three types used in this file; each has its own method so that
// callers need not know the enum.
void BattleAPI::FireEventShowMovPlayerBtn() {
    ShowOptionButton(ZR::ShowOptionBtnType::MovPlayer);
}

void BattleAPI::FireEventShowOptionBtn() {
    ShowOptionButton(ZR::ShowOptionBtnType::AVG);
}

void BattleAPI::FireEventShowCGOptionBtn() {
    ShowOptionButton(ZR::ShowOptionBtnType::CG);
}

void BattleAPI::FireEventHideOptionBtn() {
    ZR::DialogEventHideOptionBtn evt;
    Scope::GameEventService::Fire(evt);
}

// This is the only story post that carries insID. The later ones find the role by its position, so
// a caller must keep using the position it showed the role at.
void BattleAPI::FireEventStoryShow2DRole(int32_t insID, Ref<Table::Unit2DDefine> info, int32_t expressIndex,
                                         ZR::Framework::TimeLineStep::RolePosition position) {
    ZR::StoryEventShow2DRole evt;
    evt.insID = insID;
    evt.info = std::move(info);
    evt.expressIndex = expressIndex;
    evt.position = position;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventStoryHide2DRole(ZR::Framework::TimeLineStep::RolePosition position) {
    ZR::StoryEventHide2DRole evt;
    evt.position = position;
    Scope::GameEventService::Fire(evt);
}

// The duration is stored as fadeTime in this event, while the move and gray events keep the name
// duration.
void BattleAPI::FireEventStoryFade2DRole(ZR::Framework::TimeLineStep::RolePosition position, bool isFadeIn,
                                         float duration) {
    ZR::StoryEventFade2DRole evt;
    evt.position = position;
    evt.isFadeIn = isFadeIn;
    evt.fadeTime = duration;
    Scope::GameEventService::Fire(evt);
}

// Moving and turning have separate times, duration and rotateTime, both plain floats that are easy
// to swap at a call. The target position is filled in even when isMove is false, so a listener has
// to look at that flag itself.
void BattleAPI::FireEventStoryMove2DRole(ZR::Framework::TimeLineStep::RolePosition position, Vec3 tarPos,
                                         float duration, int32_t angle, float rotateTime, bool isMove) {
    ZR::StoryEventMove2DRole evt;
    evt.position = position;
    evt.tarPos = tarPos;
    evt.duration = duration;
    evt.angle = angle;
    evt.rotateTime = rotateTime;
    evt.isMove = isMove;
    Scope::GameEventService::Fire(evt);
}

// Here the role's id goes along with the position, unlike the hide, fade, move and gray posts,
// which send the position alone.
void BattleAPI::FireEventStoryExpress2DRole(ZR::Framework::TimeLineStep::RolePosition position, int32_t roleID,
                                            int32_t expressIndex) {
    ZR::StoryEvent2DRoleExpress evt;
    evt.position = position;
    evt.roleId = roleID;
    evt.expressIndex = expressIndex;
    Scope::GameEventService::Fire(evt);
}

void BattleAPI::FireEventStoryGray2DRole(ZR::Framework::TimeLineStep::RolePosition position, bool isGrayIn,
                                         float duration) {
    ZR::StoryEventGray2DRole evt;
    evt.position = position;
    evt.isGrayIn = isGrayIn;
    evt.duration = duration;
    Scope::GameEventService::Fire(evt);
}

// The change type is a parameter so that one helper can build the event for any kind of buff
// change; the add call above passes ADD. The card and the abilities are both moved into the event.
void BattleAPI::_fireHandCardChangeBuffer(BattleActionCard card, Ref<BattleActionAbilities> ability,
                                          EventBattleChangeBuff::E_TYPE changeType) {
    ZR::EventHandCardChangeBuff evt;
    evt.changeType = changeType;
    evt.ability = std::move(ability);
    evt.card = std::move(card);
    Scope::GameEventService::Fire(evt);
}

}  // namespace QVClient::Battle
