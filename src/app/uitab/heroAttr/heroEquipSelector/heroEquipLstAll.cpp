/*
 * Fills the all-items page with a grid of bag icons and fits the scrolling list above up to two
 * detail rows at the bottom. setData rebuilds the grid, places the marker and, for slot state 5
 * with a marker, shows the compose row; showCurEquipItem then selects the marked icon or none, and
 * fitList resizes the list to the space left. Touching an icon runs the selection again. Both rows
 * are built once and reused, while the icons are replaced on every refill.
 */
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAll.h"

#include <algorithm>

#include "app/models/EquipSelectorVO.h"
#include "app/models/Hero.h"
#include "app/models/HeroEquip.h"
#include "app/models/goods/Equip.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLst.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipLstAllSelItem.h"
#include "app/uitab/heroAttr/heroEquipSelector/heroEquipSelector.h"
#include "app/uitab/heroEquip/EquipSelector.h"
#include "engine/ui/ListView.h"

namespace orv::app {

using namespace engine;

namespace {

// Without a hero nothing counts as usable, so every icon in the grid gets the red marker.
bool allUsableBy(const Equip& item, const Hero* hero) {
  return hero && item.getUseLvl() <= hero->getData().lvl &&
         hero->checkEquipIsFitCareerID(static_cast<int>(item.getId()));
}

// The vertical scroll as a percentage (0 top, 100 bottom); 0 when nothing scrolls.
float allScrolledPercent(const ui::ScrollView& v) {
  // The inner container sits at y = -room when scrolled to the top and at 0 at the bottom. With a
  // 400 high view over 1000 of content, room is 600: y -600 gives 0, -300 gives 50 and 0 gives
  // 100.
  const float room = v.getInnerContainerSize().height - v.getContentSize().height;
  if (room <= 0) return 0;
  return (v.getInnerContainerPosition().y + room) / room * 100;
}

}  // namespace

// The list's place and size are stored once, before fitList first changes them; all later layout
// is worked out from these stored values. Both rows are created here too, so the other methods can
// use com_ and sel_ without a null test.
heroEquipLstAll::heroEquipLstAll(heroEquipLst& list) : list_(list) {
  ui::Widget* view = list_.getLstGoods();
  if (view) {
    listPos_ = view->getPosition();
    listSize_ = view->getContentSize();
  }
  content_ = ui::Layout::create();
  content_->setContentSize({listSize_.width, listSize_.height});
  marker_ = ui::ImageView::create(kMarker);
  marker_->setAnchorPoint({1, 1});
  marker_->setVisible(false);
  content_->addChild(marker_, 10);
  if (auto* lv = dynamic_cast<ui::ListView*>(view)) lv->pushBackCustomItem(content_);
  rowOf(com_);
  rowOf(sel_);
}

heroEquipLstAll::~heroEquipLstAll() {
  *alive_ = false;
  // The rows and the content are children of layout widgets that can outlive this page, so they
  // must be detached here or they would stay on screen.
  for (auto* r : {com_.get(), sel_.get()})
    if (r && r->row()) r->row()->removeFromParent();
  if (content_) content_->removeFromParent();
}

// Creates the row on first use, hidden and above the list in the same holder. If the layout has no
// template, an empty layout stands in.
heroEquipLstAllSelItem& heroEquipLstAll::rowOf(std::unique_ptr<heroEquipLstAllSelItem>& slot) {
  if (!slot) {
    auto widget = list_.getRecommItemUI();
    if (!widget) widget = ui::Layout::create();
    widget->setAnchorPoint({0, 0});
    widget->setPosition(listPos_);
    widget->setVisible(false);
    if (ui::Widget* holder = list_.getLstAllHolder()) holder->addChild(widget, 5);
    slot = std::make_unique<heroEquipLstAllSelItem>(widget);
  }
  return *slot;
}

bool heroEquipLstAll::selRowShown() const { return sel_ && sel_->row() && sel_->row()->isVisible(); }
bool heroEquipLstAll::comRowShown() const { return com_ && com_->row() && com_->row()->isVisible(); }

float heroEquipLstAll::listBottom() const {
  ui::Widget* v = list_.getLstGoods();
  return v ? v->getPositionY() : 0;
}

float heroEquipLstAll::listHeight() const {
  ui::Widget* v = list_.getLstGoods();
  return v ? v->getContentSize().height : 0;
}

std::vector<int> heroEquipLstAll::unusableIds() const { return unusable_; }

void heroEquipLstAll::setData() {
  auto vo = list_.getVO();
  const Hero* hero = list_.getCurHero();
  marker_->setVisible(false);
  // The compose row must be hidden before the refill, because showCurEquipItem stacks the rows by
  // whether it is visible. Left over from an earlier slot, it would push the selected row up for
  // no reason.
  if (com_->row()) com_->row()->setVisible(false);
  if (sel_->row()) sel_->row()->setPosition(listPos_);
  if (grid_) grid_->removeFromParent();
  icons_.clear();
  unusable_.clear();
  selected_.reset();
  markedId_.reset();

  // Gives the reference something lasting to bind to when there is no data object; the page then
  // fills as an empty grid.
  static const EquipSelectorVO::ItemList kNone;
  const EquipSelectorVO::ItemList& items = vo ? vo->getAllEquipLstBySubKind(list_.getSubKind()) : kNone;
  // Rounds up to whole rows: if kPerRow were 4, 9 items would give (9 + 3) / 4 = 3 rows and no
  // items 0 rows. The height below never falls under the list's own, so a short grid still starts
  // at the top.
  const int rows = static_cast<int>((items.size() + kPerRow - 1) / kPerRow);
  const float height = std::max(listSize_.height, rows * kCell);
  grid_ = ui::Layout::create();
  grid_->setContentSize({listSize_.width, height});
  content_->addChild(grid_, 1);
  content_->setContentSize({listSize_.width, height});

  const std::optional<int> marker = list_.getCurPosMarker();
  uiBagGoodsIcon* markedIcon = nullptr;
  const float left = std::max(0.0f, (listSize_.width - kPerRow * kCell) / 2);
  std::weak_ptr<bool> alive = alive_;
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& item = items[i];
    // A null entry is skipped but its index still counts, so its cell stays blank and the later
    // icons keep their places.
    if (!item) continue;
    const int id = static_cast<int>(item->getId());
    auto icon = uiBagGoodsIcon::create(id);
    icon->setAnchorPoint({0.5f, 0.5f});
    const int col = static_cast<int>(i % kPerRow), row = static_cast<int>(i / kPerRow);
    // y grows upwards, so rows are counted down from the grid's height; row 0 has its centre half
    // a cell below the top.
    icon->setPosition(left + col * kCell + kCell / 2, height - row * kCell - kCell / 2);
    grid_->addChild(icon, 1);
    if (!allUsableBy(*item, hero)) {
      auto red = ui::ImageView::create(kRedMarker);
      red->setPosition(uiBaseGoodsIcon::kSide / 2, uiBaseGoodsIcon::kSide / 2);
      icon->addChild(red, 30);
      unusable_.push_back(id);
    }
    auto touch = ui::Layout::create();
    touch->setContentSize({kIconSide, kIconSide});
    touch->setTouchEnabled(true);
    // Touches are let through so that the list underneath can still be dragged when the finger
    // starts on an icon.
    touch->setSwallowTouches(false);
    // The touch layer is a child of the icon, so a strong pointer in its listener would form a
    // cycle and keep the icon alive after the grid is dropped.
    std::weak_ptr<uiBagGoodsIcon> weakIcon = icon;
    touch->addTouchEventListener(
        ui::Widget::TouchEventListener([this, alive, weakIcon](ui::Widget&, ui::TouchEventType t) {
          auto ic = weakIcon.lock();
          if (alive.expired() || !ic) return;
          onItemTouch(*ic, t);
        }));
    icon->addChild(touch, 40);
    // Several bag items may share an id; just the first match is marked and selected.
    if (marker && *marker == id && !markedIcon) {
      markedId_ = id;
      markedIcon = icon.get();
    }
    icons_.push_back(icon);
  }
  // The content's size changed, so the list has to lay itself out again before it jumps. The jump
  // also sets the scroll position that fitList reads and keeps further down.
  if (auto* lv = dynamic_cast<ui::ListView*>(list_.getLstGoods())) {
    lv->refreshView();
    lv->jumpToTop();
  }

