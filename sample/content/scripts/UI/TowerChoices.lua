-- The choices before a run of the tower: its class, its hero and its difficulty, each on a screen of its own. The
-- classes and heroes on offer are the lists that the host keeps, the difficulties the rows of the difficulty table; a
-- click on an offer marks it and tells of it (a hero stands on the model stage), and the button sends the marked one.
-- The class goes through the host's own call, which hands it back to the scripts to send; the server's answer moves
-- the run to the next screen.
--
--   UI.Open("UIPanelInfiSelClass")   -- and "UIPanelInfiSelHero", "UIPanelInfiSelDifficulty"

local UI = UI
local UIInterface = QVClient.LuaInterface.UIInterface
local Procedure = ZR.InfiProcedureService.Instance

local SELECT_HERO, SELECT_DIFFICULTY = 10084, 10114
local TEMPLATE = "UI2/Tower/UIPanelInfiChoice"
-- The screen has room for so many offers; more would not be seen, and are logged.
local PLACES = 3
-- Of the difficulties' effects: the camps heal less.
local LESS_RECOVER = 12
-- The marked offer is told of in the right half of the screen.
local DETAIL_X = 190
-- The screens' texts: the wait for the server, its refusal, the confirm button and what parts the heroes' names.
local WAITING, REFUSED, CHOOSE, NAMES_APART = 90405, 90406, 90417, 90418
-- The tower's model stage shows each hero by her row of the model table.
local HERO_MODELS = { [1] = 3, [2] = 4 }

-- The game data, which the scripts can reach only while they boot; the view stays good for the whole run.
local gameData = require("conf.core").open(QVClient.LuaInterface.CommonInterface.GetLuaConfTablePtr("DataTables"))

