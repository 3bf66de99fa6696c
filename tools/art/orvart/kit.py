"""The UI kit's small pictures: stars (gained, awakened, empty, sparkle),
the plates the screens stretch as nine-slices, name plates, sockets and
the arrows. A nine-slice plate keeps its corners and edges inside the cap
insets its screens give, so the stretch never cuts a rounded corner."""
from orvart import common as c
from orvart.picture import Picture

T = "res/common/texture/"


def _star(size, awakened=False, big=False):
    s = float(size)
    g = "aw" if awakened else "gold"
    stops = ([(0, "#ffe0ff"), (0.45, "#e86cff"), (1, "#7a1aa8")] if awakened else
             [(0, c.GOLD_LIGHT), (0.5, "#ffcc33"), (1, "#d07a10")])
    defs = c.linear(g, stops, 0, 0, 0.3, 1) + c.shadow_filter("drop", 0, s * 0.04, s * 0.04, 0.5)
    if awakened or big:
        defs += c.glow_filter("shine", s * 0.05)
    cx = cy = s / 2
    r = s * 0.46
    edge = "#5a1070" if awakened else "#7a4408"
    body = c.star(cx, cy + s * 0.02, r, "url(#%s)" % g, edge, max(0.8, s * 0.045), 0.48)
    # The light from the top left: a paler upper facet.
    body += c.shape(c.path(c.star_points(cx, cy + s * 0.02, r * 0.62, r * 0.3)[8:] + [(cx, cy)] +
                           c.star_points(cx, cy + s * 0.02, r * 0.62, r * 0.3)[:1]), "#ffffff", "none", 0,
                    ' opacity="0.35"')
    extra = ' filter="url(#shine)"' if (awakened or big) else ""
    return c.document(size, size, c.group(c.group(body, extra=extra), extra=' filter="url(#drop)"'), defs)


def _empty_star(size):
    s = float(size)
    body = c.star(s / 2, s / 2 + s * 0.02, s * 0.45, "#2a2430", "#6a6070", max(0.8, s * 0.05), 0.48,
                  ' fill-opacity="0.8"')
    return c.document(size, size, body)


def _sparkle(size):
    s = float(size)
    defs = c.radial("core", [(0, "#ffffff"), (0.4, "#fff4c0", 0.9), (1, "#ffd060", 0)])
    body = c.circle(s / 2, s / 2, s * 0.45, "url(#core)")
    body += c.shape(c.path(c.star_points(s / 2, s / 2, s * 0.5, s * 0.07, n=4)), "#ffffff", "none", 0)
    body += c.shape(c.path(c.star_points(s / 2, s / 2, s * 0.3, s * 0.05, n=4, turn=-45)), "#fff8d8", "none", 0)
    return c.document(size, size, body, defs)


def _plate(w, h, r, top, bottom, edge, inner=None, width=2.0):
    defs = c.linear("fill", [(0, top), (1, bottom)])
    body = c.rounded(width / 2, width / 2, w - width, h - width, r, "url(#fill)", edge, width)
    if inner:
        body += c.rounded(width + 2, width + 2, w - 2 * width - 4, h - 2 * width - 4, max(1, r - 3), "none", inner, 1,
                          ' opacity="0.7"')
    return c.document(w, h, body, defs)


def _bubble(w, h):
    """A note bubble with its tail at the bottom left (the screens turn it
    for the other side)."""
    defs = c.linear("fill", [(0, "#3a3450"), (1, "#1c1828")])
    d = ("M8 2 L%s 2 Q%s 2 %s 8 L%s %s Q%s %s %s %s L34 %s L22 %s L22 %s L8 %s Q2 %s 2 %s L2 8 Q2 2 8 2 Z" % (
        c.f(w - 8), c.f(w - 2), c.f(w - 2), c.f(w - 2), c.f(h - 20), c.f(w - 2), c.f(h - 14), c.f(w - 8), c.f(h - 14),
        c.f(h - 14), c.f(h - 2), c.f(h - 14), c.f(h - 14), c.f(h - 14), c.f(h - 20)))
    return c.document(w, h, c.shape(d, "url(#fill)", c.GOLD, 2), defs)


def _socket(size):
    s = float(size)
    defs = (c.radial("hole", [(0, "#0c0a12"), (0.8, "#2a2636"), (1, "#4a4458")], 0.5, 0.4, 0.6) +
            c.linear("rim", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)]))
    body = c.circle(s / 2, s / 2, s * 0.46, "url(#hole)", "url(#rim)", s * 0.06)
    body += c.circle(s / 2, s / 2, s * 0.36, "none", "#ffffff", 1, ' opacity="0.15"')
    return c.document(size, size, body, defs)


def _name_plate(w, h):
    defs = c.linear("fill", [(0, "#000000", 0), (0.2, "#1a1424", 0.85), (0.8, "#1a1424", 0.85), (1, "#000000", 0)], 0, 0, 1, 0)
    defs += c.linear("line", [(0, c.GOLD, 0), (0.5, c.GOLD), (1, c.GOLD, 0)], 0, 0, 1, 0)
    body = c.rounded(0, 2, w, h - 4, (h - 4) / 2, "url(#fill)")
    body += c.rounded(4, 1, w - 8, 1.5, 0.75, "url(#line)") + c.rounded(4, h - 2.5, w - 8, 1.5, 0.75, "url(#line)")
    return c.document(w, h, body, defs)


def _chevron(w, h, fill=c.GOLD):
    defs = c.linear("fill", [(0, c.GOLD_LIGHT), (1, fill)])
    d = c.path([(w * 0.2, h * 0.1), (w * 0.85, h * 0.5), (w * 0.2, h * 0.9), (w * 0.2, h * 0.66), (w * 0.5, h * 0.5),
                (w * 0.2, h * 0.34)])
    return c.document(w, h, c.shape(d, "url(#fill)", c.GOLD_DARK, 1.2) , defs)


