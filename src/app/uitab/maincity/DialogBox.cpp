/*
 * Builds a plate, a label and a touch catcher once, then only resizes, shows and hides them
 * together. create() adds the touch listener after construction, since the listener needs a shared
 * pointer to the finished node. say() measures the wrapped text and fits the plate around it; a
 * touch on the catcher leads back to hide().
 */
#include "app/uitab/maincity/DialogBox.h"

#include "app/uitab/common/KitScene.h"

namespace orv::app {

using namespace engine;

DialogBox::DialogBox(std::string plate, float width, Rect insets) : platePath_(std::move(plate)) {
  init(width, insets);
}

std::shared_ptr<DialogBox> DialogBox::create(std::string plate, float width, Rect insets) {
  auto box = make<DialogBox>(std::move(plate), width > 0 ? width : kWrapWidth, insets);
  box->listenTouches();
  return box;
}

void DialogBox::init(float width, Rect insets) {
  setName(typeName());
  plate_ = ui::ImageView::create(platePath_);
  plate_->setScale9Enabled(true);
  plate_->setCapInsets(insets);
  plate_->setAnchorPoint({0.5f, 0.5f});
  plate_->setContentSize({width + 2 * kSide, kStartHeight});
  addChild(plate_);

  LabelParams lp;
  lp.size = kFontSize;
  lp.color = Color3B{0, 0, 0};
  text_ = specialLabel::create(lp);
  text_->setMaxLineWidth(width);
  text_->setAnchorPoint({0.5f, 0});
  addChild(text_, 1);

  // Three screens wide and tall, one screen to the left of and below the
  // bubble: it covers the whole screen wherever the bubble stands on it.
  const Size screen = screenSize();
  catcher_ = ui::Layout::create();
  catcher_->setName("dialogBoxCatcher");
  catcher_->setContentSize({screen.width * 3, screen.height * 3});
  catcher_->setPosition(-screen.width, -screen.height);
  catcher_->setSwallowTouches(false);
  addChild(catcher_, -1);
  hide();
}

void DialogBox::listenTouches() {
  // Held weakly, because the box owns the catcher: a strong pointer in the catcher's listener
  // would form a cycle and keep both alive.
  std::weak_ptr<Node> weak = ptr();
  catcher_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Began) return;
    if (auto self = weak.lock()) static_cast<DialogBox&>(*self).hide();
  });
}

void DialogBox::say(const std::string& text) {
  if (text.empty()) {
    hide();
    return;
  }
  text_->setString(text);
  const float w = text_->getWidth(), h = text_->getHeight();
  // The text is set first because its measured size gives the plate's: a text 200 by 24 makes a
  // plate 230 by 64.
  plate_->setContentSize({w + 2 * kSide, h + kAbove + kBelow});
  // The plate is centred on the origin and the text hangs on its bottom edge: in a plate 64 tall,
  // a text 24 tall runs from -32 + 25 = -7 up to 17, 15 below the top.
  text_->setPosition(0, -plate_->getContentSize().height / 2 + kBelow);
  plate_->setVisible(true);
  text_->setVisible(true);
  catcher_->setVisible(true);
  catcher_->setTouchEnabled(true);
  showing_ = true;
}

void DialogBox::hide() {
  showing_ = false;
  plate_->setVisible(false);
  text_->setVisible(false);
  // The catcher takes part in touches only while the bubble shows.
  catcher_->setTouchEnabled(false);
  catcher_->setVisible(false);
}

float DialogBox::getWidth() const { return plate_->getContentSize().width; }
float DialogBox::getHeight() const { return plate_->getContentSize().height; }

}  // namespace orv::app
