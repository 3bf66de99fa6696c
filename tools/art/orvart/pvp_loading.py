"""The versus layer shown while a fight between two players loads: the
backdrop and its burst behind the versus mark, each side's name plate (a
wing, the round front for the portrait and the name ribbon), its loading
bar and well, the card frames and one card per hero. The player's side is
yellow, the target's blue; the client mirrors the target's pieces, so each
is drawn once, facing right. Sizes are the ones the parts stretch to
(pvpLoadingParts, basePvpLoading)."""
import math

from orvart import common as c
from orvart.heroes import bust_defs, figure
from orvart.looks import hero_looks
from orvart.picture import Picture

DIR = "res/uitab/pvpLoading/"
FIRST_NON_HERO = 1000            # basePvpLoading::kFirstNonHeroId: no card from here on
SCREEN = (1136, 640)
# side: (main, light, dark)
SIDES = {"yellow": ("#f0b43c", "#fff0a0", "#7a4a10"), "blue": ("#3c8cf0", "#a8dcff", "#123a78")}


def _bottom():
    w, h = SCREEN
    defs = (c.linear("l", [(0, "#5a3a10"), (1, "#1a1008")], 0, 0, 1, 0) +
            c.linear("r", [(0, "#0c1a38"), (1, "#1a3c78")], 0, 0, 1, 0) +
            c.radial("mid", [(0, "#ffffff", 0.35), (0.4, "#ffffff", 0.08), (1, "#ffffff", 0)], 0.5, 0.5, 0.5))
    body = c.shape(c.path([(0, 0), (w / 2 + 60, 0), (w / 2 - 60, h), (0, h)]), "url(#l)", "none", 0)
    body += c.shape(c.path([(w / 2 + 60, 0), (w, 0), (w, h), (w / 2 - 60, h)]), "url(#r)", "none", 0)
    for i in range(9):           # speed streaks away from the seam
        y = 40 + i * 70
        body += c.rounded(40 + (i * 37) % 180, y, 220, 3, 1.5, "#ffe08a", extra=' opacity="0.12"')
        body += c.rounded(w - 260 - (i * 53) % 180, y + 30, 220, 3, 1.5, "#9ad2ff", extra=' opacity="0.12"')
    body += c.shape(c.path([(w / 2 + 64, 0), (w / 2 + 56, 0), (w / 2 - 64, h), (w / 2 - 56, h)]), "#ffffff", "none", 0,
                    ' opacity="0.7"')
    body += c.ellipse(w / 2, h / 2, 300, 300, "url(#mid)")
    return c.document(w, h, body, defs)


def _boom():
    s = 160
    defs = c.radial("core", c.glow_stops("#bfe6ff", 0.95, 1.6))
    rays = ""
    for i in range(16):
        a = math.radians(i * 22.5)
        r = 78 if i % 2 == 0 else 56
        b1, b2 = a - 0.09, a + 0.09
        rays += c.shape(c.path([(80 + 14 * math.cos(b1), 80 + 14 * math.sin(b1)), (80 + r * math.cos(a), 80 + r * math.sin(a)),
                                (80 + 14 * math.cos(b2), 80 + 14 * math.sin(b2))]), "#7cc4ff", "none", 0, ' opacity="0.75"')
    return c.document(s, s, rays + c.circle(80, 80, 60, "url(#core)"), defs)


def _vs():
    """The versus mark: two crossed blades over a shield, no letters (the
    layer draws no words in its pictures)."""
    s = 160
    defs = (c.linear("gilt", [(0, c.GOLD_LIGHT), (0.5, c.GOLD), (1, c.GOLD_DARK)], 0, 0, 1, 1) +
            c.linear("steel", [(0, "#ffffff"), (1, c.STEEL)], 0, 0, 1, 0) + c.shadow_filter("sh", 0, 2, 2.5))
    shield = c.shape(c.path([(44, 40), (116, 40), (112, 92), (80, 126), (48, 92)]), "url(#gilt)", c.INK, 2.5)
    shield += c.shape(c.path([(54, 50), (106, 50), (103, 88), (80, 113), (57, 88)]), "#8c1e1e", c.GOLD_DARK, 1.5)

    def blade(deg):
        b = (c.shape(c.path([(-4, 30), (-4, -48), (0, -58), (4, -48), (4, 30)]), "url(#steel)", c.INK, 1.2) +
             c.rounded(-14, 28, 28, 6, 2, "url(#gilt)", c.INK, 1) + c.rounded(-3, 34, 6, 16, 2, c.WOOD, c.INK, 1) +
             c.circle(0, 52, 4, "url(#gilt)", c.INK, 1))
        return c.group(b, "translate(80 80) rotate(%d)" % deg)
    return c.document(s, s, c.group(shield + blade(-40) + blade(40), extra=' filter="url(#sh)"'), defs)


