-- 10^6 calls of a script function that returns a value.
local n = 1000000
local function add(a, b)
  return a + b
end
local t0 = os.clock()
local s = 0
for i = 1, n do
  s = add(s, i)
end
local t1 = os.clock()
assert(s == n * (n + 1) / 2)
print(string.format("%.3f", (t1 - t0) * 1e9 / n))
