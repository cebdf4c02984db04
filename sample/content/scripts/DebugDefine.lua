-- Developers' switches.

DBG_MODE = 0
SoundDisableLegacy = false

Debug = {}

function Debug.LuaMem()
    QVClient.QVLog.Info("The scripts use {0:F0} KB", collectgarbage("count"))
end

--- Calls a function and logs its error, so that one listener's fault does not stop the others. False after an error.
function Debug.Try(action, ...)
    local worked, trace = xpcall(action, debug.traceback, ...)
    if not worked then QVClient.QVLog.Error("{0}", trace) end
    return worked
end
