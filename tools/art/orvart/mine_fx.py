"""The mines' armatures, with the movement names their screens play: the
pickaxe striking ore (`kuanggao`), the lantern and spy glass of a search
(`tansuo`: `_1` idle, `_2` sweeping while a search runs), the gold cart
(`jinkuang`), the alchemist's still (`lianjinshi`), the dwarf miner
(`airenkuanggong`: digging gold `stand1_1` or stone `stand2_2`, `sleep`,
and `run_1`/`run_2` carrying either) and the crossed swords of a fight
over a mine (`union/unionfight`).

Lengths are in frames at 24 a second; every movement loops and ends on the
pose it began with."""
import math

from orvart import common as c
from orvart.equip_fx import Effect, lighter
from orvart.kit_armature import key
from orvart.sheet import Sheet, scale

ANIM = "res/uitab/uiMine/animations/"
UNION = "res/common/animations/union/"

INK = c.rgb(c.INK)
ROCK = (92, 80, 82)
LANTERN = (255, 196, 92)
MINE_GOLD = (246, 198, 64)
MINE_GOLD_DARK = (160, 104, 24)
STONE = (96, 170, 255)
STONE_DARK = (34, 78, 170)
MINE_WOOD = (122, 80, 44)
MINE_WOOD_DARK = (70, 42, 22)
IRON = (176, 182, 194)


def gem(s, cx, cy, r, light, dark):
    """A cut stone: a hexagon, its table lit from the top left, a glint."""
    ring = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    table = [(cx + r * 0.55 * math.cos(math.radians(a)), cy + r * 0.55 * math.sin(math.radians(a)))
             for a in range(-90, 270, 60)]
    s.poly(ring, s.gradient([(0, lighter(light, 0.2)), (1, dark)], cx - r, cy - r, cx + r, cy + r), INK, 1.2)
    for i in range(6):  # the facets between the rim and the table
        s.poly([ring[i], ring[(i + 1) % 6], table[(i + 1) % 6], table[i]], None, scale(dark, 0.7) + (150,), 0.6)
    s.poly(table, s.vgrad(lighter(light, 0.55), light, cy - r * 0.55, cy + r * 0.55))
    s.poly([(cx - r * 0.32, cy - r * 0.5), (cx + r * 0.08, cy - r * 0.55), (cx - r * 0.28, cy - r * 0.05)],
           (255, 255, 255, 190))


def nugget(s, cx, cy, r):
    """A lump of gold ore, lumpy at the edge, shining at the top left."""
    pts = [(cx + r * (0.85 + 0.15 * math.sin(a * 3)) * math.cos(a), cy + r * (0.72 + 0.18 * math.cos(a * 2)) * math.sin(a))
           for a in [i * math.pi / 9 for i in range(18)]]
    s.poly(pts, s.radial(cx - r * 0.3, cy - r * 0.35, r * 1.4, [(0, lighter(MINE_GOLD, 0.45)), (0.55, MINE_GOLD), (1, MINE_GOLD_DARK)]),
           INK, 1.2)
    s.ellipse(cx - r * 0.3, cy - r * 0.32, r * 0.22, r * 0.14, (255, 248, 210, 230))


def lantern(s, x, y, k=1.0):
    """A miner's lamp hanging from a hook at (x, y - 30k), its glass lit."""
    s.glow(x, y + 18 * k, 36 * k, LANTERN + (110,), 1.6)
    s.rect(x - 1.5 * k, y - 26 * k, x + 1.5 * k, y, 1, MINE_WOOD_DARK)
    s.circle(x, y - 28 * k, 3.2 * k, None, (60, 56, 60), 1.6 * k)
    s.rect(x - 11 * k, y + 2 * k, x + 11 * k, y + 34 * k, 7 * k,
           s.radial(x, y + 18 * k, 14 * k, [(0, (255, 250, 220)), (0.6, LANTERN), (1, (220, 130, 40))]), INK, 1.2)
    for dx in (-4.5, 4.5):  # the cage's bars over the glass
        s.rect(x + dx * k - 0.8, y + 4 * k, x + dx * k + 0.8, y + 32 * k, 0.5, MINE_WOOD_DARK + (200,))
    for top in (y - 3 * k, y + 32 * k):
        s.rect(x - 14 * k, top, x + 14 * k, top + 6 * k, 2, s.vgrad(lighter(MINE_WOOD, 0.2), MINE_WOOD_DARK, top, top + 6 * k),
               INK, 1.1)


