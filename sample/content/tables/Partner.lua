-- Who walks the campaign's map: the wayfarer alone at first, and the hound at heel once the saltings' landing is won.
return {
    { ID = 1, StageLimit = 0, Leader = "UI2/PVE/Wayfarer" },
    { ID = 2, StageLimit = 201, Leader = "UI2/PVE/Wayfarer", Partner1 = "UI2/PVE/Hound" },
}