--- The game data's rows of a table, each a table of its cells by column name; texts stay string ids, read with
--- `Tower.TableText`.
function Tower.Rows(name)
    local data = gameData and gameData[name]
    local rows = {}
    if not data then
        QVClient.QVLog.Error("The game data has no table {0}", name)
        return rows
    end
    for index = 1, #data.lines do
        local line, row = data.lines[index], {}
        for column, slot in pairs(data.columns) do row[column] = line[slot] end
        rows[#rows + 1] = row
    end
    return rows
end

--- The row of a table whose key column holds that value, or none.
function Tower.Row(name, key, value)
    for _, row in ipairs(Tower.Rows(name)) do
        if row[key] == value then return row end
    end
end

function Tower.TableText(id)
    if math.type(id) ~= "integer" or id == 0 then return "" end
    return QVClient.LuaInterface.StringLocal.GetString(id)
end

--- A host list of numbers as a Lua array.
local function listOf(list)
    local items = {}
    for index = 0, (list and list.Count or 0) - 1 do items[#items + 1] = list[index] end
    return items
end

--- The name of a hero's own class, as the class screen shows it.
local function classOf(hero)
    local jobs = hero and hero.Jobs
    local class = jobs and jobs[1] and Tower.Row("Class", "ID", jobs[1])
    return class and Tower.TableText(class.Name) or ""
end

--- The names of the heroes whose own class it is, as the hero screen names each hero's class; a hero that no player
--- takes up, as the tower's warden, is left out.
local function heroesOf(classId)
    local names = {}
    for _, hero in ipairs(Tower.Rows("Heroes")) do
        if hero.IsUse and hero.Jobs and hero.Jobs[1] == classId then names[#names + 1] = Tower.TableText(hero.Name) end
    end
    return table.concat(names, UI.Text(NAMES_APART))
end

-- Where the offers stand on the screen: a column on the left, around its middle.
local COLUMN_X, COLUMN_Y, ROW_STEP = -190, 10, 82

local function showOffers(panel)
    local shown = math.min(#panel.offers, PLACES)
    for place = 1, PLACES do
        local offer = panel.offers[place]
        local key = "Choice" .. place
        panel:Show(key, offer ~= nil)
        if offer then
            panel:Place(key, COLUMN_X, COLUMN_Y + ((shown + 1) / 2 - place) * ROW_STEP)
            panel:SetText(key .. "Name", offer.name)
            panel:SetText(key .. "Note", offer.note)
            panel:Show(key .. "Mark", place == panel.marked)
        end
    end
    local marked = panel.offers[panel.marked]
    panel:SetText("Detail", marked and marked.detail or "")
    panel:Show("Confirm", marked ~= nil)
    if panel.kind.ShowMarked then panel.kind.ShowMarked(panel, marked) end
end

local function mark(panel, place)
    if not panel.offers[place] then return end
    panel.marked = place
    showOffers(panel)
end

--- Sends the marked offer, once: the screen waits for the server's answer, which opens the next one, or leaves the
--- offer to be chosen again if the server refuses it.
local function confirm(panel)
    local marked = panel.offers[panel.marked]
    if not marked or panel.sent then return end
    panel.sent = true
    panel:SetText("Hint", UI.Text(WAITING))
    panel.kind.Send(marked.id, function(accepted)
        if UI.open[panel.name] ~= panel then return end
        panel.sent = false
        if accepted then return panel:Close() end
        panel:SetText("Hint", UI.Text(REFUSED))
    end)
end

--- A choice screen: `title` and `hint` (ids of texts), `Offers()` (each `{ id, name, note, detail }`), `Send(id,
--- done)`, and optionally `ShowMarked(panel, offer)` and `OnClose(panel)`.
local function choice(name, kind)
    kind.template = TEMPLATE
    kind.OnCreate = function(panel)
        panel:SetText("Title", UI.Text(kind.title))
        panel:SetText("ConfirmText", UI.Text(CHOOSE))
        panel:Show("Model", false)
        panel:Show("Emblem", false)
        for place = 1, PLACES do
            panel:OnClick("Choice" .. place, function() mark(panel, place) end)
        end
        panel:OnClick("Confirm", confirm)
    end
    kind.OnOpen = function(panel)
        panel.offers = kind.Offers()
        if #panel.offers > PLACES then
            QVClient.QVLog.Warning("{0} offers {1} choices and shows the first {2}", name, #panel.offers, PLACES)
        end
        if #panel.offers == 0 then QVClient.QVLog.Error("{0} has nothing to offer", name) end
        panel.marked = panel.marked or (#panel.offers > 0 and 1 or nil)
        panel.sent = false
        panel:SetText("Hint", UI.Text(kind.hint))
        showOffers(panel)
    end
    UI.Register(name, kind)
end

choice("UIPanelInfiSelClass", {
    title = 90407,
    hint = 90408,
    Offers = function()
        local offers = {}
        for _, id in ipairs(listOf(Procedure.AvailableClassIdList)) do
            local row = Tower.Row("Class", "ID", id)
            local name = row and Tower.TableText(row.Name) or UI.Text(90409, id)
            local detail = row and Tower.TableText(row.ClassDesc) or ""
            local colour = row and Tower.TableText(row.ClassColor) or ""
            local heroes = heroesOf(id)
            local note = heroes ~= "" and UI.Text(90410, heroes) or ""
            table.insert(offers, { id = id, name = name, note = note, detail = detail, colour = colour })
        end
        return offers
    end,
    -- The marked class's sigil, in its colour.
    ShowMarked = function(panel, offer)
        local colour = offer and offer.colour or ""
        panel:Show("Emblem", colour ~= "")
        if colour ~= "" then UIInterface.SetImageColorByHEX(panel:Child("Emblem"), colour) end
    end,
    -- The host's call hands the class back to the scripts, which send it; the answer comes to Tower.lua.
    Send = function(id, done)
        Tower.classDone = done
        Procedure:SendNetSelClass(id)
    end,
})

choice("UIPanelInfiSelHero", {
    title = 90411,
    hint = 90412,
    Offers = function()
        local offers = {}
        for _, id in ipairs(listOf(Procedure.AvailableHeroIdList)) do
            local row = Tower.Row("Heroes", "ID", id)
            local name = row and Tower.TableText(row.Name) or UI.Text(90413, id)
            table.insert(offers, {
                id = id, name = name, note = classOf(row), detail = row and Tower.TableText(row.SelectInfo) or "",
            })
        end
        return offers
    end,
    ShowMarked = function(panel, offer)
        local model = offer and HERO_MODELS[offer.id]
        panel:Show("Model", model ~= nil)
        if model then UIInterface.InfiSetModel(panel:Child("Model"), model) end
    end,
    OnClose = function() UIInterface.InfiDeleteModel() end,
    Send = function(id, done)
        Network.Request("InfiSelectHero", SELECT_HERO, { hero = id }, function(reply)
            if reply and reply.error == 0 then Tower.syncHero(reply.heroInfo) end
            done(Tower.follow(reply))
        end)
    end,
})

choice("UIPanelInfiSelDifficulty", {
    title = 90414,
    hint = 90415,
    Offers = function()
        local offers = {}
        for _, row in ipairs(Tower.Rows("InfiDifficulty")) do
            local describe = Tower.TableText(row.Describe)
            local detail = describe
            if row.DifficultyEffect == LESS_RECOVER then
                detail = UI.Text(90416, describe, row.Data01)
            end
            table.insert(offers, { id = row.ID, name = Tower.TableText(row.Name), note = describe, detail = detail })
        end
        return offers
    end,
    -- Without a picture, what the marked difficulty does stands in the middle of its half.
    ShowMarked = function(panel) panel:Place("Detail", DETAIL_X, 40) end,
    Send = function(id, done)
        Network.RequestAs("InfiSelectDifficultyReq", "InfiSelectDifficultyRep", SELECT_DIFFICULTY, { id = id },
            function(reply)
                if reply and reply.error == 0 then
                    TowerRun.difficulty = reply.selectId
                    Tower.syncItems(reply.itemInfo, reply.cards)
                    Tower.syncHero(reply.heroInfo)
                    Tower.syncMap(reply.stageInfo)
                    Tower.startShop = Tower.copy(reply.shopInfo)
                end
                done(Tower.follow(reply))
            end)
    end,
})

-- The class's answer comes through Tower.lua, which tells the screen.
Eventer.Listen("Infi_ClassAnswered", function(accepted)
    local done = Tower.classDone
    Tower.classDone = nil
    if done then done(accepted) end
end)
