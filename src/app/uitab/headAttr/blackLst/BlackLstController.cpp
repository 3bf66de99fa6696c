/*
 * Builds the blacklist window on the wrapper's dialog layer and redraws its rows from the shared
 * BlackLstM. create constructs the controller and runs build, which loads the layout, wires the
 * close button and fills the list through showList; showList gets its rows from creatItem. A row's
 * button leads to remove, which asks the server first and then changes the model and redraws the
 * whole list. close plays the closing animation and detaches the nodes, after which showList
 * returns at once.
 */
#include "app/uitab/headAttr/blackLst/BlackLstController.h"

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/tools/WindowM.h"
#include "app/uitab/common/ActorIcon.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"

namespace orv::app {

using namespace engine;

namespace {
constexpr int kBlackLstZ = 5000;
constexpr float kIconIn = 15;  // the portrait's margin at the row's left
}  // namespace

std::shared_ptr<BlackLstController> BlackLstController::create(std::weak_ptr<UIControl> wrapper) {
  // A shared_ptr has to own the controller before build runs, because build and creatItem take
  // weak_from_this() for their handlers; inside a constructor that pointer would still be empty.
  std::shared_ptr<BlackLstController> c(new BlackLstController());
  if (!c->build(std::move(wrapper))) return nullptr;
  return c;
}

// The background and the window hang on the wrapper's layer, so they are detached here for a
// caller that drops the controller without close(). After a finished close both are null and
// nothing is left to do.
BlackLstController::~BlackLstController() {
  if (bg_) bg_->removeFromParent();
  if (uiWidget_) uiWidget_->removeFromParent();
}

bool BlackLstController::build(std::weak_ptr<UIControl> wrapper) {
  wrapper_ = wrapper;
  auto owner = wrapper.lock();
  auto layer = owner ? owner->getLayer() : nullptr;
  if (!layer) return false;
  uiWidget_ = ui::loadLayout(kLayout);
  if (!uiWidget_) {
    logError("BlackLstController: the blacklist layout cannot be read");
    return false;
  }
  // lv_, itemLay_ and closeBtn_ are plain pointers into the tree that uiWidget_ holds, so they are
  // of use only while that tree lives.
  auto* panel = uiWidget_->seekByNameAs<ui::Widget>("Panel_lst");
  lv_ = uiWidget_->seekByNameAs<ui::ListView>("ListView_content");
  itemLay_ = uiWidget_->seekByNameAs<ui::Widget>("Panel_item");
  closeBtn_ = uiWidget_->seekByNameAs<ui::Button>("Button_close");
  if (!panel || !lv_ || !itemLay_ || !closeBtn_) {
    logError("BlackLstController: the blacklist layout lacks its nodes");
    uiWidget_ = nullptr;
    return false;
  }
  const Size screen = screenSize();
  auto bg = ui::ImageView::create("res/common/texture/background/bg_maincity.png");
  bg->setPosition(screen.width / 2, screen.height / 2);
  bg_ = bg;
  layer->addChild(bg_, kBlackLstZ);
  // The window sits one step above the background: z 5001 over 5000.
  layer->addChild(uiWidget_, kBlackLstZ + 1);

  // The layout's own row serves only as a template: it stays hidden and creatItem clones it.
  itemLay_->setVisible(false);
  lv_->setContentSize({650, 280});
  if (auto* bottom = uiWidget_->seekByName("Panel_bottom")) {
    auto t = MyLabel::newOutline(getLangTxt("黑名单将屏蔽该角色所有对您的聊天信息"), 20);
    t->setPosition(bottom->getContentSize().width / 2, bottom->getContentSize().height / 2);
    bottom->addChild(t);
  }
  if (auto* titleBg = uiWidget_->seekByName("Image_titleBg")) {
    auto t = MyLabel::newOutline(getLangTxt("黑名单管理"), 24);
    const Size s = titleBg->getContentSize();
    t->setPosition(s.width / 2, s.height / 2);
    titleBg->addChild(t);
    // showList replaces this first text with the count. Image_titleBg is optional, so memberLab_
    // can stay null and its users check for that.
    memberLab_ = MyLabel::newOutline(getLangTxt("黑名单管理"), 18);
    memberLab_->setAnchorPoint({0, 0.5f});
    memberLab_->setPosition(s.width / 2 + 200, s.height / 2);
    titleBg->addChild(memberLab_);
  }
  // The close button acts once the panel has popped up.
  closeBtn_->setTouchEnabled(false);
  std::weak_ptr<BlackLstController> weak = weak_from_this();
  closeBtn_->addClickEventListener([weak](ui::Widget&) {
    if (auto me = weak.lock()) me->close();
  });
  ui::Button* closeBtn = closeBtn_;
  // The popup's end callback may run after the window is gone, so it checks the node through a
  // weak pointer before it touches the raw button.
  std::weak_ptr<Node> closeNode = closeBtn_->ptr();
  WindowM::popup(*panel, 0.1, [closeNode, closeBtn] {
    if (closeNode.lock()) closeBtn->setTouchEnabled(true);
  });
  if (BlackLstM) showList(BlackLstM->getPlayerLst());
  return true;
}

// Rebuilds all rows from scratch, in ascending player id as the map gives them. The count comes
// from BlackLstM and not from the map passed in, and reads 0 without the model.
void BlackLstController::showList(const std::map<int64_t, BlackPlayer>& players) {
  if (!lv_ || !itemLay_) return;
  if (memberLab_)
    memberLab_->setString(getLangTxt("人数: ") + std::to_string(BlackLstM ? BlackLstM->getPlayerNum() : 0) + "/" +
                          std::to_string(kMax));
  lv_->removeAllItems();
  rowIds_.clear();
  // The buttons belong to the rows just removed, so their pointers must go with them.
  removeBtns_.clear();
  const Size row = itemLay_->getContentSize();
  ui::LayoutPtr line;
  int n = 0;
  for (const auto& entry : players) {
    const BlackPlayer& p = entry.second;
    auto item = creatItem(p);
    // An even n opens a new line and an odd n fills its right half. Three players give two lines:
    // n = 0 and 1 share the first, n = 2 stands alone at the left of the second.
    if (n % 2 == 0) {
      line = ui::Layout::create();
      line->setContentSize({row.width * 2 + 10, row.height});
      lv_->pushBackCustomItem(line);
      item->setPosition(0, 0);
    } else {
      item->setPosition(row.width + 15, 0);
    }
    line->addChild(item);
    rowIds_.push_back(p.getId());
    ++n;
  }
  lv_->refreshView();
  empty_.setText(getLangTxt(kEmptyText));
  empty_.update(*lv_);
}

// Clones the hidden template, so the copy has to be made visible again. Its anchor goes to the
// lower left corner because showList places rows by that corner.
ui::WidgetPtr BlackLstController::creatItem(const BlackPlayer& player) {
  auto copy = std::dynamic_pointer_cast<ui::Widget>(itemLay_->clone());
  copy->setVisible(true);
  copy->setAnchorPoint({0, 0});
  // The id is copied out for the click handler, since the player record it came from is erased
  // from the model by the very removal that the click starts.
  const int64_t id = player.getId();
  if (auto* nameBg = copy->seekByName("Image_nameBg")) {
    auto name = MyLabel::newOutline(player.getNickname(), 18);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(0, nameBg->getContentSize().height / 2);
    nameBg->addChild(name);
  }
  HeroIconParams hp;
  hp.id = getPlayerMID(player.getMid());
  hp.lvl = std::to_string(player.getLvl());
  hp.delWidth = 70;
  auto icon = ActorIcon::create(hp);
  // The portrait stands in the row's left margin, upright in the middle of
  // the row, and ends before the name begins.
  icon->setPosition(kIconIn, (copy->getContentSize().height - icon->getContentSize().height) / 2);
  copy->addChild(icon, 1);
  if (auto* del = copy->seekByNameAs<ui::Button>("Button_del")) {
    auto label = MyLabel::newOutline(getLangTxt("移除"), 25);
    label->setPosition(del->getContentSize().width / 2, del->getContentSize().height / 2);
    del->addChild(label, 1);
    std::weak_ptr<BlackLstController> weak = weak_from_this();
    del->addClickEventListener([weak, id](ui::Widget&) {
      if (auto me = weak.lock()) me->remove(id);
    });
    removeBtns_[id] = del;
  }
  return copy;
}

// Nothing changes on screen until the server's answer arrives. The callback then updates the model
// even if the window has been closed meanwhile; only the redraw needs a living controller.
void BlackLstController::remove(int64_t playerId) {
  if (!BlackLstM) return;
  std::weak_ptr<BlackLstController> weak = weak_from_this();
  // This local shared_ptr keeps the wrapper alive for the length of the call that takes its raw
  // pointer.
  auto owner = wrapper_.lock();
  BlackLstM->callToServerForDEL(
      playerId,
      [weak, playerId] {
        if (!BlackLstM) return;
        BlackLstM->removeBlackPlayer(playerId);
        if (auto me = weak.lock()) me->showList(BlackLstM->getPlayerLst());
      },
      owner.get());
}

// Gives null for a player who has no row or whose row had no remove button.
ui::Button* BlackLstController::removeButton(int64_t playerId) const {
  auto it = removeBtns_.find(playerId);
  return it == removeBtns_.end() ? nullptr : it->second;
}

void BlackLstController::close() {
  // closing_ stops a second click from starting another animation while the first still runs; a
  // window already detached has nothing to close.
  if (closing_ || !uiWidget_) return;
  closing_ = true;
  auto* panel = uiWidget_->seekByName("Panel_lst");
  std::weak_ptr<BlackLstController> weak = weak_from_this();
  // Runs at the end of the animation and holds the controller weakly, as the owner may drop it
  // before then; the destructor detaches the nodes in that case. Clearing lv_ makes a late removal
  // answer skip the redraw.
  auto finish = [weak] {
    auto me = weak.lock();
    if (!me) return;
    if (me->bg_) me->bg_->removeFromParent();
    if (me->uiWidget_) me->uiWidget_->removeFromParent();
    me->bg_ = nullptr;
    me->uiWidget_ = nullptr;
    me->lv_ = nullptr;
    me->removeBtns_.clear();
  };
  if (panel) WindowM::popin(*panel, 0.1, finish);
  else finish();
}

}  // namespace orv::app
