/*
 * Builds the mine screen's main page on a clone of the screen's layer, puts animated buttons in
 * place of the two drawn ones and keeps the time items in step with the screen's pages.
 * MINE_LIST_UPDATE runs setMineTimeItem, which gathers the pages for placeTimeItems to rebuild the
 * items from. Taps go to onExploit and onExplore, which ask the model what is allowed before they
 * open a choice or dialog or send the search. The screen is looked up through uiC_ at each use, so
 * the page still builds, bare, without one.
 */
#include "app/uitab/mine/mineMain.h"

#include <algorithm>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/common/LangM.h"
#include "app/common/events/MineEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/models/mine/MineRequests.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/mine/UIMineController.h"
#include "app/uitab/mine/mineBtnArm.h"
#include "app/uitab/mine/mineCountMax.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/mineTimeInfoItem.h"
#include "app/uitab/mine/selectHeroPanel/selectMine.h"
#include "base/Log.h"

namespace orv::app::mineUi {
namespace {

constexpr const char* kSoundDir = "res/common/sounds/effect/button/";
constexpr engine::Color3B kPriceYellow{255, 255, 0};
constexpr float kColumnLeft = 10, kColumnTop = 40;
// The rob's plate keeps this far in from the page's right edge: the screen's
// round buttons down its right side reach 43 points over that edge, and the
// plate stood on the defence record button.
constexpr float kRobColumnRight = 60;

std::shared_ptr<BaseLabel> shadowLabel(const std::string& text, float size) {
  auto label = BaseLabel::create();
  label->setFontSize(size);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setShadow();
  label->setString(text);
  // Text and colour setters are followed by _redraw throughout this page; a new setter call needs
  // the same.
  label->_redraw();
  return label;
}

// A named node of the panel; a missing one is logged and stood in for, so
// the page still builds.
engine::Node& nodeOf(engine::ui::Widget& panel, const char* name) {
  if (engine::Node* n = panel.seekByName(name)) return *n;
  logError("mineMain: the main page's layout has no node \"%s\"", name);
  auto standIn = engine::make<engine::ui::Layout>();
  standIn->setName(name);
  // The panel becomes the owner, so the returned reference stays valid after the local pointer
  // ends, and a later search for the name finds this same node.
  panel.addChild(standIn);
  return *standIn;
}

std::weak_ptr<minePage> weakPage(minePage* page) {
  if (!page) return {};
  // The page must already be owned by a shared pointer, or shared_from_this throws; a null page
  // gives an empty reference.
  return std::dynamic_pointer_cast<minePage>(page->shared_from_this());
}

}  // namespace

std::shared_ptr<mineMain> mineMain::create(std::weak_ptr<UIControl> uiC) {
  auto page = engine::make<mineMain>();
  // Set before build, which finds the screen, its page view and the layer to copy through it.
  page->uiC_ = std::move(uiC);
  page->build();
  return page;
}

void mineMain::build() {
  auto screen = mineScreenOf(uiC_);
  engine::ui::PageView* view = screen ? screen->pageView() : nullptr;
  const engine::ui::Widget* root = screen ? screen->layoutRoot() : nullptr;
  // A node of that name that is no widget also becomes null here and takes the bare-panel path.
  const auto* source =
      root ? dynamic_cast<const engine::ui::Widget*>(root->seekByName(UIMineController::kMainLayer)) : nullptr;
  if (source) {
    // A clone, because the page hides buttons and adds labels and must leave the screen's own
    // layer as it was.
    panel_ = std::dynamic_pointer_cast<engine::ui::Widget>(source->clone());
  } else {
    logError("mineMain: no \"%s\" in the mine screen's layout; the page is built bare", UIMineController::kMainLayer);
    panel_ = engine::make<engine::ui::Layout>();
  }
  panel_->setVisible(true);
  panel_->setPosition({0, 0});
  setContentSize(view ? view->getContentSize() : panel_->getContentSize());
  addChild(panel_);
  // price_ is still null at this point, so this call just works out searchGold_, which the price
  // label below starts from.
  setSearchGold();

  for (auto [node, text] : {std::pair{"exploit_lable_bg", "开采新矿"}, std::pair{"explore_label_bg", "跨服探索"}}) {
    engine::Node& bg = nodeOf(*panel_, node);
    auto label = shadowLabel(getLangTxt(text), kLabelSize);
    label->setPosition({bg.getContentSize().width / 2, bg.getContentSize().height / 2});
    bg.addChild(label);
  }

  // onExploit decides by this flag, at the mine limit, between a plain toast and the mineCountMax
  // dialog.
  unlockFlag_ = mineNextVipLevel().has_value();
  remind_ = shadowLabel(mineRemindText(), kLabelSize);
  nodeOf(*panel_, "free_label_point").addChild(remind_);
  price_ = shadowLabel(std::to_string(searchGold_), kLabelSize);
  price_->setColor(kPriceYellow);
  price_->_redraw();
  nodeOf(*panel_, "gold_label_point").addChild(price_);
  setSearchGold();

  // The two buttons become the animated ones, in their places.
  const auto replace = [this](const char* name, const std::string& arm, const std::string& movement, const char* guide,
                              bool (mineMain::*tap)()) {
    engine::Node& btn = nodeOf(*panel_, name);
    // Hidden rather than removed: its position, parent and z-order are still read below to place
    // the new button, and with touch off it can't take the tap.
    btn.setVisible(false);
    if (auto* w = dynamic_cast<engine::ui::Widget*>(&btn)) w->setTouchEnabled(false);
    // One guarded callback serves both the button and the tutorial, and it does nothing once
    // alive_ has ended with the page.
    auto onTap = guarded(alive_, [this, tap]() { (this->*tap)(); });
    auto button = mineBtnArm::create(arm, [onTap]() mutable {
      onTap();
      return true;
    });
    button->setPosition(btn.getPosition());
    button->arm()->play(movement, 1);  // a positive count plays on until stopped
    if (engine::Node* parent = btn.getParent()) parent->addChild(button, btn.getLocalZOrder());
    if (GuideM)
      GuideM->regGuidNodeClickEvent(button->touchPanel()->ptr(), guide,
                                    [onTap](engine::Node&, engine::ui::TouchEventType type, int) mutable {
                                      if (type != engine::ui::TouchEventType::Ended) return false;
                                      onTap();
                                      return true;
                                    });
    return button;
  };
  exploit_ = replace("Button_exploit", "kuanggao", "kuanggao", kExploitGuide, &mineMain::onExploit);
  explore_ = replace("Button_explore", "tansuo", "tansuo_1", kExploreGuide, &mineMain::onExplore);

  if (ObjNotificationM)
    ObjNotificationM->addEventListener(
        MINE_LIST_UPDATE,
        [alive = alive_.watch(), this](EventData*) {
          // The token is tested before this is touched, since the notification centre may hold the
          // listener longer than the page lives.
          if (!alive.expired()) setMineTimeItem();
        },
        ListenerKey::object(this), this);
}

void mineMain::setSearchGold() {
  // The price belongs to the search about to be made: after 3 searches it is that of search 4.
  // Without a model the count is 0, which gives the price of the first.
  const int64_t next = (mineM ? mineM->getHuntNum() : 0) + 1;
  const std::optional<double> cost = props::minebaseprop().huntMineCost(static_cast<double>(next));
  // The upper bound keeps the cast to int64_t in range, and a NaN fails the comparisons too, so
  // both end as 0. A fraction is cut off: 12.9 becomes 12.
  searchGold_ = cost && *cost >= 0 && *cost < 1e15 ? static_cast<int64_t>(*cost) : 0;
  if (!cost) logError("mineMain: no search price for search %lld", static_cast<long long>(next));
  if (price_) {
    price_->setString(std::to_string(searchGold_));
    price_->_redraw();
  }
}

void mineMain::setremindLab(const std::string& text) {
  if (!remind_) return;
  remind_->setString(text);
  remind_->_redraw();
}

std::string mineMain::remindText() const { return remind_ ? remind_->getString() : std::string(); }
std::string mineMain::priceText() const { return price_ ? price_->getString() : std::string(); }

void mineMain::clearItems() {
  // The page holds each item as a child as well, so emptying the list alone would leave the old
  // items on show.
  for (auto& item : items_) item->removeFromParent();
  items_.clear();
  if (robItem_) robItem_->removeFromParent();
  robItem_.reset();
}

void mineMain::setMineTimeItem() {
  auto screen = mineScreenOf(uiC_);
  std::vector<minePage*> pages;
  if (screen)
    for (std::size_t i = 0; i < screen->pageCount(); ++i) pages.push_back(screen->pageAt(i));
  placeTimeItems(pages);
}

// For pages with indexes 11, 12, none and 30, the last gives the rob item for 30. The loop then
// makes items for 11 and 12, each put in front, and stops at the main page, leaving 12 above 11.
void mineMain::placeTimeItems(const std::vector<minePage*>& pages) {
  clearItems();
  const float top = getContentSize().height - kColumnTop;
  if (!pages.empty() && pages.back() && pages.back()->getOwnIdx()) {
    robItem_ = mineTimeInfoItem::create(true, weakPage(pages.back()), uiC_);
    robItem_->setPosition({getContentSize().width - mineTimeInfoItem::kWidth - kRobColumnRight, top});
    addChild(robItem_, 5);
  }
  for (minePage* page : pages) {
    if (!page || !page->getOwnIdx()) break;
    // When no page without an index comes earlier, the loop reaches the last page, which already
    // has the rob item; this keeps it from getting a second one.
    if (robItem_ && page == pages.back()) break;
    items_.insert(items_.begin(), mineTimeInfoItem::create(false, weakPage(page), uiC_));
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // On a page 640 high, top is 600 and the items stand at 600, 550, 500 and so on.
    items_[i]->setPosition({kColumnLeft, top - kItemGap * static_cast<float>(i)});
    addChild(items_[i], 5);
  }
}

bool mineMain::onExploit() {
  auto screen = mineScreenOf(uiC_);
  // Without a model the limit is not tested and the new-mine choice opens.
  if (mineM && mineM->IsMaxMine()) {
    if (!unlockFlag_) {
      showToast(getLangTxt("您的开采矿穴已达上限"), uiC_.lock().get());
    } else if (auto layer = screen ? screen->layer() : nullptr) {
      if (auto d = mineCountMax::create(nullptr, nullptr, uiC_)) layer->addChild(d, UIMineController::kDialogZ);
    }
    return true;
  }
  if (Audio) Audio->playSound(std::string(kSoundDir) + "panel_2_open.mp3", uiC_.lock().get());
  openNewMineChoice();
  return true;
}

bool mineMain::onExplore() {
  auto screen = mineScreenOf(uiC_);
  UIControl* uiC = uiC_.lock().get();
  if (!mineM) return true;
  // The order of these tests decides which message wins: an uncollected rob reward first, then the
  // coins, then a rob still under way. The give-up dialog therefore comes up just for a player who
  // could pay for the next search.
  if (mineM->getPlunderAwardFlag()) {
    showToast(getLangTxt("您掠夺的矿穴尚未收获，无法继续掠夺"), uiC);
  } else if ((Player ? Player->getCoin() : 0) < searchGold_) {
    showToast(getLangTxt("金币不足，无法探索"), uiC);
  } else if (!mineM->getHasPlunderMine()) {
    if (Audio) Audio->playSound(std::string(kSoundDir) + "panel_2_open.mp3", uiC);
    mineReq::sendSearchRobPlayer();
    if (screen) screen->showSearch();
  } else if (auto layer = screen ? screen->layer() : nullptr) {
    if (auto d = mineDialogBox::create(nullptr, nullptr, uiC_, mineDialogBox::kGiveUpRob))
      layer->addChild(d, UIMineController::kDialogZ);
  }
  return true;
}

void mineMain::openNewMineChoice() {
  auto screen = mineScreenOf(uiC_);
  if (selectMine* choice = screen ? screen->selectMinePanel() : nullptr) choice->show(true);
  else logError("mineMain: the mine screen has no new-mine choice");
}

void mineMain::onExit() {
  // The key must be the same object key build registered with, or the listener stays behind.
  if (ObjNotificationM) ObjNotificationM->removeEventListener(MINE_LIST_UPDATE, ListenerKey::object(this));
  // Leaves the list empty and robItem_ null, so a second run finds nothing more to remove.
  clearItems();
  engine::ui::Layout::onExit();
}

}  // namespace orv::app::mineUi
