#pragma once
// The quality board of the hero detail screen's header: the next quality's
// name in its tier colour, the four emblem tiles of the next step with the
// counts held and needed and the hero level each needs, and the quality-up
// button with its two glows, shown when every emblem is held and the hero's
// level reaches the step. At the top quality the button is disabled (not
// drawn) and the board empty. What a tap on the button does is the
// header's (setColorUpAction); sendColorUpReq sends the request.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/ClipLayout.h"
#include "app/uitab/heroAttr/UIHeroDetail/UpButtonGlows.h"

namespace orv::engine::ui {
class Button;
class ImageView;
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Hero;
class NineEnabledImageView;

// One emblem tile, 80 by 80 with rounded corners; a release on its picture
// opens the emblem's ways to obtain.
class badgeImg : public ClipLayout {
 public:
  static constexpr float kSize = 80;
  static constexpr const char* kLevelPlate = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kCountPlate = "res/common/texture/background/bg_25.png";
  static constexpr const char* kSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static std::shared_ptr<badgeImg> create();
  const char* typeName() const override { return "badgeImg"; }

  void setLoadTexture(int id);
  void setGoodsNum(int64_t have, int need);
  void setNeedHeroLvl(int needLvl, int heroLvl);

  int id() const { return id_; }
  engine::ui::ImageView& img() const { return *img_; }
  engine::ui::Text& goodsNum() const { return *goodsNum_; }
  engine::ui::Text& needsNum() const { return *needsNum_; }
  engine::ui::Text& goodsNeedLvl() const { return *goodsNeedLvl_; }
  NineEnabledImageView& goodsColor() const { return *goodsColor_; }

 private:
  void build();
  void buildGoodsNeedLvl();
  void buildGoodsColor();
  void buildGoodsNum();

  int id_ = 0;
  std::shared_ptr<engine::ui::ImageView> img_;
  std::shared_ptr<engine::ui::Text> goodsNum_, needsNum_, goodsNeedLvl_;
  std::shared_ptr<NineEnabledImageView> goodsColor_;
};

class heroBadge {
 public:
  static constexpr const char* kGuideName = "colorUpBtn";
  static constexpr double kGlowDelay = 0.1;
  static constexpr float kDescSize = 20, kLabelSize = 24;
  // The tiles' frames stand edge to edge, the last one clear of the
  // quality-up button beside the board.
  static constexpr std::array<float, 4> kTileX{0, 84, 168, 252};

  explicit heroBadge(engine::ui::Widget& basePanel);
  heroBadge(const heroBadge&) = delete;
  heroBadge& operator=(const heroBadge&) = delete;

  void setBadgeData(const Hero& hero);
  // msgid_P_HERO_COLOR_REQ {ID} for the hero last shown.
  void sendColorUpReq();
  void setColorUpAction(std::function<void()> action) { *colorUpAction_ = std::move(action); }

  // ---- what it shows ----
  engine::ui::Button* colorUpBtn() const;
  engine::ui::Text& desc1() const { return *desc1_; }
  engine::ui::Text& desc2() const { return *desc2_; }
  badgeImg& badge(int i) const { return *badge_[static_cast<size_t>(i)]; }  // 0 to 3
  // Whether the glows are resumed and shown (a glow not loaded yet takes
  // the state when it loads).
  bool glowsShown() const;
  bool canUpColorForMaterial() const { return canUpColorForMaterial_; }
  bool canUpColorForHeroLvl() const { return canUpColorForHeroLvl_; }
  int nextColorUseCoin() const { return nextColorUseCoin_; }
  int nextNeedHeroLvl() const { return nextNeedHeroLvl_; }

 private:
  void initCCS(engine::ui::Widget& basePanel);
  void colorBtnEvent();
  void setGlows(bool on);
  void placeDescs();

  std::weak_ptr<engine::ui::Widget> Panel_chip_desc_, colorBoard_;
  std::weak_ptr<engine::ui::Button> colorUpBtn_;
  std::shared_ptr<engine::ui::Text> desc1_, desc2_;
  UpButtonGlows glows_;
  bool glowsOn_ = false;
  std::array<std::shared_ptr<badgeImg>, 4> badge_;
  std::shared_ptr<std::function<void()>> colorUpAction_ = std::make_shared<std::function<void()>>();
  int heroId_ = 0;
  bool canUpColorForMaterial_ = false, canUpColorForHeroLvl_ = false;
  int nextColorUseCoin_ = 0, nextNeedHeroLvl_ = 0;
};

}  // namespace orv::app
