"""The movements of a battle figure, as poses of its joints (see
orvart.rig._movement), at 24 frames a second.

The names are those the battle and the hero screens play: "into", "stand",
"run", the reactions "hurt1_2"/"hurt1_3" (a flinch and its recovery),
"hurt2_2"/"hurt2_3" (knocked back) and "hurt2_2_2"/"hurt2_3_2" (knocked
forward, hit from behind), "die" and "die_2", "win_1" then "win_2", and for
each skill index 0 (the normal attack) to 4 its phases: _1 the wind-up,
_2 the held middle, _2_2 the middle's delayed repeat, _3 the recovery and
_4/_5/_6 the effect the battle plays apart from the body at the skill's
place (the body hidden, only the burst shows). "awaken" is the awakening: the
figure rises with its weapon up while the bones "awaken" (the aura behind)
and "awaken2" (the sparks in front) are switched on, swell and fade, and
are switched off again at its end.

The battle lands a skill's hit PreTime * 6/7 frames after the wind-up
starts (BSkill::getPreTime) and plays the wind-up at the same speed, so
the wind-up lasts exactly that long and strikes on its last frame; the
recovery lasts the row's LastTime."""
from orvart.picture import table

PERSON_PARTS = ("hair", "arm_b", "leg_b", "leg_f", "body", "head", "arm_f")
CREATURE_PARTS = ("body",)
WALK_OFF_UNIT = 10023   # walks off the field on "die_2" instead of lying down
# Every index a skill row may carry: 4 is a hero's fifth skill, a halo for
# most but cast (a triggered passive, or active) by some.
SKILLS = range(0, 5)
# The indices the figures always had; index 4 came later and goes after
# "awaken", so that the numbers of the older movements stay as they were.
_FIRST_SKILLS = range(0, 4)
DEFAULT_PRE, DEFAULT_LAST, DEFAULT_EFFECT = 17, 20, 14
# The file order the figures have always had (a screen may count in it).
NAMES = ["into", "stand", "run", "die", "die_2", "win_1", "win_2", "hurt1_2", "hurt1_3", "hurt2_2", "hurt2_3",
         "hurt2_2_2", "hurt2_3_2"]
for _i in _FIRST_SKILLS:
    NAMES += ["skill%d_%d" % (_i, _n) for _n in range(1, 7)] + ["skill%d_2_2" % _i]
# After the first skills, so the indices the hero card counts in stay as they were.
NAMES.append("awaken")
for _i in SKILLS:
    if _i not in _FIRST_SKILLS:
        NAMES += ["skill%d_%d" % (_i, _n) for _n in range(1, 7)] + ["skill%d_2_2" % _i]


def skill_timing():
    """{model: {skill index: row}} from skilldataprop (its HeroID is the model id)."""
    out = {}
    for r in table("skilldataprop"):
        if isinstance(r.get("HeroID"), int) and isinstance(r.get("SkillIdx"), int):
            out.setdefault(r["HeroID"], {})[r["SkillIdx"]] = r
    return out


def _frames(row, key, default, low=1, high=240):
    v = row.get(key) if row else None
    if isinstance(v, bool) or not isinstance(v, (int, float)) or v <= 1:
        return default
    return int(max(low, min(high, round(v))))


def _style(look):
    if look.form:
        return "creature"
    return look.attack


# The three attack poses (the wind-up's peak, the strike, the follow-through) per style.
ATTACK = {
    "melee": ({"shoulder_f": {"rot": -115}, "shoulder_b": {"rot": -20}, "waist": {"rot": -8}, "hip": {"dx": -2},
               "neck": {"rot": -5}},
              {"shoulder_f": {"rot": 42}, "shoulder_b": {"rot": 22}, "waist": {"rot": 14}, "hip": {"dx": 6, "dy": 1},
               "thigh_f": {"rot": -20}, "thigh_b": {"rot": 16}, "neck": {"rot": 5}},
              {"shoulder_f": {"rot": 30}, "shoulder_b": {"rot": 12}, "waist": {"rot": 8}, "hip": {"dx": 4},
               "thigh_f": {"rot": -12}, "thigh_b": {"rot": 10}}),
    "ranged": ({"shoulder_f": {"rot": -50}, "shoulder_b": {"rot": -80}, "waist": {"rot": -4}, "neck": {"rot": -4}},
               {"shoulder_f": {"rot": -46}, "shoulder_b": {"rot": 12}, "waist": {"rot": -8}, "hip": {"dx": -2}},
               {"shoulder_f": {"rot": -36}, "shoulder_b": {"rot": 4}, "waist": {"rot": -4}, "hip": {"dx": -1}}),
    "magic": ({"shoulder_f": {"rot": -70}, "shoulder_b": {"rot": -60}, "waist": {"rot": -6}, "hip": {"dy": -2},
               "neck": {"rot": -6}},
              {"shoulder_f": {"rot": -38}, "shoulder_b": {"rot": -25}, "waist": {"rot": 10}, "hip": {"dx": 3},
               "thigh_f": {"rot": -10}},
              {"shoulder_f": {"rot": -30}, "shoulder_b": {"rot": -15}, "waist": {"rot": 6}, "hip": {"dx": 2}}),
    "creature": ({"hip": {"dx": -6, "rot": -10, "sx": 0.93, "sy": 1.07}},
                 {"hip": {"dx": 10, "rot": 12, "sx": 1.1, "sy": 0.92}},
                 {"hip": {"dx": 6, "rot": 6, "sx": 1.04, "sy": 0.97}}),
}


