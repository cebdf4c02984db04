-- Runs the authored table on the standard input, and prints what it returns as JSON. Its argument is the file's name;
-- a second argument "lines" prints {"rows": ..., "lines": ...} instead, with the line on which each row was made, or 0
-- where that is not known. "cells" and a list of such lines, as "10,57", adds "cells": for each row made on one of
-- those lines, the line on which each of its columns was set, by the column's name (the others have none). The table
-- may compute its rows, but can reach nothing outside itself.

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

-- The number of one-letter edits that turn one name into another.
local function distance(a, b)
    local last = {}
    for j = 0, #b do
        last[j] = j
    end
    for i = 1, #a do
        local row = { [0] = i }
        for j = 1, #b do
            local cost = a:byte(i) == b:byte(j) and 0 or 1
            row[j] = math.min(last[j] + 1, row[j - 1] + 1, last[j - 1] + cost)
        end
        last = row
    end
    return last[#b]
end

-- The names that the function at the level sees, its locals and upvalues, and the file's own globals.
local function names_seen(level, globals)
    local seen, names = {}, {}
    local function add(name)
        if name and name ~= "_ENV" and not name:find("^[(]") and not seen[name] and not allowed[name] then
            seen[name] = true
            names[#names + 1] = name
        end
    end
    for index = 1, math.huge do
        local name = debug.getlocal(level + 1, index)
        if not name then
            break
        end
        add(name)
    end
    local info = debug.getinfo(level + 1, "f")
    for index = 1, info and math.huge or 0 do
        local name = debug.getupvalue(info.func, index)
        if not name then
            break
        end
        add(name)
    end
    for name in next, globals do
        add(name)
    end
    table.sort(names)
    return names
end

local environment
environment = setmetatable({}, {
    __index = function(_, name)
        if allowed[name] then
            return allowed[name]
        end
        local names = names_seen(2, environment)
        local nearest, best = nil, math.huge
        for _, each in ipairs(names) do
            local far = distance(name:upper(), each:upper())
            if far < best then
                nearest, best = each, far
            end
        end
        local guess = ""
        if nearest and best <= math.max(2, #name // 3) then
            guess = (" Did you mean %s?"):format(nearest)
        end
        local defined = #names > 0 and (" The names defined here: %s."):format(table.concat(names, ", ")) or ""
        error(('"%s" is not defined.%s%s A text needs quotes, as "%s"'):format(name, guess, defined, name), 2)
    end,
})

-- A line hook notes each table that it finds new in the file's own functions, their locals and the lists that those
-- hold, with the line of the file's main chunk that is running: a row that a helper function makes is placed at the
-- helper's call. A table is made before the line on which its first field is set begins; one that is found only in a
-- list was made before the line that has just ended.
local chunk_name = "@" .. arg[1]
local with_cells = arg[2] == "cells"
local with_lines = arg[2] == "lines" or with_cells
local made_on = {}
local listed_to = {}
local last_line = 0

-- Only the rows of the lines asked about have their columns' lines noted, as that costs a walk of every such table at
-- every line: a row's column is set on the line that ran last before the column was first seen.
local cells_of_line = {}
for line in (with_cells and arg[3] or ""):gmatch("%d+") do
    cells_of_line[tonumber(line)] = true
end
local set_on = {}

-- A helper that makes a row may copy some of its columns from a table that its call was given, such as a table of
-- extras spread over the lines of the call. So the tables made within a few lines after a line asked about have their
-- columns' lines noted too, for as many lines, and a row made in a helper keeps the tables that stood around it then: a
-- column set in the helper is placed where one of those tables set the same value under the same name.
local NEAR = 64
local near_asked = {}
for line in pairs(cells_of_line) do
    for near = line, line + NEAR - 1 do
        near_asked[near] = true
    end
end
local sources = {}

local function column_name(key)
    return type(key) == "string" and key or ("[%s]"):format(key)
end

local function note_cells(value)
    if type(value) ~= "table" then
        return
    end
    local made = made_on[value]
    if not cells_of_line[made] and not (near_asked[made] and last_line < made + NEAR) then
        return
    end
    local lines = set_on[value] or {}
    set_on[value] = lines
    for key in next, value do
        local name = column_name(key)
        if lines[name] == nil then
            lines[name] = last_line
        end
    end
end

local function note(value, line)
    if type(value) == "table" and made_on[value] == nil then
        made_on[value] = line
        return true
    end
    return false
end

local function note_list(list)
    local length = rawlen(list)
    for index = (listed_to[list] or 0) + 1, length do
        note(rawget(list, index), last_line)
    end
    listed_to[list] = length
end

-- The levels of the file's own functions, innermost first, the line that its main chunk runs, and whether the
-- innermost of them is a function that the file defines rather than its main chunk.
local function file_levels()
    local levels, main
    levels = {}
    for level = 3, math.huge do
        local info = debug.getinfo(level, "Sl")
        if not info then
            return levels, main, #levels > 0 and main ~= nil and debug.getinfo(levels[1], "S").what ~= "main"
        end
        if info.source == chunk_name then
            levels[#levels + 1] = level
            if info.what == "main" then
                main = info.currentline
            end
        end
    end
end

local function watch()
    local levels, now, in_helper = file_levels()
    now = now or last_line
    local seen, fresh = {}, {}
    for _, level in ipairs(levels) do
        for index = 1, math.huge do
            local name, value = debug.getlocal(level - 1, index)
            if not name then
                break
            end
            if note(value, now) then
                fresh[#fresh + 1] = value
            end
            if type(value) == "table" then
                seen[#seen + 1] = value
                note_list(value)
                note_cells(value)
            end
        end
    end
    if in_helper and cells_of_line[now] then
        for _, value in ipairs(fresh) do
            sources[value] = seen
        end
    end
    last_line = now
end

-- The line of each of a row's columns: that of the table that the row's helper copied it from, where there is one.
local function cell_lines(row)
    local lines = set_on[row] or {}
    local around = sources[row]
    if not around then
        return lines
    end
    local placed = {}
    for key, value in next, row do
        local name = column_name(key)
        placed[name] = lines[name]
        if lines[name] ~= nil and lines[name] == made_on[row] then
            for _, source in ipairs(around) do
                local from = source ~= row and set_on[source] or nil
                if from and from[name] and from[name] ~= lines[name] and rawequal(rawget(source, key), value) then
                    placed[name] = from[name]
                    break
                end
            end
        end
    end
    return placed
end

local source = io.read("a"):gsub("^\u{FEFF}", "")
local chunk, result = load(source, chunk_name, "t", environment)
local ran = false
if chunk then
    if with_lines then
        debug.sethook(watch, "l")
    end
    ran, result = pcall(chunk)
    debug.sethook()
end
if not ran then
    io.stderr:write(tostring(result))
    os.exit(1)
end
if not with_lines then
    io.write(encode(result, 1))
    os.exit(0)
end
-- What was made after the last line began, as the rows of a file of one line, was made on that line.
local lines, cells = {}, {}
if type(result) == "table" then
    note_list(result)
    for index, row in ipairs(result) do
        lines[index] = made_on[row] or 0
        -- A row that no line saw was made on the last line, and so were its columns.
        if set_on[row] == nil then
            note_cells(row)
        end
        cells[index] = cell_lines(row)
    end
end
io.write('{"rows":', encode(result, 1), ',"lines":', encode(lines, 1))
io.write(with_cells and ',"cells":' .. encode(cells, 1) or "", "}")
