/*
 * Turns the hits of an action into cards that fly to a hand, the graveyard or out of play, one
 * side after the other. The base sorts hits by side, groups them, and plays each group: pull and
 * show run for all its cards together, the hand step card by card. Derived acts decide what a hit
 * means, which builder keys apply and where the hand card comes from. handCards,
 * handCardHandleCount and battleFullEnded are shared with the listener for the end of the battle,
 * which can run during any wait; so the flag is tested after the waits on effects, before
 * handCards is used again.
 */
#include "battle/acts/main/battle_main_pull_card.h"

#include <algorithm>
#include <map>

#include "battle/flow/client_action.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/battle_lifetime_events.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "core/log/qv_log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas/canvas.h"
#include "events/qv_scope.h"
#include "lua/facades/ui_interface.h"
#include "tables/card.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

using Status = Protocol::LocationStatus;

/// The own keys of one table, and the opponent's: the same keys with "Opponent_" before them.
PullCardKeyTable KeyTable(std::string pull, std::string show, std::string hand) {
    // Row 0 keeps the keys as given and row 1 adds the prefix: "Battle_UIEffect_DrawCard_Pull"
    // becomes "Opponent_Battle_UIEffect_DrawCard_Pull" at row 1, step 0.
    const std::string prefix = "Opponent_";
    return {{{pull, show, hand}, {prefix + pull, prefix + show, prefix + hand}}};
}

Status StatusOf(const Ref<BattleActionHit>& hit) {
    // A hit without a card reads as the default status, so each act's rule for that status also
    // decides cardless hits. The hit itself must not be null.
    return hit->card ? hit->card->locationStatus : Status::DEFAULT_LOCATION_STATUS;
}

Ref<BattlePlayerData> PlayerOfSide(int32_t side) {
    return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
}

}  // namespace

// --- The base: the presentation itself ---

BattleMainPullCardBase::BattleMainPullCardBase()
    : destroyCardBuilderArray(KeyTable("Battle_UIEffect_TooMuchDisappear_Pull", "Battle_UIEffect_TooMuchDisappear_Show",
                                       "Battle_UIEffect_TooMuchDisappear_Deck")) {}

const PullCardKeyTable& BattleMainPullCardBase::DestroyCardBuilderArray() const {
    return destroyCardBuilderArray;
}

bool BattleMainPullCardBase::IfMainAction() const {
    return _mbIfMainAction();
}

RoutineHandle BattleMainPullCardBase::DoExcecute(Ref<ClientAction> action, Ref<BattleFullField>) {
    // Registered before the fiber starts, so that an end of battle during the first effect is
    // already caught.
    mCoScope()->Listen<ZR::EventOnFullBattleEnd>(Bind(this, &BattleMainPullCardBase::OnBattleFullEnd));
    return TimingMgr::RunBattleFiber(PlayMyPullCard(std::move(action)));
}

Routine BattleMainPullCardBase::PlayMyPullCard(Ref<ClientAction> action) {
    MergeAndGroupPullCardInfo(action);
    for (int32_t camp = 0; !mPullCardInfoList.empty(); ++camp) {
        // The lists were built by SideDataIndex and are taken from the front by camp index, so
        // both must number the sides in the same order.
        const int32_t side = GlobalDataDefine::GetCampValueByIndex(camp);
        const Ref<MainPullCardInfoList> entry = mPullCardInfoList.front();
        const RoutineHandle playing = TimingMgr::RunBattleFiber(PlayGetCard(action, entry, side));
        // PlayGetCard gives the entry back to its pool. Taking it out of the member list here
        // keeps OnReturnToPool from giving it back a second time; the local reference keeps it
        // alive meanwhile.
        mPullCardInfoList.erase(mPullCardInfoList.begin());
        co_yield TimingMgr::WaitUntilDone(playing);
        // Sides not yet played stay in mPullCardInfoList, and OnReturnToPool gives them back.
        if (battleFullEnded) break;
    }
}

