#pragma once
// The skill-point counter above the skill tab: "Skill Points: n" and the
// countdown to the next point, or "(full)" at the maximum. The server owns
// the points; every reply that carries them replaces the local copy, and in
// between a once-a-second tick counts down and adds a point when the
// countdown runs out, storing it in the player record. The maximum is
// MaxSkillP, or the VIP function's fixed value once the player's VIP level
// opens it; it is read anew each time.
//
// The tick runs while the tab is hidden and ends when the detail screen
// closes (HERO_ATTR_CLOSE) or the widget goes.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Layout.h"

namespace orv::engine::ui {
class Text;
class Widget;
}  // namespace orv::engine::ui

namespace orv::app {

class skillPoint : public engine::ui::Layout {
 public:
  static constexpr float kWidth = 280, kHeight = 45, kFontSize = 22, kDescX = 20, kGap = 3;
  static constexpr engine::Color3B kDescColour{195, 195, 195};
  static constexpr double kTickSeconds = 1;
  static constexpr const char* kCutWarning = "WARNING:技能点刷新时间，超过了刷新上限";

  // Builds the labels, listens for the screen's close, reads the points and
  // ticks once (which draws). `buyBtn` is the tab's buy button.
  static std::shared_ptr<skillPoint> create(bool readOnly, std::weak_ptr<engine::ui::Widget> buyBtn);
  ~skillPoint() override;
  const char* typeName() const override { return "skillPoint"; }

  // Reads the points and (re)starts the once-a-second tick.
  void setPointData();
  // The player record into the local copy, with the maximum and period.
  void getSkillIf();
  // One tick of the countdown, then drawing.
  void pointEvent();
  void setPointDesc();
  // After a reply: read and draw.
  void resetPoint();
  void removeTime();

  // "%02d:%02d" of the minutes (mod 60) and seconds.
  static std::string _toTime(int64_t seconds);
  static int64_t _getMaxPoint();

  // ---- state ----
  int64_t curPoint() const { return curPoint_; }
  int64_t curCD() const { return curCD_; }
  int64_t maxPoint() const { return maxPoint_; }
  int64_t refreshCD() const { return refreshCD_; }
  bool ticking() const { return eventID_ != 0; }
  engine::ui::Text& pointDesc1() const { return *pointDesc1_; }
  engine::ui::Text& pointDesc2() const { return *pointDesc2_; }

 private:
  void build();
  void listenForClose();
  void stopListening();

  bool readOnly_ = false;
  std::weak_ptr<engine::ui::Widget> buyBtn_;
  std::shared_ptr<engine::ui::Text> pointDesc1_, pointDesc2_;
  int64_t curPoint_ = 0, curCD_ = 0, maxPoint_ = 0, refreshCD_ = 0;
  int eventID_ = 0;
  std::string listenerKey_;
  bool listening_ = false;
};

}  // namespace orv::app
