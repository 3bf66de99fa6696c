#!/usr/bin/env bash
# scripts/check-layers on small trees of its own: a tree that keeps the order
# passes; an include of a higher layer, and a file that no layer holds, fail
# with a line naming the file.
#   check_layers_test.sh SCRIPT WORKDIR
set -euo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

make_tree() {
  local root=$1
  mkdir -p "$root/app/common" "$root/app/models" "$root/app/uitab/common" "$root/app/uitab/bag"
  printf '#pragma once\n' > "$root/app/common/Helpers.h"
  printf '#include "app/common/Helpers.h"\n' > "$root/app/models/Bag.cpp"
  printf '#include "app/models/Bag.h"\n#include "app/common/Helpers.h"\n' > "$root/app/uitab/common/Icon.cpp"
  printf '#include "app/uitab/common/Icon.h"\n' > "$root/app/uitab/bag/BagScreen.cpp"
}

# 1. A tree that keeps the order.
make_tree "$work/good"
out=$("$script" "$work/good") || fail "a tree in order was refused: $out"

# 2. A model that reaches into the kit, planted behind a comment line.
make_tree "$work/planted"
printf '// the bag shows its icon itself\n  #  include "app/uitab/common/Icon.h"\n' >> "$work/planted/app/models/Bag.cpp"
set +e
out=$("$script" "$work/planted")
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a planted include gave exit $rc, not 1: $out"
grep -q 'app/models/Bag.cpp:3: the models layer may not include app/uitab/common/Icon.h (ui)' <<<"$out" ||
  fail "the violation line is missing: $out"

# 3. A screen family may not be reached from the kit either.
make_tree "$work/kit"
printf '#include "app/uitab/bag/BagScreen.h"\n' >> "$work/kit/app/uitab/common/Icon.cpp"
set +e
out=$("$script" "$work/kit")
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "a kit file including a screen gave exit $rc: $out"

# 4. A folder that no layer holds.
make_tree "$work/unplaced"
mkdir -p "$work/unplaced/app/newthing"
printf '\n' > "$work/unplaced/app/newthing/Thing.cpp"
set +e
out=$("$script" "$work/unplaced")
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "an unplaced file gave exit $rc: $out"
grep -q 'app/newthing/Thing.cpp: in no layer' <<<"$out" || fail "the unplaced file is not named: $out"

echo "check-layers refuses what it must and passes the rest"
