-- Parts of the interface that open with progress on the moor.
return {
    { UIPath = "UIPanelUIMain/Expedition", PVEProgressStageID = 101 },
}
