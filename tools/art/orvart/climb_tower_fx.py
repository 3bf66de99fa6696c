"""The climb tower's armatures, with the movement names its screens play:
the secret area's marker (`tab_36`: `_1` waiting, `_2` chosen), the floor
boxes of wood, silver and gold (`tab_42`, `tab_43`, `tab_44`: `_1` shut,
`_2` the lid thrown open in a burst, `_3` open and empty; the origin at
the box's bottom middle), the sky behind the tower with its air ship
(`tab_38`: `_1` the sky, scaled up by its bone, `_2` the ship drifting
across) and the hero's flash on arriving (`tab_45`).

Lengths are in frames at 24 a second."""
import math

from orvart import common as c
from orvart.equip_fx import Effect, lighter
from orvart.kit_armature import key
from orvart.sheet import Sheet, scale

ANIM = "res/uitab/uiClimbTower/animations/"
INK = c.rgb(c.INK)
RUNE = (120, 210, 255)


def rune_ring(w, h):
    """A ring of runes lying flat (an ellipse), glowing."""
    s = Sheet(w, h)
    cx, cy, rx, ry = w / 2, h / 2, w / 2 - 3, h / 2 - 3
    s.ellipse(cx, cy, rx, ry, s.radial(cx, cy, rx, [(0, RUNE + (90,)), (0.7, RUNE + (40,)), (1, RUNE + (0,))]))
    s.ellipse(cx, cy, rx * 0.86, ry * 0.86, None, RUNE + (150,), 3.5, s.blur(1.5))
    s.ellipse(cx, cy, rx * 0.86, ry * 0.86, None, lighter(RUNE, 0.6), 1.4)
    s.ellipse(cx, cy, rx * 0.62, ry * 0.62, None, lighter(RUNE, 0.4) + (200,), 1)
    marks = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        x0, y0 = cx + rx * 0.66 * math.cos(a), cy + ry * 0.66 * math.sin(a)
        x1, y1 = cx + rx * 0.82 * math.cos(a), cy + ry * 0.82 * math.sin(a)
        marks.append([(x0, y0), (x1, y1)])
    s.lines(marks, 1.3, lighter(RUNE, 0.5) + (220,))
    return w, h, s.svg()


def crystal(w, h):
    s = Sheet(w, h)
    cx = w / 2
    s.glow(cx, h / 2, w / 2, (160, 230, 255, 150), 1.6)
    s.poly([(cx, 2), (w - 3, h * 0.42), (cx, h - 2), (3, h * 0.42)],
           s.gradient([(0, (200, 240, 255)), (0.5, (100, 190, 250)), (1, (40, 100, 200))], 3, 0, w - 3, h), INK, 1.2)
    s.poly([(cx, 2), (cx, h - 2), (3, h * 0.42)], (255, 255, 255, 60))
    s.poly([(cx, 6), (cx + 6, h * 0.42), (cx, h * 0.42)], (240, 252, 255, 230))
    s.lines([[(3, h * 0.42), (cx, h * 0.5), (w - 3, h * 0.42)]], 0.8, (230, 248, 255, 160))
    return w, h, s.svg()


def marker():
    a = Effect(ANIM, "tab_36")
    a.picture("ring", rune_ring(80, 40))
    a.picture("crystal", crystal(30, 46))
    a.bone("ring", "ring", 0, 255)
    a.bone("crystal", "crystal", 1, 255)
    a.movement("tab_36_1", 48, {
        "ring": [key(0, y=-28, s=0.9, op=180), key(24, y=-28, s=1.0, op=255), key(48, y=-28, s=0.9, op=180)],
        "crystal": [key(0, y=10), key(24, y=18), key(48, y=10)]}, loop=True)
    a.movement("tab_36_2", 24, {
        "ring": [key(0, y=-28, s=1.0, op=255), key(12, y=-28, s=1.1, op=255), key(24, y=-28, s=1.0, op=255)],
        "crystal": [key(0, y=14, rot=0), key(24, y=14, rot=360)]}, loop=True)
    return a.files()


