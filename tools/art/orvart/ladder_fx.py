"""The ladder's six tier emblems "tab_26" .. "tab_31" as armature file
sets, one looping movement each named as the armature: the halo breathes,
the emblem bobs a little and two glints run over its face. A shield with
its stars for bronze, silver and gold (platinum crowned), a cut gem for the
diamond tiers (the first three places crowned)."""
from orvart.kit_armature import Armature, key
from orvart.sheet import Sheet, lighter, scale

LADDER_GOLD = (255, 206, 84)

TIERS = {
    # name: (main colour, dark colour, stars, gem, crown)
    "tab_26": ((232, 138, 60), (120, 60, 20), 1, False, False),   # bronze
    "tab_27": ((214, 218, 226), (100, 106, 120), 2, False, False),  # silver
    "tab_28": ((255, 214, 60), (150, 100, 10), 3, False, False),   # gold
    "tab_29": ((214, 170, 255), (100, 60, 150), 3, False, True),   # platinum
    "tab_30": ((70, 230, 255), (10, 100, 150), 0, True, False),    # diamond
    "tab_31": ((255, 70, 60), (130, 10, 20), 0, True, True),       # diamond, the first three places
}


def emblem(main, dark, stars, gem, crown):
    s = Sheet(96, 96)
    light = lighter(main, 60)
    if gem:
        s.poly([(48, 90), (10, 44), (24, 22), (72, 22), (86, 44)], dark)
        s.poly([(48, 84), (15, 44), (27, 26), (69, 26), (81, 44)], s.vgrad(light, main, 26, 84))
        for facet in ([(27, 26), (38, 44), (15, 44)], [(69, 26), (58, 44), (81, 44)], [(38, 44), (48, 26), (58, 44)]):
            s.poly(facet, (255, 255, 255, 70))
        s.poly([(38, 44), (58, 44), (48, 84)], scale(main, 0.8) + (150,))
        s.lines([[(15, 44), (81, 44)]], 1, (255, 255, 255, 90))
    else:
        s.poly([(48, 90), (16, 70), (14, 24), (48, 12), (82, 24), (80, 70)], s.vgrad(lighter(dark, 30), dark, 12, 90))
        s.poly([(48, 84), (21, 67), (20, 28), (48, 18), (76, 28), (75, 67)], s.vgrad(light, main, 18, 84))
        s.poly([(48, 18), (76, 28), (75, 44), (48, 36)], (255, 255, 255, 50))
        xs = {1: [48], 2: [38, 58], 3: [32, 48, 64]}[stars]
        for i, x in enumerate(xs):
            y = 56 if len(xs) < 3 or i == 1 else 60
            s.star(x, y, 9, 3.8, dark)
            s.star(x, y, 6.5, 2.7, s.vgrad((255, 255, 250), (255, 236, 180), y - 6.5, y + 6.5))
    if crown:
        s.poly([(30, 20), (28, 4), (38, 12), (48, 0), (58, 12), (68, 4), (66, 20)], (90, 60, 10))
        s.poly([(32, 18), (31, 8), (38, 15), (48, 4), (58, 15), (65, 8), (64, 18)],
               s.vgrad(lighter(LADDER_GOLD, 40), LADDER_GOLD, 4, 18))
    return s.svg()


def tier_halo(main, side=130):
    s = Sheet(side, side)
    s.glow(side / 2, side / 2, side / 2, main + (150,), 1.8)
    return s.svg()


def sparkle(side=24):
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r * 0.8, (255, 255, 255, 140), 2.0)
    s.star(r, r, r - 1, r * 0.2, (255, 255, 250), n=4)
    return s.svg()


def tier(name):
    main, dark, stars, gem, crown = TIERS[name]
    a = Armature("res/common/animations/grade/", name)
    a.picture("halo", 130, 130, tier_halo(main))
    a.picture("emblem", 96, 96, emblem(main, dark, stars, gem, crown))
    a.picture("spark", 24, 24, sparkle())
    halo = a.bone("halo", "halo", 0)
    body = a.bone("emblem", "emblem", 1, opacity=255)
    sparks = [a.bone("spark%d" % i, "spark", 2) for i in range(2)]
    # 48 frames; the diamonds' glints sit closer to the middle.
    tracks = {halo: [key(0, s=0.85, op=110), key(24, s=1.0, op=210), key(48, s=0.85, op=110)],
              body: [key(0, y=0, op=255), key(24, y=2, op=255), key(48, y=0, op=255)]}
    spots = [(-18, 16), (20, -10)] if not gem else [(-16, 10), (14, -4)]
    for i, b in enumerate(sparks):
        sx, sy = spots[i]
        t0 = 6 + i * 20
        tracks[b] = [key(0, x=sx, y=sy, s=0.2, op=0), key(t0, x=sx, y=sy, s=0.2, op=0),
                     key(t0 + 6, x=sx, y=sy, s=1.0, op=255, rot=45), key(t0 + 12, x=sx, y=sy, s=0.2, op=0, rot=90),
                     key(48, x=sx, y=sy, s=0.2, op=0)]
    a.movement(name, 48, tracks, loop=True)
    return a.files()


def pictures():
    out = []
    for name in TIERS:
        out += tier(name)
    return out
