"""The artifact tab's armatures: every artifact's figure (`shenqi_<id>`
under res/common/animations/artifact/, one for each row of artifactprop,
each of its own kind and colours) floating over its aura with two glints,
and the five level bands behind it (`tab_51` to `tab_55` under
res/common/animations/effect/artifact/), from a faint mist at the first
levels to a golden crown of rays at the top. Every set plays one looping
movement named after the set, as the tab plays it; 24 frames a second."""
import math

from orvart import artifact_kinds as k
from orvart import common as c
from orvart.artifact_shapes import H, W, Figure, lighter
from orvart.equip_fx import Effect, glint, halo_ring, rays
from orvart.kit_armature import key
from orvart.picture import table
from orvart.sheet import Sheet

FIGURES = "res/common/animations/artifact/"
BANDS = "res/common/animations/effect/artifact/"
IDLE = 48               # frames of the idle loop (two seconds)

# ---- every artifact: its family and its colours ---------------------------

ARTIFACT_STEEL, BRONZE, SILVER, DARK, IRON = (190, 200, 215), (200, 130, 70), (225, 230, 240), (90, 80, 110), \
    (140, 145, 150)
GOLD = c.rgb(c.GOLD)
ARTIFACT_WOOD, LEATHER, BLACK, BONE = (140, 95, 55), (120, 70, 45), (60, 50, 60), (230, 220, 190)
RED, BLUE, GREEN, PURPLE, CYAN, ORANGE, PINK, YELLOW, TEAL, ICE = (230, 60, 50), (70, 120, 240), (80, 200, 90), \
    (160, 80, 220), (80, 210, 230), (250, 140, 40), (240, 100, 170), (250, 220, 70), (40, 170, 160), (170, 220, 255)


def look(family, metal, trim, gem_, grip, aura, **kw):
    return {"family": family, "metal": metal, "trim": trim, "gem": gem_, "grip": grip, "aura": aura, **kw}


