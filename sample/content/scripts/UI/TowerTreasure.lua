-- The tower's treasure view: what a chest or an event's option offers, and the treasures that the run holds. The run
-- carries two spell treasures at most: with both slots taken, the player picks the one to give up for what is on
-- offer. An option that purifies a soul asks which of the run's souls it takes. "Take" sends the pick, "Leave it" goes
-- on without it; opened from the main screen's counter, the view only shows what the run holds.
--
--   UIInterface.OpenInfiTreasure()   -- after InfiInterface.SetTreasureEnterType, as the host's openers do

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface
local Infi = QVClient.LuaInterface.InfiInterface

local VIEW = "UIPanelInfiTreasureNew"
local TILE = "UI2/Tower/TreasureTile"
-- Where the sheet's buttons stand; a view without a pick centres its one button.
local BUTTONS_Y = -208
local Opened = ZR.InfiProcedureService.TreasureOpenType

-- As the server counts them.
local SPELL_SLOTS = 2
local NO_SLOT = -1

local TILE_WIDTH, TILE_GAP = 220, 16
-- Where the run's treasures stand: below what is on offer, or in its place when nothing is.
local HELD_BELOW, HELD_ALONE = { title = -20, row = -96 }, { title = 136, row = 62 }
local KIND_NAMES = { spell = 90470, soul = 90471, bad = 90472 }

-- Of `CreateUISceneNode`: under the given parent.
local CREATE_UNDER_PARENT = 4
local CLOSE = 90019

--- The treasures of the sample's treasure table by id, with the ids of their texts; a soul or a bad soul holds no
--- slot.
local KINDS = { [1] = "soul", [2] = "bad" }
TowerTreasures = {}
for _, row in ipairs(Tower.Rows("Treasure")) do
    TowerTreasures[row.TreasureID] = { name = row.Name, describe = row.Describe, kind = KINDS[row.TreasureType] }
end

--- A treasure as the view tells of it, in the player's language.
local function treasureOf(id)
    local known = TowerTreasures[id]
    if not known then return { name = UI.Text(90473, id), describe = "" } end
    return { name = Tower.TableText(known.name), describe = Tower.TableText(known.describe), kind = known.kind }
end

local function kindOf(id)
    return treasureOf(id).kind or "spell"
end

