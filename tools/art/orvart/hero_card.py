"""The hero card screen (the card book): its night backdrop, the stage
under a hero, the board and strip plates, the progress bar, the card back,
the unknown card's question mark, the card frame, the city icon, and the
glowing edge that marks a card ready to open (an armature)."""
import math

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture
from orvart.scenery import Scene

TEX = "res/uitab/uiHeroCard/textures/"
ANIM = "res/uitab/uiHeroCard/animations/"
TEAL, TEAL_DARK = "#1e7882", "#0a2834"
# The sizes the card book's layout shows them at, so the client stretches
# none of them: the stage is drawn in 140 by 140 and scaled as a vector.
STAGE = 420
BOARD = (520, 560)
BAR_BG = (210, 26)
BAR_FILL = (208, 22)
BACKDROP = (1136, 640)   # the layout's background, shown at the design size


def _backdrop(w=BACKDROP[0], h=BACKDROP[1]):
    """The card book's vault at night: a stone wall with tall arched windows
    on the stars, shelves of glowing card frames between them, a teal light
    from above and a tiled floor."""
    sc = Scene(w, h, 22)
    sc.sky([(0, "#101828"), (1, "#22142c")])
    wall = sc.vgrad([(0, "#1e2a3a"), (1, "#141a26")], 0, h * 0.8)
    sc.add(c.rounded(0, 0, w, h * 0.8, 0, wall))
    for k in range(5):   # arched windows on the night
        x = 60 + k * 220
        d = "M%d %d L%d 150 Q%d 50 %d 150 L%d %d Z" % (x, h * 0.62, x, x + 60, x + 120, x + 120, h * 0.62)
        sc.add(c.shape(d, sc.vgrad([(0, "#1a3050"), (1, "#2a4a6a")], 60, h * 0.62), "#0a0e16", 6))
        for _ in range(10):
            sc.add(c.circle(x + 12 + sc.rnd() * 96, 110 + sc.rnd() * (h * 0.45), 1 + sc.rnd(), "#c8e6ff",
                            extra=' opacity="0.7"'))
        sc.add(c.rounded(x + 57, 120, 6, h * 0.62 - 120, 0, "#0a0e16"))
    for k in range(4):   # shelves of card frames between the windows
        x = 190 + k * 220
        for row in range(3):
            y = 190 + row * 90
            sc.add(c.rounded(x - 6, y + 62, 72, 8, 2, "#3a2a1e"))
            for n in range(2):
                cx = x + 6 + n * 30
                sc.add(c.rounded(cx, y + 18, 24, 42, 3, "#1e6a74", c.GOLD, 1.5))
                sc.glow(cx + 12, y + 38, 26, "#50c0c8", 0.35)
    sc.glow(w * 0.68, h * 0.45, 360, "#50a0c8", 0.25)
    floor = sc.vgrad([(0, "#1e2030"), (1, "#0e0e18")], h * 0.8, h)
    sc.add(c.rounded(0, h * 0.8, w, h * 0.2, 0, floor))
    for k in range(13):
        x = k * 96
        sc.add(c.shape("M%d %d L%d %d" % (w / 2 + (x - w / 2) * 0.6, h * 0.8, x, h), "none", "#2c3044", 2))
    sc.vignette(0.45)
    return sc.svg()


def _stage(n=140, px=STAGE):
    defs = (c.radial("glow", c.glow_stops("#78b4ff", 0.35)) + c.linear("step", [(0, "#5a6ea0"), (1, "#2a3458")]))
    body = c.circle(70, 70, 68, "url(#glow)")
    body += c.circle(70, 70, 60, "none", "#a0c8ff", 1.5, ' stroke-opacity="0.5"')
    body += c.circle(70, 70, 54, "none", "#a0c8ff", 0.8, ' stroke-opacity="0.3" stroke-dasharray="3 4"')
    body += c.rounded(30, 112, 80, 10, 5, "url(#step)", extra=' fill-opacity="0.85"')
    body += c.rounded(34, 113, 72, 2, 1, "#ffffff", extra=' opacity="0.25"')
    return c.document(n, n, body, defs, (px, px))


def _card_back(w=52, h=66):
    defs = (c.linear("teal", [(0, "#2a96a0"), (0.5, TEAL), (1, TEAL_DARK)]) + c.linear("rim", [(0, c.GOLD_LIGHT), (1, "#a87a24")]))
    body = c.rounded(0.75, 0.75, w - 1.5, h - 1.5, 5, "url(#teal)", "url(#rim)", 1.5)
    body += c.rounded(4, 4, w - 8, h - 8, 3, "none", c.GOLD, 0.6, ' stroke-opacity="0.6"')
    body += c.circle(w / 2, h / 2, 15, "none", "#c8f0e6", 1.5, ' stroke-opacity="0.8"')
    body += c.shape(c.path(c.star_points(w / 2, h / 2, 11, 5, n=4)), "#dcfaf0", "none", 0, ' opacity="0.9"')
    for dx, dy in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        body += c.circle(dx, dy, 2, c.GOLD)
    return c.document(w, h, body, defs)


