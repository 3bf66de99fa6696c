"""Union logos res/common/texture/union/logo/<IconID>.png (80 px, the
union lists and rank rows): a banner of its own colour with one emblem
for every unioniconprop row, and 0, the plain grey banner a union that has
chosen no logo is shown with."""
from orvart import common as c
from orvart.picture import Picture, table

DIR = "res/common/texture/union/logo/"


def banner(colour, emblem):
    s = 80
    defs = c.linear("cl", [(0, c.shade(colour, 1.4)), (1, c.shade(colour, 0.6))]) + c.shadow_filter("sh", 0, 1.5, 1.5)
    body = c.rounded(18, 6, 44, 4, 2, c.GOLD, c.GOLD_DARK, 1)
    body += c.shape(c.path([(22, 10), (58, 10), (58, 64), (40, 74), (22, 64)]), "url(#cl)", c.INK, 1.8)
    body += c.shape(c.path([(26, 14), (54, 14), (54, 61), (40, 69), (26, 61)]), "none", c.GOLD_LIGHT, 1, ' opacity="0.6"')
    if emblem:
        body += c.emblem(emblem, 40, 38, 11, c.GOLD_LIGHT, c.GOLD_DARK, 1)
    return c.document(s, s, c.group(body, extra=' filter="url(#sh)"'), defs)


def pictures():
    out = [Picture(DIR + "0.png", 80, 80, banner("#6a6a72", ""))]
    for r in sorted(table("unioniconprop"), key=lambda r: r["IconID"]):
        i = r["IconID"]
        colour = c.hsl(i * 137.5, 0.55, 0.42)
        out.append(Picture(DIR + "%d.png" % i, 80, 80, banner(colour, c.EMBLEMS[(i - 1) % len(c.EMBLEMS)])))
    return out
