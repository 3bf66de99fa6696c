"""The summoning hall's and its shops' effects, as armature file sets with
the movement names their screens play: the burst that reveals a drawn
card's content (`altar_call/tab_7`: `tab_7_2` the reveal, `tab_7_1` the
light of a rare draw, both on an 80-unit slot), the glow that loops round
a discounted goods' price tag (`uiShop/animations/tab_56`, a 70 x 44 tag)
and the celebration over a hero just won (`uiHeroCard/animations/
gongxihuode`: `_1` opening, `_2` held). The banner carries no words: the
art draws no text, and the screen names the hero below it."""
import math

from orvart.equip_fx import AMBER, FX_GOLD, WHITE_GOLD, Effect, burst, flare, glint, halo_ring, lighter, rays, seeded
from orvart.kit_armature import key, pop
from orvart.sheet import Sheet

SHOP_DIR = "res/uitab/uiShop/animations/"
CARD_DIR = "res/uitab/uiHeroCard/animations/"
CRIMSON = (220, 50, 60)


def tag_glow(w, h, rgb):
    """A soft capsule of light a little larger than the tag it sits behind."""
    s = Sheet(w, h)
    m = 8
    s.rect(m, m, w - m, h - m, (h - 2 * m) / 2, rgb + (60,))
    s.frame(m, m, w - m, h - m, (h - 2 * m) / 2, rgb + (210,), 7, s.blur(3))
    s.frame(m + 1, m + 1, w - m - 1, h - m - 1, (h - 2 * m) / 2, lighter(rgb, 0.7) + (230,), 1.6)
    return w, h, s.svg()


def ribbon(w, h, rgb):
    """A banner ribbon with folded tails, lit from above, a gold edge and a
    row of small stars along its middle; left clear of words."""
    s = Sheet(w, h)
    edge = (120, 70, 20, 255)
    dark = tuple(int(v * 0.55) for v in rgb)
    body_t, body_b = h * 0.18, h * 0.82
    tail = w * 0.14
    for side in (1, -1):
        x0 = 0 if side == 1 else w
        x1 = x0 + side * tail * 1.4
        s.poly([(x0, body_t + h * 0.12), (x1, body_t + h * 0.12), (x1, body_b + h * 0.12), (x0, body_b + h * 0.12),
                (x0 + side * tail * 0.45, (body_t + body_b) / 2 + h * 0.12)], dark + (255,), edge, 1.5)
    paint = s.vgrad(lighter(rgb, 0.35), tuple(int(v * 0.8) for v in rgb), body_t, body_b)
    s.poly([(tail, body_t), (w / 2, body_t - h * 0.1), (w - tail, body_t), (w - tail, body_b),
            (w / 2, body_b - h * 0.1), (tail, body_b)], paint, FX_GOLD + (255,), 3)
    s.poly([(tail + 6, body_t + 5), (w / 2, body_t - h * 0.1 + 5), (w - tail - 6, body_t + 5)], None,
           (255, 255, 255, 90), 2)
    for k in range(7):
        x = tail + (w - 2 * tail) * (k + 0.5) / 7
        y = (body_t + body_b) / 2 - h * 0.1 * (1 - abs(2 * (x - tail) / (w - 2 * tail) - 1)) + h * 0.02
        s.star(x, y, h * (0.09 if k == 3 else 0.06), h * 0.025, WHITE_GOLD + (230,), n=5)
    return w, h, s.svg()


def confetti(w, h, rgb):
    """One scrap of confetti, a little curled."""
    s = Sheet(w, h)
    s.poly([(1, h * 0.2), (w - 1, 1), (w - 2, h * 0.8), (2, h - 1)], rgb + (255,), lighter(rgb, 0.5) + (255,), 0.8)
    return w, h, s.svg()


# A drawn card turns: a ring and rays throw its light out; a rare one adds a
# second, longer light.
def altar_call():
    e = Effect("altar_call", "tab_7")
    e.picture("flare", flare(120, AMBER))
    e.picture("rays", rays(150, FX_GOLD))
    e.picture("ring", halo_ring(110, WHITE_GOLD, 4))
    e.picture("glint", glint(26, WHITE_GOLD))
    e.bone("flare", "flare")
    e.bone("rays", "rays", 1)
    e.bone("ring", "ring", 2)
    sparks = [e.bone("spark%d" % i, "glint", 3) for i in range(6)]
    n = 16
    t = {"flare": pop(0, 3, n, 0.4, 1.1, 240), "ring": pop(0, 4, n, 0.3, 1.0, 255, 1.3)}
    for b, keys in zip(sparks, burst(len(sparks), 1, n, 60, seeded(7))):
        t[b] = keys
    e.movement("tab_7_2", n, t)
    light = 30
    e.movement("tab_7_1", light, {
        "flare": [key(0, s=0.6, op=0), key(6, s=1.3, op=230), key(light, s=1.5, op=0)],
        "rays": [key(0, s=0.4, op=0, rot=0), key(8, s=1.0, op=255, rot=40), key(light, s=1.2, op=0, rot=120)]})
    return e.files()


