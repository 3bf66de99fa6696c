"""What a family draws: a picture, an atlas's part, a text file, its source
and where the source comes from (the generator, or an artist's own drawing).
The families build on this module; it imports none of them (catalogue.py
gathers them)."""
import base64
import dataclasses
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)                      # tools/art
ROOT = os.path.dirname(os.path.dirname(ART))     # the repository
SOURCES = os.path.join(ART, "sources")           # generated sources, committed
DRAWN = os.path.join(ART, "drawn")               # an artist's replacements win over the generator


@dataclasses.dataclass(frozen=True)
class Part:
    """One picture of an atlas, placed at (x, y) of the sheet; its source is
    a file of its own, so an artist can redraw one part of a figure."""
    name: str          # the frame's name in the atlas, without ".png"
    x: int
    y: int
    width: int
    height: int
    svg: str


@dataclasses.dataclass(frozen=True)
class Picture:
    path: str          # the shipped file, relative to the repository ("res/...")
    width: int
    height: int
    svg: str           # the generated source; empty for an atlas, whose parts are the sources
    matte: str = "#000000"   # what a .jpg (no transparency) is flattened on
    parts: tuple = ()  # an atlas: its Parts, rendered side by side into one sheet

    def source_name(self):
        stem, _ = os.path.splitext(self.path)
        return stem + ".svg"

    def sources(self):
        """(source file name, generated text) of every source this picture has."""
        if not self.parts:
            return [(self.source_name(), self.svg)]
        stem, _ = os.path.splitext(self.path)
        return [("%s/%s.svg" % (stem, part.name), part.svg) for part in self.parts]


@dataclasses.dataclass(frozen=True)
class Text:
    """A shipped text file the families write whole (an atlas's frame list,
    an armature); the check compares it byte for byte like a picture."""
    path: str
    text: str


def _drawn_or(name, generated):
    drawn = os.path.join(DRAWN, name)
    if os.path.isfile(drawn):
        with open(drawn, encoding="utf-8") as fh:
            return fh.read(), "drawn"
    return generated, "generated"


def source_of(picture):
    """The source to render: an artist's drawing when there is one. An
    atlas's sheet embeds each part's own document as an image, so that ids
    inside one part's drawing never meet another's."""
    if not picture.parts:
        return _drawn_or(picture.source_name(), picture.svg)
    body, kinds = [], set()
    for (name, generated), part in zip(picture.sources(), picture.parts):
        text, kind = _drawn_or(name, generated)
        kinds.add(kind)
        data = base64.b64encode(text.encode("utf-8")).decode("ascii")
        body.append('<image x="%d" y="%d" width="%d" height="%d" preserveAspectRatio="none" '
                    'href="data:image/svg+xml;base64,%s"/>\n' % (part.x, part.y, part.width, part.height, data))
    sheet = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
             % (picture.width, picture.height, picture.width, picture.height, "".join(body)))
    return sheet, "drawn" if "drawn" in kinds else "generated"


def table(name):
    """A props table (res/props/<name>.json) as a list of dicts."""
    with open(os.path.join(ROOT, "res", "props", name + ".json"), encoding="utf-8") as fh:
        t = json.load(fh)
    cols = [c["name"] for c in t["columns"]]
    return [dict(zip(cols, row)) for row in t["rows"]]
