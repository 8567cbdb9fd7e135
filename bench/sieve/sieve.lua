local n = math.tointeger(tonumber(arg[1]))
local a = {}
for i = 0, n do a[i] = 0 end
local count, total = 0, 0
for i = 2, n do
    if a[i] == 0 then
        count = count + 1
        total = total + i
        for j = i * i, n, i do
            a[j] = 1
        end
    end
end
print(total + count)
