"""The kinds of artifact figure, each drawn in a 96 x 150 box (y down) from
a look's colours: "metal", "trim", "gem" and "grip" (r, g, b)."""
import math

from orvart.artifact_shapes import (MX, arc_points, capsule, circle, crescent, cut, darker, diagonal, edge_of,
                                    ellipse, glow_from, grow, lighter, meet, path, polygon, rect, ring, shade, turn,
                                    union, vshade)
from orvart.common import star_points


def gem(f, cx, cy, r, rgb):
    f.add(circle(cx, cy, r), shade(lighter(rgb, 0.5), darker(rgb, 0.35), cx - r, cx + r))
    f.mark(circle(cx - r * 0.35, cy - r * 0.35, max(1.0, r * 0.3)), (255, 255, 255, 220))


def blade(f, p, pts):
    xs = [x for x, _ in pts]
    f.add(polygon(pts), shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.2), min(xs), max(xs)))


def sword(f, p, serrated=False):
    tip, base = 8, 98
    pts = [(MX, tip), (MX + 9, tip + 16), (MX + 9, base), (MX - 9, base), (MX - 9, tip + 16)]
    if serrated:
        pts = [(MX, tip), (MX + 10, tip + 14)]
        for k in range(5):
            y = tip + 22 + k * 15
            pts += [(MX + 14, y), (MX + 9, y + 8)]
        pts += [(MX + 9, base), (MX - 11, base), (MX - 11, tip + 18)]
    blade(f, p, pts)
    f.mark(polygon([(MX - 1, tip + 10), (MX + 1, tip + 10), (MX + 1, base - 6), (MX - 1, base - 6)]),
           lighter(p["metal"], 0.8) + (160,))
    f.add(polygon(rect(MX - 24, base, MX + 24, base + 9)), shade(lighter(p["trim"], 0.4), darker(p["trim"], 0.3),
                                                                 MX - 24, MX + 24))
    f.add(polygon(rect(MX - 4, base + 9, MX + 4, base + 34)), vshade(p["grip"], darker(p["grip"], 0.4), base, base + 34))
    f.add(circle(MX, base + 38, 6), shade(lighter(p["trim"], 0.4), darker(p["trim"], 0.3), MX - 6, MX + 6))
    gem(f, MX, base + 4.5, 4, p["gem"])


def twin_blades(f, p):
    for side in (-1, 1):
        cx = MX + side * 14
        pts = [(cx, 10), (cx + 6, 24), (cx + 6, 96), (cx - 6, 96), (cx - 6, 24)]
        pts = turn(pts, cx, 110, side * 14)
        blade(f, p, pts)
        guard = turn(rect(cx - 15, 96, cx + 15, 103), cx, 110, side * 14)
        f.add(polygon(guard), p["trim"] + (255,))
        grip = turn(rect(cx - 3, 103, cx + 3, 128), cx, 110, side * 14)
        f.add(polygon(grip), p["grip"] + (255,))
        gx, gy = turn([(cx, 99.5)], cx, 110, side * 14)[0]
        gem(f, gx, gy, 3, p["gem"])


def dagger(f, p):
    pts = [(MX + 4, 30), (MX + 12, 52), (MX + 8, 100), (MX - 8, 100), (MX - 6, 56)]
    blade(f, p, pts)
    f.add(polygon([(MX - 26, 98), (MX + 26, 98), (MX + 20, 108), (MX - 20, 108)]), p["trim"] + (255,))
    f.add(polygon(rect(MX - 4, 108, MX + 4, 132)), p["grip"] + (255,))
    f.add(polygon(star_points(MX, 138, 8, 3.5, 4)), p["trim"] + (255,))
    gem(f, MX, 103, 3.5, p["gem"])


