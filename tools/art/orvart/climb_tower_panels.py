"""The plates, area cards and coins the climb tower's panels and frame use:
the shared nine-slice backgrounds (bg_2, bg_3, bg_11, the special
instances' bg_1, title_1, the task list's grey plate), the main city's sky,
the fight button's crossed swords, the currencies' coins, the private
shop's tent and an area card's scene per kind."""
import math

from orvart import common as c
from orvart.picture import Picture

TEX = "res/uitab/uiClimbTower/textures/"
CT = "res/common/texture/"
TOWER_GOLD = c.PALE_GOLD


def _plate(w, h, fill, edge, r=12, inner=None, opacity=0.92):
    return c.plate_picture(w, h, r, c.shade(fill, 1.25), fill, edge, width=3, opacity=opacity, inner=inner)


def _swords(n=70):
    defs = c.radial("halo", [(0, "#ff7850", 0.4), (1, "#ff7850", 0)]) + c.linear("steel", [(0, "#f4f6fa"), (1, "#a4acbc")])
    defs += c.shadow_filter("drop", 0, 1.5, 1.2, 0.55)
    body = ""
    for s in (-1, 1):
        body += c.shape(c.path([(n / 2 - s * 24, 10), (n / 2 - s * 20, 8), (n / 2 + s * 22, 52), (n / 2 + s * 18, 56)]),
                        "url(#steel)", c.INK, 1)
        hx = n / 2 + s * 20
        body += c.rounded(hx - 8, 52, 16, 5, 1, c.GOLD, c.GOLD_DARK, 0.8) + c.circle(n / 2 + s * 24, 62, 4, c.WOOD, c.INK, 0.8)
    return c.document(n, n, c.circle(n / 2, n / 2, n / 2, "url(#halo)") + c.group(body, extra=' filter="url(#drop)"'), defs)


def _sun_coin(n=40):
    defs = c.radial("face", [(0, "#fff0a0"), (1, "#f0b430")], 0.4, 0.35, 0.7)
    rays = ""
    for i in range(12):
        a = math.radians(i * 30)
        rays += c.shape(c.path([(n / 2 + math.cos(a) * 19, n / 2 + math.sin(a) * 19),
                                (n / 2 + math.cos(a + 0.2) * 12, n / 2 + math.sin(a + 0.2) * 12),
                                (n / 2 + math.cos(a - 0.2) * 12, n / 2 + math.sin(a - 0.2) * 12)]), "#ffaa28", "#b46414", 0.6)
    return c.document(n, n, rays + c.circle(n / 2, n / 2, 12, "url(#face)", "#aa6414", 2) +
                      c.circle(n / 2 - 3, n / 2 - 3, 4, "#fff5c8", extra=' opacity="0.8"'), defs)


def _city_sky(w=1136, h=640):
    defs = c.linear("sky", [(0, "#2c4682"), (0.75, "#e6aa82")]) + c.radial("sun", [(0, "#fff0c8", 0.7), (1, "#fff0c8", 0)])
    body = c.rounded(0, 0, w, h, 0, "url(#sky)") + c.circle(820, 380, 160, "url(#sun)")
    body += c.shape(c.path([(0, h), (0, 470), (180, 420), (330, 460), (520, 400), (700, 450), (900, 410), (w, 450), (w, h)]),
                    "#463c60", "none", 0)
    body += c.shape(c.path([(0, h), (0, 540), (260, 510), (560, 540), (840, 500), (w, 530), (w, h)]), "#2e2842", "none", 0)
    return c.document(w, h, body, defs)


CARD_TINTS = {"normal_guard": (70, 90, 130), "lotsof_guard": (60, 110, 120), "rare_guard": (130, 110, 50),
              "adventure": (120, 60, 120), "boss": (140, 40, 40), "gateway": (90, 60, 150),
              "businessman": (110, 70, 40), "party": (140, 110, 40), "abandon": (60, 100, 60)}


