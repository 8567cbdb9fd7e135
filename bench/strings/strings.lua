local n = math.tointeger(tonumber(arg[1]))
local total = 0
local s = ""
for i = 1, n do
    s = s .. "ab" .. i .. ";"
    if #s > 300 then
        local p = string.find(s, "7;", 1, true) or 0
        local t = (string.gsub(s, "ab", "x"))
        total = (total * 31 + p * 7 + #t) % 1000000007
        s = string.sub(s, 151, 1150)
    end
end
total = (total * 31 + #s) % 1000000007
print(total)
