-- 1000 rounds of filling an array of 1000 numbers and summing it; prints nanoseconds per
-- element (one write and one read).
local n = 1000
local rounds = 1000
local a = {}
for j = 1, n do a[j] = 0 end
local t0 = os.clock()
local s = 0
for r = 1, rounds do
  for j = 1, n do
    a[j] = j - 1
  end
  s = 0
  for j = 1, n do
    s = s + a[j]
  end
end
local t1 = os.clock()
assert(s == n * (n - 1) / 2)
print(string.format("%.3f", (t1 - t0) * 1e9 / (n * rounds)))
