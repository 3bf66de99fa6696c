"""Heroes' and summoned forms' heads and cards.

The head (res/common/icons/hero/<id>.png, also the card picture of the
roster, and res/common/texture/head/actor/<id>.png, the battle and record
heads by model id) is a bust on a round-cornered plate; the card
(res/common/icons/hero/<id>.jpg, the altar's card front) is the same bust
larger on a tall backdrop with a gilt frame. Every part that differs
between heroes comes from its look (orvart.looks)."""
from orvart import common as c
from orvart.looks import HELMS, form_looks, hero_looks
from orvart.picture import Picture

INK = c.INK
ICON_DIR = "res/common/icons/hero/"
ACTOR_DIR = "res/common/texture/head/actor/"


# --- weapons, drawn pointing up with the grip's end at (0, 0) -------------

def weapon(kind, look):
    g = look.glow
    if kind == "sword":
        return (c.shape(c.path([(-3.5, -22), (0, -58), (3.5, -22)]), "url(#steel)", INK, 1.4) +
                c.rounded(-11, -24, 22, 5, 2, c.GOLD, INK, 1.2) + c.rounded(-2.5, -20, 5, 20, 2, c.WOOD_DARK, INK, 1.2))
    if kind == "axe":
        blade = "M2 -50 C20 -58 26 -40 24 -30 C20 -34 10 -36 2 -34 Z"
        return (c.rounded(-2.5, -56, 5, 56, 2, c.WOOD, INK, 1.2) + c.shape(blade, "url(#steel)", INK, 1.4) +
                c.shape("M-2 -50 C-14 -54 -16 -42 -14 -36 C-10 -38 -6 -38 -2 -38 Z", "url(#steel)", INK, 1.2))
    if kind == "hammer":
        return (c.rounded(-2.5, -48, 5, 48, 2, c.WOOD, INK, 1.2) + c.rounded(-14, -60, 28, 16, 3, "url(#steel)", INK, 1.4) +
                c.rounded(-16, -56, 4, 8, 1, c.GOLD, INK, 1) + c.rounded(12, -56, 4, 8, 1, c.GOLD, INK, 1))
    if kind == "spear":
        return (c.rounded(-2, -52, 4, 52, 2, c.WOOD, INK, 1.1) +
                c.shape(c.path([(0, -70), (6, -54), (0, -48), (-6, -54)]), "url(#steel)", INK, 1.4) +
                c.shape(c.path([(-2, -50), (-8, -44), (-2, -46)]), look.main, INK, 0.8) +
                c.shape(c.path([(2, -50), (8, -44), (2, -46)]), look.main, INK, 0.8))
    if kind == "dagger":
        one = (c.shape(c.path([(-3, -12), (0, -34), (3, -12)]), "url(#steel)", INK, 1.2) +
               c.rounded(-7, -14, 14, 4, 2, c.GOLD, INK, 1) + c.rounded(-2, -10, 4, 10, 2, c.WOOD_DARK, INK, 1))
        return c.group(one, "rotate(-14)") + c.group(one, "translate(14 4) rotate(18)")
    if kind == "bow":
        return (c.shape("M0 -66 Q-22 -34 0 -2", "none", c.WOOD_DARK, 5) + c.shape("M0 -66 Q-22 -34 0 -2", "none", c.WOOD, 2.6) +
                c.shape("M0 -66 L0 -2", "none", "#f0ead8", 1) +
                c.shape(c.path([(8, -40), (-16, -36), (8, -32)], close=False), "none", c.STEEL_DARK, 1.4))
    if kind == "book":
        return (c.rounded(-14, -40, 28, 34, 3, look.dark, INK, 1.5) + c.rounded(-11, -37, 22, 28, 2, look.main, INK, 1) +
                c.emblem(look.emblem, 0, -23, 6, g, INK, 0.8) + c.circle(0, -23, 14, "url(#aura)"))
    if kind == "staff":
        return (c.rounded(-2.5, -52, 5, 52, 2, c.WOOD, INK, 1.2) + c.circle(0, -60, 13, "url(#aura)") +
                c.shape("M-7 -50 Q-9 -64 0 -68 Q9 -64 7 -50", "none", c.GOLD_DARK, 2.4) +
                c.circle(0, -59, 6, g, INK, 1.2) + c.circle(-2, -61, 2, "#ffffff", extra=' opacity="0.8"'))
    if kind == "orb":
        return (c.circle(0, -40, 18, "url(#aura)") + c.circle(0, -40, 11, "url(#orb)", INK, 1.4) +
                c.circle(-3.5, -44, 3, "#ffffff", extra=' opacity="0.85"'))
    # chalice: the healer's cup with its light
    return (c.circle(0, -40, 16, "url(#aura)") +
            c.shape("M-11 -44 L11 -44 Q10 -30 2 -28 L2 -16 L8 -12 L-8 -12 L-2 -16 L-2 -28 Q-10 -30 -11 -44 Z",
                    c.GOLD, INK, 1.3) + c.ellipse(0, -44, 11, 3, g, INK, 1) + c.emblem("cross", 0, -54, 5, g, INK, 0.8))


