-- The client asks for these by their ids.
local strings = {
    { ID = 21, Text = "Notice" },
    { ID = 58, Text = " myriad" }, -- after an amount in ten-thousands
    { ID = 110, Text = " months" },
    { ID = 111, Text = " days" },
    { ID = 112, Text = " hours" },
    { ID = 113, Text = " minutes" },
    { ID = 114, Text = "***" }, -- stands in for a sensitive word, and for seconds
    { ID = 115, Text = " ago" },
    { ID = 174, Text = "Leave Brindlemoor" },
    { ID = 214, Text = "That name is not allowed.\\nPlease choose another." },
    { ID = 398, Text = "Do you want to leave the moor for now?" },
    { ID = 442, Text = "This device cannot run the game." },
    { ID = 454, Text = "%" },

    -- The login window and its registration panel.
    { ID = 9, Text = "Something went wrong. Please try again." },
    { ID = 11, Text = "Welcome" },
    { ID = 15, Text = "Please enter an account name." },
    { ID = 16, Text = "Please enter a password." },
    { ID = 17, Text = "The two passwords differ." },
    { ID = 20, Text = "Your account is ready. The moor awaits." },

    -- Binding the account to an ORVO account.
    { ID = 2239, Text = "Bind accounts" },
    { ID = 2242, Text = "This account is already bound." },
    { ID = 2245, Text = "A code is on its way to your phone." },
    { ID = 2259, Text = "Both accounts will share one role. Keep this one?" },
    { ID = 2260, Text = "Accounts bound" },
    { ID = 2261, Text = "From now on either account reaches your role." },

    -- A section's kind on the chapter map.
    { ID = 1251, Text = "Main road" },
    { ID = 1252, Text = "Byway" },
    { ID = 1253, Text = "Unfinished road" },

    -- The goals of activity events: {0} is the number, the stage or the stair.
    { ID = 1301, Text = "Win {0} battles" },
    { ID = 1302, Text = "Clear {0}" },
    { ID = 1303, Text = "Reach the {0} stair on the ladder" },

    -- The help screen's pages.
    { ID = 1401, Text = "Playing a card" },
    { ID = 1402, Text = "Attacking" },
    { ID = 1403, Text = "Classes" },
    { ID = 1404, Text = "Decks" },

    -- The warning before a film is skipped.
    { ID = 1482, Text = "Leave the film?" },
    { ID = 1483, Text = "The mist will not wait for you. Skip the rest of this film?" },
}

-- The attributes that a level raises, in the order of the levels' columns.
local attributes = {
    "Health", "Mana", "Spare mana", "Attack", "Hand size", "Cards drawn", "Hero skill cooldown", "Weapon slot",
    "Armour slot", "Charm slot", "Relic slot",
}
for offset, name in ipairs(attributes) do
    table.insert(strings, { ID = 98 + offset, Text = name })
end

-- The words that spell a number out: the digits one to nine, zero, and the places ten, hundred, thousand and myriad.
local digits = { "one", "two", "three", "four", "five", "six", "seven", "eight", "nine" }
for digit, word in ipairs(digits) do
    table.insert(strings, { ID = 132 + digit, Text = word })
end
for offset, word in ipairs({ "zero", "ten", "hundred", "thousand", "myriad" }) do
    table.insert(strings, { ID = 141 + offset, Text = word })
end
return strings
