#include "app/uitab/mine/mineInfo/heroAddValueInfo.h"

namespace orv::app::mineUi {

heroAddValueInfo::heroAddValueInfo() = default;
std::shared_ptr<heroAddValueInfo> heroAddValueInfo::create() { return engine::make<heroAddValueInfo>(); }
void heroAddValueInfo::setWidth(const Line&) {}
void heroAddValueInfo::addHeroAddValueInfo(const Line&) {}
void heroAddValueInfo::clear() {}
std::string heroAddValueInfo::lineText(const Line&) { return {}; }
void heroAddValueInfo::resize() {}

}  // namespace orv::app::mineUi
