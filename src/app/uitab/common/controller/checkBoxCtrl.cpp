/*
 * Keeps a group of check boxes to a single choice and runs the chosen entry's action. A touch, an
 * isFirst registration and an outside call all go through postEvent, which paints the choice
 * through selectEvent and then runs the action. Entries are found by key in check_, and last_
 * names the key now chosen. Boxes and titles are held weakly, so one that is gone is skipped while
 * its entry and action remain.
 */
#include "app/uitab/common/controller/checkBoxCtrl.h"

#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {
void colourTitle(const std::weak_ptr<ui::Text>& title, Color3B c) {
  if (auto t = title.lock()) t->setTextColor({c.r, c.g, c.b, 255});
}
}  // namespace

void checkBoxCtrl::listen(const std::shared_ptr<ui::CheckBox>& box, const std::string& key) {
  box->setTouchEnabled(true);
  // A release inside ticks the box itself; the choice is made once that is
  // done, so the box chosen first by a touch stays ticked.
  box->addEventListener(guarded(token_, [this, key](ui::CheckBox&, ui::CheckBox::EventType) { postEvent(key); }));
}

void checkBoxCtrl::setCheckBox(const Params& params) {
  if (!params.ui) {
    logError("checkBoxCtrl.setCheckBox: no check box to register");
    return;
  }
  if (check_.count(params.key)) {
    logError("checkBoxCtrl.setCheckBox: key %s is already registered", params.key.c_str());
    return;
  }
  check_[params.key] = Entry{params.ui, params.event, params.title};
  if (auto* extras = dynamic_cast<CheckBoxExtras*>(params.ui.get())) extras->addChildNotifcation(params.key);
  listen(params.ui, params.key);
  if (params.isFirst) {
    // With last_ already set to this key, selectEvent returns before it reaches its own tick, so
    // the box is ticked by hand on the next line.
    last_ = params.key;
    params.ui->setSelected(true);
    postEvent(params.key);
  }
}

void checkBoxCtrl::resetCheckBox(const ResetParams& params) {
  auto it = check_.find(params.key);
  if (it == check_.end()) {
    logError("checkBoxCtrl.resetCheckBox: key %s is not registered", params.key.c_str());
    return;
  }
  // An empty optional keeps the old action. An optional that holds an empty Event clears it, and
  // postEvent then logs instead of running anything.
  if (params.event) it->second.event = *params.event;
  if (params.ui) {
    // The box it replaces no longer chooses this key.
    if (auto old = it->second.ui.lock(); old && old != params.ui) old->addEventListener(nullptr);
    it->second.ui = params.ui;
    listen(params.ui, params.key);
  }
  if (params.title) it->second.title = params.title;
}

void checkBoxCtrl::postEvent(const std::string& key, bool select) {
  auto it = check_.find(key);
  if (it == check_.end()) {
    logError("checkBoxCtrl.postEvent: key %s is not registered", key.c_str());
    return;
  }
  // A touch has ticked the box already. A call from code needs this, as selectEvent ticks a box
  // only when nothing was chosen before.
  if (select)
    if (auto box = it->second.ui.lock()) box->setSelected(true);
  selectEvent(key);
  // The action may register or reset boxes: run a copy.
  Event event = check_[key].event;
  if (!event) {
    logError("checkBoxCtrl Event is nil,key:%s", key.c_str());
    return;
  }
  event();
}

void checkBoxCtrl::selectEvent(const std::string& key) {
  auto it = check_.find(key);
  if (it == check_.end()) return;
  colourTitle(it->second.title, kSelectedTitle);
  if (auto box = it->second.ui.lock()) {
    box->setTouchEnabled(false);
    if (auto* extras = dynamic_cast<CheckBoxExtras*>(box.get())) extras->setSelectLight(true);
  }
  // Choosing the same key again stops here; going on would take the box for its own predecessor
  // and untick it.
  if (last_ == key) return;
  if (!last_) {
    last_ = key;
    if (auto box = it->second.ui.lock()) box->setSelected(true);
    return;
  }
  auto prev = check_.find(*last_);
  if (prev != check_.end()) {
    if (auto box = prev->second.ui.lock()) {
      box->setTouchEnabled(true);
      box->setSelected(false);
    }
    colourTitle(prev->second.title, kDeselectedTitle);
  }
  last_ = key;
}

void checkBoxCtrl::onExit() {
  for (auto& [key, entry] : check_)
    if (auto box = entry.ui.lock())
      if (auto* extras = dynamic_cast<CheckBoxExtras*>(box.get())) extras->rmvNodeNotifcation();
}

}  // namespace orv::app
