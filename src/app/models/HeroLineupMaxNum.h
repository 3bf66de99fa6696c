#pragma once
// How many heroes a line-up may hold at the player's team level. The places
// open step by step at the levels of three feature-unlock rows (FMT5_OPEN,
// FMT4_OPEN, FMT3_OPEN, tried in that order): 6, 5 and 4 heroes, and 2 below
// all three. Every mode uses this five-hero group until the formation sizes
// of the smaller modes are shipped.
namespace orv::app {

class heroLineupMaxNumProp {
 public:
  static constexpr int kBelowEveryStep = 2;
  // The heroes allowed in `mode` (a line-up or formation type) at `level`.
  static int getMaxNum(int level, int mode);
};

}  // namespace orv::app
