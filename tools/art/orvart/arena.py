"""The arena's pictures: the line-up icon row's slot frame, the opponent
card and the pressed face of its challenge button, the first-place title
and the refresh arrow, the beaten opponent's plate and the peerless coin of
the win pop-up, and the PvP hub's tile plate with the three modes'
pictures (crossed blades over a shield for the arena, three banners for the
peerless battlefield and its three teams, a floating isle for the sky
battlefield).

The opponent card keeps the head's alcove near y 20..120 and the name band
near y 125..150, where the card's widgets sit; the beaten opponent's plate
is the ranking rows' plate (stretched around the same middle) with a
cracked crest."""
import math

from orvart import ladder
from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, scale

EDGE = (30, 24, 18)
BRASS = (196, 160, 92)
SKY = (120, 190, 255)


def slot_frame(size=90):
    """A blue plate with a lighter rim behind a hero icon."""
    s = Sheet(size, size)
    s.rect(0, 0, size, size, 10, s.vgrad((110, 170, 240), (50, 100, 180), 0, size))
    s.rect(3, 3, size - 3, size - 3, 8, s.vgrad((30, 56, 102, 235), (10, 20, 42, 235), 3, size - 3))
    s.shine(6, 5, size - 6, size * 0.32, 6, 44)
    return s.svg()


def opponent_card(w=230, h=245):
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 12, EDGE)
    s.rect(2, 2, w - 2, h - 2, 11, s.vgrad(lighter(BRASS, 50), scale(BRASS, 0.7), 2, h - 2))
    s.rect(5, 5, w - 5, h - 5, 9, s.vgrad((62, 50, 80, 245), (22, 18, 32, 245), 5, h - 5))
    # the alcove behind the head
    s.glow(w / 2, 70, 66, (255, 214, 140, 110), 1.6)
    s.circle(w / 2, 70, 56, None, BRASS + (170,), 2.4)
    s.circle(w / 2, 70, 52, None, (255, 240, 200, 50), 1)
    # the name band
    s.rect(18, 124, w - 18, 150, 6, s.vgrad((8, 6, 12, 190), (20, 16, 28, 160), 124, 150))
    # small corner studs
    for cx, cy in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        s.poly([(cx, cy - 5), (cx + 5, cy), (cx, cy + 5), (cx - 5, cy)],
               s.vgrad(lighter(BRASS, 50), scale(BRASS, 0.7), cy - 5, cy + 5), EDGE, 0.6)
    return s.svg()


def pressed_face(top, bottom, w=60, h=40):
    """A button's pressed face: the shade sits low."""
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 8, EDGE)
    s.rect(2, 2, w - 2, h - 2, 6, s.vgrad(top, bottom, 2, h - 2))
    s.rect(4, h * 0.58, w - 4, h - 3, 4, (0, 0, 0, 45))
    s.rect(4, 3, w - 4, 7, 3, (0, 0, 0, 30))
    return s.svg()


def rank_one_title():
    """A laurel-edged golden plate with a crown."""
    w, h = 260, 64
    s = Sheet(w, h)
    s.rect(4, 9, 256, 58, 22, (0, 0, 0, 80))
    s.rect(4, 8, 256, 56, 22, s.vgrad((160, 100, 24, 240), (84, 46, 8, 240), 8, 56))
    s.frame(6, 10, 254, 54, 20, s.vgrad((255, 236, 150), (210, 150, 40), 10, 54), 3.2)
    leaf = s.vgrad((160, 225, 120), (70, 150, 60), 10, 54)
    for side in (-1, 1):
        cx = 130 + side * 92
        for i in range(5):
            a = math.radians(200 + i * 28) if side < 0 else math.radians(-20 - i * 28)
            lx, ly = cx - 26 * math.cos(a) * side, 32 + 18 * math.sin(a)
            s.ellipse(lx, ly, 6.5, 4.6, leaf, (40, 90, 30), 0.8)
    s.poly([(104, 44), (100, 20), (114, 32), (130, 14), (146, 32), (160, 20), (156, 44)],
           s.vgrad((255, 236, 150), (230, 160, 40), 14, 44), (120, 70, 10), 1.2)
    for x in (100, 130, 160):
        s.circle(x, 18 if x != 130 else 12, 3.2, (255, 245, 200), (150, 96, 20), 0.8)
    s.rect(104, 42, 156, 50, 2, s.vgrad((240, 186, 70), (190, 120, 30), 42, 50), (120, 70, 10), 0.8)
    return s.svg()


