"""Builders the interface families share: plates (nine-slice friendly:
corners inside the insets their screens give), bar fills and their wells,
divider lines, quality frames, round badges, title plates and buttons.
Each returns a whole SVG document; the families only pick sizes and
colours."""
from orvart import common as c

# Plate tones: (top, bottom, edge).
DARK = ("#3a3448", "#1e1a28", "#7a6c58")
NIGHT = ("#28243a", "#141220", "#4a4460")
PAPER = ("#f4ecd8", "#d6c8a8", "#a08a60")
STONE = ("#5a5868", "#34323e", "#8a8898")
WINE = ("#5a2a3a", "#2c1420", "#a0604a")
TEAL = ("#245a60", "#123034", "#5aa0a0")


def plate(w, h, tone=DARK, r=8, edge_width=2.0, inner=True, opacity=1.0):
    """A rounded plate with a lit top and a gold inner line."""
    top, bottom, edge = tone
    defs = c.linear("fill", [(0, top, opacity), (1, bottom, opacity)])
    defs += c.linear("shine", [(0, "#ffffff", 0.16), (0.45, "#ffffff", 0)])
    e = edge_width
    body = c.rounded(e / 2, e / 2, w - e, h - e, r, "url(#fill)", edge, e)
    body += c.rounded(e, e, w - 2 * e, (h - 2 * e) * 0.5, max(1, r - 1), "url(#shine)")
    if inner and w > 16 and h > 16:
        body += c.rounded(e + 2, e + 2, w - 2 * e - 4, h - 2 * e - 4, max(1, r - 3), "none", c.GOLD_DARK, 1,
                          ' opacity="0.6"')
    return c.document(w, h, body, defs)


def veil(w, h, colour="#000000", opacity=0.6, r=6):
    """A plain see-through plate that darkens what lies behind a text."""
    return c.document(w, h, c.rounded(0, 0, w, h, r, colour, "none", 0, ' fill-opacity="%s"' % c.f(opacity)))


def ribbon(w, h, colour="#1a1424", line=c.GOLD, opacity=0.85):
    """A band that fades out at both ends, with thin gold lines over and
    under: the name plates' shape."""
    defs = c.linear("fill", [(0, colour, 0), (0.18, colour, opacity), (0.82, colour, opacity), (1, colour, 0)], 0, 0, 1, 0)
    defs += c.linear("line", [(0, line, 0), (0.5, line), (1, line, 0)], 0, 0, 1, 0)
    body = c.rounded(0, 2, w, h - 4, min(8, (h - 4) / 2), "url(#fill)")
    body += c.rounded(4, 1, w - 8, 1.5, 0.75, "url(#line)") + c.rounded(4, h - 2.5, w - 8, 1.5, 0.75, "url(#line)")
    return c.document(w, h, body, defs)


def bar_fill(w, h, colour):
    """A progress bar's fill: the colour lit at the top, square ends so
    that a clipped fill still meets its well."""
    defs = c.linear("fill", [(0, c.shade(colour, 1.45)), (0.45, colour), (1, c.shade(colour, 0.6))])
    body = c.rounded(0, 0, w, h, min(3, h / 4), "url(#fill)")
    body += c.rounded(1, 1, w - 2, max(1, h * 0.22), 1, "#ffffff", "none", 0, ' opacity="0.35"')
    return c.document(w, h, body, defs)


def bar_well(w, h, rim=c.GOLD_DARK):
    """The dark well a bar fills, a little larger than the fill."""
    defs = c.linear("fill", [(0, "#0c0a12"), (1, "#2a2634")])
    r = h / 2
    body = c.rounded(0.75, 0.75, w - 1.5, h - 1.5, r, "url(#fill)", rim, 1.5)
    return c.document(w, h, body, defs)


def divider(w, h, colour):
    """A thin line fading at both ends."""
    defs = c.linear("line", [(0, colour, 0), (0.15, colour), (0.85, colour), (1, colour, 0)], 0, 0, 1, 0)
    return c.document(w, h, c.rounded(0, 0, w, h, h / 2, "url(#line)"), defs)


