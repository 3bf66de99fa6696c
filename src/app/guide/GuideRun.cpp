// Choosing, running, recording and closing guides.
#include <algorithm>

#include "app/NetworkM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GlobalDefine.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/instance/InsM.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/props/guideprop.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"

namespace orv::app {
namespace {

constexpr int kFirstBattleGuideID = 10000;  // function guides lie below, battle guides above
// A screen that opens after a load: its class is tested again this much later.
constexpr const char* kLateScreenClass = "UIWorldBossController";
constexpr double kLateScreenDelay = 0.5;
// A feature's guides are offered on the main city during this many levels
// from its unlock level on.
constexpr int kOfferedLevels = 5;

// Has static lifetime because innerList returns a reference to it.
const std::vector<props::GuideStep> kNoSteps;

void sendRecord(int guideID) {
  // Without a network service nothing is sent, yet the callers still mark the guide done on the
  // client.
  if (!NetworkM) return;
  NetworkM->sendMsg(MsgID::msgid_P_RCD_GUIDE_REQ, MsgData{{"GuideID", guideID}, {"Flag", 1}}, false);
}

}  // namespace

bool Guide::skipped() const { return sessionGlobals().IsSkipGuideF; }

bool Guide::english() const { return config().isEnglish(); }

const props::GuideProp& Guide::guideTable() const { return guideTable_ ? *guideTable_ : props::guideprop(); }

const props::BuildOpenProp& Guide::buildOpenTable() const { return buildOpen_ ? *buildOpen_ : props::buildopenprop(); }

const std::vector<props::GuideStep>& Guide::outList(const props::GuideRow& row) const { return row.outList(english()); }

const std::vector<props::GuideStep>& Guide::innerList(const props::GuideRow& row) const {
  // A battle guide has no inner list here, so createInnerGuide on one ends in startList's empty
  // case, which closes the guide.
  return row.isBattle() ? kNoSteps : row.innerList(english());
}

const props::GuideStep* Guide::itemProp() const {
  // Steps count from 1 and 0 means idle. In a list of 3, step 3 is index 2, and step 4 gives no
  // step.
  if (!curList_ || curSID_ < 1 || static_cast<size_t>(curSID_) > curList_->size()) return nullptr;
  return &(*curList_)[static_cast<size_t>(curSID_ - 1)];
}

// ---- entering the game ---------------------------------------------------------

void Guide::initGuideID(const std::vector<int>& completed) {
  if (skipped()) recdGuideAll();  // the login screen's option: the server learns it too
  completed_ = std::set<int>(completed.begin(), completed.end());
  // The flag is only raised here; a record without the id leaves it as it was.
  if (completed_.count(SipAllGuideID)) sessionGlobals().IsSkipGuideF = true;

  openBuildOrderLst_.clear();
  for (const props::BuildOpenRow& row : buildOpenTable().rows()) openBuildOrderLst_.push_back(&row);
  // getCurGuideProp walks this list and takes the first function guide that fits, so the order is
  // the priority: lower unlock level first, then the lower EqualLvlIdx.
  std::stable_sort(openBuildOrderLst_.begin(), openBuildOrderLst_.end(),
                   [](const props::BuildOpenRow* a, const props::BuildOpenRow* b) {
                     if (a->OpenLevel != b->OpenLevel) return a->OpenLevel < b->OpenLevel;
                     return a->EqualLvlIdx < b->EqualLvlIdx;
                   });
  buildID2GuideLst_.clear();
  tab2GuideLst_.clear();
  for (const props::GuideRow& row : guideTable().rows()) {
    // Needs the completed set filled above. A row without an out list enters neither index, so
    // getCurGuideProp cannot find it even on its inner screen. The maps keep pointers into the
    // table's rows, ordered by guide id.
    if (outList(row).empty() || haveDoGuide(row.ID)) continue;
    buildID2GuideLst_[row.BuildID][row.ID] = &row;
    tab2GuideLst_[row.InnerTab][row.ID] = &row;
  }
  initBattleGuide();
  if (view_) view_->initMainCityCrossScreenName();
}

// ---- choosing ------------------------------------------------------------------

void Guide::ckGuide(const GuideScreen& screen) {
  // Counts every call, including those the next line turns away.
  ++checks_;
  if (skipped() || !screenGlobals().LoadComplete || screen.battle) return;
  if (cur_ && !screen.mainCity) return;  // a running guide is never disturbed by other screens
  if (cur_) {
    // Back on the main city: the running guide starts again from its first step.
    if (view_) view_->removeCurGuideLayer();
  } else {
    cur_ = getCurGuideProp(screen);
    if (!cur_) return;
  }
  // On the main city a guide with an out list starts there. Otherwise the screen must be the
  // guide's own InnerTab to start the inner list; on a mismatch the guide closes without being
  // recorded.
  if (screen.mainCity && !outList(*cur_).empty()) {
    createOutGuide();
  } else if (screen.className == cur_->InnerTab) {
    createInnerGuide();
  } else {
    guideClose();
  }
}

void Guide::ckGuideNextFrame(GuideScreen screen) {
  auto* director = engine::Director::current();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) return;
  // The empty node exists only to carry the action and removes itself afterwards. Without a
  // running scene the check is dropped, not postponed.
  auto waiter = engine::Node::create();
  scene->addChild(waiter);
  waiter->runAction(engine::Sequence::create(
      engine::CallFunc::create(guarded(token_, [this, screen] { ckGuide(screen); })), engine::RemoveSelf::create()));
}

