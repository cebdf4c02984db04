-- The goals of the activities. Their texts are strings 1301 to 1303.
return {
    {
        ID = 101, ActivityID = 1, ActiveType = "Win", CompleteCount = 1, ReachParam = 3, RewardPool = { 1 },
        ActiveGoal = 1301, JumpUI = "PVE",
    },
    {
        ID = 102, ActivityID = 1, ActiveType = "Stage", CompleteCount = 1, ReachParam = 1, TypeParam1 = 201,
        RewardPool = { 2 }, ActiveGoal = 1302, JumpUI = "PVE",
    },
    {
        ID = 201, ActivityID = 2, ActiveType = "PvpStair", CompleteCount = 0, ReachParam = 2, RewardPool = {},
        ActiveGoal = 1303, JumpUI = "PVP",
    },
}
