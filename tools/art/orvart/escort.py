"""The magic-stone escort's pictures: the valley with its four roads behind
the screen (drawn at half size and shown doubled), the title plate, the
button faces, the bottom bar and the award plate. Dusk hills, dirt roads
and a fence along the front road.

The roads' centres keep the places the caravans drive along: the roads'
panel stands 60 above the screen's bottom and its roads at 430, 316.67,
203.33 and 90, the back one first."""
import math

from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, plate, scale

TEX = "res/uitab/uiEscort/textures/"
SKY_TOP, SKY_LOW = (54, 44, 92), (214, 128, 88)
HILL_FAR, HILL_NEAR = (86, 72, 110), (58, 84, 62)
GRASS, GRASS_DARK = (70, 104, 58), (46, 74, 42)
DIRT, DIRT_EDGE = (150, 112, 72), (104, 74, 46)
WOOD, WOOD_DARK = (122, 80, 44), (70, 44, 24)
GOLD, GOLD_DARK = (246, 204, 70), (170, 116, 30)

ROAD_Y = [(640 - (60 + y)) / 2 for y in (430, 316.67, 203.33, 90)]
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
    s.rect(0, fy - 6.5, w, fy - 5, 0, WOOD)
    for x in range(10, w, 46):
        s.rect(x, fy - 10, x + 4, fy + 6, 1, s.vgrad(lighter(WOOD_DARK, 30), WOOD_DARK, fy - 10, fy + 6))
    return s.svg()


def title_plate():
    s = Sheet(300, 56)
    s.rect(0, 6, 300, 50, 22, s.vgrad(lighter(GOLD_DARK, 50), GOLD_DARK, 6, 50))
    s.rect(3, 9, 297, 47, 19, s.vgrad((130, 70, 44, 240), (64, 30, 20, 240), 9, 47))
    s.shine(14, 11, 286, 26, 8, 36)
    for x0 in (10, 270):
        s.poly([(x0, 28), (x0 + 10, 14), (x0 + 20, 28), (x0 + 10, 42)], s.vgrad(lighter(GOLD, 40), GOLD, 14, 42),
               GOLD_DARK, 1)
    return s.svg()


def bar_button(w, h, top, bottom, pressed=False):
    s = Sheet(w, h)
    k = 0.8 if pressed else 1.0
    s.rect(0, 0, w, h, h / 2.6, scale(WOOD_DARK, k))
    s.rect(3, 3, w - 3, h - 3, h / 3, s.vgrad(scale(lighter(top, 20), k), scale(bottom, k), 3, h - 3))
    if pressed:
        s.rect(6, h * 0.55, w - 6, h - 6, h / 5, (0, 0, 0, 36))
    else:
        s.shine(8, 5, w - 8, h * 0.44, h / 5, 70)
    return s.svg()


def round_button():
    s = Sheet(64, 64)
    s.circle(32, 33, 30, (0, 0, 0, 80))
    s.circle(32, 32, 30, WOOD_DARK)
    s.circle(32, 32, 27, s.radial(26, 24, 32, [(0, (220, 164, 90)), (1, (112, 70, 32))]))
    s.circle(32, 32, 27, None, s.vgrad(lighter(GOLD, 40), GOLD_DARK, 5, 59), 2)
    return s.svg()


def bottom_bar(w=1136, h=80):
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 0, s.gradient([(0, (30, 22, 18, 7)), (30 / h, (30, 22, 18, 200)), (1, (22, 16, 12, 210))],
                                     0, 0, 0, h))
    s.rect(0, 0, w, 1.5, 0, s.gradient([(0, GOLD_DARK + (0,)), (0.1, GOLD_DARK), (0.9, GOLD_DARK),
                                        (1, GOLD_DARK + (0,))], 0, 0, w, 0))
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
        Picture(TEX + "award_bg.png", 60, 60, plate(60, 60, (24, 20, 30, 210), GOLD_DARK + (255,), 10).svg()),
    ]
