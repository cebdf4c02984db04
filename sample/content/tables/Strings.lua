-- The client asks for these by their ids.
local strings = {
    { ID = 21, Text = "提示" },
    { ID = 58, Text = " myriad" }, -- after an amount in ten-thousands
    { ID = 110, Text = " months" },
    { ID = 111, Text = " days" },
    { ID = 112, Text = " hours" },
    { ID = 113, Text = " minutes" },
    { ID = 114, Text = "***" }, -- stands in for a sensitive word, and for seconds
    { ID = 115, Text = " ago" },
    { ID = 174, Text = "Leave Brindlemoor" },
    { ID = 214, Text = "That name is not allowed.\\nPlease choose another." },
    { ID = 398, Text = "Do you want to leave the moor for now?" },
    { ID = 442, Text = "This device cannot run the game." },
    { ID = 454, Text = "%" },

    -- The list-based updater: its status lines, questions and notices.
    { ID = 431, Text = "Update" },
    { ID = 432, Text = "Checking the version..." },
    { ID = 433, Text = "Fetching the file list..." },
    { ID = 434, Text = "Fetching files: {0}/{1}" },
    { ID = 435, Text = "Up to date. Entering the moor..." },
    { ID = 436, Text = "Checking the file..." },
    { ID = 437, Text = "Fetching again: {0}/{1} " },
    { ID = 438, Text = "The network could not be reached. Try again?" },
    { ID = 439, Text = "{0} files ({1} MB) are to be fetched. Fetch them now?" },
    { ID = 440, Text = "Without the update the game cannot start. Leave the game?" },
    { ID = 441, Text = "The files could not be written. Free some space and try again." },
    { ID = 562, Text = "The version could not be checked." },
    { ID = 563, Text = "New resources are ready. Fetch them now." },
    { ID = 564, Text = "A new version of the game is out. Please install it." },
    { ID = 587, Text = "Fetching the new version..." },
    { ID = 588, Text = "Installing the new version..." },
    { ID = 589, Text = "New version" },
    { ID = 590, Text = "The new version takes {0} MB. Fetch it now?" },
    { ID = 706, Text = "A new version of the game is out. Install it now." },

    -- The login: its windows, the web server's and the game server's refusals, the gift code, and the sample's own
    -- screens around it (ids from 90001). Authored in Chinese; translations/ gives the other languages.
    { ID = 9, Text = "出了点问题，请再试一次。" },
    { ID = 11, Text = "欢迎" },
    { ID = 12, Text = "注册没有成功。" },
    { ID = 15, Text = "请输入账号。" },
    { ID = 16, Text = "请输入密码。" },
    { ID = 17, Text = "两次输入的密码不一致。" },
    { ID = 20, Text = "账号已经建好，荒原在等你。" },
    { ID = 57, Text = "设置没能保存。" },
    { ID = 74, Text = "礼包码兑换成功，奖励已经送到。" },
    { ID = 127, Text = "绑定的账号已失效，请重新登录。" },
    { ID = 1137, Text = "无尽之塔" },
    -- The tower: refused server states, the notices of the run's assets, the camp's healing and a harder band.
    { ID = 1132, Text = "The tower did not say where the run stands." },
    { ID = 1133, Text = "The tower named a step that this client does not know." },
    { ID = 1194, Text = "-{0} silver" },
    { ID = 1195, Text = "+{0} silver" },
    { ID = 1196, Text = "Lost the card {0}" },
    { ID = 1197, Text = "Gained the card {0}" },
    { ID = 1198, Text = "Lost {0}" },
    { ID = 1199, Text = "Gained {0}" },
    { ID = 1200, Text = "Rest by the fire: {0}% and more, {1} life (<color={3}>{2}%</color>)" },
    { ID = 1406, Text = "A soul leaves you: {0}" },
    { ID = 1407, Text = "A soul joins you: {0}" },
    { ID = 1408, Text = "A cold soul leaves you: {0}" },
    { ID = 1409, Text = "A cold soul clings to you: {0}" },
    { ID = 2074, Text = "The fog thickens: band {0}" },
    { ID = 1400, Text = "允许" },
    { ID = 1401, Text = "拒绝" },
    { ID = 1513, Text = "电话" },
    { ID = 1514, Text = "用来识别设备，保护你的账号" },
    { ID = 1515, Text = "存储" },
    { ID = 1516, Text = "用来保存游戏文件和设置" },
    { ID = 1517, Text = "相机" },
    { ID = 1518, Text = "用来扫描二维码" },
    { ID = 1519, Text = "麦克风" },
    { ID = 1520, Text = "用来语音聊天" },
    { ID = 1521, Text = "权限说明" },
    { ID = 1522, Text = "{0}：{1}" },
    { ID = 1899, Text = "支付没有成功。" },
    { ID = 1900, Text = "支付没能完成：{0}" },
    { ID = 1901, Text = "支付成功。" },
    { ID = -1, Text = "网络出错了，请稍后再试。" },
    { ID = -100, Text = "版本太旧了，请更新游戏。" },
    { ID = -101, Text = "登录信息不完整，请再试一次。" },
    { ID = -300, Text = "这个账号已经有人用了。" },
    { ID = -301, Text = "没有这个账号，或者密码不对。" },
    { ID = -302, Text = "密码不对。" },
    { ID = -5000, Text = "这个礼包码无效。" },
    { ID = -5001, Text = "这个礼包码已经用过了。" },
    { ID = 90001, Text = "确定" },
    { ID = 90002, Text = "取消" },
    { ID = 90003, Text = "请稍候……" },
    { ID = 90004, Text = "正在排队" },
    { ID = 90005, Text = "你前面还有 {0} 人，大约要等 {1} 秒。" },
    { ID = 90006, Text = "离开队列" },
    { ID = 90007, Text = "荒原的卡牌与迷雾" },
    { ID = 90008, Text = "账号" },
    { ID = 90009, Text = "密码" },
    { ID = 90010, Text = "快速登录" },
    { ID = 90011, Text = "注册" },
    { ID = 90012, Text = "进入荒原" },
    { ID = 90013, Text = "新账号" },
    { ID = 90014, Text = "再输一次" },
    { ID = 90015, Text = "返回" },
    { ID = 90016, Text = "礼包码" },
    { ID = 90017, Text = "输入信里附带的礼包码" },
    { ID = 90018, Text = "兑换" },
    { ID = 90019, Text = "关闭" },
    { ID = 90020, Text = "欢迎来到荒原，{0}" },
    { ID = 90021, Text = "等级 {0}" },
    { ID = 90022, Text = "金币 {0}" },
    { ID = 90023, Text = "收藏" },
    { ID = 90024, Text = "退出登录" },
    { ID = 90025, Text = "要退出登录吗？" },
    { ID = 90026, Text = "账号名" },
    { ID = 90027, Text = "同一个密码" },
    { ID = 90028, Text = "荒原的守门人没有回应，请稍后再试。" },
    { ID = 90029, Text = "出了点问题（{0}）。" },

    -- Binding the account to an ORVO account. Authored in Chinese; translations/ gives the other languages.
    { ID = 2239, Text = "绑定账号" },
    { ID = 2242, Text = "这个账号已经绑定过了。" },
    { ID = 2245, Text = "验证码正在发往你的手机。" },
    { ID = 2259, Text = "两个账号将共用一个角色。保留这一个吗？" },
    { ID = 2260, Text = "账号已绑定" },
    { ID = 2261, Text = "从现在起，两个账号都能进入你的角色。" },

    -- A section's kind on the chapter map.
    { ID = 1251, Text = "Main road" },
    { ID = 1252, Text = "Byway" },
    { ID = 1253, Text = "Unfinished road" },
    -- What the chapter map tells of a locked section, and of the road ahead while the avatar walks at its edge.
    { ID = 48, Text = "This section is still shrouded in mist." },
    { ID = 1250, Text = "Clear the sections ahead to walk on." },

    -- The goals of activity events: {0} is the number, the stage or the stair.
    { ID = 1301, Text = "Win {0} battles" },
    { ID = 1302, Text = "Clear {0}" },
    { ID = 1303, Text = "Reach the {0} stair on the ladder" },

    -- The help screen's pages (ids from 90201).
    { ID = 90201, Text = "Playing a card" },
    { ID = 90202, Text = "Attacking" },
    { ID = 90203, Text = "Classes" },
    { ID = 90204, Text = "Decks" },

    -- The warning before a film or a story is skipped. Authored in Chinese; translations/ gives the other languages.
    { ID = 1482, Text = "要离开影片吗？" },
    { ID = 1483, Text = "雾不会等你。要跳过影片剩下的部分吗？" },

    -- The naming window of the stories (ids from 90301). Authored in Chinese; translations/ gives the other languages.
    { ID = 90301, Text = "你是哪一位旅人？" },
    { ID = 90302, Text = "他" },
    { ID = 90303, Text = "她" },
    -- A story's option bar and its log; the skip serves the chapter map too.
    { ID = 90311, Text = "回顾" },
    { ID = 90312, Text = "分支" },
    { ID = 90313, Text = "隐藏" },
    { ID = 90314, Text = "自动" },
    { ID = 90315, Text = "自动中" },
    { ID = 90316, Text = "跳过" },
    { ID = 90317, Text = "返回" },

    -- The collection, the decks and the mail (ids from 90101). Authored in Chinese; translations/ gives the other
    -- languages.
    { ID = 90101, Text = "卡组" },
    { ID = 90102, Text = "补满四十张" },
    { ID = 90103, Text = "保存" },
    { ID = 90104, Text = "{0} / {1} 张" },
    { ID = 90105, Text = "{0} / {1} 张：没有更多合适的牌了" },
    { ID = 90106, Text = "{0} 张，还没有保存" },
    { ID = 90107, Text = "正在保存……" },
    { ID = 90108, Text = "已保存：{0} 张" },
    { ID = 90109, Text = "守门人不肯收下这副卡组（{0}）。" },
    { ID = 90110, Text = "这副卡组没能补满。" },
    { ID = 90111, Text = "随从" },
    { ID = 90112, Text = "法术" },
    { ID = 90113, Text = "邮件" },
    { ID = 90114, Text = "没有卡组" },
    { ID = 90116, Text = "一封信" },
    { ID = 90117, Text = "附有 {0} 件礼物" },
    { ID = 90119, Text = "守门人没有回应，请稍后再试。" },
    -- The battle's screens.
    { ID = 90120, Text = "开战" },
    { ID = 90121, Text = "撤回" },
    { ID = 90122, Text = "自动" },
    { ID = 90123, Text = "自动中" },
    { ID = 90124, Text = "第 {0} 回合" },
    { ID = 90125, Text = "等待对手……" },
    { ID = 90126, Text = "等待结果……" },
    { ID = 90127, Text = "生命 {0}/{1}" },
    { ID = 90128, Text = "法力 {0}/{1}" },
    { ID = 90129, Text = "换掉起手牌" },
    { ID = 90130, Text = "点选要换掉的牌，再按确定。" },
    { ID = 90131, Text = "胜利" },
    { ID = 90132, Text = "失败" },
    { ID = 90133, Text = "平局" },
    { ID = 90134, Text = "继续" },
    { ID = 90135, Text = "牌库 {0}" },
    { ID = 90136, Text = "墓地 {0}" },
    { ID = 90137, Text = "出战" },
    { ID = 90138, Text = "加速" },
    { ID = 90139, Text = "加速中" },
    { ID = 90140, Text = "投降" },
    { ID = 90141, Text = "要投降吗？这一战将判负。" },
    { ID = 90142, Text = "对手投降了" },
    -- The home screen's way to the campaign's map.
    { ID = 90143, Text = "征途" },
    { ID = 90144, Text = "赢下荒原初夜，盐沼才会开放。" },
    -- The home screen's battle against another player, and the replay of the last battle.
    { ID = 90145, Text = "对战" },
    { ID = 90146, Text = "回放" },
    { ID = 90147, Text = "还没有可以回放的战斗。" },
    -- A spell or hero skill laid on the board waits for the player to pick its target.
    { ID = 90148, Text = "选择一个目标：点它的身形或脚下的格子。" },
    { ID = 90149, Text = "没有可选的目标，点空白处收回。" },
    -- The banner of a hero's skill that is ready.
    { ID = 90150, Text = "英雄技能就绪" },
    { ID = 90151, Text = "对手的英雄技能就绪" },
    -- The end of a tower's run: climbed to the top, or ended on the way, and the floor that it reached.
    { ID = 90190, Text = "登顶" },
    { ID = 90191, Text = "本轮结束" },
    { ID = 90192, Text = "第 {0}/{1} 层" },
    { ID = 90193, Text = "你击败了守塔人，登上了塔顶。这一轮爬塔胜利！" },
    { ID = 90194, Text = "你倒在了塔中。这一轮爬塔到此为止。" },
}

