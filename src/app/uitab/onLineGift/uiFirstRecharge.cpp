/*
 * Builds a dimmed full-screen layer with a plate, two lines of text, a go button and a close
 * button. create() has build() fill the layer before it joins the scene, so it never shows half
 * made. Both buttons act on release and end in close(), which takes the layer off its parent; the
 * go button then opens the VIP menu as well.
 */
#include "app/uitab/onLineGift/uiFirstRecharge.h"

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr uint8_t kFirstRechargeDimOpacity = 150;
constexpr int kFirstRechargeVipTab = 1;
const Color3B kFirstRechargeTitleColor{255, 220, 90};
const Color3B kFirstRechargeTextColor{240, 230, 210};

}  // namespace

uiFirstRecharge::uiFirstRecharge() {
  setName("uiFirstRecharge");
  setContentSize(screenSize());
  setBackGroundColorType(BackGroundColorType::Solid);
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kFirstRechargeDimOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
}

std::shared_ptr<uiFirstRecharge> uiFirstRecharge::create() {
  auto screen = make<uiFirstRecharge>();
  // build() needs the shared pointer that make() has set up, because it calls weak_from_this();
  // the same call in the constructor would give an empty pointer.
  screen->build();
  // Without a running scene the finished screen is still returned, but it has no parent and lives
  // only as long as the caller holds it.
  if (Scene* scene = runningScene()) {
    scene->addChild(screen);
    bringDialogToFront(*screen);
  }
  return screen;
}

void uiFirstRecharge::build() {
  const Size screen = screenSize();
  auto plate = ui::ImageView::create(kPlate);
  plate->setName("plate");
  plate->setScale9Enabled(true);
  plate->setCapInsets({20, 20, 20, 20});
  plate->setContentSize({kPlateW, kPlateH});
  plate->setAnchorPoint({0.5f, 0.5f});
  plate->setPosition(screen.width / 2, screen.height / 2);
  addChild(plate);

  title_ = MyLabel::newOutline(getLangTxt("首充礼包"), 28, kFirstRechargeTitleColor);
  title_->setPosition(kPlateW / 2, kPlateH - 36);
  plate->addChild(title_);
  auto text = MyLabel::create(getLangTxt("首次充值任意金额，即可领取丰厚礼包"), 22, kFirstRechargeTextColor);
  text->setName("desc");
  text->setMaxLineWidth(kPlateW - 60);
  text->setPosition(kPlateW / 2, kPlateH / 2 + 10);
  plate->addChild(text);

  // The screen owns the plate and the plate owns the buttons, so a strong pointer in their
  // listeners would form a cycle and the screen would never be freed.
  std::weak_ptr<Node> weak = weak_from_this();
  go_ = ui::Button::create(kButton, kButtonDown);
  go_->setName("goRecharge");
  go_->setAnchorPoint({0.5f, 0.5f});
  go_->setPosition(kPlateW / 2, 50);
  go_->setTitleText(getLangTxt("去充值"));
  go_->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<uiFirstRecharge>(weak.lock())) me->goRecharge();
  });
  plate->addChild(go_);

  auto close = ui::Button::create(kClose);
  close->setName("close");
  close->setPosition(kPlateW - 16, kPlateH - 16);
  close->addTouchEventListener([weak](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = std::static_pointer_cast<uiFirstRecharge>(weak.lock())) me->close();
  });
  plate->addChild(close);
}

void uiFirstRecharge::goRecharge() {
  // close() may drop the last other reference to this screen, so this one keeps it alive until the
  // function returns.
  auto keep = shared_from_this();
  close();
  if (MenuM) MenuM->clickVip(kFirstRechargeVipTab);
}

void uiFirstRecharge::close() { removeFromParent(); }

}  // namespace orv::app
