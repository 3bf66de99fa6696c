/*
 * Fills the template's list with one claim row per data row and keeps the bottom bar in line with
 * a rule chosen by the derived class. setData picks the rule, shows its text, rebuilds the rows
 * and then sets their states; a marker update repeats only the last step. Titles, button text and
 * row class come from virtual methods, so a derived panel can change them without touching the
 * loop.
 */
#include "app/uitab/activity/content/claimList/ClaimListPanel.h"

#include <nlohmann/json.hpp>

#include "app/common/LangM.h"
#include "app/models/activity/ActivityObjBase.h"

namespace orv::app::activityUi {

using namespace engine;

void ClaimListPanel::setData(ActivityObjBase* dataObj) {
  if (!dataObj) return;
  ActivityContentTemplateOne::setData(dataObj);
  const ActivityObjBase* obj = actDataObj();
  if (!obj || !listView_) return;
  // The rule is stored before showBottomRule, which reads it, and stays in force for each later
  // doCountDonw.
  rule_ = bottomRuleOf(*obj);
  showBottomRule();
  // Data set again replaces the rows rather than listing them twice.
  clearRows();
  createItems();
  setItemStatus();
}

void ClaimListPanel::showBottomRule() {
  switch (rule_) {
    // Nothing is written here because doCountDonw fills the bar through standardCountDownEnd.
    case BottomRule::EndCountdown: break;
    case BottomRule::Permanent: setBottomInfo(getLangTxt("永久")); break;
    case BottomRule::Blank:
      if (labBottomTitle_) labBottomTitle_->setString("");
      if (labBottom_) labBottom_->setString("");
      break;
  }
}

void ClaimListPanel::doCountDonw() {
  ActivityContentTemplateOne::doCountDonw();
  if (rule_ == BottomRule::EndCountdown) {
    standardCountDownEnd();
    return;
  }
  if (isReadyActive()) {
    // Remembers that a start countdown was running, so the rule's text is put back once after the
    // start. A panel opened after the start already has that text from setData.
    countedToStart_ = true;
    return;
  }
  // Started: the start countdown gives way to the rule's text, and nothing
  // is left to count.
  if (countedToStart_) showBottomRule();
  countedToStart_ = false;
  needCountDown_ = false;
}

std::string ClaimListPanel::btnTitle() const { return getLangTxt("可领取"); }

ClaimRowPtr ClaimListPanel::newRow(ActRowParams params) const {
  return ContentMiddleMonthSignItem::create(std::move(params));
}

void ClaimListPanel::createItems() {
  ActivityObjBase* obj = actDataObj();
  if (!obj || !listView_) return;
  const float showW = listView_->getContentSize().width;
  const std::string title = btnTitle();
  // The rows report to the panel through a weak handle: a row kept past its
  // panel reaches nothing.
  const auto& rows = obj->getData();
  for (size_t i = 0; i < rows.size(); ++i) {
    ActRowParams p;
    // Positions count from 1 for the row and its title, while the data vector counts from 0:
    // rows[0] becomes row 1.
    p.idx = static_cast<int>(i + 1);
    p.showW = showW;
    p.btnTitle = title;
    p.clickFun = rowClickHandler();
    p.encPlace = "left_bottom";
    ClaimRowPtr row = newRow(std::move(p));
    ActRowData data = ActRowData::fromRow(rows[i], rowTitle(*obj, i + 1));
    data.actDataObj = obj;
    row->setData(std::move(data));
    itemArr_.push_back(row);
    listView_->pushBackCustomItem(row);
  }
}

void ClaimListPanel::setItemStatus() {
  ActivityObjBase* obj = actDataObj();
  for (size_t i = 0; i < itemArr_.size(); ++i) {
    ContentMiddleMonthSignItem* row = claimRow(i);
    // The row is pointed at the current data object before its state is worked out.
    row->setActDataObj(obj);
    row->setItemReceivedType();
  }
}

void ClaimListPanel::doUpdateMarker(const nlohmann::json&) { setItemStatus(); }

ContentMiddleMonthSignItem* ClaimListPanel::claimRow(size_t i) const {
  // The unchecked cast relies on createItems putting only claim rows into itemArr_; an override
  // must keep to that. An index past the end gives null.
  return i < itemArr_.size() ? static_cast<ContentMiddleMonthSignItem*>(itemArr_[i].get()) : nullptr;
}

}  // namespace orv::app::activityUi
