"""The sound designs: each family's recipe as sox synthesis layers.

A sound is a list of layers mixed together, then the sound's own effects.
A layer is one `sox -n` synthesis (a tone or a noise, its envelope and
filters) shifted to its start. Music is a few tracks, each a sequence of
notes and rests joined end to end, mixed and cut to a whole number of bars
so that it loops without a seam.

Variation inside a family comes from the name through crc32 (a stable
number on every machine), never from Python's hash or a clock.
"""

from __future__ import annotations

import re
import zlib
from dataclasses import dataclass, field

RATE = 22050

# Files a sound designer made by hand in place of a design (paths as the
# client names them): build leaves them alone, check wants them shipped.
HAND_MADE: frozenset[str] = frozenset()


@dataclass
class Layer:
    """One synthesised voice: `synth` arguments, then effects, at a start."""

    synth: str
    fx: str = ""
    start: float = 0.0
    gain_db: float = 0.0

    def args(self) -> str:
        out = f"synth {self.synth}"
        if self.fx:
            out += " " + self.fx
        if self.gain_db:
            out += f" gain {self.gain_db:.2f}"
        if self.start > 0:
            out += f" pad {self.start:.4f}"
        return out


@dataclass
class Track:
    """Notes and rests end to end: each item is (seconds, synth-and-fx or None)."""

    items: list[tuple[float, str | None]] = field(default_factory=list)
    gain_db: float = 0.0

    def note(self, seconds: float, synth: str) -> None:
        self.items.append((seconds, synth))

    def rest(self, seconds: float) -> None:
        self.items.append((seconds, None))


@dataclass
class Design:
    family: str
    layers: list[Layer] = field(default_factory=list)
    tracks: list[Track] = field(default_factory=list)
    fx: str = ""
    length: float | None = None  # music: cut to exactly this many seconds
    loop: bool = False


def seed(name: str) -> int:
    return zlib.crc32(name.encode("utf-8"))


def pick(name: str, salt: str, lo: float, hi: float) -> float:
    """A stable number in [lo, hi] for this name."""
    return lo + (hi - lo) * ((seed(name + "#" + salt) % 1000) / 999.0)


def semis(freq: float, steps: float) -> float:
    return freq * (2.0 ** (steps / 12.0))


def tone(dur, wave, f1, f2=None, sweep="/", start=0.0, gain=0.0, attack=0.003, shape="l", fx="") -> Layer:
    env = f"fade {shape} {attack:.4f} {dur:.4f} {max(dur - attack, 0.001):.4f}"
    if f2 is not None and f2 < f1 and sweep == "/" and wave != "sine":
        # sox 14.4's exponential sweep downwards renders every wave but the
        # sine as a flat offset (silence once filtered): sweep upwards and
        # play it backwards, which is the same fall.
        return Layer(f"{dur:.4f} {wave} {f2:.2f}/{f1:.2f}", ("reverse " + env + " " + fx).strip(), start, gain)
    freq = f"{f1:.2f}" if f2 is None else f"{f1:.2f}{sweep}{f2:.2f}"
    return Layer(f"{dur:.4f} {wave} {freq}", (env + " " + fx).strip(), start, gain)


def noise(dur, color="white", start=0.0, gain=0.0, attack=0.002, shape="l", fx="") -> Layer:
    env = f"fade {shape} {attack:.4f} {dur:.4f} {max(dur - attack, 0.001):.4f}"
    return Layer(f"{dur:.4f} {color}noise", (fx + " " + env).strip(), start, gain)


# ---- interface ----------------------------------------------------------

def click(name: str, pitch: float = 1.0) -> Design:
    f = pick(name, "f", 1500, 2300) * pitch
    return Design("click", [
        tone(0.045, "sine", f, f * 0.7, attack=0.001),
        tone(0.03, "triangle", f * 2.01, attack=0.001, gain=-9),
        noise(0.012, gain=-14, fx="highpass 3000"),
    ], fx="highpass 200")


def whoosh(name: str, rising: bool, size: int) -> Design:
    """A panel sliding in (rising) or out (falling); larger panels sweep longer."""
    dur = 0.16 + 0.06 * size
    lo, hi = 500 + 120 * size, 2600 + 300 * size
    a, b = (lo, hi) if rising else (hi, lo)
    width = pick(name, "w", 0.8, 1.4)
    return Design("whoosh", [
        noise(dur, "pink", attack=dur * 0.45, shape="h", fx=f"sinc {min(a, b) * 0.5:.0f}-{max(a, b) * 1.3:.0f}"),
        tone(dur, "sine", a * 0.5, b * 0.5, attack=dur * 0.4, shape="h", gain=-12),
    ], fx=f"bandpass {(a + b) / 2:.0f} {width:.2f}o")