LOOKS = {
    1: look(lambda f, p: k.sword(f, p), SILVER, GOLD, BLUE, LEATHER, (120, 170, 255)),
    2: look(lambda f, p: k.axe(f, p), ARTIFACT_STEEL, BRONZE, ORANGE, ARTIFACT_WOOD, (255, 170, 80)),
    3: look(lambda f, p: k.bow(f, p), SILVER, GREEN, GREEN, ARTIFACT_WOOD, (140, 230, 140)),
    4: look(lambda f, p: k.crossbow(f, p), IRON, BRONZE, YELLOW, ARTIFACT_WOOD, (240, 210, 120)),
    5: look(lambda f, p: k.book(f, p, "star"), (50, 70, 150), GOLD, YELLOW, LEATHER, (150, 170, 255)),
    6: look(lambda f, p: k.staff(f, p, "crystal"), SILVER, ICE, ICE, (90, 110, 150), (170, 220, 255)),
    7: look(lambda f, p: k.dagger(f, p), (120, 130, 150), DARK, PURPLE, BLACK, (170, 120, 230)),
    8: look(lambda f, p: k.orb(f, p, "moon"), SILVER, SILVER, (110, 120, 200), DARK, (190, 190, 255)),
    9: look(lambda f, p: k.cup(f, p, True), (200, 220, 230), GOLD, CYAN, ARTIFACT_WOOD, (130, 230, 240)),
    10: look(lambda f, p: k.quiver(f, p), ARTIFACT_STEEL, GOLD, CYAN, LEATHER, (170, 230, 255)),
    11: look(lambda f, p: k.heart(f, p), (80, 40, 30), BRONZE, (240, 90, 30), BLACK, (255, 120, 50)),
    12: look(lambda f, p: k.shield(f, p, "stone"), (150, 140, 125), (110, 100, 90), GREEN, ARTIFACT_WOOD, (200, 190, 150)),
    13: look(lambda f, p: k.darts(f, p), SILVER, TEAL, (100, 220, 140), BLACK, (150, 240, 200)),
    14: look(lambda f, p: k.staff(f, p, "leaves"), (110, 190, 80), ARTIFACT_WOOD, YELLOW, ARTIFACT_WOOD, (170, 240, 120)),
    15: look(lambda f, p: k.lantern(f, p), (70, 75, 90), BRONZE, (120, 230, 200), BLACK, (120, 255, 210)),
    16: look(lambda f, p: k.claws(f, p), (210, 215, 225), IRON, RED, (110, 110, 120), (230, 230, 240)),
    17: look(lambda f, p: k.band_ring(f, p), GOLD, (200, 150, 60), PURPLE, DARK, (220, 170, 255)),
    18: look(lambda f, p: k.whip(f, p), (200, 210, 200), DARK, (170, 30, 50), BLACK, (240, 80, 90)),
    19: look(lambda f, p: k.twin_blades(f, p), (150, 150, 180), DARK, PURPLE, BLACK, (160, 110, 220)),
    20: look(lambda f, p: k.orb(f, p, "storm"), ARTIFACT_STEEL, GOLD, (60, 90, 200), DARK, (140, 180, 255)),
    21: look(lambda f, p: k.scythe(f, p), (170, 160, 190), DARK, (200, 40, 80), BLACK, (170, 60, 140)),
    22: look(lambda f, p: k.book(f, p, "flame"), (150, 40, 30), GOLD, ORANGE, LEATHER, (255, 140, 60)),
    23: look(lambda f, p: k.sigil(f, p), (130, 150, 170), IRON, ICE, DARK, (180, 220, 255)),
    24: look(lambda f, p: k.shield(f, p, "kite"), (70, 110, 200), GOLD, RED, ARTIFACT_WOOD, (255, 230, 140)),
    25: look(lambda f, p: k.polearm(f, p, "halberd"), SILVER, TEAL, CYAN, (60, 90, 110), (100, 200, 255)),
    26: look(lambda f, p: k.mirror(f, p), SILVER, SILVER, (150, 190, 230), (100, 110, 140), (210, 230, 255)),
    27: look(lambda f, p: k.crown(f, p, "leaf"), (140, 100, 60), GOLD, GREEN, ARTIFACT_WOOD, (170, 240, 130)),
    28: look(lambda f, p: k.staff(f, p, "claw"), BONE, DARK, (140, 40, 200), (70, 50, 70), (170, 80, 230)),
    29: look(lambda f, p: k.hammer(f, p, "maul"), (120, 130, 160), GOLD, YELLOW, ARTIFACT_WOOD, (250, 240, 140)),
    30: look(lambda f, p: k.bell(f, p), GOLD, (250, 240, 200), (255, 250, 200), ARTIFACT_WOOD, (255, 240, 170)),
    31: look(lambda f, p: k.cup(f, p, False), (120, 200, 120), GOLD, GREEN, ARTIFACT_WOOD, (160, 250, 150)),
    32: look(lambda f, p: k.sword(f, p, True), (200, 90, 80), DARK, RED, BLACK, (255, 90, 70)),
    33: look(lambda f, p: k.orb(f, p, "eye"), DARK, (120, 60, 150), (90, 30, 120), BLACK, (150, 70, 200)),
    34: look(lambda f, p: k.twin_blades(f, p), (240, 140, 90), GOLD, ORANGE, (90, 30, 20), (255, 130, 60)),
    35: look(lambda f, p: k.armour(f, p), ARTIFACT_STEEL, GOLD, BLUE, LEATHER, (200, 220, 255)),
    36: look(lambda f, p: k.boots(f, p), SILVER, GOLD, CYAN, (90, 140, 110), (170, 250, 220)),
    37: look(lambda f, p: k.polearm(f, p, "spear"), (220, 225, 255), GOLD, BLUE, (70, 70, 120), (190, 200, 255)),
    38: look(lambda f, p: k.hammer(f, p, "iron"), IRON, BRONZE, RED, ARTIFACT_WOOD, (230, 200, 170)),
    40: look(lambda f, p: k.totem(f, p), (150, 115, 80), GREEN, ORANGE, ARTIFACT_WOOD, (230, 190, 120)),
    41: look(lambda f, p: k.book(f, p, "void"), (40, 30, 70), (150, 120, 220), PURPLE, LEATHER, (140, 90, 230)),
    42: look(lambda f, p: k.amulet(f, p), SILVER, SILVER, TEAL, DARK, (110, 230, 230)),
    43: look(lambda f, p: k.bow(f, p, True), (180, 60, 60), BLACK, RED, (80, 40, 40), (240, 90, 90)),
    44: look(lambda f, p: k.glaive(f, p), (190, 190, 220), DARK, PURPLE, BLACK, (190, 170, 255)),
    45: look(lambda f, p: k.axe(f, p, True), (170, 150, 120), BRONZE, GREEN, ARTIFACT_WOOD, (220, 190, 130)),
    47: look(lambda f, p: k.crown(f, p, "spikes"), (60, 50, 80), (160, 130, 220), PURPLE, BLACK, (140, 90, 220)),
}



def aura(rgb):
    """A small soft light the bone scales up behind the figure."""
    s = Sheet(48, 48)
    s.glow(24, 24, 24, rgb + (210,), 1.8)
    s.glow(24, 24, 11, lighter(rgb, 0.6) + (160,), 1.5)
    return 48, 48, s.svg()


