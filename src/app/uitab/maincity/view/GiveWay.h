#pragma once
// Which of the city's floating labels stand aside this frame. The captions
// ride on holders that follow their parallax layers, and the figures' names
// and bubbles walk with them, all under the hub's bars and panels: as the
// city turns they slide across each other and under the bars. A label that
// would stand under something of higher rank is not drawn while that lasts,
// and comes back once it stands clear again.
//
// Rank, highest first: the hub's parts over the city (always drawn), then
// a figure's bubble (its answer to a tap), the captions of nearer layers,
// farther ones, and the figures' names. A label gives way once its box meets a shown box of
// higher rank by more than kOverlap points both ways; it comes back only
// when its box, grown by kReturn points on every side, meets none: a label
// brushing a bar's edge as the city glides would otherwise blink on and off.
#include <vector>

#include "engine/core/Geometry.h"

namespace orv::app {

struct GiveWayLabel {
  // Lower is stronger; labels of one rank do not hide each other.
  int rank = 0;
  engine::Rect box;
  // Whether the label would show at all (its building or figure shown, its
  // text not empty). A label that is not wanted gives way to nothing.
  bool wanted = false;
  // In: whether it stood aside last frame. Out: whether it stands aside now.
  bool away = false;
};

class GiveWay {
 public:
  static constexpr float kOverlap = 3;
  static constexpr float kReturn = 6;

  // Settles every label's `away` against the fixed boxes and the shown
  // labels of higher rank.
  static void settle(std::vector<GiveWayLabel>& labels, const std::vector<engine::Rect>& fixed);
};

}  // namespace orv::app
