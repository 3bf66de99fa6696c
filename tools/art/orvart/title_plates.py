"""The plates the battle result's titles stand on, drawn without words: the
screen writes the word over the middle of each banner, so that middle is a
calm dark field wide enough for a word of about 320 by 70, and every
emblem sits behind the banner or beyond its ends."""
import math

from orvart.equip_fx import FX_GOLD, WHITE_GOLD
from orvart.sheet import Sheet, lighter

FIELD_W, FIELD_H = 364, 84      # the word's calm field, centred in every banner
RIM = 10


def _f(v):
    return "%.2f" % v


def _shade(rgb, k):
    return tuple(max(0, min(255, int(v * k))) for v in rgb[:3])


def _tails(s, w, h, rgb, edge, torn=False):
    """The banner's folded ends, behind its body and a little lower, cut in
    a swallowtail (or torn ragged)."""
    top, bottom = (h - FIELD_H) / 2 - RIM + 14, (h + FIELD_H) / 2 + RIM + 14
    body_x = (w - FIELD_W) / 2 - RIM
    for side in (1, -1):
        inner = w / 2 - side * (w / 2 - body_x - 16)
        outer = w / 2 - side * (w / 2 - 2)
        notch = outer + side * 34
        if torn:
            rag = [(outer + side * (7 if k % 2 else 0) + side * (k * 3 % 5), top + (bottom - top) * k / 6)
                   for k in range(7)]
            pts = [(inner, top)] + rag + [(inner, bottom)]
        else:
            pts = [(inner, top), (outer, top), (notch, (top + bottom) / 2), (outer, bottom), (inner, bottom)]
        s.poly(pts, s.vgrad(_shade(rgb, 0.8), _shade(rgb, 0.5), top, bottom), edge, 1.6)
        # the fold's shadow where the tail turns under the body
        s.poly([(inner, top), (inner + side * 14, top), (inner + side * 14, bottom - 10), (inner, bottom)],
               _shade(rgb, 0.3) + (200,))


def _body(s, w, h, rim_top, rim_bottom, edge, field_top, field_bottom, line):
    """The banner's body: a rim round the dark field the word is written on."""
    fx0, fy0 = (w - FIELD_W) / 2, (h - FIELD_H) / 2
    fx1, fy1 = fx0 + FIELD_W, fy0 + FIELD_H
    s.rect(fx0 - RIM - 1.5, fy0 - RIM - 1.5, fx1 + RIM + 1.5, fy1 + RIM + 1.5, 7, edge)
    s.rect(fx0 - RIM, fy0 - RIM, fx1 + RIM, fy1 + RIM, 6, s.vgrad(rim_top, rim_bottom, fy0 - RIM, fy1 + RIM))
    s.shine(fx0 - RIM + 2, fy0 - RIM + 1, fx1 + RIM - 2, fy0 - 1, 4, 70)
    s.rect(fx0, fy0, fx1, fy1, 3, s.vgrad(field_top, field_bottom, fy0, fy1), _shade(edge, 1.0), 1.4)
    s.frame(fx0 + 4, fy0 + 4, fx1 - 4, fy1 - 4, 2, line, 1.2)
    return fx0, fy0, fx1, fy1


def victory_banner():
    """A gold ribbon with swallowtails round a deep crimson field, a gem
    at each end of the rim."""
    w, h = 540, 150
    s = Sheet(w, h)
    edge = (110, 60, 14, 255)
    _tails(s, w, h, (230, 160, 50), edge)
    fx0, fy0, fx1, fy1 = _body(s, w, h, lighter(FX_GOLD, 50), (190, 120, 30), edge, (118, 24, 34), (66, 10, 20),
                               WHITE_GOLD + (110,))
    for x in (fx0 - RIM / 2, fx1 + RIM / 2):
        s.star(x, h / 2, 9, 3.6, WHITE_GOLD + (255,), n=4, stroke=edge, width=1)
    return w, h, s.svg()