# --- hair, helmets and hoods, over a head centred at (60, 60) ------------

def hair_back(look):
    h = look.hair
    if look.hair_style == "long":
        return c.shape("M38 58 Q36 98 46 104 L74 104 Q84 98 82 58 Z", h, INK, 1.5)
    if look.hair_style == "braids":
        return (c.shape("M39 60 Q34 90 40 104 L46 104 Q44 84 46 64 Z", h, INK, 1.3) +
                c.shape("M81 60 Q86 90 80 104 L74 104 Q76 84 74 64 Z", h, INK, 1.3))
    if look.hair_style == "ponytail":
        return c.shape("M74 44 Q98 48 92 84 Q88 70 76 60 Z", h, INK, 1.4)
    return ""


def hair_front(look):
    h, s = look.hair, look.hair_style
    if s == "crop":
        return c.shape("M40 58 Q38 36 60 34 Q82 36 80 58 Q74 46 60 46 Q46 46 40 58 Z", h, INK, 1.5)
    if s == "spikes":
        return c.shape(c.path([(40, 58), (38, 40), (46, 44), (48, 30), (56, 40), (62, 26), (67, 40), (75, 31), (74, 45),
                               (83, 40), (80, 58), (72, 47), (48, 47)]), h, INK, 1.5)
    if s == "swept":
        return c.shape("M40 60 Q36 34 62 33 Q84 34 82 52 Q70 38 52 48 Q46 52 40 60 Z", h, INK, 1.5)
    if s == "bald_beard":
        return (c.shape("M45 70 Q44 90 60 94 Q76 90 75 70 Q68 80 60 80 Q52 80 45 70 Z", h, INK, 1.4) +
                c.shape("M44 48 Q50 38 60 38", "none", "#ffffff", 1.5, ' opacity="0.35"'))
    if s == "mohawk":
        return c.shape(c.path([(54, 48), (52, 24), (60, 30), (62, 20), (68, 28), (66, 48)]), h, INK, 1.4)
    if s in ("long", "braids"):
        return c.shape("M39 62 Q36 34 60 33 Q84 34 81 62 Q76 44 64 42 Q56 50 39 62 Z", h, INK, 1.5)
    if s == "bun":
        return (c.circle(60, 30, 8, h, INK, 1.4) +
                c.shape("M40 58 Q38 36 60 35 Q82 36 80 58 Q72 44 60 44 Q48 44 40 58 Z", h, INK, 1.5))
    if s == "bob":
        return c.shape("M38 72 Q34 34 60 33 Q86 34 82 72 L76 72 Q78 50 64 44 Q52 50 44 50 Q42 60 44 72 Z", h, INK, 1.5)
    # ponytail front
    return c.shape("M40 58 Q38 36 60 34 Q82 36 80 58 Q72 44 58 44 Q46 46 40 58 Z", h, INK, 1.5)