const props::GuideRow* Guide::getCurGuideProp(const GuideScreen& screen) {
  const int level = playerLevel();
  if (!screen.mainCity) {
    auto tab = tab2GuideLst_.find(screen.className);
    if (tab == tab2GuideLst_.end()) return nullptr;
    for (const auto& [id, row] : tab->second) {
      if (haveDoGuide(id)) continue;
      // A building with no unlock level in the table never offers its guide on this path.
      const std::optional<int> open = buildOpenTable().openLevel(row->BuildID);
      if (open && *open <= level && ckGuideCond(*row)) return row;
    }
    return nullptr;
  }
  const props::GuideRow* fallback = nullptr;
  for (const props::BuildOpenRow* build : openBuildOrderLst_) {
    // With an unlock level of 10 and 5 offered levels, guides appear at levels 10 to 14 and stop
    // at 15.
    if (build->OpenLevel > level || level >= build->OpenLevel + kOfferedLevels) continue;
    auto entry = buildID2GuideLst_.find(build->BuildID);
    if (entry == buildID2GuideLst_.end()) continue;
    bool allDone = true;
    for (const auto& [id, row] : entry->second) {
      if (haveDoGuide(id)) continue;
      allDone = false;
      if (!ckGuideCond(*row)) continue;
      if (!row->isBattle()) return row;
      // A battle guide is only remembered. The search goes on, and a function guide of a later
      // building still beats it; among battle guides the first found stays.
      if (!fallback) fallback = row;
    }
    // Erasing waits until the loop over this entry's rows has ended, as it invalidates the
    // iterator. A row whose condition fails keeps allDone false, so it can be offered later;
    // initGuideID rebuilds the index.
    if (allDone) buildID2GuideLst_.erase(entry);
  }
  return fallback;
}

bool Guide::ckGuideCond(const props::GuideRow& row) const {
  // A battle guide depends only on its stage being open; CondID and PreGuideID are not consulted
  // for it.
  if (row.isBattle()) {
    if (stageOpen_) return stageOpen_(row.InsID.id, row.InsID.sid);
    return InsM && InsM->isOpen(row.InsID.id, row.InsID.sid);
  }
  if (row.CondID != 0) {
    if (condition_ && !condition_(row.CondID)) return false;
  }
  return row.PreGuideID == 0 || haveDoGuide(row.PreGuideID);
}

// ---- running a list ------------------------------------------------------------

bool Guide::createOutGuide() { return cur_ && startList(outList(*cur_), true); }

bool Guide::createInnerGuide() { return cur_ && startList(innerList(*cur_), false); }

bool Guide::startList(const std::vector<props::GuideStep>& list, bool out) {
  if (list.empty()) {
    guideClose();
    return false;
  }
  outFlag_ = out;
  curSID_ = 1;
  // Stores the list's address, so the table behind it must stay in place while the guide runs.
  curList_ = &list;
  return showStep();
}

bool Guide::showStep() {
  const props::GuideStep* step = itemProp();
  if (!step) return false;
  lastStep_ = *step;
  return view_ && view_->createGuide(*step);
}

