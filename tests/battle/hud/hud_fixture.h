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

    Ref<QVUIManager> ui;
};

}  // namespace QVClient::Battle
