/*
 * Holds an actor's name and state and reports changes to its single listener; without a listener
 * the change is still stored.
 */
#include "app/uitab/maincity/partner/Actor.h"

namespace orv::app {

std::string_view actorStateName(ActorState state) {
  switch (state) {
    case ActorState::ReadyToGo: return "readyToGo";
    case ActorState::Init: return "init";
    case ActorState::Run: return "run";
    case ActorState::Stand: return "stand";
    case ActorState::ShowAct: return "showAct";
  }
  return "run";
}

void Actor::setNickname(const std::string& name) {
  nickName_ = name;
  announce(ActorEvent::NicknameChange, name);
}

// The state is set before the announcement, so a listener reading it already finds Run.
void Actor::run() {
  state = ActorState::Run;
  announce(ActorEvent::Run);
}

void Actor::announce(ActorEvent event, const std::string& text) {
  if (!listener_) return;
  auto fn = listener_;  // the listener may replace itself
  fn(event, text);
}

}  // namespace orv::app
