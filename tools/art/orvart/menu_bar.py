"""The main menu bar: the bronze plate behind each entry, the entries'
icons (awaken, spell book, bag, heroes, to the city, friends, rebirth) and
the icons a lost battle's tiles show beside the heroes and rebirth ones
(level up, strengthen equipment, artifact, gem inlay; the tiles write their
titles), the toggle stone, the board's glow, the bars' strips, the task button and the
task button's glow and pulse (an armature)."""
import math

from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture

BAR_GOLD, DARK_GOLD = "#ecbe54", "#80581c"
BAR_INK = "#342212"
BUTTONS = "res/common/texture/button/"
TEXTURES = "res/uitab/uiMainMenu/textures/"


def _plate(n=84):
    """A bronze rim round a deep blue face."""
    defs = (c.linear("rim", [(0, "#ffde82"), (1, "#aa7022")]) + c.linear("face", [(0, "#304682"), (1, "#121a3c")]) +
            c.linear("shine", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)]))
    body = c.circle(42, 42, 41, DARK_GOLD) + c.circle(42, 42, 38.5, "url(#rim)")
    body += c.circle(42, 42, 34, "url(#face)", "#0a0e22", 1)
    body += c.circle(42, 42, 30, "none", "#7896d2", 1.5, ' stroke-opacity="0.47"')
    body += c.ellipse(42, 28, 22, 12, "url(#shine)")
    return c.document(n, n, body, defs)


def _icon(body, defs=""):
    defs += c.shadow_filter("drop", 0, 1.5, 1.2, 0.55)
    return c.document(64, 64, c.group(body, extra=' filter="url(#drop)"'), defs)


def _awaken():
    defs = c.linear("fire", [(0, "#fff4aa"), (1, "#e6501e")])
    body = c.shape("M32 4 C40 14 48 22 50 40 C51 52 42 58 32 58 C22 58 13 52 14 42 C15 34 19 29 24 26 C24 31 26 34 28 35 "
                   "C27 24 30 12 32 4 Z", "url(#fire)", "#6a1a08", 1.4)
    body += c.shape("M32 26 C37 32 41 38 40 46 C39 52 35 54 32 54 C28 54 24 51 24 45 C24 38 29 33 32 26 Z", "#fffadc", "none", 0)
    return _icon(body, defs)


def _book():
    defs = c.linear("cover", [(0, "#be4a3a"), (1, "#6e1e1e")])
    body = c.rounded(10, 10, 44, 46, 4, "url(#cover)", BAR_INK, 2)
    body += c.rounded(30, 11, 4, 44, 1, BAR_GOLD)
    body += c.rounded(18, 22, 8, 4, 1, BAR_GOLD) + c.rounded(38, 22, 8, 4, 1, BAR_GOLD)
    body += c.star(40, 40, 5, BAR_GOLD, "#8a5a14", 0.6)
    return _icon(body, defs)


def _bag():
    defs = c.linear("leather", [(0, "#d29a5a"), (1, "#82542a")])
    body = c.circle(32, 26, 11, "none", BAR_INK, 4)
    body += c.shape(c.path([(14, 28), (50, 28), (56, 58), (8, 58)]), "url(#leather)", BAR_INK, 1.6)
    body += c.rounded(26, 36, 12, 10, 3, BAR_GOLD, "#8a5a14", 1)
    return _icon(body, defs)


def _hero():
    """A helmet with a plume."""
    defs = c.linear("steel", [(0, "#eef0f6"), (1, "#828aa0")])
    body = c.shape("M32 3 Q42 8 40 17 L24 17 Q22 8 32 3 Z", "#d23228", BAR_INK, 1.2)
    body += c.circle(32, 34, 18, "url(#steel)", BAR_INK, 1.6)
    body += c.rounded(20, 32, 24, 6, 2, BAR_INK)
    body += c.rounded(29, 38, 6, 18, 2, "url(#steel)", BAR_INK, 1)
    return _icon(body, defs)