def helmet(look):
    kind = look.helm or HELMS[look.id % len(HELMS)]
    top = ""
    if kind == "plume":
        top = c.shape("M60 30 Q66 12 84 14 Q74 20 70 32 Z", look.light, INK, 1.3)
    elif kind == "horns":
        top = (c.shape("M42 44 Q26 36 28 16 Q36 32 48 36 Z", "#f0ead8", INK, 1.3) +
               c.shape("M78 44 Q94 36 92 16 Q84 32 72 36 Z", "#f0ead8", INK, 1.3))
    elif kind == "crest":
        top = c.shape("M46 36 Q60 8 76 36 Q60 28 46 36 Z", look.main, INK, 1.3)
    elif kind == "crown":
        top = c.shape(c.path([(44, 40), (46, 24), (53, 33), (60, 20), (67, 33), (74, 24), (76, 40)]), c.GOLD, INK, 1.3)
    dome = c.shape("M37 64 Q36 32 60 31 Q84 32 83 64 L77 64 L76 52 L44 52 L43 64 Z", "url(#metal)", INK, 1.6)
    if kind == "visor":
        guard = c.rounded(44, 56, 32, 6, 2, INK) + c.rounded(44, 56, 32, 6, 2, "none", look.glow, 1)
    else:
        guard = c.rounded(57.5, 50, 5, 18, 2, "url(#metal)", INK, 1.2)
    band = c.rounded(40, 48, 40, 6, 2, look.main, INK, 1.2)
    return dome + top + band + guard


def hood(look):
    if look.headwear == "hat":
        # A caster's pointed hat over loose hair, its band in the glow.
        back = c.shape("M38 60 Q34 92 42 100 L78 100 Q86 92 82 60 Z", look.hair, INK, 1.5)
        rim = (c.shape("M22 50 Q60 36 98 50 Q60 60 22 50 Z", look.dark, INK, 1.6) +
               c.shape("M36 48 Q48 30 56 6 Q66 2 70 10 Q66 14 68 22 Q76 36 84 48 Q60 40 36 48 Z", look.main, INK, 1.6) +
               c.shape("M37 47 Q60 39 83 47 L82 42 Q60 35 38 42 Z", look.glow, INK, 1) +
               c.emblem(look.emblem, 60, 30, 5, look.glow, INK, 0.8))
        return back, rim
    back = c.shape("M32 100 Q30 40 60 26 Q90 40 88 100 Z", look.dark, INK, 1.6)
    rim = c.shape("M40 74 Q38 42 60 38 Q82 42 80 74 Q74 50 60 48 Q46 50 40 74 Z", look.main, look.glow, 1.6)
    if look.id % 2:
        rim += c.emblem(look.emblem, 60, 40, 5, look.glow, INK, 0.8)
    return back, rim


def hooded(look):
    """The back row's casters wear a hood or a hat (but every third goes bare-headed)."""
    return look.row == 3 and look.damage == 2 and look.id % 3 != 0


def face(look):
    s = look.skin
    fierce = look.attack == "melee"
    brow_l = "M48 %s L57 %s" % (("55", "58") if fierce else ("56", "56"))
    brow_r = "M72 %s L63 %s" % (("55", "58") if fierce else ("56", "56"))
    out = (c.rounded(52, 76, 16, 16, 4, c.shade(s, 0.85), INK, 1.3) + c.ellipse(60, 62, 19, 22, s, INK, 1.6) +
           c.ellipse(41.5, 64, 3, 5, c.shade(s, 0.9), INK, 1.1) + c.ellipse(78.5, 64, 3, 5, c.shade(s, 0.9), INK, 1.1))
    eye = look.glow if look.damage == 2 else INK
    for x in (53, 67):
        out += c.ellipse(x, 63, 2.8, 3.4, "#ffffff", INK, 0.9) + c.circle(x, 63.4, 1.9, eye) + c.circle(x + 0.7, 62.4, 0.7, "#ffffff")
    out += c.shape(brow_l, "none", INK, 1.8) + c.shape(brow_r, "none", INK, 1.8)
    out += c.shape("M56 74 Q60 %s 64 74" % ("75" if fierce else "77"), "none", c.shade(s, 0.5), 1.5)
    if look.sex == 2:
        out += c.ellipse(50, 70, 3, 1.6, "#ff8a8a", extra=' opacity="0.45"') + c.ellipse(70, 70, 3, 1.6, "#ff8a8a", extra=' opacity="0.45"')
    return out