def refresh_arrow():
    """A bright chevron pointing right with a soft halo (the left one is the
    same picture mirrored)."""
    s = Sheet(48, 64)
    s.glow(24, 32, 26, SKY + (130,), 2.0)
    s.poly([(10, 8), (40, 32), (10, 56), (10, 44), (24, 32), (10, 20)],
           s.vgrad((250, 253, 255), (190, 220, 250), 8, 56), (60, 120, 200), 2.4)
    return s.svg()


def peerless_coin(side=48):
    """A jade coin with a square hole and a ring of three dots."""
    s = Sheet(side, side)
    r = side / 2
    s.circle(r, r, r - 1, (24, 90, 70))
    s.circle(r, r, r - 4, s.radial(r - 6, r - 8, r, [(0, (150, 245, 200)), (1, (36, 140, 100))]))
    s.circle(r, r, r - 9, None, (230, 255, 240, 200), 1.6)
    s.rect(r - 6, r - 6, r + 6, r + 6, 2, (24, 90, 70))
    for i in range(3):
        a = -math.pi / 2 + i * 2 * math.pi / 3
        s.circle(r + math.cos(a) * (r - 13), r + math.sin(a) * (r - 13), 2.2, (240, 255, 245, 230))
    s.rect(r - 12, 6, r + 6, 11, 2.5, (255, 255, 255, 70))  # the shine
    return s.svg()


# ---- the PvP hub -----------------------------------------------------------------

TILE_W, TILE_H = 280, 380
# mode: (dark, light)
MODES = {
    1: ((70, 28, 24, 240), (245, 170, 90)),
    2: ((26, 44, 74, 240), (130, 190, 255)),
    3: ((34, 58, 64, 240), (150, 235, 225)),
}


def tile_plate():
    """A dark field in a bronze frame with corner studs."""
    w, h = TILE_W, TILE_H
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 18, s.vgrad((56, 50, 76, 245), (18, 16, 28, 245), 0, h))
    s.frame(5, 5, w - 5, h - 5, 14, s.vgrad((236, 204, 130), (150, 116, 60), 5, h - 5), 4.4)
    s.frame(14, 14, w - 14, h - 14, 9, (120, 98, 62), 1.8)
    for cx in (14, w - 14):
        for cy in (14, h - 14):
            s.circle(cx, cy, 4.5, s.radial(cx - 1.5, cy - 1.5, 5, [(0, (255, 240, 190)), (1, (200, 160, 80))]),
                     (90, 64, 30), 0.8)
    return s.svg()


