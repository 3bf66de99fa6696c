/*
 * Runs the hero roster: four tabs, each with a grid of owned and a grid of not-owned heroes, plus
 * a total power figure. onEnter finds the layout's widgets, starts listening, builds the first
 * tab's grids and then creates UIHeroPanelEvent, which switches tabs and asks for the other tabs'
 * grids on first selection. When HERO_ATTR_CLOSE arrives, the grids made so far are reset from one
 * new heroData record. Lists, boxes and grids are held by weak handles, so the widget tree decides
 * how long they live.
 */
#include "app/uitab/heroPanel/UIHeroPanelController.h"

#include <string>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/HeroEvents.h"
#include "app/guide/GuideM.h"
#include "app/models/HeroM.h"
#include "app/models/heroData.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroPanel/heroLayoutView/UIHeroView.h"
#include "app/uitab/heroPanel/heroLayoutView/UIHeroViewType.h"
#include "app/uitab/heroPanel/heroLayoutView/UINoView.h"
#include "app/uitab/heroPanel/heroLayoutView/UINoViewType.h"
#include "app/uitab/heroPanel/heroSummonDB.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// Entry k - 1 of each table belongs to tab k, so the tables must keep the same order.
constexpr const char* kRosterListNames[UIHeroPanelController::kTabs] = {"all_listView", "fd_listView", "mid_listView",
                                                                   "bd_listView"};
constexpr const char* kRosterBoxNames[UIHeroPanelController::kTabs] = {"all_chkbox", "fd_chkbox", "mid_chkbox",
                                                                  "bd_chkbox"};
constexpr const char* kRosterTabTexts[UIHeroPanelController::kTabs] = {"全部", "力量", "智力", "敏捷"};
constexpr Color3B kRosterTabWhite{255, 255, 255}, kRosterTabGold{255, 215, 0};
constexpr Color3B kRosterPowerColour{240, 150, 11}, kRosterPowerTitleColour{196, 196, 196};
constexpr float kRosterTabTextSize = 28, kRosterPowerSize = 20, kRosterPowerTitleSize = 18, kRosterTabShift = 10;
constexpr const char* kRosterListenerKey = "UIHeroPanelController";

int64_t nextRosterObjID() {
  // Numbers start at 1, which leaves 0 free to mean that no roster is current.
  static int64_t n = 0;
  return ++n;
}

size_t rosterTab(int k) { return static_cast<size_t>(k - 1); }

}  // namespace

// Holds the number of the roster made last, or 0 once that one has exited or been destroyed.
int64_t& UIHeroPanelController_objID() {
  static int64_t id = 0;
  return id;
}

// ---- tabs ----

UIHeroPanelEvent::UIHeroPanelEvent(std::weak_ptr<UIHeroPanelController> parent) : parentNode_(std::move(parent)) {
  btnEvent();
  select(1);
}

void UIHeroPanelEvent::btnEvent() {
  auto parent = parentNode_.lock();
  if (!parent) return;
  for (int k = 1; k <= UIHeroPanelController::kTabs; ++k) {
    ui::CheckBox* box = parent->tabBox(k);
    if (!box) continue;
    std::weak_ptr<UIHeroPanelController> weak = parentNode_;
    box->addEventListener([weak, k](ui::CheckBox&, ui::CheckBox::EventType type) {
      if (type != ui::CheckBox::EventType::Selected) return;
      // The screen's tabs_ is assigned after UIHeroPanelEvent is constructed, so a selection event
      // fired during the construction finds no tabs and is dropped.
      if (auto p = weak.lock(); p && p->tabs()) p->tabs()->select(k);
    });
  }
}