void BattleMainPullCardBase::MergeAndGroupPullCardInfo(Ref<ClientAction> action) {
    // A side without hits gets an entry too, because the position in the list stands for the side.
    // The list must be empty on entry, or new entries would be appended behind old ones and hits
    // would be sorted into the old ones.
    for (int32_t i = 0; i < GlobalDataDefine::BATTLE_MAX_SIDE; ++i)
        mPullCardInfoList.push_back(MemObjPool<MainPullCardInfoList>::GetObj());
    const std::vector<Ref<BattleActionHit>> hits = *action->HitInfos();
    for (const Ref<BattleActionHit>& hit : hits) {
        if (!hit || !hit->fieldPointer.IsValid()) continue;
        const size_t sideIndex = static_cast<size_t>(hit->fieldPointer.SideDataIndex());
        // A negative index becomes a huge size_t in the cast above, so this one test rejects both
        // ends of the range.
        if (sideIndex >= mPullCardInfoList.size()) continue;
        const Ref<PullCardInfo> info = MemObjPool<PullCardInfo>::GetObj();
        info->pullCardType = GetPullCardType(hit);
        info->buffId = hit->bufferId;
        if (hit->card) info->locationStatus = hit->card->locationStatus;
        // A ghost entry carries only the hit value, which PlayGetCard hands to the fatigue act;
        // other entries carry only the card, which is null when the hit has none.
        if (info->pullCardType == PullCardType::GhostCard) {
            info->card = nullptr;
            info->hitValue = hit->HitValue;
        } else {
            info->card = hit->card ? ZRCard::CreateByBattleActionCard(*hit->card) : nullptr;
            info->hitValue = 0;
        }
        mPullCardInfoList[sideIndex]->AddPullCardInfo(info);
    }
    // Grouping waits until all hits are in, and PlayGetCard reads only the grouped form.
    for (const Ref<MainPullCardInfoList>& entry : mPullCardInfoList) entry->DoGroupPullCard();
}

PullCardType BattleMainPullCardBase::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    // The hit value is tested first, so a positive one outweighs whatever card the hit holds. With
    // value 0, cid 12 and uid 0 the card is burnt; cid 12 with uid 5 is pulled, and so is a hit
    // with no card or with cid 0.
    if (hitInfo->HitValue > 0) return PullCardType::GhostCard;
    if (hitInfo->card && hitInfo->card->cid >= 1 && hitInfo->card->uid <= 0) return PullCardType::BurnCard;
    return PullCardType::PullCard;
}

PullCardType BattleMainPullCardBase::DealPullCardType(const Ref<BattleActionHit>& hitInfo) {
    if (hitInfo->HitValue > 0) return PullCardType::GhostCard;
    switch (StatusOf(hitInfo)) {
        // The qualified name is needed: a virtual call would reach
        // BattleMainDeal::GetPullCardType, which calls this method again without end.
        case Status::DEFAULT_LOCATION_STATUS: return BattleMainPullCardBase::GetPullCardType(hitInfo);
        case Status::LEAVE_DECK: return PullCardType::DestroyCard;
        case Status::DECK_TO_HAND: return PullCardType::PullCard;
        // Statuses not named above count as burnt, ENTER_HAND among them; an act that lets such
        // cards into the hand has to test for it before coming here.
        default: return PullCardType::BurnCard;
    }
}

std::string BattleMainPullCardBase::GetInteractionBuilderPath(int32_t index, bool isPlayerSide, PullCardType type,
                                                              Ref<Table::BuffersDefine> buffInfo) {
    const auto step = static_cast<size_t>(index);
    if (type == PullCardType::PullCard && buffInfo) {
        const Ref<List<std::string>> own =
            isPlayerSide ? buffInfo->MyUIInteractionBuilder() : buffInfo->OpponentUIInteractionBuilder();
        // The buff's list counts only with exactly three entries, and a blank one falls back for
        // its own step alone. With {"a", "", "c"}, steps 0 and 2 give "a" and "c", while step 1
        // takes the global key; a list of two entries is ignored for all steps.
        if (own && own->size() == 3 && step < 3 && !own->at(step).empty()) return own->at(step);
    }
    const PullCardKeyTable* table = nullptr;
    switch (type) {
        case PullCardType::DestroyCard: table = &DestroyCardBuilderArray(); break;
        case PullCardType::BurnCard: table = &BurnCardBuilderArray(); break;
        case PullCardType::PullCard: table = &PullCardBuilderArray(); break;
        case PullCardType::GhostCard: return "";
    }
    // A negative step also ends here, as its cast to size_t is far above 3.
    if (!table || step >= 3) return "";
    return ZRTable::Instance()->GetGlobalStringValue(table->at(isPlayerSide ? 0 : 1).at(step));
}

