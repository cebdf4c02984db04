// A round being played with hands: the battle record, its action list and board as in the act fixture, and on top the
// HUD's card pools (the empty-deck card's too), two fans cached for sides 1 and 2, and tables of cards, buffs and the
// UI-effect keys of the draws.

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "act_fixture.h"
#include "battle/acts/battle_co_act_base.h"
#include "battle/hud/battle_api.h"
#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/hand_card_events.h"
#include "battle/hud/hand/hand_card_pools.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/players/side_player_data.h"
#include "battle/scene/go_cache_mgr.h"
#include "engine/math/curve.h"
#include "engine/scene/transform.h"
#include "support/game/hand_fans.h"
#include "support/game/ui_root_fixture.h"

namespace QVClient::Battle {

class CardActFixture : public ActFixture {
protected:
    static constexpr auto kGhostTemplate =
        R"({"components": {"UiTransform": {}, "CanvasGroup": {}, "BattleHUDGhostCard": {}}})";

    /// Buffs: 50 draws with the key tables, 51 draws with three builders of its own for each side, 52 with only two,
    /// 60 discards with one builder for each side, 61 discards without builders, 70 relocates a card between hands,
    /// 71 returns to the hand, 72 gets a card, 73 draws, 74 damages, 75 sends a unit back to the deck with a builder
    /// for its own side alone, 76 takes a card from the graveyard back into the deck with a builder for each side.
    static std::string Buffers() {
        return R"({ ID = 50, ActiveEffect = "Draw" },
            { ID = 51, ActiveEffect = "Draw", MyUIInteractionBuilder = { "Own/Pull", "Own/Show", "Own/Hand" },
              OpponentUIInteractionBuilder = { "Opp/Pull", "", "Opp/Hand" } },
            { ID = 52, ActiveEffect = "Draw", MyUIInteractionBuilder = { "Own/Pull", "Own/Show" } },
            { ID = 60, ActiveEffect = "HandThrow", MyUIInteractionBuilder = { "Own/Throw" },
              OpponentUIInteractionBuilder = { "Opp/Throw" } },
            { ID = 61, ActiveEffect = "HandThrow" },
            { ID = 70, ActiveEffect = "HandChange" }, { ID = 71, ActiveEffect = "BackHand" },
            { ID = 72, ActiveEffect = "GetCard" }, { ID = 73, ActiveEffect = "Draw" },
            { ID = 74, ActiveEffect = "Damage" },
            { ID = 75, ActiveEffect = "BackDeck", MyUIInteractionBuilder = { "Own/Hand" } },
            { ID = 76, ActiveEffect = "GraToDeck", MyUIInteractionBuilder = { "Own/Hand" },
              OpponentUIInteractionBuilder = { "Opp/Hand" } })";
    }
    static std::string Row(const std::string& key, const std::string& value) {
        return R"(, { Key = ")" + key + R"(", Value = ")" + value + R"(" })";
    }
    /// Every key of the draws, each naming a builder after itself.
    static std::string Globals(const std::string& pullCardMaxCount) {
        std::string rows = R"({ Key = "SummonerMaxHP", Value = "30" }, { Key = "BeginDelayTime", Value = "0.5" })";
        if (!pullCardMaxCount.empty())
            rows += R"(, { Key = "PullCardMaxCount", Value = ")" + pullCardMaxCount + R"(" })";
        for (const char* kind : {"TooMuchDisappear", "DrawCard", "TooMuchCard", "GetCardTooMuchCard"}) {
            for (const char* step : {"Pull", "Show", "Deck"}) {
                const std::string key = Format("Battle_UIEffect_{0}_{1}", kind, step);
                rows += Row(key, "UI/Own/" + key) + Row("Opponent_" + key, "UI/Opp/" + key);
            }
        }
        for (const char* key :
             {"Battle_UIEffect_OutOfCard", "Opponent_Battle_UIEffect_OutOfCard", "MagicCardShowBuilderPath",
              "MagicCardShowBuilderEnemyPath", "Battle_UIEffect_ReturnCard"}) {
            rows += Row(key, std::string("UI/Path/") + key);
        }
        // A hero-skill card given back flies in as a put card does.
        rows += Row("Battle_UIEffect_ReturnSkillCard", "UI/Path/Battle_UIEffect_ReturnCard");
        return rows;
    }

