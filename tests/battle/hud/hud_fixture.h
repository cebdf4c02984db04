// A battle whose HUD can be built: the battle scheduler runs, the UI root and the given templates are installed, and
// the HUD manager has its scope. The manager is torn down at the end, as a battle's end does.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "battle/hud/battle_hud_manager.h"
#include "core/runtime/timing_mgr.h"
#include "support/game/game_fixture.h"
#include "support/game/table_data.h"
#include "support/game/ui_root_fixture.h"

namespace QVClient::Battle {

class HudFixture : public testing_support::GameFixture {
protected:
    explicit HudFixture(std::vector<testing_support::TestBundle> bundles,
                        const std::map<std::string, std::string>& tables = {}) {
        testing_support::InstallTables(tables);
        testing_support::LoadTables();
        ui = testing_support::StartUiRoot(std::move(bundles));
        TimingMgr::Ins()->InitOnBattleStart();
        BattleHUDManager::Ins()->InitOnBattleStart();
    }
    ~HudFixture() override {
        BattleHUDManager::Ins()->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
    }

    /// Frames of the battle's fixed step, each as long as a rendered frame.
    void BattleFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    }

    /// How many of the errors logged so far begin with `start`; all of them are taken.
    int TakeErrorsStartingWith(std::string_view start) {
        int found = 0;
        for (const std::string& error : TakeErrors()) found += error.starts_with(start);
        return found;
    }

    /// The HUD's two roots and a talk bubble "Test/Bubble" that fades in over 1.5 seconds, then the assets given.
    static std::vector<testing_support::TestAsset> TalkingHud(std::vector<testing_support::TestAsset> more = {}) {
        std::vector<testing_support::TestAsset> assets = {
            {"UI/UIRoot/BattleHUDUI", "hud/BattleHUDUI.template.json", R"({"components": {"Transform": {}}})"},
            {"UI/UIRoot/BattleHUDUI2D", "hud/BattleHUDUI2D.template.json",
             R"({"components": {"UiTransform": {}, "Canvas": {"mode": "ScreenCamera"}}})"},
            {"Test/Bubble", "hud/Bubble.template.json", R"({"components": {
                "UiTransform": {},
                "CanvasGroup": {},
                "BattleHUDUITalkBubble": {"textCtl": "@Text", "animCtl": "@"},
                "StatePlayer": {"playAutomatically": false, "clip": "hud/pop.clip.json"}},
                "children": [{"name": "Text", "components": {"UiTransform": {}, "Label": {}}}]})"},
            {"", "hud/pop.clip.json",
             R"({"length": 1.5, "curves": [{"component": "CanvasGroup", "property": "alpha", "keys": [[0, 0], [1.5, 1]]}]})"}};
        for (testing_support::TestAsset& asset : more) assets.push_back(std::move(asset));
        return assets;
    }
    /// The global defines by which all three talkers speak in "Test/Bubble".
    static constexpr auto kTalkBubbleDefines = R"({ Key = "BattleReTalkBubble", Value = "Test/Bubble" },
        { Key = "BattleMyHeroReTalkBubble", Value = "Test/Bubble" },
        { Key = "BattleEmenyHeroReTalkBubble", Value = "Test/Bubble" })";

    Ref<QVUIManager> ui;
};

}  // namespace QVClient::Battle