def _blade(s, x0, y0, x1, y1, width, steel, guard):
    """A straight blade from the hilt (x0, y0) to the point (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px, py = -uy * width / 2, ux * width / 2
    near = (x1 - ux * width * 1.6, y1 - uy * width * 1.6)
    s.poly([(x0 + px, y0 + py), (near[0] + px, near[1] + py), (x1, y1), (near[0] - px, near[1] - py),
            (x0 - px, y0 - py)], steel, (60, 64, 80), 1.2)
    s.lines([[(x0, y0), (near[0], near[1])]], 1.2, (255, 255, 255, 140))             # the fuller's light
    gx, gy = -uy * width * 2.4, ux * width * 2.4
    s.poly([(x0 + gx - ux * 3, y0 + gy - uy * 3), (x0 + gx + ux * 5, y0 + gy + uy * 5),
            (x0 - gx + ux * 5, y0 - gy + uy * 5), (x0 - gx - ux * 3, y0 - gy - uy * 3)], guard, EDGE, 1)
    hx, hy = x0 - ux * 34, y0 - uy * 34
    s.poly([(x0 + px * 0.6, y0 + py * 0.6), (hx + px * 0.6, hy + py * 0.6), (hx - px * 0.6, hy - py * 0.6),
            (x0 - px * 0.6, y0 - py * 0.6)], (110, 70, 40), EDGE, 1)
    s.circle(hx, hy, width * 0.7, guard, EDGE, 1)


def arena_picture(dark, light):
    s = Sheet(220, 260)
    s.glow(110, 120, 110, light + (100,))
    shield = [(40, 70), (180, 70), (180, 150), (110, 230), (40, 150)]
    s.poly(shield, s.vgrad(scale(dark, 1.9), scale(dark, 1.0), 70, 230), light, 5)
    steel = s.vgrad((245, 247, 255), (140, 146, 164), 30, 210)
    _blade(s, 62, 210, 170, 30, 14, steel, light)
    _blade(s, 158, 210, 50, 30, 14, steel, light)
    s.star(110, 132, 20, 8, s.vgrad((255, 240, 170), (236, 190, 80), 112, 152), stroke=(120, 70, 10), width=1.2)
    return s.svg()


def _banner(s, x, top, w, h, cloth, trim):
    s.rect(x - 3, top - 14, x + 3, top + h + 30, 2, s.vgrad((180, 140, 80), (110, 76, 36), top, top + h + 30))
    s.circle(x, top - 16, 5, trim, EDGE, 1)
    s.poly([(x + 3, top), (x + 3 + w, top), (x + 3 + w, top + h), (x + 3 + w / 2, top + h - 18), (x + 3, top + h)],
           cloth, trim, 3)


def peerless_picture(dark, light):
    s = Sheet(220, 260)
    s.glow(110, 130, 110, light + (100,))
    trim = (240, 200, 120)
    _banner(s, 30, 70, 46, 110, s.vgrad((210, 80, 66), (110, 26, 26), 70, 180), trim)
    _banner(s, 144, 70, 46, 110, s.vgrad((80, 170, 100), (26, 84, 46), 70, 180), trim)
    _banner(s, 84, 40, 52, 130, s.vgrad(scale(light, 0.9), scale(dark, 1.6), 40, 170), (250, 230, 160))
    for i, cx in enumerate((60, 110, 160)):
        s.star(cx, 230 - (10 if i == 1 else 0), 12, 5, s.vgrad((255, 240, 170), (236, 190, 80), 214, 242),
               stroke=(120, 70, 10), width=1)
    return s.svg()


def sky_picture(dark, light):
    s = Sheet(220, 260)
    s.glow(110, 120, 110, light + (100,))
    s.poly([(30, 130), (190, 130), (150, 180), (120, 236), (96, 200), (64, 176)],
           s.vgrad((130, 108, 86), (54, 42, 36), 130, 236), (40, 30, 24), 1.2)      # the isle's rock
    s.rect(26, 118, 194, 138, 10, s.vgrad((140, 225, 130), (64, 140, 74), 118, 138), (40, 90, 40), 1)
    s.rect(92, 60, 128, 122, 4, s.vgrad((245, 245, 252), (190, 192, 210), 60, 122), (90, 96, 120), 1)  # the tower
    s.poly([(86, 62), (110, 26), (134, 62)], s.vgrad(lighter(light, 30), scale(light, 0.7), 26, 62), (50, 70, 90), 1)
    s.rect(104, 80, 116, 96, 5, (60, 80, 110))
    for cx, cy, r in ((40, 70, 18), (62, 64, 22), (170, 86, 16), (188, 92, 13)):          # clouds
        s.circle(cx, cy, r, s.radial(cx - r * 0.3, cy - r * 0.4, r * 1.3, [(0, (255, 255, 255, 240)),
                                                                          (1, (210, 226, 245, 220))]))
    return s.svg()


def pictures():
    out = [
        Picture("res/uitab/arena/icon_bg_blue.png", 90, 90, slot_frame()),
        Picture("res/uitab/arena/challengeEnemy.png", 230, 245, opponent_card()),
        Picture("res/common/texture/button/btn_5.png", 60, 40, pressed_face((220, 130, 56), (150, 50, 12))),
        Picture("res/uitab/arena/rank_one_title.png", 260, 64, rank_one_title()),
        Picture("res/uitab/arena/refresh_arrow.png", 48, 64, refresh_arrow()),
        Picture("res/common/texture/background/bg_def.png", 117, 98,
                ladder.rank_plate((70, 62, 88), (34, 30, 46), (120, 110, 140), (96, 84, 120), crack=True)),
        Picture("res/common/texture/wushuang.png", 48, 48, peerless_coin()),
        Picture("res/uitab/uiSpeIns/textures/bg.png", TILE_W, TILE_H, tile_plate()),
    ]
    draw = {1: arena_picture, 2: peerless_picture, 3: sky_picture}
    for i, (dark, light) in MODES.items():
        out.append(Picture("res/uitab/uiArenaEntrance/textures/arena_item_%d.png" % i, 220, 260, draw[i](dark, light)))
    return out
