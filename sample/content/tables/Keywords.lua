return {
    { ID = 1, Name = "迅捷", Desc = "登场的回合即可攻击。", Icon = "Atlas/UIAtlas/heather" },
    { ID = 2, Name = "飞行", Desc = "只有飞行的单位能挡住它。", Icon = "Atlas/UIAtlas/bell" },
}
