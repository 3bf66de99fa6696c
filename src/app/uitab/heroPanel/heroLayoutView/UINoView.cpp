/*
 * Fills the all tab's not-owned grid with every row getNot() returns, without an attribute filter;
 * the base gets selectType 0 and the entries carry key 0.
 */
#include "app/uitab/heroPanel/heroLayoutView/UINoView.h"

#include "app/models/heroData.h"

namespace orv::app {

UINoView::UINoView(std::weak_ptr<UIHeroPanelController> parent) : NotOwnedRosterGrid(std::move(parent), 0) {}

std::shared_ptr<UINoView> UINoView::create(std::weak_ptr<UIHeroPanelController> parent) {
  auto grid = engine::make<UINoView>(std::move(parent));
  grid->start();
  return grid;
}

void UINoView::_initData() {
  entries_.clear();
  if (!heroData_) return;
  for (const props::HeroRow& row : heroData_->getNot()) entries_.push_back({row.ID, row, 0});
}

}  // namespace orv::app
