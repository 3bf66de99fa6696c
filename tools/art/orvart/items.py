"""Goods pictures (res/common/texture/head/goods/<id>.png), one for every id
the goods-picture lookup can give: equipment by slot, weapon kind and
material, gems by attribute and level, and the consumables, chests,
stones, emblems and scrolls by kind. The quality frame is drawn over them
by the client; the picture only carries a faint glow of its quality."""
import re

from orvart import common as c
from orvart import heroes
from orvart.looks import WEAPONS, Look
from orvart.picture import Picture, table

DIR = "res/common/texture/head/goods/"
INK = c.INK
S = 80
HERO_CHIP = (30001, 32000)
OTHER_CHIP = (32001, 38000)
# The materials of an equipment series, by its place in the slot's list
# (crude, twin, steel, black iron, command, flame, mithril, frost, ...).
METALS = ["#9a9490", "#b8bcc4", "#d8dee8", "#4a4e5a", "#f0c85a", "#ff7a3a", "#c8e0ff", "#8ae8ff", "#b070ff",
          "#70f0a0", "#ff5a8a", "#ffe890"]
# Gem colours by the attribute they add (gemprop AddAttrID).
GEM_HUES = {11: 0, 12: 25, 13: 130, 14: 45, 15: 210, 51: 285, 52: 320, 66: 175}


def picture_ids():
    """The ids uiBaseGoodsIcon::picturePathOf can put in a goods path,
    with the goods row that tells how to draw each."""
    goods = {r["ID"]: r for r in table("goodsprop")}
    show = {r["ID"]: r["ShowID"] for r in table("GetNormalGoodsShowID")}
    chips = {r["ChipID"]: r["DestID"] for r in table("chipcompprop")}
    ids = set()
    for gid in goods:
        if HERO_CHIP[0] <= gid <= HERO_CHIP[1]:
            continue
        if OTHER_CHIP[0] <= gid <= OTHER_CHIP[1]:
            ids.add(chips.get(gid, 0))
        else:
            ids.add(show.get(gid, gid))
    ids |= {r["ID"] for r in table("gemprop")}
    return {i: goods[i] for i in sorted(ids) if i in goods}


def _defs(quality, metal):
    q = c.QUALITY[max(0, min(len(c.QUALITY) - 1, quality))]
    return (c.radial("halo", [(0, q, 0.55), (0.7, q, 0.15), (1, q, 0)]) +
            c.linear("steel", [(0, "#ffffff"), (0.45, metal), (1, c.shade(metal, 0.45))], 0, 0, 1, 1) +
            c.linear("metal", [(0, c.shade(metal, 1.4)), (1, c.shade(metal, 0.5))]) +
            c.radial("aura", [(0, metal, 0.8), (1, metal, 0)]) +
            c.radial("orb", [(0, "#ffffff"), (0.5, metal), (1, c.shade(metal, 0.4))], 0.35, 0.35, 0.7) +
            c.shadow_filter("drop", 1, 2, 1.6, 0.6))


def _doc(quality, metal, body):
    back = c.circle(40, 40, 38, "url(#halo)")
    return c.document(S, S, back + c.group(body, extra=' filter="url(#drop)"'), _defs(quality, metal))


def _series(gid, per_slot):
    return METALS[per_slot.index(gid) % len(METALS)] if gid in per_slot else METALS[0]


def _weapon_item(kind, metal):
    look = Look(id=0, name="", career=1, damage=1, weapon=kind, attack="melee", row=2, sex=1, main=metal,
                dark=c.shade(metal, 0.45), light=c.shade(metal, 1.4), glow=metal, skin="#000000", hair="#000000",
                hair_style="", emblem="diamond")
    return c.group(heroes.weapon(kind, look), "translate(20 68) rotate(40) scale(1.2)")


def _ring(metal):
    return (c.circle(40, 46, 20, "none", INK, 9) + c.circle(40, 46, 20, "none", "url(#metal)", 6) +
            c.shape(c.path([(40, 12), (50, 22), (40, 32), (30, 22)]), "url(#orb)", INK, 1.5))


def _armour(metal):
    return (c.shape("M22 20 L34 14 Q40 20 46 14 L58 20 L64 34 L56 38 L56 66 Q40 72 24 66 L24 38 L16 34 Z",
                    "url(#steel)", INK, 2) +
            c.shape("M40 22 L40 66 M26 44 Q40 50 54 44", "none", c.shade(metal, 0.5), 1.5) +
            c.emblem("shield", 40, 32, 5, c.GOLD, INK, 1))


