"""Kit pictures the screens name by a number they compute: the resource
icons' framed forms (ResIconPictures' second column, 40 px), the third
career's badge and its ground (useGoods, career_<n>), the gem and power
word the cache preloads, the check box, the equipment chart's rings
(Chart, circle_<type>), the switch's tracks and thumb (switchsCreate
Controller), the empty equipment shapes by kind 1 to 3 (OneKeyPreview)
and the battle-ready plates bg_2 to bg_5 (bgNumberOf clamps to 1..5)."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

T = "res/common/texture/"
SPEINS = "res/uitab/uiSpeIns/textures/"
SWITCH = "res/uitab/uiHeadAttr/textures/"
# resource icon -> (colour, sign), each a coin in a gilt ring.
COINS = {"ladder_coin_2": ("#4a7ad0", "crown"), "zhanhun_2": ("#a03ad0", "burst"),
         "EXP_2": ("#3aa04a", "arrow_up"), "SunMoney_2": ("#e0a020", "flower"), "TqMedal_2": ("#c06a20", "crown"),
         "heroclip_coin_2": ("#a03ad0", "person"), "wushuang_2": ("#b02a2a", "sword"), "sky_2": ("#2a7ab0", "wing"),
         "energy": ("#e0c020", "burst")}
BG_COLOURS = {2: ("#1e3a1e", "#7ad27a"), 3: ("#162646", "#6eaafa"), 4: ("#2a1a48", "#be82ff"), 5: ("#463414", "#f0c85a")}


def coin(colour, sign):
    return k.badge(40, colour, sign)


def career_badge():
    s = 30
    defs = c.linear("b", [(0, "#c8a0ff"), (1, "#5a2a9a")])
    body = c.circle(15, 15, 13, "url(#b)", c.INK, 1.2)
    body += c.circle(15, 13, 5, "#ffffff", c.INK, 0.8) + c.rounded(14, 17, 2, 9, 1, c.WOOD)  # a staff's orb
    return c.document(s, s, body, defs)


def career_ground():
    s = 46
    defs = c.radial("g", [(0, "#3a2a50"), (1, "#140c20")])
    return c.document(s, s, c.circle(23, 23, 21, "url(#g)", c.GOLD_DARK, 2) +
                      c.circle(23, 23, 17.5, "none", c.GOLD, 1, ' opacity="0.6"'), defs)


def check_box():
    s = 40
    defs, body = c.framed(s, s, 6, "#2a2030", "#140c18", c.GOLD_DARK, rim_width=3)
    return c.document(s, s, body, defs)


def ring(colour):
    s = 16
    return c.document(s, s, c.circle(8, 8, 6, colour, c.GOLD_LIGHT, 1.6))


def switch_track(on):
    w, h = 80, 34
    top, bottom = ("#6ae07a", "#208a34") if on else ("#8a8a92", "#3a3a42")
    defs, body = c.pill(w, h, top, bottom, 1.0, "t")
    body += c.shape(c.rounded_d(0.75, 0.75, w - 1.5, h - 1.5, h / 2 - 0.75), "none", c.INK, 1.5)
    return c.document(w, h, body, defs)


def switch_thumb():
    s = 34
    defs = c.radial("t", [(0, "#ffffff"), (1, "#c8ccd4")], 0.4, 0.35, 0.7)
    return c.document(s, s, c.circle(17, 17, 14.5, "url(#t)", c.STEEL_DARK, 1.5), defs)


def equip_shape(kind):
    s = 80
    ghost = "#ffffff"
    # The equipment table's sub kinds: 1 a ring, 2 a weapon, 3 armour.
    if kind == 2:      # a weapon
        body = c.shape(c.path([(36, 60), (36, 18), (40, 10), (44, 18), (44, 60)]), ghost, "none", 0)
        body += c.rounded(28, 58, 24, 5, 2, ghost) + c.rounded(37, 63, 6, 10, 2, ghost)
    elif kind == 3:    # armour
        body = c.shape(c.path([(24, 18), (34, 14), (40, 20), (46, 14), (56, 18), (62, 34), (54, 36), (54, 66),
                               (26, 66), (26, 36), (18, 34)]), ghost, "none", 0)
    else:              # a ring
        body = c.circle(40, 42, 16, "none", ghost, 5) + c.shape(c.path([(40, 16), (46, 26), (34, 26)]), ghost, "none", 0)
    return c.document(s, s, c.group(body, extra=' opacity="0.28"'))


def ready_plate(dark, light):
    s_w, s_h = 200, 120
    defs = c.linear("f", [(0, c.shade(dark, 1.35)), (1, c.shade(dark, 0.7))])
    body = c.rounded(0, 0, s_w, s_h, 14, "url(#f)", extra=' fill-opacity="0.92"')
    body += c.rounded(4, 4, s_w - 8, s_h - 8, 11, "none", light, 3)
    body += c.rounded(2.5, 2.5, s_w - 5, s_h - 5, 12.5, "none", c.shade(light, 1.4), 0.8, ' opacity="0.6"')
    return c.document(s_w, s_h, body, defs)


def pictures():
    out = [Picture(T + n + ".png", 40, 40, coin(*look)) for n, look in sorted(COINS.items())]
    out += [Picture(T + "career_3.png", 30, 30, career_badge()),
            Picture(T + "career_3_bg.png", 46, 46, career_ground()),
            Picture(T + "gem.png", 40, 40, k.badge(40, "#c03a8a", "gem")),
            Picture(T + "decorate/power_word.png", 60, 30, k.ribbon(60, 30)),
            Picture(T + "Button_Small_Close_!.png", 40, 40, check_box()),
            Picture(T + "decorate/circle_1.png", 16, 16, ring(c.GOLD)),
            Picture(T + "decorate/circle_2.png", 16, 16, ring("#6eaafa")),
            Picture(SWITCH + "switch-on.png", 80, 34, switch_track(True)),
            Picture(SWITCH + "switch-off.png", 80, 34, switch_track(False)),
            Picture(SWITCH + "switch-thumb.png", 34, 34, switch_thumb())]
    out += [Picture(T + "decorate/equip_shape_%d.png" % n, 80, 80, equip_shape(n)) for n in (1, 2, 3)]
    out += [Picture(SPEINS + "bg_%d.png" % n, 200, 120, ready_plate(*BG_COLOURS[n])) for n in sorted(BG_COLOURS)]
    return out