def frame(w, h, colour, width=4.0, r=3, pips=0, shard=False, glow=False):
    """A quality frame: a square ring in the quality's colour, pale on
    its inner edge; gold pips for plus levels, a cut corner for shards."""
    defs = c.linear("ring", [(0, c.shade(colour, 1.35)), (1, c.shade(colour, 0.75))])
    body = ""
    if glow:
        defs += c.radial("in", [(0, colour, 0), (0.75, colour, 0), (1, colour, 0.35)])
        body += c.rounded(width, width, w - 2 * width, h - 2 * width, r, "url(#in)")
    body += c.rounded(width / 2, width / 2, w - width, h - width, r, "none", "url(#ring)", width)
    body += c.rounded(width, width, w - 2 * width, h - 2 * width, max(0, r - 1), "none", "#ffffff", 0.8,
                      ' opacity="0.35"')
    if shard:
        s = w * 0.26
        body += c.shape(c.path([(w - s, 0), (w, 0), (w, s)]), c.shade(colour, 1.2), c.INK, 1)
        body += c.shape(c.path([(w - s * 0.42, s * 0.12), (w - s * 0.12, s * 0.42), (w - s * 0.42, s * 0.72),
                                (w - s * 0.72, s * 0.42)]), "#ffffff", "none", 0, ' opacity="0.8"')
    for k in range(pips):
        body += c.star(w - 10 - 10 * k, h - 10, 4.5, c.GOLD_LIGHT, c.GOLD_DARK, 0.8)
    return c.document(w, h, body, defs)


def glow(size, colour, core="#ffffff"):
    """A soft round light."""
    s = float(size)
    defs = c.radial("g", [(0, core, 0.95), (0.35, colour, 0.7), (1, colour, 0)])
    return c.document(size, size, c.circle(s / 2, s / 2, s / 2, "url(#g)"), defs)


