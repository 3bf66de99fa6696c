/*
 * Fills the all tab's owned grid and adds its extra tutorial targets. _initData settles the order
 * and picks the hero for the recruit target, and each later binding passes through registerGuides,
 * which matches the card's hero against the noted ones.
 */
#include "app/uitab/heroPanel/heroLayoutView/UIHeroView.h"

#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/heroData.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/HeroImg.h"
#include "base/Log.h"

namespace orv::app {

UIHeroView::UIHeroView(std::weak_ptr<UIHeroPanelController> parent) : OwnedRosterGrid(std::move(parent), 0) {}

std::shared_ptr<UIHeroView> UIHeroView::create(std::weak_ptr<UIHeroPanelController> parent) {
  auto grid = engine::make<UIHeroView>(std::move(parent));
  grid->start();
  return grid;
}

void UIHeroView::_initData() {
  entries_.clear();
  canCallHero_.reset();
  if (!heroData_) return;
  canCallHero_ = heroData_->lastAffordableRecruit(Player ? Player->getCoin() : 0);
  const std::vector<props::HeroRow> can = heroData_->getCan();
  // Walked backwards, so the last hero of getCan gets the first card. Key 0 marks entries outside
  // the owned list.
  for (auto it = can.rbegin(); it != can.rend(); ++it) entries_.push_back({it->ID, *it, 0});
  canNum_ = entries_.size();
  for (const OwnedHeroEntry& e : heroData_->getHave()) entries_.push_back({e.ID, e.prop, e.key});
}

std::shared_ptr<HeroImg> UIHeroView::newCard() {
  ++heroImgIdx_;
  // The first build always creates fresh cards; only cards added by a later refresh ask the cache,
  // by a running number that removals do not lower.
  if (!building() && CacheM) return CacheM->heroImgOrFresh(heroImgIdx_);
  return HeroImg::create();
}

// A recruit that names its hero makes that hero's card the tutorial's target.
void UIHeroView::noteRecruit(const EventData* payload) {
  if (!payload || !payload->is_object()) return;
  auto it = payload->find("heroID");
  if (it != payload->end() && it->is_number_integer()) setNewHeroID(it->get<int>());
}

void UIHeroView::onBuilt() {
  // Posted before a deferred refresh runs, so the notice precedes any growth that refresh brings.
  postPrestrain();
  OwnedRosterGrid::onBuilt();
}

void UIHeroView::registerGuides(int index, int heroId) {
  if (newHeroID_ != 0 && heroId == newHeroID_) {
    registerGuide(index, kNewHeroGuide);
    // Cleared after use, so later rebindings do not register this target again.
    newHeroID_ = 0;
  }
  const std::optional<InlayTarget> inlay = GuidCondIDM ? GuidCondIDM->getCanInlayObj() : std::nullopt;
  // Without an inlay target the first card takes this name, whatever its hero.
  if (inlay ? inlay->heroID == heroId : index == 1) registerGuide(index, kInlayGuide);
  if (static_cast<size_t>(index) <= canNum_ && canCallHero_ == heroId) {
    registerGuide(index, kCanCallGuide);
    if (GuidCondIDM) GuidCondIDM->setCanCallHeroID(std::nullopt);
  }
  if (static_cast<size_t>(index) > canNum_ && GuidCondIDM && GuidCondIDM->getCanRefineHeroID() == heroId) {
    registerGuide(index, kArtifactGuide);
    GuidCondIDM->setCanRefineHeroID(std::nullopt);
  }
}

}  // namespace orv::app
