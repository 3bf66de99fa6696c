"""The large pictures behind whole screens or panels: the login screen,
the mine's ground and its two halves, the summoning backdrop, two
activity pages and the start notice's backdrop. Landscapes are layered
shapes (sky, hills, a light); no figure, no words."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

W, H = 1136, 640   # the design size


def _hills(w, h, sky, ground, light, layers=3, stars=False):
    defs = c.linear("sky", [(0, sky[0]), (1, sky[1])])
    defs += c.radial("light", [(0, light, 0.8), (1, light, 0)])
    body = c.rounded(0, 0, w, h, 0, "url(#sky)")
    body += c.circle(w * 0.72, h * 0.3, h * 0.35, "url(#light)")
    if stars:
        for i in range(40):
            x = (i * 0.618034 % 1) * w
            y = (i * 0.414214 % 1) * h * 0.5
            body += c.circle(x, y, 1 + (i % 3) * 0.5, "#ffffff", "none", 0, ' opacity="%s"' % c.f(0.3 + (i % 4) * 0.15))
    for n in range(layers):
        t = (n + 1) / float(layers)
        base = h * (0.5 + 0.15 * n)
        col = c.shade(ground, 0.55 + 0.45 * t)
        pts = [(0, h)]
        steps = 8
        for i in range(steps + 1):
            x = w * i / steps
            bump = ((i * (n + 3)) % 5) / 4.0
            pts.append((x, base - h * 0.08 * bump))
        pts.append((w, h))
        body += c.shape(c.path(pts), col, "none", 0)
    return c.document(w, h, body, defs)


def _panel(w, h, top, bottom, glyph_colour, glyph=""):
    """A panel's backdrop: a gradient with a soft vignette, a framed edge
    and, faint in the middle, the sign of what the panel is for."""
    defs = c.linear("bg", [(0, top), (1, bottom)])
    defs += c.radial("v", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#000000", 0.45)])
    body = c.rounded(0, 0, w, h, 10, "url(#bg)") + c.rounded(0, 0, w, h, 10, "url(#v)")
    body += c.rounded(4, 4, w - 8, h - 8, 8, "none", glyph_colour, 2, ' opacity="0.6"')
    if glyph:
        body += c.group(k.glyph_of(glyph, w / 2, h / 2, min(w, h) * 0.3, glyph_colour, "none"), extra=' opacity="0.18"')
    return c.document(w, h, body, defs)


def _moon_night(w, h):
    defs = c.linear("sky", [(0, "#0c1030"), (1, "#2a2050")]) + c.radial("m", [(0, "#fff8d8"), (0.6, "#ffe8a0"),
                                                                              (1, "#ffe8a0", 0)])
    body = c.rounded(0, 0, w, h, 8, "url(#sky)")
    body += c.circle(w * 0.75, h * 0.32, h * 0.22, "url(#m)")
    body += c.circle(w * 0.75, h * 0.32, h * 0.12, "#fff8d8")
    body += c.shape(c.path([(0, h), (0, h * 0.75), (w * 0.3, h * 0.62), (w * 0.6, h * 0.8), (w, h * 0.68), (w, h)]),
                    "#141028", "none", 0)
    return c.document(w, h, body, defs)


def _summon(w, h):
    """The summoning circle's backdrop: a dark hall lit from a ring on the floor."""
    defs = c.linear("bg", [(0, "#140c24"), (1, "#2a1440")])
    defs += c.radial("ring", [(0, "#ffffff", 0), (0.8, "#c080ff", 0), (0.9, "#e0b0ff", 0.8), (1, "#c080ff", 0)])
    defs += c.radial("up", [(0, "#c080ff", 0.45), (1, "#c080ff", 0)])
    body = c.rounded(0, 0, w, h, 0, "url(#bg)")
    body += c.ellipse(w / 2, h * 0.45, w * 0.3, h * 0.45, "url(#up)")
    body += c.ellipse(w / 2, h * 0.8, w * 0.28, h * 0.1, "url(#ring)")
    for i in range(6):
        x = w * (0.1 + 0.16 * i)
        body += c.rounded(x - 14, h * 0.1, 28, h * 0.62, 4, "#1c1230", "#3a2a50", 2)
    return c.document(w, h, body, defs)


def pictures():
    return [
        Picture("res/uitab/uiLogin/textures/login_bg.png", W, H,
                _hills(W, H, ("#2a4a7a", "#e0a070"), "#2a3a2a", "#ffe0a0", 3)),
        Picture("res/common/texture/beian.png", W, H, _panel(W, H, "#1a1624", "#0c0a12", "#5a5068")),
        Picture("res/uitab/uiMine/textures/main_bg.png", 960, 440,
                _hills(960, 440, ("#3a3040", "#6a5040"), "#4a3424", "#ffb060", 3)),
        Picture("res/uitab/uiMine/textures/exploit_bg.png", 320, 340, _panel(320, 340, "#5a3a20", "#2a1a10", "#c08a40", "pick")),
        Picture("res/uitab/uiMine/textures/explore_bg.png", 320, 340, _panel(320, 340, "#20405a", "#10202a", "#4a8ac0", "lens")),
        Picture("res/uitab/uiHeroPanel/textures/bg_summon.png", W, H, _summon(W, H)),
        # Activity pages: the body is 700 by 400; the second is shown at three quarters in its frame.
        Picture("res/uitab/uiActivity/texture/content_moonnight.png", 700, 340, _moon_night(700, 340)),
        Picture("res/uitab/uiActivity/texture/content_rechargeback_bg.png", 880, 360,
                _panel(880, 360, "#5a1a3a", "#2a0c1a", c.GOLD, "gem")),
    ]
