#pragma once
// One row of the skill tab: a skill slot of the shown hero with its icon,
// name, kind, level and the coin price of the next level, or the quality
// colour that unlocks it. A tap on an active skill's icon makes it the
// hero's selected skill; the "+" button raises the skill by one level and,
// held, raises it again 0.05 s after each answer until it is lifted or the
// skill reaches the hero's level. One request of a row is out at a time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Button;
class ImageView;
class Text;
}  // namespace orv::engine::ui

namespace orv::app {

class MyArm;
class Skill;
class skillPanel;

class skillView : public engine::ui::Layout {
 public:
  // What a tap on the button of a skill at its hero's level says.
  static constexpr const char* kAtHeroLevel = "技能等级不能超过英雄等级，先提升英雄等级吧";
  static constexpr float kWidth = 365, kHeight = 105, kFirstHeight = 110, kIconSize = 78;
  // Room the texts leave free before the button or the row's right edge.
  static constexpr float kTextGap = 8;
  static constexpr double kHoldDelay = 0.05, kUpAniDelay = 0.05;
  static constexpr int kOpenColour[4] = {10, 20, 30, 40};
  static constexpr engine::Color3B kActiveName{255, 184, 80}, kLockedName{195, 195, 195}, kLockGrey{150, 150, 150},
      kTint{100, 100, 100};
  static constexpr const char* kBgActive = "res/common/texture/background/bg_40.png";
  static constexpr const char* kBgPassive = "res/common/texture/background/bg_41.png";
  static constexpr const char* kFrameActive = "res/common/texture/color/goods/4.png";
  static constexpr const char* kFramePassive = "res/common/texture/color/goods/0.png";
  static constexpr const char* kKindActive = "res/common/texture/decorate/skill_type_1.png";
  static constexpr const char* kKindPassive = "res/common/texture/decorate/skill_type_2.png";
  static constexpr const char* kTick = "res/common/texture/tick_green_1.png";
  static constexpr const char* kCoin = "res/common/texture/coin.png";
  static constexpr const char* kAddNormal = "res/common/texture/button/add_btn2_1.png";
  static constexpr const char* kAddPressed = "res/common/texture/button/add_btn2_2.png";
  static constexpr const char* kAddDisabled = "res/common/texture/button/add_btn2_3.png";
  static constexpr const char* kIconDir = "res/common/icons/skill/";
  static constexpr const char* kUpAniDir = "res/common/animations/effect/skill_up/";
  static constexpr const char* kUpAni = "tab_8";
  static constexpr const char* kNoCoinSound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kGuidePrefix = "skillUpBtn_";
  static constexpr const char* kPassiveToast = "该技能为被动技能，无法主动操作";

  static std::shared_ptr<skillView> create(skillPanel& panel, int slot, bool readOnly);
  const char* typeName() const override { return "skillView"; }

  void setSkillObj(Skill* skill);
  void setSkillData();
  void setOpenState();
  void setBtnState();
  void setView(bool on);
  void setSel(bool on);
  // One raise attempt: the waiting state, the level cap, coins, points, then the request.
  void doUpSkill();
  void buyPoint();
  // After a successful raise: the cap, the re-arm, the new level and price,
  // the tooltip's lines, the animation and the floating increments.
  void skillUpEffect();
  // The "+" button's touch phases; a tutorial tap (arg given) acts once on release.
  bool onUpTouch(engine::ui::TouchEventType type, std::optional<int> tutorialArg = std::nullopt);
  void onIconTouch(engine::ui::TouchEventType type);
  // The row's own request was refused: it may be tried again at once.
  void clearWaiting() { waitingForNetBack_ = false; }

  // ---- state ----
  int idx() const { return idx_; }
  Skill* skillObj() const { return skillObj_; }
  int IsPassive() const { return isPassive_; }
  bool isOpen() const { return isOpen_; }
  bool waitingForNetBack() const { return waitingForNetBack_; }
  bool mouseDown() const { return mouseDown_; }
  double delayTimes() const { return delayTimes_; }
  bool iconGray() const { return setIconToGray_; }
  engine::ui::Button& upButton() const { return *upBtn_; }
  engine::ui::ImageView& icon() const { return *icon_; }
  engine::ui::ImageView& background() const { return *bg_; }
  engine::ui::ImageView& tick() const { return *tick_; }
  engine::ui::Text& nameLabel() const { return *name_; }
  engine::ui::Text& levelLabel() const { return *level_; }
  engine::ui::Text& priceLabel() const { return *price_; }
  engine::ui::ImageView& coinIcon() const { return *coin_; }
  engine::ui::ImageView& kindMark() const { return *kind_; }
  // The three lock pieces joined ("" while open).
  std::string lockText() const;
  const engine::ui::Text& lockLabel(int i) const { return *locks_[static_cast<size_t>(i)]; }

 private:
  void build();
  void wire();
  void _addUpAni();
  void showUpTexts(const std::vector<std::string>& texts);

  int idx_ = 1;
  std::weak_ptr<skillPanel> parent_;
  bool readOnly_ = false;
  Skill* skillObj_ = nullptr;
  int isPassive_ = 0;
  bool isOpen_ = false;
  bool waitingForNetBack_ = false, mouseDown_ = false, setIconToGray_ = false;
  double delayTimes_ = 0;

  std::shared_ptr<engine::ui::ImageView> bg_, icon_, frame_, tick_, kind_, coin_;
  std::shared_ptr<engine::ui::Layout> iconClip_;
  std::shared_ptr<engine::ui::Text> name_, level_, price_;
  std::shared_ptr<engine::ui::Text> locks_[3];
  std::shared_ptr<engine::ui::Button> upBtn_;
  std::shared_ptr<MyArm> upAniBelow_, upAniAbove_;
};

}  // namespace orv::app
