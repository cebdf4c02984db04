// A battle in progress, as far as entities need one: the battle scheduler runs, the registry is emptied at the end,
// and operations that later parts of the scene still have to fill in may log that they are not there yet.

#pragma once

#include <string>
#include <vector>

#include "battle/model/global_data_define.h"
#include "battle/scene/entity.h"
#include "battle/scene/entity_manager.h"
#include "core/runtime/timing_mgr.h"
#include "support/game/game_fixture.h"

namespace QVClient::Battle {

class SceneEntityFixture : public testing_support::GameFixture {
protected:
    static constexpr uint32_t kNoId = GlobalDataDefine::INVALID_ID;

    SceneEntityFixture() { TimingMgr::Ins()->InitOnBattleStart(); }
    ~SceneEntityFixture() override {
        EntityManager::Ins()->UnInitOnBattleEnd();
        TimingMgr::Ins()->UnInitOnBattleEnd();
        for (const std::string& error : TakeErrors())
            if (error.find("is not built yet") == std::string::npos) ADD_FAILURE() << error;
    }

    /// Frames of the battle's fixed step, each as long as a rendered frame.
    void BattleFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            Step();
            TimingMgr::Ins()->Update(static_cast<float>(kFrameTime));
        }
    }

    static Ref<EntityManager> Registry() { return EntityManager::Ins(); }
};

}  // namespace QVClient::Battle
