#pragma once
// The main city's controller, as far as the screen stack and the router need
// it: on entering it becomes the main city of the screen globals and loads
// its resource bar, menu bars and chat bar over the next frames, after
// which the main city counts as loaded; it plays the main city's music.
// Its buildings, partners, markers and timers come with the main city itself.
#include "app/UIControl.h"

namespace orv::app {

class UIMainCityController : public UIController {
 public:
  static constexpr const char* kClassName = "UIMainCityController";
  static constexpr const char* kMusic = "res/common/sounds/bg/mainCity_1.mp3";
  static constexpr double kMusicVolume = 0.2;

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override {}
  void onUpdate(double) override {}
  // The main city's background music, looping, with the main city's screen as key.
  void playMusic() override;
  // Whether the bars have all been loaded once.
  bool loaded() const { return loaded_; }

 private:
  bool loaded_ = false;
};

}  // namespace orv::app
