return {
    {
        ID = 1, Desc = "Damage", Priority = 1, ActiveEffect = "Damage", Parm1 = 2, ParmList = { 2 },
        CanChangeTarget = false,
    },
    { ID = 2, Desc = "Healing", Priority = 1, ActiveEffect = "RestoreHP", Parm1 = 4, ParmList = { 4 } },
    -- A charge holds back the buffs after it until its owner has Parm1 mana.
    { ID = 3, Desc = "Charge", Priority = 1, ActiveEffect = "Charge", Parm1 = 6, ParmList = { 6 } },
    { ID = 4, Desc = "Hero healing", Priority = 1, ActiveEffect = "RestoreHP", Parm1 = 2, ParmList = { 2 } },
}
