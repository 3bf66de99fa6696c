"""The battle's simple effect sets, one bone showing one picture that swells
a little through each movement: status effects (intro, loop and end), the
projectiles (two-stage kinds fly on "_2" and flare out on "_3"), the
one-shot effects on a unit, the hit effects by hit kind (each struck in a
flash that swells and is gone; orvart/battle_shots.py draws these two sets
by their skills' family), the halos and markers the
battle preloads, each folder's "placeholder" stand-in, and the unit bodies'
stand-in and the polymorph's sheep with every movement a body plays.

A status effect is shaped by where it sits (keep the sets in step with the
screen's BUFF_POS): a badge on the HP bar, a ring round the body, an
ellipse on the ground. The lock (21) is a chain for its beam and its
bearer, the bind (23) a band, the freeze (12) a block of ice, the healing
sprites (24, 51) small green orbs. Colours are spread by the golden ratio,
one per number, so that two effects side by side differ."""
import json

from orvart import battle_shots
from orvart.battle_fx import DRAWN_BUI
from orvart.moves import SKILLS
from orvart.picture import Picture, Text, table
from orvart.sheet import Sheet, lighter, scale

BATTLE = "res/uitab/uiBattle/animations/"
NO_ARM_BUFF = {25, 26, 35, 36, 65, 66, 70}
PRELOAD_BUI = [16, 17, 18, 19, 34, 30, 33, 6, 49, 4, 45, 46, 47, 48, 8, 9, 44, 10, 54, 50]
NO_ARM_ONCEE = {11, 15, 17, 18}
HEAD_BUFF = {1, 2, 3, 4, 9, 34, 38, 43, 44, 63, 69, 75}
FOOT_BUFF = {5, 10, 11, 13, 18, 20, 22, 53, 55}
CURE_BUFF = {24, 51}
GREY = (160, 160, 160, 180)


def hue(n, alpha=200):
    h = (n * 0.6180339887) % 1.0
    i = int(h * 6)
    f = h * 6 - i
    q, t = int(255 * (1 - f)), int(255 * f)
    rgb = [(255, t, 0), (q, 255, 0), (0, 255, t), (0, q, 255), (t, 0, 255), (255, 0, q)][i % 6]
    return rgb + (alpha,)


def _alpha(rgba, k):
    return rgba[:3] + (rgba[3] * k,)


def disc(side, rgba, ring=False):
    s = Sheet(side, side)
    r = side / 2
    if ring:
        s.circle(r, r, r * 0.8, None, s.radial(r, r, r, [(0.6, _alpha(rgba, 0.6)), (0.8, rgba), (1, _alpha(rgba, 0.6))]),
                 r * 0.4)
        s.circle(r, r, r * 0.8, None, lighter(rgba, 90)[:3] + (rgba[3],), 1)
    else:
        s.circle(r, r, r - 0.5, s.radial(r * 0.8, r * 0.7, r, [(0, lighter(rgba, 80)[:3] + (rgba[3],)), (1, rgba)]))
    return side, side, s.svg()


def ellipse(w, h, rgba, ring=True):
    s = Sheet(w, h)
    if ring:
        # The band between 0.67 and 1 of the ellipse.
        s.ellipse(w / 2, h / 2, w / 2 * 0.835, h / 2 * 0.835, None, rgba, h / 2 * 0.33)
        s.ellipse(w / 2, h / 2, w / 2 * 0.835, h / 2 * 0.835, None, lighter(rgba, 90)[:3] + (rgba[3],), 1)
    else:
        s.ellipse(w / 2, h / 2, w / 2, h / 2, rgba)
    return w, h, s.svg()


def badge(side, rgba):
    """A filled disc with a darker rim and a light on its top."""
    s = Sheet(side, side)
    r = side / 2
    s.circle(r, r, r - 0.5, scale(rgba, 0.55)[:3] + (255,))
    s.circle(r, r, r - 2.5, s.vgrad(lighter(rgba, 70), rgba, 2, side - 2))
    return side, side, s.svg()


def orb(side, rgba):
    s = Sheet(side, side)
    r = side / 2
    s.circle(r, r, r, s.radial(r, r, r, [(0, lighter(rgba, 120)[:3] + (255,)), (1, _alpha(rgba, 0.35))]))
    return side, side, s.svg()


def bar(w, h, rgba):
    s = Sheet(w, h)
    s.rect(0, 0, w, h, h / 2, s.vgrad(lighter(rgba, 80), scale(rgba, 0.8), 0, h))
    s.rect(2, 1, w - 2, h * 0.45, h / 4, (255, 255, 255, 90))
    return w, h, s.svg()


def chain(w=64, h=10):
    s = Sheet(w, h)
    s.rect(0, 3, w, 7, 1, (200, 200, 210, 230))
    for x in range(0, w, 12):
        s.rect(x + 0.5, 0.5, x + 5.5, h - 0.5, 2, None, (220, 222, 232, 240), 1.4)
    return w, h, s.svg()


def ice(w=48, h=80):
    s = Sheet(w, h)
    s.rect(1, 0, w - 1, h, 3, s.vgrad((200, 240, 255, 140), (150, 210, 250, 110), 0, h), (230, 250, 255, 200), 1.2)
    s.poly([(6, 6), (20, 4), (10, 30)], (255, 255, 255, 70))
    return w, h, s.svg()


