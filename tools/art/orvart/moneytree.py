"""The money tree: its meadow backdrop, plates and bar, the page arrow, the
opened box and the sweep of light, and three armatures: the tree (sways,
shakes, shakes hard), the leaves and coins that fly off it, and the two
little figures who stand, jump and run under it."""
import math

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture
from orvart.scenery import Scene

TEX = "res/uitab/uiMoneyTree/textures/"
ANIM = "res/uitab/uiMoneyTree/animations/"
TREE_GOLD, TREE_GOLD_DARK = "#face46", "#a06a18"
LEAF, LEAF_DARK = "#46aa50", "#226e34"
BARK = "#784e2c"
BLUE, GREEN = "#5096f0", "#5ac85a"
# The plates at the layout's sizes: the notice at its folded size (the
# screen only lengthens it), the strip as large as its larger use in each
# direction (time 380 by 36, cost 300 by 40), so neither use enlarges it.
NOTICE = (440, 90)
STRIP = (380, 40)
BACKDROP = (1136, 640)   # the layout's background, shown at the design size


def _wave(base, amp, period, phase, w):
    return [(x, base + amp * math.sin(x / period + phase)) for x in range(0, w + 1, 4)]


def _backdrop(w=BACKDROP[0], h=BACKDROP[1]):
    """A sunny garden: clouds over far hills and a wood, a fence across the
    meadow, flower beds, and the path that leads to where the tree stands in
    the middle, gold glinting in the grass."""
    sc = Scene(w, h, 23)
    sc.sky([(0, "#78b4f0"), (1, "#d2e8fa")], 380)
    sc.disc(160, 90, 40, "#fff6c8")
    sc.clouds(7, 40, 220, "#ffffff", 0.85, 1.5)
    sc.mountains(360, 80, "#9ab8d0", "#88a8c2", steps=6)
    sc.hills(380, 30, 170, 0.3, "#78aa6e", "#8ac07a")
    sc.forest(410, 80, 24, "#4a8a48", "#3a7238", "round")
    sc.ground(400, "#7ec05e", "#4a8a3c")
    path = sc.vgrad([(0, "#e8d2a0"), (1, "#c8a86a")], 420, h)
    sc.add(c.shape("M%d 430 L%d 430 L%d %d L%d %d Z" % (w / 2 - 40, w / 2 + 40, w / 2 + 220, h, w / 2 - 220, h), path,
                   "none", 0))
    for k in range(24):   # the fence, broken by the path
        x = k * 50 + 10
        if abs(x - w / 2) < 90:
            continue
        sc.add(c.rounded(x, 452, 10, 46, 2, "#c89a64", "#7a5230", 1.5))
    for y in (462, 482):
        sc.add(c.rounded(0, y, w / 2 - 80, 7, 2, "#b88a54") + c.rounded(w / 2 + 80, y, w / 2 - 80, 7, 2, "#b88a54"))
    for x0, x1 in ((20, 340), (796, 1116)):   # flower beds
        sc.add(c.ellipse((x0 + x1) / 2, 560, (x1 - x0) / 2, 40, "#5a9a44"))
        sc.flowers(60, 530, 590, ["#f46a8a", "#ffd24a", "#ffffff", "#b47aff"], x0 + 20, x1 - 20)
    sc.tufts(30, 500, 630, "#3a7a30", size=12)
    for _ in range(14):   # coins glinting in the grass
        x, y = sc.rnd() * w, 500 + sc.rnd() * 130
        sc.add(c.circle(x, y, 5, TREE_GOLD, TREE_GOLD_DARK, 1.2))
    return sc.svg()


def _coin_defs():
    return c.linear("coin", [(0, "#fff0a0"), (0.5, TREE_GOLD), (1, "#c88a1e")], 0, 0, 1, 1)


def _coin(r):
    n = 2 * r + 2
    body = c.circle(r + 1, r + 1, r - 0.3, "url(#coin)", "#7a4c10", 0.6)
    body += c.circle(r + 1, r + 1, r * 0.62, "none", TREE_GOLD_DARK, max(1.0, r / 6.0))
    return c.document(n, n, body, _coin_defs())


