#pragma once
// The zone entry panel (400 by 365): the chosen zone with its state, a tap on
// the zone opens the zone list, the enter button enters the zone, and the
// back arrow returns to the login.
#include <functional>
#include <memory>
#include <optional>

#include "app/UIControl.h"
#include "app/ZoneM.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UILoginController;

class severGame : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLogin/enterGame.json";
  static constexpr const char* kEnterPicture = "res/common/texture/button/entergs.png";
  static constexpr double kEnterLockSeconds = 5;
  static constexpr float kNameStateGap = 15;
  static constexpr int kZoneListDepth = 11;
  static constexpr engine::Color3B kPressedColor{250, 195, 33};

  explicit severGame(UILoginController& controller);
  static std::shared_ptr<severGame> create(UILoginController& controller);
  const char* typeName() const override { return "severGame"; }

  // Shows the zone (none: only the sizes and layout).
  void setSever(const std::optional<ZoneRecord>& zone);
  void setEnterEvent(std::function<void(engine::ui::Button&)> event) { event_ = std::move(event); }
  // Touchable in its normal colours, or greyed and untouchable.
  void enableLogin(bool on);

  engine::ui::Button& backBtn() { return *backBtn_; }
  engine::ui::Button& enterBtn() { return *enterBtn_; }
  engine::ui::Widget& severbg() { return *severbg_; }
  engine::ui::Text& changeSever() { return *changeSever_; }
  engine::ui::Text& severNum() { return *severNum_; }
  engine::ui::Text& severName() { return *severName_; }
  engine::ui::Text& severState() { return *severState_; }

 private:
  void initCCS();
  void addEvent();
  void layoutNameAndState();

  std::weak_ptr<UIController> super_;
  UILoginController* controller() const;
  engine::ui::WidgetPtr bg_;
  std::shared_ptr<engine::ui::Button> backBtn_, enterBtn_;
  std::shared_ptr<engine::ui::Widget> severbg_;
  std::shared_ptr<engine::ui::Text> changeSever_, severNum_, severName_, severState_;
  std::function<void(engine::ui::Button&)> event_;
};

}  // namespace orv::app
