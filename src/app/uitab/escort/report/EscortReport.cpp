#include "app/uitab/escort/report/EscortReport.h"

#include <nlohmann/json.hpp>

#include "app/uitab/common/recordPanel/escortRecord.h"

namespace orv::app::escortUi {

EscortReport::EscortReport(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}
EscortReport::~EscortReport() = default;
std::shared_ptr<EscortReport> EscortReport::create(std::weak_ptr<UIControl> uiC) {
  return std::make_shared<EscortReport>(std::move(uiC));
}
void EscortReport::show() { shown_ = true; }
void EscortReport::hide() { shown_ = false; }
void EscortReport::onExit() { panel_ = nullptr; }
void EscortReport::applyLog(const nlohmann::json&) {}

}  // namespace orv::app::escortUi
