"""The battle figures: res/common/animations/hero/act_<model>.png, .plist
and .xml for every hero, every summoned form with a model of its own, every
monster model and the sheep a polymorphed unit turns into.

A figure stands facing right with its feet on its origin. A person is cut
into parts hung on joints: the back arm and the hair behind it, two legs,
the torso (plate, tunic or robe by row; the emblem on the chest), the head
of its bust (face, helm, hood or hair), and the front arm holding the
weapon of its career; a glow at the weapon's head shows a cast and a burst
carries the skills' effect movements. A creature (a monster whose name
names one, a summoned form) is its one body. The bones "awaken" and
"awaken2" carry a drawn aura behind and sparks in front, hidden until a
screen shows the awakening. Sizes follow skillheroprop's body height."""
import math

from orvart import common as c
from orvart import heroes as h
from orvart import moves, rig
from orvart.looks import Look, form_looks, hero_looks
from orvart.monsters import monster_looks
from orvart.picture import table

INK = c.INK
FOLDER = "res/common/animations/hero/"
SHEEP = 1001
FIGURE_UNITS = 118     # a person from the soles to the top of the hair
CREATURE_UNITS = 104

# The bust's head (orvart.heroes, a 120 box) set on the figure's neck.
HEAD_SCALE = 0.62
NECK = (0, -71)
SHOULDER_B, SHOULDER_F = (-11, -67), (11, -67)
HIP = (0, -40)
THIGH_B, THIGH_F = (-5, -40), (5, -40)
HAND_F = (24, -54)
HAND_B = (-15, -49)


def _defs(look):
    return h.bust_defs(look, "") + c.radial("glowing", [(0, "#ffffff", 0.95), (0.3, look.glow, 0.8), (1, look.glow, 0)])


def _on_neck(body):
    return c.group(body, "translate(%s %s) scale(%s) translate(-60 -88)" % (c.f(NECK[0]), c.f(NECK[1]), c.f(HEAD_SCALE)))


def _head_parts(look):
    """(behind the torso, in front): the bust's hair and hood split at the face."""
    hood_back, hood_rim = h.hood(look) if h.hooded(look) else ("", "")
    back = hood_back + h.hair_back(look)
    front = h.face(look)
    if look.row == 1:
        front += h.helmet(look)
    elif hood_rim:
        front += hood_rim
    else:
        front += h.hair_front(look)
    return _on_neck(back), _on_neck(front)


def _cloth(look):
    return "url(#cloth)"


def _torso(look):
    m, d = look.main, look.dark
    robe = look.attack == "magic"
    hem = -14 if robe else -31
    out = ""
    if look.row == 1 and look.id % 2:          # a cape behind the plate
        out += c.shape("M-12 -68 Q-24 -40 -20 -22 L-6 -26 L-2 -66 Z", c.shade(m, 0.7), INK, 1.2)
    skirt = "M-11 -46 L11 -46 L%s %s L%s %s Z" % (c.f(16 if robe else 13), c.f(hem), c.f(-16 if robe else -13), c.f(hem))
    out += c.shape(skirt, c.shade(m, 0.8) if robe else d, INK, 1.4)
    out += c.shape("M-14 -69 Q-15 -56 -11 -45 L11 -45 Q15 -56 14 -69 Q0 -73 -14 -69 Z", _cloth(look), INK, 1.6)
    if look.row == 1:   # the front row's breastplate and pauldrons
        out += c.shape("M-9 -66 Q0 -69 9 -66 L8 -50 Q0 -46 -8 -50 Z", "url(#metal)", INK, 1.2)
        out += c.ellipse(-13, -68, 7, 5, "url(#metal)", INK, 1.3) + c.ellipse(13, -68, 7, 5, "url(#metal)", INK, 1.3)
    elif look.row == 2:
        out += c.shape("M-12 -68 L10 -47 L5 -46 L-13 -63 Z", c.shade(m, 1.35), INK, 1)
    else:
        out += c.shape("M-4 -70 L0 -62 L4 -70", "none", c.shade(m, 1.4), 1.6)
    out += c.rounded(-12, -49, 24, 5, 1.5, c.WOOD_DARK, INK, 1.1) + c.rounded(-2.5, -49.5, 5, 6, 1, c.GOLD, INK, 0.9)
    out += c.emblem(look.emblem, 0, -59, 4.6, c.GOLD if look.row != 1 else look.glow, INK, 1)
    if look.attack == "ranged" and look.weapon == "bow":
        out = c.group(c.rounded(-4, -26, 8, 26, 2, c.WOOD, INK, 1.1) +
                      "".join(c.shape(c.path([(x, -26), (x - 2.5, -33), (x + 2.5, -33)]), "#f0ead8", INK, 0.7) for x in (-2, 2)),
                      "translate(-10 -44) rotate(-24)") + out
    return out


