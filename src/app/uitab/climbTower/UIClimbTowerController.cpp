/*
 * Refreshes the tower model on entry, starts the request wrapper and builds the panels, then hands
 * the two bottom areas to the button strip. The order inside buildWidgets is fixed: buildFrame
 * creates the areas the strip is given, and the floor flow is made ahead of the strip that calls
 * into it. The strip reaches the wrapper and the floor flow through Host callbacks that look this
 * screen up on each call, so a request sent after onExit is dropped. Frame updates and resumes are
 * passed on to the floor flow.
 */
#include "app/uitab/climbTower/UIClimbTowerController.h"

#include "app/Audio.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/models/climbtower/ClimbTowerM.h"
#include "app/models/union/UnionM.h"
#include "app/uitab/climbTower/ClimbTowerNetwork.h"
#include "app/uitab/climbTower/btns/TowerBtnsController.h"
#include "app/uitab/climbTower/tower/TowerMainController.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr const char* kClimbScreenOpenSound = "res/common/sounds/effect/button/panel_1_open.mp3";
// The frame is wider than the working area; it is centred on it.
constexpr float kClimbFrameX = (UIClimbTowerController::kMainW - UIClimbTowerController::kFrameW) / 2;
// (815 - 795) / 2 = 10 units on each side of the inner plate; the tower viewport uses the same
// inset, so the two line up.
constexpr float kClimbInnerInset = (UIClimbTowerController::kBarW - UIClimbTowerController::kInnerW) / 2;

// The anchor is the lower left corner, so x and y can be added up directly from panel widths and
// bar heights.
ui::LayoutPtr climbClearLayout(float w, float h, float x, float y) {
  auto l = ui::Layout::create();
  l->setContentSize(Size(w, h));
  l->setAnchorPoint(Vec2(0, 0));
  l->setPosition(x, y);
  l->setBackGroundColorType(ui::Layout::BackGroundColorType::None);
  return l;
}

// Nine-slice scaling lets the image fill w by h without distorting its border.
std::shared_ptr<ui::ImageView> climbSlicedImage(const char* path, float w, float h, float x, float y) {
  auto img = ui::ImageView::create(path);
  img->setScale9Enabled(true);
  img->setContentSize(Size(w, h));
  img->setAnchorPoint(Vec2(0, 0));
  img->setPosition(x, y);
  return img;
}

}  // namespace

UIClimbTowerController::UIClimbTowerController() {
  if (ClimbTowerM) ClimbTowerM->setGuideNodeRegFlag(false);
}

// Defined here because the header only forward-declares ClimbTowerNetwork, and the unique_ptr
// needs the complete type to delete it.
UIClimbTowerController::~UIClimbTowerController() = default;

// Works only while a shared_ptr owns the controller, so it cannot be called from the constructor.
std::weak_ptr<UIClimbTowerController> UIClimbTowerController::weakSelf() {
  return std::static_pointer_cast<UIClimbTowerController>(shared_from_this());
}

void UIClimbTowerController::onEnter() {
  closing_ = false;
  // A current mercenary list lets the tower line-up offer a hired hero.
  if (UnionM && UnionM->getPerUnionID() != 0)
    UnionM->network().onGetMercenaryLstReq(false, [](const nlohmann::json&) {});
  if (Audio) Audio->playSound(kClimbScreenOpenSound, uiC());
  if (ClimbTowerM && TimeEventM) {
    // The used resets count for one day. A last reset on an earlier day zeroes them here, before
    // the strip reads the number for its label; a missing or zero time leaves them alone.
    if (auto t = ClimbTowerM->getLstResetT(); t && *t > 0 && !TimeEventM->isToday(*t)) ClimbTowerM->setResetNum(0);
  }
  // Made ahead of the widgets, because the strip's sendMsg callback drops a request when there is
  // no wrapper.
  network_ = std::make_unique<ClimbTowerNetwork>(uiCPtr());
  buildWidgets();
  // doSweep refuses while this flag is set; with it cleared, the floor's step alone decides. Code
  // run by buildWidgets still sees the old value.
  if (ClimbTowerM) ClimbTowerM->setSweepFlag(false);
}

