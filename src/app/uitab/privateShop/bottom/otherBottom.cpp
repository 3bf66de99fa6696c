#include "app/uitab/privateShop/bottom/otherBottom.h"

namespace orv::app::priShop {

otherBottom::otherBottom(std::weak_ptr<UIControl> uiC, int infoType)
    : baseBottom(kOtherGuardBar, std::move(uiC)), infoType_(infoType) {}
otherBottom::~otherBottom() = default;
std::shared_ptr<otherBottom> otherBottom::create(std::weak_ptr<UIControl> uiC, int infoType) {
  return engine::make<otherBottom>(std::move(uiC), infoType);
}
void otherBottom::onSetEnc(const nlohmann::json&) {}
void otherBottom::onUnionInfo(const nlohmann::json&) {}
void otherBottom::showChallengeCost() {}
void otherBottom::onPortrait() {}
void otherBottom::onChallenge() {}
void otherBottom::buildParts() {}
void otherBottom::addOwnListeners() {}
void otherBottom::removeOwnListeners() {}
void otherBottom::showUnion(const std::string&) {}
void otherBottom::placeNameLine() {}

}  // namespace orv::app::priShop
