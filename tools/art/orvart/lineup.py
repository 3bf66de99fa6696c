"""The line-up screen: its frame, title bar and size banners, the power
plate, the confirm button and its marks (fight, save), the round button and
the question mark, the hero list's tick, tabs and plate, the glowing grid
under the formation (one armature per colour), the light that rises when a
hero takes a place, and the badge plate."""
import math

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture

T = "res/uitab/uiLineup/texture/"
FORM = "res/common/animations/lineupFmtForm/"
LIGHT = "res/common/animations/effect/color_star_up/"
LINEUP_INK = c.EDGE_BROWN


def _title_bar(w=600, h=46):
    defs = c.linear("wood", [(0, "#4a3a24"), (1, "#221a12")]) + c.linear("shine", [(0, "#ffe6aa", 0.22), (1, "#ffe6aa", 0)])
    body = c.rounded(0, 0, w, h, 8, "url(#wood)", extra=' fill-opacity="0.92"')
    body += c.rounded(2, 2, w - 4, h * 0.4, 6, "url(#shine)")
    body += c.rounded(0.5, 0.5, w - 1, h - 1, 7.5, "none", "#a08a5a", 1, ' stroke-opacity="0.6"')
    return c.document(w, h, body, defs)


def _person(cx, cy):
    """A place of the size class: a head and shoulders in gold."""
    return (c.circle(cx, cy, 10, "#28190e", "#6e4c22", 1) + c.circle(cx, cy - 3, 4.5, "url(#gold)") +
            c.shape(c.rounded_d(cx - 6.5, cy + 2, 13, 7, 3.5), "url(#gold)", "none", 0))


def _size_title(places, w=200, h=40):
    """A banner with one mark per place of the size class (5, 4 or 3)."""
    defs = (c.linear("band", [(0, "#a87c3a"), (0.5, "#8a6028"), (1, "#5a3c1a")]) +
            c.linear("gold", [(0, "#fff0b4"), (1, "#e6a838")]))
    body = c.shape(c.path([(10, 2), (w - 10, 2), (w - 1, h / 2), (w - 10, h - 2), (10, h - 2), (1, h / 2)]), "url(#band)",
                   "#3a2410", 1.5)
    body += c.shape("M12 5 H%s" % c.f(w - 12), "none", "#ffe6aa", 1, ' stroke-opacity="0.45"')
    step = 30
    x0 = w / 2 - step * (places - 1) / 2
    for i in range(places):
        body += _person(x0 + i * step, h / 2)
    return c.document(w, h, body, defs)


def _power_plate(w=220, h=44):
    defs = (c.linear("fill", [(0, "#3c1e14", 0.92), (1, "#1c0e0a", 0.92)]) +
            c.radial("glow", [(0, "#ffaa3c", 0.5), (1, "#ffaa3c", 0)]) +
            c.linear("fire", [(0, "#ffe678"), (0.6, "#ff9a32"), (1, "#d24a14")]))
    body = c.shape(c.path([(1, h / 2), (18, 1), (w - 18, 1), (w - 1, h / 2), (w - 18, h - 1), (18, h - 1)]), "url(#fill)",
                   "#a07a40", 1.2)
    body += c.circle(26, h / 2, 16, "url(#glow)")
    # A small flame: the team's power.
    body += c.shape("M26 7 C34 16 37 24 33 32 C31 36 21 36 19 32 C15 24 20 18 26 7 Z", "url(#fire)", "#6a1e08", 1)
    body += c.shape("M26 18 C30 24 31 29 28 33 L24 33 C21 29 22 24 26 18 Z", "#fff0b0", "none", 0)
    return c.document(w, h, body, defs)


def _ok_button(w=180, h=72):
    defs = (c.linear("fill", [(0, "#ffc850"), (0.55, "#f0a030"), (1, "#b45a14")]) +
            c.linear("shine", [(0, "#ffffff", 0.45), (1, "#ffffff", 0.05)]))
    body = c.shape(c.rounded_d(1.5, 1.5, w - 3, h - 3, 13), "url(#fill)", "#281608", 3)
    body += c.shape(c.rounded_d(8, 5, w - 16, h * 0.4, 9), "url(#shine)", "none", 0)
    body += c.shape("M12 %s H%s" % (c.f(h - 6), c.f(w - 12)), "none", "#6a3008", 2, ' stroke-opacity="0.4" stroke-linecap="round"')
    return c.document(w, h, body, defs)


