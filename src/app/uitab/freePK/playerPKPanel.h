#pragma once
// The full-screen player popup of the free duels: the player's head, name,
// tier and score, the power of his free-duel line-up and that line-up. It is
// made once per free-duel screen, hidden and disabled at first; setData
// fills it and pops the board in, a tap anywhere or on the close button
// shrinks the board away and hides the popup again.
//
// The friends' detail popups and the sky arena's player popup derive from
// it: they keep its layout and construction order (init runs the _init
// steps, then _resEvent) and replace its close handling, head and content.
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class MyArm;
class partnerFmtIcon;
class ladderPlayer;
namespace recordPanel {
class headIcon;
}

class playerPKPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiEscort/escortPlayerInfo.json";
  static constexpr const char* kHeadFrame = "res/common/texture/head/hero_icon_bg_2.png";
  static constexpr const char* kLvlPlate = "res/common/texture/head/hero_lvl_bg.png";
  static constexpr const char* kHeadDir = "res/common/texture/head/actor/";
  static constexpr const char* kGradeDir = "res/common/animations/grade/";
  static constexpr double kCloseSecs = 0.2;
  static constexpr double kOpenSecs = 0.2;
  static constexpr float kHeadWidth = 110;
  static constexpr float kLabelSize = 22;

  // The free duels' popup, built.
  static std::shared_ptr<playerPKPanel> create();
  playerPKPanel();
  ~playerPKPanel() override;
  const char* typeName() const override { return "playerPKPanel"; }
  // Builds the widgets; the subclass's create calls it once it is shared.
  void init();
  // Enables the panel and pops the plate in.
  void open();
  void closeAc();
  // Fills the popup with a free-duel player and opens it.
  void setData(const ladderPlayer& record);

  engine::ui::Widget* basePanel() const { return basePanel_.get(); }
  engine::Node* bgImg() const { return bgImg_; }
  engine::ui::Text& name() { return *name_; }
  engine::ui::Text& tier() { return *tier_; }
  engine::ui::Text& score() { return *score_; }
  engine::ui::Text& power() { return *power_; }
  recordPanel::headIcon& icon() { return *icon_; }
  MyArm& gradeImg() { return *gradeImg_; }

  // What setData drew: the tier name ("" without a tier), its animation
  // (none without a tier), the line-up row (made on first use).
  const std::string& tierName() const { return tierName_; }
  const std::optional<std::string>& gradeName() const { return gradeName_; }
  partnerFmtIcon* fmtRow() const { return FmtIcon_.get(); }
  bool shown() const;

 protected:
  virtual void _initBgImg();
  virtual void _initIcon();
  virtual void _initLab();
  virtual void _initGrade();
  virtual void _initPower();
  virtual void _resEvent();

  engine::ui::WidgetPtr basePanel_;
  engine::Node* bgImg_ = nullptr;
  engine::Node* playerBg_ = nullptr;
  engine::Node* powerBg_ = nullptr;
  engine::Node* iconBg_ = nullptr;
  std::shared_ptr<recordPanel::headIcon> icon_;
  // tier_ is the tier caption's value (desc), score_ the score's value
  // (scoreNum); desc2_ and scoreCap_ their captions.
  std::shared_ptr<engine::ui::Text> name_, tier_, score_, power_, desc2_, scoreCap_;
  std::shared_ptr<MyArm> gradeImg_;
  std::shared_ptr<partnerFmtIcon> FmtIcon_;

 private:
  std::string tierName_;
  std::optional<std::string> gradeName_;
};

}  // namespace orv::app
