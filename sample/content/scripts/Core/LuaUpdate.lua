-- The scripts' tick, which the host calls about sixteen times in a second of game time.

LuaUpdate = {}

local tasks = {}

--- Runs a function as a coroutine, from the next tick on. Each `coroutine.yield()` waits for a tick.
function LuaUpdate.Run(task)
    table.insert(tasks, coroutine.create(task))
end

function LuaUpdate.LuaUpdateEntry(unscaledDelta, delta)
    local due = tasks
    tasks = {}
    for _, task in ipairs(due) do
        local worked, problem = coroutine.resume(task, unscaledDelta, delta)
        if not worked then QVClient.QVLog.Error("{0}", debug.traceback(task, problem)) end
        if coroutine.status(task) ~= "dead" then table.insert(tasks, task) end
    end
end
