/*
 * Implements check boxes of which one per group is selected, plus a variant with a caption that
 * changes colour. A release on an unselected box goes from onTouch() to the group's postEvent(),
 * which deselects the previous box, selects the new one and runs its event. Group and boxes refer
 * to each other weakly, so others must own both. Set the looks and the group before posting a key,
 * because postEvent() finds boxes by key and setSelected() needs both looks.
 */
#include "app/uitab/common/uiBaseSuper/singleCheckBox.h"

#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

// ---- the group ----

void singleChexDelegate::setObjectForKey(const std::shared_ptr<ChexBox>& box, const std::string& key) {
  // A second box under the same key takes the place of the first, which postEvent() can then no
  // longer reach.
  map_[key] = box;
}

void singleChexDelegate::postEvent(const std::string& key, bool force) {
  auto it = map_.find(key);
  auto box = it == map_.end() ? nullptr : it->second.lock();
  if (!box) {
    logError("singleChexDelegate.postEvent: no box under key %s", key.c_str());
    return;
  }
  if (lastKey_ == key && !force) {
    logInfo("select same key:%s", key.c_str());
    return;
  }
  // With "a" selected, posting "b" deselects a and selects b. A forced post of the current key
  // skips this step but still runs the box's event again. A previous box that is already gone is
  // passed over.
  if (lastKey_ && *lastKey_ != key) {
    auto old = map_.find(*lastKey_);
    if (old != map_.end())
      if (auto oldBox = old->second.lock()) oldBox->setSelected(false);
  }
  auto keep = shared_from_this();  // the event may drop the group's owner
  box->setSelected(true);
  lastKey_ = key;
  // Runs last, when lastKey_ already names this box, so an event that posts another key deselects
  // this one correctly.
  box->execute();
}

// ---- a box ----

singleChex::singleChex() {
  clickCB_ = [](Node& node, TouchEventType phase, int) { return onTouch(node, phase); };
}

void singleChex::setLook(const std::string& name, NodePtr look) {
  // The old look leaves the tree before its entry is overwritten; otherwise it would stay on
  // screen with no name to reach it by.
  if (auto old = uiMap_.find(name); old != uiMap_.end() && old->second) old->second->removeFromParent();
  uiMap_[name] = look;
  if (look) addChild(look);
}

Node* singleChex::look(const std::string& name) const {
  auto it = uiMap_.find(name);
  return it == uiMap_.end() ? nullptr : it->second.get();
}

void singleChex::setSelectUi(const LookParams& params) {
  if (!params.ui) return;
  params.ui->setPosition(params.x, params.y);
  // Looks start in the unselected state whatever isSelect_ says, so they are to be set before the
  // box is selected.
  params.ui->setVisible(false);
  setLook("select", params.ui);
}

void singleChex::setUnSelectUi(const LookParams& params) {
  if (!params.ui) return;
  params.ui->setPosition(params.x, params.y);
  params.ui->setVisible(true);
  setLook("unSelect", params.ui);
  // The unselected look decides the size of both the box and the press layer "tShow", so replacing
  // it resizes both.
  Size size = params.ui->getBoundingBox().size;
  auto press = ui::Layout::create();
  press->setContentSize(size);
  press->setPosition(0, 0);
  press->setTouchEnabled(true);
  press->setSwallowTouches(false);
  press->setVisible(false);
  setLook("tShow", press);
  setContentSize(size);
}

void singleChex::setDelegate(const std::shared_ptr<singleChexDelegate>& delegate, const std::string& key) {
  delegate_ = delegate;
  myKey_ = key;
  if (delegate) delegate->setObjectForKey(std::static_pointer_cast<singleChex>(ptr()), key);
}

void singleChex::setSelected(bool selected) {
  isSelect_ = selected;
  Node* on = look("select");
  Node* off = look("unSelect");
  // isSelect_ is already changed at this point; a missing look skips only the visible change and
  // the touch switch.
  if (!on || !off) {
    logError("singleChex.setSelected: box %s lacks a look", myKey_.c_str());
    return;
  }
  on->setVisible(selected);
  off->setVisible(!selected);
  // The selected box is where the player is: it takes no finger.
  if (hasTouchHandler()) setTouchEnabled(!selected);
}

bool singleChex::onTouch(Node& node, TouchEventType phase) {
  // Listener and tutorial callback both pass a general node, so the box is recovered from it here.
  // Only a release returns true, even when the box was already selected or has no group.
  auto* box = dynamic_cast<singleChex*>(&node);
  if (!box) return false;
  Node* press = box->look("tShow");
  switch (phase) {
    case TouchEventType::Began:
      if (press && !box->isSelect_) press->setVisible(true);
      return false;
    case TouchEventType::Canceled:
      if (press) press->setVisible(false);
      return false;
    case TouchEventType::Ended: {
      if (press) press->setVisible(false);
      if (!box->isSelect_)
        if (auto group = box->delegate_.lock()) group->postEvent(box->myKey_);
      return true;
    }
    case TouchEventType::Moved: return false;
  }
  return false;
}

void singleChex::initTouchListen() {
  // A box selected before this call starts with touch off, in line with what setSelected() does
  // once a handler exists.
  setTouchEnabled(!isSelect_);
  addTouchEventListener([](ui::Widget& w, TouchEventType phase, std::optional<int>) { return onTouch(w, phase); });
}

void singleChex::addGuide(const std::optional<std::string>& prefix) {
  if (!prefix) return;
  if (!GuideM) {
    logError("singleChex.addGuide: no tutorial to register %s%s with", prefix->c_str(), myKey_.c_str());
    return;
  }
  // The name is prefix plus key, so setDelegate() must have set the key: "tab_" and "2" register
  // as "tab_2".
  GuideM->regGuidNodeClickEvent(ptr(), *prefix + myKey_, clickCB_);
}

void singleChex::execute() {
  if (event_) {
    // A copy is called, so the event can replace event_ while it runs.
    auto fn = event_;
    fn();
  }
}

// ---- a box with a caption ----

void singleTitleChex::setTitleUi(const TitleParams& params) {
  if (title_) title_->removeFromParent();
  LabelParams p;
  p.text = params.text;
  p.size = params.size;
  p.color = params.unSelectColor;
  title_ = MyLabel::newOutline(p);
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(params.x, params.y);
  // Order 1 keeps the caption above the looks, which are added without an order, even when a look
  // is replaced later.
  addChild(title_, 1);
  colorMap_["select"] = params.selectColor;
  colorMap_["unSelect"] = params.unSelectColor;
}

void singleTitleChex::setTitleText(const std::string& text, std::optional<float> size) {
  if (!title_) return;
  title_->setString(text);
  // The label is scaled instead of being given a new font size: half of kTitleBaseSize gives 0.5.
  // Without a size the earlier scale stays.
  if (size) title_->setScale(*size / kTitleBaseSize);
}

void singleTitleChex::setSelected(bool selected) {
  singleChex::setSelected(selected);
  setTitleBySelectState(selected);
}

void singleTitleChex::setTitleBySelectState(bool selected) {
  if (!title_) return;
  auto it = colorMap_.find(selected ? "select" : "unSelect");
  // No colours are stored until setTitleUi() has run; the caption then keeps the colour it has.
  if (it == colorMap_.end()) return;
  Color3B c = it->second;
  title_->setTextColor({c.r, c.g, c.b, 255});
}

}  // namespace orv::app
