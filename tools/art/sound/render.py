"""Renders designs into the files the client plays.

Every sound goes through the same steps: synthesise (sox, repeatable mode,
no dither) into a temporary 16-bit mono WAV at 22,050 Hz, measure it, set its
level, and encode it as constant-bit-rate MP3 (the audio layer plays MP3).

The level: an effect's loudest 50 ms window sits at EFFECT_RMS, a music
loop's whole-file RMS at MUSIC_RMS (under the effects, so that buttons and
hits read over it), and no sample goes above PEAK_CEILING (headroom for the
encoder). A sound whose peak would pass the ceiling is set lower.
"""

from __future__ import annotations

import array
import concurrent.futures
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
from dataclasses import dataclass
from pathlib import Path

import designs
from designs import RATE, Design
from names import Named

EFFECT_RMS = -14.0
MUSIC_RMS = -20.0
PEAK_CEILING = -2.0
EFFECT_KBPS = 32
MUSIC_KBPS = 40
# Room for a reverb's tail after the last layer ends.
TAIL = 0.3
LONGEST_EFFECT = 2.0

SOX = ["sox", "-R", "-D", "-V1"]


class DesignMissing(Exception):
    pass


def design_for(name: str, family: str, d: dict) -> Design:
    if family == "ui":
        out = designs.ui_design(d["key"])
    elif family == "cue":
        out = designs.cue_design(d["key"])
    elif family == "music":
        out = designs.music_design(d["scene"])
    elif family == "skill":
        out = designs.skill_design(name, d["unit"].id, d["skill"], d["phase"], d["damage"], d["ranged"])
    elif family == "die":
        out = designs.die_design(name, d["unit"].id, d["unit"].kind)
    elif family == "into":
        out = designs.into_design(name, d["unit"].id)
    elif family == "win":
        out = designs.win_design(name, d["unit"].id)
    elif family == "hit":
        out = designs.hit_design(name, d["code"], d["damage"], d["ranged"], d["skills"])
    else:
        out = None
    if out is None:
        raise DesignMissing(name)
    return out


def _run(cmd: list[str] | str) -> str:
    shell = isinstance(cmd, str)
    p = subprocess.run(cmd, shell=shell, capture_output=True, text=True)
    if p.returncode != 0:
        shown = cmd if shell else " ".join(shlex.quote(c) for c in cmd)
        raise RuntimeError(f"sox failed ({p.returncode}): {shown}\n{p.stderr.strip()}")
    return p.stderr


def _layer_input(args: str) -> str:
    return "|sox -R -D -V1 -n -r %d -c 1 -p %s" % (RATE, args)


def _mix(inputs: list[str], out: Path, fx: str) -> None:
    """Mixes inputs (files or "|command" pipes) into out, then applies fx."""
    cmd = list(SOX)
    if len(inputs) > 1:
        cmd.append("-m")
    cmd += inputs + ["-r", str(RATE), "-c", "1", "-b", "16", str(out)] + fx.split()
    _run(cmd)


def _render_track(track: designs.Track, out: Path) -> None:
    inputs = []
    for seconds, synth in track.items:
        if synth is None:
            inputs.append(_layer_input(f"trim 0 {seconds:.4f}"))
        else:
            inputs.append(_layer_input(f"synth {synth} pad 0 0 trim 0 {seconds:.4f}"))
    fx = f"gain {track.gain_db:.2f}" if track.gain_db else ""
    _run(list(SOX) + inputs + ["-r", str(RATE), "-c", "1", "-b", "16", str(out)] + fx.split())


@dataclass
class Level:
    peak_db: float
    rms_db: float
    rms_window_db: float
    seconds: float


WINDOW = 0.05
HOP = 0.01