def stone(name: str, opening: bool) -> Design:
    """A heavy slab sliding: rumble and grit, with a knock at its stop."""
    dur = 0.42
    base = pick(name, "f", 55, 75)
    knock_at = dur - 0.06 if opening else 0.0
    return Design("stone", [
        noise(dur, "brown", attack=0.08, shape="h", fx="lowpass 420"),
        noise(dur, "white", attack=0.05, shape="h", gain=-20, fx="bandpass 1800 2o tremolo 23 60"),
        tone(0.12, "sine", base * 2, base, start=knock_at, gain=-2),
    ])


def chime(name: str, notes: list[float], step: float, ring: float, wave: str = "triangle") -> Design:
    layers = []
    for i, n in enumerate(notes):
        layers.append(tone(ring, wave, n, start=i * step, gain=-1.5 * i * 0))
        layers.append(tone(ring * 0.6, "sine", n * 2.0, start=i * step, gain=-12))
    return Design("chime", layers, fx="reverb 30 50 40")


def arpeggio_up(name: str, root: float, count: int, step: float) -> Design:
    """A level rises: a major arpeggio climbing, with a sparkle on top."""
    pattern = [0, 4, 7, 12, 16, 19, 24]
    notes = [semis(root, pattern[i]) for i in range(count)]
    d = chime(name, notes, step, 0.35)
    d.family = "rise"
    d.layers.append(noise(0.25, start=step * (count - 1), gain=-24, attack=0.05, shape="h", fx="highpass 6000"))
    return d


def buzz(name: str, count: int, f: float) -> Design:
    """Refusal: low, rough double (or single) beep."""
    layers = []
    for i in range(count):
        layers.append(tone(0.11, "square", f, attack=0.004, shape="t", start=i * 0.15, fx="lowpass 1800"))
        layers.append(tone(0.11, "sawtooth", f * 1.06, attack=0.004, shape="t", start=i * 0.15, gain=-8,
                           fx="lowpass 1500"))
    return Design("buzz", layers)


def coins(name: str, count: int) -> Design:
    """Things gathered: bright metallic pings a little apart."""
    layers = []
    for i in range(count):
        f = pick(name, f"c{i}", 2400, 3600)
        t = i * pick(name, f"t{i}", 0.045, 0.075)
        layers.append(tone(0.16, "sine", f, start=t, attack=0.001))
        layers.append(tone(0.1, "sine", f * 1.51, start=t, attack=0.001, gain=-8))
    layers.append(noise(0.02, gain=-16, fx="highpass 5000"))
    return Design("coins", layers, fx="reverb 20 50 30")


def clank(name: str, bright: float = 1.0, settle: bool = False) -> Design:
    """Gear fitted or taken off: a metal knock with a ring."""
    f = pick(name, "f", 700, 1100) * bright
    layers = [
        noise(0.05, fx=f"bandpass {f * 2:.0f} 1.2o", attack=0.001),
        tone(0.22, "sine", f * 2.76, attack=0.001, gain=-6),
        tone(0.18, "sine", f * 1.0, attack=0.001, gain=-3),
    ]
    if settle:
        layers.append(tone(0.12, "sine", f * 3.4, start=0.07, attack=0.001, gain=-9))
    return Design("clank", layers)


def forge(name: str) -> Design:
    """Strengthened or fused: a hammer strike, then a rising shine."""
    d = clank(name, 0.8)
    f = pick(name, "s", 600, 900)
    d.layers.append(tone(0.4, "sine", f, f * 2, start=0.08, attack=0.1, shape="h", gain=-6))
    d.layers.append(noise(0.3, start=0.12, attack=0.08, shape="h", gain=-20, fx="highpass 5000"))
    d.family = "forge"
    d.fx = "reverb 25 50 40"
    return d


