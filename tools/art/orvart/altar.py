"""The altar (the summoning screen): its night backdrop, the three summon
plates (coin, diamond, soul) and their pictures (a coin shrine, a
crystal, a portal), the title, slogan and money plates, the offer badge
and the soul summon's ring."""
import math

from orvart import common as c
from orvart.picture import Picture
from orvart.scenery import Scene

ALTAR = "res/uitab/uiAltar/textures/"
ALTAR_GOLD, ALTAR_GOLD_DARK = "#f6cc50", "#8c5c14"
BLUE, BLUE_DARK = "#5aaaff", "#143282"
VIOLET, VIOLET_DARK = "#ba78ff", "#3c186e"
# The sizes the altar's layout shows them at: drawn there, the client has
# nothing to stretch (a stretched nine-slice would blow up their middles).
PIC = (320, 230)      # the three summons' pictures, drawn in 160 by 115
RING = 150            # the soul summon's ring, drawn in 75
PLATE = (500, 560)    # the summon plates
TITLE = (280, 52)
SLOGAN = (420, 40)
MONEY = (180, 40)
BACKDROP = (1136, 640)   # the layout's background, shown at the design size


def _backdrop(w=BACKDROP[0], h=BACKDROP[1]):
    """The summoning hall at night: a starry sky through a great arch,
    columns on either hand, and the glowing summoning circle on the floor
    between the three summon plates."""
    sc = Scene(w, h, 21)
    sc.sky([(0, "#0c0a22"), (0.6, "#221838"), (1, "#3a2650")], 420)
    sc.stars(120, 380)
    sc.disc(720, 150, 30, "#e6dcff")
    sc.mountains(420, 90, "#2a2044", "#1e1832", steps=6)
    # the arch and its walls
    wall = sc.vgrad([(0, "#2a2238"), (1, "#16121e")], 0, h)
    opening = "M%d %d V220 Q%d -40 %d 220 V%d Z" % (w * 0.22, h * 0.78, w / 2, w * 0.78, h * 0.78)
    sc.add(c.shape("M0 0 H%d V%d H0 Z " % (w, h) + opening, wall, "none", 0, ' fill-rule="evenodd"'))
    sc.add(c.shape(opening, "none", "#8a6ac0", 6, ' opacity="0.5"'))
    for x in (0.06, 0.16, 0.84, 0.94):   # columns with their lamps
        cx = w * x
        sc.add(c.rounded(cx - 26, 90, 52, h - 160, 4, sc.vgrad([(0, "#4a3c5e"), (1, "#241c30")], 90, h - 70)))
        sc.add(c.rounded(cx - 36, 72, 72, 22, 4, "#5a4a70") + c.rounded(cx - 36, h - 84, 72, 22, 4, "#3a2e4a"))
        sc.glow(cx, 150, 60, "#c890ff", 0.6)
        sc.add(c.circle(cx, 150, 8, "#f0d8ff"))
    # the floor and the summoning circle
    sc.add(c.rounded(0, h * 0.78, w, h * 0.22, 0, sc.vgrad([(0, "#2a2040"), (1, "#120e1c")], h * 0.78, h)))
    sc.glow(w / 2, h * 0.86, 330, "#b070ff", 0.5)
    for rx, ry, op in ((300, 58, 0.8), (240, 46, 0.6), (170, 32, 0.5)):
        sc.add(c.ellipse(w / 2, h * 0.86, rx, ry, "none", "#d8b0ff", 2.5, ' opacity="%s"' % c.f(op)))
    for k in range(12):
        a = k * math.pi / 6
        sc.add(c.circle(w / 2 + 270 * math.cos(a), h * 0.86 + 52 * math.sin(a), 4, "#f0e0ff", extra=' opacity="0.8"'))
    sc.vignette(0.4)
    return sc.svg()


def _panel(light, dark, w=PLATE[0], h=PLATE[1]):
    defs, body = c.framed(w, h, 8, c.shade(dark, 0.55), c.shade(dark, 0.3), light, 0.92)
    defs += c.radial("glow", [(0, light, 0.32), (1, light, 0)], 0.5, 0.42, 0.5)
    body += c.ellipse(w / 2, h * 0.42, w * 0.45, w * 0.45, "url(#glow)")
    body += c.rounded(6, 6, w - 12, 4, 2, light, extra=' opacity="0.35"')
    return c.document(w, h, body, defs)


def _title(w=TITLE[0], h=TITLE[1]):
    defs, body = c.framed(w, h, 12, "#4a2c18", "#2c1a0e", ALTAR_GOLD, 0.93, 1.8, 0.2)
    return c.document(w, h, body, defs)


def _badge(size=64):
    defs = (c.radial("red", [(0, "#f0604c"), (1, "#a81c1c")], 0.45, 0.4, 0.6) + c.shadow_filter("drop", 0, 1.2, 1.2, 0.45))
    body = c.shape(c.path(c.star_points(32, 32, 30, 24, n=12)), "#c81e1e", "#6e0c0c", 1.2)
    body += c.circle(32, 32, 20, "url(#red)", "#ffd278", 2)
    body += c.circle(32, 32, 16, "none", "#ffd278", 0.8, ' stroke-opacity="0.5"')
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _pedestal(x0, x1, top, mid):
    return (c.rounded(x0 + 10, 84, x1 - x0 - 20, 16, 4, top, c.INK, 1.2) +
            c.rounded(x0, 98, x1 - x0, 14, 4, mid, c.INK, 1.2) + c.rounded(x0 + 12, 86, x1 - x0 - 24, 3, 1.5, "#ffffff",
                                                                             extra=' opacity="0.25"'))