Ref<ZR::HandCard> BattleMainPullCardBase::PrepareBurnCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card) {
    // The card leaves the deck data even if no hand card could be made, so the data does not
    // depend on the display.
    const Ref<ZR::HandCard> handCard = BattleUtils::CreateHandCardOfPullPhase(playerData, card, true);
    if (playerData) playerData->RemoveCardFromDeck(card);
    return handCard;
}

Ref<ZR::HandCard> BattleMainPullCardBase::CreateBoundHandCard(const Ref<BattlePlayerData>& playerData,
                                                              const Ref<ZRCard>& card) {
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    // Without a player the card counts as not seen.
    const bool seen = playerData && BattleDataManager::IsPlayerSide(playerData->side());
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, seen, true);
    // The hand card may be null, when creation fails; callers pass that on and PlayGetCard skips
    // the card.
    if (handCard) handCard->Sel(card, playerData);
    return handCard;
}

Ref<ZR::HandCard> BattleMainPullCardBase::PrepareDeckCardShow(const Ref<BattlePlayerData>& playerData,
                                                              const Ref<ZRCard>& card) {
    if (!playerData) return nullptr;
    const Ref<ZR::HandCard> handCard =
        BattleUtils::CreateHandCardOfPullPhase(playerData, card, BattleDataManager::IsPlayerSide(playerData->side()));
    if (handCard) {
        // Both sides get the player's card back at this point, the own card too, although it was
        // created as seen.
        LuaInterface::UIInterface::CommonCardShowBack(handCard->GetSceneObject()->InstanceId(),
                                                      playerData->CardBackID(), true);
    }
    playerData->RemoveCardFromDeck(card);
    return handCard;
}

Ref<ZR::HandCard> BattleMainPullCardBase::PrepareGraveCardShow(const Ref<BattlePlayerData>& playerData,
                                                               const Ref<ZRCard>& card, bool countsFirst) {
    // With countsFirst the refresh comes before the null test, so a missing card still refreshes
    // the counts once. Without it, a missing card leaves before the second call and refreshes
    // nothing.
    if (countsFirst && playerData) BattleAPI::FireEventSelCardNum(playerData->side(), true, true);
    if (!card || !playerData) return nullptr;
    // The graveyard entry is found by CardTypeID, and only for a card that has its table info;
    // without it the hand card is still made.
    if (card->info()) playerData->RemoveGraveyard(card->CardTypeID);
    card->isBorned = false;
    if (!countsFirst) BattleAPI::FireEventSelCardNum(playerData->side(), true, true);
    return CreateBoundHandCard(playerData, card);
}

