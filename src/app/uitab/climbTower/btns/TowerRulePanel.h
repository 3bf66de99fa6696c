#pragma once
// The tower's own rules board: a plate over a darkened screen with the
// battle rules and the mystery-shop guard rules, which grows in and fades
// and shrinks away when closed. The strip's rules button opens the shared
// rules popup instead; this board is kept for a screen that wants the
// tower's rules on their own.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"

namespace orv::app {

class TowerRulePanel : public engine::ui::Layout {
 public:
  static constexpr float kPanelW = 650, kPanelH = 425, kListInset = 10;
  static constexpr uint8_t kBackdropOpacity = 150;
  static constexpr float kTitleSize = 22, kLineSize = 20;
  static constexpr double kEnterTime = 0.2, kCloseTime = 0.2;
  static constexpr const char* kPlate = "res/common/texture/background/bg_18.png";
  static constexpr const char* kTitlePlate = "res/common/texture/background/bg_name_6.png";
  static constexpr const char* kFlower = "res/common/texture/flower_2.png";
  static constexpr const char* kClose = "res/common/texture/button/close_btn.png";
  static constexpr const char* kClosePressed = "res/common/texture/button/close_btn_2.png";

  struct RuleLine {
    std::string text;
    bool title = false;
  };
  // The board's lines in the build's language: the battle rules' title and
  // seven lines, an empty line, the guard rules' title and seven lines.
  static std::vector<RuleLine> getRuleLabel();

  TowerRulePanel();
  static std::shared_ptr<TowerRulePanel> create();
  const char* typeName() const override { return "TowerRulePanel"; }

  void doInit();
  void doEnter();
  void doClose();

  engine::ui::ImageView* panel() const { return panel_.get(); }
  engine::ui::ListView* list() const { return list_.get(); }
  engine::ui::Button* closeButton() const { return close_.get(); }
  bool closing() const { return closing_; }

 private:
  void createLayoutBgcolor();
  void createUI();

  std::shared_ptr<engine::ui::ImageView> panel_;
  std::shared_ptr<engine::ui::ListView> list_;
  std::shared_ptr<engine::ui::Button> close_;
  bool closing_ = false;
};

}  // namespace orv::app
