-- How units are shown. The spell Marsh Light names a unit that is not here, and so is shown as no unit.
return {
    { ID = 1001, TalkText = 0, BuilderPath = "Builder/BogHound" },
}