def pickaxe(s, cx, cy, k):
    """A pickaxe leaning right, its iron head up."""
    s.poly([(cx - 30 * k, cy + 40 * k), (cx - 22 * k, cy + 44 * k), (cx + 24 * k, cy - 30 * k),
            (cx + 16 * k, cy - 34 * k)], s.gradient([(0, lighter(MINE_WOOD, 0.25)), (1, MINE_WOOD_DARK)],
                                                    cx - 30 * k, cy, cx - 22 * k, cy), INK, 1.3)
    s.poly([(cx - 14 * k, cy - 52 * k), (cx + 4 * k, cy - 44 * k), (cx + 44 * k, cy - 18 * k), (cx + 36 * k, cy - 12 * k),
            (cx + 16 * k, cy - 28 * k), (cx - 10 * k, cy - 40 * k)],
           s.vgrad(lighter(IRON, 0.5), scale(IRON, 0.55), cy - 52 * k, cy - 12 * k), INK, 1.3)
    s.poly([(cx - 10 * k, cy - 48 * k), (cx + 4 * k, cy - 41 * k), (cx + 36 * k, cy - 20 * k)], None,
           (255, 255, 255, 150), 1.2)
    s.rect(cx + 9 * k, cy - 38 * k, cx + 19 * k, cy - 26 * k, 2, MINE_GOLD_DARK, INK, 1)  # the collar


def spark(side, rgb, n=4):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, rgb + (220,), 1.8)
    s.star(r, r, r * 0.9, r * 0.22, lighter(rgb, 0.7), n=n)
    s.glow(r, r, r * 0.3, (255, 255, 255, 255), 1.2)
    return side, side, s.svg()


# ---- the sets ------------------------------------------------------------


def arm_pickaxe():
    a = Effect(ANIM, "kuanggao")
    rock = Sheet(120, 80)
    rock.ellipse(60, 66, 54, 10, (0, 0, 0, 70))
    rock.poly([(8, 62), (14, 34), (34, 16), (62, 10), (90, 16), (110, 36), (114, 62), (96, 74), (24, 74)],
              rock.radial(44, 26, 80, [(0, lighter(ROCK, 0.35)), (0.6, ROCK), (1, scale(ROCK, 0.5))]), INK, 1.5)
    rock.lines([[(34, 16), (40, 34), (30, 52)], [(90, 16), (84, 36), (98, 54)], [(62, 10), (60, 26)]], 1.2,
               scale(ROCK, 0.5) + (200,))
    nugget(rock, 46, 42, 13)
    gem(rock, 80, 46, 10, MINE_GOLD, MINE_GOLD_DARK)
    nugget(rock, 64, 62, 7)
    axe = Sheet(100, 110)
    pickaxe(axe, 50, 58, 1.0)
    a.picture("rock", 120, 80, rock.svg())
    a.picture("axe", 100, 110, axe.svg())
    a.picture("spark", spark(40, (255, 220, 120)))
    a.bone("rock", "rock", 0, 255)
    a.bone("axe", "axe", 1, 255)
    a.bone("spark", "spark", 2, 0)
    a.movement("kuanggao", 24, {
        "rock": [key(0, y=-20)],
        "axe": [key(0, x=30, y=30, rot=-40), key(12, x=10, y=10, rot=20), key(16, x=16, y=14, rot=10),
                key(24, x=30, y=30, rot=-40)],
        "spark": [key(0, x=-6, y=0, s=0.3, op=0), key(12, x=-6, y=0, s=1.0, op=255), key(18, x=-6, y=4, s=1.3, op=0)]},
        loop=True)
    return a.files()


