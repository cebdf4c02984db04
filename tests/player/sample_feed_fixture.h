// The sample's scripts, entered into the game on the stand-in server as the account "wren", with what the server told
// them handed to the host's managers.

#pragma once

#include "net/routing/router_fixture.h"
#include "player/pve/qv_game_pve_base_data_mgr.h"

namespace QVClient {

class SampleFeedFixture : public RouterFixture {
protected:
    SampleFeedFixture() {
        UseTheStandInServer();
        // The typed calls, among them the scripts' deck list.
        scripts->GetLuaGameFunc();
        QVGamePVEBaseDataMgr::Ins()->Init();
        EnterTheGame();
    }
};

}  // namespace QVClient
