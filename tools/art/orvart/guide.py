"""The guide: the busts of the helpers who speak its lines (the six of the
first days: captain, scout, smith, healer, scholar, archer; and those who
open a feature: the arena's guard, the escort's courier, the mine's miner,
the relic tower's spirit, the awakening's priestess and the task ledger's
clerk, each by the id the guide's rows give as NPCID), the speech plates, the spotlight sheet (a
dark sheet with a soft clear hole at its centre; scaled by 4 it covers two
screens either way around its centre) and the pointing finger's two
armatures (a firm tap with a ripple, and a swipe up with its trail)."""
from orvart import common as c
from orvart.armature import Armature, key
from orvart.picture import Picture

FINGER = "res/common/animations/effect/finger_jump/"
NPC = "res/common/texture/head/npc/"
SKIN, SKIN_DARK = "#eec8a6", "#c49674"
EYE = "#241c1e"


def _bust(w, h, robe, trim, hair, hat, extra):
    """A head and shoulders: a robe with its trim, a face, hair, a hat and a
    thing of the trade drawn last."""
    defs = (c.linear("robe", [(0, c.shade(robe, 1.2)), (1, c.shade(robe, 0.65))]) +
            c.radial("face", [(0, "#f8dcc0"), (0.8, SKIN), (1, SKIN_DARK)], 0.45, 0.4, 0.6) +
            c.linear("hair", [(0, c.shade(hair, 1.25)), (1, c.shade(hair, 0.75))]) +
            c.linear("steel", [(0, "#dce2ec"), (1, "#78829a")]))
    body = c.shape(c.path([(w * 0.08, h), (w * 0.18, h * 0.66), (w * 0.82, h * 0.66), (w * 0.92, h)]), "url(#robe)", c.INK, 1.5)
    body += c.shape(c.path([(w * 0.42, h * 0.66), (w * 0.58, h * 0.66), (w * 0.54, h), (w * 0.46, h)]), trim, c.INK, 1)
    body += c.rounded(w * 0.4, h * 0.6, w * 0.2, h * 0.1, 4, SKIN_DARK)
    body += c.circle(w * 0.5, h * 0.41, w * 0.27, "url(#hair)", c.INK, 1.5)
    body += c.circle(w * 0.5, h * 0.44, w * 0.22, "url(#face)", c.shade(SKIN_DARK, 0.7), 1)
    body += c.rounded(w * 0.27, h * 0.2, w * 0.46, h * 0.13, 10, "url(#hair)")
    for dx in (-1, 1):
        body += c.circle(w * (0.5 + dx * 0.085), h * 0.45, 3.6, EYE)
        body += c.circle(w * (0.5 + dx * 0.085) + 1, h * 0.45 - 1, 1.1, "#ffffff", extra=' opacity="0.9"')
        body += c.circle(w * (0.5 + dx * 0.15), h * 0.51, 5, "#f0968c", extra=' opacity="0.35"')
    body += c.shape("M%s %s Q%s %s %s %s" % (c.f(w * 0.44), c.f(h * 0.535), c.f(w * 0.5), c.f(h * 0.56), c.f(w * 0.56),
                                             c.f(h * 0.535)), "none", "#965046", 2, ' stroke-linecap="round"')
    return c.document(w, h, body + hat(w, h) + extra(w, h), defs)


def _captain_helm(w, h):
    return (c.rounded(w * 0.47, h * 0.02, w * 0.06, h * 0.14, 3, "#c82828", c.INK, 1) +
            c.rounded(w * 0.25, h * 0.12, w * 0.5, h * 0.18, 14, "url(#steel)", c.INK, 1.2) +
            c.rounded(w * 0.22, h * 0.27, w * 0.56, h * 0.04, 2, "#5a606e", c.INK, 0.8))


def _captain_badge(w, h):
    return c.circle(w * 0.3, h * 0.8, 9, "#fad25a", "#7a4c10", 1) + c.circle(w * 0.3, h * 0.8, 5, "#b4781e")


