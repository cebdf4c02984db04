/*
 * Holds two independent sub-procedures. The versus show works out how long to stay from its
 * minimum time, the time already passed and the length of the two hero voices it starts. The hand
 * card interaction loads a builder, creates a pooled effect entity on the card, plays up to two
 * sequences on it, may announce the card to its side's hand, and removes the entity. Its steps
 * depend on each other, so a failed load, a missing card or a missing entity ends the run with
 * nothing played.
 */
#include "battle/acts/sub/battle_sub_ui_interaction.h"

#include <algorithm>

#include "battle/hud/battle_api.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/battle_utils.h"
#include "battle/model/global_data_define.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/builders/card_builders.h"
#include "battle/scene/builders/misc_builders.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "battle/scene/hero_voice_manager.h"
#include "core/log/qv_log.h"
#include "engine/audio/audio_clip.h"
#include "player/pve/qv_game_pve_data_mgr.h"
#include "tables/card.h"
#include "tables/rows/battles.h"
#include "tables/rows/cards.h"
#include "tables/rows/heroes.h"
#include "tables/zr_table.h"

namespace QVClient::Battle {
namespace {

using E_SEQTAG = ActionSeqBuilder::E_SEQTAG;

/// The minimum length of the versus show in a tutorial stage.
constexpr float kGuideShowTime = 3;

/// The length of a camp's voice clip of that kind and index; 0 without a setting or clip.
float VoiceLength(E_HEROVOICE kind, int32_t camp, int32_t index) {
    const std::optional<AudioClipSetting> voice =
        HeroVoiceManager::Ins()->GetHeroVoice(static_cast<int32_t>(kind), camp, index);
    // A length of 0 adds nothing to the sum in PlayHeroVoice, so a missing clip never lengthens
    // the show.
    return voice && voice->clip ? voice->clip->Length() : 0;
}

}  // namespace

std::string BattleSubBattleStartVS::CoTag() const {
    return "BattleSubBattleStartVS";
}

float BattleSubBattleStartVS::DefaultDuration() const {
    if (QVGamePVEDataMgr::Ins()->IsCurrentGuideStage()) return kGuideShowTime;
    return ZRTable::Instance()->GetGlobalFloatValue("BattleVSminimumWaitingTime");
}

// Starts the own introduction, then picks the enemy's answer by how the two heroes relate. The
// result counts the voices as spoken one after the other: 2.5 s for the own and 3 s for the answer
// give 5.5 s.
float BattleSubBattleStartVS::PlayHeroVoice() {
    BattleAPI::FireEventHeroVoice(E_HEROVOICE::Intro_1, true, 0);
    const float own = VoiceLength(E_HEROVOICE::Intro_1, GlobalDataDefine::BATTLECAMP_ME(), 0);
    const Ref<BattleDataManager> data = BattleDataManager::Ins();
    const Ref<BattlePlayerData> me = data->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME());
    const Ref<BattlePlayerData> enemy = data->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ENEMY());
    const Ref<Table::HeroesDefine> enemyHero = enemy ? enemy->GetHeroesDefine() : nullptr;
    // Without an enemy hero there is no answer, and only the own voice counts.
    if (!enemyHero) return own;
    const Ref<Table::HeroesDefine> myHero = me ? me->GetHeroesDefine() : nullptr;
    // The plain introduction stays the answer when the own hero is unknown or the two heroes are
    // no couple.
    E_HEROVOICE answer = E_HEROVOICE::Intro_1;
    int32_t index = 0;
    // Both sides play the same hero. This is tested first, so such a pair is never looked up as a
    // couple.
    if (myHero && myHero->ID() == enemyHero->ID()) {
        answer = E_HEROVOICE::IntroRespond_Mirror;
    } else if (myHero) {
        // An id of 1 or more names a talk between these two heroes; anything lower leaves the
        // plain introduction. If the talk's row is missing, the answer by name is still used, with
        // voice index 0.
        const int32_t talkId = ZRTable::Instance()->CheckCouple(myHero->ID(), enemyHero->ID());
        if (talkId >= 1) {
            answer = E_HEROVOICE::IntroRespond_HeroName;
            const Ref<Table::PVPVSTalkDefine> talk = ZRTable::Instance()->card()->GetPVPVSTalkByID(talkId);
            index = talk ? talk->HeroVoiceIndex() : 0;
        }
    }
    BattleAPI::FireEventHeroVoice(answer, false, index);
    return own + VoiceLength(answer, GlobalDataDefine::BATTLECAMP_ENEMY(), index);
}

