#pragma once
// One time item of the mine main page (185 x 45): an own mine's or the rob's
// icon, a tick and the time left to its end, counting down every second;
// past the end it reads "可收矿". A tap goes to its page; an own mine's page
// is then refreshed (its details, or its chest once finished).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/UIControl.h"
#include "base/LifeToken.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace orv::app {
class BaseLabel;
class MyArm;
}  // namespace orv::app

namespace orv::app::mineUi {

class minePage;

class mineTimeInfoItem : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 185;
  static constexpr float kHeight = 45;
  static constexpr float kFontSize = 25;
  static constexpr const char* kBg = "res/common/texture/background/bg_18.png";
  static constexpr const char* kReadyBg = "res/common/texture/background/bg_18_1.png";
  static constexpr const char* kTick = "res/common/texture/tick_green_1.png";
  static constexpr engine::Color3B kGreen{0, 255, 0};
  static constexpr engine::Color3B kRobRed{255, 120, 120};
  static constexpr engine::Color3B kYellow{255, 255, 0};

  // `page` is the page the item stands for; `uiC` the mine screen's wrapper.
  static std::shared_ptr<mineTimeInfoItem> create(bool plunderFlag, std::weak_ptr<minePage> page,
                                                  std::weak_ptr<UIControl> uiC);
  const char* typeName() const override { return "mineTimeInfoItem"; }

  // The time label's text and colour; the underline follows both.
  void setString(const std::string& text);
  void setColor(engine::Color3B colour) override;

  bool isRob() const { return plunderFlag_; }
  int mineType() const { return mineType_; }
  // Server time the countdown runs to (none: the reward waits, or the page
  // has no end).
  std::optional<int64_t> endTime() const { return endTime_; }
  bool isReady() const { return ready_; }
  std::string text() const;
  engine::Color3B textColor() const;
  minePage* page() const;
  // What a tap does.
  void onTap();

 private:
  void build();
  void tick();
  void showReady();
  int64_t secondsLeft() const;

  bool plunderFlag_ = false;
  std::weak_ptr<minePage> page_;
  std::weak_ptr<UIControl> uiC_;
  int mineType_ = 1;
  std::optional<int64_t> endTime_;
  bool ready_ = false;
  std::shared_ptr<engine::ui::ImageView> bg_, icon_, tick_;
  std::shared_ptr<MyArm> fight_;
  std::shared_ptr<BaseLabel> label_;
  std::shared_ptr<engine::ui::Layout> underline_;
  LifeToken alive_;
};

}  // namespace orv::app::mineUi