def axe(f, p, double=False):
    f.add(polygon(rect(MX - 3.5, 16, MX + 3.5, 142)), vshade(lighter(p["grip"], 0.2), darker(p["grip"], 0.4), 16, 142))
    sides = (1, -1) if double else (1,)
    for s in sides:
        head = [(MX + s * 3, 30), (MX + s * 22, 22)] + [(MX + s * (24 + 16 * math.sin(math.pi * t)), 14 + 64 * t)
                                                        for t in [i / 10 for i in range(11)]] + \
               [(MX + s * 22, 70), (MX + s * 3, 62)]
        xs = [x for x, _ in head]
        f.add(polygon(head), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.25), min(xs), max(xs)))
    f.add(polygon(rect(MX - 7, 26, MX + 7, 66)), p["trim"] + (255,))
    gem(f, MX, 46, 4.5, p["gem"])
    f.add(circle(MX, 144, 5), p["trim"] + (255,))


def bow(f, p, spiked=False):
    limb = arc_points(MX + 58, 75, 72, 140, 220, 18)
    f.add(path(limb, 4.2), shade(lighter(p["grip"], 0.3), darker(p["grip"], 0.3), MX - 10, MX + 10))
    top, bottom = limb[0], limb[-1]
    f.add(capsule(top[0], top[1], bottom[0], bottom[1], 0.9), (240, 240, 230, 255))
    f.add(polygon(rect(MX - 12, 66, MX - 2, 84)), p["trim"] + (255,))
    for end in (top, bottom):
        f.add(circle(end[0], end[1], 4.5), p["trim"] + (255,))
    if spiked:
        for t in (0.25, 0.75):
            x, y = limb[int(t * 18)]
            f.add(polygon([(x - 3, y - 4), (x - 14, y), (x - 3, y + 4)]), p["metal"] + (255,))
    # An arrow on the string.
    f.add(capsule(MX - 4, 75, MX + 34, 75, 1.4), p["grip"] + (255,))
    f.add(polygon([(MX + 30, 70), (MX + 42, 75), (MX + 30, 80)]), p["metal"] + (255,))
    gem(f, MX - 7, 75, 3.2, p["gem"])


def crossbow(f, p):
    f.add(polygon(rect(MX - 5, 30, MX + 5, 140)), vshade(lighter(p["grip"], 0.2), darker(p["grip"], 0.4), 30, 140))
    limb = arc_points(MX, 98, 44, 215, 325, 16)
    f.add(path(limb, 4), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.3), MX - 40, MX + 40))
    f.add(capsule(limb[0][0], limb[0][1], MX, 70, 0.9), (240, 240, 230, 255))
    f.add(capsule(limb[-1][0], limb[-1][1], MX, 70, 0.9), (240, 240, 230, 255))
    f.add(polygon([(MX - 3, 20), (MX, 8), (MX + 3, 20)]), p["metal"] + (255,))
    f.add(polygon(rect(MX - 9, 104, MX + 9, 116)), p["trim"] + (255,))
    gem(f, MX, 110, 3.5, p["gem"])


def book(f, p, emblem):
    f.add(polygon([(16, 34), (80, 26), (82, 120), (18, 128)]), shade(lighter(p["metal"], 0.25),
                                                                     darker(p["metal"], 0.35), 16, 82))
    f.add(polygon([(80, 28), (86, 34), (88, 122), (82, 120)]), (236, 226, 200, 255))
    f.add(polygon([(14, 34), (20, 34), (22, 128), (16, 128)]), darker(p["metal"], 0.45) + (255,))
    for (x, y) in ((24, 38), (72, 32), (26, 116), (74, 110)):
        f.mark(circle(x, y, 3), p["trim"] + (255,))
    cx, cy = 50, 77
    f.mark(ring(cx, cy, 20, 2.5), p["trim"] + (255,))
    if emblem == "star":
        f.mark(polygon(star_points(cx, cy, 15, 6)), lighter(p["gem"], 0.3) + (255,))
    elif emblem == "flame":
        f.mark(polygon([(cx, cy - 16), (cx + 10, cy), (cx + 6, cy + 12), (cx - 6, cy + 12), (cx - 10, cy)]),
               lighter(p["gem"], 0.2) + (255,))
        f.mark(circle(cx, cy + 5, 5), (255, 240, 180, 255))
    else:
        f.mark(circle(cx, cy, 12), darker(p["gem"], 0.6) + (255,))
        f.mark(ring(cx, cy, 8, 2.5), lighter(p["gem"], 0.3) + (255,))


