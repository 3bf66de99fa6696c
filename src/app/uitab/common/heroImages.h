#pragma once
// The two picture parts of a hero card that the catalogue also uses alone:
// imgHero, the 215 by 240 hero picture (clipped to its box) with its shading,
// its real-star background and, for a hero not yet recruited, the shard
// progress drawn as the picture filled back in colour from the bottom; and
// imgStar, the column of five stars with the awakened look for stars above
// five.
#include <array>
#include <memory>
#include <optional>

#include "app/uitab/common/starImg.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

class MyArm;

class imgHero : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 215, kHeight = 240;
  static constexpr const char* kHeroIconDir = "res/common/icons/hero/";
  static constexpr const char* kShade = "res/common/texture/color/hero/0.png";
  static constexpr const char* kProgressLine = "res/common/texture/heroNoProgressLine.png";
  static constexpr const char* kCallArmDir = "res/common/animations/effect/heroPanel/";
  static constexpr const char* kCallArm = "tab_48";
  static constexpr uint8_t kDimOpacity = 130;
  static constexpr int kCallArmZ = 999;
  // Where the real-star background sits, under the card's real-star mark.
  static constexpr float kRealStarBgX = 193, kRealStarBgY = 55;

  // The picture of hero 1 and the real-star background of tier 3.
  static std::shared_ptr<imgHero> create();
  const char* typeName() const override { return "imgHero"; }

  // Loads the hero's picture. With a progress (a fraction of the shards
  // needed), first drops any progress shown, then dims the picture and fills
  // it back from the bottom to that share (the fill stops at the top), with
  // the line at the fill's height. The camp changes nothing.
  void setHeroView(int heroId, std::optional<int> campKind = std::nullopt,
                   std::optional<double> progress = std::nullopt);
  void setHeroRealStarBg(int tier);
  // Drops the progress and plays the looping can-summon effect centred on
  // `card`, in `card`'s own layer kCallArmZ (it is the card's child, so it
  // goes with the card).
  void setCanCall(engine::Node& card);
  // Takes away the line, the dimming, the fill and the can-summon effect,
  // each where present.
  void removeProGress();

  engine::ui::ImageView& hero() { return *hero_; }
  engine::ui::ImageView& realStarBg() { return *realStarBg_; }
  int heroId() const { return heroId_; }
  // The progress parts; null while none is shown.
  engine::ui::Layout* dimLayer() const { return dim_.get(); }
  engine::ui::Layout* fill() const { return fill_.get(); }
  engine::ui::ImageView* fillPicture() const { return fillPicture_.get(); }
  engine::ui::ImageView* line() const { return line_.get(); }
  MyArm* callArm() const { return callArm_.get(); }

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<imgHero>(); }

 private:
  std::shared_ptr<engine::ui::ImageView> picture(int heroId) const;

  int heroId_ = 1;
  std::shared_ptr<engine::ui::ImageView> hero_, shade_, realStarBg_;
  std::shared_ptr<engine::ui::Layout> dim_, fill_;
  std::shared_ptr<engine::ui::ImageView> fillPicture_, line_;
  std::shared_ptr<MyArm> callArm_;
};

class imgStar : public engine::ui::Layout {
 public:
  static constexpr const char* kStar = "res/common/texture/star.png";
  static constexpr const char* kStarBg = "res/common/texture/star_bg.png";
  static constexpr float kStep = 26.4f;
  static constexpr float kWidth = 30;
  static constexpr uint8_t kBgOpacity = 150;
  static constexpr float kBgScale = 0.8f;

  static std::shared_ptr<imgStar> create();
  const char* typeName() const override { return "imgStar"; }
  // Stars 1 to min(n, 5) shown, stars 1 to n - 5 awakened; nothing counts
  // as 1. The column runs upwards: star 1 at the top, star 5 at the bottom.
  void setStar(std::optional<int> n);
  int shown() const { return shown_; }
  int awakened() const { return awakened_; }
  // Star i, from 1.
  starImg& star(int i) { return *stars_[static_cast<size_t>(i - 1)]; }

 protected:
  engine::NodePtr makeEmptyCopy() const override { return engine::make<imgStar>(); }

 private:
  std::array<std::shared_ptr<starImg>, 5> stars_;
  int shown_ = 0, awakened_ = 0;
};

}  // namespace orv::app
