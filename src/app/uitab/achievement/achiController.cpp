/*
 * Runs a screen of six category tabs, each backed by its own page view that is made when first
 * chosen and then kept. onEnter builds the layout, then either chooses tab 1 at once or asks the
 * server for the list and leaves the choice to the ACHIEVE_UPDATA_SUCCESS listener. From then on a
 * tab's callback lands in singleBoxEvent_, which puts the old view to rest and starts card
 * building in the new one. tabs_ and bg_ stay empty if the layout lacks its background, and the
 * later steps check for that.
 */
#include "app/uitab/achievement/achiController.h"

#include <nlohmann/json.hpp>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/LangM.h"
#include "app/common/events/TaskEvents.h"
#include "app/models/achieve/achieveM.h"
#include "app/network/MsgID.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

using namespace engine;

namespace {

// Entries count from 0 while categories count from 1, so category 1 takes entry 0.
constexpr const char* kAchiTabTexts[achiController::kCategories] = {"等 级", "战 役", "竞 技",
                                                                     "英 雄", "传 说", "交 互"};

// The same key adds a tab and later triggers it, so both sides must build it here; category 1
// gives achiKey1.
std::string achiKey(int category) { return "achiKey" + std::to_string(category); }

}  // namespace

void achiController::onEnter() {
  // Set before any card exists, since a tap on a free card looks here for the screen that takes
  // its toast.
  ACHI_UIC = uiCPtr();
  syncLoadResMenuChat(*this, true, MenuBarOptions{}, true, [](UIController& screen) {
    if (auto* me = dynamic_cast<achiController*>(&screen)) me->disableBarButtons();
  });
  if (auto uic = uiCPtr(); uic && uic->getLayer()) {
    // The stack closes a screen by its unique name ("uiAchievement__7").
    std::weak_ptr<UIControl> wrapper = uic;
    // The button hangs under this screen, so it holds the wrapper weakly; a strong handle could
    // keep the screen alive through its own child.
    PanelBackButton::create(uic->getLayer().get(), [wrapper](ui::Widget&, ui::TouchEventType phase) {
      auto w = wrapper.lock();
      if (phase == ui::TouchEventType::Ended && w && ScenesM) ScenesM->destroyCCSUI(w->getRealName());
    });
  }
  // Must come before the listener and the model check, as both reach for tabs_.
  buildLayout();

  std::weak_ptr<achiController> self = std::static_pointer_cast<achiController>(shared_from_this());
  // Registered before the request below goes out, so the update is heard however soon the answer
  // comes.
  if (ObjNotificationM && uiWidget()) {
    ObjNotificationM->addEventListener(
        ACHIEVE_UPDATA_SUCCESS,
        [self](EventData*) {
          if (auto me = self.lock(); me && me->tabs_) me->tabs_->postEvent(achiKey(1));
        },
        ListenerKey(kListenerKey), uiWidget());
    listening_ = true;
  }
  if (AchieveM && !AchieveM->isInit()) {
    if (auto uic = uiCPtr(); uic && NetworkM) {
      NetworkM->registerMsg(
          MsgID::msgid_P_OPEN_ACHIEVE_ACK,
          [](int32_t, uint32_t, int32_t, MsgData& reply) {
            if (AchieveM) AchieveM->init(reply);
          },
          uic.get());
      NetworkM->sendMsg(MsgID::msgid_P_OPEN_ACHIEVE_REQ, MsgData{{"Ext", 0}}, true);
    }
  } else if (tabs_) {
    tabs_->postEvent(achiKey(1));
  }
}

void achiController::onExit() {
  ACHI_UIC.reset();
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(ACHIEVE_UPDATA_SUCCESS, ListenerKey(kListenerKey));
  listening_ = false;
  // The views stay in pageVector_ after this, so their build timers and queues are stopped here
  // one by one.
  for (auto& [category, view] : pageVector_) view->stopCreateItem();
}

