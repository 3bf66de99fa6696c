"""A look per hero id and per summoned form: what tells one unit from
another at a glance.

A hero's look follows its table row: the palette family from its main
attribute (strength warm, intelligence cool, agility green), the glow from
its damage kind (physical steel, spell light), the weapon from its career
kind, the silhouette from its preferred row (front heavy helm, middle
plain, back hood or loose hair) and its sex, and an emblem. Within one
family the hues are spread by the golden angle so that neighbours differ."""
import dataclasses

from orvart import common
from orvart.picture import table

# The weapon word of each career kind (careerkindprop's Desc_CN: 剑 斧 锤 枪
# 匕 弓 书 杖 球, 10 the healer).
WEAPONS = {1: "sword", 2: "axe", 3: "hammer", 4: "spear", 5: "dagger", 6: "bow", 7: "book", 8: "staff",
           9: "orb", 10: "chalice"}
# Hue span of each main attribute's family, degrees.
FAMILIES = {1: (350, 50), 2: (205, 85), 3: (85, 80), 0: (0, 360)}
GOLDEN = 0.6180339887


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


def attack_kind(row, damage):
    if damage == 2:
        return "magic"
    return "ranged" if row == 3 else "melee"


def _palette(career, k, count):
    start, span = FAMILIES.get(career, FAMILIES[0])
    t = (k * GOLDEN) % 1.0 if count > 1 else 0.5
    hue = start + span * t
    light = 0.42 + 0.12 * ((k * 3) % 3) / 2
    return common.hsl(hue, 0.62, light), hue


HAIR = ["#2a1c14", "#6a3e1e", "#c89a4a", "#e8e0d0", "#8a2a1e", "#3a3a4a", "#e0c070", "#4a2a5a"]
STYLES_M = ["crop", "spikes", "swept", "bald_beard", "mohawk"]
STYLES_F = ["long", "bun", "bob", "ponytail", "braids"]


def hero_looks():
    rows = sorted(table("heroprop"), key=lambda r: r["ID"])
    by_career = {}
    for r in rows:
        by_career.setdefault(r["CareerID"], []).append(r["ID"])
    out = {}
    for r in rows:
        hid = r["ID"]
        family = by_career[r["CareerID"]]
        k = family.index(hid)
        main, hue = _palette(r["CareerID"], k, len(family))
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
            hair_style=styles[(hid * 7) % len(styles)], emblem=common.EMBLEMS[hid % len(common.EMBLEMS)])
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
