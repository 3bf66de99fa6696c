"""A rigged figure: joints, the part pictures hung on them, and the three
files the armature loader reads (the atlas sheet, its frame list and the
armature with its movements).

Parts are drawn in one figure space (SVG units, y down, the feet at y 0)
in their setup pose, so they join exactly as drawn; each part is rendered
at `scale` pixels per unit. The loader centres a part's picture on its
bone, so each part gets a bone of its own at its picture's centre, hung on
the joint it turns about; movements turn the joints. Bones are siblings to
the engine (only transforms chain, opacity does not), which is why a fade
names every part."""
import dataclasses
import json
import math

from orvart import common as c
from orvart.picture import Part, Picture, Text

GAP = 2          # pixels between parts on the sheet, so filtering never bleeds
SHEET_WIDTH = 256


@dataclasses.dataclass(frozen=True)
class Joint:
    name: str
    parent: str        # "root" or another joint
    x: float           # figure units, y down
    y: float


@dataclasses.dataclass(frozen=True)
class Piece:
    name: str          # the bone's name; its frame is "<armature>_<name>.png"
    joint: str         # the joint it hangs on ("root" for none)
    z: int
    box: tuple         # (x0, y0, x1, y1) in figure units
    body: str          # SVG in figure units
    defs: str = ""
    hidden: bool = False   # shows nothing until a screen switches it on (display -1)
    opacity: int = 255


@dataclasses.dataclass(frozen=True)
class Figure:
    name: str          # "act_<id>"
    scale: float       # pixels per figure unit
    joints: tuple
    pieces: tuple


def _round(v):
    r = round(v, 2)
    return 0 if r == 0 else (int(r) if r == int(r) else r)


def _pixel_box(piece, scale):
    """The part's box grown to whole pixels, so every part keeps one scale."""
    x0, y0, x1, y1 = piece.box
    w = max(1, int(math.ceil((x1 - x0) * scale - 1e-6)))
    h = max(1, int(math.ceil((y1 - y0) * scale - 1e-6)))
    gx = (w / scale - (x1 - x0)) / 2
    gy = (h / scale - (y1 - y0)) / 2
    return (x0 - gx, y0 - gy, x0 - gx + w / scale, y0 - gy + h / scale), w, h


def _part_svg(piece, box, w, h):
    x0, y0, x1, y1 = box
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%s %s %s %s">\n'
            "<defs>\n%s</defs>\n%s</svg>\n" % (w, h, c.f(x0), c.f(y0), c.f(x1 - x0), c.f(y1 - y0), piece.defs, piece.body))


