"""The free duels' and the ladder's pictures: the duel cards' plates and
availability badges, the accept-match switch, the ranking rows' plates, the
empty-ranking and no-season notices, the record rows' win and loss marks,
the history's buttons and tabs, the ladder tab's marks, the rules boards'
plates, the hall's tabs and rule, and the small plates and marks the rows
and dialogs name.

The row plates stretch as nine-slices: a duel card (143 x 127) around the
middle (40, 40, 63, 47), a ranking row (117 x 98) around (30, 1, 57, 96), so
their corners and the crest at the left stay inside the borders and the
gradients run top to bottom only."""
import math

from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, plate, scale

LADDER_GOLD = (255, 206, 84)
DARK_GOLD = (150, 104, 30)
WHITE = (255, 255, 255)
LADDER_STEEL = (200, 215, 235)
EMBER = (255, 120, 90)
BG = "res/common/texture/background/"
TEX = "res/uitab/uiLadder/textures/"


# ---- duel cards -------------------------------------------------------------

def card_plate(top, bottom, rim, accent):
    w, h = 143, 127
    s = Sheet(w, h)
    s.rect(2, 3, w - 2, h - 1, 16, (0, 0, 0, 90))                       # the plate's own shadow
    s.rect(2, 2, w - 2, h - 2, 16, s.vgrad(lighter(rim, 40), scale(rim, 0.7), 2, h - 2))
    s.rect(5, 5, w - 5, h - 5, 13, s.vgrad(top + (245,), bottom + (245,), 5, h - 5))
    s.frame(9, 9, w - 9, h - 9, 10, scale(rim, 1.2) + (140,), 1.2)
    s.rect(5, 8, 13, h - 8, 3, s.vgrad(lighter(accent, 50) + (230,), scale(accent, 0.75) + (220,), 8, h - 8))
    s.shine(16, 7, w - 16, 22, 6, 40)
    return s.svg()


def _badge(fill, rim, mark):
    w, h = 130, 56
    s = Sheet(w, h)
    s.rect(1, 4, w - 1, h - 2, 24, (0, 0, 0, 80))
    s.rect(1, 3, w - 1, h - 3, 24, s.vgrad(lighter(rim, 50), rim, 3, h - 3))
    s.rect(4, 6, w - 4, h - 6, 21, s.vgrad(scale(fill, 1.3), scale(fill, 0.85), 6, h - 6))
    s.shine(12, 8, w - 12, 22, 6, 60)
    mark(s, w / 2, h / 2)
    return s.svg()


def _dots(s, cx, cy, rgba):
    for side in (-1, 1):
        s.circle(cx + 34 * side, cy, 3, rgba)


def swords(s, cx, cy):
    """Two crossed blades: in a duel now."""
    steel = s.vgrad((250, 252, 255), (170, 180, 200), cy - 14, cy + 14)
    for side in (-1, 1):
        ax, ay, bx, by = cx - 16 * side, cy + 14, cx + 14 * side, cy - 14
        s.lines([[(ax, ay), (bx, by)]], 6.4, (40, 30, 30, 200))
        s.lines([[(ax, ay), (bx, by)]], 4.6, steel)
        s.lines([[(cx - 10 * side, cy + 2), (cx - 2 * side, cy + 10)]], 4, LADDER_GOLD)
        s.circle(ax, ay, 3.4, (120, 70, 30), (60, 30, 10), 0.8)
    _dots(s, cx, cy, (255, 230, 200, 200))


def hourglass(s, cx, cy):
    """Sand running down: about to fight."""
    glass = [(cx - 12, cy - 16), (cx + 12, cy - 16), (cx + 2, cy), (cx + 12, cy + 16), (cx - 12, cy + 16),
             (cx - 2, cy)]
    s.poly(glass, (255, 245, 220, 230), (110, 60, 10, 200), 1.2)
    sand = s.vgrad((250, 190, 80), (210, 130, 30), cy - 14, cy + 14)
    s.poly([(cx - 7, cy + 14), (cx + 7, cy + 14), (cx, cy + 5)], sand)
    s.poly([(cx - 8, cy - 12), (cx + 8, cy - 12), (cx, cy - 4)], sand)
    for yy in (cy - 17, cy + 17):
        s.rect(cx - 16, yy - 2.5, cx + 16, yy + 2.5, 2, s.vgrad((170, 110, 50), (100, 56, 20), yy - 2.5, yy + 2.5))
    _dots(s, cx, cy, (255, 240, 200, 200))


