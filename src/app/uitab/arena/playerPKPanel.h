#pragma once
// The arenas' full-screen player panel in its least form, the base of the
// friend detail panels and of the sky arena's player panel: the card layout
// with a portrait, name, tier and score labels, a tier animation and a power
// label. It is made disabled; open() pops the plate in, a tap anywhere or on
// the close button shrinks it away again and disables the panel.
#include <memory>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class MyArm;
namespace recordPanel {
class headIcon;
}

class playerPKPanel : public engine::ui::Layout {
 public:
  static constexpr const char* kLayout = "res/uitab/uiEscort/escortPlayerInfo.json";
  static constexpr double kCloseSecs = 0.2;

  playerPKPanel();
  const char* typeName() const override { return "playerPKPanel"; }
  // Builds the widgets; the subclass's create calls it once it is shared.
  void init();
  // Enables the panel and pops the plate in.
  void open();
  void closeAc();

  engine::ui::Widget* basePanel() const { return basePanel_.get(); }
  engine::Node* bgImg() const { return bgImg_; }
  engine::ui::Text& name() { return *name_; }
  engine::ui::Text& tier() { return *tier_; }
  engine::ui::Text& score() { return *score_; }
  engine::ui::Text& power() { return *power_; }
  recordPanel::headIcon& icon() { return *icon_; }
  MyArm& gradeImg() { return *gradeImg_; }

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
  std::shared_ptr<engine::ui::Text> name_, tier_, score_, power_;
  std::shared_ptr<MyArm> gradeImg_;
};

}  // namespace orv::app