def gem(name: str, setting: bool) -> Design:
    """A gem set (rising glassy pair) or taken out (falling pair)."""
    f = pick(name, "f", 1800, 2400)
    a, b = (f, semis(f, 7)) if setting else (semis(f, 7), f)
    return Design("gem", [
        tone(0.25, "sine", a, attack=0.001),
        tone(0.3, "sine", b, start=0.07, attack=0.001),
        tone(0.2, "sine", b * 2.0, start=0.07, attack=0.001, gain=-12),
    ], fx="reverb 30 50 50")


def summon(name: str) -> Design:
    """A hero called: a long rising sweep under a shimmer and a low swell."""
    return Design("summon", [
        tone(0.9, "sine", 220, 880, attack=0.4, shape="h", gain=-3),
        tone(0.9, "triangle", 330, 1320, attack=0.5, shape="h", gain=-9),
        noise(0.9, "pink", attack=0.6, shape="h", gain=-14, fx="highpass 4000"),
        tone(0.6, "sine", 55, start=0.3, attack=0.2, shape="h", gain=-4),
    ], fx="reverb 40 50 60")


def start_horn(name: str) -> Design:
    """Setting out: a drum hit and a short horn call."""
    root = pick(name, "f", 190, 230)
    horn = lambda dur, f, t: tone(dur, "sawtooth", f, start=t, attack=0.02, shape="q", fx="lowpass 1600")
    return Design("start", [
        tone(0.25, "sine", 110, 45, attack=0.001),
        noise(0.12, "brown", attack=0.001, gain=-6, fx="lowpass 800"),
        horn(0.14, root, 0.05),
        horn(0.36, semis(root, 7), 0.2),
        horn(0.36, semis(root, 4), 0.2),
    ], fx="reverb 30 50 40")


def fanfare(name: str, root: float) -> Design:
    """Victory: a bright brass-like major call ending on a held chord."""
    brass = lambda dur, f, t, g=0.0: tone(dur, "sawtooth", f, start=t, attack=0.015, shape="q", gain=g,
                                          fx="lowpass 2400")
    steps = [(0.0, 0, 0.12), (0.13, 0, 0.12), (0.26, 0, 0.12), (0.39, 7, 0.45)]
    layers = [brass(d, semis(root, s), t) for t, s, d in steps]
    layers += [brass(0.8, semis(root, s), 0.62, -3) for s in (0, 4, 7, 12)]
    layers.append(noise(0.6, start=0.62, attack=0.02, gain=-20, fx="highpass 6000"))
    layers.append(tone(0.4, "sine", 70, 40, start=0.62, attack=0.001, gain=-2))
    return Design("fanfare", layers, fx="reverb 40 50 50")


def fall(name: str, root: float) -> Design:
    """Defeat: a slow descending minor line that sinks and dulls."""
    notes = [(0.0, 7, 0.3), (0.28, 6, 0.3), (0.56, 5, 0.3), (0.84, 0, 0.9)]
    layers = [tone(d, "triangle", semis(root, s), start=t, attack=0.02, shape="q") for t, s, d in notes]
    layers.append(tone(0.9, "sine", semis(root, -12), semis(root, -14), start=0.84, attack=0.05, shape="q", gain=-4))
    layers.append(tone(0.9, "sine", semis(root, 3), start=0.84, attack=0.05, shape="q", gain=-6))
    return Design("fall", layers, fx="lowpass 2500 reverb 40 50 60")


def card_flip(name: str, special: bool) -> Design:
    layers = [noise(0.09, "pink", attack=0.03, shape="h", fx="bandpass 2500 1o"),
              tone(0.05, "sine", 900, 600, start=0.08, attack=0.001, gain=-4)]
    if special:
        layers += [tone(0.5, "sine", f, start=0.12 + i * 0.05, attack=0.002, gain=-4) for i, f in
                   enumerate((1318.5, 1661.2, 1975.5, 2637.0))]
    return Design("card", layers, fx="reverb 30 50 40" if special else "")


