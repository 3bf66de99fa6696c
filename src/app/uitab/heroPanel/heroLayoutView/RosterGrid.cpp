/*
 * Builds the cards over several ticks, places them in three columns and keeps them in step with
 * the entries. Subclasses supply the entries, the binding and the batch sizes; this class drives
 * them from start, through tick, to a single onBuilt. heroImg_[i] always belongs to entries_[i],
 * and during the build it is simply the shorter of the two. Later refreshes call reread,
 * bringCardsToEntries and rebindAll in that order.
 */
#include "app/uitab/heroPanel/heroLayoutView/RosterGrid.h"

#include <algorithm>

#include "app/common/events/HeroEvents.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"
#include "app/uitab/heroPanel/heroLayoutView/heroDivier.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

RosterGrid::RosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType)
    : parentNode_(std::move(parent)), selectType_(selectType) {
  setAnchorPoint({0, 0});
  if (auto* p = this->parent()) heroData_ = p->lists();
}

RosterGrid::~RosterGrid() { exit(); }

UIHeroPanelController* RosterGrid::parent() const { return parentNode_.lock().get(); }

UIControl* RosterGrid::screen() const {
  auto p = parentNode_.lock();
  return p ? p->uiC() : nullptr;
}

HeroImg* RosterGrid::card(int index) const {
  if (index < 1 || static_cast<size_t>(index) > heroImg_.size()) return nullptr;
  return heroImg_[static_cast<size_t>(index - 1)].get();
}

// Kept apart from the constructor because it calls pure virtual methods and takes weak_from_this,
// which need a finished object with a shared owner. The entries come first, as the view's height
// and first batch depend on them.
void RosterGrid::start() {
  _initData();
  _initView();
  subscribe();
}

float RosterGrid::heightFor(size_t count) const {
  // Rounds up to whole rows: 7 cards give (7 + 2) / 3 = 3 rows, so 795 high, or 845 with the
  // divider. No cards give 0 or 50.
  const size_t rows = (count + 2) / 3;
  return kRowStep * static_cast<float>(rows) + (notOwned() ? kDividerHeight : 0);
}

void RosterGrid::_initView() {
  setContentSize({kWidth, heightFor(entries_.size())});
  if (notOwned()) {
    div_ = heroDivier::divider();
    addChild(div_, 1);
    div_->setPosition(kDividerX, getContentSize().height - kDividerHeight);
  }
  // Even when this batch covers every entry, or there are none, the build ends only on the first
  // tick, so onBuilt never runs inside start.
  makeCards(std::min(firstBatch(), entries_.size()));
  std::weak_ptr<Node> weak = weak_from_this();
  auto step = [weak] {
    if (auto me = std::static_pointer_cast<RosterGrid>(weak.lock())) me->tick();
  };
  auto builder = RepeatForever::create(Sequence::create(DelayTime::create(kTickSeconds), CallFunc::create(step)));
  builder->setTag(kBuildTag);
  runAction(std::move(builder));
}

void RosterGrid::tick() {
  if (!building_) return;
  makeCards(std::min(entries_.size(), heroImg_.size() + perTick()));
  if (heroImg_.size() < entries_.size()) return;
  stopActionByTag(kBuildTag);
  // Must be false before onBuilt, or a refresh started there would be deferred again with no tick
  // left to carry it out.
  building_ = false;
  onBuilt();
}

std::shared_ptr<HeroImg> RosterGrid::newCard() { return HeroImg::create(); }

void RosterGrid::makeCards(size_t count) {
  while (heroImg_.size() < count) {
    std::shared_ptr<HeroImg> c = newCard();
    // A pooled card may still hang in a grid of an earlier roster screen.
    if (c->getParent()) c->removeFromParent();
    addChild(c, 2);
    // The card has to be in heroImg_ before setOneData, which finds it through card(index).
    heroImg_.push_back(c);
    layoutCards();
    const size_t i = heroImg_.size();
    setOneData(static_cast<int>(i), entries_[i - 1].heroId);
  }
}

void RosterGrid::layoutCards() {
  // Positions count from the bottom, so a height change moves every card. With 5 owned cards the
  // height is 530 and top is 280; the fifth (i = 4) lands at x 245, y 15. The last row is always
  // at y 15.
  const float top = getContentSize().height - kFirstRowBelowTop - (notOwned() ? kDividerHeight : 0);
  for (size_t i = 0; i < heroImg_.size(); ++i)
    heroImg_[i]->setPosition(kColumnX[i % 3], top - kRowStep * static_cast<float>(i / 3));
}

void RosterGrid::relayoutList() {
  for (Node* n = getParent(); n; n = n->getParent())
    if (auto* list = dynamic_cast<ui::ListView*>(n)) {
      list->refreshView();
      return;
    }
}

bool RosterGrid::deferWhileBuilding() {
  if (!building()) return false;
  refreshDue_ = true;
  return true;
}

void RosterGrid::reread() {
  // Saved before _initData replaces the entries; callers compare it with the new count.
  oldNum_ = entries_.size();
  _initData();
}

void RosterGrid::bringCardsToEntries() {
  while (heroImg_.size() > entries_.size()) {
    heroImg_.back()->removeFromParent();
    heroImg_.pop_back();
  }
  setContentSize({kWidth, heightFor(entries_.size())});
  if (div_) div_->setPosition(kDividerX, getContentSize().height - kDividerHeight);
  relayoutList();
  // These cards are placed but not bound to a hero, so the caller must follow with rebindAll.
  while (heroImg_.size() < entries_.size()) {
    std::shared_ptr<HeroImg> c = newCard();
    if (c->getParent()) c->removeFromParent();
    addChild(c, 2);
    heroImg_.push_back(c);
  }
  layoutCards();
}

void RosterGrid::rebindAll() {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i >= heroImg_.size()) return;
    setOneData(static_cast<int>(i) + 1, entries_[i].heroId);
  }
}

void RosterGrid::listen(std::string_view event, std::function<void(RosterGrid&, EventData*)> fn) {
  if (!ObjNotificationM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  ObjNotificationM->addEventListener(
      event,
      [weak, fn = std::move(fn)](EventData* payload) {
        if (auto me = std::static_pointer_cast<RosterGrid>(weak.lock())) fn(*me, payload);
      },
      ListenerKey::object(this), this);
  // Recorded so that exit can remove exactly these listeners under the same key. Emptying the list
  // there makes a second exit, such as the destructor's, do nothing.
  events_.emplace_back(event);
}

void RosterGrid::exit() {
  if (events_.empty()) return;
  if (ObjNotificationM)
    for (const std::string& e : events_) ObjNotificationM->removeEventListener(e, ListenerKey::object(this));
  events_.clear();
}

void RosterGrid::postPrestrain() {
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_PANEL_PRESTRAIN);
}

}  // namespace orv::app
