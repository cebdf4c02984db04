-- The cairn's five options: pay, give up a card, take a soul, fight what guards it, or temper a card.
return {
    {
        ID = 101, EventID = 1, Choice = "留下 {{$A1}} 银币（{{$R}}）", ChoiceEffectA = "LostCoin",
        AfterChoice = "石头静了下来", DescribeAfterChoice = "你的祭品和别人的放在了一起。",
        FinalChoice = "继续前行",
    },
    {
        ID = 102, EventID = 1, Choice = "留下卡组中的一张牌", ChoiceEffectA = "DeleCard",
        AfterChoice = "一张牌被留下了", DescribeAfterChoice = "荒原收下了它。", FinalChoice = "继续前行",
    },
    {
        ID = 103, EventID = 1, Choice = "拿走{{$A1}}", ChoiceEffectA = "GetSoul", AfterChoice = "它是温热的",
        DescribeAfterChoice = "灵魂在你的提灯里安顿下来。", FinalChoice = "继续前行",
    },
    {
        ID = 104, EventID = 1, Choice = "迎战守卫", ChoiceEffectA = "Battle", DataA1 = 3001,
        AfterChoice = "守卫倒下了", DescribeAfterChoice = "石冢归你了。", FinalChoice = "继续前行",
    },
    {
        ID = 105, EventID = 1, Choice = "在余烬中淬炼一张牌", ChoiceEffectA = "UpdateCard",
        AfterChoice = "这张牌变得更强了", DescribeAfterChoice = "石头留下了旧的那张。",
        FinalChoice = "继续前行",
    },
}
