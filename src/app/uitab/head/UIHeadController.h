#pragma once
// The player's badge in the city's top-left corner: the avatar portrait in
// its frame, the team level, the VIP level and the nickname. It follows the
// player record's changes and posts "menu" with the tapped control's name
// (the router opens the profile for the card of portrait, name and level,
// and the VIP screen for the VIP plate). It stays in place when the menu
// bars slide.
#include <memory>
#include <optional>
#include <string>

#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIHeadController : public UIController {
 public:
  static constexpr const char* kClassName = "UIHeadController";
  static constexpr const char* kScreenName = "uiHead";
  static constexpr const char* kLayout = "res/uitab/uiHead/uiHead.json";
  static constexpr const char* kPortraitDir = "res/common/texture/head/actor/";
  static constexpr const char* kFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kNamePlate = "res/common/texture/background/bg_name_3.png";
  static constexpr const char* kVipPlate = "res/common/texture/background/bg_12.png";
  static constexpr const char* kLvlBadge = "res/uitab/uiHead/textures/Lvl.png";
  static constexpr const char* kVipMark = "res/uitab/uiHead/textures/VIP.png";
  static constexpr float kFrameScale = 0.8f;
  // The two controls, named for the "menu" names their taps post: the card
  // (portrait, name plate and level badge, one control) and the VIP plate.
  static constexpr const char* kHeroIcon = "heroIcon";
  static constexpr const char* kVipBg = "vipBg";
  // The card's parts, which take no touch of their own.
  static constexpr const char* kPortrait = "headPortrait";
  static constexpr const char* kNicknameBg = "NicknameBg";
  static constexpr const char* kLvlBg = "HLvlBg";

  // The portrait of an avatar id.
  static std::string portraitOf(int64_t mid);

  const char* className() const override { return kClassName; }
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  // A screen opened over the city, and the city is the active screen again:
  // the screen over it has just closed, and the badge fades back in.
  void onPause() override { paused_ = true; }
  void onResume() override;
  // The router's slide hook: the badge stays where it is.
  void menuAction(bool, double) override {}
  // The portrait stands where the other screens have their back arrow: the
  // second tap of a quick double Back would land on it. The badge comes back
  // with a fade this long, and takes no tap until it has fully come back.
  static constexpr float kReturnSeconds = 0.3f;
  bool returning() const;

  // Shows the player data: without a record all four values of the player
  // record; with one, each of `mid`, `lvl`, `vipLvl` and `nickname` it
  // carries (other fields are ignored).
  void initPlayData(const EventData* changes = nullptr);
  // On release posts "menu" {name = the widget's name}.
  static void clickMenu(engine::ui::Widget& widget, engine::ui::TouchEventType phase);
  engine::ui::Widget* getWidget() const { return uiWidget(); }

  // What the badge shows (for the city and its tests).
  engine::Node* badge() const { return badge_.get(); }
  engine::ui::ImageView* portrait() const { return portrait_.get(); }
  const std::string& portraitPath() const { return portraitPath_; }
  engine::ui::Text* lvlLabel() const { return lvl_.get(); }
  engine::ui::Text* vipLabel() const { return vip_.get(); }
  engine::ui::Text* nicknameLabel() const { return nickname_.get(); }

 private:
  void build(engine::ui::Widget& root);
  // Makes a control tappable: on release it posts its name (see clickMenu).
  void tappable(engine::ui::Widget& w);
  void setMid(int64_t mid);

  engine::NodePtr badge_;
  std::shared_ptr<engine::ui::ImageView> portrait_;
  std::shared_ptr<engine::ui::Text> lvl_, vip_, nickname_;
  std::string portraitPath_;
  std::string listenerKey_;
  bool paused_ = false;
};

}  // namespace orv::app
