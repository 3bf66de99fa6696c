#pragma once
// The star row, the shard bar and the star-up button of the hero detail
// screen's header, on nodes of the header's panel: five stars with their
// awakened marks and sparkles, the shards held against the next star's need
// (or the next awakening step's), the button's caption by star ("升星",
// "觉醒", "洗炼" at the top) and its two glows, which show when the step is
// affordable. A release on the shard bar opens the shard's ways to obtain.
// What a tap on the button does is the header's (setStarUpAction).
#include <array>
#include <functional>
#include <memory>

#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"

namespace orv::engine::ui {
class Button;
class ImageView;
class Layout;
class LoadingBar;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Hero;

class heroChip {
 public:
  static constexpr const char* kAwakenedMark = "res/common/texture/star_ins_1.png";
  static constexpr const char* kBar = "res/common/texture/progress_1.png";
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr float kBarWidth = 190, kBarHeight = 30, kLabelSize = 24;
  static constexpr double kGlowDelay = 0.05;
  static constexpr int kStars = 5, kTopStar = 10;

  explicit heroChip(engine::ui::Widget& basePanel);
  heroChip(const heroChip&) = delete;
  heroChip& operator=(const heroChip&) = delete;

  void setChipData(const Hero& hero);
  void setStarNum(int star);
  void setStarUpAction(std::function<void()> action) { *starUpAction_ = std::move(action); }

  // ---- what it shows ----
  engine::ui::ImageView* starImage(int i) const;  // 1 to 5
  bool awakenedShown(int i) const;
  engine::ui::Button* starUpBtn() const;
  engine::ui::Text& btnLab() const { return *btnLab_; }
  engine::ui::Text& chipNumLab() const { return *chipNumLab_; }
  engine::ui::LoadingBar& pgsImg() const { return *pgsImg_; }
  // Whether the glows are resumed and shown (a glow not loaded yet takes
  // the state when it loads).
  bool glowsShown() const;
  int star() const { return star_; }
  double percent() const { return percent_; }

 private:
  void initCCS(engine::ui::Widget& basePanel);
  void btnEvent();
  void setGlows(bool on);
  void openShardSource();

  std::array<std::weak_ptr<engine::ui::ImageView>, kStars> heroStar_;
  std::array<std::shared_ptr<engine::ui::ImageView>, kStars> wakenStarImg_;
  std::array<std::shared_ptr<engine::ui::Layout>, kStars> sparkle_;
  std::weak_ptr<engine::ui::Widget> chipPanel_;
  std::weak_ptr<engine::ui::Button> addChipBtn_, starUpBtn_;
  std::weak_ptr<engine::ui::ImageView> chipPgs_;
  std::shared_ptr<engine::ui::Text> btnLab_, chipNumLab_;
  std::shared_ptr<engine::ui::LoadingBar> pgsImg_;
  UpButtonGlows glows_;
  bool glowsOn_ = false;
  // Shared with the touch handlers, which outlive no node they sit on.
  std::shared_ptr<std::function<void()>> starUpAction_ = std::make_shared<std::function<void()>>();
  std::shared_ptr<int> shardOf_ = std::make_shared<int>(0);
  std::shared_ptr<int> heroOf_ = std::make_shared<int>(0);
  int star_ = 0;
  double percent_ = 0;
};

}  // namespace orv::app
