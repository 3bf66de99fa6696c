/*
 * Builds a pop-up panel once and then only shows or hides it. buildBoard loads the layout, or has
 * buildPlain make the parts, then puts the panel and its back button side by side on the screen's
 * layer, both hidden. From then on panelAction drives everything, and a press on the back button
 * leads to the same call with false. The board and list pointers are raw and point into the tree
 * that root_ holds, so they last only as long as it does.
 */
#include "app/uitab/freePK/freePKBoard.h"

#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/freePK/uiFreePK.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

freePKBoard::freePKBoard(std::weak_ptr<UIControl> uiC) : uiC_(std::move(uiC)) {}

freePKBoard::~freePKBoard() {
  // The back button lives on the screen's layer, beside the panel.
  if (backBtn_) backBtn_->removeFromParent();
}

void freePKBoard::buildBoard(const char* layout, const char* panelName, const char* imgName, const char* listName) {
  const Size screen = screenSize();
  setContentSize(screen);
  setTouchEnabled(true);  // the screen beneath takes no touch while the panel is up
  root_ = ui::loadLayout(layout);
  if (root_) {
    addChild(root_);
    // The root may itself be the named panel, so its own name is tested before the search.
    auto* panel = root_->getName() == panelName ? root_.get() : root_->seekByNameAs<ui::Widget>(panelName);
    basePanel_ = panel ? panel->seekByNameAs<ui::Widget>(imgName) : nullptr;
    lst_ = root_->seekByNameAs<ui::ListView>(listName);
  }
  if (!basePanel_ || !lst_) {
    logError("%s: the layout %s lacks %s, %s or %s; the panel is built plain", typeName(), layout, panelName, imgName,
             listName);
    // A layout with only some of the parts is dropped whole, so the board and the list come from
    // one tree.
    if (root_) root_->removeFromParent();
    buildPlain(panelName, imgName, listName);
  }
  lst_->setDirection(ui::ScrollView::Direction::Vertical);

  auto uiC = owner();
  auto layer = uiC ? uiC->getLayer() : nullptr;
  if (layer) layer->addChild(ptr(), uiFreePK::kPanelZ);
  // The panel must already be owned by a shared_ptr here, so buildBoard cannot run from a
  // constructor. The callback holds a weak handle because the panel owns the button, and a strong
  // one would keep both alive forever.
  std::weak_ptr<freePKBoard> self = std::static_pointer_cast<freePKBoard>(shared_from_this());
  backBtn_ =
      PanelBackButton::create(layer ? static_cast<Node*>(layer.get()) : this, [self](ui::Widget&, ui::TouchEventType) {
        if (auto me = self.lock()) me->panelAction(false);
      });
  backBtn_->setLocalZOrder(uiFreePK::kPanelBackZ);
  setVisible(false);
  backBtn_->setVisible(false);
}

void freePKBoard::buildPlain(const char* panelName, const char* imgName, const char* listName) {
  const Size screen = screenSize();
  auto panel = ui::Layout::create();
  panel->setName(panelName);
  panel->setContentSize(screen);
  auto board = ui::Layout::create();
  board->setName(imgName);
  board->setContentSize({kPlainW, kPlainH});
  board->setAnchorPoint({0.5f, 0.5f});
  board->setPosition(screen.width / 2, screen.height / 2);
  board->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  board->setBackGroundColor(Color3B{24, 20, 34});
  board->setBackGroundColorOpacity(230);
  auto list = ui::ListView::create();
  list->setName(listName);
  list->setContentSize({kPlainW - 40, kPlainH - 40});
  list->setPosition(20, 20);
  board->addChild(list);
  panel->addChild(board);
  root_ = panel;
  addChild(root_);
  basePanel_ = board.get();
  lst_ = list.get();
}

void freePKBoard::panelAction(bool open) {
  if (!basePanel_) return;
  open_ = open;
  // A tap during an animation reverses it: the old scaling must stop or two would drive the same
  // board.
  basePanel_->stopAllActions();
  if (open) {
    setVisible(true);
    if (backBtn_) backBtn_->setVisible(true);
    basePanel_->setScale(0);
    basePanel_->runAction(Sequence::create(ScaleTo::create(kGrowSecs, kGrowScale), ScaleTo::create(kSettleSecs, 1.0f)));
    return;
  }
  if (backBtn_) backBtn_->setVisible(false);
  std::weak_ptr<Node> self = weak_from_this();
  basePanel_->runAction(Sequence::create(ScaleTo::create(kShrinkSecs, 0.0f), CallFunc::create([self] {
                                           auto me = std::static_pointer_cast<freePKBoard>(self.lock());
                                           // The open_ test keeps a finished shrink from hiding a
                                           // panel that has been opened again.
                                           if (me && !me->open_) me->setVisible(false);
                                         })));
}

}  // namespace orv::app
