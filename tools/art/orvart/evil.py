"""The demon invasion: the help-kind badges of the list rows (the own
invasion's ember, the union's shield, the friends' twin rings), a stage's
three seal sigils (open, sealed, being sealed), the stage scenes (a burning
pass, a drowned marsh, a fallen temple), the row's time plate, the star and
the title plate. Ash, embers and a violet sealing light."""
import math

from orvart import common as c
from orvart.picture import Picture

EVIL = "res/uitab/uiEvil/textures/"
EMBER, EMBER_DARK = "#ff7028", "#962412"
SEAL, SEAL_DARK = "#ba78ff", "#461e78"
EVIL_GOLD, EVIL_GOLD_DARK = "#f6cc50", "#966418"
SHIELD, SHIELD_DARK = "#5c96ff", "#1e3c8c"
LEAF, LEAF_DARK = "#6edc6e", "#1e6e32"


def _badge(light, dark, inside, extra_defs=""):
    """The round badge every help kind stands on."""
    defs = c.linear("ash", [(0, "#3a2e36"), (1, "#120c12")]) + c.radial("lit", [(0, light, 0.35), (1, light, 0)])
    defs += c.shadow_filter("drop", 0, 1, 1.2, 0.5) + extra_defs
    body = c.circle(40, 40, 37, dark, c.INK, 1) + c.circle(40, 40, 33, "url(#ash)")
    body += c.circle(40, 42, 30, "url(#lit)") + c.circle(40, 40, 33, "none", light, 3)
    body += c.group(inside, extra=' filter="url(#drop)"')
    return c.document(80, 80, body, defs)


def _own():
    flame = "M40 12 C52 26 58 38 52 52 C48 60 32 60 28 52 C22 40 30 30 40 12 Z"
    core = "M40 30 C46 38 50 46 46 54 C44 58 36 58 34 54 C31 46 35 40 40 30 Z"
    defs = c.linear("fl", [(0, "#ffd060"), (1, EMBER)])
    return _badge(EMBER, EMBER_DARK, c.shape(flame, "url(#fl)", EMBER_DARK, 1.2) + c.shape(core, "#fff0a0", "none", 0), defs)


def _union():
    inside = c.shape(c.path([(24, 20), (56, 20), (56, 42), (40, 62), (24, 42)]), SHIELD, SHIELD_DARK, 1.2)
    inside += c.shape(c.path([(29, 25), (51, 25), (51, 41), (40, 55), (29, 41)]), SHIELD_DARK, "none", 0)
    inside += c.star(40, 38, 9, EVIL_GOLD, EVIL_GOLD_DARK, 0.8)
    return _badge(SHIELD, SHIELD_DARK, inside)


def _friends():
    inside = c.circle(32, 40, 12, "none", LEAF, 4) + c.circle(48, 40, 12, "none", "#beffaa", 4)
    return _badge(LEAF, LEAF_DARK, inside)


def _seal(state, size=150):
    """0 open (the seal broken, dim), 2 being sealed (the lower half lit),
    1 sealed. Drawn on a 96 square and scaled to size."""
    light = {0: "#786482", 2: SEAL, 1: EVIL_GOLD}[state]
    dark = {0: "#322838", 2: SEAL_DARK, 1: EVIL_GOLD_DARK}[state]
    defs = c.radial("halo", [(0, light, 0.45 if state == 1 else 0.3), (1, light, 0)])
    defs += c.glow_filter("glow", 1.2)
    sigil = c.circle(48, 48, 38, "none", dark, 5) + c.circle(48, 48, 38, "none", light, 2.5)
    sigil += c.circle(48, 48, 26, "none", light, 2)
    sigil += c.shape(c.path(c.star_points(48, 48, 25, 10)), light, "none", 0,
                     ' fill-opacity="%s"' % ("0.8" if state else "0.45"))
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        sigil += c.circle(48 + 32 * math.cos(a), 48 + 32 * math.sin(a), 1.5, light)
    body = c.circle(48, 48, 47, "url(#halo)") if state else ""
    if state == 0:
        # The crack that broke the seal cuts it through.
        defs += ('<mask id="crack"><rect width="96" height="96" fill="#fff"/>'
                 '<path d="M27 4 L33 30 L28 50 L36 70 L32 94" fill="none" stroke="#000" stroke-width="2.4"/></mask>\n')
        body += c.group(sigil, extra=' mask="url(#crack)"')
    elif state == 2:
        # The light climbs from the bottom: the upper half still dim.
        defs += c.linear("climb", [(0, "#ffffff", 0.33), (0.5, "#ffffff", 0.33), (0.5, "#ffffff"), (1, "#ffffff")])
        defs += '<mask id="half"><rect width="96" height="96" fill="url(#climb)"/></mask>\n'
        body += c.group(sigil, extra=' mask="url(#half)" filter="url(#glow)"')
    else:
        body += c.group(sigil, extra=' filter="url(#glow)"')
    return c.document(size, size, c.group(body, "scale(%s)" % c.f(size / 96.0)), defs)


