"""The movement check (tools/art/orvart/movements.py) on a planted tree of
code: a movement a screen plays that its armature lacks is refused, with
its armature and file named; a movement the armature holds, one built from a
constant and a suffix, and one played on an armature made elsewhere pass;
a source of a split class plays by the constants of its class's header."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from orvart import movements  # noqa: E402

GLOW_H = '''#pragma once
struct Glow {
  static constexpr const char* kFile = "tab_90";
  static constexpr const char* kLoop = "tab_90_2_2";
};
'''
GLOW_CPP = '''#include "Glow.h"
void Glow::show() {
  arm_->play(std::string(kFile) + "_1", 1);   // held: tab_90_1
  arm_->play(std::string(kLoop), 1);          // not held: tab_90_2_2
  // arm_->play("tab_90_9"); a comment is not a play
}
'''
BODY_CPP = '''void Body::cheer() { body_->play("win_1"); body_->playNext("win_1", 0, "win_3", 1); }
'''

# A second source of the Glow class: its constants are in Glow.h.
GLOW_BURST_CPP = '''#include "fx/Glow.h"
void Glow::burst() { arm_->playAndHide(std::string(kFile) + "_3", 0); }
'''


class MovementCheck(unittest.TestCase):
    def planted(self):
        tmp = tempfile.mkdtemp(prefix="movement-check-")
        os.makedirs(os.path.join(tmp, "fx"))
        for name, text in (("fx/Glow.h", GLOW_H), ("fx/Glow.cpp", GLOW_CPP), ("fx/Body.cpp", BODY_CPP)):
            with open(os.path.join(tmp, name), "w") as fh:
                fh.write(text)
        return tmp

    def test_a_missing_movement_is_refused_and_the_rest_pass(self):
        arms = {"tab_90": {"tab_90_1", "tab_90_2"}, "hero_x": {"win_1", "win_2"}}
        found = movements.missing(arms, self.planted())
        self.assertEqual(sorted((a, m) for a, m, _ in found), [("*", "win_3"), ("tab_90", "tab_90_2_2")])
        why = {m: w for _, m, w in found}
        self.assertIn("fx/Glow", why["tab_90_2_2"])
        self.assertIn("fx/Body", why["win_3"])

    def test_a_split_class_source_plays_by_its_headers_constants(self):
        tmp = self.planted()
        with open(os.path.join(tmp, "fx", "GlowBurst.cpp"), "w") as fh:
            fh.write(GLOW_BURST_CPP)
        found = movements.missing({"tab_90": {"tab_90_1", "tab_90_2"}, "hero_x": {"win_1", "win_3"}}, tmp)
        self.assertIn(("tab_90", "tab_90_3"), {(a, m) for a, m, _ in found})
        self.assertIn("fx/GlowBurst", {m: w for _, m, w in found}["tab_90_3"])
        found = movements.missing({"tab_90": {"tab_90_1", "tab_90_2", "tab_90_3"}, "hero_x": {"win_1", "win_3"}}, tmp)
        self.assertNotIn("tab_90_3", {m for _, m, _ in found})

    def test_a_skill_row_of_a_model_asks_its_phases_of_the_figure(self):
        # The shipped tables: model 1 has a row for skill index 4, so a
        # figure without that skill's movements is refused.
        arms = {"act_1": {"into", "stand", "skill0_1", "skill0_3"}}
        found = {(a, m) for a, m, _ in movements.missing(arms, self.planted())}
        self.assertIn(("act_1", "skill4_1"), found)
        self.assertIn(("act_1", "skill4_3"), found)

    def test_a_caravan_is_asked_for_the_movement_the_escort_names(self):
        tmp = self.planted()
        os.makedirs(os.path.join(tmp, "models", "escort"))
        with open(os.path.join(tmp, "models", "escort", "EscortViewProp.h"), "w") as fh:
            fh.write('inline constexpr const char* kCaravanMovement = "roll";\n')
        found = movements.missing({"ys_1": {"run"}, "ys_2": {"roll"}}, tmp)
        self.assertIn(("ys_1", "roll"), {(a, m) for a, m, _ in found})
        self.assertNotIn(("ys_2", "roll"), {(a, m) for a, m, _ in found})

    def test_the_shipped_tree_asks_nothing_it_lacks(self):
        self.assertEqual(movements.missing(), [])


if __name__ == "__main__":
    unittest.main()