def _tree(w=260, h=300):
    defs = (_coin_defs() + c.linear("bark", [(0, "#5a361c"), (0.4, "#966234"), (1, "#4a2c16")], 0, 0, 1, 0) +
            c.radial("leaves", [(0, "#7ad26a"), (0.7, LEAF), (1, LEAF_DARK)], 0.4, 0.35, 0.7))
    body = c.shape(c.path([(112, 300), (148, 300), (142, 170), (118, 170)]), "url(#bark)", "#2e1c0e", 1.5)
    body += c.shape(c.path([(128, 200), (138, 196), (176, 150), (168, 146)]), "url(#bark)", "#2e1c0e", 1.2)
    body += c.shape(c.path([(124, 210), (116, 206), (84, 160), (92, 156)]), "url(#bark)", "#2e1c0e", 1.2)
    for cx, cy, r in ((130, 100, 88), (70, 140, 50), (190, 140, 50), (130, 40, 44)):
        body += c.circle(cx, cy, r, LEAF_DARK, "#14401e", 1.5)
        body += c.circle(cx - 6, cy - 6, r - 8, "url(#leaves)")
    for i in range(14):
        a = i * 2.4
        cx = 130 + 80 * math.cos(a) * (0.4 + (i % 3) * 0.25)
        cy = 110 + 70 * math.sin(a) * (0.4 + (i % 3) * 0.25)
        body += c.circle(cx, cy, 8, "url(#coin)", "#7a4c10", 1)
        body += c.circle(cx, cy, 5, "none", TREE_GOLD_DARK, 1.5)
    return c.document(w, h, body, defs)


def _leaf(w=20, h=12):
    defs = c.linear("leaf", [(0, "#82d26e"), (1, LEAF_DARK)])
    body = c.shape("M0.5 6 Q10 -3 19.5 6 Q10 15 0.5 6 Z", "url(#leaf)", "#14401e", 0.8)
    body += c.shape("M2 6 H17", "none", "#c8f0b4", 0.6, ' stroke-opacity="0.7"')
    return c.document(w, h, body, defs)


def _figure(colour, w=34, h=48):
    defs = c.linear("coat", [(0, c.shade(colour, 1.25)), (1, c.shade(colour, 0.7))])
    body = c.rounded(9, 40, 6, 7, 2, "#3c3228") + c.rounded(19, 40, 6, 7, 2, "#3c3228")
    body += c.rounded(7, 22, 20, 20, 6, "url(#coat)", c.INK, 1)
    body += c.circle(17, 12, 10, "#fadcbe", c.INK, 1)
    body += c.circle(13, 11, 1.6, "#281e1e") + c.circle(21, 11, 1.6, "#281e1e")
    body += c.shape("M14 16 Q17 18 20 16", "none", "#a05a46", 1, ' stroke-linecap="round"')
    return c.document(w, h, body, defs)


def _arm_tree():
    a = Armature(ANIM, "yaoqianshu")
    a.picture("tree", 260, 300, _tree())
    a.bone("tree", "tree", 0, 255)
    a.movement("yaoqianshu_1", 48, {"tree": [key(0, x=0, y=0, rot=0), key(24, x=0, y=0, rot=1.5),
                                             key(48, x=0, y=0, rot=0)]}, loop=True)
    a.movement("yaoqianshu_2", 12, {"tree": [key(0, x=0, y=0, rot=0), key(3, x=0, y=0, rot=-5),
                                             key(6, x=0, y=0, rot=5), key(9, x=0, y=0, rot=-3),
                                             key(12, x=0, y=0, rot=0)]})
    a.movement("yaoqianshu_3", 18, {"tree": [key(0, x=0, y=0, rot=0, s=1.0), key(4, x=0, y=0, rot=-8, s=1.06),
                                             key(8, x=0, y=0, rot=8, s=1.06), key(12, x=0, y=0, rot=-5),
                                             key(18, x=0, y=0, rot=0, s=1.0)]})
    return a


def _arm_leaves():
    a = Armature(ANIM, "yaoqianshushuye")
    a.picture("leaf", 20, 12, _leaf())
    a.picture("coin", 16, 16, _coin(7))
    tracks = {}
    for i, (x, pic) in enumerate(((-90, "leaf"), (-40, "coin"), (10, "leaf"), (60, "coin"), (100, "leaf"))):
        name = "p%d" % i
        a.bone(name, pic, i, 0)
        tracks[name] = [key(0, x=x, y=110, rot=0, op=255), key(24, x=x + 20, y=-140 + i * 6, rot=180, op=0)]
    a.movement("yaoqianshushuye", 24, tracks)
    return a


