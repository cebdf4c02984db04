-- What a hero says as a battle opens.
return {
    { ID = 1, TalkContent = "沼泽守护自己的人。" },
    { ID = 2, TalkContent = "潮水不为任何人回头。" },
    -- When Wren meets Tamsin, the two trade lines of their own.
    { ID = 3, TalkContent = "沼泽记得你，读潮人。", TalkContentAlternative = "当心泥沼，塔姆辛。" },
    -- The tower's guardians: the cairn's hound, and the warden of its last floor.
    { ID = 4, TalkContent = "谁也别想越过我往上爬。" },
    { ID = 5, TalkContent = "这座塔的最后一层，由我来守。" },
}
