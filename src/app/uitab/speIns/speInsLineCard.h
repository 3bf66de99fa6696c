#pragma once
// One line of a special-line hub on the kit's card plate: the line's banner
// and name, a tile for each level (the level's picture titled with its
// name; a level whose predecessor has no stars yet is grey and says so),
// the line's plays left today, what heroes it takes and the drops of its
// levels. A tap on an open level opens its pre-battle screen; a tap on a
// closed one says what opens it. setData redraws from the campaign model.
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

class UIControl;
class EncImg;

class speInsLineCard : public engine::ui::Layout {
 public:
  static constexpr const char* kPlate = "res/uitab/uiSpeIns/textures/bg.png";
  static constexpr const char* kTexDir = "res/uitab/uiSpeIns/textures/";
  static constexpr float kW = 280, kH = 380;
  static constexpr float kTileSide = 110;
  static constexpr float kNameSize = 22, kLineSize = 17;
  static constexpr float kDropSide = 44;
  static constexpr int kDropsShown = 4;

  speInsLineCard(std::weak_ptr<UIControl> owner, int line);
  // The card of a line of the table, or nothing (logged) for another.
  static std::shared_ptr<speInsLineCard> create(std::weak_ptr<UIControl> owner, int line);
  const char* typeName() const override { return "speInsLineCard"; }

  // Level 1 is open; a later level once the one before it has stars.
  static bool levelOpen(int line, int level);
  // The text a closed level shows.
  static std::string lockText(int level);
  // Redraws the open looks and the plays left.
  void setData();
  // The level's tap: its pre-battle screen, or the closed level's text.
  void onLevel(int level);

  // ---- what the card shows ----
  int line() const { return line_; }
  int levelCount() const { return static_cast<int>(tiles_.size()); }
  engine::ui::Button* tile(int level) const;
  engine::ui::Text& nameLabel() const { return *name_; }
  engine::ui::Text& triesLabel() const { return *tries_; }
  engine::ui::Text& limitLabel() const { return *limit_; }
  engine::ui::Text& lockLabel() const { return *lock_; }
  size_t dropCount() const { return drops_.size(); }

 private:
  void build();
  void addDrops(const std::vector<int>& ids);

  std::weak_ptr<UIControl> owner_;
  int line_ = 0;
  std::shared_ptr<engine::ui::ImageView> plate_;
  std::vector<std::shared_ptr<engine::ui::Button>> tiles_;  // level 1 first
  std::shared_ptr<engine::ui::Text> name_, tries_, limit_, lock_;
  std::vector<std::shared_ptr<EncImg>> drops_;
};

using speInsLineCardPtr = std::shared_ptr<speInsLineCard>;

}  // namespace orv::app
