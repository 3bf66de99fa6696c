#pragma once
// One building of the main city: its looping animation, tinted grey at rest,
// an invisible touch panel named after it (touches pass through, so a drag
// that starts on a building still scrolls the city), and a name plate whose
// text is yellow when the feature is open to the player and grey otherwise.
// The world-boss building also carries a time plate with the window's
// countdown. The city places the node (setBuildPos), listens to the panel,
// hangs markers on the plate and turns the text yellow on an unlock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/common/MyArm.h"
#include "app/uitab/maincity/view/buildInformation.h"

namespace orv::engine::ui {
class Layout;
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

// What the world-boss plate reads; the default reads WorldBossM and the
// server clock. `window` gives no value when the boss has no window at all.
struct WorldBossClock {
  std::function<std::optional<std::pair<int64_t, int64_t>>()> window;
  std::function<int64_t()> now;
  std::function<bool()> openToAll;
  static WorldBossClock fromModels();
};

class mainCityBuild : public MyArm {
 public:
  static constexpr const char* kDir = "res/common/animations/build/";
  static constexpr const char* kPlate = "res/common/texture/background/bg_name_4.png";
  static constexpr const char* kTimePlate = "res/common/texture/background/bg_12.png";
  static constexpr float kPlateW = 130, kPlateH = 35, kPlateTextMax = 90, kPlatePad = 30;
  static constexpr float kLabelSize = 25, kTimeTextSize = 22;
  static constexpr float kTimePlateW = 180, kTimePlateH = 30;
  static constexpr engine::Color3B kOpen{255, 255, 0}, kLocked{128, 128, 128};
  static constexpr engine::Color3B kWhite{255, 255, 255}, kRed{255, 0, 0};
  static constexpr const char* kSoonText = "即将解封";
  static constexpr const char* kOpenText = "火速支援";
  enum Look { kLockedLook = 1, kOpenLook = 2 };

  // Builds the node for `cfg` (not placed). `playerLevel` decides the plate
  // colour; without a value the player's record is read.
  static std::shared_ptr<mainCityBuild> create(const BuildInfo& cfg, std::optional<int> playerLevel = std::nullopt);
  const char* typeName() const override { return "mainCityBuild"; }

  // Places, orders and scales the node from its descriptor; the plates keep
  // their size whatever the building's scale. Call after adding it to its layer.
  void setBuildPos();
  // Moves the name plate and the time plate onto `holder`, a node drawn over
  // every layer of the panorama that keeps the place of this building's own
  // layer: a building behind the front layers keeps its captions where they
  // stood, and the hills and houses in front no longer cut them. Call after
  // setBuildPos; the plates then show and hide with the building.
  void liftPlatesTo(engine::Node& holder);
  void setVisible(bool visible) override;
  // 1 the locked look, 2 the open look; the plate colour alone shows the
  // unlock, so neither changes the node.
  void setView(int look);
  // World-boss building only: 1 closed, 2 opening within the hour, 3 open.
  void setTimeInfo(int status);
  // The city's give-way pass: a lifted plate that would stand under a bar or
  // a nearer caption is not drawn while `nameAway` (the name plate) or
  // `timeAway` (the boss's clock) holds; it shows again when they clear.
  void giveWay(bool nameAway, bool timeAway);
  bool nameAway() const { return nameAway_; }
  bool timeAway() const { return timeAway_; }
  // Whether the boss's clock would show, given way or not.
  bool timeWanted() const { return timeWanted_; }
  // What setTimeInfo reads (tests give their own).
  void setWorldBossClock(WorldBossClock clock) { clock_ = std::move(clock); }

  const BuildInfo& buildCfg() const { return cfg_; }
  // The animation's unscaled content size.
  engine::Size size() const { return size_; }
  bool plateOpenColour() const;

  std::shared_ptr<engine::ui::Layout> touchLayout;
  std::shared_ptr<engine::ui::ImageView> labBg;
  std::shared_ptr<engine::ui::Text> lab;
  // World-boss building only.
  std::shared_ptr<engine::ui::ImageView> timeImg;
  std::shared_ptr<engine::ui::Text> statusLab, timeLab;

 private:
  void build(std::optional<int> playerLevel);
  void showTime(bool on);
  void showName();
  BuildInfo cfg_;
  engine::Size size_;
  WorldBossClock clock_;
  bool nameAway_ = false, timeAway_ = false, timeWanted_ = false;
};

using mainCityBuildPtr = std::shared_ptr<mainCityBuild>;

// "%02d:%02d" of the remaining seconds as minutes and seconds, with the
// hours in front ("%d:%02d:%02d") when an hour or more remains; negative
// counts read as 0.
std::string worldBossCountdown(int64_t seconds);

}  // namespace orv::app
