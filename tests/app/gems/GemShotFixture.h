#pragma once
// The set-up of the gem pictures: a 1136 by 640 headless director that draws
// real text, a fresh set of models with a player holding coin, and an empty
// screen of the test's own whose layer takes the widget to picture.
#include <memory>
#include <string>

#include "app/ScenesM.h"
#include "app/UIControl.h"
#include "support/ModelsFixture.h"
#include "app/models/Player.h"
#include "engine/backend/sdl/TtfTextService.h"

namespace orv::app::gem_shot_test {

class GemShotFixture : public models_test::ModelsFixture {
 protected:
  // `name` names the screen and its blank layout file; `playerLvl` is the team level.
  GemShotFixture(const std::string& name, int playerLvl) : ModelsFixture(engine::HeadlessOptions{true, 1136, 640}) {
    director->setTextService(std::make_unique<engine::TtfTextService>());
    Player->init({{"ID", 10001}, {"Nickname", "Aster"}, {"Lvl", playerLvl}, {"Coin", 100000}});
    const std::string layout = "res/uitab/test/" + name + ".json";
    files.write(layout, R"({"version": 1, "root": {"type": "Layout", "name": "root", "anchor": [0, 0],
                             "size": [1136, 640], "children": []}})");
    owner = ScenesM->addCCSUI(std::make_shared<ShotScreen>(name), layout, name);
  }
  ~GemShotFixture() override {
    if (owner) ScenesM->destroyCCSUI(owner->getRealName());
  }

  std::shared_ptr<UIControl> owner;

 private:
  class ShotScreen : public UIController {
   public:
    explicit ShotScreen(std::string name) : name_(std::move(name)) {}
    const char* className() const override { return name_.c_str(); }
    void onEnter() override {}
    void onExit() override {}
    void onUpdate(double) override {}

   private:
    std::string name_;
  };
};

}  // namespace orv::app::gem_shot_test
