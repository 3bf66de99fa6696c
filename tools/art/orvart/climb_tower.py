"""The climb tower's storeys: back walls, floor plates, the black wall of a
locked floor, stairs with their columns and statues, the outer wall pieces,
the floor-number digits and the hint arrow. Sizes set the tower's
geometry (a storey is slab 90 + wall 165 - 75 = 180 high), so they stay as
the screen lays them out. The armatures (area marker, floor boxes, sky,
flash) are orvart/climb_tower_fx.py's."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/uitab/uiClimbTower/textures/"
STONE = (96, 88, 104)
STONE_DARK = "#3a3442"
STONE_LIGHT = "#8e8496"
MORTAR = "#28242e"
TOWER_GOLD = c.PALE_GOLD
NIGHT = "#181e3c"


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(int(v) for v in rgb)


def _bricks(x0, y0, x1, y1, bw, bh, tint=0):
    """Brick courses inside a box, every second course shifted half a brick;
    each brick a little lighter or darker than its neighbours."""
    out, row, y = "", 0, y0
    while y < y1:
        x = x0 - (bw / 2 if row % 2 else 0)
        while x < x1:
            k = ((int(x) * 7 + int(y) * 13 + tint) % 5) * 6
            left, right = max(x0, x) + 1, min(x1, x + bw) - 1
            out += c.rounded(left, y + 1, right - left, min(y1, y + bh) - y - 2, 2,
                             _hex(tuple(min(255, v + k) for v in STONE)))
            x += bw
        y += bh
        row += 1
    return out + c.rounded(x0, y0, x1 - x0, y1 - y0, 0, "url(#brickshade)")


def _stone_defs():
    return (c.linear("brickshade", [(0, "#ffffff", 0.08), (1, "#000000", 0.25)]) +
            c.linear("stone", [(0, STONE_LIGHT), (1, STONE_DARK)]) +
            c.radial("window", [(0, "#78a0ff", 0.5), (1, "#78a0ff", 0)]) +
            c.radial("warm", [(0, "#ffc878", 0.45), (1, "#ffc878", 0)]))


def _wall(variant):
    """470 x 165: a storey's back wall with an arched window, a banner or a
    round window; the walkway at its foot, behind the walkers."""
    w, h = 470, 165
    defs = _stone_defs() + c.linear("walk", [(0, "#96887a"), (1, "#766a60")]) + c.linear("banner", [(0, "#be3a3e"), (1, "#7a1c22")])
    body = c.rounded(0, 0, w, h, 0, MORTAR) + _bricks(0, 0, w, h - 34, 46, 22, variant * 3)
    body += c.rounded(0, h - 34, w, 34, 0, "url(#walk)")
    for x in range(0, w, 40):
        body += c.shape(c.path([(x, h - 34), (x + 2, h - 34), (x - 6, h), (x - 8, h)]), "#5a504a", "none", 0)
    body += c.rounded(0, h - 36, w, 3, 0, "#1e1a22", extra=' opacity="0.63"')
    if variant == 1:
        for cx in (140, 330):
            body += c.circle(cx, 70, 34, "url(#window)")
            body += c.shape(c.path([(cx - 26, 110), (cx - 26, 52), (cx, 30), (cx + 26, 52), (cx + 26, 110)]), NIGHT, STONE_LIGHT, 3)
            body += c.shape("M%d 34 L%d 110 M%d 72 L%d 72" % (cx, cx, cx - 26, cx + 26), "none", STONE_DARK, 2)
    elif variant == 2:
        body += c.shape(c.path([(210, 24), (260, 24), (260, 110), (235, 96), (210, 110)]), "url(#banner)", "#3a0e12", 1.5)
        body += c.rounded(204, 20, 62, 6, 2, c.WOOD, c.INK, 1)
        body += c.circle(235, 56, 12, TOWER_GOLD, c.GOLD_DARK, 1.5) + c.star(235, 56, 6, c.GOLD_LIGHT, "none", 0)
    else:
        body += c.circle(235, 70, 38, "url(#warm)")
        body += c.circle(235, 70, 30, NIGHT, STONE_LIGHT, 4)
        body += c.shape("M205 70 L265 70 M235 40 L235 100", "none", STONE_DARK, 2.5)
    for x in (0, w - 18):
        body += c.rounded(x, 0, 18, h, 0, STONE_DARK) + c.rounded(x + 2, 0, 3, h, 0, STONE_LIGHT, extra=' opacity="0.4"')
    return c.document(w, h, body, defs)


def _slab(w=480, h=90):
    """The floor's front lip, drawn over the feet of whoever walks on the
    storey: its top stays clear down to the walking line (y 32)."""
    defs = _stone_defs()
    body = c.rounded(0, 34, w, h - 34, 0, "url(#stone)")
    body += c.rounded(0, 32, w, 8, 1, "#b8aea4", "#5a5060", 1)
    for x in range(12, w, 60):
        body += c.rounded(x, 52, 36, 28, 3, "#504858", "#2a2430", 1)
        body += c.rounded(x + 2, 53, 32, 3, 1.5, "#ffffff", extra=' opacity="0.12"')
    return c.document(w, h, body, defs)


def _wall_pass(w=480, h=215):
    defs = c.linear("dark", [(0, "#08080e", 0.98), (1, "#14121c", 0.96)]) + c.linear("bar", [(0, "#34303e"), (1, "#1e1c26")], 0, 0, 1, 0)
    body = c.rounded(0, 0, w, h, 6, "url(#dark)")
    for i in range(6):
        body += c.rounded(30 + i * 80, 20, 10, h - 40, 4, "url(#bar)", "#0a0a10", 1)
    return c.document(w, h, body, defs)


def _stairs(w, h, rising_left, front):
    """A flight of seven steps; rising_left puts the top step on the left."""
    base = (142, 132, 150) if front else STONE
    body = ""
    steps = 7
    for i in range(steps):
        t = i / steps
        top = h - (i + 1) * (h / steps)
        x0, x1 = (t * w * 0.1, w - t * w * 0.85) if rising_left else (t * w * 0.85, w - t * w * 0.1)
        body += c.rounded(x0, top, x1 - x0, h / steps + 1, 1, _hex(tuple(v - i * 4 for v in base)), "#2a2430", 0.8)
        body += c.rounded(x0, top, x1 - x0, 3, 1, "#c4bab0")
    return c.document(w, h, body)


def _column(w=30, h=120, cap=False):
    defs = c.linear("shaft", [(0, "#6a6272"), (0.35, STONE_LIGHT), (1, STONE_DARK)], 0, 0, 1, 0)
    body = c.rounded(4, 10, w - 8, h - 18, 2, "url(#shaft)", "#2a2430", 1)
    for k in (0.3, 0.55):
        body += c.shape("M%s 12 L%s %s" % (c.f(w * k), c.f(w * k), c.f(h - 10)), "none", "#2a2430", 0.8, ' opacity="0.4"')
    body += c.rounded(0.5, 0.5, w - 1, 11, 2, STONE_LIGHT, "#2a2430", 1) + c.rounded(0.5, h - 10, w - 1, 9.5, 2, STONE_DARK, "#2a2430", 1)
    return c.document(w, h, body, defs)


def _statue(kind, half):
    """40 x 70: 1 an owl, 2 a lion, 3 a knight; the back half is darker."""
    col = STONE_DARK if half == "back" else STONE_LIGHT
    edge = "#1e1a22"
    body = c.rounded(6, 56, 28, 14, 2, STONE_DARK, edge, 1)
    if kind == "1":
        body += c.shape(c.path([(8, 22), (14, 12), (18, 22)]), col, edge, 1) + c.shape(c.path([(22, 22), (26, 12), (32, 22)]), col, edge, 1)
        body += c.circle(20, 38, 16, col, edge, 1) + c.circle(14, 32, 4, TOWER_GOLD, edge, 0.8) + c.circle(26, 32, 4, TOWER_GOLD, edge, 0.8)
        body += c.shape(c.path([(18, 38), (22, 38), (20, 43)]), "#c8a050", "none", 0)
    elif kind == "2":
        body += c.rounded(10, 40, 20, 16, 4, col, edge, 1)
        body += c.circle(20, 30, 14, "#96703c" if half == "front" else "#6e5032", edge, 1) + c.circle(20, 32, 9, col, edge, 0.8)
    else:
        body += c.rounded(28, 4, 3, 52, 1, "#c8c8d2", edge, 0.6)
        body += c.rounded(12, 20, 16, 36, 4, col, edge, 1) + c.circle(20, 14, 8, col, edge, 1)
        body += c.rounded(15, 12, 10, 2.5, 1, edge)
    return c.document(40, 70, body)


def _out_wall(w, h, side):
    defs = _stone_defs()
    body = c.rounded(0, 0, w, h, 0, "#322c38") + _bricks(0, 0, w, h, 40, 20, 7 if side == "left" else 2)
    edge = 0 if side == "left" else w - 12
    body += c.rounded(edge, 0, 12, h, 0, STONE_DARK) + c.rounded(0, 0, w, 8, 0, "#a096a0", "#3a3442", 1)
    if side == "right":
        body += c.circle(45, 85, 34, "url(#window)") + c.rounded(30, 60, 30, 50, 14, NIGHT, STONE_LIGHT, 2.5)
    return c.document(w, h, body, defs)


def _out_statue():
    defs = c.linear("stone", [(0, "#b0a6b8"), (1, STONE_DARK)])
    edge = "#1e1a22"
    body = c.rounded(8, 84, 44, 16, 2, STONE_DARK, edge, 1)
    body += c.shape(c.path([(30, 6), (50, 40), (42, 84), (18, 84), (10, 40)]), "url(#stone)", edge, 1.2)
    body += c.shape(c.path([(4, 30), (30, 20), (56, 30), (30, 44)]), "#786e82", edge, 1.2)
    return c.document(60, 100, body + c.circle(30, 14, 6, TOWER_GOLD, c.GOLD_DARK, 1.2), defs)


SEGMENTS = {0: "abcdef", 1: "bc", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc",
            8: "abcdefg", 9: "abcdfg"}


def _digit(n, light, dark, outline, w=22, h=30):
    """A seven-segment numeral with a dark outline (shapes, not a font)."""
    t = 4
    seg = {"a": (3, 1, w - 3, 1 + t), "g": (3, h / 2 - t / 2, w - 3, h / 2 + t / 2), "d": (3, h - 1 - t, w - 3, h - 1),
           "f": (1, 2, 1 + t, h / 2), "b": (w - 1 - t, 2, w - 1, h / 2),
           "e": (1, h / 2, 1 + t, h - 2), "c": (w - 1 - t, h / 2, w - 1, h - 2)}
    defs = c.linear("lit", [(0, light), (1, dark)])
    body = "".join(c.rounded(x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2, 2, outline) for x0, y0, x1, y1 in
                   (seg[p] for p in SEGMENTS[n]))
    body += "".join(c.rounded(x0, y0, x1 - x0, y1 - y0, 1.5, "url(#lit)") for x0, y0, x1, y1 in (seg[p] for p in SEGMENTS[n]))
    return c.document(w, h, body, defs)


def _arrow():
    defs = c.radial("halo", [(0, "#ffe678", 0.45), (1, "#ffe678", 0)]) + c.linear("fill", [(0, "#fff0a0"), (1, "#f0b428")])
    body = c.circle(20, 24, 20, "url(#halo)")
    body += c.shape(c.path([(20, 46), (6, 27), (14, 27), (14, 3.5), (26, 3.5), (26, 27), (34, 27)]), "url(#fill)", "#462808", 2.5)
    return c.document(40, 50, body, defs)


def pictures():
    plate = _slab()
    out = [
        Picture(TEX + "wall_1.png", 470, 165, _wall(1)),
        Picture(TEX + "wall_2_1.png", 470, 165, _wall(2)),
        Picture(TEX + "wall_2_2.png", 470, 165, _wall(3)),
        Picture(TEX + "floor_1.png", 480, 90, plate),
        Picture(TEX + "floor_2.png", 480, 90, plate),
        Picture(TEX + "wall_pass_1.png", 480, 215, _wall_pass()),
        Picture(TEX + "wall_pass_2.png", 480, 215, _wall_pass()),
        Picture(TEX + "stairs_1_back.png", 200, 190, _stairs(200, 190, True, False)),
        Picture(TEX + "stairs_1_front.png", 170, 190, _stairs(170, 190, True, True)),
        Picture(TEX + "stairs_2_back.png", 200, 190, _stairs(200, 190, False, False)),
        Picture(TEX + "stairs_2_front.png", 170, 190, _stairs(170, 190, False, True)),
        Picture(TEX + "column_on_stairs_back.png", 40, 150, _column(40, 150)),
        Picture(TEX + "out_wall_left.png", 80, 180, _out_wall(80, 180, "left")),
        Picture(TEX + "out_wall_right.png", 110, 180, _out_wall(110, 180, "right")),
        Picture(TEX + "out_wall_statue.png", 60, 100, _out_statue()),
        Picture(TEX + "arrow_select.png", 40, 50, _arrow()),
    ]
    for p in ("1", "2"):
        out.append(Picture(TEX + "column_%s_back.png" % p, 30, 120, _column()))
        out.append(Picture(TEX + "column_%s_front.png" % p, 30, 120, _column()))
        for kind in ("1", "2", "3"):
            for half in ("back", "front"):
                out.append(Picture(TEX + "stairs_%s_statue_%s_%s.png" % (p, kind, half), 40, 70, _statue(kind, half)))
    for n in range(10):
        out.append(Picture(TEX + "%d.png" % n, 22, 30, _digit(n, "#fff4c8", "#f0c864", "#462814")))
        out.append(Picture(TEX + "num2/%d.png" % n, 22, 30, _digit(n, "#eef6ff", "#a0c8f8", "#142850")))
    return out
