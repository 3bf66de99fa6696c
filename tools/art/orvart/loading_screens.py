"""The loading screen's pictures res/common/texture/loading/1.png to 8.png
(UILoadingController picks one of kPictureCount at random, at the design
size): a painted landscape each, the lands a campaign crosses: a castle
over the valley at dusk, a waterfall in the forest, ruins in the desert, a
village under snowy peaks, a lighthouse by the sea at night, a volcano, the
floating isles and a haunted marsh. The loading bar and its words sit over
the bottom, so each keeps its foreground dark and calm there."""

from orvart import common as c
from orvart.picture import Picture
from orvart.scenery import Scene

DIR = "res/common/texture/loading/"
COUNT = 8          # UILoadingController::kPictureCount
W, H = 1136, 640


def _castle():
    s = Scene(W, H, 1)
    s.sky([(0, "#2a2248"), (0.55, "#b8607a"), (1, "#f0b070")], 420)
    s.disc(820, 330, 46, "#ffe0a0")
    s.clouds(6, 80, 260, "#f8c0b0", 0.35, 1.4)
    s.mountains(400, 150, "#6a5a8a", "#4a4068", steps=7)
    s.hills(440, 40, 160, 0.4, "#3a3a5a", "#52507a")
    s.castle(360, 388, 1.0, "#2a2640", "#3c2e52", "#ffd27a")
    s.hills(500, 40, 120, 2.0, "#2a2c40", "#3c4060")
    s.forest(520, 60, 26, "#1e2c34", "#16222a", "pine")
    s.ground(560, "#1c2028", "#0e1016")
    s.haze(380, 460, "#f0b0a0", 0.25)
    return s.svg()


def _waterfall():
    s = Scene(W, H, 2)
    s.sky([(0, "#4a8ac8"), (1, "#bfe2f2")], 360)
    s.clouds(7, 40, 200, "#ffffff", 0.75, 1.3)
    s.mountains(330, 120, "#7a9ab0", "#5a7a90", steps=7)
    # the cliff with the fall down its middle
    cliff = s.vgrad([(0, "#5a6a58"), (1, "#33402f")], 200, 560)
    s.add(c.shape(c.path([(330, 560), (360, 240), (460, 200), (680, 210), (790, 250), (820, 560)]), cliff, "none", 0))
    fall = s.vgrad([(0, "#e8f6ff"), (1, "#a8d8f0")], 210, 520)
    s.add(c.shape(c.path([(540, 214), (600, 214), (618, 520), (522, 520)]), fall, "none", 0))
    for k in range(6):
        x = 546 + k * 10
        s.add(c.rounded(x, 230 + (k * 37) % 60, 3, 200 + (k * 23) % 70, 1.5, "#ffffff", extra=' opacity="0.6"'))
    s.glow(570, 520, 140, "#ffffff", 0.6)
    s.water(520, 640, "#6ab0d0", "#2a5a78", "#e8f8ff")
    s.forest(420, 150, 9, "#2a5a38", "#1e4630", "pine", 0, 340)
    s.forest(420, 150, 9, "#2a5a38", "#1e4630", "pine", 800, W)
    s.forest(600, 120, 8, "#1e4028", "#163020", "round", 0, 300)
    s.forest(600, 120, 8, "#1e4028", "#163020", "round", 840, W)
    return s.svg()


def _desert():
    s = Scene(W, H, 3)
    s.sky([(0, "#e89a50"), (0.6, "#f6d08a"), (1, "#fbe6b4")], 420)
    s.disc(250, 190, 60, "#fff4d0")
    s.hills(420, 30, 210, 1.2, "#d8a060", "#e8b878")
    # a stepped pyramid and broken columns
    for k in range(6):
        s.add(c.rounded(700 + k * 22, 400 - (k + 1) * 34, 300 - k * 44, 34, 0, "#c08850" if k % 2 else "#b07a44"))
    for x, h in ((300, 150), (350, 110), (410, 170), (470, 80)):
        s.add(c.rounded(x, 420 - h, 26, h, 0, "#d4ae7a") + c.rounded(x - 6, 420 - h - 12, 38, 12, 2, "#c49a66"))
    s.hills(470, 40, 150, 3.0, "#c88a4c", "#dca468")
    s.hills(560, 50, 110, 0.8, "#9a6434", "#b87c44")
    s.rocks(10, 540, 600, "#8a5a30", "#6a4220", 22)
    s.ground(600, "#6a4422", "#3e2814")
    return s.svg()


