// A small campaign and a script in place of the game's, which holds the player's places in `PVEDataMgr`, unlocks the
// chapters and sections listed in `openChapters` and `openSections`, and notes the events that the host fires.
//
// Chapter 1 (Order 1, normal) lists SectionIDs 11, 12, 13, 14; their IDs are 1, 2, 3, 4, and 14 (ID 4) is no jump node.
// Chapter 2 (Order 2, normal) lists section 21. Chapter 3 (Order 0, test) lists section 31.
//   section 11: group 111 with stages 1101 (tutorial), 1102 (story), 1103 (map event)
//   section 12: group 121 with stages 1201, 1202 (battle, 1202 passes chapter 1 and opens with a story)
//   section 13: group 131 with stage 1301
//   section 14: group 141 with stage 1401
//   section 21: group 211 with stage 2101;  section 31: group 311 with stage 3101 (tutorial and test stage)

#pragma once

#include <map>
#include <string>
#include <string_view>

#include "support/game/script_fixture.h"

namespace QVClient {

class CampaignFixture : public testing_support::ScriptFixture {
protected:
    /// Installs the campaign with the tables given in place of its own, starts the scripts (with `boot` after the
    /// campaign's own script) and builds the tree.
    void Start(const std::map<std::string, std::string>& replaced = {}, std::string_view boot = "");
};

}  // namespace QVClient
