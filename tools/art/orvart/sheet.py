"""A small builder for one picture's SVG: shapes are added in drawing order,
gradients and filters get ids of their own, and colours may be given as
(r, g, b[, a]) tuples (a 0..255, as the screens' colour tables write them)
or as '#rrggbb'. Used by the screen families whose plates, badges and marks
are many small shapes."""
import math

from orvart import common as c


def colour(rgba):
    """'#rrggbb' and its opacity (0..1) from a tuple or a hex string."""
    if isinstance(rgba, str):
        return rgba, 1.0
    r, g, b = (max(0, min(255, int(round(v)))) for v in rgba[:3])
    a = rgba[3] / 255.0 if len(rgba) > 3 else 1.0
    return "#%02x%02x%02x" % (r, g, b), a


def scale(rgb, k):
    """The colour's channels times k (darker below 1), opacity kept."""
    return tuple(max(0, min(255, int(v * k))) for v in rgb[:3]) + tuple(rgb[3:])


def lighter(rgb, add):
    return tuple(min(255, v + add) for v in rgb[:3]) + tuple(rgb[3:])


class Sheet:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    # ---- paints -------------------------------------------------------------

    def _stops(self, stops):
        out = []
        for off, rgba in stops:
            hexc, a = colour(rgba)
            op = ' stop-opacity="%s"' % c.f(a) if a < 1 else ""
            out.append('<stop offset="%s" stop-color="%s"%s/>' % (c.f(off), hexc, op))
        return "".join(out)

    def vgrad(self, top, bottom, y0=0, y1=None, x0=None, x1=None):
        """A gradient from top (at y0) to bottom (at y1), in the picture's
        own pixels so that it reads the same on every shape; with x0 and x1
        it runs across instead."""
        gid = self._id("g")
        if x0 is not None:
            geo = 'x1="%s" y1="0" x2="%s" y2="0"' % (c.f(x0), c.f(x1))
        else:
            geo = 'x1="0" y1="%s" x2="0" y2="%s"' % (c.f(y0), c.f(self.h if y1 is None else y1))
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" %s>%s</linearGradient>\n' % (
            gid, geo, self._stops([(0, top), (1, bottom)])))
        return "url(#%s)" % gid

    def gradient(self, stops, x0, y0, x1, y1):
        gid = self._id("g")
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">'
                         '%s</linearGradient>\n' % (gid, c.f(x0), c.f(y0), c.f(x1), c.f(y1), self._stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id("r")
        focus = ' fx="%s" fy="%s"' % (c.f(fx), c.f(fy)) if fx is not None else ""
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>%s'
                         '</radialGradient>\n' % (gid, c.f(cx), c.f(cy), c.f(r), focus, self._stops(stops)))
        return "url(#%s)" % gid

    def shadow(self, dy=1.5, blur=1.5, opacity=0.5):
        fid = self._id("s")
        self.defs.append(c.shadow_filter(fid, 0, dy, blur, opacity))
        return ' filter="url(#%s)"' % fid

    def blur(self, amount):
        fid = self._id("b")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>\n' % (fid, c.f(amount)))
        return ' filter="url(#%s)"' % fid

    # ---- shapes -------------------------------------------------------------

    @staticmethod
    def _paint(fill, stroke, width, extra):
        out = []
        if fill is None:
            out.append('fill="none"')
        elif isinstance(fill, str) and fill.startswith("url("):
            out.append('fill="%s"' % fill)
        else:
            hexc, a = colour(fill)
            out.append('fill="%s"' % hexc)
            if a < 1:
                out.append('fill-opacity="%s"' % c.f(a))
        if stroke is not None:
            if isinstance(stroke, str) and stroke.startswith("url("):
                out.append('stroke="%s"' % stroke)
            else:
                hexc, a = colour(stroke)
                out.append('stroke="%s"' % hexc)
                if a < 1:
                    out.append('stroke-opacity="%s"' % c.f(a))
            cap = "" if "stroke-linecap" in extra else ' stroke-linecap="round"'
            out.append('stroke-width="%s" stroke-linejoin="round"%s' % (c.f(width), cap))
        return " ".join(out) + extra

    def add(self, text):
        self.body.append(text)

    def rect(self, x0, y0, x1, y1, r, fill, stroke=None, width=1.0, extra=""):
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" %s/>\n' % (
            c.f(x0), c.f(y0), c.f(x1 - x0), c.f(y1 - y0), c.f(r), self._paint(fill, stroke, width, extra)))

    def frame(self, x0, y0, x1, y1, r, stroke, width, extra=""):
        """A rounded rectangle's outline of the given width, centred on its edge."""
        self.rect(x0, y0, x1, y1, r, None, stroke, width, extra)

    def circle(self, cx, cy, r, fill, stroke=None, width=1.0, extra=""):
        self.body.append('<circle cx="%s" cy="%s" r="%s" %s/>\n' % (
            c.f(cx), c.f(cy), c.f(r), self._paint(fill, stroke, width, extra)))

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, width=1.0, extra=""):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>\n' % (
            c.f(cx), c.f(cy), c.f(rx), c.f(ry), self._paint(fill, stroke, width, extra)))

    def poly(self, points, fill, stroke=None, width=1.0, extra=""):
        self.body.append('<path d="%s" %s/>\n' % (c.path(points), self._paint(fill, stroke, width, extra)))

    def path(self, d, fill, stroke=None, width=1.0, extra=""):
        self.body.append('<path d="%s" %s/>\n' % (d, self._paint(fill, stroke, width, extra)))

    def lines(self, polylines, width, stroke, extra=""):
        """Open polylines stroked with round ends and joins."""
        d = " ".join(c.path(line, close=False) for line in polylines)
        self.path(d, None, stroke, width, extra)

    def star(self, cx, cy, outer, inner, fill, n=5, stroke=None, width=1.0, turn=-90, extra=""):
        self.poly(c.star_points(cx, cy, outer, inner, n, turn), fill, stroke, width, extra)

    def glow(self, cx, cy, r, rgba, power=2.0):
        """A soft round glow, strongest in the middle and gone at r; a
        higher power keeps it closer to the middle."""
        stops = []
        for i in range(6):
            t = i / 5.0
            a = (rgba[3] if len(rgba) > 3 else 255) * (1 - t) ** power
            stops.append((t, tuple(rgba[:3]) + (a,)))
        self.circle(cx, cy, r, self.radial(cx, cy, r, stops))

    def shine(self, x0, y0, x1, y1, r, strength=40):
        """The pale band of light across a plate's top."""
        paint = self.vgrad((255, 255, 255, strength), (255, 255, 255, 0), y0, y1)
        self.rect(x0, y0, x1, y1, r, paint)

    def group(self, start):
        """Wraps everything added since body length `start` in a group with
        the given attributes (a filter, an opacity): call with the returned
        function."""
        def close(attrs):
            inner = "".join(self.body[start:])
            del self.body[start:]
            self.body.append("<g%s>\n%s</g>\n" % (attrs, inner))
        return close

    def mark(self):
        return len(self.body)

    def svg(self):
        return c.document(self.w, self.h, "".join(self.body), "".join(self.defs))


def plate(w, h, fill=(22, 24, 34, 225), edge=(150, 130, 90, 255), r=5):
    """The kit's dark plate with a warm edge, lit from the top, as rows and
    dialogs stretch it."""
    s = Sheet(w, h)
    s.rect(0, 0, w, h, r, edge)
    s.rect(1.5, 1.5, w - 1.5, h - 1.5, max(0, r - 1), s.vgrad(lighter(fill, 18)[:3] + (fill[3],), fill, 0, h))
    s.shine(3, 2, w - 3, min(h * 0.45, h - 3), max(0, r - 2), 26)
    return s
