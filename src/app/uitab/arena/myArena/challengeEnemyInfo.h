#pragma once
// The three opponent cards of the arena screen, left to right across its
// players area, filled from the arena model's opponents (best rank on the
// left). The middle card is the one the tutorial points at. The screen owns
// the list and tells it to exit; the cards never reach a screen that is gone.
#include <array>
#include <memory>

#include "app/uitab/arena/myArena/challengeEnemyItem.h"

namespace orv::app {
class UIArena;
}

namespace orv::app::myArena {

class challengeEnemyInfo : public std::enable_shared_from_this<challengeEnemyInfo> {
 public:
  static constexpr int kCards = 3;
  static constexpr int kTutorialCard = 1;  // the middle one, counted from 0

  // Builds the cards from fresh copies of the screen's card template; no
  // card without a screen or a template.
  static std::shared_ptr<challengeEnemyInfo> create(const std::shared_ptr<UIArena>& screen);

  // Redraws the cards from the model; at rank 1 nobody is offered and no
  // glow shows.
  void resetData(bool rankOne);
  // Forgets the screen.
  void onExit();

  challengeEnemyItem* card(int i) const { return i >= 0 && i < kCards ? cards_[i].get() : nullptr; }
  bool hasScreen() const { return !screen_.expired(); }

 private:
  void build(UIArena& screen);

  std::weak_ptr<UIArena> screen_;
  std::array<challengeEnemyItemPtr, kCards> cards_{};
};

}  // namespace orv::app::myArena
