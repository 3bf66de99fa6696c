"""The UI kit's marks and small buttons: the resource pictures (coin,
diamond, stamina, medal; bare and in the goods slot's dark ground, as the
framed "_2" pictures sit inside the goods frame), the mails, the read stamp,
the close, back, page and go-on arrows, the news marker, the plus buttons,
the god-stone fragment, the replay and the info marks, the spinner's flower. No words: each reads
the same in every language."""
from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, scale

T = "res/common/texture/"
MARK_GOLD, GOLD_RIM, GOLD_SHINE = (250, 210, 40), (180, 120, 20), (255, 240, 150)
SLOT = (36, 38, 52)
BLUE, BLUE_DARK, BLUE_LIGHT = (70, 150, 240), (30, 80, 170), (170, 220, 255)
PAPER, PAPER_EDGE, PAPER_SHADE = (236, 226, 198), (120, 90, 50), (205, 190, 150)
RED, RED_DARK, WHITE = (200, 45, 45), (130, 25, 25), (255, 255, 255)


def _slot(s, side):
    s.rect(0, 0, side, side, 0, s.vgrad(lighter(SLOT, 14), scale(SLOT, 0.7), 0, side))


def coin(s, side, inset=0):
    c, r = side / 2, side / 2 - inset
    s.circle(c, c + r * 0.06, r, (0, 0, 0, 70))
    s.circle(c, c, r, s.vgrad(lighter(GOLD_RIM, 30), scale(GOLD_RIM, 0.8), c - r, c + r))
    s.circle(c, c, r * 0.86, s.radial(c - r * 0.3, c - r * 0.35, r * 1.2, [(0, (255, 244, 170)), (1, MARK_GOLD)]))
    s.circle(c, c, r * 0.63, None, GOLD_RIM, r * 0.1)
    s.lines([[(c - r * 0.35, c - r * 0.2), (c - r * 0.15, c - r * 0.45)]], r * 0.12, GOLD_SHINE)


def diamond(s, side, inset=0):
    z = side - 2 * inset
    x0, y0 = inset, inset + z * 0.15
    top, girdle, tip = y0, y0 + z * 0.28, y0 + z * 0.78
    left, right, mid = x0, x0 + z, x0 + z / 2
    shape = [(left + z * 0.22, top), (right - z * 0.22, top), (right, girdle), (mid, tip), (left, girdle)]
    s.poly(shape, s.vgrad(lighter(BLUE, 40), BLUE, top, tip))
    s.poly([(left + z * 0.22, top), (mid, top), (left + z * 0.36, girdle), (left, girdle)], BLUE_LIGHT)
    s.poly([(mid, top), (right - z * 0.22, top), (right, girdle), (right - z * 0.36, girdle)], (120, 190, 250))
    s.poly([(left + z * 0.36, girdle), (right - z * 0.36, girdle), (mid, tip)], BLUE_DARK)
    s.poly(shape, None, BLUE_DARK, max(1.5, z / 30))
    s.lines([[(left, girdle), (right, girdle)]], max(1.0, z / 40), BLUE_DARK)


def bolt(s, side, inset=0):
    z = side - 2 * inset
    x, y = inset, inset
    shape = [(x + z * 0.58, y + z * 0.05), (x + z * 0.22, y + z * 0.56), (x + z * 0.47, y + z * 0.56),
             (x + z * 0.38, y + z * 0.95), (x + z * 0.78, y + z * 0.40), (x + z * 0.53, y + z * 0.40)]
    s.poly(shape, s.vgrad((190, 250, 150), (80, 190, 70), y, y + z), (30, 110, 40), max(1.5, z / 28))


def medal(s, side, inset=0):
    z = side - 2 * inset
    x, y = inset, inset
    c = x + z / 2
    s.poly([(x + z * 0.22, y), (x + z * 0.44, y), (c, y + z * 0.5), (x + z * 0.36, y + z * 0.5)],
           s.vgrad((230, 70, 70), (160, 30, 30), y, y + z * 0.5))
    s.poly([(x + z * 0.56, y), (x + z * 0.78, y), (x + z * 0.64, y + z * 0.5), (c, y + z * 0.5)],
           s.vgrad((90, 120, 230), (40, 60, 160), y, y + z * 0.5))
    cy, r = y + z * 0.64, z * 0.33
    s.circle(c, cy, r, (150, 100, 40))
    s.circle(c, cy, r * 0.82, s.radial(c - r * 0.3, cy - r * 0.35, r, [(0, (250, 210, 130)), (1, (200, 140, 60))]))
    s.poly([(c, cy - r * 0.5), (c + r * 0.45, cy + r * 0.4), (c - r * 0.45, cy + r * 0.4)], (150, 100, 40))


def resource(draw, side, framed):
    s = Sheet(side, side)
    if framed:
        _slot(s, side)
    draw(s, side, 12 if framed else 0)
    return s.svg()


