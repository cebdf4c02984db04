-- The run's difficulties; the harder one heals less at the camp.
return {
    { ID = 1, Name = "提灯", Describe = "路上有标记。" },
    { ID = 2, Name = "浓雾", Describe = "营火烧得很低。", DifficultyEffect = "LessRecover", Data01 = 10 },
}
