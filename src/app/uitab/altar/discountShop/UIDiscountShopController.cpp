/*
 * Shows the goods of one selected sale as pages of cards and keeps tabs, dots, arrows and a
 * countdown in step with it. Entering takes a list of the running sales, builds the widgets and
 * fills the first page; page turns fill the others on demand. A tab change drops the pages and
 * runs the same page build for the new sale. The selected sale type, the page index and the
 * per-page fill marks are the shared state, while sale data is looked up in the activity model at
 * each use. Callbacks hold the controller weakly.
 */
#include "app/uitab/altar/discountShop/UIDiscountShopController.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/TimeEventM.h"
#include "app/common/LangM.h"
#include "app/common/events/ActivityEvents.h"
#include "app/models/activity/ActivityM.h"
#include "app/models/activity/ActivityShopKinds.h"
#include "app/uitab/altar/discountShop/discountShopItem.h"
#include "app/uitab/altar/discountShop/pageIndexPoint.h"
#include "app/uitab/common/CustomRadioButton.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/FaceFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app::discountShop {

using namespace engine;

namespace {

// Arrows and dots are placed inside bg_: the rise values are their y positions, and
// kShopArrowApart is each arrow's distance to the left or right of the middle.
constexpr float kShopArrowScale = 0.8f, kShopArrowRise = 35, kShopArrowApart = 210, kShopArrowFade = 2;
constexpr float kShopArrowAreaW = 120, kShopArrowAreaH = 100;
constexpr float kShopDotSpace = 20, kShopDotRise = 30;
constexpr float kShopTabW = 160, kShopTabH = 60, kShopTabGap = 5, kShopTabLeft = 10;
constexpr float kShopTitleSize = 30, kShopTimeSize = 24, kShopTabFont = 24;
// Each name serves both as the node name of an arrow and its touch area and as the key that
// arrowEvent and arrowArea compare.
constexpr const char* kShopLeftName = "left";
constexpr const char* kShopRightName = "right";

// The page of a card's place in the sale (from 0) and its place on the page.
Vec2 shopCardPlace(int slot) {
  // The slot counts from 0 within one page. The grid is centred on the page and the half-card
  // offsets turn its edges into card centres. Slot 4 gives column 1, row 1, so x is 412.5, the
  // middle of the 825 wide page, and y is 200 - h / 2.
  const float w = discountShopItem::kCardW, h = discountShopItem::kCardH;
  const float gridW = UIDiscountShopController::kPerRow * w + (UIDiscountShopController::kPerRow - 1) * 5.0f;
  const float gridH = 2 * h + 5.0f;
  const int col = slot % UIDiscountShopController::kPerRow, row = slot / UIDiscountShopController::kPerRow;
  const float x0 = (UIDiscountShopController::kPageW - gridW) / 2 + w / 2;
  const float yTop = UIDiscountShopController::kPageH - (UIDiscountShopController::kPageH - gridH) / 2 - h / 2;
  return {x0 + static_cast<float>(col) * (w + 5.0f), yTop - static_cast<float>(row) * (h + 5.0f)};
}

}  // namespace

UIDiscountShopController::UIDiscountShopController() = default;
UIDiscountShopController::~UIDiscountShopController() = default;

// Works only while a shared_ptr owns the controller, so not from the constructor. Callbacks keep
// this weak form and lock it when they run, so none of them prolongs the screen's life.
std::weak_ptr<UIDiscountShopController> UIDiscountShopController::weakSelf() {
  return std::static_pointer_cast<UIDiscountShopController>(shared_from_this());
}

