#pragma once
// What the two group-buy panels share: the claim list of rows that unlock as
// a group's recharge total grows, and the recharge strip between the top
// block and the list (the group's total, a recharge button and a red dot for
// a player who has never recharged). Each panel fills its strip and says how
// its rows are titled and where its total comes from.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app::activityUi {

class GroupBuyPanelBase : public ActivityContentTemplateOne {
 public:
  static constexpr float kStripH = 92;
  static constexpr const char* kStripBg = "res/common/texture/background/bg_50.png";
  static constexpr const char* kTotalFont = "res/common/fonts/YellowNum_2.fnt";
  static constexpr const char* kRedDot = "res/common/texture/decorate/marker_2.png";
  static constexpr float kRedDotScale = 0.9f;
  static constexpr float kRechargeW = 110, kRechargeH = 45, kRechargeRight = 20;
  static constexpr float kTotalFontSize = 24;
  static constexpr const char* kEncPlace = "left_bottom";

  using ActivityContentTemplateOne::ActivityContentTemplateOne;
  const char* typeName() const override { return "GroupBuyPanelBase"; }

  void setData(ActivityObjBase* dataObj) override;
  // The base's list and bottom labels, then the strip under the top block.
  void createMainBody() override;
  // Red dot, rows, then the total.
  void doUpdateMarker(const nlohmann::json& payload) override;
  void createItems();
  void setItemStatus();

  engine::ui::Layout* recLayout() const { return recLayout_.get(); }
  engine::ui::TextBMFont* totalLab() const { return totalLab_.get(); }
  engine::ui::ImageView* redDot() const { return redDot_.get(); }
  engine::ui::Button* rechargeBtn() const { return rechargeBtn_.get(); }

 protected:
  // The strip's backdrop, recharge button and red dot; subclasses add their
  // labels and the total.
  virtual std::shared_ptr<engine::ui::Layout> createRecLayout(float width, float height);
  // The title of data row i.
  virtual std::string rowTitle(int64_t i) const = 0;
  // Shows the group's current total (and what else the strip names).
  virtual void updateTotal() = 0;
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;
  // The total label in the strip's bitmap font.
  engine::ui::TextBMFontPtr makeTotalLabel() const;

  std::shared_ptr<engine::ui::Layout> recLayout_;
  engine::ui::TextBMFontPtr totalLab_;
  std::shared_ptr<engine::ui::ImageView> redDot_;
  engine::ui::ButtonPtr rechargeBtn_;
};

// The target of a row as shown: whole numbers without a decimal part.
std::string groupBuyTargetText(double target);

}  // namespace orv::app::activityUi
