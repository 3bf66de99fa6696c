/*
 * Shows a special instance's announcement in an activity panel. doInit() creates the empty strip,
 * the area below it and the bottom labels; the first setData() with a data object sizes them and
 * fills in the drops, picture, button and tries line. The countdown then rewrites just the value
 * label in the bottom bar.
 */
#include "app/uitab/activity/content/speInsMoonNight/ContentSpeInsMoonNight.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/activity/content/base/ActRewardStrip.h"
#include "app/uitab/common/EncImg.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

void ContentSpeInsMoonNight::doInit() {
  ActivityContentBaseHasCTop::doInit();
  createMainBody();
}

void ContentSpeInsMoonNight::createMainBody() {
  const Size body = contentUi_->getContentSize();
  layoutSub_ = ui::Layout::create();
  layoutSub_->setContentSize({std::max(0.0f, body.width - 2 * kStripSide), kStripH});
  // Anchored at its top left, so the y given in setData() is the strip's upper edge.
  layoutSub_->setAnchorPoint({0, 1});
  contentUi_->addChild(layoutSub_);
  layoutBg_ = ui::Layout::create();
  layoutBg_->setAnchorPoint({0, 0});
  layoutBg_->setPosition({0, 0});
  // The negative order draws the area behind the strip and the panel's other content.
  contentUi_->addChild(layoutBg_, -1);

  // The caption is the panel's own: the base's start countdown never
  // rewrites it, so it reads "剩余时间" throughout.
  const Size bar = bottomUi_->getContentSize();
  bottomCaption_ = MyLabel::create(getLangTxt("剩余时间") + ":", kBottomFont, kCyan);
  bottomCaption_->setAnchorPoint({0, 0.5f});
  bottomCaption_->setPosition({kBottomLeft, bar.height / 2});
  bottomUi_->addChild(bottomCaption_);
  labBottom_ = MyLabel::create("", kBottomFont, Color3B::white());
  labBottom_->setAnchorPoint({0, 0.5f});
  // Starts where the caption ends, so the caption must be created and measured first, whatever its
  // language.
  labBottom_->setPosition({kBottomLeft + bottomCaption_->getContentSize().width, bar.height / 2});
  bottomUi_->addChild(labBottom_);
}

void ContentSpeInsMoonNight::setData(ActivityObjBase* dataObj) {
  ActivityContentBaseHasCTop::setData(dataObj);
  // The content is built once; data set again leaves the drops as they are. A call without a data
  // object does not set the flag, so the next one can still build.
  if (!actDataObj() || shown_) return;
  shown_ = true;
  // The strip stands right under the top block, whose height the data set;
  // the area takes the rest of the body.
  const Size body = contentUi_->getContentSize();
  // With a body 600 high and a top block of 150, the strip hangs from 450 down to 390 and the area
  // takes the 390 below it.
  const float stripTop = std::max(0.0f, body.height - layoutTitle_->getContentSize().height);
  layoutSub_->setPosition({kStripSide, stripTop});
  layoutBg_->setContentSize({body.width, std::max(0.0f, stripTop - kStripH)});
  // Must come after the sizing, as the button and the tries line are centred on the area's width.
  showBgBody();
}

void ContentSpeInsMoonNight::showBgBody() {
  showPrivateEncLst();
  const Size area = layoutBg_->getContentSize();
  picture_ = ui::ImageView::create(kPicturePath);
  picture_->setAnchorPoint({0, 0});
  picture_->setPosition({0, 0});
  layoutBg_->addChild(picture_);

  ActivityButtonParams p;
  p.textureNormal = kBtnPath;
  p.width = kBtnW;
  p.height = kBtnH;
  p.title = getLangTxt("点击挑战");
  p.fontSize = kBtnFont;
  // Held weakly, as the panel owns the button and a shared capture would close a cycle.
  std::weak_ptr<Node> self = shared_from_this();
  p.clickFun = [self](ui::Button&, ui::TouchEventType) {
    if (auto panel = std::static_pointer_cast<ContentSpeInsMoonNight>(self.lock())) panel->onChallenge();
  };
  challengeBtn_ = createButton(p);
  challengeBtn_->setAnchorPoint({0.5f, 0.5f});
  // Centred 70 above the foot, the button of height 70 spans 35 to 105, leaving the foot to the
  // tries line.
  challengeBtn_->setPosition({area.width / 2, kBtnLift});
  layoutBg_->addChild(challengeBtn_, 1);

  // "每日可以挑战" 2 "次", centred at the foot, the number in green.
  const std::vector<std::pair<std::string, Color3B>> parts{{getLangTxt("每日可以挑战"), Color3B::white()},
                                                           {std::to_string(kDailyTries), kGreen},
                                                           {getLangTxt("次"), Color3B::white()}};
  // Two passes: the line can be centred only when the width of all its labels is known. For widths
  // 120, 10 and 20 in an area of 600, x starts at 225, then goes to 345 and 355.
  float width = 0;
  for (const auto& [text, colour] : parts) {
    auto label = MyLabel::create(text, kTriesFont, colour);
    label->setAnchorPoint({0, 0});
    width += label->getContentSize().width;
    tries_.push_back(label);
  }
  float x = (area.width - width) / 2;
  for (auto& label : tries_) {
    label->setPosition({x, kTriesFoot});
    x += label->getContentSize().width;
    layoutBg_->addChild(label, 1);
  }
}

void ContentSpeInsMoonNight::showPrivateEncLst() {
  const Size strip = layoutSub_->getContentSize();
  dropCaption_ = MyLabel::create(getLangTxt("副本掉落") + ":", kCaptionFont, kGrey);
  dropCaption_->setAnchorPoint({0, 0.5f});
  dropCaption_->setPosition({0, strip.height / 2});
  layoutSub_->addChild(dropCaption_);

  const ActivityObjBase* obj = actDataObj();
  // Without a data row, or when its rewards cannot be read, the strip keeps its caption alone.
  if (!obj || obj->getData().empty()) return;
  const auto entries = readRewardEntries(obj->getData().front().EncIf, "moon-night drops");
  if (!entries) return;
  float x = dropCaption_->getContentSize().width + kDropGap;
  for (const EncRecord& rec : *entries) {
    auto icon = EncImg::create(rec, false, nullptr, true, false, EncImgOptions{true});
    const Size size = icon->getContentSize();
    // Brings icons to one height: an 80 x 80 icon is scaled by 0.5 and the next starts 50 further
    // on, 40 plus the gap. The test avoids dividing by zero.
    if (size.height > 0) icon->setScale(kDropH / size.height);
    icon->setAnchorPoint({0, 0.5f});
    icon->setPosition({x, strip.height / 2});
    layoutSub_->addChild(icon);
    x += size.width * icon->getScaleX() + kDropGap;
    drops_.push_back(icon);
  }
}

void ContentSpeInsMoonNight::onChallenge() {
  logInfo("activity moon night: the challenge is played on the instance screen, not from here");
}

void ContentSpeInsMoonNight::showBottomValue(const std::string& text) {
  // The label exists only after createMainBody(); a value arriving earlier is dropped.
  if (labBottom_) labBottom_->setString(text);
}

void ContentSpeInsMoonNight::doCountDonw() {
  ActivityContentBaseHasCTop::doCountDonw();
  const std::string left = changeTimeToString();
  // An empty text is taken as time run out: the countdown is switched off and the bar is left at
  // zero seconds.
  if (left.empty()) {
    needCountDown_ = false;
    showBottomValue("0" + getLangTxt("秒"));
    return;
  }
  showBottomValue(left);
}

}  // namespace orv::app::activityUi
