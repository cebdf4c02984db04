std = "lua53"
max_line_length = 120
self = false

-- The host's namespaces. A game's own globals are listed in a .luacheckrc section for its folder.
read_globals = { "engine", "QVClient", "ZR", "Table", "Protocol", "TesselNetwork" }

-- The sample's modules are globals, each defined at the top of its file; the host reads many of them by name.
files["sample/content/scripts"] = { allow_defined_top = true, read_globals = { "Host", "INIT_ASYNC" }, ignore = { "131" } }
