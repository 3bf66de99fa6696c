"""The hero screen's resonance panel: its plates, the plus button (its
picture is the whole touch area, the round button in its middle), the
badge, the separator, the rules button, and the two effects (the unlock's
sweep of jade light, the ceiling's golden flare; armatures)."""
from orvart import common as c
from orvart.armature import Armature, key, pop
from orvart.picture import Picture

T = "res/uitab/uiHeroAttr/textures/"
A = "res/uitab/uiHeroAttr/animations/"
EDGE = c.EDGE_BROWN
JADE, RESONATE_GOLD = "#5ae6c8", "#ffd26e"


def _panel(w=96, h=96):
    defs, body = c.framed(w, h, 8, "#1a2030", "#10141e", "#78aabe", 0.94)
    defs += c.radial("glow", c.glow_stops("#468ca0", 0.2), 0.5, 0.2, 0.7)
    return c.document(w, h, body + c.rounded(0, 0, w, h, 8, "url(#glow)"), defs)


def _title(w=96, h=40):
    return c.framed_picture(w, h, h / 2, "#463c28", "#221c14", "#6e5a32", 1.0, 2, 0.14)


def _plus(pressed=False, w=120, h=100):
    m, r = (w / 2, h / 2), 26 if not pressed else 24
    top, bottom = ("#78f0a0", "#1e8c50") if not pressed else ("#50be78", "#14643c")
    defs = c.linear("green", [(0, top), (1, bottom)]) + c.shadow_filter("drop", 0, 1.5, 1.5, 0.5)
    body = c.circle(m[0], m[1], r + 1, "url(#green)", EDGE, 2)
    if not pressed:
        body += c.ellipse(m[0], m[1] - r * 0.45, r * 0.7, r * 0.38, "#ffffff", extra=' opacity="0.3"')
    arm, half = r * 0.55, 3.5
    body += c.rounded(m[0] - arm, m[1] - half, 2 * arm, 2 * half, 2, "#ffffff", "#145a32", 0.8)
    body += c.rounded(m[0] - half, m[1] - arm, 2 * half, 2 * arm, 2, "#ffffff")
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def _badge(size=28):
    m = size / 2
    defs = c.radial("red", [(0, "#ff7a6a"), (1, "#d23c30")], 0.4, 0.35, 0.6)
    body = c.circle(m, m, m - 1, "#ffffff") + c.circle(m, m, m - 3, "url(#red)")
    body += c.rounded(m - 6, m - 1.6, 12, 3.2, 1, "#ffffff") + c.rounded(m - 1.6, m - 6, 3.2, 12, 1, "#ffffff")
    return c.document(size, size, body, defs)


def _band(w, h, colour, opacity):
    """A soft band of light, brightest in the middle."""
    across = [(0, colour, 0), (0.5, colour, opacity), (1, colour, 0)]
    defs = (c.linear("across", across, 0, 0, 1, 0) +
            c.linear("updown", [(0, "#ffffff", 0), (0.5, "#ffffff", 1), (1, "#ffffff", 0)]) +
            '<mask id="soft"><rect width="%d" height="%d" fill="url(#updown)"/></mask>\n' % (w, h))
    return c.document(w, h, c.rounded(0, 0, w, h, 0, "url(#across)", extra=' mask="url(#soft)"'), defs)


def _rules(size=44):
    m = size / 2
    defs = c.linear("gold", [(0, "#f0c86e"), (1, "#aa6e28")])
    body = c.circle(m, m, m - 1.5, "url(#gold)", EDGE, 2)
    body += c.ellipse(m, m - 8, m * 0.6, m * 0.3, "#ffffff", extra=' opacity="0.25"')
    # A dot over a stem: "more about this".
    body += c.circle(m, m - 9, 3, "#ffffff") + c.rounded(m - 2.5, m - 3, 5, 14, 1.5, "#ffffff")
    return c.document(size, size, body, defs)


