#include "app/battle/BattleRunner.h"

#include <algorithm>
#include <numeric>

#include "base/Log.h"

namespace orv::app::battle {
namespace {

// The requests still to make, in the order of their points.
class InputQueue {
 public:
  InputQueue(BSBattle& battle, const std::vector<BattleInput>& inputs) : battle_(battle), inputs_(inputs) {
    order_.resize(inputs.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // A record is in this order already; a fixture's inputs are put in it.
    std::stable_sort(order_.begin(), order_.end(), [&inputs](std::size_t a, std::size_t b) {
      if (inputs[a].frame != inputs[b].frame) return inputs[a].frame < inputs[b].frame;
      if (inputs[a].inFrame != inputs[b].inFrame) return !inputs[a].inFrame;
      return inputs[a].after < inputs[b].after;
    });
  }

  // Makes the requests whose point has come: the battle's own point now
  // (frame, inside it or not, requests being dealt) with at least their
  // count of notifications delivered. Each is taken off the queue before it
  // is made: its answer may bring the next point at once, and once it
  // returns the point is read afresh.
  void applyDue() {
    while (at_ < order_.size()) {
      const BattleInput& in = inputs_[order_[at_]];
      if (in.frame != battle_.frameIndex() || in.inFrame != battle_.inFrame() ||
          in.depth != battle_.requestDepth() || in.after > battle_.context().notifier.delivered())
        return;
      ++at_;
      MsgData body = in.body;
      battle_.dealReq(in.msgId, body);
    }
  }
  // Requests whose point lies before this one (a frame, inside it or in the
  // gap before it) can no longer be made.
  void skipBefore(uint64_t frame, bool inFrame) {
    while (at_ < order_.size()) {
      const BattleInput& in = inputs_[order_[at_]];
      if (in.frame > frame || (in.frame == frame && (in.inFrame || !inFrame))) return;
      unapplied_.push_back(order_[at_++]);
    }
  }
  std::vector<std::size_t> finish() {
    while (at_ < order_.size()) unapplied_.push_back(order_[at_++]);
    std::sort(unapplied_.begin(), unapplied_.end());
    return unapplied_;
  }

 private:
  BSBattle& battle_;
  const std::vector<BattleInput>& inputs_;
  std::vector<std::size_t> order_;
  std::size_t at_ = 0;
  std::vector<std::size_t> unapplied_;
};

// Passes each notification on, then makes the requests due right after it.
class InjectingSink final : public BattleSink {
 public:
  InjectingSink(BattleSink* next, InputQueue& queue) : next_(next), queue_(queue) {}
  void deliver(const BNotice& notice) override {
    if (next_) next_->deliver(notice);
    queue_.applyDue();
  }

 private:
  BattleSink* next_;
  InputQueue& queue_;
};

}  // namespace

BattleRunResult BattleRunner::drive(const BattleSetup& setup, StepSource& steps, const std::vector<BattleInput>& inputs,
                                    uint64_t frameLimit, std::optional<double> secondLimit, BattleReplayRecord* record,
                                    const std::vector<uint64_t>* expected, std::optional<uint64_t>* mismatch) {
  BattleRunResult out;
  BNotifier& notifier = battle_.context().notifier;
  BattleSink* previous = notifier.sink();
  InputQueue queue(battle_, inputs);
  InjectingSink sink(previous, queue);
  notifier.setSink(&sink);
  if (record) {
    record->setup = setup;
    record->steps.clear();
    record->inputs.clear();
    record->hashes.clear();
    record->steps.reserve(static_cast<std::size_t>(std::min<uint64_t>(frameLimit, kMaxBattleFrames)));
    battle_.setInputObserver([record](const BattleInput& in) { record->inputs.push_back(in); });
  }
  std::vector<double> unrecorded;
  RecordingStepSource recording(steps, record ? record->steps : unrecorded);
  StepSource& source = record ? static_cast<StepSource&>(recording) : steps;
  out.chain.reserve(static_cast<std::size_t>(std::min<uint64_t>(frameLimit, kMaxBattleFrames)));
  // A run hands out its chain, and a replay checks it.
  const bool keptChain = battle_.keepsHashChain();
  battle_.keepHashChain(true);

  out.entered = battle_.enterBattle(setup, source);
  uint64_t frame = 0;
  while (battle_.running()) {
    queue.skipBefore(frame, false);
    queue.applyDue();
    if (!battle_.running() || frame >= frameLimit) break;
    queue.skipBefore(frame, true);
    battle_.logicRunByCli();
    out.chain.push_back(battle_.hash());
    if (expected && mismatch && (frame >= expected->size() || (*expected)[frame] != battle_.hash())) {
      *mismatch = frame;
      break;
    }
    ++frame;
    if (secondLimit && battle_.getBTime() >= *secondLimit) break;
  }
  // The limit ends the battle as the battle screen's clock does.
  if (battle_.running()) battle_.exitBattle(BLOSE_TIMEOUT, 0, BWIN, 0);

  notifier.setSink(previous);
  battle_.setInputObserver(nullptr);
  out.unappliedInputs = queue.finish();
  out.frames = battle_.frameIndex();
  out.btime = battle_.getBTime();
  out.hash = battle_.hash();
  battle_.keepHashChain(keptChain);
  if (battle_.exitResult()) out.exit = *battle_.exitResult();
  if (record) {
    record->hashes = out.chain;
    record->result = out.exit;
  }
  return out;
}

BattleRunResult BattleRunner::run(const BattleFixture& fixture, StepSource& steps, BattleReplayRecord* record) {
  const uint64_t frames = fixture.limit.frames.value_or(kMaxBattleFrames);
  BattleRunResult r = drive(fixture.setup, steps, fixture.inputs, frames, fixture.limit.seconds, record, nullptr, nullptr);
  for (std::size_t i : r.unappliedInputs) {
    const BattleInput& in = fixture.inputs[i];
    logError("battle input %zu (frame %llu, after %u) came too late and was not made", i,
             static_cast<unsigned long long>(in.frame), in.after);
  }
  return r;
}

BattleReplayResult BattleRunner::replay(const BattleReplayRecord& record) {
  BattleReplayResult out;
  RecordedStepSource steps(record.steps);
  out.run = drive(record.setup, steps, record.inputs, record.steps.size(), std::nullopt, nullptr, &record.hashes,
                  &out.firstMismatch);
  if (out.firstMismatch) {
    out.problem = "the hash of frame " + std::to_string(*out.firstMismatch) + " differs from the record's";
  } else if (out.run.frames != record.hashes.size()) {
    out.firstMismatch = out.run.frames;
    out.problem = "the battle ended after " + std::to_string(out.run.frames) + " frames, the record has " +
                  std::to_string(record.hashes.size());
  } else if (!out.run.unappliedInputs.empty()) {
    out.firstMismatch = record.inputs[out.run.unappliedInputs.front()].frame;
    out.problem = "request " + std::to_string(out.run.unappliedInputs.front()) + " of the record was never made";
  } else if (out.run.exit.ret != record.result.ret || out.run.exit.star != record.result.star) {
    out.firstMismatch = out.run.frames;
    out.problem = "the result differs from the record's";
  }
  return out;
}

}  // namespace orv::app::battle
