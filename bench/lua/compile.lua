-- Compiling about 1 MB of handler functions (the same shape as the script benchmark's); prints
-- nanoseconds per handler and, after a blank, the handler count.
local parts = {}
local size = 0
local k = 0
while size < 1000000 do
  local f = string.format(
    "function OnEvent%d(a, b)\n  local x = a + b * 2\n  if x > 10 then\n    x = x - 1\n  end\n" ..
    "  for i = 0, 3 do\n    x = x + i\n  end\n  return x\nend\n", k)
  parts[#parts + 1] = f
  size = size + #f
  k = k + 1
end
local source = table.concat(parts)
local rounds = 10
local t0 = os.clock()
for r = 1, rounds do
  assert(load(source))
end
local t1 = os.clock()
print(string.format("%.3f %d", (t1 - t0) * 1e9 / (rounds * k), k))
