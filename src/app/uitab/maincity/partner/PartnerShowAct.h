#pragma once
// A figure's show act: one set of skill movements played on its body, each
// with its paired effect on a twin of the body standing 200 px in front.
//
// Set k has the body movements "skill<k>_1" to "_3" that the armature has,
// paired in order with the effects "skill<k>_4" to "_6". Sets are tried from
// the body's next set number on (1, 2, 3, 4, then 1 again; four tries); the
// first with a body movement plays and the next set number moves past it.
// Movement 1 plays once, movement 2 five times in a row, movement 3 once; a
// missing movement 2 or 3 is skipped, and a missing movement 1 keeps the
// body in its standing loop until that loop completes once. At the end the
// body stands again and the completion handling is dropped.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LifeToken.h"
#include "engine/armature/ArmatureAnimation.h"

namespace orv::app {

class MyArm;

class PartnerShowAct {
 public:
  static constexpr int MAX_PLAY_NUM = 4;
  static constexpr int kSets = 4;
  static constexpr float kBodySpeed = 0.35f, kEffectSpeed = 0.5f;
  static constexpr const char* kStand = "stand";

  // Starts the act on `body` (already in its standing loop); effects play on
  // `twin` when given. False, and nothing started, when no set has a body
  // movement. `done` runs once when the act ends by itself.
  bool start(MyArm& body, MyArm* twin, std::function<void()> done);
  // Drops a running act without its end (the figure does something else).
  void cancel();

  bool running() const { return running_; }
  int nextSet() const { return nextSet_; }
  // The set the last start used, 0 when none.
  int usedSet() const { return usedSet_; }

 private:
  struct Step {
    std::optional<std::string> body;  // none: wait for the standing loop
    std::optional<std::string> effect;
  };

  void playStep();
  void onMovement(engine::MovementEventType type, const std::string& movement);
  void finish();

  std::weak_ptr<MyArm> body_, twin_;
  std::vector<Step> steps_;
  std::size_t step_ = 0;
  std::string waitingFor_;
  std::function<void()> done_;
  int nextSet_ = 1;
  int usedSet_ = 0;
  bool running_ = false;
  LifeToken life_;
};

}  // namespace orv::app
