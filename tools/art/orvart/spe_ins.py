"""The special instances: for each of the six lines and each level, the
pre-battle screen's background plate (a nine-slice frame in the line's
colours, stretched with 40-pixel caps) and its title banner (the line's
emblem and one pip per level), and the hosts of the trial and bone lines.
Keep LINES in step with speinsprop.json."""
import math

from orvart import common as c
from orvart.picture import Picture

TEX = "res/uitab/uiSpeIns/textures/"
BIG = "res/common/texture/bighero/"

# line: (file word, levels, dark, light)
LINES = {
    1: ("trial", 2, "#463414", "#f0c85a"),
    2: ("bone", 2, "#223028", "#d2e1be"),
    3: ("man", 2, "#162646", "#6eaafa"),
    4: ("knife", 2, "#421818", "#f06e5a"),
    5: ("woman", 2, "#461e3a", "#fa96c8"),
    6: ("magic", 2, "#2a1a48", "#be82ff"),
}
BLADE = "#ebebf0"


def _background(dark, light, level):
    s = 120
    defs = c.linear("field", [(0, c.shade(dark, 1.35)), (1, c.shade(dark, 0.7))])
    defs += c.radial("lift", [(0, light, 0.14), (1, light, 0)], 0.5, 0.3, 0.7)
    body = c.rounded(0, 0, s, s, 14, "url(#field)", extra=' fill-opacity="0.92"') + c.rounded(0, 0, s, s, 14, "url(#lift)")
    body += c.rounded(4, 4, s - 8, s - 8, 11, "none", light, 3.2)
    body += c.rounded(2.5, 2.5, s - 5, s - 5, 12.5, "none", c.shade(light, 1.4), 0.8, ' opacity="0.6"')
    if level >= 2:
        body += c.rounded(11, 11, s - 22, s - 22, 7, "none", c.shade(light, 0.8), 1.8)
        for cx in (11, s - 11):
            for cy in (11, s - 11):
                body += c.circle(cx, cy, 3.2, light, c.shade(light, 0.5), 0.8)
    return c.document(s, s, body, defs)


def _rot(points, cx, cy, deg):
    a = math.radians(deg)
    return [(cx + x * math.cos(a) - y * math.sin(a), cy + x * math.sin(a) + y * math.cos(a)) for x, y in points]


def _emblem(line, cx, cy, light):
    dark = "#1e1814"
    if line == 1:  # a sword, point up
        return (c.shape(c.path([(cx - 3, cy + 6), (cx - 3, cy - 12), (cx, cy - 17), (cx + 3, cy - 12), (cx + 3, cy + 6)]),
                        BLADE, c.INK, 0.8) + c.rounded(cx - 9, cy + 5, 18, 3.5, 1.5, light, c.INK, 0.6) +
                c.rounded(cx - 1.8, cy + 8, 3.6, 8, 1, c.WOOD))
    if line == 2:  # a skull
        bone = "#ebe4d2"
        out = c.circle(cx, cy - 3, 11, bone, c.INK, 0.8) + c.rounded(cx - 7, cy + 3, 14, 9, 2.5, bone, c.INK, 0.8)
        out += c.circle(cx - 4.5, cy - 3, 3.2, dark) + c.circle(cx + 4.5, cy - 3, 3.2, dark)
        return out + c.shape(c.path([(cx, cy + 1), (cx + 2, cy + 5), (cx - 2, cy + 5)]), dark, "none", 0)
    if line == 3:  # a shield
        return (c.shape(c.path([(cx - 12, cy - 13), (cx + 12, cy - 13), (cx + 12, cy), (cx, cy + 15), (cx - 12, cy)]),
                        light, c.INK, 0.8) +
                c.shape(c.path([(cx - 8, cy - 9), (cx + 8, cy - 9), (cx + 8, cy - 1), (cx, cy + 10), (cx - 8, cy - 1)]),
                        c.shade(light, 0.55), "none", 0))
    if line == 4:  # two crossed daggers
        pts = [(-2, 10), (-2, -8), (0, -15), (2, -8), (2, 10)]
        out = "".join(c.shape(c.path(_rot(pts, cx, cy, 35 * s)), BLADE, c.INK, 0.7) for s in (-1, 1))
        return out + c.circle(cx, cy + 2, 3, light, c.INK, 0.6)
    if line == 5:  # a five-petal flower
        out = ""
        for k in range(5):
            a = math.radians(-90 + 72 * k)
            out += c.circle(cx + 7 * math.cos(a), cy + 7 * math.sin(a), 6, light, c.shade(light, 0.6), 0.7)
        return out + c.circle(cx, cy, 4.5, "#ffeb8c", c.GOLD_DARK, 0.6)
    # a star in an orb
    return (c.circle(cx, cy, 16, "url(#orb)") + c.circle(cx, cy, 11, c.shade(light, 0.5), light, 1) +
            c.star(cx, cy + 0.5, 9, "#fff5dc", "none", 0, 0.42))


