/*
 * Runs the shared part of the bag-like screens: entry registers listeners, asks for the bars,
 * finds the layout's nodes, wires both rows of tabs, selects a first left tab and then calls
 * afterEnter. A left tab choice retitles the top tabs and selects the first of them; a top tab's
 * callback posts the pair (left, top) as BAG_TOP_CHECKBOX, which the list delegates turn into a
 * rebuild. rigCheckType_ carries the left choice between the two callbacks. Exit posts BAG_EXIT,
 * lets the derived screen undo its own work and then removes the base's listeners.
 */
#include "app/common/events/AppEvents.h"
#include "app/common/events/BagEvents.h"
#include "app/uitab/bag/UIBaseBag.h"

#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/MenuM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/CaptionFit.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "base/Log.h"
#include "platform/JsonFields.h"

namespace orv::app {

using namespace engine;

namespace {

// Tab numbers start at 1, so entry i belongs to left tab i + 1. The rows of the next two tables
// must keep this order, and moving the third entry would also break the code that treats tab 3
// specially.
constexpr const char* kLeftBoxes[UIBaseBag::kTabs] = {"CheckBox_equip", "CheckBox_gem", "CheckBox_cons",
                                                      "CheckBox_chip", "CheckBox_mater"};
constexpr const char* kLeftTitles[UIBaseBag::kTabs] = {"装 备", "宝 石", "消耗品", "碎 片", "材 料"};
constexpr const char* kTopTitles[UIBaseBag::kTabs][UIBaseBag::kTopTabs] = {
    {"武 器", "防 具", "饰 品"}, {"武 器", "防 具", "饰 品"}, {"全 部", "", ""},
    {"灵魂石", "卷 轴", "装 备"}, {"徽 记", "素 材", "卷 轴"}};

// The sound of each "bag" code (7, the tab click, is counted apart).
const char* bagSoundOf(int eff) {
  switch (eff) {
    case 1: return "bag_sel";
    case 2: return "bag_com";
    case 3: return "bag_sell";
    case 4: return "bag_use";
    case 5: return "bag_mov";
    case 6: return "hero_lvl_up";
    case 201: return "panel_1_open";
    case 202: return "ui_x";
    case 203: return "panel_2_open";
    case 204: return "panel_2_colse";
    default: return nullptr;
  }
}

const char* sweepSoundOf(int eff) {
  switch (eff) {
    case 1: return "panel_1_open";
    case 2: return "panel_1_close";
    default: return nullptr;
  }
}

void postTabSound() {
  if (ObjNotificationM) ObjNotificationM->postEvent(SOUND_EFF, EventData{{"eff", UIBaseBag::kTabSound}, {"name", "bag"}});
}

}  // namespace

UIBaseBag::UIBaseBag(int bagType, std::optional<BagInitParams> initParams)
    : bagType_(bagType), initParams_(std::move(initParams)) {}

UIBaseBag::~UIBaseBag() = default;

// Looks the title up at each call; a number outside 1 to 5 gives an empty string.
std::string UIBaseBag::leftTitle(int tab) {
  return tab >= 1 && tab <= kTabs ? getLangTxt(kLeftTitles[tab - 1]) : std::string();
}

// Both numbers start at 1: topTitle(4, 2) reads kTopTitles[3][1]. An empty table entry is returned
// as an empty string without a language lookup.
std::string UIBaseBag::topTitle(int leftTab, int topTab) {
  if (leftTab < 1 || leftTab > kTabs || topTab < 1 || topTab > kTopTabs) return {};
  const char* t = kTopTitles[leftTab - 1][topTab - 1];
  return *t ? getLangTxt(t) : std::string();
}

// The key is made from this object, so adding and removing agree on it and one screen's removal
// leaves another's listeners in place.
std::string UIBaseBag::listenerKey() const { return ListenerKey::object(this).text(); }

lineUpSingleChex* UIBaseBag::leftTab(int tab) const {
  return tab >= 1 && tab <= kTabs ? leftChecks_[tab - 1].get() : nullptr;
}

bagSingleChecx* UIBaseBag::topTab(int tab) const {
  return tab >= 1 && tab <= kTopTabs ? topChecks_[tab - 1].get() : nullptr;
}

// Gives the lowest selected top tab, or 0 when none is selected or the tabs have not been made
// yet.
int UIBaseBag::topCheckType() const {
  for (int t = 1; t <= kTopTabs; ++t)
    if (topChecks_[t - 1] && topChecks_[t - 1]->getSelected()) return t;
  return 0;
}

// Null for a left tab whose check box was not found in the layout, since no marker was made for
// it.
ui::ImageView* UIBaseBag::marker(int tab) const {
  auto it = markerLst_.find(tab);
  return it == markerLst_.end() ? nullptr : it->second.get();
}

void UIBaseBag::playEff(const char* key) {
  if (Audio && key) Audio->playEffByKey(key, uiC());
}

void UIBaseBag::onEnter() {
  rigCheckType_ = 0;
  doubleCount_ = 0;
  // Must match the freshly made top tabs, which start out shown. When the screen opens on left tab
  // 3, the difference from this value is what makes _setTopCheckBox hide tabs 2 and 3.
  isTopCheckBoxHVisible_ = true;
  // The callbacks hold the screen weakly: it owns the tabs that store some of them, and a strong
  // pointer there would keep both alive for good.
  std::weak_ptr<UIController> self = weak_from_this();
  if (ObjNotificationM) {
    ObjNotificationM->addEventListener(
        SOUND_EFF,
        [self](EventData* p) {
          if (auto me = self.lock()) static_cast<UIBaseBag&>(*me).onSound(p);
        },
        ListenerKey(listenerKey()));
    ObjNotificationM->addEventListener(
        ON_BAG_BOX_STATE_CHANGE,
        [self](EventData* p) {
          if (auto me = self.lock()) static_cast<UIBaseBag&>(*me).onBoxState(p);
        },
        ListenerKey(listenerKey()));
    listening_ = true;
  }
  playEff("bag_open");

  // An unset showFendo does not compare equal to false, so only an explicit false, or goDonate,
  // leaves the menu options out.
  const bool withMenus = !(initParams_ && (initParams_->goDonate || initParams_->showFendo == false));
  std::optional<MenuBarOptions> menus;
  if (withMenus) menus = MenuBarOptions{true, false};
  syncLoadResMenuChat(*this, true, menus, true, [self](UIController& screen) {
    if (auto me = self.lock()) static_cast<UIBaseBag&>(*me).onBarsShown(screen);
  });

  auto* root = uiWidget();
  // Without a root widget neither the tabs nor afterEnter happen, but the listeners above are
  // already registered and onExit still removes them.
  if (!root) return;
  panelBag_ = root->seekByName("Panel_bag");
  imageRig_ = root->seekByName("Image_rig");
  panelInfo_ = root->seekByName("Panel_info");
  Node* cheBox = root->seekByName("Panel_cheBox");
  if (auto* list = root->seekByNameAs<ui::ListView>("ListView_goods"))
    bagListView_ = std::static_pointer_cast<ui::ListView>(list->ptr());
  // Missing nodes are only logged; the code below checks each pointer before using it.
  if (!panelBag_ || !imageRig_ || !cheBox || !bagListView_)
    logError("UIBaseBag: the bag layout lacks some of its panels; the screen shows what it has");

  // The top tabs.
  topCheckBoxCtrl_ = singleChexDelegate::create();
  for (int t = 1; t <= kTopTabs; ++t) {
    auto tab = bagSingleChecx::create(topTitle(1, t));
    tab->setSelectSize(kTopTabW, kTopTabH);
    tab->setPosition((t - 1) * kTopTabGap, 0);
    // The name has to match the one _setTopCheckBox posts: bag type 1 gives "type_1top_1" for the
    // first tab.
    tab->setDelegate(topCheckBoxCtrl_, "type_" + std::to_string(bagType_) + "top_" + std::to_string(t));
    tab->initTouchListen();
    tab->setEvent([self, t] {
      auto me = self.lock();
      if (!me) return;
      auto& bag = static_cast<UIBaseBag&>(*me);
      // The left tab is read at the time of the click, so one callback serves all five categories.
      if (ObjNotificationM)
        ObjNotificationM->postEvent(BAG_TOP_CHECKBOX, EventData{{"rig", bag.rigCheckType_}, {"top", t}});
      postTabSound();
    });
    if (cheBox) cheBox->addChild(tab);
    topChecks_[t - 1] = tab;
  }

  // The left tabs.
  rigCheckBoxCtrl_ = singleChexDelegate::create();
  for (int t = 1; t <= kTabs; ++t) {
    auto* box = root->seekByNameAs<ui::CheckBox>(kLeftBoxes[t - 1]);
    // A box absent from the layout leaves its slot in leftChecks_ null, and the remaining tabs
    // keep their numbers.
    if (!box) continue;
    LabelParams lp;
    lp.text = leftTitle(t);
    lp.size = (t == 3 && config().isEnglish()) ? 22.0f : 25.0f;
    lp.color = kLeftTitleColor;
    auto title = MyLabel::newOutline(lp);
    MyLabel::centreOn(*title, *box);
    box->addChild(title, 2);
    auto tab = lineUpSingleChex::create({std::static_pointer_cast<ui::CheckBox>(box->ptr()), title, "", false});
    tab->setDelegate(rigCheckBoxCtrl_, "rig" + std::to_string(t));
    tab->setEvent([self, t] {
      auto me = self.lock();
      if (!me) return;
      static_cast<UIBaseBag&>(*me)._setTopCheckBox(t);
      postTabSound();
    });
    _createMarker(*tab, t);
    leftChecks_[t - 1] = tab;
  }
  // Bag type 1 opens on the consumables, other types on tab 1. The post comes after both rows are
  // wired, because the left tab's callback goes on to change the top tabs.
  const int first = bagType_ == 1 ? 3 : 1;
  rigCheckBoxCtrl_->postEvent("rig" + std::to_string(first));

  if (auto ui = uiCPtr())
    if (auto layer = ui->getLayer())
      backBtn_ = PanelBackButton::create(layer.get(), [self](ui::Widget&, ui::TouchEventType) {
        if (auto me = self.lock()) static_cast<UIBaseBag&>(*me).goBack();
      });
  afterEnter();
}

// Pins the marker by its top right corner, 10 points in from the box's top and right edges: on a
// 100 by 60 box that is (90, 50). It starts hidden and is kept in markerLst_ under the tab number.
void UIBaseBag::_createMarker(lineUpSingleChex& tab, int index) {
  auto* box = tab.box();
  if (!box) return;
  auto marker = ui::ImageView::create(kMarker);
  marker->setScale(kMarkerScale);
  marker->setAnchorPoint({1, 1});
  const Size s = box->getContentSize();
  marker->setPosition(s.width - kMarkerInset, s.height - kMarkerInset);
  marker->setVisible(false);
  box->addChild(marker, 3);
  markerLst_[index] = marker;
}

// Moves the top row to the category `left`. Tab 3 has a single sub-category, so only the first
// title is rewritten and the other two tabs are disabled and hidden; their old titles stay until
// another left tab is chosen.
void UIBaseBag::_setTopCheckBox(int left) {
  for (int t = 1; t <= kTopTabs; ++t) {
    if (left == 3 && t > 1) break;
    if (auto& tab = topChecks_[t - 1]) {
      if (auto* title = tab->title()) title->setString(topTitle(left, t));
    }
  }
  const bool wantVisible = left != 3;
  // Enabling and showing are touched only on a change between tab 3 and the rest: going from 1 to
  // 2 skips this, going from 2 to 3 does not.
  if (wantVisible != isTopCheckBoxHVisible_) {
    for (int t = 2; t <= kTopTabs; ++t)
      if (auto& tab = topChecks_[t - 1]) {
        tab->setEnabled(wantVisible);
        tab->setVisible(wantVisible);
      }
    isTopCheckBoxHVisible_ = wantVisible;
  }
  // Set before the post below, since the top tab's callback sends this value as "rig".
  rigCheckType_ = left;
  if (topChecks_[0] && !topChecks_[0]->getSelected()) topChecks_[0]->setSelected(true);
  // Posted even when the first top tab was selected already, because the new left tab gives it a
  // different meaning.
  if (topCheckBoxCtrl_) topCheckBoxCtrl_->postEvent("type_" + std::to_string(bagType_) + "top_1", true);
}

// Payloads that are not objects, lack a string "name" or lack an integer "eff" are dropped; names
// other than "bag" and "sweep" are ignored.
void UIBaseBag::onSound(const EventData* p) {
  if (!p || !p->is_object()) return;
  auto name = p->find("name");
  auto eff = p->find("eff");
  if (name == p->end() || !name->is_string() || eff == p->end()) return;
  const auto code = platform::intValue(*eff);
  if (!code) return;
  if (*name == "bag") {
    if (*code == kTabSound) {
      // The count starts at 0 on entry, so the first two tab codes are silent and the third (3 >
      // 2) is the first to play. This leaves room for the tab selection made by onEnter itself.
      ++doubleCount_;
      if (doubleCount_ > kDoubleMax) playEff("single_btn");
      return;
    }
    playEff(bagSoundOf(static_cast<int>(*code)));
  } else if (*name == "sweep") {
    playEff(sweepSoundOf(static_cast<int>(*code)));
  }
}

void UIBaseBag::onBoxState(const EventData* p) {
  if (bagType_ != 1 || !p || !p->is_object()) return;
  auto it = p->find("markerForBox");
  if (it == p->end() || !it->is_boolean()) return;
  if (auto* m = marker(3)) m->setVisible(it->get<bool>());
}

// Raises the bars to z order 10 once they are shown. The resource bar is raised only when the menu
// bar exists too.
void UIBaseBag::onBarsShown(UIController& screen) {
  switchOffTopUpAndSignIn(screen);
  if (auto menu = screen.uiMainMenu.lock()) {
    if (auto* bars = dynamic_cast<UIMainMenuController*>(menu->getControler())) bars->setTaskEnabled(false);
    if (auto* w = menu->getWidget()) w->setLocalZOrder(kBarZ);
    if (auto res = screen.uiResMenu.lock())
      if (auto* w = res->getWidget()) w->setLocalZOrder(kBarZ);
  }
}

// With goDonate set, the talent screen is asked for first; closing this screen comes last, so no
// member is used afterwards.
void UIBaseBag::goBack() {
  if (initParams_ && initParams_->goDonate && MenuM) MenuM->talent(nlohmann::json{{"goDonate", true}});
  if (auto ui = uiCPtr())
    if (ScenesM) ScenesM->destroyCCSUI(ui->getRealName());
}

// BAG_EXIT is posted while the derived screen's listeners are still registered, then beforeExit
// runs, then the base's own are removed. If the bus is already gone, only the flag is cleared.
void UIBaseBag::onExit() {
  if (ObjNotification* bus = ObjNotificationM.tryGet()) {
    bus->postEvent(BAG_EXIT, EventData{{"type", bagType_}});
    beforeExit();
    if (listening_) {
      bus->removeEventListener(SOUND_EFF, ListenerKey(listenerKey()));
      bus->removeEventListener(ON_BAG_BOX_STATE_CHANGE, ListenerKey(listenerKey()));
    }
  }
  listening_ = false;
}

}  // namespace orv::app
