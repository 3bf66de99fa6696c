#include "app/uitab/arena/arenaRankScreen.h"

namespace orv::app {

arenaRankScreen::arenaRankScreen() = default;
arenaRankScreen::~arenaRankScreen() = default;

void arenaRankScreen::init(PvpPanelOwner& owner, Callback callback) {
  super_ = &owner;
  callback_ = std::move(callback);
}
void arenaRankScreen::sendMsg() {}
void arenaRankScreen::onExit() {}
void arenaRankScreen::resMsg(nlohmann::json) {}
void arenaRankScreen::setPanelData() {}
bool arenaRankScreen::nextPage() { return true; }
void arenaRankScreen::dataAnalysis() {}
void arenaRankScreen::startAsyncImg(size_t) {}
void arenaRankScreen::asynLoad() {}
void arenaRankScreen::stopPaging() {}
void arenaRankScreen::clearRows() {}

}  // namespace orv::app