Routine BattleMainPullCardBase::PlayGetCard(Ref<ClientAction> action, Ref<MainPullCardInfoList> infoList,
                                            int32_t side) {
    const Ref<BattlePlayerData> player = PlayerOfSide(side);
    const bool isPlayerSide = BattleDataManager::IsPlayerSide(side);
    const BattlePosPointer pointer = player ? player->GetPointer() : BattlePosPointer::INVALID_POINTER;
    // A copy: the groups stay with the list, which goes back to its pool only at the end.
    const std::map<int32_t, Ref<PullCardInfoList>> groups = infoList->GroupedPullCardInfo();
    // A std::map runs in ascending key order, so groups play by their number, each one finished
    // before the next begins.
    for (const auto& [number, group] : groups) {
        if (!group || group->Count() == 0) continue;
        const int32_t groupSize = group->Count();
        const Ref<PullCardInfo> first = group->Item(0);
        const PullCardType groupType = first->pullCardType;
        // The listener returns handCards from handCardHandleCount onwards. Both must restart
        // together for each group, or a count left from the last group would make it pass over new
        // cards.
        handCards.clear();
        mSubCoList.clear();
        handCardHandleCount = 0;
        // One buff row, that of the first card, serves the whole group. The show and hand steps
        // likewise use the first card's type, so a group is expected to hold a single type.
        const Ref<Table::BuffersDefine> buff = ZRTable::Instance()->card()->GetBuffersByID(first->buffId);

        // The pull effects of a group start together.
        for (int32_t i = 0; i < groupSize; ++i) {
            const Ref<PullCardInfo> info = group->Item(i);
            if (!info) continue;
            Ref<ZR::HandCard> handCard;
            switch (info->pullCardType) {
                case PullCardType::PullCard:
                    handCard = PreparePullCardShow(player, info->card, info->locationStatus);
                    if (!handCard) {
                        QVLog::Error("抽牌创建手牌Go失败，类型： {0} | ID : {1} | 描述：{2}",
                                     buff ? buff->ActiveEffect() : Table::ActiveEffect::None, buff ? buff->ID() : 0,
                                     buff ? buff->Desc() : std::string());
                    }
                    break;
                case PullCardType::BurnCard:
                case PullCardType::DestroyCard: handCard = PrepareBurnCardShow(player, info->card); break;
                case PullCardType::GhostCard:
                    if (player && !player->CheckIsDead()) {
                        // Fatigue is waited for inside the loop, so several ghost entries play one
                        // after another, unlike pulls. The continue then skips the hand card part;
                        // a dead player takes no fatigue.
                        co_yield TimingMgr::WaitUntilDone(
                            BattleAPI::StartSubPullCardFatigue(side, info->hitValue, IfMainAction(), false));
                    }
                    continue;
            }
            // A card that could not be made leaves handCards shorter than the group, which the
            // size test after the show step notices.
            if (!handCard) continue;
            // Stored before its effect starts, so that the listener can return it if the battle
            // ends while it flies.
            handCards.push_back(handCard);
            handCard->SetHandCardScale();
            // The preparation above has already changed the card data, so the shown counts are
            // refreshed as each card sets off.
            BattleAPI::FireEventSelCardNum(side, true, false);
            const std::string path = GetInteractionBuilderPath(0, isPlayerSide, info->pullCardType, buff);
            // The card's place i and the group size go along, so the effect knows which of the
            // cards flying together it moves.
            mSubCoList.push_back(
                BattleAPI::StartSubUIInteraction(handCard, path, pointer, false, i, groupSize, false, false));
        }
        // From here on a set flag means that the listener has returned the waiting cards and
        // emptied handCards. Leaving the loop still reaches the cleanup at the end.
        if (battleFullEnded) break;
        co_yield waitForSubCoList(mSubCoList);
        if (battleFullEnded) break;

        mSubCoList.clear();
        // Iterating over a copy keeps the count fixed even if handCards is emptied while an effect
        // starts.
        const std::vector<Ref<ZR::HandCard>> shown = handCards;
        for (size_t j = 0; j < shown.size(); ++j) {
            const std::string path = GetInteractionBuilderPath(1, isPlayerSide, groupType, buff);
            if (shown[j]) shown[j]->TryShowGildingEffect();
            mSubCoList.push_back(BattleAPI::StartSubUIInteraction(shown[j], path, pointer, false,
                                                                  static_cast<int32_t>(j),
                                                                  static_cast<int32_t>(shown.size()), false, false));
        }
        co_yield waitForSubCoList(mSubCoList);
        if (battleFullEnded) break;

        // A ghost group, or one whose hand card could not be made, shows no hand step; cards it made go back.
        if (static_cast<int32_t>(handCards.size()) != groupSize) {
            // In a group of 3 with one failure, two cards play pull and show, then 2 != 3 sends
            // both back. A ghost group holds 0 cards here, so nothing is returned.
            ReturnPendingHandCards(0);
            continue;
        }

        for (int32_t i = 0; i < groupSize; ++i) {
            const Ref<ZR::HandCard> handCard = handCards.at(static_cast<size_t>(i));
            if (handCard) handCard->HideGildingEffect();
            const std::string path = GetInteractionBuilderPath(2, isPlayerSide, groupType, buff);
            const bool entersHand = groupType == PullCardType::PullCard;
            // The event is fired with true before the flight and with false after it, just before
            // the card joins the hand; the other types never touch the hand and skip both.
            if (entersHand) BattleAPI::FireEventHandCardRefreshGoList(side, true);
            // Each card is waited for before the next one starts, because the switch below changes
            // the hand or graveyard data that the next card builds on.
            co_yield TimingMgr::WaitUntilDone(
                BattleAPI::StartSubUIInteraction(handCard, path, pointer, false, i, groupSize, entersHand, false));
            // The battle is over: its cards have gone back, and nothing more is shown.
            if (battleFullEnded) break;
            switch (groupType) {
                case PullCardType::DestroyCard:
                    // A destroyed card left the deck in the pull step and is not put into the
                    // graveyard; only its hand card remains to be returned.
                    BattleAPI::FireEventSelCardNum(side, true, false);
                    if (handCard) BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
                    break;
                case PullCardType::BurnCard:
                    // The graveyard data comes first, so that the refresh below counts the card,
                    // and because handCard->card is read before the hand card is given back.
                    if (player && handCard) player->CardToGraveyard(handCard->card);
                    BattleAPI::FireEventSelCardNum(side, true, true);
                    if (handCard) BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
                    // Only a sub-act plays the full-hand voice here.
                    if (!IfMainAction()) BattleAPI::FireEventHeroVoice(E_HEROVOICE::Error_HandFull, isPlayerSide, 0);
                    break;
                case PullCardType::PullCard:
                    BattleAPI::FireEventHandCardRefreshGoList(side, false);
                    // The count is taken before the card joins: with 4 cards in the hand, ToHand
                    // receives 4.
                    if (handCard && player) BattleUtils::ToHand(handCard, player, player->GetHandCardCount());
                    // The action's hero record already counts the cards that it draws: taken after the card has
                    // joined the hand, it does not count a hidden hand's card twice.
                    BattleUtils::RefreshCardDataByAction(action);
                    break;
                case PullCardType::GhostCard: break;
            }
            // Cards below this count are settled and no longer the listener's concern. If the
            // battle ends while the second of 3 cards flies, the count is 1: indexes 1 and 2 are
            // returned, and index 0 stays where it landed.
            handCardHandleCount = i + 1;
            // Deck cards of the group were taken out in the pull step, so the check sees the deck
            // as the whole group left it, not as this one card did.
            PlayLeftCardVoice(side);
        }
        if (battleFullEnded) break;
    }
    // Only the references are dropped: each card has by now joined the hand or been returned.
    handCards.clear();
    mSubCoList.clear();
    // Reached after an early end too, since the breaks above only leave the loops.
    infoList->ReturnToPool();
}