def figure_set(aid, seed):
    look_ = LOOKS[aid]
    f = Figure()
    look_["family"](f, look_)
    e = Effect(FIGURES, "shenqi_%d" % aid)
    e.picture("aura", aura(look_["aura"]))
    e.picture("figure", W, H, f.svg())
    e.picture("glint", glint(18, look_["aura"]))
    e.bone("aura", "aura", 0, 255)
    e.bone("figure", "figure", 1, 255)
    e.bone("glint1", "glint", 2)
    e.bone("glint2", "glint", 2)
    # The figure floats up and down and sways a little; its aura breathes a
    # beat behind; a glint lights on one side, then on the other. Each
    # artifact keeps its own phase and sway so that no two move alike.
    rise, sway = 5 + seed % 3, 1.5 + (seed % 4) * 0.5
    n = IDLE
    fig, au = [], []
    for f_ in range(0, n + 1, 6):
        a = 2 * math.pi * f_ / n
        fig.append(key(f_, x=0, y=round(rise * math.sin(a), 2), rot=round(sway * math.sin(a + 1.2), 2), s=1.0, op=255))
        au.append(key(f_, x=0, y=round(rise * 0.6 * math.sin(a - 0.6), 2), s=round(2.9 + 0.25 * math.sin(a - 0.6), 3),
                      op=int(150 + 60 * (0.5 + 0.5 * math.sin(a - 0.6)))))
    side = 1 if seed % 2 else -1
    g1 = [key(0, x=side * 24, y=40, s=0.3, op=0, rot=0), key(8, s=1.0, op=255, rot=45), key(16, s=0.3, op=0, rot=90),
          key(n, s=0.3, op=0, rot=90)]
    g2 = [key(0, x=-side * 22, y=-30, s=0.3, op=0, rot=0), key(24, s=0.3, op=0, rot=0), key(32, s=0.9, op=255, rot=45),
          key(40, s=0.3, op=0, rot=90), key(n, s=0.3, op=0, rot=90)]
    e.movement(e.name, n, {"figure": fig, "aura": au, "glint1": g1, "glint2": g2}, loop=True)
    return e.files()


def mist(side, rgb):
    s = Sheet(side, side)
    s.glow(side / 2, side / 2, side / 2, rgb + (170,), 1.6)
    return side, side, s.svg()


BAND_LOOKS = [
    # name, colour, rays (the fan turns by one ray a loop), ring, motes
    ("tab_51", (160, 172, 205), 0, False, 1),
    ("tab_52", (110, 210, 130), 0, True, 2),
    ("tab_53", (90, 160, 255), 8, True, 3),
    ("tab_54", (180, 110, 255), 10, True, 4),
    ("tab_55", (255, 200, 80), 12, True, 6),
]


def band_set(name, rgb, n_rays, has_ring, motes):
    e = Effect(BANDS, name)
    e.picture("mist", mist(64, rgb))
    e.bone("mist", "mist", 0, 255)
    tracks = {}
    n = IDLE
    tracks["mist"] = [key(f_, sx=round(2.1 + 0.12 * math.sin(2 * math.pi * f_ / n), 3),
                          sy=round(3.0 + 0.15 * math.sin(2 * math.pi * f_ / n), 3),
                          op=int(150 + 50 * math.sin(2 * math.pi * f_ / n))) for f_ in range(0, n + 1, 8)]
    if n_rays:
        # Long and short rays by turns, twice as many as the fan's turn
        # counts, so that one ray's turn brings the fan back on itself.
        e.picture("rays", rays(96, rgb, 2 * n_rays))
        e.bone("rays", "rays", 1, 200)
        tracks["rays"] = [key(0, s=1.5, rot=0, op=170), key(n // 2, s=1.6, rot=180 / n_rays, op=230),
                          key(n, s=1.5, rot=360 / n_rays, op=170)]
    if has_ring:
        e.picture("ring", halo_ring(72, rgb, 3))
        e.bone("ring", "ring", 2, 200)
        # A ring of light lying flat under the artifact.
        tracks["ring"] = [key(0, x=0, y=-70, sx=1.7, sy=0.55, op=150), key(n // 2, x=0, y=-70, sx=1.8, sy=0.6, op=230),
                          key(n, x=0, y=-70, sx=1.7, sy=0.55, op=150)]
    if motes:
        e.picture("mote", glint(14, rgb))
        for i in range(motes):
            b = e.bone("mote%d" % i, "mote", 3)
            x = -60 + 120 * (i + 0.5) / motes
            start = (i * n // motes) % n
            tracks[b] = [key(0, x=round(x, 1), y=-90, s=0.5, op=0), key(start, y=-90, s=0.5, op=0),
                         key(min(n, start + 10), y=-40, s=0.9, op=230), key(min(n, start + 24), y=30, s=0.4, op=0),
                         key(n, y=30, s=0.4, op=0)]
    e.movement(name, n, tracks, loop=True)
    return e.files()


def pictures():
    ids = [row["ArtifactID"] for row in table("artifactprop")]
    missing = [i for i in ids if i not in LOOKS]
    if missing:
        raise RuntimeError("no look for artifacts %s" % missing)
    out = []
    for seed, aid in enumerate(ids):
        out += figure_set(aid, seed)
    for band in BAND_LOOKS:
        out += band_set(*band)
    return out
