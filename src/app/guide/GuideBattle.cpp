// Battle guides: a campaign stage's script of event groups, and the two
// blocks that keep the player's touches off the battle.
#include "app/BattleM.h"
#include "app/common/GlobalDefine.h"
#include "app/guide/GuideConstants.h"
#include "app/guide/GuideM.h"
#include "app/props/guideprop.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

using engine::ui::TouchEventType;

constexpr double kBlockLinger = 1.0;  // a closed block goes this much later

// Groups for these events are filed by event and looked up in battleOver(), not tied to a unit or
// a time.
bool endsBattle(int event) {
  return event == BattleGuideEvent_BattleOver || event == BattleGuideEvent_BattleWin ||
         event == BattleGuideEvent_BattleLoss || event == BattleGuideEvent_BSettleMent;
}

// Events whose moment comes during the fight: the player waits for them
// behind the battle-start block.
bool duringFight(int event) {
  return event == BattleGuideEvent_EnemyInFmt || event == BattleGuideEvent_EnemyPreSkill ||
         event == BattleGuideEvent_ReachTime || event == BattleGuideEvent_ReachPos;
}

}  // namespace

bool Guide::battleGuide() const { return cur_ && cur_->isBattle(); }

// The installed hook takes precedence over the live battle session; with neither, the call does
// nothing. resumeBattle() follows the same order, so a pause and its resume reach the same target
// as long as the hooks don't change between them.
void Guide::pauseBattle() {
  if (hooks_.pauseBattle) hooks_.pauseBattle();
  else if (BattleM) BattleM->session().pauseBattle();
}

void Guide::resumeBattle() {
  if (hooks_.resumeBattle) hooks_.resumeBattle();
  else if (BattleM) BattleM->session().resumeBattle();
}

void Guide::setMainCityAlign(const std::string& side) {
  if (hooks_.setMainCityAlign) hooks_.setMainCityAlign(side);
}

const std::vector<props::GuideEventGroup>& Guide::battleGroups() const {
  // Static so that the returned reference stays valid when no battle guide is set; callers can
  // then loop without a null check.
  static const std::vector<props::GuideEventGroup> none;
  return curInsBGuideProp_ ? curInsBGuideProp_->eventGroups(english()) : none;
}

// ---- at entry and at battle start ----------------------------------------------

void Guide::initBattleGuide() {
  // Stores pointers into the guide table, so the rows must stay in place while the map is used. If
  // two undone rows name the same stage, the later one wins.
  for (const props::GuideRow& row : guideTable().rows())
    if (row.isBattle() && !haveDoGuide(row.ID)) instaceGuideLst_[row.InsID.id][row.InsID.sid] = &row;
}

void Guide::resetBattleState() {
  curInsHeroEventGuideLst_.clear();
  reachBTimeGuideEventLst_.clear();
  battleOverEventProp_.clear();
  curInsBGuideProp_ = nullptr;
}

// More than a query: it closes a running guide, clears the last battle's state and prepares the
// new one. The empty result for skipped guides comes before all of that and leaves the state
// untouched, while false means the state was reset and the stage has no guide to play.
std::optional<bool> Guide::haveBattleGuide(int stageID, int subStageID) {
  if (skipped()) return std::nullopt;
  if (cur_) guideClose();
  resetBattleState();
  BattleGuide_ToCity = 0;
  const props::GuideRow* row = nullptr;
  if (auto stage = instaceGuideLst_.find(stageID); stage != instaceGuideLst_.end())
    if (auto sub = stage->second.find(subStageID); sub != stage->second.end()) row = sub->second;
  // The map was filled earlier, so a guide finished since then is still in it and must be checked
  // again.
  if (!row || haveDoGuide(row->ID)) return false;

  BattleGuide_InitMyMP = row->InitMyMP;
  BattleGuide_InitEnemyMP = row->InitEnemyMP;
  BattleGuide_InitBossMP = row->InitBossMP;
  curInsBGuideProp_ = row;
  const auto& groups = battleGroups();
  bool blocksStart = false;
  for (size_t i = 0; i < groups.size(); ++i) {
    const props::GuideEventGroup& g = groups[i];
    // The group's position serves as its id from here on: onHeroInit() hands it out and
    // onBattleGuideEvent() takes it back.
    const int index = static_cast<int>(i);
    // Each group goes to exactly one of three stores. For ReachTime the first parameter is the
    // battle time and serves as the key, so two groups with the same time leave only the later;
    // for the unit events it is the unit's number.
    if (endsBattle(g.BEvent)) battleOverEventProp_[g.BEvent] = index;  // a later group replaces
    else if (g.BEvent == BattleGuideEvent_ReachTime) reachBTimeGuideEventLst_[g.BEventParams.p1] = index;
    else curInsHeroEventGuideLst_.push_back(index);
    blocksStart = blocksStart || duringFight(g.BEvent);
  }
  cur_ = row;
  outFlag_ = false;
  BattleGuide_ToCity = row->ToCity;
  // A guide with only end-of-battle groups leaves the start unblocked; a single group due during
  // the fight is enough to put the block up.
  if (blocksStart) {
    dropBlockNow(battleStartBlock_);
    battleStartBlock_ = makeBlock();
  }
  return true;
}

