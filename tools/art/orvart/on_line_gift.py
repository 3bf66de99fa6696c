"""The online gift: the faces of its reward bars (a dark band fading out
to the right, so a stretched face stays soft), the page arrows, the plates,
the gift box, purse and money tree of the three gift kinds, and the rule
under the title."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/common/texture/"
GIFT_GOLD, GIFT_GOLD_DARK = "#ecbe54", "#96681e"


def _bar_face(w, h=70):
    fade = [(0, "#ffffff", 1), (1, "#ffffff", 0.45)]
    defs = (c.linear("fade", fade, 0, 0, 1, 0) + c.linear("band", [(0, "#1e2438"), (1, "#10131e")]) +
            c.linear("line", [(0, "#dcb464"), (1, "#8a6a34")], 0, 0, 1, 0) +
            '<mask id="soft"><rect width="%d" height="%d" fill="url(#fade)"/></mask>\n' % (w, h))
    body = c.rounded(0, 0, w, h, 10, "url(#band)", extra=' fill-opacity="0.86"')
    body += c.rounded(0, 1, w, 2, 1, "url(#line)", extra=' opacity="0.8"') + c.rounded(0, h - 3, w, 2, 1, "url(#line)",
                                                                                       extra=' opacity="0.8"')
    return c.document(w, h, c.group(body, extra=' mask="url(#soft)"'), defs)


def _arrow(left, w=28, h=40):
    defs = c.linear("gold", [(0, "#ffe278"), (1, "#c88c28")])
    body = c.rounded(1, 1, w - 2, h - 2, 8, "url(#gold)", "#6a3a08", 1.4)
    body += c.rounded(3, 2.5, w - 6, h * 0.35, 6, "#ffffff", extra=' opacity="0.3"')
    pts = [(18, 10), (18, 30), (8.5, 20)] if left else [(10, 10), (10, 30), (19.5, 20)]
    body += c.shape(c.path(pts), "#5a3208", "none", 0)
    return c.document(w, h, body, defs)


def _gift_box(ribbon, size=56):
    defs = (c.linear("box", [(0, "#e64a3c"), (1, "#a01e1e")]) + c.linear("lid", [(0, "#ff7a64"), (1, "#d23c32")]) +
            c.shadow_filter("drop", 0, 1.2, 1.2, 0.45))
    body = c.circle(21, 12, 6, ribbon, "#8a5a10", 1) + c.circle(35, 12, 6, ribbon, "#8a5a10", 1)
    body += c.rounded(8, 22, 40, 28, 4, "url(#box)", c.INK, 1.2)
    body += c.rounded(5, 15, 46, 9, 3, "url(#lid)", c.INK, 1.2)
    body += c.rounded(25, 15, 6, 35, 1, ribbon, "#8a5a10", 0.8)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _purse(size=56):
    defs = (c.radial("bag", [(0, "#dca864"), (1, "#82501e")], 0.4, 0.4, 0.7) +
            c.linear("coin", [(0, c.GOLD_LIGHT), (1, "#c88c1e")]) + c.shadow_filter("drop", 0, 1.2, 1.2, 0.45))
    body = c.circle(28, 34, 18, "url(#bag)", c.INK, 1.2)
    body += c.shape(c.path([(20, 18), (36, 18), (31, 24), (25, 24)]), "#6e3c14", c.INK, 1)
    body += c.shape("M22 24 Q28 28 34 24", "none", "#c89650", 1.5)
    for x, y in ((16, 46), (28, 50), (40, 46)):
        body += c.circle(x, y, 6, "url(#coin)", "#7a4c10", 1)
        body += c.circle(x, y, 3, "none", "#b07a1e", 0.8)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _tree(size=56):
    defs = (c.radial("leaves", [(0, "#8cdc64"), (1, "#287832")], 0.4, 0.35, 0.7) +
            c.linear("coin", [(0, c.GOLD_LIGHT), (1, "#c88c1e")]) + c.shadow_filter("drop", 0, 1.2, 1.2, 0.45))
    body = c.shape(c.path([(25, 52), (26, 30), (30, 30), (31, 52)]), "#784c24", c.INK, 1)
    body += c.circle(28, 22, 17, "url(#leaves)", "#1e4a1e", 1.2)
    for x, y in ((20, 18), (34, 14), (30, 28)):
        body += c.circle(x, y, 4, "url(#coin)", "#7a4c10", 0.8)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _line(w=420, h=4):
    defs = c.linear("line", [(0, "#c8aa6e", 0), (0.5, "#c8aa6e", 1), (1, "#c8aa6e", 0)], 0, 0, 1, 0)
    return c.document(w, h, c.rounded(0, 1, w, 2, 1, "url(#line)"), defs)


def pictures():
    return [
        Picture(TEX + "background/bg_53.png", 255, 70, _bar_face(255)),
        Picture(TEX + "background/bg_52.png", 50, 70, _bar_face(50)),
        Picture(TEX + "up_yellow_3.png", 28, 40, _arrow(True)),
        Picture(TEX + "up_yellow_2.png", 28, 40, _arrow(False)),
        Picture(TEX + "background/bg_24.png", 260, 44, c.framed_picture(260, 44, 10, "#141826", "#0e1018", "#aa8c50", 0.82)),
        Picture(TEX + "online2.png", 56, 56, _gift_box("#ffdc5a")),
        Picture(TEX + "online.png", 56, 56, _purse()),
        Picture(TEX + "mtree_icon.png", 56, 56, _tree()),
        Picture("res/uitab/uiOnlineGift/textures/line.png", 420, 4, _line()),
        Picture("res/uitab/uiOnlineGift/textures/title.png", 240, 48,
                c.framed_picture(240, 48, 12, "#2c4466", "#1c2c44", GIFT_GOLD, 0.92, 2, 0.2)),
    ]
