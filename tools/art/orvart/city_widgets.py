"""The city's small widgets: the speech bubble's plate, the name plates,
the random-name button (a die) and the head badge's level badge and VIP
mark."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/common/texture/"


def _bubble(w=204, h=76):
    # The stretchable middle is (20, 15, 164, 46): the corners of 14 stay
    # within the borders.
    defs = (c.linear("paper", [(0, "#fffcf0"), (1, "#efe2c4")]) +
            c.linear("shine", [(0, "#ffffff", 0.7), (1, "#ffffff", 0)]))
    body = '<path d="%s" fill="url(#paper)" stroke="#5c4628" stroke-width="2"/>\n' % c.rounded_d(1, 1, w - 2, h - 2, 13)
    body += '<path d="%s" fill="url(#shine)"/>\n' % c.rounded_d(5, 4, w - 10, h * 0.35, 9)
    body += '<path d="%s" fill="none" stroke="#c8b48a" stroke-width="1" stroke-opacity="0.7"/>\n' % c.rounded_d(
        4.5, 4.5, w - 9, h - 9, 10)
    return c.document(w, h, body, defs)


def _die(size=44):
    defs = (c.linear("face", [(0, "#fffaf0"), (1, "#d8c8a4")]) + c.radial("pip", [(0, "#e05040"), (1, "#901e16")], 0.4, 0.35, 0.6) +
            c.shadow_filter("drop", 0.6, 1.2, 1.0, 0.5))
    body = c.rounded(3, 3, 38, 38, 7, "url(#face)", "#3c2814", 1.8)
    body += c.rounded(6, 5, 32, 14, 5, "#ffffff", extra=' opacity="0.45"')
    for x, y in ((13, 13), (31, 13), (22, 22), (13, 31), (31, 31)):
        body += c.circle(x, y, 3.6, "url(#pip)")
    return c.document(size, size, c.group(body, "rotate(-6 22 22)", ' filter="url(#drop)"'), defs)


def _level_badge(w=72, h=36):
    # The level's number stands at (48, 22) from the lower left: the right
    # part of the plate stays plain.
    defs = (c.linear("blue", [(0, "#4c6ec4"), (0.5, "#2c4290"), (1, "#162248")]) +
            c.linear("gold", [(0, c.GOLD_LIGHT), (0.5, "#f0b848"), (1, "#b0741e")]) +
            c.linear("rim", [(0, "#f6d27a"), (1, "#8a5a18")]))
    body = '<path d="%s" fill="url(#blue)" stroke="url(#rim)" stroke-width="2"/>\n' % c.rounded_d(1, 3, w - 2, h - 6, 14)
    body += c.rounded(6, 5, w - 12, 9, 4.5, "#ffffff", extra=' opacity="0.16"')
    body += c.circle(16, 18, 11.5, "url(#gold)", "#6a4010", 1.6)
    body += c.star(16, 18.5, 7, "#fff4c0", "#8a5410", 0.9)
    return c.document(w, h, body, defs)


def _vip_mark(w=36, h=20):
    defs = c.linear("gold", [(0, "#fff0a8"), (0.45, "#f6c448"), (1, "#c4801c")])
    body = c.rounded(0.8, 0.8, w - 1.6, h - 1.6, 4.5, "url(#gold)", "#8a5a18", 1.6)
    body += c.rounded(3, 2.4, w - 6, 6, 3, "#ffffff", extra=' opacity="0.35"')
    # A crown, the mark of the favoured, rather than letters.
    body += c.shape(c.path([(9, 15), (8, 6), (13, 10), (18, 4), (23, 10), (28, 6), (27, 15)]), "#7a2a14", "#4a1408", 0.8)
    body += c.circle(18, 4, 1.4, "#ffe2a0") + c.circle(8, 6, 1.2, "#ffe2a0") + c.circle(28, 6, 1.2, "#ffe2a0")
    return c.document(w, h, body, defs)


def pictures():
    return [
        Picture(TEX + "background/bg_42.png", 204, 76, _bubble()),
        Picture(TEX + "background/bg_name_3.png", 140, 40,
                c.framed_picture(140, 40, 8, "#26263a", "#16161f", "#a0865a", 0.92)),
        Picture(TEX + "background/bg_12.png", 110, 30, c.framed_picture(110, 30, 12, "#32201a", "#1e120e", "#aa823c", 0.88)),
        Picture(TEX + "button/random_btn.png", 44, 44, _die()),
        Picture("res/uitab/uiHead/textures/Lvl.png", 72, 36, _level_badge()),
        Picture("res/uitab/uiHead/textures/VIP.png", 36, 20, _vip_mark()),
    ]
