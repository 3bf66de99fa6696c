/*
 * Lays out three titled rows from the top down, the first two with a value right behind the title.
 * doInit moves a y coordinate down the area, and rowTitle adds a title at that height and returns
 * it, so that its width tells where the value begins.
 */
#include "app/uitab/climbTower/infos/InfoOccupyShop.h"

#include <string>

#include "app/common/LangM.h"
#include "app/uitab/climbTower/config/TowerSecretTypeCon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

namespace {
constexpr engine::Color3B kOccupyCyan{0, 255, 255};
constexpr engine::Color3B kOccupyOrange{255, 168, 1};
constexpr float kOccupyMargin = 10;
}  // namespace

InfoOccupyShop::InfoOccupyShop(engine::ui::Layout* ownerArea) : TowerInfoPanel(ownerArea) {}

std::shared_ptr<engine::ui::Text> InfoOccupyShop::rowTitle(const std::string& key, float y) {
  auto t = MyLabel::create(getLangTxt(key) + " : ", kTextSize, engine::Color3B::black());
  t->setAnchorPoint({0, 0.5f});
  t->setPosition(kOccupyMargin, y);
  panelContent_->addChild(t, 1);
  rowTitles_.push_back(t);
  return t;
}

void InfoOccupyShop::doInit() {
  const engine::Size area = areaSize();
  const float step = area.height * kRowStep;
  // y is the middle of a row: 0.85, 0.55 and 0.25 of the area's height. An area 200 high has a
  // step of 60 and rows at 170, 110 and 50.
  float y = area.height - step / 2;

  auto time = rowTitle("看守时间", y);
  auto clock = engine::ui::ImageView::create(kTimeBg);
  clock->setAnchorPoint({0, 0.5f});
  // The title is anchored at its left edge, so the margin plus its width is its right edge.
  clock->setPosition(kOccupyMargin + time->getContentSize().width, y);
  panelContent_->addChild(clock, 1);
  const engine::Size cs = clock->getContentSize();
  timeLabel_ = MyLabel::create("00:00", kTextSize, kOccupyCyan);
  timeLabel_->setPosition(cs.width / 2, cs.height / 2);
  clock->addChild(timeLabel_, 1);

  y -= step;
  auto power = rowTitle("看守战力", y);
  powerLabel_ = MyLabel::create(std::to_string(kSamplePower), kTextSize, kOccupyOrange);
  powerLabel_->setAnchorPoint({0, 0.5f});
  powerLabel_->setPosition(kOccupyMargin + power->getContentSize().width, y);
  panelContent_->addChild(powerLabel_, 1);

  y -= step;
  rowTitle("收益", y);
  showIncome({{1, 1000}, {2, 1000}});
}

void InfoOccupyShop::showIncome(const std::vector<TowerIncome>& list) {
  for (const TowerIncome& e : list) {
    const std::optional<std::string> icon;
    logInfo("InfoOccupyShop: income kind %d (%lld): %s", e.ID, static_cast<long long>(e.Param1),
            icon ? icon->c_str() : "no icon");
  }
}

}  // namespace orv::app
