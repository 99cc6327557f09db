-- 10^5 appends of one character to a text; prints nanoseconds per append and the count. A Lua
-- string cannot change (t = t .. "x" copies the whole text each time), so the pieces go into a
-- table that is joined once, the language's own way of appending.
local n = 100000
local t0 = os.clock()
local parts = {}
for i = 1, n do
  parts[i] = "x"
end
local t = table.concat(parts)
local t1 = os.clock()
assert(#t == n)
print(string.format("%.3f %d", (t1 - t0) * 1e9 / n, n))
