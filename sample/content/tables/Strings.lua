-- The client asks for these by their ids.
return {
    { ID = 21, Text = "Notice" },
    { ID = 114, Text = "***" }, -- stands in for a sensitive word
    { ID = 214, Text = "That name is not allowed.\\nPlease choose another." },
}