void UIClimbTowerController::buildWidgets() {
  auto* root = uiWidget();
  if (!root) return;
  auto* main = root->seekByNameAs<ui::Widget>(kMainPanel);
  if (!main) {
    logError("UIClimbTowerController: the layout lacks %s", kMainPanel);
    main = root;
  }
  if (auto* l = dynamic_cast<ui::Layout*>(main)) l->setBackGroundColorOpacity(0);
  const Size area = root->getContentSize();
  // Centred horizontally by the root's width: a root 960 wide puts the area at x = 120.
  panelMain_ = climbClearLayout(kMainW, kMainH, (area.width - kMainW) / 2, 0);
  main->addChild(panelMain_);

  auto bg = ui::ImageView::create(kBackground);
  bg->setAnchorPoint(Vec2(0, 0));
  bg->setPosition(0, 0);
  root->addChild(bg, -1);

  // The layout's own back button is both hidden and disabled, as PanelBackButton below takes its
  // place.
  if (auto* old = root->seekByNameAs<ui::Widget>(kBackButton)) {
    old->setVisible(false);
    old->setEnabled(false);
  }
  std::weak_ptr<UIClimbTowerController> self = weakSelf();
  Node* backParent = uiC() && uiC()->getLayer() ? static_cast<Node*>(uiC()->getLayer().get()) : root;
  back_ = PanelBackButton::create(backParent, [self](ui::Widget&, ui::TouchEventType) {
    if (auto me = self.lock()) me->close();
  });

  // The callback switches off the main menu's task entry, and does nothing when the menu is gone
  // or has another kind of controller.
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    if (auto menu = screen.uiMainMenu.lock())
      if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
  });

  // The viewport starts at x = -47.5 + 10 = -37.5 and stands on the bar at y = 103; its top, 562,
  // stays inside the frame's 565.
  panelTower_ = climbClearLayout(kTowerW, kTowerH, kClimbFrameX + kClimbInnerInset, kBarH);
  panelMain_->addChild(panelTower_);
  buildFrame();

  towerMain_ = TowerMainController::create(self, panelTower_.get());
  // The screen owns the strip, so the callbacks hold the screen weakly; a strong pointer would
  // keep both alive for good.
  TowerBtnsController::Host host;
  host.panelBtns = panelBtns_.get();
  host.panelReset = panelReset_.get();
  host.uiC = uiCPtr();
  host.showInfoPanel = [self](const std::string& text) {
    if (auto me = self.lock()) me->showInfoPanel(text);
  };
  host.sendMsg = [self](int msgId, nlohmann::json body, TowerBtnsController::ReplyFn callBack) {
    if (auto me = self.lock(); me && me->network_) me->network_->sendMsg({msgId, std::move(body), std::move(callBack)});
  };
  host.doBoxREQ = [self](int type) {
    if (auto me = self.lock(); me && me->towerMain_) me->towerMain_->doBoxREQ(type);
  };
  host.doReset = [self] {
    if (auto me = self.lock(); me && me->towerMain_) me->towerMain_->doReset();
  };
  towerBtns_ = TowerBtnsController::create(std::move(host));
}

void UIClimbTowerController::buildFrame() {
  // The frame is an opaque plate: it goes behind the tower viewport, which
  // it would hide otherwise.
  panelMain_->addChild(climbSlicedImage(kFrame, kFrameW, kFrameH, kClimbFrameX, 0), -1);
  panelMain_->addChild(climbSlicedImage(kBottomBar, kBarW, kBarH, kClimbFrameX, 0));
  panelMain_->addChild(
      climbSlicedImage(kBottomInner, kInnerW, kInnerH, kClimbFrameX + kClimbInnerInset, (kBarH - kInnerH) / 2));
  // The bottom areas lie above the frame, at the right end of the bar.
  const float right = kClimbFrameX + kClimbInnerInset + kInnerW;
  // With right = -47.5 + 10 + 795 = 757.5, the reset area starts at 625.5 and the button area at
  // 495.5. The strip moves both again when it lays out its buttons.
  panelReset_ = climbClearLayout(kResetW, kResetH, right - kResetW, 0);
  panelBtns_ = climbClearLayout(kBtnsW, kBtnsH, right - kResetW - kBtnsW, 0);
  panelMain_->addChild(panelBtns_);
  panelMain_->addChild(panelReset_);
}

// There is no floor flow if buildWidgets found no root widget, hence the check.
void UIClimbTowerController::onUpdate(double dt) {
  if (towerMain_) towerMain_->onUpdate(dt);
}

void UIClimbTowerController::onResume() {
  if (towerMain_) towerMain_->onResume();
}

void UIClimbTowerController::onExit() {
  if (network_) {
    network_->onExit();
    network_.reset();
  }
  if (towerMain_) towerMain_->onExit();
}

void UIClimbTowerController::showInfoPanel(const std::string& text, std::function<void()> closeCallback) {
  logInfo("tower toast: %s", text.c_str());
  auto toast = InfoPanel::create();
  toast->setName(kToastName);
  toast->setText(text);
  if (closeCallback) toast->setCloseCallBackFun(std::move(closeCallback));
  toast->fadeInOut(screenRefOf(uiC()));
}

void UIClimbTowerController::close() {
  // The flag is set before the screen is destroyed, so a second tap in the meantime asks for
  // nothing; onEnter clears it.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

}  // namespace orv::app
