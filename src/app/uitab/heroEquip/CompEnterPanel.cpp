/*
 * Builds a tappable strip that sends the same click event, carrying the item's id, whether the
 * icon or the strip around it is released. create() constructs the panel and then calls build(),
 * which takes weak handles to the panel for its touch handlers. Both touch routes end in report(),
 * which does nothing without a callback.
 */
#include "app/uitab/heroEquip/CompEnterPanel.h"

#include "app/models/goods/Goods.h"
#include "app/uitab/common/text/MyLabel.h"

namespace orv::app {

using namespace engine;

CompEnterPanel::CompEnterPanel(int64_t id, std::string text, std::function<void(const EquipUIEvent&)> callBack,
                               std::optional<float> width, std::optional<float> height)
    : id_(id),
      textStr_(std::move(text)),
      callBack_(std::move(callBack)),
      w_(width.value_or(kDefaultSide)),
      h_(height.value_or(kDefaultSide)) {
  setContentSize({w_, h_});
}

std::shared_ptr<CompEnterPanel> CompEnterPanel::create(int64_t id, std::string text,
                                                       std::function<void(const EquipUIEvent&)> callBack,
                                                       std::optional<float> width, std::optional<float> height) {
  auto p = make<CompEnterPanel>(id, std::move(text), std::move(callBack), width, height);
  p->build();
  return p;
}

void CompEnterPanel::build() {
  std::weak_ptr<CompEnterPanel> self = std::static_pointer_cast<CompEnterPanel>(ptr());
  EquipUIData d;
  d.ID = id_;
  // The panel owns the icon and the icon's data holds this callback, so a strong capture would
  // keep the panel alive through its own child. The icon's event is dropped; report() makes a new
  // one.
  d.callBack = [self](const EquipUIEvent&) {
    if (auto me = self.lock()) me->report();
  };
  icon_ = EquipUI::create(d);
  icon_->setGray();
  icon_->setMarkerVisible(true);
  icon_->setPosition(kPad, (h_ - EquipUI::kSide) / 2);
  addChild(icon_, 1);
  const float left = kPad * 2 + EquipUI::kSide;
  LabelParams np;
  np.text = Goods(id_).getName();
  np.size = kNameSize;
  name_ = MyLabel::create(np);
  name_->setAnchorPoint({0, 1});
  name_->setPosition(left, h_ - kPad);
  addChild(name_, 1);
  LabelParams tp;
  tp.text = textStr_;
  tp.size = kTextSize;
  text_ = MyLabel::create(tp);
  text_->setMaxLineWidth(w_ - 2 * kPad - EquipUI::kSide);
  text_->setAnchorPoint({0, 1});
  // With h_ at 100 the name hangs from y 90 and this line from y 64.
  text_->setPosition(left, h_ - kPad - kNameSize - 6);
  addChild(text_, 1);
  setTouchEnabled(true);
  addTouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->report();
  });
}

void CompEnterPanel::report() {
  if (!callBack_) return;
  EquipUIEvent e;
  e.target = icon_.get();
  e.ID = id_;
  e.isClicked = true;
  // A local copy, as the callback may remove this panel and the member with it; nothing of the
  // panel is touched afterwards.
  auto cb = callBack_;
  cb(e);
}

}  // namespace orv::app
