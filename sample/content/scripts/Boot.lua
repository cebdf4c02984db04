-- The first script. It defines at once what the host binds after the boot, and loads the rest a few modules a tick.

require "DebugDefine"
require "Core/Eventer"
require "Core/LuaUpdate"
require "Core/PooledObj"
require "Core/ResourceHelper"

local gameModules = {
    "UI/Panels",
    "UI/Triggers",
    "UI/Boxes",
    "UI/Lists",
    "UI/Collection",
    "UI/Mail",
    "UI/Controls",
    "UI/Login",
    "UI/Settings",
    "UI/Home",
    "UI/CommonCard",
    "UI/Battle",
    "UI/BattleStartVs",
    "UI/BattleChangeCard",
    "UI/BattleResult",
    "UI/BattleSkillReady",
    "UI/Campaign",
    "UI/Story",
    "Core/Procedure",
    "DebugUtil",
    "Core/Network",
    "Core/Connection",
    "Data/Account",
    "Data/Notices",
    "Data/PVEDataMgr",
    "Data/BattleHistory",
    "Data/BattleCues",
    "Core/Session",
    "Data/Login",
    "Data/Tower",
    "UI/Tower",
    "UI/TowerChoices",
    "UI/TowerShop",
    "UI/TowerDeck",
    "UI/TowerTreasure",
}

if not INIT_ASYNC then
    for _, module in ipairs(gameModules) do require(module) end
    return
end

local MODULES_PER_TICK = 2

-- The host waits for the event however loading went, so a module's error is only logged. Fired here, inside the boot,
-- the event would come before the host listens.
LuaUpdate.Run(function()
    for index, module in ipairs(gameModules) do
        Debug.Try(require, module)
        if index % MODULES_PER_TICK == 0 then coroutine.yield() end
    end
    coroutine.yield()
    Eventer.FireToHost("FinishLuaAsyncLoad")
end)