// The build order matters: initWidget finds the panels and makes the page view that the later
// steps fill, initArrow makes the arrows that createItems shows or hides, and the tabs need the
// list taken by initActLst.
void UIDiscountShopController::onEnter() {
  closing_ = false;
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  if (!initActLst()) {
    // The page build needs a running sale: say it is over and leave.
    logInfo("discount shop: no discount sale is running; the shop closes");
    auto toast = InfoPanel::create();
    toast->setText(getLangTxt("折扣活动已结束"));
    toast->fadeInOut(std::nullopt, std::nullopt, runningScene());
    // Closing runs as an action rather than directly, so the screen is not destroyed while its own
    // onEnter is still executing. The return below skips the build, the timer and the listener.
    if (auto* root = uiWidget())
      root->runAction(Sequence::create(DelayTime::create(0), CallFunc::create([self] {
                                         if (auto me = self.lock()) me->close();
                                       })));
    return;
  }
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [self](UIController& screen) {
    if (auto me = self.lock()) me->onBarsShown(screen);
  });
  addBackButton();
  initWidget();
  initArrow();
  createItems();
  createActSelectController();
  setTitle();
  timeUpdate();
  // The repeating action belongs to the label, so the countdown ends with it. The first timeUpdate
  // above fills in the time without waiting for a step.
  if (timeLab_)
    timeLab_->runAction(RepeatForever::create(Sequence::create(DelayTime::create(kTimeStep), CallFunc::create([self] {
                                                                 if (auto me = self.lock()) me->timeUpdate();
                                                               }))));
  // The result is kept in listening_ because the registration can fail when the key is taken;
  // onExit then knows whether there is a listener of its own to remove.
  if (ObjNotificationM && uiWidget()) {
    listening_ = ObjNotificationM
                     ->addEventListener(
                         ACTIVITY_MARKER_UPDATE,
                         [self](EventData*) {
                           if (auto me = self.lock()) me->onMarkerUpdate();
                         },
                         ListenerKey(kMarkerKey), uiWidget())
                     .has_value();
    if (!listening_) logError("discount shop: another listener holds %s; an open dialog does not follow", kMarkerKey);
  }
  if (Audio) Audio->playSound(kOpenSound, uiC());
}

void UIDiscountShopController::onExit() {
  // Removes the listener only if this screen registered it; otherwise the same key could take away
  // another holder's listener.
  if (listening_ && ObjNotificationM)
    ObjNotificationM->removeEventListener(ACTIVITY_MARKER_UPDATE, ListenerKey(kMarkerKey));
  listening_ = false;
  selItem_.reset();
}

void UIDiscountShopController::close() {
  // Makes repeated calls harmless, for example a second tap on the back button before the screen
  // is gone. onEnter clears the flag, so a controller entered again can close again.
  if (closing_) return;
  closing_ = true;
  if (auto* ui = uiC(); ui && ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

void UIDiscountShopController::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto menu = screen.uiMainMenu.lock()) {
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) {
      // changeMenu is called only on an open menu, so one that is already closed is left as it is.
      if (bars->isOpen()) bars->changeMenu();
      bars->setTaskEnabled(false);
    }
    menu->setLocalZOrder(kBarsZ);
  }
  if (auto res = screen.uiResMenu.lock()) res->setLocalZOrder(kBarsZ);
}

void UIDiscountShopController::addBackButton() {
  auto uic = uiCPtr();
  // The button goes on the screen's layer if there is one and otherwise on the root widget; with
  // neither, no button is made.
  Node* parent = uic && uic->getLayer() ? static_cast<Node*>(uic->getLayer().get()) : uiWidget();
  if (!parent) return;
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  back_ = PanelBackButton::create(parent, [self](ui::Widget&, ui::TouchEventType phase) {
    if (phase != ui::TouchEventType::Ended) return;
    if (auto me = self.lock()) me->close();
  });
}

// Without a layer or a node this does nothing and reports nothing, so a caller cannot tell that
// its dialog was not added.
void UIDiscountShopController::addToLayer(const std::shared_ptr<Node>& node, int z) {
  auto uic = uiCPtr();
  auto layer = uic ? uic->getLayer() : nullptr;
  if (!layer || !node) return;
  layer->addChild(node, z);
}

