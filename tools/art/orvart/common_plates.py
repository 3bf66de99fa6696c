"""The plates several screens' lists and panels stretch as nine-slices
(the neutral dark plate, a reward row's plain, lit and done plates, the
cool plate of an activity that has not started, the green plate of a goal
row that offers its way there), the seal that marks a reward as received,
the sparkle that says "new", and the red tag ribbon the altar's discount and
the activity list's "new" badge wear. Seal and sparkle carry no writing, so
they read the same in every language."""
from orvart import common as c
from orvart.picture import Picture

BG = "res/common/texture/background/"
DECO = "res/common/texture/decorate/"

# (top, bottom, rim, opacity) per row plate; 96 by 60 with corners of 8,
# inside the insets every list gives these plates.
ROWS = {
    "bg_6": ("#2e2a36", "#1a1820", "#78684e", 0.9),
    "bg_color_3_1": ("#3a3038", "#221a22", "#aa7624", 0.92),
    "bg_color_5": ("#7a4628", "#482416", "#f6c85a", 0.94),
    "bg_color_3_2": ("#2c282c", "#1c1a1e", "#605446", 0.86),
    "bg_color_3_3": ("#283046", "#161a2c", "#5c6e96", 0.92),
    "bg_color_4_1": ("#283c2e", "#16241a", "#609668", 0.92),
}


def _seal(size=84):
    """A round red seal, a double rim and a check mark, pressed in a little
    crooked as a stamp is."""
    s = size / 84.0
    m = size / 2
    defs = (c.radial("wax", [(0, "#e8544a"), (0.7, "#c42628"), (1, "#8c1418")], 0.42, 0.38, 0.65) +
            c.shadow_filter("drop", 0, 1.2, 1.2, 0.45))
    body = c.circle(m, m, m - 3, "url(#wax)", "#7a1016", 2, ' fill-opacity="0.94"')
    body += c.circle(m, m, m - 9, "none", "#ffe2c8", 2.2, ' stroke-opacity="0.9"')
    body += c.circle(m, m, m - 13, "none", "#ffe2c8", 0.8, ' stroke-opacity="0.6" stroke-dasharray="3 2.2"')
    pts = [(22 * s, 44 * s), (30 * s, 36 * s), (38 * s, 46 * s), (58 * s, 24 * s), (66 * s, 32 * s), (38 * s, 62 * s)]
    body += c.tick(pts, "#ffecd6", "#8c1418", 1.0)
    return c.document(size, size, c.group(c.group(body, "rotate(-12 %s %s)" % (c.f(m), c.f(m))),
                                          extra=' filter="url(#drop)"'), defs)


def _sparkle(size=26):
    """A four-pointed gold sparkle with a white heart."""
    m = size / 2
    defs = c.linear("gold", [(0, c.GOLD_LIGHT), (0.5, "#ffde5a"), (1, "#d08a18")]) + c.glow_filter("shine", 1.0)
    body = c.shape(c.path(c.star_points(m, m, m - 1, m * 0.28, n=4)), "url(#gold)", "#784610", 1.2)
    body += c.shape(c.path(c.star_points(m, m, m * 0.5, m * 0.12, n=4, turn=-45)), "#fff6c8", "none", 0, ' opacity="0.8"')
    body += c.circle(m, m, m * 0.2, "#fffff0")
    return c.document(size, size, c.group(body, extra=' filter="url(#shine)"'), defs)


def _ribbon(w=44, h=24):
    """A red tag with a swallowtail at its left end and a gold rim."""
    defs = (c.linear("red", [(0, "#ec4a40"), (0.55, "#c42a28"), (1, "#8e161a")]) +
            c.linear("rim", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)]))
    out = c.path([(0.8, 0.8), (w - 3.4, 0.8), (w - 0.8, h / 2), (w - 3.4, h - 0.8), (0.8, h - 0.8), (8, h / 2)])
    body = c.shape(out, "url(#red)", "url(#rim)", 1.6)
    body += c.shape(c.path([(6, 3), (w - 5, 3), (w - 4, h * 0.4), (9, h * 0.4)]), "#ffffff", "none", 0, ' opacity="0.16"')
    body += c.shape("M10 %s H%s" % (c.f(h - 4), c.f(w - 6)), "none", "#000000", 1, ' opacity="0.2"')
    return c.document(w, h, body, defs)


def pictures():
    out = [Picture(BG + name + ".png", 96, 60, c.framed_picture(96, 60, 8, top, bottom, rim, alpha))
           for name, (top, bottom, rim, alpha) in ROWS.items()]
    out += [
        Picture(DECO + "received.png", 84, 84, _seal()),
        Picture(DECO + "new_word.png", 26, 26, _sparkle()),
        Picture("res/uitab/uiAltar/textures/discount_bg.png", 44, 24, _ribbon()),
    ]
    return out
