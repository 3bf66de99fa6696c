/*
 * Runs the catalogue screen, where a choice passes down a chain: main menu, sub-menu tab,
 * classification key, then the grid of items or heroes. Each level clears the choices below it and
 * selects their first entry, so one menu change refreshes the whole screen. Touching a hero opens
 * the detail popup; touching an item shows a card, which can slide aside for a compose panel or
 * open the source popup. Cards and compose panels are built on first use and share one dimmed
 * layer, while left_, right_, composeView_ and closeFunc_ tell which of them is in front and how
 * it closes.
 */
#include "app/uitab/handbook/UIHandBookController.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/models/BagM.h"
#include "app/props/chipcompprop.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/gemprop.h"
#include "app/tools/WindowM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/UIMsg.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/goodsSource/UIGoodsSource.h"
#include "app/uitab/handbook/BaseList.h"
#include "app/uitab/handbook/GoodList.h"
#include "app/uitab/handbook/HandBookProp.h"
#include "app/uitab/handbook/MainSubList.h"
#include "app/uitab/handbook/heroDetail/HeroDetailController.h"
#include "app/uitab/heroEquip/EquipCompPanel.h"
#include "app/uitab/heroEquip/EquipInfoPanel.h"
#include "app/uitab/heroEquip/GemCompPanel.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

// Counts from 1, which leaves 0 free as the value onExit stores when no catalogue is open.
int64_t nextHandBookIdentity() {
  static int64_t n = 0;
  return ++n;
}

// The equipment sub-kind's name on the card (1 accessory, 2 weapon, 3 armour).
std::string handBookSubKindName(int subKind) {
  switch (subKind) {
    case 1: return getLangTxt("饰品");
    case 2: return getLangTxt("武器");
    case 3: return getLangTxt("防具");
    default: return std::string();
  }
}

}  // namespace

int64_t& UIHandBookController_objID() {
  static int64_t id = 0;
  return id;
}

UIHandBookController::UIHandBookController() : objID_(nextHandBookIdentity()) {
  UIHandBookController_objID() = objID_;
}

UIHandBookController::~UIHandBookController() = default;

// Needs a shared owner, since shared_from_this() throws without one, so it cannot be used in the
// constructor. Callbacks keep this weak pointer and lock it when they run; a callback that fires
// after the screen is gone then does nothing.
std::weak_ptr<UIHandBookController> UIHandBookController::self() const {
  return std::static_pointer_cast<UIHandBookController>(std::const_pointer_cast<UIController>(shared_from_this()));
}

void UIHandBookController::playSound(const std::string& name) {
  if (Audio) Audio->playSound(std::string(kSoundDir) + name + ".mp3", uiC());
}

void UIHandBookController::onEnter() {
  auto me = self();
  syncLoadResMenuChat(*this, true, MenuBarOptions{true, false}, true, [me](UIController& screen) {
    if (auto s = me.lock()) s->onBarsShown(screen);
  });
  // The widgets are built before the bag listener is added.
  initWidget();
  addReturnBtn();
  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(
        BAG_ADD_GOODS,
        [me](EventData*) {
          if (auto s = me.lock()) s->bagChange();
        },
        ListenerKey(kListenerKey));
    listening_ = true;
  }
}

void UIHandBookController::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto res = screen.uiResMenu.lock()) {
    if (auto* w = res->getWidget()) w->setLocalZOrder(kBarZ);
  }
  if (auto menu = screen.uiMainMenu.lock()) {
    // The menu's controller is held by its base type, so the cast checks that it really is the
    // main menu before its task entry is switched off.
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
    if (auto* w = menu->getWidget()) w->setLocalZOrder(kBarZ);
  }
}

