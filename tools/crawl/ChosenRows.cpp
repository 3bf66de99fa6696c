#include "crawl/ChosenRows.h"

#include "app/uitab/bag/bagListView/bagListViewDelegate.h"

namespace orv::crawl {

bool isChosenRow(const engine::Node& tapped) {
  // The bag's lists keep one highlighted item for the whole program; a list
  // of another kind with a chosen row adds its own record here.
  const engine::Node* held = app::bagIconSelectLight::heldIcon();
  return held && (held == &tapped || held->isAncestorOf(&tapped));
}

}  // namespace orv::crawl