void UIHeroPanelEvent::select(int k) {
  auto parent = parentNode_.lock();
  // Choosing the current tab again does nothing, so neither the list switch nor the sound repeats.
  if (!parent || k < 1 || k > UIHeroPanelController::kTabs || k == selected_) return;
  selected_ = k;
  for (int j = 1; j <= UIHeroPanelController::kTabs; ++j) {
    const bool on = j == k;
    if (ui::ListView* list = parent->listView(j)) list->setEnabled(on);
    if (ui::CheckBox* box = parent->tabBox(j)) {
      box->setSelected(on);
      // The chosen box takes no touches, so a second tap cannot untick it.
      box->setTouchEnabled(!on);
    }
    if (ui::Text* label = parent->tabLabel(j)) label->setTextColor(on ? Color4B{kRosterTabGold.r, kRosterTabGold.g, kRosterTabGold.b, 255} : Color4B{255, 255, 255, 255});
  }
  if (Audio) Audio->playSound(UIHeroPanelController::kTabSound, parent->uiC());
  // Tabs 2 to 4 get their grids on first selection, and isNew_ turns true once they have been
  // asked for. Tab 3, for example, uses isNew_[1] and calls otherList(2), which fills tab 3.
  if (k >= 2 && !isNew_[rosterTab(k - 1)]) {
    isNew_[rosterTab(k - 1)] = true;
    parent->otherList(k - 1);
  }
}

// ---- the screen ----

UIHeroPanelController::UIHeroPanelController(bool isTask) : objID_(nextRosterObjID()) {
  // A newer roster takes over the shared id even while an older one still exists.
  UIHeroPanelController_objID() = objID_;
  recruitHook = [](int heroId) {
    if (!heroSummonDB::open(heroId)) logError("UIHeroPanelController: the recruit dialog of hero %d found no screen", heroId);
  };
  // The bars are requested later, in onEnter; until then the choice waits in isShowTask_ and
  // onBarsLoaded applies it.
  if (isTask) setTaskEnabled(false);
}

UIHeroPanelController::~UIHeroPanelController() {
  // With rosters 1 and 2 alive the shared id is 2, and destroying roster 1 must leave it alone.
  if (UIHeroPanelController_objID() == objID_) UIHeroPanelController_objID() = 0;
}

// shared_from_this needs an existing shared_ptr owner, so this cannot be called from the
// constructor. Callbacks capture the weak result so that they do not keep the screen alive.
std::weak_ptr<UIHeroPanelController> UIHeroPanelController::self() const {
  return std::static_pointer_cast<UIHeroPanelController>(std::const_pointer_cast<UIController>(shared_from_this()));
}

void UIHeroPanelController::onEnter() {
  auto me = self();
  syncLoadResMenuChat(*this, true, MenuBarOptions{true, false}, true, [me](UIController& screen) {
    if (auto s = me.lock()) s->onBarsLoaded(screen);
  });
  // initCCS must come first: heroList pushes its grids into the lists found there, and btnEvent
  // wires the boxes found there.
  initCCS();
  resMsg();
  heroList();
  btnEvent();
}

void UIHeroPanelController::onBarsLoaded(UIController& screen) {
  // A choice that was never made counts as false.
  if (auto menu = screen.uiMainMenu.lock())
    if (auto* bar = dynamic_cast<UIMainMenuController*>(menu->getControler())) bar->setTaskEnabled(isShowTask_.value_or(false));
}

void UIHeroPanelController::setTaskEnabled(bool on) {
  isShowTask_ = on;
  if (auto menu = uiMainMenu.lock())
    if (auto* bar = dynamic_cast<UIMainMenuController*>(menu->getControler())) bar->setTaskEnabled(on);
}

void UIHeroPanelController::recruit(int heroId) {
  if (recruitHook) recruitHook(heroId);
}