void UIHandBookController::initWidget() {
  auto* root = uiWidget();
  if (!root) return;
  panel4_ = root->seekByNameAs<ui::Widget>("Panel_4");
  frame_ = root->seekByNameAs<ui::Widget>("Image_7");
  auto* holder = root->seekByNameAs<ui::Widget>("Image_8");
  if (auto* l = root->seekByNameAs<ui::ListView>("lv_1")) lv1_ = std::static_pointer_cast<ui::ListView>(l->ptr());
  if (auto* l = root->seekByNameAs<ui::ListView>("lv_2")) lv2_ = std::static_pointer_cast<ui::ListView>(l->ptr());
  // A missing widget is logged but does not stop the build. The lists below are created in any
  // case and only their attachment is skipped, so the selection callbacks can use subList_,
  // keyList_ and goodList_ without testing them.
  if (!panel4_ || !frame_ || !lv1_ || !lv2_)
    logError("UIHandBookController: the catalogue layout lacks some of its widgets; the screen shows what it has");

  if (holder) {
    LabelParams tp;
    tp.text = getLangTxt("分类");
    tp.size = 30;
    tp.color = Color3B{192, 196, 243};
    auto title = MyLabel::newOutline(tp);
    title->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
    holder->addChild(title);
  }
  for (auto& lv : {lv1_, lv2_})
    if (lv) {
      lv->setTouchEnabled(true);
      lv->setBounceEnabled(true);
    }
  auto me = self();
  keyListLayout_ = ui::Layout::create();
  keyList_ = KeyList::create(1, std::nullopt, 0, 5, [me](int key) {
    if (auto s = me.lock()) s->changeGoods(key);
  });
  keyListLayout_->addChild(keyList_);
  mainMenu_ = MainMenuList::create(1, std::nullopt, 10, 0, [me](int menu) {
    if (auto s = me.lock()) s->changeClassify(menu);
  });
  if (panel4_) {
    const Size s = panel4_->getContentSize();
    mainMenu_->setPosition(s.width - KeyList::kKeyWidth / 2 - 10, s.height - 40);
    panel4_->addChild(mainMenu_, 2);
  }
  subList_ = MainSubList::create([me](int tab) {
    if (auto s = me.lock()) s->onSubMenuSel(tab);
  });
  if (frame_) {
    const Size s = frame_->getContentSize();
    // The tab row along the frame's top inside it; the hint on the same
    // line, right of the three tabs, inside the frame too: above the row it
    // stood across the frame's edge. A longer translation is drawn smaller
    // rather than onto the tabs.
    constexpr float kRowX = 10, kRowTopGap = 10, kHintGap = 12;
    subList_->setPosition(kRowX, s.height - MainSubList::kHeight - kRowTopGap);
    frame_->addChild(subList_, 2);
    LabelParams hp;
    hp.text = getLangTxt("图鉴可以查阅或合成道具");
    hp.size = 18;
    hp.color = Color3B{253, 189, 99};
    hint_ = MyLabel::newShadow(hp);
    // The tab row ends at 10 + 300 + 10 = 320. In a frame 700 wide the hint's right edge is at 688
    // and it may be 356 wide, so its left edge stops at 332, 12 units clear of the tabs.
    const float rowEnd = kRowX + 3 * MainSubList::kWidth + 2 * MainSubList::kGap;
    hint_->setAnchorPoint({1, 0.5f});
    hint_->setPosition(s.width - kHintGap, s.height - kRowTopGap - MainSubList::kHeight / 2);
    hint_->setFitWidth(s.width - kHintGap - (rowEnd + kHintGap));
    frame_->addChild(hint_, 2);
  }
  goodList_ = GoodList::create(4, std::nullopt, 20, 10, [me](GoodListCell& cell) {
    if (auto s = me.lock()) s->selectGood(cell);
  });
  if (lv2_) lv2_->pushBackCustomItem(goodList_);
  // Comes last because the selection runs down through the tabs and the keys to the grid, so all
  // three lists must exist and be placed by now.
  mainMenu_->setDefaultSelect(1);
}

