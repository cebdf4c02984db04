-- Texts by key: the stages' names. "$Name$" is the player's name.
return {
    { Cn = "STAGE_NAME_101", Text = "芦苇黄昏" },
    { Cn = "STAGE_NAME_201", Text = "盐沼渡口" },
    { Cn = "STAGE_NAME_202", Text = "$Name$与摆渡人" },
    { Cn = "STAGE_NAME_203", Text = "牡蛎滩" },
    { Cn = "STAGE_NAME_204", Text = "沉没的中殿" },
    { Cn = "STAGE_NAME_205", Text = "敲钟人" },
    { Cn = "STAGE_NAME_301", Text = "灯之试炼" },
    { Cn = "STAGE_NAME_302", Text = "渡口对决" },
    { Cn = "STAGE_NAME_303", Text = "渡口回响" },
    { Cn = "STAGE_NAME_304", Text = "彩排" },
    -- Said in battle: BattleTalk gives the key.
    { Cn = "BATTLE_TALK_1", Text = "$Name$，沼泽记得每一个脚印。" },
}
