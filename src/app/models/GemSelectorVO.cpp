#include "app/models/GemSelectorVO.h"

#include <algorithm>

#include "app/ObjNotificationM.h"
#include "app/models/HeroEquip.h"

namespace orv::app {

void GemSelectorVO::reset(int slot, const HeroEquip& item, int subKind) {
  slot_ = slot;
  subKind_ = subKind;
  equipId_ = item.getId();
  holes_ = std::clamp(item.getInlayHole(), 0, static_cast<int>(gems_.size()));
  gems_ = item.getInlayGemLst();
  states_.clear();
}

void GemSelectorVO::refreshData() {
  states_.clear();
  for (int hole = 1; hole <= holes_; ++hole) {
    GemHoleState record{hole, std::nullopt};
    if (gems_[static_cast<size_t>(hole - 1)] != 0) record.state = kGemHoleFilled;
    states_.push_back(record);
  }
  if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->postEvent(GEM_UPDATE);
}

}  // namespace orv::app