void UIHandBookController::addReturnBtn() {
  if (auto* root = uiWidget())
    if (auto* b = root->seekByName("Button_back")) b->setVisible(false);
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  // Without a layer there is nothing to hold the button, and back_ stays null; other methods
  // therefore test it before use.
  if (!layer) return;
  auto me = self();
  back_ = PanelBackButton::create(layer.get(), [me](ui::Widget&, ui::TouchEventType) {
    if (auto s = me.lock()) s->doReturn();
  });
}

// A repeated menu is ignored, so its tab and key choices survive. For a new one the order matters:
// menuSelectedID_ is set first because onSubMenuSel reads it to pick the key table, and the titles
// change before tab 1 is selected, which calls onSubMenuSel at once.
void UIHandBookController::changeClassify(int menu) {
  if (menuSelectedID_ == menu) return;
  playSound("panel_1_open");
  menuSelectedID_ = menu;
  subSelectedID_.reset();
  keySelectedID_.reset();
  subList_->changeBtnTitle(menu == kHero ? 2 : 1);
  subList_->setDefaultSelect(1);
}

void UIHandBookController::onSubMenuSel(int tab) {
  subSelectedID_ = tab;
  // Key 1 is often the key already selected. Without this reset changeGoods would take it for a
  // repeat and leave the previous tab's items in the grid.
  keySelectedID_.reset();
  const HandBookKeyTable& table = menuSelectedID_ == kEquip ? HandBookProp::getEquipAttrType()
                                  : menuSelectedID_ == kGem ? HandBookProp::getGemAttrType()
                                                            : HandBookProp::getHeroAttrType();
  if (tab < 1 || tab > static_cast<int>(table.size())) return;
  // The pointer refers to a key table with static lifetime, so the key list may hold on to it
  // after this call.
  setClassifyList(&table[static_cast<size_t>(tab - 1)]);
  keyList_->setDefaultSelect(1);
}

void UIHandBookController::setClassifyList(const std::vector<HandBookKey>* keys) {
  if (!keys) return;
  playSound("panel_1_open");
  keyList_->setData(keys, 20);
  const float w = keyList_->w(), depth = keyList_->h();
  // The keys hang below the list's origin: lifted by their depth, their top
  // meets the holder's; the list view centres the holder.
  keyListLayout_->setContentSize({w + 20, depth});
  keyList_->setPosition(10, depth);
  if (!lv1_) return;
  // The holder is taken out and put back after its size changed, so the list view lays it out
  // anew; keyListLayout_ keeps it alive in between.
  lv1_->removeAllItems();
  lv1_->pushBackCustomItem(keyListLayout_);
  lv1_->refreshView();
  lv1_->jumpToTop();
}

void UIHandBookController::changeGoods(int key) {
  if (keySelectedID_ == key) return;
  // An empty selection means the key was chosen by the chain and not by the player, and the panel
  // sound has already been played for that.
  if (keySelectedID_) playSound("panel_2_open");
  keySelectedID_ = key;
  if (menuSelectedID_ && subSelectedID_) setGoodLstData(*menuSelectedID_, *subSelectedID_, key);
}

// For items the tab is the group and the key is the entry within it. For heroes the roles differ:
// the key is the main attribute and the tab filters by ownership, which is why the arguments are
// swapped in that call. The cell class is set before the data because hero models and item ids
// need different cells.
void UIHandBookController::setGoodLstData(int menu, int tab, int key) {
  switch (menu) {
    case kEquip:
      goodList_->setItemClass(GoodListCellClass::Goods);
      goodList_->setData(&HandBookProp::getEquipLstByKeyID(tab, key));
      break;
    case kGem:
      goodList_->setItemClass(GoodListCellClass::Goods);
      goodList_->setData(&HandBookProp::getGemLstByKeyID(tab, key), false);
      break;
    default:
      goodList_->setItemClass(GoodListCellClass::Hero);
      goodList_->setData(HandBookProp::getHeroLstByKeyID(key, tab));
      break;
  }
  if (lv2_) {
    lv2_->refreshView();
    lv2_->jumpToTop();
    // Some gem kinds have no gem in the tables at all.
    empty_.setText(getLangTxt(kEmptyText));
    empty_.show(*lv2_, goodList_->shownCells().empty());
  }
}

