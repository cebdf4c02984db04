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

    -- A battle: each hero's life, the seconds of a deployment round and of its count-down's warning, and the seconds
    -- that a late deployment costs, one step more for each time in a row, up to the most.
    { Key = "SummonerMaxHP", Value = "30" },
    { Key = "EmbattleTime", Value = "60" },
    { Key = "EmbattleCountDownShowEffectTime", Value = "10" },
    { Key = "PunishStepTime", Value = "2" },
    { Key = "PunishMaxTime", Value = "10" },
    -- How many drawn cards of one kind fly into the hand together, and the opponent's thinking time in seconds.
    { Key = "PullCardMaxCount", Value = "3" },
    { Key = "AIDelayTime", Value = "1.5" },
    -- The effects of a controlled unit and of a hero skill that comes back to the hand.
    { Key = "BattleReControlBuilder", Value = "Builder/Controlled" },
    { Key = "Battle_UIEffect_ReturnSkillCard", Value = "Builder/ReturnSkillCard" },
    -- The battle HUD's buff rows, push arrows and slot markers.
    { Key = "BattleReHUDBuff", Value = "UI2/Battle/Battle3DUI/Root_BuffTitle" },
    { Key = "BattleRePushArrow", Value = "UI2/Battle/Battle3DUI/Arrow_Push" },
    { Key = "BattleReSlotSelectEffect", Value = "UI2/Battle/Battle3DUI/SlotSelect" },

    -- The object template of the card view that every screen shares.
    { Key = "CommonCard", Value = "UI/Common/CommonCard" },

    -- How many decks a player may keep, and how many card bags may be bought with currency.
    { Key = "PVEDeckMaxNum", Value = "6" },
    { Key = "ShopCurrencyBuyLimit", Value = "5" },

    -- The sparks that a touch leaves where it lands.
    { Key = "ClickOutEffect", Value = "Effect/ClickSpark" },
}
