"""The chapter map's pages: each chapter's landscape with the road through
its stages (drawn from the node position table, so a new row gets its page
on the next build) and scenery scattered off the road and clear of the
stage pictures. The ground's mottling is the renderer's own turbulence,
seeded per chapter."""
import functools
import math

from orvart import common as c
from orvart.picture import Picture, table
from orvart.scenery import rng

T = "res/uitab/uiChptSelect/textures/"
PAGE_W, PAGE_H = 900, 460
EDGE = "#221812"
CHAPTERS = sorted(table("instancechapterprop"), key=lambda r: r["ChapterID"])

# Each theme: sky and ground colours (top and bottom of the page), the
# mottling, the road, the stage faces' skin and eyes, and what grows there.
THEMES = [
    dict(sky=(120, 170, 90), ground=(86, 140, 64), mottle=(60, 110, 50), road=(196, 170, 120), skin=(120, 170, 90),
         skin_dark=(70, 110, 50), eye=(255, 220, 60), props=["round_tree", "round_tree", "rock", "flowers"]),
    dict(sky=(40, 70, 50), ground=(30, 56, 40), mottle=(20, 40, 30), road=(120, 100, 70), skin=(90, 130, 80),
         skin_dark=(40, 70, 40), eye=(200, 255, 120), props=["pine", "pine", "pine", "rock"]),
    dict(sky=(150, 140, 120), ground=(120, 110, 94), mottle=(96, 88, 78), road=(180, 160, 120), skin=(170, 150, 130),
         skin_dark=(110, 90, 80), eye=(255, 120, 60), props=["rock", "rock", "tower", "pine"]),
    dict(sky=(80, 110, 96), ground=(60, 90, 80), mottle=(40, 70, 64), road=(130, 120, 90), skin=(90, 140, 120),
         skin_dark=(40, 80, 70), eye=(230, 255, 140), props=["pool", "reeds", "reeds", "dead_tree"]),
    dict(sky=(90, 40, 30), ground=(60, 30, 26), mottle=(40, 20, 20), road=(120, 80, 60), skin=(200, 80, 40),
         skin_dark=(120, 30, 20), eye=(255, 230, 80), props=["lava", "rock", "rock", "lava"]),
    dict(sky=(210, 230, 245), ground=(180, 205, 225), mottle=(160, 190, 215), road=(140, 160, 190),
         skin=(170, 210, 240), skin_dark=(90, 130, 180), eye=(60, 160, 255), props=["snow_pine", "shard", "shard", "rock"]),
    dict(sky=(230, 200, 140), ground=(210, 176, 110), mottle=(190, 150, 90), road=(160, 120, 80), skin=(220, 170, 100),
         skin_dark=(150, 100, 50), eye=(60, 200, 220), props=["pillar", "cactus", "dune", "dune"]),
    dict(sky=(70, 60, 80), ground=(52, 46, 60), mottle=(40, 34, 48), road=(110, 100, 110), skin=(170, 170, 180),
         skin_dark=(100, 100, 120), eye=(140, 255, 180), props=["grave", "grave", "dead_tree", "rock"]),
    dict(sky=(140, 110, 90), ground=(110, 84, 66), mottle=(86, 64, 50), road=(170, 150, 120), skin=(190, 120, 80),
         skin_dark=(120, 60, 40), eye=(255, 200, 40), props=["rib", "rock", "rock", "rib"]),
    dict(sky=(30, 70, 120), ground=(20, 50, 96), mottle=(14, 40, 80), road=(90, 130, 160), skin=(60, 150, 170),
         skin_dark=(20, 80, 110), eye=(255, 250, 160), props=["coral", "coral", "bubbles", "pillar"]),
    dict(sky=(170, 210, 250), ground=(200, 225, 250), mottle=(230, 240, 255), road=(240, 220, 160),
         skin=(240, 230, 200), skin_dark=(170, 160, 130), eye=(90, 170, 255), props=["cloud", "cloud", "pillar", "tower"]),
    dict(sky=(50, 30, 70), ground=(36, 22, 52), mottle=(26, 16, 40), road=(100, 80, 120), skin=(120, 80, 160),
         skin_dark=(60, 30, 90), eye=(255, 80, 200), props=["spire", "crystal", "crystal", "spire"]),
    dict(sky=(90, 100, 120), ground=(70, 80, 100), mottle=(56, 64, 84), road=(150, 150, 160), skin=(130, 150, 190),
         skin_dark=(70, 80, 120), eye=(255, 255, 120), props=["rock", "crystal_gold", "rock", "spire"]),
    dict(sky=(170, 80, 60), ground=(140, 60, 44), mottle=(110, 44, 34), road=(200, 150, 110), skin=(200, 90, 70),
         skin_dark=(120, 40, 30), eye=(255, 240, 120), props=["rock", "rib", "dune", "cactus"]),
    dict(sky=(30, 30, 70), ground=(24, 24, 56), mottle=(40, 40, 90), road=(140, 140, 200), skin=(150, 150, 230),
         skin_dark=(80, 80, 160), eye=(255, 255, 255), props=["crystal", "pillar", "stars", "stars"]),
    dict(sky=(70, 64, 62), ground=(50, 44, 44), mottle=(80, 40, 30), road=(120, 100, 90), skin=(150, 130, 120),
         skin_dark=(80, 60, 60), eye=(255, 90, 40), props=["dead_tree", "spire", "lava", "crystal"]),
]


