/*
 * Runs one popup from hidden, through shown, to its callback. create() builds the widgets,
 * setDesc() fills them and decides whether go is offered, and actionScale() brings the plate in. A
 * press on either button turns both off and lets scaleOut() shrink the plate before the next step.
 * Both paths end in runEvent(), whose eventRun_ flag lets the callback run once. The popup does
 * not remove itself; that is left to the callback.
 */
#include "app/uitab/openFuncPanel/openFuncPanel.h"

#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/UIControl.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/FittedLabel.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/WidgetHelper.h"

namespace orv::app {

using namespace engine;

namespace {

// A widget of the wrong type counts as missing: it is logged and gives null, which is why the
// parts taken from the layout are tested before use.
template <class T>
T* openFuncPart(ui::Widget* root, const char* name) {
  auto* w = dynamic_cast<T*>(root ? ui::seekWidgetByName(root, name) : nullptr);
  if (!w) logError("openFuncPanel: the layout has no %s", name);
  return w;
}

}  // namespace

openFuncPanel::openFuncPanel() {
  setName("openFuncPanel");
  setContentSize(screenSize());
  setBackGroundColor({0, 0, 0});
  setBackGroundColorOpacity(kDimOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
}

std::shared_ptr<openFuncPanel> openFuncPanel::create() {
  auto p = engine::make<openFuncPanel>();
  // initCCS() calls shared_from_this(), so it has to follow make() and cannot move into the
  // constructor.
  p->initCCS();
  return p;
}

void openFuncPanel::initCCS() {
  setVisible(false);
  const Size screen = screenSize();
  basePanel_ = ui::loadLayout(kLayout);
  if (!basePanel_) {
    // Without its layout the popup still offers a close: a bare plate.
    basePanel_ = ui::Layout::create();
    basePanel_->setContentSize({540, 320});
    auto plate = ui::ImageView::create("res/common/texture/background/bg_18.png");
    plate->setName("local_bg");
    basePanel_->addChild(plate);
  }
  basePanel_->setAnchorPoint({0.5f, 0.5f});
  basePanel_->setPosition(screen.width / 2, screen.height / 2);
  addChild(basePanel_);
  title_ = openFuncPart<ui::Text>(basePanel_.get(), "title_lab");
  bg_ = openFuncPart<ui::ImageView>(basePanel_.get(), "local_bg");
  sureBtn_ = openFuncPart<ui::Button>(basePanel_.get(), "sure_btn");
  goBtn_ = openFuncPart<ui::Button>(basePanel_.get(), "go_btn");
  if (bg_) bg_->setScale(0);

  LabelParams p;
  p.size = 22;
  // The label and the icon are made even when the plate is missing, so setDesc() can use them
  // without a null test.
  descLabel_ = specialLabel::create(p);
  descLabel_->setMaxLineWidth(330);
  descLabel_->setAnchorPoint({0, 1});
  descLabel_->setPosition(170, 170);
  if (bg_) bg_->addChild(descLabel_, 2);

  setBtnsTitle();

  build_ = ui::ImageView::create();
  build_->setMissingSkin(SkinKind::IconFrame);
  build_->setPosition(84, 120);
  if (bg_) bg_->addChild(build_, 2);
  light_ = ui::ImageView::create(kGlow);
  light_->setScale(0.8f);
  light_->setPosition(80, 90);
  // As a child of the icon with order -1, the glow is drawn behind it and moves along with it.
  build_->addChild(light_, -1);
  // Half a turn takes 2 seconds, so a full turn takes 4.
  light_->runAction(RepeatForever::create(RotateBy::create(2, 180)));

  std::weak_ptr<openFuncPanel> self = std::static_pointer_cast<openFuncPanel>(shared_from_this());
  // Wraps a member function as a touch listener that reacts to release alone. The popup owns the
  // buttons, so the listener holds it weakly to avoid a cycle.
  auto on = [self](void (openFuncPanel::*fn)()) {
    return [self, fn](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    };
  };
  if (sureBtn_) sureBtn_->addTouchEventListener(on(&openFuncPanel::onClose));
  if (goBtn_) goBtn_->addTouchEventListener(on(&openFuncPanel::onGo));
}

void openFuncPanel::setBtnsTitle() {
  auto caption = [](ui::Button* b, const char* text) {
    if (!b) return;
    LabelParams p;
    p.text = getLangTxt(text);
    p.size = 24;
    p.color = Color3B{255, 255, 255};
    auto lab = MyLabel::newOutline(p);
    const Size s = b->getContentSize();
    lab->setPosition(s.width / 2, s.height / 2);
    lab->setName("caption");
    b->addChild(lab, 1);
  };
  caption(sureBtn_, "关   闭");
  caption(goBtn_, "前   往");
}

void openFuncPanel::setDesc(Desc desc) {
  desc_ = std::move(desc);
  // Has to come before setGoBtnVisible(), because hasGoEvent() reads openFunProp_.
  openFunProp_ = OpenFuncGoProp::getProp(desc_.BuildID);
  setGoBtnVisible(hasGoEvent());
  if (title_) title_->setString(desc_.title);
  descLabel_->setString(desc_.desc);
  // An ID of 7 loads res/uitab/openFunc/7.png. With no ID or 0, the icon keeps the texture it had.
  if (desc_.ID && *desc_.ID != 0) build_->loadTexture(kIconDir + std::to_string(*desc_.ID) + ".png");
}

void openFuncPanel::setGoBtnVisible(bool flag) {
  if (goBtn_) goBtn_->setVisible(flag);
}

void openFuncPanel::actionScale() {
  setVisible(true);
  if (!bg_) return;
  // Starting from 0 makes a repeated call play the whole animation again.
  bg_->setScale(0);
  bg_->runAction(ScaleTo::create(kScaleTime, 1));
}

void openFuncPanel::doGoEvent() {
  if (hasGoEvent()) {
    auto fn = openFunProp_->GoEvent;
    fn();
  }
}

void openFuncPanel::disableButtons() {
  if (sureBtn_) sureBtn_->setTouchEnabled(false);
  if (goBtn_) goBtn_->setTouchEnabled(false);
}

void openFuncPanel::runEvent() {
  if (eventRun_) return;
  // Set before the callback runs, so a callback that leads back here returns at once instead of
  // running twice.
  eventRun_ = true;
  auto keep = shared_from_this();  // the callback normally removes this popup
  if (auto fn = event_) fn();
}

void openFuncPanel::scaleOut(std::function<void(openFuncPanel&)> then) {
  std::weak_ptr<openFuncPanel> self = std::static_pointer_cast<openFuncPanel>(shared_from_this());
  auto done = CallFunc::create([self, then = std::move(then)] {
    if (auto me = self.lock()) then(*me);
  });
  if (!bg_) {
    then(*this);
    return;
  }
  // Stops a scale-in that is still running; otherwise two actions would set the plate's scale at
  // the same time.
  bg_->stopAllActions();
  bg_->runAction(Sequence::create(ScaleTo::create(kScaleTime, 0), std::move(done)));
}

void openFuncPanel::onClose() {
  // A button that is already off means the popup is on its way out, so a close during the 0.2
  // second shrink after go does nothing.
  if (eventRun_ || (sureBtn_ && !sureBtn_->isTouchEnabled())) return;
  disableButtons();
  scaleOut([](openFuncPanel& me) { me.runEvent(); });
}

void openFuncPanel::onGo() {
  if (eventRun_ || !hasGoEvent() || (goBtn_ && !goBtn_->isTouchEnabled())) return;
  disableButtons();
  if (ObjNotificationM) {
    ObjNotificationM->postEvent(GOODS_SOURCE_CLOSE);
    ObjNotificationM->postEvent(OTHER_PANEL_CLOSE_SWEEP_PANEL);
  }
  scaleOut([](openFuncPanel& me) {
    // Closing the root screen or opening the destination may remove this popup, and runEvent()
    // still needs it afterwards.
    auto keep = me.shared_from_this();
    const ScreenGlobals& g = screenGlobals();
    auto root = g.CurUiControler.lock();
    auto wrapper = root ? root->uiCPtr() : nullptr;
    const bool mainCity = wrapper && wrapper == g.MaincityUIC.lock();
    // Both conditions must hold: the building is one that keeps the map, and the map is the
    // current root screen. With a different screen as root, that screen is closed even for such a
    // building.
    const bool keepMap = wrapper && OpenFuncGoProp::keepsChapterMap(me.desc().BuildID) &&
                         wrapper == g.UIChptSelectUIC.lock();
    if (wrapper && !mainCity && !keepMap && ScenesM) ScenesM->destroyCCSUI(wrapper->getRealName());
    // The old screen goes first, then the destination opens, and the callback comes last because
    // it normally removes the popup and may bring up the next one.
    me.doGoEvent();
    me.runEvent();
  });
}

}  // namespace orv::app