def arm_search():
    a = Effect(ANIM, "tansuo")
    lamp = Sheet(80, 110)
    lantern(lamp, 40, 34, 1.4)
    glass = Sheet(110, 50)
    brass = glass.vgrad(lighter(MINE_GOLD, 0.4), MINE_GOLD_DARK, 14, 36)
    glass.rect(6, 17, 40, 33, 5, glass.vgrad(lighter(MINE_GOLD_DARK, 0.3), scale(MINE_GOLD_DARK, 0.7), 17, 33), INK, 1.3)
    glass.rect(36, 15, 84, 35, 6, brass, INK, 1.3)
    glass.rect(50, 14, 56, 36, 2, scale(MINE_GOLD_DARK, 0.8), INK, 1)
    glass.rect(80, 8, 104, 42, 8, glass.vgrad(lighter(MINE_GOLD, 0.5), MINE_GOLD_DARK, 8, 42), INK, 1.4)
    glass.rect(85, 13, 99, 37, 5, glass.radial(90, 20, 18, [(0, (230, 248, 255)), (1, (100, 170, 230))]), INK, 1)
    glass.ellipse(89, 20, 2.5, 5, (255, 255, 255, 200))
    beam = Sheet(160, 80)
    beam.poly([(0, 36), (160, 0), (160, 80), (0, 44)],
              beam.gradient([(0, (255, 244, 200, 150)), (1, (255, 236, 170, 0))], 0, 40, 160, 40))
    beam.poly([(0, 38.5), (160, 22), (160, 58), (0, 41.5)],
              beam.gradient([(0, (255, 255, 240, 170)), (1, (255, 250, 220, 0))], 0, 40, 160, 40))
    a.picture("lamp", 80, 110, lamp.svg())
    a.picture("glass", 110, 50, glass.svg())
    a.picture("beam", 160, 80, beam.svg())
    a.bone("beam", "beam", 0, 0)
    a.bone("lamp", "lamp", 1, 255)
    a.bone("glass", "glass", 2, 255)
    a.movement("tansuo_1", 48, {
        "lamp": [key(0, x=-26, y=0, rot=-4), key(24, x=-26, y=0, rot=4), key(48, x=-26, y=0, rot=-4)],
        "glass": [key(0, x=20, y=-20, rot=-10), key(24, x=20, y=-16, rot=-6), key(48, x=20, y=-20, rot=-10)]},
        loop=True)
    a.movement("tansuo_2", 48, {
        "lamp": [key(0, x=-26, y=0, rot=-8), key(24, x=-26, y=0, rot=8), key(48, x=-26, y=0, rot=-8)],
        "glass": [key(0, x=20, y=-10, rot=-30), key(24, x=20, y=-10, rot=30), key(48, x=20, y=-10, rot=-30)],
        "beam": [key(0, x=90, y=-10, rot=-30, op=200), key(24, x=90, y=-10, rot=30, op=120),
                 key(48, x=90, y=-10, rot=-30, op=200)]}, loop=True)
    return a.files()


def arm_cart():
    a = Effect(ANIM, "jinkuang")
    cart = Sheet(130, 80)
    steel = (96, 100, 110)
    cart.poly([(6, 20), (124, 20), (110, 66), (20, 66)], cart.vgrad(lighter(steel, 0.25), scale(steel, 0.6), 20, 66),
              INK, 1.5)
    for x in (30, 65, 100):  # the rivetted ribs
        cart.rect(x - 2.5, 24, x + 2.5, 62, 1.5, scale(steel, 0.7))
        for y in (30, 56):
            cart.circle(x, y, 1.6, lighter(IRON, 0.4))
    cart.rect(4, 15, 126, 24, 3, cart.vgrad(lighter(IRON, 0.5), scale(IRON, 0.6), 15, 24), INK, 1.3)
    for x in (36, 94):
        cart.circle(x, 68, 10, (40, 36, 44), INK, 1.3)
        cart.circle(x, 68, 6.5, None, scale(IRON, 0.7), 1.6)
        cart.circle(x, 68, 3.5, lighter(IRON, 0.3), INK, 0.8)
    heap = Sheet(120, 50)
    for x, r in ((26, 16), (52, 20), (80, 18), (100, 12)):
        nugget(heap, x, 32, r)
    heap.star(54, 20, 5, 1.2, (255, 255, 240), n=4)
    a.picture("cart", 130, 80, cart.svg())
    a.picture("heap", 120, 50, heap.svg())
    a.picture("shine", spark(30, (255, 236, 150)))
    a.bone("heap", "heap", 0, 255)
    a.bone("cart", "cart", 1, 255)
    a.bone("shine", "shine", 2, 0)
    move = {"cart": [key(0, y=-10, rot=-2), key(24, y=-10, rot=2), key(48, y=-10, rot=-2)],
            "heap": [key(0, y=26, rot=-2), key(24, y=26, rot=2), key(48, y=26, rot=-2)],
            "shine": [key(0, x=-20, y=40, s=0.2, op=0), key(20, x=-20, y=40, s=1.0, op=255),
                      key(36, x=-20, y=40, s=0.2, op=0)]}
    for name in ("jinkuang", "jinkuang_1"):
        a.movement(name, 48, move, loop=True)
    return a.files()


