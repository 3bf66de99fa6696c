#!/usr/bin/python3
"""Draws the floating gain texts' bitmap font "AttrAStr" (a BMFont text file
and its page picture) from a TrueType font.

The glyphs are the printable ASCII characters, the full-width colon and
every character of the attribute names (attrkindprop) and of the skill value
names (skillprop), both languages, so that every gain line the hero screens
write ("<name>+<amount>") is drawn. They are green with a black outline, as
the gains are shown.

    tools/fontgen/make_attr_font.py [--root DIR] [--ttf FILE]

Needs python3-pil; the default font is the one of fonts-wqy-microhei.
"""
import argparse
import json
import os
import sys

from PIL import Image, ImageDraw, ImageFont

SIZE = 24
OUTLINE = 2
FILL = (0, 255, 42, 255)
EDGE = (0, 0, 0, 255)
PAGE_W = 512
NAME = "AttrAStr"


def table_texts(root, table, columns):
    with open(os.path.join(root, "res/props", table + ".json"), encoding="utf-8") as f:
        data = json.load(f)
    names = [c["name"] for c in data["columns"]]
    for row in data["rows"]:
        for col in columns:
            if col in names:
                v = row[names.index(col)]
                if isinstance(v, str):
                    yield v


def glyph_set(root):
    chars = {chr(c) for c in range(32, 127)}
    chars.update("：")
    for text in table_texts(root, "attrkindprop", ["Desc_CN", "Desc_EN"]):
        chars.update(text)
    skill_names = [p + s for p in ("V_", "V2_", "R_", "L_", "S_") for s in ("Name", "Name_EN")]
    for text in table_texts(root, "skillprop", skill_names):
        chars.update(text)
    chars.update("每级")
    return sorted(c for c in chars if c.isprintable())


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    ap.add_argument("--ttf", default="/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    font = ImageFont.truetype(args.ttf, SIZE)
    ascent, descent = font.getmetrics()
    cell_h = ascent + descent + 2 * OUTLINE
    glyphs = glyph_set(root)

    placed = []
    x = y = 0
    for ch in glyphs:
        left, _, right, _ = font.getbbox(ch)
        advance = int(round(font.getlength(ch)))
        w = max(right, advance, 1) - min(left, 0) + 2 * OUTLINE
        if x + w > PAGE_W:
            x, y = 0, y + cell_h
        placed.append((ch, x, y, w, min(left, 0), advance))
        x += w
    page_h = 1
    while page_h < y + cell_h:
        page_h *= 2

    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    for ch, gx, gy, _, left, _ in placed:
        draw.text((gx + OUTLINE - left, gy + OUTLINE), ch, font=font, fill=FILL, stroke_width=OUTLINE,
                  stroke_fill=EDGE)

    out_dir = os.path.join(root, "res/common/fonts")
    os.makedirs(out_dir, exist_ok=True)
    page.save(os.path.join(out_dir, NAME + ".png"), optimize=True)
    lines = [
        f'info face="{NAME}" size={SIZE} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f"padding=0,0,0,0 spacing=0,0 outline={OUTLINE}",
        f"common lineHeight={cell_h} base={ascent + OUTLINE} scaleW={PAGE_W} scaleH={page_h} pages=1 packed=0",
        f'page id=0 file="{NAME}.png"',
        f"chars count={len(placed)}",
    ]
    for ch, gx, gy, w, left, advance in placed:
        lines.append(f"char id={ord(ch)} x={gx} y={gy} width={w} height={cell_h} xoffset={left - OUTLINE} "
                     f"yoffset=0 xadvance={advance} page=0 chnl=15")
    with open(os.path.join(out_dir, NAME + ".fnt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{len(placed)} glyphs, page {PAGE_W}x{page_h}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