def _scout_hood(w, h):
    return c.shape(c.path([(w * 0.2, h * 0.5), (w * 0.28, h * 0.18), (w * 0.5, h * 0.08), (w * 0.72, h * 0.18), (w * 0.8, h * 0.5),
                           (w * 0.72, h * 0.3), (w * 0.28, h * 0.3)]), "#467846", c.INK, 1.2)


def _scout_feather(w, h):
    return c.shape(c.path([(w * 0.72, h * 0.2), (w * 0.9, h * 0.02), (w * 0.78, h * 0.24)]), "#f0e6c8", c.INK, 0.8)


def _smith_band(w, h):
    return c.rounded(w * 0.26, h * 0.24, w * 0.48, h * 0.05, 2, "#963c28", c.INK, 0.8)


def _smith_hammer(w, h):
    return (c.rounded(w * 0.3, h * 0.7, w * 0.4, h * 0.3, 4, "#6e4c32", c.INK, 1, ' fill-opacity="0.92"') +
            c.rounded(w * 0.76, h * 0.62, w * 0.04, h * 0.36, 2, "#785032", c.INK, 0.8) +
            c.rounded(w * 0.68, h * 0.58, w * 0.2, h * 0.1, 3, "url(#steel)", c.INK, 1))


def _healer_veil(w, h):
    return c.rounded(w * 0.24, h * 0.14, w * 0.52, h * 0.14, 12, "#f5f5fa", "#8a8aa0", 1)


def _healer_cross(w, h):
    red = "#d2323c"
    return c.rounded(w * 0.46, h * 0.74, w * 0.08, h * 0.18, 2, red) + c.rounded(w * 0.4, h * 0.8, w * 0.2, h * 0.06, 2, red)


def _scholar_cap(w, h):
    return (c.shape(c.path([(w * 0.2, h * 0.2), (w * 0.5, h * 0.08), (w * 0.8, h * 0.2), (w * 0.5, h * 0.3)]), "#32325a", c.INK, 1) +
            c.rounded(w * 0.77, h * 0.2, w * 0.02, h * 0.14, 1, "#e6be3c"))


def _scholar_book(w, h):
    return (c.rounded(w * 0.14, h * 0.74, w * 0.26, h * 0.2, 3, "#962832", c.INK, 1) +
            c.rounded(w * 0.16, h * 0.76, w * 0.22, h * 0.03, 1, "#f0e6c8"))


def _archer_band(w, h):
    return c.rounded(w * 0.26, h * 0.22, w * 0.48, h * 0.05, 2, "#3c96c8", c.INK, 0.8)


def _archer_bow(w, h):
    r = h * 0.24
    cx, cy = w * 0.2, h * 0.84
    return (c.shape("M%s %s A%s %s 0 0 0 %s %s" % (c.f(cx + 2), c.f(cy - r), c.f(r), c.f(r), c.f(cx + 2), c.f(cy + r)), "none", "#825a28", 4) +
            c.rounded(w * 0.215, h * 0.6, w * 0.01, h * 0.4, 0.5, "#e6e6e6"))


def _guard_helm(w, h):
    """A kettle helmet with a wide brim."""
    return (c.rounded(w * 0.28, h * 0.1, w * 0.44, h * 0.2, 16, "url(#steel)", c.INK, 1.2) +
            c.rounded(w * 0.47, h * 0.08, w * 0.06, h * 0.22, 2, "#aab2c2", c.INK, 0.6) +
            c.ellipse(w * 0.5, h * 0.29, w * 0.34, h * 0.035, "url(#steel)", c.INK, 1.2))


def _guard_spear_shield(w, h):
    steel = "url(#steel)"
    return (c.rounded(w * 0.855, h * 0.14, w * 0.025, h * 0.86, 1, "#6e4a2a", c.INK, 0.8) +
            c.shape(c.path([(w * 0.8675, h * 0.02), (w * 0.905, h * 0.15), (w * 0.8675, h * 0.18), (w * 0.83, h * 0.15)]),
                    steel, c.INK, 1) +
            c.circle(w * 0.22, h * 0.85, w * 0.13, "#a82832", c.INK, 1.5) +
            c.circle(w * 0.22, h * 0.85, w * 0.1, "none", "#dcc878", 2) +
            c.circle(w * 0.22, h * 0.85, w * 0.035, steel, c.INK, 1))


