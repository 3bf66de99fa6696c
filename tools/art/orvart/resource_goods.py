"""Resources sold or shown as goods: res/common/texture/head/goods/<id>.png
and .jpg (80 px) for every ResInfoProp row with a goods id (the discount
shop turns a resource kind into that id, discountShopItem): a coin of the
resource's colour with its sign on the goods pictures' soft halo."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture, table

DIR = "res/common/texture/head/goods/"
S = 80
# ResInfoProp Key -> (colour, sign)
LOOKS = {"prop_1": ("#e0b020", "disc"), "prop_2": ("#3ac0e0", "gem"), "prop_3": ("#40b040", "burst"),
         "prop_5": ("#3aa04a", "arrow_up"), "prop_7": ("#c06a20", "crown"), "prop_9": ("#e0a020", "flower"),
         "prop_10": ("#8a5ad0", "gem"), "prop_11": ("#d04a8a", "crown"), "prop_13": ("#2a7ab0", "flag"),
         "prop_14": ("#a03ad0", "person"), "prop_16": ("#a03ad0", "burst"), "prop_17": ("#b02a2a", "sword"),
         "prop_18": ("#2a7ab0", "wing")}


def icon(colour, sign):
    defs = (c.radial("halo", [(0, colour, 0.5), (0.7, colour, 0.12), (1, colour, 0)]) +
            c.linear("coin", [(0, c.shade(colour, 1.45)), (1, c.shade(colour, 0.6))]) + c.shadow_filter("drop", 1, 2, 1.6, 0.6))
    body = c.circle(40, 40, 38, "url(#halo)")
    coin = c.circle(40, 40, 25, "url(#coin)", c.GOLD_DARK, 2.5) + c.circle(40, 40, 20, "none", c.GOLD_LIGHT, 1, ' opacity="0.6"')
    coin += k.glyph_of(sign, 40, 40, 13)
    return c.document(S, S, body + c.group(coin, extra=' filter="url(#drop)"'), defs)


def pictures():
    out = []
    for r in sorted(table("ResInfoProp"), key=lambda r: r["ID"]):
        if not isinstance(r["ID"], int) or r["ID"] <= 0:
            continue
        svg = icon(*LOOKS.get(r["Key"], ("#8a8a92", "disc")))
        out.append(Picture(DIR + "%d.png" % r["ID"], S, S, svg))
        out.append(Picture(DIR + "%d.jpg" % r["ID"], S, S, svg, matte="#2a2436"))
    return out
