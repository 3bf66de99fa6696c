#!/usr/bin/env bash
# Times the benchmark's formula texts in Lua 5.4 and LuaJIT, as a yardstick
# for bench_props_formula (run by hand; not part of the build or CI). Pin it
# to one core as the C++ benchmark is pinned, e.g.
#   taskset -c 3 bench/formula_reference.sh [calls per run] [runs]
# An interpreter that is not installed is skipped.
set -euo pipefail
cd "$(dirname "$0")"
found=0
for lua in lua5.4 luajit; do
  if ! command -v "$lua" >/dev/null 2>&1; then
    echo "== $lua: not installed, skipped"
    continue
  fi
  found=1
  echo "== $lua"
  "$lua" formula_reference.lua "$@"
done
[ "$found" = 1 ] || echo "no Lua interpreter found: nothing measured"
