"""The magic-stone escort's pictures: the valley with its four roads behind
the screen (drawn at half size and shown doubled), the title plate, the
button faces, the bottom bar and the award plate, and the caravans'
armatures. Dusk hills, dirt roads and a fence along the front road.

The roads' centres keep the places the caravans drive along: the roads'
panel stands on the screen's bottom (the bottom bar covers its first 80)
and its roads at 430, 316.67, 203.33 and 90, the back one first."""
import math

from orvart.kit_armature import Armature, key
from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, plate, scale

TEX = "res/uitab/uiEscort/textures/"
SKY_TOP, SKY_LOW = (54, 44, 92), (214, 128, 88)
HILL_FAR, HILL_NEAR = (86, 72, 110), (58, 84, 62)
GRASS, GRASS_DARK = (70, 104, 58), (46, 74, 42)
DIRT, DIRT_EDGE = (150, 112, 72), (104, 74, 46)
ESCORT_WOOD, ESCORT_WOOD_DARK = (122, 80, 44), (70, 44, 24)
ESCORT_GOLD, ESCORT_GOLD_DARK = (246, 204, 70), (170, 116, 30)

ROAD_Y = [(640 - y) / 2 for y in (430, 316.67, 203.33, 90)]
ROAD_HALF = [5, 6, 7, 8]


def _ridge(w, base, amp, freq, phase, depth):
    pts = []
    for x in range(0, w + 8, 8):
        top = base - amp * (0.6 * math.sin(x * freq + phase) + 0.4 * math.sin(x * freq * 2.3 + phase * 1.7))
        pts.append((x, top))
    return pts + [(w + 8, base + depth), (0, base + depth)]


def valley(w=568, h=320):
    s = Sheet(w, h)
    s.rect(0, 0, w, 80, 0, s.vgrad(SKY_TOP, SKY_LOW, 0, 70))
    s.glow(420, 52, 46, (255, 220, 150, 170))
    s.circle(420, 52, 14, s.radial(416, 48, 16, [(0, (255, 248, 220)), (1, (255, 220, 160))]))
    s.poly(_ridge(w, 62, 14, 0.018, 0.4, 40), s.vgrad(lighter(HILL_FAR, 20), HILL_FAR, 40, 100))
    s.poly(_ridge(w, 72, 8, 0.031, 2.0, 20), s.vgrad(lighter(HILL_NEAR, 16), HILL_NEAR, 60, 92))
    # The meadow darkens toward the front.
    s.rect(0, 72, w, h, 0, s.vgrad(GRASS, GRASS_DARK, 72, h))
    # Tufts, always in the same places, off the roads.
    tufts = []
    for i in range(140):
        x = (i * 97) % w
        y = 80 + (i * 53) % (h - 84)
        if any(abs(y - ry) < rh + 4 for ry, rh in zip(ROAD_Y, ROAD_HALF)):
            continue
        tufts.append("M%d %d L%d %d L%d %d Z" % (x - 2, y + 2, x, y - 3, x + 2, y + 2))
    s.path(" ".join(tufts), (96, 140, 70))
    # The roads: dirt bands with darker edges and wheel ruts, a slight wave.
    for ry, rh in zip(ROAD_Y, ROAD_HALF):
        top = [(x, ry - rh + math.sin(x * 0.05 + ry) * 0.6) for x in range(0, w + 8, 8)]
        bottom = [(x, ry + rh + math.sin(x * 0.05 + ry) * 0.6) for x in range(w, -8, -8)]
        s.poly(top + bottom, s.vgrad(lighter(DIRT, 14), scale(DIRT, 0.9), ry - rh, ry + rh), DIRT_EDGE, 1.5)
        for off in (-rh / 2.5, rh / 2.5):
            s.lines([[(0, ry + off), (w, ry + off)]], 1, DIRT_EDGE + (130,), ' stroke-dasharray="1 1"')
    # Fence posts along the front road.
    fy = ROAD_Y[3] + ROAD_HALF[3] + 14
    s.rect(0, fy - 6.5, w, fy - 5, 0, ESCORT_WOOD)
    for x in range(10, w, 46):
        s.rect(x, fy - 10, x + 4, fy + 6, 1, s.vgrad(lighter(ESCORT_WOOD_DARK, 30), ESCORT_WOOD_DARK, fy - 10, fy + 6))
    return s.svg()


