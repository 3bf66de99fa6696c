"""The screens' plates (most stretched as nine-slices, each at least as
large as the cap insets its screen gives), the progress bars with their
wells, and the divider lines."""
from orvart import common as c
from orvart import uikit as k
from orvart.picture import Picture

T = "res/common/texture/"
B = T + "background/"


def _p(path, w, h, svg):
    return Picture(path, w, h, svg)


def pictures():
    return [
        # Plates.
        _p(B + "bg_18_1.png", 64, 40, k.veil(64, 40, "#120e1a", 0.7)),                  # the mine's time rows
        _p(B + "bg_36.png", 80, 80, k.plate(80, 80, k.STONE)),                          # the mine's award boxes
        _p(B + "bg_37.png", 80, 80, k.plate(80, 80, k.DARK)),
        _p(B + "bg_38.png", 120, 50, k.plate(120, 50, k.WINE)),                        # the box's title bar
        # Chosen and pressed forms of bg_41 and bg_6, at their sizes.
        _p(B + "bg_40_1.png", 143, 127, k.plate(143, 127, k.TEAL, r=10)),
        _p(B + "bg_45.png", 40, 40, k.plate(40, 40, k.NIGHT, r=8, inner=False, opacity=0.9)),  # chat line's bubble
        _p(B + "bg_6_1.png", 96, 60, k.plate(96, 60, k.TEAL)),
        _p(B + "bg_7_1.png", 80, 80, k.plate(80, 80, k.PAPER, inner=False)),            # an exchange item
        _p(B + "bg_9.png", 64, 64, k.plate(64, 64, k.NIGHT)),                           # the handbook's goods list
        _p(B + "bg_black_2.png", 64, 64, k.veil(64, 64, "#000000", 0.55, 8)),
        # The name boxes stretch it with insets 50, 10, 61, 11 (and 20 by 10).
        _p(B + "bg_name.png", 161, 42, k.ribbon(161, 42)),
        _p(B + "bg_name_11.png", 240, 44, k.ribbon(240, 44, "#2a1436")),               # the summoned hero's name
        _p(T + "normal_icon_board.png", 80, 80, k.plate(80, 80, k.NIGHT, r=6)),       # an empty slot
        _p(T + "head/career_bg.png", 52, 52, k.badge(52, "#3a3448", "", c.GOLD)),
        _p("res/common/textures/Backframe1.png", 64, 64, k.plate(64, 64, k.NIGHT, r=10)),
        _p("res/common/textures/power_bg.png", 120, 36, k.ribbon(120, 36, "#3a1410")),    # under a 120 px icon
        _p("res/uitab/uiMine/textures/label_bg.png", 64, 32, k.veil(64, 32, "#120e1a", 0.75, 10)),
        _p("res/uitab/uiHandBook/textures/have.png", 96, 96, k.plate(96, 96, k.TEAL)),
        _p("res/uitab/uiHandBook/textures/nohave.png", 96, 96, k.plate(96, 96, k.STONE)),
        # The account box stretches it with insets 50, 10, 61, 11.
        _p("res/uitab/uiLogin/textures/input_bg.png", 161, 46, k.plate(161, 46, ("#14121c", "#221e2c", "#6a6078"), 6,
                                                                       inner=False)),
        _p("res/uitab/uiLogin/textures/be_select.png", 185, 45, k.plate(185, 45, ("#ffd870", "#b06a14", "#6a3a08"),
                                                                        8, inner=False, opacity=0.9)),
        # Bars: a fill and, where the screen puts one under it, its well.
        _p(B + "bar_1.png", 440, 18, k.bar_fill(440, 18, "#e0a020")),                   # the VIP experience
        _p(T + "progress_1.png", 190, 30, k.bar_fill(190, 30, "#3cb43c")),              # the hero's shards
        _p(T + "progress_blue.png", 240, 18, k.bar_fill(240, 18, "#3c78e6")),           # damage rows
        _p(T + "progress_red.png", 240, 18, k.bar_fill(240, 18, "#e03c3c")),
        _p(T + "progress_red_bg.png", 142, 28, k.bar_well(142, 28)),
        _p(T + "progress_pink.png", 185, 27, k.bar_fill(185, 27, "#e860a8")),           # the goods' experience
        _p(T + "progress_pink_bg.png", 185, 27, k.bar_well(185, 27)),
        # The update bar's track takes insets 40, 10, 62, 8; the damage rows share it.
        _p(T + "progress_update.png", 300, 20, k.bar_fill(300, 20, "#40b8e0")),
        _p(T + "progress_blue_bg.png", 142, 28, k.bar_well(142, 28)),
        # Dividers, as long as the existing ones.
        _p(T + "division_blue.png", 300, 4, k.divider(300, 4, "#5a9ae6")),
        _p(T + "division_gray.png", 300, 4, k.divider(300, 4, "#8a8898")),
        _p(T + "division_silver.png", 300, 4, k.divider(300, 4, "#d8dce8")),
        _p(T + "division_yellow.png", 300, 4, k.divider(300, 4, c.GOLD)),
        _p(T + "decorate/line_1.png", 40, 4, k.divider(40, 4, c.GOLD_DARK)),
        _p("res/common/textures/Separator_Line3.png", 300, 4, k.divider(300, 4, "#a89cb0")),
    ]