def laurel(w, h, side):
    """One laurel branch rising from behind the banner's end and curling
    back over it (side -1 the left one, 1 the right one)."""
    s = Sheet(w, h)
    edge = (100, 60, 10, 255)
    pts = []
    reach = h * 0.5
    for k in range(10):
        a = math.radians(-40 + 120 * k / 9)
        pts.append((w * 0.12 + reach * math.cos(a), h * 0.62 - reach * math.sin(a)))
    if side < 0:
        pts = [(w - x, y) for x, y in pts]
    s.lines([pts], 4.5, edge)
    s.lines([pts], 2.4, (210, 150, 40))
    for k in range(1, 10):
        (x0, y0), (x1, y1) = pts[k - 1], pts[k]
        ang = math.degrees(math.atan2(y1 - y0, x1 - x0))
        size = 1.0 - 0.4 * k / 9
        for turn in (-38, 38):
            a = math.radians(ang + turn)
            cx, cy = x1 + math.cos(a) * 16 * size, y1 + math.sin(a) * 16 * size
            paint = s.vgrad(lighter(FX_GOLD, 60), (200, 130, 30), cy - 8, cy + 8)
            s.ellipse(cx, cy, 18 * size, 8 * size, paint, edge, 1.2,
                      extra=' transform="rotate(%s %s %s)"' % (_f(ang + turn), _f(cx), _f(cy)))
    x, y = pts[-1]
    s.glow(x, y, 14, WHITE_GOLD + (200,), 1.6)
    return w, h, s.svg()


def defeat_banner():
    """A torn slate banner, its ends ragged and a rent in its top edge; the
    field a deep blue-grey."""
    w, h = 540, 150
    s = Sheet(w, h)
    edge = (26, 30, 40, 255)
    _tails(s, w, h, (92, 104, 126), edge, torn=True)
    fx0, fy0, fx1, fy1 = _body(s, w, h, (120, 130, 150), (66, 74, 92), edge, (44, 50, 66), (26, 29, 40),
                               (140, 150, 170, 70))
    # rents in the rim: dark bites out of its top and bottom edges
    for x, y, d in ((fx0 + 40, fy0 - RIM - 2, 1), (fx1 - 70, fy1 + RIM + 2, -1), (fx1 - 24, fy0 - RIM - 2, 1)):
        s.poly([(x, y), (x + 9, y + d * 11), (x + 15, y + d * 4), (x + 22, y + d * 9), (x + 28, y)], (20, 22, 30))
    return w, h, s.svg()


def cracked_shield(w, h):
    """A steel heater shield split by a crack from its top to its point, a
    chip knocked out of its rim."""
    s = Sheet(w, h)
    edge = (20, 22, 30, 255)
    outline = [(6, 10), (w / 2, 2), (w - 6, 10), (w - 6, h * 0.45), (w * 0.82, h * 0.75), (w / 2, h - 3),
               (w * 0.18, h * 0.75), (6, h * 0.45)]
    s.poly(outline, s.vgrad((120, 130, 150), (52, 58, 74), 0, h), edge, 3)
    inner = [(18, 20), (w / 2, 13), (w - 18, 20), (w - 18, h * 0.45), (w * 0.76, h * 0.71), (w / 2, h - 20),
             (w * 0.24, h * 0.71), (18, h * 0.45)]
    s.poly(inner, s.vgrad((84, 94, 114), (40, 45, 60), 0, h), (150, 160, 180, 160), 1.5)
    s.poly([(w - 6, h * 0.2), (w - 26, h * 0.25), (w - 6, h * 0.33)], (18, 20, 28))
    crack = [(w * 0.5, 2), (w * 0.56, h * 0.1), (w * 0.45, h * 0.2), (w * 0.53, h * 0.3), (w * 0.47, h * 0.45),
             (w * 0.55, h * 0.6), (w * 0.46, h * 0.72), (w * 0.52, h * 0.85), (w * 0.5, h - 3)]
    s.lines([[(x + 1.5, y) for x, y in crack]], 2, (170, 180, 200, 150))
    s.lines([crack], 4, (10, 12, 18))
    s.lines([[crack[2], (w * 0.3, h * 0.16)], [crack[6], (w * 0.7, h * 0.8)]], 2.4, (10, 12, 18))
    return w, h, s.svg()


