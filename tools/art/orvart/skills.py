"""Skill icons (res/common/icons/skill/<hero id>_<skill index>.png), one per
skillprop row: the plate in the owner's colours (an active skill square, a
passive one round), the normal attack as the owner's weapon, every other
skill as the glyph of its element or effect, read from its English name."""
import re

from orvart import common as c
from orvart import heroes
from orvart.looks import WEAPONS, Look, form_looks, hero_looks
from orvart.picture import Picture, table

DIR = "res/common/icons/skill/"
INK = c.INK
S = 80

# Words of a skill's name -> its glyph and the glyph's colour; the first
# group that matches wins, so the specific elements come before the blows.
GLYPHS = [
    ("flame", "#ff8a2a", r"fire|flame|ember|inferno|pyre|burn|blaze|scorch|sun(?!rise)|magma|ash|lava"),
    ("frost", "#8ae8ff", r"frost|ice|icicle|winter|cold|snow|freez|glacier|chill|blizzard"),
    ("bolt", "#ffe84a", r"thunder|lightning|storm|shock|bolt|spark|static|tempest"),
    ("heal", "#6af07a", r"heal|mercy|life|mend|renew|bloom|grace|bless|prayer|dawn|sunrise|vigil|radiant|light|wellspring|compassion|sanctum"),
    ("shield", "#9ac8ff", r"ward|shield|aegis|guard|bulwark|frame|armou?r|iron|wall|hold|fortress|bastion|stone|barrier|scale|formation|bedrock|resolve|oath|undying"),
    ("arcane", "#c88aff", r"arcane|spell|codex|magic|star|astral|void|chrono|time|rune|dream|moon|mind|orb|bomb|affinity|elemental|secret|whisper|rite|word"),
    ("curse", "#b06ae0", r"poison|venom|plague|curse|hex|shadow|dark|soul|death|bone|doom|wraith|abyss|blood|night|cloak|haze|smoke|nightmare|dread|fel|guilt|sentence|chant|beguil"),
    ("cry", "#ff5a4a", r"howl|roar|cry|taunt|rally|rage|fury|frenz|war|berserk|banner|wrath|righteous|verdict|trance|intent|might"),
    ("arrow", "#f0ead8", r"arrow|volley|shot|sentry|snare|hunt|ricochet|barrage|quiver"),
    ("summon", "#7af0d0", r"totem|call|summon|familiar|grove|wisp|hound|lamb|spirit|beast|wolf|pounce|predator|eye|foresight|omen|revelation|dragon"),
    ("wind", "#c8f0e8", r"gust|wind|gale|whirl|cyclone|dash|swift|step"),
    ("slash", "#e8eef8", r"cut|slash|cleave|blade|edge|sweep|strike|blow|charge|throw|breach|smash|rend|sever|pierce|lance|thrust|sword|needle|riposte|reach|flurry|wave|slam|rockfall"),
]


def glyph_of(name):
    low = (name or "").lower()
    for kind, colour, words in GLYPHS:
        if re.search(words, low):
            return kind, colour
    return "", ""


