"""Every sound file the client can ask for, with what the request is about.

Two sources: the client's own code (literal paths, bare file names joined to
the button folder, and the keys handed to the screens' sound helpers) and
the shipped tables (a battle unit's death, entry, skill and victory sounds
by unit id, the hit sounds by hit-effect code, the battle music by the
instances' music numbers). A name is a path under the tree's root, as the
client passes it to the audio layer.
"""

from __future__ import annotations

import json
import re
from dataclasses import dataclass, field
from pathlib import Path

BUTTON_DIR = "res/common/sounds/effect/button/"
HERO_DIR = "res/common/sounds/effect/hero/"
HIT_DIR = "res/uitab/uiBattle/sounds/effect/hit/"
BATTLE_MUSIC_DIR = "res/uitab/uiBattle/sounds/bg/"

# The highest hit sound the battle screen loads before a battle whether or not
# a skill names it.
PRELOADED_HITS = 15

_FULL_PATH = re.compile(r'"(res/[A-Za-z0-9_./-]+\.mp3)"')
_BARE_FILE = re.compile(r'"([a-z][A-Za-z0-9_]*)\.mp3"')
# A constant that holds a sound key, or a call of a sound helper with literal
# keys (a choice between two keys included).
_KEY_CONSTANT = re.compile(r'\bk\w*Sound\w*\s*=\s*"([a-z][A-Za-z0-9_]*)"')
# A handler (onSoundEff) takes a code, not a key.
_SOUND_CALL = re.compile(r'\b(?!on[A-Z])(?:\w*[Ss]ound\w*|mineEffect)\(([^;{}]*?)\)')
_LITERAL = re.compile(r'"([a-z][A-Za-z0-9_]*)"')
# The audio service's own table of effect keys: a key found there names the
# table's file (already listed as a bare file name), not a file of its own.
_EFFECT_KEY = re.compile(r'\{"([A-Za-z0-9_]+)",\s*"[A-Za-z0-9_]+\.mp3"\}')


@dataclass(frozen=True)
class Unit:
    """What a battle unit's sounds are made from."""

    id: int
    kind: str  # "hero", "summon" or "monster"
    damage: int  # 1 physical, 2 spell, 3 holy (its normal attack's)
    ranged: bool  # its normal attack fires a projectile
    summoned: bool = False  # a skill calls it onto the field


@dataclass
class Named:
    """name -> (family, details) for every sound the game names."""

    sounds: dict[str, tuple[str, dict]] = field(default_factory=dict)
    sources: dict[str, str] = field(default_factory=dict)

    def add(self, name: str, family: str, source: str, **details) -> None:
        if name not in self.sounds:
            self.sounds[name] = (family, details)
            self.sources[name] = source


def _table(root: Path, name: str) -> list[dict]:
    data = json.loads((root / "res/props" / f"{name}.json").read_text(encoding="utf-8"))
    cols = [c["name"] for c in data["columns"]]
    return [dict(zip(cols, row)) for row in data["rows"]]


def _ints(value) -> list[int]:
    if isinstance(value, list):
        return [v for v in value if isinstance(v, int)]
    return [value] if isinstance(value, int) else []


def code_names(root: Path) -> dict[str, str]:
    """Sound paths found in the client's code -> the file that names it."""
    found: dict[str, str] = {}
    effect_keys: set[str] = set()
    texts = []
    for path in sorted((root / "src/app").rglob("*")):
        if path.suffix not in (".cpp", ".h"):
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        rel = str(path.relative_to(root))
        texts.append((rel, text))
        effect_keys.update(_EFFECT_KEY.findall(text))
    for rel, text in texts:
        for m in _FULL_PATH.findall(text):
            found.setdefault(m, rel)
        for m in _BARE_FILE.findall(text):
            found.setdefault(BUTTON_DIR + m + ".mp3", rel)
        keys = set(_KEY_CONSTANT.findall(text))
        for call in _SOUND_CALL.findall(text):
            keys.update(_LITERAL.findall(call))
        for key in keys:
            if key not in effect_keys:
                found.setdefault(BUTTON_DIR + key + ".mp3", rel)
    # The hero, hit and music folders are filled from the tables below; a
    # literal path there is a family member, not a file of its own.
    return {n: s for n, s in found.items() if not n.startswith((HERO_DIR, HIT_DIR, BATTLE_MUSIC_DIR))}


