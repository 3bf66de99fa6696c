#include "app/uitab/activity/content/rechargeback/ContentRechargeBack.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/rechargeback/RechargeBackTexts.h"
#include "app/uitab/common/text/CreateTextAreaLayout.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

void ContentRechargeBack::doInit() {
  ActivityContentBaseHasCTop::doInit();
  createMainBody();
}

void ContentRechargeBack::createMainBody() {
  // The area stands at the body's foot; the top block, drawn after it, stays
  // above it where a tall top block reaches down.
  const Size body = contentUi_->getContentSize();
  infoLayout_ = ui::Layout::create();
  infoLayout_->setContentSize({std::max(0.0f, body.width - 2 * kInfoSide), std::min(kInfoH, body.height)});
  infoLayout_->setAnchorPoint({0, 0});
  infoLayout_->setPosition({kInfoSide, 0});
  contentUi_->addChild(infoLayout_, -1);

  const Size bar = bottomUi_->getContentSize();
  labBottomTitle_ = MyLabel::create(getLangTxt("剩余时间") + ":", kBottomFont, kCyan);
  labBottomTitle_->setAnchorPoint({0, 0.5f});
  labBottomTitle_->setPosition({kBottomLeft, bar.height / 2});
  bottomUi_->addChild(labBottomTitle_);
  labBottom_ = MyLabel::create("", kBottomFont, Color3B::white());
  labBottom_->setAnchorPoint({0, 0.5f});
  labBottom_->setPosition({kBottomLeft + labBottomTitle_->getContentSize().width, bar.height / 2});
  bottomUi_->addChild(labBottom_);
}

void ContentRechargeBack::setData(ActivityObjBase* dataObj) {
  ActivityContentBaseHasCTop::setData(dataObj);
  // Data set again keeps the one explanation.
  if (!actDataObj() || caption_) return;
  showBgBody();
}

void ContentRechargeBack::showBgBody() {
  const Size area = infoLayout_->getContentSize();
  caption_ = MyLabel::create(getLangTxt("活动详情") + ":", kTextFont, kCyan);
  caption_->setAnchorPoint({0, 1});
  caption_->setPosition({0, area.height});
  infoLayout_->addChild(caption_);

  const float frameH = std::max(0.0f, area.height - caption_->getContentSize().height);
  frame_ = ui::ImageView::create(kFramePath);
  frame_->setScale9Enabled(true);
  frame_->ignoreContentAdaptWithSize(false);
  frame_->setContentSize({area.width, frameH});
  frame_->setAnchorPoint({0, 0});
  frame_->setPosition({0, 0});
  infoLayout_->addChild(frame_);

  picture_ = ui::ImageView::create(kPicturePath);
  picture_->setScale(kPictureScale);
  picture_->setAnchorPoint({0.5f, 0});
  picture_->setPosition({area.width / 2, kFrameInset});
  frame_->addChild(picture_);

  const Size inner{std::max(0.0f, area.width - 2 * kFrameInset), std::max(0.0f, frameH - 2 * kFrameInset)};
  textList_ = ui::ListView::create();
  textList_->setDirection(ui::ScrollView::Direction::Vertical);
  textList_->setBounceEnabled(true);
  textList_->setContentSize(inner);
  textList_->setAnchorPoint({0, 0});
  textList_->setPosition({kFrameInset, kFrameInset});
  frame_->addChild(textList_);

  textBlock_ = CreateTextAreaLayout::create(rechargeBackSections(kTextFont, kCyan, kSectionGap), inner.width, true);
  // The block hangs from its top-left corner; the list item holding it is as
  // high as the text, so that a tall text scrolls.
  auto item = ui::Layout::create();
  item->setContentSize({inner.width, textBlock_->getHeight()});
  textBlock_->setPosition({0, textBlock_->getHeight()});
  item->addChild(textBlock_);
  textList_->pushBackCustomItem(item);
}

void ContentRechargeBack::doCountDonw() {
  ActivityContentBaseHasCTop::doCountDonw();
  // Before the start the base keeps the time to the start in the bar.
  standardCountDownEnd();
}

}  // namespace orv::app::activityUi
