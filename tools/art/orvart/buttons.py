"""Buttons the screens build in code: tabs (normal and chosen), the
handbook's check tab, the friend's gift button, the server's enter
button, the mine's two big choices, the store login buttons and the news
button. No button draws words; where one needs a caption the screen
writes it."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

BT = "res/common/texture/button/"


def _big_choice(size, colour, glyph):
    """A round medallion the mine screen puts over its two halves."""
    s = float(size)
    defs = c.radial("m", [(0, c.shade(colour, 1.5)), (0.7, colour), (1, c.shade(colour, 0.5))], 0.5, 0.4, 0.6)
    defs += c.linear("rim", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)]) + c.shadow_filter("drop", 0, 3, 3, 0.5)
    body = c.circle(s / 2, s / 2, s * 0.44, "url(#m)", "url(#rim)", s * 0.05)
    body += c.circle(s / 2, s / 2, s * 0.36, "none", c.GOLD_LIGHT, 1.5, ' opacity="0.5"')
    body += k.glyph_of(glyph, s / 2, s / 2, s * 0.22)
    return c.document(size, size, c.group(body, extra=' filter="url(#drop)"'), defs)


def _back_arrow(w, h):
    """The login's back arrow, near white: the screen tints it grey."""
    defs = c.linear("a", [(0, "#ffffff"), (1, "#d8dcd8")])
    d = c.path([(w * 0.08, h / 2), (w * 0.46, h * 0.08), (w * 0.46, h * 0.32), (w * 0.92, h * 0.32),
                (w * 0.92, h * 0.68), (w * 0.46, h * 0.68), (w * 0.46, h * 0.92)])
    return c.document(w, h, c.shape(d, "url(#a)", "#3a3a3a", 1.5), defs)


def pictures():
    return [
        # The task and mail tabs (115 by 46) and the handbook's chosen tab (100 by 53).
        Picture(BT + "tab_btn_1.png", 115, 46, k.tab(115, 46, False)),
        Picture(BT + "tab_btn_2.png", 115, 46, k.tab(115, 46, True)),
        Picture(BT + "btn_chex_2.png", 100, 53, k.tab(100, 53, True)),
        Picture(BT + "vit_btn.png", 60, 50, k.button(60, 50, "#3c9a5a", "plus")),       # the stamina gift
        Picture(BT + "entergs.png", 220, 64, k.button(220, 64, "#d08a20")),
        Picture("res/uitab/uiMine/textures/btn_exploit.png", 180, 180, _big_choice(180, "#8a5a2a", "pick")),
        Picture("res/uitab/uiMine/textures/btn_explore.png", 180, 180, _big_choice(180, "#2a5a8a", "lens")),
        # The store logins told apart by colour (the screen places them side by side).
        Picture("res/uitab/uiLogin/weixinlogin.png", 200, 70, k.button(200, 70, "#2ca02c", "bubble")),
        Picture("res/uitab/uiLogin/surnologin.png", 200, 70, k.button(200, 70, "#d08a20", "key")),
        Picture("res/uitab/uiLogin/qqlogin.png", 200, 70, k.button(200, 70, "#2a78d0", "wing")),
        Picture("res/uitab/uiLogin/textures/login_back.png", 44, 36, _back_arrow(44, 36)),
        Picture("res/only4sdk/quisset_news.png", 64, 64, k.badge(64, "#c05a1a", "scroll")),
    ]
