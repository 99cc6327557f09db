-- 10^6 reads and writes of a field of an object (a table with a metatable-free field).
local n = 1000000
local object = { Value = 0 }
local t0 = os.clock()
for i = 1, n do
  object.Value = object.Value + 1
end
local t1 = os.clock()
assert(object.Value == n)
print(string.format("%.3f", (t1 - t0) * 1e9 / n))
