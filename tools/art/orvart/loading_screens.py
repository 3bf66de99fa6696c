"""The loading screen's pictures res/common/texture/loading/1.png to 8.png
(UILoadingController picks one of kPictureCount at random, at the design
size): a landscape at dusk per picture, the sky's hue and the hills'
shapes varied by its number."""
import math

from orvart import common as c
from orvart.picture import Picture

DIR = "res/common/texture/loading/"
COUNT = 8          # UILoadingController::kPictureCount
W, H = 1136, 640


def scene(n):
    hue = (n * 47) % 360
    defs = c.linear("sky", [(0, c.hsl(hue + 220, 0.45, 0.18)), (0.6, c.hsl(hue + 250, 0.4, 0.42)),
                            (1, c.hsl(hue + 20, 0.7, 0.62))])
    defs += c.radial("sun", c.glow_stops(c.hsl(hue + 40, 0.9, 0.75), 0.9, 1.4), 0.5, 0.5, 0.5)
    body = c.rounded(0, 0, W, H, 0, "url(#sky)")
    sx = 200 + (n * 131) % 740
    body += c.circle(sx, 380, 140, "url(#sun)")
    for i in range(40):              # stars, placed by a fixed rule
        x, y = (i * 283 + n * 97) % W, (i * 151 + n * 53) % 260
        body += c.circle(x, y, 1.2 + (i % 3) * 0.5, "#ffffff", extra=' opacity="%s"' % c.f(0.3 + (i % 4) * 0.15))
    for layer in range(4):           # hills, farther ones lighter
        base = 420 + layer * 60
        amp = 70 - layer * 12
        pts = [(0, H)]
        for x in range(0, W + 1, 16):
            y = base - amp * (0.6 * math.sin((x / 170.0) + n + layer * 1.7) + 0.4 * math.sin((x / 61.0) + n * 2.3 + layer))
            pts.append((x, y))
        pts.append((W, H))
        body += c.shape(c.path(pts), c.hsl(hue + 230, 0.3, 0.3 - layer * 0.065), "none", 0)
    return c.document(W, H, body, defs)


def pictures():
    return [Picture(DIR + "%d.png" % n, W, H, scene(n)) for n in range(1, COUNT + 1)]
