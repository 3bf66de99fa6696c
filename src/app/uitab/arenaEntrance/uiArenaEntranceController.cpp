/*
 * Builds the PvP hub when the screen is entered: menu bars, back button, arena tiles, ladder
 * button, then guide hooks. The tiles must be made before the guide hooks, because
 * registerGuideNodes() reads them from arenaItem_ and skips empty slots. Tap callbacks hold weak
 * references and do nothing once their target is gone. A later resume builds nothing new; it only
 * has the existing tiles read their data again.
 */
#include "app/uitab/arenaEntrance/uiArenaEntranceController.h"

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/guide/GuideM.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/ButtonStyles.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/ladder/UILadderController.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

void uiArenaEntranceController::onEnter() {
  if (Audio) Audio->playSound(kOpenSound, uiC());
  // Weak, so that the stored callback does not keep the screen alive; a report that arrives after
  // the screen is gone is dropped.
  std::weak_ptr<uiArenaEntranceController> self =
      std::static_pointer_cast<uiArenaEntranceController>(shared_from_this());
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [self](UIController& screen) {
    if (auto me = self.lock()) me->onBarsShown(screen);
  });
  addBackButton();
  initArenaItem();
  addHallButton();
  registerGuideNodes();
}

void uiArenaEntranceController::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto menu = screen.uiMainMenu.lock())
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
}

void uiArenaEntranceController::addBackButton() {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  std::weak_ptr<UIControl> screen = ui;
  back_ = PanelBackButton::create(layer.get(), [screen](ui::Widget&, ui::TouchEventType phase) {
    // Only the release closes the screen; the press and any move before it are ignored.
    if (phase != ui::TouchEventType::Ended || !ScenesM) return;
    if (auto s = screen.lock()) ScenesM->destroyCCSUI(s->getRealName());
  });
}

void uiArenaEntranceController::addHallButton() {
  auto* root = uiWidget();
  if (!root) return;
  auto b = makeButton(kit::kDialogButton.withSize({kHallButtonW, kHallButtonH}).withAnchor({0.5f, 0.5f}),
                      getLangTxt("天梯"));
  b->setName(kHallButtonName);
  b->setPosition(root->getContentSize().width / 2, kHallButtonY);
  std::weak_ptr<UIControl> screen = uiCPtr();
  // MenuM is checked when the tap comes, not when the button is built.
  b->addClickEventListener([screen](ui::Widget&) {
    auto s = screen.lock();
    if (s && MenuM) MenuM->clickPvpHall(UILadderController::kLadder, s.get());
  });
  root->addChild(b, 1);
  hall_ = b;
}

void uiArenaEntranceController::initArenaItem() {
  auto* root = uiWidget();
  auto* cen = root ? root->seekByNameAs<ui::Widget>("Panel_cen") : nullptr;
  if (!cen) {
    logError("uiArenaEntranceController: the hub layout has no Panel_cen; the hub shows no tile");
    return;
  }
  panelCen_ = std::static_pointer_cast<ui::Widget>(cen->shared_from_this());
  const Size area = cen->getContentSize();
  // Tile indexes start at 1 and array slots at 0. With three tiles and a panel 900 wide, the
  // centres fall at 150, 450 and 750.
  for (int i = 1; i <= arenaItem::kCount; ++i) {
    auto tile = arenaItem::create(*this, i);
    // A tile that could not be made leaves its slot null, so each reader of arenaItem_ checks for
    // null.
    if (!tile) continue;
    // Equal columns, one tile centred in each.
    tile->setPosition(area.width * (2 * i - 1) / (2.0f * arenaItem::kCount), area.height / 2);
    cen->addChild(tile, 1);
    arenaItem_[i - 1] = tile;
    tile->setData();
  }
}

void uiArenaEntranceController::registerGuideNodes() {
  if (!GuideM) return;
  struct Guided {
    int index;
    const char* node;
    UIControlPtr (*open)();
  };
  static const Guided kGuided[] = {
      {arenaItem::kArena, kArenaGuideNode, [] { return MenuM ? MenuM->clickArena() : nullptr; }},
      {arenaItem::kPeerless, kPeerlessGuideNode, [] { return MenuM ? MenuM->clickWushuang() : nullptr; }},
  };
  for (const Guided& g : kGuided) {
    const auto& tile = arenaItem_[g.index - 1];
    if (!tile) continue;
    std::weak_ptr<arenaItem> weak = tile;
    auto open = g.open;
    // The press applies kPressScale, and any other phase but the release puts the scale back to 1.
    // Only the release opens the mode and returns true.
    GuideM->regGuidNodeClickEvent(tile, g.node, [weak, open](Node&, ui::TouchEventType phase, int) {
      auto t = weak.lock();
      if (!t) return false;
      if (phase != ui::TouchEventType::Ended) {
        t->bg().setScale(phase == ui::TouchEventType::Began ? arenaItem::kPressScale : 1.0f);
        return false;
      }
      t->bg().setScale(1);
      open();
      return true;
    });
  }
}

void uiArenaEntranceController::onResume() {
  for (const auto& tile : arenaItem_)
    if (tile) tile->setData();
}

// Takes the tile's own index from 1: item(1) reads slot 0, and item(0) gives null.
arenaItem* uiArenaEntranceController::item(int index) const {
  if (index < 1 || index > arenaItem::kCount) return nullptr;
  return arenaItem_[index - 1].get();
}

}  // namespace orv::app