void UIHeroPanelController::initCCS() {
  auto* root = uiWidget();
  if (!root) return;
  bool complete = true;
  for (int k = 1; k <= kTabs; ++k) {
    auto* list = root->seekByNameAs<ui::ListView>(kRosterListNames[rosterTab(k)]);
    auto* box = root->seekByNameAs<ui::CheckBox>(kRosterBoxNames[rosterTab(k)]);
    // A missing widget is noted but the loop goes on, so the other tabs are still set up.
    complete = complete && list && box;
    if (list) listV_[rosterTab(k)] = std::static_pointer_cast<ui::ListView>(list->ptr());
    if (!box) continue;
    btns_[rosterTab(k)] = std::static_pointer_cast<ui::CheckBox>(box->ptr());
    box->setPosition(box->getPosition().x + kRosterTabShift, box->getPosition().y);
    LabelParams p;
    p.text = getLangTxt(kRosterTabTexts[rosterTab(k)]);
    p.size = kRosterTabTextSize;
    p.color = kRosterTabWhite;
    auto label = MyLabel::newOutline(p);
    MyLabel::centreOn(*label, *box);
    box->addChild(label, 2);
    btnLab_[rosterTab(k)] = label;
  }
  if (auto* bg = root->seekByNameAs<ui::ImageView>("bg_img")) bgGround_ = std::static_pointer_cast<ui::ImageView>(bg->ptr());
  else complete = false;
  if (!complete) logError("UIHeroPanelController: the roster layout lacks some of its widgets; the screen shows what it has");

  if (auto uic = uiCPtr(); uic && uic->getLayer()) {
    std::weak_ptr<UIControl> weak = uic;
    // Shared by the back button and the guide. The result says whether the close was requested,
    // and the guide's handler passes it on.
    auto leave = [weak]() {
      auto u = weak.lock();
      if (!u || !ScenesM) return false;
      ScenesM->destroyCCSUI(u->getRealName());
      return true;
    };
    backBtn_ = PanelBackButton::create(uic->getLayer().get(), [leave](ui::Widget&, ui::TouchEventType phase) {
      if (phase == ui::TouchEventType::Ended) leave();
    });
    if (GuideM)
      GuideM->regGuidNodeClickEvent(backBtn_, kExitGuideName, [leave](Node&, ui::TouchEventType phase, int) {
        return phase == ui::TouchEventType::Ended && leave();
      });
  }
  initAllPowerLab();
}

void UIHeroPanelController::initAllPowerLab() {
  auto bg = bgGround_.lock();
  if (!bg) return;
  LabelParams np;
  np.size = kRosterPowerSize;
  np.color = kRosterPowerColour;
  labForAllPower_ = MyLabel::newShadow(np);
  // Anchored at its right edge, the number grows to the left and its end stays in place.
  labForAllPower_->setAnchorPoint({1, 0.5f});
  const Size s = bg->getContentSize();
  labForAllPower_->setPosition(s.width - kPowerRight, s.height - kPowerBelowTop);
  bg->addChild(labForAllPower_, 3);
  LabelParams tp;
  tp.text = getLangTxt("总战力") + ": ";
  tp.size = kRosterPowerTitleSize;
  tp.color = kRosterPowerTitleColour;
  labForAllPowerTitle_ = MyLabel::newShadow(tp);
  labForAllPowerTitle_->setAnchorPoint({1, 0.5f});
  bg->addChild(labForAllPowerTitle_, 3);
  showAllPower();
}

void UIHeroPanelController::showAllPower() {
  if (!labForAllPower_ || !labForAllPowerTitle_) return;
  labForAllPower_->setString(std::to_string(HeroM ? HeroM->getOwnerHeroAllPower() : 0));
  // The title is placed after the new text is set, because it depends on the number's width: a
  // number ending at x 500 and 60 wide puts the title's right edge at 440.
  const Vec2 at = labForAllPower_->getPosition();
  labForAllPowerTitle_->setPosition(at.x - labForAllPower_->getContentSize().width, at.y);
}

void UIHeroPanelController::resMsg() {
  if (!ObjNotificationM) return;
  auto me = self();
  // The key carries the roster's number, as in UIHeroPanelController7, so that one roster's exit
  // does not remove another's listeners. onExit must build the same key.
  const ListenerKey key(std::string(kRosterListenerKey) + std::to_string(objID_));
  ObjNotificationM->addEventListener(
      HERO_ATTR_CLOSE,
      [me](EventData*) {
        if (auto s = me.lock()) s->onHeroAttrClose();
      },
      key);
  ObjNotificationM->addEventListener(
      HERO_PANEL_PRESTRAIN,
      [me](EventData*) {
        if (auto s = me.lock()) ++s->prestrain_;
      },
      key);
  listening_ = true;
}