def moon(s, cx, cy):
    """A crescent with a small star: resting, not taking duels."""
    # The disc of radius 15 at (cx - 2, cy) less the disc of radius 13 at (cx + 6, cy - 5).
    s.add('<mask id="bite"><rect width="130" height="56" fill="#fff"/><circle cx="%s" cy="%s" r="13" fill="#000"/>'
          '</mask>\n' % (cx + 6, cy - 5))
    s.circle(cx - 2, cy, 15, s.vgrad((245, 246, 252), (190, 194, 210), cy - 15, cy + 15), extra=' mask="url(#bite)"')
    s.star(cx + 12, cy + 6, 6, 2.4, (230, 232, 240))
    _dots(s, cx, cy, (220, 220, 230, 160))


def switch(track, knob_right):
    w, h = 140, 52
    s = Sheet(w, h)
    s.rect(1, 1, w - 1, h - 1, 25, (40, 30, 20))
    s.rect(4, 4, w - 4, h - 4, 22, s.vgrad(scale(track, 0.6), lighter(track, 20), 4, h - 4))
    s.rect(8, 6, w - 8, 12, 4, (0, 0, 0, 50))                            # the track's inner shadow
    kx = w - 27 if knob_right else 27
    s.circle(kx, h / 2 + 1.5, 21, (0, 0, 0, 90))
    s.circle(kx, h / 2, 20, s.radial(kx - 5, h / 2 - 7, 26, [(0, (255, 252, 240)), (1, (196, 180, 150))]),
             DARK_GOLD, 1.5)
    if knob_right:  # two blades on the track: looking for duels
        mx = 48
        for side in (-1, 1):
            s.lines([[(mx - 10 * side, h / 2 + 10), (mx + 10 * side, h / 2 - 10)]], 4, (255, 255, 255, 240))
    else:  # a bar on the track: duels refused
        s.rect(w - 62, h / 2 - 3, w - 34, h / 2 + 3, 3, (230, 230, 230, 220))
    return s.svg()


def switch_track():
    s = Sheet(150, 60)
    s.rect(0, 0, 150, 60, 29, (20, 16, 12, 160))
    s.frame(2, 2, 148, 58, 27, s.vgrad(LADDER_GOLD + (220,), DARK_GOLD + (160,), 2, 58), 1.5)
    return s.svg()


# ---- ranking rows -----------------------------------------------------------

def rank_plate(top, bottom, rim, crest, crack=False):
    w, h = 117, 98
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 12, s.vgrad(lighter(rim, 30), scale(rim, 0.75), 0, h))
    s.rect(3, 3, w - 3, h - 3, 10, s.vgrad(top + (240,), bottom + (240,), 3, h - 3))
    s.shine(6, 6, w - 6, 26, 7, 40)
    if crest:
        pts = [(4, 4), (28, 4), (28, h - 16), (16, h - 4), (4, h - 16)]
        s.poly(pts, s.vgrad(lighter(crest, 30) + (235,), scale(crest, 0.7) + (230,), 4, h - 4),
               scale(crest, 0.55) + (200,), 1)
        if crack:
            s.lines([[(12, 10), (19, 30), (11, 46), (20, 66), (14, 84)]], 2.4, (30, 24, 40, 230))
        else:
            s.star(16, 36, 8, 3.4, (255, 255, 240, 230), stroke=scale(crest, 0.5), width=0.8)
    return s.svg()


def no_player():
    """The empty ranking: an empty seat in a dashed frame."""
    w, h = 560, 96
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 14, s.vgrad((34, 36, 56, 210), (20, 22, 34, 200), 0, h))
    s.frame(6, 6, w - 6, h - 6, 11, (150, 150, 170, 200), 2.4, ' stroke-dasharray="14 8"')
    cx = 90
    grey = s.vgrad((130, 132, 150, 230), (90, 92, 110, 220), 20, 90)
    s.circle(cx, 36, 14, grey)
    s.path("M%d 90 L%d 66 A32 32 0 0 1 %d 66 L%d 90 Z" % (cx - 32, cx - 28, cx + 28, cx + 32), grey)
    for i in range(3):  # "no one yet"
        s.circle(230 + i * 50, h / 2, 8, (120, 122, 140, 200))
    s.lines([[(410, h / 2), (500, h / 2)]], 6, (120, 122, 140, 160))
    return s.svg()


