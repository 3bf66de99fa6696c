"""Small marks and badges the screens put beside or over their rows (the
friend and stranger heads, reminders, ticks, level and experience badges,
the shard kinds' corner marks, the skill kinds), glows and stamps, and
the ornamental title plates. No mark draws a letter: where a screen
shows words, it writes them over the plate with the text table."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

T = "res/common/texture/"
D = T + "decorate/"


def _shadow(w, h):
    defs = c.radial("s", [(0, "#000000", 0.55), (1, "#000000", 0)])
    return c.document(w, h, c.ellipse(w / 2, h / 2, w / 2, h / 2, "url(#s)"), defs)


def _burst(size, colour):
    """Rays of light behind a hero or a team that has just risen."""
    s = float(size)
    defs = c.radial("g", [(0, "#ffffff", 0.9), (0.3, colour, 0.6), (1, colour, 0)])
    rays = c.shape(c.path(c.star_points(s / 2, s / 2, s / 2, s * 0.12, n=12)), "url(#g)", "none", 0)
    return c.document(size, size, rays + c.circle(s / 2, s / 2, s * 0.3, "url(#g)"), defs)


def _stamp(size):
    """The signed-in stamp: a red ring, a tick, slightly turned."""
    s = float(size)
    body = c.circle(s / 2, s / 2, s * 0.42, "#ffffff", "#c82828", s * 0.07, ' fill-opacity="0.15"')
    body += c.circle(s / 2, s / 2, s * 0.32, "none", "#c82828", s * 0.025)
    body += k.glyph_of("tick", s / 2, s / 2, s * 0.2, "#c82828")
    return c.document(size, size, c.group(body, "rotate(-15 %s %s)" % (c.f(s / 2), c.f(s / 2))))


def _tag(w, h, colour, glyph):
    """A short pennant (the new hero's label, the VIP marks)."""
    defs = c.linear("t", [(0, c.shade(colour, 1.4)), (1, c.shade(colour, 0.65))])
    body = c.shape(c.path([(2, 2), (w - 2, 2), (w - 10, h / 2), (w - 2, h - 2), (2, h - 2)]), "url(#t)", c.GOLD, 1.5)
    body += k.glyph_of(glyph, h * 0.55, h / 2, h * 0.28)
    return c.document(w, h, body, defs)


def _skill_kind(size, active):
    """An active skill's mark is square, a passive one's round (the skill
    icons' own plates)."""
    s = float(size)
    if active:
        body = c.rounded(3, 3, s - 6, s - 6, 5, "#c05a1a", c.GOLD, 2) + k.glyph_of("burst", s / 2, s / 2, s * 0.28)
    else:
        body = c.circle(s / 2, s / 2, s * 0.42, "#2a6aa8", c.GOLD, 2) + k.glyph_of("shield", s / 2, s / 2, s * 0.22)
    return c.document(size, size, body)


def pictures():
    b = k.badge
    return [
        Picture("res/common/icons/monster/boss.png", 40, 40, b(40, "#a01818", "crown")),
        Picture(T + "bighero/shadow_1.png", 120, 36, _shadow(120, 36)),
        Picture(T + "chip_1.png", 30, 30, b(30, "#aa46dc", "person", shape="shield")),   # a hero's shard
        Picture(T + "chip_2.png", 30, 30, b(30, "#3c78e6", "gem", shape="shield")),      # an item's shard
        Picture(T + "chip_3.png", 30, 30, b(30, "#a0701e", "plus", shape="shield")),     # a chest
        Picture(T + "chip_4.png", 30, 30, b(30, "#3c8a5a", "scroll", shape="shield")),   # a recipe scroll
        Picture(D + "icon_friend.png", 36, 36, b(36, "#3c9a5a", "person")),
        Picture(D + "icon_stranger.png", 36, 36, b(36, "#5a5868", "stranger")),
        # What an empty bag and an empty mailbox show.
        Picture(D + "remind_1.png", 220, 160, _empty_state(220, 160, "chest")),
        Picture(D + "remind_2.png", 220, 160, _empty_state(220, 160, "letter")),
        # Over a sign-in day's cell (78 by 80).
        Picture(D + "sign_glow.png", 100, 100, k.glow(100, c.GOLD)),
        Picture(D + "sign_stamp.png", 70, 70, _stamp(70)),
        Picture(D + "skill_type_1.png", 40, 40, _skill_kind(40, True)),
        Picture(D + "skill_type_2.png", 40, 40, _skill_kind(40, False)),
        Picture(D + "star_upgradeEffect.png", 160, 160, _burst(160, "#ffd040")),
        Picture(D + "team_upgradeEffect.png", 160, 160, _burst(160, "#60c0ff")),
        Picture(D + "new_hero_label.png", 240, 56, k.title_plate(240, 56, c.GOLD, "#8a1a10")),
        Picture(D + "vip.png", 48, 28, _tag(48, 28, "#c08a10", "crown")),
        Picture("res/uitab/uiVip/textures/vip_esp.png", 48, 28, _tag(48, 28, "#8a3ac0", "crown")),
        Picture(D + "load_flower_bg.png", 56, 56, b(56, "#2a2436", "")),       # behind the busy spinner's flower
        Picture(T + "exp.png", 32, 32, b(32, "#3c9a3c", "arrow_up")),
        Picture(T + "lv.png", 32, 32, b(32, "#3c78e6", "star")),
        Picture(T + "lv_2.png", 32, 32, b(32, "#a0701e", "star")),
        Picture(T + "flower_1.png", 48, 24, _flourish(48, 24)),                 # the group buy's strip ornament
        Picture(T + "head/career_1.png", 40, 40, b(40, "#8a3a2a", "sword")),
        Picture(T + "sweepCar.png", 120, 120, b(120, "#c08a10", "crown")),    # the top-up panel shows it at a quarter
        Picture(T + "tick_green.png", 32, 32, b(32, "#2ca02c", "tick")),
        Picture("res/uitab/uiSweep/textures/hero_upgrade.png", 30, 30, b(30, "#2ca02c", "arrow_up")),
        Picture("res/uitab/uiShop/texture/disc.png", 50, 50, b(50, "#d03030", "percent")),
        Picture("res/uitab/uiMine/textures/barracks.png", 40, 40, b(40, "#5a6a3a", "tent")),
        Picture("res/uitab/uiMine/textures/keepMine.png", 40, 40, b(40, "#3a5a8a", "flag")),
        Picture("res/uitab/uiMine/textures/search.png", 60, 60, b(60, "#3a6a8a", "lens")),
        Picture("res/uitab/uiLogin/textures/del_img.png", 32, 32, b(32, "#a02828", "cross")),
        # Title plates: the screens write the words over them.
        Picture(D + "awaken_upgradeTitle.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#3a1450")),
        Picture(D + "evolve_upgradeTitle.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#143a50")),
        Picture(D + "star_upgradeTitle.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#503a10")),
        Picture(D + "team_upgradeTitle.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#10304a")),
        Picture(D + "vip_upgradeTitle.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#401050")),
        Picture(D + "top_up_Title.png", 360, 70, k.title_plate(360, 70, c.GOLD, "#4a1a10")),
        Picture(D + "word3.png", 300, 64, k.title_plate(300, 64, c.GOLD, "#10304a")),
        Picture(D + "word4.png", 300, 64, k.title_plate(300, 64, c.GOLD, "#3a1450")),
        Picture(D + "double.png", 110, 44, k.title_plate(110, 44, c.GOLD, "#8a1a10")),
    ]


