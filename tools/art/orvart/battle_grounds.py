"""The battle grounds res/uitab/uiBattle/textures/bg/<n>.png (an instance's
BG list names them; 1136 by 640, the design size): the field seen from
above its near edge. The top band up to the horizon (about 200) is the far
land (1 a forest edge under hills, 2 mesas and a ruined arch in the
desert); below it the ground the units fight on stays calm in the middle,
its grass, stones and bushes kept to the edges, so that figures, numbers
and effects read over it."""
from orvart import common as c
from orvart.picture import Picture
from orvart.scenery import Scene

DIR = "res/uitab/uiBattle/textures/bg/"
W, H = 1136, 640
HORIZON = 200


def _edges(s):
    """Places along the ground's edges: the top strip and the bottom corners."""
    rnd = s.rnd
    spots = []
    for _ in range(26):
        x = rnd() * W
        y = HORIZON + 10 + rnd() * 50 if rnd() < 0.45 else H - 10 - rnd() * 70
        if y > 400 and 260 < x < 876:
            continue   # the near middle stays clear
        spots.append((x, y))
    return spots


def _dress(s, haze, rock_share, rock, tuft, flowers=None):
    """The haze on the horizon, rocks (colour, shade, size) or tufts (colour,
    count, spread, size) with flowers at the edges' places, and the
    darkened corners."""
    s.haze(HORIZON - 20, HORIZON + 30, haze, 0.35)
    for x, y in _edges(s):
        if s.rnd() < rock_share:
            s.rocks(1, y, y + 1, rock[0], rock[1], rock[2], x - 1, x + 1)
        else:
            colour, count, spread, size = tuft
            s.tufts(count, y - 4, y + 4, colour, x - spread, x + spread, size)
            if flowers:
                s.flowers(3, y - 6, y + 6, flowers, x - spread - 2, x + spread + 2)
    s.vignette(0.35)


def meadow():
    s = Scene(W, H, 11)
    s.sky([(0, "#8cc4f0"), (1, "#d8eefa")], 110)
    s.clouds(5, 10, 70, "#ffffff", 0.8, 0.9)
    s.mountains(130, 60, "#8aa8b8", "#7a98a8", steps=6)
    s.hills(165, 26, 140, 0.7, "#5a8a4a", "#6e9e5a")
    s.forest(200, 70, 30, "#2e6a3a", "#24542e", "round")
    s.ground(HORIZON - 6, "#5e9a46", "#3e7a34")
    # soft patches of lighter and darker grass
    for i in range(18):
        x, y = s.rnd() * W, HORIZON + 40 + s.rnd() * (H - HORIZON - 40)
        tone = "#6aaa50" if i % 2 else "#4a8a3a"
        s.add(c.ellipse(x, y, 80 + 90 * s.rnd(), 16 + 14 * s.rnd(), tone, extra=' opacity="0.45"'))
    _dress(s, "#e8f6e0", 0.3, ("#8a8a80", "#64645c", 14), ("#2e6a2a", 3, 20, 9), ["#f4e060", "#f6f6f0", "#e87aa0"])
    return s.svg()


def desert():
    s = Scene(W, H, 12)
    s.sky([(0, "#e8b070"), (1, "#f8e0b0")], 120)
    s.disc(900, 50, 26, "#fff4d8")
    for x, w, h in ((80, 180, 70), (420, 120, 50), (760, 220, 84)):   # mesas
        s.add(c.shape(c.path([(x, 170), (x + 20, 170 - h), (x + w - 20, 170 - h), (x + w, 170)]),
                      s.vgrad([(0, "#c07a48"), (1, "#9a5a34")], 170 - h, 170), "none", 0))
        s.add(c.rounded(x + 20, 170 - h, w - 40, 8, 0, "#d8925a"))
    # the ruined arch
    s.add(c.shape("M560 190 L560 120 Q600 86 640 120 L640 190 L626 190 L626 126 Q600 104 574 126 L574 190 Z", "#b88a5a",
                  "none", 0))
    s.hills(190, 12, 120, 1.1, "#d6a468", "#e0b478")
    s.ground(HORIZON - 8, "#e0b478", "#c8925a")
    for i in range(12):   # ripples of the sand
        y = HORIZON + 30 + i * 34
        x = (i * 173) % W
        s.add(c.shape("M%d %d q60 -10 120 0 t120 0" % (x - 120, y), "none", "#b8824c", 2,
                      ' stroke-linecap="round" opacity="0.45"'))
    _dress(s, "#fff0d0", 0.5, ("#a8784a", "#7a5230", 16), ("#8a7a3a", 2, 16, 8))
    return s.svg()


GROUNDS = {1: meadow, 2: desert}


def pictures():
    return [Picture(DIR + "%d.png" % n, W, H, draw()) for n, draw in sorted(GROUNDS.items())]