def _gem(attr, level):
    hue = GEM_HUES.get(attr, (attr * 47) % 360)
    fill = c.hsl(hue, 0.85, 0.55)
    tier = (level - 1) // 3       # three cuts: round, square, star
    if tier == 0:
        body = c.ellipse(40, 38, 20, 18, "url(#orb)", INK, 2) + c.ellipse(34, 32, 6, 4, "#ffffff", extra=' opacity="0.7"')
    elif tier == 1:
        pts = [(40, 14), (62, 36), (40, 60), (18, 36)]
        body = (c.shape(c.path(pts), "url(#orb)", INK, 2) +
                c.shape(c.path([(40, 14), (48, 36), (40, 60), (32, 36)]), "#ffffff", "none", 0, ' opacity="0.25"'))
    else:
        body = (c.shape(c.path(c.star_points(40, 38, 26, 17, n=6, turn=-90)), "url(#orb)", INK, 2) +
                c.shape(c.path(c.star_points(40, 38, 12, 8, n=6, turn=-90)), "#ffffff", "none", 0, ' opacity="0.35"'))
    pips = ""
    n = (level - 1) % 3 + 1
    for k in range(n):
        x = 40 + (k - (n - 1) / 2.0) * 10
        pips += c.shape(c.path([(x, 64), (x + 4, 68), (x, 72), (x - 4, 68)]), c.GOLD, INK, 1)
    return body + pips, fill


def _roman(name):
    m = re.search(r"\b([IVX]+)$", name or "")
    if not m:
        return 1
    vals = {"I": 1, "V": 5, "X": 10}
    s, total = m.group(1), 0
    for i, ch in enumerate(s):
        v = vals[ch]
        total += -v if i + 1 < len(s) and vals[s[i + 1]] > v else v
    return max(1, total)


def _book(metal):
    return (c.rounded(18, 14, 44, 54, 4, c.shade(metal, 0.6), INK, 2) + c.rounded(22, 16, 38, 48, 3, "url(#metal)", INK, 1.2) +
            c.shape(c.path([(41, 24), (52, 38), (45, 38), (45, 52), (37, 52), (37, 38), (30, 38)]), c.GOLD_LIGHT, INK, 1.2))


def _pouch():
    return (c.shape("M24 34 Q14 66 40 68 Q66 66 56 34 Z", "#a8703a", INK, 2) + c.rounded(28, 26, 24, 8, 3, "#7a4a20", INK, 1.5) +
            c.circle(54, 60, 8, "url(#metal)", INK, 1.4) + c.circle(44, 64, 8, "url(#metal)", INK, 1.4))


def _flask(metal):
    return (c.rounded(34, 12, 12, 14, 2, c.WOOD, INK, 1.5) +
            c.shape("M34 24 L46 24 L46 32 Q62 40 60 56 Q58 70 40 70 Q22 70 20 56 Q18 40 34 32 Z", "#dfefff", INK, 2,
                    ' fill-opacity="0.6"') +
            c.shape("M22 52 Q40 46 58 52 Q58 68 40 68 Q22 68 22 52 Z", "url(#metal)", "none", 0) +
            c.ellipse(30, 42, 3, 6, "#ffffff", extra=' opacity="0.6"'))


def _medal(metal):
    return (c.shape(c.path([(28, 10), (38, 10), (44, 34), (34, 34)]), "#c03a3a", INK, 1.4) +
            c.shape(c.path([(52, 10), (42, 10), (36, 34), (46, 34)]), "#3a5ac0", INK, 1.4) +
            c.circle(40, 50, 18, "url(#metal)", INK, 2) + c.star(40, 50, 10, c.GOLD_LIGHT, INK, 1.2))


def _chest(metal):
    return (c.rounded(14, 34, 52, 32, 3, c.WOOD, INK, 2) + c.shape("M14 36 Q14 18 40 18 Q66 18 66 36 Z", c.shade(c.WOOD, 1.2), INK, 2) +
            c.rounded(36, 16, 8, 50, 1, "url(#metal)", INK, 1.2) + c.rounded(34, 34, 12, 12, 2, "url(#metal)", INK, 1.4) +
            c.circle(40, 40, 2, INK))


def _envelope():
    return (c.rounded(18, 12, 44, 58, 4, "#d82a2a", INK, 2) + c.shape("M18 28 Q40 42 62 28", "none", "#8a1010", 2) +
            c.circle(40, 36, 7, c.GOLD, INK, 1.4))


def _ticket(metal):
    return (c.shape("M12 26 L68 26 L68 36 Q62 40 68 44 L68 54 L12 54 L12 44 Q18 40 12 36 Z", "url(#metal)", INK, 2) +
            c.shape("M28 28 L28 52", "none", INK, 1, ' stroke-dasharray="2 2"') + c.star(48, 40, 8, c.GOLD_LIGHT, INK, 1))


def _emblem_badge(kind, metal):
    return (c.emblem("shield", 40, 40, 26, "url(#metal)", INK, 2) + c.emblem(kind, 40, 38, 11, c.GOLD_LIGHT, INK, 1.2))


def _stone(metal):
    return (c.shape(c.path([(22, 30), (36, 16), (58, 22), (64, 46), (50, 66), (26, 62), (16, 46)]), "#6a6a78", INK, 2) +
            c.shape(c.path([(36, 16), (42, 36), (64, 46)], close=False), "none", "#8a8a98", 1.5) +
            c.circle(40, 42, 10, "url(#aura)") + c.shape("M34 36 L46 36 L40 50 Z", metal, INK, 1.2))