  const EquipSlotState* st = list_.getCurPosState();
  // The marker's id is recorded here even when no icon in the bag matches it; the compose row is
  // then shown with no item selected.
  if (st && st->state == 5 && marker) {
    markedId_ = *marker;
    createComItem(*marker);
  }
  if (markedIcon) {
    marker_->setPosition(markedIcon->getPositionX() + kIconSide / 2, markedIcon->getPositionY() + kIconSide / 2);
    marker_->setVisible(true);
  }
  // Must follow createComItem, since the selected row's place and the list's height depend on
  // whether the compose row is showing.
  showCurEquipItem(markedIcon);
  if (auto* view = dynamic_cast<ui::ScrollView*>(list_.getLstGoods())) empty_.show(*view, icons_.empty());
}

void heroEquipLstAll::createComItem(int itemId) {
  EquipRowData d;
  d.id = itemId;
  d.curEquip = list_.getCurEquip();
  d.isMarker = true;
  d.heroLvl = list_.getCurHeroLvl();
  d.itemType = "com";
  com_->setData(d);
  auto owner = list_.owner();
  // The callbacks capture the weak owner and the id rather than this page, and do nothing once the
  // owner is gone.
  com_->setBgTouchEvent([owner, itemId](const EquipListTouch& t) {
    if (auto o = owner.lock()) o->doCompairEquip(t, itemId);
  });
  com_->setClickEvent([owner, itemId](const EquipListClick&) {
    if (auto o = owner.lock()) o->doEquipCom(itemId);
  });
  if (com_->row()) {
    com_->row()->setPosition(listPos_);
    com_->row()->setVisible(true);
  }
}