def _courier_hat(w, h):
    """A traveller's felt hat with a red feather."""
    return (c.ellipse(w * 0.5, h * 0.27, w * 0.36, h * 0.05, "#5e3e24", c.INK, 1.2) +
            c.rounded(w * 0.3, h * 0.1, w * 0.4, h * 0.18, 12, "#6e4a2e", c.INK, 1.2) +
            c.rounded(w * 0.3, h * 0.21, w * 0.4, h * 0.04, 1, "#c8a050") +
            c.shape(c.path([(w * 0.66, h * 0.22), (w * 0.84, h * 0.04), (w * 0.7, h * 0.2)]), "#d23c32", c.INK, 0.8))


def _courier_satchel(w, h):
    """The satchel's strap across the chest and a sealed letter."""
    return (c.shape(c.path([(w * 0.2, h * 0.68), (w * 0.28, h * 0.66), (w * 0.8, h * 0.98), (w * 0.7, h)]), "#5a3a1e", c.INK, 1) +
            c.rounded(w * 0.58, h * 0.76, w * 0.26, h * 0.14, 2, "#f5ecd2", c.INK, 1) +
            c.shape(c.path([(w * 0.58, h * 0.76), (w * 0.71, h * 0.84), (w * 0.84, h * 0.76)], False), "none", "#8c7850", 1) +
            c.circle(w * 0.71, h * 0.84, 5, "#c8281e", "#5a0c08", 0.8))


def _miner_helmet(w, h):
    """A hard hat with its lamp lit."""
    return (c.rounded(w * 0.25, h * 0.1, w * 0.5, h * 0.2, 18, "#e6b432", c.INK, 1.2) +
            c.rounded(w * 0.2, h * 0.27, w * 0.6, h * 0.04, 2, "#b48218", c.INK, 1) +
            c.circle(w * 0.5, h * 0.17, 9, "#fff4b4", "#7a5a14", 1.2) +
            c.circle(w * 0.5, h * 0.17, 15, "#fff4b4", extra=' opacity="0.3"'))


def _miner_beard_pick(w, h):
    beard = "#4a3426"
    return (c.shape("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
                c.f(w * 0.33), c.f(h * 0.48), c.f(w * 0.5), c.f(h * 0.7), c.f(w * 0.67), c.f(h * 0.48),
                c.f(w * 0.5), c.f(h * 0.58), c.f(w * 0.33), c.f(h * 0.48)), beard, c.INK, 1) +
            c.shape("M%s %s Q%s %s %s %s" % (c.f(w * 0.44), c.f(h * 0.53), c.f(w * 0.5), c.f(h * 0.5), c.f(w * 0.56),
                                             c.f(h * 0.53)), "none", beard, 3, ' stroke-linecap="round"') +
            c.shape(c.path([(w * 0.72, h * 0.98), (w * 0.76, h * 0.98), (w * 0.88, h * 0.58), (w * 0.84, h * 0.57)]),
                    "#7a5232", c.INK, 0.8) +
            c.shape("M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
                c.f(w * 0.7), c.f(h * 0.56), c.f(w * 0.86), c.f(h * 0.5), c.f(w * 0.98), c.f(h * 0.64),
                c.f(w * 0.97), c.f(h * 0.66), c.f(w * 0.86), c.f(h * 0.57), c.f(w * 0.71), c.f(h * 0.6)),
                    "url(#steel)", c.INK, 1))


