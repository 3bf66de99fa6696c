#pragma once
// A running scene with a battle animation file set in the writable
// directory: "anim/body" holds the armature "body" with the movements the
// battle views play (4 frames each, so a cycle lasts 8 frames at the battle
// speed 0.5), and "anim/placeholder" the folder's stand-in.
#include <functional>
#include <string>
#include <vector>

#include "app/uitab/uiBattle/UIBArmM.h"
#include "engine/render/Image.h"
#include "platform/FileSystem.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace orv::test {

inline const std::vector<std::string> kBattleMoves = {"into", "stand",    "run",  "die",  "hurt2_3",
                                                     "skill1_1", "skill1_2", "fx_1", "fx_2", "fx_3"};

inline std::string battleArmXml(const std::string& name, const std::vector<std::string>& movements = kBattleMoves) {
  std::string moves;
  for (const auto& m : movements) {
    if (!moves.empty()) moves += ",";
    moves += std::string(R"({"name": ")") + m + R"(", "frames": 4})";
  }
  return R"({"secondsPerFrame": 0.041666666666666664, "armatures": [{"name": ")" + name +
         R"(", "bones": [{"name": "root", "displays": ["px.png"]}], "movements": [)" + moves + "]}]}";
}

class BattleArmFixture : public EngineFixture {
 protected:
  static constexpr const char* kDir = "anim/";
  BattleArmFixture() {
    engine::Image img(2, 2, {0, 200, 0, 255});
    engine::writePng(img, files.file("tmp.png"));
    for (const char* name : {"body", "placeholder"}) writeArm(kDir, name);
  }
  // An animation file set of one 2 x 2 picture.
  void writeArm(const std::string& dir, const std::string& name,
                const std::vector<std::string>& movements = kBattleMoves) {
    std::string base = dir + name;
    files.write(base + ".png", *fs::readFile(files.file("tmp.png")));
    files.write(base + ".plist", R"({"frames": {"px.png": {"x": 0, "y": 0, "w": 2, "h": 2}}})");
    files.write(base + ".xml", battleArmXml(name, movements));
  }
  // Frames until `done` holds (at most `limit`); the count, or -1.
  int framesUntil(const std::function<bool()>& done, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      frame();
      if (done()) return i;
    }
    return -1;
  }

  ScopedWritableDir files;
  std::shared_ptr<app::UIBArmM> armM = app::UIBArmM::create();
};

}  // namespace orv::test