def measure(path: Path) -> Level:
    """Peak, whole-file RMS and the loudest 50 ms window's RMS, in dBFS.

    Measured here from the decoded samples: sox's own windowed figure
    (stats' "RMS Pk") is unreliable on files of a few windows.
    """
    p = subprocess.run(["sox", "-V1", str(path), "-t", "s16", "-e", "signed", "-c", "1", "-r", str(RATE), "-"],
                       capture_output=True)
    if p.returncode != 0:
        raise RuntimeError(f"cannot decode {path}: {p.stderr.decode(errors='replace').strip()}")
    samples = array.array("h")
    samples.frombytes(p.stdout[: len(p.stdout) // 2 * 2])
    if sys.byteorder != "little":
        samples.byteswap()
    n = len(samples)
    if n == 0:
        return Level(float("-inf"), float("-inf"), float("-inf"), 0.0)
    scale = 1.0 / 32768.0
    squares = [0.0]
    peak = 0
    for v in samples:
        squares.append(squares[-1] + (v * scale) ** 2)
        if abs(v) > peak:
            peak = abs(v)
    win = max(1, min(n, int(WINDOW * RATE)))
    hop = max(1, int(HOP * RATE))
    loudest = max((squares[i + win] - squares[i]) / win for i in range(0, n - win + 1, hop))

    def db(x: float) -> float:
        return 10 * math.log10(x) if x > 0 else float("-inf")

    return Level(db((peak * scale) ** 2), db(squares[-1] / n), db(loudest), n / RATE)


def render_one(name: str, family: str, details: dict, out_root: Path, work: Path) -> Level:
    design = design_for(name, family, details)
    tmp = work / (re.sub(r"[^A-Za-z0-9_]", "_", name) + ".wav")
    if design.tracks:
        files = []
        for i, t in enumerate(design.tracks):
            f = work / (tmp.stem + f"_t{i}.wav")
            _render_track(t, f)
            files.append(str(f))
        length = design.length
        _mix(files, tmp, f"{design.fx} pad 0 {length:.4f} trim 0 {length:.4f}".strip())
        for f in files:
            os.unlink(f)
    else:
        fx = design.fx
        if "reverb" in fx:
            fx = f"pad 0 {TAIL} " + fx
        # A gentle compressor first: short transients (a click, a slash)
        # would otherwise reach the peak ceiling long before their body is
        # as loud as a sustained chime's.
        fx += f" compand 0.002,0.08 6:-70,-70,-20,-20,0,-10 0 -90 trim 0 {LONGEST_EFFECT}"
        _mix([_layer_input(layer.args()) for layer in design.layers], tmp, fx)
    level = measure(tmp)
    if level.peak_db == float("-inf"):
        raise RuntimeError(f"{name}: the design renders silence")
    if design.loop:
        gain = min(MUSIC_RMS - level.rms_db, PEAK_CEILING - level.peak_db)
        kbps = MUSIC_KBPS
    else:
        gain = min(EFFECT_RMS - level.rms_window_db, PEAK_CEILING - level.peak_db)
        kbps = EFFECT_KBPS
    dest = out_root / name
    dest.parent.mkdir(parents=True, exist_ok=True)
    _run(list(SOX) + [str(tmp), "-C", str(kbps), str(dest), "gain", f"{gain:.2f}"])
    os.unlink(tmp)
    return measure(dest)


def render_all(named: Named, out_root: Path, jobs: int = 4) -> tuple[dict[str, Level], list[str]]:
    """Renders every named sound that has a design under out_root; returns
    the measured levels and the names no design makes."""
    missing = []
    work_items = []
    for name, (family, details) in sorted(named.sounds.items()):
        try:
            design_for(name, family, details)
        except DesignMissing:
            missing.append(name)
            continue
        work_items.append((name, family, details))
    levels: dict[str, Level] = {}
    with tempfile.TemporaryDirectory(prefix="orvane-sound-") as work_dir:
        work = Path(work_dir)
        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            futures = {pool.submit(render_one, n, f, d, out_root, work): n for n, f, d in work_items}
            for fut in concurrent.futures.as_completed(futures):
                levels[futures[fut]] = fut.result()
    return levels, missing