def badge(size, fill, glyph="", rim=c.GOLD, shape="circle"):
    """A round (or shield) badge holding a glyph drawn in white."""
    s = float(size)
    defs = c.linear("b", [(0, c.shade(fill, 1.4)), (1, c.shade(fill, 0.7))]) + c.shadow_filter("drop", 0, s * 0.03, s * 0.03, 0.5)
    if shape == "shield":
        body = c.emblem("shield", s / 2, s / 2, s * 0.44, "url(#b)", rim, max(1, s * 0.05))
    else:
        body = c.circle(s / 2, s / 2, s * 0.44, "url(#b)", rim, max(1, s * 0.05))
    body += glyph_of(glyph, s / 2, s / 2, s * 0.26)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def glyph_of(kind, cx, cy, r, fill="#ffffff", stroke=c.INK):
    """Small white signs drawn on badges and buttons (never letters)."""
    w = max(1.0, r * 0.18)
    if not kind:
        return ""
    if kind == "tick":
        return c.shape(c.path([(cx - r, cy), (cx - r * 0.3, cy + r * 0.7), (cx + r, cy - r * 0.7)], close=False),
                       "none", fill, r * 0.42, ' stroke-linecap="round"')
    if kind == "bang":
        return (c.rounded(cx - r * 0.16, cy - r, r * 0.32, r * 1.3, r * 0.16, fill) +
                c.circle(cx, cy + r * 0.75, r * 0.2, fill))
    if kind == "cross":
        return c.shape("M%s %s L%s %s M%s %s L%s %s" % (c.f(cx - r * 0.7), c.f(cy - r * 0.7), c.f(cx + r * 0.7),
                       c.f(cy + r * 0.7), c.f(cx + r * 0.7), c.f(cy - r * 0.7), c.f(cx - r * 0.7), c.f(cy + r * 0.7)),
                       "none", fill, r * 0.4, ' stroke-linecap="round"')
    if kind == "plus":
        return c.emblem("cross", cx, cy, r, fill, stroke, w)
    if kind == "person":
        return (c.circle(cx, cy - r * 0.45, r * 0.42, fill, stroke, w) +
                c.shape("M%s %s Q%s %s %s %s Z" % (c.f(cx - r * 0.85), c.f(cy + r), c.f(cx), c.f(cy - r * 0.3),
                                                   c.f(cx + r * 0.85), c.f(cy + r)), fill, stroke, w))
    if kind == "stranger":
        return (c.circle(cx, cy - r * 0.45, r * 0.42, "#b8b0c8", stroke, w) +
                c.shape("M%s %s Q%s %s %s %s Z" % (c.f(cx - r * 0.85), c.f(cy + r), c.f(cx), c.f(cy - r * 0.3),
                                                   c.f(cx + r * 0.85), c.f(cy + r)), "#b8b0c8", stroke, w) +
                c.circle(cx + r * 0.7, cy - r * 0.7, r * 0.3, "none", fill, w))
    if kind == "arrow_up":
        return c.shape(c.path([(cx, cy - r), (cx + r * 0.8, cy), (cx + r * 0.3, cy), (cx + r * 0.3, cy + r),
                               (cx - r * 0.3, cy + r), (cx - r * 0.3, cy), (cx - r * 0.8, cy)]), fill, stroke, w)
    if kind == "lens":
        return (c.circle(cx - r * 0.2, cy - r * 0.2, r * 0.6, "none", fill, r * 0.28) +
                c.shape("M%s %s L%s %s" % (c.f(cx + r * 0.2), c.f(cy + r * 0.2), c.f(cx + r * 0.9), c.f(cy + r * 0.9)),
                        "none", fill, r * 0.34, ' stroke-linecap="round"'))
    if kind == "sword":
        return c.group(c.shape(c.path([(-r * 0.16, r * 0.5), (0, -r * 1.1), (r * 0.16, r * 0.5)]), fill, stroke, w) +
                       c.rounded(-r * 0.55, r * 0.45, r * 1.1, r * 0.2, r * 0.08, c.GOLD, stroke, w * 0.6) +
                       c.rounded(-r * 0.1, r * 0.6, r * 0.2, r * 0.45, r * 0.06, c.WOOD, stroke, w * 0.6),
                       "translate(%s %s) rotate(35)" % (c.f(cx), c.f(cy)))
    if kind == "pick":
        return c.group(c.rounded(-r * 0.1, -r * 0.6, r * 0.2, r * 1.7, r * 0.08, c.WOOD, stroke, w * 0.6) +
                       c.shape("M%s %s Q%s %s %s %s" % (c.f(-r), c.f(-r * 0.2), c.f(0), c.f(-r * 1.1), c.f(r),
                                                        c.f(-r * 0.2)), "none", fill, r * 0.3),
                       "translate(%s %s) rotate(-30)" % (c.f(cx), c.f(cy)))
    if kind == "flag":
        return (c.rounded(cx - r * 0.7, cy - r, r * 0.16, r * 2, r * 0.06, c.WOOD_DARK) +
                c.shape(c.path([(cx - r * 0.55, cy - r), (cx + r, cy - r * 0.6), (cx - r * 0.55, cy - r * 0.1)]),
                        fill, stroke, w))
    if kind == "tent":
        return c.shape(c.path([(cx - r, cy + r * 0.8), (cx, cy - r), (cx + r, cy + r * 0.8)]), fill, stroke, w) + \
            c.shape(c.path([(cx - r * 0.25, cy + r * 0.8), (cx, cy + r * 0.1), (cx + r * 0.25, cy + r * 0.8)]),
                    c.shade(fill, 0.5), stroke, w * 0.6)
    if kind == "percent":
        return (c.circle(cx - r * 0.5, cy - r * 0.5, r * 0.28, "none", fill, r * 0.2) +
                c.circle(cx + r * 0.5, cy + r * 0.5, r * 0.28, "none", fill, r * 0.2) +
                c.shape("M%s %s L%s %s" % (c.f(cx + r * 0.7), c.f(cy - r * 0.8), c.f(cx - r * 0.7), c.f(cy + r * 0.8)),
                        "none", fill, r * 0.22, ' stroke-linecap="round"'))
    if kind == "cart":
        return (c.rounded(cx - r, cy - r * 0.5, r * 2, r * 0.9, r * 0.15, fill, stroke, w) +
                c.circle(cx - r * 0.55, cy + r * 0.6, r * 0.3, c.WOOD_DARK, stroke, w) +
                c.circle(cx + r * 0.55, cy + r * 0.6, r * 0.3, c.WOOD_DARK, stroke, w))
    if kind == "flower":
        out = ""
        for k in range(5):
            out += c.group(c.ellipse(0, -r * 0.55, r * 0.32, r * 0.55, fill, stroke, w * 0.6),
                           "translate(%s %s) rotate(%d)" % (c.f(cx), c.f(cy), k * 72))
        return out + c.circle(cx, cy, r * 0.3, c.GOLD, stroke, w * 0.6)
    if kind == "scroll":
        return (c.rounded(cx - r * 0.8, cy - r * 0.7, r * 1.6, r * 1.4, r * 0.1, "#f4ecd8", stroke, w) +
                c.rounded(cx - r, cy - r * 0.85, r * 2, r * 0.3, r * 0.15, c.WOOD, stroke, w * 0.6) +
                c.rounded(cx - r, cy + r * 0.55, r * 2, r * 0.3, r * 0.15, c.WOOD, stroke, w * 0.6))
    if kind == "disc":
        return (c.circle(cx, cy, r, fill, stroke, w) + c.circle(cx, cy, r * 0.55, "none", stroke, w * 0.8) +
                glyph_of("percent", cx, cy, r * 0.45, stroke))
    if kind == "crown":
        return c.shape(c.path([(cx - r, cy + r * 0.6), (cx - r, cy - r * 0.5), (cx - r * 0.5, cy), (cx, cy - r * 0.8),
                               (cx + r * 0.5, cy), (cx + r, cy - r * 0.5), (cx + r, cy + r * 0.6)]), fill, stroke, w)
    if kind == "bubble":
        return (c.ellipse(cx, cy - r * 0.1, r, r * 0.75, fill, stroke, w) +
                c.shape(c.path([(cx - r * 0.5, cy + r * 0.45), (cx - r * 0.8, cy + r), (cx - r * 0.05, cy + r * 0.6)]),
                        fill, stroke, w) +
                c.circle(cx - r * 0.4, cy - r * 0.1, r * 0.12, stroke) + c.circle(cx + r * 0.4, cy - r * 0.1, r * 0.12, stroke))
    if kind == "key":
        return (c.circle(cx - r * 0.45, cy, r * 0.45, "none", fill, r * 0.25) +
                c.shape("M%s %s L%s %s M%s %s L%s %s M%s %s L%s %s" % (
                    c.f(cx), c.f(cy), c.f(cx + r), c.f(cy), c.f(cx + r * 0.7), c.f(cy), c.f(cx + r * 0.7), c.f(cy + r * 0.45),
                    c.f(cx + r * 0.35), c.f(cy), c.f(cx + r * 0.35), c.f(cy + r * 0.35)), "none", fill, r * 0.22,
                        ' stroke-linecap="round"'))
    if kind == "wing":
        return c.shape("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            c.f(cx - r), c.f(cy + r * 0.6), c.f(cx - r * 0.6), c.f(cy - r), c.f(cx + r), c.f(cy - r * 0.8),
            c.f(cx + r * 0.2), c.f(cy - r * 0.1), c.f(cx + r * 0.7), c.f(cy + r * 0.1),
            c.f(cx - r * 0.1), c.f(cy + r * 0.7), c.f(cx - r), c.f(cy + r * 0.6)), fill, stroke, w)
    if kind == "gem":
        return c.emblem("diamond", cx, cy, r, fill, stroke, w)
    if kind == "burst":
        return c.shape(c.path(c.star_points(cx, cy, r, r * 0.5, n=8)), fill, stroke, w)
    if kind == "book":
        return (c.rounded(cx - r, cy - r * 0.75, r * 0.95, r * 1.5, r * 0.1, fill, stroke, w) +
                c.rounded(cx + r * 0.05, cy - r * 0.75, r * 0.95, r * 1.5, r * 0.1, fill, stroke, w))
    return c.emblem(kind, cx, cy, r, fill, stroke, w)