def _with(pose, **extra):
    out = {b: dict(f) for b, f in pose.items()}
    for bone, fields in extra.items():
        out.setdefault(bone, {}).update(fields)
    return out


def _parts_at(parts, op):
    return {p: {"op": op} for p in parts}


def _merge(*poses):
    out = {}
    for pose in poses:
        for bone, fields in pose.items():
            out.setdefault(bone, {}).update(fields)
    return out


def _skill(idx, look, row, parts):
    style = _style(look)
    wind, strike, follow = ATTACK[style]
    lit = idx > 0 or look.attack == "magic"
    glow_on = {"glow": {"op": 235, "sx": 1.5, "sy": 1.5}} if lit else {}
    glow_hit = {"glow": {"op": 255, "sx": 2.1, "sy": 2.1}} if lit else {}
    glow_fade = {"glow": {"op": 90, "sx": 1.6, "sy": 1.6}} if lit else {}
    pre = max(6, _frames(row, "PreTime", DEFAULT_PRE * 7 // 6) * 6 // 7)
    last = max(6, _frames(row, "LastTime", DEFAULT_LAST))
    name = "skill%d_" % idx
    out = [
        (name + "1", pre, False, [(0, {}), (round(pre * 0.6), _merge(wind, glow_on)), (pre - 2, _merge(wind, glow_on)),
                                  (pre, _merge(strike, glow_hit))]),
        (name + "2", 12, True, [(0, _merge(strike, glow_hit)), (6, _merge(follow, glow_on)), (12, _merge(strike, glow_hit))]),
        (name + "2_2", 12, False, [(0, _merge(follow, glow_on)), (5, _merge(wind, glow_on)), (9, _merge(strike, glow_hit)),
                                   (12, _merge(strike, glow_hit))]),
        (name + "3", last, False, [(0, _merge(strike, glow_hit)), (round(last * 0.35), _merge(follow, glow_fade)),
                                   (last, {})]),
    ]
    for phase, key in ((4, "PExtEffectTime"), (5, "MExtEffectTime"), (6, "LExtEffectTime")):
        n = max(6, _frames(row, key, DEFAULT_EFFECT))
        hidden = _parts_at(parts, 0)
        out.append((name + str(phase), n, False, [
            (0, _merge(hidden, {"burst": {"op": 0, "sx": 0.4, "sy": 0.4}})),
            (round(n * 0.3), _merge(hidden, {"burst": {"op": 255, "sx": 1, "sy": 1}})),
            (n, _merge(hidden, {"burst": {"op": 0, "sx": 1.4, "sy": 1.4}}))]))
    return out


def _run(style):
    if style == "creature":
        return [(0, {}), (4, {"hip": {"dy": -4, "rot": 4}}), (8, {}), (12, {"hip": {"dy": -4, "rot": -3}}), (16, {})]
    stride = {"thigh_f": {"rot": -28}, "thigh_b": {"rot": 28}, "shoulder_f": {"rot": 18}, "shoulder_b": {"rot": -22},
              "waist": {"rot": 6}}
    back = {"thigh_f": {"rot": 28}, "thigh_b": {"rot": -28}, "shoulder_f": {"rot": -14}, "shoulder_b": {"rot": 22},
            "waist": {"rot": 6}}
    passing = {"hip": {"dy": -2.5}, "waist": {"rot": 6}}
    return [(0, stride), (4, passing), (8, back), (12, passing), (16, stride)]


def movements(mid, look, bones, rows):
    """Every movement of one figure: [(name, frames, loop, poses)], poses
    limited to the bones the figure has."""
    style = _style(look)
    parts = [p for p in (CREATURE_PARTS if look.form else PERSON_PARTS) if p in bones]
    creature = style == "creature"
    breathe = ({"hip": {"sx": 1.02, "sy": 0.97}} if creature else
               {"hip": {"dy": 0.8}, "shoulder_f": {"rot": -3}, "shoulder_b": {"rot": 3}, "neck": {"rot": 2}})
    flinch = {"hip": {"dx": -5}, "waist": {"rot": -10}, "neck": {"rot": -8}, "shoulder_f": {"rot": 14}}
    if creature:
        flinch = {"hip": {"dx": -5, "rot": -8, "sx": 0.94, "sy": 1.04}}
    settle = {b: {k: v / 2 for k, v in f.items() if k in ("dx", "rot")} for b, f in flinch.items()}
    raised = ({"hip": {"dy": -10, "sx": 0.95, "sy": 1.06}} if creature else
              {"hip": {"dy": -10}, "shoulder_f": {"rot": -30}, "shoulder_b": {"rot": 150}, "thigh_f": {"rot": -10},
               "thigh_b": {"rot": 8}})
    # The weapon held high and the free fist up beside the head (an arm raised
    # straight would cover the face: the arms are short).
    cheer = {"shoulder_f": {"rot": -20}, "shoulder_b": {"rot": 140}} if not creature else {}
    cheer_up = {"shoulder_f": {"rot": -32}, "shoulder_b": {"rot": 160}, "hip": {"dy": -3}} if not creature else \
        {"hip": {"dy": -6}}
    fall = _merge({"root": {"rot": -88, "dx": -10}}, _parts_at(parts, 255))
    out = [
        ("into", 12, False, [(0, _merge({"hip": {"dy": -16}}, _parts_at(parts, 0))),
                             (5, _merge({"root": {"sx": 1.06, "sy": 0.9}}, _parts_at(parts, 255))),
                             (8, {"root": {"sx": 0.98, "sy": 1.03}}), (12, {})]),
        ("stand", 24, True, [(0, {}), (12, breathe), (24, {})]),
        ("run", 16, True, _run(style)),
        ("die", 24, False, [(0, _parts_at(parts, 255)), (4, _merge({"root": {"dx": -4}}, flinch, _parts_at(parts, 255))),
                            (14, fall), (24, _merge({"root": {"rot": -90, "dx": -10}}, _parts_at(parts, 0)))]),
        ("die_2", 12, True, [(0, _merge({"root": {"rot": -90, "dx": -10}}, _parts_at(parts, 0))),
                             (12, _merge({"root": {"rot": -90, "dx": -10}}, _parts_at(parts, 0)))]),
        ("win_1", 16, False, [(0, {}), (5, _merge({"root": {"sx": 1.05, "sy": 0.92}}, cheer)), (10, raised),
                              (16, cheer)]),
        ("win_2", 16, True, [(0, cheer), (8, cheer_up), (16, cheer)]),
        ("hurt1_2", 8, False, [(0, {}), (2, _merge(flinch, _parts_at(parts, 140))), (4, _merge(flinch, _parts_at(parts, 255))),
                               (6, _merge(flinch, _parts_at(parts, 170))), (8, _merge(settle, _parts_at(parts, 255)))]),
        ("hurt1_3", 8, False, [(0, settle), (8, {})]),
    ]
    for suffix, sign in (("", -1), ("_2", 1)):
        knocked = {"root": {"dx": 14 * sign, "rot": 14 * sign}, "hip": {"dy": -6}}
        landed = {"root": {"dx": 18 * sign, "rot": 6 * sign}}
        out += [
            ("hurt2_2" + suffix, 12, False, [(0, {}), (3, _merge(knocked, flinch, _parts_at(parts, 140))),
                                             (6, _merge(knocked, flinch, _parts_at(parts, 255))),
                                             (9, _merge(landed, flinch, _parts_at(parts, 170))),
                                             (12, _merge(landed, settle, _parts_at(parts, 255)))]),
            ("hurt2_3" + suffix, 10, False, [(0, _merge(landed, settle)), (10, {})]),
        ]
    aura_on = {"awaken": {"show": 0, "op": 0, "sx": 0.6, "sy": 0.6}, "awaken2": {"show": 0, "op": 0, "rot": 0}}
    aura_full = {"awaken": {"op": 255, "sx": 1, "sy": 1}, "awaken2": {"op": 255, "rot": 25}}
    aura_hold = {"awaken": {"op": 230, "sx": 1.06, "sy": 1.06}, "awaken2": {"op": 230, "rot": 50}}
    aura_off = {"awaken": {"show": -1, "op": 0, "sx": 1.12, "sy": 1.12}, "awaken2": {"show": -1, "op": 0, "rot": 70}}
    out.append(("awaken", 30, False, [(0, aura_on), (8, _merge(raised, aura_full)), (22, _merge(cheer_up, aura_hold)),
                                      (30, aura_off)]))
    if mid == WALK_OFF_UNIT:
        walk_off = {"die": ("die", 8, False, [(0, {}), (4, flinch), (8, {})]), "die_2": ("die_2", 16, True, _run(style))}
        out = [walk_off.get(m[0], m) for m in out]
    for idx in SKILLS:
        out += _skill(idx, look, rows.get(idx), parts)
    order = {n: i for i, n in enumerate(NAMES)}
    out.sort(key=lambda m: order[m[0]])
    keep = set(bones) | {"root"}
    return [(n, f, loop, [(fr, {b: v for b, v in pose.items() if b in keep}) for fr, pose in poses])
            for n, f, loop, poses in out]
