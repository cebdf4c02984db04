-- Sounds by the names that the scripts use.
return {
    { ID = "Bell", Res = "Sound/SFX/Bell" },
}
