-- Where battles are fought. Each field's name is the name of its scene.
return {
    { ID = 1, FieldName = "Peatfield", AllowRandom = 1 },
    { ID = 2, FieldName = "HollowFen", AllowRandom = 0 }, -- only the stages that name it
}
