#pragma once
// The older hero view: the portrait in its frame, a row of stars, the level
// plate, the boss tag, an experience bar with the level-up mark, the colour
// value, size fitting and a fly-away effect. Built from a hero record (or a
// bare unit id, which shows only the picture); parts are made on first use
// and then only shown or hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/uitab/common/ProgressBarAnimation.h"
#include "app/uitab/common/effect/AppearBases.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Hero;

class ActorUI : public BaseUI_CCS {
 public:
  static constexpr const char* kStar = "res/common/textures/Star1.png";
  static constexpr const char* kLvlPlate = "res/common/textures/power_bg.png";
  static constexpr const char* kBossTag = "res/common/icons/monster/boss.png";
  static constexpr const char* kUpgrade = "res/uitab/uiSweep/textures/hero_upgrade.png";
  static constexpr float kStarHeight = 19, kStarGap = 12;
  static constexpr double kUpgradeShowSecs = 1;

  // What the view shows of its record.
  struct Data {
    int id = 0;
    int lvl = 0;
    int64_t exp = 0;
    int star = 0;
    int color = 0;
    bool boss = false;
  };

  // A hero record: its data, with the portrait and stars unless `bareOnly`.
  ActorUI(const Hero& hero, bool bareOnly);
  // A bare unit id: the picture in the plain frame.
  explicit ActorUI(int unitId);
  static std::shared_ptr<ActorUI> create(const Hero& hero, bool bareOnly = false);
  static std::shared_ptr<ActorUI> create(int unitId);
  const char* typeName() const override { return "ActorUI"; }

  void setIconVisibleByID(int id, bool visible);
  void setIconVisible(bool visible);
  void setStarVisible(bool visible);
  void setLvlVisible(bool visible);
  void setBossTagVisible(bool visible);
  // Animates the experience gained (see the .cpp); hides the bar when not visible.
  void setExpVisible(bool visible, int64_t gainedExp = 0, std::optional<double> delay = std::nullopt,
                     std::optional<double> duration = std::nullopt);
  // The level-up mark, shown for a second.
  void setUpgradeVisible();
  void setColorLabelVisible(bool visible);
  void setSizeWithLen(float len);
  void setFrameVisible(bool visible);
  float getWidth() const { return w_; }
  float getHeight() const { return h_; }
  // Flies the view towards `to` (at most 200 points away) and fades it out.
  void MoveAction(engine::Vec2 from, engine::Vec2 to, std::function<void()> cb);

  const Data& data() const { return data_; }
  int shownLevel() const { return lv_; }
  int64_t increasedExp() const { return increasedExp_; }
  engine::ui::ImageView* icon() const { return icon_.get(); }
  engine::ui::ImageView* frame() const { return frame_.get(); }
  engine::ui::Layout* starRow() const { return star_.get(); }
  ProgressBarAnimation* progressBar() const { return progressBar_.get(); }
  engine::ui::ImageView* upgradeIcon() const { return upgradeIcon_.get(); }
  engine::ui::ImageView* bossTag() const { return bossTag_.get(); }
  engine::ui::Text* colorLabel() const { return colorLab_.get(); }

 private:
  void _setSameScale();
  static std::string iconPathOf(int id);

  Data data_;
  const Hero* dataObj_ = nullptr;  // only read while the constructor runs
  int64_t exp_ = 0;
  int lv_ = 0;
  int64_t nextLevelRange_ = 0;
  float w_ = 0, h_ = 0;
  float scale_ = 0;
  std::shared_ptr<engine::ui::ImageView> icon_, frame_, lvlPlate_, bossTag_, upgradeIcon_;
  std::shared_ptr<engine::ui::Layout> star_;
  std::shared_ptr<engine::ui::Text> lvlLab_, colorLab_;
  std::shared_ptr<ProgressBarAnimation> progressBar_;
  int64_t increasedExp_ = 0;
  std::string iconPath_, framePath_;
};

using ActorUIPtr = std::shared_ptr<ActorUI>;

}  // namespace orv::app
