"""The awakening screen: its backdrop, the hero and refine plates, the
magic circle under the hero, the title and value plates, the bars, the
turning arrows, the rules button, and the small pictures other screens
borrow (the compare arrow, the flower rule, the war-soul flame)."""
import math

from orvart import common as c
from orvart.picture import Picture

T = "res/uitab/uiAwaken/textures/"
EDGE = c.EDGE_BROWN


def _backdrop(w=120, h=68):
    defs = (c.linear("sky", [(0, "#221634"), (1, "#0c0a18")]) +
            c.radial("glow", [(0, "#8c50c8", 0.4), (1, "#8c50c8", 0)], 0.28, 0.45, 0.45))
    return c.document(w, h, c.rounded(0, 0, w, h, 0, "url(#sky)") + c.rounded(0, 0, w, h, 0, "url(#glow)"), defs)


def _magic_circle(size=160):
    m = size / 2
    defs = c.radial("glow", [(0, "#dcb4ff", 0.35), (1, "#dcb4ff", 0)], 0.5, 0.5, 0.35) + c.glow_filter("shine", 1.6)
    body = c.circle(m, m, m, "url(#glow)")
    body += c.circle(m, m, m - 6, "none", "#c896ff", 3, ' stroke-opacity="0.8"')
    body += c.circle(m, m, m - 12, "none", "#c896ff", 1, ' stroke-opacity="0.6" stroke-dasharray="2 5"')
    body += c.circle(m, m, m - 22, "none", "#ffd278", 2, ' stroke-opacity="0.7"')
    body += c.shape(c.path(c.star_points(m, m, m - 24, (m - 24) * 0.45, n=6)), "#aa6ef0", "#e0c0ff", 1,
                    ' fill-opacity="0.28" stroke-opacity="0.6"')
    for i in range(6):
        a = math.radians(i * 60 - 90)
        body += c.circle(m + (m - 14) * math.cos(a), m + (m - 14) * math.sin(a), 3, "#ffe6a0", extra=' opacity="0.8"')
    return c.document(size, size, c.group(body, extra=' filter="url(#shine)"'), defs)


def _bar(w, h, top, bottom):
    defs, body = c.pill(w, h, top, bottom)
    return c.document(w, h, body, defs)


def _arrow(left, w=40, h=64):
    pts = [(w - 4, 4), (6, h / 2), (w - 4, h - 4), (w - 14, h / 2)]
    if not left:
        pts = [(w - x, y) for x, y in pts]
    defs = c.linear("gold", [(0, "#ffe68c"), (1, "#dc8c28")]) + c.shadow_filter("drop", 0, 1.5, 1.2, 0.5)
    return c.document(w, h, c.shape(c.path(pts), "url(#gold)", "#6a3a08", 1.6, ' filter="url(#drop)"'), defs)


def _rule_button(size=48):
    m = size / 2
    defs = c.linear("blue", [(0, "#8cc0ff"), (0.5, "#5a8ae6"), (1, "#284696")])
    body = c.circle(m, m, m - 1.5, "url(#blue)", EDGE, 2)
    body += c.ellipse(m, m * 0.62, m * 0.62, m * 0.32, "#ffffff", extra=' opacity="0.25"')
    # A question mark as a hook and a dot, no letter of any font.
    hook = "M%s %s A7 7 0 1 1 %s %s Q%s %s %s %s V%s" % (
        c.f(m - 7), c.f(m - 5), c.f(m + 3), c.f(m + 1), c.f(m), c.f(m + 2.5), c.f(m), c.f(m + 4), c.f(m + 7))
    body += c.shape(hook, "none", "#ffffff", 3.4, ' stroke-linecap="round" stroke-opacity="0.95"')
    body += c.circle(m, m + 13, 2.3, "#ffffff")
    return c.document(size, size, body, defs)


def _compare_arrow(w=18, h=20):
    # Pointing up; the details panel turns it to point right.
    defs = c.linear("green", [(0, "#8cff8c"), (1, "#1eaa3c")])
    pts = [(w / 2, 1), (w - 1, h * 0.55), (w * 0.66, h * 0.55), (w * 0.66, h - 1), (w * 0.34, h - 1), (w * 0.34, h * 0.55),
           (1, h * 0.55)]
    return c.document(w, h, c.shape(c.path(pts), "url(#green)", "#0c4a18", 1), defs)


