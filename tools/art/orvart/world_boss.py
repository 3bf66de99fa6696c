"""The world boss: the sealed altar under a violet sky behind the screen
(drawn at half size and shown doubled), the horned titan bound in its rune
ring, the title plate, the side panel, the damage ranking's panel (the
player's own place above a rule, the list below) and the automatic-fight
box with and without its tick. The hit-point bars belong to the battle
screen."""
import math

from orvart import common as c
from orvart.picture import Picture

WB = "res/uitab/uiWorldBoss/textures/"
RUNE = "#966eff"
EMBER = "#ff9646"
HIDE = "#462c3c"
HIDE_DARK = "#261624"
HORN = "#d6c4a0"
BOSS_GOLD = "#ecbe5a"


def _background(w, h):
    defs = c.linear("sky", [(0, "#1a0c2c"), (0.7, "#4a1e42"), (1, "#4a1e42")])
    defs += c.linear("floor", [(0, "#3a3242"), (1, "#1e1a26")])
    defs += c.radial("moon", [(0, "#c8aaff", 0.5), (1, "#c8aaff", 0)])
    defs += c.radial("fire", [(0, EMBER, 0.9), (1, EMBER, 0)])
    defs += c.linear("far", [(0, "#3a2048"), (1, "#22122e")])
    body = c.rounded(0, 0, w, h, 0, "url(#sky)")
    body += c.circle(430, 70, 60, "url(#moon)") + c.circle(430, 70, 26, "#e2d6fa")
    body += c.circle(422, 64, 6, "#cabcea", extra=' opacity="0.7"') + c.circle(440, 80, 4, "#cabcea", extra=' opacity="0.7"')
    peaks = [(0, 210), (60, 150), (110, 190), (180, 120), (250, 185), (320, 140), (390, 196), (460, 150),
             (520, 180), (568, 160), (568, 240), (0, 240)]
    body += c.shape(c.path(peaks), "url(#far)", "#5a3468", 1)
    body += c.rounded(0, 236, w, h - 236, 0, "url(#floor)")
    body += c.shape("M0 236 L%d 236" % w, "none", "#6a5a7a", 1.5)
    for i in range(9):
        x = 20 + i * 66
        body += c.rounded(x, 250 + (i % 2) * 22, 52, 12, 3, "#50465c", "#2a2432", 1)
    # The seal circle on the floor, under the boss, seen at a slant.
    body += c.ellipse(200, 268, 130, 36.4, "none", RUNE, 3, ' filter="url(#glow)"')
    body += c.ellipse(200, 268, 104, 29.1, "none", "#785adc", 2, ' opacity="0.8"')
    for k in range(12):
        a = math.radians(k * 30)
        body += c.circle(200 + 117 * math.cos(a), 268 + 117 * math.sin(a) * 0.28, 3, "#bea0ff")
    for x in (40, 360):
        body += c.rounded(x - 8, 210, 16, 40, 2, "#1e1a26", "#4a4056", 1)
        body += c.circle(x, 200, 22, "url(#fire)")
        body += c.shape("M%d 208 Q%d 196 %d 186 Q%d 196 %d 208 Z" % (x - 7, x - 6, x, x + 6, x + 7), "#ffce78", "#ff8a3a", 1)
    defs += c.glow_filter("glow", 2)
    return c.document(w, h, body, defs)


