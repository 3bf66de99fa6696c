"""Quality frames in the kit's colours: hero icon frames by colour band
(tier times ten plus its plus level, a gold pip per plus level), goods and
shard frames, the real-star glows behind a hero card, item grids and the
empty equipment slots."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

T = "res/common/texture/"
BANDS = [1, 10, 20, 21, 30, 31, 32, 40, 41, 42, 43, 44, 50]


def _band(band):
    tier, plus = divmod(band, 10) if band >= 10 else (band, 0)
    return c.QUALITY[max(0, min(len(c.QUALITY) - 1, tier - 1))], plus


def _slot(size, kind):
    """An empty equipment slot: a dashed square round the grey shape of
    what goes there."""
    s = float(size)
    body = c.rounded(2, 2, s - 4, s - 4, 8, "#000000", "#8a8090", 1.6, ' fill-opacity="0.3" stroke-dasharray="5 4"')
    body += k.glyph_of(kind, s / 2, s / 2, s * 0.3, "#8a8090", "#5a5260")
    return c.document(size, size, body)


def pictures():
    out = []
    for band in BANDS:
        colour, plus = _band(band)
        out.append(Picture("res/common/icons/color/%d.png" % band, 120, 120, k.frame(120, 120, colour, 6, 6, plus)))
    out += [
        Picture(T + "color/goods/0.png", 80, 80, k.frame(80, 80, "#8a8898", 4)),      # no quality
        Picture(T + "color/goods/13.png", 80, 80, k.frame(80, 80, c.QUALITY[2], 4, shard=True)),
        Picture(T + "color/goods/14.png", 80, 80, k.frame(80, 80, c.QUALITY[3], 4, shard=True)),
        # The card's hero head (100 px) sits on the first and under the second.
        Picture(T + "color/goods/200.png", 110, 110, k.plate(110, 110, k.NIGHT, 8)),
        Picture(T + "color/goods/201.png", 110, 110, k.frame(110, 110, c.GOLD, 6, 6, glow=True)),
        Picture(T + "color/hero/1_1.png", 34, 34, k.glow(34, c.QUALITY[0])),
        Picture(T + "color/hero/2_1.png", 34, 34, k.glow(34, c.QUALITY[1])),
        Picture(T + "color/hero/7_1.png", 34, 34, k.glow(34, "#ff5050")),
        Picture("res/common/textures/Avatar_Frame1.png", 100, 100, k.frame(100, 100, c.GOLD, 5, 8)),
        Picture("res/common/textures/Item_Grid1.png", 80, 80, k.plate(80, 80, k.NIGHT, 6)),
        Picture("res/common/textures/Item_Grid2.png", 80, 80, k.plate(80, 80, k.STONE, 6)),
        Picture("res/common/icons/item_frame/1.png", 50, 50, k.frame(50, 50, c.QUALITY[0], 3)),
        Picture("res/common/icons/item/1.png", 80, 80, k.badge(80, "#6a4a2a", "scroll")),
        Picture("res/common/icons/item/2.png", 80, 80, k.badge(80, "#2a4a7a", "gem")),
        Picture("res/common/icons/item/3.png", 80, 80, k.badge(80, "#5a2a6a", "book")),
        # Sub kinds 1 to 3 as the equipment table has them: a ring, a
        # weapon, armour.
        Picture("res/common/icons/item_subKind/1.png", 80, 80, _slot(80, "gem")),
        Picture("res/common/icons/item_subKind/2.png", 80, 80, _slot(80, "sword")),
        Picture("res/common/icons/item_subKind/3.png", 80, 80, _slot(80, "shield")),
    ]
    return out
