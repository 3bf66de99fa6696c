#include "app/uitab/climbTower/TowerBoxOpenInfo.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/touchInfo/itemInfo.h"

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

namespace orv::app {

std::optional<std::string> TowerBoxOpenInfo::getERKItemName(int64_t) { return std::nullopt; }
engine::ui::WidgetPtr TowerBoxOpenInfo::createContentItemByID(int64_t id, int kind, const RowCount& count, bool) {
  return LiveBoxOpenDialog::createContentItemByID(
      id, kind, std::holds_alternative<int64_t>(count) ? std::get<int64_t>(count) : 0);
}
void TowerBoxOpenInfo::showItemInfo(engine::Node*, int64_t) {}
void TowerBoxOpenInfo::clearItemInfo() {}
void TowerBoxOpenInfo::doObjFadeInOut(engine::Node*, double, bool) {}
std::vector<std::string> TowerBoxOpenInfo::rowTexts() const { return {}; }
void TowerBoxOpenInfo::showContent() { LiveBoxOpenDialog::showContent(); }
void TowerBoxOpenInfo::addHeroRow(const nlohmann::json&) {}
void TowerBoxOpenInfo::addRecordRow(const nlohmann::json&) {}

}  // namespace orv::app
