-- What the login screen says for an error code that has more to say than its number.
return {
    { ID = 303, Text = "The moor is full. Please wait for a place." },
    { ID = 506, Text = "The moor is being tended. Please come back soon." },
    { ID = 507, Text = "A new version of the game is out. Please update it." },
}
