#include "app/uitab/mine/mineInfo/assistMineInfo.h"

namespace orv::app::mineUi {

assistMineInfo::assistMineInfo(std::weak_ptr<UIControl> uiC) : mineInfoBase(std::move(uiC)) {}
assistMineInfo::~assistMineInfo() = default;
std::shared_ptr<assistMineInfo> assistMineInfo::create(std::weak_ptr<UIControl> uiC) {
  return engine::make<assistMineInfo>(std::move(uiC));
}
void assistMineInfo::initMine(const nlohmann::json&) {}
std::string assistMineInfo::timeText() const { return {}; }
std::string assistMineInfo::rateText() const { return {}; }
std::string assistMineInfo::incomeText() const { return {}; }
bool assistMineInfo::clockRunning() const { return false; }
void assistMineInfo::endPage() {}

}  // namespace orv::app::mineUi
