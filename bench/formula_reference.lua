-- Times formula texts of the shipped tables in the Lua interpreter running
-- this script (lua5.4 or luajit), for comparison with bench_props_formula.
-- A measuring aid run by hand (bench/formula_reference.sh); the product never
-- runs Lua.
--
-- Each text becomes a function of its named arguments, called in a loop that
-- walks the arguments as the C++ benchmark does: the first 1..90, each
-- further one its given value and one less on alternate calls, so that no
-- call repeats the previous one and nothing can be kept from one call to the
-- next. Every result is added into a sum checked after the timing. The same
-- loop calling nothing is timed too and subtracted. Reported: the median of
-- several runs, in nanoseconds per call.

local clock = os.clock

-- The formula language's functions, as the texts name them.
local env = {
  floor = math.floor,
  ceil = math.ceil,
  min = math.min,
  max = math.max,
  rand = function(n) if n < 1 then return 0 end return math.random(0, math.floor(n) - 1) end,
}

-- name, argument names, values of the arguments after the first, text.
local cases = {
  {"Proportional", {"L"}, {}, "return L * 160"},
  {"Affine", {"L"}, {}, "return 40 - L * 0.15"},
  {"OffsetAffine", {"L"}, {}, "return (L - 10) * 100 + 700"},
  {"GrowingSlope", {"L"}, {}, "return 275 + (40 + L / 2) * L * 3"},
  {"Quadratic", {"L"}, {}, "return L * L * 0.11 + L * 0.2 + 5"},
  {"Breakpoints", {"L"}, {},
   "if L < 60 then return L * 4 elseif L < 75 then return 240 + (L - 60) * 8 else return 360 + (L - 75) * 10 end"},
  {"CountSteps", {"L"}, {},
   "if L == 1 then return 20 elseif L <= 3 then return 50 elseif L <= 5 then return 100 elseif L <= 7 then " ..
   "return 200 elseif L <= 11 then return 400 else return 800 end"},
  {"Rounding", {"L"}, {}, "return floor(L / 10) * 50"},
  {"Clamp", {"L"}, {}, "return max(10, min(50, 21 + (L - 1)))"},
  {"Random", {"L"}, {}, "if L >= 4 then return 45 + rand(30) end return 25 + rand(20)"},
  {"LookupList", {"L"}, {},
   "local t = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100} return t[floor(L / 10) + 1] + L / 5"},
  {"BandPick", {"L"}, {},
   "local ids = {{101, 102}, {201, 202, 203}} if L < 45 then return ids[1][1] end return ids[2][3]"},
  {"Pair", {"L"}, {}, "return 1, floor(L * 10 / 100)"},
  {"TwoArguments", {"L", "O"}, {7}, "return L + O"},
  {"OneArgumentOfTwo", {"L", "O"}, {7}, "return L * 150"},
  {"SummonShare", {"level", "owner"}, {5200}, "return 100 + level * owner / 100"},
  {"HurtSum", {"A", "targetHP", "targetMaxHP", "targetIdx", "V", "V2", "R", "L", "S", "level"},
   {9000, 12000, 2, 350, 0, 0, 0, 0, 5}, "return A + V"},
  {"TargetPair", {"skillTargetX", "skillTargetY", "casterTargetX", "casterTargetY"}, {3, 4, 5},
   "return skillTargetX, skillTargetY"},
  {"CountAndScale", {"level"}, {}, "return 4, level * 100"},
  {"RoundedHours", {"seconds", "rank"}, {3}, "return 126 * floor(seconds / 3600 + 0.5)"},
  {"RankTerm", {"r"}, {}, "return (6 - r) * 5000 + 75000"},
  {"Knee", {"L"}, {}, "if L < 55 then return 0 else return 60 + 4 * (L - 55) end"},
  {"StarSteps", {"star"}, {},
   "if star <= 1 then return 60 elseif star <= 2 then return 96 elseif star <= 3 then return 132 elseif star <= 4 " ..
   "then return 180 elseif star <= 5 then return 240 elseif star <= 6 then return 300 elseif star <= 7 then return " ..
   "360 elseif star <= 8 then return 432 elseif star <= 9 then return 504 else return 600 end"},
  {"BossCeil", {"L"}, {},
   "if L <= 21 then return ceil((750 + 5 * (L - 1)) * 0.9) elseif L <= 89 then return ceil((850 + 10 * (L - 21)) * " ..
   "0.9) else return ceil(1540 * 0.9) end"},
  {"GridLookup", {"a", "b", "row", "column"}, {200, 2, 3},
   "local r = {26, 70, 112, 19, 53, 85, 13, 35, 56} return r[(row - 1) * 3 + column] + ceil(max(0, b - a) * column " ..
   "/ 100)"},
}

-- The language's `#` and `{...}` and `t[i]` are Lua's; the rest of a text
-- is Lua as it stands.
local function compile(args, text)
  local src = "local floor, ceil, min, max, rand = ... return function(" .. table.concat(args, ", ") .. ") " ..
              text .. " end"
  local chunk = assert((loadstring or load)(src))
  return chunk(env.floor, env.ceil, env.min, env.max, env.rand)
end

-- The loop is written out per argument count so that calls pass their
-- arguments the way a Lua caller would, without unpacking a table.
local function loop(f, n, fixed, count)
  local a, b, c = fixed[1] or 0.0, fixed[2] or 0.0, fixed[3] or 0.0
  local level, alternate = 1.0, 0.0
  local sum = 0
  local t0 = clock()
  if f == nil then
    for _ = 1, count do
      sum = sum + level
      if level >= 90 then level = 1.0 else level = level + 1 end
      alternate = 1 - alternate
    end
  elseif n <= 4 then
    for _ = 1, count do
      local v, w = f(level, a - alternate, b - alternate, c - alternate)
      sum = sum + v
      if w then sum = sum + w end
      if level >= 90 then level = 1.0 else level = level + 1 end
      alternate = 1 - alternate
    end
  else
    local d, e, g, h, i, j = fixed[4], fixed[5], fixed[6], fixed[7], fixed[8], fixed[9]
    for _ = 1, count do
      local v, w = f(level, a - alternate, b - alternate, c - alternate, d - alternate, e - alternate, g - alternate,
                     h - alternate, i - alternate, j - alternate)
      sum = sum + v
      if w then sum = sum + w end
      if level >= 90 then level = 1.0 else level = level + 1 end
      alternate = 1 - alternate
    end
  end
  local t1 = clock()
  if sum ~= sum then error("no value") end  -- keeps the work
  return (t1 - t0) * 1e9 / count
end

local function median(xs)
  table.sort(xs)
  return xs[math.floor(#xs / 2) + 1]
end

local count = tonumber(arg and arg[1]) or 20000000
local runs = tonumber(arg and arg[2]) or 5

local function timed(f, n, fixed)
  local xs = {}
  for r = 1, runs do xs[r] = loop(f, n, fixed, count) end
  return median(xs)
end

local empty = timed(nil, 0, {})
print(string.format("%-18s %8.2f ns  (the loop alone; subtracted below)", "LoopAlone", empty))
for _, c in ipairs(cases) do
  local f = compile(c[2], c[4])
  local t = timed(f, #c[2], c[3])
  print(string.format("%-18s %8.2f ns", c[1], t - empty))
end