void UIDiscountShopController::initWidget() {
  auto* root = uiWidget();
  if (!root) return;
  for (const char* hidden : {"Image_bot", "timeBg"})
    if (auto* w = root->seekByNameAs<ui::Widget>(hidden)) w->setVisible(false);
  // These three are plain pointers into the widget tree, which owns the widgets. A missing one is
  // only logged, so each later use has to test its pointer first.
  basePanel_ = root->seekByNameAs<ui::Widget>("Panel_cen");
  bg_ = root->seekByNameAs<ui::Widget>("Image_bg");
  top_ = root->seekByNameAs<ui::Widget>("Image_top");
  if (!basePanel_ || !bg_ || !top_) logError("discount shop: the layout lacks Panel_cen, Image_bg or Image_top");

  pagev_ = ui::PageView::create();
  pagev_->setContentSize({kPageW, kPageH});
  pagev_->setTurnThreshold(1.0f / 8);
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  // Page changes reported by the view arrive here, and onPageTurned is what loads the cards of
  // pages after the first.
  pagev_->addEventListener([self](ui::PageView& view, ui::PageView::EventType) {
    if (auto me = self.lock()) me->onPageTurned(static_cast<int>(view.getCurrentPageIndex()));
  });
  if (basePanel_) basePanel_->addChild(pagev_);

  title_ = MyLabel::newOutline("", kShopTitleSize);
  LabelParams head;
  head.text = getLangTxt("剩余时间: ");
  head.size = kShopTimeSize;
  timeTitle_ = MyLabel::newShadow(head);
  LabelParams time;
  time.text = "00:00:00";
  time.size = kShopTimeSize;
  timeLab_ = MyLabel::newShadow(time);
  if (top_) {
    const Size s = top_->getContentSize();
    title_->setPosition({s.width / 2, s.height / 2 + 14});
    top_->addChild(title_);
    // Caption and time share one anchor position: the caption ends there and the time starts
    // there. The time text can therefore change its width without moving the caption.
    timeTitle_->setAnchorPoint({1, 0.5f});
    timeTitle_->setPosition({s.width / 2 + 20, s.height / 2 - 20});
    top_->addChild(timeTitle_);
    timeLab_->setAnchorPoint({0, 0.5f});
    timeLab_->setPosition({s.width / 2 + 20, s.height / 2 - 20});
    top_->addChild(timeLab_);
  }
}

void UIDiscountShopController::initArrow() {
  if (!bg_) return;
  const Size s = bg_->getContentSize();
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  auto addArrow = [&](const char* name, float dx, bool mirrored) {
    auto arrow = ui::ImageView::create(kArrow);
    arrow->setName(name);
    arrow->setScale(kShopArrowScale);
    arrow->setFlippedX(mirrored);
    arrow->setAnchorPoint({0.5f, 0.5f});
    arrow->setPosition({s.width / 2 + dx, kShopArrowRise});
    arrow->runAction(
        RepeatForever::create(Sequence::create(FadeIn::create(kShopArrowFade), FadeOut::create(kShopArrowFade))));
    bg_->addChild(arrow);
    // The touch area is a separate, unscaled layout over the arrow, so the place to tap keeps its
    // size while the picture is scaled and fades in and out.
    auto area = ui::Layout::create();
    area->setName(name);
    area->setContentSize({kShopArrowAreaW, kShopArrowAreaH});
    area->setAnchorPoint({0.5f, 0.5f});
    area->setPosition(arrow->getPosition());
    area->setTouchEnabled(true);
    const std::string key = name;
    area->addTouchEventListener([self, key](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->arrowEvent(key);
    });
    bg_->addChild(area, 1);
    return std::pair{arrow, area};
  };
  std::tie(leftArrow_, leftArea_) = addArrow(kShopLeftName, -kShopArrowApart, true);
  std::tie(rightArrow_, rightArea_) = addArrow(kShopRightName, kShopArrowApart, false);
}

ui::Layout* UIDiscountShopController::arrowArea(const std::string& name) const {
  return name == kShopLeftName ? leftArea_.get() : name == kShopRightName ? rightArea_.get() : nullptr;
}

std::vector<int64_t> UIDiscountShopController::runningSales() {
  std::vector<int64_t> out;
  if (!ActivityM) return out;
  // The result follows the order of kSaleTypes, not the model's: with 50 and 59 running it is {59,
  // 50}. The cast also rejects a null object, so the calls after it are made on a real sale.
  for (int64_t type : kSaleTypes) {
    const ActivityObjBase* obj = ActivityM->getDataObjByActivityType(type);
    if (!dynamic_cast<const ActivityObjDiscountSale*>(obj)) continue;
    if (obj->checkActivityHasAllReceived() || !obj->getIsActive()) continue;
    out.push_back(type);
  }
  return out;
}

