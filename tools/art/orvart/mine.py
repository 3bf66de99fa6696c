"""The underground mines: the cavern behind the screen (drawn at half size
and shown doubled) and the two mine backdrops, the title plates, the page
dots of every kind, the energy bolt and its plate, the arrows, the record,
invitation and rules buttons, the slot stone, flags and board marks, the
chest with its rays, the choice and invitation emblems, the empty member
place, and the row strips and green tick the screens share. Dark rock,
lantern light and ore. The armatures are orvart/mine_fx.py's."""
import math

from orvart import common as c
from orvart.picture import Picture

MINE = "res/uitab/uiMine/textures/"
ROCK, ROCK_DARK, ROCK_LIGHT = "#2e282c", "#161218", "#544a4a"
LANTERN = "#ffc45c"
MINE_GOLD, MINE_GOLD_DARK = "#f6c640", "#a8701a"
STONE, STONE_DARK = "#60aaff", "#224eaa"
MINE_WOOD, MINE_WOOD_DARK = "#704828", "#422816"
IRON = "#aab0ba"
RED = "#d63428"
EDGE = "#120e10"


def _defs():
    """The gradients every mine picture may use."""
    return (c.linear("rock", [(0, ROCK_LIGHT), (1, ROCK)]) + c.linear("wood", [(0, "#96643a"), (1, MINE_WOOD)]) +
            c.radial("lamp", [(0, "#ffbe5a", 0.45), (1, "#ffbe5a", 0)]) +
            c.radial("ore", [(0, "#fff6c8"), (0.35, MINE_GOLD), (1, MINE_GOLD_DARK)], 0.38, 0.35, 0.7) +
            c.linear("iron", [(0, "#dce0e6"), (1, "#7a808a")]) + c.shadow_filter("drop", 0, 1.5, 1.5, 0.5))


