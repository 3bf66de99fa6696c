"""The main city's walk mask (wallArea.png of the city's textures): white,
opaque pixels where the figures of the near layer may stand, clear pixels
elsewhere. The near layer's point (x, y) reads the mask at column x + 240,
row 634 - y (IrregularArea). The walkable band is the street in front of
the buildings: from y 40 up to a gently waving upper edge near y 200, from
x -200 to x 2300, with two flower beds the figures walk round.

The mask is data the code reads pixel by pixel, so it is drawn without
anti-aliasing (a pixel is in when its centre is) and every edge is placed
so that a pixel is in exactly when its column and row, read as the point
above, lie in the band: the upper edge and the beds' outlines are a step
per column."""
import math

from orvart import common as c
from orvart.picture import Picture

OUT = "res/uitab/uiMainCity/textures/wallArea.png"
W, H = 2660, 640
COL0, ROW0 = 240, 634  # column = x + COL0, row = ROW0 - y
X_MIN, X_MAX = -200, 2300
Y_MIN = 40
# Flower beds (centre x, centre y, half width, half height) inside the band.
BEDS = [(620, 110, 70, 22), (1560, 95, 80, 20)]


def top_edge(x):
    """The band's upper edge at x: near 200, never below 175."""
    return 190 + 12 * math.sin(x / 260.0) + 6 * math.sin(x / 77.0 + 1.3)


def _first_row(col):
    """The first row of column col inside the band (y at most the edge)."""
    return int(math.ceil(ROW0 - top_edge(col - COL0)))


def _band():
    c0, c1 = X_MIN + COL0, X_MAX + COL0 + 1
    bottom = ROW0 - Y_MIN + 1
    d = ["M%d %d V%d" % (c0, bottom, _first_row(c0))]
    row = _first_row(c0)
    for col in range(c0 + 1, c1):
        r = _first_row(col)
        if r != row:
            d.append("H%d V%d" % (col, r))
            row = r
    d.append("H%d V%d Z" % (c1, bottom))
    return " ".join(d)


def _bed(cx, cy, hw, hh):
    """A bed as the outline of the pixels whose points lie in its ellipse
    (its rim counts as bed), a step per column like the upper edge."""
    cols = []
    for x in range(cx - hw, cx + hw + 1):
        rows = [ROW0 - y for y in range(cy - hh, cy + hh + 1) if ((x - cx) / hw) ** 2 + ((y - cy) / hh) ** 2 <= 1.0]
        if rows:
            cols.append((x + COL0, min(rows), max(rows) + 1))
    top = ["M%d %d" % (cols[0][0], cols[0][2])] + ["V%d H%d" % (r0, col + 1) for col, r0, _ in cols]
    bottom = ["V%d H%d" % (r1, col) for col, _, r1 in reversed(cols)]
    return " ".join(top + bottom) + " Z"


def pictures():
    d = _band() + " " + " ".join(_bed(*b) for b in BEDS)
    body = '<path d="%s" fill="#ffffff" fill-rule="evenodd" shape-rendering="crispEdges"/>\n' % d
    return [Picture(OUT, W, H, c.document(W, H, body))]