def staff(f, p, head):
    f.add(path([(MX + 2, 144), (MX - 1, 90), (MX + 1, 46)], 3.2), vshade(lighter(p["grip"], 0.2),
                                                                        darker(p["grip"], 0.4), 46, 144))
    f.add(polygon(rect(MX - 6, 96, MX + 6, 102)), p["trim"] + (255,))
    if head == "crystal":
        f.add(polygon([(MX, 4), (MX + 13, 26), (MX, 50), (MX - 13, 26)]),
              shade(lighter(p["gem"], 0.6), darker(p["gem"], 0.2), MX - 13, MX + 13))
        f.mark(polygon([(MX - 2, 10), (MX + 2, 10), (MX, 44)]), (255, 255, 255, 150))
        for s in (-1, 1):
            f.add(polygon([(MX + s * 4, 44), (MX + s * 20, 32), (MX + s * 10, 50)]), p["metal"] + (255,))
    elif head == "claw":
        f.add(circle(MX, 30, 14), shade(lighter(p["gem"], 0.5), darker(p["gem"], 0.4), MX - 14, MX + 14))
        f.mark(circle(MX - 5, 25, 4), (255, 255, 255, 170))
        for s in (-1, 1):
            f.add(path(arc_points(MX, 30, 18, 90 + s * 20, 90 + s * 120, 8), 2.6), p["metal"] + (255,))
    else:  # leaves round a bud
        for a in range(0, 360, 60):
            pts = [(MX, 30), (MX + 6, 20), (MX, 8), (MX - 6, 20)]
            f.add(polygon(turn(pts, MX, 30, a)), shade(lighter(p["metal"], 0.4), darker(p["metal"], 0.3), MX - 20,
                                                        MX + 20))
        gem(f, MX, 30, 7, p["gem"])


def orb(f, p, inner):
    cx, cy = MX, 56
    f.add(polygon([(MX - 26, 130), (MX + 26, 130), (MX + 14, 112), (MX - 14, 112)]),
          shade(lighter(p["metal"], 0.4), darker(p["metal"], 0.3), MX - 26, MX + 26))
    for s in (-1, 1):
        f.add(path([(MX + s * 12, 114), (MX + s * 30, 88), (MX + s * 26, 66)], 3), p["metal"] + (255,))
    f.add(circle(cx, cy, 30), glow_from(lighter(p["gem"], 0.55), darker(p["gem"], 0.45), cx - 12, cy - 12, 52))
    if inner == "moon":
        f.mark(cut(circle(cx, cy, 15), circle(cx + 8, cy - 5, 13)), (255, 250, 220, 235))
    elif inner == "storm":
        f.mark(polygon([(cx + 4, cy - 22), (cx - 10, cy + 2), (cx, cy + 2), (cx - 6, cy + 22), (cx + 10, cy - 4),
                        (cx, cy - 4)]), (255, 245, 150, 240))
    else:  # an eye
        f.mark(meet(circle(cx, cy - 14, 22), circle(cx, cy + 14, 22)), (250, 240, 220, 240))
        f.mark(circle(cx, cy, 7), darker(p["gem"], 0.7) + (255,))
        f.mark(circle(cx, cy, 3), (255, 80, 60, 255))
    f.mark(circle(cx - 12, cy - 13, 6), (255, 255, 255, 120))


