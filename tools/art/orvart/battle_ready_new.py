"""The battle-ready screen's host in its big panel (res/common/texture/
bighero/, 260 x 420, UIBattleReadyControllerNew::addInsImg): 1.png, the
first hero's figure, for a plain instance, and 10001.png, the first
monster model's, for a hero instance; each stands on a soft shadow, lit
from behind in its own colours."""
from orvart import common as c
from orvart.heroes import bust_defs, figure
from orvart.looks import hero_looks
from orvart.monsters import monster_looks
from orvart.picture import Picture

DIR = "res/common/texture/bighero/"
W, H = 260, 420


def host(look):
    defs = bust_defs(look, "") + c.radial("back", [(0, look.light, 0.55), (0.6, look.main, 0.18), (1, look.main, 0)])
    body = c.ellipse(130, 190, 125, 170, "url(#back)")
    body += c.ellipse(130, 404, 96, 12, c.INK, extra=' opacity="0.4"')
    body += c.group(figure(look), "translate(-13 80) scale(2.35)")
    return c.document(W, H, body, defs)


def pictures():
    return [Picture(DIR + "1.png", W, H, host(hero_looks()[1])),
            Picture(DIR + "10001.png", W, H, host(monster_looks()[10001]))]
