"""Painted scenery for the whole-screen backdrops (the loading screens, the
battle grounds, the altar, the card book, the money tree): skies, distant
ridges, hills, trees, buildings, water and ground, each a few vector shapes
with gradients, placed by a fixed generator so that the same picture comes
out every time.

A Scene collects defs and shapes in painting order (far to near); every
gradient gets an id of its own. Shapes are kept flat or softly graded and
noise-free, which keeps the palette pictures small (pngquant, optipng)."""
import math

from orvart import common as c


def rng(seed):
    """A small fixed generator: the same seed always gives the same picture."""
    state = [seed * 7919 + 17]

    def r():
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return state[0] / 0x7FFFFFFF
    return r


class Scene:
    def __init__(self, w, h, seed):
        self.w, self.h = w, h
        self.rnd = rng(seed)
        self.defs, self.body = [], []
        self._n = 0

    def _id(self, kind):
        self._n += 1
        return "%s%d" % (kind, self._n)

    def add(self, text):
        self.body.append(text)

    def vgrad(self, stops, y0=0.0, y1=None):
        gid = self._id("v")
        y1 = self.h if y1 is None else y1
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">%s'
                         '</linearGradient>\n' % (gid, c.f(y0), c.f(y1), _stops(stops)))
        return "url(#%s)" % gid

    def radial(self, cx, cy, r, stops):
        gid = self._id("r")
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s'
                         '</radialGradient>\n' % (gid, c.f(cx), c.f(cy), c.f(r), _stops(stops)))
        return "url(#%s)" % gid

    def svg(self):
        return c.document(self.w, self.h, "".join(self.body), "".join(self.defs))

    # ---- sky ----------------------------------------------------------------

    def sky(self, stops, y1=None):
        """The whole picture under a gradient that ends at y1 (the horizon):
        no pixel is left clear where the land's shapes dip."""
        self.add(c.rounded(0, 0, self.w, self.h, 0, self.vgrad(stops, 0, y1)))

    def glow(self, cx, cy, r, colour, strength=0.9):
        self.add(c.circle(cx, cy, r, self.radial(cx, cy, r, [(0, colour, strength), (0.25, colour, strength * 0.5),
                                                             (1, colour, 0)])))

    def disc(self, cx, cy, r, colour, halo=True):
        """A sun or a moon with its halo."""
        if halo:
            self.glow(cx, cy, r * 3.2, colour, 0.55)
        self.add(c.circle(cx, cy, r, colour))

    def stars(self, n, y_max, colour="#fffbe8"):
        for _ in range(n):
            x, y = self.rnd() * self.w, self.rnd() * y_max
            r = 0.7 + self.rnd() * 1.3
            self.add(c.circle(x, y, r, colour, extra=' opacity="%s"' % c.f(0.35 + 0.6 * self.rnd())))

    def clouds(self, n, y0, y1, colour, opacity=0.8, size=1.0):
        for _ in range(n):
            x, y = self.rnd() * self.w, y0 + self.rnd() * (y1 - y0)
            k = size * (0.6 + 0.8 * self.rnd())
            puffs = "".join(c.ellipse(x + dx * k, y + dy * k, rx * k, ry * k, colour)
                            for dx, dy, rx, ry in ((0, 0, 60, 18), (-40, 6, 36, 14), (38, 4, 44, 15),
                                                   (-8, -12, 34, 18), (22, -8, 28, 14)))
            self.add(c.group(puffs, extra=' opacity="%s"' % c.f(opacity)))

    # ---- land ---------------------------------------------------------------

    def ridge(self, base, amp, steps=9, rough=0.55, x0=0.0, x1=None):
        """A mountain line from x0 to x1 by midpoint displacement: [(x, y)]."""
        x1 = self.w if x1 is None else x1
        pts = [base - amp * (0.3 + 0.7 * self.rnd()), base - amp * (0.3 + 0.7 * self.rnd())]
        spread = amp
        for _ in range(steps):
            out = []
            for a, b in zip(pts, pts[1:]):
                out += [a, (a + b) / 2 - (self.rnd() - 0.5) * spread]
            out.append(pts[-1])
            pts = out
            spread *= rough
        n = len(pts) - 1
        return [(x0 + (x1 - x0) * i / n, min(base, y)) for i, y in enumerate(pts)]

    def mountains(self, base, amp, top, bottom, snow=None, steps=7, rough=0.55):
        line = self.ridge(base, amp, steps, rough)
        fill = self.vgrad([(0, top), (1, bottom)], base - amp, base + 40)
        if snow:
            self.add(c.shape(c.path([(0, self.h)] + line + [(self.w, self.h)]), snow, "none", 0))
            below = [(x, y + 8 + 0.16 * (base - y)) for x, y in line]
            self.add(c.shape(c.path([(0, self.h)] + below + [(self.w, self.h)]), fill, "none", 0))
        else:
            self.add(c.shape(c.path([(0, self.h)] + line + [(self.w, self.h)]), fill, "none", 0))
        return line

    def hills(self, base, amp, period, phase, colour, top=None):
        pts = [(x, base - amp * (0.6 * math.sin(x / period + phase) + 0.4 * math.sin(x / (period * 0.37) + phase * 2.1)))
               for x in range(0, self.w + 1, 16)]
        fill = colour if top is None else self.vgrad([(0, top), (1, colour)], base - amp, base + amp * 2)
        self.add(c.shape(c.path([(0, self.h)] + pts + [(self.w, self.h)]), fill, "none", 0))
        return pts

    def ground(self, y0, top, bottom):
        self.add(c.rounded(0, y0, self.w, self.h - y0, 0, self.vgrad([(0, top), (1, bottom)], y0, self.h)))

    # ---- things -------------------------------------------------------------

    def pine(self, x, y, h, colour, dark, snow=None):
        w = h * 0.42
        out = c.rounded(x - h * 0.03, y - h * 0.18, h * 0.06, h * 0.18, 0, "#3a2a1e")
        for i, (top, half) in enumerate(((0.55, 0.5), (0.3, 0.4), (0.0, 0.3))):
            t = y - h + top * h
            pts = [(x, t), (x + w * half * 2, t + h * 0.5), (x - w * half * 2, t + h * 0.5)]
            out += c.shape(c.path(pts), colour if i % 2 == 0 else dark, "none", 0)
            if snow:
                out += c.shape(c.path([(x, t), (x + w * half * 0.7, t + h * 0.16), (x - w * half * 0.7, t + h * 0.16)]),
                               snow, "none", 0)
        self.add(out)

    def tree(self, x, y, h, colour, dark, trunk="#5a3c24"):
        r = h * 0.3
        out = c.rounded(x - h * 0.05, y - h * 0.45, h * 0.1, h * 0.45, h * 0.03, trunk)
        out += c.circle(x - r * 0.6, y - h * 0.55, r * 0.8, dark) + c.circle(x + r * 0.6, y - h * 0.55, r * 0.8, dark)
        out += c.circle(x, y - h * 0.72, r, colour) + c.circle(x - r * 0.3, y - h * 0.8, r * 0.45, c.shade(colour, 1.25))
        self.add(out)

    def forest(self, y, h, n, colour, dark, kind="pine", x0=0, x1=None, snow=None):
        x1 = self.w if x1 is None else x1
        for i in range(n):
            x = x0 + (x1 - x0) * (i + self.rnd() * 0.8) / n
            hh = h * (0.7 + 0.5 * self.rnd())
            if kind == "pine":
                self.pine(x, y + self.rnd() * h * 0.2, hh, colour, dark, snow)
            else:
                self.tree(x, y + self.rnd() * h * 0.2, hh, colour, dark)

    def castle(self, x, y, s, wall, roof, light):
        """A keep with towers on a hill, its windows lit; (x, y) its foot's middle."""
        out = ""
        for dx, tw, th in ((-70, 26, 110), (70, 26, 110), (-34, 30, 150), (30, 34, 180)):
            tx = x + dx * s
            out += c.rounded(tx - tw * s / 2, y - th * s, tw * s, th * s, 0, wall)
            out += c.shape(c.path([(tx - tw * s * 0.7, y - th * s), (tx, y - th * s - 42 * s),
                                   (tx + tw * s * 0.7, y - th * s)]), roof, "none", 0)
            out += c.rounded(tx - 3 * s, y - th * s + 24 * s, 6 * s, 10 * s, 3 * s, light)
        out += c.rounded(x - 80 * s, y - 70 * s, 160 * s, 70 * s, 0, wall)
        for k in range(9):
            out += c.rounded(x - 80 * s + k * 18 * s, y - 80 * s, 10 * s, 10 * s, 0, wall)
        out += c.shape("M%s %s v-%s a%s %s 0 0 1 %s 0 v%s Z" % (c.f(x - 14 * s), c.f(y), c.f(26 * s), c.f(14 * s),
                                                              c.f(14 * s), c.f(28 * s), c.f(26 * s)), "#1a1410", "none", 0)
        for k in (-50, 40):
            out += c.rounded(x + k * s, y - 50 * s, 8 * s, 12 * s, 4 * s, light)
        self.add(out)

    def water(self, y0, y1, top, bottom, shine):
        self.add(c.rounded(0, y0, self.w, y1 - y0, 0, self.vgrad([(0, top), (1, bottom)], y0, y1)))
        for _ in range(26):
            x, y = self.rnd() * self.w, y0 + 6 + self.rnd() * (y1 - y0 - 12)
            ln = 20 + 60 * self.rnd() * (y - y0) / max(1, y1 - y0)
            self.add(c.rounded(x, y, ln, 2, 1, shine, extra=' opacity="%s"' % c.f(0.25 + 0.4 * self.rnd())))

    def rocks(self, n, y0, y1, colour, dark, size=18, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        for _ in range(n):
            x, y = x0 + self.rnd() * (x1 - x0), y0 + self.rnd() * (y1 - y0)
            k = size * (0.6 + 0.8 * self.rnd()) * (0.6 + 0.6 * (y - y0) / max(1, y1 - y0))
            self.add(c.ellipse(x, y + k * 0.35, k * 1.1, k * 0.28, "#000000", extra=' opacity="0.22"'))
            self.add(c.shape(c.path([(x - k, y + k * 0.3), (x - k * 0.7, y - k * 0.4), (x - k * 0.1, y - k * 0.7),
                                     (x + k * 0.7, y - k * 0.35), (x + k, y + k * 0.3)]), colour, "none", 0))
            self.add(c.shape(c.path([(x - k * 0.1, y - k * 0.7), (x + k * 0.7, y - k * 0.35), (x + k, y + k * 0.3),
                                     (x + k * 0.2, y + k * 0.3)]), dark, "none", 0))

    def tufts(self, n, y0, y1, colour, x0=0, x1=None, size=10):
        x1 = self.w if x1 is None else x1
        for _ in range(n):
            x, y = x0 + self.rnd() * (x1 - x0), y0 + self.rnd() * (y1 - y0)
            k = size * (0.6 + 0.8 * self.rnd())
            d = "M%s %s l%s -%s l%s %s l%s -%s l%s %s l%s -%s l%s %s Z" % (
                c.f(x - k), c.f(y), c.f(k * 0.3), c.f(k * 1.2), c.f(k * 0.3), c.f(k * 0.9), c.f(k * 0.4), c.f(k * 1.5),
                c.f(k * 0.3), c.f(k * 1.3), c.f(k * 0.4), c.f(k * 1.1), c.f(k * 0.3), c.f(k * 1.0))
            self.add(c.shape(d, colour, "none", 0))

    def flowers(self, n, y0, y1, colours, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        for i in range(n):
            x, y = x0 + self.rnd() * (x1 - x0), y0 + self.rnd() * (y1 - y0)
            self.add(c.circle(x, y, 2.2 + self.rnd() * 1.6, colours[i % len(colours)]))

    def haze(self, y0, y1, colour, opacity):
        self.add(c.rounded(0, y0, self.w, y1 - y0, 0, self.vgrad([(0, colour, 0), (0.5, colour, opacity), (1, colour, 0)],
                                                                 y0, y1)))

    def vignette(self, strength=0.45):
        self.add(c.rounded(0, 0, self.w, self.h, 0, self.radial(self.w / 2, self.h * 0.55, self.w * 0.7,
                                                               [(0.6, "#000000", 0), (1, "#000000", strength)])))


def _stops(stops):
    out = []
    for s in stops:
        off, colour = s[0], s[1]
        op = ' stop-opacity="%s"' % c.f(s[2]) if len(s) > 2 else ""
        out.append('<stop offset="%s" stop-color="%s"%s/>' % (c.f(off), colour, op))
    return "".join(out)
