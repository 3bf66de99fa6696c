/*
 * Binds the not-owned cards, routes their taps and refreshes the grid when shards arrive. Every
 * refresh ends in setNoData, and from then on an attribute tab's taps lead to the shard sources
 * instead of the catalogue. A refresh asked for during the build returns early and is made good by
 * onBuilt, which always takes the shard change path. Work on the screen goes through the weakly
 * held parent and is skipped once that is gone.
 */
#include "app/uitab/heroPanel/heroLayoutView/NotOwnedRosterGrid.h"

#include "app/Audio.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/heroData.h"
#include "app/uitab/common/HeroImg.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroPanel/UIHeroPanelController.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kRosterPopupZ = 50;
}

NotOwnedRosterGrid::NotOwnedRosterGrid(std::weak_ptr<UIHeroPanelController> parent, int selectType)
    : RosterGrid(std::move(parent), selectType) {}

NotOwnedRosterGrid::~NotOwnedRosterGrid() = default;

void NotOwnedRosterGrid::subscribe() {
  listen(GOODS_ADD_HERO_CHIP, [](RosterGrid& g, EventData*) { static_cast<NotOwnedRosterGrid&>(g).chipAddEvent(); });
  listen(HERO_PANEL_EXIT, [](RosterGrid& g, EventData*) { g.exit(); });
}

void NotOwnedRosterGrid::setOneData(int index, int heroId) {
  HeroImg* c = card(index);
  if (!c) return;
  c->setHeroID(heroId);
  c->setTouchEnabled(true);
  // The card is owned by the grid, so its listener holds the grid weakly to avoid a cycle. It
  // captures the place, not the hero, and act reads the entry at the time of the tap.
  std::weak_ptr<Node> weak = weak_from_this();
  c->addTouchEventListener(ui::Widget::TouchEventListener([weak, index](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<NotOwnedRosterGrid>(weak.lock())) me->act(index);
  }));
}

void NotOwnedRosterGrid::setNoData() {
  rebound_ = true;
  rebindAll();
}

void NotOwnedRosterGrid::act(int index) {
  if (index < 1 || static_cast<size_t>(index) > entries_.size()) return;
  const props::HeroRow& row = entries_[static_cast<size_t>(index - 1)].row;
  if (row.OpenFlag != 1) {
    showToast(getLangTxt(kNotOpenText), screen());
    return;
  }
  if (selectType() == 0) openCatalogue(row, true);
  else if (!rebound_) openCatalogue(row, false);
  else openShardSources(row);
}

void NotOwnedRosterGrid::openCatalogue(const props::HeroRow& row, bool withSound) {
  UIControl* owner = screen();
  if (!owner) return;
  if (withSound && Audio) Audio->playSound(kOpenSound, owner);
  heroDetail_ = std::make_shared<HeroDetailController>(owner);
  heroDetail_->setLst({HandBookProp::buildNohaveHeroModel(row)}, 1);
}

void NotOwnedRosterGrid::openShardSources(const props::HeroRow& row) {
  UIControl* owner = screen();
  if (!owner || !owner->getLayer()) return;
  if (Audio) Audio->playSound(kOpenSound, owner);
  if (auto popup = UIGoodsSource::create(row.ClipItemID, owner, nullptr, row.ID))
    owner->getLayer()->addChild(popup, kRosterPopupZ);
}

void NotOwnedRosterGrid::resetData(std::shared_ptr<const heroData> lists) {
  if (lists) heroData_ = std::move(lists);
  if (deferWhileBuilding()) return;
  reread();
  bringCardsToEntries();
  setNoData();
}

void NotOwnedRosterGrid::chipAddEvent() {
  hasChipAddEvent_ = true;
  if (deferWhileBuilding()) return;
  auto fresh = std::make_shared<const heroData>();
  heroData_ = fresh;
  if (auto* p = parent()) p->setLists(fresh);
  reread();
  // With 7 entries before and 6 now, oldNum_ is 7: one card goes, the height falls from 845 to
  // 580, and the event below is posted. An unchanged count needs only the rebinding.
  if (entries_.size() != oldNum_) bringCardsToEntries();
  setNoData();
  if (entries_.size() < oldNum_ && ObjNotificationM) ObjNotificationM->postEvent(HERO_HAVE_ADD_SUMMON);
}

void NotOwnedRosterGrid::onBuilt() {
  postPrestrain();
  if (!refreshDue_) return;
  // Cleared first so that the debt is paid once; building_ is already false here, so chipAddEvent
  // runs through instead of deferring again.
  refreshDue_ = false;
  // Whatever came meanwhile, fresh lists cover it.
  chipAddEvent();
}

}  // namespace orv::app