# ---- record rows ------------------------------------------------------------

def _laurel(s, cx, cy, radius, leaf, start, step, count, fill, edge=(50, 100, 30)):
    for side in (-1, 1):
        for i in range(count):
            a = math.radians(start + i * step)
            lx, ly = cx + side * radius * math.cos(a), cy + radius * math.sin(a)
            turn = math.degrees(a) + 90 if side > 0 else 90 - math.degrees(a)
            s.ellipse(0, 0, leaf * 0.6, leaf * 1.15, fill, edge, 0.8,
                      ' transform="translate(%.2f %.2f) rotate(%.2f)"' % (lx, ly, turn))


def win_mark():
    """A golden ring in a laurel around a crown."""
    s = Sheet(86, 86)
    s.glow(43, 43, 42, (255, 220, 120, 120), 2.0)
    _laurel(s, 43, 43, 36, 5, 115, 26, 5, s.vgrad((150, 220, 110), (70, 150, 50), 10, 80))
    s.circle(43, 43, 30, s.radial(36, 34, 34, [(0, (255, 226, 120)), (1, (190, 110, 20))]), (120, 70, 10), 2.4)
    s.poly([(27, 54), (24, 30), (34, 40), (43, 26), (52, 40), (62, 30), (59, 54)],
           s.vgrad((255, 252, 230), (250, 220, 140), 26, 54), (140, 84, 10), 1)
    s.rect(27, 52, 59, 58, 2, (255, 232, 150), (140, 84, 10), 0.8)
    return s.svg()


def lose_mark():
    """A grey shield split by a crack."""
    s = Sheet(86, 86)
    s.poly([(43, 80), (16, 62), (14, 14), (43, 6), (72, 14), (70, 62)], (60, 60, 70))
    s.poly([(43, 74), (21, 59), (20, 18), (43, 12), (66, 18), (65, 59)], s.vgrad((180, 180, 190), (96, 96, 108), 12, 74))
    s.lines([[(46, 10), (38, 30), (50, 40), (36, 56), (44, 76)]], 4.2, (40, 36, 44))
    s.star(30, 34, 6, 2.2, (200, 200, 210, 200))
    return s.svg()


def speech_tail():
    """The tail of the challenge message's bubble, pointing left."""
    s = Sheet(14, 18)
    s.poly([(0, 9), (14, 0), (14, 18)], (20, 20, 20))
    return s.svg()


# ---- small plates and marks ---------------------------------------------------

def title_strip():
    """A ribbon with tapered ends for panel titles."""
    w, h = 420, 45
    s = Sheet(w, h)
    s.poly([(0, 4), (w, 4), (w - 22, h / 2), (w, h - 4), (0, h - 4), (22, h / 2)],
           s.vgrad(lighter(DARK_GOLD, 60), DARK_GOLD, 4, h - 4))
    s.poly([(8, 7), (w - 8, 7), (w - 28, h / 2), (w - 8, h - 7), (8, h - 7), (28, h / 2)],
           s.vgrad((170, 50, 46, 250), (86, 18, 22, 250), 7, h - 7))
    s.shine(40, 9, w - 40, 20, 4, 46)
    return s.svg()


def vip_plate():
    w, h = 90, 25
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 12, s.vgrad(lighter(DARK_GOLD, 70), DARK_GOLD, 0, h))
    s.rect(2, 2, w - 2, h - 2, 10, s.vgrad((130, 66, 160, 240), (66, 28, 92, 240), 2, h - 2))
    s.shine(6, 3, w - 6, 10, 4, 40)
    return s.svg()


def vip_word():
    """The mark V I P as three gold strokes with a dark edge (strokes, not a
    font: it is a badge, the same in every language)."""
    lines = [[(6, 5), (13, 21), (20, 5)], [(29, 5), (29, 21)],
             [(39, 21), (39, 5), (48, 5), (52, 9), (52, 11), (48, 14), (39, 14)]]
    s = Sheet(60, 26)
    s.lines(lines, 7.5, (90, 50, 10))
    s.lines(lines, 4.4, s.vgrad((255, 244, 160), (226, 144, 28), 3, 23))
    return s.svg()