def title_plate():
    s = Sheet(300, 56)
    s.rect(0, 6, 300, 50, 22, s.vgrad(lighter(ESCORT_GOLD_DARK, 50), ESCORT_GOLD_DARK, 6, 50))
    s.rect(3, 9, 297, 47, 19, s.vgrad((130, 70, 44, 240), (64, 30, 20, 240), 9, 47))
    s.shine(14, 11, 286, 26, 8, 36)
    for x0 in (10, 270):
        s.poly([(x0, 28), (x0 + 10, 14), (x0 + 20, 28), (x0 + 10, 42)], s.vgrad(lighter(ESCORT_GOLD, 40), ESCORT_GOLD, 14, 42),
               ESCORT_GOLD_DARK, 1)
    return s.svg()


def bar_button(w, h, top, bottom, pressed=False):
    s = Sheet(w, h)
    k = 0.8 if pressed else 1.0
    s.rect(0, 0, w, h, h / 2.6, scale(ESCORT_WOOD_DARK, k))
    s.rect(3, 3, w - 3, h - 3, h / 3, s.vgrad(scale(lighter(top, 20), k), scale(bottom, k), 3, h - 3))
    if pressed:
        s.rect(6, h * 0.55, w - 6, h - 6, h / 5, (0, 0, 0, 36))
    else:
        s.shine(8, 5, w - 8, h * 0.44, h / 5, 70)
    return s.svg()


def round_button():
    s = Sheet(64, 64)
    s.circle(32, 33, 30, (0, 0, 0, 80))
    s.circle(32, 32, 30, ESCORT_WOOD_DARK)
    s.circle(32, 32, 27, s.radial(26, 24, 32, [(0, (220, 164, 90)), (1, (112, 70, 32))]))
    s.circle(32, 32, 27, None, s.vgrad(lighter(ESCORT_GOLD, 40), ESCORT_GOLD_DARK, 5, 59), 2)
    return s.svg()


def bottom_bar(w=1136, h=80):
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 0, s.gradient([(0, (30, 22, 18, 7)), (30 / h, (30, 22, 18, 200)), (1, (22, 16, 12, 210))],
                                     0, 0, 0, h))
    s.rect(0, 0, w, 1.5, 0, s.gradient([(0, ESCORT_GOLD_DARK + (0,)), (0.1, ESCORT_GOLD_DARK), (0.9, ESCORT_GOLD_DARK),
                                        (1, ESCORT_GOLD_DARK + (0,))], 0, 0, w, 0))
    return s.svg()


def pictures():
    warm = ((208, 150, 78), (132, 82, 38))
    gold = ((250, 196, 70), (196, 110, 30))
    return [
        Picture(TEX + "esortbg.png", 568, 320, valley()),
        Picture(TEX + "title_bg.png", 300, 56, title_plate()),
        Picture(TEX + "btn_round.png", 64, 64, round_button()),
        Picture(TEX + "btn_bar.png", 170, 60, bar_button(170, 60, *warm)),
        Picture(TEX + "btn_bar_down.png", 170, 60, bar_button(170, 60, *warm, pressed=True)),
        Picture(TEX + "btn_escort.png", 220, 76, bar_button(220, 76, *gold)),
        Picture(TEX + "btn_escort_down.png", 220, 76, bar_button(220, 76, *gold, pressed=True)),
        Picture(TEX + "bar_bg.png", 1136, 80, bottom_bar()),
        Picture(TEX + "award_bg.png", 60, 60, plate(60, 60, (24, 20, 30, 210), ESCORT_GOLD_DARK + (255,), 10).svg()),
    ] + caravans()


# ---- the caravans ------------------------------------------------------------------
# Per caravan grade the moving caravan "ys_N" and the grade-choice caravan
# "yasong_N" (its movements "_1" idle, "_2" not chosen, "_3" chosen):
# covered wagons whose banners wear the grade's colour, drawn by a horse to
# the right (caravans travel right).

ANIM = "res/uitab/uiEscort/animations/"
IRON, CLOTH, STONE = (70, 70, 78), (226, 214, 184), (90, 220, 236)
# Grade colours as the view table gives them.
GRADE = {1: (255, 255, 255), 2: (0, 220, 0), 3: (2, 186, 255), 4: (235, 0, 235), 5: (255, 230, 0)}


