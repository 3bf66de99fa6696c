"""Shapes for the artifacts' figures: a figure is a list of parts, each a
shape and its paint, drawn over one dark outline round all of them, and
marks (shines, runes) drawn after the parts without an outline. Shapes and
paints are plain records here and become SVG in `Figure.svg`, so the kinds
of figure (orvart/artifact_kinds.py) read as the drawings they are."""
import math

from orvart.sheet import Sheet

W, H = 96, 150          # a figure's picture
MX = W / 2
EDGE = (28, 22, 30)
OUTLINE = 1.6           # how far the dark outline reaches past the parts


# ---- shapes -------------------------------------------------------------

def polygon(points):
    return ("poly", [tuple(p) for p in points])


def circle(cx, cy, r):
    return ("circle", cx, cy, r)


def ellipse(cx, cy, rx, ry):
    return ("ellipse", cx, cy, rx, ry)


def ring(cx, cy, r, width):
    return ("ring", cx, cy, r, width)


def capsule(ax, ay, bx, by, r):
    """A stroke r either side of the segment, round at both ends."""
    return ("line", [(ax, ay), (bx, by)], r)


def path(points, r):
    return ("line", [tuple(p) for p in points], r)


def union(*shapes):
    return ("union", shapes)


def grow(shape, d):
    """The shape with its edge moved out by d."""
    return ("grow", shape, d)


def edge_of(points, half):
    """A polygon's edge as a line `half` either side of it."""
    return ("edge", [tuple(p) for p in points], half)


def cut(shape, hole):
    """The shape less a circle."""
    return ("cut", shape, hole)


def meet(shape, other):
    """Where the shape and a circle overlap."""
    return ("meet", shape, other)


def rect(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def turn(points, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def arc_points(cx, cy, r, a0, a1, n=14):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def crescent(cx, cy, r, width, a0, a1, n=16):
    """A blade along an arc, widest in its middle and sharp at both ends."""
    outer, inner = [], []
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + (a1 - a0) * t)
        w = width * math.sin(math.pi * t) ** 0.8
        outer.append((cx + (r + w / 2) * math.cos(a), cy + (r + w / 2) * math.sin(a)))
        inner.append((cx + (r - w / 2) * math.cos(a), cy + (r - w / 2) * math.sin(a)))
    return outer + inner[::-1]


# ---- paints -------------------------------------------------------------

def lighter(rgb, t):
    return tuple(int(v + (255 - v) * t) for v in rgb[:3])


def darker(rgb, t):
    return tuple(int(v * (1 - t)) for v in rgb[:3])


def shade(light, dark, x0, x1):
    """Light on the left, dark on the right: the light comes from above left."""
    return ("linear", light, dark, x0, 0, max(x0 + 1, x1), 0)


def vshade(light, dark, y0, y1):
    return ("linear", light, dark, 0, y0, 0, max(y0 + 1, y1))


def diagonal(light, dark, x0, y0, x1, y1):
    return ("linear", light, dark, x0, y0, x1, y1)


def glow_from(light, dark, cx, cy, r):
    """Light at (cx, cy), turning dark at r from it."""
    return ("radial", light, dark, cx, cy, r)


# ---- the figure ---------------------------------------------------------

class Figure:
    def __init__(self):
        self.parts = []
        self.marks = []

    def add(self, shape, paint):
        self.parts.append((shape, paint))

    def mark(self, shape, paint):
        self.marks.append((shape, paint))

    def svg(self):
        s = Sheet(W, H)
        for shape, _ in self.parts:
            _draw(s, shape, EDGE, OUTLINE)
        for shape, paint in self.parts + self.marks:
            _draw(s, shape, _paint(s, paint))
        return s.svg()


def _paint(s, paint):
    if paint[0] == "linear":
        _, a, b, x0, y0, x1, y1 = paint
        return s.gradient([(0, a), (1, b)], x0, y0, x1, y1)
    if paint[0] == "radial":
        _, a, b, cx, cy, r = paint
        return s.radial(cx, cy, r, [(0, a), (1, b)])
    return paint


def _circle_svg(shape, fill):
    _, cx, cy, r = shape
    return '<circle cx="%.2f" cy="%.2f" r="%.2f" fill="%s"/>' % (cx, cy, r, fill)


def _draw(s, shape, paint, g=0.0):
    """Draws the shape with its edge moved out by g."""
    kind = shape[0]
    if kind == "poly":
        s.poly(shape[1], paint, paint if g else None, 2 * g)
    elif kind == "circle":
        s.circle(shape[1], shape[2], shape[3] + g, paint)
    elif kind == "ellipse":
        s.ellipse(shape[1], shape[2], shape[3] + g, shape[4] + g, paint)
    elif kind == "ring":
        s.circle(shape[1], shape[2], shape[3], None, paint, shape[4] + 2 * g)
    elif kind == "line":
        s.lines([shape[1]], 2 * (shape[2] + g), paint)
    elif kind == "edge":
        s.poly(shape[1], None, paint, 2 * (shape[2] + g))
    elif kind == "union":
        for part in shape[1]:
            _draw(s, part, paint, g)
    elif kind == "grow":
        _draw(s, shape[1], paint, g + shape[2])
    elif kind in ("cut", "meet"):
        # Only marks cut or meet, and they have no outline.
        rid = s._id("m")
        if kind == "cut":
            s.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">'
                          '<rect width="%d" height="%d" fill="#ffffff"/>%s</mask>\n'
                          % (rid, W, H, W, H, _circle_svg(shape[2], "#000000")))
            attr = ' mask="url(#%s)"' % rid
        else:
            s.defs.append('<clipPath id="%s">%s</clipPath>\n' % (rid, _circle_svg(shape[2], "#000000")))
            attr = ' clip-path="url(#%s)"' % rid
        start = s.mark()
        _draw(s, shape[1], paint, g)
        s.group(start)(attr)
    else:
        raise ValueError("no such shape: %r" % (kind,))
