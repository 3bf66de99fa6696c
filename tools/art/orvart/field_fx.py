"""The battle's field objects and emotion faces as armature file sets: one
set per field-object animation (one picture per size the object table uses,
each movement showing the picture of its size with its lower-left corner at
the armature's origin), the field folder's stand-in, and the "bui_20" faces
(16 faces, three parts each, face 13 in both directions) with the face
folder's stand-in.

Field pictures are cell multiples (a cell 57 x 50); the tower stands taller
than its cells."""
import json
import math

from orvart import common as c
from orvart.kit_armature import _inner
from orvart.picture import Picture, Text
from orvart.sheet import Sheet, lighter, scale

FIELD = "res/uitab/uiBattle/animations/field/"
FACE = "res/common/animations/face/"
CELL_W, CELL_H = 57, 50
FIELD_MOVES = ["stand", "hurt1_2", "hurt1_3", "skill1_1", "skill1_2", "skill1_3", "die"]
TOWER_PX = (4 * CELL_W, 200)


# ---- field object pictures ----------------------------------------------------------

def crack(s, w, h):
    """A dark jagged cleft winding down the middle, scorched edges."""
    mid = [(w / 2 + math.sin(y / 9.0) * w * 0.18 + math.sin(y / 3.1) * 3, y) for y in range(0, h + 4, 4)]
    s.lines([mid], 14, (70, 50, 35, 230))
    s.lines([mid], 6, (20, 12, 8))
    for y0 in range(0, h, 80):
        x0 = w / 2 + math.sin(y0 / 9.0) * w * 0.18
        s.lines([[(x0, y0 + 20), (x0 + 10, y0 + 30), (x0 + 18, y0 + 44)]], 3, (45, 30, 20, 220))


