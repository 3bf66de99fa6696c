/*
 * Fills an attribute tab's not-owned grid from getNot(), keeping only rows whose CareerID equals
 * the tab's selectType; without hero data the list is left empty, because the clear comes before
 * the check.
 */
#include "app/uitab/heroPanel/heroLayoutView/UINoViewType.h"

#include "app/models/heroData.h"

namespace orv::app {

UINoViewType::UINoViewType(std::weak_ptr<UIHeroPanelController> parent, int selectType)
    : NotOwnedRosterGrid(std::move(parent), selectType) {}

std::shared_ptr<UINoViewType> UINoViewType::create(std::weak_ptr<UIHeroPanelController> parent, int selectType) {
  auto grid = engine::make<UINoViewType>(std::move(parent), selectType);
  grid->start();
  return grid;
}

void UINoViewType::_initData() {
  entries_.clear();
  if (!heroData_) return;
  for (const props::HeroRow& row : heroData_->getNot())
    if (row.CareerID == selectType()) entries_.push_back({row.ID, row, 0});
}

}  // namespace orv::app
