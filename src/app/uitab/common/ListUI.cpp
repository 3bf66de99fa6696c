/*
 * Schedules the staggered appearance of a list's items through engine actions, and cancels it
 * again.
 */
#include "app/uitab/common/ListUI.h"

#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

void ListUI::appear(double delay, double time) {
  setVisible(false);
  // A weak snapshot: items freed during the delay are skipped, yet keep their time slot.
  std::vector<std::weak_ptr<ListUIItem>> items(list_.begin(), list_.end());
  // Three items over 0.6 seconds get 0.2 each and start at 0, 0.2 and 0.4.
  double each = items.empty() ? 0 : time / static_cast<double>(items.size());
  runAction(Sequence::create(DelayTime::create(delay), Show::create(), CallFunc::create([items, each] {
                               double offset = 0;
                               for (const auto& w : items) {
                                 if (auto item = w.lock()) item->appear(offset, each);
                                 offset += each;
                               }
                             })));
}

void ListUI::destroy() {
  for (auto& item : list_)
    if (item) item->destroy();
  stopAllActions();
}

// The pop-in time is ignored: the item appears at once when its delay ends.
void ListItemUI::appear(double delay, double) {
  setVisible(false);
  runAction(Sequence::create(DelayTime::create(delay), Show::create()));
}

}  // namespace orv::app
