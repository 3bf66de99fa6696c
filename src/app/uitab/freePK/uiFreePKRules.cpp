#include "app/uitab/freePK/uiFreePKRules.h"

#include "app/uitab/freePK/uiFreePK.h"

namespace orv::app {

uiFreePKRules::uiFreePKRules() : CenterLayout(true) {}
std::shared_ptr<uiFreePKRules> uiFreePKRules::create() { return engine::make<uiFreePKRules>(); }
std::shared_ptr<uiFreePKRules> uiFreePKRules::show(uiFreePK&) { return create(); }
void uiFreePKRules::close() {}
std::array<std::string, 3> uiFreePKRules::values() const { return {}; }
std::vector<std::string> uiFreePKRules::rowTexts() const { return rowTexts_; }
void uiFreePKRules::build() {}
void uiFreePKRules::addValueRow(std::size_t, const std::string&) {}
void uiFreePKRules::addSpacer(float) {}
void uiFreePKRules::addTitle(const std::string&) {}
void uiFreePKRules::addLine(const std::string&) {}
void uiFreePKRules::fill() {}

}  // namespace orv::app
