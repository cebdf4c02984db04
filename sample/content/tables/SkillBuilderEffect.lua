-- Effects that several skills share, shown once for all of them.
return {
    { ID = 1, BuilderPath = "Builder/LanternFlash" },
}