def box_base(body, trim):
    s = Sheet(90, 50)
    s.rect(2, 2, 88, 48, 5, s.vgrad(lighter(body, 0.15), scale(body, 0.62), 2, 48), INK, 1.5)
    for x in (22, 45, 68):  # the planks' joints
        s.lines([[(x, 11), (x, 46)]], 1, scale(body, 0.55) + (170,))
    s.rect(2, 2, 88, 11, 3, s.vgrad(lighter(trim, 0.35), scale(trim, 0.75), 2, 11), INK, 1.2)
    for x0 in (8, 74):  # the corner bands
        s.rect(x0, 10, x0 + 8, 47, 1.5, s.vgrad(lighter(trim, 0.25), scale(trim, 0.7), 10, 47), INK, 1)
    s.rect(39, 4, 51, 23, 2.5, s.vgrad(lighter(trim, 0.5), scale(trim, 0.8), 4, 23), INK, 1.2)
    s.circle(45, 16, 2.4, INK)
    s.rect(44.2, 16, 45.8, 20, 0.5, INK)
    return s.svg()


def box_lid(body, trim):
    s = Sheet(90, 30)
    s.rect(2, 4, 88, 28, 10, s.vgrad(lighter(body, 0.3), scale(body, 0.75), 4, 28), INK, 1.5)
    s.shine(6, 6, 84, 14, 6, 55)
    s.rect(2, 20, 88, 28, 3, s.vgrad(lighter(trim, 0.35), scale(trim, 0.75), 20, 28), INK, 1.2)
    for x0 in (8, 74):
        s.rect(x0, 5, x0 + 8, 21, 2, s.vgrad(lighter(trim, 0.4), trim, 5, 21), INK, 1)
    return s.svg()


def box_burst(side):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r - 1, (255, 236, 160, 210), 1.4)
    for i in range(10):
        a = 2 * math.pi * i / 10
        reach = r * (0.95 if i % 2 else 0.7)
        s.poly([(r + 3 * math.cos(a + 1.57), r + 3 * math.sin(a + 1.57)), (r + reach * math.cos(a), r + reach * math.sin(a)),
                (r + 3 * math.cos(a - 1.57), r + 3 * math.sin(a - 1.57))],
               s.radial(r, r, reach, [(0, (255, 250, 220, 230)), (1, (255, 230, 140, 0))]))
    s.glow(r, r, r * 0.35, (255, 255, 245, 255), 1.2)
    return side, side, s.svg()


def box(name, body, trim):
    a = Effect(ANIM, name)
    a.picture("base", 90, 50, box_base(body, trim))
    a.picture("lid", 90, 30, box_lid(body, trim))
    a.picture("burst", box_burst(110))
    a.bone("base", "base", 0, 255)
    a.bone("lid", "lid", 1, 255)
    a.bone("burst", "burst", 2, 0)
    a.movement(name + "_1", 48, {"base": [key(0, y=25)], "lid": [key(0, y=62), key(24, y=64), key(48, y=62)]},
               loop=True)
    a.movement(name + "_2", 16, {"base": [key(0, y=25)], "lid": [key(0, y=62), key(8, y=80, rot=-30), key(16, y=78, rot=-40)],
                                 "burst": [key(0, y=50, s=0.3, op=0), key(8, y=50, s=1.0, op=255), key(16, y=50, s=1.3, op=0)]})
    a.movement(name + "_3", 24, {"base": [key(0, y=25)], "lid": [key(0, x=-30, y=58, rot=-40, op=200)]}, loop=True)
    return a.files()


