"""The heads' likeness measure (tools/art/orvart/likeness.py) on planted
heads: two heads alike refuse the sheet, naming both; heads that differ
pass; and the shipped heads pass. Run by Debian's interpreter (Pillow)."""
import os
import sys
import tempfile
import unittest

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "..")
sys.path.insert(0, os.path.join(ROOT, "tools", "art", "orvart"))
import likeness  # noqa: E402


def head(path, plate, hat, hat_box):
    im = Image.new("RGBA", (120, 120), plate + (255,))
    d = ImageDraw.Draw(im)
    d.ellipse((40, 40, 80, 84), fill=(230, 190, 150, 255))
    d.polygon(hat_box, fill=hat + (255,))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    im.save(path)


class Likeness(unittest.TestCase):
    def planted(self, twins):
        root = tempfile.mkdtemp(prefix="likeness-")
        shapes = [((200, 40, 40), (250, 220, 60), [(40, 40), (60, 4), (80, 40)]),
                  ((40, 80, 200), (30, 30, 30), [(30, 44), (90, 44), (60, 20)]),
                  ((40, 160, 60), (240, 240, 240), [(36, 40), (84, 40), (84, 30), (36, 30)]),
                  ((150, 60, 190), (90, 50, 20), [(20, 60), (60, 10), (100, 60)]),
                  ((230, 140, 40), (60, 120, 220), [(44, 36), (76, 36), (60, 0)])]
        for i, (plate, hat, box) in enumerate(shapes, 1):
            head(os.path.join(root, likeness.HEADS % i), plate, hat, box)
        if twins:   # head 6 is head 2 with its plate a shade lighter
            head(os.path.join(root, likeness.HEADS % 6), (46, 86, 206), (30, 30, 30), shapes[1][2])
        else:
            head(os.path.join(root, likeness.HEADS % 6), (240, 240, 120), (200, 30, 120), [(10, 80), (60, 30), (110, 80)])
        return root

    def measure(self, root):
        sheet = likeness.contact_sheet(root, list(range(1, 7)))
        return likeness.too_close(likeness.distances(sheet, list(range(1, 7))))[1]

    def test_two_alike_heads_are_refused(self):
        close = self.measure(self.planted(twins=True))
        self.assertEqual([(a, b) for a, b, _ in close], [(2, 6)])
        self.assertLess(close[0][2], likeness.FRACTION)

    def test_heads_that_differ_pass(self):
        self.assertEqual(self.measure(self.planted(twins=False)), [])

    def test_the_shipped_heads_all_read_apart(self):
        self.assertEqual(likeness.main([ROOT]), 0)


if __name__ == "__main__":
    unittest.main()
