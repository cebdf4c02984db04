// A battle whose HUD can be built: the battle scheduler runs, the UI root and the given templates are installed, and
// the HUD manager has its scope. The manager is torn down at the end, as a battle's end does.

#pragma once

#include <string>
#include <vector>

#include "battle/hud/battle_hud_manager.h"
#include "core/runtime/timing_mgr.h"
#include "support/game/game_fixture.h"
#include "support/game/ui_root_fixture.h"

namespace QVClient::Battle {

class HudFixture : public testing_support::GameFixture {
protected:
    explicit HudFixture(std::vector<testing_support::TestBundle> bundles) {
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

    Ref<QVUIManager> ui;
};

}  // namespace QVClient::Battle
