return {
    { majorVer = 1, minorVer = 0 },
}
