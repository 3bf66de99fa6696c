"""Every movement the client asks of an armature, and the ones the shipped
armatures lack.

An armature plays a movement by name; a name it does not hold logs "has no
movement" and the figure or effect stands still. The names come from two
places, like the resource names (orvart.names):

- the code's literal plays: a `play`, `playAndHide`, `playNext` or `play2`
  whose movement is a string literal, a constant of the same file pair
  (X.cpp with X.h, and the headers of its folder it includes) or such a
  constant with a literal suffix
  (`std::string(kGlow) + "_1"`). It must be a movement of an armature the
  file pair names (any literal equal to a shipped armature's name, or the
  stem of a name built at run time, "act_" + id, standing for every
  armature of that stem beside them); a file
  pair that names none plays armatures made elsewhere, so there the
  movement must be one of some shipped armature;
- the names the battle and the screens build from table rows, each rule
  naming the code it follows (a figure's skill phases by its model's skill
  rows, the hit effects by hit kind, the projectiles by fly type, the
  caravans by grade).

Armatures are found by the name inside their .xml (the engine's registry is
by that name), so one name shipped in several folders (the battle's
"placeholder") answers with any of them."""
import glob
import json
import os
import re

from orvart.picture import ROOT, table
from orvart.source_scan import LITERAL, call_args, pair_sources, value

SRC = os.path.join(ROOT, "src", "app")
PLAYS = ("play", "playAndHide", "playNext", "play2")
# The argument places that name a movement: a play names its first; a
# play with a follower names the follower third (play2(a, n, b, m, ...)).
MOVEMENT_ARGS = {"play": (0,), "playAndHide": (0,), "playNext": (0, 2), "play2": (0, 2)}
CALL = re.compile(r'(?:->|\.)(%s)\(' % "|".join(PLAYS))
# bdef::ANI_x = "..." in the battle's defines: the base movements of a figure.
ANI = re.compile(r'\bANI_\w+\s*=\s*"([^"]+)"')


def shipped():
    """{armature name: set of movements} over every .xml under res/."""
    out = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "res", "**", "*.xml"), recursive=True)):
        try:
            with open(path, encoding="utf-8") as fh:
                data = json.load(fh)
        except (OSError, ValueError):
            continue
        if not isinstance(data, dict):
            continue
        for arm in data.get("armatures", []):
            if isinstance(arm, dict) and isinstance(arm.get("name"), str):
                moves = {m.get("name") for m in arm.get("movements", []) if isinstance(m, dict)}
                out.setdefault(arm["name"], set()).update(moves)
    return out


def literal_asks(arms, src=SRC):
    """[(armatures the file pair names, movement, where)] from the code's
    literal plays; an empty first set means any shipped armature."""
    out = []
    for stem, text, constants in pair_sources(src):
        literals = set(LITERAL.findall(text))
        named = {v for v in literals | set(constants.values()) if v in arms}
        # A name built at run time from a literal stem ("act_" + id) may be
        # any shipped armature of that stem, beside the ones named whole.
        stems = tuple(v for v in literals if len(v) > 1 and v.endswith("_"))
        if named and stems:
            named |= {a for a in arms if a.startswith(stems)}
        for m in CALL.finditer(text):
            args = call_args(text, m.end())
            for place in MOVEMENT_ARGS[m.group(1)]:
                if place >= len(args):
                    continue
                move = value(args[place], constants)
                if not move or "/" in move or "." in move:
                    continue
                out.append((frozenset(named), move, "%s (%s)" % (os.path.relpath(stem, src), m.group(1))))
    return out


def _ints(v):
    return v if isinstance(v, int) and not isinstance(v, bool) else None


def _figure_base_moves():
    with open(os.path.join(ROOT, "src", "app", "battle", "BDefine.h"), encoding="utf-8") as fh:
        return sorted(set(ANI.findall(fh.read())))


def _list_of(name):
    """A `constexpr std::array<int, N> name = {...}` of the battle's defines."""
    with open(os.path.join(ROOT, "src", "app", "uitab", "uiBattle", "BattleDefines.cpp"), encoding="utf-8") as fh:
        m = re.search(r"\b%s\s*=\s*\{([^}]*)\}" % name, fh.read())
    return {int(x) for x in re.findall(r"\d+", m.group(1))} if m else set()


def table_asks():
    """[(armature, movement, why)] the battle and the screens build from rows."""
    out = []
    base = _figure_base_moves()
    models = {r["ModelID"] for r in table("monsterprop") if _ints(r.get("ModelID"))}
    models |= {r["ModelID"] for r in table("callerprop") if _ints(r.get("ModelID"))}
    models |= {r["ID"] for r in table("heroprop") if _ints(r.get("ID"))}
    for mid in sorted(models):
        for move in base:
            out.append(("act_%d" % mid, move, "a unit's figure (UIBHero, UIBHView)"))
    two_stage = _list_of("kTwoStage")
    for r in table("skilldataprop"):
        mid, k = _ints(r.get("HeroID")), _ints(r.get("SkillIdx"))
        if mid is None or k is None or k < 0:
            continue
        arm = "act_%d" % mid
        why = "skill %d of model %d (BSkillView)" % (k, mid)
        phases = ["1", "3"]
        if (_ints(r.get("MidTime")) or 0) > 0:
            phases += ["2", "2_2"]
        for phase, col in (("4", "PExtEffectTime"), ("5", "MExtEffectTime"), ("6", "LExtEffectTime")):
            if (_ints(r.get(col)) or 0) > 0:
                phases.append(phase)
        for phase in phases:
            out.append((arm, "skill%d_%s" % (k, phase), why))
        het = _ints(r.get("HitEType"))
        if het and het > 0:
            out.append(("hit_%d" % het, "hit_%d" % het, "hit effect by hit kind (UIBHView::hitEffect)"))
        fly = _ints(r.get("FlyType"))
        if fly and fly > 0:
            name = "fly_%d" % fly
            for move in ((name + "_2", name + "_3") if fly in two_stage else (name,)):
                out.append((name, move, "projectile by fly type (UIBattleFlyItem)"))
    return out


def caravan_asks(arms, src=SRC):
    """The escort plays every caravan `ys_<grade>` by the one movement the
    client names (kCaravanMovement of models/escort/EscortViewProp.h)."""
    path = os.path.join(src, "models", "escort", "EscortViewProp.h")
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as fh:
        found = re.search(r'kCaravanMovement\s*=\s*"([^"\\]*)"', fh.read())
    if not found:
        raise SystemExit("movements: %s no longer names kCaravanMovement" % path)
    return [(a, found.group(1), "caravan by grade (EscortViewProp)") for a in sorted(arms) if re.fullmatch(r"ys_\d+", a)]


def missing(arms=None, src=SRC):
    """[(armature or '*', movement, why)] for every ask the shipped
    armatures do not answer."""
    arms = shipped() if arms is None else arms
    out = []
    asks = [(frozenset([a]), m, w) for a, m, w in table_asks() + caravan_asks(arms, src)] + literal_asks(arms, src)
    seen = set()
    for names, move, why in asks:
        present = [a for a in names if a in arms]
        if names and not present:
            continue      # an armature the tree does not ship: tools/art/names reports it
        pool = present or list(arms)
        if any(move in arms[a] for a in pool):
            continue
        label = "/".join(sorted(present)) if present else "*"
        key = (label, move)
        if key in seen:
            continue
        seen.add(key)
        out.append((label, move, why))
    return out


def check():
    """Prints every movement asked and not shipped; returns their number."""
    found = missing()
    for arm, move, why in found:
        print("movement  armature %s has no movement %s (%s)" % (arm, move, why))
    return len(found)
