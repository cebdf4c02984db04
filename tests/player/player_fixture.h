// A game world with the tables that a test names and a small script in place of the game's, which answers the deck
// list from `DeckMgr.decks` and notes every event that the host fires at it.

#pragma once

#include <map>
#include <string>

#include "support/game/script_fixture.h"

namespace QVClient {

class PlayerFixture : public testing_support::ScriptFixture {
protected:
    /// Installs the tables and the script, and starts both.
    void Start(const std::map<std::string, std::string>& rowsByTable);
};

}  // namespace QVClient
