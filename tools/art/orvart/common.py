"""Palettes and shapes every family draws with.

Everything here returns SVG text. Numbers are written with a fixed number of
decimals so that the same look always gives the same source, byte for byte,
and so the same picture."""
import colorsys
import math

# The kit's quality colours (white, green, blue, purple, orange, red), the
# same the quality frames and name labels use.
QUALITY = ["#e6e6e6", "#3cc83c", "#3c78e6", "#aa46dc", "#f0961e", "#e03c3c"]
GOLD = "#f0c85a"
GOLD_LIGHT = "#fff2b0"
GOLD_DARK = "#a0701e"
INK = "#1a1420"        # outlines
# The warm brown outline of the hero and equipment panels' buttons and plates.
EDGE_BROWN = "#1e1812"
# The pale gold of the tower's and the discount shop's rules and frames.
PALE_GOLD = "#ecc460"
STEEL = "#b8c0cc"
STEEL_DARK = "#5a6270"
WOOD = "#8a5a32"
WOOD_DARK = "#4a2e18"
SKINS = ["#f1c9a5", "#e0ac7e", "#c68a5c", "#f6d8c0", "#9c6a44", "#d9b08c"]


def f(v):
    """A number as the sources write it: at most two decimals, no '-0'."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rgb(colour):
    """A colour "#rrggbb" as the (r, g, b) the raster sheets draw with."""
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def hsl(h, s, l):
    """A colour from hue (degrees), saturation and lightness (0 to 1)."""
    r, g, b = colorsys.hls_to_rgb((h % 360) / 360.0, max(0, min(1, l)), max(0, min(1, s)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def shade(colour, k):
    """The colour darker (k < 1) or lighter (k > 1), keeping its hue."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    if k <= 1:
        r, g, b = r * k, g * k, b * k
    else:
        t = min(1.0, k - 1)
        r, g, b = r + (255 - r) * t, g + (255 - g) * t, b + (255 - b) * t
    return "#%02x%02x%02x" % (round(r), round(g), round(b))


def document(w, h, body, defs="", px=None):
    """A whole SVG file of w by h pixels, or of px (width, height) pixels
    when a drawing made in fixed w by h coordinates is shown larger: the
    viewBox scales it as a vector, so it stays sharp."""
    pw, ph = px or (w, h)
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            "<defs>\n%s</defs>\n%s</svg>\n" % (pw, ph, w, h, defs, body))


def linear(name, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient; stops are (offset 0..1, colour[, opacity])."""
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(st[0]), st[1], ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else "") for st in stops)
    return '<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>\n' % (
        name, f(x1), f(y1), f(x2), f(y2), s)


def radial(name, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(st[0]), st[1], ' stop-opacity="%s"' % f(st[2]) if len(st) > 2 else "") for st in stops)
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s</radialGradient>\n' % (name, f(cx), f(cy), f(r), s)


def shadow_filter(name, dx=0, dy=1.5, blur=1.5, opacity=0.55):
    """A soft drop shadow under whatever uses it."""
    return ('<filter id="%s" x="-20%%" y="-20%%" width="140%%" height="140%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s"/>'
            '<feOffset dx="%s" dy="%s" result="o"/>'
            '<feComponentTransfer><feFuncA type="linear" slope="%s"/></feComponentTransfer>'
            '<feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n'
            % (name, f(blur), f(dx), f(dy), f(opacity)))


def glow_filter(name, blur=2.0):
    return ('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
            '<feGaussianBlur stdDeviation="%s" result="b"/>'
            '<feMerge><feMergeNode in="b"/><feMergeNode in="SourceGraphic"/></feMerge></filter>\n' % (name, f(blur)))


def path(points, close=True):
    """A polygon's path data from (x, y) points."""
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + (" Z" if close else "")


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(cx, cy, outer, fill, stroke=INK, width=1.0, inner=0.45, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>\n' % (
        path(star_points(cx, cy, outer, outer * inner)), fill, stroke, f(width), extra)


def rounded(x, y, w, h, r, fill, stroke="none", width=0, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>\n' % (
        f(x), f(y), f(w), f(h), f(r), fill, stroke, f(width), extra)


def circle(cx, cy, r, fill, stroke="none", width=0, extra=""):
    return '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>\n' % (
        f(cx), f(cy), f(r), fill, stroke, f(width), extra)


def ellipse(cx, cy, rx, ry, fill, stroke="none", width=0, extra=""):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="%s"%s/>\n' % (
        f(cx), f(cy), f(rx), f(ry), fill, stroke, f(width), extra)


