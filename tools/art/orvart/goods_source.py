"""The goods-source list's row icons res/common/texture/head/open/<Img>
(80 px, LstViewItem), one for every picture GoodsProvenanceProp names: a
round badge in the colour of the kind of place the goods come from, with
its sign."""
from orvart import uikit as k
from orvart.picture import Picture, table

DIR = "res/common/texture/head/open/"
# Img stem -> (badge colour, sign), by the place its rows name.
LOOKS = {
    "4": ("#6a7a3a", "flag"),      # dropped in the world
    "10": ("#7a3ab0", "burst"),    # the summoning altar
    "11": ("#b07a20", "cart"),     # the exchanges and shops
    "15": ("#403a8a", "key"),      # the mystery and soul shops
    "29": ("#5a2a6a", "scroll"),   # the sealed fallen god
    "30": ("#8a5a20", "sword"),    # the trial grounds
    "31": ("#2a6a8a", "tent"),     # the union's storehouse
    "38": ("#a03a6a", "gem"),      # the altar's hero summons
    "39": ("#5a4a3a", "pick"),     # the mine
    "40": ("#a02a2a", "crown"),    # the peerless shop
    "41": ("#2a7ab0", "wing"),     # the sky shop
    "101": ("#2a8a4a", "tick"),    # sign-ins and events
    "102": ("#b09020", "crown"),   # the VIP hero page
}


def pictures():
    names = sorted({r["Img"] for r in table("GoodsProvenanceProp") if isinstance(r.get("Img"), str) and r["Img"]})
    out = []
    for n in names:
        stem = n[:-4] if n.endswith(".png") else n
        colour, sign = LOOKS.get(stem, ("#5a5a6a", "disc"))
        out.append(Picture(DIR + n, 80, 80, k.badge(80, colour, sign)))
    return out
