-- The cairn's five options: pay, give up a card, take a soul, fight what guards it, or temper a card.
return {
    {
        ID = 101, EventID = 1, Choice = "Leave {{$A1}} silver ({{$R}})", ChoiceEffectA = "LostCoin",
        AfterChoice = "The stones are quiet", DescribeAfterChoice = "Your offering lies with the others.",
        FinalChoice = "Walk on",
    },
    {
        ID = 102, EventID = 1, Choice = "Leave a card of your deck", ChoiceEffectA = "DeleCard",
        AfterChoice = "A card is left behind", DescribeAfterChoice = "The moor keeps it.", FinalChoice = "Walk on",
    },
    {
        ID = 103, EventID = 1, Choice = "Take {{$A1}}", ChoiceEffectA = "GetSoul", AfterChoice = "It is warm",
        DescribeAfterChoice = "The soul settles in your lantern.", FinalChoice = "Walk on",
    },
    {
        ID = 104, EventID = 1, Choice = "Face the guardian", ChoiceEffectA = "Battle", DataA1 = 3001,
        AfterChoice = "The guardian falls", DescribeAfterChoice = "The cairn is yours.", FinalChoice = "Walk on",
    },
    {
        ID = 105, EventID = 1, Choice = "Temper a card in the embers", ChoiceEffectA = "UpdateCard",
        AfterChoice = "The card comes back stronger", DescribeAfterChoice = "The stones keep the old one.",
        FinalChoice = "Walk on",
    },
}