    /// The UI-effect builders that the tables name: empty ones, which show nothing and end at once.
    static std::vector<std::string> UIEffectBuilders() {
        std::vector<std::string> names = {"Own/Pull", "Own/Show",  "Own/Hand", "Opp/Pull",
                                          "Opp/Hand", "Own/Throw", "Opp/Throw"};
        for (const char* kind : {"TooMuchDisappear", "DrawCard", "TooMuchCard", "GetCardTooMuchCard"}) {
            for (const char* step : {"Pull", "Show", "Deck"}) {
                const std::string key = Format("Battle_UIEffect_{0}_{1}", kind, step);
                names.push_back("UI/Own/" + key);
                names.push_back("UI/Opp/" + key);
            }
        }
        for (const char* key : {"Battle_UIEffect_OutOfCard", "Opponent_Battle_UIEffect_OutOfCard",
                                "MagicCardShowBuilderPath", "MagicCardShowBuilderEnemyPath"}) {
            names.push_back(std::string("UI/Path/") + key);
        }
        return names;
    }

    explicit CardActFixture(std::string pullCardMaxCount = "2") : pullCardMaxCount(std::move(pullCardMaxCount)) {}

    void SetUp() override {
        // The card acts boot a script of their own, not the act fixture's.
        // NOLINTNEXTLINE(bugprone-parent-virtual-call)
        testing_support::ScriptFixture::SetUp();
        std::vector<testing_support::TestAsset> assets = {
            {"Test/Card", "hand/Card.template.json", testing_support::kHandCardTemplate},
            {"Test/Ghost", "hand/Ghost.template.json", kGhostTemplate},
            {"UI/UIRoot/BattleHUDUI", "hand/HUD.template.json", testing_support::kHudRootTemplate}};
        for (const std::string& builder : UIEffectBuilders()) {
            assets.push_back({builder, "hand/" + std::to_string(assets.size()) + ".asset.json",
                              R"({"$version": 1, "$type": "UIEffectBuilder"})"});
        }
        // A card given back to the hand joins the fan when its effect's effective sequence has played.
        assets.push_back({"", "hand/Effective.asset.json",
                          R"({"$version": 1, "$type": "ActionSequence", "MaxLength": 0.2, "seqEvents": []})"});
        assets.push_back({"UI/Path/Battle_UIEffect_ReturnCard", "hand/ReturnCard.asset.json",
                          R"({"$version": 1, "$type": "UIEffectBuilder",
                              "SeqDefine": {"UIEFFECT_EFFECTIVE": "hand/Effective.asset.json"}})"});
        ui = testing_support::StartUiRoot({{"hand.dat", assets}});
        // Cards 7 and 8 are units, 9 a spell, 10 a giant, 11 a spell aimed at a unit; 30 and 31 the cards of a used and
        // an automatic hero skill, 32 that of a used skill with a cost.
        BootScript({{"Cards", R"({ ID = 7, Name = "Bog Hound", Cost = 2 }, { ID = 8, Name = "Reed Cat", Cost = 3 },
                                 { ID = 9, Name = "Mire Bolt", Cost = 1, IsMagic = true },
                                 { ID = 10, Name = "Fen Giant", Cost = 9, IsHuge = true },
                                 { ID = 11, Name = "Marsh Light", Cost = 1, IsMagic = true, SkillList = { 41 } },
                                 { ID = 30, Name = "Warden's Call" }, { ID = 31, Name = "Warden's Ward" },
                                 { ID = 32, Name = "Warden's Mend", Cost = 2 })"},
                    {"Skills", R"({ ID = 41, Pointing = 1, EffectTarget = 1 })"},
                    {"Targets", R"({ ID = 1, TargetType = 1 })"},
                    {"HeroeUniqueSkills", R"({ ID = 300, CardID = 30, SkillType = "Use" },
                                              { ID = 301, CardID = 31, SkillType = "Auto" },
                                              { ID = 302, CardID = 32, SkillType = "Use" })"},
                    {"Buffers", Buffers()},
                    {"GlobalDefines", Globals(pullCardMaxCount)}},
                   std::string(kHearingEventer) + kExportedEvents);
        StartRound();

        const Ref<BattleHUDManager> hud = BattleHUDManager::Ins();
        hud->InitOnBattleStart();
        testing_support::StartHandCardPools("Test/Card");
        hud->hudGhostPool = MemObjPool<BattleHUDGhostCardPool>::GetObj();
        hud->hudPoolList.push_back(hud->hudGhostPool);
        TimingMgr::RunBattleFiber(hud->hudGhostPool->PreLoad("Test/Ghost"));
        panel = SceneObject::Create("Panel");
        fans = testing_support::CacheHandFans(panel);
        Frames(2);
        Heard();
    }
    void TearDown() override {
        testing_support::DropHandFans(panel, fans);
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        ActFixture::TearDown();
    }

