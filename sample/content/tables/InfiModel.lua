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
}
