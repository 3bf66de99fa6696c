#include "app/uitab/escort/times/EscortTimes.h"

#include "app/uitab/common/text/BaseLabel.h"

namespace orv::app::escortUi {

EscortTimes::EscortTimes(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortTimes::~EscortTimes() = default;
std::shared_ptr<EscortTimes> EscortTimes::create(std::weak_ptr<UIControl> uiC) {
  return std::make_shared<EscortTimes>(std::move(uiC));
}
void EscortTimes::build() {}
void EscortTimes::refresh() {}
void EscortTimes::onExit() {}
std::string EscortTimes::escortText() const { return {}; }
std::string EscortTimes::robText() const { return {}; }

}  // namespace orv::app::escortUi
