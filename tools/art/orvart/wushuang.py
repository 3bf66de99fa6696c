"""The series arenas: the screen's ground (a night field under a faint band
of light), the opponent card, the plain row plate of the lists and line-up
rows, and the versus emblem (two crossed blades in a ring). The plates
stretch as nine-slices around their middle."""
from orvart import common as c
from orvart.picture import Picture

TEX = "res/uitab/uiWushuang/textures/"
# The ground fills the screen; the card is as large as its larger use in
# each direction (the opponent 240 by 300, the versus plate 300 by 260). The
# row plate stays small: it stretches to three shapes, and one drawn at the
# largest would squash its corners at the others.
GROUND = (1136, 640)
CARD = (300, 300)


def _ground(w, h):
    defs = c.linear("sky", [(0, "#1e284c"), (0.6, "#141a34"), (1, "#0c0e1c")])
    defs += c.radial("light", [(0, "#7896e6", 0.32), (1, "#7896e6", 0)], 0.5, 0.35, 0.5)
    body = c.rounded(0, 0, w, h, 0, "url(#sky)") + c.ellipse(w / 2, h * 0.35, w * 0.48, h * 0.5, "url(#light)")
    # The far ridge and the arena's floor line.
    body += c.shape(c.path([(0, h * 0.78), (w * 0.2, h * 0.7), (w * 0.42, h * 0.76), (w * 0.64, h * 0.68),
                            (w * 0.84, h * 0.75), (w, h * 0.7), (w, h), (0, h)]), "#0a0c18", "none", 0, ' opacity="0.8"')
    return c.document(w, h, body, defs)


def _card(w, h):
    defs, body = c.plate(w, h, 10, "#262c4a", "#161a30", "#c4a060", width=2)
    body += c.rounded(6, 6, w - 12, h - 12, 7, "none", "#78623e", 1.4)
    for x, y in ((10, 10), (w - 10, 10), (10, h - 10), (w - 10, h - 10)):
        body += c.circle(x, y, 2, c.GOLD, c.GOLD_DARK, 0.6)
    return c.document(w, h, body, defs)


def _blade(angle, steel):
    body = c.shape(c.path([(-40, -4.5), (34, -4.5), (44, 0), (34, 4.5), (-40, 4.5)]), "url(#%s)" % steel, c.INK, 1.2)
    body += c.shape("M-36 0 L36 0", "none", "#ffffff", 0.8, ' opacity="0.6"')
    body += c.rounded(-34, -12, 5, 24, 2, "url(#guard)", c.GOLD_DARK, 0.8)
    body += c.rounded(-46, -2.5, 12, 5, 2, c.WOOD, c.INK, 0.8)
    return c.group(body, "translate(60 60) rotate(%d)" % angle)


def _versus(s):
    defs = c.radial("halo", [(0, "#ffbe5a", 0.5), (0.75, "#ffbe5a", 0.2), (1, "#ffbe5a", 0)])
    defs += c.radial("disc", [(0, "#4a3224"), (1, "#221410")], 0.5, 0.4, 0.6)
    defs += c.linear("ring", [(0, c.GOLD_LIGHT), (1, c.GOLD_DARK)])
    defs += c.linear("steel", [(0, "#f4f6fa"), (1, "#9aa2b2")])
    defs += c.linear("steel2", [(0, "#dfe3ec"), (1, "#838b9c")])
    defs += c.linear("guard", [(0, c.GOLD_LIGHT), (1, c.GOLD)])
    defs += c.shadow_filter("drop", 0, 1.5, 1.5, 0.6)
    body = c.circle(60, 60, 59, "url(#halo)")
    body += c.circle(60, 60, 46, "url(#disc)", "url(#ring)", 4, ' fill-opacity="0.92"')
    body += c.circle(60, 60, 40, "none", c.GOLD, 1, ' opacity="0.5"')
    body += c.group(_blade(135, "steel2") + _blade(45, "steel"), extra=' filter="url(#drop)"')
    return c.document(s, s, body, defs)


def pictures():
    return [
        Picture(TEX + "bg.png", *GROUND, _ground(*GROUND)),
        Picture(TEX + "card.png", *CARD, _card(*CARD)),
        Picture(TEX + "line.png", 60, 40, c.plate_picture(60, 40, 8, "#1c1e30", "#14151f", "#96825a", opacity=0.86)),
        Picture(TEX + "vs.png", 120, 120, _versus(120)),
    ]