def _title(line, level, dark, light):
    w, h = 300, 44
    defs = c.linear("band", [(0, c.shade(light, 0.8)), (0.5, c.shade(dark, 1.6)), (1, c.shade(dark, 1.2))])
    defs += c.radial("medal", [(0, c.shade(dark, 1.8)), (1, c.shade(dark, 1.0))], 0.4, 0.35, 0.7)
    defs += c.radial("orb", [(0, light, 0.8), (1, light, 0)])
    defs += c.shadow_filter("drop", 0, 1, 1, 0.5)
    body = c.shape(c.path([(8, 6), (292, 6), (282, 22), (292, 38), (8, 38), (18, 22)]), "url(#band)", c.shade(dark, 0.6), 1)
    body += c.rounded(24, 10, 252, 24, 4, "none", c.shade(light, 1.1), 1.6)
    body += c.circle(40, 22, 19, "url(#medal)", light, 2.2)
    body += _emblem(line, 40, 22, light)
    for k in range(level):
        px = 262 - 16 * k
        body += c.shape(c.path([(px, 14), (px + 6, 22), (px, 30), (px - 6, 22)]), "#fff0b4", c.GOLD_DARK, 0.8)
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def _host(body, defs, glow):
    defs += c.radial("aura", [(0, glow, 0.3), (1, glow, 0)]) + c.shadow_filter("drop", 0, 3, 3, 0.45)
    return c.document(260, 420, c.ellipse(130, 215, 128, 205, "url(#aura)") +
                      c.group(body, extra=' filter="url(#drop)"'), defs)


def _knight():
    """The trial line's host: an armoured knight with a long shield."""
    defs = c.linear("steel", [(0, "#dce0e8"), (1, "#6e7382")], 0, 0, 0.4, 1)
    defs += c.linear("gold", [(0, c.GOLD_LIGHT), (1, "#a06e28")])
    b = c.shape(c.path([(70, 420), (84, 200), (130, 170), (176, 200), (190, 420)]), "url(#steel)", c.INK, 2)
    b += c.shape("M130 180 L130 420", "none", "#ffffff", 1.5, ' opacity="0.35"')
    b += c.shape(c.path([(176, 205), (220, 250), (206, 280), (166, 240)]), "url(#steel)", c.INK, 2)
    b += c.rounded(200, 60, 12, 240, 4, BLADE, c.INK, 1.5) + c.rounded(186, 270, 40, 10, 3, "url(#gold)", c.INK, 1.2)
    b += c.shape(c.path([(126, 92), (134, 92), (140, 40), (120, 40)]), "#c83232", c.INK, 1.5)
    b += c.rounded(96, 92, 68, 84, 26, "url(#steel)", c.INK, 2) + c.rounded(106, 128, 48, 10, 3, "#1e1e28")
    b += c.shape(c.path([(84, 205), (40, 260), (52, 300), (96, 250)]), "url(#steel)", c.INK, 2)
    b += c.shape(c.path([(20, 250), (90, 250), (90, 350), (55, 400), (20, 350)]), "url(#gold)", c.INK, 2)
    b += c.star(55, 310, 22, "#781e1e", "#3a0e0e", 1.2, 0.41)
    return _host(b, defs, "#f0c85a")


def _alchemist():
    """The bone line's host: a robed alchemist with a staff and a flask."""
    defs = c.linear("robe", [(0, "#46785a"), (1, "#1e372d")])
    defs += c.radial("orbglow", [(0, "#a0ffbe"), (0.4, "#a0ffbe", 0.6), (1, "#a0ffbe", 0)])
    defs += c.radial("brew", [(0, "#b4f0c8"), (1, "#50a46e")], 0.4, 0.35, 0.7)
    b = c.rounded(36, 80, 10, 340, 4, c.WOOD, c.INK, 1.5)
    b += c.circle(41, 74, 26, "url(#orbglow)") + c.circle(41, 74, 9, "#c8ffd7", "#5ab478", 1.2)
    b += c.shape(c.path([(60, 420), (100, 190), (130, 175), (160, 190), (200, 420)]), "url(#robe)", c.INK, 2)
    b += c.shape(c.path([(100, 200), (52, 270), (66, 290), (112, 235)]), "url(#robe)", c.INK, 2)
    b += c.shape(c.path([(160, 200), (206, 250), (196, 272), (150, 235)]), "url(#robe)", c.INK, 2)
    b += c.circle(130, 140, 34, c.SKINS[0], c.INK, 1.5)
    b += c.shape(c.path([(88, 150), (130, 60), (172, 150), (160, 130), (130, 104), (100, 130)]), "#325a46", c.INK, 1.5)
    b += c.circle(118, 142, 3.5, "#282832") + c.circle(142, 142, 3.5, "#282832")
    b += c.shape(c.path([(110, 165), (150, 165), (138, 215), (122, 215)]), "#e1e1e1", "#9a9a9a", 1)
    b += c.rounded(196, 248, 16, 14, 3, "#c8c8d2", c.INK, 1)
    b += c.circle(204, 280, 18, "url(#brew)", "#dcf0e6", 2, ' fill-opacity="0.85"')
    return _host(b, defs, "#96e6aa")


def pictures():
    out = []
    for line, (word, levels, dark, light) in sorted(LINES.items()):
        for level in range(1, levels + 1):
            out.append(Picture(TEX + "speins_bg_%s_%d.png" % (word, level), 120, 120, _background(dark, light, level)))
            out.append(Picture(TEX + "speins_title_%s_%d.png" % (word, level), 300, 44, _title(line, level, dark, light)))
    out.append(Picture(BIG + "speins_trial_knight.png", 260, 420, _knight()))
    out.append(Picture(BIG + "speins_bone_alchemist.png", 260, 420, _alchemist()))
    return out
