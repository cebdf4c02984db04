// A battle whose hand cards can be made and heard: the scripts record the events that draw the cards, the HUD has
// its roots and scope, and two fans on a panel of their own are cached for sides 1 and 2.

#pragma once

#include <string>

#include "battle/hud/battle_hud_manager.h"
#include "battle/hud/hand/hand_card.h"
#include "battle/hud/hand/ui_hand_card_list.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/go_cache_mgr.h"
#include "core/runtime/timing_mgr.h"
#include "engine/math/curve.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "support/game/hand_fans.h"
#include "support/game/script_fixture.h"
#include "support/game/sound_data.h"
#include "support/game/ui_root_fixture.h"

namespace QVClient::Battle {

/// The hero-skill frame of side 1, with its effect and its clip.
inline constexpr auto kFrameTemplate = R"({"components": {"UiTransform": {},
        "HeroSkillCard": {"side": 1, "effTag": "@Tag", "skillUsedEffectBlueprint": "hand/Burst.template.json",
                          "anim": "hand/Pulse.clip.json"}},
    "children": [{"name": "Tag", "components": {"UiTransform": {}}}]})";
inline constexpr auto kBurstTemplate = R"({"components": {"ParticleSystem": {"playAutomatically": false}}})";
inline constexpr auto kPulseClip =
    R"({"length": 1, "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 1], [1, 0]]}]})";

class HandCardFixture : public testing_support::ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        // The sound bundle's clip "B" is the tap of a card chosen for the swap.
        testing_support::TestBundle sounds = testing_support::SoundBundle();
        for (testing_support::TestAsset& asset : sounds.assets) {
            if (asset.name == "B") asset.name = "Sound/UI/ui_general_008";
        }
        ui = testing_support::StartUiRoot(
            {{"hand.dat",
              {{"Test/Card", "hand/Card.template.json", testing_support::kHandCardTemplate},
               {"Test/Frame", "hand/Frame.template.json", kFrameTemplate},
               {"Test/Burst", "hand/Burst.template.json", kBurstTemplate},
               {"Test/Pulse", "hand/Pulse.clip.json", kPulseClip},
               {"UI/UIRoot/BattleHUDUI", "hand/HUD.template.json", testing_support::kHudRootTemplate}}},
             sounds});
        // Cards 7 and 8 are units, 9 a spell, 30 and 31 the cards of a used and an automatic hero skill.
        BootScript({{"Cards", R"({ ID = 7, Name = "Bog Hound", Cost = 2 }, { ID = 8, Name = "Reed Cat", Cost = 3 },
                                 { ID = 9, Name = "Mire Bolt", Cost = 1, IsMagic = true },
                                 { ID = 30, Name = "Warden's Call" }, { ID = 31, Name = "Warden's Ward" })"},
                    {"HeroeUniqueSkills", R"({ ID = 300, CardID = 30, SkillType = "Use" },
                                              { ID = 301, CardID = 31, SkillType = "Auto" })"},
                    // The hero whose summoner holds a player's mana.
                    {"Heroes", R"({ ID = 12, Name = "Moorwarden", BattleShowIndex = 900 })"},
                    {"BattleUnit", R"({ ID = 900, BuilderPath = "Hero/Moorwarden" })"},
                    {"GlobalDefines", R"({ Key = "SummonerMaxHP", Value = "30" })"}},
                   kHearingEventer);
        TimingMgr::Ins()->InitOnBattleStart();
        BattleHUDManager::Ins()->InitOnBattleStart();
        BattleDataManager::Ins()->BattleData();
        BattleDataManager::Ins()->initHeroSkillCardData();
        panel = SceneObject::Create("Panel");
        fans = testing_support::CacheHandFans(panel);
        Heard();
    }
    void TearDown() override {
        testing_support::DropHandFans(panel, fans);
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        BattleDataManager::Ins()->unInitHeroSkillCardData();
        BattleDataManager::Ins()->SetBattleData(nullptr);
        TimingMgr::Ins()->UnInitOnBattleEnd();
        ScriptFixture::TearDown();
    }

    /// A widget of our own, out of any pool, as a pool hands it out.
    Ref<ZR::HandCard> Widget(bool seen = true) {
        Ref<ZR::HandCard> widget = SceneObject::Create("Card", panel)->AddComponent<ZR::HandCard>();
        widget->ifSeenCard = seen;
        widget->DoOnGet();
        return widget;
    }
    static Ref<ZRCard> Card(int32_t typeId, int32_t uid) {
        Ref<ZRCard> card = ZRCard::CreateCardByTypeId(typeId);
        card->CardUID = uid;
        return card;
    }
    static Ref<BattlePlayerData> Player(int32_t side) {
        return BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
    }
    static int32_t Id(const Ref<ZR::HandCard>& widget) { return widget->GetSceneObject()->InstanceId(); }
    /// Frames of the battle's fixed step, each as long as a rendered frame.
    void BattleFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    }

    Ref<QVUIManager> ui;
    Ref<SceneObject> panel;
    std::vector<Ref<UIHandCardList>> fans;
};

}  // namespace QVClient::Battle