Routine BattleSubBattleStartVS::DoExcecute(Boxed<ISubCoParam> param) {
    // With a minimum of 3 s and 1 s already passed, 2 s remain; with 5 s passed the result is 0
    // and not negative.
    const float rest = std::max(0.f, DefaultDuration() - param.As<Param>().passTime);
    // Called in a tutorial too, since it also starts the voices. With 2 s remaining and voices of
    // 5.5 s, a normal battle holds for 5.5 s and a tutorial for 2 s.
    const float voices = PlayHeroVoice();
    // A tutorial keeps its own pace, however long the voices are.
    const float hold = QVGamePVEDataMgr::Ins()->IsCurrentGuideStage() ? rest : std::max(rest, voices);
    co_yield TimingMgr::BattleWaitTime(hold, true);
}

std::string BattleSubUIInteraction::CoTag() const {
    return "BattleSubUIInteraction";
}

Routine BattleSubUIInteraction::DoExcecute(Boxed<ISubCoParam> param) {
    const Param own = param.As<Param>();
    const Ref<engine::AsyncOperation> loading = BattleUtils::LoadAsync(own.builderPath);
    if (!loading) {
        QVLog::Error("Load builder failed path={0}", own.builderPath);
        co_return;
    }
    // The builder can be taken from the operation only once the load is done.
    co_yield TimingMgr::WaitUntilDone(loading);
    const Ref<UIEffectBuilder> builder = BattleUtils::CastObjectAsBuilder<UIEffectBuilder>(loading, own.builderPath);
    if (!builder) {
        QVLog::Error("builder can not find path={0}", own.builderPath);
        co_return;
    }
    // Looked at only after the load, because the card can be destroyed while the fiber waits.
    const Ref<ZR::HandCard> handCard = own.handCard;
    if (!handCard) {
        // A card that was there and has since been destroyed went with its hand: the battle's screen was taken down
        // (a logout, the battle left) while its effect loaded, and nothing is left to show it on.
        if (!ZR::HandCard::Gone(own.handCard))
            QVLog::Error("BattleSubUIInteraction HandCard is null : {0}", own.builderPath);
        co_return;
    }
    const Ref<Entity> effect = EntityManager::Ins()->CreateUIInteractionEntity(builder, handCard, own.pointer);
    if (!effect) {
        QVLog::Error("BattleSubUIInteraction: no effect entity for {0}", own.builderPath);
        co_return;
    }
    // The card's number and the total are set before the first sequence starts on the entity.
    effect->curPullCardIndex = own.curIndex;
    effect->curPullCardMaxCount = own.maxCount;
    // The entity is pooled: after each wait it counts only while the manager still holds it by its id.
    const uint32_t effectId = effect->EntityId();
    // Finding some entity under the id is not enough: it must be the very one created above, or it
    // counts as gone.
    auto alive = [effectId, effect] { return EntityManager::Ins()->GetEntity(effectId) == effect; };

    const Ref<ZRCard> shownCard = handCard->GetCard();
    const Ref<Table::CardsDefine> row = shownCard ? shownCard->info() : nullptr;
    // The element effect needs the card's table row, so a card without one goes straight to the
    // main sequence.
    if (own.showElementEffect && row) {
        if (const Ref<ActionSequence> element = builder->GetMagicCardShowSequence(row->Element())) {
            const uint32_t shown = effect->StartBattleSequenceParellel(element, 1);
            // An invalid id means that no sequence was started, so there is nothing to wait for.
            if (shown != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(shown);
        }
    }
    // Checked again because the entity may have been removed during the element effect. The
    // hand-over of the card lies inside this branch, so it also depends on the builder having this
    // sequence.
    if (alive() && effect->HasSeqBuilder(E_SEQTAG::UIEFFECT_EFFECTIVE)) {
        const uint32_t effective = effect->StartBattleSequnce(E_SEQTAG::UIEFFECT_EFFECTIVE, 1, true, E_SEQTAG::MAX);
        if (effective != GlobalDataDefine::INVALID_ID) co_yield waitCurSeqInsIdFinished(effective);
        // The card is tested once more, as it can be destroyed during the wait. The hand-over
        // comes after the sequence, so the card joins the hand only when its effect has played; if
        // the sequence did not start, it follows at once.
        if (own.needAddHandCardList && handCard) {
            BattleAPI::FireEventAddHandCard(
                own.pointer.ClientSide(), handCard, handCard->GetCard(),
                BattleDataManager::Ins()->GetBattlePlayerDataByCamp(own.pointer.ClientSide()), own.ifAddFree);
        }
    }
    // The hand card's object stays; only the effect goes.
    if (alive()) EntityManager::Ins()->RemoveEntity(effectId, false);
}

}  // namespace QVClient::Battle