def shoulders(look):
    body = c.shape("M12 122 Q14 96 40 90 L80 90 Q106 96 108 122 Z", "url(#cloth)", INK, 1.8)
    collar = c.shape("M46 90 L60 104 L74 90", "none", c.shade(look.main, 1.3), 2.2)
    extra = ""
    if look.row == 1:   # the front row's plate
        extra += c.ellipse(28, 98, 17, 11, "url(#metal)", INK, 1.6) + c.ellipse(92, 98, 17, 11, "url(#metal)", INK, 1.6)
        extra += c.shape("M18 96 Q28 88 40 96", "none", "#ffffff", 1.3, ' opacity="0.5"')
    elif look.row == 2:
        extra += c.shape("M30 96 L44 90 L46 122 L34 122 Z", c.shade(look.main, 0.7), INK, 1.2)
        extra += c.shape("M90 96 L76 90 L74 122 L86 122 Z", c.shade(look.main, 0.7), INK, 1.2)
    badge = c.emblem(look.emblem, 60, 110, 7, c.GOLD, INK, 1.2)
    return body + extra + collar + badge


def quiver(look):
    return c.group(c.rounded(-6, -40, 12, 40, 3, c.WOOD, INK, 1.3) +
                   "".join(c.shape(c.path([(x, -40), (x - 3, -50), (x + 3, -50)]), "#f0ead8", INK, 0.8) for x in (-3, 3)),
                   "translate(30 104) rotate(-28)")


def bust_defs(look, p):
    """Gradients and filters of one bust; p prefixes the ids (a card and a
    head never share a file, but a prefix keeps merged sources apart)."""
    return (c.linear(p + "cloth", [(0, c.shade(look.main, 1.2)), (1, look.dark)]) +
            c.linear(p + "steel", [(0, "#f4f7fb"), (0.5, c.STEEL), (1, c.STEEL_DARK)], 0, 0, 1, 1) +
            c.linear(p + "metal", [(0, look.metal[0]), (0.5, look.metal[1]), (1, look.metal[2])], 0, 0, 1, 1) +
            c.radial(p + "aura", [(0, look.glow, 0.85), (0.6, look.glow, 0.3), (1, look.glow, 0)]) +
            c.radial(p + "orb", [(0, "#ffffff"), (0.5, look.glow), (1, c.shade(look.glow, 0.4))], 0.35, 0.35, 0.7) +
            c.shadow_filter(p + "drop", 1.2, 2.0, 1.6, 0.6))


def bust(look, p=""):
    """The hero from the chest up, in a 120 by 120 box."""
    ref = lambda s: s.replace("url(#", "url(#" + p)  # noqa: E731
    parts = ""
    if look.attack == "magic":
        parts += c.circle(60, 58, 38, "url(#aura)")
    if look.attack == "ranged":
        parts += quiver(look)
    hood_back, hood_rim = hood(look) if hooded(look) else ("", "")
    parts += hood_back + hair_back(look) + shoulders(look)
    # The weapon stands at the right shoulder, clear of the face, so that
    # the attack kind reads even at 60 pixels.
    parts += c.group(weapon(look.weapon, look), "translate(96 118) rotate(9)")
    parts += face(look)
    if look.row == 1:
        parts += helmet(look)
    elif hood_rim:
        parts += hood_rim
    else:
        parts += hair_front(look)
    return ref(c.group(parts, extra=' filter="url(#drop)"'))


# --- the summoned forms, each its own body in the same box ---------------