    static Ref<BattlePlayerData> Player(int32_t side) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    }
    /// A hit on a side's hero carrying a card.
    static Ref<BattleActionHit> CardHit(int32_t side, int32_t buffId, int32_t cid, int32_t uid,
                                        Protocol::LocationStatus status, int32_t hitValue = 0) {
        Ref<BattleActionHit> hit = MemObjPool<BattleActionHit>::GetObj();
        hit->fieldPointer = BattlePosPointer(side, 100);
        hit->bufferId = buffId;
        hit->HitValue = hitValue;
        BattleActionCard card(uid, cid, 1, false, MakeList<BattleActionSkillExpander>());
        card.locationStatus = status;
        hit->card = card;
        return hit;
    }
    /// An action of that kind with those hits, appended to the round's list.
    Ref<ClientAction> WithHits(AttackType type, std::vector<Ref<BattleActionHit>> hits) {
        Ref<ClientAction> action = Add(type);
        for (Ref<BattleActionHit>& hit : hits) action->HitInfos()->push_back(std::move(hit));
        return action;
    }
    /// Plays the act as the walk would, and runs it to its end.
    template <class T>
    void PlayToEnd(const Ref<ClientAction>& action, bool asSubCo = false) {
        list->SetCurPlayIndex(action->Index + 1);
        FramesUntilDone(BattleAPI::PlayFiber<T>(action, list, asSubCo)->CurrentHandler());
        Frames(2);
    }
    /// A card of side 1 in its hand data and its fan, with that unique id.
    Ref<ZR::HandCard> InOwnHand(int32_t typeId, int32_t uid) {
        Ref<ZRCard> card = ZRCard::CreateCardByTypeId(typeId);
        card->CardUID = uid;
        return IntoFan(1, card);
    }
    /// A face-down card in the opponent's hand and fan.
    Ref<ZR::HandCard> InOpponentHand() { return IntoFan(2, ZRCard::CreateBlindCardStruct()); }
    int32_t FanSize(int32_t side) const {
        return static_cast<int32_t>(fans.at(static_cast<size_t>(side - 1))->GetHandCardList().size());
    }
    int32_t Graveyard(int32_t side) const { return Player(side)->GetGraveCardCount(); }

    Ref<QVUIManager> ui;
    Ref<SceneObject> panel;
    std::vector<Ref<UIHandCardList>> fans;

    /// The card in the side's hand data and its fan.
    Ref<ZR::HandCard> IntoFan(int32_t side, Ref<ZRCard> card) {
        const Ref<ZR::HandCard> widget =
            ZR::HandCard::CreateHandCard(panel->GetTransform(), BattleDataManager::IsPlayerSide(side), true);
        Player(side)->TakeToHand(card);
        BattleAPI::FireEventAddHandCard(side, widget, card, Player(side), false);
        Frames(2);
        return widget;
    }

private:
    std::string pullCardMaxCount;
};

}  // namespace QVClient::Battle