def status(sid):
    if sid in CURE_BUFF:
        return orb(16, (60, 200, 80, 255))
    if sid == 21:
        return chain()
    if sid == 23:
        return ellipse(56, 24, (210, 160, 60, 220))
    if sid == 12:
        return ice()
    if sid in HEAD_BUFF:
        return badge(16, hue(sid, 255))
    if sid in FOOT_BUFF:
        return ellipse(64, 20, hue(sid, 190))
    return disc(48, hue(sid, 130), ring=True)


def effect_moves(name):
    return [name, name + "_1", name + "_2", name + "_3"]


def pulse(frames):
    return [(0, 1, 255), (frames // 2, 1.15, 200), (frames, 1, 255)]


def flash(frames):
    """A strike: it swells in, flares and is gone."""
    return [(0, 0.55, 255), (frames // 3, 1.1, 255), (frames, 1.35, 0)]


def armature(folder, name, movements, picture, frames=8, shape=pulse):
    """One armature file set: one bone showing the picture, each movement
    `frames` frames at 24 a second of `shape` (a pulse unless told):
    `shape(frames)` gives (frame, scale, opacity) keys, or a movement's own
    keys when it is a dict by movement name."""
    w, h, svg = picture
    frame = name + "_px.png"

    def keys(m):
        rows = shape[m] if isinstance(shape, dict) and m in shape else (pulse if isinstance(shape, dict) else shape)
        return rows(frames) if callable(rows) else rows
    moves = [{"name": m, "frames": max(k[0] for k in keys(m)), "bones": {"root": [
        {"frame": f, "scaleX": sc, "scaleY": sc, "opacity": op} for f, sc, op in keys(m)]}} for m in movements]
    desc = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": name, "bones": [{"name": "root", "displays": [frame]}], "movements": moves}]}
    return [Picture(folder + name + ".png", w, h, svg),
            Text(folder + name + ".plist", json.dumps({"frames": {frame: {"x": 0, "y": 0, "w": w, "h": h}}}) + "\n"),
            Text(folder + name + ".xml", json.dumps(desc, indent=1) + "\n")]


# Every movement the unit views play.
HERO_MOVES = ["into", "stand", "run", "die", "die_2", "win_1", "win_2", "hurt1_2", "hurt1_3", "hurt2_2",
              "hurt2_3", "hurt2_2_2", "hurt2_3_2"]
for _i in SKILLS:
    HERO_MOVES += ["skill%d_%d" % (_i, _n) for _n in range(1, 7)] + ["skill%d_2_2" % _i]


def figure(w, h, rgba):
    """The unit bodies' stand-in: a pale figure the screen tints per side."""
    s = Sheet(w, h)
    paint = s.vgrad(lighter(rgba, 40), scale(rgba, 0.8), 0, h)
    s.circle(w / 2, h * 0.18, w * 0.28, paint)
    s.rect(w / 2 - w * 0.32, h * 0.32, w / 2 + w * 0.32, h, w * 0.12, paint)
    return w, h, s.svg()




def pictures():
    out = []
    folder = BATTLE + "buff/"
    for sid in range(1, 100):
        if sid in NO_ARM_BUFF:
            continue
        name = "buff_%d" % sid
        moves = effect_moves(name)
        if sid == 21:
            moves += [name + s for s in ("_2_1", "_2_2", "_2_3")]
        if sid == 23:
            moves += [name + s for s in ("_2_1", "_2_2", "_3_1", "_3_2")]
        out += armature(folder, name, moves, status(sid))
    out += armature(folder, "placeholder", ["placeholder"], disc(24, GREY, ring=True))
    folder = BATTLE + "fly/"
    for kind, fam in sorted(battle_shots.fly_families().items()):
        name = "fly_%d" % kind
        # A two-stage kind ends on "_3" where it strikes: a flare.
        out += armature(folder, name, effect_moves(name), battle_shots.projectile(fam, kind), frames=4,
                        shape={name + "_3": [(0, 1, 255), (3, 1.5, 230), (8, 1.9, 0)]})
    out += armature(folder, "placeholder", ["placeholder"], bar(32, 8, GREY), frames=4)
    folder = BATTLE + "oncee/"
    for oid in range(1, 19):
        if oid not in NO_ARM_ONCEE:
            out += armature(folder, "oncee_%d" % oid, ["oncee_%d" % oid], disc(40, hue(oid + 200, 170)))
    out += armature(folder, "placeholder", ["placeholder"], disc(40, GREY))
    folder = BATTLE + "hit/"
    # The battle preloads 1 to 15; a skill row's hit kind may go past them.
    kinds = set(range(1, 16)) | {r["HitEType"] for r in table("skilldataprop")
                                 if isinstance(r.get("HitEType"), int) and r["HitEType"] > 0}
    for kind, fam in sorted(battle_shots.hit_families(sorted(kinds)).items()):
        out += armature(folder, "hit_%d" % kind, ["hit_%d" % kind], battle_shots.impact(fam, kind), frames=9,
                        shape=flash)
    out += armature(folder, "placeholder", ["placeholder"], disc(30, GREY), frames=6)
    folder = BATTLE + "bui/"
    for n in PRELOAD_BUI:
        if n in DRAWN_BUI:
            continue
        name = "bui_%d" % n
        moves = effect_moves(name) + [name + s for s in ("_1_1", "_1_2", "_2_1", "_2_2", "_2_3")]
        out += armature(folder, name, moves, disc(60, hue(n + 300, 120), ring=True))
    out += armature(folder, "placeholder", ["placeholder"], disc(60, GREY, ring=True))
    hero = "res/common/animations/hero/"
    out += armature(hero, "placeholder", HERO_MOVES, figure(48, 96, (200, 200, 200, 255)), frames=6)
    return out
