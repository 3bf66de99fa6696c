"""The chapter map's kit: the page frames of both modes, the mode tabs, the
page buttons and the title plate, the page dots, the arrow over the next
stage, the star bar, the sub-stage markers, and each stage's face and light
(a chapter's last stage is its boss, crowned). The landscapes behind them
are chpt_select_pages'; the chapter numbers and names are words, which the
screen writes on the title plate."""
import math

from orvart import common as c
from orvart.chpt_select_pages import CHAPTERS, THEMES, hexof, rng, round_rect
from orvart.picture import Picture

T = "res/uitab/uiChptSelect/textures/"
EDGE = "#221812"
GOLD_TOP, GOLD_BOTTOM = "#ffe282", "#be7828"


def _frame(w, h, band, outer, inner, gem):
    """The page shows through the middle; the band overlaps the page edge."""
    defs = c.linear("band", [(0, inner), (0.5, outer), (1, inner)])
    defs += c.linear("gem", [(0, c.shade(gem, 1.5)), (1, c.shade(gem, 0.7))])
    defs += c.shadow_filter("drop", 0, 1, 1.5, 0.55)
    # The band: the outer outline less the page's opening, both rounded.
    b = band
    ring = round_rect(0, 0, w, h, 14) + " " + round_rect(band, band, w - 2 * band, h - 2 * band, 8)
    body = '<path d="%s" fill="url(#band)" fill-rule="evenodd" stroke="%s" stroke-width="2"/>\n' % (ring, EDGE)
    k = band * 0.45
    body += c.rounded(k, k, w - 2 * k, h - 2 * k, 10, "none", c.shade(outer, 1.45), 1.4, ' opacity="0.8"')
    r = band * 0.75
    studs = ""
    for cx, cy in ((b / 2 + 2, b / 2 + 2), (w - b / 2 - 2, b / 2 + 2), (b / 2 + 2, h - b / 2 - 2),
                   (w - b / 2 - 2, h - b / 2 - 2), (w / 2, b / 2), (w / 2, h - b / 2), (b / 2, h / 2), (w - b / 2, h / 2)):
        studs += c.shape(c.path([(cx, cy - r), (cx + r, cy), (cx, cy + r), (cx - r, cy)]), "url(#gem)", EDGE, 1.6)
        studs += c.shape(c.path([(cx, cy - r + 2.2), (cx + r - 2.2, cy), (cx, cy)]), "#ffffff", "none", 0, ' opacity="0.4"')
    return c.document(w, h, c.group(body + studs, extra=' filter="url(#drop)"'), defs)


def _tab(w, h, top, bottom, rim):
    defs = c.linear("fill", [(0, top), (1, bottom)]) + c.linear("shine", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)])
    body = c.rounded(0.5, 0.5, w - 1, h - 1, 12, rim, EDGE, 1.5)
    body += c.rounded(4, 4, w - 8, h - 8, 8, "url(#fill)")
    body += c.rounded(7, 5, w - 14, h * 0.4, 6, "url(#shine)")
    return c.document(w, h, body, defs)


def _page_button(w, h, left):
    pts = [(w - 3, 3), (4, h / 2), (w - 3, h - 3), (w * 0.66, h / 2)]
    if not left:
        pts = [(w - x, y) for x, y in pts]
    defs = c.linear("gold", [(0, GOLD_TOP), (1, GOLD_BOTTOM)]) + c.shadow_filter("drop", 0, 1.5, 1.2, 0.5)
    body = c.shape(c.path(pts), "url(#gold)", EDGE, 2.5)
    body += c.shape(c.path([pts[0], pts[1], (pts[3][0], h / 2 - 2)]), "#ffffff", "none", 0, ' opacity="0.3"')
    return c.document(w, h, c.group(body, extra=' filter="url(#drop)"'), defs)


