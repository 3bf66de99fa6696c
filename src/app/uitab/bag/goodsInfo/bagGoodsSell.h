#pragma once
// The quantity dialog over a screen: how many of one item to sell (type 1),
// donate (2), open (3, boxes), use (4, stamina packs) or break down (5, soul
// stones). It shows the item, the gain of one and the total where the type has
// them, a count bar with MIN, "-", "+" and MAX (the two steps repeat while
// held), and a confirm button. Types 1, 3 and 4 ask the game server and close
// on the reply; types 2 and 5 hand the count back to their screen by
// TALENT_BAG_DONATE_NUM_SURE.
//
// The replies' handlers are registered under the opening screen's wrapper
// and hold the dialog weakly: a reply after the dialog went still writes the
// counts and coins, and touches no widget. The hold timers run on the
// dialog's own scheduler and end with it.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

class Goods;

class bagGoodsSell : public baseTowLvlUI {
 public:
  static constexpr float kWidth = 400, kHeight = 500, kBarH = 24;
  // The amount row: the MIN/MAX and -/+ buttons' widths, the room at the
  // dialog's sides and between neighbours; the bar takes what is left.
  static constexpr float kEndW = 56, kStepW = 40, kRowMargin = 10, kRowGap = 6;
  static constexpr float kBarW = kWidth - 2 * (kRowMargin + kEndW + kStepW + 2 * kRowGap);
  static constexpr double kHoldDelay = 0.5, kHoldTick = 0.1;
  static constexpr int kHoldSteps = 10, kHoldDivisor = 300;
  static constexpr size_t kMaxRewards = 200;
  static constexpr const char* kHoldKey = "bagGoodsSell_hold";
  static constexpr const char* kSoundDir = "res/common/sounds/effect/button/";

  bagGoodsSell(std::shared_ptr<Goods> goods, int type, std::weak_ptr<UIControl> uiC, std::optional<int64_t> startNum,
               std::weak_ptr<engine::Node> icon);
  static std::shared_ptr<bagGoodsSell> create(std::shared_ptr<Goods> goods, int type, std::weak_ptr<UIControl> uiC,
                                              std::optional<int64_t> startNum = std::nullopt,
                                              std::weak_ptr<engine::Node> icon = {});
  const char* typeName() const override { return "bagGoodsSell"; }

  // ---- the controls (the widgets' handlers) ----
  void minusPressed();
  void plusPressed();
  void maxPressed();
  void minPressed();
  // A touch on the bar at a fraction of its length (0 to 1); `ended` for a release.
  void barAt(float fraction, bool ended);
  // Hold-to-repeat: a press arms the 0.5 s timer; release or cancel stops it.
  void holdBegan(bool plus);
  void holdStopped();
  void confirm();
  void openBox();
  void useVit();

  // ---- what it shows ----
  int type() const { return type_; }
  int64_t sellNum() const { return sellNum_; }
  int64_t minNum() const { return minNum_; }
  int64_t bagMaxNum() const { return bagMaxNum_; }
  int64_t oneSell() const { return oneSell_; }
  bool holding() const { return holding_; }
  engine::ui::Text* numText() const { return numText_.get(); }
  engine::ui::Text* totalText() const { return total_.get(); }
  engine::ui::LoadingBar* bar() const { return bar_.get(); }
  engine::Node* confirmButton() const { return sureBtn_.get(); }
  // The steps of the count row, left to right: MIN, -, +, MAX.
  enum Stepper : size_t { kMinStep, kMinusStep, kPlusStep, kMaxStep, kSteppers };
  engine::ui::Button* stepper(Stepper which) const { return steppers_[which].get(); }
  const std::shared_ptr<Goods>& goods() const { return goods_; }
  // The box cap and its toast text.
  static int64_t maxOpenBoxNum();
  static std::string boxCapText();
  // The count labels and titles of a type (looked up).
  static std::string countLabelOf(int type);
  static std::string confirmTitleOf(int type);

  // Removes the dialog at once (a successful reply).
  void removeNow();

 private:
  void build();
  void _initTop(float& y);
  void _initSellCoin(float& y);
  void _initNumSelect(float& y);
  void _initAllSell(float& y);
  void _sellNetWorkCallBack();
  void _initSureBtn();
  void _showSelectNum();
  void showStepperBounds();
  void _selectNumAction();
  void _showBoxGetMaxOpenNumMsg();
  void _btnScheduler(bool plus);
  bool overBoxCap() const;
  void playButtonSound(const char* file);
  void postSound(int eff) const;

  std::shared_ptr<Goods> goods_;
  int type_;
  std::weak_ptr<UIControl> uiC_;
  int64_t bagMaxNum_ = 0, oneSell_ = 0, minNum_ = 1, sellNum_ = 1;
  std::optional<int64_t> beforeNum_;
  std::weak_ptr<engine::Node> movIcon_;
  bool holding_ = false;
  int holdTicks_ = 0;
  int64_t holdRange_ = 0;
  std::shared_ptr<engine::ui::Text> numText_, total_;
  std::shared_ptr<engine::ui::LoadingBar> bar_;
  engine::NodePtr sureBtn_;
  std::array<std::shared_ptr<engine::ui::Button>, kSteppers> steppers_;
};

}  // namespace orv::app