def _village():
    s = Scene(W, H, 4)
    s.sky([(0, "#1e3a6e"), (1, "#9ac0e6")], 380)
    s.stars(50, 200)
    s.mountains(380, 230, "#8a9ec4", "#4e6290", snow="#f4f8ff", steps=6, rough=0.62)
    s.hills(450, 30, 180, 1.5, "#c8d8ee", "#e8f0fa")
    s.forest(470, 70, 22, "#2a4a5a", "#203c4a", "pine", snow="#f0f6ff")
    for k, x in enumerate((360, 470, 600, 720)):
        y = 520 + (k % 2) * 14
        s.add(c.rounded(x, y - 50, 90, 50, 0, "#6a4a34") +
              c.shape(c.path([(x - 10, y - 48), (x + 45, y - 92), (x + 100, y - 48)]), "#f4f8ff", "none", 0) +
              c.rounded(x + 16, y - 36, 14, 14, 2, "#ffd27a") + c.rounded(x + 56, y - 36, 14, 14, 2, "#ffd27a"))
        s.glow(x + 40, y - 30, 70, "#ffd27a", 0.3)
    s.ground(560, "#dfe8f4", "#9aaac4")
    return s.svg()


def _lighthouse():
    s = Scene(W, H, 5)
    s.sky([(0, "#0c1430"), (0.7, "#24386a"), (1, "#3c5a8a")], 400)
    s.stars(90, 300)
    s.disc(240, 130, 34, "#f0f4ff")
    s.water(400, 640, "#2a4a7a", "#0e1a34", "#cfe0ff")
    # the cliff and the lighthouse with its beam
    s.add(c.shape(c.path([(720, 640), (760, 430), (860, 400), (1000, 420), (1136, 470), (1136, 640)]), "#141c28", "none", 0))
    s.add(c.shape(c.path([(600, 300), (870, 250), (870, 280)]), s.vgrad([(0, "#fff2b0", 0.4), (1, "#fff2b0", 0)], 250, 300),
                  "none", 0))
    s.add(c.shape(c.path([(850, 410), (860, 270), (880, 270), (890, 410)]), "#e8e0d0", "none", 0))
    for y in (300, 350):
        s.add(c.rounded(856, y, 32, 14, 0, "#b83a3a"))
    s.add(c.rounded(852, 250, 40, 22, 4, "#3a3a48"))
    s.glow(872, 262, 80, "#fff0a0", 0.85)
    for x, y in ((330, 470), (520, 520)):   # two ships at anchor
        s.add(c.shape(c.path([(x - 50, y), (x + 50, y), (x + 36, y + 18), (x - 36, y + 18)]), "#101626", "none", 0))
        s.add(c.shape(c.path([(x, y - 80), (x, y - 4), (x + 40, y - 12)]), "#cfd6e8", "none", 0, ' opacity="0.8"'))
        s.add(c.rounded(x - 2, y - 86, 3, 84, 1, "#101626"))
    return s.svg()


