"""The battle's projectiles (fly_<kind>) and hit effects (hit_<code>), drawn
by the family of the skills that use them.

A projectile's family comes from the skill rows that fire it
(skilldataprop): their damage kind (PMType: 1 physical, 2 spell, 3 holy),
their reach (FlyHurtType: one target, piercing across the field, a chain
from unit to unit, a wave to the caster's range), the owner's weapon (a
hero's or form's look: bow, daggers, spear, axe ...) and the element its
skill's English name calls for (the skill icons' words: flame, frost,
bolt, curse ...), and from how the battle flies it (BattleDefines: a beam
stretched from the caster, an arc, a shape that never turns). A kind no row
fires is drawn from its flight alone. Every projectile points along +x
(the battle turns and mirrors it) with its middle on the bone.

A hit effect's family is how the skills carrying its code mostly strike:
a physical blow at arm's length slashes, a physical shot pierces, a spell
bursts on a unit beside its caster and splashes from afar, a holy strike
radiates; a code no skill carries is a plain knock. The element colours
it. Codes differ further by their spikes' count and turn."""
import dataclasses
import math
import re
from collections import Counter

from orvart import common as c
from orvart.looks import form_looks, hero_looks
from orvart.picture import ROOT, table
from orvart.sheet import Sheet, lighter, scale
from orvart.skills import glyph_of

PHYSICAL, SPELL, HOLY = 1, 2, 3
# The element colours (the skill icons' glyph colours, made bolder for a
# small shape in motion); physical blows are steel and a warm white.
ELEMENT = {"flame": (255, 130, 40), "frost": (120, 220, 255), "bolt": (255, 230, 70), "heal": (110, 240, 120),
           "shield": (150, 200, 255), "arcane": (200, 130, 255), "curse": (170, 80, 220), "cry": (255, 90, 70),
           "arrow": (240, 230, 210), "summon": (110, 240, 210), "wind": (190, 245, 230), "slash": (235, 240, 250)}
SPELL_DEFAULT, HOLY_DEFAULT, PHYSICAL_DEFAULT = (140, 170, 255), (255, 235, 150), (235, 235, 240)
PIERCE, CHAIN, WAVE, SINGLE = "pierce", "chain", "wave", "single"
REACH = {0: SINGLE, 1: PIERCE, 2: WAVE, 3: CHAIN, 4: PIERCE, 5: CHAIN, 6: PIERCE}


@dataclasses.dataclass(frozen=True)
class Family:
    shape: str          # what is drawn
    rgb: tuple          # its colour
    damage: int


def _defines_list(name):
    with open(ROOT + "/src/app/uitab/uiBattle/BattleDefines.cpp", encoding="utf-8") as fh:
        m = re.search(r"\b%s\s*=\s*\{([^}]*)\}" % name, fh.read())
    return {int(x) for x in re.findall(r"\d+", m.group(1))} if m else set()


def _int(v, default=0):
    return v if isinstance(v, int) and not isinstance(v, bool) else default


def _rows():
    """The skill rows with what they are made of: damage, reach, weapon, element."""
    names = {(r["HeroID"], r["SkillIdx"]): r.get("Name_EN") or "" for r in table("skillprop")}
    looks = dict(hero_looks())
    looks.update(form_looks())
    out = []
    for r in table("skilldataprop"):
        owner, idx = _int(r.get("HeroID")), _int(r.get("SkillIdx"))
        look = looks.get(owner)
        damage = _int(r.get("PMType"), PHYSICAL)
        element, _ = glyph_of(names.get((owner, idx), ""))
        out.append(dict(fly=_int(r.get("FlyType")), hit=_int(r.get("HitEType")), damage=damage,
                        reach=REACH.get(_int(r.get("FlyHurtType")), SINGLE), ranged=bool(_int(r.get("FlyType"))),
                        weapon=look.weapon if look else "", form=look.form if look else "",
                        element=element, glow=look.glow if look and damage == SPELL else ""))
    return out


def _hexrgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


# The words a physical blow's colour may come from (a spell's element on a
# blade, "Chain Hex" on an arrow, is the skill's, not the blow's).
PHYSICAL_WORDS = {"slash", "arrow", "cry", "wind", "frost", "flame", "bolt"}


