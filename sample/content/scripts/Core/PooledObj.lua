-- Tables that are used again and again, one for each name.

PooledObj = {}

local tables = {}

--- The table of that name, emptied. Whoever had it before must have copied what they need.
function PooledObj.Take(name)
    local pooled = tables[name] or {}
    tables[name] = pooled
    for key in pairs(pooled) do pooled[key] = nil end
    return pooled
end

--- The host calls this when a game phase ends.
function PooledObj.ClearPool()
    tables = {}
end
