"""The resource names (tools/art/orvart/names.py) the loaders build from
rows: a guide speaker's portrait by each step's NPCID in either language,
and a code table's bare picture names behind its folder constant, on
planted rows and a planted tree of code. A planted name the tree does not
ship is reported as not shipped; a table whose folder constant is gone stops
the check instead of naming nothing. An armature a split class loads by a
name and a folder kept as constants of its header is named whole."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "art"))
from orvart import names  # noqa: E402

NPC = "res/common/texture/head/npc/"


def step(npc):
    return {"MsgType": 0, "NPCID": npc, "Msg": "..."}


TILES_H = '''#pragma once
struct Tiles {
  static constexpr const char* kIconDir = "res/common/texture/button/";
};
'''
TILES_CPP = '''const std::vector<Tiles::Entry>& Tiles::entries() {
  static const std::vector<Entry> all{
      {1, "召唤英雄", "call_btn_1.png", Destination::Altar},
      {2, "种植", "planted_tile_9.png", Destination::Altar},
      // {3, "old", "retired_btn.png"}, a comment is not a row
  };
  return all;
}
'''

FLASH_H = '''#pragma once
struct Bar {
  static constexpr const char* kFlashDir = "res/common/animations/effect/planted_flash/";
  static constexpr const char* kFlashArmature = "planted_flash";
  static constexpr const char* kGlowDir = "res/common/animations/effect/heroPanel/";
};
'''
# The class's second source: its constants are in Bar.h, not in a pair of its own.
FLASH_CPP = '''#include "engine/Node.h"
#include "fx/Bar.h"
void Bar::flash() {
  eff_ = MyArm::newArm(std::string(kFlashArmature), std::string(kFlashDir));
  glow_ = MyArm::newArm("tab_48", kGlowDir, true);
  built_ = MyArm::newArm(name_, std::string(kFlashDir));   // computed: not read
  // MyArm::newArm("tab_99", kGlowDir); a comment is not a load
}
'''


class ArmatureLoads(unittest.TestCase):
    def test_a_split_class_loading_by_its_headers_constants_names_the_armature(self):
        tmp = tempfile.mkdtemp(prefix="names-")
        os.makedirs(os.path.join(tmp, "fx"))
        for name, text in (("fx/Bar.h", FLASH_H), ("fx/BarFlash.cpp", FLASH_CPP)):
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as fh:
                fh.write(text)
        found = names.armature_loads(tmp)
        flash = "res/common/animations/effect/planted_flash/planted_flash"
        glow = "res/common/animations/effect/heroPanel/tab_48"
        self.assertEqual(sorted(found), sorted(p + e for p in (flash, glow) for e in (".plist", ".png", ".xml")))
        self.assertIn("fx/BarFlash", found[flash + ".xml"])
        self.assertFalse(names.shipped(flash + ".xml"))
        self.assertTrue(names.shipped(glow + ".xml"))

    def test_the_attribute_pages_level_flash_is_named(self):
        self.assertIn("res/common/animations/effect/donate_loadingbar/donate_loadingbar.xml", names.all_names())


class GuideSpeakers(unittest.TestCase):
    def test_every_step_of_either_language_names_its_speaker(self):
        rows = [
            {"ID": 7, "OutGuideLst": [step(16)], "OutGuideLst_EN": [step(16)],
             "InnerGuideLst": [step(0), step(16)], "InnerGuideLst_EN": [step(877)]},
            {"ID": 8, "OutGuideLst": [step(8)], "OutGuideLst_EN": None, "InnerGuideLst": [],
             "InnerGuideLst_EN": [step(True), step(10000), step(-3), {"Msg": "no speaker"}]},
        ]
        found = names.npc_heads(rows)
        # 0, a flag, a negative id and one past the largest show no portrait.
        self.assertEqual(sorted(found), [NPC + "16.png", NPC + "8.png", NPC + "877.png"])
        self.assertIn("guide 7", found[NPC + "877.png"])
        self.assertFalse(names.shipped(NPC + "877.png"))

    def test_the_shipped_guide_names_the_task_and_arena_speakers(self):
        named = names.all_names()
        for n in (8, 16):
            self.assertIn(NPC + "%d.png" % n, named)


class FolderTables(unittest.TestCase):
    def planted(self, header=TILES_H):
        tmp = tempfile.mkdtemp(prefix="names-")
        for name, text in (("Tiles.h", header), ("Tiles.cpp", TILES_CPP)):
            with open(os.path.join(tmp, name), "w", encoding="utf-8") as fh:
                fh.write(text)
        return tmp

    def test_each_row_picture_is_named_behind_the_folder(self):
        found = names.folder_tables(self.planted(), [("Tiles.h", "kIconDir", "Tiles.cpp", "tile (Tiles)")])
        self.assertEqual(sorted(found), ["res/common/texture/button/call_btn_1.png",
                                         "res/common/texture/button/planted_tile_9.png"])
        self.assertIn("kIconDir", found["res/common/texture/button/planted_tile_9.png"])
        self.assertTrue(names.shipped("res/common/texture/button/call_btn_1.png"))
        self.assertFalse(names.shipped("res/common/texture/button/planted_tile_9.png"))

    def test_a_table_whose_folder_is_gone_stops_the_check(self):
        root = self.planted(TILES_H.replace("kIconDir", "kIconFolder"))
        with self.assertRaises(RuntimeError):
            names.folder_tables(root, [("Tiles.h", "kIconDir", "Tiles.cpp", "tile (Tiles)")])

    def test_the_lost_battle_tiles_are_named(self):
        named = names.all_names()
        for n in ("lv_up_btn_1", "stren_btn_1", "artifact_btn_1", "inlay_btn_1", "talent_btn_1"):
            self.assertIn("res/common/texture/button/%s.png" % n, named)


class ShippedTree(unittest.TestCase):
    def test_every_named_resource_is_shipped(self):
        self.assertEqual(sorted(p for p in names.all_names() if not names.shipped(p)), [])


if __name__ == "__main__":
    unittest.main()
