"""A look per hero id and per summoned form: what tells one unit from
another at a glance.

A hero's look follows its table row: the palette family from its main
attribute (strength warm, intelligence cool, agility green), the glow from
its damage kind (physical steel, spell light), the weapon from its career
kind, the silhouette from its preferred row (front heavy helm, middle
plain, back hood or loose hair) and its sex, and an emblem. Within one
family the shades are spread so that no two heads read alike (see
_palettes)."""
import dataclasses
import math

from orvart import common
from orvart.picture import table

# The weapon word of each career kind (careerkindprop's Desc_CN: 剑 斧 锤 枪
# 匕 弓 书 杖 球, 10 the healer).
WEAPONS = {1: "sword", 2: "axe", 3: "hammer", 4: "spear", 5: "dagger", 6: "bow", 7: "book", 8: "staff",
           9: "orb", 10: "chalice"}
# Hue span of each main attribute's family, degrees.
FAMILIES = {1: (350, 50), 2: (205, 85), 3: (85, 80), 0: (0, 360)}


@dataclasses.dataclass(frozen=True)
class Look:
    id: int
    name: str
    career: int        # main attribute: 1 strength, 2 intelligence, 3 agility
    damage: int        # 1 physical, 2 spell
    weapon: str
    attack: str        # melee, ranged or magic
    row: int           # 1 front, 2 middle, 3 back
    sex: int
    main: str          # clothes and background
    dark: str
    light: str
    glow: str          # the damage kind's light
    skin: str
    hair: str
    hair_style: str
    emblem: str
    form: str = ""     # a summoned form's body; empty for a hero
    helm: str = ""     # the front row's helmet (orvart.heroes.HELMS)
    metal: tuple = ("#f4f7fb", common.STEEL, common.STEEL_DARK)  # its plate's metal, light to dark
    headwear: str = ""  # the back row's casters: "hood" or "hat"; empty for hair
    accent: str = ""   # the sash across a head's plate, a second colour of its own


def attack_kind(row, damage):
    if damage == 2:
        return "magic"
    return "ranged" if row == 3 else "melee"


def _lab(colour):
    """CIE Lab of a '#rrggbb' colour (D65), where distances follow the eye."""
    def lin(v):
        v /= 255.0
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(int(colour[i:i + 2], 16)) for i in (1, 3, 5))
    x, y, z = ((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505, 0.2126 * r + 0.7152 * g + 0.0722 * b,
               (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089)

    def f(t):
        return t ** (1 / 3.0) if t > 0.008856 else 7.787 * t + 16 / 116.0
    return 116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))


# The shades a hero's clothes and plate may take inside its family's hue
# span: lightness and saturation steps, so that two heroes of one family can
# differ in depth as well as in hue.
LIGHTS = (0.34, 0.42, 0.5, 0.58)
SATURATIONS = (0.5, 0.66, 0.8)
HUE_STEPS = 24
TRAIT_STEP = 60


def _traits(r):
    """What a head shows besides its colours: row (helmet, plain, hood),
    weapon and sex. Heroes alike in these need their colours farther apart."""
    return (_row(r), r["CareerKind"], r["Sex"], _damage(r))


def _palettes(rows):
    """{hero id: (main colour, hue)}: each hero in id order takes the shade of
    its family's span farthest from every hero placed before it (the Lab
    distance of the plates plus a step for each trait the two do not share),
    so that no two heads read alike, within a family or across."""
    placed, out = [], {}
    for r in rows:
        start, span = FAMILIES.get(r["CareerID"], FAMILIES[0])
        traits = _traits(r)
        best = None
        for i in range(HUE_STEPS):
            hue = start + span * (i + 0.5) / HUE_STEPS
            for light in LIGHTS:
                for sat in SATURATIONS:
                    colour = common.hsl(hue, sat, light)
                    lab = _lab(colour)
                    gap = min((math.dist(lab, q) + TRAIT_STEP * sum(a != b for a, b in zip(traits, t)) for q, t in placed),
                              default=1e9)
                    if best is None or gap > best[0] + 1e-9:
                        best = (gap, colour, hue, lab)
        placed.append((best[3], traits))
        out[r["ID"]] = (best[1], best[2])
    return out


HAIR = ["#2a1c14", "#6a3e1e", "#c89a4a", "#e8e0d0", "#8a2a1e", "#3a3a4a", "#e0c070", "#4a2a5a"]
STYLES_M = ["crop", "spikes", "swept", "bald_beard", "mohawk"]
STYLES_F = ["long", "bun", "bob", "ponytail", "braids"]


HELMS = ["plume", "horns", "crest", "crown", "visor"]
METALS = [("#f4f7fb", common.STEEL, common.STEEL_DARK), ("#fff3b0", "#e0b040", "#8a5a10"),
          ("#f6d0a8", "#b87a48", "#5a3418"), ("#a8aebc", "#555b6a", "#1e2230")]
HEADWEAR = ["hood", "hat"]