def _scroll(seal, inner=""):
    """A recipe scroll; inner is the picture of what it makes, drawn small
    on the paper so that two scrolls differ as their items do."""
    paper = c.rounded(20, 20, 40, 40, 2, "#efe0b8", INK, 2)
    if inner:
        paper += c.group(inner, "translate(24 22) scale(0.42)")
    else:
        paper += "".join(c.shape("M26 %d L54 %d" % (y, y), "none", "#a08a60", 1.5) for y in (30, 36, 42))
    return (paper + c.rounded(14, 14, 52, 9, 4, c.WOOD, INK, 1.8) + c.rounded(14, 57, 52, 9, 4, c.WOOD, INK, 1.8) +
            c.circle(52, 54, 5, seal, INK, 1.2))


def _rune(metal):
    return (c.shape(c.path(c.star_points(40, 40, 27, 24, n=3, turn=-90)), "#4a4458", INK, 2) +
            c.circle(40, 40, 16, "url(#aura)") + c.emblem("eye", 40, 40, 10, metal, INK, 1.2))


def _map():
    return (c.shape(c.path([(12, 20), (30, 14), (50, 20), (68, 14), (68, 62), (50, 68), (30, 62), (12, 68)]), "#e8d6a8", INK, 2) +
            c.shape("M22 56 Q34 40 44 46 T60 26", "none", "#c03a3a", 1.6, ' stroke-dasharray="3 2"') +
            c.shape("M56 22 L64 30 M64 22 L56 30", "none", "#c03a3a", 2))


def _equipment(gid, slots):
    sub, fits, per_slot = slots[gid]
    metal = _series(gid, per_slot)
    if sub == 1:
        return metal, _ring(metal)
    if sub == 3:
        return metal, _armour(metal)
    return metal, _weapon_item(WEAPONS.get(fits, "sword"), metal)


def _draw(gid, row, slots, gems, makes):
    kind = row["GoodsKind"]
    quality = row["Color"] if isinstance(row["Color"], int) else 0
    name = row.get("Name_EN") or ""
    metal = METALS[(gid * 7) % len(METALS)]
    if kind == 1 and gid in slots:
        metal, body = _equipment(gid, slots)
        return _doc(quality, metal, body)
    if kind == 11:
        made = makes.get(name[:-len(" Scroll")] if name.endswith(" Scroll") else "")
        inner = _equipment(made, slots)[1] if made in slots else ""
        return _doc(quality, metal, _scroll(c.QUALITY[quality % 6], inner))
    if kind == 2 or gid in gems:
        attr, level = gems.get(gid, (0, _roman(name)))
        body, fill = _gem(attr, level)
        return _doc(quality, fill, body)
    draw = {3: lambda: _book(c.QUALITY[quality % 6]), 4: _pouch, 5: lambda: _flask("#5ad06a"),
            6: lambda: _medal(metal), 8: lambda: _ticket(c.GOLD), 10: lambda: _stone(c.QUALITY[quality % 6]),
            16: lambda: _rune(c.QUALITY[quality % 6])}
    if kind == 7:
        body = _envelope() if "Packet" in name else (_ticket(c.QUALITY[quality % 6]) if "Voucher" in name else _chest(c.GOLD))
    elif kind == 9:
        body = _emblem_badge(c.EMBLEMS[(gid // 5) % len(c.EMBLEMS)], c.QUALITY[quality % 6])
    elif kind == 99:
        body = _map() if "Map" in name else _medal(c.GOLD)
    else:
        body = draw.get(kind, lambda: _chest(c.GOLD))()
    return _doc(quality, metal, body)


def pictures():
    slots = {}
    by_slot = {}
    for r in table("equipprop"):
        by_slot.setdefault(r["SubKind"], []).append(r["ID"])
    for r in table("equipprop"):
        fits = str(r.get("FitHeroCareerKind") or "0").split(",")[0]
        slots[r["ID"]] = (r["SubKind"], int(fits) if fits.isdigit() else 0, by_slot[r["SubKind"]])
    gems = {}
    gem_rows = sorted(table("gemprop"), key=lambda r: r["ID"])
    for r in gem_rows:
        same = [g["ID"] for g in gem_rows if g["AddAttrID"] == r["AddAttrID"]]
        gems[r["ID"]] = (r["AddAttrID"], same.index(r["ID"]) + 1)
    # A scroll is named after the equipment it makes ("<name> Scroll").
    makes = {r["Name_EN"]: r["ID"] for r in table("goodsprop") if r["GoodsKind"] == 1}
    out = []
    for gid, row in picture_ids().items():
        svg = _draw(gid, row, slots, gems, makes)
        out.append(Picture(DIR + "%d.png" % gid, S, S, svg))
        # Goods::getIconPath names the same picture as a .jpg (and so does the
        # tower's secret reward for 65001): flattened on the icon slot's dark.
        out.append(Picture(DIR + "%d.jpg" % gid, S, S, svg, matte="#2a2436"))
    return out
