"""The sound pipeline's commands: build, check and list (see README.md)."""

from __future__ import annotations

import argparse
import filecmp
import os
import shutil
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(HERE))

import designs  # noqa: E402
import names  # noqa: E402
import render  # noqa: E402


def _synthesised(named: names.Named) -> names.Named:
    """The named sounds without those a sound designer made by hand."""
    out = names.Named()
    for name, (family, details) in named.sounds.items():
        if name not in designs.HAND_MADE:
            out.sounds[name] = (family, details)
            out.sources[name] = named.sources[name]
    return out


def _hand_made_missing() -> int:
    absent = sorted(n for n in designs.HAND_MADE if not (ROOT / n).is_file())
    for name in absent:
        print(f"sound: {name} is marked hand-made but is not shipped", file=sys.stderr)
    return len(absent)


def _need_sox() -> None:
    if shutil.which("sox") is None:
        sys.exit("sound: sox is not installed (scripts/setup installs sox and libsox-fmt-mp3)")


def _summary(levels: dict[str, render.Level], root: Path) -> str:
    effects = [lv for name, lv in levels.items() if "/sounds/bg/" not in name]
    music = [lv for name, lv in levels.items() if "/sounds/bg/" in name]
    size = sum((root / name).stat().st_size for name in levels)
    lines = [f"{len(levels)} sounds, {size} bytes ({size / 1048576:.2f} MB)"]
    if effects:
        w = sorted(lv.rms_window_db for lv in effects)
        lines.append(f"effects: loudest 50 ms window {w[0]:.1f} to {w[-1]:.1f} dBFS (median {w[len(w) // 2]:.1f}), "
                     f"peaks at most {max(lv.peak_db for lv in effects):.1f} dBFS")
    if music:
        lines.append(f"music: RMS {min(lv.rms_db for lv in music):.1f} to {max(lv.rms_db for lv in music):.1f} dBFS, "
                     f"peaks at most {max(lv.peak_db for lv in music):.1f} dBFS")
    return "\n".join(lines)


def _report_missing(missing: list[str], named: names.Named) -> None:
    for name in missing:
        print(f"sound: no design makes {name} (named in {named.sources[name]})", file=sys.stderr)


def build(args) -> int:
    _need_sox()
    named = _synthesised(names.named(ROOT))
    out = Path(args.out).resolve() if args.out else ROOT
    levels, missing = render.render_all(named, out, args.jobs)
    print(_summary(levels, out))
    _report_missing(missing, named)
    return 1 if missing else 0


def check(args) -> int:
    """Re-renders into a temporary folder: fails when a shipped file differs
    or is missing, or when the game names a sound no design makes."""
    _need_sox()
    named = _synthesised(names.named(ROOT))
    failures = _hand_made_missing()
    with tempfile.TemporaryDirectory(prefix="orvane-sound-check-") as tmp:
        levels, missing = render.render_all(named, Path(tmp), args.jobs)
        failures += _report_twins(twins(named, Path(tmp)))
        for name in sorted(levels):
            shipped = ROOT / name
            if not shipped.is_file():
                print(f"sound: {name} is not shipped (tools/art/sound/build makes it)", file=sys.stderr)
                failures += 1
            elif not filecmp.cmp(shipped, Path(tmp) / name, shallow=False):
                print(f"sound: {name} differs from what its design renders", file=sys.stderr)
                failures += 1
    _report_missing(missing, named)
    failures += len(missing)
    # A file left behind by a renamed key would hide the rename's miss.
    every = names.named(ROOT).sounds
    for path in sorted((ROOT / "res").rglob("*.mp3")):
        rel = str(path.relative_to(ROOT))
        if rel not in every:
            print(f"sound: {rel} is shipped but nothing names it", file=sys.stderr)
            failures += 1
    if failures:
        print(f"sound: {failures} problem(s)", file=sys.stderr)
        return 1
    print(f"sound: all {len(levels)} named sounds are shipped and match their designs")
    return 0


# The families where every unit has a voice of its own: two units whose
# files are the same bytes sound alike to a player (one monster's fall heard
# for every monster). A skill's sounds follow the skill's design and may
# meet another unit's.
UNIT_FAMILIES = ("die", "into", "win")


def twins(named: names.Named, root: Path) -> list[list[str]]:
    """Groups of two or more units' sounds of one family and moment whose
    files under root are byte for byte the same."""
    groups: dict[tuple, list[str]] = {}
    for name, (family, details) in sorted(named.sounds.items()):
        path = root / name
        if family not in UNIT_FAMILIES or not path.is_file():
            continue
        moment = (family, details.get("skill"), details.get("phase"))
        groups.setdefault(moment + (path.read_bytes(),), []).append(name)
    return [g for g in groups.values() if len(g) > 1]


def _report_twins(groups: list[list[str]]) -> int:
    for g in groups:
        shown = ", ".join(g[:4]) + (f" and {len(g) - 4} more" if len(g) > 4 else "")
        print(f"sound: {len(g)} units share one sound: {shown}", file=sys.stderr)
    return len(groups)


def alike(args) -> int:
    """Fails (without rendering) when two units ship the same sound."""
    return 1 if _report_twins(twins(names.named(ROOT), ROOT)) else 0


def undesigned(args) -> int:
    """Fails (without rendering) when the game names a sound no design makes."""
    named = _synthesised(names.named(ROOT))
    missing = []
    for name, (family, details) in sorted(named.sounds.items()):
        try:
            render.design_for(name, family, details)
        except render.DesignMissing:
            missing.append(name)
    _report_missing(missing, named)
    return 1 if missing else 0


def list_names(args) -> int:
    named = names.named(ROOT)
    for name, (family, _) in sorted(named.sounds.items()):
        print(f"{family}\t{name}\t{named.sources[name]}")
    return 0


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    sub = parser.add_subparsers(dest="command", required=True)
    jobs = max(1, min(4, os.cpu_count() or 1))
    b = sub.add_parser("build", help="render every named sound into res/")
    b.add_argument("--out", help="render under this folder instead of the tree's root")
    b.add_argument("--jobs", type=int, default=jobs)
    b.set_defaults(run=build)
    c = sub.add_parser("check", help="fail when a shipped sound differs, is missing or has no design")
    c.add_argument("--jobs", type=int, default=jobs)
    c.set_defaults(run=check)
    u = sub.add_parser("undesigned", help="fail when a named sound has no design (renders nothing)")
    u.set_defaults(run=undesigned)
    a = sub.add_parser("alike", help="fail when two units ship the same sound (renders nothing)")
    a.set_defaults(run=alike)
    n = sub.add_parser("names", help="list every sound the game names, its family and where it is named")
    n.set_defaults(run=list_names)
    parser.add_argument("--root", help="the tree to read names from and ship into (the tree of this script)")
    args = parser.parse_args()
    if args.root:
        global ROOT
        ROOT = Path(args.root).resolve()
    return args.run(args)


if __name__ == "__main__":
    sys.exit(main())
