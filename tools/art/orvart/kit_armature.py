"""Armature file sets (X.png, X.plist, X.xml) from vector pictures: the
pictures are packed into one atlas (a shelf packing, two pixels apart, the
tallest first), which is drawn as one SVG with each picture placed in its
own viewport; the plist names each picture's place in the atlas and the xml
holds the bones (each showing one picture, hidden in the setup pose unless
told) and their movements, in frames at 24 a second."""
import json
import re

from orvart import common as c
from orvart.armature import key, pop  # noqa: F401  (the families take them from here too)
from orvart.picture import Picture, Text

_IDS = re.compile(r'id="([^"]+)"')


def _inner(svg, prefix):
    """A picture's SVG made ready to sit inside another: its ids (and every
    reference to them) prefixed, so that two pictures never share one."""
    ids = _IDS.findall(svg)
    for i in ids:
        svg = svg.replace('id="%s"' % i, 'id="%s%s"' % (prefix, i)).replace("#%s)" % i, "#%s%s)" % (prefix, i))
        svg = svg.replace('href="#%s"' % i, 'href="#%s%s"' % (prefix, i))
    return svg


class Armature:
    def __init__(self, folder, name):
        self.folder, self.name = folder, name
        self.pictures = {}      # key -> (w, h, svg)
        self.bones = []
        self.movements = []

    def picture(self, key_, w, h=None, svg=None):
        """A picture of w by h from its SVG; or w is a (w, h, svg) triple."""
        self.pictures[key_] = w if h is None else (w, h, svg)
        return key_

    def frame_name(self, picture):
        return "%s_%s.png" % (self.name, picture)

    def bone(self, name, picture, z=0, opacity=0):
        self.bones.append({"name": name, "z": z, "displays": [self.frame_name(picture)], "display": 0,
                           "opacity": opacity})
        return name

    def movement(self, name, frames, tracks, loop=False):
        bones = {bone: [dict(k) for k in keys] for bone, keys in tracks.items()}
        self.movements.append({"name": name, "frames": frames, "loop": loop, "bones": bones})

    def _layout(self):
        order = sorted(self.pictures.items(), key=lambda kv: -kv[1][1])
        width = max(256, max(p[0] for _, p in order) + 4)
        x = y = shelf = 2
        places = {}
        for k, (w, h, _) in order:
            if x + w + 2 > width:
                x, y, shelf = 2, y + shelf + 2, 0
            places[k] = (x, y)
            x += w + 2
            shelf = max(shelf, h)
        return order, places, width, y + shelf + 2

    def files(self):
        """The atlas as a picture and the plist and xml as data."""
        order, places, width, height = self._layout()
        body, frames = [], {}
        for n, (k, (w, h, svg)) in enumerate(order):
            px, py = places[k]
            inner = _inner(svg, "p%d_" % n)
            inner = inner.replace("<svg ", '<svg x="%d" y="%d" ' % (px, py), 1)
            body.append(inner)
            frames[self.frame_name(k)] = {"x": px, "y": py, "w": w, "h": h}
        base = self.folder + self.name
        atlas = c.document(width, height, "".join(body))
        plist = json.dumps({"texture": self.name + ".png", "frames": frames}, indent=1) + "\n"
        desc = {"secondsPerFrame": 1 / 24, "armatures": [
            {"name": self.name, "bones": self.bones, "movements": self.movements}]}
        return [Picture(base + ".png", width, height, atlas),
                Text(base + ".plist", plist), Text(base + ".xml", json.dumps(desc, indent=1) + "\n")]


def strip(folder, name, pictures, movements):
    """The battle screen's simpler set: one bone "root" whose displays are
    the pictures, side by side in a strip; `movements` name -> key frames
    (frame, display, scale, opacity, rotation, y, x)."""
    frames, names, body = {}, [], []
    x = 0
    for i, (w, h, svg) in enumerate(pictures):
        body.append(_inner(svg, "p%d_" % i).replace("<svg ", '<svg x="%d" y="0" ' % x, 1))
        fname = "%s_px%d.png" % (name, i)
        frames[fname] = {"x": x, "y": 0, "w": w, "h": h}
        names.append(fname)
        x += w
    width, height = x, max(p[1] for p in pictures)
    moves = []
    for mname, keys in movements.items():
        bone = []
        for k in keys:
            out = {"frame": k["frame"], "scaleX": k.get("scale", 1), "scaleY": k.get("scale", 1),
                   "opacity": k.get("opacity", 255)}
            for extra in ("display", "rotation", "y", "x"):
                if extra in k:
                    out[extra] = k[extra]
            bone.append(out)
        moves.append({"name": mname, "frames": max(k["frame"] for k in keys), "bones": {"root": bone}})
    desc = {"secondsPerFrame": 1 / 24, "armatures": [
        {"name": name, "bones": [{"name": "root", "displays": names}], "movements": moves}]}
    base = folder + name
    return [Picture(base + ".png", width, height, c.document(width, height, "".join(body))),
            Text(base + ".plist", json.dumps({"frames": frames}) + "\n"),
            Text(base + ".xml", json.dumps(desc, indent=1) + "\n")]