def _title_plate(w, h):
    defs = c.linear("tail", [(0, "#962828"), (1, "#5a1418")]) + c.linear("body", [(0, "#46362c"), (1, "#241a16")])
    defs += c.linear("shine", [(0, "#ffffff", 0.14), (1, "#ffffff", 0)])
    body = c.shape(c.path([(1, 10), (40, 10), (40, h - 6), (1, h - 6), (13, h / 2 + 2)]), "url(#tail)", EDGE, 1.5)
    body += c.shape(c.path([(w - 1, 10), (w - 40, 10), (w - 40, h - 6), (w - 1, h - 6), (w - 13, h / 2 + 2)]),
                    "url(#tail)", EDGE, 1.5)
    body += c.rounded(22, 3, w - 44, h - 6, 9, "url(#body)", EDGE, 2)
    body += c.rounded(27, 7, w - 54, h - 14, 6, "none", "#e6be6e", 1.4, ' opacity="0.9"')
    body += c.rounded(30, 9, w - 60, h * 0.34, 5, "url(#shine)")
    return c.document(w, h, body, defs)


def _dot(s, top, bottom, lit):
    r = s / 2
    defs = c.linear("fill", [(0, top), (1, bottom)]) + c.radial("halo", [(0, "#ffdc78", 0.8), (1, "#ffdc78", 0)])
    body = c.circle(r, r, r, "url(#halo)") if lit else ""
    body += c.circle(r, r, r * 0.55 - 0.7, "url(#fill)", EDGE, 1.4)
    body += c.circle(r - r * 0.12, r - r * 0.15, r * 0.16, "#ffffff", extra=' opacity="0.5"')
    return c.document(s, s, body, defs)


def _down_arrow(w, h):
    # Its point on the bottom edge, 0.38 of the width in (the arrow's
    # anchor), so that the point stands on the node.
    px = w * 0.38
    pts = [(px, h - 1), (px - 15, h - 19), (px - 6, h - 19), (px - 6, 2), (px + 6, 2), (px + 6, h - 19), (px + 15, h - 19)]
    defs = c.linear("fill", [(0, "#8cff8c"), (1, "#1ea03c")])
    body = c.shape(c.path(pts), "url(#fill)", EDGE, 2)
    body += c.shape(c.path([(px - 4, 4), (px, 4), (px, h - 8), (px - 4, h - 19)]), "#ffffff", "none", 0, ' opacity="0.32"')
    return c.document(w, h, body, defs)


def _star_bar(w, h):
    defs = c.linear("fill", [(0, "#3c2e24"), (1, "#1c1412")])
    body = c.rounded(2, 2, w - 4, h - 4, h / 2 - 2, "url(#fill)", EDGE, 1.5, ' fill-opacity="0.92"')
    for cx in (w / 2 - 25, w / 2, w / 2 + 25):  # the three seats the stars sit on
        body += c.star(cx, h / 2, 8, "#000000", "none", 0, 0.42, ' fill-opacity="0.35"')
    return c.document(w, h, body, defs)


