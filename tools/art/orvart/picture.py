"""The catalogue: every picture the families draw, its source and where
the source comes from (the generator, or an artist's own drawing)."""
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


_CATALOGUE = []


def _families():
    # Families import this module, so they are imported here, when asked for.
    from orvart import figures, heroes, items, kit, monsters, skills  # noqa: E402
    from orvart import buttons, frames, marks, plates, scenes  # noqa: E402
    from orvart import (chapter_map, chapter_pages, climbtower, climbtower_panels, evil, mine,  # noqa: E402
                        ranklist, speins, worldboss, wushuang)
    from orvart import activity, altar, awaken, city_view, city_walk, city_widgets, common_plates  # noqa: E402
    from orvart import discount_shop, equipment, fund, guide, herocard, lineup, lotto, menu_bar  # noqa: E402
    from orvart import moneytree, online_gift, private_shop, quiz, resonate, star_up, unlock_icons  # noqa: E402
    from orvart import awaken_aura, provenance_icons, pvp_loading, resource_goods, talent_icons, union_logos  # noqa: E402
    from orvart import battle_grounds, kit_extras, loading_screens, ready_hosts  # noqa: E402
    from orvart import altar_fx, battle_titles, hero_fx, mine_fx, climbtower_fx, artifact_fx  # noqa: E402
    from orvart import (arena, arena_fx, battle, battle_fx, battle_marks, equip_fx, escort, field_fx,  # noqa: E402
                        kit_marks, kit_plates, ladder, ladder_fx)
    return (heroes, monsters, kit, items, skills, figures, plates, frames, marks, buttons, scenes,
            ranklist, wushuang, worldboss, evil, speins, chapter_map, chapter_pages, climbtower, climbtower_panels,
            mine, common_plates, activity, altar, awaken, city_view, city_walk, city_widgets, discount_shop,
            equipment, fund, guide, herocard, lineup, lotto, menu_bar, moneytree, online_gift, private_shop, quiz,
            resonate, unlock_icons, kit_plates, kit_marks, arena, arena_fx, battle, battle_fx, battle_marks,
            equip_fx, escort, field_fx, ladder, ladder_fx, star_up, awaken_aura,
            pvp_loading, talent_icons, provenance_icons, union_logos, resource_goods,
            loading_screens, battle_grounds, kit_extras, ready_hosts, hero_fx, altar_fx, battle_titles, mine_fx,
            climbtower_fx, artifact_fx)


def _everything():
    """Pictures and texts of every family, once per run (a family's work is
    the same every time it is asked)."""
    if not _CATALOGUE:
        seen = {}
        for family in _families():
            outputs = list(family.pictures()) + list(getattr(family, "texts", lambda: [])())
            for p in outputs:
                if p.path in seen:
                    raise RuntimeError("%s is written by both %s and %s" % (p.path, seen[p.path], family.__name__))
                seen[p.path] = family.__name__
                _CATALOGUE.append(p)
    return _CATALOGUE


def catalogue():
    """Every picture of every family, in a fixed order; a path drawn twice
    is a fault of the families and stops the build."""
    return [p for p in _everything() if isinstance(p, Picture)]


def texts():
    """Every text file of every family (an atlas's frames, an armature)."""
    return [t for t in _everything() if isinstance(t, Text)]