bool UIDiscountShopController::initActLst() {
  actLst_ = runningSales();
  // Cleared before the test, so a false return leaves no selected sale and actObjData gives null.
  actType_.reset();
  if (actLst_.empty()) return false;
  actType_ = actLst_.front();
  return true;
}

// Looks the sale up on every call instead of keeping a pointer, since the model owns it. The
// result can become null while the shop is open, so callers must check it.
const ActivityObjDiscountSale* UIDiscountShopController::actObjData() const {
  if (!actType_ || !ActivityM) return nullptr;
  return dynamic_cast<const ActivityObjDiscountSale*>(ActivityM->getDataObjByActivityType(*actType_));
}

void UIDiscountShopController::createItems() {
  const ActivityObjDiscountSale* sale = actObjData();
  const int64_t rows = sale ? sale->getItemNum() : 0;
  // Rounds up to whole pages: 13 rows give (13 + 5) / 6 = 3, 6 rows give 1 and 0 rows give none.
  // Pages are only appended here, so old ones must be removed before a second call, as changeAct
  // does.
  const int pages = static_cast<int>((rows + kPerPage - 1) / kPerPage);
  pageFill_.assign(static_cast<size_t>(pages), 0);
  if (pagev_) {
    for (int i = 0; i < pages; ++i) {
      auto page = ui::Layout::create();
      page->setContentSize({kPageW, kPageH});
      pagev_->addPage(page);
    }
  }
  pageCount_ = pages;
  // Only the first page gets its cards now; the others stay empty layouts until they are turned
  // to.
  if (pages > 0) loadItemsByPage(0);
  createPageIndexPoints(pages);
  setArrowVisble();
}

void UIDiscountShopController::loadItemsByPage(int pageIndex) {
  if (pageIndex < 0 || pageIndex >= static_cast<int>(pageFill_.size()) || !pagev_ || !actType_) return;
  // Stops a page that is filling or filled from getting its cards twice when the player comes back
  // to it. The mark is set before any card is made, so it also covers the time the delayed cards
  // are pending.
  if (pageFill_[static_cast<size_t>(pageIndex)] != 0) return;
  pageFill_[static_cast<size_t>(pageIndex)] = 1;
  const ActivityObjDiscountSale* sale = actObjData();
  const int64_t rows = sale ? sale->getItemNum() : 0;
  // Rows count from 1 while pages count from 0. With 13 rows, page 1 covers rows 7 to 12 and page
  // 2 only row 13, because the last row is capped at the row count.
  const int64_t first = int64_t{kPerPage} * pageIndex + 1;
  const int64_t last = std::min<int64_t>(first + kPerPage - 1, rows);
  ui::Widget* page = pagev_->getPage(static_cast<size_t>(pageIndex));
  if (!page || first > last) {
    pageFill_[static_cast<size_t>(pageIndex)] = 2;
    return;
  }
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  const int64_t type = *actType_;
  for (int64_t idx = first; idx <= last; ++idx) {
    const int slot = static_cast<int>(idx - first);
    if (slot == 0) {
      makeCard(type, pageIndex, slot, idx);
      continue;
    }
    // The later cards come one a step, as actions of the page: a page taken
    // away by a tab change takes its pending cards with it.
    page->runAction(
        Sequence::create(DelayTime::create(kCardStep * slot), CallFunc::create([self, type, pageIndex, slot, idx] {
                           if (auto me = self.lock()) me->makeCard(type, pageIndex, slot, idx);
                         })));
  }
}