def shape(d, fill, stroke=INK, width=1.0, extra=""):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>\n' % (
        d, fill, stroke, f(width), extra)


def group(body, transform="", extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s%s>\n%s</g>\n" % (t, extra, body)


# Emblems: small badges that tell two heroes of one look family apart.
EMBLEMS = ["shield", "star", "diamond", "flame", "moon", "cross", "leaf", "eye", "sun", "fang"]


def emblem(kind, cx, cy, r, fill, stroke=INK, width=1.0):
    if kind == "shield":
        d = path([(cx - r, cy - r * 0.9), (cx + r, cy - r * 0.9), (cx + r * 0.9, cy + r * 0.2),
                  (cx, cy + r), (cx - r * 0.9, cy + r * 0.2)])
        return shape(d, fill, stroke, width)
    if kind == "star":
        return star(cx, cy, r * 1.1, fill, stroke, width)
    if kind == "diamond":
        return shape(path([(cx, cy - r), (cx + r * 0.75, cy), (cx, cy + r), (cx - r * 0.75, cy)]), fill, stroke, width)
    if kind == "flame":
        d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            f(cx), f(cy + r), f(cx - r * 1.1), f(cy + r * 0.4), f(cx - r * 0.2), f(cy - r * 0.3), f(cx), f(cy - r),
            f(cx + r * 0.3), f(cy - r * 0.2), f(cx + r * 1.1), f(cy + r * 0.3), f(cx), f(cy + r))
        return shape(d, fill, stroke, width)
    if kind == "moon":
        d = "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 1 %s %s Z" % (
            f(cx + r * 0.3), f(cy - r), f(r), f(r), f(cx + r * 0.3), f(cy + r), f(r * 0.75), f(r * 0.85),
            f(cx + r * 0.3), f(cy - r))
        return shape(d, fill, stroke, width)
    if kind == "cross":
        t = r * 0.35
        return shape(path([(cx - t, cy - r), (cx + t, cy - r), (cx + t, cy - t), (cx + r, cy - t), (cx + r, cy + t),
                           (cx + t, cy + t), (cx + t, cy + r), (cx - t, cy + r), (cx - t, cy + t), (cx - r, cy + t),
                           (cx - r, cy - t), (cx - t, cy - t)]), fill, stroke, width)
    if kind == "leaf":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - r), f(cy + r), f(cx - r), f(cy - r), f(cx + r), f(cy - r),
                                                   f(cx + r), f(cy + r), f(cx - r), f(cy + r))
        return shape(d, fill, stroke, width)
    if kind == "eye":
        d = "M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (f(cx - r), f(cy), f(cx), f(cy - r * 1.1), f(cx + r), f(cy),
                                                   f(cx), f(cy + r * 1.1), f(cx - r), f(cy))
        return shape(d, fill, stroke, width) + circle(cx, cy, r * 0.35, stroke)
    if kind == "sun":
        rays = shape(path(star_points(cx, cy, r * 1.15, r * 0.7, n=8)), fill, stroke, width)
        return rays + circle(cx, cy, r * 0.5, shade(fill, 1.3), stroke, width * 0.8)
    # fang
    return shape(path([(cx - r, cy - r * 0.8), (cx + r, cy - r * 0.8), (cx, cy + r)]), fill, stroke, width)


def plate(w, h, r, top, bottom, edge, name="plate", width=1.5, opacity=1.0, shine=0.16, inner=None):
    """A framed plate filling w by h: a rim of `edge`, a fill from `top` to
    `bottom`, a soft band of light along its top and, when asked, a thin
    inner line. Returns (defs, body); `name` keeps two plates in one file
    apart."""
    defs = linear(name + "f", [(0, top, opacity), (1, bottom, opacity)])
    defs += linear(name + "s", [(0, "#ffffff", shine), (1, "#ffffff", 0)])
    hw = width / 2
    body = rounded(hw, hw, w - width, h - width, max(0, r - hw), "url(#%sf)" % name, edge, width)
    band = max(2.0, (h - 2 * width) * 0.42)
    body += rounded(width + r * 0.4, width + 1, max(1, w - 2 * width - r * 0.8), band, min(r, band / 2),
                    "url(#%ss)" % name)
    if inner:
        i = width + 3
        body += rounded(i, i, w - 2 * i, h - 2 * i, max(1, r - 3), "none", inner, 1, ' opacity="0.75"')
    return defs, body