def title_plate(w, h, colour=c.GOLD, ground="#3a1a10"):
    """An ornamental title plate: a dark band with gold ends and wings,
    left empty in the middle for the words the screen writes."""
    defs = c.linear("band", [(0, c.shade(ground, 1.3)), (0.5, ground), (1, c.shade(ground, 0.6))])
    defs += c.linear("gold", [(0, c.GOLD_LIGHT), (0.5, colour), (1, c.GOLD_DARK)])
    defs += c.shadow_filter("drop", 0, 2, 2, 0.5)
    bh = h * 0.56
    y0 = (h - bh) / 2
    body = c.shape(c.path([(w * 0.1, y0), (w * 0.9, y0), (w * 0.97, h / 2), (w * 0.9, y0 + bh), (w * 0.1, y0 + bh),
                           (w * 0.03, h / 2)]), "url(#band)", "url(#gold)", 2.5)
    body += c.shape(c.path([(w * 0.12, y0 + 4), (w * 0.88, y0 + 4), (w * 0.94, h / 2), (w * 0.88, y0 + bh - 4),
                            (w * 0.12, y0 + bh - 4), (w * 0.06, h / 2)]), "none", c.GOLD, 1, ' opacity="0.55"')
    for side in (1, -1):
        cx = w / 2 + side * w * 0.47
        body += c.shape(c.path([(cx, h * 0.12), (cx + side * w * 0.03, h / 2), (cx, h * 0.88),
                                (cx - side * w * 0.02, h / 2)]), "url(#gold)", c.GOLD_DARK, 1)
    body += c.shape(c.path([(w / 2 - 10, y0), (w / 2, y0 - h * 0.16), (w / 2 + 10, y0)]), "url(#gold)", c.GOLD_DARK, 1)
    body += c.shape(c.path([(w / 2 - 10, y0 + bh), (w / 2, y0 + bh + h * 0.16), (w / 2 + 10, y0 + bh)]), "url(#gold)",
                    c.GOLD_DARK, 1)
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def button(w, h, colour, glyph="", r=None, pressed=False):
    """A raised button in a colour; pressed, it sits lower and darker."""
    r = h * 0.3 if r is None else r
    k = 0.75 if pressed else 1.0
    defs = c.linear("b", [(0, c.shade(c.shade(colour, 1.35), k)), (0.55, c.shade(colour, k)),
                          (1, c.shade(colour, 0.6 * k))])
    defs += c.shadow_filter("drop", 0, 1 if pressed else 2, 1.5, 0.5)
    body = c.rounded(1.5, 1.5 + (1 if pressed else 0), w - 3, h - 5, r, "url(#b)", c.shade(colour, 0.4), 2)
    body += c.rounded(4, 4 + (1 if pressed else 0), w - 8, (h - 8) * 0.42, max(1, r - 2), "#ffffff", "none", 0,
                      ' opacity="%s"' % ("0.12" if pressed else "0.25"))
    if glyph:
        body += glyph_of(glyph, h * 0.5 + 4, h / 2, h * 0.26)
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def tab(w, h, active):
    """A tab button: its top corners rounded, lit gold when chosen."""
    top, bottom, edge = ("#ffd870", "#b06a14", "#6a3a08") if active else ("#5a5468", "#2c2836", "#8a8098")
    defs = c.linear("t", [(0, top), (1, bottom)])
    r = min(12, h * 0.35)
    d = "M1 %s L1 %s Q1 1 %s 1 L%s 1 Q%s 1 %s %s L%s %s Z" % (
        c.f(h - 1), c.f(r + 1), c.f(r + 1), c.f(w - r - 1), c.f(w - 1), c.f(w - 1), c.f(r + 1), c.f(w - 1), c.f(h - 1))
    body = c.shape(d, "url(#t)", edge, 2)
    body += c.rounded(r, 4, w - 2 * r, 2, 1, "#ffffff", "none", 0, ' opacity="0.3"')
    return c.document(w, h, body, defs)
