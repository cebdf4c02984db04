-- The login scene's windows and the gift-code window. Their behaviour is the host's own; the scripts open them and
-- give their labels the texts of the player's language.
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
    RegisterOKText = 90011, RegisterBackText = 90015,
}
local GIFT_TEXTS = { Title = 90016, Hint = 90017, RedeemText = 90018, CloseText = 90019 }

local function labelled(template, texts)
    return {
        template = template,
        OnCreate = function(panel)
            for key, id in pairs(texts) do panel:SetText(key, UI.Text(id)) end
        end,
    }
end

UI.Register("UILogin", labelled("UI2/Login/UILogin", LOGIN_TEXTS))
UI.Register("UIGiftCodeWindow", labelled("UI2/Login/UIGiftCodeWindow", GIFT_TEXTS))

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
