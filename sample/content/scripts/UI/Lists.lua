-- A panel's lists. A fixed list (vertical, horizontal or paged) shows items that the scripts make from a registered
-- item template, as many as fit in its view, and rebinds them as it scrolls. A pooled list makes its lines from the
-- templates that it holds, picking one for each data index. Both ask `fill(panel, item, index)` for each index that
-- comes into view, with the item's handle and the index counted from 1.
--
--   panel:FixedList("Pages", "UI2/Lists/ListItem", #cards, function(panel, item, index) ... end)
--   panel:PooledList("Mail", #gifts, function(index) return 1 end, function(panel, item, index) ... end)

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

-- Of `CreateUISceneNode`: under the given parent.
local CREATE_UNDER_PARENT = 4
-- Of `InitBetterScrollV2`: lines stacked from the top down.
local POOLED_VERTICAL = 1

local fixedItems = {}  -- by item handle: { panel, fill }
local pooledLists = {}  -- by list handle: { panel, fill }

--- Makes the list's items and shows `count` data. The list records its content under the key "Content". Answers the
--- list's handle, or 0 if the list or its items could not be made.
function UI.Panel:FixedList(key, itemTemplate, count, fill)
    local list = self:Child(key)
    local content = list ~= 0 and UIInterface.GetChildByNameKey(list, "Content") or 0
    if content == 0 then
        QVClient.QVLog.Error("The panel {0} has no list {1} with a content", self.name, tostring(key))
        return 0
    end
    UIInterface.InitRendererList(list)
    self.items = self.items or {}
    for slot = 0, UIInterface.GetRenderCount(list) - 1 do
        local item = UIInterface.CreateUISceneNode(0, itemTemplate, content, CREATE_UNDER_PARENT, "", 0)
        if item == 0 then return 0 end
        UIInterface.AddLuaBaseScrollItem(list, item, slot)
        fixedItems[item] = { panel = self, fill = fill }
        table.insert(self.items, item)
    end
    UIInterface.InitRendererListEnd(list)
    UIInterface.SetStaticLuaRenderListDataCount(list, count, 0)
    return list
end

--- Shows `count` data on a list set up before, from its start.
function UI.Panel:RefillList(key, count)
    UIInterface.SetStaticLuaRenderListDataCount(self:Child(key), count, 0)
end

--- `pick(index)` gives the template of a data index, both counted from 1. Answers the list's handle.
function UI.Panel:PooledList(key, count, pick, fill)
    local list = self:Child(key)
    self.pooled = self.pooled or {}
    pooledLists[list] = { panel = self, fill = fill }
    table.insert(self.pooled, list)
    UIInterface.InitBetterScrollV2(list, count, POOLED_VERTICAL, pick)
    return list
end

UI.WhenClosed(function(panel)
    for _, item in ipairs(panel.items or {}) do fixedItems[item] = nil end
    for _, list in ipairs(panel.pooled or {}) do pooledLists[list] = nil end
    panel.items, panel.pooled = nil, nil
end)

Eventer.Listen("BetterScrollItemUpdate", function(item, index)
    local target = fixedItems[item]
    if target then target.fill(target.panel, item, index) end
end)

Eventer.Listen("UpdateBetterScrollV2Item", function(list, item, index)
    local target = pooledLists[list]
    if target then target.fill(target.panel, item, index) end
end)
