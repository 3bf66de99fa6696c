#pragma once
// The level-fund panel: bought once with diamonds from a VIP level on, then
// one claim row per team level reached. Above the rows, while the fund is not
// bought, a buy bar with the condition, the price and a buy button; over
// everything, when the share activity runs, the fund-share block with its
// buyer boxes. The bottom bar counts down and shows the server's number of
// fund buyers at its right end.
//
// Purchases and claims go out through the activity manager; every redraw
// comes from the screen's forwarding of the marker update.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {
class ActivityObjLevelFund;
}

namespace orv::app::activityUi {

namespace fund {

// The screen's warning for a row of a fund not bought.
inline constexpr const char* kFundNotBuyWarning = "fund_not_buy";

class ContentLevelFundShare;

class ContentLevelFund : public ActivityContentTemplateOne {
 public:
  static constexpr float kRowH = 82;
  static constexpr float kBuyH = 60;
  static constexpr float kShareOverlap = 20;  // the share block overlaps what it pushes down
  static constexpr float kFont = 20;
  static constexpr float kBottomRight = 15;
  static constexpr float kBuyBtnW = 110, kBuyBtnH = 44;
  static constexpr const char* kBuyBg = "res/common/texture/background/bg_50.png";
  static constexpr const char* kGoldIcon = "res/common/texture/gold.png";
  static constexpr const char* kMarker = "res/common/texture/decorate/marker_2.png";
  static constexpr const char* kBuyBtn = "res/common/texture/button/btn_4.png";

  ContentLevelFund(std::weak_ptr<UIControl> screen, engine::ui::WidgetPtr layoutCopy);
  const char* typeName() const override { return "fund::ContentLevelFund"; }

  void setData(ActivityObjBase* dataObj) override;
  void createMainBody() override;
  void doUpdateMarker(const nlohmann::json& payload) override;

  void addNowBuyNumLab();
  // The buyer count from the manager, its title ending where the value begins.
  void setNowBuyNum();
  std::shared_ptr<engine::ui::Layout> createBuyLayout(float width, float height);
  void createItems();
  void setItemStatus();
  void hideBuyLayout();
  void onBuyBtnClick();
  // The buy bar's condition text in the build's language.
  std::string buyConditionText() const;

  // The level fund while the manager holds it.
  ActivityObjLevelFund* fundObj() const;
  int64_t needVipLvl() const { return needVipLvl_; }
  int64_t price() const { return price_; }
  engine::ui::Layout* buyLayout() const { return buyLayout_.get(); }
  engine::ui::ImageView* buyMarker() const { return buyMarker_.get(); }
  engine::ui::Button* buyBtn() const { return buyBtn_.get(); }
  engine::ui::Text* buyCondLab() const { return buyCondLab_.get(); }
  engine::ui::Text* priceLab() const { return priceLab_.get(); }
  engine::ui::Text* buyNumTitleLab() const { return buyNumTitleLab_.get(); }
  engine::ui::Text* buyNumLab() const { return buyNumLab_.get(); }
  ContentLevelFundShare* shareBlock() const { return share_.get(); }

 protected:
  void doInit() override;
  void doCountDonw() override;
  void onBtnClickAfterCheckIsReadyActive(ActCTOneItemBase* row) override;

 private:
  int64_t needVipLvl_ = 0;
  int64_t price_ = 0;
  std::shared_ptr<engine::ui::Layout> buyLayout_;
  std::shared_ptr<engine::ui::ImageView> buyMarker_;
  engine::ui::ButtonPtr buyBtn_;
  engine::ui::TextPtr buyCondLab_, priceLab_;
  engine::ui::TextPtr buyNumTitleLab_, buyNumLab_;
  std::shared_ptr<ContentLevelFundShare> share_;
};

}  // namespace fund
}  // namespace orv::app::activityUi