def _glyph(kind, colour):
    if kind == "flame":
        return c.emblem("flame", 40, 42, 20, colour, INK, 1.8) + c.emblem("flame", 40, 48, 9, "#fff0a0", "none", 0)
    if kind == "frost":
        arms = "".join(c.group(c.shape("M40 18 L40 62 M34 24 L40 30 L46 24 M34 56 L40 50 L46 56", "none", INK, 6) +
                                c.shape("M40 18 L40 62 M34 24 L40 30 L46 24 M34 56 L40 50 L46 56", "none", colour, 3),
                                "rotate(%d 40 40)" % a) for a in (0, 60, 120))
        return arms
    if kind == "bolt":
        return c.shape(c.path([(46, 12), (24, 44), (38, 44), (32, 68), (56, 34), (42, 34)]), colour, INK, 2)
    if kind == "heal":
        return c.circle(40, 40, 24, colour, extra=' opacity="0.25"') + c.emblem("cross", 40, 40, 18, colour, INK, 2)
    if kind == "shield":
        return c.emblem("shield", 40, 40, 22, colour, INK, 2) + c.emblem("star", 40, 36, 8, "#ffffff", INK, 1)
    if kind == "arcane":
        return (c.circle(40, 40, 20, "none", colour, 2.5) +
                c.shape(c.path(c.star_points(40, 40, 20, 6, n=4)), colour, INK, 1.5) + c.circle(40, 40, 4, "#ffffff"))
    if kind == "curse":
        return (c.emblem("moon", 38, 40, 20, colour, INK, 2) + c.circle(50, 30, 3, INK) +
                c.shape("M26 60 Q40 52 54 60", "none", colour, 2))
    if kind == "cry":
        return "".join(c.shape("M%d 24 Q%d 40 %d 56" % (28 + 10 * k, 36 + 10 * k, 28 + 10 * k), "none", colour, 4,
                               ' stroke-linecap="round"') for k in range(3)) + c.circle(20, 40, 6, colour, INK, 1.5)
    if kind == "arrow":
        return (c.shape("M18 62 L58 22", "none", INK, 5) + c.shape("M18 62 L58 22", "none", colour, 2.5) +
                c.shape(c.path([(62, 18), (48, 22), (58, 32)]), c.STEEL, INK, 1.5) +
                c.shape(c.path([(18, 62), (16, 52), (22, 56), (28, 64), (24, 58)]), "#c03a3a", INK, 1))
    if kind == "summon":
        return (c.circle(40, 40, 22, "none", colour, 2, ' stroke-dasharray="4 3"') +
                c.emblem("eye", 40, 40, 13, colour, INK, 1.6))
    if kind == "wind":
        return "".join(c.shape("M16 %d Q40 %d 56 %d Q66 %d 60 %d" % (30 + 10 * k, 20 + 10 * k, 30 + 10 * k, 36 + 10 * k,
                                                                    42 + 10 * k), "none", colour, 3.5,
                               ' stroke-linecap="round"') for k in range(3))
    if kind == "slash":
        return (c.shape("M18 62 Q30 30 62 18", "none", INK, 7, ' stroke-linecap="round"') +
                c.shape("M18 62 Q30 30 62 18", "none", colour, 4, ' stroke-linecap="round"') +
                c.shape("M26 64 Q40 40 64 28", "none", colour, 2, ' stroke-linecap="round" opacity="0.6"'))
    return ""


def _monster_look(uid):
    hue = (uid * 47) % 360
    main = c.hsl(hue, 0.5, 0.4)
    return Look(id=uid, name="", career=0, damage=1, weapon=WEAPONS[uid % len(WEAPONS) + 1], attack="melee", row=2, sex=1, main=main,
                dark=c.shade(main, 0.45), light=c.shade(main, 1.45), glow=c.hsl(hue + 180, 0.9, 0.7), skin="#000000",
                hair="#000000", hair_style="", emblem=c.EMBLEMS[uid % len(c.EMBLEMS)])


def icon_svg(look, index, name, passive):
    defs = (c.radial("plate", [(0, look.light), (0.6, look.main), (1, look.dark)], 0.5, 0.35, 0.75) +
            c.linear("rim", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)]) + heroes.bust_defs(look, "") +
            c.shadow_filter("drop", 1, 2, 1.5, 0.6))
    if passive:
        plate = c.circle(40, 40, 37, "url(#plate)", "url(#rim)", 4) + c.circle(40, 40, 31, "none", INK, 1, ' opacity="0.5"')
    else:
        plate = c.rounded(3, 3, 74, 74, 12, "url(#plate)", "url(#rim)", 4)
    if index == 0:
        glyph = c.group(heroes.weapon(look.weapon or "sword", look), "translate(22 66) rotate(40) scale(1.0)")
    else:
        # A skill without a name (the monsters') still gets a glyph of its own.
        kind, colour = glyph_of(name) if name else GLYPHS[(look.id * 3 + index) % len(GLYPHS)][:2]
        glyph = _glyph(kind, colour) if kind else c.emblem(look.emblem, 40, 40, 20, look.glow, INK, 2)
    mark = ""
    if index > 0:   # the skill's slot as pips, so that two skills of one hero differ even by shape
        for k in range(min(index, 4)):
            mark += c.circle(40 + (k - (min(index, 4) - 1) / 2.0) * 8, 70, 2.6, c.GOLD_LIGHT, INK, 0.8)
    return c.document(S, S, plate + c.group(glyph, extra=' filter="url(#drop)"') + mark, defs)


def pictures():
    looks = dict(hero_looks())
    looks.update(form_looks())
    out = []
    seen = set()
    for r in table("skillprop"):
        hid, idx = r["HeroID"], r["SkillIdx"]
        if not isinstance(hid, int) or not isinstance(idx, int) or (hid, idx) in seen:
            continue
        seen.add((hid, idx))
        look = looks.get(hid) or _monster_look(hid)
        passive = isinstance(r.get("IsPassive"), int) and r["IsPassive"] > 0
        out.append(Picture(DIR + "%d_%d.png" % (hid, idx), S, S, icon_svg(look, idx, r.get("Name_EN"), passive)))
    return out
