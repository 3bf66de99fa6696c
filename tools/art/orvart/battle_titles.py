"""The battle result's titles (`res/common/animations/battle/`): the plates
the title's word stands on and the stars a victory lights.

The art draws no words: each title movement (`tab_18_1` victory, `tab_19_1`
defeat, `tab_20_1` time-out) brings in a plate whose banner keeps a calm
dark field at the armature's origin, and the screen writes the word in the
player's language over it while the plate comes in. Each plays once in
TITLE_FRAMES and holds its last pose, since the screen moves on when it
completes.

In `tab_18` the movements `tab_18_2_1`, `tab_18_2_2` and `tab_18_2_20`
light one, two or three gold stars in a row under the title, each at the
frame the result screen hangs its "star" event on (5; 2 and 5; 2, 5 and
10), and hold them."""
from orvart import title_plates as tp
from orvart.equip_fx import AMBER, FX_GOLD, WHITE_GOLD, Effect, burst, flare, glint, rays, seeded
from orvart.kit_armature import key
from orvart.sheet import Sheet, lighter

FOLDER = "res/common/animations/battle/"
GAP = 56          # the screen's own stars stand this far apart, 54 under the title
ROW_Y = -54
TITLE_FRAMES = 20
WING_X = 236      # the laurels stand just beyond the banner's tails


def gold_star(side):
    """A gold star with a dark rim, a light upper half and a soft glow."""
    s = Sheet(side, side)
    r = side / 2
    s.glow(r, r, r, FX_GOLD + (150,), 1.8)
    s.star(r, r * 1.04, r * 0.86, r * 0.38, (120, 70, 10, 255))
    s.star(r, r * 1.04, r * 0.78, r * 0.34, s.vgrad(lighter(FX_GOLD, 0.55), (230, 150, 30), r * 0.2, side * 0.9))
    s.star(r, r * 0.98, r * 0.36, r * 0.16, WHITE_GOLD + (200,))
    return side, side, s.svg()


def _lit(at, x, end):
    """A star dropping in large and bright at frame `at`, then held."""
    hidden = [key(0, x=x, y=ROW_Y, s=2.0, op=0)] + ([key(at - 2, x=x, y=ROW_Y, s=2.0, op=0)] if at > 2 else [])
    return hidden + [key(at, x=x, y=ROW_Y, s=0.9, op=255), key(at + 3, x=x, y=ROW_Y, s=1.0, op=255),
                     key(end, x=x, y=ROW_Y, s=1.0, op=255)]


def _flash(at, x):
    hidden = [key(0, x=x, y=ROW_Y, s=0.3, op=0)] + ([key(at - 1, x=x, y=ROW_Y, s=0.3, op=0)] if at > 1 else [])
    return hidden + [key(at + 1, x=x, y=ROW_Y, s=1.6, op=255, rot=45), key(at + 6, x=x, y=ROW_Y, s=0.4, op=0, rot=90)]


def _held(*ks):
    """Key frames ending with the last one held to the title's end."""
    last = dict(ks[-1])
    last["frame"] = TITLE_FRAMES
    return list(ks) + ([last] if ks[-1]["frame"] < TITLE_FRAMES else [])


def _victory_plate(e):
    """The crest lands with the word: the ribbon drops from twice its size
    under a flash, the laurels open out of its ends and the light behind
    it turns a little and stays."""
    e.picture("rays", rays(460, FX_GOLD, 16))
    e.picture("flash", flare(150, WHITE_GOLD))  # soft lights scale up without loss
    e.picture("glow", flare(180, FX_GOLD))
    e.picture("banner", tp.victory_banner())
    e.picture("laurel_l", tp.laurel(170, 190, -1))
    e.picture("laurel_r", tp.laurel(170, 190, 1))
    e.bone("glow", "glow", 0)
    e.bone("rays", "rays", 1)
    e.bone("laurel_l", "laurel_l", 2)
    e.bone("laurel_r", "laurel_r", 2)
    e.bone("banner", "banner", 3)
    e.bone("flash", "flash", 5)
    sparks = [e.bone("spark%d" % i, "glint", 5) for i in range(6)]
    t = {"rays": _held(key(0, s=0.2, op=0, rot=0), key(8, s=1.05, op=255, rot=14), key(TITLE_FRAMES, s=1.0, op=240,
                                                                                          rot=30)),
         "glow": _held(key(0, s=0.6, op=0), key(6, sx=3.2, sy=2.0, op=255),
                       key(TITLE_FRAMES, sx=3.0, sy=1.8, op=200)),
         "banner": _held(key(0, s=2.0, op=0), key(2, s=1.8, op=120), key(7, s=0.94, op=255), key(10, s=1.03, op=255),
                         key(12, s=1.0, op=255)),
         "flash": [key(0, sx=0.8, sy=0.6, op=0), key(6, sx=3.8, sy=1.8, op=255), key(12, sx=4.8, sy=2.2, op=0),
                   key(TITLE_FRAMES, sx=4.8, sy=2.2, op=0)]}
    for side, bone in ((-1, "laurel_l"), (1, "laurel_r")):
        t[bone] = _held(key(0, x=side * 120, y=0, s=0.4, op=0, rot=side * -40),
                        key(6, x=side * 120, y=0, s=0.4, op=0, rot=side * -40),
                        key(10, x=side * (WING_X + 8), y=34, s=1.06, op=255, rot=side * 4),
                        key(12, x=side * WING_X, y=30, s=1.0, op=255, rot=0))
    for bone, track in zip(sparks, burst(len(sparks), 6, 16, 300, seeded(18), s=0.9)):
        t[bone] = track + [key(TITLE_FRAMES, **{k: v for k, v in track[-1].items() if k != "frame"})]
    e.movement("tab_18_1", TITLE_FRAMES, t)