void UIHandBookController::selectGood(GoodListCell& cell) {
  playSound("panel_2_open");
  if (menuSelectedID_ == kHero) {
    // Built again from the current choices, so the popup starts from the present roster and chip
    // counts instead of those the grid was filled with. The cell's siteID tells it which hero was
    // touched.
    auto list = HandBookProp::getHeroLstByKeyID(keySelectedID_.value_or(1), subSelectedID_.value_or(1));
    auto me = self();
    // The popup that closed last is kept until the next one replaces it: it
    // is still running its own back action when it calls us back.
    retiredHeroDetail_ = std::move(heroDetail_);
    heroDetail_ = std::make_shared<HeroDetailController>(uiC(), [me] {
      if (auto s = me.lock()) s->closeHeroDetail();
    });
    // The return button is hidden only when the popup reports true; closeHeroDetail shows it
    // again.
    if (heroDetail_->setLst(list, cell.siteID) == true) {
      if (back_) back_->setVisible(false);
    }
    return;
  }
  if (auto* item = dynamic_cast<GoodListItem*>(&cell)) {
    goodSelectedID_ = item->getID();
    showInfoPanel();
  }
}

void UIHandBookController::closeHeroDetail() {
  if (back_) back_->setVisible(true);
  // Moved and not destroyed, because this runs from inside the popup's own callback. Afterwards
  // heroDetail_ is null and bagChange no longer forwards to it.
  retiredHeroDetail_ = std::move(heroDetail_);
}

EquipInfoPanel* UIHandBookController::card(int menu) const {
  return menu >= 1 && menu <= 2 ? leftPanels_[static_cast<size_t>(menu - 1)].get() : nullptr;
}

ui::Layout* UIHandBookController::composePanel(int menu) const {
  if (menu == kEquip) return equipComp_.get();
  if (menu == kGem) return gemComp_.get();
  return nullptr;
}

// True if the item is composed from sub-items or from chips. This decides whether the card's
// button offers the compose formula or the item's source.
bool UIHandBookController::checkIsFromComp(int64_t id) {
  return !props::compsubitemprop().getCompNeedSubItems(id).empty() || props::chipcompprop().getChipIDByDestID(id) != 0;
}

// Built once and then only enabled or disabled. It takes and swallows touches, so the catalogue
// below does not react while a card is open. Layer order: this panel 20, the close button 30, the
// source popup 40.
void UIHandBookController::buildInfoPanel() {
  if (infoPanel_) return;
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  infoPanel_ = ui::Layout::create();
  infoPanel_->setContentSize(uiWidget() ? uiWidget()->getContentSize() : screenSize());
  infoPanel_->setBackGroundColorType(ui::Layout::BackGroundColorType::Solid);
  infoPanel_->setBackGroundColor(Color3B{0, 0, 0});
  infoPanel_->setBackGroundColorOpacity(kDimOpacity);
  infoPanel_->setTouchEnabled(true);
  infoPanel_->setSwallowTouches(true);
  if (layer) layer->addChild(infoPanel_, 20);
}

