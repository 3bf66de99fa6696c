/*
 * Places, updates and removes ground effects in one list sorted by index. Each placement takes the
 * next index and appends, so the order holds without sorting and lookups can be binary searches.
 * An update pass finds its place again by index after each effect has run, and effects cleared
 * meanwhile are kept alive until the outermost pass ends.
 */
#include "app/battle/pos/BSceneBuff.h"

#include <algorithm>

#include "app/battle/BDefine.h"
#include "app/battle/BattleContext.h"
#include "app/battle/BattleHash.h"
#include "app/battle/pos/BFieldGeometry.h"
#include "app/battle/pos/BFmtCfg.h"
#include "base/Log.h"

namespace orv::app::battle {

void BSceneBuff::reset(SceneEffectFactory factory) {
  factory_ = factory;
  curIdx_ = 0;
  buffLst_.clear();
  retired_.clear();
  // A battle's ground effects rarely outnumber this; their coming and going
  // then allocates nothing.
  buffLst_.reserve(kGroundRoom);
  retired_.reserve(kGroundRoom);
}

PoolVector<std::unique_ptr<BSceneEffect>>::iterator BSceneBuff::after(int index) {
  return std::upper_bound(buffLst_.begin(), buffLst_.end(), index,
                          [](int i, const std::unique_ptr<BSceneEffect>& e) { return i < e->index; });
}

std::optional<BPos> BSceneBuff::speBuffPos(int kindId) {
  if (kindId == HStatus_buff_73) return kFieldCentre;
  return std::nullopt;
}

BSceneEffect* BSceneBuff::addStatus(BattleContext& battle, int kindId, std::optional<double> keepTime,
                                    std::optional<double> cd, std::optional<BPos> where, UnitHandle creator,
                                    const EffectParams& params) {
  // A fixed place overrides the caller's point, so kind 73 can be laid even when `where` is empty.
  if (auto fixed = speBuffPos(kindId)) where = fixed;
  if (kindId <= 0 || !where || !where->finite()) {
    logInfo("BSceneBuff addStatus failed");
    return nullptr;
  }
  const BPos pos = BFmtCfg::getValidPos(*where);
  std::unique_ptr<BSceneEffect> effect = factory_ ? factory_(kindId) : nullptr;
  if (!effect) return nullptr;
  effect->kindId = kindId;
  // Counted only once the factory has made an effect, so a refused placement uses up no index.
  effect->index = ++curIdx_;
  effect->pos = pos;
  effect->keepTime = keepTime.value_or(1);
  effect->cd = cd.value_or(MaxCD);
  effect->creator = creator;
  effect->params = params;
  effect->startTime = battle.clocks.time;
  BSceneEffect* placed = effect.get();
  buffLst_.push_back(std::move(effect));
  placed->onPlaced(battle);
  battle.notifier.changeSceneStatus(kindId, OPType_Add, placed->index, pos);
  return placed;
}

void BSceneBuff::clrStatus(BattleContext& battle, BSceneEffect* effect) {
  if (!effect) return;
  auto it = after(effect->index - 1);
  if (it == buffLst_.end() || it->get() != effect) return;
  effect->cleared = true;
  battle.notifier.changeSceneStatus(effect->kindId, OPType_Del, effect->index, effect->pos);
  // During a pass the effect's own onUpdate may still be running, so ownership moves to `retired_`
  // and the erase destroys only an empty pointer. Outside a pass the erase destroys the effect at
  // once.
  if (passDepth_ > 0) retired_.push_back(std::move(*it));
  buffLst_.erase(it);
}

void BSceneBuff::hashInto(BattleHash& h, double now) const {
  for (const auto& e : buffLst_) {
    h.add(e->kindId);
    h.add(e->index);
    h.add(e->pos.x);
    h.add(e->pos.y);
    // The time left: a keep time of 5 laid at 10 gives 3 when `now` is 12.
    h.add(e->keepTime - (now - e->startTime));
    e->hashInto(h);
  }
}

void BSceneBuff::onUpdate(BattleContext& battle) {
  // By index, up to the last index at the start of the pass; an effect may
  // clear itself (or another) while it updates.
  const int last = curIdx_;
  ++passDepth_;
  for (auto it = buffLst_.begin(); it != buffLst_.end() && (*it)->index <= last;) {
    const int idx = (*it)->index;
    (*it)->onUpdate(battle);
    // With 1, 2 and 3 live, if 1 clears itself and 2 and lays 4, this gives 3; then 4 exceeds
    // `last` and waits for the next pass.
    it = after(idx);
  }
  --passDepth_;
  if (passDepth_ == 0) retired_.clear();
}

}  // namespace orv::app::battle
