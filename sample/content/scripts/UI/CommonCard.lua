-- The card view that every screen shares, face up ("CommonCard") or face down ("CommonCardBack"). The host makes the
-- objects, asks the scripts to attach the control to each, and then tells them by events what to draw on it; the
-- scripts draw nothing on an object that they were not asked to attach.
--
--   Eventer.CSFireEventWithParam("CommonCardInit", handle, 1001, 0, 0)

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface

local FACE, BACK = "CommonCard", "CommonCardBack"

-- The pictures of units and of spells that know no card of their own.
local UNIT_ART, SPELL_ART = "Card/Moor", "Card/Fen"
-- Where each card's own picture lies, by its id: the sample's build draws one for every card of the card table.
local DRAWN_ART = "Card/Art/"
-- The pictures that cards bring of their own, by their ids, in place of the drawn ones.
local OWN_ART = {}

--- The picture of a card by its row, as every card view shows it: the card's own; a unit's for an unknown row.
function UI.CardArt(row)
    if row and OWN_ART[row.ID] then return OWN_ART[row.ID] end
    if row and row.ID then return DRAWN_ART .. row.ID end
    return row and row.IsMagic and SPELL_ART or UNIT_ART
end

local controls = {}  -- the kind of each attached object, by its handle
local liftedFrom = {}  -- the place among its siblings of each lifted card, by its handle

local function call(...) return BattleScreen.Call(...) end

local function child(handle, key) return UIInterface.GetChildByNameKey(handle, key) end
local function write(handle, key, words) UIInterface.SetUILabelText(child(handle, key), tostring(words), 0) end
local function show(handle, key, shown) UIInterface.SetVisible(child(handle, key), shown and 1 or 0) end

--- The card's figures: in a battle the battle's own, which its buffs change, and elsewhere those of its row.
local function figures(typeId, uid, row)
    if UI.open.UIPanelBattle and uid ~= 0 then
        return call("BattleDataInterface", "GetZRCardCost", uid, typeId),
            call("BattleDataInterface", "GetZRCardCurAtkByUID", uid, typeId),
            call("BattleDataInterface", "GetZRCardCurHpByUID", uid, typeId)
    end
    if row then return row.Cost, row.Atk, row.Def end
end

--- The card's row: the collection's, or the card table's for a card that the player does not own, such as the
--- opponent's or a hero's skill; nil for a card that neither knows.
local function cardRow(typeId)
    local row = UI.CardRow(typeId)
    if row then return row end
    local found, tableRow = pcall(function()
        local card = QVClient.Battle.ZRCard.CreateCardByTypeId(typeId)
        return card and card.info
    end)
    return found and tableRow or nil
end

--- A description as the host's card views show it: a backslash and an n written in the table break the line, and a
--- placeholder that a battle fills in, such as {0}, is left out.
local function described(desc)
    return (desc:gsub("\\n", "\n"):gsub("{[^}]*}", ""))
end

local function drawFace(handle, typeId, uid)
    local row = cardRow(typeId)
    local cost, attack, health = figures(typeId, uid, row)
    local spell = row and row.IsMagic
    write(handle, "Cost", cost or "")
    write(handle, "Name", row and row.Name or "")
    write(handle, "Desc", row and row.Desc and described(row.Desc) or "")
    write(handle, "Atk", attack or "")
    write(handle, "Def", health or "")
    show(handle, "AtkGem", not spell)
    show(handle, "DefGem", not spell)
    UIInterface.SetRawImage(child(handle, "Picture"), UI.CardArt(row), 0)
    show(handle, "Picture", true)
    for _, mark in ipairs { "Change", "CanUse", "Shade", "Gilding", "Count", "Lift" } do show(handle, mark, false) end
end

Eventer.Listen("CreateDynamicControl", function(handle, name)
    if name == FACE or name == BACK then controls[handle] = name end
end)
Eventer.Listen("DestroyDynamicControl", function(handle)
    controls[handle] = nil
    liftedFrom[handle] = nil
end)

--- Runs a handler of a common-card event for an object that carries the control of that kind, or either kind.
local function onCard(event, kind, handler)
    Eventer.Listen(event, function(handle, ...)
        local attached = controls[handle]
        if attached and (kind == nil or attached == kind) then handler(handle, ...) end
    end)
end

onCard("CommonCardInit", FACE, drawFace)
onCard("CommonCardShowCount", nil, function(handle, count)
    write(handle, "Count", count)
    show(handle, "Count", count > 1)
end)
onCard("CommonCardShow", nil, function(handle) UIInterface.SetVisible(handle, 1) end)
onCard("CommonCardHide", nil, function(handle) UIInterface.SetVisible(handle, 0) end)
onCard("CommonCardSetCardGary", FACE, function(handle, gray) show(handle, "Shade", gray == 1) end)
onCard("CommonCardShowCardCanUseEffect", FACE, function(handle) show(handle, "CanUse", true) end)
onCard("CommonCardHideCardCanUseEffect", FACE, function(handle) show(handle, "CanUse", false) end)
onCard("CommonCardShowGilding", FACE, function(handle, gilding) show(handle, "Gilding", gilding ~= 0) end)
onCard("CommonCardHideGilding", FACE, function(handle) show(handle, "Gilding", false) end)
-- A card picked for the opening hand's change shows a mark until it is put back.
onCard("CommonCardSwitchChange", FACE, function(handle)
    show(handle, "Change", not UIInterface.GameObjIsActive(child(handle, "Change")))
end)
onCard("CommonCardHideChange", FACE, function(handle) show(handle, "Change", false) end)
-- A card lifted out of the hand for a closer look is outlined and drawn over its neighbours; back in its place it
-- takes its place among them again.
onCard("SetCardFullShow", FACE, function(handle, full)
    show(handle, "Lift", full == 1)
    if full == 1 then
        liftedFrom[handle] = liftedFrom[handle] or UIInterface.GetSiblingIndex(handle)
        UIInterface.SetAsLastSibling(handle)
    elseif liftedFrom[handle] then
        UIInterface.SetSiblingIndex(handle, liftedFrom[handle])
        liftedFrom[handle] = nil
    end
end)

-- The sample has one back, whatever its id.
for _, event in ipairs { "CommonCardBackInit", "CommonCardShowBack" } do
    onCard(event, BACK, function(handle) UIInterface.SetVisible(child(handle, "Sigil"), 1) end)
end

Eventer.Listen("CommonCardSetScale", function(handle, scale)
    if controls[handle] then UIInterface.SetLocalScale(handle, scale, scale, 1) end
end)