def sky_picture(w, h):
    """Dusk over far hills; the bone scales it up, so it stays soft."""
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 0, s.gradient([(0, (34, 46, 104)), (0.55, (104, 96, 150)), (1, (190, 140, 150))], 0, 0, 0, h))
    s.glow(220, 60, 48, (255, 240, 200, 170), 1.6)
    s.circle(220, 60, 13, (255, 246, 220))
    for cx, cy, rx, ry in ((70, 150, 46, 12), (96, 140, 30, 12), (220, 176, 50, 11), (250, 166, 28, 10),
                           (150, 100, 30, 6)):
        s.ellipse(cx, cy, rx, ry, (214, 200, 220, 110))
        s.ellipse(cx - rx * 0.2, cy - ry * 0.3, rx * 0.6, ry * 0.6, (236, 224, 236, 90))
    s.poly([(0, h), (0, 196), (40, 184), (80, 176), (130, 192), (170, 172), (210, 164), (260, 186), (w, 180), (w, h)],
           (88, 76, 112))
    s.poly([(0, h), (0, 214), (60, 194), (110, 206), (160, 190), (220, 208), (270, 196), (w, 204), (w, h)],
           s.vgrad((62, 54, 84), (40, 34, 58), 190, h))
    return s.svg()


def ship_picture(w, h):
    """An air ship: a striped balloon over a wooden gondola on ropes."""
    s = Sheet(w, h)
    cx, cy = w / 2, 22
    red = (206, 92, 70)
    s.ellipse(cx, cy, 52, 19, s.vgrad(lighter(red, 0.35), scale(red, 0.6), cy - 19, cy + 19), INK, 1.4)
    for dx in (-26, 0, 26):  # the balloon's seams
        s.path("M%d %d Q%d %d %d %d" % (cx + dx * 0.6, cy - 18, cx + dx * 1.1, cy, cx + dx * 0.6, cy + 18), None,
               scale(red, 0.55) + (200,), 1)
    s.ellipse(cx - 18, cy - 9, 18, 4.5, (255, 255, 255, 80))
    s.poly([(cx + 48, cy), (cx + 59, cy - 9), (cx + 59, cy + 9)], scale(red, 0.8), INK, 1.1)  # the tail fin
    s.lines([[(cx - 16, cy + 17), (cx - 12, 46)], [(cx + 16, cy + 17), (cx + 12, 46)],
             [(cx - 4, cy + 19), (cx - 4, 46)], [(cx + 4, cy + 19), (cx + 4, 46)]], 1, (70, 52, 36))
    s.rect(cx - 22, 44, cx + 22, 62, 6, s.vgrad((160, 108, 64), (94, 60, 34), 44, 62), INK, 1.3)
    s.rect(cx - 22, 44, cx + 22, 49, 2, (186, 140, 80), INK, 1)
    for x in (-12, 0, 12):
        s.circle(cx + x, 55, 2, (255, 226, 140), INK, 0.6)
    return s.svg()


def sky():
    a = Effect(ANIM, "tab_38")
    w, h = 300, 240
    a.picture("sky", w, h, sky_picture(w, h))
    a.picture("ship", 120, 70, ship_picture(120, 70))
    # Each movement shows its own bone only: both are hidden in the setup pose.
    a.bone("sky", "sky", 0, 0)
    a.bone("ship", "ship", 1, 0)
    k = 4.4
    a.movement("tab_38_1", 48, {"sky": [key(0, x=w * k / 2, y=h * k / 2, s=k, op=255)]}, loop=True)
    a.movement("tab_38_2", 480, {"ship": [key(0, x=120, y=760, op=255), key(240, x=980, y=790, op=255),
                                          key(480, x=120, y=760, op=255)]},
               loop=True)
    return a.files()


def flash():
    a = Effect(ANIM, "tab_45")
    side = 140
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r - 2, (150, 255, 170, 200), 1.6)
    s.circle(r, r, 50, None, (150, 255, 170, 150), 6, s.blur(2.5))
    s.circle(r, r, 50, None, (220, 255, 226, 230), 2.4)
    s.star(r, r, 30, 6, (240, 255, 240, 220), n=4)
    a.picture("flash", side, side, s.svg())
    a.bone("flash", "flash", 0, 0)
    a.movement("tab_45", 18, {"flash": [key(0, y=60, s=0.4, op=0), key(6, y=60, s=1.0, op=255),
                                        key(18, y=60, s=1.4, op=0)]})
    return a.files()


def pictures():
    return (marker() + box("tab_42", (140, 90, 50), (96, 64, 38)) + box("tab_43", (176, 182, 196), (112, 118, 134)) +
            box("tab_44", (226, 176, 64), (156, 104, 32)) + sky() + flash())