def medal_star():
    """The arena medal: a silver disc with a star on a ribbon."""
    s = Sheet(40, 40)
    s.poly([(9, 0), (18, 0), (20, 20), (14, 20)], s.vgrad((80, 120, 230), (40, 60, 160), 0, 20))
    s.poly([(22, 0), (31, 0), (26, 20), (20, 20)], s.vgrad((230, 70, 70), (160, 30, 30), 0, 20))
    s.circle(20, 26, 13, (110, 118, 140))
    s.circle(20, 26, 10.6, s.radial(16, 21, 14, [(0, (255, 255, 255)), (1, (150, 160, 182))]))
    s.star(20, 26.5, 7, 3, (90, 100, 130))
    return s.svg()


def share_mark():
    """Three linked dots in a dark disc."""
    s = Sheet(60, 60)
    s.circle(30, 30, 28.5, s.vgrad((46, 60, 92), (22, 30, 48), 1, 59))
    pts = [(40, 18), (20, 30), (40, 42)]
    s.lines([pts], 3, WHITE)
    for x, y in pts:
        s.circle(x, y, 6, WHITE)
    return s.svg()


def rank_arrow(up):
    """A rank that rose (green, up) or fell (red, down)."""
    s = Sheet(16, 20)
    if up:
        pts, fill = [(8, 1), (15, 10), (11, 10), (11, 19), (5, 19), (5, 10), (1, 10)], (60, 220, 80)
    else:
        pts, fill = [(8, 19), (15, 10), (11, 10), (11, 1), (5, 1), (5, 10), (1, 10)], (230, 60, 50)
    s.poly(pts, s.vgrad(lighter(fill, 50), fill, 1, 19), scale(fill, 0.5), 1.0)
    return s.svg()


# ---- the history --------------------------------------------------------------

def season_open_overlay():
    """Stretched over the season button (105 x 51): a bright golden rim with
    a warm glow inside, the middle left clear so the label reads."""
    w, h = 80, 60
    s = Sheet(w, h)
    s.glow(w / 2, h - 6, 30, (255, 200, 80, 100))
    s.frame(2, 2, w - 2, h - 2, 10, (255, 214, 90), 3)
    s.frame(5, 5, w - 5, h - 5, 8, (255, 244, 190, 160), 1.2)
    return s.svg()


def group_button(chosen):
    """A slim rounded plate; chosen, it turns golden with a lit rim."""
    w, h = 110, 42
    s = Sheet(w, h)
    if chosen:
        rim, top, bottom = (255, 220, 110), (196, 140, 40, 250), (120, 78, 16, 250)
    else:
        rim, top, bottom = (110, 118, 150), (58, 64, 92, 240), (30, 34, 52, 240)
    s.rect(1, 1, w - 1, h - 1, 9, s.vgrad(lighter(rim, 30), scale(rim, 0.8), 1, h - 1))
    s.rect(3, 3, w - 3, h - 3, 7, s.vgrad(top, bottom, 3, h - 3))
    s.shine(8, 5, w - 8, 17, 5, 60 if chosen else 34)
    if chosen:
        s.circle(12, h / 2, 3, (255, 244, 190, 230))
        s.circle(w - 12, h / 2, 3, (255, 244, 190, 230))
    return s.svg()


def row_shade():
    """A faint band behind an odd season's row, fading at both ends."""
    w, h = 570, 40
    s = Sheet(w, h)
    band = (90, 110, 160, 70)
    paint = s.gradient([(0, band[:3] + (0,)), (60 / w, band), (1 - 60 / w, band), (1, band[:3] + (0,))], 0, 0, w, 0)
    s.rect(0, 2, w, h - 2, 6, paint)
    return s.svg()


def tab_plate(pressed):
    """A list tab; pressed, a lit plate with a golden underline."""
    w, h = 150, 44
    s = Sheet(w, h)
    if pressed:
        s.rect(1, 1, w - 1, h - 1, 10, s.vgrad((255, 230, 130), (210, 160, 50), 1, h - 1))
        s.rect(3, 3, w - 3, h - 3, 8, s.vgrad((130, 94, 34, 245), (66, 42, 10, 245), 3, h - 3))
        s.rect(14, h - 8, w - 14, h - 4, 2, (255, 236, 150))
    else:
        s.rect(1, 1, w - 1, h - 1, 10, s.vgrad((120, 124, 156), (76, 80, 104), 1, h - 1))
        s.rect(3, 3, w - 3, h - 3, 8, s.vgrad((56, 60, 86, 235), (26, 28, 44, 235), 3, h - 3))
    s.shine(10, 5, w - 10, 16, 4, 46)
    return s.svg()


