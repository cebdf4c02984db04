-- Runs the authored table on the standard input, and prints what it returns as JSON. Its argument is the file's name.
-- The table may compute its rows, but can reach nothing outside itself.

local MAX_DEPTH = 3 -- rows, a row, a list

local function escape(character)
    return ("\\u%04x"):format(character:byte())
end

local function is_list(value)
    local count = 0
    for _ in pairs(value) do
        count = count + 1
    end
    for index = 1, count do
        if value[index] == nil then
            return false
        end
    end
    return true
end

-- Whatever no cell can hold becomes null, which the packer refuses with its place.
local function encode(value, depth)
    if type(value) == "string" then
        return '"' .. value:gsub('[%c"\\]', escape) .. '"'
    elseif type(value) == "boolean" or math.type(value) == "integer" then
        return tostring(value)
    elseif type(value) == "number" and math.abs(value) < math.huge then
        return ("%.17e"):format(value)
    elseif type(value) ~= "table" or depth > MAX_DEPTH then
        return "null"
    end

    local parts = {}
    if is_list(value) then
        for index, item in ipairs(value) do
            parts[index] = encode(item, depth + 1)
        end
        return "[" .. table.concat(parts, ",") .. "]"
    end
    for key, item in pairs(value) do
        local name = type(key) == "string" and key or ("[%s]"):format(key)
        parts[#parts + 1] = encode(name) .. ":" .. encode(item, depth + 1)
    end
    return "{" .. table.concat(parts, ",") .. "}"
end

local allowed = { ipairs = ipairs, pairs = pairs, tostring = tostring, math = math, string = string, table = table }
local environment = setmetatable({}, {
    __index = function(_, name)
        return allowed[name] or error(('"%s" is not defined; a text needs quotes'):format(name), 2)
    end,
})

local source = io.read("a"):gsub("^\u{FEFF}", "")
local chunk, result = load(source, "@" .. arg[1], "t", environment)
local ran = false
if chunk then
    ran, result = pcall(chunk)
end
if not ran then
    io.stderr:write(tostring(result))
    os.exit(1)
end
io.write(encode(result, 1))
