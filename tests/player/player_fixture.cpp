#include "player_fixture.h"

#include "lua/qv_lua_manager.h"
#include "support/game/table_data.h"

namespace QVClient {

namespace {

constexpr auto kBoot = R"lua(
    heard = {}
    Eventer = {}
    function Eventer.CSFireEvent(name, params)
        local parts = {}
        for i, value in ipairs(params or {}) do parts[i] = tostring(value) end
        table.insert(heard, name .. (params and "{" .. table.concat(parts, ",") .. "}" or ""))
    end
    function Eventer.CSFireEventWithParam(name, a, b, c, d)
        table.insert(heard, string.format("%s(%d,%d,%d,%d)", name, a, b, c, d))
    end
    DeckMgr = { decks = {} }
    function DeckMgr.GetList() return DeckMgr.decks end
)lua";

}  // namespace

void PlayerFixture::Start(const std::map<std::string, std::string>& rowsByTable) {
    testing_support::InstallTables(rowsByTable);
    testing_support::InstallMessageTypes();
    InstallScript("Boot", kBoot);
    testing_support::LoadTables();
    QVLuaManager::Ins()->Init();
}

std::string PlayerFixture::Heard() {
    return Lua<std::string>("local all = table.concat(heard, ' '); heard = {}; return all");
}

}  // namespace QVClient
