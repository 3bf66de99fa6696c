"""The sound check's twins (tools/art/sound/sounds.py): two units whose
voice is one file byte for byte are refused; units that differ, and
sounds of other families that may be shared, pass. And the falling tone
every monster's death is made of is heard (sox's exponential sweep
downwards renders all waves but the sine as a flat offset)."""
import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art", "sound"))
import designs  # noqa: E402
import names  # noqa: E402
import sounds  # noqa: E402

HERO = "res/common/sounds/effect/hero/"


class Twins(unittest.TestCase):
    def test_two_units_with_one_voice_are_refused(self):
        root = Path(tempfile.mkdtemp(prefix="sound-twins-"))
        n = names.Named()
        files = {"1/10001_die.mp3": b"growl", "2/10002_die.mp3": b"growl", "3/10003_die.mp3": b"other",
                 "1/1_die.mp3": b"groan", "hit_a.mp3": b"thud", "hit_b.mp3": b"thud"}
        for rel, data in files.items():
            (root / HERO / rel).parent.mkdir(parents=True, exist_ok=True)
            (root / HERO / rel).write_bytes(data)
            n.add(HERO + rel, "hit" if rel.startswith("hit") else "die", "units")
        self.assertEqual(sounds.twins(n, root), [[HERO + "1/10001_die.mp3", HERO + "2/10002_die.mp3"]])

    def test_a_falling_saw_is_not_a_flat_offset(self):
        layer = designs.tone(0.5, "sawtooth", 120, 60)
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "t.wav")
            subprocess.run(["sox", "-R", "-D", "-n", "-r", "22050", "-c", "1", out] + layer.args().split(),
                           check=True, capture_output=True)
            stats = subprocess.run(["sox", out, "-n", "stats"], capture_output=True, text=True).stderr
        dc = float(next(line.split()[-1] for line in stats.splitlines() if line.startswith("DC offset")))
        self.assertLess(abs(dc), 0.05, stats)

    def test_the_shipped_units_each_have_their_own_voice(self):
        root = Path(sounds.ROOT)
        self.assertEqual(sounds.twins(names.named(root), root), [])


if __name__ == "__main__":
    unittest.main()