def _boss(w, h):
    defs = c.radial("aura", [(0, "#8c5aff", 0.35), (1, "#8c5aff", 0)])
    defs += c.linear("hide", [(0, "#5e3c52"), (1, HIDE_DARK)])
    defs += c.linear("horn", [(0, "#f4ead4"), (1, "#a8906a")])
    defs += c.radial("eye", [(0, "#fff0a0"), (0.4, EMBER, 0.9), (1, EMBER, 0)])
    defs += c.linear("iron", [(0, "#b4b4c8"), (1, "#6a6a80")])
    defs += c.shadow_filter("drop", 0, 3, 3, 0.5)
    body = c.ellipse(180, 200, 180, 180, "url(#aura)")
    fig = c.shape(c.path([(120, 380), (140, 250), (180, 240), (220, 250), (240, 380), (200, 380), (180, 300),
                          (160, 380)]), HIDE_DARK, c.INK, 2)
    fig += c.shape(c.path([(90, 250), (110, 150), (180, 120), (250, 150), (270, 250), (220, 270), (140, 270)]),
                   "url(#hide)", c.INK, 2)
    for side in (-1, 1):
        sx = 180 + side * 86
        fig += c.shape(c.path([(sx, 160), (sx + side * 50, 220), (sx + side * 40, 290), (sx + side * 14, 286),
                               (sx + side * 18, 226), (sx - side * 8, 190)]), "url(#hide)", c.INK, 2)
        cx = sx + side * 28
        fig += c.rounded(cx - 16, 262, 32, 14, 4, "url(#iron)", c.INK, 1.5)
        for k in range(3):
            fig += c.ellipse(cx + side * (12 + k * 14), 300 + k * 16, 6, 6, "none", "#8282a0", 3)
    fig += c.circle(180, 110, 44, "url(#hide)", c.INK, 2)
    for side in (-1, 1):
        fig += c.shape(c.path([(180 + side * 30, 84), (180 + side * 84, 30), (180 + side * 70, 8),
                               (180 + side * 100, 40), (180 + side * 42, 100)]), "url(#horn)", c.INK, 1.5)
        fig += c.circle(180 + side * 16, 108, 14, "url(#eye)")
        fig += c.shape(c.path([(180 + side * 6, 104), (180 + side * 26, 100), (180 + side * 22, 112)]), "#ffeca0", "none", 0)
    fig += c.circle(180, 195, 22, "none", RUNE, 3, ' filter="url(#glow)"')
    fig += c.shape(c.path([(180, 178), (190, 195), (180, 212), (170, 195)]), "#c8b4ff", "#6a4ac8", 1)
    defs += c.glow_filter("glow", 2.5)
    body += c.group(fig, extra=' filter="url(#drop)"')
    return c.document(w, h, body, defs)


def _title(w, h):
    defs, body = c.plate(w, h, 12, "#3a1e48", "#221030", BOSS_GOLD, width=2, inner="#8a6a3a")
    for x in (14, w - 14):
        body += c.emblem("diamond", x, h / 2, 6, BOSS_GOLD, c.GOLD_DARK, 1)
    return c.document(w, h, body, defs)


def _panel(w, h):
    defs, body = c.plate(w, h, 10, "#1e1830", "#120e1e", "#8264c8", width=2, opacity=0.86)
    defs += c.linear("rule", [(0, "#8264c8", 0), (0.5, "#8264c8", 0.8), (1, "#8264c8", 0)], 0, 0, 1, 0)
    body += c.rounded(20, 140, w - 40, 3, 1.5, "url(#rule)")
    return c.document(w, h, body, defs)


def _rank_panel(w, h, rule_y):
    defs, body = c.plate(w, h, 12, "#1e1830", "#120e1e", "#8264c8", width=2, opacity=0.9)
    defs += c.linear("rule", [(0, "#8264c8", 0), (0.5, "#8264c8", 0.8), (1, "#8264c8", 0)], 0, 0, 1, 0)
    defs += c.linear("well", [(0, "#0c0a14", 0.55), (1, "#0c0a14", 0.3)])
    # The player's own place stands in a band of its own above the rule.
    body += c.rounded(28, 64, w - 56, rule_y - 76, 8, "#2c2244", "#5a4690", 1)
    body += c.rounded(20, rule_y, w - 40, 3, 1.5, "url(#rule)")
    # The list sits in a darker well.
    body += c.rounded(40, rule_y + 10, w - 80, h - rule_y - 20, 8, "url(#well)")
    for x in (18, w - 18):
        body += c.emblem("diamond", x, rule_y + 1.5, 6, BOSS_GOLD, c.GOLD_DARK, 1)
    return c.document(w, h, body, defs)


def _check(s, on):
    defs = c.linear("box", [(0, "#2c2240"), (1, "#140e20")]) + c.linear("tick", [(0, c.GOLD_LIGHT), (1, BOSS_GOLD)])
    body = c.rounded(2, 2, s - 4, s - 4, 6, "#8264c8") + c.rounded(5, 5, s - 10, s - 10, 4, "url(#box)")
    if on:
        body += c.shape(c.path([(8, 18), (13, 14), (17, 20), (27, 8), (31, 12), (17, 28)]), "url(#tick)", c.GOLD_DARK, 1)
    return c.document(s, s, body, defs)


def pictures():
    return [
        Picture(WB + "wb_bg.png", 568, 320, _background(568, 320)),
        Picture(WB + "wb_boss.png", 360, 380, _boss(360, 380)),
        Picture(WB + "wb_title.png", 320, 64, _title(320, 64)),
        Picture(WB + "wb_panel.png", 380, 540, _panel(380, 540)),
        Picture(WB + "wb_rank_panel.png", 820, 560, _rank_panel(820, 560, 148)),
        Picture(WB + "wb_check.png", 36, 36, _check(36, False)),
        Picture(WB + "wb_check_on.png", 36, 36, _check(36, True)),
    ]
