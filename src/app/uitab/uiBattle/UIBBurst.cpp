/*
 * Turns a drop list into single boxes, sizes each burst from the ratio of boxes to monsters, and
 * hands the boxes out front to back as deaths are reported. init works out the battle kind and
 * monster count and passes them to setUp, which does the arithmetic without touching a node;
 * onMonsterDie relies on that state. playBox only draws one box and takes nothing from the list.
 * It shares the random generator with onMonsterDie, so the same seed repeats the same picture only
 * if the calls come in the same order.
 */
#include "app/uitab/uiBattle/UIBBurst.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/battle/pos/BFmtCfg.h"
#include "app/props/instanceprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBSingleArm.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

namespace {
// The share of the monsters that burst, above which every burst gives more.
constexpr double kBurstShare = 0.33;
// A drop list longer than this is no instance's: refused whole.
constexpr std::size_t kMaxBurstBoxes = 10000;
// Largest Num one entry may carry; ten such entries fill a list exactly to kMaxBurstBoxes.
constexpr int kMaxBurstEntryNum = 1000;

// Null in gives null out, so lookups can be chained without a check between them.
engine::Node* burstChild(engine::Node* parent, const char* name) {
  return parent ? parent->seekByName(name) : nullptr;
}
}  // namespace

// Takes the list itself or its JSON text. [{ID 7, Num 2}, {ID 9, Num 1}] becomes 7, 7, 9, each
// with Num 1. A bad entry costs only itself, while too large a total empties the whole result.
std::vector<BurstBox> UIBBurst::decodeDrops(const nlohmann::json& encItemData) {
  nlohmann::json list = encItemData;
  if (encItemData.is_string()) {
    // The false turns exceptions off: malformed text comes back as a discarded value, tested next.
    list = nlohmann::json::parse(encItemData.get<std::string>(), nullptr, false);
    if (list.is_discarded()) {
      logError("UIBBurst: the drop list does not decode; no boxes");
      return {};
    }
  }
  std::vector<BurstBox> out;
  if (!list.is_array()) {
    if (!list.is_null()) logError("UIBBurst: the drop list is not a list; no boxes");
    return out;
  }
  for (const auto& e : list) {
    const auto id = e.is_object() ? e.find("ID") : e.end();
    const auto num = e.is_object() ? e.find("Num") : e.end();
    if (!e.is_object() || id == e.end() || !id->is_number_integer() || num == e.end() || !num->is_number_integer()) {
      logError("UIBBurst: a drop entry without a whole ID and Num is skipped");
      continue;
    }
    const int64_t n = num->get<int64_t>();
    // Checked before the casts below, where a negative count would wrap to a huge unsigned one.
    if (n <= 0 || n > kMaxBurstEntryNum) {
      logError("UIBBurst: a drop entry of %lld boxes is skipped", static_cast<long long>(n));
      continue;
    }
    if (out.size() + static_cast<std::size_t>(n) > kMaxBurstBoxes) {
      logError("UIBBurst: the drop list holds more than %zu boxes; no boxes", kMaxBurstBoxes);
      return {};
    }
    out.insert(out.end(), static_cast<std::size_t>(n), BurstBox{static_cast<int>(id->get<int64_t>()), 1});
  }
  return out;
}

void UIBBurst::init(const std::shared_ptr<UIBPlayer>& side, const std::shared_ptr<engine::Node>& moveLayer,
                    const std::shared_ptr<UIBArmM>& armM, std::optional<battle::InsKey> ins,
                    const nlohmann::json& encItemData, uint32_t seed) {
  side_ = side;
  moveLayer_ = moveLayer;
  armM_ = armM;
  const int pvpType = BattleM ? BattleM->pvpType : 0;
  const bool unlimited = BattleM && BattleM->unlimitMonster();
  int monsters = 0;
  // Without an instance, its row or its monster setup the count stays 0, and the first death then
  // takes the whole list.
  if (ins) {
    const props::InstanceRow* row = props::instanceprop().getProp(ins->ID, ins->SID);
    if (row && row->MonsterCfg) monsters = static_cast<int>(row->MonsterCfg->fmt.size() + row->MonsterCfg->timing.size());
  }
  std::vector<BurstBox> boxes;
  if (pvpType == 0 && !unlimited) {
    // Null, empty text and an empty list are ordinary here and only noted; decodeDrops would
    // report empty text as an error.
    if (encItemData.is_null() || (encItemData.is_string() && encItemData.get<std::string>().empty()) ||
        (encItemData.is_array() && encItemData.empty()))
      logInfo("UIBBurst: no drop list; no boxes");
    else
      boxes = decodeDrops(encItemData);
  }
  setUp(pvpType, unlimited, monsters, std::move(boxes), seed);
  // The boxes fly onto the box counter, in the field's space.
  if (!active_ || !side || !moveLayer) return;
  if (engine::Node* label = burstChild(burstChild(side->rootWidget(), "Image_BoxBG"), "BitmapLabel_BoxNum")) {
    // The label and the field sit in different branches of the node tree, so the point goes
    // through world space. When it can't be found, playBox uses the landing point instead.
    const engine::Vec2 world = label->convertToWorldSpace({0, 0});
    const engine::Vec2 local = moveLayer->convertToNodeSpace(world);
    boxButtonPos_ = engine::Vec2{local.x + 2, local.y + 5};
  }
}

