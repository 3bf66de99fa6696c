"""How alike the heroes' heads read: their contact sheet, every pair's
distance on it and the pairs that are too close.

The heads (res/common/icons/hero/<id>.png, as the roster shows them) are
laid on one sheet on the roster's dark ground; each tile is boxed down to
24 by 24, where only what reads at a glance is left (the plate's colours,
the headgear's and hair's shape and colour, the weapon's mass), and a
pair's distance is the Euclidean distance of their tiles' RGB values. A
pair closer than FRACTION of the median pair distance fails: two heroes a
player would take one for the other.

Run by Debian's interpreter, which has Pillow (python3-pil), like the fonts:
    /usr/bin/python3 tools/art/orvart/likeness.py ROOT [--sheet OUT.png] [--ids 1,2,3]
"""
import argparse
import itertools
import json
import os
import statistics
import sys

from PIL import Image, ImageDraw

FRACTION = 0.4
TILE = 120
SMALL = 24
COLUMNS = 9
GROUND = (40, 40, 40, 255)
HEADS = "res/common/icons/hero/%d.png"


def hero_ids(root):
    with open(os.path.join(root, "res", "props", "heroprop.json"), encoding="utf-8") as fh:
        t = json.load(fh)
    col = [c["name"] for c in t["columns"]].index("ID")
    return sorted(r[col] for r in t["rows"] if isinstance(r[col], int))


def contact_sheet(root, ids):
    rows = (len(ids) + COLUMNS - 1) // COLUMNS
    sheet = Image.new("RGBA", (COLUMNS * TILE, rows * TILE), GROUND)
    for i, hid in enumerate(ids):
        head = Image.open(os.path.join(root, HEADS % hid)).convert("RGBA")
        if head.size != (TILE, TILE):
            head = head.resize((TILE, TILE), Image.LANCZOS)
        sheet.alpha_composite(head, ((i % COLUMNS) * TILE, (i // COLUMNS) * TILE))
    return sheet


def distances(sheet, ids):
    """{(a, b): distance} of every pair of heads on the sheet."""
    tiles = {}
    for i, hid in enumerate(ids):
        x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * TILE
        small = sheet.crop((x, y, x + TILE, y + TILE)).convert("RGB").resize((SMALL, SMALL), Image.BOX)
        tiles[hid] = [v for px in small.getdata() for v in px]
    return {(a, b): sum((p - q) ** 2 for p, q in zip(tiles[a], tiles[b])) ** 0.5
            for a, b in itertools.combinations(ids, 2)}


def too_close(dist, fraction=FRACTION):
    """(median, [(a, b, share of the median)] of the pairs under the fraction)."""
    median = statistics.median(dist.values())
    close = sorted((v / median, a, b) for (a, b), v in dist.items() if v < fraction * median)
    return median, [(a, b, share) for share, a, b in close]


def main(argv=None):
    ap = argparse.ArgumentParser(description="heads that read alike")
    ap.add_argument("root", help="the tree whose heads to measure")
    ap.add_argument("--sheet", help="also write the contact sheet here, the closest pairs marked")
    ap.add_argument("--ids", help="the hero ids to lay out (heroprop's by default)")
    args = ap.parse_args(argv)
    ids = [int(x) for x in args.ids.split(",")] if args.ids else hero_ids(args.root)
    sheet = contact_sheet(args.root, ids)
    dist = distances(sheet, ids)
    median, close = too_close(dist)
    nearest = min(dist.items(), key=lambda kv: kv[1])
    if args.sheet:
        draw = ImageDraw.Draw(sheet)
        for a, b, _ in close:
            for hid in (a, b):
                i = ids.index(hid)
                x, y = (i % COLUMNS) * TILE, (i // COLUMNS) * TILE
                draw.rectangle((x, y, x + TILE - 1, y + TILE - 1), outline=(255, 40, 40, 255), width=3)
        sheet.save(args.sheet)
    for a, b, share in close:
        print("alike     heads %d and %d at %.2f of the median pair distance (under %.2f)" % (a, b, share, FRACTION))
    (a, b), v = nearest
    print("likeness: %d heads, the nearest pair %d and %d at %.2f of the median" % (len(ids), a, b, v / median))
    return 1 if close else 0


if __name__ == "__main__":
    sys.exit(main())
