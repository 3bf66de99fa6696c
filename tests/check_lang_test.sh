#!/usr/bin/env bash
# scripts/check-lang on small trees of its own: texts in both languages
# pass; a table entry without its English text, and a Chinese text of the
# login road's code that the tables lack, fail with a line naming them.
#   check_lang_test.sh SCRIPT WORKDIR
set -euo pipefail
script=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "FAIL: $*" >&2; exit 1; }

make_tree() {
  local root=$1
  mkdir -p "$root/res/lang" "$root/src/app/uitab/login" "$root/src/app/network" "$root/src/app/common"
  printf '{\n "好": {"en": "Good"},\n "坏": {"cn": "坏的", "en": "Bad"}\n}\n' > "$root/res/lang/a.json"
  printf 'auto t = getLangTxt("好");\nlogError("日志不必翻译");\n' > "$root/src/app/uitab/login/Panel.cpp"
  : > "$root/src/app/network/Reconnect.cpp"
  : > "$root/src/app/network/CliPrompt.cpp"
  : > "$root/src/app/common/MyUpdate.cpp"
}

make_tree "$work/good"
"$script" "$work/good" >/dev/null || fail "a tree with every text in both languages was refused"

make_tree "$work/one"
printf '{\n "好": {"cn": "好"}\n}\n' > "$work/one/res/lang/a.json"
if out=$("$script" "$work/one"); then fail "an entry without English passed"; fi
grep -q '"好" has no English text' <<<"$out" || fail "the refusal does not name the entry: $out"

make_tree "$work/code"
printf 'auto t = getLangTxt("没有译文");\n' >> "$work/code/src/app/uitab/login/Panel.cpp"
if out=$("$script" "$work/code"); then fail "a Chinese text missing from the tables passed"; fi
grep -q 'Panel.cpp:3: "没有译文"' <<<"$out" || fail "the refusal does not name the text: $out"
echo "check-lang: all cases behave"
