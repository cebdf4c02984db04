-- Tables that are used again and again, kept by name.

PooledObj = {}

local free = {}  -- a list for each name
local lent = {}  -- the name of each table that is in use

--- An empty table, which is the caller's until the next `ReturnAll`.
function PooledObj.Take(name)
    local pooled = free[name] and table.remove(free[name]) or {}
    for key in pairs(pooled) do pooled[key] = nil end
    lent[pooled] = name
    return pooled
end

function PooledObj.ReturnAll()
    for pooled, name in pairs(lent) do
        free[name] = free[name] or {}
        table.insert(free[name], pooled)
        lent[pooled] = nil
    end
end

--- The host calls this when a game phase ends.
function PooledObj.ClearPool()
    free = {}
end
