/*
 * Builds a column of check boxes and keeps one of them chosen. A tap and a direct postEvent call
 * take the same path: the guard in postEvent, then the group, which holds the tabs as ChexBox
 * objects and works them through setSelected and execute. The map here serves lookups by key and
 * the count that places the next tab.
 */
#include "app/uitab/achievement/chxBoxs.h"

#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

class chxBoxs::Tab : public ChexBox {
 public:
  std::shared_ptr<ui::CheckBox> box;
  std::shared_ptr<ui::Text> label;
  std::function<void()> event;

  void setSelected(bool selected) override {
    box->setSelected(selected);
    // The chosen box takes no touches, so a further tap cannot reach its listener.
    box->setTouchEnabled(!selected);
    label->setTextColor(selected ? kChosenColor : kOtherColor);
  }
  void execute() override {
    if (event) {
      auto fn = event;  // the event may rebuild the column
      fn();
    }
  }
};

chxBoxs::chxBoxs(float scale) : scale_(scale) {}

void chxBoxs::addChexBox(const std::string& text, const std::string& key, std::function<void()> event) {
  auto tab = std::make_shared<Tab>();
  tab->event = std::move(event);
  tab->box = ui::CheckBox::create();
  tab->box->loadTextureBackGround(kBoxPicture);
  tab->box->loadTextureBackGroundSelected(kBoxPicture);
  tab->box->loadTextureFrontCross(kMarkPicture);
  tab->box->setAnchorPoint({0.5f, 0.5f});
  tab->box->setScale(scale_);
  tab->box->setTouchEnabled(true);
  // The new tab is not in the map yet, so at scale 1 the first stands at 0, the second at -70 and
  // the third at -140.
  tab->box->setPosition(0, -static_cast<float>(tabs_.size()) * kStep * scale_);
  LabelParams lp;
  lp.text = text;
  lp.size = kFontSize;
  tab->label = MyLabel::newOutline(lp);
  MyLabel::centreOn(*tab->label, *tab->box);
  tab->box->addChild(tab->label, 2);
  // Weak, because the column owns the box and a strong pointer in the box's listener would keep
  // both alive.
  std::weak_ptr<chxBoxs> self = std::static_pointer_cast<chxBoxs>(shared_from_this());
  // The box turns itself on a tap; the group decides instead.
  tab->box->addEventListener([self, key](ui::CheckBox& box, ui::CheckBox::EventType) {
    auto me = self.lock();
    if (!me) return;
    box.setSelected(me->chosenKey() == key);
    me->postEvent(key);
  });
  addChild(tab->box);
  tab->setSelected(false);
  group_->setObjectForKey(tab, key);
  tabs_[key] = std::move(tab);
}

void chxBoxs::postEvent(const std::string& key) {
  if (!tabs_.count(key) || group_->lastKey() == key) return;
  group_->postEvent(key);
}

ui::CheckBox* chxBoxs::box(const std::string& key) const {
  auto it = tabs_.find(key);
  return it == tabs_.end() ? nullptr : it->second->box.get();
}

ui::Text* chxBoxs::label(const std::string& key) const {
  auto it = tabs_.find(key);
  return it == tabs_.end() ? nullptr : it->second->label.get();
}

}  // namespace orv::app
