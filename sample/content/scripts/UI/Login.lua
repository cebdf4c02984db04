-- The login scene's windows and the gift-code window. Their behaviour is the host's own; the scripts open them and
-- give their labels the texts of the player's language. The login window offers the languages that the host lists,
-- each named in itself: a choice takes effect at once, and the host keeps it for the next start. Its settings button
-- opens the settings screen, which offers them too.
--
--   UI.Open("UILogin")              -- the login procedure does this
--   UI.Open("UIGiftCodeWindow")     -- the home screen's gift-code button

local UI = UI

-- Each label by its key, with the id of its text in the string table.
local LOGIN_TEXTS = {
    Motto = 90007, AccountCaption = 90008, IDPlaceholder = 90026, PasswordCaption = 90009, PWPlaceholder = 90009,
    QuickLoginText = 90010, RegisterText = 90011, EnterText = 90012, RegisterTitle = 90013,
    RegisterAccountCaption = 90008, RegisterIDPlaceholder = 90026, RegisterPasswordCaption = 90009,
    RegisterPWPlaceholder = 90009, RegisterAgainCaption = 90014, RegisterRePWPlaceholder = 90027,
    RegisterOKText = 90011, RegisterBackText = 90015, SettingsText = 90762,
}
local GIFT_TEXTS = { Title = 90016, Hint = 90017, RedeemText = 90018, CloseText = 90019 }

local UIInterface = QVClient.LuaInterface.UIInterface
local StringLocal = QVClient.LuaInterface.StringLocal

-- Each language's name in itself, by its tag, so that a player finds their own whatever language is shown.
local LANGUAGE_NAMES = { zh_CN = "中文", de = "Deutsch", en = "English" }

local function label(panel, texts)
    for key, id in pairs(texts) do panel:SetText(key, UI.Text(id)) end
end

local function labelled(template, texts)
    return { template = template, OnCreate = function(panel) label(panel, texts) end }
end

--- The languages that the menu offers, by their tags in the host's order, and the place of the current one.
local function offeredLanguages()
    local tags, current = {}, 0
    local assets = QVClient.QVAssetMgr.Ins
    for index = 0, UIInterface.GetLangListCount() - 1 do
        local setting = assets:GetLangSettingByIndex(index)
        tags[#tags + 1] = setting and setting.tag or ""
        if tags[#tags] == UIInterface.GetLangTag() then current = index end
    end
    return tags, current
end

--- Fills a language menu with the languages offered, the current one chosen, and answers whether there is more than
--- one to choose from.
function UI.ShowLanguages(menu)
    local tags, current = offeredLanguages()
    local names = {}
    for place, tag in ipairs(tags) do
        if not LANGUAGE_NAMES[tag] then QVClient.QVLog.Error("The sample has no name for the language {0}", tag) end
        names[place] = StringLocal.Add(LANGUAGE_NAMES[tag] or tag)
    end
    UIInterface.SetTmpDropdownOptions(menu, names)
    UIInterface.SetTmpDropdownValue(menu, current, 0)
    return #tags > 1
end

--- Speaks the language at this place of the menu from now on, and answers whether it could.
function UI.ChooseLanguage(index)
    if not UIInterface.CheckLangCanChangeByIndex(index) then return false end
    UIInterface.SelectedLang(index)
    Eventer.Fire("LanguageChosen")
    return true
end

local function showLanguages(panel)
    -- A single language leaves nothing to choose.
    panel:Show("Language", UI.ShowLanguages(panel:Child("Language")))
end

--- A language kept from an earlier choice that the sample no longer offers gives way to the first one offered, which
--- the host keeps from then on.
local function keepToOffered()
    local tags = offeredLanguages()
    local current = UIInterface.GetLangTag()
    for _, tag in ipairs(tags) do
        if tag == current then return end
    end
    if #tags == 0 then return end
    QVClient.QVLog.Info("The language {0} is no longer offered; the login window speaks {1}", current, tags[1])
    UIInterface.SelectedLang(0)
end

UI.Register("UILogin", {
    template = "UI2/Login/UILogin",
    OnCreate = function(panel)
        keepToOffered()
        label(panel, LOGIN_TEXTS)
        panel:OnChoice("Language", function(_, handle) UI.ChooseLanguage(UIInterface.GetTmpDropdownValue(handle)) end)
        panel:OnClick("Settings", function() UI.Open("UIPanelGameSettings") end)
        showLanguages(panel)
    end,
})
UI.Register("UIGiftCodeWindow", labelled("UI2/Login/UIGiftCodeWindow", GIFT_TEXTS))

-- After a change of language the host reopens its inner login window, which is this login window: it takes the texts
-- of the new language where it stands, keeping what the player has typed.
Eventer.Listen("UIOpenLegacyPanel", function(name)
    local login = UI.open.UILogin
    if name ~= "UIPanelLoginInner" or not login then return end
    label(login, LOGIN_TEXTS)
    showLanguages(login)
end)

--- Opens the gift-code window afresh: closed by its own button it only hides, and would come back as it was left.
function UI.OpenGiftCode()
    UI.Close("UIGiftCodeWindow")
    return UI.Open("UIGiftCodeWindow")
end

-- The home screen takes over once the game is entered; without any screen up, the account enters all the same. Entered
-- again in a battle, after a reconnect that gave up, the battle keeps its screens, and the home screen opens after it.
Eventer.Listen("EnteredGame", function()
    UI.Close("UILogin")
    if QVClient.QVUIManager.Ins.UIRoot and Procedure.current ~= "Battle" then UI.Open("UIPanelUIMain") end
end)

-- A redeemed code's reward: the host has already said so in a box, and the sample has no gift screen of its own.
Eventer.Listen("RequestOpenGift", function()
    QVClient.QVLog.Info("A gift code was redeemed")
end)
