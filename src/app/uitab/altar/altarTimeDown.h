#pragma once
// The free-summon countdown of a coin or diamond panel: two labels that read
// either the time left until the next free summon ("00:09:59" then "后免费";
// in English the words come first), the free summons ready ("免费次数:" then
// "3 / 5") or that none are left today. While it counts down a repeating
// 1 s server-clock event reads the time left from the altar model; at 0 it
// shows the count. Every change of state posts ALTAR_TIME_DOWN {count, tag}
// for the panel's free label (count 0 while counting or when none are left).
//
// The event is tied to this node: it stops with removeSech(), on
// ALTAR_CLOSE and when the node leaves the scene.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app::altar {

class altarTimeDown : public engine::ui::Layout {
 public:
  static constexpr float kW = 210, kH = 20;
  static constexpr float kFontSize = 18;
  struct Params {
    int64_t time = 0;   // seconds until the next free summon
    int64_t count = 0;  // free summons left
    int64_t total = 0;  // free summons a day
  };

  static std::shared_ptr<altarTimeDown> create(Params params, int kind);
  explicit altarTimeDown(int kind);
  const char* typeName() const override { return "altarTimeDown"; }

  void setData(Params params);
  // Stops the countdown's event.
  void removeSech();
  // Drops the listeners.
  void exit();
  void onExit() override;

  // "%02d:%02d:%02d"; the hours are whole hours and may pass 23.
  static std::string clockText(int64_t seconds);
  bool counting() const { return timer_.has_value(); }
  int kind() const { return kind_; }
  // The two labels as they read, left to right.
  std::string leftText() const { return left_ ? left_->getString() : std::string(); }
  std::string rightText() const { return right_ ? right_->getString() : std::string(); }

 private:
  void build();
  void listen();
  void tick();
  void showTime(int64_t seconds);
  void showCount();
  void place();
  void postState(int64_t count) const;

  int kind_;
  Params params_;
  std::optional<int> timer_;
  bool listening_ = false;
  std::shared_ptr<engine::ui::Text> left_, right_;
};

}  // namespace orv::app::altar