def hexof(rgb):
    return "#%02x%02x%02x" % tuple(int(v) for v in rgb[:3])


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def _lit(d):
    """The light from above over a shape already filled: paler top, darker foot."""
    return c.shape(d, "url(#lit)", "none", 0)


def _solid(d, rgb, width=1.3):
    return c.shape(d, hexof(rgb), EDGE, width) + _lit(d)


def round_rect(x, y, w, h, r):
    """A rounded rectangle as path data, so that it takes an outline and the light like any shape."""
    return ("M%s %s h%s a%s %s 0 0 1 %s %s v%s a%s %s 0 0 1 -%s %s h-%s a%s %s 0 0 1 -%s -%s v-%s a%s %s 0 0 1 %s -%s Z"
            % (c.f(x + r), c.f(y), c.f(w - 2 * r), c.f(r), c.f(r), c.f(r), c.f(r), c.f(h - 2 * r), c.f(r), c.f(r), c.f(r),
               c.f(r), c.f(w - 2 * r), c.f(r), c.f(r), c.f(r), c.f(r), c.f(h - 2 * r), c.f(r), c.f(r), c.f(r), c.f(r)))


def _circ(cx, cy, r):
    return "M%s %s a%s %s 0 1 0 %s 0 a%s %s 0 1 0 -%s 0 Z" % (c.f(cx - r), c.f(cy), c.f(r), c.f(r), c.f(2 * r), c.f(r),
                                                              c.f(r), c.f(2 * r))


def _line(pts, rgb, width, edge=True):
    d = c.path(pts, close=False)
    cap = ' stroke-linecap="round"'
    out = c.shape(d, "none", EDGE, width + 2.2, cap) if edge else ""
    return out + c.shape(d, "none", hexof(rgb), width, cap)


