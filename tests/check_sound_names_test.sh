#!/usr/bin/env bash
# The sound names' scan on small trees of its own: sounds named in the ways
# the client names them (a full path, a bare file name, a helper's key, a
# table's unit) are found and have designs; a key nobody designed makes the
# scan fail with a line naming the file and where it is named.
#   check_sound_names_test.sh SOUNDS_PY SOURCE_ROOT WORKDIR
set -euo pipefail
tool=$1
source=$2
work=$3
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

make_tree() {
  local root=$1
  mkdir -p "$root/src/app/uitab/bag" "$root/res/props"
  for t in skilldataprop heroprop callerprop monsterprop instanceprop; do
    cp "$source/res/props/$t.json" "$root/res/props/"
  done
  cat > "$root/src/app/uitab/bag/Bag.h" <<'CPP'
static constexpr const char* kOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
void f() { playSound("stone_open"); playButtonSound(ok ? "bag_sell.mp3" : "error_code"); onSoundEff(r.whole(p, "eff")); }
CPP
}

# 1. Every way of naming is found, and each has a design.
make_tree "$work/good"
out=$(python3 "$tool" --root "$work/good" names) || fail "names failed: $out"
for want in button/panel_1_open.mp3 button/stone_open.mp3 button/bag_sell.mp3 button/error_code.mp3 \
            hero/2/12_die.mp3 hero/2/12_skill1_3.mp3 hero/12/12_win.mp3 hero/2/1002_into.mp3 hit/hit_0.mp3 hit/hit_21.mp3 bg/2.mp3; do
  grep -q "$want" <<<"$out" || fail "$want was not found"
done
grep -q 'button/eff.mp3' <<<"$out" && fail "a handler's code was taken for a key"
out=$(python3 "$tool" --root "$work/good" undesigned 2>&1) || fail "a tree of designed sounds was refused: $out"

# 2. A key no design makes.
make_tree "$work/planted"
printf 'void g() { playSound("gong_strike"); }\n' >> "$work/planted/src/app/uitab/bag/Bag.h"
set +e
out=$(python3 "$tool" --root "$work/planted" undesigned 2>&1)
rc=$?
set -e
[ "$rc" -eq 1 ] || fail "an undesigned key gave exit $rc, not 1: $out"
grep -q 'no design makes res/common/sounds/effect/button/gong_strike.mp3 (named in src/app/uitab/bag/Bag.h)' <<<"$out" ||
  fail "the line naming the undesigned sound is missing: $out"
echo "check_sound_names_test: ok"
