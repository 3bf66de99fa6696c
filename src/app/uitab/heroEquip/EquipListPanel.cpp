/*
 * Drives the three pages of an equipment list: two icon grids filled from item lists in pageData_,
 * and a page of recommended items worked out from the property tables. setState switches between
 * them; a page is built when first shown and then reused until redraw() clears its flag. A grid
 * choice runs through onIcon to callBack_, while taps on the recommended page go to the owner,
 * which is held weakly and may be gone. selectID and marker_ link the two grids, deciding which
 * icon is picked when one of them is shown.
 */
#include "app/uitab/heroEquip/EquipListPanel.h"

#include <algorithm>
#include <utility>

#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/common/events/EquipEvents.h"
#include "app/config/BuildConfig.h"
#include "app/models/BagM.h"
#include "app/models/goods/Equip.h"
#include "app/props/compsubitemprop.h"
#include "app/props/equipprop.h"
#include "app/props/herorecommdequip.h"
#include "app/uitab/common/button/CustomButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/common/uiBaseSuper/NineEnabledImageView.h"
#include "app/uitab/heroEquip/CompEnterPanel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kRowWhite{255, 255, 255}, kRowRed{255, 60, 60}, kRowOrange{255, 165, 0}, kExplainGrey{200, 200, 200};

// The owner states in which the recommended page may hand its first row on:
// any other (compose, strengthening, gems) has its own panel in front.
bool listStateReportsRow(int state) { return state == 0 || state == 1 || state == 3 || state == 4; }

// The anchor is the middle of the left edge, so callers place a text by its left end and by a
// fraction of the row height.
std::shared_ptr<ui::Text> listRowText(Node& parent, const std::string& text, float size, Color3B colour, bool outline) {
  auto t = outline ? MyLabel::newOutline(text, size, colour) : MyLabel::create(text, size, colour);
  t->setAnchorPoint({0, 0.5f});
  parent.addChild(t, 2);
  return t;
}

}  // namespace

EquipListPanel::EquipListPanel(EquipListData data, std::weak_ptr<EquipListOwner> controller)
    : BaseListPanel(std::nullopt), data_(std::move(data)), controller_(std::move(controller)) {}

// A null parentLayout is allowed: the panel is still initialised, but the caller has to attach it.
std::shared_ptr<EquipListPanel> EquipListPanel::create(Node* parentLayout, EquipListData data,
                                                       std::weak_ptr<EquipListOwner> controller) {
  auto p = make<EquipListPanel>(std::move(data), std::move(controller));
  p->init();
  if (parentLayout) parentLayout->addChild(p, 1);
  return p;
}

// The third list is raised by kList3Bottom and shortened by the same amount, so its top stays at
// fullListHeight() and a strip is left free beneath it.
void EquipListPanel::init() {
  build();
  ui::ListView* v3 = list(3);
  v3->setPosition(0, kList3Bottom);
  v3->setContentSize({WIDTH, fullListHeight() - kList3Bottom});
  v3->setItemsMargin(kRowGap);
}

// Rows count from the top while y grows upwards, hence the subtraction from the full height. If
// kPerRow were 4, index 5 of 2 rows would be column 1, row 1: y is 2 - 2 = 0 cells plus the margin
// that centres the icon. `rows` must be the count that sized the layout, or the icons shift out of
// it.
Vec2 EquipListPanel::cellOf(size_t index, size_t rows) {
  const size_t col = index % kPerRow, row = index / kPerRow;
  const float height = static_cast<float>(rows) * kCell;
  return {static_cast<float>(col) * kCell + (kCell - EquipUI::kSide) / 2,
          height - static_cast<float>(row + 1) * kCell + (kCell - EquipUI::kSide) / 2};
}

// The explanation label does not exist until the recommended page has first been built, so it is
// tested for null; line2_ is expected to exist already.
void EquipListPanel::setExplainVisible(bool visible) {
  if (recommendLab_) recommendLab_->setVisible(visible);
  line2_->setVisible(visible);
}