def cup(f, p, water):
    top = 44
    f.add(polygon([(MX - 30, top), (MX + 30, top), (MX + 20, top + 34), (MX + 6, top + 44), (MX - 6, top + 44),
                   (MX - 20, top + 34)]), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.3), MX - 30, MX + 30))
    f.add(polygon(rect(MX - 4, top + 44, MX + 4, top + 76)), p["metal"] + (255,))
    f.add(polygon([(MX - 22, top + 88), (MX + 22, top + 88), (MX + 10, top + 74), (MX - 10, top + 74)]),
          shade(lighter(p["trim"], 0.4), darker(p["trim"], 0.3), MX - 22, MX + 22))
    f.mark(polygon(rect(MX - 26, top + 2, MX + 26, top + 8)), lighter(p["gem"], 0.3) + (230,))
    gem(f, MX, top + 22, 5, p["gem"])
    if water:  # water rising from the basin in drops
        for k, (dx, dy, r) in enumerate(((0, -14, 6), (-12, -26, 4), (10, -30, 4.5), (0, -38, 3.5))):
            f.add(circle(MX + dx, top + dy, r), lighter(p["gem"], 0.3 + 0.1 * k) + (255,))
    else:  # a leaf over the rim
        f.add(polygon(turn([(MX, top - 4), (MX + 10, top - 18), (MX, top - 34), (MX - 10, top - 18)], MX, top - 4, 20)),
              (110, 200, 90, 255))


def quiver(f, p):
    body = turn(rect(MX - 14, 40, MX + 14, 138), MX, 90, 12)
    f.add(polygon(body), shade(lighter(p["grip"], 0.3), darker(p["grip"], 0.4), MX - 20, MX + 20))
    for k, dx in enumerate((-8, 0, 8)):
        x0, y0 = turn([(MX + dx, 42)], MX, 90, 12)[0]
        x1, y1 = x0 - 5 + k * 2, 12 + k * 3
        f.add(capsule(x0, y0, x1, y1, 1.3), (220, 210, 180, 255))
        f.add(polygon([(x1 - 5, y1 + 10), (x1, y1 - 2), (x1 + 5, y1 + 10)]), p["gem"] + (255,))
    for y in (56, 118):
        f.mark(polygon(turn(rect(MX - 15, y, MX + 15, y + 5), MX, 90, 12)), p["trim"] + (255,))


def heart(f, p):
    cx, cy = MX, 70
    shape = union(circle(cx - 14, cy - 8, 17), circle(cx + 14, cy - 8, 17),
                  polygon([(cx - 30, cy - 2), (cx + 30, cy - 2), (cx, cy + 38)]))
    f.add(shape, glow_from(lighter(p["gem"], 0.45), darker(p["gem"], 0.35), cx - 16, cy - 20, 60))
    f.mark(path([(cx - 4, cy - 20), (cx + 4, cy - 6), (cx - 3, cy + 6), (cx + 3, cy + 20)], 1.6), (255, 230, 120, 255))
    f.mark(circle(cx - 17, cy - 14, 5), (255, 255, 255, 120))
    f.add(polygon(rect(MX - 3, 108, MX + 3, 128)), p["metal"] + (255,))
    f.add(polygon(star_points(MX, 132, 9, 4, 6)), p["trim"] + (255,))


def shield(f, p, kind):
    if kind == "kite":
        pts = [(MX - 32, 24), (MX + 32, 24), (MX + 30, 74), (MX, 130), (MX - 30, 74)]
    else:
        pts = [(MX - 34, 28), (MX + 34, 28), (MX + 34, 110), (MX, 130), (MX - 34, 110)]
    f.add(polygon(pts), shade(lighter(p["trim"], 0.4), darker(p["trim"], 0.35), MX - 34, MX + 34))
    inner = [(x + (MX - x) * 0.14, y + (74 - y) * 0.12) for x, y in pts]
    f.add(polygon(inner), shade(lighter(p["metal"], 0.35), darker(p["metal"], 0.35), MX - 30, MX + 30))
    if kind == "kite":
        f.mark(polygon(rect(MX - 4, 36, MX + 4, 112)), p["trim"] + (255,))
        f.mark(polygon(rect(MX - 22, 58, MX + 22, 66)), p["trim"] + (255,))
        gem(f, MX, 62, 6, p["gem"])
    else:
        for row, y in enumerate((46, 68, 90)):
            f.mark(polygon(rect(MX - 28, y, MX + 28, y + 2)), darker(p["metal"], 0.5) + (255,))
            for x in ((MX - 10, MX + 14) if row % 2 == 0 else (MX + 2,)):
                f.mark(polygon(rect(x - 1, y - 20, x + 1, y)), darker(p["metal"], 0.5) + (255,))
        gem(f, MX, 110, 5, p["gem"])


