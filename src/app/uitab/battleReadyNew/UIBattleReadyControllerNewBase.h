#pragma once
// The pre-battle screen of one instance, shared by every kind of instance:
// title and stars, the description, the enemies, the drops, the own line-up
// with the line-up button, a suggestion, the stamina cost, the tries left
// today, the sweep cards with the sweep buttons and their diamond costs,
// the fight button and the selected talents. The base builds every widget
// on entering and offers the setters that fill them; each kind of instance
// fills them in its own onEnter (after the base's) and answers the line-up
// and fight buttons.
//
// Closing (every kind) pops the sweep stack, stops the layer's actions and
// posts INSTANCE_SHOW_UI and INSTANCE_REMOVE_SWEEP_HANDLE {uiC} for the
// screen, so the chapter map shows again and the sweep handler lets go.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/models/instance/InsObj.h"
#include "app/uitab/battleReadyNew/ActorIconForBReady.h"
#include "app/uitab/battleReadyNew/talentStrip.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/actorIcon/fmtIcon.h"
#include "app/uitab/sweep/SweepHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIBattleReadyControllerNewBase : public UIController {
 public:
  static constexpr float normalFontSize = 20;
  static constexpr int kDropsShown = 9;
  static constexpr float kRowGap = 6;
  static constexpr const char* kDiamond = "res/common/texture/gold.png";
  static constexpr const char* kFightTitle = "战 斗";  // the fight button's title
  static constexpr engine::Color3B kTitleGrey{172, 176, 206}, kValueWhite{255, 255, 255}, kTitleGreen{0, 255, 0};
  // The enemy row's kinds and the drop row's.
  static constexpr const char* kUnionIns = "UnionIns";
  static constexpr const char* kEvil = "evil";

  UIBattleReadyControllerNewBase() = default;
  void onEnter() override;
  void onExit() override;
  void onUpdate(double) override {}
  void onResume() override;

  // ---- hooks of the kinds ----
  virtual void addListen() {}
  virtual void goLineup() {}
  virtual void doFight() {}
  // The back button's close: once, and only while this is the open screen
  // of its name (a second tap, or an event after another screen took the
  // name, closes nothing).
  virtual void doClose();

  // ---- setters ----
  void setBgFrame(const std::string& path);
  void setIntroduceTxt(const std::string& text);
  // Kind 1: a green text; any other kind: the picture at `value`.
  void setTitle(int kind, const std::string& value);
  void setPassStars(int number);
  void setEnemyTeam(const ShowMonsterTable& table, const std::string& kind = "");
  void setGetItems(const std::vector<int>& ids, const std::string& kind = "");
  void setSelfTeam(const LineUp& lineUp);
  void setSuggest(const std::string& text);
  void setUseVit(int number);
  // "无限" unless `limited`; then left + "/" + max.
  void setLastTimes(bool limited, int left, int max);
  void setSweepCarNumVisible(bool visible);
  void showSweepCarNum();
  void initSweepControl();

  // ---- what the screen shows (tests and the kinds) ----
  // The enemies shown, in row order (the boss last).
  static std::vector<ShowMonster> shownEnemies(const ShowMonsterTable& table, const std::string& kind);
  // The reward record of a drop id in a kind of row.
  static EncRecord dropRecord(int id, const std::string& kind);
  const std::vector<ActorIconForBReadyPtr>& enemyIcons() const { return enemyIcons_; }
  const std::vector<std::shared_ptr<EncImg>>& dropIcons() const { return dropIcons_; }
  fmtIcon* selfRow() const { return selfRow_.get(); }
  engine::ui::Text* descLabel() const { return desc_.get(); }
  engine::ui::Text* titleLabel() const { return titleLabel_.get(); }
  engine::ui::ImageView* titleImage() const { return titleImage_.get(); }
  engine::ui::Text* vitLabel() const { return vitNum_.get(); }
  engine::ui::Text* timesLabel() const { return timesValue_.get(); }
  engine::ui::Text* sweepCardLabel() const { return sweepCards_.get(); }
  engine::ui::Text* suggestLabel() const { return suggest_.get(); }
  engine::ui::Widget* sweepCardGroup() const { return sweepCardGroup_.get(); }
  engine::ui::Widget* sweepCostGroup() const { return costGroup_.get(); }
  engine::ui::Text* sweepCostOne() const { return costOne_.get(); }
  engine::ui::Text* sweepCostMany() const { return costMany_.get(); }
  SweepHandle* sweepHandle() const { return sweep_.get(); }
  TalentStrip* talentStrip() const { return talents_.get(); }
  engine::ui::Widget* widget(const char* name) const;
  // The line-up and fight buttons (the tutorial renames them on entering).
  engine::ui::Widget* lineupButton() const { return lineupBtn_.lock().get(); }
  engine::ui::Widget* fightButton() const { return fightBtn_.lock().get(); }
  PanelBackButton* backButton() const { return back_.get(); }
  int getID() const { return ID; }
  int getSID() const { return SID; }

 protected:
  static constexpr int kBackZ = 11;
  // Lays the back button over the screen; its tap reaches doClose only while
  // the screen lives.
  void addBackButton();
  std::shared_ptr<PanelBackButton> back_;
  bool closing_ = false;  // doClose ran
  // The screen's wrapper, or none while it has none.
  std::shared_ptr<UIControl> wrapper() const { return uiCPtr(); }
  std::shared_ptr<engine::ui::Text> rowTitle(engine::ui::Widget& row, const std::string& text);
  // A tap that reaches this screen only while it lives.
  engine::ui::Widget::TouchEventListener onTap(void (UIBattleReadyControllerNewBase::*fn)());
  // The row titles the kinds without stamina or tries take away.
  engine::ui::Text* vitTitleLabel() const { return vitTitle_.get(); }
  engine::ui::Text* timesTitleLabel() const { return timesTitle_.get(); }
  // A row label in the screen's size and colour.
  static std::shared_ptr<engine::ui::Text> rowLabel(const std::string& text, engine::Color3B color);

  int ID = 0;
  int SID = 0;
  std::optional<InsObj> ins;
  int fmtType = 0;
  int64_t needGoodsID = 0;

 private:
  void buildTalents();
  std::shared_ptr<engine::ui::Text> desc_, titleLabel_, vitTitle_, vitNum_, timesTitle_, timesValue_, sweepTitle_,
      sweepCards_, costOne_, costMany_, suggest_;
  std::shared_ptr<engine::ui::ImageView> titleImage_;
  std::shared_ptr<engine::ui::Layout> sweepCardGroup_, costGroup_;
  std::shared_ptr<engine::ui::Text> enemyTitle_, dropTitle_, selfTitle_;
  std::shared_ptr<engine::ui::ScrollView> dropList_;
  std::vector<ActorIconForBReadyPtr> enemyIcons_;
  std::vector<std::shared_ptr<EncImg>> dropIcons_;
  fmtIconPtr selfRow_;
  std::unique_ptr<SweepHandle> sweep_;
  std::unique_ptr<TalentStrip> talents_;
  std::weak_ptr<engine::ui::Widget> lineupBtn_, fightBtn_;
  bool pushedSweep_ = false;
};

}  // namespace orv::app
