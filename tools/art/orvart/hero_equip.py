"""The hero screen's equipment tab and its compare sheet: the button faces
(normal, recommended, a new gem fits, composable now), the recommended
corner marker, the red veil over an item the hero cannot use, the tab's
plates and frames, the change arrows (pointing from the value before to
the value after), the gem sockets and gems, the small up and down marks
and the compare sheet's pointer."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/common/texture/"
ATTR = "res/uitab/uiHeroAttr/textures/"
EDGE = c.EDGE_BROWN


def _face(top, bottom, w=60, h=40):
    defs = (c.linear("fill", [(0, c.shade(top, 1.15)), (0.5, top), (1, bottom)]) +
            c.linear("shine", [(0, "#ffffff", 0.5), (1, "#ffffff", 0.05)]))
    body = '<path d="%s" fill="url(#fill)" stroke="%s" stroke-width="2"/>\n' % (c.rounded_d(1, 1, w - 2, h - 2, 7), EDGE)
    body += '<path d="%s" fill="url(#shine)"/>\n' % c.rounded_d(4, 3, w - 8, h * 0.4, 4)
    body += '<path d="M6 %s H%s" stroke="#000000" stroke-opacity="0.25" stroke-width="1.5" stroke-linecap="round"/>\n' % (
        c.f(h - 4), c.f(w - 6))
    return c.document(w, h, body, defs)


def _corner_marker(size=30):
    defs = c.linear("red", [(0, "#ff7a5a"), (1, "#c4281e")], 0, 0, 0.3, 1)
    body = c.shape(c.path([(3, 0.5), (size - 0.5, 0.5), (size - 0.5, size - 3)]), "url(#red)", EDGE, 1.4)
    body += c.star(19.5, 9.5, 5.6, "#fff0aa", "#8a4a10", 0.8)
    return c.document(size, size, body, defs)


def _veil(size=80):
    defs = c.radial("red", [(0, "#c81414", 0.36), (1, "#b41010", 0.5)])
    return c.document(size, size, c.rounded(0, 0, size, size, 8, "url(#red)"), defs)


def _info_bar(w, h, top, bottom):
    defs, body = c.pill(w, h, top, bottom, 0.63)
    return c.document(w, h, body, defs)


def _change_arrow(w, h, top, bottom):
    """Points right, from the value before to the value after (a vertical
    chart turns it a quarter counter-clockwise to point up at its target)."""
    defs = (c.linear("fill", [(0, c.shade(top, 1.2)), (0.5, top), (1, bottom)]) + c.shadow_filter("drop", 0, 1, 0.8, 0.45))
    pts = [(w - 2, h / 2), (w * 0.52, h - 2.5), (w * 0.52, h * 0.68), (2, h * 0.68), (2, h * 0.32), (w * 0.52, h * 0.32),
           (w * 0.52, 2.5)]
    body = c.shape(c.path(pts), "url(#fill)", EDGE, 1.6)
    body += c.shape(c.path([(4, h * 0.36), (w * 0.55, h * 0.36), (w * 0.55, h * 0.18), (w - 8, h / 2 - 1), (w * 0.55, h * 0.42),
                            (4, h * 0.44)]), "#ffffff", "none", 0, ' opacity="0.3"')
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def _mark(w, h, top, bottom, down):
    defs = c.linear("fill", [(0, top), (1, bottom)], 0, 1 if down else 0, 0, 0 if down else 1)
    pts = [(w / 2, 1), (w - 1, h * 0.48), (w * 0.68, h * 0.48), (w * 0.68, h - 1), (w * 0.32, h - 1), (w * 0.32, h * 0.48),
           (1, h * 0.48)]
    if down:
        pts = [(x, h - y) for x, y in pts]
    return c.document(w, h, c.shape(c.path(pts), "url(#fill)", EDGE, 1.2), defs)


def _gem(colour, size=34):
    defs = c.linear("cut", [(0, c.shade(colour, 1.45)), (0.5, colour), (1, c.shade(colour, 0.55))], 0, 0, 1, 1)
    m = size / 2
    body = c.shape(c.path([(m, 2), (31, m), (m, 32), (3, m)]), "url(#cut)", EDGE, 1.6)
    body += c.shape(c.path([(m, 8), (25, m), (m, 26), (9, m)]), "none", "#ffffff", 0.8, ' stroke-opacity="0.45"')
    body += c.shape(c.path([(m, 3), (30, m), (m, m)]), "#ffffff", "none", 0, ' opacity="0.28"')
    body += c.shape(c.path([(m, 32), (3, m), (m, m)]), "#000000", "none", 0, ' opacity="0.18"')
    return c.document(size, size, body, defs)


def _groove(size=34):
    defs = (c.radial("hole", [(0, "#06050a"), (0.75, "#1c1824"), (1, "#302a38")], 0.5, 0.42, 0.6) +
            c.linear("rim", [(0, "#c8ac7c"), (1, "#5a4830")]))
    body = c.circle(17, 17, 14.5, "url(#hole)", "url(#rim)", 2.2)
    body += c.circle(17, 17, 11.5, "none", "#ffffff", 0.8, ' stroke-opacity="0.12"')
    return c.document(size, size, body, defs)


def _pointer(w=16, h=28):
    defs = c.linear("fill", [(0, "#f4dca0"), (1, "#b89050")])
    return c.document(w, h, c.shape(c.path([(1.5, h / 2), (w - 1.5, 1.5), (w - 1.5, h - 1.5)]), "url(#fill)", EDGE, 1.6),
                      defs)


ARROWS = {
    "up_yellow": ("#ffe65a", "#c88c14"),
    "up_green": ("#82f06e", "#1e8c28"),
    "up_red": ("#ff7864", "#a01e1e"),
    "up_blue": ("#78beff", "#1e50b4"),
}
GEMS = ["#dc3c3c", "#3cb4f0", "#5ad25a", "#f0c83c", "#b45ae6", "#fa8c28", "#e6e6f0", "#28c8b4"]


def pictures():
    out = [
        Picture(TEX + "button/btn_6.png", 60, 40, _face("#5a6e96", "#28375a")),
        Picture(TEX + "button/btn_4_1.png", 60, 40, _face("#ffd25a", "#c87814")),
        Picture(TEX + "button/btn_5_1.png", 60, 40, _face("#82e68c", "#1e8c3c")),
        Picture(TEX + "button/btn_4.png", 60, 40, _face("#ffaa50", "#dc5014")),
        Picture(TEX + "decorate/marker_1.png", 30, 30, _corner_marker()),
        Picture(TEX + "red_alpha_marker.png", 80, 80, _veil()),
        Picture(ATTR + "equip_panel_bg.png", 60, 60, c.framed_picture(60, 60, 5, "#1a1c2a", "#101218", "#968259", 0.82)),
        Picture(ATTR + "equip_icon_frame.png", 40, 40, c.framed_picture(40, 40, 5, "#3a3028", "#221c16", "#bea064")),
        Picture(ATTR + "equip_row_bg.png", 60, 60, c.framed_picture(60, 60, 5, "#2c3448", "#1a2030", "#968259", 0.92)),
        Picture(ATTR + "equip_row_bg_off.png", 60, 60, c.framed_picture(60, 60, 5, "#46261e", "#2a1414", "#965046", 0.92)),
        Picture(ATTR + "equip_row_bg_sel.png", 60, 60, c.framed_picture(60, 60, 5, "#3e4868", "#262c44", "#e6c86e", 0.92)),
        Picture(ATTR + "equip_info_bg1.png", 60, 40, _info_bar(60, 40, "#323c50", "#1e2432")),
        Picture(ATTR + "equip_info_bg2.png", 60, 40, _info_bar(60, 40, "#502828", "#321818")),
        Picture(TEX + "groove.png", 34, 34, _groove()),
        Picture(TEX + "decorate/superscript_2.png", 16, 20, _mark(16, 20, "#82f06e", "#1e8c28", False)),
        Picture(TEX + "decorate/superscript_3.png", 16, 20, _mark(16, 20, "#ff7864", "#a01e1e", True)),
        Picture(ATTR + "compare_bg.png", 60, 60, c.framed_picture(60, 60, 5, "#1e2034", "#12141e", "#968259", 0.93)),
        Picture(ATTR + "compare_list_bg.png", 40, 40, c.framed_picture(40, 40, 4, "#0e1018", "#080a10", "#464038", 0.78,
                                                                       1.5, 0.06)),
        Picture(ATTR + "compare_inlay_bg.png", 40, 40, c.framed_picture(40, 40, 6, "#2e2820", "#1c1812", "#6e5c42", 0.86)),
        Picture(ATTR + "compare_pointer.png", 16, 28, _pointer()),
        Picture("res/uitab/uiHeroEquip/textures/card_list_bg.png", 40, 40,
                c.framed_picture(40, 40, 5, "#f0e6cc", "#d8c8a4", "#96805c", 1.0, 2.0, 0.3)),
    ]
    out += [Picture(TEX + name + ".png", 48, 40, _change_arrow(48, 40, top, bottom)) for name, (top, bottom) in ARROWS.items()]
    out += [Picture(TEX + "decorate/gem%d.png" % i, 34, 34, _gem(col)) for i, col in enumerate(GEMS, 1)]
    return out