def darts(f, p):
    for k, a in enumerate((-24, 0, 24)):
        pts = [(MX, 20), (MX + 5, 34), (MX + 2, 34), (MX + 2, 112), (MX - 2, 112), (MX - 2, 34), (MX - 5, 34)]
        f.add(polygon(turn(pts, MX, 128, a)), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.2), MX - 6, MX + 6))
        fin = turn([(MX, 100), (MX + 9, 118), (MX, 112), (MX - 9, 118)], MX, 128, a)
        f.add(polygon(fin), p["gem"] + (255,))
    f.add(circle(MX, 128, 7), p["trim"] + (255,))


def lantern(f, p):
    f.add(ring(MX, 18, 9, 3), p["metal"] + (255,))
    f.add(polygon([(MX - 22, 30), (MX + 22, 30), (MX + 14, 42), (MX - 14, 42)]), p["metal"] + (255,))
    f.add(polygon([(MX - 24, 42), (MX + 24, 42), (MX + 28, 100), (MX - 28, 100)]), (60, 70, 90, 255))
    f.add(polygon([(MX - 19, 46), (MX + 19, 46), (MX + 22, 96), (MX - 22, 96)]),
          glow_from(lighter(p["gem"], 0.7), darker(p["gem"], 0.2), MX, 78, 30))
    f.mark(polygon([(MX, 54), (MX + 10, 78), (MX + 6, 92), (MX - 6, 92), (MX - 10, 78)]), (255, 250, 220, 230))
    for x in (MX - 8, MX + 8):
        f.mark(polygon(rect(x - 1.2, 46, x + 1.2, 96)), p["metal"] + (255,))
    f.add(polygon([(MX - 30, 100), (MX + 30, 100), (MX + 20, 114), (MX - 20, 114)]), p["metal"] + (255,))
    f.add(polygon([(MX - 4, 114), (MX + 4, 114), (MX, 124)]), p["trim"] + (255,))


def claws(f, p):
    f.add(polygon([(MX - 30, 96), (MX + 30, 96), (MX + 24, 130), (MX - 24, 130)]),
          shade(lighter(p["grip"], 0.3), darker(p["grip"], 0.4), MX - 30, MX + 30))
    for k, dx in enumerate((-20, 0, 20)):
        cl = crescent(MX + dx + 40, 98, 42, 12, 180, 242, 12)
        f.add(polygon(cl), shade(lighter(p["metal"], 0.6), darker(p["metal"], 0.2), MX + dx - 8, MX + dx + 8))
    f.mark(polygon(rect(MX - 28, 104, MX + 28, 108)), p["trim"] + (255,))
    gem(f, MX, 118, 5, p["gem"])


def band_ring(f, p):
    cx, cy = MX, 86
    f.add(ring(cx, cy, 30, 11), shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.3), cx - 36, cx + 36))
    f.mark(ring(cx, cy, 30, 2), darker(p["metal"], 0.45) + (255,))
    f.add(polygon([(cx - 16, 58), (cx + 16, 58), (cx + 10, 46), (cx - 10, 46)]), p["trim"] + (255,))
    f.add(polygon(star_points(cx, 36, 18, 8)), shade(lighter(p["gem"], 0.55), darker(p["gem"], 0.25), cx - 18, cx + 18))
    f.mark(circle(cx - 4, 32, 3), (255, 255, 255, 200))


def whip(f, p):
    pts = [(MX + 26 * math.sin(t * 2.6) * (1 - t * 0.3), 14 + t * 100) for t in [i / 18 for i in range(19)]]
    f.add(path(pts, 3.4), vshade(lighter(p["gem"], 0.2), darker(p["gem"], 0.4), 14, 114))
    for i in range(2, 18, 3):
        x, y = pts[i]
        f.add(polygon([(x - 2, y - 2), (x + 9, y - 6), (x + 2, y + 2)]), p["metal"] + (255,))
        f.add(polygon([(x + 2, y + 2), (x - 9, y + 6), (x - 2, y - 2)]), p["metal"] + (255,))
    f.add(polygon(rect(MX - 5, 112, MX + 5, 140)), p["grip"] + (255,))
    f.add(circle(MX, 144, 5), p["trim"] + (255,))


