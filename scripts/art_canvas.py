"""Drawing helpers shared by the art scripts: an RGBA canvas that blends
anti-aliased shapes given by signed distances, a few shapes, gradients,
glows, plates and bars, and a writer that puts a file under the tree."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")


class Canvas:
    """RGBA pixels with shapes drawn over each other (alpha blended, edges
    smoothed over one pixel)."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def blend(self, x, y, rgba, cover=1.0):
        if not (0 <= x < self.w and 0 <= y < self.h) or cover <= 0:
            return
        a = rgba[3] / 255.0 * min(1.0, cover)
        if a <= 0:
            return
        d = self.px[y * self.w + x]
        da = d[3] / 255.0
        oa = a + da * (1 - a)
        for i in range(3):
            d[i] = int(round((rgba[i] * a + d[i] * da * (1 - a)) / oa)) if oa > 0 else 0
        d[3] = int(round(oa * 255))

    def shape(self, dist, colour):
        """Fills where the signed distance dist(x, y) (pixel centres) is
        below 0; colour may be a function of (x, y)."""
        for y in range(self.h):
            for x in range(self.w):
                d = dist(x + 0.5, y + 0.5)
                if d < 0.5:
                    c = colour(x, y) if callable(colour) else colour
                    self.blend(x, y, c, 0.5 - d)

    def png(self):
        raw = bytearray()
        for y in range(self.h):
            raw += b"\x00"
            for x in range(self.w):
                raw += bytes(max(0, min(255, v)) for v in self.px[y * self.w + x])

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def rounded(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def polygon(points):
    def d(x, y):
        inside = False
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
            ex, ey = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey or 1)))
            best = min(best, math.hypot(x - ax - t * ex, y - ay - t * ey))
        return -best if inside else best
    return d


def star_points(cx, cy, outer, inner, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def vgrad(top, bottom, h):
    """A colour from top to bottom of a picture h high."""
    def c(x, y):
        t = y / max(1, h - 1)
        return tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(4))
    return c


def glow(c, cx, cy, r, rgba, power=2.0):
    """A soft radial glow fading out at r."""
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            if d < 1:
                c.blend(x, y, rgba, (1 - d) ** power)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode())


def bar_picture(w, h, top, bottom):
    c = Canvas(w, h)
    c.shape(rounded(0, 0, w, h, h / 2), vgrad(top, bottom, h))
    c.shape(rounded(2, 1, w - 2, h * 0.45, h * 0.2), (255, 255, 255, 60))  # the shine
    return c


def plate(w, h, fill=(22, 24, 34, 225), edge=(150, 130, 90, 255), r=5):
    c = Canvas(w, h)
    c.shape(rounded(0, 0, w, h, r), edge)
    c.shape(rounded(1.5, 1.5, w - 1.5, h - 1.5, r - 1), vgrad(tuple(min(255, v + 18) for v in fill[:3]) + (fill[3],),
                                                            fill, h))
    return c