def _marker(kind):
    """A lit banner to play, a planted pennant won, a padlock ahead; each
    stands on its bottom middle."""
    w, h = 30, 36
    defs = c.radial("halo", [(0, "#ffe678", 0.75), (1, "#ffe678", 0)])
    defs += c.linear("red", [(0, "#ff785a"), (1, "#be281e")]) + c.linear("green", [(0, "#82b478"), (1, "#3c6e3c")])
    defs += c.linear("brass", [(0, "#c8aa5a"), (1, "#826028")])
    body = c.ellipse(w / 2, h - 4, 11, 3.5, "#000000", extra=' opacity="0.35"')
    if kind == "unlock":
        body += c.shape("M%s 17 L%s 15 A6 6 0 0 1 %s 15 L%s 17" % (c.f(w / 2 - 6), c.f(w / 2 - 6), c.f(w / 2 + 6),
                                                                  c.f(w / 2 + 6)), "none", EDGE, 5.8)
        body += c.shape("M%s 17 L%s 15 A6 6 0 0 1 %s 15 L%s 17" % (c.f(w / 2 - 6), c.f(w / 2 - 6), c.f(w / 2 + 6),
                                                                  c.f(w / 2 + 6)), "none", "#bec0c8", 3.2)
        body += c.rounded(6, 15, 18, h - 20, 3, "url(#brass)", EDGE, 1.5)
        body += c.circle(w / 2, 21.5, 2.2, EDGE) + c.rounded(w / 2 - 1, 22, 2, 5, 0.8, EDGE)
        return c.document(w, h, body, defs)
    lit = kind == "open"
    if lit:
        body += c.circle(w / 2, h * 0.45, 15, "url(#halo)")
    body += c.rounded(13.5, 3, 3, h - 7, 1.2, "#78543a", EDGE, 1.2)
    body += c.shape(c.path([(16.5, 4), (28, 8.5), (16.5, 14)]), "url(#red)" if lit else "url(#green)", EDGE, 1.3)
    if not lit:  # the won pennant's tick
        body += c.shape("M18.5 9 L20 11 L24 7", "none", "#f0ffe6", 1.4, ' stroke-linecap="round"')
    body += c.circle(15, 3, 2, GOLD_TOP if lit else "#b4aa96", EDGE, 0.8)
    return c.document(w, h, body, defs)


def _light(s, colour):
    r = s / 2
    defs = c.radial("glow", [(0, colour, 0.82), (0.6, colour, 0.35), (1, colour, 0)])
    body = c.circle(r, r, r, "url(#glow)") + c.circle(r, r, r * 0.72, "none", colour, 2, ' opacity="0.47"')
    return c.document(s, s, body, defs)


def _face(n, chapter, boss, theme):
    """A foe's face in a round medallion: the chapter's colours, its shape
    from the stage number, a crowned red-gold one for the boss."""
    side = 64 if boss else 54
    r = side / 2
    rr = r - 3
    rnd = rng(n * 31 + chapter)
    skin, dark = hexof(theme["skin"]), hexof(theme["skin_dark"])
    eye_c = hexof(theme["eye"])
    rim = ("#ff7850", "#961e1e") if boss else ("#ebdcb4", "#8c785a")
    defs = c.linear("rim", [(0, rim[0]), (1, rim[1])]) + c.linear("field", [(0, hexof(theme["sky"])), (1, hexof(theme["ground"]))])
    defs += c.linear("skin", [(0, c.shade(skin, 1.12)), (1, dark)]) + c.linear("gold", [(0, GOLD_TOP), (1, GOLD_BOTTOM)])
    defs += c.radial("shine", [(0, "#ffffff", 0.3), (1, "#ffffff", 0)], 0.3, 0.25, 0.6)
    cy = r + (3 if boss else 1)
    body = ""
    kind = int(rnd() * 3)
    for s in (-1, 1):
        if kind == 0:  # horns
            body += c.shape(c.path([(r + s * rr * 0.35, cy - rr * 0.45), (r + s * rr * 0.95, cy - rr * 1.05),
                                    (r + s * rr * 0.7, cy - rr * 0.25)]), "#f0e2c8", EDGE, 1.5)
        elif kind == 1:  # ears
            body += c.shape(c.path([(r + s * rr * 0.25, cy - rr * 0.55), (r + s * rr * 0.75, cy - rr * 1.0),
                                    (r + s * rr * 0.85, cy - rr * 0.2)]), skin, EDGE, 1.5)
    body += c.circle(r, cy, rr - 0.75, "url(#rim)", EDGE, 1.5)
    body += c.circle(r, cy, rr - 5, "url(#field)", EDGE, 1)
    hw, hh = rr * (0.52 + 0.1 * rnd()), rr * (0.56 + 0.08 * rnd())
    hy = cy + 2
    body += c.ellipse(r, hy, hw, hh, "url(#skin)", EDGE, 1.3)
    eye = int(rnd() * 3)
    ey = hy - hh * 0.12
    if eye == 2 and not boss:
        body += c.circle(r, ey, hw * 0.32, "#fafaf0", EDGE, hw * 0.08) + c.circle(r, ey, hw * 0.14, eye_c)
    else:
        for s in (-1, 1):
            ex = r + s * hw * 0.42
            if eye == 1:
                body += c.shape(c.path([(ex - s * hw * 0.3, ey - 2.2), (ex + s * hw * 0.28, ey + 1.2),
                                        (ex - s * hw * 0.2, ey + 2.4)]), eye_c, "none", 0)
            else:
                body += c.circle(ex, ey, hw * 0.175, eye_c, EDGE, hw * 0.05)
                body += c.circle(ex - 0.6, ey - 0.8, hw * 0.05, "#ffffff", extra=' opacity="0.9"')
            body += c.shape("M%s %s L%s %s" % (c.f(ex - s * hw * 0.3), c.f(ey - hw * 0.34), c.f(ex + s * hw * 0.2),
                                               c.f(ey - hw * 0.2)), "none", EDGE, 1.8, ' stroke-linecap="round"')
    my = hy + hh * 0.45
    mw = hw * (0.45 + 0.2 * rnd())
    body += c.ellipse(r, my, mw, hh * 0.14, "#3c1418")
    for s in (-1, 1):
        fx = r + s * mw * 0.5
        body += c.shape(c.path([(fx - 1.6, my - 1), (fx + 1.6, my - 1), (fx, my + 3.2)]), "#faf6e6", "none", 0)
    if boss:
        top = 2
        body += c.shape(c.path([(r - 14, top + 14), (r - 14, top + 4), (r - 7, top + 9), (r, top), (r + 7, top + 9),
                                (r + 14, top + 4), (r + 14, top + 14)]), "url(#gold)", EDGE, 1.4)
        body += c.circle(r, top + 10, 2.2, "#dc283c", EDGE, 0.6)
    body += c.circle(r, cy, rr - 5.5, "url(#shine)")
    return c.document(side, side, body, defs)


