/*
 * Builds the three tab buttons and turns a touch or a call from the owner into one selection path,
 * onSelectBtn, which restyles the tabs, records the choice and then reports it through the
 * callback. Positions count from 1 outside and from 0 in the arrays. Relabelling changes only the
 * texts and reports nothing, so an owner that changes the titles must select a tab itself to
 * refresh what depends on it.
 */
#include "app/uitab/handbook/MainSubList.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

std::array<std::string, 3> MainSubList::titlesOf(std::optional<int> type) {
  if (type && *type == 2) return {getLangTxt("全部"), getLangTxt("已招募"), getLangTxt("未招募")};
  return {getLangTxt("武器"), getLangTxt("防具"), getLangTxt("饰品")};
}

// titleType_ stays empty here even when a type is given, so the first changeBtnTitle always writes
// its titles.
MainSubList::MainSubList(Callback callBack, std::optional<int> type)
    : callBack_(std::move(callBack)), btnsProp_(titlesOf(type)) {}

std::shared_ptr<MainSubList> MainSubList::create(Callback callBack, std::optional<int> type) {
  auto l = make<MainSubList>(std::move(callBack), type);
  // Kept out of the constructor because createBtns takes weak_from_this(), which is empty until a
  // shared pointer owns the object.
  l->createBtns();
  return l;
}

void MainSubList::createBtns() {
  setContentSize({3 * kWidth + 2 * kGap, kHeight});
  std::weak_ptr<Node> weak = weak_from_this();
  for (int i = 0; i < 3; ++i) {
    Tab& t = btnArr_[static_cast<size_t>(i)];
    t.idx = i + 1;
    t.btn = ui::Button::create(kNormal);
    t.btn->setScale9Enabled(true);
    t.btn->setContentSize({kWidth, kHeight});
    // With the anchor at the top left, the later height change moves only the lower edge. The tabs
    // start at x 0, 105 and 210.
    t.btn->setAnchorPoint({0, 1});
    t.btn->setPosition(static_cast<float>(i) * (kWidth + kGap), kHeight);
    LabelParams p;
    p.text = btnsProp_[static_cast<size_t>(i)];
    p.size = 22;
    p.color = Color3B::white();
    t.label = MyLabel::newOutline(p);
    t.label->setPosition(kWidth / 2, kHeight / 2);
    // The hero titles run wider than a tab in English ("Not recruited"):
    // drawn smaller they stay on their own tab, off the next one and the hint.
    fitToFace(*t.label, *t.btn);
    t.btn->addChild(t.label, 1);
    const int position = i + 1;
    // The button belongs to this list, so a strong pointer in its listener would form a cycle and
    // keep both alive.
    t.btn->addTouchEventListener([weak, position](ui::Widget&, ui::TouchEventType type) {
      if (type != ui::TouchEventType::Ended) return;
      if (auto self = std::static_pointer_cast<MainSubList>(weak.lock())) self->onSelectBtn(position);
    });
    addChild(t.btn);
  }
}

// Selecting the tab already chosen still runs the callback; only touches on it are blocked.
// UIHandBookController relies on this when it switches menus with tab 1 already chosen.
void MainSubList::onSelectBtn(int position) {
  if (position < 1 || position > 3) return;
  for (Tab& t : btnArr_) {
    const bool chosen = t.idx == position;
    t.btn->loadTextureNormal(chosen ? kChosen : kNormal);
    // The top edge stays; a chosen tab grows downward.
    t.btn->setContentSize({kWidth, chosen ? kChosenHeight : kHeight});
    t.label->setPosition(kWidth / 2, (chosen ? kChosenHeight : kHeight) / 2);
    t.btn->setTouchEnabled(!chosen);
  }
  // Recorded before the callback, so code called from there already reads the new choice.
  chosen_ = position;
  if (callBack_) callBack_(position);
}

void MainSubList::changeBtnTitle(int type) {
  if (titleType_ && *titleType_ == type) return;
  titleType_ = type;
  btnsProp_ = titlesOf(type);
  for (size_t i = 0; i < btnArr_.size(); ++i) btnArr_[i].label->setString(btnsProp_[i]);
}

void MainSubList::setDefaultSelect(int position) { onSelectBtn(position); }

}  // namespace orv::app