void BattleMainPullCardBase::PlayLeftCardVoice(int32_t Side) {
    const Ref<BattlePlayerData> player = PlayerOfSide(Side);
    if (!player) return;
    const bool isSelf = BattleDataManager::IsPlayerSide(Side);
    // Exact matches only: a deck going from 2 cards to 0 within one group gives the empty warning
    // without the one for the last card.
    switch (player->GetDeckCardCount()) {
        case 1: BattleAPI::FireEventHeroVoice(E_HEROVOICE::Error_AlmostOutOfCard, isSelf, 0); break;
        case 0: BattleAPI::FireEventHeroVoice(E_HEROVOICE::Error_OutOfCard, isSelf, 0); break;
        default: break;
    }
}

void BattleMainPullCardBase::OnBattleFullEnd(ZR::EventOnFullBattleEnd&) {
    // Set before the cards are returned, so that the playing routine, once it resumes, stops
    // instead of using the emptied list.
    battleFullEnded = true;
    // The clamp keeps a negative count from turning into a huge index in the cast to size_t.
    ReturnPendingHandCards(static_cast<size_t>(std::max(handCardHandleCount, 0)));
}

void BattleMainPullCardBase::ReturnPendingHandCards(size_t from) {
    // The copy keeps the loop valid if returning a card changes handCards.
    const std::vector<Ref<ZR::HandCard>> pending = handCards;
    for (size_t k = from; k < pending.size(); ++k) {
        // Cards before `from` are forgotten but not returned, as they are already settled. Once
        // all 3 cards of a group are done, `from` is 3 and nothing is returned twice.
        if (pending[k]) BattleHUDManager::Ins()->ReturnHandCardCom(pending[k], false);
    }
    handCards.clear();
}

