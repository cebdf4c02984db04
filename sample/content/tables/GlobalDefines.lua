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
    -- The card that a draw from an empty deck shows.
    { Key = "DeckEmptyBlueprint", Value = "UI2/Card/DeckEmpty" },

    -- How many decks a player may keep, and how many card bags may be bought with currency.
    { Key = "PVEDeckMaxNum", Value = "6" },
    { Key = "ShopCurrencyBuyLimit", Value = "5" },

    -- The sparks that a touch leaves where it lands.
    { Key = "ClickOutEffect", Value = "Effect/ClickSpark" },

    -- The version that recorded battles are marked with, as a major and a minor number.
    { Key = "VideoVersion", Value = "1.2" },
    -- A battle's pacing: the pause before the first round, the card-change count-down's warning and the shortest
    -- opening show, in seconds; the skill whose deaths are a giant leaving the field.
    { Key = "BeginDelayTime", Value = "1" },
    { Key = "ChangeCardCountDown", Value = "5" },
    { Key = "BattleVSminimumWaitingTime", Value = "3" },
    { Key = "HugeExitSkillID", Value = "40021" },
    -- A played spell shown large, on the own side and the enemy's.
    { Key = "MagicCardShowBuilderPath", Value = "Builder/CardShow" },
    { Key = "MagicCardShowBuilderEnemyPath", Value = "Builder/CardShow" },
    -- How cards fly between deck, hand and graveyard; every flight shares one effect, the enemy's too, but for its deal
    -- of the opening cards.
    { Key = "Battle_UIEffect_DrawCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_DrawCard_Show", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_DrawCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchCard_Show", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_GetCardTooMuchCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_GetCardTooMuchCard_Show", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_GetCardTooMuchCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchDisappear_Pull", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchDisappear_Show", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_TooMuchDisappear_Deck", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_OutOfCard", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_ReturnCard", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_SwapCard_SendCard", Value = "Builder/SwapCardDeal" },
    { Key = "Battle_UIEffect_SwapCard_ToHand", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_SwapCard_DropCard", Value = "Builder/CardFlight" },
    { Key = "Battle_UIEffect_SwapCard_GenNewCard", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_DrawCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_DrawCard_Show", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_DrawCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchCard_Show", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_GetCardTooMuchCard_Pull", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_GetCardTooMuchCard_Show", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_GetCardTooMuchCard_Deck", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchDisappear_Pull", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchDisappear_Show", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_TooMuchDisappear_Deck", Value = "Builder/CardFlight" },
    { Key = "Opponent_Battle_UIEffect_OutOfCard", Value = "Builder/CardFlight" },
    -- The enemy's opening cards are dealt face down, small, where its hand lies: clear of the swap's title.
    { Key = "Opponent_Battle_UIEffect_SwapCard_SendCard", Value = "Builder/SwapCardDealOpponent" },
    { Key = "Opponent_Battle_UIEffect_SwapCard_ToHand", Value = "Builder/CardFlight" },

    -- The battle HUD's tips and talk bubbles: the object template of each.
    { Key = "BattleReHUDTip", Value = "UI2/Battle/Battle3DUI/Root_HUDTip" },
    { Key = "BattleReHUD2DTip", Value = "UI2/Battle/Root_HUD2DTip" },
    { Key = "BattleReTalkBubble", Value = "UI2/Battle/Battle3DUI/Root_TalkBubble" },
    { Key = "BattleMyHeroReTalkBubble", Value = "UI2/Battle/Battle3DUI/Root_MyHeroTalkBubble" },
    { Key = "BattleEmenyHeroReTalkBubble", Value = "UI2/Battle/Battle3DUI/Root_EnemyHeroTalkBubble" },

    -- Stories: where a dialogue goes and what it is made from, the story that names the player, the template of a
    -- 2D role picture, the seconds that auto mode waits after a line and between the answers of an option as they
    -- appear, and the typing speed in characters a second (with the switch 0, the speed applies).
    { Key = "DefultTimeLineRoot", Value = "Canvas" },
    { Key = "DefultTimeLinePath", Value = "UI/Story/Main/StoryBlueprint" },
    { Key = "ShowNameSetDialog", Value = "300" },
    { Key = "StoryRolePicPath", Value = "UI/Story/Main/StoryRolePic" },
    { Key = "AutoAvgWaitTime", Value = "1.5" },
    { Key = "SelectDelay", Value = "0.1" },
    { Key = "TextDisplaySpeed", Value = "30" },
    { Key = "TextDisplaySpeedSwitch", Value = "0" },
}
