#pragma once
// The portrait that flies between the hero list and the grid (a placement
// lands on its slot, a removal flies back toward the list and fades), and
// that follows the finger while a figure is dragged. A flight ends by
// releasing the screen's flight lock, running the caller's callback and
// removing the icon; a flight whose icon is destroyed first ends silently.
#include <functional>
#include <memory>

#include "app/uitab/lineup/selectHero/lineupIcon.h"
#include "engine/core/Geometry.h"

namespace orv::app {

class lineupMovIcon : public lineupIcon {
 public:
  static constexpr double kFlight = 0.25;
  static constexpr double kShrinkTime = 0.225;
  static constexpr float kShrinkTo = 0.8f;
  static constexpr float kMaxBackDistance = 220;

  struct Flight {
    engine::Vec2 startPos, endPos;
    std::function<void()> callBack;  // may be empty
  };

  using lineupIcon::lineupIcon;
  static std::shared_ptr<lineupMovIcon> create(const LineupIconData& data, std::optional<int> mode = std::nullopt);
  const char* typeName() const override { return "lineupMovIcon"; }

  // Put at the start, moved to the end in 0.25 s while shrinking to 0.8.
  void movToAction(Flight flight);
  // Put at the start; a picture of it leaves toward the end (at most 220 px
  // away) in 0.25 s, fading out, while the icon hides.
  void movBackAction(Flight flight);

  // Where a flight back ends: the end point pulled in to 220 px from the start.
  static engine::Vec2 backTarget(engine::Vec2 start, engine::Vec2 end);
  bool flying() const { return flying_; }

 private:
  void land();
  std::function<void()> callBack_;
  bool flying_ = false;
};

}  // namespace orv::app
