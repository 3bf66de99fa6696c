"""The private shop (the merchant's tent): its backdrop (a striped canvas
roof, a lantern each side, the counter and a rug), the hanging signs, the
brass plates and buttons, the tabs, the goods cells, the sold-out stamp,
the discount tag and flag, the activity badge, the boss mark, the dark
plate behind a hero icon, the break-down's minus tags and the red marker."""
from orvart import common as c
from orvart.picture import Picture

SHOP = "res/uitab/uiPrivateShop/"
CELL = "res/uitab/uiShop/texture/"
CANVAS, CANVAS_DARK, STRIPE = "#c47840", "#804222", "#e2b060"
BRASS, BRASS_DARK = "#e8ba5c", "#96682a"
SHOP_WOOD, SHOP_WOOD_DARK = "#6e4226", "#462818"
NIGHT = "#28161e"


def _background(w=568, h=320):
    """Shown doubled: the inside of the merchant's tent."""
    defs = (c.linear("air", [(0, NIGHT), (1, "#5c2e28")]) +
            c.linear("dim", [(0, "#000000", 0.45), (1, "#000000", 0)]) +
            c.linear("stripe", [(0, STRIPE), (1, c.shade(STRIPE, 0.8))]) + c.linear("canvas", [(0, CANVAS), (1, c.shade(CANVAS, 0.8))]) +
            c.linear("wood", [(0, SHOP_WOOD), (1, SHOP_WOOD_DARK)]) + c.linear("pole", [(0, SHOP_WOOD_DARK), (0.4, "#8a5a34"), (1, SHOP_WOOD_DARK)], 0, 0, 1, 0) +
            c.radial("lamp", [(0, "#ffc86e", 0.5), (1, "#ffc86e", 0)]) +
            c.radial("glass", [(0, "#fff0b0"), (0.6, "#ffbc50"), (1, "#d07a20")], 0.5, 0.4, 0.6))
    body = c.rounded(0, 0, w, h, 0, "url(#air)")
    for i in range(-7, 8):
        x0 = w / 2 + i * 44
        body += c.shape(c.path([(w / 2 + i * 6, 0), (w / 2 + i * 6 + 6, 0), (x0 + 44, 230), (x0, 230)]),
                        "url(#stripe)" if i % 2 else "url(#canvas)", "none", 0)
    body += c.rounded(0, 0, w, 230, 0, "url(#dim)")
    hem = "M0 0 H%d V26 " % w + " ".join("A22 22 0 0 1 %d 26" % x for x in range(w - 40, -41, -40)) + " Z"
    body += c.shape(hem, CANVAS_DARK, "#4a2412", 1.5)
    for x in (56, w - 56):
        body += c.rounded(x - 6, 0, 12, 240, 3, "url(#pole)", c.INK, 1)
    for x in (110, w - 110):
        body += c.circle(x, 96, 70, "url(#lamp)")
        body += c.rounded(x - 1, 30, 2, 44, 1, SHOP_WOOD_DARK)
        body += c.rounded(x - 14, 74, 28, 44, 8, "url(#glass)", "#6a3a10", 1)
        body += c.rounded(x - 16, 70, 32, 8, 3, BRASS_DARK, c.INK, 1) + c.rounded(x - 16, 114, 32, 8, 3, BRASS_DARK, c.INK, 1)
    body += c.rounded(0, 228, w, h - 228, 0, "url(#wood)")
    body += c.rounded(0, 226, w, 8, 0, BRASS_DARK) + c.rounded(0, 226, w, 2, 0, BRASS, extra=' opacity="0.6"')
    body += c.shape(c.path([(140, 260), (428, 260), (470, 320), (98, 320)]), "#96282e", "none", 0)
    body += c.shape(c.path([(160, 268), (408, 268), (440, 314), (128, 314)]), "#be823c", "none", 0)
    body += c.shape(c.path([(172, 274), (396, 274), (424, 308), (144, 308)]), "#96282e", "none", 0)
    return c.document(w, h, body, defs)


