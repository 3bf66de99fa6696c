"""The battle screen's pictures: the portrait cards' plates, bars and
marks, the top bar's counters and buttons, the whole battle's controls, the
world boss's bars, the skill range pictures (the player's own blue, the
foes' wind-up warnings red, each with the "_action" fill that grows over
it), the portraits' quality frames and the rally button (the grounds are
orvart/battle_grounds.py's).

A bar a view fills or shrinks (HP, energy, the boss's bars) covers its
whole picture, so that a cut at any fraction shows the colour; the plates
the screen stretches keep their corners inside 10 pixels. The buttons and
caption plates carry no words: the screen writes those over them."""
import math

from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, plate, scale

BATTLE = "res/uitab/uiBattle/"
TEX = BATTLE + "textures/"
RANG = TEX + "rang/"
BOSS = "res/uitab/uiWorldBoss/textures/"


def bar(w, h, top, bottom, rounded=True):
    """A filled bar, light along its top."""
    s = Sheet(w, h)
    r = h / 2 if rounded else min(1.5, h / 4)
    s.rect(0, 0, w, h, r, s.vgrad(top, bottom, 0, h))
    if h >= 4:
        s.rect(min(2, w / 4), 0.5, w - min(2, w / 4), h * 0.45, r * 0.5, (255, 255, 255, 70))
    return s.svg()


def track(w, h, rgba):
    """The dark groove a bar runs in."""
    s = Sheet(w, h)
    s.rect(0, 0, w, h, min(2, h / 3), s.vgrad(scale(rgba, 0.6)[:3] + rgba[3:], lighter(rgba, 16)[:3] + rgba[3:], 0, h))
    if h >= 6:
        s.frame(0.5, 0.5, w - 0.5, h - 0.5, min(2, h / 3), (0, 0, 0, 120), 1)
    return s.svg()


def button(w, h, rgba):
    s = Sheet(w, h)
    s.rect(0, 1, w, h, min(14, h / 3), (0, 0, 0, 90))
    s.rect(0, 0, w, h - 1, min(14, h / 3), scale(rgba, 0.45)[:3] + (255,))
    face = s.vgrad(lighter(rgba, 44)[:3] + rgba[3:], scale(rgba, 0.78)[:3] + rgba[3:], 2, h - 3)
    s.rect(2, 2, w - 2, h - 3, min(12, h / 3 - 2), face)
    s.shine(6, 4, w - 6, h * 0.45, min(8, h / 5), 60)
    return s.svg()


def _disc(s, side, fill=(30, 34, 48, 220), rim=None):
    c = side / 2
    s.circle(c, c, c - 2, s.vgrad(lighter(fill, 20)[:3] + fill[3:], scale(fill, 0.7)[:3] + fill[3:], 0, side),
             rim, 2 if rim else 1)


# ---- card pictures ------------------------------------------------------------------

def select_glow():
    s = Sheet(110, 110)
    s.glow(55, 55, 55, (255, 215, 110, 230), 1.3)
    s.frame(8, 8, 102, 102, 12, (255, 236, 170, 170), 3)
    return s.svg()


def padlock(w, h, body_top, body_bottom, shackle):
    s = Sheet(w, h)
    s.path("M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (w * 0.28, h * 0.45, h * 0.34, w * 0.22, w * 0.22, w * 0.72, h * 0.34,
                                             h * 0.45), None, shackle, w * 0.13)
    s.rect(w * 0.12, h * 0.4, w * 0.88, h * 0.95, w * 0.12, s.vgrad(body_top, body_bottom, h * 0.4, h * 0.95),
           scale(body_bottom, 0.6), 1)
    s.circle(w / 2, h * 0.6, w * 0.09, (60, 40, 20))
    s.rect(w * 0.46, h * 0.6, w * 0.54, h * 0.8, 1, (60, 40, 20))
    return s.svg()


def hold_mark():
    s = Sheet(24, 24)
    s.circle(12, 12, 11, s.vgrad((70, 100, 170, 240), (30, 46, 100, 230), 1, 23))
    s.rect(7, 6, 10.5, 18, 1, (235, 240, 255))
    s.rect(13.5, 6, 17, 18, 1, (235, 240, 255))
    return s.svg()


# ---- the top bar ------------------------------------------------------------------