def envelope_closed(w, h):
    s = Sheet(w, h)
    body = [(3, 3), (w - 3, 3), (w - 3, h - 3), (3, h - 3)]
    s.poly(body, s.vgrad(lighter(PAPER, 14), PAPER, 3, h - 3))
    s.poly([(3, 3), (w - 3, 3), (w / 2, h * 0.58)], s.vgrad(PAPER_SHADE, scale(PAPER_SHADE, 0.9), 3, h * 0.58))
    s.poly(body, None, PAPER_EDGE, 2.5)
    s.lines([[(3, 3), (w / 2, h * 0.58), (w - 3, 3)]], 2.5, PAPER_EDGE)
    s.circle(w / 2, h * 0.56, h * 0.11, s.radial(w / 2 - 2, h * 0.52, h * 0.14, [(0, (240, 90, 80)), (1, RED)]),
             RED_DARK, 1)
    return s.svg()


def envelope_open(w, h):
    s = Sheet(w, h)
    fold = h * 0.38  # where the opened flap meets the body
    flap = [(3, fold), (w / 2, 3), (w - 3, fold)]
    letter = [(w * 0.2, fold * 0.55), (w * 0.8, fold * 0.55), (w * 0.8, h * 0.7), (w * 0.2, h * 0.7)]
    s.poly(flap, PAPER_SHADE, PAPER_EDGE, 2.5)
    s.poly(letter, WHITE, PAPER_SHADE, 1.5)
    s.lines([[(w * 0.3, fold * 0.9), (w * 0.7, fold * 0.9)]], 2, PAPER_SHADE)
    s.poly([(3, fold), (w / 2, h * 0.72), (w - 3, fold), (w - 3, h - 3), (3, h - 3)],
           s.vgrad(lighter(PAPER, 10), scale(PAPER, 0.92), fold, h - 3))
    s.poly([(3, fold), (w - 3, fold), (w - 3, h - 3), (3, h - 3)], None, PAPER_EDGE, 2.5)
    s.lines([[(3, h - 3), (w / 2, h * 0.62), (w - 3, h - 3)]], 2, PAPER_EDGE)
    return s.svg()


def stamp(side):
    s = Sheet(side, side)
    c = side / 2
    ink = (230, 60, 55, 225)
    s.circle(c, c, c - 4.5, None, ink, 5)
    s.circle(c, c, c - 12.5, None, ink, 3)
    s.rect(side * 0.12, c - side * 0.11, side * 0.88, c + side * 0.11, 2, ink)
    s.lines([[(c - side * 0.22, c), (c - side * 0.05, c + side * 0.07), (c + side * 0.24, c - side * 0.08)]],
            side * 0.05, WHITE)
    return s.svg()


def close_cross(side, face, cross):
    s = Sheet(side, side)
    c = side / 2
    arm = side * 0.2
    s.circle(c, c + 1, c - 1, (0, 0, 0, 90))
    s.circle(c, c, c - 1, RED_DARK)
    s.circle(c, c, c - 4, s.vgrad(lighter(face, 50), scale(face, 0.8), 4, side - 4))
    s.lines([[(c - arm, c - arm), (c + arm, c + arm)], [(c - arm, c + arm), (c + arm, c - arm)]], side * 0.13, cross)
    return s.svg()


def arrow_left(w, h):
    s = Sheet(w, h)
    s.poly([(2, h / 2), (w - 2, 2), (w - 2, h - 2)], s.vgrad(lighter(MARK_GOLD, 40), MARK_GOLD, 2, h - 2), GOLD_RIM, 2)
    return s.svg()


def back_arrow(w, h):
    """The back button: a dark plate with a gold rim and a white arrow pointing left."""
    s = Sheet(w, h)
    cy = h / 2
    s.rect(2, 2, w - 2, h - 2, 6, s.vgrad((44, 70, 108, 240), (22, 36, 60, 235), 2, h - 2), GOLD_RIM, 2.5)
    s.poly([(w * 0.16, cy), (w * 0.46, h * 0.2), (w * 0.46, h * 0.8)], WHITE)
    s.lines([[(w * 0.4, cy), (w * 0.78, cy)]], h * 0.2, WHITE)
    return s.svg()


def marker(side):
    s = Sheet(side, side)
    c = side / 2
    s.circle(c, c, c - 0.5, RED_DARK)
    s.circle(c, c, c - 2.5, s.vgrad((250, 90, 70), (210, 36, 30), 2.5, side - 2.5))
    s.lines([[(c, side * 0.25), (c, side * 0.55)]], side * 0.14, WHITE)
    s.circle(c, side * 0.74, side * 0.08, WHITE)
    return s.svg()


def plus_in(side, rim, face, mark=WHITE, width=0.15):
    """A plus in a disc (raise a level, where an item comes from)."""
    s = Sheet(side, side)
    c = side / 2
    s.circle(c, c, c - 0.5, rim)
    s.circle(c, c, c - 3 if side > 40 else c - 2.5, s.vgrad(lighter(face, 40), scale(face, 0.85), 2, side - 2))
    s.lines([[(c, side * 0.25), (c, side * 0.75)], [(side * 0.25, c), (side * 0.75, c)]], side * width, mark)
    return s.svg()


