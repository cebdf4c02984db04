// A game world with the tower's tables and a stand-in for the scripts' tower managers, whose answers a test sets in
// the global `run`. The host's events to the scripts are heard as the hearing eventer notes them.

#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/app/zr_root.h"
#include "core/runtime/framework/game_event_system.h"
#include "support/game/script_fixture.h"

namespace ZR {

class TowerFixture : public testing_support::ScriptFixture {
protected:
    /// The scripts' tower managers, answering from the table `run`.
    static constexpr const char* kTowerManagers = R"lua(
    run = { hero = 0, hp = 0, maxHp = 0, diff = 0, cards = 0, full = false, top = false, recover = 0,
            has = {}, treasures = {}, souls = {}, badSouls = {} }
    local function contains(list, id) for _, v in ipairs(list) do if v == id then return true end end return false end
    InfiCharMgr = { GetSelHero = function() return run.hero end, GetCurHp = function() return run.hp end,
                    GetMaxHp = function() return run.maxHp end }
    InfiFunctionMgr = { GetCurrentDifficulty = function() return run.diff end }
    InfiDeckMgr = { GetDeckCount = function() asked = (asked or "") .. "count "; return run.cards end,
                    CheckDeckFull = function() asked = (asked or "") .. "full "; return run.full end,
                    HasCard = function(id) asked = (asked or "") .. "card "; return contains(run.has, id) end,
                    IsAllCardTop = function() asked = (asked or "") .. "top "; return run.top end }
    InfiTreasureMgr = {
        IfTreasureExist = function(id) asked = (asked or "") .. "treasure "; return contains(run.treasures, id) end,
        HasSoul = function() asked = (asked or "") .. "soul "; return #run.souls > 0 end,
        HasSoulByID = function(id) asked = (asked or "") .. "soul "; return contains(run.souls, id) end,
        HasBadSoul = function() asked = (asked or "") .. "bad "; return #run.badSouls > 0 end,
        HasBadSoulByID = function(id) asked = (asked or "") .. "bad "; return contains(run.badSouls, id) end,
        GetCampRecoverAddPercent = function() return run.recover end,
        GetUsedTreasureInBattleBySkillID = function() return 0 end }
)lua";

    explicit TowerFixture(std::map<std::string, std::string> tables, std::string extraBoot = "") {
        BootScript(tables, std::string(kHearingEventer) + kTowerManagers + extraBoot);
    }

    /// Receives the framework events of one name.
    struct Listener final : Object, Framework::GameEventListener {
        void OnReceive(Ref<Framework::GameEvent> ge) override { heard.push_back(ge); }
        std::vector<Ref<Framework::GameEvent>> heard;
    };

    static Ref<Framework::GameEventSystem> Events() { return ZRRoot::Instance()->gameEventSystem; }

    template <class Message>
    static Ref<Listener> Listen() {
        const Ref<Listener> listener = Make<Listener>();
        Events()->AddListener(Framework::GameEvent::Name<Message>(), listener);
        return listener;
    }
};

}  // namespace ZR
