#pragma once
// Feature-unlocked popups of one event, one after another. All are made at
// once and handed to `add` (which puts each on the screen); the first is
// shown, and each one's callback removes it and posts the next one's number
// on `event` (NEXT_FUNC_OPEN for level rises, NEXT_FUNC_CHOP for the chapter
// map) under this chain's own key, so two chains never move each other on.
// The last one's callback drops the chain's listener.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/props/buildopenprop.h"
#include "app/uitab/openFuncPanel/openFuncPanel.h"

namespace orv::app::openFuncChain {

// The record of a building unlocked by a level rise or a campaign instance:
// "解锁 " and the Chinese name, or the English name and " Unlocked".
openFuncPanel::Desc unlockRecord(const props::BuildOpenRow& row);

// The popups made, in order (those `add` refused are left out).
std::vector<std::shared_ptr<openFuncPanel>> show(const std::vector<openFuncPanel::Desc>& records,
                                                 std::string_view event,
                                                 const std::function<bool(const std::shared_ptr<openFuncPanel>&)>& add);

// The buildings a won battle on campaign instance `iid` unlocks, in the
// unlock table's order of open level and place, as one chain on
// NEXT_FUNC_CHOP (the chapter map calls it).
std::vector<std::shared_ptr<openFuncPanel>> announceInstance(
    int iid, const std::function<bool(const std::shared_ptr<openFuncPanel>&)>& add);

}  // namespace orv::app::openFuncChain