def form_body(look):
    m, d, l, g = look.main, look.dark, look.light, look.glow
    k = look.form
    if k == "tower":
        return (c.shape("M34 118 L40 50 L80 50 L86 118 Z", "url(#cloth)", INK, 1.8) +
                c.shape(c.path([(30, 52), (60, 18), (90, 52)]), c.shade(m, 0.7), INK, 1.8) +
                c.rounded(55, 66, 10, 22, 4, INK) +
                "".join(c.shape("M%d %d L%d %d" % (40, y, 82, y), "none", c.shade(m, 0.6), 1.2) for y in (96, 106)) +
                c.group(weapon("bow", look), "translate(88 84) rotate(30) scale(0.5)"))
    if k == "ballista":
        return (c.rounded(24, 86, 72, 12, 3, c.WOOD, INK, 1.6) + c.circle(36, 104, 9, c.WOOD_DARK, INK, 1.6) +
                c.circle(84, 104, 9, c.WOOD_DARK, INK, 1.6) +
                c.shape("M20 60 Q60 82 100 60", "none", c.WOOD_DARK, 6) + c.shape("M20 60 Q60 82 100 60", "none", c.WOOD, 3) +
                c.shape("M20 60 L60 76 L100 60", "none", "#f0ead8", 1.2) +
                c.shape(c.path([(58, 86), (58, 30), (54, 30), (60, 18), (66, 30), (62, 30), (62, 86)]), "url(#steel)", INK, 1.4))
    if k == "totem":
        return (c.shape(c.path([(42, 118), (46, 30), (60, 14), (74, 30), (78, 118)]), "url(#cloth)", INK, 1.8) +
                c.shape(c.path([(30, 70), (42, 56), (44, 86)]), l, INK, 1.2) + c.shape(c.path([(90, 70), (78, 56), (76, 86)]), l, INK, 1.2) +
                c.ellipse(53, 54, 4, 3, g) + c.ellipse(67, 54, 4, 3, g) + c.rounded(52, 66, 16, 5, 2, INK) +
                c.circle(60, 40, 22, "url(#aura)"))
    if k == "familiar":
        return (c.circle(60, 64, 40, "url(#aura)") +
                c.shape("M40 60 Q14 40 10 62 Q26 62 40 72 Z", l, INK, 1.4) + c.shape("M80 60 Q106 40 110 62 Q94 62 80 72 Z", l, INK, 1.4) +
                c.circle(60, 66, 24, "url(#cloth)", INK, 1.8) +
                c.shape(c.path([(42, 52), (44, 34), (54, 46)]), m, INK, 1.3) + c.shape(c.path([(78, 52), (76, 34), (66, 46)]), m, INK, 1.3) +
                c.ellipse(51, 64, 4, 5, g, INK, 1) + c.ellipse(69, 64, 4, 5, g, INK, 1) + c.shape("M56 76 Q60 79 64 76", "none", INK, 1.4))
    if k == "wisp":
        return (c.circle(60, 66, 42, "url(#aura)") +
                c.shape("M60 112 C28 106 30 70 46 56 C46 70 54 70 54 62 C54 46 62 30 72 18 C70 38 90 48 88 76 C88 98 76 110 60 112 Z",
                        "url(#cloth)", INK, 1.8) +
                c.ellipse(53, 84, 4, 6, "#ffffff", INK, 1) + c.ellipse(68, 84, 4, 6, "#ffffff", INK, 1) +
                c.circle(53, 85, 2, INK) + c.circle(68, 85, 2, INK))
    if k == "hound":
        return (c.shape("M30 118 Q26 80 44 62 L40 30 L58 52 L70 52 L84 34 L84 64 Q104 78 100 96 L86 100 Q74 104 70 118 Z",
                        "url(#cloth)", INK, 1.8) +
                c.ellipse(88, 92, 12, 8, c.shade(m, 1.3), INK, 1.3) + c.ellipse(96, 88, 4, 3, INK) +
                c.ellipse(66, 70, 4, 4.5, "#ffffff", INK, 1) + c.circle(67, 71, 2.2, INK) +
                c.shape("M76 100 L80 108 L84 100", c.shade(m, 1.5), INK, 1))
    if k == "eye":
        return (c.circle(60, 60, 46, "url(#aura)") +
                c.shape("M14 60 Q60 14 106 60 Q60 106 14 60 Z", "#f8f4ff", INK, 2) + c.circle(60, 60, 20, "url(#orb)", INK, 1.6) +
                c.circle(60, 60, 8, INK) + c.circle(54, 54, 4, "#ffffff", extra=' opacity="0.9"') +
                "".join(c.shape("M%s L%s" % a, "none", INK, 2) for a in (("30 38", "24 28"), ("60 26", "60 14"), ("90 38", "96 28"))))
    if k == "blob":
        return (c.shape("M16 108 Q10 60 40 44 Q60 30 80 44 Q110 60 104 108 Z", "url(#cloth)", INK, 1.8) +
                c.ellipse(46, 72, 7, 9, "#ffffff", INK, 1.2) + c.ellipse(74, 72, 7, 9, "#ffffff", INK, 1.2) +
                c.circle(47, 74, 3.5, INK) + c.circle(73, 74, 3.5, INK) + c.shape("M46 92 Q60 100 74 92", "none", INK, 1.8) +
                c.ellipse(40, 54, 8, 4, "#ffffff", extra=' opacity="0.35"'))
    if k == "skull":
        return (c.shape("M36 112 L40 88 L80 88 L84 112 Z", c.shade(m, 0.8), INK, 1.6) +
                c.shape("M30 60 Q30 24 60 24 Q90 24 90 60 Q90 76 78 80 L78 92 L42 92 L42 80 Q30 76 30 60 Z", "#ece4d0", INK, 1.8) +
                c.ellipse(48, 60, 8, 9, INK) + c.ellipse(72, 60, 8, 9, INK) + c.circle(48, 61, 2.5, g) + c.circle(72, 61, 2.5, g) +
                c.shape(c.path([(60, 68), (55, 78), (65, 78)]), INK, "none", 0) +
                "".join(c.rounded(47 + 7 * t, 84, 5, 8, 1, "#ece4d0", INK, 0.8) for t in range(4)))
    if k == "beast":
        return (c.shape("M16 120 Q18 78 34 64 L26 26 L50 50 L70 50 L94 26 L86 64 Q102 78 104 120 Z", "url(#cloth)", INK, 1.8) +
                c.ellipse(60, 88, 20, 14, c.shade(m, 1.35), INK, 1.4) + c.ellipse(60, 80, 7, 5, INK) +
                c.ellipse(46, 64, 5, 4, g, INK, 1) + c.ellipse(74, 64, 5, 4, g, INK, 1) +
                c.shape("M50 96 L54 104 L58 96 M62 96 L66 104 L70 96", "#ffffff", INK, 1))
    if k == "grub":
        return ("".join(c.ellipse(60, 104 - 16 * t, 34 - 5 * t, 14, c.shade(m, 1 + 0.12 * t), INK, 1.6) for t in range(4)) +
                c.circle(50, 50, 5, g, INK, 1) + c.circle(70, 50, 5, g, INK, 1) +
                c.shape("M48 34 Q44 22 38 20 M72 34 Q76 22 82 20", "none", INK, 2))
    if k == "cart":
        return (c.rounded(18, 48, 84, 40, 4, c.WOOD, INK, 1.8) + c.rounded(24, 36, 72, 16, 3, c.shade(c.WOOD, 1.3), INK, 1.4) +
                c.circle(38, 96, 14, c.WOOD_DARK, INK, 1.8) + c.circle(82, 96, 14, c.WOOD_DARK, INK, 1.8) +
                c.circle(38, 96, 4, c.GOLD, INK, 1) + c.circle(82, 96, 4, c.GOLD, INK, 1) + c.emblem(look.emblem, 60, 68, 9, c.GOLD, INK, 1.2))
    if k == "drake":
        return (c.shape("M18 46 Q6 20 26 18 Q26 36 40 44 Z", c.shade(m, 0.7), INK, 1.4) +
                c.shape("M102 46 Q114 20 94 18 Q94 36 80 44 Z", c.shade(m, 0.7), INK, 1.4) +
                c.shape("M30 120 Q24 70 40 50 Q60 32 80 50 Q96 70 90 120 Z", "url(#cloth)", INK, 1.8) +
                c.shape("M40 78 Q60 110 80 78 Q70 92 60 92 Q50 92 40 78 Z", c.shade(m, 1.4), INK, 1.2) +
                c.shape(c.path([(40, 60), (54, 64), (42, 68)]), g, INK, 1) + c.shape(c.path([(80, 60), (66, 64), (78, 68)]), g, INK, 1) +
                c.shape("M48 44 L42 26 L54 40 M72 44 L78 26 L66 40", "#f0ead8", INK, 1.2))
    # idol
    return (c.shape("M34 118 L36 50 Q36 26 60 24 Q84 26 84 50 L86 118 Z", "url(#cloth)", INK, 1.8) +
            c.shape("M38 40 Q22 30 24 12 Q34 26 44 30 Z", c.shade(m, 0.7), INK, 1.3) +
            c.shape("M82 40 Q98 30 96 12 Q86 26 76 30 Z", c.shade(m, 0.7), INK, 1.3) +
            c.shape(c.path([(44, 56), (56, 60), (44, 64)]), g, INK, 1) + c.shape(c.path([(76, 56), (64, 60), (76, 64)]), g, INK, 1) +
            c.rounded(46, 80, 28, 10, 3, INK) + c.shape("M50 80 L52 86 L54 80 M66 80 L68 86 L70 80", "none", "#f0ead8", 1.4) +
            c.emblem(look.emblem, 60, 106, 7, g, INK, 1.1))