void BattleMainPullCardBase::OnReturnToPool() {
    // Still holds entries when the act stopped before every side was played.
    for (const Ref<MainPullCardInfoList>& entry : mPullCardInfoList) {
        if (entry) entry->ReturnToPool();
    }
    mPullCardInfoList.clear();
    handCards.clear();
    mSubCoList.clear();
    handCardHandleCount = 0;
    // The object is reused: a flag left set would end the next run within its first side, and a
    // leftover list would shift its side positions.
    battleFullEnded = false;
    BattleCoActBase::OnReturnToPool();
}

// --- The deal and its kin ---

BattleMainDeal::BattleMainDeal()
    : pullCardBuilderArray(
          KeyTable("Battle_UIEffect_DrawCard_Pull", "Battle_UIEffect_DrawCard_Show", "Battle_UIEffect_DrawCard_Deck")),
      burnCardBuilderArray(KeyTable("Battle_UIEffect_TooMuchCard_Pull", "Battle_UIEffect_TooMuchCard_Show",
                                    "Battle_UIEffect_TooMuchCard_Deck")) {}

std::string BattleMainDeal::CoTag() const {
    return "BattleMainDeal";
}
// The draw, the appearing card and the card from the graveyard inherit both tables, so they show
// the same pull and burn effects as the deal.
const PullCardKeyTable& BattleMainDeal::PullCardBuilderArray() const {
    return pullCardBuilderArray;
}
const PullCardKeyTable& BattleMainDeal::BurnCardBuilderArray() const {
    return burnCardBuilderArray;
}
PullCardType BattleMainDeal::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    return DealPullCardType(hitInfo);
}
Ref<ZR::HandCard> BattleMainDeal::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                      Protocol::LocationStatus) {
    return PrepareDeckCardShow(playerData, card);
}

std::string BattleMainDraw::CoTag() const {
    return "BattleMainDraw";
}
PullCardType BattleMainDraw::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    // Unlike the deal, the default status never reaches the cid and uid rule: a card with cid 12,
    // uid 5 and default status is pulled by the deal but burnt here, and so is a hit without a
    // card.
    if (hitInfo->HitValue > 0) return PullCardType::GhostCard;
    switch (StatusOf(hitInfo)) {
        case Status::LEAVE_DECK: return PullCardType::DestroyCard;
        case Status::DECK_TO_HAND: return PullCardType::PullCard;
        default: return PullCardType::BurnCard;
    }
}
Ref<ZR::HandCard> BattleMainDraw::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                      Protocol::LocationStatus) {
    return PrepareDeckCardShow(playerData, card);
}

std::string BattleMainGetCardAppear::CoTag() const {
    return "BattleMainGetCardAppear";
}
PullCardType BattleMainGetCardAppear::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    // Tested before the shared rule, which would burn this status. It also comes before the hit
    // value test, so ENTER_HAND with a value of 3 is a pull here, not fatigue.
    if (StatusOf(hitInfo) == Status::ENTER_HAND) return PullCardType::PullCard;
    return DealPullCardType(hitInfo);
}
Ref<ZR::HandCard> BattleMainGetCardAppear::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                               Protocol::LocationStatus) {
    // The card comes from neither deck nor graveyard, so only a hand card is made and no stored
    // data is reduced.
    return CreateBoundHandCard(playerData, card);
}

