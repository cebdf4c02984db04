/*
 * Boots the script manager on installed data files, then talks to it by running Lua text. Both
 * boot methods install everything first, then load the tables, then call Init. Two recorders keep
 * their state in Lua globals, so they need a booted VM: RecordEvents is read by TakeEvents and
 * EventsUntil, ListenTo by Heard, and reading empties the record.
 */
#include "support/game/script_fixture.h"

#include "boot/data/table_loader.h"
#include "engine/io/file.h"
#include "engine/io/folder.h"
#include "engine/object/format.h"
#include "engine/object/strings.h"
#include "lua/qv_lua_manager.h"
#include "support/engine/project_paths.h"
#include "support/game/table_data.h"

namespace testing_support {

using QVClient::QVLuaManager;

void ScriptFixture::InstallScript(std::string_view module, std::string_view source) {
    InstallDataFile(ZR::Framework::TableLoader::LuaModuleFileName(module), source);
}

void ScriptFixture::InstallSample() {
    InstallSampleTables();
    InstallMessageTypes();
    for (const std::string config :
         {"Config/DisableReconnect_ErrorCode.json", "Config/InputConfig.json", "Table/ServerList.json"}) {
        InstallDataFile(config, engine::File::Read(SourcePath("sample/content/packs/" + config)));
    }
    const std::string folder = SourcePath("sample/content/scripts");
    for (const std::string& path : engine::Folder::Files(folder, "*.lua", engine::Folder::Depth::All)) {
        // Cutting off the folder leaves the leading slash, so ui/a.lua below it is installed as
        // LuaScripts/ui/a.lua.
        InstallDataFile("LuaScripts" + path.substr(folder.size()), engine::File::Read(path));
    }
}

void ScriptFixture::BootSample() {
    InstallSample();
    LoadTables();
    QVLuaManager::Ins()->Init();
}

void ScriptFixture::BootScript(const std::map<std::string, std::string>& tables, std::string_view boot) {
    InstallTables(tables);
    InstallMessageTypes();
    InstallScript("Boot", boot);
    LoadTables();
    QVLuaManager::Ins()->Init();
}

binding::LuaValue ScriptFixture::FirstResult(std::string_view text) {
    const std::vector<binding::LuaValue> results = QVLuaManager::Ins()->LuaEnv()->Run(text, "test");
    // A text that returns nothing gives a default LuaValue, since front() on an empty vector is
    // undefined.
    return results.empty() ? binding::LuaValue() : results.front();
}

// Call it once per VM: a second call would wrap the wrappers and record each event twice. An event
// is noted before it fires, so one fired by its handler comes after it. Values 1 and {2,3} are
// recorded as "Name(1,{2,3})"; ipairs stops at the first nil, so later values are not shown.
void ScriptFixture::RecordEvents() {
    Lua(R"lua(
        recordedEvents = {}
        local function show(value)
            if type(value) ~= "table" then return type(value) == "function" and "function" or tostring(value) end
            local parts = {}
            for i, item in ipairs(value) do parts[i] = show(item) end
            return "{" .. table.concat(parts, ",") .. "}"
        end
        local function recording(fire, argumentsOf)
            return function(name, ...)
                table.insert(recordedEvents, name .. "(" .. show(argumentsOf(...) or {}):sub(2, -2) .. ")")
                return fire(name, ...)
            end
        end
        Eventer.CSFireEvent = recording(Eventer.CSFireEvent, function(values) return values end)
        Eventer.CSFireEventWithParam = recording(Eventer.CSFireEventWithParam, table.pack))lua");
    // Comes after the swap, so that a function fetched here is the recording one.
    QVLuaManager::Ins()->GetLuaCoreFunc();
}

std::string ScriptFixture::TakeEvents() {
    return Lua<std::string>("local all = table.concat(recordedEvents, ' '); recordedEvents = {}; return all");
}

// Each TakeEvents empties the record, so the pieces are joined here and the whole is searched.
// Events that came in the same step after the awaited one are returned too; on a time-out the test
// fails but still gets what came.
std::string ScriptFixture::EventsUntil(std::string_view last) {
    std::string events;
    EXPECT_TRUE(StepUntil([&] {
        if (std::string more = TakeEvents(); !more.empty()) events += (events.empty() ? "" : " ") + more;
        return engine::Strings::Contains(events, last);
    })) << events;
    return events;
}

void ScriptFixture::ListenTo(const std::vector<std::string_view>& names) {
    std::string list;
    // Names are quoted without escaping, so they must hold no single quote.
    for (std::string_view name : names) list += engine::Format("{0}'{1}'", list.empty() ? "" : ", ", name);
    // Doubled braces come out of Format as single ones. Keys are sorted because pairs has no fixed
    // order, so a table {b=1,a=2} reads "{a=2,b=1}". Counting to values.n keeps nil arguments, as
    // in "Name(nil,5)". The global last holds the latest event's raw values for later Lua text.
    Lua(engine::Format(R"lua(
        heard = {{}}
        local function show(value)
            if type(value) == "function" then return "callback" end
            if type(value) == "userdata" then
                local named, name = pcall(function() return value.Name end)
                return named and name or "object"
            end
            if type(value) ~= "table" then return tostring(value) end
            local keys = {{}}
            for key in pairs(value) do keys[#keys + 1] = key end
            table.sort(keys, function(a, b) return tostring(a) < tostring(b) end)
            local parts = {{}}
            for _, key in ipairs(keys) do parts[#parts + 1] = tostring(key) .. "=" .. show(value[key]) end
            return "{{" .. table.concat(parts, ",") .. "}}"
        end
        for _, name in ipairs {{ {0} }} do
            Eventer.Listen(name, function(...)
                local values = table.pack(...)
                local parts = {{}}
                for i = 1, values.n do parts[i] = show(values[i]) end
                heard[#heard + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
                last = values
            end)
        end)lua",
                       list));
}

std::string ScriptFixture::Heard() {
    return Lua<std::string>("local all = table.concat(heard, ' '); heard = {}; return all");
}

}  // namespace testing_support