def _to_city():
    """A gate with two towers."""
    defs = c.linear("wall", [(0, "#d2bc8c"), (1, "#96825e")]) + c.linear("roof", [(0, "#5a8ae6"), (1, "#2a4a96")])
    body = c.rounded(8, 18, 14, 40, 2, "url(#wall)", BAR_INK, 1.2) + c.rounded(42, 18, 14, 40, 2, "url(#wall)", BAR_INK, 1.2)
    body += c.rounded(18, 28, 28, 30, 2, "url(#wall)", BAR_INK, 1.2)
    body += c.shape(c.path([(26, 58), (26, 42), (32, 36), (38, 42), (38, 58)]), BAR_INK, "none", 0)
    body += c.shape(c.path([(6, 18), (15, 6), (24, 18)]), "url(#roof)", BAR_INK, 1.2)
    body += c.shape(c.path([(40, 18), (49, 6), (58, 18)]), "url(#roof)", BAR_INK, 1.2)
    return _icon(body, defs)


def _friend():
    body = c.rounded(10, 34, 24, 24, 10, "#50a0dc", BAR_INK, 1.2) + c.circle(22, 22, 9, "#fad2aa", BAR_INK, 1.2)
    body += c.rounded(30, 36, 24, 22, 10, "#5abe78", BAR_INK, 1.2) + c.circle(42, 24, 9, "#fad2aa", BAR_INK, 1.2)
    return _icon(body)


def _rebirth():
    """Two arrows chasing round a spark."""
    g = "#6edca0"
    body = c.shape("M16 24 A18 18 0 0 1 44 14", "none", g, 6, ' stroke-linecap="round"')
    body += c.shape("M48 40 A18 18 0 0 1 20 50", "none", g, 6, ' stroke-linecap="round"')
    body += c.shape(c.path([(46, 4), (56, 18), (40, 20)]), g, "#1e5a3a", 1)
    body += c.shape(c.path([(18, 60), (8, 46), (24, 44)]), g, "#1e5a3a", 1)
    body += c.shape(c.path(c.star_points(32, 32, 9, 4, 4)), "#fffac8", "#8a7a2a", 0.6)
    return _icon(body)


def _level_up():
    """A green arrow rising over two chevrons."""
    defs = c.linear("up", [(0, "#c8ff8c"), (1, "#2c9a3a")]) + c.linear("chev", [(0, "#ffe68c"), (1, "#c88228")])
    body = c.shape(c.path([(32, 4), (54, 28), (41, 28), (41, 44), (23, 44), (23, 28), (10, 28)]), "url(#up)", "#14461e", 1.6)
    body += c.shape(c.path([(32, 9), (46, 25), (36, 25), (36, 28), (32, 12), (28, 28), (28, 25), (18, 25)]), "#f0ffdc", "none",
                    0, ' opacity="0.45"')
    for y in (47, 54):
        body += c.shape(c.path([(14, y + 7), (32, y), (50, y + 7), (50, y + 10), (32, y + 3), (14, y + 10)]), "url(#chev)",
                        "#6a4010", 1)
    return _icon(body, defs)


def _strengthen():
    """A hammer struck on an anvil, sparks flying."""
    defs = (c.linear("iron", [(0, "#aab2c4"), (1, "#4a5062")]) + c.linear("steel", [(0, "#eef0f6"), (1, "#828aa0")]) +
            c.linear("haft", [(0, "#b47a46"), (1, "#6e4424")]))
    body = c.shape(c.path([(8, 40), (54, 40), (54, 44), (46, 48), (42, 50), (44, 58), (20, 58), (22, 50), (16, 46), (8, 44)]),
                   "url(#iron)", BAR_INK, 1.6)
    body += c.rounded(10, 40, 44, 3, 1, "#dce2ec", extra=' opacity="0.6"')
    body += c.group(c.rounded(34, 14, 6, 30, 2, "url(#haft)", BAR_INK, 1.2) + c.rounded(24, 4, 26, 13, 3, "url(#steel)", BAR_INK, 1.6),
                    'rotate(-35 37 30)')
    for x, y, r in ((14, 30, 4), (22, 24, 3), (54, 30, 3.5)):
        body += c.shape(c.path(c.star_points(x, y, r * 1.6, r * 0.5, 4)), "#ffe678", "#b46414", 0.6)
    return _icon(body, defs)


