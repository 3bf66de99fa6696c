"""The level fund's art: the plate of its buy bar, the trough of the buyer
bar, and the five reward chests of the box bars, shut and open (the task
screens' liveness boxes use them too). Chests grow richer with their place:
wood, bronze, silver, gold, jade."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/common/texture/"

# (body, body shade, band) per chest.
CHESTS = [
    ("#96623a", "#603a1c", "#7c7c84"),
    ("#b06836", "#6e3c1c", "#d08c46"),
    ("#5c6e96", "#343e60", "#dadce8"),
    ("#aa282c", "#641218", "#f6c85a"),
    ("#288c6e", "#12503e", "#fae28c"),
]


def _chest(body, shade_, band, opened, size=64):
    defs = (c.linear("wood", [(0, c.shade(body, 1.18)), (0.6, body), (1, shade_)]) +
            c.linear("lid", [(0, c.shade(body, 1.3)), (1, body)]) +
            c.linear("band", [(0, c.shade(band, 1.4)), (0.5, band), (1, c.shade(band, 0.6))]) +
            c.radial("light", [(0, "#fff6c0", 0.9), (0.55, "#ffe08c", 0.45), (1, "#ffd060", 0)]) +
            c.shadow_filter("drop", 0, 1.5, 1.4, 0.5))
    ink = c.shade(shade_, 0.55)
    out = ""
    if opened:
        out += c.circle(32, 28, 27, "url(#light)")
        # The lid stands open behind the box, the treasure shows above the rim.
        out += c.shape(c.rounded_d(10, 5, 44, 18, 5), "url(#lid)", ink, 1.2)
        out += c.rounded(10, 17.5, 44, 4, 1.5, "url(#band)", ink, 0.8)
        out += c.shape("M14 31 Q20 21 27 26 Q32 19 38 25 Q45 20 50 31 Z", "#ffd84a", "#a06a10", 1)
        out += c.circle(24, 26, 2, "#fff8d8") + c.circle(39, 24, 1.6, "#fff8d8")
    else:
        out += c.shape(c.rounded_d(8, 14, 48, 19, 7), "url(#lid)", ink, 1.2)
        out += c.rounded(8, 29, 48, 4, 1.5, "url(#band)", ink, 0.8)
        out += c.rounded(11, 16, 42, 5, 2.5, "#ffffff", extra=' opacity="0.22"')
    out += c.shape(c.rounded_d(8, 30, 48, 26, 3), "url(#wood)", ink, 1.2)
    for x in (14, 46):
        out += c.rounded(x - 2, 30, 4, 26, 1, "url(#band)", ink, 0.6)
    out += c.rounded(28, 30, 8, 12, 2, "url(#band)", ink, 0.8)      # the lock
    out += c.rounded(31, 34, 2, 5, 0.8, ink)
    return c.document(size, size, c.group(out, extra=' filter="url(#drop)"'), defs)


def _trough(w=120, h=28):
    defs, body = c.pill(w, h, "#1c161e", "#342a32", 0.92)
    body += '<path d="%s" fill="none" stroke="#000000" stroke-opacity="0.45" stroke-width="1"/>\n' % c.rounded_d(
        0.5, 0.5, w - 1, h - 1, h / 2 - 0.5)
    return c.document(w, h, body, defs)


def pictures():
    out = [
        Picture(TEX + "background/bg_50.png", 96, 60, c.framed_picture(96, 60, 8, "#3a1e18", "#22120e", "#d6aa58", 0.9)),
        Picture(TEX + "progress_viplv_bg.png", 120, 28, _trough()),
    ]
    for i, (body, shade_, band) in enumerate(CHESTS, start=1):
        out.append(Picture(TEX + "box/box_%d.png" % i, 64, 64, _chest(body, shade_, band, False)))
        out.append(Picture(TEX + "box/box_%d_open.png" % i, 64, 64, _chest(body, shade_, band, True)))
    return out
