return {
    { ID = 1, Name = "野兽" },
    { ID = 2, Name = "幽灵" },
}
