/*
 * Handles the mode boxes and the back button, and hides and restores the map around the battle
 * preparation. An accepted tap goes through norModel or heroModel to setDelayForBtn, which locks
 * the boxes, and then to switchModel, which fades the panels and posts INSTANCE_SWITCH_MODEL for
 * the map to react to. Which panel is enabled is the shared state: the bridge at the end reads it
 * to find the mode on screen. init() has to run before _initDefaultModel() and modelBtnEvent(),
 * since it looks up the boxes they use.
 */
#include "app/uitab/ChptSelect/chapterEvent.h"

#include <functional>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/common/LangM.h"
#include "app/common/events/CampaignEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/instance/InsM.h"
#include "app/uitab/ChptSelect/UIChptSelectController.h"
#include "app/uitab/ChptSelect/chapterParts.h"
#include "app/uitab/battlePrepare/BattleReadyEntry.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"

namespace orv::app {

using namespace engine;

namespace {

// Finds the owner of a raw pointer so that a delayed callback can keep a weak reference to it;
// null in, or another type, gives null out.
template <class T>
std::shared_ptr<T> shared(Node* n) {
  return n ? std::dynamic_pointer_cast<T>(n->ptr()) : nullptr;
}

// Finds the text by the name "lab" that labelFor gives it; a box without such a child is left as
// it is.
void setLabelColor(ui::CheckBox* box, Color3B c) {
  if (!box) return;
  if (auto* lab = dynamic_cast<ui::Text*>(box->getChildByName("lab"))) lab->setTextColor({c.r, c.g, c.b, 255});
}

}  // namespace

// Held weakly because the map owns this object; a shared pointer back would keep both alive for
// good.
chapterEvent::chapterEvent(std::weak_ptr<UIChptSelectController> controller) : controller_(std::move(controller)) {}

// Separate from the constructor because weak_from_this() is empty until a shared_ptr owns the
// object. The map must have its battle bridge by now, or the bridge never learns of this object.
void chapterEvent::init() {
  _initControls();
  if (auto c = controller())
    if (auto* bridge = c->chapterToBattle()) bridge->setObj(weak_from_this());
}

std::shared_ptr<ui::Text> chapterEvent::labelFor(ui::CheckBox* box, const std::string& text) {
  if (!box) return nullptr;
  LabelParams p;
  p.text = text;
  p.size = kLabelSize;
  p.color = kWhite;
  auto lab = MyLabel::newOutline(p);
  const auto size = box->getContentSize();
  lab->setPosition({size.width / 2, size.height / 2});
  // setLabelColor looks the label up by this name, so the two have to change together.
  lab->setName("lab");
  box->addChild(lab, 2);
  return lab;
}

void chapterEvent::_initControls() {
  auto c = controller();
  if (!c) return;
  std::weak_ptr<chapterEvent> weak = weak_from_this();
  if (auto* uic = c->uiC())
    if (auto layer = uic->getLayer()) {
      // The callbacks hold this object weakly, as the button and the guide may outlive it.
      backBtn_ = PanelBackButton::create(layer.get(), [weak](ui::Widget&, ui::TouchEventType) {
        if (auto me = weak.lock()) me->backEvent();
      });
      if (GuideM && backBtn_)
        GuideM->regGuidNodeClickEvent(backBtn_, kBackGuideName, [weak](Node&, ui::TouchEventType phase, int) {
          // Only the end of the touch counts, so one guided tap goes back once; the other phases
          // are reported as not handled.
          if (phase != ui::TouchEventType::Ended) return false;
          if (auto me = weak.lock()) me->backEvent();
          return true;
        });
    }
  norBtn_ = shared<ui::CheckBox>(c->widget("normalModel_chkbox"));
  heroBtn_ = shared<ui::CheckBox>(c->widget("heroModel_chkbox"));
  teamBtn_ = shared<ui::CheckBox>(c->widget("teamModel_chkbox"));
  const bool english = config().isEnglish();
  // Widened before the labels are made, since labelFor centres a label on the size the box has at
  // that moment.
  if (english)
    for (auto* b : {norBtn_.get(), heroBtn_.get()})
      if (b) b->setContentSize({b->getContentSize().width + kEnglishWiden, b->getContentSize().height});
  norLab_ = labelFor(norBtn_.get(), getLangTxt("普通"));
  heroLab_ = labelFor(heroBtn_.get(), english ? "Heroic" : "英雄");
  teamLab_ = labelFor(teamBtn_.get(), getLangTxt("团队"));
  // The team box keeps its label and listener but is not shown.
  if (teamBtn_) teamBtn_->setVisible(false);
  if (GuideM && heroBtn_)
    GuideM->regGuidNodeClickEvent(heroBtn_, kHeroGuideName, [weak](Node&, ui::TouchEventType phase, int) {
      if (phase != ui::TouchEventType::Ended) return false;
      if (auto me = weak.lock()) me->gotoHero(me->heroBtn_.get(), me->heroLab_.get());
      return true;
    });
}

// Puts both modes into their opening state directly, without the sound, lock or event of a real
// switch. The pages must exist already; any part that is missing is skipped.
void chapterEvent::_initDefaultModel(int tag) {
  auto c = controller();
  if (!c) return;
  for (int mode : {NORMAL_MODEL, HERO_MODEL}) {
    auto* pages = c->pagesOf(mode == HERO_MODEL ? ChapterMode::Hero : ChapterMode::Normal);
    auto* box = mode == HERO_MODEL ? heroBtn_.get() : norBtn_.get();
    auto* panel = pages ? pages->widgets().panel.get() : nullptr;
    auto* title = pages ? pages->title() : nullptr;
    if (mode == tag) {
      if (panel) panel->setEnabled(true);
      if (box) {
        box->setSelected(true);
        // The box of the current mode takes no touches, or a tap would untick it with no other
        // mode chosen.
        box->setTouchEnabled(false);
      }
      setLabelColor(box, kGold);
      if (title) title->setVisible(true);
      if (pages) pages->setArrowVisible();
    } else {
      if (panel) {
        panel->setEnabled(false);
        // The hidden panel's nodes are faded out as well as disabled, so that the first switch to
        // it has something to fade in.
        childrenRunAction(panel, 1);
      }
      if (box) box->setSelected(false);
      if (title) {
        title->setVisible(false);
        title->outAction();
      }
      if (pages && pages->arrow()) pages->arrow()->setVisible(false);
    }
  }
  // The marker belongs on the box of the mode that is not shown: opening in elite mode checks the
  // normal box.
  addMarker(tag == HERO_MODEL ? "nor" : "hero");
}

// Hooks up the three boxes. A check box has already flipped itself when its listener runs, so a
// refused tap has to flip it back.
void chapterEvent::modelBtnEvent() {
  std::weak_ptr<chapterEvent> weak = weak_from_this();
  if (norBtn_)
    norBtn_->addEventListener([weak](ui::CheckBox& box, ui::CheckBox::EventType) {
      auto me = weak.lock();
      if (!me) return;
      auto c = me->controller();
      if (c && c->checkSyncCom()) {
        if (Audio) Audio->playSound(kSound, c->uiC());
        me->norModel();
      } else {
        box.setSelected(!box.isSelected());  // the tap changes nothing yet
      }
      me->addMarker("hero");
    });
  if (heroBtn_)
    heroBtn_->addEventListener([weak](ui::CheckBox& box, ui::CheckBox::EventType) {
      auto me = weak.lock();
      if (!me) return;
      auto c = me->controller();
      // gotoHero makes the same check, but it would return without undoing the box's own flip.
      if (!c || !c->checkSyncCom()) {
        box.setSelected(!box.isSelected());
        return;
      }
      me->gotoHero(&box, me->heroLab_.get());
    });
  if (teamBtn_)
    teamBtn_->addEventListener([weak](ui::CheckBox& box, ui::CheckBox::EventType) {
      auto me = weak.lock();
      if (!me) return;
      // No loading check is needed, because this tap only shows a message and switches nothing.
      auto c = me->controller();
      if (Audio) Audio->playSound(kSound, c ? c->uiC() : nullptr);
      me->showMes(getLangTxt(kTeamText));
      me->refuseLater(&box, me->teamLab_.get());
    });
}

// Lets a refused box look chosen for kRefuseHold seconds, then unticks it and turns its label
// white. The callback holds both weakly, so either may be gone by then.
void chapterEvent::refuseLater(ui::CheckBox* box, ui::Text* label) {
  if (label) label->setTextColor({kGold.r, kGold.g, kGold.b, 255});
  if (!box) return;
  std::weak_ptr<ui::CheckBox> wb = shared<ui::CheckBox>(box);
  std::weak_ptr<ui::Text> wl = shared<ui::Text>(label);
  box->runAction(Sequence::create(DelayTime::create(kRefuseHold), CallFunc::create([wb, wl] {
    if (auto b = wb.lock()) b->setSelected(false);
    if (auto l = wl.lock()) l->setTextColor({kWhite.r, kWhite.g, kWhite.b, 255});
  })));
}

Node* chapterEvent::markerOf(ui::Widget* box) { return box ? box->getChildByName(kMarkerName) : nullptr; }

// Asking for "off" on a box that never had a marker creates nothing.
void chapterEvent::showMarker(ui::CheckBox* box, bool on) {
  if (!box) return;
  Node* marker = markerOf(box);
  if (!marker && on) {
    auto img = ui::ImageView::create(kMarker);
    img->setScale(kMarkerScale);
    const auto size = box->getContentSize();
    img->setPosition({size.width - 8, size.height - 8});
    box->addChild(img, 5, kMarkerName);
    marker = img.get();
  }
  if (marker) marker->setVisible(on);
}

// At most one box carries the marker: the named one gets it if the model reports a box to claim
// there, and the other one is cleared. Any kind but "hero" means normal.
void chapterEvent::addMarker(const std::string& kind) {
  if (!InsM) return;
  if (kind == "hero") {
    showMarker(heroBtn_.get(), InsM->checkIfBoxCanGetByType("hero"));
    showMarker(norBtn_.get(), false);
  } else {
    showMarker(norBtn_.get(), InsM->checkIfBoxCanGetByType("nor"));
    showMarker(heroBtn_.get(), false);
  }
}

// Shared by the box, the guide and the map's own gotoHero. Nothing happens, not even the sound,
// until both modes have loaded.
void chapterEvent::gotoHero(ui::CheckBox* checkBox, ui::Text* label) {
  auto c = controller();
  if (!c || !c->checkSyncCom()) return;
  if (Audio) Audio->playSound(kSound, c->uiC());
  // The opening stage itself is enough: if it were 10, progress 9 is refused and 10 switches.
  if (!InsM || InsM->getNormalInsNum() < CampaignModel::heroInstOpenIID()) {
    showMes(getLangTxt(kEliteLockedText));
    // A caller may pass neither box nor label; then there is nothing to reset and only the message
    // appears.
    if (checkBox || label) refuseLater(checkBox, label);
  } else {
    heroModel();
  }
  addMarker("nor");
}

// Both modes must exist, because one panel is shown and the other hidden in the same step.
void chapterEvent::norModel() {
  auto c = controller();
  if (!c || !c->normal() || !c->hero()) return;
  setDelayForBtn(norBtn_.get(), heroBtn_.get(), teamBtn_.get());
  switchModel(c->normal()->widgets().panel.get(), c->hero()->widgets().panel.get(), NORMAL_MODEL);
}

void chapterEvent::heroModel() {
  auto c = controller();
  if (!c || !c->normal() || !c->hero()) return;
  setDelayForBtn(heroBtn_.get(), norBtn_.get(), teamBtn_.get());
  switchModel(c->hero()->widgets().panel.get(), c->normal()->widgets().panel.get(), HERO_MODEL);
}

// Sends the event without a ctype and touches no panel, unlike the other two modes.
void chapterEvent::teamModel() {
  setDelayForBtn(teamBtn_.get(), norBtn_.get(), heroBtn_.get());
  if (ObjNotificationM) ObjNotificationM->postEvent(INSTANCE_SWITCH_MODEL, EventData{{"model", TEAM_MODEL}});
}

// Marks the chosen box and blocks its touches until another mode is picked. The other box is
// blocked only for kSwitchLock seconds, so that a quick second tap cannot start the opposite
// switch while the panels are still fading.
void chapterEvent::setDelayForBtn(ui::CheckBox* selected, ui::CheckBox* other, ui::CheckBox* third) {
  if (selected) {
    selected->setSelected(true);
    selected->setTouchEnabled(false);
  }
  for (auto* b : {other, third})
    if (b) b->setSelected(false);
  setLabelColor(selected, kGold);
  setLabelColor(other, kWhite);
  setLabelColor(third, kWhite);
  if (!other || !selected) return;
  std::weak_ptr<ui::CheckBox> wo = shared<ui::CheckBox>(other);
  other->setTouchEnabled(false);
  // The timer runs on the chosen box and holds the other one weakly.
  selected->runAction(Sequence::create(DelayTime::create(kSwitchLock), CallFunc::create([wo] {
    if (auto o = wo.lock()) o->setTouchEnabled(true);
  })));
}

// Shows one panel and hides the other. The shown one is enabled first, so its nodes are there to
// fade in; the hidden one stays enabled until its fade has had kSwitchLock seconds.
void chapterEvent::switchModel(ui::Widget* showPanel, ui::Widget* hidePanel, int ctype) {
  if (!showPanel || !hidePanel) return;
  showPanel->setEnabled(true);
  childrenRunAction(showPanel, 2);
  childrenRunAction(hidePanel, 1);
  if (ObjNotificationM)
    ObjNotificationM->postEvent(INSTANCE_SWITCH_MODEL, EventData{{"model", ctype}, {"ctype", ctype}});
  std::weak_ptr<ui::Widget> wh = shared<ui::Widget>(hidePanel);
  // The delay equals the lock in setDelayForBtn. With a shorter lock, a quick switch back could
  // enable this panel again and then have this callback disable it.
  showPanel->runAction(Sequence::create(DelayTime::create(kSwitchLock), CallFunc::create([wh] {
    if (auto h = wh.lock()) h->setEnabled(false);
  })));
}

// Fades all descendants but not the node itself. Kind 1 fades out and any other value fades in;
// each child needs an action object of its own, since runAction takes it over.
void chapterEvent::childrenRunAction(Node* node, int kind) {
  if (!node) return;
  std::function<void(Node&)> walk = [&](Node& n) {
    for (const auto& child : n.getChildren()) {
      child->runAction(kind == 1 ? std::unique_ptr<Action>(FadeOut::create(kFadeOut))
                                 : std::unique_ptr<Action>(FadeIn::create(kFadeIn)));
      walk(*child);
    }
  };
  walk(*node);
}

void chapterEvent::fadeEffect(Node* node, double inTime, double outTime) {
  if (!node) return;
  // One unusable time replaces both: 0.5 and 0 become 1 and 1.
  if (inTime <= 0 || outTime <= 0) inTime = outTime = 1;
  node->runAction(RepeatForever::create(Sequence::create(FadeIn::create(inTime), FadeOut::create(outTime))));
}

void chapterEvent::showMes(const std::string& toast) const {
  auto c = controller();
  showToast(toast, c ? c->uiC() : nullptr, kToastSeconds);
}

// Closes the map by the name its control is registered under; without a control or a scene manager
// the tap does nothing.
void chapterEvent::backEvent() {
  auto c = controller();
  auto* uic = c ? c->uiC() : nullptr;
  if (uic && ScenesM) ScenesM->destroyCCSUI(uic->getRealName());
}

// ---- the bridge to the battle preparation ----

void chpaterToBattleReady::insPanel(int id, int sid) {
  auto ev = chapEvent_.lock();
  if (!ev) return;
  // The map is frozen before the preparation opens, so its boxes and buttons cannot be used
  // underneath. The chosen stage is stored in the model before openBattleReady receives it.
  hideUi();
  if (InsM) InsM->setInstp(id, sid);
  auto c = ev->parentNode().lock();
  auto* uic = c ? c->uiC() : nullptr;
  if (!uic) return;
  openBattleReady({id, sid, c->itemID()}, uic->getLayer());
}

void chpaterToBattleReady::hideUi() {
  auto ev = chapEvent_.lock();
  auto c = ev ? ev->parentNode().lock() : nullptr;
  if (!c) return;
  frozen_ = true;
  // The casts give the list one element type; a control that was not found is null and skipped.
  for (ui::Widget* w : {static_cast<ui::Widget*>(ev->norBtn()), static_cast<ui::Widget*>(ev->heroBtn()),
                        static_cast<ui::Widget*>(ev->teamBtn()), static_cast<ui::Widget*>(ev->backBtn()),
                        c->widget("ChptLabel_img")})
    if (w) w->setEnabled(false);
  if (auto bar = c->uiMainMenu.lock())
    if (auto* w = bar->getWidget()) w->setEnabled(false);
  for (auto* pages : {c->normal(), c->hero()}) {
    // The enabled panel marks the mode on screen, and the loop ends with it. hideUi leaves that
    // panel enabled, which lets showUI find the same mode again.
    if (!pages || !pages->widgets().panel || !pages->widgets().panel->isEnabled()) continue;
    pages->setBtnUnVisible();
    pages->setLayerTouch(false);
    // Only the normal mode's border is hidden here.
    if (!pages->isHero() && pages->widgets().border) pages->widgets().border->setVisible(false);
    break;
  }
}

// Undoes hideUi when INSTANCE_SHOW_UI arrives, and does nothing once the map or its event object
// has gone.
void chpaterToBattleReady::showUI() {
  auto ev = chapEvent_.lock();
  auto c = ev ? ev->parentNode().lock() : nullptr;
  if (!c) return;
  frozen_ = false;
  for (ui::Widget* w : {static_cast<ui::Widget*>(ev->norBtn()), static_cast<ui::Widget*>(ev->heroBtn()),
                        static_cast<ui::Widget*>(ev->backBtn()), c->widget("ChptLabel_img")})
    if (w) w->setEnabled(true);
  // The team box is left out of the list above and kept disabled, as that mode is not offered.
  if (ev->teamBtn()) ev->teamBtn()->setEnabled(false);
  if (auto bar = c->uiMainMenu.lock())
    if (auto* w = bar->getWidget()) w->setEnabled(true);
  for (auto* pages : {c->normal(), c->hero()}) {
    if (!pages || !pages->widgets().panel || !pages->widgets().panel->isEnabled()) continue;
    pages->setBtnVisible();
    pages->setLayerTouch(true);
    if (pages->widgets().border) pages->widgets().border->setVisible(true);
    break;
  }
}

}  // namespace orv::app