# A discount tag breathing in red light.
def discount_glow():
    e = Effect(SHOP_DIR, "tab_56")
    e.picture("glow", tag_glow(90, 64, CRIMSON))
    e.picture("glint", glint(20, WHITE_GOLD))
    e.bone("glow", "glow")
    e.bone("glint", "glint", 1)
    n = 36
    e.movement("tab_56", n, {
        "glow": [key(0, s=1.0, op=120), key(n // 2, s=1.06, op=255), key(n, s=1.0, op=120)],
        "glint": [key(0, x=-30, y=14, s=0.2, op=0, rot=0), key(6, x=-30, y=14, s=1.0, op=255, rot=45),
                  key(12, x=-30, y=14, s=0.2, op=0, rot=90), key(n, x=-30, y=14, s=0.2, op=0, rot=90)]},
        loop=True)
    return e.files()


# A hero won: the ribbon unrolls out of a burst of light with confetti, then
# rests with the light turning slowly behind it and a glint crossing it.
def congratulations():
    e = Effect(CARD_DIR, "gongxihuode")
    e.picture("ribbon", ribbon(420, 110, CRIMSON))
    e.picture("rays", rays(360, FX_GOLD, 16))
    e.picture("flare", flare(240, AMBER))
    e.picture("glint", glint(34, WHITE_GOLD))
    colours = [(255, 90, 90), (255, 210, 70), (90, 200, 255), (130, 230, 120)]
    for i, rgb in enumerate(colours):
        e.picture("scrap%d" % i, confetti(10, 16, rgb))
    e.bone("rays", "rays")
    e.bone("flare", "flare", 1)
    e.bone("ribbon", "ribbon", 2)
    e.bone("glint", "glint", 3)
    scraps = [e.bone("confetti%d" % i, "scrap%d" % (i % len(colours)), 4) for i in range(12)]
    opening = 20
    t = {"rays": [key(0, s=0.3, op=0, rot=0), key(8, s=1.0, op=230, rot=20), key(opening, s=1.0, op=200, rot=30)],
         "flare": pop(0, 5, opening, 0.4, 1.3, 255),
         "ribbon": [key(0, sx=0.1, sy=0.6, op=0), key(6, sx=1.1, sy=1.05, op=255), key(10, s=1.0, op=255),
                    key(opening, s=1.0, op=255)]}
    rnd = seeded(12)
    for i, b in enumerate(scraps):
        a = math.pi * (0.1 + 0.8 * i / (len(scraps) - 1))
        reach = 160 + 60 * rnd()
        x, y = round(-reach * math.cos(a), 1), round(reach * math.sin(a) * 0.7, 1)
        t[b] = [key(0, x=0, y=0, s=0.4, op=0, rot=0), key(5, x=round(x * 0.6, 1), y=round(y * 0.6, 1), s=1.0, op=255,
                                                          rot=180), key(opening, x=x, y=round(y - 90, 1), s=0.8, op=0,
                                                                        rot=round(360 + 200 * rnd(), 1))]
    e.movement("gongxihuode_1", opening, t)
    held = 72
    e.movement("gongxihuode_2", held, {
        "rays": [key(0, s=1.0, op=200, rot=30), key(held, s=1.0, op=200, rot=75)],
        "ribbon": [key(0, s=1.0, op=255), key(held, s=1.0, op=255)],
        "glint": [key(0, x=-170, y=-6, s=0.3, op=0, rot=0), key(10, x=-60, y=-14, s=1.0, op=255, rot=90),
                  key(20, x=60, y=-14, s=1.0, op=255, rot=180), key(30, x=170, y=-6, s=0.3, op=0, rot=270),
                  key(held, x=170, y=-6, s=0.3, op=0, rot=270)]}, loop=True)
    return e.files()


def pictures():
    return altar_call() + discount_glow() + congratulations()