def _colour(rows, damage):
    words = PHYSICAL_WORDS if damage == PHYSICAL else set(ELEMENT)
    elements = Counter(r["element"] for r in rows if r["element"] in words)
    if elements:
        return ELEMENT[elements.most_common(1)[0][0]]
    glows = Counter(r["glow"] for r in rows if r["glow"])
    if glows:
        return _hexrgb(glows.most_common(1)[0][0])
    return {SPELL: SPELL_DEFAULT, HOLY: HOLY_DEFAULT}.get(damage, PHYSICAL_DEFAULT)


def _most(rows, key, default):
    counts = Counter(r[key] for r in rows)
    return counts.most_common(1)[0][0] if counts else default


def fly_families():
    """{fly kind 1 .. 74: Family}."""
    stretch, curve, still = _defines_list("kStretch"), _defines_list("kCurve"), _defines_list("kNoRotate")
    rows = _rows()
    out = {}
    for kind in range(1, 75):
        mine = [r for r in rows if r["fly"] == kind]
        # A kind no row fires: physical and spell by turns, from its flight.
        damage = _most(mine, "damage", PHYSICAL if kind % 2 else SPELL)
        reach = _most(mine, "reach", SINGLE)
        weapon = _most([r for r in mine if r["weapon"] or r["form"]], "weapon", "")
        form = _most([r for r in mine if r["form"]], "form", "")
        element = _most([r for r in mine if r["element"]], "element", "")
        rgb = _colour(mine, damage)
        if kind in stretch:
            shape = "chain" if damage == PHYSICAL else "lightning" if reach == CHAIN or element == "bolt" else "ray"
        elif kind in curve:
            shape = ("arrow" if weapon == "bow" else "rock") if damage == PHYSICAL else "fireball"
        elif kind in still:
            shape = {"dagger": "shuriken", "axe": "axe_spin"}.get(weapon, "pellet") if damage == PHYSICAL else \
                "star" if damage == HOLY else "orb"
        elif damage == PHYSICAL:
            if weapon == "bow" or form in ("tower", "ballista"):
                shape = "bolt" if reach == PIERCE or form == "ballista" else "arrow"
            else:
                shape = {"dagger": "knife", "spear": "javelin", "axe": "axe_spin", "hammer": "hammer",
                         "sword": "crescent"}.get(weapon, "crescent" if reach in (PIERCE, WAVE) else "pellet")
        elif damage == HOLY:
            shape = "lance"
        else:
            shape = {CHAIN: "lightning", PIERCE: "lance", WAVE: "crescent"}.get(reach, "comet")
            if element == "bolt" and shape == "comet":
                shape = "lightning"
        out[kind] = Family(shape, rgb, damage)
    return out


def hit_families(codes):
    """{hit code: Family} for the given codes."""
    rows = [r for r in _rows() if r["hit"] > 0]
    out = {}
    for code in codes:
        mine = [r for r in rows if r["hit"] == code]
        if not mine:
            out[code] = Family("knock", (225, 215, 190), PHYSICAL)
            continue
        (damage, ranged), _ = Counter((r["damage"], r["ranged"]) for r in mine).most_common(1)[0]
        shape = ("radiance" if damage == HOLY else
                 ("splash" if ranged else "burst") if damage == SPELL else ("pierce" if ranged else "slash"))
        rgb = _colour(mine, damage)
        if damage == PHYSICAL and rgb == PHYSICAL_DEFAULT:
            rgb = (255, 120, 90) if not ranged else (250, 225, 160)
        out[code] = Family(shape, rgb, damage)
    return out


# ---- projectiles ---------------------------------------------------------

def _a(rgb, a):
    return tuple(rgb[:3]) + (a,)


def _trail(s, x0, x1, cy, half, rgb):
    """A tapering streak from x0 (its faint end) to x1."""
    s.poly([(x0, cy), (x1, cy - half), (x1, cy + half)], s.gradient([(0, _a(rgb, 0)), (1, _a(rgb, 200))],
                                                                   x0, 0, x1, 0))