def _card(kind, w=216, h=150):
    """An area card's scene: a tinted vault with the kind's emblem."""
    r, g, b = CARD_TINTS[kind]
    top = "#%02x%02x%02x" % (r + 40, g + 40, b + 40)
    defs = c.linear("vault", [(0, top), (1, "#%02x%02x%02x" % (r // 3, g // 3, b // 3))])
    defs += c.radial("light", [(0, "#fff0c8", 0.35), (1, "#fff0c8", 0)]) + c.radial("gate", [(0, "#c8aaff", 0.85), (1, "#c8aaff", 0)])
    defs += c.linear("steel", [(0, "#e6e6f0"), (1, "#9a9aae")]) + c.shadow_filter("drop", 0, 2, 2, 0.5)
    cx, cy = w / 2, h / 2 + 6
    art = ""
    if kind in ("normal_guard", "lotsof_guard", "rare_guard", "boss"):
        n = 3 if kind == "lotsof_guard" else 1
        k = {"rare_guard": 1.2, "boss": 1.5}.get(kind, 1.0)
        for i in range(n):
            x = cx + (i - (n - 1) / 2) * 46
            art += c.shape(c.path([(x - 16 * k, cy - 26 * k), (x + 16 * k, cy - 26 * k), (x + 16 * k, cy), (x, cy + 26 * k),
                                   (x - 16 * k, cy)]), "url(#steel)", c.INK, 1.5)
            art += c.rounded(x - 3, cy - 20 * k, 6, 34 * k, 1, "#782828")
        if kind == "boss":
            art += c.shape(c.path([(cx - 24, cy - 44), (cx - 18, cy - 60), (cx - 6, cy - 48), (cx, cy - 64), (cx + 6, cy - 48),
                                   (cx + 18, cy - 60), (cx + 24, cy - 44)]), TOWER_GOLD, c.GOLD_DARK, 1.5)
    elif kind == "adventure":
        for i, col in enumerate(("#dc78dc", "#c8c8f0", "#f0c878")):
            x = cx + (i - 1) * 40
            art += c.rounded(x - 14, cy - 8, 28, 38, 8, col, c.INK, 1.2) + c.circle(x, cy - 20, 11, col, c.INK, 1.2)
    elif kind == "gateway":
        art += c.circle(cx, cy, 38, "url(#gate)") + c.circle(cx, cy, 40, "none", "#be96ff", 8)
    elif kind == "businessman":
        art += c.shape(c.path([(cx - 50, cy + 34), (cx, cy - 40), (cx + 50, cy + 34)]), "#c88c3c", c.INK, 1.5)
        art += c.shape(c.path([(cx - 12, cy + 34), (cx, cy + 4), (cx + 12, cy + 34)]), "#3c2814", "none", 0)
    elif kind == "party":
        for x in (cx - 30, cx + 30):
            art += c.rounded(x - 14, cy - 18, 28, 44, 4, "#e6b43c", c.INK, 1.2) + c.rounded(x - 14, cy - 26, 28, 12, 6, "#fafaf0", c.INK, 1.2)
    else:
        art += c.shape(c.path([(cx - 40, cy + 30), (cx, cy - 30), (cx + 40, cy + 30)]), "#786446", c.INK, 1.5)
        art += c.shape(c.path([(cx - 16, cy + 30), (cx - 4, cy + 10), (cx + 4, cy + 30)]), "#ff9632", "none", 0)
    body = c.rounded(0, 0, w, h, 8, "url(#vault)") + c.circle(w / 2, h / 2, 70, "url(#light)")
    body += c.group(art, extra=' filter="url(#drop)"') + c.rounded(1, 1, w - 2, h - 2, 7, "none", "#e6c882", 2.4)
    return c.document(w, h, body, defs)


def _coin(colour, mark, n=40):
    defs = c.radial("face", [(0, c.shade(colour, 1.35)), (1, colour)], 0.4, 0.35, 0.7)
    body = c.circle(n / 2, n / 2, n / 2 - 2, c.shade(colour, 0.5), c.INK, 1) + c.circle(n / 2, n / 2, n / 2 - 5, "url(#face)")
    body += c.circle(n / 2, n / 2, n / 2 - 5, "none", "#ffffff", 1, ' opacity="0.3"')
    return c.document(n, n, body + mark, defs)


def _tent():
    defs = c.radial("halo", [(0, "#ffd278", 0.5), (1, "#ffd278", 0)]) + c.linear("cloth", [(0, "#d25a4a"), (1, "#8a3028")])
    body = c.circle(50, 54, 48, "url(#halo)")
    body += c.shape(c.path([(10, 86), (50, 14), (90, 86)]), "url(#cloth)", c.INK, 2)
    body += c.shape(c.path([(30, 86), (50, 50), (70, 86)]), "#f0c86e", c.INK, 1.5)
    return c.document(100, 100, body + c.circle(50, 14, 3, TOWER_GOLD, c.GOLD_DARK, 1), defs)


def pictures():
    n = 40
    out = [
        Picture(CT + "background/bg_2.png", 386, 386, _plate(386, 386, "#1e1c2c", "#b0925c", 16, "#6e5c3c")),
        Picture(CT + "background/bg_3.png", 128, 95, _plate(128, 95, "#5a321e", "#cea860", 12)),
        Picture(CT + "background/bg_11.png", 815, 565, _plate(815, 565, "#181622", "#967c50", 20, "#5a4c34", 0.8)),
        Picture(CT + "background/bg_maincity.png", 1136, 640, _city_sky()),
        Picture("res/uitab/uiSpeIns/textures/bg_1.png", 200, 120, _plate(200, 120, "#242032", "#826e50", 10)),
        Picture(CT + "title_1.png", 200, 145, _plate(200, 145, "#28221c", "#a08250", 14)),
        Picture("res/uitab/uiTask/textures/gray_bg.png", 795, 90, _plate(795, 90, "#46464e", "#646470", 10, None, 0.8)),
        Picture(CT + "button/fihght_front.png", 70, 70, _swords()),
        Picture(CT + "SunMoney.png", 40, 40, _sun_coin()),
        Picture(CT + "EXP.png", n, n, _coin("#78c85a", c.shape(c.path([(n / 2, 9), (n - 11, n / 2), (n / 2, n - 9), (11, n / 2)]),
                                                             "#e6ffc8", "#3c6e28", 1))),
        Picture(CT + "heroclip_coin.png", n, n, _coin("#b478dc", c.shape(c.path([(13, 12), (n - 12, 16), (n - 16, n - 12), (12, n - 16)]),
                                                                        "#fadcff", "#5a2878", 1))),
        Picture(CT + "sky.png", n, n, _coin("#6eaaf0", c.circle(n / 2, n / 2 + 2, 8, "#f0faff", "#2a5a96", 1))),
        Picture(CT + "Button_Small_Open_1.png", 70, 70, _coin("#c8a050", "", 70)),
        Picture(TEX + "privateShopIcon.png", 100, 100, _tent()),
        Picture(TEX + "timeBg.png", 90, 30, _plate(90, 30, "#14141e", "#967c50", 8, None, 0.86)),
    ]
    out += [Picture(TEX + "secret_%s.png" % k, 216, 150, _card(k)) for k in CARD_TINTS]
    return out