// Reads the table rather than the stage map, which leaves out guides already done when it was
// filled. The first row for the stage decides, and a stage without one counts as not done.
bool Guide::battleGuideDone(int stageID, int subStageID) const {
  for (const props::GuideRow& row : guideTable().rows())
    if (row.isBattle() && row.InsID == props::GuideInsKey{stageID, subStageID}) return haveDoGuide(row.ID);
  return false;
}

// Matches the unit's number against each group's first parameter. Own units can only get a
// position group and enemies only the formation and skill groups, so own unit 2 and enemy 2 don't
// mix. When several groups match the same event, the last one wins.
Guide::UnitGroups Guide::onHeroInit(const GuideUnitRef& unit) const {
  UnitGroups out;
  if (!unit.number) return out;
  const auto& groups = battleGroups();
  for (int index : curInsHeroEventGuideLst_) {
    const props::GuideEventGroup& g = groups[static_cast<size_t>(index)];
    if (g.BEventParams.p1 != *unit.number) continue;
    if (unit.own && g.BEvent == BattleGuideEvent_ReachPos) {
      out.reachPos = index;
      out.reachX = g.BEventParams.p2;
      out.reachY = g.BEventParams.p3;
    } else if (!unit.own && g.BEvent == BattleGuideEvent_EnemyInFmt) {
      out.enemyInFmt = index;
    } else if (!unit.own && g.BEvent == BattleGuideEvent_EnemyPreSkill) {
      out.enemyPreSkill = index;
    }
  }
  return out;
}

// ---- groups --------------------------------------------------------------------

bool Guide::onBattleGuideEvent(int group, std::function<void()> closeCB) {
  const props::GuideRow* row = curInsBGuideProp_;
  if (!row) return false;
  const auto& groups = battleGroups();
  // The index comes from outside through the battle hooks, so it is checked before it is used on
  // the list.
  if (group < 0 || static_cast<size_t>(group) >= groups.size()) return false;
  if (cur_) guideClose();
  closeBattleOpLayer();
  closeBattleStartOPLayer();
  const props::GuideEventGroup& g = groups[static_cast<size_t>(group)];
  // By now the previous guide and both blocks are closed, so a group without steps still frees the
  // player's touches, though it returns false and closeCB is not kept.
  if (g.steps.empty()) return false;
  cur_ = row;
  outFlag_ = false;
  // Step numbering restarts at 1 for each group, and curList_ points into the row's own groups
  // instead of holding a copy.
  curSID_ = 1;
  curList_ = &g.steps;
  battleCloseCB_ = std::move(closeCB);
  return showStep();
}

void Guide::onBattleTimeRun(double battleTime) {
  if (reachBTimeGuideEventLst_.empty()) return;
  auto first = reachBTimeGuideEventLst_.begin();
  // Only the earliest entry needs testing. With groups at 5 and 8 and a battle time of 9, this
  // call starts the one at 5 and the next call the one at 8.
  if (first->first > battleTime) return;
  const int group = first->second;
  // Removed before the group is started, so the same group can't fire again on a later frame.
  reachBTimeGuideEventLst_.erase(first);  // one group a frame, earliest first
  onBattleGuideEvent(group);
}

