/*
 * Makes the button and the two lists that fill the reward pop-ups. Lines of text are built as
 * labels and measured, then getBackCustomItemByLayout appends a row of that height to hold them,
 * so rows stand in call order. rowTexts walks the same rows to read the labels back.
 */
#include "app/uitab/encourage/part/EncParts.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<okBtn> okBtn::create(std::function<void()> onTap, float width, float height) {
  NineSliceParams p;
  p.normal = kNormal;
  p.pressed = kPressed;
  p.width = width;
  p.height = height;
  Events events;
  // An empty onTap is allowed: the button then takes the tap and does nothing.
  events.ended = [onTap = std::move(onTap)](ui::Widget&, ui::TouchEventType) {
    if (onTap) onTap();
  };
  return make<okBtn>(p, events);
}

namespace {
void setupList(ui::ListView& list, float width, float height) {
  list.setDirection(ui::ScrollView::Direction::Vertical);
  list.setBounceEnabled(true);
  list.setTouchEnabled(true);
  list.setContentSize({width, height});
}
}  // namespace

std::shared_ptr<strListView> strListView::create(float width, float height) {
  auto list = make<strListView>();
  setupList(*list, width, height);
  return list;
}

// The list holds the row once it is pushed, so the returned reference is good only while the row
// stays in the list.
ui::Layout& strListView::getBackCustomItemByLayout(float height) {
  auto row = ui::Layout::create();
  row->setContentSize({getContentSize().width, height});
  pushBackCustomItem(row);
  return *row;
}

void strListView::setStr(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = kFontSize;
  auto label = MyLabel::create(p);
  // The wrap width has to be set before the height is read below, as wrapping decides the number
  // of lines. The 10 is a margin of 5 on either side.
  label->setMaxLineWidth(getContentSize().width - 10);
  label->setAnchorPoint({0, 0});
  label->setPosition(5, 0);
  auto& row = getBackCustomItemByLayout(label->getContentSize().height);
  row.addChild(label);
}

void strListView::rightLine(const std::string& text) {
  LabelParams p;
  p.text = text;
  p.size = kFontSize;
  auto label = MyLabel::create(p);
  // Anchored at its right edge, the label ends 5 short of the list's edge whatever its length; it
  // is not wrapped.
  label->setAnchorPoint({1, 0});
  label->setPosition(getContentSize().width - 5, 0);
  auto& row = getBackCustomItemByLayout(label->getContentSize().height);
  row.addChild(label);
}

void strListView::setSender(const std::string& name, bool mailSender) {
  rightLine(withColon(getLangTxt(mailSender ? "发件人" : "发布人")) + name);
}

void strListView::setTime(int year, int month, int day) {
  rightLine(getLangTxt("日期") + langMarks("：") + std::to_string(year) + "/" + std::to_string(month) + "/" + std::to_string(day));
}

// Each row gives one entry, so indexes match the rows. Children that are not text are skipped, and
// a row with several labels gives the text of the last one visited.
std::vector<std::string> strListView::rowTexts() const {
  std::vector<std::string> out;
  for (const auto& item : getItems()) {
    std::string text;
    for (const auto& child : item->getChildren())
      if (auto* label = dynamic_cast<ui::Text*>(child.get())) text = label->getString();
    out.push_back(text);
  }
  return out;
}

std::shared_ptr<infoListView> infoListView::create(float width, float height) {
  auto list = make<infoListView>();
  setupList(*list, width, height);
  return list;
}

}  // namespace orv::app