def _prop(kind, theme, rnd):
    """One piece of scenery as (width, height, body), standing on its bottom middle."""
    g = theme["ground"]
    if kind in ("round_tree", "pine", "snow_pine", "dead_tree"):
        w, h = 44, 60
        b = c.ellipse(w / 2, h - 3, 14, 3.5, "#000000", extra=' opacity="0.28"')
        b += _solid(round_rect(w / 2 - 3, h * 0.55, 6, h * 0.45 - 3, 1.5), (110, 76, 46), 1.2)
        if kind == "round_tree":
            leaf = (70 + int(40 * rnd()), 150 + int(30 * rnd()), 60)
            for cx, cy, rr in ((w / 2 - 9, 28, 11), (w / 2 + 9, 28, 11), (w / 2, 20, 15)):
                b += _solid(_circ(cx, cy, rr), leaf, 1.2)
        elif kind in ("pine", "snow_pine"):
            leaf = (40, 100, 60) if kind == "pine" else (60, 110, 90)
            for top, half in ((26, 18), (14, 14), (2, 10)):
                b += _solid(c.path([(w / 2, top), (w / 2 + half, top + 20), (w / 2 - half, top + 20)]), leaf, 1.2)
                if kind == "snow_pine":
                    b += c.shape(c.path([(w / 2, top + 1), (w / 2 + half * 0.45, top + 9), (w / 2 - half * 0.45, top + 9)]),
                                 "#f5faff", "none", 0)
        else:
            for a, e, wd in (((w / 2, h - 4), (w / 2, 20), 4), ((w / 2, 30), (w / 2 - 12, 14), 2.6),
                             ((w / 2, 24), (w / 2 + 12, 10), 2.6), ((w / 2 - 7, 21), (w / 2 - 14, 22), 1.8)):
                b += _line([a, e], (90, 76, 70), wd)
        return w, h, b
    if kind == "rock":
        base = mix(g, (150, 150, 150), 0.5)
        b = _solid(c.path([(4, 25), (8, 10), (18, 4), (30, 7), (36, 25)]), base)
        return 40, 28, b + _line([(18, 6), (16, 16)], mix(base, (0, 0, 0), 0.45), 1.2, edge=False)
    if kind == "flowers":
        b = ""
        for i in range(4):
            x, y = 4 + 6 * i, 6 + (i % 2) * 4
            col = [(255, 230, 90), (255, 140, 160), (240, 240, 255), (200, 150, 255)][int(rnd() * 4)]
            b += c.circle(x, y, 2.4, hexof(col), EDGE, 0.5) + c.circle(x, y, 1, "#ffc83c")
        return 26, 16, b
    if kind in ("pool", "lava"):
        w, h = 70, 26
        water = (90, 140, 150) if kind == "pool" else (255, 120, 30)
        b = c.ellipse(w / 2, h / 2, w / 2, h / 2, "url(#heat)") if kind == "lava" else ""
        b += c.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, hexof(water), EDGE, 1.5)
        b += c.ellipse(w / 2, h / 2, w / 2 - 4, h / 2 - 4, "url(#lit)")
        return w, h, b + c.ellipse(w / 2 - 8, h / 2 - 2, 12, 2, hexof(mix(water, (255, 255, 255), 0.5)), extra=' opacity="0.67"')
    if kind == "reeds":
        b = ""
        for i, x in enumerate((5, 10, 15)):
            b += _line([(x, 33), (x + (i - 1) * 2, 6 + i * 3)], (90, 120, 60), 1.6, edge=False)
            b += c.rounded(x + (i - 1) * 2 - 1.8, 4 + i * 3, 3.6, 8, 1.8, "#785032", EDGE, 0.6)
        return 20, 34, b
    if kind in ("shard", "crystal", "crystal_gold"):
        w, h = 30, 44
        col = {"shard": (180, 225, 255), "crystal": (200, 120, 255), "crystal_gold": (255, 220, 110)}[kind]
        b = c.circle(w / 2, h * 0.6, 15, hexof(col), extra=' opacity="0.25"')
        for cx, top, half in ((w / 2 - 7, 16, 4.5), (w / 2 + 7, 13, 4.5), (w / 2, 3, 6)):
            b += _solid(c.path([(cx, top), (cx + half, top + 10), (cx + half * 0.7, h - 3), (cx - half * 0.7, h - 3),
                                (cx - half, top + 10)]), col, 1.2)
            b += c.shape(c.path([(cx, top + 2), (cx + half * 0.5, top + 10), (cx, h - 6)]), "#ffffff", "none", 0, ' opacity="0.3"')
        return w, h, b
    if kind == "tower":
        w, h = 34, 64
        stone = mix(g, (200, 190, 170), 0.6)
        b = _solid(round_rect(8, 16, 18, h - 19, 2), stone, 1.5) + _solid(c.path([(5, 17), (17, 2), (29, 17)]), (200, 80, 60), 1.5)
        return w, h, b + c.rounded(14, 26, 6, 10, 3, "#281e1e") + c.rounded(13, h - 14, 8, 11, 3, "#3c281e")
    if kind == "pillar":
        w, h = 26, 50
        stone = mix(theme["road"], (255, 255, 255), 0.3)
        top = 8 + int(rnd() * 12)  # broken at a height of its own
        b = _solid(c.path([(7, h - 6), (7, top + 3), (11, top), (15, top + 4), (19, top + 1), (19, h - 6)]), stone, 1.2)
        b += _solid(round_rect(4, h - 7, 18, 5, 1.5), mix(stone, (0, 0, 0), 0.2), 1.2)
        for x in (11, 15):
            b += _line([(x, top + 6), (x, h - 9)], mix(stone, (0, 0, 0), 0.4), 1, edge=False)
        return w, h, b
    if kind == "cactus":
        green = (90, 150, 80)
        parts = [(12, 6, 6, 36, 3), (4, 16, 5, 14, 2.5), (21, 12, 5, 14, 2.5), (4, 26, 11, 4, 2), (15, 22, 11, 4, 2)]
        b = "".join(c.rounded(x, y, w, h, r, "none", EDGE, 2.6) for x, y, w, h, r in parts)
        b += "".join(c.rounded(x, y, w, h, r, hexof(green)) + c.rounded(x, y, w, h, r, "url(#lit)") for x, y, w, h, r in parts)
        return 30, 44, b
    if kind == "dune":
        w, h = 90, 22
        return w, h, c.ellipse(w / 2, h, w / 2 - 2, h - 3, "url(#dune)")
    if kind == "grave":
        d = "M5 32 L5 14 A8 8 0 0 1 21 14 L21 32 Z"
        b = _solid(d, (130, 128, 140), 1.5)
        return 26, 34, b + _line([(13, 11), (13, 22)], (70, 68, 80), 2, False) + _line([(9, 15), (17, 15)], (70, 68, 80), 2, False)
    if kind == "rib":
        w, h = 50, 40
        b = ""
        for i, x in enumerate((8, 20, 32, 44)):
            b += _line([(x, h - 3), (x - 2, h - 14), (x + 2, h - 26 - (i % 2) * 5), (x + 8, h - 32 - (i % 2) * 5)],
                       (236, 226, 200), 3)
        return w, h, b
    if kind == "coral":
        col = [(255, 120, 140), (255, 170, 90), (180, 120, 255)][int(rnd() * 3)]
        branches = [((17, 38), (17, 18)), ((17, 26), (8, 12)), ((17, 22), (27, 8)), ((8, 12), (5, 4)),
                    ((27, 8), (30, 2)), ((17, 18), (19, 6))]
        b = "".join(c.shape(c.path([a, e], False), "none", EDGE, 5.6, ' stroke-linecap="round"') for a, e in branches)
        b += "".join(c.shape(c.path([a, e], False), "none", hexof(col), 3.4, ' stroke-linecap="round"') for a, e in branches)
        return 34, 40, b
    if kind == "bubbles":
        b = ""
        for x, y, r in ((12, 34, 4), (8, 22, 3), (15, 12, 2.4), (10, 4, 1.8)):
            b += c.circle(x, y, r, "#c8f0ff", "#c8f0ff", 1.2, ' fill-opacity="0.15" stroke-opacity="0.8"')
            b += c.circle(x - r * 0.3, y - r * 0.3, r * 0.3, "#ffffff", extra=' opacity="0.8"')
        return 24, 40, b
    if kind == "cloud":
        puffs = [(22, 20, 12), (38, 14, 14), (56, 19, 12), (40, 24, 12)]
        b = "".join(c.circle(x, y, r + 1.5, "#aabedc") for x, y, r in puffs)
        return 80, 34, b + "".join(c.circle(x, y, r, "url(#cloud)") for x, y, r in puffs)
    if kind == "spire":
        w, h = 24, 62
        stone = mix(g, (20, 10, 30), 0.4)
        b = _solid(c.path([(w / 2, 2), (w - 4, h - 3), (4, h - 3)]), mix(stone, (200, 140, 255), 0.15), 1.3)
        return w, h, b + c.circle(w / 2, h * 0.45, 2.4, hexof(theme["eye"]))
    if kind == "stars":
        b = c.circle(15, 15, 14, "url(#twinkle)")
        return 30, 30, b + c.shape(c.path(c.star_points(15, 15, 9, 2.2, 4)), "#fffff0", "none", 0)
    raise ValueError(kind)


