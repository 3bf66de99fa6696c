#pragma once
// The panel of the discount activities carried out elsewhere (the altar's
// ten-summon discount, the black-market discount, the recharge rebate): the
// first description as a tip in a framed box and one bottom-bar button that
// leads to where the discount applies. A permanent activity shows "永久" in
// the bottom bar and never counts down.
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app::activityUi {

// Whether the black-market button may open the shop, and the toast when not.
struct BlackShopPermission {
  bool allowed = false;
  std::string reason;  // empty when allowed
};
// Decided from the player's VIP and team level and whether the merchant is
// visiting: from the unlock VIP level on the shop opens once the team level
// reaches its opening level; below it only while the merchant visits.
BlackShopPermission blackShopPermission(int64_t vipLvl, int64_t teamLvl, bool merchantVisiting);

class DiscountPrompt : public ActivityContentTemplateOne {
 public:
  static constexpr const char* kBoxPath = "res/common/texture/background/bg_50.png";
  static constexpr const char* kRebateNpc = "res/common/texture/head/npc/21.png";
  static constexpr float kBoxW = 495, kTextSide = 15, kTextFont = 20;
  static constexpr float kTitleGap = 6, kBoxGap = 6;
  static constexpr float kNpcScale = 0.45f;

  // What the button does, decided when the data is set.
  enum class Target { None, Altar, BlackShop, Recharge };

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "DiscountPrompt"; }

  void setData(ActivityObjBase* dataObj) override;
  void doUpdateMarker(const nlohmann::json&) override {}
  // The bottom-bar button of the activity's type.
  engine::ui::ButtonPtr createToAltarBtn();
  // The button's release.
  void onToAltarBtn();

  Target target() const { return target_; }
  const std::optional<BlackShopPermission>& blackShop() const { return blackShop_; }
  engine::ui::Text* promptTitle() const { return promptTitle_.get(); }
  engine::ui::ImageView* promptBox() const { return promptBox_.get(); }
  engine::ui::Text* promptText() const { return promptText_.get(); }
  engine::ui::Button* toAltarBtn() const { return toAltarBtn_.get(); }
  engine::ui::ImageView* npcImg() const { return npcImg_.get(); }

 protected:
  void doCountDonw() override;
  void initPromptInfo();

 private:
  bool permanent() const;

  Target target_ = Target::None;
  std::optional<BlackShopPermission> blackShop_;
  engine::ui::TextPtr promptTitle_, promptText_;
  std::shared_ptr<engine::ui::ImageView> promptBox_, npcImg_;
  engine::ui::ButtonPtr toAltarBtn_;
};

}  // namespace orv::app::activityUi