def _wagon(s, cx, base, k, grade):
    col = GRADE[grade]
    x0, y0, x1, y1 = cx - 34 * k, base - 34 * k, cx + 30 * k, base - 16 * k
    s.rect(x0, y0, x1, y1, 3 * k, s.vgrad(lighter(ESCORT_WOOD, 24), ESCORT_WOOD, y0, y1), ESCORT_WOOD_DARK, 1)
    s.rect(x0, y1 - 4 * k, x1, y1, 2 * k, ESCORT_WOOD_DARK)
    # The canvas cover: half an ellipse over the body.
    c0, c1, c2, c3 = cx - 30 * k, base - 62 * k, cx + 26 * k, base - 32 * k
    s.path("M%.2f %.2f A%.2f %.2f 0 0 1 %.2f %.2f Z" % (c0, c3, (c2 - c0) / 2, c3 - c1, c2, c3),
           s.vgrad(lighter(CLOTH, 20), scale(CLOTH, 0.86), c1, c3), scale(CLOTH, 0.6), 1)
    for i in range(3):
        x = c0 + (i + 1) * (c2 - c0) / 4
        s.rect(x - 1.2 * k, c1 + 6 * k, x + 1.2 * k, c3, 1, scale(CLOTH, 0.8))
    # The chest of magic stones at the back.
    s.rect(cx + 14 * k, base - 46 * k, cx + 32 * k, base - 32 * k, 2 * k, ESCORT_WOOD_DARK)
    s.glow(cx + 23 * k, base - 48 * k, 8 * k, (120, 240, 255, 170))
    s.poly([(cx + 23 * k, base - 54 * k), (cx + 28 * k, base - 47 * k), (cx + 23 * k, base - 41 * k),
            (cx + 18 * k, base - 47 * k)], s.vgrad((200, 250, 255), STONE, base - 54 * k, base - 41 * k),
           (30, 120, 140), 0.8)
    # The pole and banner.
    px = cx - 24 * k
    s.rect(px - 1.2 * k, base - 92 * k, px + 1.2 * k, base - 56 * k, 1, ESCORT_WOOD_DARK)
    s.poly([(px + 1, base - 90 * k), (px + 22 * k, base - 84 * k), (px + 1, base - 76 * k)],
           s.vgrad(lighter(col, 40), scale(col, 0.8), base - 90 * k, base - 76 * k), scale(col, 0.5), 0.8)
    if grade == 5:
        s.poly([(cx - 8 * k, base - 62 * k), (cx - 4 * k, base - 72 * k), (cx, base - 64 * k),
                (cx + 4 * k, base - 72 * k), (cx + 8 * k, base - 62 * k)], ESCORT_GOLD, ESCORT_GOLD_DARK, 0.8)
    # The draught horse in front.
    hx = cx + 44 * k
    coat = s.vgrad((120, 82, 56), (80, 50, 32), base - 44 * k, base - 4 * k)
    for lx in (hx - 8 * k, hx - 3 * k, hx + 4 * k, hx + 9 * k):
        s.rect(lx - 1.3 * k, base - 22 * k, lx + 1.3 * k, base - 4 * k, 1, (70, 44, 30))
    s.ellipse(hx, base - 28 * k, 12 * k, 8 * k, coat)
    s.poly([(hx + 8 * k, base - 32 * k), (hx + 20 * k, base - 44 * k), (hx + 24 * k, base - 38 * k),
            (hx + 14 * k, base - 26 * k)], coat)
    s.rect(cx + 30 * k, base - 26 * k, hx - 8 * k, base - 24 * k, 1, ESCORT_WOOD_DARK)


def _wheel(r):
    side = int(2 * r + 4)
    s = Sheet(side, side)
    m = r + 2
    s.circle(m, m, r - 1.5, None, ESCORT_WOOD_DARK, 3)
    spokes = []
    for i in range(6):
        a = math.radians(i * 30)
        dx, dy = math.cos(a) * (r - 2), math.sin(a) * (r - 2)
        spokes.append([(m - dx, m - dy), (m + dx, m + dy)])
    s.lines(spokes, 2, ESCORT_WOOD)
    s.circle(m, m, 3, IRON, (40, 40, 46), 0.8)
    return side, side, s.svg()