def scythe(f, p):
    f.add(path([(MX + 16, 146), (MX + 4, 80), (MX - 6, 18)], 3.2), vshade(lighter(p["grip"], 0.2),
                                                                         darker(p["grip"], 0.4), 18, 146))
    f.add(polygon(crescent(MX + 30, 34, 36, 18, 170, 300, 18)),
          shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.2), MX - 10, MX + 60))
    f.add(polygon(rect(MX - 12, 18, MX, 28)), p["trim"] + (255,))
    gem(f, MX - 6, 23, 3.5, p["gem"])


def sigil(f, p):
    cx, cy = MX, 72
    hexa = [(cx + 38 * math.cos(math.radians(a)), cy + 38 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    f.add(polygon(hexa), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.35), cx - 38, cx + 38))
    inner = [(cx + 28 * math.cos(math.radians(a)), cy + 28 * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    f.mark(edge_of(inner, 1.2), lighter(p["gem"], 0.3) + (255,))
    f.mark(path([(cx, cy - 18), (cx, cy + 18)], 2), lighter(p["gem"], 0.4) + (255,))
    f.mark(path([(cx - 12, cy - 8), (cx, cy + 2), (cx + 12, cy - 8)], 2), lighter(p["gem"], 0.4) + (255,))
    f.mark(circle(cx, cy + 12, 3), (255, 255, 255, 220))
    f.add(path([(cx - 10, 112), (cx, 124), (cx + 10, 112)], 2.2), p["trim"] + (255,))


def polearm(f, p, kind):
    f.add(polygon(rect(MX - 3, 40, MX + 3, 146)), vshade(lighter(p["grip"], 0.2), darker(p["grip"], 0.4), 40, 146))
    f.add(polygon([(MX, 2), (MX + 9, 28), (MX + 4, 48), (MX - 4, 48), (MX - 9, 28)]),
          shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.2), MX - 9, MX + 9))
    if kind == "halberd":
        f.add(polygon([(MX + 3, 44), (MX + 30, 36), (MX + 36, 56), (MX + 30, 76), (MX + 3, 66)]),
              shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.3), MX, MX + 36))
        f.add(polygon([(MX - 3, 50), (MX - 18, 46), (MX - 3, 62)]), p["metal"] + (255,))
    else:
        f.mark(polygon(star_points(MX, 24, 6, 2.5, 4)), (255, 255, 255, 230))
        for s in (-1, 1):
            f.add(polygon([(MX + s * 3, 48), (MX + s * 16, 58), (MX + s * 3, 58)]), p["trim"] + (255,))
    f.add(polygon(rect(MX - 7, 48, MX + 7, 58)), p["trim"] + (255,))
    gem(f, MX, 53, 3.2, p["gem"])


def mirror(f, p):
    cx, cy = MX, 56
    f.add(ellipse(cx, cy, 30, 40), shade(lighter(p["trim"], 0.45), darker(p["trim"], 0.3), cx - 30, cx + 30))
    # The glass darkens along the diagonal, from 20 above and left of the
    # middle to 25 below and right of it.
    f.add(ellipse(cx, cy, 23, 33), diagonal(lighter(p["gem"], 0.75), darker(p["gem"], 0.15),
                                            cx - 20, cy - 20, cx + 25, cy + 25))
    f.mark(polygon([(cx - 14, cy - 18), (cx - 6, cy - 24), (cx + 8, cy + 10), (cx, cy + 16)]), (255, 255, 255, 110))
    f.add(polygon(rect(MX - 5, 96, MX + 5, 138)), p["grip"] + (255,))
    f.add(circle(MX, 140, 6), p["trim"] + (255,))
    gem(f, cx, cy - 40, 4, p["gem"])