def _empty_state(w, h, kind):
    """An empty list's picture: an open, empty chest or an empty envelope,
    grey on a faint oval."""
    defs = c.radial("o", [(0, "#ffffff", 0.18), (1, "#ffffff", 0)])
    body = c.ellipse(w / 2, h / 2, w / 2, h / 2, "url(#o)")
    cx, cy = w / 2, h / 2
    grey, dark, edge = "#9a94a6", "#5a5466", "#3a3444"
    if kind == "chest":
        body += c.shape(c.path([(cx - 48, cy - 6), (cx - 40, cy - 44), (cx + 40, cy - 44), (cx + 48, cy - 6)]), dark, edge, 2)
        body += c.rounded(cx - 50, cy - 8, 100, 56, 6, grey, edge, 2)
        body += c.rounded(cx - 50, cy + 8, 100, 8, 2, dark, edge, 1)
        body += c.rounded(cx - 8, cy + 2, 16, 20, 3, c.GOLD_DARK, edge, 1.5)
    else:
        body += c.rounded(cx - 56, cy - 36, 112, 76, 6, grey, edge, 2)
        body += c.shape(c.path([(cx - 56, cy - 34), (cx, cy + 8), (cx + 56, cy - 34)], close=False), "none", edge, 2)
        body += c.shape(c.path([(cx - 56, cy + 38), (cx - 14, cy - 2)], close=False), "none", dark, 1.5)
        body += c.shape(c.path([(cx + 56, cy + 38), (cx + 14, cy - 2)], close=False), "none", dark, 1.5)
    return c.document(w, h, body, defs)


def _flourish(w, h):
    """A small gold ornament: a bud and two curling leaves either side."""
    defs = c.linear("g", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)])
    cx, cy = w / 2, h / 2
    body = ""
    for side in (1, -1):
        body += c.shape("M%s %s Q%s %s %s %s Q%s %s %s %s Z" % (
            c.f(cx), c.f(cy), c.f(cx + side * w * 0.22), c.f(cy - h * 0.42), c.f(cx + side * w * 0.46), c.f(cy),
            c.f(cx + side * w * 0.22), c.f(cy + h * 0.18), c.f(cx), c.f(cy)), "url(#g)", c.GOLD_DARK, 0.8)
    body += c.circle(cx, cy, h * 0.22, "url(#g)", c.GOLD_DARK, 0.8)
    return c.document(w, h, body, defs)
