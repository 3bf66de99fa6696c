#include "app/battle/BattleRecording.h"

#include "base/Log.h"

namespace orv::app::battle {

BattleRecording::BattleRecording(BSBattle& battle, const BattleSetup& setup, StepSource& inner) :
    battle_(battle), steps_(inner, record_.steps, kMaxBattleFrames) {
  record_.setup = setup;
  // The record holds the hash of every frame.
  keptChain_ = battle_.keepsHashChain();
  battle_.keepHashChain(true);
  battle_.setInputObserver([this](const BattleInput& in) { onInput(in); });
}

BattleRecording::~BattleRecording() {
  battle_.setInputObserver(nullptr);
  battle_.keepHashChain(keptChain_);
}

void BattleRecording::onInput(const BattleInput& input) {
  // Requests after the end change nothing and would never be made again.
  // (A paused battle is not running, and its resume is recorded.)
  if (overflowed_ || battle_.exitResult()) return;
  if (record_.inputs.size() >= kMaxBattleInputs) return overflow("requests");
  record_.inputs.push_back(input);
}

void BattleRecording::afterFrame() {
  if (!overflowed_ && steps_.overflowed()) overflow("frames");
  if (overflowed_) return;
  while (record_.hashes.size() < battle_.frameIndex() && record_.hashes.size() < record_.steps.size())
    record_.hashes.push_back(battle_.hash());
}

const BattleReplayRecord* BattleRecording::record() {
  if (overflowed_) return nullptr;
  if (battle_.exitResult()) record_.result = *battle_.exitResult();
  return &record_;
}

void BattleRecording::overflow(const char* what) {
  overflowed_ = true;
  record_ = BattleReplayRecord{};
  logError("battle record: more %s than a record holds, this battle is no longer recorded", what);
}

}  // namespace orv::app::battle
