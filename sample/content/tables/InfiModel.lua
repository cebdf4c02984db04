-- The 3D characters of the tower's panels.
return {
    {
        ID = 1, ModelPath = "UI/InfiniteTower/Models/LanternKeeper", OpenAction = "Open", IdleAction = "Idle",
        ModelLocalPostion = { 0, -1, 3 }, ModelLocalRotation = { 0, 180, 0 }, ModelLocalScale = { 1, 1, 1 },
    },
    {
        ID = 2, ModelPath = "UI/InfiniteTower/Models/PeatFire", OpenAction = "Open", IdleAction = "Idle",
        ModelLocalPostion = { 0, -1, 3 }, ModelLocalRotation = { 0, 180, 0 }, ModelLocalScale = { 1, 1, 1 },
    },
    -- The heroes, as the choice of a run's hero shows them.
    {
        ID = 3, ModelPath = "UI2/Tower/Models/Wren", OpenAction = "Open", IdleAction = "Idle",
        ModelLocalPostion = { 0, -0.2, 3 }, ModelLocalRotation = { 0, 180, 0 }, ModelLocalScale = { 1, 1, 1 },
    },
    {
        ID = 4, ModelPath = "UI2/Tower/Models/Tamsin", OpenAction = "Open", IdleAction = "Idle",
        ModelLocalPostion = { 0, -0.2, 3 }, ModelLocalRotation = { 0, 180, 0 }, ModelLocalScale = { 1, 1, 1 },
    },
}