def arm_still():
    a = Effect(ANIM, "lianjinshi")
    pot = Sheet(110, 110)
    body = (92, 74, 80)
    pot.rect(24, 98, 86, 108, 3, pot.vgrad(lighter(MINE_WOOD, 0.2), MINE_WOOD_DARK, 98, 108), INK, 1.3)
    for x in (34, 76):  # the legs
        pot.rect(x - 3, 90, x + 3, 100, 1.5, MINE_WOOD_DARK, INK, 1)
    pot.rect(44, 8, 66, 36, 4, pot.gradient([(0, lighter(body, 0.3)), (1, scale(body, 0.6))], 44, 0, 66, 0), INK, 1.3)
    pot.rect(40, 6, 70, 12, 2.5, lighter(body, 0.2), INK, 1.1)
    pot.circle(55, 64, 40, pot.radial(40, 46, 60, [(0, lighter(body, 0.35)), (0.6, body), (1, scale(body, 0.5))]),
               INK, 1.5)
    pot.circle(55, 66, 30, pot.radial(48, 58, 38, [(0, (200, 236, 255)), (0.45, (90, 160, 240)), (1, (30, 70, 160))]),
               scale(body, 0.5), 2)
    for bx, by, br in ((46, 70, 4), (62, 58, 3), (58, 78, 2.5)):
        pot.circle(bx, by, br, (220, 245, 255, 200))
    pot.ellipse(42, 52, 7, 4, (255, 255, 255, 110))
    bubble = Sheet(24, 24)
    bubble.circle(12, 12, 10, bubble.radial(9, 9, 13, [(0, (230, 248, 255, 230)), (1, (110, 180, 250, 190))]),
                  (230, 248, 255), 1)
    bubble.circle(8.5, 8.5, 3, (255, 255, 255, 230))
    stone = Sheet(40, 40)
    stone.glow(20, 20, 20, STONE + (120,), 1.8)
    gem(stone, 20, 20, 15, STONE, STONE_DARK)
    a.picture("pot", 110, 110, pot.svg())
    a.picture("bubble", 24, 24, bubble.svg())
    a.picture("stone", 40, 40, stone.svg())
    a.bone("pot", "pot", 0, 255)
    a.bone("bubble", "bubble", 1, 0)
    a.bone("stone", "stone", 2, 255)
    move = {"pot": [key(0, y=0), key(24, y=2), key(48, y=0)],
            "bubble": [key(0, x=0, y=50, s=0.4, op=0), key(20, x=-4, y=80, s=1.0, op=255),
                       key(40, x=4, y=104, s=1.2, op=0)],
            "stone": [key(0, x=36, y=-30, rot=0), key(24, x=36, y=-24, rot=180), key(48, x=36, y=-30, rot=360)]}
    for name in ("lianjinshi", "lianjinshi_1"):
        a.movement(name, 48, move, loop=True)
    return a.files()


def dwarf():
    """The dwarf from the front: a red coat, a white beard, a miner's cap
    with its lamp."""
    s = Sheet(60, 70)
    coat = (150, 62, 42)
    skin = c.rgb(c.SKINS[0])
    s.rect(12, 26, 48, 67, 10, s.vgrad(lighter(coat, 0.2), scale(coat, 0.65), 26, 67), INK, 1.4)
    s.rect(12, 52, 48, 57, 1, MINE_WOOD_DARK)  # the belt
    s.rect(27, 51, 33, 58, 1, MINE_GOLD, INK, 0.8)
    s.circle(30, 22, 12.5, skin, INK, 1.3)
    s.poly([(16, 26), (44, 26), (40, 44), (30, 56), (20, 44)], s.vgrad((250, 248, 242), (196, 190, 184), 26, 56),
           INK, 1.2)
    s.rect(24, 26, 36, 30, 2, (220, 214, 208))  # the moustache
    s.circle(30, 24, 2.6, scale(skin, 0.85), INK, 0.8)  # the nose
    for ex in (25, 35):
        s.circle(ex, 19, 1.5, INK)
    s.poly([(15, 17), (45, 17), (38, 4), (30, 1), (22, 4)], s.vgrad((224, 180, 60), (170, 120, 30), 1, 17), INK, 1.3)
    s.rect(13, 15, 47, 19, 2, (130, 90, 24), INK, 1)
    s.glow(30, 10, 8, LANTERN + (200,), 1.4)
    s.circle(30, 10, 3.5, (255, 244, 200), INK, 0.8)
    return s.svg()