def ui_design(key: str) -> Design | None:
    """The interface sounds by key; None for a key nobody designed yet."""
    k = key
    sized = re.fullmatch(r"panel_([1-3])_(open|close)", k)
    if sized:
        return whoosh(k, sized.group(2) == "open", int(sized.group(1)))
    table = {
        "panel_close": lambda: whoosh(k, False, 2),
        "panel_back": lambda: whoosh(k, False, 1),
        "mask_open": lambda: whoosh(k, True, 3),
        "bag_open": lambda: whoosh(k, True, 2),
        "bag_push_panel": lambda: whoosh(k, True, 0),
        "bd_box_close": lambda: stone(k, False),
        "stone_open": lambda: stone(k, True),
        "stone_close": lambda: stone(k, False),
        "bag_sel_item": lambda: click(k),
        "bg_sel_item": lambda: click(k, 0.8),
        "tab_change": lambda: click(k, 1.2),
        "line_up": lambda: _two_blips(k, True),
        "line_down": lambda: _two_blips(k, False),
        "error_code": lambda: buzz(k, 2, 180),
        "error_operate": lambda: buzz(k, 1, 160),
        "error_warning": lambda: buzz(k, 2, 220),
        "hero_lv_up": lambda: arpeggio_up(k, 523.25, 4, 0.07),
        "player_lv_up": lambda: arpeggio_up(k, 392.0, 6, 0.08),
        "skill_up": lambda: arpeggio_up(k, 659.25, 3, 0.06),
        "talent_dsure": lambda: chime(k, [880.0, 1318.5], 0.08, 0.3),
        "hero_summon": lambda: summon(k),
        "mailbox_gather": lambda: coins(k, 5),
        "bag_sell": lambda: coins(k, 3),
        "bag_item_comp": lambda: forge(k),
        "attr_equip_comp": lambda: forge(k),
        "attr_equip_stren": lambda: forge(k),
        "attr_equip_use": lambda: clank(k, 1.0, settle=True),
        "attr_equip_offload": lambda: clank(k, 0.85),
        "attr_gem_inlay": lambda: gem(k, True),
        "attr_gem_offload": lambda: gem(k, False),
        "fight_start": lambda: start_horn(k),
        "husong_start": lambda: start_horn(k),
        "war_win": lambda: fanfare(k, 392.0),
        "war_lose": lambda: fall(k, 220.0),
    }
    make = table.get(k)
    return make() if make else None


def _two_blips(name: str, up: bool) -> Design:
    a, b = (880.0, 1174.7) if up else (1174.7, 880.0)
    return Design("blip", [tone(0.06, "sine", a, attack=0.002), tone(0.08, "sine", b, start=0.06, attack=0.002)])


def cue_design(key: str) -> Design | None:
    table = {
        "error": lambda: buzz(key, 1, 200),
        "usemskill": lambda: _energy_ready(key),
        "heroCard": lambda: card_flip(key, True),
        "normalCard": lambda: card_flip(key, False),
        "success": lambda: fanfare(key, 523.25),
        "fail": lambda: fall(key, 261.6),
    }
    make = table.get(key)
    return make() if make else None


def _energy_ready(name: str) -> Design:
    """The player's energy skill fires: a bright charged swell."""
    return Design("energy", [
        tone(0.35, "sine", 400, 1600, attack=0.25, shape="h"),
        tone(0.35, "square", 200, 800, attack=0.25, shape="h", gain=-14, fx="lowpass 3000"),
        noise(0.2, start=0.25, attack=0.005, gain=-10, fx="highpass 3000"),
    ], fx="reverb 25 50 40")


# ---- battle -------------------------------------------------------------

def _unit_pitch(uid: int) -> float:
    return pick(str(uid), "pitch", -4, 4)


