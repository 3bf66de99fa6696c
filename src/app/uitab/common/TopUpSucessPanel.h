#pragma once
// The result of a recharge the game server reports: the diamonds credited,
// the bonus (or, for a month card, the days left to collect) and the VIP
// experience gained, on a plate over a darkened screen, until the player
// presses "确定". It swallows every touch meanwhile.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/text/CustomListLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {

// What the panel tells.
struct TopUpData {
  int64_t topUp = 0;       // diamonds recharged
  int64_t extraTopUp = 0;  // bonus diamonds, or days left on the month card
  int64_t vip = 0;         // VIP experience gained
  int RcType = 0;          // the recharge kind
  std::function<void()> backFun;
};

class TopUpSucessPanel : public engine::ui::Layout {
 public:
  static constexpr int RC_TYPE_MONTH_CARD = 2;
  static constexpr uint8_t kVeilOpacity = 125;
  static constexpr float kPlateWidth = 372, kPlateHeight = 320;
  static constexpr float kButtonY = 36;
  static constexpr float kBlockWidth = 300, kFontSize = 26, kValueGap = 5;
  static constexpr engine::Color3B kLabelColor{254, 181, 0};
  static constexpr engine::Color3B kValueColor{0, 255, 255};
  static constexpr engine::Color3B kVipColor{255, 255, 0};
  static constexpr const char* kPlate = "res/common/texture/background/bg_9.png";
  static constexpr const char* kTurning = "res/common/texture/decorate/evolve_upgradeEffect.png";
  static constexpr const char* kTitle = "res/common/texture/decorate/top_up_Title.png";
  static constexpr const char* kDiamond = "res/common/texture/gold.png";
  static constexpr const char* kVipPicture = "res/common/texture/sweepCar.png";
  static constexpr const char* kDivider = "res/common/texture/division_silver.png";

  TopUpSucessPanel();
  static std::shared_ptr<TopUpSucessPanel> create() { return engine::make<TopUpSucessPanel>(); }
  const char* typeName() const override { return "TopUpSucessPanel"; }

  // Keeps backFun and builds the text block and the divider anew.
  void setData(const TopUpData& data);

  // The panel for a recharge notice, from its recharge item's row: the
  // diamonds and the VIP experience are the row's VipExp; the bonus is the
  // notice's GiveGold less VipExp, or for a month card the days left on it.
  // Added to the running scene at MAXPRIORITY + 1; nothing (logged) when no
  // scene runs.
  static std::shared_ptr<TopUpSucessPanel> showRecharge(int64_t vipExp, int rcType, int64_t giveGold,
                                                        int64_t monthCardDaysLeft);

  engine::ui::ImageView& plate() { return *bg_; }
  engine::ui::ImageView& turning() { return *ationImg_; }
  engine::ui::Button& okButton() { return *okBtn_; }
  const std::shared_ptr<CustomListLabel>& labForInfo() const { return labForInfo_; }
  const std::shared_ptr<engine::ui::ImageView>& imgForInfo() const { return imgForInfo_; }

 private:
  void close();

  std::shared_ptr<NineEnabledImageView> bg_;
  std::shared_ptr<engine::ui::ImageView> ationImg_, title_;
  std::shared_ptr<engine::ui::Button> okBtn_;
  std::shared_ptr<CustomListLabel> labForInfo_;
  std::shared_ptr<engine::ui::ImageView> imgForInfo_;
  std::function<void()> backFun_;
};

}  // namespace orv::app
