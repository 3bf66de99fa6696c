"""The leaderboard screen: its frame, the title ribbon, the key column's
heading, the category keys (normal and highlighted), the bottom line's
plate and the class buttons. Every plate stretches as a nine-slice; each is
drawn larger than the cap insets the layout gives it, so the corners never
stretch."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/uitab/uiRankList/textures/"
BTN = "res/common/texture/button/"


def _ribbon(w, h):
    """A dark red ribbon in a gold rim with a lighter top band."""
    defs = c.linear("rim", [(0, c.GOLD_LIGHT), (0.5, "#c49640"), (1, c.GOLD_DARK)])
    defs += c.linear("red", [(0, "#a8302a"), (0.55, "#7e1c1c"), (1, "#501012")])
    defs += c.linear("shine", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)])
    defs += c.shadow_filter("drop", 0, 1, 1, 0.45)
    body = c.rounded(1, 1, w - 2, h - 3, (h - 3) / 2, "url(#red)", "url(#rim)", 2)
    body += c.rounded(10, 4, w - 20, h * 0.36, h * 0.18, "url(#shine)")
    body += c.rounded(5, 5, w - 10, h - 11, (h - 11) / 2, "none", c.GOLD, 0.8, ' opacity="0.5"')
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def _key(w, h, top, bottom, rim):
    return c.plate_picture(w, h, 12, top, bottom, rim, width=2, shine=0.2)


def _empty(w, h):
    """The title's picture word: the screen writes the title as text over
    it, so the picture stays clear."""
    return c.document(w, h, "")


def pictures():
    return [
        Picture(TEX + "rank_bg.png", 80, 80, c.plate_picture(80, 80, 14, "#2e2a40", "#1a1826", "#aa8446",
                                                             width=2, inner="#5a4a30")),
        Picture(TEX + "title_bg.png", 120, 56, _ribbon(120, 56)),
        Picture(TEX + "title_word.png", 120, 40, _empty(120, 40)),
        Picture(TEX + "key_title.png", 80, 44, c.plate_picture(80, 44, 10, "#4e3a28", "#32261a", "#c49640", width=2)),
        Picture(TEX + "key_btn.png", 150, 56, _key(150, 56, "#4a445e", "#28243a", "#786c96")),
        Picture(TEX + "key_btn_on.png", 150, 56, _key(150, 56, "#e0a83e", "#96601c", "#ffe28c")),
        Picture(TEX + "bottom_bg.png", 80, 50, c.plate_picture(80, 50, 8, "#1e1e2a", "#101018", "#786446",
                                                               opacity=0.88)),
        Picture(BTN + "radio_2.png", 120, 50, _key(120, 50, "#444e66", "#222636", "#6e7896")),
        Picture(BTN + "radio_1.png", 120, 50, _key(120, 50, "#5cb05c", "#286e2c", "#bef0aa")),
    ]
