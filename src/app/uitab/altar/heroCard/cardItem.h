#pragma once
// One card of the card-flip game: a clipped 130 x 165 card with its back,
// question mark, hero front and frame, a price plate and the glow that marks
// a face-up card of the activity hero. It turns face up or down (the image
// on show narrows to nothing, the other widens from nothing), and plays the
// shuffle's stretch: a dip, a squash, a jump and a tilt seen from an
// orbiting camera. Every deferred step is an action on the card itself.
#include <functional>
#include <memory>
#include <optional>

#include "app/common/MyArm.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::altar {

class cardItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 130, kHeight = 165;
  static constexpr const char* kTextureDir = "res/uitab/uiHeroCard/textures/";
  static constexpr const char* kBack = "res/uitab/uiHeroCard/textures/beimian01.png";
  static constexpr const char* kUnknown = "res/uitab/uiHeroCard/textures/unknow.png";
  static constexpr const char* kFrame = "res/uitab/uiHeroCard/textures/card_frame.png";
  static constexpr const char* kHeroDir = "res/common/icons/hero/";
  static constexpr const char* kPlate = "res/common/texture/background/bg_12.png";
  static constexpr const char* kDiamond = "res/common/texture/gold.png";
  static constexpr const char* kGlowDir = "res/uitab/uiHeroCard/animations/";
  static constexpr const char* kGlow = "xiaoguokuang";
  static constexpr const char* kHeroSound = "res/uitab/uiHeroCard/sounds/heroCard.mp3";
  static constexpr const char* kNormalSound = "res/uitab/uiHeroCard/sounds/normalCard.mp3";
  static constexpr double kTurnSecs = 0.2;
  // The stretch's length: its squash and jump (the tilt is shorter).
  static constexpr double kStretchSecs = 0.4;
  static constexpr engine::Color3B kPriceColour{0, 255, 255};

  // `isActHero` tells whether a hero id is the activity's hero; `onTap` runs
  // when the card is released.
  cardItem(std::function<bool(int64_t)> isActHero, std::function<void(cardItem&)> onTap);
  static std::shared_ptr<cardItem> create(std::function<bool(int64_t)> isActHero, std::function<void(cardItem&)> onTap);
  const char* typeName() const override { return "cardItem"; }

  void setCardHero(int64_t heroId);
  std::optional<int64_t> heroId() const { return heroId_; }
  void setIdx(int idx) { idx_ = idx; }
  int getIdx() const { return idx_; }
  void showUnknowImg(bool visible);
  void showFrameImg(bool visible);
  // Shows or hides the price plate, writing the price when one is given.
  void showCost(bool visible, std::optional<int64_t> price = std::nullopt);
  bool getIsOpen() const { return openFlag_; }
  void showFront();
  void showBack();
  void turnFront(bool withSound);
  void turnBack();
  void stretch();
  void showEffectFrame(bool visible);

  // What the card shows (for the grid and the tests).
  engine::ui::ImageView& back() const { return *back_; }
  engine::ui::ImageView& front() const { return *front_; }
  engine::ui::ImageView& unknown() const { return *unknown_; }
  engine::ui::ImageView& frame() const { return *frame_; }
  engine::ui::ImageView& plate() const { return *plate_; }
  engine::ui::Text& price() const { return *price_; }
  MyArm& glow() const { return *glow_; }

 private:
  void build();
  float backScale() const;
  float frontScale() const;
  bool showsActHero() const { return heroId_ && isActHero_ && isActHero_(*heroId_); }

  std::function<bool(int64_t)> isActHero_;
  std::function<void(cardItem&)> onTap_;
  std::shared_ptr<engine::ui::ImageView> back_, unknown_, front_, frame_, plate_, diamond_;
  std::shared_ptr<engine::ui::Text> price_;
  std::shared_ptr<MyArm> glow_;
  std::optional<int64_t> heroId_;
  int idx_ = 0;
  bool openFlag_ = false;
};

}  // namespace orv::app::altar