def _question(w=40, h=56):
    hook = "M10 18 A10 10 0 1 1 24 27 Q20 29 20 32 V36"
    body = c.shape(hook, "none", "#5a4420", 6.5, ' stroke-linecap="round" stroke-opacity="0.6"')
    body += c.shape(hook, "none", "#fff0b4", 4.5, ' stroke-linecap="round"')
    body += c.circle(20, 46, 3.5, "#fff0b4", "#5a4420", 0.8)
    return c.document(w, h, body)


def _frame(w=52, h=66):
    """Only a golden edge: the card's picture shows through."""
    defs = c.linear("rim", [(0, c.GOLD_LIGHT), (0.5, c.GOLD), (1, "#a87a24")])
    body = '<path d="%s %s" fill="url(#rim)" fill-rule="evenodd"/>\n' % (c.rounded_d(0, 0, w, h, 5), c.rounded_d(4, 4, w - 8, h - 8, 2))
    body += c.rounded(1.75, 1.75, w - 3.5, h - 3.5, 4, "none", "#fff6d0", 0.6, ' stroke-opacity="0.7"')
    return c.document(w, h, body, defs)


def _bar(light, dark, w, h):
    defs, body = c.pill(w, h, light, dark)
    return c.document(w, h, body, defs)


def _city_icon(n=64):
    defs = (c.radial("glow", c.glow_stops("#78dce6", 0.47)) + c.linear("teal", [(0, "#3cb4be"), (1, TEAL_DARK)]) +
            c.linear("gold", [(0, c.GOLD_LIGHT), (1, "#c08a28")]))
    body = c.circle(32, 32, 30, "url(#glow)")
    for i, (x, a) in enumerate(((22, -12), (32, 0), (42, 12))):
        ang = math.radians(a)
        pts = [(x + px * math.cos(ang) - py * math.sin(ang), 34 + px * math.sin(ang) + py * math.cos(ang))
               for px, py in ((-10, -14), (10, -14), (10, 14), (-10, 14))]
        body += c.shape(c.path(pts), "url(#gold)" if i == 1 else "url(#teal)", c.INK, 1)
    body += c.star(32, 34, 6, "#ffffff", "#8a6a1e", 0.6, 0.5)
    return c.document(n, n, body, defs)


def _glow_edge(w=80, h=100):
    defs = c.glow_filter("shine", 2.0)
    body = '<path d="%s %s" fill="#ffdc78" fill-opacity="0.8" fill-rule="evenodd" filter="url(#shine)"/>\n' % (
        c.rounded_d(5, 5, w - 10, h - 10, 8), c.rounded_d(10, 10, w - 20, h - 20, 4))
    return c.document(w, h, body, defs)


def _card_glow():
    e = Armature(ANIM, "xiaoguokuang")
    e.picture("edge", 80, 100, _glow_edge())
    e.bone("edge", "edge")
    n = 36
    e.movement("xiaoguokuang", n, {
        "edge": [key(0, sx=2.45, sy=2.45, op=120), key(18, sx=2.5, sy=2.5, op=255), key(n, sx=2.45, sy=2.45, op=120)],
    }, loop=True)
    return e


def texts():
    return _card_glow().files()[1]


def pictures():
    return [
        Picture(TEX + "herocard_bg.png", BACKDROP[0], BACKDROP[1], _backdrop()),
        Picture(TEX + "hero_stage.png", STAGE, STAGE, _stage()),
        Picture(TEX + "card_board.png", *BOARD, c.framed_picture(*BOARD, 8, "#16263a", "#0e1a28", "#7896be", 0.8)),
        Picture(TEX + "strip_bg.png", 104, 14, c.framed_picture(104, 14, 6, "#16161f", "#101018", "#96825a", 0.82, 1.5, 0.06)),
        Picture(TEX + "progress_bg.png", *BAR_BG, _bar("#28283c", "#14141e", *BAR_BG)),
        Picture(TEX + "progress_img.png", *BAR_FILL, _bar("#8ce6ff", "#2882c8", *BAR_FILL)),
        Picture(TEX + "beimian01.png", 52, 66, _card_back()),
        Picture(TEX + "unknow.png", 40, 56, _question()),
        Picture(TEX + "card_frame.png", 52, 66, _frame()),
        Picture("res/common/texture/herocard_icon.png", 64, 64, _city_icon()),
        _card_glow().files()[0],
    ]
