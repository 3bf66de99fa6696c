"""The UI kit's common plates, bars, buttons and frames: dialog and toast
plates, text areas, the three button faces, the dividers, the record rows,
the portrait plate and level badge, and the colour frames of a head and of
goods. Each keeps the hue it has always had, so that plates, text areas and
buttons stay apart on a screenshot; the screens stretch most of them as
nine-slices, so a plate's corners stay well inside 20 pixels (the least cap
inset they are given). A colour frame is a border round a clear middle: the
picture under it shows through."""
from orvart.picture import Picture
from orvart.sheet import Sheet, lighter, scale

T = "res/common/texture/"


def plate(w, h, rgba, r=8, rim=None):
    """A plate of the colour, lit from the top, with a rim a shade darker."""
    s = Sheet(w, h)
    rim = rim or scale(rgba, 0.55)[:3] + (255,)
    s.rect(0, 0, w, h, r, rim)
    inset = 2 if min(w, h) > 20 else 1
    s.rect(inset, inset, w - inset, h - inset, max(0, r - inset),
           s.vgrad(lighter(rgba, 26)[:3] + rgba[3:], scale(rgba, 0.8)[:3] + rgba[3:], inset, h - inset))
    if h > 12:
        s.shine(inset + 3, inset + 1, w - inset - 3, inset + 1 + (h - 2 * inset) * 0.4, max(0, r - 3), 34)
    return s.svg()


def button(w, h, rgba, pressed=False):
    """A rounded button face; pressed, its light sits low and it is darker."""
    s = Sheet(w, h)
    k = 0.82 if pressed else 1.0
    s.rect(0, 1, w, h, 12, (0, 0, 0, 90))
    s.rect(0, 0, w, h - 1, 12, scale(rgba, 0.45 * k))
    s.rect(2, 2, w - 2, h - 3, 10, s.vgrad(scale(lighter(rgba, 40), k), scale(rgba, 0.75 * k), 2, h - 3))
    if pressed:
        s.rect(5, h * 0.55, w - 5, h - 6, 6, (0, 0, 0, 40))
    else:
        s.shine(6, 4, w - 6, h * 0.45, 7, 70)
    return s.svg()


def divider(w, h, rgba):
    """A line fading out at both ends."""
    s = Sheet(w, h)
    line = s.gradient([(0, rgba[:3] + (0,)), (0.15, rgba), (0.85, rgba), (1, rgba[:3] + (0,))], 0, 0, w, 0)
    s.rect(0, 0, w, h, h / 2, line)
    return s.svg()


def colour_frame(side, border, rgba, r=None):
    """A border of the colour round a clear middle, lit at its top."""
    s = Sheet(side, side)
    r = border * 1.6 if r is None else r
    # The ring as one path with a hole (even-odd), so the middle stays clear.
    outer = ("M%s 0 H%s Q%s 0 %s %s V%s Q%s %s %s %s H%s Q0 %s 0 %s V%s Q0 0 %s 0 Z" % (
        r, side - r, side, side, r, side - r, side, side, side - r, side, r, side, side - r, r, r))
    ri = max(0.5, r - border)
    b, e = border, side - border
    inner = ("M%s %s H%s Q%s %s %s %s V%s Q%s %s %s %s H%s Q%s %s %s %s V%s Q%s %s %s %s Z" % (
        b + ri, b, e - ri, e, b, e, b + ri, e - ri, e, e, e - ri, e, b + ri, b, e, b, e - ri, b + ri, b, b, b + ri, b))
    s.path(outer + " " + inner, s.vgrad(lighter(rgba, 70), scale(rgba, 0.7), 0, side), extra=' fill-rule="evenodd"')
    s.path(inner, None, scale(rgba, 0.45)[:3] + (200,), 1)
    return s.svg()


