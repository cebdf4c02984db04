-- Events by name, among the scripts and between them and the host.
--
--   Eventer.Listen("ShowOSDContent", function(text) ... end)
--   Eventer.FireToHost("Guide_PanelOpen", "UIPanelUIMain")

Eventer = {}

local HostEvents = QVClient.LuaEventExtesion

-- What the host may listen to. It reads the numbers once, after the boot.
local exported = {
    "FinishLuaAsyncLoad", "BeforeLoginProcFinished", "LoadingWindowVideoFinished", "OnMainSceneHeroLoaded",
    "Game_ConnectFailed", "Game_OnReconnected",
    "Guide_PanelOpen", "Guide_PanelClose", "Guide_EnterMain", "Guide_BanHandcardExcludeFirst",
    "Guide_SetPushFilterFunc", "Guide_SetHitFilterFunc", "Guide_SetShowPointerFilterFunc", "Guide_ShowPushArrowFunc",
    "Battle_UpdateAutoFightState", "Battle_StartPlayRecord", "BattleStartBtnClicked", "BattleReturnBtnClicked",
    "PVEMAP_CloseStageInfoFromLua", "PVEMAP_StageEnterBattleFromLua", "PVEMAP_ChangeChapterAndSectionFromLua",
    "Infi_EnterConfirm",
}

Eventer.MapToCSEvent2ID = {}
for index, name in ipairs(exported) do
    Eventer.MapToCSEvent2ID[name] = HostEvents.GetGameEventMaxValue() + index
end

-- A list is replaced, never changed, so a listener may come and go during a firing.
local listeners = {}

--- Answers with a function that ends the subscription.
function Eventer.Listen(name, action)
    local subscription = { action = action }
    local grown = { table.unpack(listeners[name] or {}) }
    table.insert(grown, subscription)
    listeners[name] = grown

    return function()
        subscription.action = nil
        local kept = {}
        for _, other in ipairs(listeners[name]) do
            if other.action then table.insert(kept, other) end
        end
        listeners[name] = kept
    end
end

function Eventer.Fire(name, ...)
    for _, subscription in ipairs(listeners[name] or {}) do
        if subscription.action then Debug.Try(subscription.action, ...) end
    end
end

--- The scripts' own listeners hear it too.
function Eventer.FireToHost(name, ...)
    local number = Eventer.MapToCSEvent2ID[name] or error(name .. " is not exported", 2)
    HostEvents.FireEventFromLua(number, { ... })
    Eventer.Fire(name, ...)
end

-- The host's two ways in. Its tables can have gaps, so their length says nothing.

function Eventer.CSFireEvent(name, values)
    local count = 0
    for key in pairs(values or {}) do count = math.max(count, math.tointeger(key) or 0) end
    Eventer.Fire(name, table.unpack(values or {}, 1, count))
end

Eventer.CSFireEventWithParam = Eventer.Fire
