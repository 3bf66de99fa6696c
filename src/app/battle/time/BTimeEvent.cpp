#include "app/battle/time/BTimeEvent.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace orv::app::battle {

void BattleTimerQueue::reserve(std::size_t entries) {
  entries_.reserve(entries);
  dues_.reserve(entries);
  snapshot_.reserve(entries);
}

void BattleTimerQueue::clrEvent() {
  entries_.clear();
  dues_.clear();
  eventID_ = 0;
  refNum_ = 0;
  live_ = 0;
  removed_ = 0;
  nextDue_ = kNever;
  ++generation_;
}

int64_t BattleTimerQueue::add(double delay, bool once, TimerCallback callBack, uint32_t owner,
                              const TimerParams& params) {
  // A delay that is not a number of 0 or more would never come due.
  if (!(delay >= 0) || !std::isfinite(delay)) delay = 0;
  Entry e;
  e.id = ++eventID_;
  e.once = once;
  e.startTime = clock_;
  e.delayTime = delay;
  e.callBack = callBack;
  e.owner = owner;
  e.params = params;
  entries_.push_back(e);
  dues_.push_back(e.startTime + e.delayTime);
  nextDue_ = std::min(nextDue_, dues_.back());
  ++live_;
  if (holdsPause_) ++refNum_;
  return e.id;
}

int64_t BattleTimerQueue::addOnceEvent(double delay, TimerCallback callBack, uint32_t owner, TimerParams params) {
  return add(delay, true, callBack, owner, params);
}

int64_t BattleTimerQueue::addForeverEvent(double delay, TimerCallback callBack, uint32_t owner, TimerParams params) {
  return add(delay, false, callBack, owner, params);
}

BattleTimerQueue::Entry* BattleTimerQueue::find(int64_t id) {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const Entry& e, int64_t key) { return e.id < key; });
  if (it == entries_.end() || it->id != id || it->removed) return nullptr;
  return &*it;
}

const BattleTimerQueue::Entry* BattleTimerQueue::find(int64_t id) const {
  return const_cast<BattleTimerQueue*>(this)->find(id);
}

void BattleTimerQueue::remove(Entry& e) {
  e.removed = true;
  dues_[static_cast<std::size_t>(&e - entries_.data())] = kNever;
  --live_;
  ++removed_;
  if (running_ == 0 && removed_ > live_ + 16) compact();
}

void BattleTimerQueue::compact() {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed) continue;
    if (kept != i) {
      entries_[kept] = entries_[i];
      dues_[kept] = dues_[i];
    }
    ++kept;
  }
  entries_.resize(kept);
  dues_.resize(kept);
  removed_ = 0;
}

void BattleTimerQueue::delEvent(int64_t id) {
  if (id == 0) return;
  Entry* e = find(id);
  if (!e) return;
  remove(*e);
  // The pre-skill count drops on every removal, even of an entry already
  // counted as due: the pause may then end before another held entry fires.
  if (holdsPause_) refNum_ = std::max(0, refNum_ - 1);
}

bool BattleTimerQueue::resetEventTime(int64_t id, double newDelay) {
  if (id == 0) return true;
  Entry* e = find(id);
  if (!e) return false;
  if (!std::isfinite(newDelay) || newDelay < 0) {
    logError("battle timer %lld: refused a new delay that is not a number of 0 or more", static_cast<long long>(id));
    return false;
  }
  const double now = clock_;
  if (e->delayTime > 0) {
    const double elapsed = now - e->startTime;
    e->startTime = now - elapsed / e->delayTime * newDelay;
  } else {
    // A delay of 0 is already due and has no fraction to keep: it stays due
    // and fires at the next pass.
    e->startTime = now - newDelay;
  }
  e->delayTime = newDelay;
  double& due = dues_[static_cast<std::size_t>(e - entries_.data())];
  due = e->startTime + e->delayTime;
  nextDue_ = std::min(nextDue_, due);
  return true;
}

void BattleTimerQueue::run(BattleContext& battle) {
  const double now = clock_;
  if (!(nextDue_ < now)) {
    if (running_ == 0 && removed_ > 0) compact();
    return;
  }
  ++running_;
  const uint64_t generation = generation_;
  // Only the places of the entries due at the start of the pass are copied:
  // an entry added during the pass waits for the next one, and a rescale
  // does not change this pass's due test. Nothing is swept out
  // during a pass, so an entry keeps its place.
  snapshot_.clear();
  // The earliest due time of what this pass leaves; additions and rescales
  // during it lower nextDue_ themselves.
  double later = kNever;
  nextDue_ = kNever;
  // A removed entry is due never: it is neither copied nor counted.
  for (std::size_t i = 0; i < dues_.size(); ++i) {
    const double due = dues_[i];
    if (due < now) snapshot_.push_back(Snap{i});
    else if (due < later) later = due;
  }
  const std::size_t count = snapshot_.size();
  for (std::size_t k = 0; k < count && generation == generation_; ++k) {
    const Snap s = snapshot_[k];
    Entry* e = &entries_[s.index];
    if (e->removed) continue;  // removed by an earlier callback of this pass
    if (holdsPause_) {
      if (!e->decrefFlag) {
        refNum_ = std::max(0, refNum_ - 1);
        e->decrefFlag = true;
      }
      // Nothing held fires while another entry still holds the battle.
      if (refNum_ != 0) {
        later = std::min(later, e->startTime + e->delayTime);
        continue;
      }
    }
    const TimerCallback callBack = e->callBack;
    const uint32_t owner = e->owner;
    const TimerParams params = e->params;
    if (callBack) callBack(battle, owner, params);
    if (generation != generation_) break;  // the callback cleared the queue
    Entry& after = entries_[s.index];  // the list may have grown meanwhile
    if (after.removed) continue;
    if (after.once) {
      remove(after);
    } else {
      after.startTime = now;
      dues_[s.index] = after.startTime + after.delayTime;
      later = std::min(later, dues_[s.index]);
    }
  }
  if (generation == generation_) nextDue_ = std::min(nextDue_, later);
  if (--running_ == 0 && removed_ > 0) compact();
}

}  // namespace orv::app::battle