def victory():
    e = Effect(FOLDER, "tab_18")
    e.picture("star", gold_star(52))
    e.picture("glint", glint(40, WHITE_GOLD))
    for i in range(3):
        e.bone("star%d" % i, "star", 1)
        e.bone("flash%d" % i, "glint", 2)
    for name, frames in (("tab_18_2_1", [5]), ("tab_18_2_2", [2, 5]), ("tab_18_2_20", [2, 5, 10])):
        n = frames[-1] + 10
        x0 = -GAP * (len(frames) - 1) / 2
        t = {}
        for i, at in enumerate(frames):
            x = round(x0 + GAP * i, 1)
            t["star%d" % i] = _lit(at, x, n)
            t["flash%d" % i] = _flash(at, x)
        e.movement(name, n, t)
    _victory_plate(e)
    return e.files()


def defeat():
    """The torn banner falls in over a cracked shield and a snapped blade,
    bumps and settles; chips of the shield drop away behind it."""
    e = Effect(FOLDER, "tab_19")
    e.picture("banner", tp.defeat_banner())
    e.picture("shield", tp.cracked_shield(190, 230))
    e.picture("blade", tp.broken_blade(60, 300))
    e.picture("chip", tp.chip(16))
    e.picture("dust", flare(260, (90, 100, 120)))
    e.bone("shield", "shield", 0)
    e.bone("blade", "blade", 1)
    chips = [e.bone("chip%d" % i, "chip", 2) for i in range(4)]
    e.bone("dust", "dust", 3)
    e.bone("banner", "banner", 4)
    t = {"blade": _held(key(0, x=40, y=230, op=0, rot=60), key(5, x=30, y=180, op=160, rot=56),
                        key(11, x=-4, y=-4, op=255, rot=32), key(14, x=0, y=0, op=255, rot=36)),
         "shield": _held(key(0, y=240, op=0, rot=-14), key(3, y=200, op=120, rot=-12), key(9, y=-6, op=255, rot=3),
                         key(12, y=6, op=255, rot=-1), key(15, y=0, op=255, rot=0)),
         "banner": _held(key(0, y=260, op=0, rot=6), key(7, y=-12, op=255, rot=-2), key(10, y=6, op=255, rot=1),
                         key(13, y=0, op=255, rot=0)),
         "dust": [key(0, y=-60, sx=0.5, sy=0.2, op=0), key(7, y=-60, sx=0.5, sy=0.2, op=0),
                  key(10, y=-60, sx=2.0, sy=0.5, op=150), key(TITLE_FRAMES, y=-56, sx=2.6, sy=0.6, op=0)]}
    for i, bone in enumerate(chips):
        x = (-70, -30, 24, 66)[i]
        t[bone] = [key(0, x=x, y=70, op=0, rot=0), key(9, x=x, y=70, op=0, rot=0),
                   key(10, x=x, y=64, op=255, rot=20 * i), key(TITLE_FRAMES, x=round(x * 1.4, 1), y=-110, op=0,
                                                                rot=200 + 40 * i)]
    e.movement("tab_19_1", TITLE_FRAMES, t)
    return e.files()


def time_out():
    """The hourglass turns over into place and the banner unrolls across its
    waist in a warm light."""
    e = Effect(FOLDER, "tab_20")
    e.picture("banner", tp.timeout_banner())
    e.picture("glass", tp.hourglass(150, 250))
    e.picture("light", flare(320, AMBER))
    e.picture("glint", glint(34, WHITE_GOLD))
    e.bone("light", "light", 0)
    e.bone("glass", "glass", 1)
    e.bone("banner", "banner", 2)
    e.bone("glint", "glint", 3)
    e.movement("tab_20_1", TITLE_FRAMES, {
        "light": _held(key(0, s=0.3, op=0), key(8, sx=1.7, sy=1.0, op=200), key(TITLE_FRAMES, sx=1.6, sy=0.9,
                                                                                 op=150)),
        "glass": _held(key(0, s=0.4, op=0, rot=-180), key(9, s=1.06, op=255, rot=10), key(12, s=1.0, op=255, rot=-3),
                       key(14, s=1.0, op=255, rot=0)),
        "banner": _held(key(0, sx=0.05, sy=0.8, op=0), key(3, sx=0.1, sy=0.9, op=200),
                        key(9, sx=1.08, sy=1.02, op=255), key(12, s=1.0, op=255)),
        "glint": [key(0, x=-190, y=44, s=0.3, op=0, rot=0), key(11, x=-190, y=44, s=0.3, op=0, rot=0),
                  key(14, x=-60, y=46, s=1.0, op=255, rot=90), key(18, x=90, y=44, s=0.9, op=200, rot=180),
                  key(TITLE_FRAMES, x=190, y=44, s=0.3, op=0, rot=270)]})
    return e.files()


def pictures():
    return victory() + defeat() + time_out()