def figure(look, p=""):
    if look.form:
        body = form_body(look).replace("url(#", "url(#" + p)
        return c.group(body, extra=' filter="url(#%sdrop)"' % p)
    return bust(look, p)


# --- the two pictures ------------------------------------------------------

def head_svg(look, size=120):
    defs = bust_defs(look, "") + c.radial("plate", [(0, look.light), (0.55, look.main), (1, look.dark)], 0.5, 0.38, 0.75)
    k = size / 120.0
    back = c.rounded(1.5, 1.5, 117, 117, 16, "url(#plate)", INK, 3)
    mark = c.group(c.emblem(look.emblem, 0, 0, 30, "#ffffff", "none", 0), "translate(60 52)", ' opacity="0.12"')
    if look.accent:
        # The hero's sash behind the bust: a second colour, so that heads
        # whose plates are near still part at a glance.
        defs += c.linear("sash", [(0, c.shade(look.accent, 1.25)), (1, c.shade(look.accent, 0.6))], 0, 0, 1, 1)
        mark = c.shape(c.path([(58, 0), (98, 0), (0, 98), (0, 58)]), "url(#sash)", "none", 0, ' opacity="0.75"') + mark
    clip = '<clipPath id="inside"><rect x="3" y="3" width="114" height="114" rx="14"/></clipPath>\n'
    body = c.group(back + c.group(mark + figure(look), extra=' clip-path="url(#inside)"') +
                   c.rounded(4, 4, 112, 112, 13, "none", c.shade(look.light, 1.2), 1.5, ' opacity="0.6"'),
                   "scale(%s)" % c.f(k) if k != 1 else "")
    return c.document(size, size, body, defs + clip)


