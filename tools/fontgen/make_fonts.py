#!/usr/bin/python3
"""Draws the game's bitmap fonts (a BMFont text file and its page picture
each) from the shipped TrueType font, after the table FONTS below.

Each font is rasterised by FreeType (through Pillow) at its size, filled
with one colour or a top-to-bottom gradient and given an outline. The same
table, font file and Pillow give the same bytes: no time or path is written
and the glyphs are placed in code-point order.

    tools/fontgen/make_fonts.py            write every font (and the TrueType face) into res/common/fonts
    tools/fontgen/make_fonts.py --check    write them aside and fail when a shipped one differs
    tools/fontgen/make_fonts.py --only NAME

Needs python3-pil; the font is the one of fonts-wqy-microhei.
"""
import argparse
import dataclasses
import io
import json
import os
import shutil
import sys
import tempfile

try:
    from PIL import Image, ImageDraw, ImageFont
except ImportError:
    sys.stderr.write("fonts: Pillow is missing (scripts/setup installs python3-pil)\n")
    sys.exit(2)

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TTF = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
OUT = "res/common/fonts"
# The interface's TrueType face, at the path the client's configuration
# names for every label (FONT_NAME): WenQuanYi Micro Hei, the same face the
# bitmap fonts are drawn from, shipped with its licence so that a build
# without the system's fonts (a phone) still writes every text.
FACE = "res/common/fonts/Tensentype JiaLiZhongYuanJ.ttf"
FACE_LICENCE = "res/common/fonts/Tensentype JiaLiZhongYuanJ.copyright"
FACE_LICENCE_FROM = "/usr/share/doc/fonts-wqy-microhei/copyright"
PAGE_W = 512

ASCII = "".join(chr(c) for c in range(32, 127))
NUMBERS = "0123456789+-/%:.,x "


@dataclasses.dataclass(frozen=True)
class Font:
    name: str
    size: int
    glyphs: object          # a string of characters, or a function of the repository root giving one
    top: tuple              # fill at the glyph's top (RGBA)
    bottom: tuple           # fill at its bottom; the same as top for a flat fill
    outline: int
    edge: tuple = (0, 0, 0, 255)


def _table_texts(root, table, columns):
    with open(os.path.join(root, "res/props", table + ".json"), encoding="utf-8") as f:
        data = json.load(f)
    names = [c["name"] for c in data["columns"]]
    for row in data["rows"]:
        for col in columns:
            if col in names:
                v = row[names.index(col)]
                if isinstance(v, str):
                    yield v


def _lang_texts(root, keys):
    """The keys and every language's form of them in res/lang (the labels
    write getLangTxt(key))."""
    out = "".join(keys)
    lang = os.path.join(root, "res/lang")
    for n in sorted(os.listdir(lang)):
        if not n.endswith(".json"):
            continue
        with open(os.path.join(lang, n), encoding="utf-8") as f:
            data = json.load(f)
        for k in keys:
            if isinstance(data.get(k), dict):
                out += "".join(v for v in data[k].values() if isinstance(v, str))
    return out


def _attr_glyphs(root):
    """Every gain line the hero screens write ("<name>+<amount>"): ASCII,
    the full-width colon and the attribute and skill value names."""
    chars = ASCII + "："
    chars += "".join(_table_texts(root, "attrkindprop", ["Desc_CN", "Desc_EN"]))
    skill_names = [p + s for p in ("V_", "V2_", "R_", "L_", "S_") for s in ("Name", "Name_EN")]
    chars += "".join(_table_texts(root, "skillprop", skill_names))
    return chars + "每级"


def _break_glyphs(root):
    # The power gain ("战力" + "+" + amount, powerUp) and the interrupt
    # message the battle floats in this font (UIBHView::showMsg).
    return ASCII + _lang_texts(root, ["战力", "打断"])


def _battle_literals(root):
    # The battle floats these words as written in its defines (the prompts,
    # the status and boss-buff words, the special skills' messages), not
    # through the language tables, so their characters are read from there.
    out = ""
    for name in ("BattleDefines.h", "BattleDefines.cpp", "BattleStatusDefines.cpp"):
        with open(os.path.join(root, "src/app/uitab/uiBattle", name), encoding="utf-8") as f:
            text = f.read()
        out += "".join(c for c in text if ord(c) > 0x2e7f)
    return out


def _battle_char_glyphs(root):
    # Unit messages (UIBHView::showMsg) and the kill reward "<words>+<mp>".
    return ASCII + _battle_literals(root) + _lang_texts(root, ["击杀能量奖励"])


