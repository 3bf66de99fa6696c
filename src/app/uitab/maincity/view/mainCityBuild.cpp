#include "app/uitab/maincity/view/mainCityBuild.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace orv::app {

WorldBossClock WorldBossClock::fromModels() { return {}; }

std::shared_ptr<mainCityBuild> mainCityBuild::create(const BuildInfo& cfg, std::optional<int> playerLevel) {
  auto node = engine::make<mainCityBuild>();
  node->cfg_ = cfg;
  node->build(playerLevel);
  return node;
}

void mainCityBuild::build(std::optional<int>) {}
void mainCityBuild::setBuildPos() {}
void mainCityBuild::setView(int) {}
void mainCityBuild::setTimeInfo(int) {}
bool mainCityBuild::plateOpenColour() const { return false; }

std::string worldBossCountdown(int64_t) { return "00:00"; }

}  // namespace orv::app