def _gem(cx, cy, r, light, dark):
    """A cut stone: a hexagon with a bright facet."""
    pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    inner = [(cx + r * 0.62 * math.cos(math.radians(a)), cy + r * 0.62 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    out = c.shape(c.path(pts), dark, EDGE, max(0.6, r * 0.06)) + c.shape(c.path(inner), light, "none", 0)
    for i in range(6):
        out += c.shape("M%s %s L%s %s" % (c.f(pts[i][0]), c.f(pts[i][1]), c.f(inner[i][0]), c.f(inner[i][1])), "none", light,
                       max(0.4, r * 0.04), ' opacity="0.5"')
    return out + c.shape(c.path([(cx - r * 0.3, cy - r * 0.5), (cx + r * 0.1, cy - r * 0.55), (cx - r * 0.25, cy)]),
                         "#ffffff", "none", 0, ' opacity="0.67"')


def _nugget(cx, cy, r):
    """A lump of gold ore."""
    pts = [(cx + r * (0.8 + 0.2 * math.sin(a * 3)) * math.cos(a), cy + r * (0.7 + 0.2 * math.cos(a * 2)) * math.sin(a))
           for a in [i * math.pi / 7 for i in range(14)]]
    return (c.shape(c.path(pts), "url(#ore)", "#6a4410", max(0.6, r * 0.07)) +
            c.circle(cx - r * 0.3, cy - r * 0.35, r * 0.16, "#fff6c8", extra=' opacity="0.9"'))


def _pickaxe(cx, cy, s):
    """A pickaxe leaning right, head up."""
    return (c.shape(c.path([(cx - 30 * s, cy + 40 * s), (cx - 22 * s, cy + 44 * s), (cx + 24 * s, cy - 30 * s),
                            (cx + 16 * s, cy - 34 * s)]), "url(#wood)", EDGE, max(0.6, s)) +
            c.shape(c.path([(cx - 14 * s, cy - 52 * s), (cx + 44 * s, cy - 18 * s), (cx + 36 * s, cy - 12 * s),
                            (cx + 16 * s, cy - 30 * s), (cx - 10 * s, cy - 40 * s)]), "url(#iron)", EDGE, max(0.6, s)))


def _lantern(x, y, s):
    out = c.circle(x, y + 20 * s, 80 * s, "url(#lamp)")
    out += c.rounded(x - 1.5 * s, y - 30 * s, 3 * s, 30 * s, 1, MINE_WOOD_DARK)
    out += c.rounded(x - 12 * s, y, 24 * s, 36 * s, 7 * s, LANTERN, "#a0641e", s)
    out += c.rounded(x - 14 * s, y - 3 * s, 28 * s, 7 * s, 2, MINE_WOOD_DARK) + c.rounded(x - 14 * s, y + 33 * s, 28 * s, 7 * s, 2, MINE_WOOD_DARK)
    return out


def _cavern(w, h, vein, vein_dark, glow):
    """A cave: dark rock walls, a lit floor, beams, lanterns and ore veins."""
    defs = _defs() + c.linear("cave", [(0, ROCK_DARK), (0.5, "#2a2226"), (1, "#463a38")])
    defs += c.radial("mouth", [(0, "#786458", 0.4), (1, "#786458", 0)]) + c.radial("vein", [(0, glow, 0.35), (1, glow, 0)])
    defs += c.linear("floor", [(0, "#4a3c34"), (1, "#2c2420")])
    body = c.rounded(0, 0, w, h, 0, "url(#cave)") + c.ellipse(w / 2, h * 0.55, w * 0.45, h * 0.5, "url(#mouth)")
    for i in range(0, w + 1, max(24, w // 16)):
        body += c.circle(i, 0, h * (0.12 + 0.05 * math.sin(i * 0.7)), ROCK, "#1e181c", 1)
    for side in (0, w):
        for j in range(0, h, max(20, h // 8)):
            body += c.circle(side, j, w * (0.06 + 0.02 * math.cos(j)), ROCK, "#1e181c", 1)
    body += c.shape(c.path([(0, h * 0.8), (w, h * 0.76), (w, h), (0, h)]), "url(#floor)", "#5a4a40", 1)
    for x in (w * 0.18, w * 0.82):
        body += c.rounded(x - w * 0.012, h * 0.12, w * 0.024, h * 0.68, 2, "url(#wood)", EDGE, 1)
    body += c.rounded(w * 0.15, h * 0.1, w * 0.7, h * 0.05, 3, MINE_WOOD_DARK, EDGE, 1)
    for fx, fy, r in ((0.08, 0.4, 0.028), (0.12, 0.62, 0.02), (0.9, 0.35, 0.03), (0.93, 0.6, 0.022),
                      (0.3, 0.22, 0.018), (0.7, 0.24, 0.02)):
        body += c.circle(w * fx, h * fy, w * r * 3, "url(#vein)") + _gem(w * fx, h * fy, w * r, vein, vein_dark)
    for x in (w * 0.3, w * 0.7):
        body += _lantern(x, h * 0.16, w / 960)
    return c.document(w, h, body, defs)


def _title_plate(kind):
    """300 x 70: a carved plank with the page's emblem at each end."""
    w, h = 300, 70
    body = c.rounded(10, 8, w - 20, h - 14, 12, MINE_WOOD_DARK, EDGE, 1)
    body += c.rounded(14, 12, w - 28, h - 22, 10, "url(#wood)")
    body += c.shape("M20 24 Q150 20 280 26 M22 46 Q150 50 278 44", "none", MINE_WOOD_DARK, 1, ' opacity="0.5"')
    for x in (40, w - 40):
        body += (_nugget(x, h / 2, 18) if kind == 1 else _gem(x, h / 2, 17, STONE, STONE_DARK) if kind == 2 else
                 _pickaxe(x, h / 2, 0.55))
    for i in range(5):
        body += c.circle(90 + i * 30, h / 2, 4, "#e6be78", MINE_WOOD_DARK, 1)
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), _defs())


def _dot(kind, selected):
    """48 x 48: a page dot; lit when selected."""
    n = 48
    defs = _defs() + c.radial("lit", [(0, "#ffc864", 0.4), (1, "#ffc864", 0)])
    body = c.circle(24, 24, 22, ROCK_DARK) + (c.circle(24, 24, 22, "url(#lit)") if selected else "")
    body += c.circle(24, 24, 20, "none", LANTERN if selected else "#78685c", 3)
    if kind == 0:  # the main page: a small lantern
        body += c.rounded(17, 16, 14, 18, 5, LANTERN if selected else "#aa8246", EDGE, 0.8)
        body += c.rounded(15, 14, 18, 4, 1, MINE_WOOD_DARK) + c.rounded(15, 32, 18, 4, 1, MINE_WOOD_DARK)
    elif kind in (1, 3):
        body += _nugget(24, 25, 11 if kind == 1 else 9)
    else:
        body += _gem(24, 25, 11 if kind == 2 else 9, STONE if selected or kind == 4 else "#5082be", STONE_DARK)
    if kind in (3, 4):  # the rob page: two crossed blades over the ore
        for s in (-1, 1):
            body += c.shape(c.path([(24 - s * 13, 11), (24 - s * 10, 9), (24 + s * 13, 36), (24 + s * 10, 38)]), "#e6eaf0", EDGE, 0.8)
        body += c.circle(24, 24, 20, "none", RED, 3)
    if not selected and kind <= 2:
        body += c.circle(24, 24, 22, "#000000", extra=' opacity="0.27"')
    return c.document(n, n, body, defs)


def _bolt(n=30):
    s = n / 30
    defs = c.radial("halo", [(0, "#78dcff", 0.5), (1, "#78dcff", 0)]) + c.linear("bolt", [(0, "#e6faff"), (1, "#5ac8ff")])
    body = c.circle(n / 2, n / 2, n / 2, "url(#halo)")
    body += c.shape(c.path([(17 * s, 2 * s), (6 * s, 17 * s), (14 * s, 17 * s), (11 * s, 28 * s), (24 * s, 11 * s), (16 * s, 11 * s)]),
                    "url(#bolt)", "#1e5a8a", 1)
    return c.document(n, n, body, defs)


def _arrow(direction):
    """50 x 80: a carved arrow pointing left (-1) or right (1)."""
    w, h = 50, 80
    tip, back = (6, 44) if direction < 0 else (44, 6)
    defs = c.radial("halo", [(0, "#ffd278", 0.3), (1, "#ffd278", 0)]) + c.linear("fill", [(0, "#ffe6a0"), (1, "#e69a32")])
    pts = [(tip, h / 2), (back, 6), (back, 24), (w / 2 - direction * 2, h / 2), (back, h - 24), (back, h - 6)]
    return c.document(w, h, c.circle(w / 2, h / 2, 26, "url(#halo)") + c.shape(c.path(pts), "url(#fill)", "#5a3410", 1.5), defs)


def _round_button(icon, n=90):
    body = c.circle(45, 45, 42, ROCK_DARK) + c.circle(45, 45, 38, "url(#rock)") + c.circle(45, 45, 40, "none", MINE_GOLD_DARK, 3)
    return c.document(n, n, body + c.group(icon, extra=' filter="url(#drop)"'), _defs())


def _scroll_icon():
    out = c.rounded(26, 24, 38, 42, 4, "#ecdcb4", EDGE, 1)
    for y in (34, 44, 54):
        out += c.rounded(32, y, 26, 3, 1, "#785a3c")
    return out + c.rounded(22, 20, 46, 8, 4, "url(#wood)", EDGE, 1) + c.rounded(22, 62, 46, 8, 4, "url(#wood)", EDGE, 1)


def _hands_icon():
    out = ""
    for s in (-1, 1):  # two pickaxes crossed: a call for helping hands
        out += c.shape(c.path([(45 - s * 20, 68), (45 - s * 15, 70), (45 + s * 18, 26), (45 + s * 13, 24)]), "url(#wood)", EDGE, 1)
        out += c.shape(c.path([(45 + s * 2, 18), (45 + s * 32, 32), (45 + s * 28, 36), (45 + s * 4, 26)]), "url(#iron)", EDGE, 1)
    return out


def _rule_button(pressed):
    n = 60
    body = c.circle(30, 30, 28, ROCK_DARK) + c.circle(30, 30, 25, ROCK if pressed else "url(#rock)")
    body += c.shape(c.path([(14, 20), (30, 24), (30, 44), (14, 40)]), "#ecdcb4", EDGE, 1)
    body += c.shape(c.path([(46, 20), (30, 24), (30, 44), (46, 40)]), "#d6c6a0", EDGE, 1)
    return c.document(n, n, body + c.circle(30, 30, 27, "none", MINE_GOLD_DARK, 2), _defs())


def _flower():
    """60 x 30: a scrolled ornament beside a panel title."""
    body = c.rounded(4, 13, 46, 4, 2, MINE_GOLD_DARK)
    for x, r in ((12, 6), (30, 7), (48, 5)):
        body += c.circle(x, 15, r, "none", MINE_GOLD, 2)
    return c.document(60, 30, body + _gem(56, 15, 4, STONE, STONE_DARK))


def _slot_base():
    """160 x 60: the stone a slot's flag stands on."""
    body = c.ellipse(80, 34, 76, 22, "#1e1a1e") + c.ellipse(80, 28, 70, 18, "url(#rock)", "#6e6262", 1)
    return c.document(160, 60, body, _defs())


def _flag(colour):
    """300 x 500 (shown at 0.35): a banner on a pole."""
    defs = _defs() + c.linear("cloth", [(0, c.shade(colour, 1.2)), (1, c.shade(colour, 0.7))])
    body = c.rounded(36, 16, 20, 476, 8, "url(#wood)", EDGE, 3)
    body += c.shape(c.path([(56, 40), (282, 76), (246, 176), (282, 276), (56, 250)]), "url(#cloth)", EDGE, 3)
    body += c.shape(c.path([(56, 40), (282, 76), (276, 92), (56, 60)]), "#ffffff", "none", 0, ' opacity="0.2"')
    body += _gem(150, 160, 34, MINE_GOLD, MINE_GOLD_DARK) + c.circle(46, 20, 18, "url(#ore)", EDGE, 3)
    return c.document(300, 500, body, defs)


def _chest():
    """160 x 140: a closed chest of ore."""
    defs = _defs() + c.linear("lid", [(0, "#a4683a"), (1, "#704828")])
    body = c.rounded(12, 54, 136, 80, 8, "url(#wood)", EDGE, 2) + c.rounded(8, 26, 144, 44, 22, "url(#lid)", EDGE, 2)
    for x in (34, 126):
        body += c.rounded(x - 6, 26, 12, 108, 2, MINE_GOLD_DARK, EDGE, 1)
    body += c.rounded(66, 56, 28, 30, 4, "url(#ore)", EDGE, 1.5) + c.circle(80, 70, 4, MINE_WOOD_DARK)
    return c.document(160, 140, c.group(body, extra=' filter="url(#drop)"'), defs)


def _rays():
    """260 x 260: the chest's glow rays."""
    defs = c.radial("glow", [(0, "#ffdc78", 0.6), (1, "#ffdc78", 0)]) + c.radial("ray", [(0, "#ffe696", 0.5), (1, "#ffe696", 0)], 0.5, 0.5, 0.5)
    body = c.circle(130, 130, 120, "url(#glow)")
    rays = ""
    for i in range(12):
        a = i * math.pi / 6
        rays += c.shape(c.path([(130, 130), (130 + 128 * math.cos(a - 0.08), 130 + 128 * math.sin(a - 0.08)),
                                (130 + 128 * math.cos(a + 0.08), 130 + 128 * math.sin(a + 0.08))]), "#ffe696", "none", 0)
    return c.document(260, 260, body + c.group(rays, extra=' opacity="0.45"'), defs)


def _mark(kind):
    """90 x 90 board marks: a beaten slot, a free slot, a wait."""
    m = 45
    defs = c.shadow_filter("drop", 0, 1.5, 1.5, 0.5)
    if kind == "beaten":
        body = "".join(c.shape(c.path([(m - s * 32, 16), (m - s * 25, 10), (m + s * 32, 74), (m + s * 25, 80)]), RED, "#5a0e0a", 1.5)
                       for s in (-1, 1))
    elif kind == "assist":
        body = c.circle(m, m, 36, "#328c46", "#1e5a2a", 2, ' fill-opacity="0.9"')
        body += c.shape(c.path([(m - 5, 22), (m + 5, 22), (m + 5, m - 5), (68, m - 5), (68, m + 5), (m + 5, m + 5), (m + 5, 68),
                                (m - 5, 68), (m - 5, m + 5), (22, m + 5), (22, m - 5), (m - 5, m - 5)]), "#ffffff", "none", 0)
    else:
        body = c.circle(m, m, 36, "#3c466e", "#1e2440", 2, ' fill-opacity="0.9"') + c.circle(m, m, 27, "none", "#e6e6f0", 5)
        body += c.shape("M%d 26 L%d 45 L%d 45" % (m, m, m + 16), "none", "#e6e6f0", 6, ' stroke-linecap="round"')
    return c.document(90, 90, c.group(body, extra=' filter="url(#drop)"'), defs)


def _open_button(kind):
    """150 x 150: the plain button behind a mine type's animation."""
    body = c.circle(75, 75, 70, ROCK_DARK) + c.circle(75, 75, 64, "url(#rock)", "#6e6262", 1)
    body += _nugget(75, 78, 36) if kind == 1 else _gem(75, 78, 34, STONE, STONE_DARK)
    return c.document(150, 150, body, _defs())


def _emblem(kind):
    """80 x 80: a mine type's emblem on an invitation row."""
    body = c.circle(40, 40, 37, "#282228", extra=' fill-opacity="0.9"') + c.circle(40, 40, 36, "none", MINE_GOLD_DARK, 3)
    body += _nugget(40, 42, 22) if kind == 1 else _gem(40, 42, 21, STONE, STONE_DARK)
    return c.document(80, 80, body, _defs())


def _silhouette():
    """100 x 100: an empty member place."""
    body = c.rounded(4, 4, 92, 92, 12, "#282830", "#50505c", 1.5, ' fill-opacity="0.8"')
    body += c.circle(50, 38, 16, "#6e6e78") + c.rounded(24, 58, 52, 34, 20, "#6e6e78")
    return c.document(100, 100, body)


def _strip(top, bottom):
    """700 x 120: a row strip (nine-slice)."""
    return c.plate_picture(700, 120, 14, top, bottom, c.shade(top, 1.3), width=1.5, opacity=0.92)


def _tick():
    defs = c.linear("fill", [(0, "#8cf096"), (1, "#32a03c")])
    return c.document(40, 40, c.shape(c.path([(4, 20), (10, 14), (17, 22), (33, 5), (38, 11), (17, 34)]), "url(#fill)",
                                      "#1e5a24", 1.2), defs)


def pictures():
    out = [
        Picture(MINE + "bg.png", 568, 320, _cavern(568, 320, MINE_GOLD, MINE_GOLD_DARK, "#ffc85a")),
        Picture(MINE + "bg_1.png", 960, 440, _cavern(960, 440, MINE_GOLD, MINE_GOLD_DARK, "#ffc85a")),
        Picture(MINE + "bg_2.png", 960, 440, _cavern(960, 440, STONE, STONE_DARK, "#64aaff")),
    ]
    out += [Picture(MINE + "title_label_%d.png" % k, 300, 70, _title_plate(k)) for k in (1, 2, 3)]
    for k in range(5):
        out.append(Picture(MINE + "status_%d_0.png" % k, 48, 48, _dot(k, True)))
        out.append(Picture(MINE + "status_%d_1.png" % k, 48, 48, _dot(k, False)))
    out += [
        Picture(MINE + "energy.png", 30, 30, _bolt()),
        Picture(MINE + "energy_bg.png", 200, 44, c.plate_picture(200, 44, 20, "#221a22", "#141016", MINE_GOLD_DARK, opacity=0.86)),
        Picture(MINE + "arrow_left.png", 50, 80, _arrow(-1)),
        Picture(MINE + "arrow_right.png", 50, 80, _arrow(1)),
        Picture(MINE + "record_btn.png", 90, 90, _round_button(_scroll_icon())),
        Picture(MINE + "help_btn.png", 90, 90, _round_button(_hands_icon())),
        Picture(MINE + "btn_rule.png", 60, 60, _rule_button(False)),
        Picture(MINE + "btn_rule_2.png", 60, 60, _rule_button(True)),
        Picture(MINE + "flower.png", 60, 30, _flower()),
        Picture(MINE + "player_base.png", 160, 60, _slot_base()),
        Picture(MINE + "fag_1.png", 300, 500, _flag("#c83c32")),
        Picture(MINE + "fag_2.png", 300, 500, _flag("#3c6ec8")),
        Picture(MINE + "fag_3.png", 300, 500, _flag("#6e6e78")),
        Picture(MINE + "Liminated.png", 90, 90, _mark("beaten")),
        Picture(MINE + "assist.png", 90, 90, _mark("assist")),
        Picture(MINE + "waitAssist.png", 90, 90, _mark("wait")),
        Picture(MINE + "award_box.png", 160, 140, _chest()),
        Picture(MINE + "box_effect.png", 260, 260, _rays()),
        Picture(MINE + "arrow_down.png", 28, 20, c.document(28, 20, c.shape(c.path([(2, 3), (26, 3), (14, 18)]), LANTERN, "#5a3410", 1))),
        Picture(MINE + "recommend_ribbon.png", 70, 24, c.document(70, 24, c.shape(
            c.path([(0.5, 2), (69.5, 2), (62, 12), (69.5, 22), (0.5, 22), (8, 12)]), RED, "#6a140e", 1) +
            c.rounded(8, 4, 54, 4, 2, "#ffffff", extra=' opacity="0.25"'))),
        Picture(MINE + "open_gold.png", 150, 150, _open_button(1)),
        Picture(MINE + "open_reputation.png", 150, 150, _open_button(2)),
        Picture(MINE + "assist/gold_icon.png", 80, 80, _emblem(1)),
        Picture(MINE + "assist/items_icon.png", 80, 80, _emblem(2)),
        Picture(MINE + "waitHelp.png", 100, 100, _silhouette()),
        Picture("res/common/texture/tick_green_1.png", 40, 40, _tick()),
        Picture("res/common/texture/background/bg_color_4.png", 700, 120, _strip("#966e28", "#604018")),
        Picture("res/common/texture/background/bg_color_2.png", 700, 120, _strip("#3c8250", "#1e502e")),
    ]
    return out