def plate_picture(w, h, r, top, bottom, edge, **kw):
    """A whole file holding one plate."""
    defs, body = plate(w, h, r, top, bottom, edge, **kw)
    return document(w, h, body, defs)


# ---- plates and marks the screens' families share ------------------------

def rounded_d(x, y, w, h, r):
    """A rounded rectangle as path data, so that two of them can cut one
    another (fill-rule evenodd) where a rim must not lie under a clear fill."""
    r = max(0.0, min(r, w / 2, h / 2))
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z" % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r), f(x + w - r), f(y + h),
        f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


def framed(w, h, r, top, bottom, rim, alpha=1.0, rim_width=2.0, shine=0.12, x=0.0, y=0.0, name="pl"):
    """A framed plate: a rim lit from above, a fill from the top colour to
    the bottom one (alpha for a see-through plate), a soft shine along the
    upper part and a dark line inside the rim that sets the fill back.
    Returns (defs, body); name keeps two plates of one picture apart."""
    rw = rim_width
    defs = (linear(name + "r", [(0, shade(rim, 1.35)), (0.5, rim), (1, shade(rim, 0.62))]) +
            linear(name + "f", [(0, top, alpha), (1, bottom, alpha)]) +
            linear(name + "s", [(0, "#ffffff", shine), (1, "#ffffff", 0)]))
    ix, iy, iw, ih, ir = x + rw, y + rw, w - 2 * rw, h - 2 * rw, max(0.5, r - rw)
    body = ('<path d="%s %s" fill="url(#%sr)" fill-rule="evenodd"/>\n' % (
        rounded_d(x, y, w, h, r), rounded_d(ix, iy, iw, ih, ir), name))
    body += '<path d="%s" fill="url(#%sf)"/>\n' % (rounded_d(ix, iy, iw, ih, ir), name)
    if shine > 0:
        body += '<path d="%s" fill="url(#%ss)"/>\n' % (rounded_d(ix + 1, iy + 0.5, iw - 2, ih * 0.42, max(0.5, ir - 1)), name)
    body += '<path d="%s" fill="none" stroke="#000000" stroke-opacity="0.3" stroke-width="1"/>\n' % (
        rounded_d(ix + 0.5, iy + 0.5, iw - 1, ih - 1, max(0.5, ir - 0.5)))
    return defs, body


def framed_picture(w, h, r, top, bottom, rim, alpha=1.0, rim_width=2.0, shine=0.12):
    """A whole picture of one framed plate (a nine-slice the screens stretch)."""
    defs, body = framed(w, h, r, top, bottom, rim, alpha, rim_width, shine)
    return document(w, h, body, defs)


def pill(w, h, top, bottom, alpha=1.0, name="pi"):
    """A bar's rounded trough or fill with a shine along its top half."""
    defs = (linear(name + "f", [(0, top, alpha), (1, bottom, alpha)]) +
            linear(name + "s", [(0, "#ffffff", 0.32), (1, "#ffffff", 0.04)]))
    body = '<path d="%s" fill="url(#%sf)"/>\n' % (rounded_d(0, 0, w, h, h / 2), name)
    body += '<path d="%s" fill="url(#%ss)"/>\n' % (rounded_d(2, 1, w - 4, h * 0.45 - 1, h * 0.2), name)
    return defs, body


def tick(points, fill, edge=INK, width=1.2):
    """A check mark from its six corners (the short stroke's two ends, the
    crook, the long stroke's two ends, the foot)."""
    return shape(path(points), fill, edge, width)


def glow_stops(colour, opacity, power=2.0, steps=5):
    """Stops of a radial glow whose opacity falls as (1 - d) ** power from
    the centre to the rim."""
    return [(k / float(steps), colour, opacity * (1 - k / float(steps)) ** power) for k in range(steps + 1)]
