#pragma once
// The formation half of the line-up screen: the mode's battle background,
// the size-class title, the hero count, the line-up's power, the rules
// button, the player's selected talents and the grid with the figures.
#include <memory>

#include "app/UIControl.h"
#include "app/models/FmtM.h"
#include "app/uitab/battleReadyNew/TalentIconSmall.h"
#include "app/uitab/battleReadyNew/TalentTipPopup.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class styleBox;

class heroFmtView : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiLineup/uiLineupUpHero.json";
  static constexpr const char* kBackgroundDir = "res/uitab/uiBattle/textures/bg/";
  static constexpr const char* kRulesPlate = "res/common/texture/button/btn_3.png";
  static constexpr const char* kRulesMark = "res/common/texture/why.png";
  static constexpr float kRulesWidth = 50;
  static constexpr int kRulesType = 10;
  static constexpr float kGridX = 10, kGridY = 80;
  static constexpr float kTalentX = 40, kTalentY = 422, kTalentScale = 0.75f, kTalentGap = 8;
  static constexpr int kPopupZ = 1000;

  static std::shared_ptr<heroFmtView> create(std::weak_ptr<UIControl> screen);
  const char* typeName() const override { return "heroFmtView"; }

  styleBox* getStyleBox() const { return grid_.get(); }
  engine::ui::ImageView* getTitleImage() const { return title_.lock().get(); }
  engine::ui::Text* getFmtRateLab() const { return count_.get(); }
  engine::ui::Text* powerLabel() const { return power_.get(); }
  const std::vector<TalentIconSmallPtr>& talentIcons() const { return talents_; }
  TalentTipPopup* talentPopup() const { return popup_.get(); }

  // The stage row's background picture behind the grid (nothing for a
  // stage without one).
  void setBG(int insId, int sid = 0);
  // The model's power, rounded up.
  void setPower();
  void addHero(int slot, const FmtSlot& value);
  void rmvHero(int slot);

 private:
  bool build();
  void buildCount(engine::Node& titleBar);
  void buildRules(engine::Node& titleBar);
  void buildTalents();

  std::weak_ptr<UIControl> screen_;
  std::shared_ptr<engine::ui::Widget> layout_;
  std::shared_ptr<styleBox> grid_;
  std::weak_ptr<engine::ui::ImageView> title_, background_;
  std::shared_ptr<engine::ui::Text> count_, power_;
  std::vector<TalentIconSmallPtr> talents_;
  TalentTipPopupPtr popup_;
};

}  // namespace orv::app
