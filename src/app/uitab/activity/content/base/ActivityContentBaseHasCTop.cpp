/*
 * Puts a block at the top of the panel's body that shows either a banner image or captioned lines
 * with the activity's time and content. doInit makes the empty block, so it has to run before
 * setData, which picks the kind from the data and takes away what the other kind had left.
 * setContentTitle builds the lines and fits the block's height to them.
 */
#include "app/uitab/activity/content/base/ActivityContentBaseHasCTop.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/models/activity/ActivityObjBase.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

void ActivityContentBaseHasCTop::doInit() {
  const Size body = contentUi_->getContentSize();
  layoutTitle_ = ui::Layout::create();
  layoutTitle_->setContentSize({std::max(0.0f, body.width - 2 * kContentTitleBorderDisX), kTopBlockH});
  // Anchored at its top left, so the block hangs from the body's upper edge and grows downwards as
  // its height changes.
  layoutTitle_->setAnchorPoint({0, 1});
  layoutTitle_->setPosition({kContentTitleBorderDisX, body.height});
  contentUi_->addChild(layoutTitle_);
  imgTitle_ = ui::ImageView::create(kTopBg);
  imgTitle_->setScale9Enabled(true);
  imgTitle_->setCapInsets({40, 40, 61, 61});
  imgTitle_->setVisible(false);
  layoutTitle_->addChild(imgTitle_);
}

std::string ActivityContentBaseHasCTop::timeText() const {
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return "";
  // Tested before the kind, so a seven-day login activity reads as seven days even if its kind is
  // KIND_FOREVER.
  if (obj->getActivityType() == kSevenDayLoginType) return getLangTxt("七天");
  if (obj->getActivityKind() == luaDefine::KIND_FOREVER) return getLangTxt("永久");
  return obj->getActStartMonthDayStr() + "-" + obj->getActEndMonthDayStr();
}

void ActivityContentBaseHasCTop::setData(ActivityObjBase* dataObj) {
  ActivityContentBase::setData(dataObj);
  // Read back instead of using the argument: after a null argument this is the earlier object, if
  // still held, and the block is rebuilt from it.
  const ActivityObjBase* obj = actDataObj();
  if (!obj) return;
  // Data set again replaces the top block rather than stacking a second one.
  if (titleImg_) titleImg_->removeFromParent();
  titleImg_.reset();
  const std::optional<std::string> img = obj->getActivityContentImgPath();
  if (!img || img->empty()) {
    setContentTitle(
        {{getLangTxt("活动时间") + ":", timeText()}, {getLangTxt("活动内容") + ":", obj->getActivityContent()}});
    return;
  }
  for (auto& l : topLabels_) l->removeFromParent();
  topLabels_.clear();
  titleImg_ = ui::ImageView::create(kBannerDir + *img);
  titleImg_->setAnchorPoint({0, 0});
  titleImg_->setPosition({0, 0});
  layoutTitle_->addChild(titleImg_);
}

void ActivityContentBaseHasCTop::setContentTitle(const std::vector<std::pair<std::string, std::string>>& desc) {
  for (auto& l : topLabels_) l->removeFromParent();
  topLabels_.clear();
  // Values wrap within the width right of the caption column; the floor of 1 keeps the limit
  // positive in a block narrower than kValueDisX.
  const float wrap = std::max(1.0f, layoutTitle_->getContentSize().width - kValueDisX);
  // Measured from the top first, then flipped once the block's height is known.
  struct Placed {
    ui::TextPtr caption, value;
    float top;
  };
  std::vector<Placed> placed;
  float y = 0;
  for (const auto& [caption, value] : desc) {
    auto cap = MyLabel::create(caption, kTopFont, ActivityContentBase::kCyan);
    auto val = MyLabel::create(value, kTopFont, Color3B::white());
    val->setMaxLineWidth(wrap);
    cap->setAnchorPoint({0, 1});
    val->setAnchorPoint({0, 1});
    placed.push_back({cap, val, y});
    // The value alone sets the row's height, wrapped lines included, so a caption taller than its
    // value would run into the next row.
    y += val->getContentSize().height + kRowPad;
  }
  const float height = y + kBlockPad;
  const Size size{layoutTitle_->getContentSize().width, height};
  layoutTitle_->setContentSize(size);
  layoutTitle_->setPosition({kContentTitleBorderDisX, contentUi_->getContentSize().height});
  for (auto& p : placed) {
    // Heights count upwards while the rows were measured downwards: a row 34 below the top of a
    // block 100 high goes to y 66, where its top-anchored labels hang.
    p.caption->setPosition({0, height - p.top});
    p.value->setPosition({kValueDisX, height - p.top});
    layoutTitle_->addChild(p.caption);
    layoutTitle_->addChild(p.value);
    topLabels_.push_back(p.caption);
    topLabels_.push_back(p.value);
  }
  // The first pair is taken as the time row, so callers must put the time first; an empty list
  // clears both.
  topTimeTitleLab_ = placed.empty() ? nullptr : placed.front().caption;
  topTimeLab_ = placed.empty() ? nullptr : placed.front().value;
  // Kept at the block's size although doInit hides it, so that it fits if it is made visible.
  imgTitle_->setContentSize(size);
  imgTitle_->setAnchorPoint({0, 0});
  imgTitle_->setPosition({0, 0});
}

}  // namespace orv::app::activityUi