void UIHandBookController::showInfoPanel() {
  const int menu = menuSelectedID_.value_or(kEquip);
  if (menu != kEquip && menu != kGem) return;
  buildInfoPanel();
  infoPanel_->setEnabled(true);
  auto me = self();
  // The close button always runs the current closeFunc_. Opening a card sets it to the plain
  // close, and movePanel later replaces it with one that closes both panels.
  closeFunc_ = [me] {
    if (auto s = me.lock()) s->hideInfoPanel();
  };
  composeView_ = false;
  // Each menu keeps its own card, at index menu - 1, because the gem card is created with a
  // different type.
  auto& slot = leftPanels_[static_cast<size_t>(menu - 1)];
  if (!slot) {
    slot = menu == kGem ? EquipInfoPanel::create(2, kListenerKey) : EquipInfoPanel::create(std::nullopt, kListenerKey);
    infoPanel_->addChild(slot, 2);
  }
  // Cards and compose panels are siblings on the same layer, so whatever an earlier visit left
  // enabled is switched off before the chosen card is switched on.
  for (auto& c : leftPanels_)
    if (c) c->setEnabled(false);
  if (equipComp_) equipComp_->setEnabled(false);
  if (gemComp_) gemComp_->setEnabled(false);
  left_ = slot.get();
  right_ = nullptr;
  if (menu == kEquip) {
    // An id without a table row falls to sub-kind 0, which gives the card an empty kind name.
    const props::EquipRow* row = props::equipprop().getProp(static_cast<int>(goodSelectedID_));
    left_->setSubKindType(handBookSubKindName(row ? row->SubKind : 0));
  } else {
    const props::GemRow* row = props::gemprop().getProp(static_cast<int>(goodSelectedID_));
    const std::string kind = handBookSubKindName(row ? row->FitInlayEquipKind : 0);
    left_->setSubKindType(kind);
    left_->setInlayType(kind);
  }
  setHaveNum();
  left_->setData(goodSelectedID_);
  const Size s = infoPanel_->getContentSize();
  left_->setLocalZOrder(2);
  // The card may still be sliding or scaled from its last use. A running move would pull it away
  // from the centre set below.
  left_->stopAllActions();
  left_->setScale(1);
  left_->setPosition((s.width - left_->getWidth()) / 2, (s.height - left_->getHeight()) / 2);
  left_->setEnabled(true);
  left_->setButtonBright(true);
  if (closeBtn_) closeBtn_->setEnabled(false);
  EquipInfoPanel* shown = left_;
  // The close button appears only when the animation has ended. By then another card may be in
  // front or the compose view may be open, so the callback checks that its card is still the one
  // shown.
  WindowM::popup(*left_, kPopSecs, [me, shown] {
    auto s = me.lock();
    if (!s || s->left_ != shown || s->composeView_) return;
    if (!s->closeBtn_) {
      s->closeBtn_ = ui::Button::create(kCloseBtn, kCloseBtnPressed);
      s->closeBtn_->addTouchEventListener([me](ui::Widget&, ui::TouchEventType phase) {
        if (phase != ui::TouchEventType::Ended) return;
        if (auto t = me.lock()) t->runCloseFunc();
      });
      auto ui = s->uiCPtr();
      if (auto layer = ui ? ui->getLayer() : nullptr) layer->addChild(s->closeBtn_, 30);
    }
    const Vec2 p = shown->getPosition();
    // The button is centred near the card's top right corner: a card at (350, 100) sized 300 by
    // 400 puts it at (640, 490).
    s->closeBtn_->setPosition({p.x + shown->getWidth() - 10, p.y + shown->getHeight() - 10});
    s->closeBtn_->setEnabled(true);
  });
  if (checkIsFromComp(goodSelectedID_)) {
    left_->setButtonInfo({{getLangTxt("合成公式"),
                           [me] {
                             if (auto s = me.lock()) s->movePanel();
                           }}},
                         getLangTxt("只有装备后才能强化镶嵌"));
  } else {
    left_->setButtonInfo({{getLangTxt("出处说明"),
                           [me] {
                             if (auto s = me.lock()) s->showGoodSource(s->goodSelectedID_);
                           }}},
                         getLangTxt("只有装备后才能强化镶嵌"));
  }
}

void UIHandBookController::runCloseFunc() {
  if (closeFunc_) {
    // Runs a copy, so the function stays alive even if it assigns a new closeFunc_ while running.
    auto fn = closeFunc_;
    fn();
  }
}