def clock():
    s = Sheet(40, 40)
    s.circle(20, 20, 18, s.vgrad((250, 250, 252), (180, 182, 194), 2, 38))
    s.circle(20, 20, 15, s.radial(20, 16, 17, [(0, (60, 66, 90)), (1, (30, 32, 46))]))
    for i in range(12):
        a = math.radians(i * 30)
        s.circle(20 + math.cos(a) * 12.5, 20 + math.sin(a) * 12.5, 0.9, (200, 200, 210))
    s.lines([[(20, 20), (20, 9)]], 2.4, (240, 240, 245))
    s.lines([[(20, 20), (29, 24.5)]], 2.6, (240, 200, 90))
    s.circle(20, 20, 2, (240, 200, 90))
    return s.svg()


def skull():
    s = Sheet(40, 40)
    bone = s.vgrad((245, 238, 228), (196, 184, 170), 3, 35)
    s.circle(20, 17, 14, bone, (90, 70, 60), 1)
    s.rect(12, 22, 28, 35, 4, bone, (90, 70, 60), 1)
    s.circle(20, 17, 13.4, bone)
    for ex in (14.5, 25.5):
        s.circle(ex, 18, 4, (60, 20, 20))
        s.circle(ex, 18, 1.4, (230, 80, 60))
    s.poly([(20, 22), (23, 27), (17, 27)], (60, 20, 20))
    for tx in (15, 19, 23):
        s.rect(tx, 30, tx + 2.4, 34, 0.6, (120, 100, 90))
    return s.svg()


def chest(w=40, h=40):
    s = Sheet(w, h)
    s.rect(4, 14, 36, 36, 3, s.vgrad((186, 118, 52), (110, 62, 26), 14, 36), (70, 40, 16), 1)
    s.rect(3, 7, 37, 17, 5, s.vgrad((215, 150, 70), (150, 90, 40), 7, 17), (70, 40, 16), 1)
    for x0 in (9, 27):
        s.rect(x0, 7, x0 + 4, 36, 1, s.vgrad((250, 214, 110), (200, 150, 50), 7, 36))
    s.rect(17, 12, 23, 22, 1.5, (245, 215, 90), (120, 80, 20), 0.8)
    return s.svg()


def pause_mark():
    s = Sheet(64, 64)
    s.circle(32, 32, 30, s.vgrad((44, 50, 70, 230), (22, 26, 38, 220), 2, 62))
    s.circle(32, 32, 28, None, s.vgrad((240, 220, 160), (170, 140, 80), 4, 60), 3)
    for x0 in (22, 35):
        s.rect(x0, 18, x0 + 7, 46, 2, s.vgrad((255, 255, 255), (210, 210, 220), 18, 46))
    return s.svg()


def speed_mark(level, rgb):
    s = Sheet(40, 40)
    _disc(s, 40, (30, 34, 48, 220), (rgb[0], rgb[1], rgb[2], 160))
    arrows = max(1, level)
    for k in range(arrows):
        x0 = 20 - 5 * arrows + 10 * k
        s.poly([(x0 + 1, 11), (x0 + 10, 20), (x0 + 1, 29), (x0 + 5, 29), (x0 + 14, 20), (x0 + 5, 11)],
               s.vgrad(lighter(rgb, 50), rgb, 11, 29))
    return s.svg()


def action_mark():
    """The action counter: a forward chevron in a sky-blue disc."""
    s = Sheet(40, 40)
    _disc(s, 40, (60, 150, 190, 255), (200, 240, 255))
    s.poly([(14, 10), (28, 20), (14, 30), (14, 24), (20, 20), (14, 16)], (255, 255, 255))
    return s.svg()


def kill_mark():
    """The monsters-slain counter: crossed blades in a violet disc."""
    s = Sheet(40, 40)
    _disc(s, 40, (170, 60, 160, 255), (250, 190, 240))
    s.lines([[(11, 29), (29, 11)], [(29, 29), (11, 11)]], 3.4, (245, 246, 255))
    s.lines([[(11, 23), (17, 29)], [(23, 29), (29, 23)]], 2.6, (250, 210, 100))
    return s.svg()


# ---- the skill range pictures --------------------------------------------------------