// When setSelectedPageID reports no change, nothing is built or picked. The reminder is set after
// the build because it depends on the icons really made: a list holding only null entries counts
// as empty.
void EquipListPanel::setState(int page, bool pickMarker) {
  const bool changed = setSelectedPageID(page);
  if (selectedPageID_ != 3) setExplainVisible(false);
  if (!changed) return;
  if (page == 1) {
    buildAll(&pageData_.all, pickMarker);
    setRemindVisible(allLst_.empty());
  } else if (page == 2) {
    buildCanUse(&pageData_.canUse);
    setRemindVisible(canUseLst_.empty());
  } else if (page == 3) {
    showRecommendEquips();
    setRemindVisible(false);
    // The remembered id goes as well as the highlight, so a grid opened afterwards does not pick
    // an icon by an old id.
    select(nullptr);
    selectID.reset();
  }
}

std::string EquipListPanel::remindText(int page) const {
  return getLangTxt(page == 2 ? "还没有这位英雄能穿的这类装备" : "背包里还没有这个部位的装备");
}

// Only empties the pages and clears their flags; the rebuild happens when a page is next shown.
// selectID, marker_ and pageData_ are left as they are.
void EquipListPanel::redraw() {
  all_init_ = canUse_init_ = recommend_init_ = false;
  selectTarget_.reset();
  for (int n = 1; n <= 3; ++n) list(n)->removeAllItems();
  allLst_.clear();
  canUseLst_.clear();
  recommendLst_.clear();
  recommendMarker_.reset();
}

void EquipListPanel::buildAll(const EquipSelectorVO::ItemList* list, bool pickMarker) { showPage(1, list, pickMarker); }

// Unlike page 1, this page takes no pickMarker argument: the marked item is always an acceptable
// fallback pick.
void EquipListPanel::buildCanUse(const EquipSelectorVO::ItemList* list) {
  setCompMarkerVisible(false);
  showPage(2, list, true);
}

void EquipListPanel::showPage(int page, const EquipSelectorVO::ItemList* items, bool pickMarker) {
  if (compEnter_) compEnter_->setVisible(true);
  setExplainVisible(false);
  select(nullptr);
  bool& built = page == 1 ? all_init_ : canUse_init_;
  std::vector<std::shared_ptr<EquipUI>>& icons = page == 1 ? allLst_ : canUseLst_;
  // A null list leaves the flag down, so a later call can still build the page; an empty list
  // counts as built.
  if (items && !built) {
    Grid grid = buildList(*items);
    list(page)->removeAllItems();
    list(page)->pushBackCustomItem(grid.layout);
    list(page)->jumpToTop();
    icons = std::move(grid.icons);
    built = true;
  }
  std::shared_ptr<EquipUI> pick;
  // The remembered selection goes before the marked item. If neither is found among the icons,
  // nothing is touched and the selection cleared above stays cleared.
  if (selectID)
    for (const auto& icon : icons)
      if (icon->ID() == *selectID) {
        pick = icon;
        break;
      }
  if (!pick && pickMarker && marker_)
    for (const auto& icon : icons)
      if (icon->ID() == *marker_) pick = icon;
  if (pick) pick->touch(std::nullopt);
}