def _artifact():
    """A relic orb held in a gold claw, glowing violet."""
    defs = (c.radial("aura", c.glow_stops("#c896ff", 0.6)) + c.radial("orb", [(0, "#f5e6ff"), (0.45, "#a064e6"), (1, "#461e82")],
                                                                        0.38, 0.35, 0.6) +
            c.linear("gold", [(0, "#ffe68c"), (1, "#b4781e")]))
    body = c.circle(32, 26, 26, "url(#aura)")
    body += c.shape(c.path([(20, 50), (44, 50), (50, 60), (14, 60)]), "url(#gold)", "#6a4010", 1.4)
    body += c.rounded(28, 38, 8, 14, 2, "url(#gold)", "#6a4010", 1.2)
    for side in (-1, 1):
        body += c.shape("M%s %s Q%s %s %s %s" % (c.f(32 + side * 4), c.f(42), c.f(32 + side * 20), c.f(38), c.f(32 + side * 15),
                                                 c.f(20)), "none", "#8a5a14", 5, ' stroke-linecap="round"')
        body += c.shape("M%s %s Q%s %s %s %s" % (c.f(32 + side * 4), c.f(42), c.f(32 + side * 20), c.f(38), c.f(32 + side * 15),
                                                 c.f(20)), "none", "#ffd25a", 2.6, ' stroke-linecap="round"')
    body += c.circle(32, 26, 13, "url(#orb)", "#2a0e50", 1.4)
    body += c.ellipse(28, 21, 4, 2.6, "#ffffff", extra=' opacity="0.7"')
    body += c.shape(c.path(c.star_points(50, 10, 6, 1.8, 4)), "#fff6d2", "#8a6ab4", 0.5)
    return _icon(body, defs)


def _inlay():
    """A cut red gem set in a gold socket, two small gems beside it."""
    defs = (c.linear("gold", [(0, "#ffe68c"), (1, "#a06818")]) + c.linear("ruby", [(0, "#ff8c8c"), (1, "#a0141e")]))
    body = c.circle(32, 34, 24, "url(#gold)", "#6a4010", 1.6) + c.circle(32, 34, 18, "#5a3410", "#3a2008", 1)
    gem = [(32, 18), (46, 28), (41, 48), (23, 48), (18, 28)]
    body += c.shape(c.path(gem), "url(#ruby)", "#50080e", 1.4)
    body += c.shape(c.path([(32, 24), (40, 30), (37, 42), (27, 42), (24, 30)]), "#ffb4b4", "#b42832", 0.8, ' fill-opacity="0.55"')
    for x, y in gem:
        body += c.shape("M%s %s L32 34" % (c.f(x), c.f(y)), "none", "#ffdcdc", 0.6, ' stroke-opacity="0.5"')
    body += c.shape(c.path([(10, 4), (16, 10), (10, 16), (4, 10)]), "#64c8ff", "#143c6e", 1)
    body += c.shape(c.path([(54, 2), (60, 8), (54, 14), (48, 8)]), "#6ee68c", "#145a28", 1)
    return _icon(body, defs)


def _stone(n=84):
    """The toggle: a carved disc with a four-point star; turned when open."""
    defs = c.linear("rock", [(0, "#b4b4aa"), (1, "#5a5c60")]) + c.linear("gold", [(0, "#ffe68c"), (1, "#c88228")])
    body = c.circle(42, 42, 41, BAR_INK) + c.circle(42, 42, 38, "url(#rock)")
    body += c.circle(42, 42, 30, "none", "#3c3e46", 3)
    body += c.shape(c.path(c.star_points(42, 42, 26, 8, 4)), "url(#gold)", "#6a4010", 1)
    return c.document(n, n, body, defs)


def _board(n=110):
    defs = c.radial("glow", c.glow_stops("#ffd278", 0.59))
    body = c.circle(55, 55, 54, "url(#glow)") + c.circle(55, 55, 47, "none", "#c8a050", 3, ' stroke-opacity="0.8"')
    return c.document(n, n, body, defs)


