-- Callbacks for resources that load in the background, by the number of their request.

ResourceHelper = {}

local waiting = {}

function ResourceHelper.WhenFinished(request, action)
    waiting[request] = action
end

function ResourceHelper.DoResourceFinishCallBack(request)
    local action = waiting[request]
    waiting[request] = nil
    if action then action(request) end
end
