local n = math.tointeger(tonumber(arg[1]))
local out = assert(io.open("lines.txt", "w"))
for i = 1, n do
    out:write(i .. "," .. (i * 7 % 1000) .. ",item" .. i .. "\n")
end
out:close()
local total = 0
for line in io.lines("lines.txt") do
    local a, b, c = string.match(line, "^([^,]*),([^,]*),([^,]*)$")
    total = (total + math.tointeger(tonumber(a)) * 3 + math.tointeger(tonumber(b)) + #c) % 1000000007
end
print(total)
