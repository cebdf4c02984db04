-- The run's difficulties; the harder one heals less at the camp.
return {
    { ID = 1, Name = "Lantern", Describe = "The path is marked." },
    { ID = 2, Name = "Fog", Describe = "The camp fires burn low.", DifficultyEffect = "LessRecover", Data01 = 10 },
}
