-- What a hero says as a battle opens.
return {
    { ID = 1, TalkContent = "沼泽守护自己的人。" },
    { ID = 2, TalkContent = "潮水不为任何人回头。" },
    -- When Wren meets Tamsin, the two trade lines of their own.
    { ID = 3, TalkContent = "沼泽记得你，读潮人。", TalkContentAlternative = "当心泥沼，塔姆辛。" },
    -- The tower's guardians: the cairn's hound, and the warden of its last floor.
    { ID = 4, TalkContent = "谁也别想越过我往上爬。" },
    { ID = 5, TalkContent = "这座塔的最后一层，由我来守。" },
    -- The campaign's foes, each of whom answers the player's hero with a line of its own.
    { ID = 6, TalkContent = "猎犬早就闻到你的气味了。" },
    { ID = 7, TalkContent = "泥滩上的东西，都归我们。" },
    { ID = 8, TalkContent = "潮水一退，蚝床就是我们的。" },
    { ID = 9, TalkContent = "钟声是为沉没的人敲的。" },
    -- A duel of the same hero on both sides, and Tamsin meeting Wren: each side its own line.
    { ID = 10, TalkContent = "沼泽只认得一个雷恩。", TalkContentAlternative = "那就让它看清是哪一个。" },
    { ID = 11, TalkContent = "潮水只带走一个读潮人。", TalkContentAlternative = "那就看它先带走谁。" },
    { ID = 12, TalkContent = "潮水不等人，雷恩。", TalkContentAlternative = "沼泽记得你，读潮人。" },
}