void UIDiscountShopController::makeCard(int64_t actType, int pageIndex, int slot, int64_t idx) {
  // Delayed cards carry the sale type they were meant for; if another sale is selected by now, the
  // card is dropped instead of landing on that sale's page.
  if (actType_ != actType || !pagev_) return;
  ui::Widget* page = pagev_->getPage(static_cast<size_t>(pageIndex));
  const ActivityObjDiscountSale* sale = actObjData();
  const ActivityDataRow* row = sale ? sale->getItemDataByIdx(idx) : nullptr;
  const int64_t rows = sale ? sale->getItemNum() : 0;
  const int64_t last = std::min<int64_t>(int64_t{kPerPage} * pageIndex + kPerPage, rows);
  // The last row of the page marks it filled. This comes before the check for a missing row, so a
  // row that has vanished does not leave the page marked as filling.
  if (idx >= last && pageIndex < static_cast<int>(pageFill_.size())) pageFill_[static_cast<size_t>(pageIndex)] = 2;
  if (!page || !row) {
    logError("discount shop: sale %lld has no row %lld any more; its card is left out", static_cast<long long>(actType),
             static_cast<long long>(idx));
    return;
  }
  auto card = discountShopItem::create(weakSelf(), *row, static_cast<int>(idx));
  card->setPosition(shopCardPlace(slot));
  page->addChild(card);
}

// The pointers are borrowed from the page and become invalid when its cards are removed, for
// example by a tab change.
std::vector<discountShopItem*> UIDiscountShopController::cardsOn(int pageIndex) const {
  std::vector<discountShopItem*> out;
  ui::Widget* page = pagev_ && pageIndex >= 0 ? pagev_->getPage(static_cast<size_t>(pageIndex)) : nullptr;
  if (!page) return out;
  for (const auto& c : page->getChildren())
    if (auto* card = dynamic_cast<discountShopItem*>(c.get())) out.push_back(card);
  return out;
}

void UIDiscountShopController::createPageIndexPoints(int count) {
  // Runs again at every tab change, so the old dots are taken off before the new sale's set is
  // added.
  if (pageIndexPoint_) pageIndexPoint_->removeFromParent();
  pageIndexPoint_ = pageIndexPoint::create(count, kShopDotSpace);
  pageIndexPoint_->setAnchorPoint({0.5f, 0.5f});
  if (bg_) {
    pageIndexPoint_->setPosition({bg_->getContentSize().width / 2, kShopDotRise});
    bg_->addChild(pageIndexPoint_, 1);
  }
}

void UIDiscountShopController::onPageTurned(int page) {
  if (Audio) Audio->playSound(kTurnSound, uiC());
  // Dots count from 1 and pages from 0, hence the + 1.
  if (pageIndexPoint_) pageIndexPoint_->setSelectePoint(page + 1);
  loadItemsByPage(page);
  curPageIndex_ = page;
  setArrowVisble();
}

// Moves the index first and then scrolls, clamped at both ends: on the last of 3 pages, "right"
// gives min(2 + 1, 2) = 2. The target page is not loaded here but in onPageTurned, once the view
// reports the turn.
void UIDiscountShopController::arrowEvent(const std::string& name) {
  if (name == kShopLeftName) curPageIndex_ = std::max(curPageIndex_ - 1, 0);
  else if (name == kShopRightName) curPageIndex_ = std::min(curPageIndex_ + 1, std::max(pageCount_ - 1, 0));
  else return;
  if (pagev_ && pageCount_ > 0) pagev_->scrollToPage(static_cast<size_t>(curPageIndex_));
}

void UIDiscountShopController::setArrowVisble() {
  if (!leftArrow_ || !rightArrow_) return;
  bool left = true, right = true;
  // With one page or none both arrows go; otherwise only the one pointing past the first or last
  // page does. Each touch area follows its arrow, so a hidden arrow cannot be tapped.
  if (pageCount_ <= 1) {
    left = right = false;
  } else if (curPageIndex_ <= 0) {
    left = false;
  } else if (curPageIndex_ >= pageCount_ - 1) {
    right = false;
  }
  leftArrow_->setVisible(left);
  leftArea_->setVisible(left);
  leftArea_->setTouchEnabled(left);
  rightArrow_->setVisible(right);
  rightArea_->setVisible(right);
  rightArea_->setTouchEnabled(right);
}

