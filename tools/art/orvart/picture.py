"""The catalogue: every picture the families draw, its source and where
the source comes from (the generator, or an artist's own drawing)."""
import dataclasses
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.dirname(HERE)                      # tools/art
ROOT = os.path.dirname(os.path.dirname(ART))     # the repository
SOURCES = os.path.join(ART, "sources")           # generated sources, committed
DRAWN = os.path.join(ART, "drawn")               # an artist's replacements win over the generator


@dataclasses.dataclass(frozen=True)
class Picture:
    path: str          # the shipped file, relative to the repository ("res/...")
    width: int
    height: int
    svg: str           # the generated source
    matte: str = "#000000"   # what a .jpg (no transparency) is flattened on

    def source_name(self):
        stem, _ = os.path.splitext(self.path)
        return stem + ".svg"


@dataclasses.dataclass(frozen=True)
class Data:
    """A text file that goes with pictures (an armature's frame places and
    movements): written as it is, no renderer involved."""
    path: str
    text: str


def source_of(picture):
    """The source to render: an artist's drawing when there is one."""
    drawn = os.path.join(DRAWN, picture.source_name())
    if os.path.isfile(drawn):
        with open(drawn, encoding="utf-8") as fh:
            return fh.read(), "drawn"
    return picture.svg, "generated"


def table(name):
    """A props table (res/props/<name>.json) as a list of dicts."""
    with open(os.path.join(ROOT, "res", "props", name + ".json"), encoding="utf-8") as fh:
        t = json.load(fh)
    cols = [c["name"] for c in t["columns"]]
    return [dict(zip(cols, row)) for row in t["rows"]]


def _everything():
    """Every file of every family, in a fixed order; a path drawn twice
    is a fault of the families and stops the build."""
    from orvart import (arena, arena_fx, battle, battle_fx, battle_marks, equip_fx, escort, field_fx, heroes,  # noqa: E402
                        items, kit, ladder, ladder_fx, marks, monsters, plates, skills)  # (families import this module)
    out, seen = [], {}
    for family in (heroes, monsters, kit, plates, marks, items, skills, ladder, ladder_fx, arena, arena_fx, battle,
                   battle_fx, battle_marks, field_fx, escort, equip_fx):
        for p in family.pictures():
            if p.path in seen:
                raise RuntimeError("%s is drawn by both %s and %s" % (p.path, seen[p.path], family.__name__))
            seen[p.path] = family.__name__
            out.append(p)
    return out


def catalogue():
    """Every picture of every family."""
    return [p for p in _everything() if isinstance(p, Picture)]


def data_files():
    """The text files the families write beside their pictures."""
    return [d for d in _everything() if isinstance(d, Data)]
