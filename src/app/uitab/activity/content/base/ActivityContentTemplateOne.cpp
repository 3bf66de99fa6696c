/*
 * Gives a panel a vertical list that fills the body below the top block, and a caption and a value
 * label side by side in the bottom bar. setData runs the base first, because the list height is
 * taken from layoutTitle_, and then builds the widgets once.
 */
#include "app/uitab/activity/content/base/ActivityContentTemplateOne.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/uitab/activity/content/base/ActCTOneItemBase.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app::activityUi {

using namespace engine;

void ActivityContentTemplateOne::setData(ActivityObjBase* dataObj) {
  ActivityContentBaseHasCTop::setData(dataObj);
  // listView_ doubles as the mark that the body is built, so data set again adds no second list or
  // labels.
  if (!actDataObj() || listView_) return;
  createMainBody();
}

void ActivityContentTemplateOne::createMainBody() {
  const Size body = contentUi_->getContentSize();
  listView_ = ui::ListView::create();
  listView_->setDirection(ui::ScrollView::Direction::Vertical);
  listView_->setBounceEnabled(true);
  // A body 500 high with a 120 block leaves 380; a block taller than the body gives 0, not a
  // negative height.
  listView_->setContentSize({body.width, std::max(0.0f, body.height - layoutTitle_->getContentSize().height)});
  listView_->setAnchorPoint({0, 0});
  listView_->setPosition({0, 0});
  contentUi_->addChild(listView_);

  const Size bar = bottomUi_->getContentSize();
  labBottomTitle_ = MyLabel::create(getLangTxt("剩余时间") + ": ", kBottomFont, kCyan);
  labBottomTitle_->setAnchorPoint({0, 0.5f});
  labBottomTitle_->setPosition({kBottomLeft, bar.height / 2});
  bottomUi_->addChild(labBottomTitle_);
  labBottom_ = MyLabel::create("", kBottomFont, kGreen);
  labBottom_->setAnchorPoint({0, 0.5f});
  labBottom_->setPosition({kBottomLeft + labBottomTitle_->getContentSize().width, bar.height / 2});
  bottomUi_->addChild(labBottom_);
}

void ActivityContentTemplateOne::clearRows() {
  // The index is asked afresh for each row, as a removal shifts the rows behind it.
  if (listView_)
    for (const auto& row : itemArr_)
      if (auto at = listView_->getIndex(row.get())) listView_->removeItem(*at);
  itemArr_.clear();
}

}  // namespace orv::app::activityUi
