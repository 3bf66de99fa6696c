#pragma once
// One row of the goods exchange: the material and how many of it one
// exchange costs "=" the rewards, the exchanges left of the row's limit and
// the exchange button. The row checks what it can (exchanges left, material
// in the bag) and sends the exchange itself; the server decides the rest.
// It recounts only when the exchange it sent last comes back.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "app/models/activity/ActivityDataRow.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"

namespace orv::app {
class ActivityObjExchange;
class EncImg;
class UIControl;
}  // namespace orv::app

namespace orv::app::activityUi {

class ActRewardStrip;

class ContentExchangeItem : public ActCTOneItemBase {
 public:
  // The live data object, or null once the manager dropped it.
  using ObjSource = std::function<ActivityObjExchange*()>;

  static constexpr float kIconScale = 0.7f;
  static constexpr float kSignFont = 30;
  static constexpr float kStripW = 250;
  static constexpr const char* kStripBg = "res/common/texture/background/bg_7_1.png";
  static constexpr uint8_t kStripBgOpacity = 180;
  static constexpr const char* kBtnPath = "res/common/texture/button/btn_4_1.png";
  // As wide as the rows' claim buttons, which hold an English caption.
  static constexpr float kExBtnW = kBtnW, kExBtnH = 43, kExBtnFont = 22;
  static constexpr float kCountFont = 20;

  explicit ContentExchangeItem(ActRowParams param);
  const char* typeName() const override { return "ContentExchangeItem"; }
  static std::shared_ptr<ContentExchangeItem> create(ActRowParams param);

  // The screen whose warnings tell why an exchange is refused.
  void setUic(std::weak_ptr<UIControl> screen) { screen_ = std::move(screen); }
  void setActDataObj(ObjSource source) { obj_ = std::move(source); }
  // Keeps the row, draws the material, the rewards and the count.
  void setExchangeData(const ActivityDataRow& row);
  // Exchanges left = limit - made, never below 0; none left dims the row.
  void setLeftCount();
  // The exchange button's release.
  void onExchange();

  void onEnter() override;
  void onExit() override;

  int64_t leftCount() const { return leftCount_; }
  int64_t propIdx() const { return row_ ? row_->PropIdx : 0; }
  engine::ui::Text* countLab() const { return countLab_.get(); }
  engine::ui::Text* leftCaption() const { return leftCaption_.get(); }
  engine::ui::Button* exchangeBtn() const { return exchangeBtn_.get(); }
  EncImg* materialIcon() const { return needIcon_.get(); }
  ActRewardStrip* rewardStrip() const { return strip_.get(); }

 private:
  void buildControls();
  void showNeeItem();
  void showRewardStrip(const nlohmann::json& encIf);
  void toast(const char* key) const;
  int material() const;  // the material's goods id
  int64_t perExchange() const;
  int64_t limit() const;

  std::weak_ptr<UIControl> screen_;
  ObjSource obj_;
  std::optional<ActivityDataRow> row_;
  int64_t leftCount_ = 0;
  bool listening_ = false;
  std::shared_ptr<EncImg> needIcon_;
  engine::ui::TextPtr equalSign_, leftCaption_, countLab_;
  engine::ui::ButtonPtr exchangeBtn_;
  std::shared_ptr<ActRewardStrip> strip_;
};

}  // namespace orv::app::activityUi