// Two boxes are left out of the ratio r. 12 boxes on 10 monsters: r = 1, above 0.33, so a burst
// gives floor(1 / 0.33) = 3 at 33 percent and a boss 3 + 5 = 8. 7 boxes on 20 monsters: r = 0.25,
// so a burst gives 1 at 25 percent and a boss 1 + 2 = 3. With two boxes or fewer numPerBurst_
// stays 0: ordinary bursts are empty, and the boxes come from a boss or the last death.
void UIBBurst::setUp(int pvpType, bool unlimited, int monsterNum, std::vector<BurstBox> boxes, uint32_t seed) {
  rng_.seed(seed);
  pvpType_ = pvpType;
  active_ = pvpType == 0 && !unlimited;
  encItemIDLst_ = active_ ? std::move(boxes) : std::vector<BurstBox>{};
  monsterNum_ = std::max(0, monsterNum);
  nextBox_ = 0;
  dieNum_ = 0;
  haveBurstNum_ = 0;
  numPerBurst_ = 0;
  normalRate_ = kNormalRate;
  bossBoxBaseNum_ = kBossBoxBaseNum;
  const int total = static_cast<int>(encItemIDLst_.size());
  if (monsterNum_ > 0 && total > 2) {
    const double r = static_cast<double>(total - 2) / monsterNum_;
    if (r > kBurstShare) {
      numPerBurst_ = static_cast<int>(std::floor(r / kBurstShare));
      normalRate_ = kNormalRate;
      bossBoxBaseNum_ = 5;
    } else {
      normalRate_ = static_cast<int>(std::floor(r * 100));
      numPerBurst_ = 1;
    }
  }
}

std::vector<BurstBox> UIBBurst::onMonsterDie(bool boss) {
  if (pvpType_ > 0) return {};
  // Counted even when no box is left or none drops, since the last monster is recognised by this
  // number.
  ++dieNum_;
  if (boxesLeft() == 0) return {};
  std::size_t take = 0;
  if (boss) {
    // A boss draws no random number, so it leaves the sequence where it was.
    take = static_cast<std::size_t>(numPerBurst_ + bossBoxBaseNum_);
  } else if (rng_.below(100) < normalRate_) {
    take = static_cast<std::size_t>(numPerBurst_);
  }
  // Replaces whatever was rolled, so no box stays behind; the min below keeps the other cases
  // within the list.
  if (dieNum_ >= monsterNum_) take = boxesLeft();
  take = std::min(take, boxesLeft());
  const auto first = encItemIDLst_.begin() + static_cast<std::ptrdiff_t>(nextBox_);
  std::vector<BurstBox> out(first, first + static_cast<std::ptrdiff_t>(take));
  nextBox_ += take;
  haveBurstNum_ += static_cast<int>(take);
  return out;
}

void UIBBurst::playBox(const battle::BPos& pos) {
  if (pvpType_ > 0) return;
  auto layer = moveLayer_.lock();
  auto armM = armM_.lock();
  if (!layer || !armM) return;
  auto arm = armM->createArm(bdef::kBuiFolder, kBoxAnim);
  arm->setName(kBoxAnim);
  arm->setPosition(static_cast<float>(pos.x), static_cast<float>(pos.y));
  layer->addChild(arm, bdef::ZORDER_oe);
  arm->setSpeedDefault();  // 24 frames a second on the 48 of the battle
  arm->playNext(std::string(kBoxAnim) + "_1", 0, std::string(kBoxAnim) + "_2", UIBSingleArm::kMaxLoopNum);
  // The landing point: 100 to 200 to one side, 50 to 100 up or down.
  int d = rng_.below(2) == 0 ? 1 : -1;
  const double dx = static_cast<double>(100 + rng_.below(101)) * d;
  // True for 49 of 100 rolls. It flips the sign already used for dx, so the box then lands right
  // and down or left and up; otherwise both offsets share a sign.
  if (1 + rng_.below(100) < 50) d = -d;
  const double dy = static_cast<double>(50 + rng_.below(51)) * d;
  const battle::BPos land = battle::BFmtCfg::getValidPos({pos.x + dx, pos.y + dy});
  const engine::Vec2 target = boxButtonPos_.value_or(engine::Vec2{static_cast<float>(land.x), static_cast<float>(land.y)});
  // Weak handles: an action running on the animation and holding it strongly would keep it alive.
  std::weak_ptr<UIBSingleArm> weakArm = arm;
  std::weak_ptr<UIBPlayer> side = side_;
  // The box reaches the counter after 0.5 + 1.0 + 1.0 + 0.2 = 2.7 seconds. The fade-in is needed
  // because the flight faded the box out and its closing movement must be visible.
  arm->runAction(engine::Sequence::create(
      engine::JumpTo::create(0.5, {static_cast<float>(land.x), static_cast<float>(land.y)}, 100, 1),
      engine::DelayTime::create(1.0),
      engine::Spawn::create(engine::MoveTo::create(1.0, target), engine::FadeOut::create(0.8)),
      engine::FadeIn::create(0.2), engine::CallFunc::create([weakArm, side] {
        auto a = weakArm.lock();
        if (!a) return;
        const bool played = a->play(std::string(kBoxAnim) + "_3", 0, true);
        if (!played) a->removeSelfArm();
        // Counts on arrival, also when the closing movement didn't start; haveBurstNum_ already
        // counted the box at the death.
        if (auto s = side.lock()) s->changeBoxNum(s->boxNum() + 1);
      })));
}

}  // namespace orv::app
