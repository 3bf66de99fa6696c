"""The battle screen's own animations over the flat stand-ins: the
portrait cards' energy rings (became full: a golden ring bursting out; full:
a slow golden halo behind the card; lost: a grey ring falling in; released:
a white-blue flash), the low-HP alarm (a red pulse), the holding shield,
the drop box (it drops in, hovers and opens away) and the start (two
crossed blades over a golden burst), each one bone with its movements."""
import math

from orvart.kit_armature import strip
from orvart.sheet import Sheet, lighter, scale

BUI = "res/uitab/uiBattle/animations/bui/"
BATTLE_GOLD, BLUE, GREY, RED = (255, 210, 80, 255), (150, 210, 255, 255), (170, 170, 180, 230), (235, 50, 40, 255)


def card_ring(side, rgba, width=5, glow_rgba=None):
    s = Sheet(side, side)
    r = side / 2
    if glow_rgba:
        s.glow(r, r, r, glow_rgba, 1.6)
    s.circle(r, r, r - width, None, rgba, width)
    s.circle(r, r, r - width, None, lighter(rgba, 70)[:3] + (rgba[3] * 0.7,), width * 0.3)
    return side, side, s.svg()


def alarm():
    s = Sheet(90, 90)
    s.glow(45, 45, 45, (230, 30, 20, 200), 1.2)
    s.circle(45, 45, 40, None, RED, 4)
    return 90, 90, s.svg()


def shield():
    s = Sheet(40, 44)
    s.poly([(20, 2), (37, 8), (35, 26), (20, 42), (5, 26), (3, 8)], (60, 90, 160))
    s.poly([(20, 6), (33, 11), (31, 25), (20, 37), (9, 25), (7, 11)], s.vgrad((130, 180, 250), (50, 80, 170), 6, 37))
    s.poly([(20, 6), (33, 11), (31, 18), (20, 14)], (255, 255, 255, 50))
    s.rect(14, 16, 26, 26, 2, (240, 240, 250))
    return 40, 44, s.svg()


def chest():
    s = Sheet(44, 40)
    s.rect(3, 14, 41, 38, 3, s.vgrad((186, 118, 52), (110, 62, 26), 14, 38), (70, 40, 16), 1)
    s.rect(2, 6, 42, 18, 5, s.vgrad((215, 150, 70), (150, 90, 40), 6, 18), (70, 40, 16), 1)
    for x0 in (9, 31):
        s.rect(x0, 6, x0 + 4, 38, 1, s.vgrad((250, 214, 110), (200, 150, 50), 6, 38))
    s.rect(19, 12, 25, 24, 1.5, (245, 215, 90), (120, 80, 20), 0.8)
    return 44, 40, s.svg()


def start():
    s = Sheet(220, 220)
    s.glow(110, 110, 110, (255, 190, 80, 210), 1.5)
    steel = s.vgrad((250, 252, 255), (180, 186, 200), 15, 205)
    for sign in (1, -1):
        a = math.radians(45 * sign)
        dx, dy = math.cos(a), math.sin(a)
        px, py = -dy, dx
        s.poly([(110 - 80 * dx + 5 * px, 110 - 80 * dy + 5 * py), (110 + 80 * dx + 5 * px, 110 + 80 * dy + 5 * py),
                (110 + 95 * dx, 110 + 95 * dy), (110 + 80 * dx - 5 * px, 110 + 80 * dy - 5 * py),
                (110 - 80 * dx - 5 * px, 110 - 80 * dy - 5 * py)], steel, (70, 76, 96), 1.2)
        hx, hy = 110 - 62 * dx, 110 - 62 * dy
        s.poly([(hx + 16 * px, hy + 16 * py), (hx + 4 * dx + 16 * px, hy + 4 * dy + 16 * py),
                (hx + 4 * dx - 16 * px, hy + 4 * dy - 16 * py), (hx - 16 * px, hy - 16 * py)],
               (220, 170, 70), scale((200, 150, 60), 0.5), 1)
    return 220, 220, s.svg()


def burst(frames=12, grow=1.6):
    return [{"frame": 0, "scale": 0.6, "opacity": 255}, {"frame": frames // 2, "scale": 1.2, "opacity": 230},
            {"frame": frames, "scale": grow, "opacity": 0}]


def pulse(frames=16, low=0.92, high=1.08, dim=150):
    return [{"frame": 0, "scale": low, "opacity": 255}, {"frame": frames // 2, "scale": high, "opacity": dim},
            {"frame": frames, "scale": low, "opacity": 255}]


# The animations these draw; the flat stand-ins' script leaves them alone.
DRAWN_BUI = (8, 9, 44, 10, 11, 51, 4, 49)


def pictures():
    lost = [{"frame": 0, "scale": 1.3, "opacity": 230}, {"frame": 6, "scale": 1.0, "opacity": 200},
            {"frame": 12, "scale": 0.7, "opacity": 0}]
    out = strip(BUI, "bui_8", [card_ring(96, BATTLE_GOLD, 6, (255, 220, 120, 160))],
                {"bui_8_1": burst(), "bui_8_2": burst(14, 1.4)})
    out += strip(BUI, "bui_9", [card_ring(110, (255, 200, 70, 200), 8, (255, 200, 90, 120))], {"bui_9": pulse(24)})
    out += strip(BUI, "bui_44", [card_ring(96, GREY, 5)], {"bui_44_1": lost, "bui_44_2": lost})
    out += strip(BUI, "bui_10", [card_ring(100, BLUE, 7, (200, 235, 255, 200))],
                 {"bui_10_1": burst(10, 1.8), "bui_10_2": burst(12, 1.5)})
    out += strip(BUI, "bui_11", [alarm()], {"bui_11": pulse(12, 0.95, 1.05, 90)})
    out += strip(BUI, "bui_51", [shield()], {"bui_51": pulse(20, 0.96, 1.04, 220)})
    out += strip(BUI, "bui_4", [chest()], {
        "bui_4_1": [{"frame": 0, "scale": 0.4, "opacity": 120, "y": 30}, {"frame": 6, "scale": 1.1, "y": 0},
                    {"frame": 9, "scale": 1.0, "y": 4}],
        "bui_4_2": [{"frame": 0, "y": 0}, {"frame": 12, "y": 5}, {"frame": 24, "y": 0}],
        "bui_4_3": [{"frame": 0, "scale": 1.0}, {"frame": 5, "scale": 1.3, "opacity": 200},
                    {"frame": 10, "scale": 0.2, "opacity": 0}]})
    # Short: the field waits for it (under a second at the battle's speed).
    out += strip(BUI, "bui_49", [start()], {"bui_49": [
        {"frame": 0, "scale": 2.4, "opacity": 0}, {"frame": 3, "scale": 1.0, "opacity": 255},
        {"frame": 7, "scale": 1.05, "opacity": 255}, {"frame": 9, "scale": 1.6, "opacity": 0}]})
    return out
