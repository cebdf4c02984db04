/*
 * Passes what the game's three log actions report on to the engine's log, each at its matching
 * level, then initialises the timing manager.
 */
#include "support/game/game_fixture.h"

#include "core/log/log_util.h"
#include "core/runtime/timing_mgr.h"

namespace testing_support {
namespace {

// Each level gets a function of its own, so a sink's plain address already settles the level.
template <engine::LogType type>
void Forward(std::string_view text) {
    engine::Log::Write(type, text);
}

}  // namespace

GameFixture::GameFixture() {
    StartGameServices();
}

void StartGameServices() {
    using QVClient::LogUtil;
    LogUtil::AddSink(LogUtil::SinkList::LogAction, &Forward<engine::LogType::Info>);
    LogUtil::AddSink(LogUtil::SinkList::WarningAction, &Forward<engine::LogType::Warning>);
    LogUtil::AddSink(LogUtil::SinkList::ErrorAction, &Forward<engine::LogType::Error>);
    QVClient::TimingMgr::Ins()->Init();
}

}  // namespace testing_support