-- What each way of opening offers and asks; a `room` stands in the tower like its other rooms, with no shade over
-- the main screen. `offer` gives the treasures on offer; `pickHeld` the kind of held
-- treasure that may be picked (a spell's slot only when the slots are full); `take(panel, id, slot)` and
-- `leave(panel)` send the choice.
local function fromEvent(take)
    return {
        title = 90474,
        offer = function() return { Infi.GetEventRecordTreasureID() } end,
        take = function(_, id, slot) Infi.DoTreasureActionFromEvent(id, slot, false) end,
        leave = function(panel) Infi.DoTreasureActionFromEvent(panel.offer[1] or 0, NO_SLOT, true) end,
        leaveText = 90475,
        takeText = take or 90476,
    }
end

local function purify(kind, title)
    return {
        title = title,
        offer = function() return {} end,
        pickHeld = kind,
        take = function(_, id, slot) Infi.DoTreasureActionFromEvent(id, slot, false) end,
        leave = function() Infi.DoTreasureActionFromEvent(0, NO_SLOT, true) end,
        leaveText = 90477,
        takeText = 90478,
    }
end

local ways = {
    [Opened.Normal.Value] = { title = 90479 },
    [Opened.From_Battle.Value] = { title = 90479 },
    -- The chest is a room of the tower like the camp or the pedlar: its view leaves the main screen's bar live above
    -- it, so that the back button leaves the chest as it leaves them, and the run goes on at the chest.
    [Opened.From_MapChest.Value] = {
        room = true,
        title = 90480,
        offer = function() return TowerRun.chest or {} end,
        take = function(_, _, slot) Infi.SendNetTakeChest(slot) end,
        leave = function() Infi.SendNetExitStage() end,
        leaveText = 90475,
        takeText = 90476,
    },
    [Opened.From_Event_GetTreasure.Value] = fromEvent(),
    [Opened.From_Event_GetRandTreasure.Value] = fromEvent(),
    [Opened.From_Event_GetSoul.Value] = fromEvent(),
    [Opened.From_Event_RemoveSoul.Value] = purify("soul", 90481),
    [Opened.From_Event_RemoveBadSoul.Value] = purify("bad", 90482),
}

--- The run's treasures in the order that the view lays them out: the spell slots, then the souls.
local function held()
    local spells, souls = {}, {}
    for _, treasure in ipairs(TowerRun.treasures) do
        table.insert(treasure.kind == "spell" and spells or souls, treasure)
    end
    for _, soul in ipairs(souls) do table.insert(spells, soul) end
    return spells
end

local function spellCount()
    local count = 0
    for _, treasure in ipairs(TowerRun.treasures) do
        if treasure.kind == "spell" then count = count + 1 end
    end
    return count
end

local function label(tile, key, words)
    UIInterface.SetUILabelText(UIInterface.GetChildByNameKey(tile, key), words, 0)
end

local function showTile(tile, id, caption, picked)
    local treasure = treasureOf(id)
    label(tile, "Caption", treasure.name)
    label(tile, "Describe", treasure.describe)
    label(tile, "Kind", caption)
    UIInterface.SetVisible(UIInterface.GetChildByNameKey(tile, "Picked"), picked and 1 or 0)
end

--- Whether a held treasure may be the pick: a soul of the kind asked for, or a spell while what is on offer needs its
--- slot.
local function pickable(panel, treasure)
    local way = panel.way
    if way.pickHeld then return treasure.kind == way.pickHeld end
    if not way.take or treasure.kind ~= "spell" then return false end
    return panel.needsSlot
end

-- The chest's treasure picked to give up, kept on the device for each account with the run's round and floor, so that
-- the chest found again, after the back button, a logout or a new start of the game, shows the pick as it was left.
-- Kept at once: the program may end in the frame after the click.
local CHEST_PICK = "INFI_CHEST_GIVE_UP"

local function keptPick(treasure)
    return string.format("%d:%d:%d:%d", ZR.InfiProcedureService.Instance.PlayRound,
        ZR.InfiStageService.Instance:GetCurLevelId(), treasure.slot, treasure.id)
end

local function keepChestPick(panel)
    if not panel.way.room then return end
    if panel.picked then
        ZR.GameLocalDataManager.SetString(CHEST_PICK, keptPick(panel.picked))
    else
        ZR.GameLocalDataManager.DeleteKey(CHEST_PICK)
    end
    engine.Preferences.Save()
end

--- The held treasure that was picked at this chest before it was left, if it may still be picked.
local function chestPickKept(panel)
    if not panel.way.room then return nil end
    local kept = ZR.GameLocalDataManager.GetString(CHEST_PICK, "")
    if kept == "" then return nil end
    for _, treasure in ipairs(panel.held) do
        if pickable(panel, treasure) and keptPick(treasure) == kept then return treasure end
    end
end

local function ready(panel)
    local way = panel.way
    if panel.sent or not way.take then return false end
    if way.pickHeld or panel.needsSlot then return panel.picked ~= nil end
    return #panel.offer > 0
end

local function status(panel)
    local way = panel.way
    if panel.refused then return panel.refused end
    if panel.sent then return UI.Text(90465) end
    if not way.take then return UI.Text(90483, #TowerRun.treasures) end
    if way.pickHeld then return UI.Text(panel.picked and 90484 or 90485) end
    if #panel.offer == 0 then return UI.Text(90486) end
    if panel.needsSlot then
        return panel.picked and UI.Text(90487, treasureOf(panel.picked.id).name) or UI.Text(90488)
    end
    return UI.Text(kindOf(panel.offer[1]) == "spell" and 90489 or 90490)
end

local function refresh(panel)
    for place, tile in ipairs(panel.heldTiles) do
        local treasure = panel.held[place]
        if treasure then
            local caption = treasure.kind == "spell" and UI.Text(90491, treasure.slot + 1)
                or UI.Text(KIND_NAMES[treasure.kind])
            showTile(tile, treasure.id, caption, panel.picked == treasure)
        end
    end
    panel:SetText("Status", status(panel))
    UIInterface.SetInteractable(panel:Child("Confirm"), ready(panel))
end

--- Makes a row of tiles under the container, centred, and answers them in order.
local function layTiles(panel, key, count, onClick)
    local row, tiles = panel:Child(key), {}
    for place = 1, count do
        local tile = UIInterface.CreateUISceneNode(0, TILE, row, CREATE_UNDER_PARENT, "", 0)
        if tile == 0 then break end
        UIInterface.SetAnchoredPosition(tile, (place - (count + 1) / 2) * (TILE_WIDTH + TILE_GAP), 0, 0)
        if onClick then panel:OnClickHandle(tile, function() onClick(place) end) end
        table.insert(tiles, tile)
    end
    return tiles
end

local function clearTiles(panel)
    for _, tile in ipairs(panel.offerTiles or {}) do UIInterface.Destroy(tile, 1) end
    for _, tile in ipairs(panel.heldTiles or {}) do UIInterface.Destroy(tile, 1) end
end

local function confirm(panel)
    if not ready(panel) then return end
    local picked = panel.picked
    local id = panel.way.pickHeld and picked.id or panel.offer[1]
    local slot = picked and picked.slot or NO_SLOT
    panel.sent, panel.refused = true, nil
    refresh(panel)
    panel.way.take(panel, id, slot)
end

local function leave(panel)
    if panel.sent then return end
    if not panel.way.leave then return panel:Close() end
    panel.sent, panel.refused = true, nil
    refresh(panel)
    panel.way.leave(panel)
end

UI.Register(VIEW, {
    template = "UI2/Tower/UIPanelInfiTreasureNew",
    OnCreate = function(panel)
        panel:OnClick("Confirm", confirm)
        panel:OnClick("Leave", leave)
    end,
    OnOpen = function(panel)
        local opened = Infi.GetTreasureEnterTypeFromEvent().Value
        panel.way = ways[opened] or ways[Opened.Normal.Value]
        if not ways[opened] then
            QVClient.QVLog.Warning("The treasure view has no pick for its opening {0}: the treasures are shown", opened)
        end
        panel.offer = panel.way.offer and panel.way.offer() or {}
        panel.held, panel.picked, panel.sent, panel.refused = held(), nil, false, nil
        panel.needsSlot = #panel.offer > 0 and kindOf(panel.offer[1]) == "spell" and spellCount() >= SPELL_SLOTS
        panel.picked = chestPickKept(panel)
        clearTiles(panel)
        panel.offerTiles = layTiles(panel, "Offer", #panel.offer)
        for place, tile in ipairs(panel.offerTiles) do
            local id = panel.offer[place]
            showTile(tile, id, UI.Text(KIND_NAMES[kindOf(id)]), false)
        end
        local heldAt = #panel.offer > 0 and HELD_BELOW or HELD_ALONE
        panel:Place("HeldTitle", 0, heldAt.title)
        panel:Place("Held", 0, heldAt.row)
        panel.heldTiles = layTiles(panel, "Held", #panel.held, function(place)
            local treasure = panel.held[place]
            if panel.sent or not treasure or not pickable(panel, treasure) then return end
            panel.picked, panel.refused = treasure, nil
            keepChestPick(panel)
            refresh(panel)
        end)
        panel:SetText("Title", UI.Text(panel.way.title))
        panel:SetText("OfferTitle", #panel.offer > 0 and UI.Text(90492) or "")
        panel:SetText("HeldTitle", UI.Text(#panel.held > 0 and 90493 or 90494))
        panel:SetText("ConfirmText", panel.way.takeText and UI.Text(panel.way.takeText) or "")
        panel:SetText("LeaveText", UI.Text(panel.way.leaveText or CLOSE))
        panel:Show("Shade", not panel.way.room)
        panel:Show("Confirm", panel.way.take ~= nil)
        panel:Place("Leave", panel.way.take and 120 or 0, BUTTONS_Y)
        refresh(panel)
    end,
})

-- The server has taken the event's choice; a chest's is followed by the way out, whose answer closes the view.
Eventer.Listen("Infi_EventSelected", function() UI.Close(VIEW) end)

-- A refused pick leaves the view open, to pick again or leave.
Eventer.Listen("Infi_PickRefused", function(error)
    local panel = UI.open[VIEW]
    if not panel or not panel.sent then return end
    panel.sent, panel.refused = false, UI.Text(90495, tostring(error))
    refresh(panel)
end)