void UIDiscountShopController::createActSelectController() {
  actSelectController_ = CustomRadioButtonGroup::create(std::string("vertical"), kShopTabGap);
  // Buttons are added in actLst_ order, which selectActEvent relies on to turn a button's index
  // back into a sale type.
  for (int64_t type : actLst_) {
    auto button = CustomRadioButton::create(kTab, kTabSelected);
    button->setScale9Enabled(true);
    button->setCapInsets({40, 0, 67, 63});
    button->setContentSize({kShopTabW, kShopTabH});
    const ActivityObjBase* obj = ActivityM ? ActivityM->getDataObjByActivityType(type) : nullptr;
    auto label = MyLabel::newOutline(obj ? obj->getTitle() : "", kShopTabFont);
    label->setPosition({kShopTabW / 2, kShopTabH / 2});
    fitToFace(*label, *button);
    button->addChild(label, 1);
    actSelectController_->addButton(button);
  }
  // The first tab is selected before the callback is set, so this does not run changeAct over the
  // pages createItems has just built.
  actSelectController_->setSelectedButton(1);
  std::weak_ptr<UIDiscountShopController> self = weakSelf();
  actSelectController_->setButtonSelectedCallback([self](CustomRadioButton& b) {
    if (auto me = self.lock()) me->selectActEvent(b.getIndex());
  });
  if (basePanel_) {
    // Right of the pages, the column hanging from the pages' top.
    actSelectController_->setPosition(
        {basePanel_->getPosition().x + kPageW + kShopTabLeft, basePanel_->getPosition().y + kPageH});
    // The column is a sibling of the panel, not its child, which is why its position is computed
    // from the panel's own position.
    if (auto* parent = basePanel_->getParent()) parent->addChild(actSelectController_, 2);
  }
}

void UIDiscountShopController::selectActEvent(int index) {
  // Button indexes start at 1: with {59, 50} in the list, index 2 selects sale 50. Values outside
  // the list are ignored.
  if (index < 1 || index > static_cast<int>(actLst_.size())) return;
  actType_ = actLst_[static_cast<size_t>(index - 1)];
  changeAct();
}

void UIDiscountShopController::changeAct() {
  selItem_.reset();
  // Has to come before createItems, which appends pages. It also ends the pending card actions, as
  // they run on the removed pages.
  if (pagev_) pagev_->removeAllPages();
  // Reset before createItems, because that call sets the arrows from this index.
  curPageIndex_ = 0;
  createItems();
  setTitle();
  if (pagev_ && pageCount_ > 0) pagev_->setCurrentPageIndex(0);
  setArrowVisble();
  timeUpdate();
}

void UIDiscountShopController::setTitle() {
  const ActivityObjDiscountSale* sale = actObjData();
  // The sale's own title names the shop ("Limited discount"); the shop's
  // name after it read twice. A sale without a title shows the shop's name.
  const std::string own = sale ? sale->getTitle() : std::string();
  if (title_) title_->setString(own.empty() ? getLangTxt("折扣商店") : own);
}

int64_t UIDiscountShopController::getActEndTimeSeconds() const {
  const ActivityObjDiscountSale* sale = actObjData();
  // 0 stands both for no selected sale and for a sale that has no end time.
  return sale ? sale->getActEndTimeSeconds().value_or(0) : 0;
}

void UIDiscountShopController::timeUpdate() {
  if (!timeLab_ || !TimeEventM || !actObjData()) return;
  // The sale's end is converted by getServTZTimes before the current time is subtracted; the
  // difference is the number of seconds left.
  const int64_t r = TimeEventM->getServTZTimes(getActEndTimeSeconds()) - TimeEventM->getTimes();
  if (r < 0) return;
  char text[48];
  // Hours are not split into days: 93784 seconds are written as 26:03:04.
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(r / 3600),
                static_cast<long long>(r / 60 % 60), static_cast<long long>(r % 60));
  timeLab_->setString(text);
}

void UIDiscountShopController::showMsg(const std::string& text) {
  auto toast = InfoPanel::create();
  toast->setText(text);
  toast->fadeInOut(screenRefOf(uiC()));
}

void UIDiscountShopController::onMarkerUpdate() {
  // Only the card with the open dialog is refreshed. The reference is weak, so a card that went
  // away with its page is skipped.
  if (auto item = selItem_.lock()) item->setLeftCount();
}

}  // namespace orv::app::discountShop