def _down_arrow(w, h):
    defs = c.linear("fill", [(0, "#ffffff"), (1, "#cfe4ff")])
    d = c.path([(w * 0.1, h * 0.15), (w * 0.9, h * 0.15), (w * 0.5, h * 0.9)])
    return c.document(w, h, c.shape(d, "url(#fill)", "#2a3a5a", 1.4), defs)


def _arrow_button(size):
    s = float(size)
    defs = c.linear("fill", [(0, "#ffd870"), (1, "#c07018")]) + c.shadow_filter("drop", 0, 1.2, 1, 0.5)
    body = c.circle(s / 2, s / 2, s * 0.42, "url(#fill)", "#6a3a08", 1.6)
    body += c.shape(c.path([(s * 0.4, s * 0.3), (s * 0.64, s * 0.5), (s * 0.4, s * 0.7)], close=False), "none",
                    "#ffffff", s * 0.09, ' stroke-linecap="round"')
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _empty_slot(w, h):
    """The empty equipment slot's hint: a dashed frame around a blade and
    a shield, no words, so it reads in every language."""
    body = c.rounded(1.5, 1.5, w - 3, h - 3, 6, "#000000", "#8a8090", 1.4, ' fill-opacity="0.25" stroke-dasharray="4 3"')
    cy = h / 2
    body += c.group(c.shape(c.path([(-2, 8), (0, -12), (2, 8)]), "#8a8090", "none", 0) +
                    c.rounded(-6, 6, 12, 2.5, 1, "#8a8090"), "translate(%s %s) rotate(35)" % (c.f(w / 2 - 10), c.f(cy)))
    body += c.emblem("shield", w / 2 + 10, cy, 9, "#8a8090", "none", 0)
    body += c.shape("M%s %s h8 M%s %s v8" % (c.f(w - 16), c.f(cy), c.f(w - 12), c.f(cy - 4)), "none", "#a89cb0", 2)
    return c.document(w, h, body)


def _band_plate(band):
    """A name plate of a colour band (tier times ten plus its plus level):
    the tier's quality colour, with a gold pip per plus level."""
    w, h = 140, 30
    tier, plus = divmod(band, 10)
    colour = "#e03c3c" if band > 100 else c.QUALITY[max(0, min(len(c.QUALITY) - 1, tier - 1))]
    if band > 100:
        plus = band - 100
    defs = c.linear("fill", [(0, colour, 0), (0.18, colour, 0.9), (0.82, colour, 0.9), (1, colour, 0)], 0, 0, 1, 0)
    defs += c.linear("shine", [(0, "#ffffff", 0.45), (0.5, "#ffffff", 0), (1, "#000000", 0.25)])
    body = c.rounded(0, 3, w, h - 6, (h - 6) / 2, "url(#fill)") + c.rounded(0, 3, w, h - 6, (h - 6) / 2, "url(#shine)")
    for k in range(plus):
        body += c.star(w - 14 - 9 * k, h / 2, 4, c.GOLD_LIGHT, c.GOLD_DARK, 0.7)
    return c.document(w, h, body, defs)


# The colour bands whose name plates the client preloads (Cache::prewarmedTextures).
NAME_BANDS = [10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50, 101, 102, 103]


def pictures():
    gold = lambda n: _star(n)                 # noqa: E731
    awake = lambda n: _star(n, awakened=True)  # noqa: E731
    out = [
        Picture(T + "star.png", 28, 28, gold(28)),
        Picture(T + "star_1.png", 28, 28, awake(28)),
        Picture(T + "star_bg.png", 30, 30, _empty_star(30)),
        Picture(T + "star_ins.png", 24, 24, gold(24)),
        Picture(T + "star_ins_1.png", 24, 24, awake(24)),
        Picture(T + "head/hero_star.png", 16, 16, gold(16)),
        Picture(T + "head/hero_star_1.png", 16, 16, awake(16)),
        Picture(T + "starbig_big.png", 40, 40, _star(40, big=True)),
        Picture(T + "light_star.png", 32, 32, _sparkle(32)),
        Picture("res/common/textures/Star1.png", 24, 24, gold(24)),
        Picture("res/uitab/uiBattle/textures/star.png", 24, 24, gold(24)),
        # Nine-slice plates: each at least as large as its screens' insets.
        Picture(T + "background/bg_14.png", 64, 64, _plate(64, 64, 10, "#3c3448", "#241e2e", "#8a7a5a", c.GOLD_DARK)),
        Picture(T + "background/bg_19.png", 280, 60, _plate(280, 60, 8, "#2c2838", "#1a1622", "#6a6078")),
        Picture(T + "background/bg_30.png", 40, 40, _plate(40, 40, 8, "#f4ecd8", "#d8ccb0", "#a08a60")),
        Picture(T + "background/bg_31.png", 210, 80, _bubble(210, 80)),
        Picture(T + "background/bg_icon_1.png", 60, 60, _socket(60)),
        Picture(T + "background/name_bg.png", 160, 32, _name_plate(160, 32)),
        Picture(T + "button/next_3.png", 24, 28, _chevron(24, 28)),
        Picture(T + "button/arrow_btn.png", 44, 44, _arrow_button(44)),
        Picture(T + "button/chex_box_arrow2.png", 20, 24, _chevron(20, 24)),
        Picture(T + "decorate/touch_info_arrow.png", 24, 16, _down_arrow(24, 16)),
        Picture(T + "decorate/equip_word.png", 100, 36, _empty_slot(100, 36)),
    ]
    out += [Picture(T + "color/name/%d.png" % b, 140, 30, _band_plate(b)) for b in NAME_BANDS]
    return out
