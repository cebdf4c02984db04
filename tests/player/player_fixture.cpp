/*
 * Adds a script that answers the deck list to the one that notes events, and boots both with the
 * test's tables.
 */
#include "player_fixture.h"

namespace QVClient {

namespace {

constexpr auto kBoot = R"lua(
    DeckMgr = { decks = {} }
    function DeckMgr.GetList() return DeckMgr.decks end
)lua";

}  // namespace

void PlayerFixture::Start(const std::map<std::string, std::string>& rowsByTable) {
    BootScript(rowsByTable, std::string(kHearingEventer) + kBoot);
}

}  // namespace QVClient
