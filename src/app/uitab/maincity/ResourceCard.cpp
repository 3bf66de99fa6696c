#include "app/uitab/maincity/ResourceCard.h"

#include <algorithm>

#include "app/uitab/common/BackKeyTakers.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/touchInfo/itemInfo.h"

namespace orv::app {

using namespace engine;

namespace {
// Over the screens and their dialogs, under the floating notices.
constexpr int kResourceCardDepth = kFloatingNoticeDepth - 1;
}  // namespace

std::shared_ptr<ResourceCard> ResourceCard::open(int kind, ui::Widget& button) {
  Scene* scene = runningScene();
  if (!scene) return nullptr;
  if (auto old = scene->getChildByName(kName)) old->removeFromParent();
  auto card = make<ResourceCard>();
  card->build(kind, button);
  scene->addChild(card, kResourceCardDepth);
  return card;
}

void ResourceCard::build(int kind, ui::Widget& button) {
  kind_ = kind;
  setName(kName);
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);
  setSwallowTouches(true);
  std::weak_ptr<Node> weak = weak_from_this();
  addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = weak.lock()) me->removeFromParent();
  });
  // A tap anywhere closes the card; so does the back key.
  takeBackKey(shared_from_this(), [weak] {
    if (auto me = weak.lock()) me->removeFromParent();
  });

  card_ = resItemInfo::create();
  card_->setData({kind});
  card_->setVisible(true);
  // Its top-left corner under the button's bottom-left, held inside the screen.
  const Size b = card_->getContentSize();
  const Vec2 corner = button.convertToWorldSpace({0, 0});
  const float x = std::clamp(corner.x, 0.0f, std::max(0.0f, screen.width - b.width));
  const float y = std::max(0.0f, corner.y - kGapBelow - b.height);
  card_->setPosition(x, y);
  addChild(card_, 1);
}

}  // namespace orv::app