bool Guide::battleOver(int event, std::function<void()> closeCB) {
  const props::GuideRow* row = curInsBGuideProp_;
  if (!row) return false;
  // A row whose over event is BattleOver is recorded at whichever end event arrives; otherwise
  // only the exact event counts, so a guide set to BattleWin is not recorded on a loss.
  if (row->GuideOverEvent == event || row->GuideOverEvent == BattleGuideEvent_BattleOver) {
    cur_ = row;
    recdGuide();
  }
  closeBattleOpLayer();
  closeBattleStartOPLayer();
  auto found = battleOverEventProp_.find(event);
  // Without a group for this event closeCB is dropped uncalled, and the false result leaves
  // finishing the battle to the caller.
  if (found == battleOverEventProp_.end()) return false;
  return onBattleGuideEvent(found->second, std::move(closeCB));
}

void Guide::battleScreenClosed() {
  // The battle ended without its end hook (a time-out, leaving through the
  // pause): nothing of it may keep swallowing touches afterwards.
  battleCloseCB_ = nullptr;
  // The callback is cleared first so that closing the guide can't run it for a battle that is
  // already gone.
  if (battleGuide()) guideClose();
  dropBlockNow(battleBlock_);
  dropBlockNow(battleStartBlock_);
}

// ---- the blocks ----------------------------------------------------------------

std::shared_ptr<engine::Node> Guide::makeBlock() {
  auto* director = engine::Director::current();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  // Callers must accept a null block; without a running scene the battle goes on unblocked.
  if (!scene) return nullptr;
  auto block = engine::ui::Layout::create();
  block->setContentSize(director->getVisibleSize());
  block->setTouchEnabled(true);
  block->setSwallowTouches(true);
  // One step below MAXPRIORITY, so the block lies under whatever is added at that level or above.
  scene->addChild(block, MAXPRIORITY - 1);
  return block;
}

void Guide::showBattleBlock(const props::GuideStep&) {
  dropBlockNow(battleBlock_);
  auto block = makeBlock();
  if (!block) return;
  battleBlock_ = block;
  auto* layout = static_cast<engine::ui::Layout*>(block.get());
  // The block owns this listener, so a strong pointer captured in it would form a cycle and keep
  // the block alive after its removal.
  std::weak_ptr<engine::Node> weak = block;
  layout->addTouchEventListener(engine::ui::Widget::TouchEventListener(guarded(token_, [this, weak](engine::ui::Widget&, TouchEventType phase) {
    auto self = std::static_pointer_cast<engine::ui::Layout>(weak.lock());
    if (!self || !lastStep_) return;
    // Touches are kept off only when the step sets NotOP to 1 and no guide view is showing; a
    // visible view has to receive them itself.
    const bool keepOff = lastStep_->NotOP == 1 && !(view_ && view_->showing());
    if (phase == TouchEventType::Began) {
      // Decided anew at the start of every touch, because the step or the view may have changed
      // since the last one.
      self->setSwallowTouches(keepOff);
      return;
    }
    if (keepOff && (phase == TouchEventType::Ended || phase == TouchEventType::Canceled)) {
      // The prompt comes on the next frame, after the touch is through.
      self->runAction(engine::CallFunc::create(guarded(token_, [this] {
        if (hooks_.battleTouchPrompt) hooks_.battleTouchPrompt();
      })));
    }
  })));
}

void Guide::setBattleBlockSwallows(bool swallows) {
  if (battleBlock_) static_cast<engine::ui::Layout*>(battleBlock_.get())->setSwallowTouches(swallows);
}

// Hides the block and stops its touches at once but leaves it in the scene for kBlockLinger
// seconds, so a block closed from its own touch handler isn't destroyed while that handler runs.
// Clearing the handle lets a new block be made meanwhile.
void Guide::dropBlock(std::shared_ptr<engine::Node>& block) {
  if (!block) return;
  auto* layout = static_cast<engine::ui::Layout*>(block.get());
  layout->setVisible(false);
  layout->setTouchEnabled(false);
  block->runAction(engine::Sequence::create(engine::DelayTime::create(kBlockLinger), engine::RemoveSelf::create()));
  block.reset();
}

// Removes the block immediately, for replacing it or leaving the battle, where no old block may
// linger. An empty handle is fine, so callers needn't check.
void Guide::dropBlockNow(std::shared_ptr<engine::Node>& block) {
  if (!block) return;
  block->removeFromParent();
  block.reset();
}

void Guide::closeBattleOpLayer() { dropBlock(battleBlock_); }

void Guide::closeBattleStartOPLayer() { dropBlock(battleStartBlock_); }

void Guide::removeBlocksNow() {
  dropBlockNow(battleBlock_);
  dropBlockNow(battleStartBlock_);
}

}  // namespace orv::app
