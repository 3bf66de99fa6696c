"""The discount shop: its night hall, the title, bottom and time plates,
the four sale cards (one tint per sale kind), the discount ribbon, the
page arrow and the sale tabs."""
from orvart import common as c
from orvart.picture import Picture

SHOP = "res/uitab/uiShop/texture/"
BUTTON = "res/common/texture/button/"
DISCOUNT_GOLD, DISCOUNT_GOLD_DARK = c.PALE_GOLD, "#966e28"
NIGHT = "#181e3a"
# The shop's layout fills the screen with the hall and spans it with the
# bottom plate; the hall is drawn in 284 by 160 and scaled as a vector.
HALL = (1136, 640)
BOTTOM = (1136, 60)


def _hall(w=284, h=160, px=HALL):
    defs = (c.linear("sky", [(0, "#283460"), (1, NIGHT)]) + c.radial("glow", [(0, "#7896ff", 0.3), (1, "#7896ff", 0)], 0.5, 0.45, 0.45))
    body = c.rounded(0, 0, w, h, 1, "url(#sky)") + c.rounded(0, 0, w, h, 1, "url(#glow)")
    for i in range(7):
        x = 20 + i * 41
        body += c.rounded(x, 18, 8, h - 36, 2, "#ffffff", extra=' opacity="0.04"')
    body += c.rounded(0, h - 18, w, 18, 1, "#101224") + c.rounded(0, h - 18, w, 1.5, 0, DISCOUNT_GOLD_DARK, extra=' opacity="0.7"')
    return c.document(w, h, body, defs, px)


def _card(tint, w=260, h=196):
    """A sale card, framed, with a lit shelf for the goods."""
    defs, body = c.framed(w, h, 14, c.shade(tint, 1.3), c.shade(tint, 0.8), DISCOUNT_GOLD_DARK, 1.0, 4, 0.14)
    defs += c.radial("light", [(0, "#fff0c8", 0.35), (1, "#fff0c8", 0)]) + c.linear("gold", [(0, c.GOLD_LIGHT), (1, DISCOUNT_GOLD)])
    body += c.ellipse(w / 2, 72, 70, 70, "url(#light)")
    body += c.rounded(20, 114, w - 40, 5, 2, "url(#gold)", extra=' opacity="0.45"')
    body += c.rounded(6, 6, w - 12, h - 12, 10, "none", DISCOUNT_GOLD, 1, ' stroke-opacity="0.45"')
    return c.document(w, h, body, defs)


def _ribbon(w=70, h=44):
    defs = c.linear("red", [(0, "#f05068"), (1, "#a8142e")]) + c.shadow_filter("drop", 1, 1, 1, 0.4)
    body = c.shape(c.path([(1, 1), (w - 1, 1), (w - 12, h / 2), (w - 1, h - 1), (1, h - 1)]), "url(#red)", "#6e0a1e", 1.6)
    body += c.shape(c.path([(4, 4), (w - 8, 4), (w - 12, h * 0.3), (4, h * 0.3)]), "#ffffff", "none", 0, ' opacity="0.2"')
    body += c.shape("M4 %s H%s" % (c.f(h - 5), c.f(w - 9)), "none", DISCOUNT_GOLD, 1, ' stroke-opacity="0.7"')
    return c.document(w, h, body, defs)


def _arrow(w=60, h=80):
    defs = c.linear("gold", [(0, c.GOLD_LIGHT), (0.5, DISCOUNT_GOLD), (1, "#b07a24")]) + c.shadow_filter("drop", 0, 2, 1.5, 0.5)
    body = c.shape(c.path([(9, 5), (55, 40), (9, 75), (21, 40)]), "url(#gold)", "#5a3a10", 2, ' filter="url(#drop)"')
    body += c.shape(c.path([(14, 12), (46, 38), (22, 38)]), "#ffffff", "none", 0, ' opacity="0.35"')
    return c.document(w, h, body, defs)


def _tab(selected, w=110, h=63):
    if selected:
        defs, body = c.framed(w, h, 14, "#5a6ec8", NIGHT, DISCOUNT_GOLD, 1.0, 3, 0.22)
        defs += c.radial("glow", [(0, "#c8dcff", 0.3), (1, "#c8dcff", 0)])
        body += c.rounded(0, 0, w, h, 14, "url(#glow)")
        return c.document(w, h, body, defs)
    return c.framed_picture(w, h, 14, "#323860", NIGHT, DISCOUNT_GOLD_DARK, 1.0, 3, 0.1)


def pictures():
    out = [
        Picture(SHOP + "shop_bg.png", *HALL, _hall()),
        Picture(SHOP + "top_bg.png", 200, 70, c.framed_picture(200, 70, 18, "#462250", "#2a1232", DISCOUNT_GOLD, 0.92, 2.5, 0.18)),
        Picture(SHOP + "bot_bg.png", *BOTTOM, c.framed_picture(*BOTTOM, 8, "#101224", "#0a0c18", DISCOUNT_GOLD_DARK, 0.86)),
        Picture(SHOP + "time_bg.png", 120, 34, c.framed_picture(120, 34, 10, "#101224", "#0a0c18", DISCOUNT_GOLD_DARK, 0.82)),
        Picture(SHOP + "disc_2.png", 70, 44, _ribbon()),
        Picture(BUTTON + "next_2.png", 60, 80, _arrow()),
        Picture(BUTTON + "chex_box_1.png", 110, 63, _tab(False)),
        Picture(BUTTON + "chex_box_2.png", 110, 63, _tab(True)),
    ]
    for n, tint in ((1, "#963c28"), (2, "#285a96"), (3, "#3c7846"), (4, "#6e328c")):
        out.append(Picture(SHOP + "disItemBg_%d.png" % n, 260, 196, _card(tint)))
    return out
