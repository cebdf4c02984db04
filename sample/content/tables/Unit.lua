-- The roles of the 3D stories: the talking model, and where its body stands, turns and how large it is.
return {
    { ID = 1, Name = "Keeper", TalkModel = "UI/Story/Role/Keeper", Position = { 0, -0.9, 0 }, Rotation = { 0, 180, 0 },
      Scale = { 1.2, 1.2, 1.2 } },
}
