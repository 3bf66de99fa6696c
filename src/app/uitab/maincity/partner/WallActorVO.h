#pragma once
// A figure of the city wall: the entry walk's wait, target and direction,
// the walking velocity, the rest and emote countdowns (in frames of the
// city's frame step), and the stand choice between resting and a show act.
#include "app/uitab/maincity/partner/Actor.h"
#include "base/Random.h"

namespace orv::app {

class WallActorVO : public Actor {
 public:
  static constexpr double kSpeed = 2.8;  // pixels per frame, every figure

  int readyToGo = 0;
  double initGetX = 0;
  int initMoveDir = 1;  // +1 rightwards, -1 leftwards
  double vX = 0, vY = 0;
  int restTime = -1;
  // The rest is the player's tap's answer (the own figure's hint, another's
  // card): a caption coming over the name does not end it, as it ends a rest
  // the figure chose itself, or the hint would vanish as it shows.
  bool restAsked = false;
  int expressTime = 0;
  bool expressing = false;

  // Even odds: the show act (state "showAct", the view plays it) or a rest
  // (state "stand", the view stands). The caller sets the rest's length.
  void stand(Random& random);
  void express();
  void clearExpress();
};

}  // namespace orv::app
