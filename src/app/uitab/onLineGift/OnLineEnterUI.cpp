#include "app/uitab/onLineGift/OnLineEnterUI.h"

#include "app/uitab/onLineGift/OnLineGiftUI.h"

namespace orv::app {

OnLineEnterUI::OnLineEnterUI(std::weak_ptr<UIControl> owner) : owner_(std::move(owner)) { setName("OnLineEnterUI"); }

OnLineEnterUI::~OnLineEnterUI() = default;

std::shared_ptr<OnLineEnterUI> OnLineEnterUI::create(std::weak_ptr<UIControl> owner) {
  return engine::make<OnLineEnterUI>(std::move(owner));
}

std::shared_ptr<OnLineEnterUI> OnLineEnterUI::mountOn(engine::Node& layer, std::weak_ptr<UIControl> owner,
                                                      engine::Size screen, int zOrder) {
  auto strip = create(std::move(owner));
  strip->setPosition(screen.width - kCityFromRight, screen.height - kCityBelowTop);
  layer.addChild(strip, zOrder);
  strip->listenNetWork();
  strip->sendMes();
  return strip;
}

void OnLineEnterUI::setIconsStatus() {}
void OnLineEnterUI::sendMes() {}
void OnLineEnterUI::listenNetWork() {}
void OnLineEnterUI::refresh() {}
void OnLineEnterUI::addCouter() {}
void OnLineEnterUI::timeUpdate(const std::optional<OnlineBagModel::Countdown>&) {}
void OnLineEnterUI::doClear() {}
void OnLineEnterUI::removeListen() {}
void OnLineEnterUI::openGift() {}
void OnLineEnterUI::onBagData(const nlohmann::json&) {}
void OnLineEnterUI::onDraw(const nlohmann::json&) {}

}  // namespace orv::app