def pictures():
    out = [
        Picture(T + "border_nor.png", 910, 480, _frame(910, 480, 16, "#785432", "#c8a060", "#5ac8f0")),
        Picture(T + "border_hero.png", 910, 480, _frame(910, 480, 16, "#6e1e24", "#c8463c", "#ffc846")),
        Picture(T + "mode_off.png", 110, 50, _tab(110, 50, "#60687c", "#343a4a", "#786e60")),
        Picture(T + "mode_on.png", 110, 50, _tab(110, 50, "#ffcc60", "#c86e1e", "#fff0be")),
        Picture(T + "upon_btn.png", 52, 86, _page_button(52, 86, True)),
        Picture(T + "next_btn.png", 52, 86, _page_button(52, 86, False)),
        Picture(T + "title_plate.png", 360, 56, _title_plate(360, 56)),
        Picture(T + "index_bg.png", 16, 16, _dot(16, "#6e645a", "#3c342e", False)),
        Picture(T + "index_sel.png", 16, 16, _dot(16, "#ffec96", "#e69628", True)),
        Picture("res/common/texture/arrow_select.png", 40, 50, _down_arrow(40, 50)),
        Picture(T + "star_bg.png", 78, 24, _star_bar(78, 24)),
    ]
    out += [Picture(T + "small_%s.png" % k, 30, 36, _marker(k)) for k in ("open", "close", "unlock")]
    for i, ch in enumerate(CHAPTERS):
        theme = THEMES[i % len(THEMES)]
        first = CHAPTERS[i - 1]["EndID"] + 1 if i > 0 else 1
        for stage in range(first, ch["EndID"] + 1):
            boss = stage == ch["EndID"]
            side = 64 if boss else 54
            out.append(Picture(T + "chapter/%d_open.png" % stage, side, side, _face(stage, ch["ChapterID"], boss, theme)))
            s = 96 if boss else 84
            out.append(Picture(T + "chapter/%d_light.png" % stage, s, s, _light(s, "#ff5a3c" if boss else "#ffdc78")))
    return out
