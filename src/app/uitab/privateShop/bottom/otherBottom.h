#pragma once
// The other-guard bar: the guard (a player or the merchant's monster team)
// with portrait, level and nickname, the dividend it earns, the union whose
// members buy at the union discount, the price of a challenge (or free) and
// the button that opens the guard information panel. The dividend poll's
// event also brings the guard's portrait, name and level up to date.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/privateShop/bottom/baseBottom.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace orv::app {
class gdPlayer;
}

namespace orv::app::priShop {

class otherBottom : public baseBottom {
 public:
  static constexpr int kInfoPanelZ = 999;
  static constexpr int kPlayerInfoAlpha = 100;
  static constexpr const char* kLvlBadge = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kGoldIcon = "res/common/texture/gold.png";
  static constexpr float kPortraitSide = 90;
  static constexpr std::size_t kMaxNameBytes = 96;

  otherBottom(std::weak_ptr<UIControl> uiC, int infoType);
  ~otherBottom() override;
  static std::shared_ptr<otherBottom> create(std::weak_ptr<UIControl> uiC, int infoType);
  const char* typeName() const override { return "priShopOtherBottom"; }

  // PRIVATE_SHOP_SET_ENC {coin, gold, mid, lvl, nickName}.
  void onSetEnc(const nlohmann::json& payload) override;
  // PRIVATE_SHOP_GD_UNIONINFO {name}.
  void onUnionInfo(const nlohmann::json& payload);
  // PRIVATE_SHOP_CLGGOLD_CHANGE (and the build): the price or "免费".
  void showChallengeCost();
  // The portrait's release: the player-info card of a player guard.
  void onPortrait();
  // "挑战看守": the guard information panel at kInfoPanelZ.
  void onChallenge();

  // ---- read by tests ----
  int infoType() const { return infoType_; }
  bool guardIsPlayer() const { return guardId_ != 0; }
  arenaIcon::playerTouchIcon* portrait() const { return portrait_.get(); }
  engine::ui::Text* lvlLabel() const { return lvl_.get(); }
  engine::ui::Text* nameLabel() const { return name_.get(); }
  engine::ui::Text* unionLabel() const { return union_.get(); }
  engine::ui::Text* freeLabel() const { return free_.get(); }
  engine::ui::Text* costLabel() const { return cost_.get(); }
  engine::ui::Button* challengeButton() const { return challenge_.get(); }

 protected:
  void buildParts() override;
  void addOwnListeners() override;
  void removeOwnListeners() override;

 private:
  void showUnion(const std::string& name);
  void showUnionOf(const gdPlayer* guard);
  // The badge and the name after the title: the badge first, or after the name.
  void placeNameLine(bool badgeAfterName);

  int infoType_;
  int64_t guardId_ = 0;
  bool monster_ = true;
  std::shared_ptr<arenaIcon::playerTouchIcon> portrait_;
  std::shared_ptr<engine::ui::ImageView> badge_, goldIcon_;
  std::shared_ptr<engine::ui::Text> lvl_, name_, union_, free_, cost_;
  std::shared_ptr<engine::ui::Button> challenge_;
};

}  // namespace orv::app::priShop