// Null entries are dropped before the rows are counted, so they leave no gaps. The row count
// rounds up: with 4 per row, 9 items give (9 + 3) / 4 = 3. `kept` only borrows the items, so
// `items` must outlive this call.
EquipListPanel::Grid EquipListPanel::buildList(const EquipSelectorVO::ItemList& items) {
  Grid grid;
  std::vector<const Equip*> kept;
  for (const auto& item : items) {
    if (!item) {
      logError("equipment list: an entry that is no item record; skipped");
      continue;
    }
    kept.push_back(item.get());
  }
  const size_t rows = (kept.size() + kPerRow - 1) / kPerRow;
  grid.layout = ui::Layout::create();
  grid.layout->setContentSize({WIDTH, static_cast<float>(rows) * kCell});
  // The icons' callbacks hold the panel weakly, since the panel itself keeps the icons; a strong
  // pointer would form a cycle that is never freed.
  std::weak_ptr<EquipListPanel> self = std::static_pointer_cast<EquipListPanel>(ptr());
  std::shared_ptr<EquipUI> firstMarked;
  for (size_t i = 0; i < kept.size(); ++i) {
    const Equip& item = *kept[i];
    EquipUIData d;
    d.ID = item.getId();
    d.Num = BagM ? BagM->getNumById(static_cast<int>(item.getId())) : 0;
    d.Power = item.getPower();
    d.callBack = [self](const EquipUIEvent& e) {
      if (auto me = self.lock()) me->onIcon(e);
    };
    auto icon = EquipUI::create(d);
    icon->setCountVisible(true);
    icon->setLvlVisible(true);
    // Grey is a display state only: the icon keeps its callback, and onIcon reports canDress as
    // false for it. A use level equal to the hero's is not greyed.
    if (icon->UseLvl() > data_.Lvl) icon->setGray();
    icon->setPosition(cellOf(i, rows));
    grid.layout->addChild(icon, 1);
    if (marker_ && icon->ID() == *marker_) {
      icon->setMarkerVisible(true);
      // The marked item becomes the remembered selection while the grid is built, so the first
      // search in showPage finds it.
      selectID = icon->ID();
      if (!firstMarked) firstMarked = icon;
    }
    grid.icons.push_back(icon);
  }
  // The marked item is shown first; the icon list keeps the item order.
  if (firstMarked && firstMarked != grid.icons.front()) {
    // Two icons trade cells: a marked item at index 6 is drawn in cell 0 and item 0 in cell 6,
    // while grid.icons.front() is still item 0. A marked icon was found, so the list is not empty
    // and front() is valid.
    const Vec2 at = firstMarked->getPosition();
    firstMarked->setPosition(grid.icons.front()->getPosition());
    grid.icons.front()->setPosition(at);
  }
  return grid;
}

// The selection is updated before the event and the callback go out, so code they run sees the new
// choice.
void EquipListPanel::onIcon(const EquipUIEvent& e) {
  selectID = e.ID;
  select(e.target);
  EquipListChoice c;
  c.ID = e.ID;
  c.target = e.target;
  c.isMarker = marker_ && *marker_ == e.ID;
  c.Lvl = e.UseLvl;
  c.Power = e.Power.value_or(0);
  c.canDress = e.UseLvl <= data_.Lvl;
  // An unset isClicked counts as not clicked, so such a choice posts no event but still reaches
  // the callback.
  if (e.isClicked.value_or(false) && ObjNotificationM) ObjNotificationM->postEvent(EQUIP_UI_TOUCH_END);
  if (callBack_) {
    // The copy keeps the function alive if the callback replaces callBack_ while it is running.
    auto cb = callBack_;
    cb(c);
  }
}

// Asks the owner to show the first recommended item without dressing it. The page and the owner's
// state are checked at the time of the call, so nothing is reported once another page is selected.
void EquipListPanel::reportFirstRow() {
  auto owner = controller_.lock();
  if (!owner || recommendLst_.empty() || selectedPageID_ != 3 || !listStateReportsRow(owner->getState())) return;
  const EquipRecommendPick first = recommendLst_.front().pick;  // the owner may redraw the page
  owner->recommendControl(first, false);
}

