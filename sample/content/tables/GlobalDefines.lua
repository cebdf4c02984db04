return {
    { Key = "Version", Value = "1" },

    -- The board positions that hold no unit.
    { Key = "SummonerIndex", Value = "100" },
    { Key = "SkillIndex", Value = "99" },
    { Key = "GiantIndex", Value = "98" },

    -- How far tips are moved from what they explain.
    { Key = "TipsDisFix", Value = "0,0" },
    { Key = "CardTipsDisFix", Value = "0,0" },

    -- Reconnecting: the attempts after the first, the seconds of each and between them, and a retry button after all.
    { Key = "ReconnectTimes", Value = "2" },
    { Key = "ReconnectionTimeout", Value = "8" },
    { Key = "ReconnectionInterval", Value = "1" },
    { Key = "ReconnectionShowManual", Value = "1" },

    -- The object template of the card view that every screen shares.
    { Key = "CommonCard", Value = "UI/Common/CommonCard" },

    -- How many decks a player may keep, and how many card bags may be bought with currency.
    { Key = "PVEDeckMaxNum", Value = "6" },
    { Key = "ShopCurrencyBuyLimit", Value = "5" },

    -- The sparks that a touch leaves where it lands.
    { Key = "ClickOutEffect", Value = "Effect/ClickSpark" },
}