def _fight_mark(size=52):
    """Two crossed blades."""
    defs = c.linear("steel", [(0, "#ffffff"), (1, "#d2d8e4")]) + c.shadow_filter("drop", 0, 1, 1, 0.5)
    body = ""
    for flip in (False, True):
        pts = [(8, 10), (12, 6), (size - 10, size - 16), (size - 16, size - 10)]
        if flip:
            pts = [(size - x, y) for x, y in pts]
        body += c.shape(c.path(pts), "url(#steel)", "#5a4030", 1)
        hx = size - 12 if not flip else 12
        body += c.circle(hx, size - 12, 5, "#5a3214", "#281608", 1)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _save_mark(size=52):
    """A tick in a ring."""
    m = size / 2
    defs = c.shadow_filter("drop", 0, 1, 1, 0.5)
    body = c.circle(m, m, m - 4, "none", "#fffaeb", 3)
    body += c.tick([(14, 26), (20, 20), (25, 26), (36, 14), (41, 20), (25, 36)], "#fffaeb", "#5a4030", 0.8)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _round_button(size=64):
    m = size / 2
    defs = (c.linear("blue", [(0, "#8cbcff"), (0.5, "#5a8ae6"), (1, "#284696")]) +
            c.linear("shine", [(0, "#ffffff", 0.45), (1, "#ffffff", 0)]))
    body = c.circle(m, m, m - 2, "url(#blue)", LINEUP_INK, 3)
    body += c.ellipse(m, m * 0.55, m * 0.66, m * 0.36, "url(#shine)")
    return c.document(size, size, body, defs)


def _question_mark(w=24, h=34):
    m = w / 2
    hook = "M%s 10 A8 8 0 1 1 %s 16 Q%s 17 %s 20 V24" % (c.f(m - 8), c.f(m + 3), c.f(m), c.f(m))
    body = c.shape(hook, "none", "#3a2a1a", 5.4, ' stroke-linecap="round" stroke-opacity="0.5"')
    body += c.shape(hook, "none", "#ffffff", 3.4, ' stroke-linecap="round"')
    body += c.circle(m, 30, 2.6, "#ffffff", "#3a2a1a", 0.6)
    return c.document(w, h, body)


def _tick(size=56):
    m = size / 2
    s = size / 56.0
    defs = c.linear("green", [(0, "#8cf07e"), (1, "#269632")])
    body = c.circle(m, m, m - 2, "#143c14", extra=' fill-opacity="0.8"')
    body += c.circle(m, m, m - 5, "url(#green)", "#c8ffc0", 1, ' stroke-opacity="0.6"')
    pts = [(14 * s, 29 * s), (20 * s, 23 * s), (25 * s, 29 * s), (38 * s, 15 * s), (44 * s, 21 * s), (25 * s, 41 * s)]
    body += c.tick(pts, "#ffffff", "#1e5a1e", 1)
    return c.document(size, size, body, defs)


def _tab(selected, w=92, h=52):
    if selected:
        return c.framed_picture(w, h, 10, "#784628", "#462414", "#e6be6e", 1.0, 2, 0.2)
    return c.framed_picture(w, h, 10, "#34323c", "#1c1a22", "#5a5446", 1.0, 2, 0.08)


def _badge_plate(side=80):
    m = side / 2
    defs = c.radial("red", [(0, "#c8403c"), (1, "#6e1014")], 0.5, 0.35, 0.65)
    body = c.circle(m, m, m - 2, "url(#red)", extra=' fill-opacity="0.92"')
    body += c.circle(m, m, m - 4, "none", "#f0c45a", 3)
    body += c.ellipse(m, m * 0.62, m * 0.6, m * 0.3, "#ffffff", extra=' opacity="0.12"')
    return c.document(side, side, body, defs)


# ---- the formation's grid ---------------------------------------------------

# The nine places of the formation in the grid's own space (x right, y up).
TILES = [
    [(319, 157), (492, 157), (492, 300), (308, 300)], [(326, 83), (492, 83), (492, 157), (319, 157)],
    [(337, 0), (492, 0), (492, 83), (326, 83)], [(180, 157), (319, 157), (308, 300), (191, 300)],
    [(171, 83), (326, 83), (319, 157), (180, 157)], [(160, 0), (337, 0), (326, 83), (171, 83)],
    [(0, 157), (180, 157), (191, 300), (0, 300)], [(0, 83), (171, 83), (180, 157), (0, 157)],
    [(0, 0), (160, 0), (171, 83), (0, 83)],
]
FW, FH = 540, 360
CX, CY = 230, FH / 2 - 58


def _to_picture(p):
    return (p[0] - CX + FW / 2, FH / 2 - (p[1] - CY))


def _inset(points, by):
    cx = sum(p[0] for p in points) / 4
    cy = sum(p[1] for p in points) / 4
    out = []
    for x, y in points:
        dx, dy = cx - x, cy - y
        n = math.hypot(dx, dy) or 1
        out.append((x + dx / n * by, y + dy / n * by))
    return out


