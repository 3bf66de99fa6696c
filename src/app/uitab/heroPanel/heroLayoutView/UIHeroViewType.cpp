/*
 * Collects the entries of one attribute's owned grid from the hero data: recruitable heroes first,
 * then owned ones, each kept only when its CareerID equals the tab's selectType.
 */
#include "app/uitab/heroPanel/heroLayoutView/UIHeroViewType.h"

#include "app/models/heroData.h"

namespace orv::app {

UIHeroViewType::UIHeroViewType(std::weak_ptr<UIHeroPanelController> parent, int selectType)
    : OwnedRosterGrid(std::move(parent), selectType) {}

std::shared_ptr<UIHeroViewType> UIHeroViewType::create(std::weak_ptr<UIHeroPanelController> parent, int selectType) {
  auto grid = engine::make<UIHeroViewType>(std::move(parent), selectType);
  grid->start();
  return grid;
}

void UIHeroViewType::_initData() {
  entries_.clear();
  if (!heroData_) return;
  const std::vector<props::HeroRow> can = heroData_->getCan();
  for (auto it = can.rbegin(); it != can.rend(); ++it)
    if (it->CareerID == selectType()) entries_.push_back({it->ID, *it, 0});
  // Taken between the two loops, so it counts the recruitable entries alone: with 2 of them and 5
  // owned heroes it is 2.
  canNum_ = entries_.size();
  for (const OwnedHeroEntry& e : heroData_->getHave())
    if (e.prop.CareerID == selectType()) entries_.push_back({e.ID, e.prop, e.key});
}

}  // namespace orv::app