def _sparkle(side, colour):
    r = side / 2
    defs = c.radial("glow", c.glow_stops(colour, 0.59), 0.5, 0.5, 0.4)
    body = c.circle(r, r, r, "url(#glow)")
    body += c.shape(c.path(c.star_points(r, r, r - 1, r * 0.18, 4)), "#ffffff", "none", 0, ' opacity="0.95"')
    return c.document(side, side, body, defs)


def _flare(side, colour):
    r = side / 2
    defs = (c.radial("glow", c.glow_stops(colour, 0.78, 1.6)) + c.radial("core", c.glow_stops("#ffffff", 0.9, 1.4), 0.5, 0.5, 0.2))
    return c.document(side, side, c.circle(r, r, r, "url(#glow)") + c.circle(r, r, r, "url(#core)"), defs)


def _unlock_effect():
    e = Armature(A, "gongmingjiesuo")
    e.picture("sweep", 220, 60, _band(220, 60, JADE, 0.82))
    e.picture("spark", 30, 30, _sparkle(30, JADE))
    e.bone("sweep", "sweep")
    sparks = [e.bone("spark%d" % i, "spark", 1) for i in range(3)]
    n = 18
    t = {"sweep": [key(0, x=-140, y=0, sx=0.6, sy=1.0, op=0), key(5, x=-40, sx=1.2, sy=1.0, op=255),
                   key(12, x=80, sx=1.2, sy=1.0, op=220), key(n, x=150, sx=0.6, sy=1.0, op=0)]}
    for i, b in enumerate(sparks):
        x = (-90, 10, 110)[i]
        t[b] = pop(3 + 3 * i, 6 + 3 * i, 10 + 3 * i, 0.3, 1.1, 255)
        for k in t[b]:
            k["x"], k["y"] = x, (8, -10, 6)[i]
    e.movement("gongmingjiesuo", n, t)
    return e


def _ceiling_effect():
    e = Armature(A, "gongmingjuexing")
    e.picture("flare", 90, 90, _flare(90, RESONATE_GOLD))
    e.picture("band", 300, 50, _band(300, 50, RESONATE_GOLD, 0.82))
    e.picture("spark", 34, 34, _sparkle(34, RESONATE_GOLD))
    e.bone("band", "band")
    e.bone("flare", "flare", 1)
    sparks = [e.bone("spark%d" % i, "spark", 2) for i in range(4)]
    n = 20
    t = {"band": pop(0, 5, n, 0.4, 1.1, 230), "flare": pop(0, 4, 14, 0.3, 1.4, 255)}
    for i, b in enumerate(sparks):
        x, y = ((-120, 10), (-40, -14), (50, 14), (130, -8))[i]
        t[b] = pop(4 + 2 * i, 8 + 2 * i, 14 + 2 * i, 0.2, 1.2, 255)
        for k in t[b]:
            k["x"], k["y"] = x, y
    e.movement("gongmingjuexing", n, t)
    return e


def texts():
    return _unlock_effect().files()[1] + _ceiling_effect().files()[1]


def pictures():
    grid = c.framed_picture(64, 40, 6, "#1e2634", "#141a24", "#506e82", 0.9)
    return [
        Picture(T + "resonate_bg.png", 96, 96, _panel()),
        Picture(T + "resonate_grid_bg.png", 64, 40, grid),
        Picture(T + "resonate_title.png", 96, 40, _title()),
        Picture(T + "resonate_trait_bg.png", 64, 40, grid),
        Picture(T + "resonate_ceiling_bg.png", 64, 40, c.framed_picture(64, 40, 6, "#2a2218", "#1a140e", "#aa8c50", 0.9)),
        Picture(T + "resonate_plus.png", 120, 100, _plus()),
        Picture(T + "resonate_plus_pressed.png", 120, 100, _plus(True)),
        Picture(T + "resonate_badge.png", 28, 28, _badge()),
        Picture(T + "resonate_line.png", 380, 4, _band(380, 4, "#96c8d2", 0.78)),
        Picture(T + "resonate_rule.png", 44, 44, _rules()),
        _unlock_effect().files()[0],
        _ceiling_effect().files()[0],
    ]
