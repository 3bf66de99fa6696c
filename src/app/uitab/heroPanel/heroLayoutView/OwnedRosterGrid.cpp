/*
 * Binds the owned grid's cards to taps and tutorial targets, and rebuilds the grid when heroes are
 * recruited or become recruitable. Everything rests on the order of entries_: the first canNum_
 * places are recruitable, the rest owned, and both act and isNotice split the grid at that number.
 * Refreshes reread the entries, then fit the cards, then bind them; during the first build they
 * only store the lists, and onBuilt does the work later.
 */
#include "app/uitab/heroPanel/heroLayoutView/OwnedRosterGrid.h"

#include <string>
#include <vector>

#include "app/common/events/AltarEvents.h"
#include "app/common/events/AppEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/heroData.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"

namespace orv::app {

using namespace engine;

OwnedRosterGrid::OwnedRosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType)
    : RosterGrid(std::move(parent), selectType) {}

void OwnedRosterGrid::subscribe() {
  listen(HERO_HAVE_ADD_SUMMON, [](RosterGrid& g, EventData*) { static_cast<OwnedRosterGrid&>(g).addNewCan(); });
  listen(CHIP_TO_SUMMON_HERO, [](RosterGrid& g, EventData* payload) {
    auto& owned = static_cast<OwnedRosterGrid&>(g);
    // Must come before the reset, because the reset's rebinding calls registerGuides, which may
    // use what was noted here.
    owned.noteRecruit(payload);
    owned.resetData(std::make_shared<const heroData>());
  });
  listen(HERO_PANEL_EXIT, [](RosterGrid& g, EventData*) { g.exit(); });
}

void OwnedRosterGrid::setOneData(int index, int heroId) {
  HeroImg* c = card(index);
  if (!c) return;
  c->setHeroID(heroId);
  c->setTouched(false);
  c->setTouchEnabled(true);
  std::weak_ptr<Node> weak = weak_from_this();
  c->addTouchEventListener(ui::Widget::TouchEventListener([weak, index](ui::Widget& sender, ui::TouchEventType phase) {
    auto me = std::static_pointer_cast<OwnedRosterGrid>(weak.lock());
    auto* shown = dynamic_cast<HeroImg*>(&sender);
    if (!me || !shown) return;
    switch (phase) {
      case ui::TouchEventType::Began: shown->setTouched(true); break;
      case ui::TouchEventType::Canceled: shown->setTouched(false); break;
      case ui::TouchEventType::Ended:
        shown->setTouched(false);
        me->act(index);
        break;
      default: break;
    }
  }));
  // A card keeps its place while it exists and the tap reads the card's
  // binding when it comes, so its own name is registered once per card.
  const std::string own = kGuidePrefix + std::to_string(index);
  // Rebinding runs on every refresh, so the name is registered again only when it is unknown or
  // still points to another card, such as one since removed from this place.
  const std::optional<GuideTarget> known = GuideM ? GuideM->getGuideTarget(own) : std::nullopt;
  if (!known || known->node.get() != c) registerGuide(index, own);
  registerGuides(index, heroId);
}

void OwnedRosterGrid::registerGuide(int index, const std::string& name) {
  HeroImg* c = card(index);
  if (!c || !GuideM) return;
  std::weak_ptr<Node> weak = weak_from_this();
  GuideM->regGuidNodeClickEvent(c->ptr(), name, [weak, index](Node&, ui::TouchEventType phase, int) {
    auto me = std::static_pointer_cast<OwnedRosterGrid>(weak.lock());
    if (!me || phase != ui::TouchEventType::Ended) return false;
    // The result of act goes back to the guide, so a tap that did nothing, or a recruit from an
    // attribute tab, reports false.
    return me->act(index);
  });
}

bool OwnedRosterGrid::act(int index) {
  if (index < 1 || static_cast<size_t>(index) > entries_.size()) return false;
  const RosterGridEntry& e = entries_[static_cast<size_t>(index - 1)];
  if (static_cast<size_t>(index) <= canNum_) {
    if (auto* p = parent()) p->recruit(e.heroId);
    return selectType() == 0;
  }
  if (!heroData_) return false;
  std::vector<HeroListEntry> list;
  // The detail screen gets the full owned list even from an attribute tab, so the position passed
  // with it must count in that list, not in this grid.
  for (const OwnedHeroEntry& owned : heroData_->getNoCopyHave()) list.push_back(HeroListEntry::own(owned.ID));
  // The all tab shows the owned heroes in list order after the recruitable
  // ones; an attribute tab shows a subset, whose entries know their place.
  const int key = selectType() == 0 ? index - static_cast<int>(canNum_) : e.key;
  // On the all tab with canNum_ 2, a tap on card 5 gives key 3, the third owned hero.
  UIHeroAttrController::open(std::move(list), key);
  return true;
}

void OwnedRosterGrid::resetData(std::shared_ptr<const heroData> lists) {
  if (lists) heroData_ = std::move(lists);
  hasReset_ = true;
  if (deferWhileBuilding()) return;
  reread();
  bringCardsToEntries();
  rebindAll();
  // Comes last, since it asks the cards themselves and they must already be bound to the current
  // heroes.
  isNotice();
}

void OwnedRosterGrid::addNewCan() {
  auto fresh = std::make_shared<const heroData>();
  heroData_ = fresh;
  if (auto* p = parent()) p->setLists(fresh);
  // The lists are stored before this check, so a deferred refresh still works from them when the
  // build ends.
  if (deferWhileBuilding()) return;
  reread();
  bringCardsToEntries();
  rebindAll();
}

void OwnedRosterGrid::onBuilt() {
  if (refreshDue_) {
    refreshDue_ = false;
    // Null keeps the lists already held, which are the latest ones adopted during the build.
    resetData(nullptr);
  }
}

void OwnedRosterGrid::isNotice() {
  if (!ObjNotificationM) return;
  for (size_t i = canNum_; i < entries_.size(); ++i) {
    // Cards and entries share their index; with a card missing the answer would be incomplete, so
    // no notice goes out.
    if (i >= heroImg_.size()) return;
    if (heroImg_[i]->haveHeroTodo() > 0) {
      ObjNotificationM->postEvent(NOTICE_VISIBLE, EventData{{"tag", 1}});
      return;
    }
  }
  const bool canCall = HeroM && HeroM->checkCanCallNewHero();
  ObjNotificationM->postEvent(NOTICE_VISIBLE, EventData{{"tag", canCall ? 1 : 0}});
}

}  // namespace orv::app
