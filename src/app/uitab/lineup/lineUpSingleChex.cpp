/*
 * Ties a check box and its title to a radio group: a release only posts the tab's key to the
 * group, while tick, touch and title colour follow selected_.
 */
#include "app/uitab/lineup/lineUpSingleChex.h"

namespace orv::app {

using namespace engine;

lineUpSingleChex::lineUpSingleChex(const Params& params) : ui_(params.ui), title_(params.title) {}

std::shared_ptr<lineUpSingleChex> lineUpSingleChex::create(const Params& params) {
  auto tab = std::make_shared<lineUpSingleChex>(params);
  // Has to wait until make_shared returns: inside the constructor weak_from_this() would be empty
  // and the touch handler could never lock the tab.
  tab->listen();
  tab->setSelected(false);
  return tab;
}

void lineUpSingleChex::listen() {
  auto box = ui_.lock();
  if (!box) return;
  std::weak_ptr<lineUpSingleChex> self = weak_from_this();
  // The platform box toggles itself on a release; the group decides instead.
  box->addEventListener([self](ui::CheckBox& sender, ui::CheckBox::EventType) {
    auto me = self.lock();
    if (!me) return;
    sender.setSelected(me->selected_);
    auto group = me->group_.lock();
    // Posts only from an unselected tab, so a release on the current one does not ask the group
    // again.
    if (!me->selected_ && group) group->postEvent(me->key_);
  });
}

void lineUpSingleChex::setDelegate(const std::shared_ptr<singleChexDelegate>& group, const std::string& key) {
  group_ = group;
  key_ = key;
  // Needs a tab already owned by a shared_ptr; otherwise shared_from_this() throws.
  if (group) group->setObjectForKey(shared_from_this(), key);
}

void lineUpSingleChex::execute() {
  if (event_) {
    auto fn = event_;  // the event may replace or drop the tab
    fn();
  }
}

void lineUpSingleChex::setSelected(bool selected) {
  // Stored before the widgets are looked up, so getSelected() stays right even when the layout has
  // dropped them.
  selected_ = selected;
  if (auto box = ui_.lock()) {
    box->setSelected(selected);
    box->setTouchEnabled(!selected);
  }
  if (auto title = title_.lock()) {
    const Color3B c = selected ? kSelectedTitle : kUnselectedTitle;
    title->setTextColor({c.r, c.g, c.b, 255});
  }
}

}  // namespace orv::app