void UIHeroPanelController::heroList() {
  heroData_ = std::make_shared<const heroData>();
  pushGrids(1, UIHeroView::create(self()), UINoView::create(self()));
}

bool UIHeroPanelController::otherList(int kind) {
  // Kinds 1 to 3 fill tabs 2 to 4; tab 1 has no kind, and heroList makes its grids.
  if (kind < 1 || kind > 3) return false;
  pushGrids(kind + 1, UIHeroViewType::create(self(), kind), UINoViewType::create(self(), kind));
  return true;
}

void UIHeroPanelController::pushGrids(int k, const std::shared_ptr<RosterGrid>& owned,
                                      const std::shared_ptr<RosterGrid>& notOwned) {
  // These handles are weak: the grids live on through the list or root that takes them below. With
  // neither, nothing here keeps them and the grid getters return null.
  heroViews_[rosterTab(k)] = owned;
  noViews_[rosterTab(k)] = notOwned;
  if (auto list = listV_[rosterTab(k)].lock()) {
    list->pushBackCustomItem(owned);
    list->pushBackCustomItem(notOwned);
  } else if (auto* root = uiWidget()) {
    // Without its list view the tab still keeps its grids alive on the screen.
    root->addChild(owned);
    root->addChild(notOwned);
    owned->setVisible(false);
    notOwned->setVisible(false);
  }
}

void UIHeroPanelController::btnEvent() { tabs_ = std::make_unique<UIHeroPanelEvent>(self()); }

void UIHeroPanelController::resetPanel(RosterGrid* owned, RosterGrid* notOwned) {
  if (owned) owned->resetData(heroData_);
  if (notOwned) notOwned->resetData(heroData_);
}

void UIHeroPanelController::onHeroAttrClose() {
  heroData_ = std::make_shared<const heroData>();
  // A tab not opened yet has no grids; its getters give null and resetPanel skips them.
  for (int k = 1; k <= kTabs; ++k) resetPanel(ownedGrid(k), notOwnedGrid(k));
}

void UIHeroPanelController::onExit() {
  // The destructor makes the same check, which covers a screen destroyed without an exit call.
  if (UIHeroPanelController_objID() == objID_) UIHeroPanelController_objID() = 0;
  if (listening_ && ObjNotificationM) {
    const ListenerKey key(std::string(kRosterListenerKey) + std::to_string(objID_));
    ObjNotificationM->removeEventListener(HERO_ATTR_CLOSE, key);
    ObjNotificationM->removeEventListener(HERO_PANEL_PRESTRAIN, key);
  }
  listening_ = false;
  // Posted after this roster's own listeners have been removed.
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_PANEL_EXIT);
}

// A tab number outside 1 to kTabs, or a widget that is gone, gives null here and in the getters
// below. The locked handle ends with the statement, so the raw pointer lasts just as long as
// something else owns the widget: fetch it again at each use instead of storing it.
ui::ListView* UIHeroPanelController::listView(int k) const {
  return k >= 1 && k <= kTabs ? listV_[rosterTab(k)].lock().get() : nullptr;
}
ui::CheckBox* UIHeroPanelController::tabBox(int k) const {
  return k >= 1 && k <= kTabs ? btns_[rosterTab(k)].lock().get() : nullptr;
}
ui::Text* UIHeroPanelController::tabLabel(int k) const {
  // Unlike the boxes, the labels are owned by this controller and do not vanish with the widget
  // tree.
  return k >= 1 && k <= kTabs ? btnLab_[rosterTab(k)].get() : nullptr;
}
RosterGrid* UIHeroPanelController::ownedGrid(int k) const {
  return k >= 1 && k <= kTabs ? heroViews_[rosterTab(k)].lock().get() : nullptr;
}
RosterGrid* UIHeroPanelController::notOwnedGrid(int k) const {
  return k >= 1 && k <= kTabs ? noViews_[rosterTab(k)].lock().get() : nullptr;
}

}  // namespace orv::app