FONTS = [
    Font("AttrAStr", 24, _attr_glyphs, (0, 255, 42, 255), (0, 255, 42, 255), 2),
    # Battle top bar: the clock ("3:00"), round and limit counts ("0/0").
    Font("BattleNum", 24, NUMBERS, (255, 255, 255, 255), (255, 214, 110, 255), 2, (40, 20, 6, 255)),
    # The number that flies to the score (UIBPlayerTop) and the answer pops.
    Font("WhiteNum", 26, NUMBERS, (255, 255, 255, 255), (214, 226, 240, 255), 2, (16, 18, 30, 255)),
    # The world boss's bar: hit points "cur/max" and the per cent left.
    Font("WhiteNum_1", 20, NUMBERS, (255, 255, 255, 255), (255, 236, 200, 255), 2, (70, 10, 10, 255)),
    # Floating battle numbers (UIBHView, UIBFieldObj): damage to the enemy's
    # units, to ours, by an effect; healing; energy.
    Font("RedNum", 26, NUMBERS, (255, 220, 200, 255), (235, 40, 30, 255), 2, (60, 0, 0, 255)),
    Font("OrangeNum", 26, NUMBERS, (255, 240, 190, 255), (255, 140, 20, 255), 2, (70, 30, 0, 255)),
    Font("PurpleNum", 26, NUMBERS, (250, 220, 255, 255), (170, 70, 230, 255), 2, (40, 0, 60, 255)),
    Font("GreenNum", 26, NUMBERS, (230, 255, 210, 255), (50, 210, 70, 255), 2, (0, 45, 10, 255)),
    Font("YellowNum", 24, NUMBERS, (255, 255, 220, 255), (255, 205, 30, 255), 2, (70, 45, 0, 255)),
    # Words over a unit: ours in light blue, the enemy's in red.
    Font("BattleMyChar", 24, _battle_char_glyphs, (240, 250, 255, 255), (110, 190, 255, 255), 2, (10, 30, 70, 255)),
    Font("BattleEnemyChar", 24, _battle_char_glyphs, (255, 235, 225, 255), (255, 100, 80, 255), 2,
         (70, 10, 5, 255)),
    Font("break", 26, _break_glyphs, (255, 250, 190, 255), (255, 150, 20, 255), 2, (90, 30, 0, 255)),
    # The count of goods used ("x12").
    Font("expAddNumber", 24, NUMBERS, (214, 255, 170, 255), (60, 200, 60, 255), 2, (10, 40, 10, 255)),
    # The build's number font: the loading screen's word and any number.
    Font("szbd", 24, ASCII, (255, 255, 255, 255), (200, 220, 255, 255), 2, (20, 30, 60, 255)),
    # Ranks and scores: the ladder's and arena's rank, the ladder's score
    # board, the top-ten list and the mine search's count.
    Font("rank_number", 32, NUMBERS, (255, 244, 170, 255), (236, 150, 30, 255), 2, (80, 40, 10, 255)),
    # The free duel's numbers and the configuration's FONT_WHITE_NUMBER.
    Font("white_outline_number", 28, NUMBERS, (255, 255, 255, 255), (226, 230, 240, 255), 2, (20, 20, 24, 255)),
    # The lotto panel's digit reels and the group buy's total.
    Font("YellowNum_2", 28, NUMBERS, (255, 246, 150, 255), (255, 184, 20, 255), 2, (110, 52, 8, 255)),
]


def _glyphs_of(font, root):
    chars = font.glyphs(root) if callable(font.glyphs) else font.glyphs
    return sorted({c for c in chars if c.isprintable()})


def _gradient(w, h, top, bottom):
    g = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        g.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return g.resize((w, h), Image.NEAREST)