def no_season():
    """No season played yet: an empty laurel around a blank banner, muted."""
    w, h = 400, 220
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 18, s.vgrad((32, 34, 54, 200), (20, 22, 36, 185), 0, h))
    s.frame(8, 8, w - 8, h - 8, 13, (120, 124, 150, 170), 1.5)
    cx, cy = w / 2, 96
    for side in (-1, 1):  # the two branches of the laurel
        for i in range(7):
            a = math.radians(200 - i * 24) if side < 0 else math.radians(-20 + i * 24)
            lx, ly = cx + 62 * math.cos(a), cy - 58 * math.sin(a)
            s.ellipse(lx, ly, 10.2, 6, (120, 126, 150, 210))
    s.rect(cx - 38, cy - 14, cx + 38, cy + 14, 5, s.vgrad((104, 108, 130, 225), (80, 84, 104, 220), cy - 14, cy + 14))
    s.rect(cx - 26, cy - 3, cx + 26, cy + 3, 2, (130, 134, 156, 200))
    for i in range(3):  # nothing yet
        s.circle(cx - 40 + i * 40, 178, 7, (120, 122, 140, 200))
    return s.svg()


# ---- the ladder tab's marks -----------------------------------------------------

def ready_mark():
    """A green tick in a dark round socket, shown while matches are accepted."""
    s = Sheet(28, 28)
    s.circle(14, 14, 13, (20, 28, 24, 230))
    s.circle(14, 14, 11.5, s.radial(12, 10, 14, [(0, (60, 100, 72)), (1, (30, 56, 40))]))
    s.lines([[(7, 14.5), (12, 19.5), (21, 8.5)]], 3.6, s.vgrad((170, 255, 180), (80, 220, 100), 8, 20))
    return s.svg()


def king_mark():
    """A gold crown with three points and a gem band."""
    s = Sheet(44, 36)
    s.glow(22, 20, 22, LADDER_GOLD + (100,))
    s.poly([(5, 30), (5, 10), (14, 20), (22, 5), (30, 20), (39, 10), (39, 30)],
           s.vgrad(lighter(LADDER_GOLD, 30), DARK_GOLD, 5, 30), (90, 56, 10), 0.8)
    s.rect(5, 26, 39, 32, 2, DARK_GOLD)
    for x in (12, 22, 32):
        s.circle(x, 29, 2.2, (230, 60, 70))
    for x, y in ((5, 10), (22, 5), (39, 10)):
        s.circle(x, y, 2.5, (255, 240, 170))
    return s.svg()


def god_mark():
    """Two crossed blades over an ember star."""
    s = Sheet(44, 36)
    s.glow(22, 18, 20, EMBER + (120,))
    s.star(22, 18, 15, 7, EMBER + (200,), n=6)
    s.lines([[(8, 31), (34, 5)], [(36, 31), (10, 5)]], 3.4, s.vgrad((240, 246, 255), LADDER_STEEL, 5, 31))
    s.lines([[(11, 22), (18, 29)], [(26, 29), (33, 22)]], 3, DARK_GOLD)
    return s.svg()


# ---- the hall ----------------------------------------------------------------------

def hall_tab(top, bottom, rim, shine):
    """A rounded tab, open at the bottom where it meets the rule."""
    w, h = 180, 56
    s = Sheet(w, h)
    s.rect(1, 1, w - 1, h + 12, 14, s.vgrad(lighter(rim, 40), rim, 1, h))
    s.rect(4, 4, w - 4, h + 12, 11, s.vgrad(top + (240,), bottom + (240,), 4, h))
    s.shine(8, 6, w - 8, h * 0.46, 8, shine + 20)
    return s.svg()


def hall_rule():
    """A gold line fading out at both ends."""
    w, h = 800, 6
    s = Sheet(w, h)
    line = s.gradient([(0, (236, 196, 96, 0)), (120 / w, (236, 196, 96)), (1 - 120 / w, (236, 196, 96)),
                       (1, (236, 196, 96, 0))], 0, 0, w, 0)
    s.rect(0, 1, w, h - 1, 2, line, extra=s.blur(0.6))
    return s.svg()


