local n = math.tointeger(tonumber(arg[1]))
local a, b, c, d, e = 0, 0, 0, 0, 0
for i = 1, n do
    local m = i % 15
    if m == 0 then
        a = a + 3
    elseif i % 5 == 0 then
        b = b + 2
    elseif i % 3 == 0 then
        c = c + 1
    else
        d = d + m
    end
    if i % 4 == 0 then
        e = e + 1
    elseif i % 4 == 1 then
        e = e + 3
    else
        e = e + 5
    end
end
print(a + b * 7 + c * 13 + d * 17 + e * 19)