def area(w, h, shape, fill, edge, width):
    """The area of a skill: a translucent fill with an edge line inside its
    border, so the edge is never cut."""
    s = Sheet(w, h)
    e = width / 2
    if shape == "circle":
        s.circle(w / 2, h / 2, w / 2 - 1, fill)
        s.circle(w / 2, h / 2, w / 2 - 1 - e, None, edge, width)
    elif shape == "half":
        # The flat side at the left, where the caster stands.
        d = "M0 0 A%s %s 0 0 1 0 %s Z" % (w - 1, h / 2, h)
        s.path(d, fill)
        s.path("M%s %s A%s %s 0 0 1 %s %s Z" % (e, e, w - 1 - e, h / 2 - e, e, h - e), None, edge, width)
    elif shape == "rect":
        r = min(20, h / 5)
        s.rect(0, 0, w, h, r, fill)
        s.frame(e, e, w - e, h - e, r, edge, width)
    else:
        s.rect(0, 0, w, h, 2, fill)
    return s.svg()


def target_mark():
    s = Sheet(64, 64)
    edge = (120, 200, 255, 210)
    s.glow(32, 32, 32, (120, 200, 255, 90))
    s.circle(32, 32, 27, None, edge, 5)
    for a in range(0, 360, 90):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        s.poly([(32 + 22 * dx - 4 * dy, 32 + 22 * dy + 4 * dx), (32 + 12 * dx, 32 + 12 * dy),
                (32 + 22 * dx + 4 * dy, 32 + 22 * dy - 4 * dx)], edge)
    return s.svg()


# ---- the portraits' quality frames -------------------------------------------------

BATTLE_QUALITY = {1: (235, 235, 235), 2: (90, 210, 90), 3: (70, 150, 250), 4: (180, 90, 240), 5: (250, 150, 40)}


