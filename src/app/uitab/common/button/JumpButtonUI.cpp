/*
 * Builds a tile from a plate, an icon, a title and an info text, placed around an origin in the
 * middle of the plate's bottom edge. Touches land on the plate, which passes their phase to the
 * tile; the tile scales itself and calls back on release.
 */
#include "app/uitab/common/button/JumpButtonUI.h"

#include "app/config/BuildConfig.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

JumpButtonUI::JumpButtonUI(Callback callback, int id) : callback_(std::move(callback)), id_(id) {
  NineSliceParams p;
  p.path = kPlate;
  p.width = kWidth;
  p.height = kHeight;
  bg_ = NineEnabledImageView::create(p);
  bg_->setAnchorPoint({0.5f, 0});
  bg_->setPosition(0, 0);
  bg_->setTouchEnabled(true);
  // The plate's handler reaches the tile through its parent.
  bg_->addTouchEventListener([](ui::Widget& plate, TouchEventType type) {
    if (auto* tile = dynamic_cast<JumpButtonUI*>(plate.getParent())) tile->onPlateTouch(type);
  });
  addChild(bg_);

  label_ = ui::Text::create("", config().FONT_NAME, static_cast<float>(config().FONT_SIZE_1));
  label_->setTextAreaSize({kInfoWidth, kInfoHeight});
  // Anchored by its top edge at the plate's bottom, so the text fills y 0 down to -100 until
  // setTextSize changes the area.
  label_->setAnchorPoint({0.5f, 1});
  label_->setPosition(0, 0);
  addChild(label_);

  icon_ = ui::ImageView::create();
  icon_->setAnchorPoint({0.5f, 0});
  addChild(icon_);

  title_ = BaseLabel::create();
  title_->setType(LABEL_TYPE_1);
  title_->setColor(kTitleColor);
  title_->setAnchorPoint({0.5f, 1});
  addChild(title_);
  // The icon and the title get their first positions here.
  redraw();
}

std::shared_ptr<JumpButtonUI> JumpButtonUI::create(Callback callback, int id) {
  return make<JumpButtonUI>(std::move(callback), id);
}

void JumpButtonUI::setIconPath(const std::string& path) {
  icon_->loadTexture(path);
  redraw();
}

void JumpButtonUI::setTitle(const std::string& text) { title_->setString(text); }

void JumpButtonUI::setInfo(const std::string& text) { label_->setString(text); }

void JumpButtonUI::setTextSize(float width, float height) { label_->setTextAreaSize({width, height}); }

// The icon's bottom edge stands at 10 and the title's top edge at 120 - 10 = 110, measured from
// the plate's bottom.
void JumpButtonUI::redraw() {
  icon_->setPosition(0, kIconY);
  title_->setPosition(0, kHeight - kTitleInset);
}

void JumpButtonUI::onPlateTouch(TouchEventType type) {
  switch (type) {
    case TouchEventType::Began: setScale(kPressScale); break;
    case TouchEventType::Canceled: setScale(1); break;
    case TouchEventType::Ended: {
      // The size is restored before the callback, which may take the tile away.
      setScale(1);
      if (callback_) {
        auto keep = ptr();  // the callback may remove the tile
        auto fn = callback_;
        fn(id_);
      }
      break;
    }
    case TouchEventType::Moved: break;
  }
}

}  // namespace orv::app
