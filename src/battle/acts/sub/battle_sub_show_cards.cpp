/*
 * Shows two kinds of card outside the draw. The spell show borrows a hand card, dresses it, waits
 * for its side's interaction to end and gives it back. The hero-skill show first makes the side's
 * fan agree with the hero's present skill through TryReplaceSkillCard, then checks whether a
 * use-type skill has just finished cooling down. In that case it starts the banner as a separate
 * fiber and waits only for the new card. Lua draws the banner and is told when the hero-skill card
 * is to be hidden.
 */
#include "battle/acts/sub/battle_sub_show_cards.h"

#include <string>

#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas/canvas.h"
#include "lua/facades/ui_interface.h"
#include "lua/qv_lua_manager.h"
#include "tables/rows/heroes.h"
#include "tables/rows/skills.h"
#include "tables/zr_table.h"
#include "ui/qv_ui_manager.h"

namespace QVClient::Battle {
namespace {

// Applied to all three axes, so the played card appears at half its normal size.
constexpr float kMagicCardScale = 0.5f;
/// Battle seconds before the skill-ready banner shows, and for which it stays.
constexpr float kSkillReadyDelay = 0.3f;
constexpr float kSkillReadyShown = 3.0f;

// The flag works opposite to the function's name: true sends 1 and is used while a skill cools
// down, false sends 0 just before a card is made.
void SetHeroSkillCardVisible(int32_t side, bool hidden) {
    QVLuaManager::FireEventToLuaInt("SetHeroSkillCardVisible", side, hidden ? 1 : 0, 0, 0);
}

}  // namespace

// --- A spell card played ---

BattleSubShowMagicCard::Param::Param(std::string sName, Ref<ZRCard> card, BattlePosPointer posPointer)
    : ISubCoParam{{std::move(sName)}}, card(std::move(card)), posPointer(posPointer) {}

std::string BattleSubShowMagicCard::CoTag() const {
    return "BattleSubShowMagicCard";
}

// The hand card is borrowed for this one show. Without one the show ends at once, before anything
// has to be undone.
Routine BattleSubShowMagicCard::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const int32_t side = own.posPointer.ClientSide();
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    const Ref<engine::Canvas> canvas = QVUIManager::Ins()->CanvasRoot2D();
    const Ref<ZR::HandCard> handCard =
        ZR::HandCard::CreateHandCard(canvas ? canvas->GetTransform() : nullptr, true, true);
    if (!handCard) co_return;
    handCard->GetTransform()->SetLocalScale(Vec3(kMagicCardScale, kMagicCardScale, kMagicCardScale));
    handCard->GetSceneObject()->SetName("HandCard");
    handCard->Sel(own.card, player);
    handCard->TryShowGildingEffect();
    // The two sides use different shows, each with its path in the global table.
    const std::string path = ZRTable::Instance()->GetGlobalStringValue(
        BattleDataManager::IsPlayerSide(side) ? "MagicCardShowBuilderPath" : "MagicCardShowBuilderEnemyPath");
    handCard->GetSceneObject()->SetActive(true);
    // The interaction works on the borrowed card, so the card may go back only after this wait.
    co_yield TimingMgr::WaitUntilDone(
        BattleAPI::StartSubUIInteraction(handCard, path, own.posPointer, true, 0, 0, false, false));
    // The gilding effect is turned off first, so that it does not stay on a card that is handed
    // out again.
    handCard->HideGildingEffect();
    BattleHUDManager::Ins()->ReturnHandCardCom(handCard, false);
}

// --- The hero-skill card after a hero change ---

BattleSubShowHeroSkillCard::Param::Param(std::string sName, int32_t battleSide)
    : ISubCoParam{{std::move(sName)}}, battleSide(battleSide) {}

std::string BattleSubShowHeroSkillCard::CoTag() const {
    return "BattleSubShowHeroSkillCard";
}