def quality_frame(colour):
    """Colour 10 white ... 50 orange; the second digit adds gold pips. A
    frame round a clear middle, where the portrait shows."""
    rgb, pips = BATTLE_QUALITY[colour // 10], colour % 10
    s = Sheet(110, 110)
    s.frame(7, 7, 103, 103, 8, s.vgrad(lighter(rgb, 60), scale(rgb, 0.55), 3, 107), 8)
    s.frame(3.5, 3.5, 106.5, 106.5, 12, (30, 25, 20, 220), 1.2)
    s.frame(11.5, 11.5, 98.5, 98.5, 4, (30, 25, 20, 160), 1)
    for k in range(pips):
        cx = 55 + (k - (pips - 1) / 2) * 12
        s.star(cx, 103, 5.5, 2.4, s.vgrad((255, 250, 200), (240, 190, 60), 97, 109), stroke=(120, 70, 10), width=0.8)
    return s.svg()


def rally_button():
    """A round shield with a raised banner."""
    s = Sheet(90, 90)
    s.glow(45, 45, 45, (255, 190, 80, 170))
    s.circle(45, 45, 38, s.vgrad((130, 66, 22), (64, 26, 8), 7, 83))
    s.circle(45, 45, 34, s.radial(38, 34, 40, [(0, (255, 200, 90)), (1, (196, 96, 28))]))
    s.circle(45, 45, 30, None, (255, 235, 170, 230), 2)
    s.rect(31, 18, 35, 72, 1.5, s.vgrad((120, 70, 36), (70, 38, 18), 18, 72))
    s.poly([(35, 20), (64, 26), (56, 36), (64, 46), (35, 44)], s.vgrad((230, 50, 46), (140, 18, 18), 20, 46),
           (90, 10, 10), 1)
    s.circle(33, 17, 3.5, (255, 230, 120), (120, 70, 10), 0.8)
    return s.svg()


def caption_plate(w, h, rgb):
    """The plate a rally caption is written on: a ribbon of the colour."""
    s = Sheet(w, h)
    s.poly([(0, 2), (w, 2), (w - 8, h / 2), (w, h - 2), (0, h - 2), (8, h / 2)],
           s.vgrad(lighter(rgb, 30), scale(rgb, 0.7), 2, h - 2), scale(rgb, 0.45), 1.2)
    return s.svg()


def tower_range(r=64):
    """The tower's range: a thin ring over a faint fill (scaled evenly)."""
    s = Sheet(2 * r, 2 * r)
    s.circle(r, r, r - 3, (255, 220, 90, 40))
    s.circle(r, r, r - 1.75, None, (255, 230, 120, 220), 2.5)
    return s.svg()


def mask():
    s = Sheet(8, 8)
    s.rect(0, 0, 8, 8, 0, (0, 0, 0))
    return s.svg()


def pictures():
    out = [
        Picture(TEX + "SelectHeadBG.png", 110, 110, select_glow()),
        Picture(TEX + "Select_Lock.png", 32, 36, padlock(32, 36, (235, 206, 96), (170, 130, 40), (190, 195, 205))),
        Picture(TEX + "lock.png", 24, 24, padlock(24, 24, (190, 190, 196), (120, 120, 128), (200, 200, 206))),
        Picture(TEX + "StopRun.png", 24, 24, hold_mark()),
        Picture(TEX + "hpbut.png", 116, 10, bar(116, 10, (120, 235, 110), (40, 150, 50))),
        Picture(TEX + "mpbut.png", 116, 10, bar(116, 10, (120, 190, 255), (40, 90, 210))),
        Picture(TEX + "bloodbgbut.png", 120, 14, plate(120, 14, (15, 15, 20, 230), (90, 80, 60, 255), 7).svg()),
        Picture(TEX + "hpmpbgbut.png", 120, 26, plate(120, 26, (15, 15, 20, 230), (90, 80, 60, 255), 7).svg()),
        Picture(TEX + "head_bg.png", 96, 120, plate(96, 120, (32, 34, 46, 235), (120, 105, 70, 255), 8).svg()),
        Picture(TEX + "BoxBG.png", 110, 44, plate(110, 44, (16, 18, 26, 190), (110, 95, 60, 230), 20).svg()),
        Picture(TEX + "panel_bg.png", 40, 40, plate(40, 40, (15, 15, 25, 210), (90, 80, 60, 230), 6).svg()),
        Picture(TEX + "prompt_bg.png", 40, 40, plate(40, 40, (20, 20, 20, 190), (70, 66, 60, 200), 6).svg()),
        Picture(TEX + "replaying.png", 110, 44, plate(110, 44, (200, 60, 60, 220), (255, 200, 170, 230), 12).svg()),
        Picture(TEX + "timeout.png", 200, 60, plate(200, 60, (200, 60, 50, 230), (255, 210, 150, 240), 14).svg()),
        Picture(TEX + "Time.png", 40, 40, clock()),
        Picture(TEX + "Monster.png", 40, 40, skull()),
        Picture(TEX + "Box.png", 40, 40, chest()),
        Picture(TEX + "Puase.png", 64, 64, pause_mark()),
        Picture(TEX + "XingDong.png", 40, 40, action_mark()),
        Picture("res/common/texture/kill_monster_num.png", 40, 40, kill_mark()),
        Picture(TEX + "JiHuo.png", 90, 90, rally_button()),
        Picture(TEX + "jihuoChar1.png", 80, 26, caption_plate(80, 26, (200, 170, 120))),
        Picture(TEX + "jihuoChar2.png", 80, 26, caption_plate(80, 26, (240, 150, 60))),
        # Black where the mask hides, opaque to the edge.
        Picture(TEX + "mask.png", 8, 8, mask()),
    ]
    for lvl, rgb in enumerate([(150, 150, 160), (120, 220, 120), (240, 200, 60), (240, 110, 50)]):
        out.append(Picture(TEX + "SpeedUp%d.png" % lvl, 40, 40, speed_mark(lvl, rgb)))
    # The little bars over the units and their grooves.
    for name, (w, h, rgb) in {
            "bar_hp_myself": (58, 6, (70, 200, 70)), "bar_hp_enemy": (58, 6, (220, 60, 50)),
            "bar_hp_yellow": (58, 6, (240, 210, 60)), "bar_callertime": (58, 4, (70, 140, 255)),
            "hp_green": (100, 12, (70, 200, 70)), "hp_green_long": (400, 16, (70, 200, 70)),
            "hp_red": (100, 12, (220, 60, 50)), "hp_red_long": (400, 16, (220, 60, 50)),
            "hp_yellow": (100, 12, (240, 210, 60)), "hp_yellow_long": (400, 16, (240, 210, 60))}.items():
        out.append(Picture(TEX + name + ".png", w, h, bar(w, h, lighter(rgb, 50), scale(rgb, 0.75), rounded=False)))
    for name, (w, h, rgba) in {
            "bar_bg": (60, 8, (20, 20, 20, 220)), "bar_time_bg": (60, 6, (20, 20, 20, 220)),
            "hp_black": (100, 12, (25, 25, 25, 230)), "hp_black_long": (400, 16, (25, 25, 25, 230))}.items():
        out.append(Picture(TEX + name + ".png", w, h, track(w, h, rgba)))
    # A tick between HP grids: one dark pixel wide.
    out.append(Picture(TEX + "HPFS.png", 1, 6, bar(1, 6, (40, 40, 40), (0, 0, 0), rounded=False)))
    # The pause panel's and the controls' buttons (the screen writes their words).
    for name, rgb in {"Resume": (80, 170, 90), "Exit": (190, 80, 70), "BulletTime_Open": (90, 120, 200),
                      "BulletTime_Close": (70, 70, 90), "SRang_Open": (90, 170, 200),
                      "SRang_Close": (70, 80, 90)}.items():
        out.append(Picture(TEX + name + ".png", 160, 60, button(160, 60, rgb + (255,))))
    common = "res/common/texture/"
    out += [
        Picture(common + "button/btn_fight_1.png", 110, 56, button(110, 56, (50, 60, 80, 230))),
        Picture(common + "button/btn_fight_lock.png", 110, 56, button(110, 56, (200, 140, 40, 240))),
        Picture(common + "Button_Big_Open.png", 40, 24, button(40, 24, (90, 200, 90, 255))),
        Picture(common + "Button_Big_Close.png", 40, 24, button(40, 24, (110, 110, 110, 255))),
        Picture(common + "progress_viplv.png", 110, 12, bar(110, 12, (255, 210, 100), (220, 130, 20))),
    ]
    # The world boss's portrait: its plate, six bar colours, the trailing bar and the energy bar.
    boss = [((250, 90, 80), (170, 25, 25)), ((250, 170, 80), (190, 95, 25)), ((250, 230, 100), (190, 160, 30)),
            ((130, 225, 110), (45, 140, 50)), ((120, 180, 255), (40, 95, 200)), ((200, 130, 250), (120, 50, 180))]
    for n, (top, bottom) in enumerate(boss, 1):
        out.append(Picture(BOSS + "blood_%d.png" % n, 300, 14, bar(300, 14, top, bottom)))
    out += [
        Picture(BOSS + "blood_cache.png", 300, 14, bar(300, 14, (255, 250, 225), (230, 215, 170))),
        Picture(BOSS + "boss_energy.png", 300, 6, bar(300, 6, (150, 205, 255), (60, 120, 230))),
        Picture(BOSS + "blood_bg.png", 420, 80, plate(420, 80, (25, 20, 30, 230), (120, 90, 60, 255), 10).svg()),
    ]
    # The skill ranges: the player's own in blue at their drawn sizes, the
    # foes' warnings in red at 40 (stretched to the area), with the fill.
    blue, blue_edge = (70, 150, 255, 70), (120, 200, 255, 210)
    out += [
        Picture(RANG + "Rang_circle_blue.png", 200, 200, area(200, 200, "circle", blue, blue_edge, 5)),
        Picture(RANG + "Rang_halfcircle_blue.png", 200, 200, area(200, 200, "half", blue, blue_edge, 5)),
        Picture(RANG + "Rang_rect_blue.png", 200, 100, area(200, 100, "rect", blue, blue_edge, 5)),
        Picture(RANG + "Rang_target_blue.png", 64, 64, target_mark()),
        Picture(TEX + "skillr/Rang_circle.png", 128, 128, tower_range()),
        Picture(RANG + "Rang_whole_blue.png", 32, 32, area(32, 32, "whole", (70, 150, 255, 40), None, 0)),
    ]
    for shape, kind in (("circle", "circle"), ("halfcircle", "half"), ("rectcircle", "rect")):
        out.append(Picture(RANG + "Rang_%s_red.png" % shape, 40, 40,
                           area(40, 40, kind, (220, 40, 40, 90), (255, 90, 70, 200), 2)))
        out.append(Picture(RANG + "Rang_%s_red_action.png" % shape, 40, 40,
                           area(40, 40, kind, (240, 60, 40, 150), (255, 140, 100, 220), 1.5)))
    for colour in (10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50):
        out.append(Picture("res/common/texture/color/actor/%d.png" % colour, 110, 110, quality_frame(colour)))
    return out
