std = "lua53"
max_line_length = 120
self = false

-- The host's namespaces. A game's own globals are listed in a .luacheckrc section for its folder.
read_globals = { "engine", "QVClient", "ZR", "Table", "Protocol", "TesselNetwork" }
