return {
    { ID = 1, Desc = "Damage", Priority = 1, Parm1 = 2, ParmList = { 2 }, CanChangeTarget = false },
}