def _spirit_diadem(w, h):
    """A band of three pale crystals."""
    ice = "#bff0ff"
    out = c.rounded(w * 0.28, h * 0.24, w * 0.44, h * 0.04, 2, "#e6f6ff", "#5a8cb4", 0.8)
    for x, top, half in ((0.38, 0.13, 0.04), (0.5, 0.05, 0.05), (0.62, 0.13, 0.04)):
        out += c.shape(c.path([(w * x, h * top), (w * (x + half), h * 0.2), (w * x, h * 0.26), (w * (x - half), h * 0.2)]),
                       ice, "#3c78aa", 1)
    return out


def _spirit_motes(w, h):
    """A crystal at the chest and motes of light about the shoulders."""
    out = c.shape(c.path([(w * 0.5, h * 0.7), (w * 0.55, h * 0.78), (w * 0.5, h * 0.88), (w * 0.45, h * 0.78)]),
                  "#9ce6ff", "#3c78aa", 1)
    for x, y, r in ((0.14, 0.56, 5), (0.88, 0.5, 4), (0.1, 0.78, 3), (0.92, 0.74, 5), (0.82, 0.3, 3)):
        out += c.circle(w * x, h * y, r * 2.2, "#d2f5ff", extra=' opacity="0.3"') + c.circle(w * x, h * y, r, "#f0fcff")
    return out


def _priestess_crown(w, h):
    """A gold circlet with a sun disc."""
    gold = "#e6be50"
    return (c.rounded(w * 0.27, h * 0.22, w * 0.46, h * 0.05, 2, gold, "#7a5214", 1) +
            c.shape(c.path(c.star_points(w * 0.5, h * 0.15, 17, 9, 12)), "#fae28c", "#7a5214", 0.8) +
            c.circle(w * 0.5, h * 0.15, 7, "#d2463c", "#7a1e14", 1))


def _priestess_staff(w, h):
    return (c.rounded(w * 0.83, h * 0.34, w * 0.03, h * 0.66, 1, "#c8a050", c.INK, 0.8) +
            c.circle(w * 0.845, h * 0.3, 17, "#fff0a0", extra=' opacity="0.35"') +
            c.circle(w * 0.845, h * 0.3, 10, "#fff6c8", "#b48228", 1.5) +
            c.shape(c.path(c.star_points(w * 0.5, h * 0.8, 10, 4, 4)), "#fae28c", "#7a5214", 0.8))


def _clerk_visor(w, h):
    """A green eyeshade over the brow."""
    return (c.rounded(w * 0.27, h * 0.24, w * 0.46, h * 0.04, 2, "#2a6e46", c.INK, 0.8) +
            c.shape(c.path([(w * 0.28, h * 0.28), (w * 0.72, h * 0.28), (w * 0.66, h * 0.34), (w * 0.34, h * 0.34)]),
                    "#46b478", c.INK, 1, ' fill-opacity="0.8"'))


def _clerk_ledger(w, h):
    """Round spectacles, the open ledger and a quill."""
    out = ""
    for dx in (-1, 1):
        out += c.circle(w * (0.5 + dx * 0.085), h * 0.45, 9, "#ffffff", "#5a4632", 1.6, ' fill-opacity="0.2"')
    out += c.shape("M%s %s Q%s %s %s %s" % (c.f(w * 0.47), c.f(h * 0.445), c.f(w * 0.5), c.f(h * 0.43), c.f(w * 0.53),
                                            c.f(h * 0.445)), "none", "#5a4632", 1.6)
    out += c.shape(c.path([(w * 0.08, h * 0.8), (w * 0.25, h * 0.76), (w * 0.42, h * 0.8), (w * 0.42, h * 0.98),
                           (w * 0.25, h * 0.94), (w * 0.08, h * 0.98)]), "#f5ecd2", c.INK, 1.2)
    out += c.shape("M%s %s L%s %s" % (c.f(w * 0.25), c.f(h * 0.76), c.f(w * 0.25), c.f(h * 0.94)), "none", "#8c7850", 1)
    for k in range(3):
        y = 0.83 + k * 0.035
        out += c.shape("M%s %s L%s %s M%s %s L%s %s" % (c.f(w * 0.11), c.f(h * y), c.f(w * 0.22), c.f(h * (y - 0.01)),
                                                        c.f(w * 0.28), c.f(h * (y - 0.01)), c.f(w * 0.39), c.f(h * y)),
                       "none", "#96826a", 1)
    out += c.shape(c.path([(w * 0.86, h * 0.6), (w * 0.92, h * 0.64), (w * 0.74, h * 0.96), (w * 0.72, h * 0.94)]),
                   "#fafaf0", c.INK, 0.8)
    return out