def units(root: Path) -> tuple[dict[int, Unit], list[dict]]:
    skills = _table(root, "skilldataprop")
    normal = {r["HeroID"]: r for r in skills if r["SkillIdx"] == 0}

    def unit(uid: int, kind: str) -> Unit:
        row = normal.get(uid, {})
        return Unit(uid, kind, int(row.get("PMType") or 1), bool(row.get("FlyType")))

    ids: set[int] = set()
    summoned: set[int] = set()
    ids.update(r["ID"] for r in _table(root, "heroprop"))
    for r in _table(root, "callerprop"):
        # A summon sounds by its model: some summons borrow a monster's.
        for uid in (r["ID"], r.get("ModelID")):
            if isinstance(uid, int) and uid > 0:
                summoned.add(uid)
    ids.update(summoned)
    ids.update(r["ModelID"] for r in _table(root, "monsterprop") if isinstance(r.get("ModelID"), int))
    ids.update(r["HeroID"] for r in skills)
    out = {}
    for uid in ids:
        if uid <= 0:
            continue
        kind = "hero" if uid < 1000 else "summon" if uid <= 10000 else "monster"
        u = unit(uid, kind)
        out[uid] = Unit(u.id, u.kind, u.damage, u.ranged, uid in summoned)
    return out, skills


def hero_sound(uid: int, suffix: str) -> str:
    return f"{HERO_DIR}{uid % 10}/{uid}{suffix}"


def hit_kinds(skills: list[dict]) -> dict[int, dict]:
    """Hit-effect code -> how the skills that carry it mostly strike."""
    tally: dict[int, dict[tuple[int, bool], int]] = {}
    for r in skills:
        code = r.get("HitEType")
        if not isinstance(code, int) or code < 0:
            continue
        key = (int(r.get("PMType") or 1), bool(r.get("FlyType")))
        tally.setdefault(code, {}).setdefault(key, 0)
        tally[code][key] += 1
    out = {}
    for code, counts in tally.items():
        (damage, ranged), _ = max(counts.items(), key=lambda kv: (kv[1], -kv[0][0], kv[0][1]))
        out[code] = {"damage": damage, "ranged": ranged, "skills": sum(counts.values())}
    return out


def named(root: Path) -> Named:
    out = Named()
    for name, src in sorted(code_names(root).items()):
        if name == "res/common/sounds/bg/mainCity_1.mp3":
            out.add(name, "music", src, scene="city")
        elif name.startswith(BUTTON_DIR):
            out.add(name, "ui", src, key=name[len(BUTTON_DIR):-4])
        else:
            out.add(name, "cue", src, key=name.rsplit("/", 1)[1][:-4])

    all_units, skills = units(root)
    for uid, u in sorted(all_units.items()):
        out.add(hero_sound(uid, "_die.mp3"), "die", "units", unit=u)
        if u.summoned:
            out.add(hero_sound(uid, "_into.mp3"), "into", "units", unit=u)
        if u.kind == "hero":
            # The line-up's victory voice sits in a folder named by the whole id.
            out.add(f"{HERO_DIR}{uid}/{uid}_win.mp3", "win", "units", unit=u)
    for r in sorted(skills, key=lambda r: (r["HeroID"], r["SkillIdx"])):
        idx = r["SkillIdx"]
        if not isinstance(idx, int) or idx < 0:
            continue
        u = all_units[r["HeroID"]]
        # The normal attack has no wind-up sound (UIBHero::preAttack skips it),
        # but its middle sounds when it has one and its release always does.
        phases = (1, 2, 3) if idx > 0 else ((2, 3) if (r.get("MidTime") or 0) > 0 else (3,))
        for phase in phases:
            out.add(hero_sound(u.id, f"_skill{idx}_{phase}.mp3"), "skill", "skilldataprop", unit=u, skill=idx,
                    phase=phase, damage=int(r.get("PMType") or 1), ranged=bool(r.get("FlyType")))

    kinds = hit_kinds(skills)
    # Code 0 is the engine taking a unit away (a summon's time is up); the
    # screen still asks for its sound.
    for code in sorted(set(range(0, PRELOADED_HITS + 1)) | set(kinds)):
        k = kinds.get(code, {"damage": 1, "ranged": False, "skills": 0})
        out.add(f"{HIT_DIR}hit_{code}.mp3", "hit", "skilldataprop", code=code, **k)

    music = {1}  # an instance without a music number plays 1
    for r in _table(root, "instanceprop"):
        music.update(m for m in _ints(r.get("Music")) if m > 0)
    for m in sorted(music):
        out.add(f"{BATTLE_MUSIC_DIR}{m}.mp3", "music", "instanceprop", scene=f"battle{m}")
    return out


if __name__ == "__main__":
    import sys

    here = Path(__file__).resolve().parents[3]
    n = named(here)
    for name, (family, _) in sorted(n.sounds.items()):
        print(f"{family}\t{name}\t{n.sources[name]}")
    print(f"{len(n.sounds)} sounds", file=sys.stderr)