void UIHandBookController::hideInfoPanel() {
  playSound("panel_2_close");
  if (closeBtn_) closeBtn_->setEnabled(false);
  if (!left_) {
    if (infoPanel_) infoPanel_->setEnabled(false);
    return;
  }
  auto me = self();
  // The dimmed layer stays enabled until the card has shrunk away, as disabling it now would cut
  // the animation short. If the compose view has opened meanwhile, the layer is left alone.
  WindowM::popin(*left_, kPopSecs, [me] {
    auto s = me.lock();
    if (s && s->infoPanel_ && !s->composeView_) s->infoPanel_->setEnabled(false);
  });
}

// Changes from the single card to card and compose panel side by side. The compose panel starts
// centred behind the card, then both slide apart until the pair is centred. The close button is
// hidden for the slide and returns at the compose panel's corner when it ends.
void UIHandBookController::movePanel() {
  const int menu = menuSelectedID_.value_or(kEquip);
  if (!left_ || (menu != kEquip && menu != kGem)) return;
  playSound("bag_push_panel");
  left_->setButtonBright(false);
  if (closeBtn_) closeBtn_->setVisible(false);
  composeView_ = true;
  auto me = self();
  // From here closing hides both panels at once, without the shrinking animation of a single card.
  // Clearing composeView_ also stops a slide callback still on its way from showing the close
  // button again.
  closeFunc_ = [me] {
    auto s = me.lock();
    if (!s) return;
    if (s->right_) s->right_->setEnabled(false);
    if (s->infoPanel_) s->infoPanel_->setEnabled(false);
    if (s->closeBtn_) s->closeBtn_->setEnabled(false);
    s->composeView_ = false;
    s->playSound("panel_2_close");
  };
  std::weak_ptr<EquipCultivateOwner> host = me;
  auto warn = [me] {
    if (auto s = me.lock()) s->playSound("error_warning");
  };
  float panelW = 0;
  if (menu == kEquip) {
    if (!equipComp_) {
      equipComp_ = EquipCompPanel::create(std::nullopt, goodSelectedID_, 0, host);
      equipComp_->setEffectFinishCallBack([me](int64_t) {
        if (auto s = me.lock()) s->setHaveNum();
      });
      equipComp_->setWarnCallBack(warn);
      infoPanel_->addChild(equipComp_);
    }
    right_ = equipComp_.get();
    equipComp_->setEnabled(true);
    // The panel is kept between items, so it has to be set to the current one each time, including
    // right after its creation.
    equipComp_->reset(goodSelectedID_);
    panelW = equipComp_->getWidth();
  } else {
    if (!gemComp_) {
      gemComp_ = GemCompPanel::create(
          host,
          [me](bool useInlay, int64_t dest, int64_t from, bool oneKey) {
            if (auto s = me.lock()) s->do_gemComp(useInlay, dest, from, oneKey);
          },
          false);
      gemComp_->setWarnCallBack(warn);
      infoPanel_->addChild(gemComp_);
    }
    right_ = gemComp_.get();
    gemComp_->setEnabled(true);
    gemComp_->reset(goodSelectedID_);
    panelW = gemComp_->getWidth();
  }
  // Puts the card, placed at 2 by showInfoPanel, lower for the slide; the callback at the end
  // drops it to 0, below the compose panel.
  left_->setLocalZOrder(1);
  const Size s = infoPanel_->getContentSize();
  const float cardW = left_->getWidth();
  const float y = (s.height - left_->getHeight()) / 2;
  right_->setPosition((s.width - panelW) / 2, y);
  // With a layer 1000 wide, a card of 300 and a panel of 400, x0 is 150. The card moves from 350
  // to 150 and the panel from 300 to 450, so they touch and leave 150 free on both sides.
  const float x0 = (s.width - cardW - panelW) / 2;
  ui::Layout* panel = right_;
  EquipInfoPanel* cardShown = left_;
  left_->stopAllActions();
  left_->setScale(1);
  left_->runAction(MoveTo::create(kSlideSecs, {x0, y}));
  right_->runAction(Sequence::create(MoveTo::create(kSlideSecs, {x0 + cardW, y}), CallFunc::create([me, panel, cardShown] {
                                       auto t = me.lock();
                                       // The view may have been closed or given another panel
                                       // during the slide; the captured panel is used only while
                                       // it is still the one in front.
                                       if (!t || t->right_ != panel || !t->composeView_) return;
                                       if (t->closeBtn_) {
                                         const Vec2 p = panel->getPosition();
                                         const Size ps = panel->getContentSize();
                                         t->closeBtn_->setPosition({p.x + ps.width - 10, p.y + ps.height - 10});
                                         t->closeBtn_->setVisible(true);
                                         t->closeBtn_->setEnabled(true);
                                       }
                                       panel->setLocalZOrder(1);
                                       cardShown->setLocalZOrder(0);
                                       if (t->equipComp_.get() == panel) t->equipComp_->onGetRightPos();
                                     })));
}