CAST = {
    1: ("#284696", "#e6be50", "#5a3c28", _captain_helm, _captain_badge),
    2: ("#3c643c", "#8c6e46", "#c87832", _scout_hood, _scout_feather),
    3: ("#784628", "#463228", "#322824", _smith_band, _smith_hammer),
    4: ("#e6e6f0", "#d23c46", "#e6c878", _healer_veil, _healer_cross),
    5: ("#463c6e", "#c8aa50", "#9696a0", _scholar_cap, _scholar_book),
    6: ("#326e78", "#d2c896", "#1e1e28", _archer_band, _archer_bow),
    8: ("#5a6478", "#b4323c", "#6e4a2e", _guard_helm, _guard_spear_shield),
    9: ("#b45a28", "#f0d28c", "#3c2a1e", _courier_hat, _courier_satchel),
    11: ("#5e5046", "#c8a046", "#4a3426", _miner_helmet, _miner_beard_pick),
    12: ("#8cb4e6", "#f0faff", "#c8e0f5", _spirit_diadem, _spirit_motes),
    13: ("#7a2850", "#e6be50", "#8c3c28", _priestess_crown, _priestess_staff),
    16: ("#7a6a3a", "#e6d7b0", "#d2aa64", _clerk_visor, _clerk_ledger),
}


def _speech_plate(w, h, top, bottom, edge, alpha):
    """A plate with a double rim; drawn nine-slice, so the rim keeps its
    width at any size."""
    defs, body = c.framed(w, h, 12, top, bottom, edge, alpha, 3, 0.12)
    body += c.rounded(6.5, 6.5, w - 13, h - 13, 8, "none", edge, 1.2, ' stroke-opacity="0.55"')
    return c.document(w, h, body, defs)


def _spotlight(w=720, h=384, hole=20, soft=9, alpha=150):
    """A dark sheet, clear in a soft round hole at its centre (the edge
    eases in and out over `soft` pixels)."""
    r = hole + soft
    stops = []
    for k in range(9):
        t = k / 8.0
        stops.append(((hole + soft * t) / r, "#000000", alpha / 255.0 * t * t * (3 - 2 * t)))
    grad = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (c.f(o), col, c.f(op)) for o, col, op in stops)
    defs = ('<radialGradient id="hole" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>\n' % (
        c.f(w / 2), c.f(h / 2), c.f(r), grad))
    return c.document(w, h, c.rounded(0, 0, w, h, 0, "url(#hole)"), defs)


def _hand(w=40, h=56):
    """A hand pointing up, its fingertip at the top middle."""
    edge = "#281e1a"
    defs = c.linear("skin", [(0, "#ffeed0"), (1, "#ffd2ac")]) + c.linear("cuff", [(0, "#f08a4a"), (1, "#c85a28")])
    body = c.rounded(w * 0.34, h * 0.84, w * 0.58, h * 0.16 - 1, 3, "url(#cuff)", edge, 1.6)
    body += c.rounded(w * 0.1, h * 0.52, w * 0.32, h * 0.16, w * 0.08, "url(#skin)", edge, 1.6)
    body += c.rounded(w * 0.3, h * 0.42, w * 0.6, h * 0.46, w * 0.16, "url(#skin)", edge, 1.6)
    body += c.rounded(w * 0.38, 1.5, w * 0.2, h * 0.6 - 1.5, w * 0.1, "url(#skin)", edge, 1.6)
    body += c.rounded(w * 0.3 + 1, h * 0.5, w * 0.6 - 2, h * 0.2, w * 0.1, "url(#skin)")
    body += c.rounded(w * 0.42, 4, w * 0.06, h * 0.3 - 4, 2, "#ffffff", extra=' opacity="0.35"')
    return c.document(w, h, body, defs)