def _pack(sizes, width):
    """Shelf packing, tallest first; returns (x, y) per size and the sheet height."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    at = [None] * len(sizes)
    x = y = shelf = 0
    for i in order:
        w, h = sizes[i]
        if x and x + w > width:
            x, y, shelf = 0, y + shelf + GAP, 0
        at[i] = (x, y)
        x += w + GAP
        shelf = max(shelf, h)
    return at, y + shelf


def _joint_at(fig):
    at = {"root": (0.0, 0.0)}
    for j in fig.joints:
        at[j.name] = (j.x, j.y)
    return at


def build(fig, folder, movements):
    """The figure's sheet (a Picture of Parts), frame list and armature
    (Texts). movements: [(name, frames, loop, poses)], see _movement."""
    boxes = [_pixel_box(p, fig.scale) for p in fig.pieces]
    width = max(SHEET_WIDTH, max(w for _, w, _ in boxes))
    at, height = _pack([(w, h) for _, w, h in boxes], width)
    parts, frames = [], {}
    for piece, (box, w, h), (x, y) in zip(fig.pieces, boxes, at):
        parts.append(Part(piece.name, x, y, w, h, _part_svg(piece, box, w, h)))
        frames["%s_%s.png" % (fig.name, piece.name)] = {"x": x, "y": y, "w": w, "h": h}
    sheet = Picture(folder + fig.name + ".png", width, height, "", parts=tuple(parts))
    plist = Text(folder + fig.name + ".plist", json.dumps({"frames": frames}, sort_keys=True) + "\n")

    s = fig.scale
    joint_at = _joint_at(fig)
    bones = [{"name": "root"}]
    for j in fig.joints:
        px, py = joint_at[j.parent]
        bones.append({"name": j.name, "parent": j.parent, "x": _round((j.x - px) * s), "y": _round(-(j.y - py) * s)})
    for piece, (box, _, _) in zip(fig.pieces, boxes):
        jx, jy = joint_at[piece.joint]
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        bone = {"name": piece.name, "parent": piece.joint, "z": piece.z, "displays": ["%s_%s.png" % (fig.name, piece.name)],
                "x": _round((cx - jx) * s), "y": _round(-(cy - jy) * s)}
        if piece.hidden:
            bone["display"] = -1
        if piece.opacity != 255:
            bone["opacity"] = piece.opacity
        bones.append(bone)
    setup = {b["name"]: b for b in bones}
    moves = [_movement(m, setup, s) for m in movements]
    desc = {"secondsPerFrame": 1 / 24, "armatures": [{"name": fig.name, "bones": bones, "movements": moves}]}
    xml = Text(folder + fig.name + ".xml", json.dumps(desc, separators=(",", ":")) + "\n")
    return sheet, [plist, xml]


NEUTRAL = {"rot": 0, "dx": 0, "dy": 0, "sx": 1, "sy": 1}


def _movement(move, setup, scale):
    """One movement from its poses: [(frame, {bone: {rot, dx, dy, sx, sy,
    op}})], each pose a bone's offset from its setup pose (dx, dy in figure
    units, y down; rot in degrees clockwise; op the opacity; show a display
    index to switch to, -1 for none). A bone a pose leaves out stands at
    rest there."""
    name, count, loop, poses = move
    used = {}
    for _, pose in poses:
        for bone, fields in pose.items():
            if bone not in setup:
                raise RuntimeError("movement %s turns a bone the figure lacks: %s" % (name, bone))
            used.setdefault(bone, set()).update(fields)
    tracks = {}
    for bone in sorted(used):
        b = setup[bone]
        rest = {"x": _round(b.get("x", 0)), "y": _round(b.get("y", 0)), "rotation": 0, "scaleX": 1, "scaleY": 1,
                "opacity": b.get("opacity", 255)}
        wants = []
        for frame, pose in poses:
            got = pose.get(bone, {})
            wants.append((frame, {
                "x": _round(rest["x"] + got.get("dx", 0) * scale), "y": _round(rest["y"] - got.get("dy", 0) * scale),
                "rotation": _round(got.get("rot", 0)), "scaleX": _round(got.get("sx", 1)),
                "scaleY": _round(got.get("sy", 1)), "opacity": int(round(got.get("op", rest["opacity"]))),
                "display": got.get("show")}))
        # A pose the keys on both sides hold already needs no key, and the
        # last key holds to the end.
        kept = [w for i, w in enumerate(wants)
                if i == 0 or w[1] != wants[i - 1][1] or (i + 1 < len(wants) and wants[i + 1][1] != w[1])]
        while len(kept) > 1 and kept[-1][1] == kept[-2][1]:
            kept.pop()
        # A key carries every field it leaves out from the key before (the
        # first from the setup pose), so it names only what changes.
        keys, last = [], rest
        for frame, want in kept:
            key = {"frame": frame}
            key.update({k: v for k, v in want.items() if k != "display" and v != last[k]})
            if want["display"] is not None:
                key["display"] = want["display"]
            last = want
            keys.append(key)
        tracks[bone] = keys
    m = {"name": name, "frames": count}
    if loop:
        m["loop"] = True
    m["bones"] = tracks
    return m
