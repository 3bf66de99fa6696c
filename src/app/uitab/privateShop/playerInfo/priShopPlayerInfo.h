#pragma once
// The guard information panel of the mystery shop: the guard's portrait,
// level and nickname, its team, and for a player guard the rest of its
// term counting down each second (orange, HH:MM:SS, never below 00:00:00;
// reloaded when the term changes). Button_next notes the guard shown, opens
// the attack line-up and closes the panel; the line-up checks the guard is
// still the same before it fights.
#include <cstdint>
#include <memory>

#include "app/uitab/privateShop/playerInfo/heroIconLst.h"
#include "app/uitab/privateShop/playerInfo/iconDataplayerInfo.h"

namespace orv::app::priShop {

class priShopPlayerInfo : public iconDataplayerInfo {
 public:
  static constexpr float kRowIconSize = 100;
  static constexpr float kTermWidth = 250;  // caption and time at the portrait line's right end
  static constexpr engine::Color3B kTermColour{253, 146, 66};
  static constexpr const char* kCountdownKey = "priShopPlayerInfo.term";

  // infoType (the bar's information kind) is taken and not used.
  priShopPlayerInfo(std::weak_ptr<UIControl> uiC, int infoType);
  ~priShopPlayerInfo() override;
  static std::shared_ptr<priShopPlayerInfo> create(std::weak_ptr<UIControl> uiC, int infoType);
  const char* typeName() const override { return "priShopPlayerInfo"; }

  // The countdown's text; null for the monster guard.
  engine::ui::Text* termLabel() const { return term_.get(); }
  bool isCounting() const { return counting_; }
  int64_t termLeft() const { return left_; }
  heroIconLst* heroRow() const { return row_.get(); }
  // Button_next's work.
  void goToLineup();

 protected:
  void build() override;
  void onCleanup() override;

 private:
  void startCountdown();
  void tick();
  void reloadTerm();
  void showTerm();
  int64_t guardId_ = 0;
  int64_t left_ = 0;
  bool counting_ = false;
  std::shared_ptr<engine::ui::Text> term_;
  std::shared_ptr<heroIconLst> row_;
};

}  // namespace orv::app::priShop