def _coin_shrine(w=160, h=115, px=PIC):
    defs = (c.radial("halo", [(0, "#ffdc78", 0.6), (1, "#ffdc78", 0)]) +
            c.linear("coin", [(0, c.GOLD_LIGHT), (0.5, ALTAR_GOLD), (1, "#b07418")], 0, 0, 1, 1) +
            c.linear("stone", [(0, "#8a6440"), (1, "#5a3e26")]))
    body = c.circle(w / 2, 48, 56, "url(#halo)")
    for i in range(12):
        a = math.radians(i * 30)
        body += c.shape(c.path([(w / 2, 48), (w / 2 + 60 * math.cos(a - 0.08), 48 + 60 * math.sin(a - 0.08)),
                                (w / 2 + 60 * math.cos(a + 0.08), 48 + 60 * math.sin(a + 0.08))]), "#ffe696", "none", 0,
                        ' opacity="0.3"')
    body += _pedestal(30, 130, "url(#stone)", "#503824")
    body += c.circle(w / 2, 48, 22, "url(#coin)", "#7a4c10", 1.6)
    body += c.circle(w / 2, 48, 15, "none", ALTAR_GOLD_DARK, 3)
    body += c.rounded(w / 2 - 5, 43, 10, 10, 1.5, "none", ALTAR_GOLD_DARK, 2)
    return c.document(w, h, body, defs, px)


def _crystal(w=160, h=115, px=PIC):
    defs = (c.radial("halo", [(0, "#78beff", 0.6), (1, "#78beff", 0)]) +
            c.linear("stone", [(0, "#505c8c"), (1, "#2c3460")]))
    body = c.circle(w / 2, 50, 58, "url(#halo)")
    body += _pedestal(34, 126, "url(#stone)", "#283054")
    body += c.shape(c.path([(80, 6), (104, 44), (80, 86), (56, 44)]), BLUE, "#0c2460", 1.4)
    body += c.shape(c.path([(80, 6), (80, 86), (56, 44)]), "#96d2ff", "none", 0)
    body += c.shape(c.path([(80, 6), (92, 44), (80, 86)]), "#3c82e6", "none", 0, ' opacity="0.8"')
    body += c.shape(c.path([(80, 12), (70, 42), (64, 44)]), "#ffffff", "none", 0, ' opacity="0.55"')
    return c.document(w, h, body, defs, px)


def _portal(w=160, h=115, px=PIC):
    defs = (c.radial("halo", [(0, VIOLET, 0.65), (1, VIOLET, 0)]) +
            c.radial("core", [(0, "#0c0418"), (0.7, VIOLET_DARK), (1, "#8a50d0")]))
    body = c.circle(w / 2, 56, 60, "url(#halo)")
    for r, a, dash in ((48, 0.35, "10 6"), (38, 0.55, "6 4"), (28, 0.8, "")):
        extra = ' stroke-opacity="%s"' % c.f(a) + (' stroke-dasharray="%s"' % dash if dash else "")
        body += c.circle(w / 2, 56, r, "none", VIOLET, 3, extra)
    body += c.circle(w / 2, 56, 18, "url(#core)", "#e0c8ff", 1)
    return c.document(w, h, body, defs, px)


def _soul_ring(size=75, px=RING):
    m = size / 2
    defs = c.glow_filter("shine", 1.5)
    body = c.circle(m, m, 33, "none", "#e6c8ff", 3, ' stroke-opacity="0.8"')
    body += c.circle(m, m, 28, "none", VIOLET, 1.5, ' stroke-opacity="0.6" stroke-dasharray="5 3"')
    return c.document(size, size, c.group(body, extra=' filter="url(#shine)"'), defs, (px, px))


def pictures():
    return [
        Picture(ALTAR + "altar_bg.png", BACKDROP[0], BACKDROP[1], _backdrop()),
        Picture(ALTAR + "plate_coin.png", *PLATE, _panel(ALTAR_GOLD, ALTAR_GOLD_DARK)),
        Picture(ALTAR + "plate_dmd.png", *PLATE, _panel(BLUE, BLUE_DARK)),
        Picture(ALTAR + "plate_soul.png", *PLATE, _panel(VIOLET, VIOLET_DARK)),
        Picture(ALTAR + "title_bg.png", *TITLE, _title()),
        Picture(ALTAR + "slogan_bg.png", *SLOGAN, c.framed_picture(*SLOGAN, 9, "#18121e", "#100c18", "#786496", 0.8, 1.5, 0.1)),
        Picture(ALTAR + "money_bg.png", *MONEY, c.framed_picture(*MONEY, 9, "#0e0c16", "#0a0810", "#5a546e", 0.82, 1.5, 0.08)),
        Picture(ALTAR + "badge.png", 64, 64, _badge()),
        Picture(ALTAR + "mystical_pic.png", *PIC, _coin_shrine()),
        Picture(ALTAR + "epic_pic.png", *PIC, _crystal()),
        Picture(ALTAR + "souls_pic.png", *PIC, _portal()),
        Picture(ALTAR + "souls_ring.png", RING, RING, _soul_ring()),
    ]
