-- Commands that developers type into the console: "luacmd word,arguments" and "gm word arguments".
--
--   DebugUtil.ParseDebugCommand("mem", "luacmd mem")

DebugUtil = {}

local debugCommands = {
    mem = { "the memory that the scripts use", function() Debug.LuaMem() end },
    panels = {
        "the panels that are open",
        function()
            local names = {}
            for name in pairs(UI.open) do table.insert(names, name) end
            table.sort(names)
            QVClient.QVLog.Info("Open panels: {0}", table.concat(names, ", "))
        end,
    },
}

-- The game master's commands that the sample knows. It only notes them: its server takes no such orders.
local gmCommands = {
    gold = "gives the account gold: gm gold 100",
    stage = "clears the moor's stages up to one: gm stage 101",
}

--- True if it knew the command.
function DebugUtil.ParseDebugCommand(command, line)
    local entry = debugCommands[string.lower(command or "")]
    if not entry then return false end
    Debug.Try(entry[2], line)
    return true
end

function DebugUtil.ParserGMCommand(command, arguments)
    if not gmCommands[command] then return false end
    QVClient.QVLog.Info("GM {0} {1}", command, arguments or "")
    return true
end

function DebugUtil.ShowAllDebugCommand()
    local words = {}
    for word in pairs(debugCommands) do table.insert(words, word) end
    table.sort(words)
    for _, word in ipairs(words) do QVClient.QVLog.Info("luacmd {0}: {1}", word, debugCommands[word][1]) end
    return true
end

--- Forgets which guides the player has seen, so that they show again.
function DebugUtil.ClearGuideRecord()
    Eventer.Fire("Guide_ClearRecord")
    return true
end