def arm_dwarf():
    a = Effect(ANIM, "airenkuanggong")
    tool = Sheet(70, 70)
    pickaxe(tool, 34, 40, 0.7)
    zzz = Sheet(30, 30)
    for i, k in enumerate((6, 8, 10)):  # three growing Z strokes, no letters
        x, y = 3 + i * 8, 24 - i * 8
        zzz.lines([[(x, y - k * 0.6), (x + k, y - k * 0.6), (x, y + 1), (x + k, y + 1)]], 1.8, (230, 232, 255))
    gold = Sheet(30, 30)
    nugget(gold, 15, 15, 11)
    stone = Sheet(30, 30)
    gem(stone, 15, 15, 11, STONE, STONE_DARK)
    a.picture("body", 60, 70, dwarf())
    a.picture("tool", 70, 70, tool.svg())
    a.picture("zzz", 30, 30, zzz.svg())
    a.picture("gold", 30, 30, gold.svg())
    a.picture("stone", 30, 30, stone.svg())
    a.bone("body", "body", 1, 255)
    a.bone("tool", "tool", 2, 255)
    a.bone("zzz", "zzz", 3, 0)
    a.bone("gold", "gold", 0, 0)
    a.bone("stone", "stone", 0, 0)

    def dig(ore):
        return {"body": [key(0, y=35), key(12, y=32), key(24, y=35)],
                "tool": [key(0, x=24, y=44, rot=-50), key(10, x=18, y=30, rot=30), key(24, x=24, y=44, rot=-50)],
                ore: [key(0, x=40, y=10, op=255), key(10, x=40, y=12, op=255, s=1.1), key(24, x=40, y=10, op=255)]}
    a.movement("stand1_1", 24, dig("gold"), loop=True)
    a.movement("stand2_2", 24, dig("stone"), loop=True)
    a.movement("sleep", 48, {"body": [key(0, y=30, rot=80), key(24, y=31, rot=80), key(48, y=30, rot=80)],
                             "tool": [key(0, x=-30, y=8, rot=100)],
                             "zzz": [key(0, x=20, y=50, s=0.6, op=0), key(24, x=26, y=60, s=1.0, op=255),
                                     key(48, x=32, y=70, s=1.2, op=0)]}, loop=True)
    for name, ore in (("run_1", "gold"), ("run_2", "stone")):
        a.movement(name, 12, {"body": [key(0, y=35, rot=-6), key(6, y=40, rot=6), key(12, y=35, rot=-6)],
                              "tool": [key(0, x=-10, y=60, rot=60)],
                              ore: [key(0, x=-18, y=50, op=255), key(6, x=-18, y=54, op=255),
                                    key(12, x=-18, y=50, op=255)]}, loop=True)
    return a.files()


def arm_swords():
    a = Effect(UNION, "unionfight")
    blade = Sheet(20, 90)
    blade.poly([(10, 1), (17, 12), (15, 65), (5, 65), (3, 12)],
               blade.gradient([(0, (250, 252, 255)), (0.5, (214, 222, 234)), (1, (140, 150, 166))], 3, 0, 17, 0),
               INK, 1.2)
    blade.lines([[(10, 6), (10, 60)]], 1, (255, 255, 255, 170))
    blade.rect(0.5, 63, 19.5, 70, 2, blade.vgrad(lighter(MINE_GOLD, 0.4), MINE_GOLD_DARK, 63, 70), INK, 1)
    blade.rect(7, 70, 13, 85, 2, blade.vgrad(lighter(MINE_WOOD, 0.2), MINE_WOOD_DARK, 70, 85), INK, 1)
    blade.circle(10, 86.5, 3, MINE_GOLD, INK, 0.9)
    a.picture("blade", 20, 90, blade.svg())
    a.picture("flash", spark(50, (255, 236, 150), 6))
    a.bone("left", "blade", 0, 255)
    a.bone("right", "blade", 1, 255)
    a.bone("flash", "flash", 2, 0)
    move = {"left": [key(0, x=-14, rot=-50), key(10, x=-6, rot=-30), key(20, x=-14, rot=-50)],
            "right": [key(0, x=14, rot=50), key(10, x=6, rot=30), key(20, x=14, rot=50)],
            "flash": [key(0, y=20, s=0.3, op=0), key(10, y=20, s=1.0, op=255), key(20, y=20, s=0.3, op=0)]}
    for name in ("unionfight", "unionfight_1"):
        a.movement(name, 20, move, loop=True)
    return a.files()


def pictures():
    return arm_pickaxe() + arm_search() + arm_cart() + arm_still() + arm_dwarf() + arm_swords()