def crate(s, w, h):
    s.rect(0, 0, w, h, 3, (92, 58, 26))
    for y in range(4, h - 4, 16):
        tone = (176, 122, 62) if (y // 16) % 2 == 0 else (160, 108, 52)
        s.rect(4, y, w - 4, min(h - 4, y + 16), 0, s.vgrad(lighter(tone, 14), tone, y, y + 16))
    s.lines([[(4, 4), (w - 4, h - 4)], [(w - 4, 4), (4, h - 4)]], 4, (110, 70, 30))
    for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
        s.circle(x, y, 2, (60, 40, 20))


def thorns(s, w, h):
    """Rows of thorny stems: green vines with pale spikes."""
    for top in range(0, h, 24):
        vine = [(x, top + 12 + math.sin(x / 6.0) * 4) for x in range(0, w + 3, 3)]
        for x in range(0, w, 12):
            s.poly([(x, top + 5), (x + 3, top + 12), (x, top + 19), (x - 1, top + 12)], (200, 210, 170))
        s.lines([vine], 5, s.vgrad((80, 150, 60), (40, 90, 30), top + 6, top + 18))


def cheval(wood):
    light, dark = ((170, 120, 60), (100, 65, 30)) if wood else ((175, 180, 190), (90, 95, 110))

    def draw(s, w, h):
        """Crossed stakes repeating along the height, a beam through them."""
        stakes = []
        for top in range(0, h, 40):
            stakes += [[(0, top), (w, top + 40)], [(w, top), (0, top + 40)]]
        s.lines(stakes, w * 0.1, s.vgrad(lighter(light, 30), light, 0, h))
        s.rect(w * 0.45, 0, w * 0.55, h, 1, dark, scale(dark, 0.6), 1)
    return draw


def zone(rgb):
    def draw(s, w, h):
        """A soft ellipse on the ground with a brighter rim and sparkles."""
        s.ellipse(w / 2, h / 2, w / 2, h / 2, rgb + (66,))
        s.ellipse(w / 2, h / 2, w / 2 * 0.75, h / 2 * 0.75, None, rgb + (50,), min(w, h) * 0.22, s.blur(3))
        s.ellipse(w / 2, h / 2, w / 2 * 0.95, h / 2 * 0.95, None, rgb + (200,), min(w, h) * 0.05)
        for i in range(max(3, w * h // 2400)):
            x = (i * 53 + 17) % max(1, int(w * 0.7)) + w * 0.15
            y = (i * 37 + 11) % max(1, int(h * 0.7)) + h * 0.15
            s.star(x, y, 3, 0.8, (255, 255, 255, 220), n=4)
    return draw


def spikes(s, w, h):
    """A grey plate studded with spike cones."""
    s.rect(0, 0, w, h, 2, (70, 70, 80, 200))
    for y in range(0, h, 17):
        for x in range(0, w, 19):
            s.poly([(x + 9.5, y), (x + 9.5 - 8.8, y + 16), (x + 9.5, y + 16)], (215, 215, 225))
            s.poly([(x + 9.5, y), (x + 9.5 + 8.8, y + 16), (x + 9.5, y + 16)], (150, 150, 165))


def tower(s, w, h):
    """A stone tower: battlements, a slit window, stone courses."""
    x0, x1 = w * 0.28, w * 0.72
    teeth = []
    x = x0
    while x < x1:
        if (int(x) // 12) % 2 == 0:
            teeth.append((x, min(x1, (int(x) // 12 + 1) * 12)))
        x = (int(x) // 12 + 1) * 12
    for a, b in teeth:
        s.rect(a, 0, b, h * 0.12 + 1, 0, (150, 145, 135))
    s.rect(x0, h * 0.12, x1, h, 0, s.vgrad((160, 155, 145), (130, 125, 116), h * 0.12, h))
    joints = []
    for y in range(14, h, 14):
        joints.append([(x0, y), (x1, y)])
        off = 7 if (y // 14) % 2 else 0
        for x in range(int(x0) - int(x0) % 24 + 24 - off, int(x1), 24):
            joints.append([(x, y), (x, min(h, y + 14))])
    s.lines(joints, 2, (95, 90, 85), ' stroke-linecap="butt"')
    s.rect(w * 0.46, h * 0.3, w * 0.54, h * 0.5, 2, (30, 25, 20))


FIELD_ARMS = {
    "field_liefeng": (crack, [(2, 2), (2, 3), (2, 4)]),
    "field_xiangzi": (crate, [(2, 2), (5, 2), (2, 6)]),
    "field_jingji": (thorns, [(2, 2), (5, 2), (2, 6)]),
    "field_mujuma": (cheval(True), [(2, 3), (2, 4), (2, 6)]),
    "field_tiejuma": (cheval(False), [(2, 3), (2, 4), (2, 6)]),
    "field_zhiliao": (zone((80, 220, 110)), [(2, 2), (3, 3), (4, 4)]),
    "field_du": (zone((150, 70, 190)), [(2, 2), (3, 3), (4, 4)]),
    "field_jiansu": (zone((90, 160, 240)), [(2, 2), (3, 3), (4, 4)]),
    "field_dici": (spikes, [(2, 2), (4, 2), (2, 6)]),
    "field_jianta": (tower, [(4, 2)]),
}


def _sheet(pictures):
    """Pictures (w, h, svg) side by side: the sheet's SVG and its size."""
    body, x = [], 0
    for i, (w, h, svg) in enumerate(pictures):
        body.append(_inner(svg, "p%d_" % i).replace("<svg ", '<svg x="%d" y="0" ' % x, 1))
        x += w
    height = max(p[1] for p in pictures)
    return c.document(x, height, "".join(body)), x, height


def field_armature(name, draw, sizes):
    frames, displays, moves, pictures = {}, [], [], []
    ox = 0
    for cols, rows in sizes:
        w, h = TOWER_PX if name == "field_jianta" else (cols * CELL_W, rows * CELL_H)
        s = Sheet(w, h)
        draw(s, w, h)
        pictures.append((w, h, s.svg()))
        frame = "%s_%dx%d.png" % (name, cols, rows)
        frames[frame] = {"x": ox, "y": 0, "w": w, "h": h}
        displays.append(frame)
        ox += w
    for i, ((cols, rows), (w, h, _)) in enumerate(zip(sizes, pictures)):
        prefix = "%s_%d_%d_" % (name, cols, rows)
        at = {"x": w / 2, "y": h / 2, "display": i}
        for m in FIELD_MOVES:
            if m == "stand":
                keys = [dict(at, frame=0, scaleX=1, scaleY=1, opacity=255),
                        dict(at, frame=12, scaleX=1.0, scaleY=1.03, opacity=255),
                        dict(at, frame=24, scaleX=1, scaleY=1, opacity=255)]
                n = 24
            elif m.startswith("hurt"):
                keys = [dict(at, frame=0, x=w / 2 - 4, opacity=255), dict(at, frame=3, x=w / 2 + 4, opacity=200),
                        dict(at, frame=6, opacity=255)]
                n = 6
            elif m.startswith("skill"):
                keys = [dict(at, frame=0, scaleX=1, scaleY=1), dict(at, frame=4, scaleX=1.06, scaleY=1.06),
                        dict(at, frame=8, scaleX=1, scaleY=1)]
                n = 8
            else:  # die: sinks and fades
                keys = [dict(at, frame=0, opacity=255, scaleY=1), dict(at, frame=12, opacity=0, scaleY=0.3, y=h * 0.15)]
                n = 12
            moves.append({"name": prefix + m, "frames": n, "bones": {"root": keys}})
    w0, h0 = pictures[0][0], pictures[0][1]
    desc = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": name, "bones": [{"name": "root", "displays": displays, "display": 0, "x": w0 / 2, "y": h0 / 2}],
         "movements": moves}]}
    svg, sw, sh = _sheet(pictures)
    return [Picture(FIELD + name + ".png", sw, sh, svg), Text(FIELD + name + ".plist", json.dumps({"frames": frames}) + "\n"),
            Text(FIELD + name + ".xml", json.dumps(desc, indent=1) + "\n")]


def field_placeholder():
    w, h = CELL_W * 2, CELL_H * 2
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 0, (90, 90, 90, 120))
    s.lines([[(x, 0), (x - h, h)] for x in range(0, w + h, 10)], 2.1, (140, 140, 140, 200), ' stroke-linecap="butt"')
    desc = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": "placeholder", "bones": [{"name": "root", "displays": ["placeholder_px.png"], "x": CELL_W, "y": CELL_H}],
         "movements": [{"name": "placeholder", "frames": 8, "bones": {"root": [
             {"frame": 0, "opacity": 255}, {"frame": 4, "opacity": 170}, {"frame": 8, "opacity": 255}]}}]}]}
    return [Picture(FIELD + "placeholder.png", w, h, s.svg()),
            Text(FIELD + "placeholder.plist",
                 json.dumps({"frames": {"placeholder_px.png": {"x": 0, "y": 0, "w": w, "h": h}}}) + "\n"),
            Text(FIELD + "placeholder.xml", json.dumps(desc, indent=1) + "\n")]


# ---- faces: a round face with an expression per number -----------------------------

S = 40
SKIN = (255, 214, 90)
FIELD_INK = (60, 35, 20)
TINT = {2: (255, 170, 80), 10: (255, 190, 110), 14: (220, 230, 255), 5: (255, 230, 150)}
SMILE = "M%s %s A10 10 0 0 0 %s %s" % (c.f(20 - 9.2), c.f(22 - 2 + 3.9), c.f(20 + 9.2), c.f(22 - 2 + 3.9))
FROWN = "M14 29 A8 8 0 0 1 26 29"
FLAT = "M13 28 H27"


def face(n):
    s = Sheet(S, S)
    skin = TINT.get(n, SKIN)
    s.circle(20, 20, 18.25, s.radial(16, 14, 22, [(0, lighter(skin, 40)), (1, skin)]), FIELD_INK, 1.5)
    if n == 13:  # an arrow: this way
        s.poly([(10, 18), (24, 18), (24, 13), (33, 20), (24, 27), (24, 22), (10, 22)], (200, 40, 30))
        return S, S, s.svg()
    if n in (7, 16):  # closed, happy eyes
        s.lines([[(10.5, 16), (15.5, 16)], [(24.5, 16), (29.5, 16)]], 2, FIELD_INK)
    elif n == 11:  # dizzy
        s.circle(13, 16, 3, None, FIELD_INK, 1.8)
        s.circle(27, 16, 3, None, FIELD_INK, 1.8)
    else:
        s.circle(13, 16, 2.6, FIELD_INK)
        s.circle(27, 16, 2.6, FIELD_INK)
    mouth = {1: SMILE, 2: FROWN, 3: FLAT, 4: SMILE, 5: "o", 6: FROWN, 7: SMILE, 8: FLAT, 9: SMILE, 10: FROWN,
             11: "o", 12: SMILE, 14: "o", 15: FLAT, 16: SMILE}.get(n)
    if mouth == "o":
        s.circle(20, 28, 3.5, None, FIELD_INK, 2.4)
    elif mouth:
        s.path(mouth, None, FIELD_INK, 2.8)
    if n == 7:
        s.path(SMILE + " Z", FIELD_INK)
    if n in (2, 8):  # brows
        s.lines([[(9, 8.5), (17, 11)], [(31, 8.5), (23, 11)]], 2.4, FIELD_INK)
    if n in (9, 12):  # cheeks
        s.circle(9, 23, 3, (255, 140, 140, 220))
        s.circle(31, 23, 3, (255, 140, 140, 220))
    if n == 6:
        s.path("M11 21 Q8.5 25 11 26.5 Q13.5 25 11 21 Z", (90, 160, 255))
    if n == 3:
        s.path("M32 6 Q29 11 32 13 Q35 11 32 6 Z", (120, 190, 255))
    if n == 15:
        s.path("M28 9 A3 3 0 1 1 33 11 L31 13", None, FIELD_INK, 2)
    return S, S, s.svg()


def face_moves(base, display, mirror=False):
    out = []
    # The first part pops up, the second bobs, the third fades upwards.
    parts = [
        [{"frame": 0, "y": 0, "scaleX": 0.2, "scaleY": 0.2, "opacity": 0, "display": display},
         {"frame": 4, "y": 8, "scaleX": 1.15, "scaleY": 1.15, "opacity": 255},
         {"frame": 6, "y": 6, "scaleX": 1, "scaleY": 1, "opacity": 255}],
        [{"frame": 0, "y": 6, "display": display}, {"frame": 8, "y": 10}, {"frame": 16, "y": 6},
         {"frame": 24, "y": 10}],
        [{"frame": 0, "y": 10, "opacity": 255, "display": display}, {"frame": 8, "y": 22, "opacity": 0}],
    ]
    for k, keys in enumerate(parts, 1):
        if mirror:
            keys = [dict(kf, x=0) for kf in keys]
        out.append({"name": "%s_%d" % (base, k), "frames": keys[-1]["frame"], "bones": {"root": keys}})
    return out


def faces():
    numbers = list(range(1, 17))
    displays, frames, moves = [], {}, []
    for i, n in enumerate(numbers):
        frame = "bui_20_face_%d.png" % n
        frames[frame] = {"x": i * S, "y": 0, "w": S, "h": S}
        displays.append(frame)
    for i, n in enumerate(numbers):
        if n == 13:
            moves += face_moves("bui_20_13_1", i) + face_moves("bui_20_13_2", i, mirror=True)
        else:
            moves += face_moves("bui_20_%d" % n, i)
    svg, sw, sh = _sheet([face(n) for n in numbers])
    desc = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": "bui_20", "bones": [{"name": "root", "displays": displays, "display": 0}], "movements": moves}]}
    s = Sheet(S, S)
    s.circle(20, 20, 19, SKIN)
    stand_in = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": "placeholder", "bones": [{"name": "root", "displays": ["placeholder_px.png"]}],
         "movements": [{"name": "placeholder", "frames": 8, "bones": {"root": [
             {"frame": 0, "opacity": 255}, {"frame": 8, "opacity": 255}]}}]}]}
    return [Picture(FACE + "bui_20.png", sw, sh, svg),
            Text(FACE + "bui_20.plist", json.dumps({"frames": frames}) + "\n"),
            Text(FACE + "bui_20.xml", json.dumps(desc, indent=1) + "\n"),
            Picture(FACE + "placeholder.png", S, S, s.svg()),
            Text(FACE + "placeholder.plist",
                 json.dumps({"frames": {"placeholder_px.png": {"x": 0, "y": 0, "w": S, "h": S}}}) + "\n"),
            Text(FACE + "placeholder.xml", json.dumps(stand_in, indent=1) + "\n")]


def pictures():
    out = []
    for name, (draw, sizes) in FIELD_ARMS.items():
        out += field_armature(name, draw, sizes)
    return out + field_placeholder() + faces()
