#include "app/uitab/mine/mineInfo/mineInfo.h"

#include "app/uitab/mine/mineInfo/heroAddValueInfo.h"
#include "app/uitab/mine/mineInfo/mineDwarves.h"

namespace orv::app::mineUi {

mineInfo::mineInfo(std::weak_ptr<UIControl> uiC) : mineInfoBase(std::move(uiC)) {}
mineInfo::~mineInfo() = default;
std::shared_ptr<mineInfo> mineInfo::create(std::weak_ptr<UIControl> uiC) {
  return engine::make<mineInfo>(std::move(uiC));
}
void mineInfo::setMiningInfo(const nlohmann::json&) {}
void mineInfo::setIsFinish(std::optional<bool>) {}
void mineInfo::initMine(const nlohmann::json&) {}
void mineInfo::clear() {}
std::string mineInfo::timeText() const { return {}; }
std::string mineInfo::rateText() const { return {}; }
std::string mineInfo::incomeText() const { return {}; }
bool mineInfo::incomeShown() const { return false; }
bool mineInfo::bannerShown() const { return false; }
bool mineInfo::bonusPanelOpen() const { return false; }
bool mineInfo::clockRunning() const { return false; }
double mineInfo::earn(int, int64_t, int64_t) { return 0; }
void mineInfo::endPage() {}

}  // namespace orv::app::mineUi