def _sign(w, h, marks):
    """A hanging wooden sign with brass corners and a row of carved marks."""
    defs = c.linear("wood", [(0, "#965e34"), (1, SHOP_WOOD)]) + c.linear("brass", [(0, "#fff0b4"), (1, BRASS_DARK)])
    body = ""
    for x in (10, w - 10):
        body += c.rounded(x - 1.5, 0, 3, 12, 1, BRASS_DARK)
    body += c.shape(c.rounded_d(1, 9, w - 2, h - 10, 8), "url(#wood)", SHOP_WOOD_DARK, 2.5)
    body += c.rounded(5, 12, w - 10, 2, 1, "#ffffff", extra=' opacity="0.18"')
    for x in (10, w - 10):
        body += c.circle(x, 18, 4, "url(#brass)", SHOP_WOOD_DARK, 0.8) + c.circle(x, h - 10, 4, "url(#brass)", SHOP_WOOD_DARK, 0.8)
    step = (w - 40) / max(1, marks)
    cy = (h + 8) / 2
    for i in range(marks):
        cx = 20 + step * (i + 0.5)
        s = min(step, h) * 0.3
        mark = (c.rounded(cx - s, cy - s * 0.18, 2 * s, s * 0.36, 2, "#ffe296") +
                c.rounded(cx - s * 0.18, cy - s, s * 0.36, 2 * s, 2, "#ffe296") +
                c.circle(cx, cy, s * 0.8, "none", "#ffe296", 2.2, ' stroke-opacity="0.8"'))
        body += c.group(mark, extra=' filter="url(#carve)"')
    defs += c.shadow_filter("carve", 0, -0.8, 0.4, 0.6)
    return c.document(w, h, body, defs)


def _brass_plate(w, h, pressed=False):
    return c.framed_picture(w, h, min(12, h / 3), "#5a2a16" if pressed else "#8a4222", "#3c1a0e" if pressed else "#5a2a16",
                            BRASS_DARK if pressed else BRASS, 0.94, 2, 0.04 if pressed else 0.2)


def _rule_button(pressed=False, n=64):
    defs = (c.linear("brass", [(0, "#fff0b4" if not pressed else BRASS), (1, BRASS_DARK)]) +
            c.linear("paper", [(0, "#fff4d8"), (1, "#e0c890")]))
    body = c.circle(32, 32, 30, "url(#brass)", "#4a2a10", 1.4)
    body += c.circle(32, 32, 26, "#6e3218" if pressed else "#783a1e", "#3a1a0a", 1)
    body += c.rounded(18, 20, 28, 24, 3, "url(#paper)", "#8a6a3a", 0.8)
    body += c.rounded(15, 17, 6, 30, 3, "#d2b478", "#6a4a24", 0.8) + c.rounded(43, 17, 6, 30, 3, "#d2b478", "#6a4a24", 0.8)
    for y in (26, 32, 38):
        body += c.rounded(24, y - 1, 16, 2, 1, "#8c5a32")
    return c.document(n, n, body, defs)


def _tab(selected, w=120, h=58):
    if selected:
        defs, body = c.framed(w, h, 14, "#dc783c", "#5a281a", BRASS, 1.0, 3, 0.2)
        defs += c.radial("glow", [(0, "#ffdc8c", 0.3), (1, "#ffdc8c", 0)])
        return c.document(w, h, body + c.rounded(0, 0, w, h, 14, "url(#glow)"), defs)
    return c.framed_picture(w, h, 14, "#784024", "#5a281a", BRASS_DARK, 1.0, 3, 0.1)


def _cell(tint, edge, w=150, h=190):
    """A goods cell: a framed card with a lit shelf."""
    defs, body = c.framed(w, h, 12, c.shade(tint, 1.25), tint, edge, 1.0, 4, 0.14)
    defs += c.radial("light", [(0, "#ffecbe", 0.3), (1, "#ffecbe", 0)])
    body += c.ellipse(w / 2, 70, 56, 56, "url(#light)")
    body += c.rounded(14, 118, w - 28, 6, 2, "#ffecbe", extra=' opacity="0.3"')
    return c.document(w, h, body, defs)


def _sold_out(w=110, h=60):
    red = "#c82828"
    body = c.rounded(3, 3, w - 6, h - 6, 10, "none", red, 5, ' stroke-opacity="0.9"')
    body += c.rounded(9, 9, w - 18, h - 18, 6, "none", red, 2.4, ' stroke-opacity="0.9"')
    for i in range(4):
        x = 24 + i * 21
        body += c.rounded(x - 7, 24, 14, 12, 3, red, extra=' opacity="0.9"')
    return c.document(w, h, body)


def _dis_tag(w=56, h=36):
    defs = c.linear("red", [(0, "#f4604a"), (1, "#b42a24")])
    body = c.shape(c.path([(1, 1), (w - 1, 1), (w - 10, h / 2), (w - 1, h - 1), (1, h - 1)]), "url(#red)", "#7a1410", 1.6)
    body += c.shape(c.path([(4, 4), (w - 7, 4), (w - 11, h * 0.32), (4, h * 0.32)]), "#ffffff", "none", 0, ' opacity="0.22"')
    return c.document(w, h, body, defs)


