// A game world with scripts: the sample's own, or a test's.
//
//   BootSample();
//   RecordEvents();
//   QVLuaManager::PlayOSD("Hello");
//   EXPECT_EQ(TakeEvents(), "ShowOSDContent(Hello)");

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "binding/lua_vm.h"
#include "support/game/game_fixture.h"

namespace testing_support {

class ScriptFixture : public GameFixture {
protected:
    /// Puts a module where `require` finds it.
    static void InstallScript(std::string_view module, std::string_view source);
    /// The sample's scripts, tables and network settings.
    static void InstallSample();
    /// Installs the sample, and boots and binds it in one call.
    static void BootSample();
    /// Boots a test's own boot script, in place of the sample's, on these tables and the message types.
    static void BootScript(const std::map<std::string, std::string>& tables, std::string_view boot);

    /// Runs Lua text in the game's VM, and answers with its first result.
    template <class T = binding::LuaValue>
    static T Lua(std::string_view text) {
        return FirstResult(text).As<T>();
    }

    /// Notes every event that the host fires into the booted sample from now on, as "Name(1,text,{2})".
    static void RecordEvents();
    /// Those noted so far, with a blank between them.
    static std::string TakeEvents();
    /// Steps until the event has been noted, and answers with all noted up to the end of that frame.
    std::string EventsUntil(std::string_view last);

    /// Has the booted sample's scripts note each of these events as they hear it, as "Name(1,{key=text},callback)":
    /// tables with their keys sorted, objects by their `Name`. The last one's values stay in the global `last`.
    static void ListenTo(const std::vector<std::string_view>& names);
    /// What a test's scripts noted in their global `heard` since the last call, with a blank between them.
    static std::string Heard();

    /// A stand-in for the scripts' `Eventer`, for a test's own boot script, which notes what the host fires in `heard`:
    /// "Name{1,text}" for a table ("Name" when it is empty or none), "Name(1,0,0,0)" for numbers.
    static constexpr const char* kHearingEventer = R"lua(
    heard = {}
    Eventer = {}
    function Eventer.CSFireEvent(name, params)
        local parts = {}
        for i, value in ipairs(params or {}) do parts[i] = tostring(value) end
        table.insert(heard, name .. (#parts > 0 and "{" .. table.concat(parts, ",") .. "}" or ""))
    end
    function Eventer.CSFireEventWithParam(name, a, b, c, d)
        table.insert(heard, string.format("%s(%d,%d,%d,%d)", name, a, b, c, d))
    end
)lua";

    /// A stand-in for the scripts' `PVEDataMgr`, for a test's own boot script: it holds the player's places in the
    /// campaign (each `GetX` answers what `SetX` last gave) and unlocks the chapters and sections listed in the globals
    /// `openChapters` and `openSections`, which start empty.
    static constexpr const char* kPlayerPlaces = R"lua(
    openChapters, openSections = {}, {}
    PVEDataMgr = {}
    local function define(name, value)
        PVEDataMgr["Get" .. name] = function() return value end
        PVEDataMgr["Set" .. name] = function(new) value = new; return value end
    end
    for _, name in ipairs { "CurStageGroupId", "CurPVESelectChapterId", "CurPVESelectSectionId",
                            "CurPVESelectStageID" } do
        define(name, -1)
    end
    define("CurStageIsClear", false)
    define("FinalWizardLevelID", 0)
    for _, name in ipairs { "CurrentCanFigheChapter", "LastFightChapter", "CurrentCanFightSection",
                            "LastFightSection", "CurrentCanFightStage", "LastFightStage" } do
        define(name, 0)
    end
    function PVEDataMgr.CheckChapterUnlock(id) return openChapters[id] == true end
    function PVEDataMgr.CheckSectionUnlock(id) return openSections[id] == true end
)lua";

private:
    static binding::LuaValue FirstResult(std::string_view text);
};

}  // namespace testing_support
