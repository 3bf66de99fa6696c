#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

TowerBoxOpenInfo::TowerBoxOpenInfo(nlohmann::json data, std::weak_ptr<UIControl> uiC)
    : LiveBoxOpenDialog(std::move(data), std::move(uiC), {kPanelW, kPanelH}) {}

std::shared_ptr<TowerBoxOpenInfo> TowerBoxOpenInfo::create(nlohmann::json data, std::weak_ptr<UIControl> uiC) {
  return make<TowerBoxOpenInfo>(std::move(data), std::move(uiC));
}

void TowerBoxOpenInfo::doInit(Done callback) {
  callback_ = std::move(callback);
  LiveBoxOpenDialog::doInit(nullptr, nullptr, 1);
}

void TowerBoxOpenInfo::createTitle() {
  auto* plate = titleImg();
  if (!plate) return;
  const Size p = plate->getContentSize();
  LabelParams tp;
  tp.text = getLangTxt("获得统计");
  tp.size = kTitleSize;
  auto title = MyLabel::newOutline(tp);
  title->setPosition(p.width / 2, p.height / 2);
  plate->addChild(title, 1);
}

void TowerBoxOpenInfo::onClosed() {
  if (auto cb = std::move(callback_)) cb(upataResData_);
}

}  // namespace orv::app
