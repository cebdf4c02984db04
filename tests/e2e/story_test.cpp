// The campaign's road as a player walks it, by pointer alone: the first night won, and the home screen's campaign
// button leading to the saltings' map, open at its landing.

#include <gmock/gmock.h>

#include "engine/scene/scene_object.h"
#include "engine/sequence/director.h"
#include "player/pve/chapter_data.h"
#include "story/dialog_manager.h"
#include "story/pve/ui_section_item.h"
#include "support/game/battle_driver.h"
#include "tables/rows/pve.h"

namespace testing_support {
namespace {

class StoryTest : public BattleDriver {
protected:
    void EnterAsWren(std::string_view language = "") {
        ASSERT_NO_FATAL_FAILURE(StartTheGame(language));
        ASSERT_NO_FATAL_FAILURE(LogIn("wren", "moor"));
        ASSERT_NO_FATAL_FAILURE(StepUntilHome());
    }

    /// From the swap of the opening hand, which is kept, the server fights for the player until the result, which
    /// leads home.
    void FightOnAuto() {
        ASSERT_TRUE(StepUntil(
            [] {
                return Lua<bool>(
                    "return UI.open.UIPanelBattleChangeCard ~= nil and QVClient.LuaInterface.UIInterface."
                    "GameObjIsActive(UI.open.UIPanelBattleChangeCard:Child('Content'))");
            },
            6000))
            << Where();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattleChangeCard", "Confirm"));
        ASSERT_TRUE(StepUntil([] { return InDeployment() && Round() == 1; }, 6000)) << Where();
        StepSeconds(0.5f);
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelBattle", "Auto"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelBattleResult"); }, 60000)) << Where();
        StepSeconds(1);
    }

    /// The panels that are open and the dialogues shown, for a failure's message.
    static std::string Where() {
        const std::string panels = Lua<std::string>(
            "local names = {} for name in pairs(UI.open) do names[#names + 1] = name end "
            "table.sort(names) return table.concat(names, ' ')");
        const std::string progress = Lua<std::string>(
            "return string.format('chapter %s, stage 101 %s', tostring(PVEDataMgr.GetCurrentCanFigheChapter()), "
            "tostring(PVEDataMgr.passedStages[101]))");
        return engine::Format("panels {0}, dialogues {1}, {2}", panels, ZR::DialogManager::Ins()->dialogList.size(),
                              progress);
    }

    /// The map's node of the section with that SectionID; none while the map shows no such node.
    static Ref<ZR::UISectionItem> NodeOf(int32_t sectionId) {
        for (const Ref<ZR::UISectionItem>& item : SceneObject::FindComponents<ZR::UISectionItem>()) {
            const Ref<QVClient::SectionData> section = item->Section();
            if (section && section->sectionInfo && section->sectionInfo->SectionID() == sectionId) return item;
        }
        return nullptr;
    }

    static size_t Dialogues() { return ZR::DialogManager::Ins()->dialogList.size(); }

    /// From the home screen's campaign button until the chapter map shows the node of that section.
    void OpenTheMap(int32_t sectionId) {
        ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Campaign"));
        ASSERT_TRUE(StepUntil([] { return Open("UIPanelChapterGame"); })) << Where();
        ASSERT_TRUE(StepUntil([sectionId] { return NodeOf(sectionId) != nullptr; })) << Where();
        StepSeconds(1);
    }

    static constexpr int32_t kLanding = 21;
};

TEST_F(StoryTest, TheFirstNightWonOpensTheSaltingsWhoseMapTheCampaignButtonShows) {
    ASSERT_NO_FATAL_FAILURE(EnterAsWren());
    // The saltings open once the first night is won.
    ASSERT_NO_FATAL_FAILURE(ClickWidget("UIPanelUIMain", "Battle"));
    ASSERT_NO_FATAL_FAILURE(FightOnAuto());
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_NO_FATAL_FAILURE(OpenTheMap(kLanding));
    Screenshot("story-map");

    // The landing's node stands on the map, open.
    const Ref<ZR::UISectionItem> landing = NodeOf(kLanding);
    ASSERT_TRUE(landing);
    EXPECT_TRUE(Lua<bool>("return PVEDataMgr.CheckSectionUnlock(21)")) << Where();
}

}  // namespace
}  // namespace testing_support