def _leg(look, x, front):
    trouser = c.shade(look.dark, 1.15 if front else 0.85)
    boot = c.WOOD_DARK if look.row != 1 else "url(#metal)"
    return (c.rounded(x - 4.5, -42, 9, 32, 3, trouser, INK, 1.3) +
            c.shape("M%s -13 L%s -13 L%s -4 Q%s 0 %s 0 L%s 0 Z" % (c.f(x - 5), c.f(x + 4.5), c.f(x + 5), c.f(x + 11), c.f(x + 8),
                                                                  c.f(x - 5)), boot, INK, 1.3))


def _arm(look, shoulder, hand, front):
    sleeve = look.main if front else c.shade(look.main, 0.7)
    if look.row == 1:
        sleeve = c.STEEL if front else c.STEEL_DARK
    sx, sy = shoulder
    hx, hy = hand
    d = "M%s %s L%s %s" % (c.f(sx), c.f(sy), c.f(hx), c.f(hy))
    return (c.shape(d, "none", INK, 9.5, ' stroke-linecap="round"') + c.shape(d, "none", sleeve, 7, ' stroke-linecap="round"') +
            c.circle(hx, hy, 3.8, look.skin, INK, 1.1))


WEAPON_SCALE = 0.78
# Where the hand holds each weapon, along the weapon's length (its drawing's units), and its head.
GRIP = {"bow": 34, "book": 22, "orb": 26, "chalice": 22}
HEAD = {"sword": 44, "axe": 44, "hammer": 52, "spear": 62, "dagger": 26, "bow": 34, "book": 24, "staff": 60,
        "orb": 40, "chalice": 42}


def _weapon(look):
    kind = look.weapon or "sword"
    grip = GRIP.get(kind, 6)
    hx, hy = HAND_F
    return c.group(h.weapon(kind, look), "translate(%s %s) scale(%s)" % (c.f(hx), c.f(hy + grip * WEAPON_SCALE), c.f(WEAPON_SCALE)))


def _weapon_head(look):
    kind = look.weapon or "sword"
    return HAND_F[0], HAND_F[1] + (GRIP.get(kind, 6) - HEAD.get(kind, 44)) * WEAPON_SCALE


def _aura(look, cy, rx, ry):
    """The awakening's light: a ground ring and a tall flame of the hero's glow and gold."""
    return (c.ellipse(0, 0, rx * 1.05, ry * 0.16, "none", c.GOLD, 2.4, ' opacity="0.85"') +
            c.ellipse(0, cy, rx, ry, "url(#awake)") +
            "".join(c.shape("M%s 0 Q%s %s %s %s" % (c.f(x), c.f(x * 1.3), c.f(cy), c.f(x * 0.4), c.f(cy - ry * 0.95)),
                            "none", c.GOLD_LIGHT, 2, ' opacity="0.85" stroke-linecap="round"') for x in (-rx * 0.7, rx * 0.7)))


def _sparks(look, cy, r):
    out = ""
    for i in range(7):
        a = math.radians(i * 360 / 7 - 90)
        x, y = r * 0.9 * math.cos(a), cy + r * 1.1 * math.sin(a)
        out += c.star(x, y, 3.2 + (i % 3), c.GOLD_LIGHT if i % 2 else look.glow, c.GOLD_DARK, 0.7)
    return out


def _aura_defs(look):
    return c.radial("awake", [(0, c.GOLD_LIGHT, 0.85), (0.55, look.glow, 0.6), (1, look.glow, 0)])


def _common_pieces(look, P, cy, rx, ry, head):
    """The cast glow, the effect burst and the two awakening pieces."""
    gx, gy = head
    defs = _defs(look) + _aura_defs(look)
    return [
        P("glow", head_joint(look), 7, (gx - 15, gy - 15, gx + 15, gy + 15),
          c.circle(gx, gy, 15, "url(#glowing)") + c.star(gx, gy, 7, "#ffffff", "none", 0, 0.35), defs, opacity=0),
        P("burst", "root", 8, (-34, cy - 34, 34, cy + 34),
          c.circle(0, cy, 34, "url(#glowing)") + c.star(0, cy, 24, look.glow, "none", 0, 0.3, ' opacity="0.7"') +
          c.circle(0, cy, 26, "none", c.GOLD_LIGHT, 2, ' opacity="0.8"'), defs, opacity=0),
        P("awaken", "root", -2, (-rx * 1.1, cy - ry - 2, rx * 1.1, ry * 0.2), _aura(look, cy, rx, ry), defs, hidden=True),
        P("awaken2", "root", 9, (-rx - 6, cy - ry * 1.15 - 6, rx + 6, cy + ry * 1.15 + 6), _sparks(look, cy, ry), defs,
          hidden=True),
    ]


def head_joint(look):
    return "shoulder_f" if not look.form else "hip"


