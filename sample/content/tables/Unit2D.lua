-- The roles of the 2D stories: a portrait, the expressions laid over its face and the icon beside the talk frame.
return {
    {
        ID = 1, Name = "Heath", Portrait = "Texture/Story/Heath", Express1 = "Texture/Story/Smile",
        Express2 = "Texture/Story/Frown", Icon = "Texture/Story/HeathIcon", IconExpress1 = "Texture/Story/Smile",
        IconExpress2 = "Texture/Story/Frown",
    },
    {
        ID = 2, Name = "Marrow", Portrait = "Texture/Story/Marrow", Express1 = "Texture/Story/Smile",
        Icon = "Texture/Story/MarrowIcon", IconExpress1 = "Texture/Story/Smile",
    },
    {
        ID = 3, Name = "Warden", Portrait = "Texture/Story/Warden", Express1 = "Texture/Story/Smile",
        Icon = "Texture/Story/WardenIcon", IconExpress1 = "Texture/Story/Smile",
    },
}
