"""Monsters' heads: res/common/icons/monster/<model>.png (the unit icon of a
model id of 10000 and above) and res/common/texture/head/actor/<model>.png
(the battle head), and the icons of the summoned forms that borrow a
monster's model (res/common/icons/hero/<form id>.png).

A monster's look follows its model's first monsterprop row: a creature body
when its name names one (wolf, slime, grub, drake, skeleton, elemental,
cart ...), otherwise a bust in the hero style with a monster's skin (green,
ash, ember, violet or frost-blue) and the weapon of its main attribute."""
import re

from orvart import common as c
from orvart import heroes
from orvart.looks import HAIR, STYLES_M, attack_kind
from orvart.looks import Look
from orvart.picture import Picture, table

CREATURES = [
    ("beast", r"wolf|werewolf|boar|hound|ripper|beast"),
    ("blob", r"slime|ooze|toad"),
    ("grub", r"grub|worm"),
    ("drake", r"drake|dragon|tyrant|behemoth"),
    ("skull", r"bone|skeleton|necro|lich"),
    ("wisp", r"elemental|shade|spirit|wisp"),
    ("cart", r"cart"),
    ("idol", r"giant|golem|sentinel"),
]
MONSTER_SKINS = ["#8fc46a", "#b0a8a0", "#d8805a", "#a88ad0", "#8ab8d8", "#c8b070"]
WEAPON_BY_CAREER = {1: "axe", 2: "staff", 3: "spear"}
FIRST_MONSTER_MODEL = 10000


def _body(name):
    low = (name or "").lower()
    for body, words in CREATURES:
        if re.search(words, low):
            return body
    return ""


def monster_looks():
    first = {}
    for r in table("monsterprop"):
        if isinstance(r["ModelID"], int) and r["ModelID"] >= FIRST_MONSTER_MODEL:
            first.setdefault(r["ModelID"], r)
    out = {}
    for mid in sorted(first):
        r = first[mid]
        career = r["CareerID"] if r["CareerID"] in (1, 2, 3) else 1
        damage = r["MPType"] if r["MPType"] in (1, 2) else 1
        hue = (mid * 67) % 360
        main = c.hsl(hue, 0.45, 0.36)
        name = r.get("Name_EN") or ""
        weapon = "bow" if re.search(r"archer|hunter|javelin", name.lower()) else WEAPON_BY_CAREER[career]
        if "blade" in name.lower() or "sword" in name.lower():
            weapon = "sword"
        if "hammer" in name.lower() or "fist" in name.lower():
            weapon = "hammer"
        row = 1 if career == 1 and damage == 1 else (3 if damage == 2 else 2)
        out[mid] = Look(
            id=mid, name=name, career=career, damage=damage, weapon=weapon, attack=attack_kind(row, damage), row=row,
            sex=1, main=main, dark=c.shade(main, 0.45), light=c.shade(main, 1.45),
            glow=c.hsl(hue + 180, 0.9, 0.65) if damage == 2 else "#ff5a3a", skin=MONSTER_SKINS[mid % len(MONSTER_SKINS)],
            hair=HAIR[mid % len(HAIR)], hair_style=STYLES_M[mid % len(STYLES_M)],
            emblem=c.EMBLEMS[mid % len(c.EMBLEMS)], form=_body(name))
    return out


def pictures():
    looks = monster_looks()
    out = []
    for mid, look in looks.items():
        out.append(Picture("res/common/icons/monster/%d.png" % mid, 120, 120, heroes.head_svg(look)))
        out.append(Picture(heroes.ACTOR_DIR + "%d.png" % mid, 100, 100, heroes.head_svg(look, 100)))
    # A summoned form that borrows a monster's model shows that monster.
    for r in table("callerprop"):
        fid, model = r["ID"], r["ModelID"]
        if fid != model and model in looks and fid < FIRST_MONSTER_MODEL:
            out.append(Picture(heroes.ICON_DIR + "%d.png" % fid, 120, 120, heroes.head_svg(looks[model])))
    return out
