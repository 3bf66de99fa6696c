/*
 * Drives one check box and its title as a member of a radio group. A release does not select the
 * tab directly: the handler restores the box and posts the tab's key to the group, which is
 * expected to answer through setSelected. The group, box and title are all held weakly, so each
 * use first checks that they still exist.
 */
#include "app/uitab/lineup/selectHero/lineUpSingleChex.h"

namespace orv::app {

using namespace engine;

lineUpSingleChex::lineUpSingleChex(const Params& params)
    : ui_(params.ui), title_(params.title), scType_(params.scType) {}

std::shared_ptr<lineUpSingleChex> lineUpSingleChex::create(const Params& params) {
  auto tab = std::make_shared<lineUpSingleChex>(params);
  // Must come before the wiring: setSelected(false) turns touch on, and initTouchEvnet then turns
  // it off for a line-up tab. The other way round, the tab would take taps at once.
  tab->setSelected(false);
  if (!params.syncInitFlag) tab->initTouchEvnet();
  return tab;
}

void lineUpSingleChex::initTouchEvnet() {
  auto box = ui_.lock();
  if (!box) return;
  // Stands before the wired_ check, so calling this again locks a line-up tab again without adding
  // a second listener.
  if (scType_ == kLineupType) box->setTouchEnabled(false);
  if (wired_) return;
  wired_ = true;
  std::weak_ptr<lineUpSingleChex> self = weak_from_this();
  // The platform box toggles itself on a release; the group decides instead,
  // so the box shows the tab's state again before the group is asked.
  box->addEventListener([self](ui::CheckBox& sender, ui::CheckBox::EventType) {
    auto me = self.lock();
    if (!me) return;
    sender.setSelected(me->selected_);
    auto group = me->group_.lock();
    if (!me->selected_ && group) group->postEvent(me->key_);
    me->setTitleColor();
  });
}

void lineUpSingleChex::setDelegate(const std::shared_ptr<singleChexDelegate>& group, const std::string& key) {
  group_ = group;
  key_ = key;
  if (group) group->setObjectForKey(shared_from_this(), key);
  // The colour depends on the key, so it is set again now that the key is known.
  setTitleColor();
}

void lineUpSingleChex::execute() {
  if (event_) {
    auto fn = event_;  // the event may replace or drop the tab
    fn();
  }
}

void lineUpSingleChex::setSelected(bool selected) {
  selected_ = selected;
  if (auto box = ui_.lock()) {
    box->setSelected(selected);
    box->setTouchEnabled(!selected);
  }
  setTitleColor();
}

void lineUpSingleChex::setTitleColor() {
  auto title = title_.lock();
  if (!title) return;
  const Color3B c = selected_ || key_ == kMercenaryKey ? kSelectedTitle : kUnselectedTitle;
  title->setTextColor({c.r, c.g, c.b, 255});
}

void lineUpSingleChex::setCanTouchByInitCom() {
  if (key_ == kAllKey) return;
  if (auto box = ui_.lock()) box->setTouchEnabled(true);
}

}  // namespace orv::app