void EquipListPanel::showRecommendEquips() {
  setRemindVisible(false);
  if (compMarker_) compMarker_->setVisible(true);
  if (compEnter_) compEnter_->setVisible(false);
  line2_->setVisible(true);
  if (recommendLab_) recommendLab_->setVisible(true);
  // On a return visit the rows are reused: the dress buttons follow the canDress stored at build
  // time, and bag counts and levels are not read again until redraw().
  if (recommend_init_) {
    for (const auto& r : recommendLst_) r.dress->setVisible(r.pick.canDress);
    reportFirstRow();
    return;
  }
  // Raised before the owner is called below, so a redraw() made from that call clears the flag for
  // good and is not overridden afterwards.
  recommend_init_ = true;
  list(3)->removeAllItems();
  recommendLst_.clear();
  std::weak_ptr<EquipListPanel> self = std::static_pointer_cast<EquipListPanel>(ptr());
  for (int id : props::herorecommdequip().getRecommendEquipLst(static_cast<int>(data_.ID), data_.Lvl)) {
    const props::EquipRow* row = props::equipprop().getProp(id);
    if (!row) {
      logError("equipment list: recommended item %d has no equipment row; skipped", id);
      continue;
    }
    // The recommendations are asked for by hero and level only, so items for other slots are
    // filtered out here.
    if (row->SubKind != data_.Kind) continue;
    Equip item(id);
    EquipRecommendPick pick;
    pick.ID = id;
    pick.Lvl = item.getUseLvl();
    const int64_t held = BagM ? BagM->getNumById(id) : 0;
    // For a hero of level 30, a held item of level 30 gives true; level 31, or a count of 0, gives
    // false.
    pick.canDress = held > 0 && pick.Lvl <= data_.Lvl;
    EquipRecommendRow r = buildRecommendItem(pick, [self, id] {
      auto me = self.lock();
      if (!me) return;
      if (auto owner = me->controller_.lock()) owner->showRecommendDetails(id);
    });
    // The row is put into the list before `r` is moved from on the next line.
    list(3)->pushBackCustomItem(r.row);
    recommendLst_.push_back(std::move(r));
  }
  list(3)->refreshView();
  list(3)->jumpToTop();
  // This is the first row's dress button even when it is hidden because the item can't be worn.
  if (!recommendLst_.empty()) recommendMarker_ = recommendLst_.front().dress;
  reportFirstRow();
  // The label belongs to the panel, not to the list, so it survives redraw() and is made once. Its
  // top-left anchor lets wrapped text grow downwards from just under line2_, with 30 left free on
  // either side.
  if (!recommendLab_) {
    LabelParams p;
    p.text = getLangTxt(kExplain) + langMarks("。 ");
    p.size = static_cast<float>(config().FONT_SIZE_1);
    p.color = kExplainGrey;
    recommendLab_ = MyLabel::create(p);
    recommendLab_->setMaxLineWidth(WIDTH - 60);
    recommendLab_->setAnchorPoint({0, 1});
    recommendLab_->setPosition(30, line2_->getPositionY() - 8);
    addChild(recommendLab_, 2);
  }
}

