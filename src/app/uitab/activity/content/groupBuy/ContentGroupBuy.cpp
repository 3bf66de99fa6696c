/*
 * Fills the shared recharge strip with the number of players who have recharged and titles the
 * rows with their targets. The base decides when the strip is built and when updateTotal() runs.
 */
#include "app/uitab/activity/content/groupBuy/ContentGroupBuy.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityThresholdKinds.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

std::shared_ptr<ui::Layout> ContentGroupBuy::createRecLayout(float width, float height) {
  auto strip = GroupBuyPanelBase::createRecLayout(width, height);
  // The flowers sit 30 from the strip's left edge and 30 left of the recharge button. At a width
  // of 700 the button starts at 570, so the second flower is centred at 540.
  for (float x : {kCaptionLeft / 2, width - kRechargeW - kRechargeRight - kCaptionLeft / 2}) {
    auto flower = ui::ImageView::create(kFlower);
    flower->setAnchorPoint({0.5f, 0.5f});
    flower->setPosition({x, height / 2});
    strip->addChild(flower);
  }
  captionLab_ = MyLabel::create(getLangTxt("全服充值人数") + langMarks("："), kCaptionFont, kGreen);
  captionLab_->setAnchorPoint({0, 0.5f});
  captionLab_->setPosition({kCaptionLeft, height / 2});
  strip->addChild(captionLab_);
  totalLab_ = makeTotalLabel();
  totalLab_->setPosition({kCaptionLeft + captionLab_->getContentSize().width, height / 2});
  strip->addChild(totalLab_);
  return strip;
}

// i counts from 1. Without a threshold activity behind the panel, the cast gives null and the
// title shows a target of 0.
std::string ContentGroupBuy::rowTitle(int64_t i) const {
  const auto* obj = dynamic_cast<const ActivityObjThreshold*>(actDataObj());
  return getLangTxt("累计充值人数") + langMarks("：") + groupBuyTargetText(obj ? obj->getCurItemNeedNum(i) : 0);
}

void ContentGroupBuy::updateTotal() {
  if (totalLab_) totalLab_->setString(std::to_string(ActivityM ? ActivityM->getRecPNum() : 0));
}

}  // namespace orv::app::activityUi
