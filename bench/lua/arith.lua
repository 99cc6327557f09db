-- 10^6 iterations of arithmetic and assignment; prints nanoseconds per iteration.
local n = 1000000
local t0 = os.clock()
local s = 0
local i = 0
while i < n do
  s = s + i * 2 - 1
  i = i + 1
end
local t1 = os.clock()
assert(s == 999998000000)
print(string.format("%.3f", (t1 - t0) * 1e9 / n))