std::string BattleMainGetCardFromGrave::CoTag() const {
    return "BattleMainGetCardFromGrave";
}
Ref<ZR::HandCard> BattleMainGetCardFromGrave::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                                  Protocol::LocationStatus) {
    // The counts are refreshed after the removal, so they show the graveyard without this card.
    return PrepareGraveCardShow(playerData, card, false);
}

// --- Cards got by an effect ---

BattleMainGetCard::BattleMainGetCard()
    : pullCardBuilderArray(
          KeyTable("Battle_UIEffect_DrawCard_Pull", "Battle_UIEffect_DrawCard_Show", "Battle_UIEffect_DrawCard_Deck")),
      burnCardBuilderArray(KeyTable("Battle_UIEffect_GetCardTooMuchCard_Pull",
                                    "Battle_UIEffect_GetCardTooMuchCard_Show",
                                    "Battle_UIEffect_GetCardTooMuchCard_Deck")) {}

std::string BattleMainGetCard::CoTag() const {
    return "BattleMainGetCard";
}
const PullCardKeyTable& BattleMainGetCard::PullCardBuilderArray() const {
    return pullCardBuilderArray;
}
const PullCardKeyTable& BattleMainGetCard::BurnCardBuilderArray() const {
    return burnCardBuilderArray;
}
PullCardType BattleMainGetCard::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    if (hitInfo->HitValue > 0) return PullCardType::GhostCard;
    const Status status = StatusOf(hitInfo);
    // Both sources may enter the hand; the preparation below tells them apart again by the same
    // status. Anything else is burnt, LEAVE_DECK included, so this act never yields a destroyed
    // card.
    if (status == Status::DECK_TO_HAND || status == Status::CEMETERY_TO_HAND) return PullCardType::PullCard;
    return PullCardType::BurnCard;
}
Ref<ZR::HandCard> BattleMainGetCard::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                         Protocol::LocationStatus locationStatus) {
    switch (locationStatus) {
        case Status::DECK_TO_HAND: return PrepareDeckCardShow(playerData, card);
        case Status::CEMETERY_TO_HAND: return PrepareGraveCardShow(playerData, card, true);
        // GetPullCardType yields a pull only for the two statuses above, so another status comes
        // here only if the two methods are changed out of step.
        default: return nullptr;
    }
}

// --- Units returned to the hand ---

BattleMainBackHand::BattleMainBackHand()
    : pullCardBuilderArray(
          KeyTable("Battle_UIEffect_DrawCard_Pull", "Battle_UIEffect_DrawCard_Show", "Battle_UIEffect_DrawCard_Deck")),
      burnCardBuilderArray(KeyTable("Battle_UIEffect_GetCardTooMuchCard_Pull", "Battle_UIEffect_TooMuchCard_Show",
                                    "Battle_UIEffect_TooMuchCard_Deck")) {}

std::string BattleMainBackHand::CoTag() const {
    return "BattleMainBackHand";
}
const PullCardKeyTable& BattleMainBackHand::PullCardBuilderArray() const {
    return pullCardBuilderArray;
}
// A mixed table: the pull key is that of BattleMainGetCard, while the show and hand keys are those
// of the deal.
const PullCardKeyTable& BattleMainBackHand::BurnCardBuilderArray() const {
    return burnCardBuilderArray;
}
PullCardType BattleMainBackHand::GetPullCardType(Ref<BattleActionHit> hitInfo) {
    if (hitInfo->HitValue > 0) return PullCardType::GhostCard;
    // Only ENTER_HAND gets a card into the hand; any other status, or a hit without a card, takes
    // the burn path and ends in the graveyard step.
    return StatusOf(hitInfo) == Status::ENTER_HAND ? PullCardType::PullCard : PullCardType::BurnCard;
}
Ref<ZR::HandCard> BattleMainBackHand::PreparePullCardShow(Ref<BattlePlayerData> playerData, Ref<ZRCard> card,
                                                          Protocol::LocationStatus) {
    // Nothing is taken from deck or graveyard here; the card joins the hand data only in the last
    // step of PlayGetCard.
    return CreateBoundHandCard(playerData, card);
}

}  // namespace QVClient::Battle