def _red_flag(w=30, h=40):
    defs = c.linear("red", [(0, "#f04a3c"), (1, "#a01010")])
    body = c.rounded(3, 2, 3, 36, 1.5, BRASS_DARK, c.INK, 0.6)
    body += c.shape("M6 4 Q17 5 28 11 Q17 16 6 20 Z", "url(#red)", "#5a0808", 1)
    body += c.circle(4.5, 3, 2.5, BRASS, c.INK, 0.6)
    return c.document(w, h, body, defs)


def _activity_badge(n=64):
    m = n / 2
    defs = c.linear("pink", [(0, "#ff78aa"), (1, "#c83278")])
    body = c.circle(m, m, 30, "#78205a") + c.circle(m, m, 27, "url(#pink)")
    body += c.circle(m, m, 22, "none", "#ffdcf0", 1.5, ' stroke-opacity="0.8"')
    body += c.star(m, m + 1, 17, "#fff0a0", "#a0642a", 1, 0.42)
    return c.document(n, n, body, defs)


def _boss_mark(n=40):
    defs = c.radial("dark", [(0, "#a01828"), (1, "#4a0810")]) + c.linear("gold", [(0, "#fff0a0"), (1, "#e0a030")])
    body = c.circle(n / 2, n / 2, n / 2 - 1, "url(#dark)", "#2a0408", 1)
    body += c.shape(c.path([(7, 29), (9, 11), (14.5, 20), (20, 8), (25.5, 20), (31, 11), (33, 29)]), "url(#gold)", "#5a3008", 0.8)
    body += c.rounded(7, 28, 26, 4, 1, "url(#gold)", "#5a3008", 0.6)
    return c.document(n, n, body, defs)


def _minus(pressed, n=30):
    defs = c.linear("red", [(0, "#f0604c" if not pressed else "#b43428"), (1, "#a02420" if not pressed else "#7a1814")])
    body = c.circle(n / 2, n / 2, n / 2 - 1, "url(#red)", "#5a0c0c", 2)
    body += c.rounded(8, n / 2 - 2, n - 16, 4, 1.5, "#fff4e6")
    return c.document(n, n, body, defs)




def _dark_icon_plate(n=110):
    """The dark plate behind a hero icon."""
    return c.framed_picture(n, n, 12, "#342824", "#1a1412", "#3c322c", 1.0, 4, 0.06)


def pictures():
    return [
        Picture(SHOP + "bg.png", 568, 320, _background()),
        Picture(SHOP + "title_sign.png", 260, 64, _sign(260, 64, 4)),
        Picture(SHOP + "tent_sign.png", 150, 90, _sign(150, 90, 2)),
        Picture(SHOP + "title_bar.png", 120, 56, c.framed_picture(120, 56, 16, "#6e2c18", "#481c10", BRASS, 0.93, 2, 0.18)),
        Picture(SHOP + "time_bg.png", 90, 34, c.framed_picture(90, 34, 10, "#1e100e", "#140a08", BRASS_DARK, 0.82)),
        Picture(SHOP + "chip_strip.png", 120, 64, c.framed_picture(120, 64, 14, "#3c1c16", "#28120e", BRASS_DARK, 0.84)),
        Picture(SHOP + "btn_plate.png", 110, 50, _brass_plate(110, 50)),
        Picture(SHOP + "btn_plate_2.png", 110, 50, _brass_plate(110, 50, True)),
        Picture(SHOP + "btn_rule.png", 64, 64, _rule_button()),
        Picture(SHOP + "btn_rule_2.png", 64, 64, _rule_button(True)),
        Picture(SHOP + "tab_normal.png", 120, 58, _tab(False)),
        Picture(SHOP + "tab_selected.png", 120, 58, _tab(True)),
        Picture(SHOP + "textures/activity.png", 64, 64, _activity_badge()),
        Picture(SHOP + "breakDown/btn_minus_1.png", 30, 30, _minus(False)),
        Picture(SHOP + "breakDown/btn_minus_2.png", 30, 30, _minus(True)),
        Picture(SHOP + "textures/activityGoodsItem.png", 150, 190, _cell("#96285a", "#ff96c8")),
        Picture(CELL + "itemBg_4.png", 150, 190, _cell("#824626", BRASS)),
        Picture(CELL + "itemBg_6.png", 150, 190, _cell("#462c6e", "#c8a0ff")),
        Picture(CELL + "soldOut.png", 110, 60, _sold_out()),
        Picture(CELL + "disTag.png", 56, 36, _dis_tag()),
        Picture(CELL + "redFlag.png", 30, 40, _red_flag()),
        Picture("res/common/texture/head/boss.png", 40, 40, _boss_mark()),
        Picture("res/common/texture/color/actor/0b.png", 110, 110, _dark_icon_plate()),
    ]
