#pragma once
// A replay record of one battle as the client runs it: the set-up it entered
// with, each frame's step, every request at the point it arrived (handlers'
// requests inside notifications and answers included), the hash after each
// frame and the result. The headless program's --replay plays it back.
//
// A battle that outgrows what a record file may hold stops being recorded
// (with a log line); what was kept is then no record and is not handed out.
#include "app/battle/BSBattle.h"
#include "app/battle/BattleFiles.h"
#include "app/battle/StepSource.h"

namespace orv::app::battle {

class BattleRecording {
 public:
  // Starts the record of a battle about to enter with `setup`: the battle is
  // to be entered with steps(), which passes `inner`'s steps on.
  BattleRecording(BSBattle& battle, const BattleSetup& setup, StepSource& inner);
  ~BattleRecording();
  BattleRecording(const BattleRecording&) = delete;
  BattleRecording& operator=(const BattleRecording&) = delete;

  StepSource& steps() { return steps_; }
  // After each call of the battle's frame: the hash of a frame that ran.
  void afterFrame();
  // The record so far, with the result once the battle has ended; none when
  // it outgrew the bounds.
  const BattleReplayRecord* record();

 private:
  void onInput(const BattleInput& input);
  void overflow(const char* what);

  BSBattle& battle_;
  BattleReplayRecord record_;
  RecordingStepSource steps_;  // the battle asks it for one step a frame
  bool overflowed_ = false;
  bool keptChain_ = false;  // the session's choice before this record
};

}  // namespace orv::app::battle