def _volcano():
    s = Scene(W, H, 6)
    s.sky([(0, "#1a0c10"), (0.6, "#5a1e18"), (1, "#c0481e")], 420)
    s.clouds(8, 60, 220, "#2a1412", 0.7, 1.6)
    s.add(c.shape(c.path([(260, 430), (520, 150), (600, 150), (880, 430)]), s.vgrad([(0, "#3a1e1a"), (1, "#1e1210")], 150,
                                                                                      430), "none", 0))
    s.glow(560, 150, 150, "#ff8a2a", 0.9)
    for dx, ln in ((-20, 150), (30, 210), (70, 120)):
        s.add(c.shape("M%d 155 q%d %d %d %d" % (560 + dx // 2, dx, ln // 2, dx * 2, ln), "none", "#ff7a1e", 6,
                      ' stroke-linecap="round" opacity="0.85"'))
    s.mountains(460, 90, "#2a1816", "#1a100e", steps=7)
    river = s.vgrad([(0, "#ffb040"), (1, "#d83a10")], 470, 640)
    s.add(c.shape("M420 640 C470 560 640 560 600 470 L640 470 C700 560 560 600 600 640 Z", river, "none", 0))
    s.glow(560, 560, 200, "#ff6a1e", 0.35)
    s.rocks(14, 520, 620, "#241412", "#140a08", 28)
    return s.svg()


def _isles():
    s = Scene(W, H, 7)
    s.sky([(0, "#6aa8f0"), (0.6, "#b8dcff"), (1, "#f4e6ff")])
    s.clouds(10, 380, 620, "#ffffff", 0.9, 2.0)
    for x, y, k in ((260, 300, 1.0), (640, 200, 1.3), (950, 360, 0.8)):
        rock = s.vgrad([(0, "#8a7a6a"), (1, "#4a3e34")], y, y + 140 * k)
        s.add(c.shape(c.path([(x - 130 * k, y), (x + 130 * k, y), (x + 60 * k, y + 80 * k), (x, y + 150 * k),
                              (x - 70 * k, y + 70 * k)]), rock, "none", 0))
        s.add(c.rounded(x - 132 * k, y - 12 * k, 264 * k, 16 * k, 8 * k, "#6ab05a"))
        s.forest(y - 4, 60 * k, 4, "#3a8a48", "#2a6a38", "round", x - 110 * k, x + 110 * k)
    s.add(c.rounded(614, 120, 26, 70, 0, "#f4ecd8") + c.shape(c.path([(604, 120), (627, 84), (650, 120)]), "#4a7ac8", "none", 0))
    s.clouds(6, 500, 640, "#ffffff", 0.95, 2.4)
    return s.svg()


def _marsh():
    s = Scene(W, H, 8)
    s.sky([(0, "#10141c"), (0.7, "#2a3a3a"), (1, "#4a5a4a")], 420)
    s.disc(880, 150, 50, "#d8f0c8")
    s.mountains(420, 60, "#1e2826", "#161e1c", steps=6)
    # the ruined tower, one window lit
    s.add(c.shape(c.path([(300, 430), (310, 200), (330, 180), (360, 196), (372, 230), (380, 430)]), "#141a1a", "none", 0))
    s.add(c.rounded(334, 250, 12, 18, 6, "#a8f0a0"))
    s.glow(340, 258, 60, "#a8f0a0", 0.5)
    s.water(440, 640, "#2a3a34", "#0e1614", "#a8d8b0")
    for x in (120, 520, 760, 1020):   # dead trees
        s.add(c.shape("M%d 470 L%d 360 L%d 330 M%d 380 L%d 350 M%d 400 L%d 380" % (x, x + 6, x - 18, x + 4, x + 30, x + 2,
                                                                                   x - 22), "none", "#0c100e", 6,
                      ' stroke-linecap="round"'))
    s.tufts(40, 470, 560, "#1e2a20", size=16)
    s.haze(400, 520, "#9ac0a8", 0.3)
    for k in range(9):   # will-o'-the-wisps
        s.glow(150 + k * 110, 470 + (k * 37) % 60, 14, "#c8ffb0", 0.9)
    return s.svg()


SCENES = [_castle, _waterfall, _desert, _village, _lighthouse, _volcano, _isles, _marsh]


def scene(n):
    return SCENES[(n - 1) % len(SCENES)]()


def pictures():
    return [Picture(DIR + "%d.png" % n, W, H, scene(n)) for n in range(1, COUNT + 1)]