def skill_design(name: str, uid: int, idx: int, phase: int, damage: int, ranged: bool) -> Design:
    """A skill's three moments: 1 the wind-up, 2 its middle, 3 the release.

    Blades swing and slash, bows creak and twang, spells charge and zap, holy
    skills ring; the higher the skill index, the bigger the sound.
    """
    p = _unit_pitch(uid) + (idx - 1) * 1.5
    size = 1.0 + 0.15 * (idx - 1)
    if damage == 3:
        base = semis(660, p)
        if phase == 1:
            return Design("holy", [tone(0.3 * size, "sine", base, base * 1.5, attack=0.2, shape="h"),
                                   tone(0.3 * size, "sine", base * 2, attack=0.2, shape="h", gain=-10)],
                          fx="reverb 40 50 60")
        if phase == 2:
            return chime(name, [base, semis(base, 4), semis(base, 7)], 0.05, 0.3 * size, "sine")
        return Design("holy", [tone(0.45 * size, "sine", semis(base, 12), attack=0.002),
                               tone(0.45 * size, "sine", semis(base, 19), attack=0.002, gain=-6),
                               noise(0.3, attack=0.005, gain=-18, fx="highpass 5000")], fx="reverb 40 50 60")
    if damage == 2:
        base = semis(330, p)
        if phase == 1:
            return Design("charge", [
                tone(0.35 * size, "sine", base, base * 3, attack=0.25, shape="h", fx="tremolo 18 60"),
                tone(0.35 * size, "sawtooth", base / 2, base * 1.5, attack=0.25, shape="h", gain=-14,
                     fx="lowpass 2000")])
        if phase == 2:
            return Design("charge", [
                tone(0.3 * size, "sine", base * 2, base * 2.2, attack=0.05, shape="h", fx="tremolo 30 80"),
                noise(0.3 * size, "pink", attack=0.05, shape="h", gain=-12, fx=f"bandpass {base * 4:.0f} 1o")])
        return Design("zap", [
            tone(0.3 * size, "square", base * 6, base, attack=0.002, fx="lowpass 4000"),
            tone(0.25 * size, "sine", base * 4, base / 2, attack=0.002, gain=-3),
            noise(0.18 * size, attack=0.002, gain=-8, fx="bandpass 3000 1.5o"),
        ], fx="reverb 20 50 30" if idx >= 3 else "")
    base = semis(140, p)
    if ranged:
        if phase == 1:  # the draw: a creak of the string
            return Design("bow", [tone(0.28 * size, "sawtooth", base * 2, base * 2.4, attack=0.15, shape="h",
                                       fx="lowpass 900 tremolo 40 70")])
        if phase == 2:
            return Design("bow", [noise(0.2 * size, "pink", attack=0.08, shape="h", fx="bandpass 2200 1o")])
        return Design("bow", [
            tone(0.25, "pluck", base * 3, attack=0.001),
            noise(0.22 * size, "pink", start=0.02, attack=0.06, shape="h", gain=-4, fx="sinc 1500-6000"),
        ])
    if phase == 1:  # the swing
        return Design("swing", [noise(0.22 * size, "pink", attack=0.12, shape="h",
                                      fx=f"bandpass {semis(900, p):.0f} 1.2o")])
    if phase == 2:
        return Design("swing", [noise(0.18 * size, "pink", attack=0.06, shape="h",
                                      fx=f"bandpass {semis(1400, p):.0f} 1o"),
                                tone(0.14, "sine", base, base / 2, start=0.06, attack=0.001, gain=-4)])
    return Design("slash", [
        noise(0.16 * size, "white", attack=0.002, fx=f"sinc {semis(1800, p):.0f}-7000"),
        tone(0.2 * size, "sine", base, base / 2.5, attack=0.001, gain=-2),
        tone(0.14, "sine", semis(2600, p), attack=0.001, gain=-14),
    ])


def die_design(name: str, uid: int, kind: str) -> Design:
    """A unit falls: heroes give a falling groan, monsters a low growl that
    sinks, summons dissolve."""
    p = _unit_pitch(uid)
    if kind == "summon":
        return vanish(name, p)
    if kind == "monster":
        f = semis(70, p)
        # The growl's roughness is the monster's own too, so that two
        # monsters of one pitch still differ.
        rough = pick(name, "growl", 6.0, 13.0)
        return Design("die", [
            tone(0.7, "sawtooth", f * 1.5, f * 0.7, attack=0.03, shape="q", fx=f"lowpass 700 tremolo {rough:.1f} 50"),
            noise(0.6, "brown", attack=0.05, shape="q", gain=-8, fx="lowpass 500"),
            tone(0.25, "sine", 80, 35, start=0.5, attack=0.001, gain=-2),
        ])
    f = semis(180, p)
    return Design("die", [
        tone(0.55, "sawtooth", f * 1.2, f * 0.6, attack=0.02, shape="q", fx="lowpass 1100"),
        tone(0.55, "sine", f * 2.4, f * 1.2, attack=0.02, shape="q", gain=-10),
        noise(0.2, "brown", start=0.45, attack=0.001, gain=-4, fx="lowpass 400"),
    ])


def vanish(name: str, pitch: float = 0.0) -> Design:
    """Something dissolves (a summon's time is up): a soft falling puff, a
    summon's own in its pitch."""
    return Design("vanish", [
        noise(0.35, "pink", attack=0.02, shape="q", fx=f"sinc {semis(600, pitch):.0f}-{semis(5000, pitch):.0f}"),
        tone(0.35, "sine", semis(1200, pitch), semis(300, pitch), attack=0.01, shape="q", gain=-10),
    ])


