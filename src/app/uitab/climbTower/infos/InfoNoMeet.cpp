/*
 * Hangs one fixed black sentence from the area's top left corner, wrapped to the area's width less
 * a margin of 10 on either side, inside the content layout the base class attaches and removes.
 */
#include "app/uitab/climbTower/infos/InfoNoMeet.h"

#include "app/common/LangM.h"

namespace orv::app {

namespace {
constexpr float kNoMeetMargin = 10;
}  // namespace

InfoNoMeet::InfoNoMeet(engine::ui::Layout* ownerArea) : TowerInfoPanel(ownerArea) {}

void InfoNoMeet::doInit() {
  const engine::Size area = areaSize();
  text_ = CustomLabel::create(kTextSize);
  text_->setFixWidth(area.width - 2 * kNoMeetMargin);
  text_->setTextColor(engine::Color3B::black());
  text_->setString(getLangTxt("您尚未在遗迹秘境中遇见或击败神秘商店的看守"));
  text_->setAnchorPoints({0, 1});
  text_->setPosition(kNoMeetMargin, area.height - kNoMeetMargin);
  panelContent_->addChild(text_, 1);
}

}  // namespace orv::app