Routine BattleSubShowHeroSkillCard::DoExcecute(Boxed<ISubCoParam> param) {
    const int32_t side = param.As<Param>().battleSide;
    if (!BattleDataManager::Ins()->CheckHasHero(side)) co_return;
    const Ref<BattlePlayerData> player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    // The constant for having no hero skill is a float, hence the cast of the id.
    if (!player || static_cast<float>(player->HeroSkillID()) == GlobalDataDefine::NO_HEROSKILL_ID) co_return;
    const Ref<Table::HeroeUniqueSkillsDefine> skill = player->GetUniqueHeroSkill();
    if (!skill) co_return;
    co_yield TimingMgr::BattleWaitUntilDone(TryReplaceSkillCard(side, player, skill), Segment::Manual);

    // True only in the round in which the cooldown runs out: 1 last round and 0 now passes, while
    // 0 in both rounds or 1 now does not.
    const bool justReady = skill->SkillType() == Table::SkillType::Use && player->HeroSkillColdDown == 0 &&
                           player->LastRoundHeroSkillCD() > 0;
    if (!justReady) co_return;
    LuaInterface::UIInterface::OpenBattleSkillReady();
    // Not waited for, so the banner's 3.3 battle seconds do not hold up the card or the act that
    // called this.
    TimingMgr::RunBattleFiber(ShowSkillCardRead(side));
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(skill->CardID());
    SetHeroSkillCardVisible(side, false);
    // The tag carries the side, as in create_card1 for side 1, so the two sides' card creations do
    // not share one.
    co_yield TimingMgr::WaitUntilDone(TimingMgr::RunBattleFiberSingleton(
        BattleUtils::CreateHeroSkillCard(side, card, false, true), Format("create_card{0}", side), TagRule::Abort));
}

Routine BattleSubShowHeroSkillCard::TryReplaceSkillCard(int32_t battleSide, Ref<BattlePlayerData> playerData,
                                                        Ref<Table::HeroeUniqueSkillsDefine> skill) {
    const Ref<UIHandCardList> fan = GoCacheMgr::Ins()->GetHandCardList(battleSide);
    if (!fan) co_return;
    if (fan->FreeChildCnt() > 0) {
        const Ref<ZR::HandCard> shown = fan->GetHandCard(UIHandCardList::HandCardIndex(0, true, battleSide));
        if (shown) {
            // Cards are matched by type id, since hero-skill cards are made from the skill's card
            // id. If the skill wants 20 and the fan shows 10, the old card is removed; if both are
            // 20, it is kept and nothing is made. A hand card without card data counts as wrong.
            if (shown->card && shown->card->CardTypeID == skill->CardID()) co_return;
            BattleAPI::FireEventRemoveHandCard(battleSide, shown->trans);
        }
    }
    if (skill->SkillType() == Table::SkillType::Use) {
        // A use-type skill's card is made only once the skill is ready.
        if (playerData->HeroSkillColdDown > 0) SetHeroSkillCardVisible(battleSide, true);
        co_return;
    }
    // Skills of other types have no cooldown to wait for here, so their card is made at once.
    const Ref<ZRCard> card = ZRCard::CreateCardByTypeId(skill->CardID());
    SetHeroSkillCardVisible(battleSide, false);
    co_yield TimingMgr::BattleWaitUntilDone(BattleUtils::CreateHeroSkillCard(battleSide, card, false, false),
                                            Segment::Manual);
}

// The banner comes up after 0.3 seconds together with the hero's voice line and is hidden 3
// seconds later, in battle time both times.
Routine BattleSubShowHeroSkillCard::ShowSkillCardRead(int32_t battleSide) {
    co_yield TimingMgr::BattleWaitTime(kSkillReadyDelay, false);
    QVLuaManager::ShowBattleSkillReady(battleSide);
    BattleAPI::FireEventHeroVoice(E_HEROVOICE::UltraReady, BattleDataManager::IsPlayerSide(battleSide), 0);
    co_yield TimingMgr::BattleWaitTime(kSkillReadyShown, false);
    QVLuaManager::HideBattleSkillReady(battleSide);
}

}  // namespace QVClient::Battle