def _tap_ring(side, colour):
    r = side / 2
    defs = c.radial("glow", c.glow_stops(colour, 0.47, 3))
    return c.document(side, side, c.circle(r, r, r, "url(#glow)") + c.circle(r, r, r - 3, "none", colour, 2.5, ' stroke-opacity="0.94"'),
                      defs)


def _trail(w, h, colour):
    """A streak that fades towards its bottom."""
    defs = c.linear("fade", [(0, colour, 0.86), (1, colour, 0)])
    return c.document(w, h, c.rounded(0, 0, w, h, w / 2, "url(#fade)"), defs)


def _hint_tap():
    # One firm tap where the finger points, a ripple wider than the resting
    # finger's: the tap beside a forced target repeats it.
    e = Armature(FINGER, "tab_4_2")
    e.picture("hand", 40, 56, _hand())
    e.picture("ripple", 60, 60, _tap_ring(60, "#ffe678"))
    e.bone("ripple", "ripple")
    e.bone("hand", "hand", 1)
    n = 14
    # The hand is drawn upright; turned 215 degrees its fingertip points
    # down and to the left, (16, 22) from the hand's centre.
    e.movement("tab_4_2", n, {
        "hand": [key(0, rot=215, s=1.0, op=255, x=22, y=30), key(5, x=16, y=22, sx=1.0, sy=0.92),
                 key(8, x=16, y=22, sx=1.0, sy=0.92), key(n, x=22, y=30, s=1.0, op=255)],
        "ripple": [key(0, s=0.2, op=0), key(5, s=0.3, op=255), key(n, s=1.6, op=0)]})
    return e


def _swipe():
    # The finger slides up 120 units and lifts, a trail under it; turned
    # about it points the other way.
    e = Armature(FINGER, "tab_32")
    e.picture("hand", 40, 56, _hand())
    e.picture("trail", 14, 120, _trail(14, 120, "#fff0b4"))
    e.picture("dot", 30, 30, _tap_ring(30, "#fff0b4"))
    e.bone("trail", "trail")
    e.bone("dot", "dot", 1)
    e.bone("hand", "hand", 2)
    n = 30
    e.movement("tab_32", n, {
        "hand": [key(0, x=6, y=-60, op=0), key(3, x=6, y=-60, op=255), key(20, x=6, y=60, op=255),
                 key(26, x=6, y=66, op=0), key(n, x=6, y=-60, op=0)],
        "dot": [key(0, y=-88, s=0.4, op=0), key(3, y=-88, s=1.0, op=255), key(12, y=-88, s=1.3, op=0),
                key(n, s=1.3, op=0)],
        "trail": [key(0, y=-30, sy=0.05, op=0), key(3, y=-90, sy=0.05, op=255), key(20, y=-30, sy=1.0, op=230),
                  key(26, y=-30, sy=1.0, op=0), key(n, sy=0.05, op=0)]}, loop=True)
    return e


def texts():
    return _hint_tap().files()[1] + _swipe().files()[1]


def pictures():
    out = [Picture(NPC + "%d.png" % npc, 160, 200, _bust(160, 200, *look)) for npc, look in CAST.items()]
    out += [
        Picture("res/common/texture/background/bg_name_8_1.png", 96, 72,
                _speech_plate(96, 72, "#1e2438", "#10142a", "#c8aa64", 0.9)),
        Picture("res/common/texture/title_1_1.png", 96, 72, _speech_plate(96, 72, "#3a3028", "#28221c", "#f0d282", 0.92)),
        Picture("res/common/texture/GuideStencil_2.png", 720, 384, _spotlight()),
        _hint_tap().files()[0],
        _swipe().files()[0],
    ]
    return out
