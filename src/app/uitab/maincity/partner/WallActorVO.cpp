/*
 * Changes the model first and announces second, because the view answers inside the call and may
 * set the state again, as when no act can start.
 */
#include "app/uitab/maincity/partner/WallActorVO.h"

namespace orv::app {

void WallActorVO::stand(Random& random) {
  if (random.below(2) == 0) {
    state = ActorState::ShowAct;
    announce(ActorEvent::ShowAct);
  } else {
    state = ActorState::Stand;
    announce(ActorEvent::Stand);
  }
}

void WallActorVO::express() {
  expressing = true;
  announce(ActorEvent::Express);
}

void WallActorVO::clearExpress() {
  expressing = false;
  announce(ActorEvent::ClearExpress);
}

}  // namespace orv::app
