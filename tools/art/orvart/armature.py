"""Armature file sets (X.png, X.plist, X.xml) the animations load: the
pictures of the bones packed into one atlas, the atlas's frame table, and
the bones' movements. The atlas is one SVG in which every bone's picture
keeps its own source (nested, its ids prefixed so two pictures never share
a gradient), so the atlas is rendered like any other picture."""
import json
import re

from orvart.picture import Picture, Text

_ID = re.compile(r'id="([^"]+)"')
_REF = re.compile(r'url\(#([^)]+)\)')
_OPEN = re.compile(r"^<svg [^>]*>\n")


def key(frame, **kw):
    """A key frame; s sets both scales, sx, sy, rot and op are short for
    scaleX, scaleY, rotation and opacity."""
    k = {"frame": frame}
    for name, v in kw.items():
        k[{"sx": "scaleX", "sy": "scaleY", "rot": "rotation", "op": "opacity"}.get(name, name)] = \
            round(v, 3) if isinstance(v, float) else v
    if "s" in kw:
        k.pop("s")
        k["scaleX"] = k["scaleY"] = round(kw["s"], 3)
    return k


def pop(start, peak, end, s0, s1, op=255, s2=None):
    """Grows from s0 to s1 while it lights up at `peak`, then fades by `end`."""
    return [key(start, s=s0, op=0), key(peak, s=(s0 + s1) / 2 if s2 is None else s1, op=op),
            key(end, s=s1 if s2 is None else s2, op=0)]


def _nest(svg, prefix, x, y, w, h):
    """One picture's document as a part of the atlas at (x, y)."""
    body = _OPEN.sub("", svg, count=1).rsplit("</svg>", 1)[0]
    body = _ID.sub(lambda m: 'id="%s%s"' % (prefix, m.group(1)), body)
    body = _REF.sub(lambda m: "url(#%s%s)" % (prefix, m.group(1)), body)
    return '<svg x="%d" y="%d" width="%d" height="%d" viewBox="0 0 %d %d" overflow="hidden">\n%s</svg>\n' % (
        x, y, w, h, w, h, body)


class Armature:
    """One armature file set in `folder` (ending in a slash): pictures
    (key, width, height, svg), bones that each show one picture (hidden in
    the setup pose unless told), and movements (24 frames a second)."""

    def __init__(self, folder, name):
        self.folder, self.name = folder, name
        self.pictures = {}
        self.bones = []
        self.movements = []

    def picture(self, name, w, h, svg):
        self.pictures[name] = (w, h, svg)
        return name

    def frame_name(self, picture):
        return "%s_%s.png" % (self.name, picture)

    def bone(self, name, picture, z=0, opacity=0):
        self.bones.append({"name": name, "z": z, "displays": [self.frame_name(picture)], "display": 0,
                           "opacity": opacity})
        return name

    def movement(self, name, frames, tracks, loop=False):
        self.movements.append({"name": name, "frames": frames, "loop": loop,
                               "bones": {b: [dict(k) for k in keys] for b, keys in tracks.items()}})

    def files(self):
        """(the atlas Picture, [Text of the frame table and the movements])."""
        # A shelf atlas, two pixels apart, the tallest pictures first.
        order = sorted(self.pictures.items(), key=lambda kv: -kv[1][1])
        width = max(256, max(p[0] for _, p in order) + 4)
        x = y = shelf = 2
        places = {}
        for name, (w, h, _) in order:
            if x + w + 2 > width:
                x, y, shelf = 2, y + shelf + 2, 0
            places[name] = (x, y)
            x += w + 2
            shelf = max(shelf, h)
        height = y + shelf + 2
        parts, frames = [], {}
        for i, (name, (w, h, svg)) in enumerate(order):
            px, py = places[name]
            parts.append(_nest(svg, "p%d" % i, px, py, w, h))
            frames[self.frame_name(name)] = {"x": px, "y": py, "w": w, "h": h}
        atlas = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n' % (
            width, height, width, height, "".join(parts)))
        base = self.folder + self.name
        plist = json.dumps({"texture": self.name + ".png", "frames": frames}, indent=1) + "\n"
        desc = {"secondsPerFrame": 1 / 24, "armatures": [{"name": self.name, "bones": self.bones, "movements": self.movements}]}
        return (Picture(base + ".png", width, height, atlas),
                [Text(base + ".plist", plist), Text(base + ".xml", json.dumps(desc, indent=1) + "\n")])
