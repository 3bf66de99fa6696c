#include "app/uitab/maincity/view/MainCityScroll.h"

#include "app/common/MyArm.h"
#include "engine/nodes/Layer.h"

namespace orv::app {

const std::array<LayerFactor, MainCityScroll::kLayers>& MainCityScroll::factors() {
  static const std::array<LayerFactor, kLayers> table{{{-0.05f, -0.02f},
                                                       {-0.05f, -0.02f},
                                                       {-0.05f, -0.03f},
                                                       {-0.05f, -0.08f},
                                                       {-0.05f, -0.15f},
                                                       {0.15f, 0.05f},
                                                       {0.35f, 0.08f},
                                                       {0.52f, 0.22f},
                                                       {0.66f, 0.33f},
                                                       {0.82f, 0.6f},
                                                       {1, 1}}};
  return table;
}

std::string MainCityScroll::panelName(int layer) { return "bg" + std::to_string(layer) + "_panel"; }
std::string MainCityScroll::imageName(int layer) { return "bg" + std::to_string(layer) + "-1_img"; }

MainCityScroll::MainCityScroll(const engine::NodePtr& root, float screenWidth, std::function<int()> updateCount)
    : root_(root), screenWidth_(screenWidth), updateCount_(std::move(updateCount)) {}
MainCityScroll::~MainCityScroll() { stop(); }

void MainCityScroll::setLayerImageScales() {}
std::shared_ptr<MyArm> MainCityScroll::createSunshine() { return nullptr; }
void MainCityScroll::createTouchLayer(engine::Node&) {}
void MainCityScroll::stop() {}
void MainCityScroll::onPartnerTouch(const CityTouch&) {}
void MainCityScroll::setMainCityAlign(std::string_view) {}
void MainCityScroll::syncHorizOrVertMove(bool) {}
void MainCityScroll::onTouchBegan(float, float, float, float) {}
void MainCityScroll::onTouchMoved(float, float, float, float) {}
void MainCityScroll::onTouchEnded(float, float, float, float) {}
void MainCityScroll::onTouchCanceled(float, float, float, float) {}
float MainCityScroll::minX() const { return -(kLeftMargin - screenWidth_); }
engine::Vec2 MainCityScroll::nearPosition() const { return {}; }
void MainCityScroll::setNearPosition(engine::Vec2) {}
std::shared_ptr<engine::Node> MainCityScroll::layer(int) const { return nullptr; }

}  // namespace orv::app
