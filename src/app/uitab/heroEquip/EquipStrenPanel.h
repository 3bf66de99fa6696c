#pragma once
// The strengthening half of a worn item's page (440 by 530): the item with
// the stones the next level needs (held against needed), its level mark, the
// next and current level with the power at each, the hint, the coin the next
// level costs and the buttons "快速强化" and "强化". "强化" strengthens one
// level and, held down, one more after each finished success effect;
// "快速强化" confirms on a sheet and strengthens as many levels as the stones
// and coin pay for in one request. The panel never talks to the server: its
// controller sends through the worn item and tells it the outcome.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/heroEquip/EquipCompChart.h"
#include "app/uitab/heroEquip/EquipCultivateOwner.h"
#include "app/uitab/heroEquip/WornItemRef.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class EquipMaterialMsg;
class EquipStrenPanel;
class NineEnabledButton;

// What the panel asks of the page or screen that hosts it.
class EquipStrenController : public virtual EquipCultivateOwner {
 public:
  // The worn item's verdict ("lvl_over_error", "lack_coin_error",
  // "lack_items_error", "canStren"), empty when the request went out; the
  // controller passes it to the panel's errControl and, once the request is
  // answered, calls strenSuccessControl or clears the panel's busy flag.
  virtual std::string do_stren(int isOneKey, EquipStrenPanel& panel, bool checkOnly) = 0;
};

class EquipStrenPanel : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 440, kHeight = 530, kChartY = 330, kChartLowY = 290;
  static constexpr double kReleaseDelay = 0.2;
  static constexpr engine::Color3B kGreen{0, 200, 0}, kWhite{255, 255, 255}, kDarkGreen{0, 110, 40};
  static constexpr const char* kBubbleBg = "res/common/texture/background/bg_31.png";
  static constexpr const char* kUpMark = "res/common/texture/decorate/superscript_2.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kGuideName = "equip_stren_stren_btn";

  EquipStrenPanel(engine::ui::Widget* root, const HeroEquip& equip, std::weak_ptr<EquipStrenController> controller);
  static std::shared_ptr<EquipStrenPanel> create(engine::ui::Widget* root, const HeroEquip& equip,
                                                 std::weak_ptr<EquipStrenController> controller);
  const char* typeName() const override { return "EquipStrenPanel"; }

  // No reason: the first build; "byRefresh": a bag change; the item's id:
  // the chart's success effect has ended.
  void setData(const std::string& reason = std::string());
  void refresh() { setData("byRefresh"); }
  void setSuccessCallBack(std::function<void()> fn) { successCallBack_ = std::move(fn); }
  void setEffectFinishCallBack(std::function<void()> fn) { effectFinishCallBack_ = std::move(fn); }
  void setWarnCallBack(std::function<void()> fn) { warnCallBack_ = std::move(fn); }
  void errControl(const std::string& result);
  void strenSuccessControl();
  void setStrening(bool busy) { strening_ = busy; }

  // The buttons' work by touch phase (the tutorial forwards to them too).
  void onStrenTouch(engine::ui::TouchEventType phase);
  void strenAllControl();
  // The sheet's confirm and cancel.
  void confirmSheet();
  void cancelSheet();

  // ---- state ----
  HeroEquip* equip() const { return equip_.get(); }
  bool strening() const { return strening_; }
  bool strenOn() const { return stren_on_; }
  bool strenGetMax() const { return strenGetMax_; }
  std::optional<size_t> lackItems() const { return lack_items_; }
  // Requests the panel sent since it was made.
  int requestsSent() const { return requests_; }

  // ---- what it shows ----
  EquipCompChart* chart() const { return chart_.get(); }
  engine::ui::Text* titleLab() const { return title_.get(); }
  engine::ui::Text* levelMark() const { return levelMark_.get(); }
  engine::ui::Text* nextLvlValue() const { return nextLvl_.get(); }
  // What the buttons of an item the table gives no strengthening say.
  static constexpr const char* kNoStrenText = "这件装备不能强化";
  engine::ui::Text* nextPowerValue() const { return nextPow_.get(); }
  engine::ui::Text* curLvlValue() const { return curLvl_.get(); }
  engine::ui::Text* curPowerValue() const { return curPow_.get(); }
  engine::ui::Text* costValue() const { return costVal_.get(); }
  engine::ui::ImageView* costCoin() const { return costCoin_.get(); }
  engine::ui::Text* hintLab() const { return hint_.get(); }
  engine::ui::Layout* infoBlock() const { return block_.get(); }
  BaseInfoPanel* bubble() const { return info_.get(); }
  BaseInfoPanel* prompt() const { return prompt_.get(); }
  engine::ui::Widget* touchArea() const { return touch_area_.get(); }
  NineEnabledButton* quickButton() const { return quick_.get(); }
  NineEnabledButton* strenButton() const { return stren_.get(); }
  EquipMaterialMsg* sheet() const { return sheet_.get(); }

 private:
  // What the buttons at the end of the table say: the limit reached, or
  // (an item never strengthened) that it cannot be.
  const char* limitText() const;
  void build();
  void strenControl(int flag);
  void reachMaxLvl();
  void setInfo(int lvl, int64_t power, const std::string& nextLvl, int64_t nextPower);
  void setCostValue(int64_t coin);
  void showInfo(bool on);
  void showPrompt(bool on, const std::string& text);
  void showTouchArea(bool on);
  void hideAllInfo();
  void showGains();
  std::weak_ptr<EquipStrenPanel> self();

  WornItemRef equip_;
  std::weak_ptr<EquipStrenController> controller_;
  bool strening_ = false, stren_on_ = false, strenGetMax_ = false;
  int requests_ = 0;
  std::map<int, double> attrVal_;
  std::optional<size_t> lack_items_;
  std::function<void()> successCallBack_, effectFinishCallBack_, warnCallBack_;
  std::shared_ptr<EquipCompChart> chart_;
  std::shared_ptr<engine::ui::Text> title_, levelMark_, nextLvl_, nextPow_, curLvl_, curPow_, costVal_, hint_;
  std::shared_ptr<engine::ui::ImageView> lvlArrow_, powArrow_, separator_, costCoin_;
  std::shared_ptr<engine::ui::Layout> block_, cost_;
  std::shared_ptr<BaseInfoPanel> info_, prompt_;
  std::shared_ptr<engine::ui::Layout> touch_area_;
  std::shared_ptr<NineEnabledButton> quick_, stren_;
  std::shared_ptr<EquipMaterialMsg> sheet_;
};

}  // namespace orv::app
