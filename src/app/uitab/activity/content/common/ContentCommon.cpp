/*
 * Shows an activity's descriptions as rows of a scrolling list inside a framed box. The widgets
 * are built empty at init; the first setData that finds an activity object places them again and
 * fills the list, and later calls leave the rows alone. Each row is a label inside a layout of the
 * same size, which gives a link row something to carry its underline and take the touch. A press
 * on a link asks the object for the address again instead of keeping a copy.
 */
#include "app/uitab/activity/content/common/ContentCommon.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/tools/DeviceBridge.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "platform/UrlOpener.h"

namespace orv::app::activityUi {

using namespace engine;

bool ContentCommon::isLinkText(const std::string& desc2) {
  // The server's text is opened as it stands, so it is a link only when the
  // opener would take all of it.
  return desc2.find("http") != std::string::npos && platform::isWebUrl(desc2);
}

// The base comes first because it makes contentUi_ and the title block; placeBox comes last
// because it measures the title block and the caption.
void ContentCommon::doInit() {
  ActivityContentTemplateOne::doInit();
  initLab();
  initUI();
  initListView();
  placeBox();
}

void ContentCommon::initLab() {
  labCaption_ = MyLabel::create(getLangTxt("温馨提示") + langMarks("："), kCaptionFont, kCyan);
  labCaption_->setAnchorPoint({0, 1});
  contentUi_->addChild(labCaption_);
}

void ContentCommon::initUI() {
  box_ = ui::ImageView::create(kBoxPath);
  box_->setScale9Enabled(true);
  box_->setCapInsets({20, 20, 38, 42});
  box_->ignoreContentAdaptWithSize(false);
  box_->setContentSize({kBoxW, kBoxH});
  box_->setAnchorPoint({0.5f, 1});
  contentUi_->addChild(box_);
}

void ContentCommon::initListView() {
  labList_ = ui::ListView::create();
  labList_->setDirection(ui::ScrollView::Direction::Vertical);
  labList_->setBounceEnabled(true);
  labList_->setGravity(ui::ListView::Gravity::Left);
  labList_->setContentSize({kListW, kListH});
  labList_->setAnchorPoint({0.5f, 0.5f});
  labList_->setPosition({kBoxW / 2, kBoxH / 2});
  box_->addChild(labList_);
}

// Stacks downwards from the title block: with a body 500 high, a title of 120 and a caption of 24,
// top is 380, the caption hangs from 374 and the box from 380 - 6 - 24 - 6 = 344.
void ContentCommon::placeBox() {
  const Size body = contentUi_->getContentSize();
  const float top = body.height - layoutTitle_->getContentSize().height;
  labCaption_->setPosition({kContentTitleBorderDisX, top - kCaptionGap});
  box_->setPosition({body.width / 2, top - kCaptionGap - labCaption_->getContentSize().height - kCaptionGap});
}

void ContentCommon::setData(ActivityObjBase* dataObj) {
  ActivityContentTemplateOne::setData(dataObj);
  const ActivityObjBase* obj = actDataObj();
  // The flag is set only once an object is there, so a call with none leaves the panel open to be
  // filled by a later one, while a repeated call cannot add the rows twice.
  if (!obj || descShown_) return;
  descShown_ = true;
  // The template's list holds no rows here; it must not take the box's touches.
  if (listView_) {
    listView_->setTouchEnabled(false);
    listView_->setVisible(false);
  }
  placeBox();
  showDescriptions(*obj);
  if (labList_) {
    // Updated after the rows are in, so that the note is judged against the filled list.
    noTips_.setText(getLangTxt(kNoTipsText));
    noTips_.update(*labList_);
  }
}

void ContentCommon::showDescriptions(const ActivityObjBase& obj) {
  if (const std::string desc1 = obj.getDesc1(); !desc1.empty()) addLab(desc1);
  const std::string desc2 = obj.getDesc2();
  if (desc2.empty()) return;
  if (isLinkText(desc2)) {
    if (!goBtn_) goBtn_ = createGoBtn();
    addLinkLab(desc2);
    return;
  }
  if (desc2.find("http") != std::string::npos)
    logInfo("activity panel: a second description that is no address shows as text");
  addLab(desc2);
}

// Adds the label but not its link flag: the caller must push to rowIsLink_ right after, or the two
// vectors no longer match by index.
std::shared_ptr<ui::Layout> ContentCommon::addRow(const std::string& text, Color3B color) {
  LabelParams p;
  p.text = text;
  p.size = kLabFont;
  p.color = color;
  auto label = specialLabel::create(p);
  label->enableShadow({0, 0, 0, 255}, {2, -2});
  // Text wraps at 470 - 10 = 460 and starts at 8, so it ends at 468, inside the list's width of
  // 470.
  label->setMaxLineWidth(kListW - kLabWrapLess);
  label->setAnchorPoint({0, 0});
  label->setPosition({kLabLeft, 0});
  auto holder = ui::Layout::create();
  holder->setContentSize(label->getContentSize());
  holder->addChild(label);
  labList_->pushBackCustomItem(holder);
  rowLabels_.push_back(label);
  return holder;
}

void ContentCommon::addLab(const std::string& text) {
  addRow(text, kGreen);
  rowIsLink_.push_back(false);
}

void ContentCommon::addLinkLab(const std::string& text) {
  auto holder = addRow(text, kLinkCyan);
  rowIsLink_.push_back(true);
  const float width = rowLabels_.back()->getContentSize().width;
  auto line = ui::Layout::create();
  line->setContentSize({width, 1});
  line->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  line->setBackGroundColor(kLinkCyan);
  line->setBackGroundColorOpacity(255);
  line->setPosition({kLabLeft, 0});
  holder->addChild(line);
  holder->setTouchEnabled(true);
  // The panel owns the list, which owns this row and its listener; a shared pointer here would
  // close that ring and keep the panel alive for good.
  std::weak_ptr<Node> self = shared_from_this();
  holder->addTouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto panel = std::static_pointer_cast<ContentCommon>(self.lock())) panel->openDesc2();
  });
}

void ContentCommon::openDesc2() const {
  const ActivityObjBase* obj = actDataObj();
  // The object may have gone since the row was built; the press then does nothing.
  if (!obj || !DeviceBridgeM) return;
  if (!openUrl(obj->getDesc2())) logInfo("activity panel: the link was not opened");
}

void ContentCommon::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  standardCountDownEnd();
}

}  // namespace orv::app::activityUi
