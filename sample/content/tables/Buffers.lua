return {
    {
        ID = 1, Desc = "Damage", Priority = 1, ActiveEffect = "Damage", Parm1 = 2, ParmList = { 2 },
        CanChangeTarget = false,
    },
    { ID = 2, Desc = "Healing", Priority = 1, ActiveEffect = "RestoreHP", Parm1 = 4, ParmList = { 4 } },
}