def render(font, root, ttf):
    """The font's description text and its page PNG's bytes."""
    face = ImageFont.truetype(ttf, font.size)
    ascent, descent = face.getmetrics()
    o = font.outline
    cell_h = ascent + descent + 2 * o
    placed = []
    x = y = 0
    for ch in _glyphs_of(font, root):
        left, _, right, _ = face.getbbox(ch)
        advance = int(round(face.getlength(ch)))
        w = max(right, advance, 1) - min(left, 0) + 2 * o
        if x + w > PAGE_W:
            x, y = 0, y + cell_h
        placed.append((ch, x, y, w, min(left, 0), advance))
        x += w
    page_h = 1
    while page_h < y + cell_h:
        page_h *= 2

    page = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(page)
    flat = font.top == font.bottom
    for ch, gx, gy, _, left, _ in placed:
        at = (gx + o - left, gy + o)
        if flat:
            draw.text(at, ch, font=face, fill=font.top, stroke_width=o, stroke_fill=font.edge)
        else:
            draw.text(at, ch, font=face, fill=font.edge, stroke_width=o, stroke_fill=font.edge)
    if not flat:
        # The fill over the outline, its gradient running down each line of glyphs.
        mask = Image.new("L", (PAGE_W, page_h), 0)
        mdraw = ImageDraw.Draw(mask)
        for ch, gx, gy, _, left, _ in placed:
            mdraw.text((gx + o - left, gy + o), ch, font=face, fill=255)
        row = _gradient(PAGE_W, cell_h, font.top, font.bottom)
        fill = Image.new("RGBA", (PAGE_W, page_h), (0, 0, 0, 0))
        for ry in range(0, page_h, cell_h):
            fill.paste(row, (0, ry))
        page = Image.composite(fill, page, mask)

    buf = io.BytesIO()
    page.save(buf, format="PNG", optimize=True)
    lines = [
        f'info face="{font.name}" size={font.size} bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        f"padding=0,0,0,0 spacing=0,0 outline={o}",
        f"common lineHeight={cell_h} base={ascent + o} scaleW={PAGE_W} scaleH={page_h} pages=1 packed=0",
        f'page id=0 file="{font.name}.png"',
        f"chars count={len(placed)}",
    ]
    for ch, gx, gy, w, left, advance in placed:
        lines.append(f"char id={ord(ch)} x={gx} y={gy} width={w} height={cell_h} xoffset={left - o} "
                     f"yoffset=0 xadvance={advance} page=0 chnl=15")
    return "\n".join(lines) + "\n", buf.getvalue()


def face_files(ttf):
    """The shipped face and its licence: (path under the root, bytes)."""
    out = []
    for path, source in ((FACE, ttf), (FACE_LICENCE, FACE_LICENCE_FROM)):
        with open(source, "rb") as f:
            out.append((path, f.read()))
    return out


def write_all(out_dir, fonts, root, ttf):
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        text, png = render(font, root, ttf)
        with open(os.path.join(out_dir, font.name + ".png"), "wb") as f:
            f.write(png)
        with open(os.path.join(out_dir, font.name + ".fnt"), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def _same(a, b):
    try:
        with open(a, "rb") as fa, open(b, "rb") as fb:
            return fa.read() == fb.read()
    except OSError:
        return False


def main(argv=None):
    ap = argparse.ArgumentParser(description="the game's bitmap fonts")
    ap.add_argument("--root", default=ROOT)
    ap.add_argument("--ttf", default=TTF)
    ap.add_argument("--check", action="store_true", help="compare with the shipped fonts instead of writing")
    ap.add_argument("--only", action="append", default=[], help="only this font (repeatable)")
    args = ap.parse_args(argv)
    root = os.path.abspath(args.root)
    fonts = [f for f in FONTS if not args.only or f.name in args.only]
    if not os.path.isfile(args.ttf):
        sys.stderr.write("fonts: %s is missing (scripts/setup installs fonts-wqy-microhei)\n" % args.ttf)
        return 2
    if not os.path.isfile(FACE_LICENCE_FROM):
        sys.stderr.write("fonts: %s is missing (scripts/setup installs fonts-wqy-microhei)\n" % FACE_LICENCE_FROM)
        return 2
    if not args.check:
        write_all(os.path.join(root, OUT), fonts, root, args.ttf)
        if not args.only:
            for path, data in face_files(args.ttf):
                with open(os.path.join(root, path), "wb") as f:
                    f.write(data)
        print("fonts: %d bitmap fonts and the TrueType face written to %s" % (len(fonts), OUT))
        return 0
    tmp = tempfile.mkdtemp(prefix="fontgen-check-")
    try:
        write_all(tmp, fonts, root, args.ttf)
        bad = [f.name + ext for f in fonts for ext in (".fnt", ".png")
               if not _same(os.path.join(tmp, f.name + ext), os.path.join(root, OUT, f.name + ext))]
        if not args.only:
            for path, data in face_files(args.ttf):
                try:
                    with open(os.path.join(root, path), "rb") as f:
                        same = f.read() == data
                except OSError:
                    same = False
                if not same:
                    bad.append(os.path.basename(path))
        for n in bad:
            print("differs   %s/%s" % (OUT, n))
        if bad:
            print("fonts check: %d of %d files do not match the table (run tools/art/build and commit)"
                  % (len(bad), 2 * len(fonts) + (0 if args.only else 2)))
            return 1
        print("fonts check: %d bitmap fonts%s match the table" % (len(fonts), "" if args.only else " and the TrueType face"))
        return 0
    finally:
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