def _wing(side):
    main, light, dark = SIDES[side]
    w, h = 300, 90
    defs = c.linear("w", [(0, light, 0.95), (0.5, main, 0.85), (1, dark, 0)], 0, 0, 1, 0)
    body = ""
    for i, (y0, y1) in enumerate(((8, 30), (30, 54), (54, 80))):
        tip = 290 - i * 40
        body += c.shape(c.path([(45, y0 + 4), (tip, y0 + (y1 - y0) * 0.3), (tip - 30, y1), (45, y1)]), "url(#w)",
                        "none", 0, ' opacity="%s"' % c.f(0.9 - i * 0.2))
    return c.document(w, h, body, defs)


def _front(side):
    main, light, dark = SIDES[side]
    s = 90
    defs = (c.radial("in", [(0, c.shade(main, 0.6)), (1, c.shade(dark, 0.5))]) +
            c.linear("rim", [(0, light), (0.5, main), (1, dark)], 0, 0, 1, 1))
    body = c.circle(45, 45, 42, "url(#rim)", c.INK, 2) + c.circle(45, 45, 34, "url(#in)", dark, 1.5)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        body += c.circle(45 + 38 * math.cos(a), 45 + 38 * math.sin(a), 2.2, light, dark, 0.6)
    return c.document(s, s, body, defs)


def _name_bg(side):
    main, light, dark = SIDES[side]
    w, h = 210, 45
    defs = c.linear("n", [(0, c.shade(dark, 0.7), 0.9), (0.75, c.shade(dark, 0.7), 0.6), (1, dark, 0)], 0, 0, 1, 0)
    defs += c.linear("e", [(0, light, 1), (1, light, 0)], 0, 0, 1, 0)
    body = c.shape(c.path([(0, 4), (w, 4), (w - 14, h - 4), (0, h - 4)]), "url(#n)", "none", 0)
    body += c.rounded(0, 3, w, 2, 1, "url(#e)") + c.rounded(0, h - 5, w - 14, 2, 1, "url(#e)")
    return c.document(w, h, body, defs)


def _bar_bg(side):
    main, light, dark = SIDES[side]
    w, h = 380, 22
    defs, body = c.pill(w, h, "#0c0a10", c.shade(dark, 0.5), 0.85, "t")
    body += c.shape(c.rounded_d(0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 0.75), "none", main, 1.5)
    return c.document(w, h, body, defs)


def _bar(side):
    main, light, dark = SIDES[side]
    w, h = 376, 18
    defs, body = c.pill(w, h, light, main, 1.0, "f")
    return c.document(w, h, body, defs)


def _frame(side):
    main, light, dark = SIDES[side]
    w, h = 84, 150
    defs = c.linear("rim", [(0, light), (0.5, main), (1, dark)], 0, 0, 1, 1)
    defs += c.linear("foot", [(0, dark, 0), (1, c.shade(dark, 0.5), 0.85)])
    body = c.rounded(0, h - 40, w, 40, 0, "url(#foot)")   # the name sits on the foot
    body += '<path d="%s %s" fill="url(#rim)" fill-rule="evenodd" stroke="%s" stroke-width="1"/>\n' % (
        c.rounded_d(0.5, 0.5, w - 1, h - 1, 6), c.rounded_d(4, 4, w - 8, h - 8, 4), c.INK)
    for x, y in ((6, 6), (w - 6, 6), (6, h - 6), (w - 6, h - 6)):
        body += c.star(x, y, 4, light, dark, 0.6)
    return c.document(w, h, body, defs)


def _card(look):
    w, h = 84, 150
    defs = bust_defs(look, "") + c.linear("sky", [(0, look.light), (0.5, look.main), (1, look.dark)])
    body = c.rounded(0, 0, w, h, 0, "url(#sky)")
    body += c.group(c.emblem(look.emblem, 0, 0, 30, "#ffffff", "none", 0), "translate(42 48)", ' opacity="0.12"')
    body += c.group(figure(look), "translate(-28 22) scale(1.15)")
    return c.document(w, h, body, defs)


def pictures():
    out = [Picture(DIR + "other/bottom.png", SCREEN[0], SCREEN[1], _bottom()),
           Picture(DIR + "other/blue_boom.png", 160, 160, _boom()),
           Picture(DIR + "other/vs.png", 160, 160, _vs())]
    for side in sorted(SIDES):
        out += [Picture(DIR + "player/%s_wing.png" % side, 300, 90, _wing(side)),
                Picture(DIR + "player/%s_front.png" % side, 90, 90, _front(side)),
                Picture(DIR + "player/%s_name_bg.png" % side, 210, 45, _name_bg(side)),
                Picture(DIR + "loading/%s_bg.png" % side, 380, 22, _bar_bg(side)),
                Picture(DIR + "loading/%s.png" % side, 376, 18, _bar(side)),
                Picture(DIR + "card/%s.png" % side, 84, 150, _frame(side))]
    for uid, look in sorted(hero_looks().items()):
        if uid < FIRST_NON_HERO:
            out.append(Picture(DIR + "card/%d.png" % uid, 84, 150, _card(look)))
    return out