def _tiles(colour, edges):
    defs = c.glow_filter("shine", 2.0) if edges else ""
    body = ""
    for t in TILES:
        d = c.path([_to_picture(p) for p in _inset(t, 5)])
        if edges:
            body += '<path d="%s" fill="none" stroke="%s" stroke-opacity="0.9" stroke-width="2.4" stroke-linejoin="round"/>\n' % (
                d, colour)
        else:
            body += '<path d="%s" fill="url(#tile)"/>\n' % d
    if not edges:
        defs = c.radial("tile", [(0, colour, 0.18), (1, colour, 0.36)], 0.5, 0.5, 0.7)
        return c.document(FW, FH, body, defs)
    return c.document(FW, FH, c.group(body, extra=' filter="url(#shine)"'), defs)


def _floor(name, colour):
    a = Armature(FORM, name)
    a.picture("tiles", FW, FH, _tiles(colour, False))
    a.picture("edges", FW, FH, _tiles(c.shade(colour, 1.25), True))
    a.bone("tiles", "tiles", 0, 255)
    a.bone("edges", "edges", 1, 255)
    n = 48
    a.movement(name, n, {
        "tiles": [key(0, op=170), key(n // 2, op=255), key(n, op=170)],
        "edges": [key(0, op=120), key(n // 2, op=255), key(n, op=120)]}, loop=True)
    return a


def _beam(w=90, h=200):
    defs = (c.linear("across", [(0, "#fff0aa", 0), (0.5, "#fff0aa", 1), (1, "#fff0aa", 0)], 0, 0, 1, 0) +
            c.linear("down", [(0, "#ffffff", 1), (1, "#ffffff", 0.04)]) +
            '<mask id="fade"><rect width="%d" height="%d" fill="url(#down)"/></mask>\n' % (w, h))
    return c.document(w, h, c.rounded(0, 0, w, h, 0, "url(#across)", extra=' mask="url(#fade)"'), defs)


def _halo(w=120, h=60):
    defs = c.radial("glow", [(0, "#ffe696", 0.5), (1, "#ffe696", 0)]) + c.glow_filter("shine", 1.5)
    body = c.ellipse(60, 30, 40, 20, "url(#glow)")
    body += c.ellipse(60, 30, 26, 13, "none", "#ffdc78", 3, ' stroke-opacity="0.9" filter="url(#shine)"')
    return c.document(w, h, body, defs)


def _light():
    a = Armature(LIGHT, "tab_5")
    a.picture("beam", 90, 200, _beam())
    a.picture("halo", 120, 60, _halo())
    a.bone("halo", "halo", 0)
    a.bone("beam", "beam", 1)
    n = 12
    a.movement("tab_5", n, {
        "halo": [key(0, y=0, s=0.4, op=0), key(4, s=1.0, op=255), key(n, s=1.4, op=0)],
        "beam": [key(0, y=90, sx=0.3, sy=0.2, op=0), key(4, y=100, sx=1.0, sy=1.0, op=230),
                 key(n, y=110, sx=0.6, sy=1.1, op=0)]})
    return a


def _armatures():
    return [_floor("buzhen_blue", "#4696ff"), _floor("buzhen_red", "#f05046"), _floor("buzhen_yellow", "#fac83c"), _light()]


def texts():
    return [d for a in _armatures() for d in a.files()[1]]


def pictures():
    out = [
        Picture(T + "frame.png", 620, 560, c.framed_picture(620, 560, 10, "#14161f", "#10121c", "#a88c5a", 0.67, 2, 0.05)),
        Picture(T + "title_bar.png", 600, 46, _title_bar()),
        Picture(T + "power_plate.png", 220, 44, _power_plate()),
        Picture(T + "btn_ok.png", 180, 72, _ok_button()),
        Picture(T + "ok_fight.png", 52, 52, _fight_mark()),
        Picture(T + "ok_save.png", 52, 52, _save_mark()),
        Picture("res/common/texture/button/btn_3.png", 64, 64, _round_button()),
        Picture("res/common/texture/why.png", 24, 34, _question_mark()),
        Picture(T + "select.png", 56, 56, _tick()),
        Picture(T + "tab_normal.png", 92, 52, _tab(False)),
        Picture(T + "tab_selected.png", 92, 52, _tab(True)),
        Picture(T + "list_plate.png", 80, 80, c.framed_picture(80, 80, 8, "#141620", "#0e1016", "#786850", 0.84)),
        Picture("res/common/texture/background/bg_17.png", 80, 80, _badge_plate()),
    ]
    out += [Picture(T + "fmt%d.png" % war_type, 200, 40, _size_title(places)) for war_type, places in ((1, 5), (2, 4), (3, 3))]
    out += [a.files()[0] for a in _armatures()]
    return out