void achiController::buildLayout() {
  auto* root = uiWidget();
  auto* cen = root ? root->seekByName("Panel_cen") : nullptr;
  auto* bg = cen ? cen->seekByNameAs<ui::Widget>("Image_bg") : nullptr;
  if (!bg) {
    logError("achiController: the monument layout lacks Panel_cen/Image_bg");
    return;
  }
  bg_ = std::static_pointer_cast<ui::Widget>(bg->shared_from_this());
  bgSize_ = bg->getContentSize();
  if (auto* strip = bg->seekByName("Image_titlebg")) {
    LabelParams lp;
    lp.text = getLangTxt("英雄丰碑");
    lp.size = kTitleSize;
    auto title = MyLabel::newOutline(lp);
    const Size size = strip->getContentSize();
    title->setPosition(size.width / 2, size.height / 2);
    strip->addChild(title, 2);
    if (auto* help = strip->seekByName("Button_help")) help->setVisible(false);
  }
  tabs_ = chxBoxs::create(kTabScale);
  tabs_->setPosition(-40, bgSize_.height - 80);
  bg->addChild(tabs_, 5);
  std::weak_ptr<achiController> self = std::static_pointer_cast<achiController>(shared_from_this());
  for (int c = 1; c <= kCategories; ++c)
    tabs_->addChexBox(getLangTxt(kAchiTabTexts[c - 1]), achiKey(c), [self, c] {
      if (auto me = self.lock()) me->singleBoxEvent_(c);
    });
}

// Both bars are reached through weak handles and their buttons by name, so a bar that is not
// loaded or lacks a button is passed over.
void achiController::disableBarButtons() {
  if (auto res = uiResMenu.lock())
    if (auto* w = res->getControler() ? res->getControler()->uiWidget() : nullptr)
      for (const char* name : {"Pay", "SignIn"})
        if (auto* b = w->seekByNameAs<ui::Widget>(name)) b->setEnabled(false);
  if (auto menu = uiMainMenu.lock())
    if (auto* w = menu->getControler() ? menu->getControler()->uiWidget() : nullptr)
      if (auto* task = w->seekByNameAs<ui::Widget>("task")) task->setEnabled(false);
}

// The view starts hidden, so it does not cover the current one before singleBoxEvent_ switches
// over. A second call for the same category changes nothing.
void achiController::addPage_(int category) {
  auto bg = bg_.lock();
  if (!bg || pageVector_.count(category)) return;
  // A width 20 less than the background, with x at 10, leaves 10 free on each side.
  auto view = achiPageView::create(bgSize_.width - 20, kViewHeight, category);
  view->setPosition(10, 30);
  view->setShown(false);
  bg->addChild(view, 1);
  pageVector_[category] = std::move(view);
}

achiPageView* achiController::pageView(int category) const {
  auto it = pageVector_.find(category);
  return it == pageVector_.end() ? nullptr : it->second.get();
}

void achiController::singleBoxEvent_(int category) {
  // Only the six categories have a tab (0 is no category).
  if (category < 1 || category > kCategories) {
    logInfo("achiController: category %d has no tab; ignored", category);
    return;
  }
  if (Audio) Audio->playSound(kOpenSound, uiC(), false);
  if (!pageVector_.count(category)) addPage_(category);
  // At the first choice m_lastSel_ is 0, which has no view, so there is nothing to leave.
  if (auto* last = pageView(m_lastSel_); last && m_lastSel_ != category) {
    // Hiding comes before scrolling: scrollToPage builds cards afresh in a shown view but returns
    // early in a hidden one.
    last->setShown(false);
    if (last->getCurPageIndex() != 1) last->scrollToPage(1);
    last->stopCreateItem();
  }
  auto* view = pageView(category);
  if (!view) return;
  // The view must be shown before building ends, because turnEvent clears the cards of a hidden
  // view. Choosing the same tab again also comes through here and builds page 1 anew.
  view->setShown(true);
  m_lastSel_ = category;
  ++shows_;
  view->createOnePageItems(1);
  view->startCreateItem();
}

}  // namespace orv::app
