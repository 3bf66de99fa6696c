#pragma once
// The free-duel rules over the free-duel screen: the player's current score,
// best score and duels won, then the matching and battle rules. Made anew on
// every opening and removed when closed; the figures are read once, when
// it is made. Without an own record the current score reads "1000"; without
// the season record the other two read "—".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/uitab/common/uiBaseSuper/CenterLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

class uiFreePK;

class uiFreePKRules : public CenterLayout {
 public:
  static constexpr float kBoardW = 580, kBoardH = 420;
  static constexpr float kListW = 540, kListH = 340;
  static constexpr float kRowH = 30, kSpacerH = 30, kSectionGap = 20, kTextPad = 5;
  static constexpr const char* kBoard = "res/common/texture/background/bg_18.png";
  static constexpr const char* kUnfilled = "1000";
  static constexpr const char* kAbsent = "—";

  uiFreePKRules();
  static std::shared_ptr<uiFreePKRules> create();
  // A new panel on the screen's layer at the panels' depth.
  static std::shared_ptr<uiFreePKRules> show(uiFreePK& owner);
  const char* typeName() const override { return "uiFreePKRules"; }

  // The close button's work: the board shrinks, then the panel goes.
  void close();

  // The three figures as shown.
  std::array<std::string, 3> values() const;
  // Every row's text, top to bottom (empty for the spacers).
  std::vector<std::string> rowTexts() const;
  engine::ui::ImageView* bg() const { return bg_.get(); }
  engine::ui::ListView* lst() const { return lst_.get(); }
  engine::ui::Button* closeBtn() const { return closeBtn_.get(); }

 private:
  void build();
  void addValueRow(std::size_t i, const std::string& caption);
  void addSpacer(float height);
  void addTitle(const std::string& text);
  void addLine(const std::string& text);
  void fill();

  std::shared_ptr<engine::ui::ImageView> bg_;
  std::shared_ptr<engine::ui::ListView> lst_;
  std::shared_ptr<engine::ui::Button> closeBtn_;
  std::array<std::shared_ptr<engine::ui::Text>, 3> data_{};
  std::vector<std::string> rowTexts_;
};

}  // namespace orv::app