def _apart(rows, palettes, choices, eligible):
    """{hero id: choice}: each eligible hero in id order takes the choice
    (a tuple of features) farthest from the eligible heroes before it, by
    their plates' Lab distance plus a step for every feature that differs."""
    placed, out = [], {}
    for r in rows:
        if not eligible(r):
            continue
        lab = _lab(palettes[r["ID"]][0])
        best = None
        for choice in choices:
            gap = min((math.dist(lab, q) + 35 * sum(a != b for a, b in zip(choice, other)) for q, other in placed),
                      default=1e9)
            if best is None or gap > best[0] + 1e-9:
                best = (gap, choice)
        placed.append((lab, best[1]))
        out[r["ID"]] = best[1]
    return out


# A sash's hue from its hero's, and its lightness.
ACCENT_TURNS = (-120, -60, 60, 120, 180)
ACCENT_LIGHTS = (0.3, 0.5, 0.7)


def _accents(rows, palettes):
    """{hero id: sash colour}: each hero in id order takes the sash farthest
    from the heroes before it, plate and sash together, so that heroes whose
    plates are near still part by their sashes."""
    placed, out = [], {}
    for r in rows:
        main, hue = palettes[r["ID"]]
        lab, traits = _lab(main), _traits(r)
        best = None
        for turn in ACCENT_TURNS:
            for light in ACCENT_LIGHTS:
                colour = common.hsl(hue + turn, 0.6, light)
                sash = _lab(colour)
                gap = min((math.dist(lab, q) + math.dist(sash, a) + TRAIT_STEP * sum(x != y for x, y in zip(traits, t))
                           for q, a, t in placed), default=1e9)
                if best is None or gap > best[0] + 1e-9:
                    best = (gap, colour, sash)
        placed.append((lab, best[2], traits))
        out[r["ID"]] = best[1]
    return out


def _row(r):
    return r["PosType"] if r["PosType"] in (1, 2, 3) else 2


def _damage(r):
    return r["MPType"] if r["MPType"] in (1, 2) else 1


def hero_looks():
    rows = sorted(table("heroprop"), key=lambda r: r["ID"])
    palettes = _palettes(rows)
    # What sits on the head is spread like the palettes: the front row's
    # helmets by kind and metal, the back row's casters' hoods and hats.
    plate = _apart(rows, palettes, [(k, m) for k in HELMS for m in range(len(METALS))], lambda r: _row(r) == 1)
    wear = _apart(rows, palettes, [(w,) for w in HEADWEAR],
                  lambda r: _row(r) == 3 and _damage(r) == 2 and r["ID"] % 3 != 0)
    accents = _accents(rows, palettes)
    out = {}
    for r in rows:
        hid = r["ID"]
        main, hue = palettes[hid]
        damage = r["MPType"] if r["MPType"] in (1, 2) else 1
        row = r["PosType"] if r["PosType"] in (1, 2, 3) else 2
        sex = r["Sex"] if r["Sex"] in (1, 2) else 1
        glow = common.hsl(hue + 180, 0.9, 0.7) if damage == 2 else common.STEEL
        styles = STYLES_F if sex == 2 else STYLES_M
        out[hid] = Look(
            id=hid, name=r["Name_EN"], career=r["CareerID"], damage=damage,
            weapon=WEAPONS.get(r["CareerKind"], "sword"), attack=attack_kind(row, damage), row=row, sex=sex,
            main=main, dark=common.shade(main, 0.45), light=common.shade(main, 1.45), glow=glow,
            skin=common.SKINS[(hid * 5) % len(common.SKINS)], hair=HAIR[(hid * 3) % len(HAIR)],
            hair_style=styles[(hid * 7) % len(styles)], emblem=common.EMBLEMS[hid % len(common.EMBLEMS)],
            helm=plate[hid][0] if hid in plate else "", metal=METALS[plate[hid][1]] if hid in plate else METALS[0],
            headwear=wear[hid][0] if hid in wear else "", accent=accents[hid])
    return out


# The bodies of the summoned forms that have a model of their own; the
# others borrow a monster's model and are drawn with the monsters.
FORMS = {1002: "tower", 1003: "ballista", 1004: "totem", 1006: "familiar", 1007: "wisp", 1010: "hound",
         1013: "eye", 1015: "idol"}
FORM_HUES = {"tower": 30, "ballista": 25, "totem": 195, "familiar": 275, "wisp": 165, "hound": 35, "eye": 300,
             "idol": 110}


def form_looks():
    out = {}
    for r in table("callerprop"):
        fid = r["ID"]
        body = FORMS.get(fid)
        if body is None or r["ModelID"] != fid:
            continue
        hue = FORM_HUES[body]
        main = common.hsl(hue, 0.55, 0.45)
        damage = r["MPType"] if r["MPType"] in (1, 2) else 1
        out[fid] = Look(
            id=fid, name=r["Name_EN"], career=r["CareerID"], damage=damage, weapon="", attack=attack_kind(3, damage),
            row=3, sex=1, main=main, dark=common.shade(main, 0.45), light=common.shade(main, 1.45),
            glow=common.hsl(hue + 180, 0.9, 0.72) if damage == 2 else common.STEEL, skin=common.SKINS[0],
            hair=HAIR[0], hair_style="", emblem=common.EMBLEMS[fid % len(common.EMBLEMS)], form=body)
    return out
