// The own hero's voice when a card operation is refused: which refusals speak, and which line each one says.

#include "act_fixture.h"
#include "assets/sound/hero_voice.h"
#include "battle/flow/qv_operation_data.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/scene/builders/misc_builders.h"
#include "support/game/bundle_data.h"
#include "support/game/sound_data.h"

namespace QVClient::Battle {
namespace {

using E_CARDOP_ERROR = QVOperationData::E_CARDOP_ERROR;

/// Each refusal's line carries its voice's number as its time-out, so that the line heard names the voice.
constexpr auto kHeroWithErrorVoices = R"({"$version": 1, "$type": "HeroBuilder", "heroVoice": {
    "Error_Generic": [{"clip": "A.wav", "timeout": 8}], "Error_FieldFull": [{"clip": "A.wav", "timeout": 12}],
    "Error_NotEnoughMana": [{"clip": "A.wav", "timeout": 13}], "Error_CantPush": [{"clip": "A.wav", "timeout": 15}],
    "Error_NotAvalidTarget": [{"clip": "A.wav", "timeout": 16}], "Error_HandFull": [{"clip": "A.wav", "timeout": 11}]}})";

class CardOpVoiceTest : public ActFixture {
protected:
    CardOpVoiceTest()
        : ActFixture("0.5", {{"Heroes", R"({ ID = 1, BattleShowIndex = 9001 })"},
                             {"BattleUnit", R"({ ID = 9001, BuilderPath = "Hero/Wren" })"}}) {}

    void SetUp() override {
        ActFixture::SetUp();
        testing_support::UseBundles(
            {testing_support::SoundBundle(),
             {"heroes.dat", {{"Hero/Wren", "hero/Wren.asset.json", kHeroWithErrorVoices}}, {"sounds.dat"}}});
        BattleDataManager::Ins()->GetBattlePlayerDataByCamp(GlobalDataDefine::BATTLECAMP_ME())->SelectHero(1);
        voices = Hear<HeroVoiceEvent>();
    }

    /// The voice numbers of the lines that the refusal made the own hero say.
    std::vector<int> Says(E_CARDOP_ERROR code) {
        voices->clear();
        operation->TryPlayVoiceByErrorCode(code);
        std::vector<int> said;
        for (const HeroVoiceEvent& voice : *voices) said.push_back(static_cast<int>(voice.timeout));
        return said;
    }

    Ref<QVOperationData> operation = QVOperationData::CreateOpData();
    std::shared_ptr<std::vector<HeroVoiceEvent>> voices;
};

TEST_F(CardOpVoiceTest, ARefusalSpeaksOnlyWhenItHasALineAndABlockedPushTellsAFullFieldApart) {
    struct Case {
        E_CARDOP_ERROR code;
        std::vector<int> said;
    };
    for (const Case& c :
         {Case{E_CARDOP_ERROR::INVALID_PUSH, {15}}, Case{E_CARDOP_ERROR::OOM, {13}},
          Case{E_CARDOP_ERROR::NOSAMESIDE_INTERACTIONPTR, {8}}, Case{E_CARDOP_ERROR::SPELLCARD_INVALIDTARGET, {16}},
          Case{E_CARDOP_ERROR::SUCCESS, {}}, Case{E_CARDOP_ERROR::INVALID_SLOT, {}},
          Case{E_CARDOP_ERROR::NOSAMESIDE_HANDCARD, {}}, Case{E_CARDOP_ERROR::GUIDE_CANNTPUT, {}},
          Case{E_CARDOP_ERROR::INAUTOFIGHT, {}}, Case{E_CARDOP_ERROR::IN_SWITCH_SM, {}}}) {
        SCOPED_TRACE(static_cast<int>(c.code));
        EXPECT_EQ(Says(c.code), c.said);
    }

    // With every own unit node taken, a push that finds no way says that the field is full.
    for (int32_t node = 0; node < 5; ++node) Stand(BattlePosPointer(1, node), Make<FanBuilder>());
    EXPECT_EQ(Says(E_CARDOP_ERROR::INVALID_PUSH), std::vector<int>{15});
    Stand(BattlePosPointer(1, 5), Make<FanBuilder>());
    EXPECT_EQ(Says(E_CARDOP_ERROR::INVALID_PUSH), std::vector<int>{12});
}

}  // namespace
}  // namespace QVClient::Battle