def into_design(name: str, uid: int) -> Design:
    """A summon appears: a puff that rises into a short shine."""
    p = _unit_pitch(uid)
    return Design("into", [
        noise(0.3, "pink", attack=0.15, shape="h", fx="sinc 800-6000"),
        tone(0.35, "sine", semis(300, p), semis(1200, p), attack=0.1, shape="h", gain=-6),
        tone(0.25, "triangle", semis(1200, p), start=0.28, attack=0.002, gain=-8),
    ], fx="reverb 25 50 40")


def win_design(name: str, uid: int) -> Design:
    """A hero joins the line-up: a short, proud two-note call in its own key."""
    f = semis(330, _unit_pitch(uid))
    return Design("win", [
        tone(0.14, "sawtooth", f, attack=0.01, shape="q", fx="lowpass 2000"),
        tone(0.34, "sawtooth", semis(f, 7), start=0.13, attack=0.01, shape="q", fx="lowpass 2000"),
        tone(0.34, "sine", semis(f, 12), start=0.13, attack=0.01, shape="q", gain=-8),
    ], fx="reverb 25 50 40")


def hit_design(name: str, code: int, damage: int, ranged: bool, skills: int) -> Design:
    """A hit by the way the skills that carry its code mostly strike."""
    if code == 0:
        return vanish(name)
    p = pick(name, "p", -3, 3)
    if skills == 0:  # no skill carries it: a plain blunt thud
        return _thud(p)
    if damage == 3:
        f = semis(1320, p)
        return Design("hit-holy", [tone(0.3, "sine", f, attack=0.001), tone(0.25, "sine", f * 1.5, attack=0.001,
                                                                              gain=-6),
                                   _thud(p).layers[0]], fx="reverb 30 50 40")
    if damage == 2:
        f = semis(900, p)
        if ranged:
            return Design("hit-zap", [tone(0.2, "square", f * 3, f / 2, attack=0.001, fx="lowpass 5000"),
                                      noise(0.15, attack=0.001, gain=-6, fx="bandpass 3500 1.5o tremolo 60 80")])
        return Design("hit-burst", [tone(0.28, "sine", f, f / 4, attack=0.001),
                                    noise(0.25, "pink", attack=0.001, gain=-4, fx="lowpass 3000"),
                                    tone(0.2, "triangle", f * 2, attack=0.001, gain=-12, fx="tremolo 40 80")])
    if ranged:
        f = semis(600, p)
        return Design("hit-pierce", [noise(0.06, attack=0.001, fx="highpass 2500"),
                                     tone(0.12, "sine", f, f / 3, attack=0.001, gain=-3),
                                     tone(0.1, "triangle", f * 3, attack=0.001, gain=-14)])
    if code % 3 == 0:
        return _thud(p)
    f = semis(2000, p)
    return Design("hit-slash", [noise(0.12, attack=0.001, fx=f"sinc {f:.0f}-8000"),
                                tone(0.15, "sine", semis(110, p), 45, attack=0.001, gain=-3)])


def _thud(p: float) -> Design:
    return Design("hit-thud", [tone(0.22, "sine", semis(120, p), 40, attack=0.001),
                               noise(0.1, "brown", attack=0.001, gain=-4, fx="lowpass 600")])


# ---- music --------------------------------------------------------------

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(note: str) -> float:
    """Scientific note ("A4", "Eb3", "F#2") to hertz."""
    letter, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2.0 ** ((NOTE[letter] + shift + 12 * (octave - 4)) / 12.0)


def _chord_track(chords, beat, beats_per_chord, wave, octave_shift, gain, fx) -> Track:
    t = Track(gain_db=gain)
    for chord in chords:
        dur = beat * beats_per_chord
        # Cascaded synths mixed into one channel (a list in one synth would
        # make a channel per note).
        first, *more = [hz(n) * 2 ** octave_shift for n in chord]
        voices = f"{dur:.4f} {wave} {first:.2f}" + "".join(f" synth {dur:.4f} {wave} mix {f:.2f}" for f in more)
        t.note(dur, f"{voices} fade q {dur * 0.25:.4f} {dur:.4f} {dur * 0.3:.4f} {fx}")
    return t


