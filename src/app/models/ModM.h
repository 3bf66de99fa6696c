#pragma once
// The models' life: the enter-game record handed out section by section in
// one fixed order, the re-read of two sections after a reconnect, the day
// change, and the clear at the return to the login screen.
//
// Every section is checked before it is handed over: a section of the wrong
// type (or a required one that is missing) is one log line naming it, its
// model keeps what it had, and the fan-out goes on.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "base/ServiceRef.h"

namespace orv::app {

class ModelLifecycle {
 public:
  // Hero blocks in one HeroLst beyond this are refused with the section.
  static constexpr size_t kMaxHeroBlocks = 5000;

  // The enter-game acknowledgement.
  void init(const nlohmann::json& record);
  // The re-entry acknowledgement after a reconnect: the demon invasion and
  // the online bag only.
  void reEnterGsinit(const nlohmann::json& record);
  // Empties every model of the player (more than the models the first
  // design cleared: nothing of one account may show to the next), then drops
  // every timer and every bus listener.
  void clear();
  // The server day changed: the daily counts of the models, then PASS_TODAY_EVENT.
  void passToday();

  // The steps the last init and the last day change ran, in order (for the
  // log and the tests).
  const std::vector<std::string>& lastInitSteps() const { return steps_; }
  const std::vector<std::string>& lastPassTodaySteps() const { return daySteps_; }

 private:
  std::vector<std::string> steps_;
  std::vector<std::string> daySteps_;
};

inline ServiceRef<ModelLifecycle> ModM{"ModM"};

}  // namespace orv::app
