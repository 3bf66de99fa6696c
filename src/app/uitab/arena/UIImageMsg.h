#pragma once
// The free-duel invitation dialog: the inviter's card (name, level, avatar
// id), the invitation's two lines, refuse and accept, and a 10 s countdown
// that refuses when it reaches 0. Each button runs its callback once; the
// owner closes the dialog (closeSelf) when the answer is acknowledged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/uitab/common/UIMsg.h"
#include "engine/ui/Layout.h"

namespace orv::app {

struct InviterCard {
  int64_t id = 0;
  int64_t mid = 0;
  int64_t lvl = 0;
  std::string name;
};

class UIImageMsg : public engine::ui::Layout {
 public:
  static constexpr int kCountdownSecs = 10;
  static constexpr const char* kTimerKey = "UIImageMsg.countdown";

  static std::shared_ptr<UIImageMsg> create();
  const char* typeName() const override { return "UIImageMsg"; }

  // Shows the inviter and starts the countdown.
  void initBeFight(const InviterCard& player);
  void callBcakAccept(std::function<void()> fn) { onAccept_ = std::move(fn); }
  void callBcakRefuse(std::function<void()> fn) { onRefuse_ = std::move(fn); }
  // Stops the countdown and removes the dialog.
  void closeSelf();

  // The buttons (what a tap runs); after the first answer both do nothing.
  void pressAccept();
  void pressRefuse();

  int secondsLeft() const { return left_; }
  bool answered() const { return answered_; }
  const InviterCard& card() const { return card_; }
  UIMsg* box() const { return box_.get(); }

 private:
  void showLines();
  void step();

  InviterCard card_;
  std::function<void()> onAccept_, onRefuse_;
  std::shared_ptr<UIMsg> box_;
  int left_ = kCountdownSecs;
  bool answered_ = false;
};

}  // namespace orv::app
