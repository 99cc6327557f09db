-- The twins of the workloads of bench/workloads/*.script: lua5.4 workloads.lua NAME runs one,
-- prints its result (a number with ten significant digits, a text as it is) and then the
-- nanoseconds it took. The form's objects are tables with the same starting fields.

local function obj(left, top)
  return { Left = left, Top = top, Width = 120, Height = 32 }
end
local R = {}
for k = 1, 6 do R[k] = obj(10 * k, 5 * k) end
local Main = obj(0, 0)
local S = obj(300, 200)

local function SetProperty(o, name, v) o[name] = v; return true end
local function GetProperty(o, name) return o[name] end

local W = {}

function W.PropsChildren()
  local R1, R2, R3, R4 = R[1], R[2], R[3], R[4]
  local s = 0
  for i = 0, 19999 do
    R1.Left = R2.Top * 2 + i % 7
    R2.Top = R3.Left % 50 + 1
    R3.Left = R4.Width + R1.Left % 13
    R4.Width = (R1.Left + R2.Top) % 100 + 10
    s = s + R1.Left + R2.Top + R3.Left + R4.Width
  end
  return s
end

-- The labels stand where the groups stand: the same work.
W.PropsLabels = W.PropsChildren
-- So do the grid, the trend graph and the charts.
W.PropsPanels = W.PropsChildren

function W.PropsSiblings()
  local parent = { R5 = R[5], R6 = R[6] }
  local s = 0
  for i = 0, 19999 do
    parent.R5.Left = parent.R6.Top + i % 9
    parent.R6.Top = parent.R5.Left % 40 + 2
    s = s + parent.R5.Left + parent.R6.Top
  end
  return s
end

function W.ByNameChild()
  local R5, R6 = R[5], R[6]
  local s, v = 0, 0
  for i = 0, 19999 do
    SetProperty(R5, "Left", i % 50)
    v = GetProperty(R5, "Left")
    SetProperty(R6, "Top", v + 1)
    v = GetProperty(R6, "Top")
    s = s + v
  end
  return s
end

W.ByNameLabels = W.ByNameChild
W.ByNamePanels = W.ByNameChild

function W.ByNameThis()
  local s, v = 0, 0
  for i = 0, 19999 do
    SetProperty(S, "Width", i % 30 + 5)
    v = GetProperty(S, "Width")
    s = s + v
  end
  return s
end

function W.SwitchTexts()
  local states = { "idle", "run", "stop", "fault", "wait" }
  local s = 0
  for i = 0, 99999 do
    local st = states[i % 5 + 1]
    if st == "idle" then s = s + 1
    elseif st == "run" then s = s + 3
    elseif st == "stop" then s = s + 5
    elseif st == "fault" then s = s + 7
    else s = s + 11 end
  end
  return s
end

function W.SwitchNumbers()
  local s = 0
  for i = 0, 99999 do
    local x = i % 6
    if x == 0 then s = s + 1
    elseif x == 1 then s = s + 2
    elseif x == 2 then s = s * 1
    elseif x == 3 then s = s + 4
    elseif x == 4 then s = s - 1
    else s = s + 6 end
  end
  return s
end

function W.SwitchState()
  local s = 0
  local state = 0
  for i = 0, 99999 do
    if state == 0 then s = s + 2; state = 1
    elseif state == 1 then s = s + 3; s = s * 1; state = state + 1
    elseif state == 2 then s = s * 1; state = state + 1
    elseif state == 3 then s = s - 1; state = 4
    elseif state == 4 then s = s + 5; state = 9
    else s = s + 1; state = 0 end
  end
  return s
end

function W.TextMid()
  local text = "PUMP-0042;VALVE-17;FAN-3;HEATER-880;"
  local s = 0
  for i = 0, 19999 do
    local k = i % 30
    local part = string.sub(text, k + 1, k + 5)
    local at = string.find(text, string.sub(text, k + 1, k + 2), 1, true)
    s = s + #part + (at and at - 1 or -1)
  end
  return s
end

function W.TextCase()
  local names = { "  pump", " valve", "   fan", "heater" }
  local s, last = 0, ""
  for i = 0, 19999 do
    local t = string.upper((string.gsub(names[i % 4 + 1], "^%s+", "")))
    last = string.sub(t, 1, 3) .. string.sub(t, -2)
    s = s + #last
  end
  return last .. string.format("%d", s)
end

function W.TimeAdd()
  local t0 = os.time({ year = 2026, month = 3, day = 1, hour = 0, min = 0, sec = 0 })
  local s = 0
  for i = 0, 19999 do
    local d = os.date("!*t", t0 + i * 97)
    s = s + d.hour + d.min
  end
  return s
end

function W.TimeDiff()
  local t0 = os.time({ year = 2026, month = 1, day = 1, hour = 8, min = 0, sec = 0 })
  local s = 0
  for i = 1, 20000 do
    local t1 = os.time({ year = 2026, month = 1 + i % 12, day = 1 + i % 28, hour = i % 24, min = i % 60, sec = 0 })
    s = s + os.difftime(t1, t0) / 3600
  end
  return string.format("%.3f", s)
end

local function grid(n)
  local m = {}
  for i = 0, n - 1 do m[i] = {} end
  return m
end

function W.Grid()
  local m = grid(40)
  local s = 0
  for r = 0, 9 do
    for i = 0, 39 do
      local row = m[i]
      for j = 0, 39 do row[j] = i * j + r end
    end
    for p = 0, 39 do
      for q = 0, 39 do s = s + m[p][q] end
    end
  end
  return s
end

function W.MatMul()
  local a, b, c = grid(20), grid(20), grid(20)
  for i = 0, 19 do
    for j = 0, 19 do a[i][j] = i + j; b[i][j] = i - j end
  end
  local s = 0
  for r = 0, 4 do
    for p = 0, 19 do
      for q = 0, 19 do
        local acc = 0
        for k = 0, 19 do acc = acc + a[p][k] * b[k][q] end
        c[p][q] = acc + r
      end
    end
    s = s + c[r][19 - r]
  end
  return s
end

function W.Stats()
  local a = {}
  for i = 0, 999 do a[i] = (i * 37) % 101 end
  local mean, v = 0, 0
  for r = 0, 19 do
    local sum = 0
    for j = 0, 999 do sum = sum + a[j] end
    mean = sum / 1000
    local sq = 0
    for k = 0, 999 do local d = a[k] - mean; sq = sq + d * d end
    v = sq / 1000
  end
  return string.format("%.4f/%.4f", mean, v)
end

function W.MinMax()
  local a = {}
  for i = 0, 999 do a[i] = (i * 53) % 997 end
  local total = 0
  for r = 0, 19 do
    local lo, hi, c = a[0], a[0], 0
    for j = 0, 999 do
      local x = a[j]
      if x < lo then lo = x end
      if x > hi then hi = x end
      if x > 500 + r then c = c + 1 end
    end
    total = total + lo + hi + c
  end
  return total
end

function W.BubbleNumbers()
  local a = {}
  for i = 0, 199 do a[i] = (i * 7919) % 211 end
  for p = 0, 198 do
    for q = 0, 198 - p do
      if a[q] > a[q + 1] then a[q], a[q + 1] = a[q + 1], a[q] end
    end
  end
  return a[0] + a[100] * 1000 + a[199] * 1000000
end

function W.BubbleTexts()
  local a = {}
  for i = 0, 99 do a[i] = "T" .. string.format("%d", (i * 37) % 101) end
  for p = 0, 98 do
    for q = 0, 98 - p do
      if a[q] > a[q + 1] then a[q], a[q + 1] = a[q + 1], a[q] end
    end
  end
  return a[0] .. a[50] .. a[99]
end

local function Mix4(a, b, c, d) return a * 2 + b - c + d % 3 end
function W.Calls4()
  local s = 0
  for i = 0, 49999 do s = Mix4(s % 1000, i, i % 7, i % 11) end
  return s
end

local function Clamp(v, lo, hi)
  if v < lo then return lo end
  if v > hi then return hi end
  return v
end
local function Scale(x, k) return Clamp(x * k, 0, 500) end
function W.CallChain()
  local s = 0
  for i = 0, 49999 do s = s + Scale(i % 100, 7) end
  return s
end

local function SumTo(k, acc)
  if k <= 0 then return acc end
  return SumTo(k - 1, acc + k * k)
end
function W.Recurse()
  local total = 0
  for r = 0, 1999 do total = total + SumTo(50, r) end
  return total
end

function W.FibStack()
  local st = {}
  local total = 0
  for r = 0, 2 do
    st[0] = 20
    local sp, f = 1, 0
    while sp > 0 do
      sp = sp - 1
      local n = st[sp]
      if n < 2 then f = f + n
      else st[sp] = n - 1; st[sp + 1] = n - 2; sp = sp + 2 end
    end
    total = total + f
  end
  return total
end

function W.FibLoop()
  local total = 0
  for r = 0, 1999 do
    local a, b = 0, 1
    for k = 0, 49 do local t = a + b; a = b; b = t % 1000000 end
    total = total + b
  end
  return total
end

function W.IfChain()
  local s = 0
  for i = 0, 99999 do
    local x = i % 10
    if x == 0 then s = s + 1
    elseif x == 1 then s = s + 2
    elseif x < 4 then s = s + 3
    elseif x < 7 then s = s + 5
    else s = s + 7 end
  end
  return s
end

function W.IfTexts()
  local modes = { "auto", "manual", "off" }
  local s = 0
  for i = 0, 49999 do
    local m = modes[i % 3 + 1]
    local level = i % 100
    if m == "auto" and level > 50 then s = s + 1
    elseif m == "auto" then s = s + 2
    elseif m == "manual" or level < 10 then s = s + 4
    else s = s + 8 end
  end
  return s
end

function W.NumFormat()
  local s, t = 0, ""
  for i = 0, 19999 do t = string.format("%.2f", i / 7); s = s + #t end
  return t .. "|" .. string.format("%d", s)
end

function W.NumWidth()
  local s, t = 0, ""
  for i = 0, 19999 do
    t = string.format("%9.1f", i * 1.5)
    s = s + #t + (string.find(t, ".", 1, true) - 1)
  end
  return t .. "|" .. string.format("%d", s)
end

function W.TextJoin()
  local t = ""
  for r = 0, 19 do
    t = ""
    for i = 0, 999 do t = t .. string.format("%d", i % 10) .. "," end
  end
  return #t
end

function W.TextLines()
  local names = { "flow", "level", "temp" }
  local total, line = 0, ""
  for i = 0, 19999 do
    line = names[i % 3 + 1] .. "=" .. string.format("%d", i % 1000) .. ";"
    total = total + #line
  end
  return line .. string.format("%d", total)
end

function W.ArithIf()
  local s = 0
  for i = 0, 199999 do
    if i % 3 == 0 then s = s + i else s = s - 1 end
  end
  return s
end

function W.ArithMax()
  local s, m = 0, 0
  for i = 0, 199999 do
    local v = (i * 31) % 1000
    if v > m then m = v end
    s = s + v
  end
  return s + m
end

local function Sq(x) return x * x end
function W.ArithCall()
  local s = 0
  for i = 0, 99999 do s = s + Sq(i % 100) end
  return s
end

local function Lerp(a, b, t) return a + (b - a) * t end
function W.ArithLerp()
  local s = 0
  for i = 0, 99999 do s = s + Lerp(2, 12, (i % 10) / 10) end
  return s
end

function W.OwnProps()
  local this = Main
  local s = 0
  for i = 0, 19999 do
    this.Width = this.Width % 500 + 1
    this.Height = this.Width % 300 + 20
    s = s + this.Height
  end
  return s
end

function W.OwnPropsChild()
  local this = S
  local s = 0
  for i = 0, 19999 do
    this.Left = this.Left % 100 + 2
    this.Top = this.Left + 1
    s = s + this.Top
  end
  return s
end

function W.Arith()
  local i, s = 0, 0
  while i < 1000000 do s = s + i * 2 - 1; i = i + 1 end
  return s
end

function W.ArithOneIf()
  local i, s = 0, 0
  while i < 1000000 do
    if i > 500000 then s = s + i * 2 else s = s - 1 end
    i = i + 1
  end
  return s
end

local function Twice(x) return x * 2 end
function W.ArithOneCall()
  local i, s = 0, 0
  while i < 1000000 do s = s + Twice(i) - 1; i = i + 1 end
  return s
end

function W.Property()
  local this = S
  this.Left = 0
  for i = 0, 99999 do this.Left = this.Left + 1 end
  return this.Left
end

function W.Calls()
  local s = 0
  for i = 1, 1000000 do s = Sq(i % 3) + s end
  return s
end

function W.Strings()
  local t = ""
  for i = 1, 1000000 do t = "item" .. string.format("%d", i) .. ";" end
  return t
end

function W.Append()
  local t = ""
  for i = 1, 100000 do t = t .. "x" end
  return #t
end

function W.Arrays()
  local a = {}
  local s = 0
  for r = 0, 999 do
    for j = 0, 999 do a[j] = j end
    s = 0
    for k = 0, 999 do s = s + a[k] end
  end
  return s
end

local work = W[arg[1]]
if not work then
  io.stderr:write("no workload " .. tostring(arg[1]) .. "\n")
  os.exit(2)
end
local t0 = os.clock()
local result = work()
local t1 = os.clock()
if type(result) == "number" then
  print(string.format("%.10g", result))
else
  print(result)
end
print(string.format("%.0f", (t1 - t0) * 1e9))
