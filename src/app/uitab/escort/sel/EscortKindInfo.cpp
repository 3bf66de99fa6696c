/*
 * Makes the card through the engine's factory; setTxtNum keeps nothing of its arguments and the
 * text getters return empty strings for every grade.
 */
#include "app/uitab/escort/sel/EscortKindInfo.h"

namespace orv::app::escortUi {

std::shared_ptr<EscortKindInfo> EscortKindInfo::create() { return engine::make<EscortKindInfo>(); }
void EscortKindInfo::setTxtNum(int64_t, int64_t, int) {}
std::string EscortKindInfo::titleText() const { return {}; }
std::string EscortKindInfo::timeText() const { return {}; }
std::string EscortKindInfo::awardText() const { return {}; }
std::string EscortKindInfo::auraText() const { return {}; }

}  // namespace orv::app::escortUi