def _flower(w=34, h=22):
    defs = c.linear("gold", [(0, "#ffe6a0"), (1, "#c89040")])
    body = c.rounded(0, h / 2 - 1.2, w - 10, 2.4, 1.2, "url(#gold)", extra=' opacity="0.9"')
    for k in range(3):
        cx = w - 8 - k * 7
        body += c.ellipse(cx, h / 2 - 5, 3.2, 2.4, "url(#gold)", "#8a5a20", 0.5)
        body += c.ellipse(cx, h / 2 + 5, 3.2, 2.4, "url(#gold)", "#8a5a20", 0.5)
    body += c.circle(w - 5, h / 2, 4.5, "#ffe196", "#8a5a20", 0.8)
    return c.document(w, h, body, defs)


def _soul_icon(size=40):
    m = size / 2
    defs = (c.linear("fire", [(0, "#ffe678"), (0.5, "#ff8c28"), (1, "#d23214")]) +
            c.radial("glow", [(0, "#ff5a28", 0.5), (1, "#ff5a28", 0)], 0.5, 0.6, 0.5))
    body = c.circle(m, m + 4, m, "url(#glow)")
    d = "M%s 3 C%s %s %s %s %s %s C%s %s %s %s %s 3 Z" % (
        c.f(m), c.f(m + 14), c.f(14), c.f(m + 16), c.f(m + 14), c.f(m), c.f(m + 15), c.f(m - 16), c.f(m + 14),
        c.f(m - 14), c.f(14), c.f(m))
    body += c.shape(d, "url(#fire)", "#6a1408", 1.2)
    body += c.shape("M%s 14 C%s 20 %s %s %s %s C%s %s %s 20 %s 14 Z" % (
        c.f(m), c.f(m + 7), c.f(m + 7), c.f(m + 10), c.f(m), c.f(m + 10), c.f(m - 7), c.f(m + 10), c.f(m - 7), c.f(m)),
        "#fff5c8", "none", 0, ' opacity="0.9"')
    return c.document(size, size, body, defs)


def pictures():
    return [
        Picture(T + "awaken_bg.png", 120, 68, _backdrop()),
        Picture(T + "awaken_hero_plate.png", 80, 80, c.framed_picture(80, 80, 8, "#2a2040", "#181226", "#aa78dc", 0.8)),
        Picture(T + "awaken_refine_plate.png", 80, 80, c.framed_picture(80, 80, 5, "#1e2032", "#121420", "#968259", 0.85)),
        Picture(T + "awaken_magic.png", 160, 160, _magic_circle()),
        Picture(T + "awaken_title.png", 80, 36, c.framed_picture(80, 36, 10, "#52306a", "#341c46", "#e6be6e", 0.93, 2, 0.2)),
        Picture(T + "awaken_bar_bg.png", 60, 24, _bar(60, 24, "#14101c", "#282232")),
        Picture(T + "awaken_bar_fill.png", 60, 20, _bar(60, 20, "#dc8cff", "#7832be")),
        Picture(T + "awaken_wash_fill.png", 60, 20, _bar(60, 20, "#ffc864", "#c86e1e")),
        Picture(T + "awaken_value_bg.png", 60, 30, c.framed_picture(60, 30, 6, "#0c0c12", "#08080c", "#5a5046", 0.8, 1.5, 0.06)),
        Picture(T + "arrow_left.png", 40, 64, _arrow(True)),
        Picture(T + "arrow_right.png", 40, 64, _arrow(False)),
        Picture(T + "rule_btn.png", 48, 48, _rule_button()),
        Picture("res/common/texture/decorate/superscript_1.png", 18, 20, _compare_arrow()),
        Picture("res/common/texture/flower.png", 34, 22, _flower()),
        Picture("res/common/texture/zhanhun.png", 40, 40, _soul_icon()),
    ]