def projectile(fam, kind):
    """(width, height, svg) of one projectile, pointing along +x."""
    rgb, shape = fam.rgb, fam.shape
    ink = (30, 24, 34, 255)
    if shape in ("arrow", "bolt"):
        w, h = (64, 16) if shape == "bolt" else (56, 14)
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, w * 0.35, cy, 2.5, lighter(rgb, 20))
        shaft = (150, 110, 70) if shape == "arrow" else (110, 96, 84)
        s.rect(8, cy - 1.4, w - 12, cy + 1.4, 1, shaft, ink, 0.8)
        s.poly([(w - 1, cy), (w - 14, cy - 5.5), (w - 11, cy), (w - 14, cy + 5.5)], (215, 222, 232), ink, 1)
        for dx in (0, 5):
            s.poly([(8 + dx, cy), (2 + dx, cy - 5.5), (6 + dx, cy - 5.5), (12 + dx, cy)], _a(rgb, 255), ink, 0.7)
            s.poly([(8 + dx, cy), (2 + dx, cy + 5.5), (6 + dx, cy + 5.5), (12 + dx, cy)], scale(rgb, 0.8), ink, 0.7)
        return w, h, s.svg()
    if shape == "javelin":
        w, h = 66, 12
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, 26, cy, 3, rgb)
        s.rect(4, cy - 1.6, w - 14, cy + 1.6, 1.5, (140, 100, 60), ink, 0.8)
        s.poly([(w - 1, cy), (w - 18, cy - 5), (w - 16, cy), (w - 18, cy + 5)], (225, 230, 238), ink, 1)
        s.rect(w - 22, cy - 2.6, w - 17, cy + 2.6, 1, (200, 160, 70), ink, 0.7)
        return w, h, s.svg()
    if shape == "knife":
        w, h = 38, 14
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, 18, cy, 3, rgb)
        s.poly([(w - 1, cy), (18, cy - 4), (16, cy), (18, cy + 4)], (228, 234, 242), ink, 1)
        s.rect(8, cy - 2, 17, cy + 2, 1, (90, 60, 40), ink, 0.8)
        s.rect(15, cy - 4.5, 18, cy + 4.5, 1, (200, 170, 80), ink, 0.7)
        return w, h, s.svg()
    if shape == "shuriken":
        n = 28
        s = Sheet(n, n)
        s.glow(n / 2, n / 2, n / 2, _a(rgb, 120))
        s.star(n / 2, n / 2, n / 2 - 2, 4, (210, 218, 228), n=4, stroke=ink, width=1)
        s.circle(n / 2, n / 2, 2.5, (60, 60, 70))
        return n, n, s.svg()
    if shape == "axe_spin":
        n = 36
        s, m = Sheet(n, n), n / 2
        s.glow(m, m, m, _a(rgb, 90))
        for turn in (0, 180):
            t = math.radians(turn)
            ca, sa = math.cos(t), math.sin(t)

            def rot(x, y):
                return (m + x * ca - y * sa, m + x * sa + y * ca)
            s.poly([rot(3, -3), rot(15, -12), rot(17, 0), rot(15, 12), rot(3, 3)], (205, 212, 222), ink, 1)
        s.rect(m - 2, m - 14, m + 2, m + 14, 1.5, (120, 84, 50), ink, 0.8)
        return n, n, s.svg()
    if shape == "hammer":
        w, h = 40, 24
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, 18, cy, 6, rgb)
        s.rect(10, cy - 1.8, 28, cy + 1.8, 1, (120, 84, 50), ink, 0.8)
        s.rect(26, 2, w - 2, h - 2, 2.5, s.vgrad((200, 206, 216), (110, 116, 128), 2, h - 2), ink, 1.2)
        return w, h, s.svg()
    if shape == "pellet":
        w, h = 30, 16
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, 20, cy, 4, rgb)
        s.circle(w - 8, cy, 6, s.radial(w - 10, cy - 2, 7, [(0, (230, 225, 215)), (1, (120, 110, 100))]), ink, 1)
        return w, h, s.svg()
    if shape == "rock":
        n = 30
        s, m = Sheet(n, n), n / 2
        pts = [(m + 12 * math.cos(a) * (0.8 + 0.2 * ((i * 7 + kind) % 3) / 2), m + 12 * math.sin(a) * 0.9)
               for i, a in enumerate(math.radians(d) for d in range(0, 360, 45))]
        s.poly(pts, s.radial(m - 4, m - 4, 16, [(0, (170, 150, 125)), (1, (90, 76, 62))]), ink, 1.2)
        s.path("M%s %s l5 4 l-2 5" % (c.f(m - 4), c.f(m - 5)), None, (70, 58, 48), 1)
        return n, n, s.svg()
    if shape == "crescent":
        w, h = 30, 48
        s = Sheet(w, h)
        s.glow(w * 0.55, h / 2, h / 2, _a(rgb, 90))
        s.path("M6 2 Q36 24 6 46 Q24 24 6 2 Z", s.gradient([(0, _a(rgb, 60)), (1, _a(lighter(rgb, 60), 255))], 0, 0, w, 0),
               _a(lighter(rgb, 80), 255), 1)
        s.path("M10 8 Q28 24 10 40", None, (255, 255, 255, 200), 1.4)
        return w, h, s.svg()
    if shape in ("comet", "fireball"):
        w, h = (50, 24) if shape == "comet" else (44, 28)
        s, cy = Sheet(w, h), h / 2
        r = h / 2 - 3
        tail = w - r * 2 - 2
        s.poly([(0, cy), (tail + r, cy - r), (tail + r, cy + r)],
               s.gradient([(0, _a(rgb, 0)), (0.7, _a(rgb, 150)), (1, _a(rgb, 230))], 0, 0, tail + r, 0))
        s.glow(w - r - 2, cy, r + 2, _a(rgb, 200), 1.2)
        s.circle(w - r - 2, cy, r * 0.7, s.radial(w - r - 3, cy - 1, r * 0.7, [(0, (255, 255, 255)),
                                                                          (1, _a(lighter(rgb, 40), 255))]))
        return w, h, s.svg()
    if shape == "orb":
        n = 30
        s, m = Sheet(n, n), n / 2
        s.glow(m, m, m, _a(rgb, 190), 1.4)
        s.circle(m, m, 7, s.radial(m - 2, m - 2, 8, [(0, (255, 255, 255)), (1, _a(lighter(rgb, 30), 255))]))
        s.ellipse(m, m, 12, 4.5, None, _a(lighter(rgb, 70), 220), 1.2)
        return n, n, s.svg()
    if shape == "star":
        n = 32
        s, m = Sheet(n, n), n / 2
        s.glow(m, m, m, _a(rgb, 170), 1.4)
        s.star(m, m, 13, 4.5, _a(lighter(rgb, 40), 255), n=4, stroke=(255, 255, 255, 230), width=0.8)
        s.star(m, m, 8, 2.5, (255, 255, 255), n=4, turn=-45)
        return n, n, s.svg()
    if shape == "lance":
        w, h = 60, 14
        s, cy = Sheet(w, h), h / 2
        _trail(s, 0, 40, cy, 5, rgb)
        s.poly([(w - 1, cy), (22, cy - 3.5), (16, cy), (22, cy + 3.5)], _a(lighter(rgb, 50), 255),
               _a(lighter(rgb, 90), 255), 0.8)
        s.poly([(w - 4, cy), (26, cy - 1.2), (26, cy + 1.2)], (255, 255, 255))
        return w, h, s.svg()
    if shape == "lightning":
        w, h = (96, 24)
        s, cy = Sheet(w, h), h / 2
        pts = [(0, cy)]
        for i in range(1, 8):
            pts.append((i * w / 8, cy + (7 if (i + kind) % 2 else -7) * (0.6 + 0.4 * ((i * 5 + kind) % 3) / 2)))
        pts.append((w, cy))
        s.lines([pts], 6, _a(rgb, 110))
        s.lines([pts], 2.6, _a(lighter(rgb, 60), 255))
        s.lines([pts], 1, (255, 255, 255))
        return w, h, s.svg()
    if shape == "ray":
        w, h = 128, 24
        s, cy = Sheet(w, h), h / 2
        s.rect(0, cy - 9, w, cy + 9, 9, s.vgrad(_a(rgb, 0), _a(rgb, 0), 0, h))
        s.rect(0, cy - 9, w, cy + 9, 0, s.gradient([(0, _a(rgb, 0)), (0.5, _a(rgb, 150)), (1, _a(rgb, 0))],
                                                  0, cy - 9, 0, cy + 9))
        s.rect(0, cy - 3, w, cy + 3, 0, s.gradient([(0, _a(lighter(rgb, 80), 0)), (0.5, (255, 255, 255, 255)),
                                                   (1, _a(lighter(rgb, 80), 0))], 0, cy - 3, 0, cy + 3))
        return w, h, s.svg()
    # "chain": a harpoon's chain, stretched from the caster.
    w, h = 128, 16
    s, cy = Sheet(w, h), h / 2
    for x in range(0, w - 6, 11):
        s.ellipse(x + 6, cy, 6, 3.5 if (x // 11) % 2 else 2, None, (200, 204, 214), 1.8)
    s.poly([(w - 1, cy), (w - 12, cy - 6), (w - 9, cy), (w - 12, cy + 6)], (215, 222, 232), ink, 1)
    return w, h, s.svg()


# ---- hits ------------------------------------------------------------------

HIT = 72


def impact(fam, code):
    """(width, height, svg) of one hit effect, centred on the unit struck."""
    n, m, rgb = HIT, HIT / 2, fam.rgb
    s = Sheet(n, n)
    turn = (code * 37) % 90
    spikes = 6 + code % 4
    light = lighter(rgb, 70)
    if fam.shape == "slash":
        s.glow(m, m, m * 0.8, _a(rgb, 110))
        for k, (x0, y0, x1, y1, bend) in enumerate(((10, 58, 62, 12, -10), (14, 18, 60, 62, 8))):
            if k and code % 2 == 0:
                continue
            mx, my = (x0 + x1) / 2 + bend, (y0 + y1) / 2 + bend
            d = "M%s %s Q%s %s %s %s" % (c.f(x0), c.f(y0), c.f(mx), c.f(my), c.f(x1), c.f(y1))
            s.path(d, None, _a(rgb, 200), 7)
            s.path(d, None, (255, 255, 255, 255), 2.4)
        for i in range(4):
            a = math.radians(turn + i * 90 + 45)
            s.lines([[(m + 20 * math.cos(a), m + 20 * math.sin(a)), (m + 30 * math.cos(a), m + 30 * math.sin(a))]],
                    1.6, _a(light, 220))
    elif fam.shape == "pierce":
        s.glow(m, m, m * 0.6, _a(rgb, 140))
        s.star(m, m, 22, 4, _a(light, 240), n=spikes, turn=turn)
        s.star(m, m, 10, 3, (255, 255, 255), n=4, turn=turn + 45)
        for i in range(spikes):
            a = math.radians(turn + i * 360 / spikes + 180 / spikes)
            s.circle(m + 28 * math.cos(a), m + 28 * math.sin(a), 1.6, _a(light, 220))
    elif fam.shape == "burst":
        s.glow(m, m, m, _a(rgb, 170), 1.2)
        s.star(m, m, 30, 15, _a(rgb, 220), n=spikes + 2, turn=turn)
        s.star(m, m, 20, 10, _a(light, 255), n=spikes + 2, turn=turn + 180 / (spikes + 2))
        s.circle(m, m, 8, (255, 255, 255))
    elif fam.shape == "splash":
        # A shock ring with drops flung outwards.
        s.glow(m, m, m * 0.8, _a(rgb, 170), 1.3)
        s.ellipse(m, m, 18, 18, None, _a(light, 200), 5)
        s.ellipse(m, m, 18, 18, None, (255, 255, 255, 220), 1.5)
        for i in range(spikes):
            a = math.radians(turn + i * 360 / spikes)
            r0 = 22 + 5 * ((i * 3 + code) % 3) / 2
            ca, sa = math.cos(a), math.sin(a)
            s.poly([(m + (r0 + 10) * ca, m + (r0 + 10) * sa), (m + r0 * ca - 3 * sa, m + r0 * sa + 3 * ca),
                    (m + (r0 - 2) * ca, m + (r0 - 2) * sa), (m + r0 * ca + 3 * sa, m + r0 * sa - 3 * ca)],
                   _a(light, 240))
        s.circle(m, m, 6, (255, 255, 255, 230))
    elif fam.shape == "radiance":
        s.glow(m, m, m, _a(rgb, 180), 1.2)
        for i in range(8):
            a = math.radians(turn + i * 45)
            ln = 32 if i % 2 == 0 else 20
            s.lines([[(m, m), (m + ln * math.cos(a), m + ln * math.sin(a))]], 3 if i % 2 == 0 else 1.6,
                    _a(light, 230))
        s.star(m, m, 14, 4, (255, 255, 255), n=4, turn=turn)
        s.circle(m, m, 22, None, _a(light, 180), 1.5)
    else:   # "knock": a plain knock, dust and a small star
        s.glow(m, m, m * 0.7, _a(rgb, 120))
        s.star(m, m, 18, 8, _a(rgb, 230), n=spikes, turn=turn)
        s.star(m, m, 9, 4, (255, 255, 255), n=spikes, turn=turn + 20)
    return n, n, s.svg()