def chapter_nodes(index):
    """The chapter's stage nodes in play order, as page pixels (y down)."""
    ch = CHAPTERS[index]
    prev = CHAPTERS[index - 1] if index > 0 else {"EndID": 0, "EndSID": 0}

    def inside(i, s):
        if prev["EndID"] < i < ch["EndID"]:
            return True
        if i == ch["EndID"]:
            return s <= ch["EndSID"] or s == 0
        return i == prev["EndID"] and s > prev["EndSID"] and i > 0
    rows = sorted((r["ID"], r["SID"], r["X"], r["Y"]) for r in table("chapterInstPos") if inside(r["ID"], r["SID"]))
    return [(x, PAGE_H - y) for _, _, x, y in rows]


def smooth(points, steps=8):
    """A Catmull-Rom curve through the points."""
    if len(points) < 2:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(steps):
            t = k / steps
            out.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t * t * t) for j in range(2)))
    out.append(points[-1])
    return out


def _distance(curve, x, y):
    best = 1e9
    for (ax, ay), (bx, by) in zip(curve, curve[1:]):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
        best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
    return best


def _scenery(theme, nodes, curve, rnd, w, h):
    pool = {k: [_prop(k, theme, rnd) for _ in range(3)] for k in sorted(set(theme["props"]))}
    placed, tries = [], 0
    while len(placed) < 34 and tries < 2000:
        tries += 1
        x, y = 44 + rnd() * (w - 88), 72 + rnd() * (h - 92)  # whole pictures, inside the frame
        if len(curve) > 1 and _distance(curve, x, y) < 28:
            continue
        if any(math.hypot(x - px, y - py) < 34 for px, py, _ in placed):
            continue
        kind = theme["props"][int(rnd() * len(theme["props"]))]
        pic = pool[kind][int(rnd() * 3)]
        # Neither its middle nor its top may reach the road, and it keeps
        # clear of the stage pictures standing on their nodes.
        if len(curve) > 1 and min(_distance(curve, x, y - pic[1] * f) for f in (0.5, 1.0)) < 14:
            continue
        if any(abs(x - nx) < 40 + pic[0] / 2 and ny - 100 < y < ny + pic[1] + 10 for nx, ny in nodes):
            continue
        placed.append((x, y, pic))
    return "".join(c.group(pic[2], "translate(%s %s)" % (c.f(x - pic[0] / 2), c.f(y - pic[1])))
                   for x, y, pic in sorted(placed, key=lambda p: p[1]))