def stone(side):
    """The god-stone fragment: a violet shard with a light facet."""
    s = Sheet(side, side)
    c = side / 2
    shape = [(c, side * 0.06), (side * 0.86, side * 0.4), (c + side * 0.12, side * 0.94), (side * 0.16, side * 0.52)]
    s.poly(shape, s.vgrad((176, 96, 226), (110, 44, 160), 0, side))
    s.poly([shape[0], shape[1], (c, side * 0.5)], (205, 160, 240))
    s.poly(shape, None, (80, 30, 120), max(1.5, side / 30))
    return s.svg()


def play_mark(side):
    """Play a battle again: a white triangle pointing right in a dark disc."""
    s = Sheet(side, side)
    c = side / 2
    s.circle(c, c, c * 0.95, s.vgrad((46, 60, 90), (22, 30, 46), 0, side))
    s.poly([(c - side * 0.16, c - side * 0.24), (c + side * 0.26, c), (c - side * 0.16, c + side * 0.24)], WHITE)
    return s.svg()


def page_arrow(w, h, right):
    """A page-turning arrow: a gold chevron with a dark rim, pointing out."""
    s = Sheet(w, h)
    x = (lambda v: v) if right else (lambda v: w - v)
    s.poly([(x(w - 4), h / 2), (x(6), 6), (x(w * 0.45), h / 2), (x(6), h - 6)],
           s.vgrad(lighter(MARK_GOLD, 50), MARK_GOLD, 6, h - 6), GOLD_RIM, 2.5)
    return s.svg()


def next_arrow(side):
    """Go on: a white arrow pointing right."""
    s = Sheet(side, side)
    c = side / 2
    s.poly([(side * 0.9, c), (side * 0.5, side * 0.15), (side * 0.5, side * 0.85)], WHITE, (60, 70, 90, 160), 1)
    s.lines([[(side * 0.12, c), (side * 0.6, c)]], side * 0.26, WHITE)
    return s.svg()


def info_mark(side):
    """More about it: a white "i" in a blue disc."""
    s = Sheet(side, side)
    c = side / 2
    s.circle(c, c, c - 0.5, BLUE_DARK)
    s.circle(c, c, c - 2.5, s.vgrad(lighter(BLUE, 40), BLUE, 2.5, side - 2.5))
    s.circle(c, side * 0.28, side * 0.09, WHITE)
    s.lines([[(c, side * 0.45), (c, side * 0.76)]], side * 0.15, WHITE)
    return s.svg()


def load_flower(side):
    """The spinner's flower (the spinner turns it): eight white petals
    fading round the circle, so the turn shows."""
    s = Sheet(side, side)
    c = side / 2
    for i in range(8):
        s.ellipse(c, side * 0.2, side * 0.08, side * 0.15, (255, 255, 255, 255 - i * 24),
                  extra=' transform="rotate(%d %s %s)"' % (i * 45, c, c))
    return s.svg()


def pictures():
    b = T + "button/"
    out = []
    for name, draw in (("coin", coin), ("gold", diamond), ("vit", bolt), ("FWMedal", medal)):
        out.append(Picture(T + name + ".png", 40, 40, resource(draw, 40, False)))
        out.append(Picture(T + name + "_2.png", 80, 80, resource(draw, 80, True)))
    out += [
        Picture(T + "unRead.png", 80, 60, envelope_closed(80, 60)),
        Picture(T + "read.png", 80, 70, envelope_open(80, 70)),
        Picture(T + "decorate/readWord.png", 84, 84, stamp(84)),
        Picture(b + "chex_box_arrow.png", 22, 34, arrow_left(22, 34)),
        Picture(b + "back_btn_1.png", 60, 50, back_arrow(60, 50)),
        Picture(b + "close_btn.png", 40, 40, close_cross(40, RED, WHITE)),
        Picture(b + "close_btn_2.png", 40, 40, close_cross(40, (150, 35, 35), (220, 220, 220))),
        Picture(T + "decorate/marker_2.png", 26, 26, marker(26)),
        Picture(b + "add_1.png", 32, 32, plus_in(32, (30, 110, 30), (80, 185, 65), width=0.125)),
        Picture(b + "add_2.png", 30, 30, plus_in(30, (20, 90, 30), (50, 170, 70), width=0.16)),
        Picture(T + "ladder_coin.png", 40, 40, stone(40)),
        Picture(T + "mv.png", 60, 60, play_mark(60)),
        Picture(b + "page_arrow_left.png", 48, 80, page_arrow(48, 80, False)),
        Picture(b + "page_arrow_right.png", 48, 80, page_arrow(48, 80, True)),
        Picture(b + "next_1.png", 40, 40, next_arrow(40)),
        Picture(T + "decorate/info.png", 28, 28, info_mark(28)),
        Picture(T + "decorate/load_flower.png", 40, 40, load_flower(40)),
        # A skill's level up: ready, pressed and unusable.
        Picture(b + "add_btn2_1.png", 56, 56, plus_in(56, (20, 90, 30), (50, 170, 70))),
        Picture(b + "add_btn2_2.png", 56, 56, plus_in(56, (15, 60, 20), (35, 125, 50))),
        Picture(b + "add_btn2_3.png", 56, 56, plus_in(56, (70, 70, 70), (120, 120, 120), (190, 190, 190))),
    ]
    return out
