/*
 * Runs the awakening screen around a sorted list of hero ids and a one-based index into it. The
 * arrows and the star event both end in setSelectHero, which brings the index into range and hands
 * the chosen hero to the two panels. sendAwaken allows one request at a time, and onAwakenReply
 * checks the answer, changes the hero and the bag, redraws the parts that show that hero and then
 * posts the events other listeners react to. Callbacks hold the screen weakly, so one that fires
 * after it is gone does nothing.
 */
#include "app/uitab/awaken/UIAwakenController.h"

#include <algorithm>
#include <atomic>
#include <nlohmann/json.hpp>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/ServerFields.h"
#include "app/models/achieve/achieveM.h"
#include "app/network/MsgID.h"
#include "app/props/commonprop.h"
#include "app/uitab/awaken/AwakenHeroPanel.h"
#include "app/uitab/awaken/AwakenPanel.h"
#include "app/uitab/awaken/AwakenRefinePanel.h"
#include "app/uitab/awaken/AwakenRules.h"
#include "app/uitab/bag/useGoods/heroLst.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/powerUp.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Widget.h"

namespace orv::app {

using namespace engine;

// The serial gives each instance its own listener key, so onExit removes this screen's listener
// and not that of another instance. Without a requested hero the first of the list is taken; a
// requested hero who is not in the list leaves the index at 1.
UIAwakenController::UIAwakenController(std::optional<int> heroId) : startHero_(heroId) {
  static std::atomic<uint64_t> serial{0};
  listenerKey_ = "UIAwakenController#" + std::to_string(++serial);
  rebuildList();
  if (!startHero_ && !awakenHero_.empty()) startHero_ = awakenHero_.front();
  if (startHero_) {
    auto it = std::find(awakenHero_.begin(), awakenHero_.end(), *startHero_);
    if (it != awakenHero_.end()) index_ = static_cast<int>(it - awakenHero_.begin()) + 1;
  }
}

UIAwakenController::~UIAwakenController() = default;

// Keeps ids rather than Hero pointers, so the list holds nothing that could dangle when the heroes
// change. The index is left as it is; setSelectHero brings it back into range.
void UIAwakenController::rebuildList() {
  awakenHero_.clear();
  if (!HeroM) return;
  std::map<int, Hero*> copy = HeroM->getAwakenHeroLst();
  for (Hero* h : heroLst::_sortAwakenHeroLst(copy)) awakenHero_.push_back(h->getData().id);
}

// The index counts from 1, hence the subtraction. The range test also covers an empty list, where
// no index is valid.
std::optional<int> UIAwakenController::selectedHero() const {
  if (index_ < 1 || index_ > awakenHeroNum()) return std::nullopt;
  return awakenHero_[static_cast<size_t>(index_ - 1)];
}

void UIAwakenController::playSound(const char* file) {
  if (Audio) Audio->playSound(file, uiC(), false);
}

void UIAwakenController::onEnter() {
  playSound(kOpenSound);
  showBsoulBtn = true;
  syncLoadResMenuChat(*this, true, std::nullopt, false);
  auto* root = uiWidget();
  std::weak_ptr<UIController> weak = weak_from_this();
  if (ObjNotificationM && root)
    ObjNotificationM->addEventListener(
        HERO_UP_STAR_COLOR,
        [weak](EventData* payload) {
          if (auto me = weak.lock()) static_cast<UIAwakenController&>(*me).onStarColour(payload);
        },
        ListenerKey(listenerKey_), root);
  if (auto ui = uiCPtr())
    if (auto layer = ui->getLayer()) {
      std::weak_ptr<UIControl> weakUi = ui;
      PanelBackButton::create(layer.get(), [weakUi](ui::Widget&, ui::TouchEventType) {
        if (auto u = weakUi.lock(); u && ScenesM) ScenesM->destroyCCSUI(u->getRealName());
      });
    }
  if (!root) return;
  auto* heroArea = root->seekByNameAs<ui::Widget>("Panel_hero");
  auto* refineArea = root->seekByNameAs<ui::Widget>("Panel_refine");
  const char* names[2] = {"arrow_left", "arrow_right"};
  const char* tags[2] = {"left", "right"};
  for (int i = 0; i < 2; ++i) {
    auto* a = root->seekByNameAs<ui::Widget>(names[i]);
    if (!a) {
      logError("UIAwakenController: the layout lacks %s; that arrow is left out", names[i]);
      continue;
    }
    arrows_[i] = std::static_pointer_cast<ui::Widget>(a->shared_from_this());
    // From here the arrow carries its short tag as its name, so a search for the layout name no
    // longer finds it; arrow() uses the stored pointer instead.
    a->setName(tags[i]);
    a->setTouchEnabled(true);
    const int delta = i == 0 ? -1 : 1;
    a->addTouchEventListener([weak, delta](ui::Widget&, ui::TouchEventType t) {
      if (t != ui::TouchEventType::Ended) return;
      if (auto me = weak.lock()) static_cast<UIAwakenController&>(*me).step(delta);
    });
    a->runAction(RepeatForever::create(Sequence::create(FadeIn::create(kBlinkSeconds), FadeOut::create(kBlinkSeconds))));
  }
  // 0 stands for no hero when the list is empty and none was asked for.
  const int first = startHero_.value_or(0);
  std::weak_ptr<UIAwakenController> self = std::static_pointer_cast<UIAwakenController>(shared_from_this());
  if (heroArea) heroPanel_ = AwakenHeroPanel::create(self, *heroArea, first);
  else logError("UIAwakenController: the layout lacks Panel_hero; the hero area is left out");
  if (refineArea) refinePanel_ = AwakenRefinePanel::create(self, *refineArea, first);
  else logError("UIAwakenController: the layout lacks Panel_refine; the refining area is left out");
  // Must follow the creation of both panels, since it passes them the hero at the index the
  // constructor found.
  setSelectHero();
}

// Settling the wait leaves no request marked as out once the screen has closed.
void UIAwakenController::onExit() {
  if (ObjNotificationM) ObjNotificationM->removeEventListener(HERO_UP_STAR_COLOR, ListenerKey(listenerKey_));
  awakening_.settle();
}

ui::Widget* UIAwakenController::arrow(bool right) const { return arrows_[right ? 1 : 0].lock().get(); }

void UIAwakenController::setArrowBtnVisible(bool visible) {
  for (auto& a : arrows_)
    if (auto w = a.lock()) w->setVisible(visible);
}

// The index may leave the range by one here, and setSelectHero wraps it before use: with 4 heroes,
// 4 + 1 becomes 1 and 1 - 1 becomes 4.
void UIAwakenController::step(int delta) {
  index_ += delta;
  setSelectHero();
  playSound(kArrowSound);
}

// An id that is not in the list keeps the present index, so the call then only redraws the current
// hero. With an empty list no panel is touched.
void UIAwakenController::setSelectHero(std::optional<int> heroId) {
  if (heroId) {
    auto it = std::find(awakenHero_.begin(), awakenHero_.end(), *heroId);
    if (it != awakenHero_.end()) index_ = static_cast<int>(it - awakenHero_.begin()) + 1;
  }
  setArrowBtnVisible(awakenHeroNum() != 1);
  if (index_ < 1) index_ = awakenHeroNum();
  if (index_ > awakenHeroNum()) index_ = 1;
  const auto id = selectedHero();
  if (!id) return;
  if (heroPanel_) heroPanel_->setData(*id);
  if (refinePanel_) refinePanel_->setData(*id);
}

// The list is rebuilt before the id is looked up, as the star change may have moved the hero or
// altered who is eligible. A payload without a sound HeroID still refreshes the list but redraws
// nothing.
void UIAwakenController::onStarColour(const nlohmann::json* payload) {
  rebuildList();
  if (!payload || !payload->is_object() || !payload->contains("HeroID")) return;
  ServerFieldReader r("hero star event");
  auto id = r.whole(*payload, "HeroID", 1, INT32_MAX);
  r.logFaults();
  if (id.present()) setSelectHero(static_cast<int>(*id.value));
}

bool UIAwakenController::addPopup(const std::shared_ptr<Node>& popup, int z) {
  auto ui = uiCPtr();
  auto layer = ui ? ui->getLayer() : nullptr;
  if (!layer || !popup) return false;
  layer->addChild(popup, z);
  return true;
}

void UIAwakenController::toast(const std::string& text) {
  auto t = InfoPanel::create();
  t->setText(" " + text + " ");
  t->fadeInOut(screenRefOf(uiC()));
}

void UIAwakenController::setDetails(const std::shared_ptr<AwakenPanel>& panel) { details_ = panel; }

AwakenPanel* UIAwakenController::details() const { return details_.lock().get(); }

bool UIAwakenController::sendAwaken(int heroId) {
  if (awakening_.out()) {
    logInfo("UIAwakenController: an awakening of hero %d is out; the press is ignored", *awakening_.subject());
    return false;
  }
  auto ui = uiCPtr();
  if (!NetworkM || !ui) return false;
  std::weak_ptr<UIController> weak = weak_from_this();
  // The handler is registered and the wait started before the message goes out, so a reply finds
  // both in place. The hero id travels in the capture, because the selection may have changed by
  // the time the reply comes.
  NetworkM->registerMsg(
      MsgID::msgid_P_HERO_AWAKEN_ACK,
      [weak, heroId](int32_t, uint32_t, int32_t, MsgData& reply) {
        if (auto me = weak.lock()) static_cast<UIAwakenController&>(*me).onAwakenReply(heroId, reply);
      },
      ui.get(), true);
  awakening_.start(uiWidget(), heroId);
  NetworkM->sendMsg(MsgID::msgid_P_HERO_AWAKEN_REQ, MsgData{{"ID", heroId}});
  return true;
}

// Settles the wait first, so that each early return below also frees the button.
void UIAwakenController::onAwakenReply(int heroId, nlohmann::json& reply) {
  awakening_.settle();
  bool failed = false;
  const std::optional<int> code = awaken::failureOf(reply, &failed);
  if (failed) {
    if (NetworkM) NetworkM->showReplyError(code, uiC());
    return;
  }
  const awaken::AwakenReply a = awaken::readAwakenReply(reply);
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!hero) {
    logError("UIAwakenController: an awakening reply for hero %d, whom the player does not own; nothing applied",
             heroId);
    return;
  }
  const int was = hero->getData().star;
  // Only a rise of exactly one star counts: from 5, a reply of 6 is applied, while 5 or 7 changes
  // just the bag counts.
  const bool raised = a.star && *a.star == was + 1;
  if (a.star && !raised)
    logError("UIAwakenController: an awakening reply gives hero %d star %d, not the star after %d; only the bag "
             "counts are set",
             heroId, *a.star, was);
  // Each count is set only when the reply held a sound one; the bag otherwise keeps its number.
  auto setBag = [&] {
    if (BagM && a.clipNum) BagM->setGoodsNumByID(hero->getStarID(), *a.clipNum, false);
    if (BagM && a.runeNum) BagM->setGoodsNumByID(props::commonprop().getProp().RuneGoodsID, *a.runeNum, false);
  };
  if (!raised) {
    setBag();
    return;
  }
  // Attributes and power must be taken before the star changes, or the comparison shown later
  // would have nothing to compare with.
  const HeroAttr before = hero->_getBeforeAttr();
  const int64_t powerBefore = hero->getPower();
  hero->getData().star = *a.star;
  hero->_addAttrByStar(*a.star);
  // Power going from 12000 to 12450 shows a gain of 450; no gain, or a loss, shows nothing.
  const int64_t gain = hero->getPower() - powerBefore;
  if (gain > 0) showPowerUp(gain);
  if (ObjNotificationM) ObjNotificationM->postEvent(RESONATE_UPDATE);
  // The counts go in ahead of the redraws, so a panel that reads the bag finds the new amounts.
  setBag();
  // Each part redraws only when it still shows the hero that was asked for.
  auto panel = details_.lock();
  // The locked pointer keeps the details panel alive to the end of this method, even if a listener
  // of the events below drops it.
  const bool panelShows = panel && panel->heroId() == heroId;
  if (panelShows) panel->setData();
  if (heroPanel_ && heroPanel_->heroId() == heroId) heroPanel_->setData();
  if (refinePanel_ && refinePanel_->heroId() == heroId) refinePanel_->setData();
  if (panelShows) panel->starUp(before);
  if (ObjNotificationM) {
    // This event also reaches the screen's own listener, and onStarColour then rebuilds the list
    // and selects this hero.
    ObjNotificationM->postEvent(HERO_UP_STAR_COLOR, EventData{{"HeroID", heroId}});
    ObjNotificationM->postEvent(HERO_AWKEN, EventData{{"id", heroId}});
  }
  if (*a.star >= awaken::kTopStar && panelShows) panel->closeLater(kCloseAtTopSeconds);
  if (AchieveM) AchieveM->refreshItemData();
}

}  // namespace orv::app
