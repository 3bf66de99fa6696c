#pragma once
// The skill tab of the hero detail screen: the skill-point counter and its
// buy button above four skill rows. A row's icon selects the battle skill,
// its "+" raises the skill (held, it repeats), and a press anywhere on a row
// shows the skill's tooltip while the finger stays down. The tab answers the
// selection, raise and skill-point replies for the screen, which owns them.
// Read-only (another player's hero): nothing on the tab changes data, and
// the tooltips still open.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/heroAttr/HeroAttrParts.h"
#include <nlohmann/json.hpp>

namespace orv::engine::ui {
class Button;
class ImageView;
class ListView;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class Skill;
class UIControl;
struct StepLine;
class introduceimg;
class skillPoint;
class skillView;

// The buy step on `screen`'s layer: the VIP notice once today's purchases
// reached the day's limit for the player's VIP level, else the purchase
// dialog with its price and today's count.
void openSkillPointPurchase(const std::shared_ptr<UIControl>& screen);

class skillPanel : public HeroSkillTabPart {
 public:
  static constexpr const char* kLayoutName = "uiSkill";
  static constexpr const char* kLayoutFile = "res/uitab/uiHeroAttr/uiSkill.json";
  static constexpr const char* kPointer = "res/common/texture/background/bg_29_trangle.png";
  static constexpr const char* kPressSound = "res/common/sounds/effect/button/panel_3_open.mp3";
  static constexpr const char* kBuySound = "res/common/sounds/effect/button/panel_2_open.mp3";
  static constexpr const char* kUpSound = "res/common/sounds/effect/button/skill_up.mp3";
  static constexpr float kPointerAbove = 38, kBuyCaptionSize = 24, kAttrTextX = 200, kAttrRise = 110;
  static constexpr float kUpTextX = 60, kUpTextY = 50;
  static constexpr double kSelectedToastSeconds = 1;

  // Nothing (logged) when the layout cannot be loaded.
  static std::shared_ptr<skillPanel> create(UIHeroAttrController& controller);
  ~skillPanel() override;
  const char* typeName() const override { return "skillPanel"; }
  void setHero(Hero& hero) override;
  void skillUpToAttr(const std::vector<std::string>& lines) override;
  void onScreenExit() override;

  // Makes `hero` the shown hero, scrolls to the top and refills the rows.
  void setSkill(Hero& hero);
  // Fills the tooltip for a slot and keeps it on the screen; returns the
  // skill's per-level lines.
  std::vector<StepLine> setIntroduce(int slot, Skill& skill);
  void buyPoint();
  // The "已上阵 <name> 技能" toast for the skill of a slot.
  void showSelectedToast(const Skill& skill, double seconds);
  // A line over the screen for a while.
  void toast(const std::string& text);
  // The raise a row has just asked for: its answer, or its refusal, is that row's.
  void pendingUp(int heroId, int slot);

  // ---- state ----
  Hero* heroObj() const { return heroObj_; }
  bool readOnly() const { return readOnly_; }
  skillView* row(int slot) const;
  skillPoint& points() const { return *skillPoint_; }
  engine::ui::Button* buyButton() const { return buyBtn_.get(); }
  engine::ui::ImageView& pointer() const { return *trangle_; }
  introduceimg& tooltip() const { return *introduce_; }
  engine::ui::ListView& listView() const { return *listView_; }
  engine::ui::Widget& basePanel() const { return *basePanel_; }
  engine::ui::Widget* touchPanel() const { return touchPanel_.get(); }
  // The layer dialogs and toasts of the tab go on (the detail screen's).
  std::weak_ptr<UIControl> screen() const { return screen_; }

 private:
  bool _initCCS(UIHeroAttrController& controller);
  void resMsg(UIHeroAttrController& controller);
  void btnEvent();
  void onRowPress(skillView& row, engine::ui::TouchEventType type);
  void placePointer(const skillView& row);
  void hideTooltip();
  void onSelectAnswer(nlohmann::json& answer);
  void onUpAnswer(int heroId, int slot, nlohmann::json& answer);
  void onPointsAnswer(nlohmann::json& answer);
  void onBuyAnswer(nlohmann::json& answer);

  Hero* heroObj_ = nullptr;
  bool readOnly_ = false;
  std::weak_ptr<UIHeroAttrController> controller_;
  std::weak_ptr<UIControl> screen_;
  std::shared_ptr<engine::ui::Widget> root_, basePanel_, touchPanel_, pointBg_;
  std::shared_ptr<engine::ui::ListView> listView_;
  std::shared_ptr<engine::ui::Button> buyBtn_;
  std::shared_ptr<skillPoint> skillPoint_;
  std::shared_ptr<engine::ui::ImageView> trangle_;
  std::shared_ptr<introduceimg> introduce_;
  std::array<std::shared_ptr<skillView>, 4> skillView_;
  int pressedSlot_ = 0;
  int upHeroId_ = 0, upSlot_ = 0;
  friend class skillView;
};

}  // namespace orv::app
