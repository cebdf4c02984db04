-- The two path points of the map, which the server's levels name; the second lies in a harder band.
return {
    { ID = 1, Level = 1, Difficulty = "Simple" },
    { ID = 2, Level = 2, Difficulty = "Mid" },
}