def crown(f, p, kind):
    base, top = 104, 44
    if kind == "leaf":
        pts = [(MX - 36, base), (MX + 36, base), (MX + 36, 80), (MX - 36, 80)]
        f.add(polygon(pts), shade(lighter(p["metal"], 0.4), darker(p["metal"], 0.3), MX - 36, MX + 36))
        for k, dx in enumerate((-26, -13, 0, 13, 26)):
            h = 34 if dx == 0 else 26 if abs(dx) == 13 else 20
            leaf = [(MX + dx, 82), (MX + dx + 7, 82 - h / 2), (MX + dx, 82 - h), (MX + dx - 7, 82 - h / 2)]
            f.add(polygon(leaf), shade((150, 225, 110), (50, 130, 60), MX + dx - 7, MX + dx + 7))
    else:
        pts = [(MX - 36, base), (MX + 36, base), (MX + 36, top + 20), (MX + 22, top + 36), (MX + 12, top),
               (MX, top + 30), (MX - 12, top), (MX - 22, top + 36), (MX - 36, top + 20)]
        f.add(polygon(pts), shade(lighter(p["metal"], 0.45), darker(p["metal"], 0.35), MX - 36, MX + 36))
        for x, y in ((MX - 12, top), (MX + 12, top), (MX - 36, top + 20), (MX + 36, top + 20)):
            f.add(circle(x, y, 4), lighter(p["gem"], 0.3) + (255,))
    f.mark(polygon(rect(MX - 34, base - 12, MX + 34, base - 8)), p["trim"] + (255,))
    gem(f, MX, 92, 6, p["gem"])
    for dx in (-22, 22):
        gem(f, MX + dx, 93, 3.5, lighter(p["gem"], 0.2))


def hammer(f, p, kind):
    f.add(polygon(rect(MX - 4, 50, MX + 4, 146)), vshade(lighter(p["grip"], 0.2), darker(p["grip"], 0.4), 50, 146))
    if kind == "maul":
        head = [(MX - 34, 18), (MX + 34, 18), (MX + 38, 34), (MX + 34, 58), (MX - 34, 58), (MX - 38, 34)]
    else:
        head = rect(MX - 28, 22, MX + 28, 56)
    f.add(polygon(head), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.35), MX - 38, MX + 38))
    f.mark(polygon(rect(MX - 30, 36, MX + 30, 40)), darker(p["metal"], 0.45) + (255,))
    if kind == "maul":
        f.mark(polygon([(MX + 4, 22), (MX - 8, 38), (MX, 38), (MX - 6, 54), (MX + 8, 34), (MX, 34)]),
               (255, 240, 120, 255))
    else:
        gem(f, MX, 38, 6, p["gem"])
    f.add(polygon(rect(MX - 8, 58, MX + 8, 66)), p["trim"] + (255,))


def bell(f, p):
    f.add(ring(MX, 22, 8, 3.5), p["trim"] + (255,))
    body = [(MX - 12, 30), (MX + 12, 30)] + [(MX + 12 + 22 * t ** 1.6, 30 + 70 * t) for t in [i / 8 for i in range(1, 9)]] + \
           [(MX + 38, 106), (MX - 38, 106)] + [(MX - 12 - 22 * t ** 1.6, 30 + 70 * t) for t in [i / 8 for i in range(8, 0, -1)]]
    f.add(polygon(body), shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.3), MX - 38, MX + 38))
    f.mark(polygon(rect(MX - 30, 88, MX + 30, 93)), p["trim"] + (255,))
    f.add(circle(MX, 114, 7), p["trim"] + (255,))
    gem(f, MX, 60, 5, p["gem"])
    for dx in (-44, 44):
        f.mark(path([(MX + dx * 0.8, 70), (MX + dx, 64)], 1.5), lighter(p["gem"], 0.4) + (220,))