// Builds one row but leaves attaching it to the caller. The row has four touch targets: the icon
// leads to composing or to the item's source, the text block shows the item, and the two buttons
// open the details or dress it at once.
EquipRecommendRow EquipListPanel::buildRecommendItem(const EquipRecommendPick& pick,
                                                     std::function<void()> detailsCallback) {
  EquipRecommendRow r;
  r.pick = pick;
  const int id = static_cast<int>(pick.ID);
  const float w = WIDTH - 20, h = kRowHeight;
  r.row = ui::Layout::create();
  r.row->setContentSize({w, h});
  NineSliceParams bgp;
  bgp.path = kRowBg;
  bgp.width = w;
  bgp.height = h;
  auto bg = NineEnabledImageView::create(bgp);
  bg->setAnchorPoint({0, 0});
  r.row->addChild(bg, 0);

  std::weak_ptr<EquipListPanel> self = std::static_pointer_cast<EquipListPanel>(ptr());
  Equip item(id);
  EquipUIData d;
  d.ID = id;
  d.Num = BagM ? BagM->getNumById(id) : 0;
  d.Power = item.getBasePower();
  // An item counts as composable when the table lists at least one sub-item for it.
  const bool composable = !props::compsubitemprop().getCompNeedSubItems(pick.ID).empty();
  d.callBack = [self, id, composable](const EquipUIEvent&) {
    if (auto me = self.lock()) me->onRowIcon(id, composable);
  };
  r.icon = EquipUI::create(d);
  r.icon->setCountVisible(true);
  r.icon->setLvlVisible(true);
  r.icon->setPosition(12, (h - EquipUI::kSide) / 2);
  r.row->addChild(r.icon, 1);
  r.composable = composable;
  // This covers both an item not held and one above the hero's level. The marker tells the player
  // which way onRowIcon will go: one kind for a composable item, another for one that has to be
  // found.
  if (!pick.canDress) {
    r.icon->setCountVisible(false);
    r.icon->setGray();
    if (r.composable) r.icon->setMarkerVisible(true);
    else r.icon->setAddMarkerVisible(true, 1);
  }

  // The text block: name; use level and the kind; base power.
  const float left = 24 + EquipUI::kSide;
  r.textArea = ui::Layout::create();
  // The 110 taken off the width keeps the text block clear of the button column on the right.
  r.textArea->setContentSize({w - left - 110, h});
  r.textArea->setPosition(left, 0);
  r.row->addChild(r.textArea, 2);
  auto name = listRowText(*r.textArea, Goods(id).getName(), static_cast<float>(config().FONT_SIZE_2), kRowWhite, true);
  name->setPosition(0, h * 0.78f);
  auto lvl = listRowText(*r.textArea, std::to_string(pick.Lvl) + getLangTxt("级"), 18, kRowRed, false);
  lvl->setPosition(0, h * 0.5f);
  // English words take a space between them, Chinese ones none.
  const std::string gap = config().isEnglish() ? " " : "";
  auto kind = listRowText(*r.textArea, getLangTxt("推荐") + gap + data_.KindName, 18, kRowWhite, false);
  const float kindX = lvl->getContentSize().width + 8;
  kind->setPosition(kindX, h * 0.5f);
  // The longer English kinds are drawn smaller until they end before the
  // buttons beside the text block.
  const float room = r.textArea->getContentSize().width - kindX, kindW = kind->getContentSize().width;
  // With a room of 120 and a text 160 wide the scale is 0.75. The left anchor keeps the text's
  // start in place as it shrinks.
  if (kindW > room && kindW > 0) kind->setScale(room / kindW);
  auto power = listRowText(*r.textArea, getLangTxt("基本战力") + ":" + std::to_string(item.getBasePower()), 18,
                           kRowOrange, false);
  power->setPosition(0, h * 0.22f);
  r.textArea->setTouchEnabled(true);
  r.textArea->setSwallowTouches(false);
  r.textArea->addTouchEventListener([self, pick](ui::Widget&, ui::TouchEventType t) {
    // Only a completed touch counts; its start, moves and cancellation are ignored.
    if (t != ui::TouchEventType::Ended) return;
    auto me = self.lock();
    if (!me) return;
    me->selectID = pick.ID;
    if (auto owner = me->controller_.lock()) owner->recommendControl(pick, false);
  });

  r.details = CustomButton::create(getLangTxt("详情"), id, [cb = std::move(detailsCallback)](int) {
    if (cb) cb();
  });
  auto host = controller_.lock();
  // The caption is chosen once, by whether the slot holds an item when the row is built; a later
  // change shows only after the rows are rebuilt.
  r.dress = CustomButton::create(getLangTxt(host && host->equip() ? "替换" : "穿戴"), id);
  r.dress->getTarget()->addTouchEventListener([self, pick](ui::Widget&, ui::TouchEventType t) {
    if (t != ui::TouchEventType::Ended) return;
    auto me = self.lock();
    if (!me) return;
    if (auto owner = me->controller_.lock()) owner->recommendControl(pick, true);
  });
  const float right = w - 12 - r.details->getWidth() / 2;
  r.dress->setPosition(right, h * 0.72f);
  // Without a dress button above it, the details button moves to the middle of the row.
  r.details->setPosition(right, pick.canDress ? h * 0.28f : h * 0.5f);
  r.dress->setVisible(pick.canDress);
  r.row->addChild(r.dress, 3);
  r.row->addChild(r.details, 3);
  return r;
}

// State 5 is set before the compose tree opens; listStateReportsRow rejects it, so reportFirstRow
// can't put a recommended item in front of the tree. An item that can't be composed leaves the
// state and the panel untouched.
void EquipListPanel::onRowIcon(int64_t id, bool composable) {
  auto owner = controller_.lock();
  if (!owner) return;
  if (composable) {
    owner->setState(5);
    owner->compControl(id);
    setEnabled(false);
  } else {
    owner->showGoodSource(id);
  }
}

}  // namespace orv::app