// Moves the selection to the given icon, or clears it on null, then refits the list. rowTop ends
// as the top edge of the highest visible row, or stays empty when neither row shows.
void heroEquipLstAll::showCurEquipItem(uiBagGoodsIcon* icon) {
  if (auto prev = selected_.lock()) prev->hiddenEff();
  selected_.reset();
  const float rowH = sel_->row() ? sel_->row()->getContentSize().height : 0;
  std::optional<float> rowTop;
  // When the compose row is up it keeps the bottom place and the selected row goes above it. Both
  // rows are copied from one template, so rowH serves for either.
  const bool stacked = comRowShown();
  if (stacked) {
    if (sel_->row()) sel_->row()->setPosition(listPos_.x, listPos_.y + rowH + kRowGap);
    rowTop = listPos_.y + rowH;
  }
  if (sel_->row()) sel_->row()->setVisible(false);
  if (!icon) {
    fitList(rowTop);
    return;
  }
  icon->runBlink();
  // Held weakly, so a refill that drops the icons doesn't leave a dangling selection.
  selected_ = std::static_pointer_cast<uiBagGoodsIcon>(icon->ptr());
  const int id = static_cast<int>(icon->getId());
  EquipRowData d;
  d.id = id;
  d.curEquip = list_.getCurEquip();
  d.hero = list_.getCurHero();
  d.isMarker = markedId_ && *markedId_ == id;
  d.heroLvl = list_.getCurHeroLvl();
  sel_->setData(d);
  auto owner = list_.owner();
  sel_->setClickEvent([owner](const EquipListClick& c) {
    auto o = owner.lock();
    if (!o) return;
    if (c.clickType == "err") {
      EquipToast toast;
      toast.strTab.push_back({c.useErrStr, Color3B{255, 255, 255}});
      o->showInfoPanel(toast);
    } else if (c.clickType == "dress") {
      o->doDressEquip(c.equipID);
    } else if (c.clickType == "replace") {
      o->doReplaceEquip(c.equipID);
    }
  });
  sel_->setBgTouchEvent([owner, id](const EquipListTouch& t) {
    if (auto o = owner.lock()) o->doCompairEquip(t, id);
  });
  if (sel_->row()) {
    sel_->row()->setVisible(true);
    rowTop = sel_->row()->getPositionY() + rowH;
  }
  fitList(rowTop);
}

void heroEquipLstAll::fitList(std::optional<float> rowTop) {
  auto* view = dynamic_cast<ui::ScrollView*>(list_.getLstGoods());
  if (!view) return;
  // Read before the resize, because the same offset means another percentage once the view's
  // height changes.
  const float percent = allScrolledPercent(*view);
  const float top = listPos_.y + listSize_.height;
  // The top edge stays fixed and the bottom moves. With the list at y 100 and 400 high, a 90 high
  // row and a kListGap of 10, rowTop is 190, bottom 200 and the new height 500 - 200 = 300. With
  // no row the list gets its full 400 back.
  const float bottom = rowTop ? *rowTop + kListGap : listPos_.y;
  view->setPosition(listPos_.x, bottom);
  view->setContentSize({listSize_.width, std::max(0.0f, top - bottom)});
  if (auto* lv = dynamic_cast<ui::ListView*>(view)) lv->refreshView();
  view->jumpToPercentVertical(percent);
}

// Every event but a move goes to the owner for the comparison. A press also selects the icon and
// blinks it again every kBlinkEvery while held; release or cancel stops the timer.
void heroEquipLstAll::onItemTouch(uiBagGoodsIcon& icon, ui::TouchEventType eventType) {
  auto owner = list_.owner();
  const int id = static_cast<int>(icon.getId());
  if (eventType == ui::TouchEventType::Moved) return;
  if (auto o = owner.lock()) o->doCompairEquip(EquipListTouch{eventType, nullptr, icon.ptr()}, id);
  if (!grid_) return;
  if (eventType == ui::TouchEventType::Began) {
    showCurEquipItem(&icon);
    std::weak_ptr<uiBagGoodsIcon> weakIcon = std::static_pointer_cast<uiBagGoodsIcon>(icon.ptr());
    // The timer runs on the grid under one fixed name, so the release branch can stop it without
    // knowing which icon started it.
    grid_->schedule(
        [weakIcon](float) {
          if (auto ic = weakIcon.lock()) ic->runBlink();
        },
        kBlinkEvery, "iconBlink");
  } else {
    grid_->unschedule("iconBlink");
  }
}

}  // namespace orv::app
