/*
 * Builds an item icon from stacked layers: the clipped picture, the frame, the count on its strip
 * and the marker on top. setData does the building and takes effect once; ids above 30000 use a
 * uiBaseGoodsIcon, the rest a plain picture with a separate colour frame. Touches on either kind
 * end in onTouch, which tells selected_ when to show and when to hide. setMarker places itself by
 * w_ and h_, so it belongs after setData.
 */
#include "app/uitab/common/PropUI.h"

#include "app/Audio.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/data/GetNormalGoodsShowID.h"
#include "app/uitab/common/goodsIcon/uiBaseGoodsIcon.h"
#include "app/uitab/common/ScreenRef.h"

namespace orv::app {

using namespace engine;
using engine::ui::TouchEventType;

void PropUI::setData(int64_t id, std::optional<int64_t> number, std::optional<int> color, SelectFn onSelected,
                     std::optional<float> width) {
  // A second call is ignored whole: id, callback and number stay those of the first.
  if (built_) return;
  built_ = true;
  // The widget's origin is the icon's centre: the layers stand at (-w/2, -h/2).
  setAnchorPoint({0, 0});
  id_ = id;
  selected_ = std::move(onSelected);
  if (width) width_ = *width;
  Size pic;
  if (id > 30000) {
    // Shards and above: the goods icon draws its own frame and takes the touches.
    auto goods = uiBaseGoodsIcon::create(id);
    auto wrapper = ui::Layout::create();
    pic = goods->getContentSize();
    wrapper->setContentSize(pic);
    wrapper->setAnchorPoint({0.5f, 0.5f});
    goods->setPosition(0, 0);  // fills the wrapper, which is centred in the clip
    wrapper->addChild(goods);
    goods->setTouchEnabled(true);
    goods->addTouchEventListener([this](ui::Widget& s, TouchEventType t) { onTouch(s, t); });
    picture_ = wrapper;
  } else {
    auto image = ui::ImageView::create("res/common/texture/head/goods/" + std::to_string(getNorGoodsSID(id)) + ".png");
    image->setAnchorPoint({0.5f, 0.5f});
    pic = image->getContentSize();
    image->setTouchEnabled(true);
    image->addTouchEventListener([this](ui::Widget& s, TouchEventType t) { onTouch(s, t); });
    picture_ = image;
    // Without a colour the frame picture numbered 0 is used.
    frame_ = ui::ImageView::create("res/common/texture/color/goods/" + std::to_string(color.value_or(0)) + ".png");
    frame_->setAnchorPoint({0.5f, 0.5f});
  }
  // Only the width is fitted and the height follows: with width_ at 60, a 120 by 100 picture gets
  // scale 0.5 and h_ becomes 50. A picture without width keeps scale 1 instead of dividing by
  // zero.
  const float scale = pic.width > 0 ? width_ / pic.width : 1;
  picture_->setScale(scale);
  if (frame_) frame_->setScale(scale);
  w_ = pic.width * scale;
  h_ = pic.height * scale;

  auto clip = ClipLayout::create();
  clip->setAnchorPoint({0, 0});
  clip->setContentSize({w_, h_});
  clip->setPosition(-w_ / 2, -h_ / 2);
  clip->setCoreRectClipp(8);
  picture_->setPosition(w_ / 2, h_ / 2);
  clip->addChild(picture_);
  addChild(clip);
  auto frameLayer = ui::Layout::create();
  frameLayer->setAnchorPoint({0, 0});
  frameLayer->setContentSize({w_, h_});
  frameLayer->setPosition(-w_ / 2, -h_ / 2);
  if (frame_) {
    frame_->setPosition(w_ / 2, h_ / 2);
    frameLayer->addChild(frame_);
  }
  addChild(frameLayer, 1);

  // An absent number and 0 both leave the icon without badge and strip.
  if (number && *number != 0) {
    LabelParams p;
    p.text = std::to_string(*number);
    p.color = Color3B{255, 255, 255};
    badge_ = MyLabel::newShadow(p);
    badge_->setAnchorPoint({1, 0});
    badge_->setPosition(w_ / 2 - 6, -h_ / 2);
    strip_ = ui::ImageView::create("res/common/texture/background/bg_25.png");
    strip_->setAnchorPoint({1, 0});
    strip_->setPosition(badge_->getPosition().x + 1, badge_->getPosition().y + 6);
    const Size s = strip_->getContentSize();
    // The strip is stretched to the badge's width, so longer numbers stay covered; the badge has
    // to exist first, as it also gives the strip its position.
    if (s.width > 0 && s.height > 0) strip_->setScale(badge_->getContentSize().width / s.width, 0.35f);
    addChild(strip_, 2);
    addChild(badge_, 3);
  }
  setContentSize({w_, h_});
}

void PropUI::setMarker() {
  if (marker_) return;
  marker_ = ui::ImageView::create("res/common/texture/decorate/marker_1.png");
  // With this anchor a fifth of the marker sticks out past the icon's top and right edges.
  marker_->setAnchorPoint({0.8f, 0.8f});
  marker_->setPosition(w_ / 2, h_ / 2);
  addChild(marker_, 4);
}

void PropUI::onTouch(ui::Widget& sender, TouchEventType phase) {
  switch (phase) {
    case TouchEventType::Began:
    case TouchEventType::Moved:
      // Moves report again too, with the point where the touch began rather than where it is now.
      if (selected_) selected_({id_, sender.getTouchBeganPosition(), this, false});
      if (Audio) Audio->playEffByKey("bd_box_close", soundOwnerOf(maincityOwner()));
      break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      if (selected_) {
        // Only the flag is set and the other fields keep their defaults, so a receiver has to look
        // at hide before using them.
        PropSelection hide;
        hide.hide = true;
        selected_(hide);
      }
      break;
  }
}

}  // namespace orv::app