// Records if this step finishes the guide, takes the step's layer down, then shows the next step,
// moves from the out list to the inner one, or closes. With 4 steps and GuideOverEvent 2, leaving
// step 2 records the guide while steps 3 and 4 still play. An out list records only when there is
// no inner list to follow.
bool Guide::createNextGuide() {
  if (!cur_ || !curList_) return false;
  const props::GuideRow& row = *cur_;
  const bool function = row.ID < kFirstBattleGuideID;
  const int last = static_cast<int>(curList_->size());
  // A function guide counts as done at its GuideOverEvent step, or at the
  // last step, of the list that finishes it.
  if (function && (!outFlag_ || innerList(row).empty()) && (curSID_ == row.GuideOverEvent || curSID_ == last))
    recdGuide();
  if (view_) view_->removeCurGuideLayer();
  if (curSID_ < last) {
    ++curSID_;
    return showStep();
  }
  if (!outFlag_) {
    if (function) recdGuide();
    guideClose();
    return false;
  }
  const std::string current = hooks_.currentScreenClass ? hooks_.currentScreenClass() : std::string();
  // Only a finished out list gets this far. If the feature's screen is already open, its list
  // starts at once instead of waiting for another first update.
  if (function && !row.InnerTab.empty() && current == row.InnerTab) return createInnerGuide();
  if (row.InnerTab == kLateScreenClass) {
    startInnerListLater();
    return false;
  }
  // The guide waits, undone, for its screen's first update.
  guideClose();
  return false;
}

void Guide::startInnerListLater() {
  auto* director = engine::Director::current();
  engine::Scene* scene = director ? director->getRunningScene() : nullptr;
  if (!scene) {
    guideClose();
    return;
  }
  auto waiter = engine::Node::create();
  scene->addChild(waiter);
  // The guide stays the running one during the wait, so ckGuide leaves it alone on screens other
  // than the main city.
  const int guideID = cur_->ID;
  waiter->runAction(engine::Sequence::create(
      engine::DelayTime::create(kLateScreenDelay), engine::CallFunc::create(guarded(token_, [this, guideID] {
        // The guide may have been closed or replaced during the delay; only the one that began the
        // wait may go on.
        if (!cur_ || cur_->ID != guideID) return;
        const std::string current = hooks_.currentScreenClass ? hooks_.currentScreenClass() : std::string();
        if (current == cur_->InnerTab) {
          createInnerGuide();
          return;
        }
        // If the screen still is not there, a function guide is recorded as done here, unlike the
        // plain close in createNextGuide, which lets it be offered again.
        if (!cur_->isBattle()) recdGuide();
        guideClose();
      })),
      engine::RemoveSelf::create()));
}

// ---- recording and closing -----------------------------------------------------

void Guide::recdGuide() {
  if (!cur_) {
    logInfo("traceback recdGuide self.curGuideProp is nil");
    return;
  }
  sendRecord(cur_->ID);
  // Marked at once, without waiting for a reply, so the next search already passes over this
  // guide.
  completed_.insert(cur_->ID);
}

void Guide::recdGuideAll() {
  sendRecord(SipAllGuideID);
  completed_.insert(SipAllGuideID);
  sessionGlobals().IsSkipGuideF = true;
}

void Guide::recordAndClose() {
  // Has to come second: closing clears cur_, which recdGuide reads for the id.
  recdGuide();
  guideClose();
}

// Resets the guide and its step target together, so nothing points into a list that no longer
// runs. lastStep_ is left for the battle block.
void Guide::endRunning() {
  cur_ = nullptr;
  curList_ = nullptr;
  curSID_ = 0;
  cbNodeProp_.reset();
  hitStartPos_.reset();
}

void Guide::guideClose() {
  // Asked first, while the running guide is still set; endRunning clears it below.
  const bool battle = battleGuide();
  std::function<void()> closeCB;
  if (battle) {
    resumeBattle();
    // Moved to a local and the member emptied, so a callback that sets up a new group does not
    // have its own close callback overwritten or run early.
    closeCB = std::move(battleCloseCB_);
    battleCloseCB_ = nullptr;
  } else {
    closeBattleOpLayer();
  }
  endRunning();
  if (view_) view_->closeGuideLayers();
  logInfo("guideClose!");
  // Last: the battle's exit may start the next group of this guide.
  if (closeCB) closeCB();
}

void Guide::guideCloseAll() {
  endRunning();
  // Unlike guideClose, the pending callback is discarded without being called, and the layers and
  // battle blocks are removed immediately.
  battleCloseCB_ = nullptr;
  lastStep_.reset();
  if (view_) view_->removeAllNow();
  removeBlocksNow();
}

}  // namespace orv::app