def armour(f, p):
    pts = [(MX - 20, 26), (MX - 8, 34), (MX + 8, 34), (MX + 20, 26), (MX + 40, 36), (MX + 34, 70), (MX + 26, 72),
           (MX + 24, 124), (MX - 24, 124), (MX - 26, 72), (MX - 34, 70), (MX - 40, 36)]
    f.add(polygon(pts), shade(lighter(p["metal"], 0.5), darker(p["metal"], 0.35), MX - 40, MX + 40))
    f.mark(polygon(rect(MX - 1.5, 40, MX + 1.5, 118)), darker(p["metal"], 0.45) + (255,))
    for y in (96, 108):
        f.mark(polygon(rect(MX - 22, y, MX + 22, y + 3)), darker(p["metal"], 0.4) + (255,))
    f.add(polygon([(MX - 24, 124), (MX + 24, 124), (MX + 20, 132), (MX - 20, 132)]), p["trim"] + (255,))
    gem(f, MX, 58, 7, p["gem"])


def boots(f, p):
    pts = [(MX - 16, 30), (MX + 12, 30), (MX + 12, 104), (MX + 36, 116), (MX + 38, 130), (MX - 18, 130), (MX - 18, 100)]
    f.add(polygon(pts), shade(lighter(p["grip"], 0.35), darker(p["grip"], 0.4), MX - 18, MX + 38))
    f.add(polygon(rect(MX - 20, 30, MX + 14, 40)), p["trim"] + (255,))
    f.add(polygon(rect(MX - 20, 126, MX + 40, 134)), darker(p["grip"], 0.5) + (255,))
    for k in range(3):  # the wing at the heel
        f.add(polygon([(MX - 16, 60 + k * 10), (MX - 40 + k * 4, 46 + k * 12), (MX - 16, 70 + k * 10)]),
              lighter(p["metal"], 0.3 + 0.15 * k) + (255,))
    gem(f, MX - 2, 36, 3.5, p["gem"])


def totem(f, p):
    for k, (y0, y1, wdt) in enumerate(((24, 58, 28), (58, 96, 32), (96, 134, 36))):
        f.add(polygon(rect(MX - wdt, y0, MX + wdt, y1)), shade(lighter(p["metal"], 0.35 - 0.1 * k),
                                                                darker(p["metal"], 0.35 + 0.05 * k), MX - wdt, MX + wdt))
        for dx in (-10, 10):
            f.mark(polygon(rect(MX + dx - 4, y0 + 9, MX + dx + 4, y0 + 14)), lighter(p["gem"], 0.3) + (255,))
        f.mark(polygon(rect(MX - 9, y1 - 12, MX + 9, y1 - 8)), darker(p["metal"], 0.6) + (255,))
    for s in (-1, 1):
        f.add(polygon([(MX + s * 28, 30), (MX + s * 46, 18), (MX + s * 32, 44)]), p["trim"] + (255,))


def amulet(f, p):
    f.add(path(arc_points(MX, 64, 30, 198, 342, 14), 1.8), p["trim"] + (255,))
    drop = union(circle(MX, 100, 22), polygon([(MX - 19, 90), (MX + 19, 90), (MX, 56)]))
    f.add(grow(drop, 4), shade(lighter(p["trim"], 0.45), darker(p["trim"], 0.3), MX - 26, MX + 26))
    f.add(drop, glow_from(lighter(p["gem"], 0.6), darker(p["gem"], 0.35), MX - 8, 92, 40))
    f.mark(path(arc_points(MX, 104, 10, 200, 340, 8), 1.5), (255, 255, 255, 150))
    f.add(circle(MX, 56, 5), p["trim"] + (255,))


def glaive(f, p):
    cx, cy = MX, 72
    for a in range(0, 360, 90):
        f.add(polygon(turn(crescent(cx + 24, cy, 26, 12, 200, 300, 10), cx, cy, a)),
              shade(lighter(p["metal"], 0.55), darker(p["metal"], 0.25), cx - 40, cx + 40))
    f.add(circle(cx, cy, 16), shade(lighter(p["trim"], 0.4), darker(p["trim"], 0.35), cx - 16, cx + 16))
    f.mark(cut(circle(cx, cy, 9), circle(cx + 5, cy - 3, 8)), (250, 250, 230, 240))
