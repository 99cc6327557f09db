-- 10^6 short strings built from a text and a number.
local n = 1000000
local t0 = os.clock()
local t = ""
for i = 1, n do
  t = "item" .. i .. ";"
end
local t1 = os.clock()
assert(t == "item1000000;")
print(string.format("%.3f", (t1 - t0) * 1e9 / n))
