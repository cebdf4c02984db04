-- How units, spells and the heroes' skills are shown; the heroes open a battle with their lines of VSTalk.
return {
    { ID = 1001, TalkText = 0, BuilderPath = "Builder/BogHound" },
    { ID = 1203, TalkText = 0, BuilderPath = "Builder/SaltHeron" },
    { ID = 2000, TalkText = 0, BuilderPath = "Builder/SpellCard" },
    { ID = 3000, TalkText = 0, BuilderPath = "Builder/HeroSkillCard" },
    { ID = 9001, TalkText = 1, BuilderPath = "Builder/Wren" },
    { ID = 9002, TalkText = 2, BuilderPath = "Builder/Tamsin" },
    { ID = 9003, TalkText = 5, BuilderPath = "Builder/Warden" },

    -- The old giant of the moor, and a side without a hero, whose place a waymark stone keeps.
    { ID = 1006, TalkText = 0, BuilderPath = "Builder/OldGiant" },
    { ID = 999, TalkText = 0, BuilderPath = "Builder/Waymark" },
}