def _caravan(grade, k):
    w, h = int(130 * k), int(100 * k)
    s = Sheet(w, h)
    s.glow(w * 0.45, h - 4 * k, 40 * k, (0, 0, 0, 70))
    _wagon(s, w * 0.38, h - 10 * k, k, grade)
    return w, h, s.svg()


# The legendary caravan is the grand one: the roads draw it 20 lower and
# its owner's name 15 higher than the others', so it stands that much taller.
MOVING_SIZE = {5: 1.35}


def _moving(grade):
    """The caravan rolling along ("run"), wheels turning, its bottom on the
    road (the armature's origin)."""
    k = MOVING_SIZE.get(grade, 1.0)

    def at(v):
        v = round(v, 2)
        return int(v) if v == int(v) else v

    half = at(int(100 * k) / 2)
    a = Armature(ANIM, "ys_%d" % grade)
    a.picture("body", _caravan(grade, k))
    a.picture("wheel", _wheel(at(10 * k)))
    a.bone("body", "body", 0, 255)
    a.bone("wheel_b", "wheel", 1, 255)
    a.bone("wheel_f", "wheel", 2, 255)
    bob = at(half + 1.5 * k)
    wx_b, wx_f, wy = at(-20 * k), at(10 * k), at(12 * k)
    a.movement("run", 24, {
        "body": [key(0, x=0, y=half), key(6, x=0, y=bob), key(12, x=0, y=half), key(18, x=0, y=bob),
                 key(24, x=0, y=half)],
        "wheel_b": [key(0, x=wx_b, y=wy, rot=0), key(24, x=wx_b, y=wy, rot=360)],
        "wheel_f": [key(0, x=wx_f, y=wy, rot=0), key(24, x=wx_f, y=wy, rot=360)]}, loop=True)
    return a.files()


def _plinth(grade):
    s = Sheet(150, 60)
    s.ellipse(75, 30, 72, 26, s.vgrad(scale(GRADE[grade], 0.6), scale(GRADE[grade], 0.35), 4, 56))
    s.ellipse(75, 28, 64, 20, s.vgrad((76, 62, 52), (52, 40, 34), 8, 48))
    return 150, 60, s.svg()


def _halo(grade):
    s = Sheet(170, 170)
    s.glow(85, 85, 84, GRADE[grade] + (200,), 1.6)
    return 170, 170, s.svg()


def _choice(grade):
    """The caravan on its round plinth in the grade choice; "_2" rests
    dimmed, "_3" glows and bobs as the chosen grade."""
    a = Armature(ANIM, "yasong_%d" % grade)
    a.picture("plinth", _plinth(grade))
    a.picture("halo", _halo(grade))
    a.picture("body", _caravan(grade, 1.1))
    a.picture("wheel", _wheel(11))
    a.bone("halo", "halo", 0, 0)
    a.bone("plinth", "plinth", 1, 255)
    a.bone("body", "body", 2, 255)
    a.bone("wheel_b", "wheel", 3, 255)
    a.bone("wheel_f", "wheel", 4, 255)
    still = {"plinth": [key(0, x=0, y=0)], "wheel_b": [key(0, x=-22, y=14)], "wheel_f": [key(0, x=11, y=14)]}
    a.movement("yasong_%d_1" % grade, 24, dict(still, body=[key(0, x=0, y=55)]), loop=True)
    a.movement("yasong_%d_2" % grade, 24, dict(still, body=[key(0, x=0, y=55, op=170)],
                                               plinth=[key(0, x=0, y=0, op=170)]), loop=True)
    a.movement("yasong_%d_3" % grade, 36, dict(still, body=[key(0, x=0, y=55), key(18, x=0, y=60), key(36, x=0, y=55)],
                                               halo=[key(0, x=0, y=50, s=0.8, op=120), key(18, x=0, y=50, s=1.0, op=230),
                                                     key(36, x=0, y=50, s=0.8, op=120)]), loop=True)
    return a.files()


def caravans():
    out = []
    for g in range(1, 6):
        out += _moving(g) + _choice(g)
    return out