def _scene(sky_top, sky_bottom, ground, ridge, accent, kind, w=280, h=360):
    """Drawn on a 150 x 180 design and scaled to the stage's picture."""
    defs = c.linear("sky", [(0, sky_top), (1, sky_bottom)]) + c.radial("sun", [(0, accent, 0.55), (1, accent, 0)])
    defs += c.linear("near", [(0, c.shade(ground, 1.25)), (1, ground)])
    defs += c.radial("ember", [(0, "#ff8c3c", 0.6), (1, "#ff8c3c", 0)])
    body = c.rounded(0, 0, 150, 180, 0, "url(#sky)") + c.circle(110, 40, 30, "url(#sun)")
    far = [(0, 110)] + [(x, 96 + 10 * math.sin(x / 11.0 + kind)) for x in range(0, 151, 6)] + [(150, 110), (150, 180), (0, 180)]
    body += c.shape(c.path(far), ridge, "none", 0)
    if kind == 2:  # the fallen temple: broken pillars against the light
        for x0, top in ((22, 70), (58, 92), (100, 64), (128, 100)):
            body += c.rounded(x0, top, 12, 140 - top, 2, "#50465a", "#2a2232", 0.8)
            body += c.rounded(x0 + 2, top, 3, 140 - top, 1, "#6e6478", extra=' opacity="0.6"')
            body += c.rounded(x0 - 3, top - 4, 18, 6, 1, "#645a6e", "#2a2232", 0.8)
    near = [(0, 140)] + [(x, 132 + 6 * math.sin(x / 7.0 + 2 * kind)) for x in range(0, 151, 5)] + [(150, 180), (0, 180)]
    body += c.shape(c.path(near), "url(#near)", "none", 0)
    if kind == 0:  # the burning pass: embers stream down the slope
        for i, x0 in enumerate((20, 64, 118)):
            body += c.rounded(x0, 100 + i * 6, 4, 50 - i * 6, 2, EMBER) + c.circle(x0 + 2, 150, 10, "url(#ember)")
    elif kind == 1:  # the drowned marsh: pale pools and dead reeds
        for x0, y0 in ((30, 150), (96, 160)):
            body += c.ellipse(x0, y0, 22, 5, "#78aa96", "#a8d2c0", 0.6, ' fill-opacity="0.8"')
        for x0 in range(8, 150, 17):
            body += c.shape("M%d 140 Q%d 124 %d 112" % (x0, x0 + 1, x0 + 3), "none", "#3c4632", 1.6)
    return c.document(w, h, c.group(body, "scale(%s %s)" % (c.f(w / 150.0), c.f(h / 180.0))), defs)


def pictures():
    return [
        Picture(EVIL + "HBType0.png", 80, 80, _own()),
        Picture(EVIL + "HBType1.png", 80, 80, _union()),
        Picture(EVIL + "HBType2.png", 80, 80, _friends()),
        Picture(EVIL + "seal0.png", 150, 150, _seal(0)),
        Picture(EVIL + "seal1.png", 150, 150, _seal(1)),
        Picture(EVIL + "seal2.png", 150, 150, _seal(2)),
        Picture(EVIL + "scene_2.png", 280, 360, _scene("#3c1418", "#963c1e", "#120c12", "#461e1e", EMBER, 0)),
        Picture(EVIL + "scene_3.png", 280, 360, _scene("#18222c", "#46605a", "#1a221c", "#283832", "#a0dcc8", 1)),
        Picture(EVIL + "scene_4.png", 280, 360, _scene("#1e1432", "#6e468c", "#1e1824", "#362846", SEAL, 2)),
        Picture(EVIL + "time_bg.png", 220, 30, c.plate_picture(220, 30, 8, "#1e1420", "#140e16", "#784690",
                                                               opacity=0.8)),
        Picture(EVIL + "title_word.png", 200, 40, c.plate_picture(200, 40, 10, "#3c1418", "#260c10", "#c85a32",
                                                                  width=2)),
        Picture(EVIL + "star_bg.png", 28, 28, c.document(28, 28, c.star(14, 15, 12.5, "url(#g)", EVIL_GOLD_DARK, 1.4, 0.42),
                                                         c.linear("g", [(0, "#fff4b0"), (1, EVIL_GOLD)]))),
    ]