def _strip(w, h):
    r = min(w, h) / 2
    defs = c.linear("fill", [(0, "#6e5430", 0.6), (1, "#4a3820", 0.6)], 0, 0, 1 if w < h else 0, 0 if w < h else 1)
    body = '<path d="%s %s" fill="%s" fill-opacity="0.67" fill-rule="evenodd"/>\n' % (
        c.rounded_d(0, 0, w, h, r), c.rounded_d(3, 3, w - 6, h - 6, r - 3), c.EDGE_BROWN)
    body += c.shape(c.rounded_d(3, 3, w - 6, h - 6, r - 3), "url(#fill)", "none", 0)
    return c.document(w, h, body, defs)


def _task_button(n=80):
    """A scroll with a seal."""
    defs = (c.linear("wood", [(0, "#6e4628"), (1, "#3c2414")]) + c.linear("paper", [(0, "#fcf0d2"), (1, "#dcc8a0")]) +
            c.radial("wax", [(0, "#e05040"), (1, "#96201a")]))
    body = c.circle(40, 40, 38, DARK_GOLD) + c.circle(40, 40, 35, "url(#wood)")
    body += c.rounded(20, 18, 40, 44, 4, "url(#paper)", "#6a4a24", 1)
    for y in (28, 37, 46):
        body += c.rounded(26, y, 28, 3, 1, "#785a3c")
    body += c.circle(52, 56, 8, "url(#wax)", "#5a0c08", 1)
    return c.document(n, n, body, defs)


def _halo(n=120):
    defs = c.radial("glow", c.glow_stops("#ffe696", 0.47))
    body = ""
    for i in range(8):
        a = math.radians(i * 45)
        x, y = 60 + 40 * math.cos(a), 60 + 40 * math.sin(a)
        body += c.shape(c.path([(60, 60), (x - 8 * math.sin(a), y + 8 * math.cos(a)), (x + 8 * math.sin(a), y - 8 * math.cos(a))]),
                        "#ffdc78", "none", 0, ' opacity="0.28"')
    return c.document(n, n, body + c.circle(60, 60, 58, "url(#glow)"), defs)


def _pulse(n=90):
    defs = c.radial("glow", c.glow_stops("#fffac8", 0.35)) + c.glow_filter("shine", 1.5)
    body = c.circle(45, 45, 44, "url(#glow)") + c.circle(45, 45, 38, "none", "#fff0aa", 4, ' stroke-opacity="0.9" filter="url(#shine)"')
    return c.document(n, n, body, defs)


def _task_effects():
    e = Armature("res/common/animations/effect/task/", "tab_1")
    e.picture("halo", 120, 120, _halo())
    e.picture("pulse", 90, 90, _pulse())
    e.bone("halo", "halo")
    e.bone("pulse", "pulse", 1)
    e.movement("tab_1_1", 24, {"halo": [key(0, s=0.95, op=200), key(12, s=1.05, op=255), key(24, s=0.95, op=200)]}, loop=True)
    e.movement("tab_1_3", 18, {"pulse": [key(0, s=0.7, op=0), key(6, s=1.0, op=255), key(18, s=1.3, op=0)]}, loop=True)
    return e


def texts():
    return _task_effects().files()[1]


def pictures():
    out = [Picture(BUTTONS + "main_btn_1.png", 84, 84, _plate())]
    for name, draw in (("juexing", _awaken), ("sbook_btn_1", _book), ("bag_btn_1", _bag), ("call_btn_1", _hero),
                       ("toCity_btn_1", _to_city), ("friend_btn_1", _friend), ("talent_btn_1", _rebirth),
                       ("lv_up_btn_1", _level_up), ("stren_btn_1", _strengthen), ("artifact_btn_1", _artifact),
                       ("inlay_btn_1", _inlay)):
        out.append(Picture(BUTTONS + name + ".png", 64, 64, draw()))
    out += [
        Picture(TEXTURES + "stone.png", 84, 84, _stone()),
        Picture(TEXTURES + "board.png", 110, 110, _board()),
        Picture(TEXTURES + "menu_bg.png", 44, 380, _strip(44, 380)),
        Picture(TEXTURES + "menu_1_bg.png", 380, 44, _strip(380, 44)),
        Picture(TEXTURES + "task_btn.png", 80, 80, _task_button()),
        _task_effects().files()[0],
    ]
    return out