def card_svg(look):
    w, h = 130, 165
    defs = (bust_defs(look, "") +
            c.linear("sky", [(0, look.light), (0.55, look.main), (1, look.dark)]) +
            c.radial("back", [(0, "#ffffff", 0.55), (1, "#ffffff", 0)]) +
            c.linear("gilt", [(0, c.GOLD_LIGHT), (0.5, c.GOLD), (1, c.GOLD_DARK)], 0, 0, 1, 1))
    body = c.rounded(0, 0, w, h, 0, "url(#sky)")
    for i in range(7):   # rays behind the hero, the family's light
        body += c.shape(c.path([(65, 70), (65 + 120 * ((i - 3) / 3.0), -10), (65 + 120 * ((i - 2.6) / 3.0), -10)]),
                        "#ffffff", "none", 0, ' opacity="0.08"')
    body += c.circle(65, 66, 52, "url(#back)")
    body += c.group(c.emblem(look.emblem, 0, 0, 40, "#ffffff", "none", 0), "translate(65 60)", ' opacity="0.1"')
    body += c.ellipse(65, 150, 46, 8, INK, extra=' opacity="0.35"')
    body += c.group(figure(look), "translate(-16 14) scale(1.25)")
    body += c.rounded(2, 2, w - 4, h - 4, 6, "none", "url(#gilt)", 4)
    body += c.rounded(6.5, 6.5, w - 13, h - 13, 4, "none", c.GOLD_DARK, 1)
    for x, y in ((9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)):
        body += c.star(x, y, 5, c.GOLD_LIGHT, c.GOLD_DARK, 0.8)
    return c.document(w, h, body, defs)


def pictures():
    out = []
    looks = dict(hero_looks())
    looks.update(form_looks())
    for uid in sorted(looks):
        look = looks[uid]
        out.append(Picture(ICON_DIR + "%d.png" % uid, 120, 120, head_svg(look)))
        out.append(Picture(ACTOR_DIR + "%d.png" % uid, 100, 100, head_svg(look, 100)))
        out.append(Picture(ICON_DIR + "%d.jpg" % uid, 130, 165, card_svg(look), matte=look.dark))
    return out
