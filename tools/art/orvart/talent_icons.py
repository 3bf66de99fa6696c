"""Talent icons res/common/icons/talent/<id>.png (64 px, TalentIconSmall)
for every talentskillprop row: the branch by sub kind sets the plate's
colour (1 attack red, 2 defence blue, 3 support green), the layer adds a
rim pip, and the talent's English name picks the sign."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture, table

DIR = "res/common/icons/talent/"
BRANCH = {1: "#c23c30", 2: "#2f6ad0", 3: "#3a9a48"}
# words of the English name -> sign (first match wins)
SIGNS = [("edge", "sword"), ("blow", "sword"), ("sunder", "sword"), ("lethal", "sword"), ("warlord", "crown"),
         ("might", "burst"), ("brute", "burst"), ("blood", "burst"), ("precision", "lens"), ("hawkeye", "lens"),
         ("insight", "lens"), ("focus", "lens"), ("arcane", "gem"), ("spell", "gem"), ("mana", "gem"),
         ("archmage", "book"), ("wall", "disc"), ("ward", "disc"), ("aegis", "disc"), ("plate", "disc"),
         ("guardian", "disc"), ("bedrock", "disc"), ("foot", "wing"), ("nimble", "wing"), ("swift", "wing"),
         ("renewal", "flower"), ("mercy", "flower"), ("lifespring", "flower"), ("vital", "plus"), ("vigor", "plus"),
         ("undying", "plus"), ("tenacity", "key"), ("vigilance", "flag"), ("composure", "bubble"),
         ("still", "bubble"), ("poised", "tick")]


def sign_of(name):
    low = name.lower()
    for word, sign in SIGNS:
        if word in low:
            return sign
    return "burst"


def icon(branch, layer, sign):
    s = 64
    fill = BRANCH.get(branch, "#806040")
    defs = c.linear("b", [(0, c.shade(fill, 1.45)), (1, c.shade(fill, 0.6))])
    body = c.rounded(2, 2, s - 4, s - 4, 10, "url(#b)", c.GOLD_DARK, 2.5)
    body += c.rounded(5, 5, s - 10, s - 10, 8, "none", c.GOLD_LIGHT, 1, ' opacity="0.5"')
    body += k.glyph_of(sign, s / 2, s / 2 - 2, 17)
    for i in range(layer):
        x = s / 2 + (i - (layer - 1) / 2.0) * 7
        body += c.circle(x, s - 8, 2.2, c.GOLD_LIGHT, c.GOLD_DARK, 0.6)
    return c.document(s, s, body, defs)


def pictures():
    out = []
    for r in sorted(table("talentskillprop"), key=lambda r: r["ID"]):
        layer = r["Layer"] if isinstance(r["Layer"], int) else 1
        out.append(Picture(DIR + "%d.png" % r["ID"], 64, 64, icon(r["SubKind"], max(1, min(layer, 6)),
                                                                  sign_of(str(r.get("Name_EN") or "")))))
    return out