def _arm_figures():
    a = Armature(ANIM, "yuren")
    a.picture("lan", 34, 48, _figure(BLUE))
    a.picture("lv", 34, 48, _figure(GREEN))
    a.bone("lan", "lan", 0, 0)
    a.bone("lv", "lv", 1, 0)

    def move(name, colour, frames, hop, lean=0):
        other = "lv" if colour == "lan" else "lan"
        keys = [key(0, x=0, y=24, rot=0, op=255), key(frames // 2, x=0, y=24 + hop, rot=lean, op=255),
                key(frames, x=0, y=24, rot=0, op=255)]
        a.movement(name, frames, {colour: keys, other: [key(0, x=0, y=24, op=0)]}, loop=True)
    move("lan_stand", "lan", 36, 2)
    move("lv_stand", "lv", 36, 2)
    move("lv_jump", "lv", 18, 14)
    move("lan_jump", "lan", 18, 14)
    move("lv_run_1", "lv", 10, 4, 8)
    move("lv_run_2", "lv", 10, 4, 8)
    move("lan_run_1", "lan", 10, 4, 8)
    move("lan_run_2", "lan", 10, 4, 8)
    return a


def _opened_box(w=96, h=80):
    defs = (_coin_defs() + c.radial("glow", c.glow_stops("#ffe68c", 0.63), 0.5, 0.45, 0.4) +
            c.linear("wood", [(0, "#b46e30"), (1, "#7a4620")]))
    body = c.ellipse(48, 36, 36, 36, "url(#glow)")
    body += c.shape(c.path([(14, 30), (82, 30), (90, 8), (6, 8)]), "#96602a", c.INK, 1.2)
    for cx in (30, 48, 66):
        body += c.circle(cx, 36, 6, "url(#coin)", "#7a4c10", 0.8)
    body += c.rounded(12, 38, 72, 38, 5, "url(#wood)", c.INK, 1.2)
    body += c.rounded(12, 38, 72, 6, 2, TREE_GOLD, "#7a4c10", 0.8) + c.rounded(44, 38, 8, 38, 1, TREE_GOLD, "#7a4c10", 0.8)
    return c.document(w, h, body, defs)


def _sweep(s=120):
    defs = c.radial("glow", c.glow_stops("#fff0aa", 0.67), 0.5, 0.5, 0.34)
    body = ""
    for i in range(12):
        a = math.radians(i * 30)
        body += c.shape(c.path([(s / 2, s / 2), (s / 2 + 58 * math.cos(a - 0.1), s / 2 + 58 * math.sin(a - 0.1)),
                                (s / 2 + 58 * math.cos(a + 0.1), s / 2 + 58 * math.sin(a + 0.1))]), "#ffec96", "none", 0,
                        ' opacity="0.47"')
    return c.document(s, s, body + c.circle(s / 2, s / 2, s / 2, "url(#glow)"), defs)


def _arrow(n=32):
    defs = c.linear("night", [(0, "#32466e"), (1, "#141c30")])
    body = c.circle(16, 16, 14.5, "url(#night)", TREE_GOLD, 1.5, ' fill-opacity="0.86"')
    body += c.shape(c.path([(11, 10), (24, 16), (11, 22)]), "#fff0c8", "#6a4a14", 0.8)
    return c.document(n, n, body, defs)


def _bar_fill(w=116, h=10):
    defs, body = c.pill(w, h, "#ffdc5a", "#dc8c1e")
    return c.document(w, h, body, defs)


def _armatures():
    return [_arm_tree(), _arm_leaves(), _arm_figures()]


def texts():
    return [d for a in _armatures() for d in a.files()[1]]


def pictures():
    out = [
        Picture(TEX + "moneytree_bg.png", BACKDROP[0], BACKDROP[1], _backdrop()),
        Picture(TEX + "notice_bg.png", *NOTICE, c.framed_picture(*NOTICE, 6, "#121624", "#0c0e18", "#786e50", 0.8, 1.5, 0.08)),
        Picture(TEX + "strip_bg.png", *STRIP, c.framed_picture(*STRIP, 9, "#1e160e", "#140e08", TREE_GOLD, 0.82, 1.5, 0.08)),
        Picture(TEX + "bar_frame.png", 120, 14, c.framed_picture(120, 14, 6, "#1e1814", "#140f0c", TREE_GOLD_DARK, 0.9, 1.5, 0.06)),
        Picture(TEX + "bar_fill.png", 116, 10, _bar_fill()),
        Picture(TEX + "arrow.png", 32, 32, _arrow()),
        Picture("res/common/texture/box/box3_2.png", 96, 80, _opened_box()),
        Picture("res/common/texture/decorate/sweep_effect.png", 120, 120, _sweep()),
    ]
    return out + [a.files()[0] for a in _armatures()]