def person(look, name, scale):
    P = rig.Piece
    defs = _defs(look)
    hair, head = _head_parts(look)
    joints = (rig.Joint("hip", "root", *HIP), rig.Joint("waist", "hip", *HIP), rig.Joint("neck", "waist", *NECK),
              rig.Joint("shoulder_b", "waist", *SHOULDER_B), rig.Joint("shoulder_f", "waist", *SHOULDER_F),
              rig.Joint("thigh_b", "hip", *THIGH_B), rig.Joint("thigh_f", "hip", *THIGH_F))
    pieces = [
        P("hair", "neck", 0, (-26, -124, 26, -52), hair, defs),
        P("arm_b", "shoulder_b", 1, (-22, -73, -5, -43), _arm(look, SHOULDER_B, HAND_B, False), defs),
        P("leg_b", "thigh_b", 2, (-11, -44, 8, 1), _leg(look, THIGH_B[0], False), defs),
        P("leg_f", "thigh_f", 3, (-1, -44, 18, 1), _leg(look, THIGH_F[0], True), defs),
        P("body", "waist", 4, (-24, -75, 20, -12), _torso(look), defs),
        P("head", "neck", 5, (-26, -124, 26, -54), head, defs),
        P("arm_f", "shoulder_f", 6, (-2, -116, 48, -16), _arm(look, SHOULDER_F, HAND_F, True) + _weapon(look), defs),
    ] + _common_pieces(look, P, -55, 30, 58, _weapon_head(look))
    return rig.Figure(name, scale, joints, tuple(pieces))


def _creature_body(look):
    """A form's body from orvart.heroes, its feet on the origin."""
    body = h.form_body(look) if look.form != "sheep" else _sheep()
    return c.group(body, "translate(0 4) scale(%s) translate(-60 -120)" % c.f(CREATURE_UNITS / 116.0))


def _sheep():
    wool = "".join(c.circle(x, y, r, "#f5f5f0", INK, 1.4) for x, y, r in
                   ((40, 80, 18), (58, 72, 20), (76, 80, 18), (50, 92, 16), (70, 92, 16)))
    legs = "".join(c.rounded(x, 96, 6, 20, 2, "#3c3232", INK, 1) for x in (38, 50, 66, 78))
    head = (c.ellipse(94, 74, 12, 10, "#463c3c", INK, 1.4) + c.ellipse(86, 66, 6, 3, "#463c3c", INK, 1) +
            c.circle(98, 72, 2, "#ffffff") + c.circle(98.5, 72, 1, INK))
    return legs + wool + c.circle(58, 66, 10, "#ffffff", extra=' opacity="0.5"') + head


def creature(look, name, scale):
    P = rig.Piece
    defs = _defs(look)
    joints = (rig.Joint("hip", "root", 0, 0),)
    top = -CREATURE_UNITS - 4
    pieces = [P("body", "hip", 4, (-56, top, 56, 6), _creature_body(look), defs)]
    pieces += _common_pieces(look, P, -48, 40, 52, (30, -56))
    return rig.Figure(name, scale, joints, tuple(pieces))


def _sheep_look():
    return Look(id=SHEEP, name="Sheep", career=1, damage=1, weapon="", attack="melee", row=2, sex=1, main="#e8e4da",
                dark="#8a8070", light="#ffffff", glow="#fff2b0", skin=c.SKINS[0], hair="#3c3232", hair_style="",
                emblem="star", form="sheep")


def _heights():
    out = {}
    for r in table("skillheroprop"):
        if isinstance(r.get("HeroID"), int) and isinstance(r.get("Hight"), (int, float)) and 60 <= r["Hight"] <= 400:
            out[r["HeroID"]] = float(r["Hight"])
    return out


def all_looks():
    looks = dict(hero_looks())
    looks.update(form_looks())
    looks.update(monster_looks())
    looks[SHEEP] = _sheep_look()
    return looks


def figure_of(mid, look, height, name=None):
    name = name or "act_%d" % mid
    if look.form:
        return creature(look, name, round(height * 0.8 / CREATURE_UNITS, 3) if look.form != "sheep" else 1.25)
    return person(look, name, round(height * 0.86 / FIGURE_UNITS, 3))


_OUTPUTS = []


def _rigged(mid, look, heights, timing, folder=FOLDER, name=None):
    fig = figure_of(mid, look, heights.get(mid, 145.0), name)
    bones = {j.name for j in fig.joints} | {p.name for p in fig.pieces}
    return rig.build(fig, folder, moves.movements(mid, look, bones, timing.get(mid, {})))


def _outputs():
    if not _OUTPUTS:
        heights = _heights()
        timing = moves.skill_timing()
        for mid, look in sorted(all_looks().items()):
            _OUTPUTS.append(_rigged(mid, look, heights, timing))
    return _OUTPUTS


def copies(mids, folder, stem):
    """The battle figures of the models `mids` again as `folder` + stem + id,
    from the same parts and movements, for screens that load a figure under
    a name of their own: [(sheet, texts)]."""
    looks, heights, timing = all_looks(), _heights(), moves.skill_timing()
    missing = [m for m in mids if m not in looks]
    if missing:
        raise SystemExit("figures: no battle figure for the models %s" % missing)
    return [_rigged(m, looks[m], heights, timing, folder, "%s%d" % (stem, m)) for m in mids]


def pictures():
    return [sheet for sheet, _ in _outputs()]


def texts():
    return [t for _, ts in _outputs() for t in ts]