def record_row(w, h, rgba):
    """A record row: a long plate of the result's colour, brightest at the left."""
    s = Sheet(w, h)
    s.rect(0, 0, w, h, 12, scale(rgba, 0.5))
    s.rect(2, 2, w - 2, h - 2, 10, s.vgrad(lighter(rgba, 20), scale(rgba, 0.75), 2, h - 2))
    s.rect(2, 2, w - 2, h - 2, 10, s.gradient([(0, (255, 255, 255, 40)), (0.5, (255, 255, 255, 0))], 0, 0, w, 0))
    s.shine(8, 4, w - 8, h * 0.36, 8, 30)
    return s.svg()


def level_badge(w, h):
    s = Sheet(w, h)
    s.rect(0, 0, w, h, h / 2, (20, 20, 24))
    s.rect(1, 1, w - 1, h - 1, h / 2 - 1, s.vgrad((70, 70, 80), (30, 30, 34), 1, h - 1))
    return s.svg()


def pictures():
    bg = T + "background/"
    out = [
        Picture(bg + "bg_1.png", 120, 120, plate(120, 120, (40, 60, 120, 255), 14)),      # dialog and message plates
        Picture(bg + "bg_18.png", 60, 60, plate(60, 60, (120, 40, 110, 255), 12)),        # the toast's plate
        Picture(bg + "bg_29.png", 60, 60, plate(60, 60, (50, 50, 50, 255), 12)),          # spinner and hint plates
        Picture(bg + "bg_51.png", 40, 40, plate(40, 40, (30, 100, 90, 255), 8)),          # a dialog's text area
        Picture(T + "button/btn_1.png", 80, 60, button(80, 60, (200, 140, 30, 255))),
        Picture(T + "button/btn_2.png", 80, 60, button(80, 60, (230, 180, 70, 255), pressed=True)),
        Picture(T + "button/btn_0.png", 80, 60, button(80, 60, (110, 110, 110, 255))),    # disabled
        Picture(T + "division.png", 300, 4, divider(300, 4, (210, 210, 160, 255))),
        Picture(T + "division_white.png", 300, 4, divider(300, 4, (235, 235, 235, 255))),
        Picture(bg + "bg_name_8.png", 140, 30, plate(140, 30, (60, 160, 60, 255), 10)),   # text and gain bars
        Picture(bg + "bg_name_7.png", 140, 30, plate(140, 30, (160, 60, 160, 255), 10)),  # plain bars
        Picture(T + "powerBg.png", 200, 60, plate(200, 60, (150, 30, 30, 255), 14)),      # power-gain plate
        Picture(T + "color/actor/0.png", 110, 110, plate(110, 110, (70, 50, 30, 255), 12)),  # portrait plate
        Picture(T + "head/hero_lvl_bg.png", 30, 20, level_badge(30, 20)),
        Picture(bg + "bg_25.png", 40, 40, plate(40, 40, (20, 20, 20, 255), 8)),           # count strips, bubbles
        Picture("res/uitab/uiLadder/textures/win_bg.png", 665, 118, record_row(665, 118, (60, 80, 50, 255))),
        Picture("res/uitab/uiLadder/textures/lose_bg.png", 665, 118, record_row(665, 118, (80, 50, 50, 255))),
        Picture(bg + "bg_10.png", 60, 60, plate(60, 60, (28, 34, 52, 230), 10)),          # the result's note plate
        Picture(T + "Button_Small_Open.png", 96, 96, button(96, 96, (60, 110, 160, 255))),
        Picture(T + "head/hero_icon_bg_2.png", 92, 92, colour_frame(92, 4, (120, 100, 60, 255))),
    ]
    for n, rgb in {1: (230, 230, 230), 2: (60, 200, 60), 3: (60, 120, 230), 4: (170, 70, 220), 5: (240, 150, 30)}.items():
        for k in (n, n + 100):
            out.append(Picture(T + "color/goods/%d.png" % k, 80, 80, colour_frame(80, 5, rgb + (255,))))
    return out
