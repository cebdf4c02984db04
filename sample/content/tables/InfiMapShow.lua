return {
    { ID = "CAMP", TitleName = "Peat Fire" },
}
