// The sample's packaged battles, played by the real client from their records alone: the trial's replayed duel, and
// the rehearsal whose steps show every kind of action and every buff effect once. Each plays to its result with no
// error or warning in the log, and ends on the board that its record leaves.

#include <mutex>

#include <gmock/gmock.h>

#include "battle/flow/client_action.h"
#include "battle/flow/qv_action_list.h"
#include "battle/flow/qv_battle_data.h"
#include "battle/model/battle_data_manager.h"
#include "battle/model/board/battle_full_field.h"
#include "battle/model/board/battle_pos_pointer.h"
#include "battle/model/players/battle_player_data.h"
#include "battle/model/units/zr_card.h"
#include "battle/scene/entity.h"
#include "engine/object/log.h"
#include "support/game/battle_driver.h"

namespace testing_support {
namespace {

/// Keeps every warning that the client logs, from any thread.
class WarningRecorder : public engine::LogListener {
public:
    WarningRecorder() { engine::Log::AddListener(*this); }
    ~WarningRecorder() { engine::Log::RemoveListener(*this); }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    void OnLogMessage(engine::LogType type, std::string_view text, std::string_view) override {
        // The asset loader traces its reference counts, and the guide notes a won battle, at this level by design.
        if (type != engine::LogType::Warning || text.find("asset refCount") != std::string_view::npos ||
            text.starts_with("Guide : ")) {
            return;
        }
        const std::lock_guard lock(mutex);
        warnings.emplace_back(text);
    }

    std::vector<std::string> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(warnings, {});
    }

private:
    std::mutex mutex;
    std::vector<std::string> warnings;
};

class ScriptedBattleTest : public BattleDriver {
protected:
    static constexpr int32_t kTrialChapter = 3;
    static constexpr int32_t kTrialSection = 31;

    /// Enters the trial's stage with the first deck, as the stage's map does.
    void EnterStage(int32_t stage) {
        Lua(
            engine::Format("local deck = DeckMgr.GetList()[1] "
                           "QVClient.QVGamePVEDataMgr.Ins:CreatePVERoom({0}, {1}, {2}, deck.deckId, 0)",
                           kTrialChapter, kTrialSection, stage));
    }

    /// Plays the entered battle by the buttons alone: the swap is confirmed as dealt, and each deployment is ended at
    /// once, or the first one hands the battle to the automatic fight, until the result shows. Screenshots are taken
    /// of the named rounds' fights.
    void PlayToTheResult(std::string_view name, std::vector<int32_t> pictured, bool automatic = false) {
        ASSERT_NO_FATAL_FAILURE(KeepTheOpeningHand());
        for (int32_t round = 1;; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(StepUntil(
                [] { return Open("UIPanelBattleResult") || BattleDataManager::Ins()->IfEmbattleState(); }, 20000))
                << Standing();
            if (Open("UIPanelBattleResult")) {
                StepSeconds(1);
                break;
            }
            StepSeconds(0.5f);
            if (!automatic || round == 1)
                ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", automatic ? "Auto" : "Start"));
            ASSERT_TRUE(StepUntil([] { return !BattleDataManager::Ins()->IfEmbattleState(); }, 3000)) << Standing();
            if (std::ranges::find(pictured, round) != pictured.end()) {
                StepSeconds(1.5f);
                Screenshot(engine::Format("scripted-{0}-round{1}", name, round));
            }
        }
        Screenshot(engine::Format("scripted-{0}-result", name));
    }

    /// The card type ids of the units that the board shows on the side's six slots and its giant's place, by node.
    static std::map<int32_t, int32_t> Board(int32_t side) {
        std::map<int32_t, int32_t> shown;
        const auto board = BattleDataManager::Ins()->BattleFullField();
        if (!board) return shown;
        for (const int32_t index : {0, 1, 2, 3, 4, 5, kGiantIndex}) {
            QVClient::Battle::BattlePosPointer pointer(side, index);
            const auto entity = board->GetEntity(pointer);
            const auto unit = entity ? engine::Cast<QVClient::Battle::ZRCard>(entity->GetUnitZRCard()) : nullptr;
            if (entity && entity->Visible() && unit) shown[index] = unit->CardTypeID;
        }
        return shown;
    }

    static int32_t HeroLife(int32_t side) {
        const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
        return player ? player->HP() : -1;
    }

    /// The hound and the eel catcher fell in the first round, the pony became an oyster picker and moved back, a wisp
    /// was called, the giant came and went, the crab went back to its hand, and the stag's strike ended it.
    static void ExpectTheRehearsalsEnd() {
        using testing::Pair;
        EXPECT_THAT(Board(kOwnSide), testing::ElementsAre(Pair(2, 1003), Pair(4, 1206), Pair(5, 1002)));
        EXPECT_THAT(Board(kEnemySide), testing::ElementsAre(Pair(4, 1005)));
        EXPECT_LE(HeroLife(kEnemySide), 0);
        // The final blow refreshes the heroes' boxes too, though no synchronisation follows it.
        for (const auto& [side, box] : {std::pair{kOwnSide, "MyLife"}, std::pair{kEnemySide, "EnemyLife"}}) {
            const auto player = BattleDataManager::Ins()->GetBattlePlayerDataByCamp(side);
            ASSERT_TRUE(player);
            EXPECT_EQ(Text("UIPanelBattle", box), engine::Format("生命 {0}/{1}", player->HP(), player->MaxHp())) << box;
        }
    }

    WarningRecorder warnings;
};

TEST_F(ScriptedBattleTest, TheTrialsReplayedDuelPlaysToItsResult) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    warnings.Take();
    EnterStage(303);
    ASSERT_NO_FATAL_FAILURE(PlayToTheResult("duel", {1}));
    EXPECT_THAT(warnings.Take(), testing::IsEmpty());
}

TEST_F(ScriptedBattleTest, TheRehearsalPlaysEveryActionToItsResult) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    warnings.Take();
    EnterStage(304);
    ASSERT_NO_FATAL_FAILURE(PlayToTheResult("rehearsal", {1, 2}));
    EXPECT_THAT(warnings.Take(), testing::IsEmpty());
    ExpectTheRehearsalsEnd();
}

TEST_F(ScriptedBattleTest, TheRehearsalFoughtAutomaticallyEndsOnTheSameBoard) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    warnings.Take();
    EnterStage(304);
    ASSERT_NO_FATAL_FAILURE(PlayToTheResult("rehearsal-auto", {}, true));
    EXPECT_THAT(warnings.Take(), testing::IsEmpty());
    ExpectTheRehearsalsEnd();
}

}  // namespace
}  // namespace testing_support
