#pragma once
// The skill range display of the player's side: while it is switched on
// (OPENSKILLVFLAG) it draws the area of the selected unit's manual skill on
// the battlefield, on the unit or on its target as the area kind says, and
// follows that unit as it moves and turns. A unit without a manual skill
// shows no area. One per battle, made by the player's side.
#include <memory>

#include "engine/ui/ImageView.h"

namespace orv::app {

class UIBHero;
class UIBPlayer;

class UIBHSkillView {
 public:
  ~UIBHSkillView();
  void init(const std::weak_ptr<UIBPlayer>& side) { side_ = side; }
  // Every frame from the side.
  void onUpdate();
  // Closes, then draws at once what the selection asks for (the pause
  // panel's switch, the end of the selected unit's attack).
  void openView();
  void closeView();

  // ---- what it shows ----
  std::shared_ptr<engine::ui::ImageView> lastShowV() const { return lastShowV_.lock(); }
  std::shared_ptr<UIBHero> lastShowHero() const { return lastShowHero_.lock(); }
  std::shared_ptr<UIBHero> lastSelectHero() const { return lastSelectHero_.lock(); }
  int lastAtype() const { return lastAtype_; }
  double lastArang() const { return lastArang_; }
  bool shown() const { return static_cast<bool>(lastShowV_.lock()); }
  // How often the views asked (their timing shows in it).
  int opens() const { return opens_; }
  int closes() const { return closes_; }
  int updates() const { return updates_; }

 private:
  void closeArea();
  void update();
  void showRang(UIBHero& selected);

  std::weak_ptr<UIBPlayer> side_;
  std::weak_ptr<UIBHero> lastSelectHero_, lastShowHero_;
  // The area kind and range last read, and whether the selected unit has a
  // manual skill at all.
  int lastAtype_ = 0;
  double lastArang_ = 0;
  bool selectedHasSkill_ = false;
  std::weak_ptr<engine::ui::ImageView> lastShowV_;
  float baseScaleX_ = 1;
  int opens_ = 0, closes_ = 0, updates_ = 0;
};

}  // namespace orv::app
