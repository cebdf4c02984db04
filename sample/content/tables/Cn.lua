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
    -- The first story: its speakers, lines, question and answers, its branch, and the naming story.
    { Cn = "STORY_100_FERRYMAN", Text = "摆渡人" },
    { Cn = "STORY_100_PLAYER", Text = "$Name$" },
    { Cn = "STORY_100_LINE_1", Text = "雾又起了，$Name$。你要过河吗？" },
    { Cn = "STORY_100_LINE_2", Text = "<color=#7fd0ff>芦苇</color>会告诉$Sex:他/她$该往哪里走。" },
    { Cn = "STORY_100_QUESTION", Text = "要上船吗？" },
    { Cn = "STORY_100_ANSWER_1", Text = "现在就走。" },
    { Cn = "STORY_100_ANSWER_2", Text = "先听听河的声音。" },
    { Cn = "STORY_110_LINE_1", Text = "河水低语，像一首很老的歌。" },
    { Cn = "STORY_120_LINE_1", Text = "喂——守灯人！渡船在等着呢！" },
    { Cn = "STORY_200_KEEPER", Text = "守灯人" },
    { Cn = "STORY_200_LINE_1", Text = "钟声从沉没的中殿传来。" },
    { Cn = "STORY_200_LINE_2", Text = "$Name$，<color=#ffd27f>灯</color>还亮着——$Sex:他/她$还在等你。" },
    { Cn = "STORY_200_LINE_3", Text = "潮水退了，跟我来。" },
    { Cn = "STORY_210_LINE_1", Text = "盐沼上，灯火一盏接一盏地熄灭了。" },
    { Cn = "STORY_300_LINE_1", Text = "告诉我，旅人，你叫什么名字？" },
    { Cn = "STORY_300_LINE_2", Text = "$Name$……好名字，渡口会记住它。" },
    -- The chapel's end, told once its bell-ringer is beaten.
    { Cn = "STORY_500_LINE_1", Text = "钟不再响了，中殿又沉回了安静的水里。" },
    { Cn = "STORY_500_LINE_2", Text = "$Name$，盐沼会记住你。渡船随时等你回来。" },
    -- The tower's first story, told at its foot.
    { Cn = "STORY_400_WARDEN", Text = "守塔人" },
    { Cn = "STORY_400_LINE_1", Text = "$Name$，这座塔没有顶。每一层都换一副面孔。" },
    { Cn = "STORY_400_LINE_2", Text = "带上你的牌，一层一层地爬吧——走不动的时候，塔会送你回来。" },
    -- What the game's server writes in the game's own language, as the player's language names it: the letters by
    -- their template ("{0}" is the gift code that the letter gives), and the starter decks by the names that the server
    -- gives them.
    { Cn = "MAIL_1_TITLE", Text = "欢迎来到荒原" },
    { Cn = "MAIL_1_TEXT", Text = "别离开小路，也别让提灯熄灭。\n礼包码：{0}" },
    { Cn = "MAIL_2_TITLE", Text = "你自己的猎犬" },
    { Cn = "MAIL_2_TEXT", Text = "它从渡口一路跟着你。" },
    { Cn = "雷恩的提灯", Text = "雷恩的提灯" },
    { Cn = "潮水回转", Text = "潮水回转" },
}
