local n = math.tointeger(tonumber(arg[1]))
local i, s = 0, 0
while i < n do
    i = i + 1
    s = s + i
end
print(s)
