/*
 * Builds the key column by cloning one template button per title, then keeps track of which key is
 * lit. The constructor finds the template and init makes, hides and wires the keys; after that a
 * released key reports its id through the callback, and it is the owner's call to select that
 * changes the look. btnLst_ ties it together, mapping ids from 1 to buttons that the panel holds
 * as children too.
 */
#include "app/uitab/rankList/KeyList.h"

#include "app/common/LangM.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app::rankList {

using namespace engine;

KeyList::KeyList(ui::WidgetPtr panel, Callback callback, int rType, bool hasUnionRecharge)
    : callback_(std::move(callback)), titles_(titlesOf(rType)), rType_(rType == 2 ? 2 : 1) {
  if (panel)
    if (auto* tpl = ui::seekWidgetByNameAs<ui::Button>(panel.get(), kTemplate))
      btnBase_ = std::static_pointer_cast<ui::Button>(tpl->ptr());
  init(hasUnionRecharge);
}

KeyList::~KeyList() {
  // The panel can keep the buttons after this object is gone, so their listeners are emptied here.
  for (auto& [id, btn] : btnLst_) btn->addTouchEventListener(ui::Widget::TouchEventListener{});
}

std::vector<std::string> KeyList::titlesOf(int rType) {
  if (rType == 2) return {"公会", "成员", "全服"};
  return {"竞技场", "英 雄", "守 店", "公 会", "助 战", "领 主"};
}

void KeyList::init(bool hasUnionRecharge) {
  auto tpl = btnBase_.lock();
  Node* parent = tpl ? tpl->getParent() : nullptr;
  if (!tpl || !parent) {
    logError("KeyList: the key column has no template key %s; no keys", kTemplate);
    return;
  }
  const float h = tpl->getContentSize().height;
  for (size_t i = 0; i < titles_.size(); ++i) {
    const int id = static_cast<int>(i) + 1;
    auto btn = std::dynamic_pointer_cast<ui::Button>(tpl->clone());
    if (!btn) continue;
    parent->addChild(btn);
    // Rows are spaced by the template's height plus the gap: with a height of 60, key 3 sits 2 *
    // 65 = 130 below the template.
    btn->setPosition(tpl->getPositionX() + kShiftX, tpl->getPositionY() - static_cast<float>(i) * (h + kGap));
    auto label = MyLabel::newOutline(getLangTxt(titles_[i]), kFontSize, Color3B::white());
    label->setAnchorPoint({0.5f, 0.5f});
    const Size s = btn->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    btn->addChild(label, 2);
    btn->setTag(id);
    btnLst_[id] = std::move(btn);
  }
  if (rType_ == 2) {
    // Members only of a union that carries a recharge total; the all-server
    // board is never opened from here.
    auto hide = [](ui::Button* k) {
      if (!k) return;
      k->setVisible(false);
      k->setTouchEnabled(false);
    };
    if (!hasUnionRecharge) hide(key(2));
    hide(key(3));
  }
  tpl->setVisible(false);
  tpl->setTouchEnabled(false);
  addEvent();
}

void KeyList::addEvent() {
  for (auto& [id, btn] : btnLst_) {
    const int keyId = id;
    ui::Widget::TouchEventListener onTouch = guarded(alive_, [this, keyId](ui::Widget&, ui::TouchEventType type) {
      if (type == ui::TouchEventType::Ended && callback_) callback_(keyId);
    });
    btn->addTouchEventListener(std::move(onTouch));
  }
}

void KeyList::select(int id) {
  // The old key gets touches back only if it is visible, so a key hidden by init stays dead. An id
  // without a button lights nothing but is still stored.
  if (auto* old = key(selectedID_)) {
    old->setHighlighted(false);
    old->setTouchEnabled(old->isVisible());
  }
  if (auto* k = key(id)) {
    // Touch off first: switching it off drops the pressed look.
    k->setTouchEnabled(false);
    k->setHighlighted(true);
  }
  selectedID_ = id;
}

ui::Button* KeyList::key(int id) const {
  auto it = btnLst_.find(id);
  return it == btnLst_.end() ? nullptr : it->second.get();
}

std::string KeyList::keyTitle(int id) const {
  // The lower bound is tested before the cast, as a negative id would turn into a huge index.
  return id >= 1 && static_cast<size_t>(id) <= titles_.size() ? titles_[static_cast<size_t>(id) - 1] : std::string();
}

}  // namespace orv::app::rankList
