/*
 * Builds one dimmed overlay with a framed set of panels, of which open shows one at a time. All
 * panels are created up front and switched on or off, never rebuilt. create makes the overlay
 * closed; open picks the panel and lays out the title, and close hides everything again.
 */
#include "app/uitab/arena/ArenaSubPanels.h"

#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

// Every caller gets the same object, created on the first call, so a hook set through this
// reference is seen by all later callers.
ArenaScreenHooks& arenaScreenHooks() {
  static ArenaScreenHooks hooks;
  return hooks;
}

std::shared_ptr<ArenaSubOverlay> ArenaSubOverlay::create(Size size, std::function<void()> onClose) {
  auto o = make<ArenaSubOverlay>();
  o->build(size, std::move(onClose));
  return o;
}

// Visibility and touch change together, so that a hidden panel or overlay does not go on taking
// touches.
void ArenaSubOverlay::setActive(ui::Widget& w, bool on) {
  w.setVisible(on);
  w.setTouchEnabled(on);
}

void ArenaSubOverlay::build(Size size, std::function<void()> onClose) {
  setContentSize(size);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kDimOpacity);
  setSwallowTouches(true);

  frame_ = ui::Layout::create();
  frame_->setContentSize({kFrameW, kFrameH});
  frame_->setAnchorPoint({0.5f, 0.5f});
  frame_->setPosition(size.width / 2, size.height / 2);
  frame_->setBackGroundColor({36, 34, 58});
  frame_->setBackGroundColorOpacity(240);
  addChild(frame_);

  title_ = MyLabel::newOutline("", 26, Color3B{255, 214, 90});
  title_->setAnchorPoint({0.5f, 0.5f});
  title_->setPosition(kFrameW / 2, kFrameH - 34);
  frame_->addChild(title_, 2);
  leftFlower_ = ui::ImageView::create(kFlower);
  rightFlower_ = ui::ImageView::create(kFlower);
  leftFlower_->setAnchorPoint({1, 0.5f});
  rightFlower_->setAnchorPoint({0, 0.5f});
  std::static_pointer_cast<ui::ImageView>(rightFlower_)->setFlippedX(true);
  frame_->addChild(leftFlower_, 2);
  frame_->addChild(rightFlower_, 2);

  for (int k = 0; k < kArenaSubKinds; ++k) {
    auto p = ui::Layout::create();
    p->setName(kPanelNames[k]);
    p->setContentSize({kPanelW, kPanelH});
    p->setAnchorPoint({0.5f, 0});
    p->setPosition(kFrameW / 2, 30);
    setActive(*p, false);
    frame_->addChild(p, 1);
    panels_[static_cast<size_t>(k)] = p;
  }

  close_ = ui::Button::create(kClose, kClosePressed);
  close_->setAnchorPoint({0.5f, 0.5f});  // centred on the frame's corner
  close_->setPosition(kFrameW, kFrameH);
  std::weak_ptr<ArenaSubOverlay> self = std::static_pointer_cast<ArenaSubOverlay>(ptr());
  // Reacts only when the touch ends on the button, and only while the overlay exists. It does not
  // hide the overlay itself: that is left to onClose, and without one a press does nothing.
  close_->addTouchEventListener([self, onClose = std::move(onClose)](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended || self.expired()) return;
    if (onClose) onClose();
  });
  frame_->addChild(close_, 3);
  setActive(*this, false);
}

void ArenaSubOverlay::open(ArenaSubKind kind, const std::string& title) {
  title_->setString(title);
  // Measured after setString, as it depends on the new title's width. A title 100 wide gives 62,
  // and since the flowers are anchored at their inner edges, each keeps a gap of 12 from the text.
  const float half = title_->getContentSize().width / 2 + 12;
  leftFlower_->setPosition(kFrameW / 2 - half, kFrameH - 34);
  rightFlower_->setPosition(kFrameW / 2 + half, kFrameH - 34);
  // Switches the other panels off as well, so open may be called again with another kind without
  // calling close first.
  for (int k = 0; k < kArenaSubKinds; ++k) setActive(*panels_[static_cast<size_t>(k)], k == static_cast<int>(kind));
  setActive(*this, true);
  open_ = true;
}

void ArenaSubOverlay::close() {
  for (auto& p : panels_) setActive(*p, false);
  setActive(*this, false);
  open_ = false;
}

}  // namespace orv::app