def broken_blade(w, h):
    """A sword snapped short: hilt at the bottom, a jagged break at the top."""
    s = Sheet(w, h)
    edge = (20, 22, 30, 255)
    cx = w / 2
    s.poly([(cx - 9, h * 0.76), (cx - 9, h * 0.1), (cx - 3, h * 0.05), (cx + 2, h * 0.09), (cx + 6, 2),
            (cx + 9, h * 0.07), (cx + 9, h * 0.76)], s.vgrad((170, 178, 196), (90, 98, 118), 0, h), edge, 2)
    s.lines([[(cx, h * 0.74), (cx, h * 0.1)]], 1.6, (210, 216, 230, 160))
    s.rect(cx - 28, h * 0.76, cx + 28, h * 0.8, 3, (88, 80, 72), edge, 2)
    s.rect(cx - 5, h * 0.8, cx + 5, h * 0.94, 2, (60, 48, 40), edge, 2)
    s.circle(cx, h * 0.96, 7, (88, 80, 72), edge, 2)
    return w, h, s.svg()


def chip(side):
    """A shard of steel knocked off the shield."""
    s = Sheet(side, side)
    s.poly([(1, side * 0.4), (side * 0.6, 1), (side - 1, side * 0.7), (side * 0.3, side - 1)], (110, 120, 140),
           (30, 34, 44), 1)
    return side, side, s.svg()


def timeout_banner():
    """A bronze banner with clipped corners and swallowtails round a dark
    umber field."""
    w, h = 540, 150
    s = Sheet(w, h)
    edge = (60, 32, 10, 255)
    _tails(s, w, h, (200, 120, 44), edge)
    fx0, fy0, fx1, fy1 = _body(s, w, h, (236, 170, 90), (150, 84, 30), edge, (58, 34, 18), (30, 17, 8),
                               (240, 170, 90, 90))
    for x in (fx0 - RIM / 2, fx1 + RIM / 2):
        s.circle(x, h / 2, 5, (255, 210, 140), edge, 1.2)
    return w, h, s.svg()


def hourglass(w, h):
    """An hourglass in a bronze frame, most of its sand run down: the
    banner crosses its waist, so the bulbs show above and below."""
    s = Sheet(w, h)
    edge = (60, 32, 10, 255)
    bronze = s.vgrad((240, 180, 100), (150, 84, 30), 0, h)
    cap = 16
    for x in (w * 0.16, w * 0.84):  # the posts
        s.rect(x - 5, cap, x + 5, h - cap, 3, bronze, edge, 1.5)
    cx, top, bot = w / 2, cap + 2, h - cap - 2
    left, right = [], []
    for k in range(21):
        t = k / 20
        y = top + (bot - top) * t
        half = 4 + w * 0.28 * abs(math.cos(math.pi * t)) ** 0.6
        left.append((cx - half, y))
        right.append((cx + half, y))
    glass = [left[i] for i in range(21)] + [right[i] for i in range(20, -1, -1)]
    s.poly(glass, (255, 220, 160, 60), (255, 230, 190, 200), 2)
    # sand: a little left in the top bulb, a heap in the bottom one, a thread between
    sand = s.vgrad((250, 190, 90), (200, 120, 40), top, bot)
    s.poly([(cx - 8, h / 2 - 26), (cx + 8, h / 2 - 26), (cx + 2, h / 2 - 6), (cx - 2, h / 2 - 6)], sand)
    s.lines([[(cx, h / 2 - 6), (cx, bot - 40)]], 2, (250, 190, 90))
    heap = [(cx - w * 0.28, bot - 2), (cx - w * 0.2, bot - 24), (cx, bot - 44), (cx + w * 0.2, bot - 24),
            (cx + w * 0.28, bot - 2)]
    s.poly(heap, sand)
    s.lines([[(cx - w * 0.22, top + 14), (cx - w * 0.12, top + 40)]], 3, (255, 255, 255, 110))
    for y0 in (0, h - cap):
        s.rect(4, y0, w - 4, y0 + cap, 5, bronze, edge, 2)
        s.shine(7, y0 + 2, w - 7, y0 + cap / 2, 3, 60)
    return w, h, s.svg()