-- The attributes that a level raises, in the order of the levels' columns.
local attributes = {
    "Health", "Mana", "Spare mana", "Attack", "Hand size", "Cards drawn", "Hero skill cooldown", "Weapon slot",
    "Armour slot", "Charm slot", "Relic slot",
}
for offset, name in ipairs(attributes) do
    table.insert(strings, { ID = 98 + offset, Text = name })
end

-- The words that spell a number out: the digits one to nine, zero, and the places ten, hundred, thousand and myriad.
-- Authored in Chinese; translations/ gives the other languages.
local digits = { "一", "二", "三", "四", "五", "六", "七", "八", "九" }
for digit, word in ipairs(digits) do
    table.insert(strings, { ID = 132 + digit, Text = word })
end
for offset, word in ipairs({ "零", "十", "百", "千", "万" }) do
    table.insert(strings, { ID = 141 + offset, Text = word })
end
-- The story review's mark before the number of the answer chosen: "选项二", "Choice two".
table.insert(strings, { ID = 147, Text = "选项" })

-- The battle's own texts: the tips over units, and the prefixes of the numbers that fly from the deck and the grave;
-- a story stage's question, the input field's refusal of characters that its font lacks, and the times of chat
-- messages (another day, another hour of today, and minutes ago).
for _, row in ipairs({
    { ID = 97, Text = "这一关是一段故事，现在就看吗？" },
    { ID = 206, Text = "“{0}”里有无法显示的字，请换一个。" },
    { ID = 2078, Text = "失去目标" },
    { ID = 2079, Text = "偏移" },
    { ID = 2080, Text = "法术抗性" },
    { ID = 2540, Text = "MM月dd日 HH:mm" },
    { ID = 2541, Text = "HH:mm" },
    { ID = 2542, Text = "{0}分钟前" },
    { ID = 10027, Text = "牌库" },
    { ID = 10028, Text = "墓地" },
}) do
    table.insert(strings, row)
end

return strings
