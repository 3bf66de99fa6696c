#pragma once
// A figure of the city wall as a model: whose figure it is, its nickname,
// what it is doing and how fast it walks. The model tells its view what
// changed through one listener (the view installs it and holds itself
// weakly in it), so a model never reaches a view that is gone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace orv::app {

enum class ActorState { ReadyToGo, Init, Run, Stand, ShowAct };

// "readyToGo", "init", "run", "stand", "showAct".
std::string_view actorStateName(ActorState state);

enum class ActorEvent { Run, Stand, ShowAct, Express, ClearExpress, Say, NicknameChange };

class Actor {
 public:
  // The event and, for Say, the text (empty hides the speech bubble).
  using Listener = std::function<void(ActorEvent, const std::string& text)>;

  virtual ~Actor() = default;

  void setListener(Listener fn) { listener_ = std::move(fn); }

  int64_t id = 0;
  ActorState state = ActorState::ReadyToGo;
  double speed = 0;

  const std::string& nickName() const { return nickName_; }
  // Stores the name and tells the view.
  void setNickname(const std::string& name);
  // State "run", and the view starts walking.
  void run();
  void say(const std::string& text) { announce(ActorEvent::Say, text); }

 protected:
  void announce(ActorEvent event, const std::string& text = {});

 private:
  std::string nickName_;
  Listener listener_;
};

}  // namespace orv::app