def _pattern_track(notes, beat, wave, gain, fx, decay=0.9) -> Track:
    """notes: (note name or None, beats) in order."""
    t = Track(gain_db=gain)
    for n, beats in notes:
        dur = beat * beats
        if n is None:
            t.rest(dur)
            continue
        sound = dur * decay
        t.note(sound, f"{sound:.4f} {wave} {hz(n):.2f} fade l 0.005 {sound:.4f} {sound * 0.8:.4f} {fx}")
        if dur - sound > 0.0005:
            t.rest(dur - sound)
    return t


def _drums(beat, bars, kick_beats, snare_beats, hats_per_beat, gain=0.0) -> list[Track]:
    """Kick, snare and hats as tracks of one bar each repeated."""
    def hits(beats_in_bar, make, length):
        t = Track(gain_db=gain)
        for _ in range(bars):
            pos = 0.0
            for b in sorted(beats_in_bar):
                if b > pos:
                    t.rest((b - pos) * beat)
                t.note(length, make(length))
                pos = b + length / beat
            if pos < 4:
                t.rest((4 - pos) * beat)
        return t

    kick = hits(kick_beats, lambda d: f"{d:.4f} sine 120/40 fade l 0.001 {d:.4f} {d * 0.95:.4f}", 0.18)
    snare = hits(snare_beats, lambda d: f"{d:.4f} whitenoise fade l 0.001 {d:.4f} {d * 0.95:.4f} bandpass 1800 1.5o",
                 0.12)
    hat_times = [i / hats_per_beat for i in range(4 * hats_per_beat)]
    hats = hits(hat_times, lambda d: f"{d:.4f} whitenoise highpass 7000 fade l 0.001 {d:.4f} {d * 0.95:.4f}", 0.03)
    snare.gain_db += -3
    hats.gain_db += -12
    return [kick, snare, hats]


def music_design(scene: str) -> Design:
    """Music per scene: a few bars that loop; every note ends inside the loop."""
    if scene == "city":
        # Calm and bright: a plucked arpeggio over soft chords, 92 beats a minute.
        beat = 60.0 / 92
        chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
        arp = []
        for c in chords:
            up = c + [c[1][:-1] + str(int(c[1][-1]) + 1)]
            arp += [(n[:-1] + str(int(n[-1]) + 1), 0.5) for n in up + up]
        tracks = [
            _chord_track(chords, beat, 4, "sine", 0, -8, "lowpass 1800"),
            _pattern_track(arp, beat, "pluck", -2, "", decay=0.98),
            _pattern_track([(c[0][:-1] + "2", 2) for c in chords for _ in range(2)], beat, "triangle", -4,
                           "lowpass 500"),
        ]
        return Design("music", tracks=tracks, length=16 * beat, loop=True, fx="highpass 40")
    if scene.startswith("battle"):
        second = scene != "battle1"
        beat = 60.0 / (140 if second else 128)
        if second:  # a harder fight: lower, darker, a driving half-step figure
            roots = ["D2", "D2", "Eb2", "C2"]
            lead = [("D4", 1), ("F4", 0.5), ("D4", 0.5), ("A4", 1), ("G#4", 1),
                    ("D4", 1), ("F4", 0.5), ("G4", 0.5), ("Eb4", 2),
                    ("D4", 1), ("F4", 0.5), ("D4", 0.5), ("A4", 1), ("Bb4", 1),
                    ("A4", 1), ("G4", 1), ("F4", 1), (None, 1)]
        else:
            roots = ["A1", "A1", "F2", "G2"]
            lead = [("A4", 0.5), ("C5", 0.5), ("E5", 1), ("D5", 0.5), ("C5", 0.5), ("B4", 1),
                    ("A4", 0.5), ("C5", 0.5), ("E5", 1), ("G5", 1), ("E5", 1),
                    ("F5", 1), ("E5", 0.5), ("D5", 0.5), ("C5", 1), ("A4", 1),
                    ("B4", 1), ("D5", 1), ("E5", 1), (None, 1)]
        bass = [(r, 0.5) for r in roots for _ in range(8)]
        tracks = [
            _pattern_track(bass, beat, "square", -6, "lowpass 700", decay=0.8),
            _pattern_track(lead, beat, "sawtooth", -8, "lowpass 2200", decay=0.85),
        ]
        tracks += _drums(beat, 4, [0, 1.5, 2, 3.5] if second else [0, 2, 2.5], [1, 3], 2)
        return Design("music", tracks=tracks, length=16 * beat, loop=True, fx="highpass 35")
    raise KeyError(scene)