@functools.lru_cache(maxsize=None)
def _page(index):
    theme = THEMES[index % len(THEMES)]
    w, h = PAGE_W, PAGE_H
    rnd = rng(100 + index)
    nodes = chapter_nodes(index)
    curve = smooth(nodes)
    sky, ground, mottle, road = theme["sky"], theme["ground"], theme["mottle"], theme["road"]
    m = [v / 255.0 for v in mottle]
    defs = c.linear("land", [(0, hexof(sky)), (0.7, hexof(ground)), (1, hexof(ground))])
    defs += ('<filter id="mottle" x="0" y="0" width="1" height="1"><feTurbulence type="fractalNoise" '
             'baseFrequency="0.012" numOctaves="3" seed="%d"/><feColorMatrix type="matrix" values="0 0 0 0 %s '
             '0 0 0 0 %s 0 0 0 0 %s 2.2 0 0 0 -0.95"/></filter>\n' % (index * 3 + 1, c.f(m[0]), c.f(m[1]), c.f(m[2])))
    defs += c.linear("lit", [(0, "#ffffff", 0.28), (0.5, "#ffffff", 0), (1, "#000000", 0.3)])
    defs += c.linear("dune", [(0, hexof(mix(ground, (255, 255, 255), 0.25)), 0.8), (1, hexof(ground), 0)])
    defs += c.linear("cloud", [(0, "#ffffff"), (1, "#dce8fa")])
    defs += c.radial("heat", [(0, "#ff8c28", 0.5), (1, "#ff8c28", 0)])
    defs += c.radial("twinkle", [(0, "#c8d2ff", 0.5), (1, "#c8d2ff", 0)])
    for side, (x1, y1, x2, y2) in (("l", (0, 0, 1, 0)), ("r", (1, 0, 0, 0)), ("t", (0, 0, 0, 1)), ("b", (0, 1, 0, 0))):
        defs += c.linear("edge" + side, [(0, "#000000", 0.4), (1, "#000000", 0)], x1, y1, x2, y2)
    defs += '<filter id="soft" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="2"/></filter>\n'
    body = c.rounded(0, 0, w, h, 0, "url(#land)") + '<rect width="%d" height="%d" filter="url(#mottle)"/>\n' % (w, h)
    if len(curve) > 1:
        d = c.path(curve, close=False)
        edge = hexof(mix(road, (0, 0, 0), 0.35))
        cap = ' stroke-linecap="round"'
        body += c.shape(d, "none", edge, 32, cap + ' opacity="0.45" filter="url(#soft)"')
        body += c.shape(d, "none", edge, 22, cap) + c.shape(d, "none", hexof(road), 19, cap)
        body += c.shape(d, "none", hexof(mix(road, (255, 255, 255), 0.18)), 9, cap + ' filter="url(#soft)"')
        for i in range(0, len(curve) - 1, 3):
            (ax, ay), (bx, by) = curve[i], curve[i + 1]
            body += c.ellipse((ax + bx) / 2, (ay + by) / 2, 3.2, 2, hexof(mix(road, (0, 0, 0), 0.22)), extra=' opacity="0.6"')
    body += _scenery(theme, nodes, curve, rnd, w, h)
    # Darker towards the frame.
    body += c.rounded(0, 0, 60, h, 0, "url(#edgel)") + c.rounded(w - 60, 0, 60, h, 0, "url(#edger)")
    body += c.rounded(0, 0, w, 60, 0, "url(#edget)") + c.rounded(0, h - 60, w, 60, 0, "url(#edgeb)")
    return c.document(w, h, body, defs)


def pictures():
    return [Picture(T + "bg_road/%d_bg.png" % ch["ChapterID"], PAGE_W, PAGE_H, _page(i)) for i, ch in enumerate(CHAPTERS)]