// Only the gem to make and the one-key flag matter here; the other two arguments are ignored
// because the catalogue composes from the bag and not into a worn item. The request is answered
// later through done, and a failed answer changes nothing on screen. After success the gem panel
// plays its effect first, and the held count on the card follows from its callback.
void UIHandBookController::do_gemComp(bool, int64_t destId, int64_t, bool isOneKey) {
  auto owner = uiCPtr();
  if (!BagM || !owner) return;
  auto me = self();
  CompRequest req;
  req.oneKey = isOneKey;
  req.done = [me](bool ok) {
    auto s = me.lock();
    if (!ok || !s) return;
    s->playSound("bag_item_comp");
    if (s->gemComp_)
      s->gemComp_->success([me] {
        if (auto t = me.lock()) t->setHaveNum();
      });
  };
  BagM->comp(0, 0, static_cast<int>(destId), owner.get(), std::move(req));
}

void UIHandBookController::setHaveNum() {
  // Counts the selected item, so goodSelectedID_ must be set before the call. Without a bag the
  // card shows 0.
  if (left_) left_->setHaveNum(BagM ? BagM->getNumById(static_cast<int>(goodSelectedID_)) : 0);
}

void UIHandBookController::showGoodSource(int64_t goodsId) {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer) return;
  playSound("panel_2_open");
  auto me = self();
  auto popup = UIGoodsSource::create(goodsId, ui.get(), [me] {
    if (auto s = me.lock()) s->playSound("panel_2_close");
  });
  if (popup) layer->addChild(popup, 40);
}

void UIHandBookController::showLackCoin(const std::string& text) {
  auto* root = uiWidget();
  if (!root) return;
  auto box = UIMsg::create(this);
  box->setString(text);
  root->addChild(box);
}

// Refreshes only the compose panel of the current menu; the other one is reset by movePanel when
// it is next opened. The hero popup is told whatever the menu, as long as one is open.
void UIHandBookController::bagChange() {
  const int menu = menuSelectedID_.value_or(0);
  if (menu == kEquip && equipComp_) equipComp_->refresh();
  if (menu == kGem && gemComp_) gemComp_->refresh();
  if (heroDetail_) heroDetail_->bagChange();
}

void UIHandBookController::doReturn() {
  auto ui = uiCPtr();
  if (ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIHandBookController::onExit() {
  UIHandBookController_objID() = 0;
  // The bus may already be gone when the screen closes, so it is asked for with tryGet. The
  // removal uses the same event and key as onEnter, and clearing listening_ makes a second call
  // skip it.
  if (listening_)
    if (ObjNotification* bus = ObjNotificationM.tryGet()) bus->removeEventListener(BAG_ADD_GOODS, ListenerKey(kListenerKey));
  listening_ = false;
}

}  // namespace orv::app
