#pragma once
// The skill range display of the player's side: while it is switched on it
// draws the area of the selected unit's manual skill on the battlefield.
// Until that drawing comes with the portrait cards it draws nothing; it
// keeps count of what the views ask of it, so their timing shows.
#include <memory>

namespace orv::app {

class UIBPlayer;

class UIBHSkillView {
 public:
  void init(const std::weak_ptr<UIBPlayer>& side) { side_ = side; }
  // Every frame from the side.
  void onUpdate() { ++updates_; }
  // Closes, then draws at once what the selection asks for.
  void openView() {
    ++opens_;
    shown_ = true;
  }
  void closeView() {
    ++closes_;
    shown_ = false;
  }

  bool shown() const { return shown_; }
  int opens() const { return opens_; }
  int closes() const { return closes_; }
  int updates() const { return updates_; }

 private:
  std::weak_ptr<UIBPlayer> side_;
  bool shown_ = false;
  int opens_ = 0, closes_ = 0, updates_ = 0;
};

}  // namespace orv::app