def pictures():
    card = [("bg_40", ((58, 74, 120), (30, 38, 70), (190, 150, 80), (110, 200, 255))),
            ("bg_41", ((74, 74, 80), (44, 44, 50), (120, 120, 126), (150, 150, 156))),
            ("bg_48", ((110, 50, 44), (60, 24, 24), (200, 120, 60), (255, 150, 60)))]
    rank = [("bg_32", ((150, 110, 30), (90, 60, 14), (255, 214, 90), (230, 170, 40))),
            ("bg_33", ((110, 116, 130), (62, 66, 80), (220, 226, 236), (176, 184, 200))),
            ("bg_34", ((130, 76, 40), (76, 40, 20), (226, 150, 90), (196, 110, 56))),
            ("bg_35", ((44, 50, 80), (26, 30, 50), (110, 120, 160), None))]
    out = [Picture(BG + n + ".png", 143, 127, card_plate(*a)) for n, a in card]
    out += [Picture(BG + n + ".png", 117, 98, rank_plate(*a)) for n, a in rank]
    out += [
        Picture(TEX + "fighting_lab.png", 130, 56, _badge((170, 40, 36), (90, 16, 12), swords)),
        Picture(TEX + "ready_lab.png", 130, 56, _badge((200, 130, 30), (110, 60, 10), hourglass)),
        Picture(TEX + "unfight_lab.png", 130, 56, _badge((96, 98, 112), (50, 50, 60), moon)),
        Picture(TEX + "switch_open.png", 140, 52, switch((60, 180, 70), True)),
        Picture(TEX + "switch_close.png", 140, 52, switch((110, 110, 118), False)),
        Picture(TEX + "switch_track.png", 150, 60, switch_track()),
        Picture(TEX + "no_player.png", 560, 96, no_player()),
        Picture(TEX + "win.png", 86, 86, win_mark()),
        Picture(TEX + "lose.png", 86, 86, lose_mark()),
        Picture(BG + "bg_name_4_1.png", 90, 25, vip_plate()),
        Picture(BG + "bg_name_6.png", 420, 45, title_strip()),
        Picture(BG + "bg_number_1.png", 300, 24, plate(300, 24, (16, 18, 26, 220), (120, 100, 60, 255), 10).svg()),
        Picture(BG + "bg_29_trangle.png", 14, 18, speech_tail()),
        # The best players' detail card stands over the hall's own texts:
        # its plate is solid so they never read through it.
        Picture(TEX + "detail_card.png", 140, 40, plate(140, 40, (22, 24, 34, 255), (160, 134, 90, 255), 8).svg()),
        Picture("res/common/texture/VIP.png", 60, 26, vip_word()),
        Picture("res/common/texture/TqMedal.png", 40, 40, medal_star()),
        Picture("res/common/texture/share.png", 60, 60, share_mark()),
        Picture("res/common/texture/decorate/superscript_4.png", 16, 20, rank_arrow(False)),
        Picture("res/common/texture/decorate/superscript_5.png", 16, 20, rank_arrow(True)),
    ]
    btn = "res/common/texture/button/"
    out += [
        Picture(btn + "btn_chex.png", 80, 60, season_open_overlay()),
        Picture(btn + "chex_box_4.png", 110, 42, group_button(False)),
        Picture(btn + "chex_box_3.png", 110, 42, group_button(True)),
        Picture(BG + "bg_43.png", 570, 40, row_shade()),
        Picture(TEX + "history_tab.png", 150, 44, tab_plate(False)),
        Picture(TEX + "history_tab_press.png", 150, 44, tab_plate(True)),
        Picture(TEX + "no_season.png", 400, 220, no_season()),
    ]
    out += [
        Picture(TEX + "ready_mark.png", 28, 28, ready_mark()),
        Picture(TEX + "king_mark.png", 44, 36, king_mark()),
        Picture(TEX + "god_mark.png", 44, 36, god_mark()),
    ]
    # The rules boards: a number plate for the reward rows, and a pale frame
    # for the figures (dark captions need a light ground).
    out += [
        Picture(BG + "bg_number.png", 40, 24, plate(40, 24, (30, 22, 16, 210), (176, 128, 72, 255), 8).svg()),
        Picture(TEX + "rules_information.png", 80, 80, plate(80, 80, (176, 158, 124, 245), (128, 92, 52, 255), 12).svg()),
    ]
    out += [
        Picture(TEX + "hall_tab.png", 180, 56, hall_tab((70, 62, 92), (38, 34, 54), (110, 96, 70), 40)),
        Picture(TEX + "hall_tab_on.png", 180, 56, hall_tab((150, 112, 52), (92, 60, 26), (255, 214, 110), 70)),
        Picture(TEX + "hall_rule.png", 800, 6, hall_rule()),
    ]
    return out
