/*
 * Runs the hero detail screen: it walks a list of heroes, builds the panels from the makers and
 * hands them the shown hero. The state that everything hangs on is key_, a position counted from
 * 1, which heroObj turns into a hero at each use. Taps, tutorial taps and game events end in the
 * same few methods, which switch tabs, move key_ or hand the hero to panels again. onEnter builds
 * the widgets before it listens and wires buttons, and onExit undoes the listeners and the shared
 * references.
 */
#include "app/uitab/heroAttr/UIHeroAttrController.h"

#include <atomic>
#include <nlohmann/json.hpp>
#include <utility>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/events/BagEvents.h"
#include "app/common/events/CampaignEvents.h"
#include "app/common/events/EquipEvents.h"
#include "app/common/events/HeroEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/Artifact.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/Skill.h"
#include "app/network/MsgID.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/ScreenRef.h"
#include "app/uitab/common/button/PanelBackButton.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// The node names of the screen's layout, and the tab buttons by tab number.
constexpr const char* kHeroAttrTabNodes[5] = {nullptr, "Button_attr", "Button_inlay", "Button_skill", "Button_af"};
constexpr Color4B kHeroAttrTabGold{255, 215, 0, 255};
constexpr Color4B kHeroAttrTabWhite{255, 255, 255, 255};
// The order in which the gem overlay looks for a slot with holes.
constexpr int kHeroAttrInlayOrder[6] = {3, 4, 5, 6, 1, 2};

// Numbers start at 1, which leaves 0 free to mean "no screen" in the global that holds the latest
// id. The number also makes each screen's listener key its own.
int64_t nextHeroAttrObjID() {
  static int64_t counter = 0;
  return ++counter;
}

// A null node or one of another type gives an empty weak pointer, because dynamic_cast returns
// null for both. Callers can therefore pass a lookup's result straight in.
template <class T>
std::weak_ptr<T> heroAttrWeakOf(Node* n) {
  auto* t = dynamic_cast<T*>(n);
  if (!t) return {};
  return std::static_pointer_cast<T>(t->shared_from_this());
}

}  // namespace

// The id is read before the pointer is moved away; the other order would read from an emptied
// pointer. A null hero gives id 0 and no detached hero.
HeroListEntry HeroListEntry::of(std::shared_ptr<Hero> hero) {
  HeroListEntry e;
  e.id = hero ? hero->getData().id : 0;
  e.detached = std::move(hero);
  return e;
}

// Left-out options mean an editable screen with break-down allowed.
UIHeroAttrController::UIHeroAttrController(std::vector<HeroListEntry> heroList, int key, std::optional<bool> readOnly,
                                           std::optional<bool> canUseBreakDown, HeroAttrPartMakers makers)
    : heroList_(std::move(heroList)),
      key_(key),
      readOnly_(readOnly.value_or(false)),
      canUseBreakDown_(canUseBreakDown.value_or(true)),
      makers_(std::move(makers)),
      objID_(nextHeroAttrObjID()) {
  // A position outside the list shows the first hero.
  if (key_ < 1 || key_ > static_cast<int>(heroList_.size())) {
    if (!heroList_.empty()) logInfo("UIHeroAttrController: position %d is outside a list of %zu; showing the first", key_, heroList_.size());
    key_ = 1;
  }
  // The newest screen overwrites the id of an earlier one, which is why onExit compares before it
  // clears.
  screenGlobals().UIHeroAttrController_objID = objID_;
}

// Returns null for an empty list or when there is no scene manager, so callers must be ready for
// no screen.
UIControlPtr UIHeroAttrController::open(std::vector<HeroListEntry> heroList, int key, std::optional<bool> readOnly,
                                        std::optional<bool> canUseBreakDown, HeroAttrPartMakers makers) {
  if (heroList.empty()) {
    logError("UIHeroAttrController: no hero to show; the screen stays closed");
    return nullptr;
  }
  if (!ScenesM) return nullptr;
  auto c = std::make_shared<UIHeroAttrController>(std::move(heroList), key, readOnly, canUseBreakDown,
                                                  std::move(makers));
  return ScenesM->addCCSUI(c, kLayout, kScreenName);
}

// A detached hero carried by the entry wins over the lookup by id. Otherwise the hero is fetched
// from HeroM at every call, so the result may become null while the screen is open, and callers
// check it each time instead of keeping the pointer.
Hero* UIHeroAttrController::heroObj() const {
  if (key_ < 1 || key_ > static_cast<int>(heroList_.size())) return nullptr;
  const HeroListEntry& e = heroList_[static_cast<size_t>(key_ - 1)];
  if (e.detached) return e.detached.get();
  return HeroM ? HeroM->getHeroById(e.id) : nullptr;
}

// ---- entering and leaving ----

void UIHeroAttrController::onEnter() {
  auto uic = uiCPtr();
  screenGlobals().HEROATTR_UIC = uic;
  showMagicStoneBtn = true;
  syncLoadResMenuChat(*this, true, std::nullopt, false);
  // The order matters from here on: listen and wireButtons use the widgets found by buildWidgets,
  // and registerGuides needs the back button that wireButtons creates.
  buildWidgets();
  listen();
  wireButtons();
  registerGuides();
}

void UIHeroAttrController::onExit() {
  // Cleared only when it still holds this screen's id; a screen made later has put its own number
  // there and must keep it.
  if (screenGlobals().UIHeroAttrController_objID == objID_) screenGlobals().UIHeroAttrController_objID = 0;
  if (equipSelectorPanel_) equipSelectorPanel_->onScreenExit();
  if (attrPanel_) attrPanel_->onScreenExit();
  for (HeroAttrPart* p : std::initializer_list<HeroAttrPart*>{heroDesc_.get(), skillPanel_.get(), artifactPanel_.get(),
                                                             inlayPanel_.get()})
    if (p) p->onScreenExit();
  if (listening_ && ObjNotificationM) {
    // Must be built exactly as in listen, or the removal would miss the listeners.
    const ListenerKey key(std::string(kListenerKey) + std::to_string(objID_));
    // Mirrors the events registered in listen. An event added there has to be added here too.
    for (std::string_view e : {HERO_UP_STAR_COLOR, HERO_UP_SKILL, ARTIFACT_LEVEL_UP, INSTANCE_UPDATA,
                               EQUIP_DRESS_SUCCESS, EQUIP_STREN_SUCCESS, EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS,
                               EQUIP_COMP_SUCCESS, HERO_HIDE_VIEW, EQUIP_ENTER, GOODS_SOURCE_CLOSE, BAG_ADD_GOODS,
                               RESONATE_UPDATE, QUICK_TO_HERO})
      ObjNotificationM->removeEventListener(e, key);
  }
  listening_ = false;
  // Posted after this screen's own listeners are removed, but before the equipment strip is told
  // to let go.
  if (ObjNotificationM) ObjNotificationM->postEvent(HERO_ATTR_CLOSE);
  if (equipPanel_) equipPanel_->onScreenExit();
  auto& g = screenGlobals();
  // As with the id, the shared reference is dropped only if it still points to this screen.
  if (auto held = g.HEROATTR_UIC.lock(); held && held.get() == uiC()) g.HEROATTR_UIC.reset();
}

// ---- building ----

void UIHeroAttrController::buildWidgets() {
  auto* root = uiWidget();
  if (!root) return;
  // Nodes are kept as weak pointers: the node tree owns them, and the accessors at the end give
  // null once a node is gone.
  root_ = heroAttrWeakOf<ui::Widget>(root);
  left_ = heroAttrWeakOf<ui::Button>(root->seekByName("Button_left"));
  right_ = heroAttrWeakOf<ui::Button>(root->seekByName("Button_right"));
  for (auto* arrow : {leftArrow(), rightArrow()}) {
    if (!arrow) continue;
    blinkArrow(*arrow);
    if (readOnly_) arrow->setVisible(false);
  }
  auto* cen = root->seekByName("Panel_cen");
  if (!cen) {
    logError("UIHeroAttrController: the layout lacks Panel_cen");
    return;
  }
  if (auto* close = cen->seekByNameAs<ui::Widget>("Button_close")) close->setVisible(false);
  base_ = heroAttrWeakOf<ui::Widget>(cen->seekByName("basePanel"));
  allBg_ = heroAttrWeakOf<ui::Widget>(cen->seekByName("allBgPanel"));
  inlay_ = heroAttrWeakOf<ui::Widget>(cen->seekByName("Panel_inlay"));
  content_ = heroAttrWeakOf<ui::Widget>(cen->seekByName("Panel_content"));
  // Starts at kAttrTab because entry 0 of the name table is null. A missing button is logged and
  // skipped, and its tab then stays without a button, label or arrow.
  for (int t = kAttrTab; t <= kArtifactTab; ++t) {
    auto* b = cen->seekByNameAs<ui::Button>(kHeroAttrTabNodes[t]);
    if (!b) {
      logError("UIHeroAttrController: the layout lacks %s", kHeroAttrTabNodes[t]);
      continue;
    }
    tabs_[t] = heroAttrWeakOf<ui::Button>(b);
    tabArrows_[t] = heroAttrWeakOf<ui::Widget>(b->seekByName("Image_arrow"));
  }
  if (auto* af = tabButton(kArtifactTab)) {
    resonateMarker_ = ui::ImageView::create(kMarker);
    const Size s = af->getContentSize();
    // Sits 12 units in from the top right corner: on a button of 100 by 60 that is (88, 48).
    resonateMarker_->setPosition(s.width - 12, s.height - 12);
    af->addChild(resonateMarker_, 5);
    redrawResonateMarker();
  }
  if (readOnly_)
    if (auto* gem = tabButton(kInlayTab)) gem->setVisible(false);
  labelTabs();

  // The header reads the strip's slot states when it is made: strip first.
  if (makers_.equipStrip && (equipPanel_ = makers_.equipStrip(*this))) {
    if (auto* base = basePanel()) base->addChild(equipPanel_, 3);
    handHero(equipPanel_.get());
  }
  // The attribute panel is made at once because its tab is the one selected on opening. The skill,
  // artifact, slot and gem panels wait for their first tap.
  if (makers_.attrTab && (attrPanel_ = makers_.attrTab(*this))) {
    if (auto* c = contentPanel()) c->addChild(attrPanel_, 1);
    handHero(attrPanel_.get());
  }
  if (makers_.header && (heroDesc_ = makers_.header(*this))) {
    if (auto* base = basePanel()) base->addChild(heroDesc_, 2);
    handHero(heroDesc_.get());
  }
}

// The captions are indexed by tab number, hence the blank first entry. Each label is centred on
// its button, and the arrows start hidden until selectModel shows the one of the open tab.
void UIHeroAttrController::labelTabs() {
  // The gem tab's caption is one of each build's own, not a looked-up text.
  const std::string captions[5] = {"", getLangTxt("属性"), config().isEnglish() ? "Gems" : "镶嵌", getLangTxt("技能"),
                                   getLangTxt("神器")};
  for (int t = kAttrTab; t <= kArtifactTab; ++t) {
    auto* b = tabButton(t);
    if (!b) continue;
    LabelParams lp;
    lp.text = captions[t];
    lp.size = kTabLabelSize;
    auto label = MyLabel::newOutline(lp);
    const Size s = b->getContentSize();
    label->setPosition(s.width / 2, s.height / 2);
    b->addChild(label, 2);
    tabLabels_[t] = label;
    if (auto* arrow = tabArrow(t)) arrow->setVisible(false);
  }
}

void UIHeroAttrController::blinkArrow(ui::Widget& arrow) {
  // Stops what the arrow was running first, so that a repeated call does not stack a second blink
  // on the first.
  arrow.stopAllActions();
  arrow.runAction(RepeatForever::create(Sequence::create(FadeIn::create(kArrowFadeIn), FadeOut::create(kArrowFadeOut))));
}

void UIHeroAttrController::wireButtons() {
  // The listeners hold the screen weakly. A strong pointer would keep it alive for as long as its
  // buttons hold the callbacks.
  std::weak_ptr<UIHeroAttrController> self = std::static_pointer_cast<UIHeroAttrController>(shared_from_this());
  // The back button is not part of the layout; it is created on the screen's layer, and without a
  // layer there is none. back_ stays empty then, and registerGuides skips the close step.
  if (auto uic = uiCPtr(); uic && uic->getLayer()) {
    auto back = PanelBackButton::create(uic->getLayer().get(), [self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      auto me = self.lock();
      if (!me) return;
      me->playSound(kCloseSound);
      if (auto u = me->uiCPtr(); u && ScenesM) ScenesM->destroyCCSUI(u->getRealName());
    });
    back_ = back;
  }
  // Turns a member function without arguments into a touch listener that acts only when the touch
  // ends and the screen still exists.
  auto onRelease = [self](void (UIHeroAttrController::*fn)()) {
    return [self, fn](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) ((*me).*fn)();
    };
  };
  if (auto* r = rightArrow()) r->addTouchEventListener(ui::Widget::TouchEventListener(onRelease(&UIHeroAttrController::nextHero)));
  if (auto* l = leftArrow()) l->addTouchEventListener(ui::Widget::TouchEventListener(onRelease(&UIHeroAttrController::prevHero)));
  // Paints the tab row only. The attribute panel was already made and given its hero in
  // buildWidgets, so no panel has to be switched here.
  selectModel(kAttrTab);
  if (auto* b = tabButton(kAttrTab)) b->addTouchEventListener(ui::Widget::TouchEventListener(onRelease(&UIHeroAttrController::onAttrClick)));
  if (auto* b = tabButton(kSkillTab)) b->addTouchEventListener(ui::Widget::TouchEventListener(onRelease(&UIHeroAttrController::onSkillClick)));
  if (auto* b = tabButton(kArtifactTab)) b->addTouchEventListener(ui::Widget::TouchEventListener(onRelease(&UIHeroAttrController::onAfClick)));
  // Needs a lambda of its own: onInlayClick takes an optional slot, and a default argument is not
  // carried by a member function pointer.
  if (auto* b = tabButton(kInlayTab))
    b->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType phase) {
      if (phase != ui::TouchEventType::Ended) return;
      if (auto me = self.lock()) me->onInlayClick();
    }));
}

void UIHeroAttrController::registerGuides() {
  if (!GuideM) return;
  std::weak_ptr<UIHeroAttrController> self = std::static_pointer_cast<UIHeroAttrController>(shared_from_this());
  // A tutorial tap does what a tap does and lets the tutorial go on.
  auto guide = [&](const std::shared_ptr<Node>& node, const char* name, void (UIHeroAttrController::*fn)()) {
    if (!node) return;
    GuideM->regGuidNodeClickEvent(node, name, [self, fn](Node&, ui::TouchEventType phase, int) {
      if (phase != ui::TouchEventType::Ended) return false;
      auto me = self.lock();
      if (!me) return false;
      ((*me).*fn)();
      return true;
    });
  };
  // The same steps as the back button's own listener, so a change to how the screen closes belongs
  // in both places.
  auto closeNow = +[](UIHeroAttrController& me) {
    me.playSound(kCloseSound);
    if (auto u = me.uiCPtr(); u && ScenesM) ScenesM->destroyCCSUI(u->getRealName());
  };
  if (auto back = back_.lock())
    GuideM->regGuidNodeClickEvent(back, kGuideClose, [self, closeNow](Node&, ui::TouchEventType phase, int) {
      if (phase != ui::TouchEventType::Ended) return false;
      auto me = self.lock();
      if (!me) return false;
      closeNow(*me);
      return true;
    });
  guide(tabs_[kSkillTab].lock(), kGuideSkill, &UIHeroAttrController::onSkillClick);
  guide(tabs_[kArtifactTab].lock(), kGuideArtifact, &UIHeroAttrController::onAfClick);
}

void UIHeroAttrController::listen() {
  if (!ObjNotificationM || !uiWidget()) return;
  std::weak_ptr<UIHeroAttrController> self = std::static_pointer_cast<UIHeroAttrController>(shared_from_this());
  const ListenerKey key(std::string(kListenerKey) + std::to_string(objID_));
  // Wraps each handler so that it gets a live screen and the payload as it came, which may be
  // null. Handlers that read the payload check it first.
  auto on = [&](std::string_view name, auto fn) {
    ObjNotificationM->addEventListener(
        name,
        [self, fn](EventData* payload) {
          if (auto me = self.lock()) fn(*me, payload);
        },
        key, uiWidget());
  };
  // A new star or colour is handed to the attribute and skill panels by giving them the same hero
  // again; setHero serves as the redraw.
  on(HERO_UP_STAR_COLOR, [](UIHeroAttrController& me, EventData*) {
    me.resetAttr();
    me.resetSkill();
  });
  on(HERO_UP_SKILL, [](UIHeroAttrController& me, EventData* payload) {
    me.resetAttr();
    // {id: slot, heroId}: when the raised skill changed attributes, the
    // skill tab flies those lines.
    if (payload && payload->is_object() && me.skillPanel_) {
      auto id = payload->find("heroId");
      auto slot = payload->find("id");
      // Each field is checked for presence and type before it is read, since get on a JSON value
      // of the wrong type throws. Any gap leaves the skill null and only the flying lines are
      // skipped; the power update is still posted.
      Hero* h = id != payload->end() && id->is_number_integer() && HeroM ? HeroM->getHeroById(id->get<int>()) : nullptr;
      Skill* sk = h && slot != payload->end() && slot->is_number_integer() ? h->getSkillObjByIdx(slot->get<int>())
                                                                           : nullptr;
      if (sk && sk->getIsAddAttr()) me.skillPanel_->skillUpToAttr(sk->getIntroArr());
    }
    if (ObjNotificationM) ObjNotificationM->postEvent(HERO_UPDATE_POWER);
  });
  on(ARTIFACT_LEVEL_UP, [](UIHeroAttrController& me, EventData*) {
    me.resetAttr();
    if (ObjNotificationM) ObjNotificationM->postEvent(HERO_UPDATE_POWER);
  });
  on(INSTANCE_UPDATA, [](UIHeroAttrController& me, EventData*) { me.resetDesc(); });
  // A "show" of 1 counts as an item put on: its gains fly and the use sound plays. Any other
  // value, or none, plays the take-off sound. Without an object as payload only the header is
  // redrawn.
  on(EQUIP_DRESS_SUCCESS, [](UIHeroAttrController& me, EventData* payload) {
    if (payload && payload->is_object()) {
      auto show = payload->find("show");
      const bool shown = show != payload->end() && show->is_number_integer() && show->get<int>() == 1;
      if (shown) {
        auto id = payload->find("ID");
        if (me.equipPanel_ && id != payload->end() && id->is_number_integer()) me.equipPanel_->changeAttr(id->get<int>());
        me.playSound(kEquipUseSound);
      } else {
        me.playSound(kEquipOffloadSound);
      }
      me.resetAttr();
    }
    me.resetDesc();
  });
  for (std::string_view e : {EQUIP_STREN_SUCCESS, EQUIP_INLAY_SUCCESS, EQUIP_OFFLOAD_SUCCESS, EQUIP_COMP_SUCCESS})
    on(e, [](UIHeroAttrController& me, EventData*) { me.resetAttr(); });
  // These events hide the arrows, and closing the goods source brings them back.
  for (std::string_view e : {HERO_HIDE_VIEW, EQUIP_ENTER})
    on(e, [](UIHeroAttrController& me, EventData*) { me.setArrowBtnVis(false); });
  on(GOODS_SOURCE_CLOSE, [](UIHeroAttrController& me, EventData*) {
    me.setArrowBtnVis(true);
    // setHeroData is enough here because the hero is the same; setHero would reload the figure as
    // well.
    if (me.heroDesc_) me.heroDesc_->setHeroData();
  });
  on(BAG_ADD_GOODS, [](UIHeroAttrController& me, EventData*) {
    if (me.heroDesc_) me.heroDesc_->setHeroData();
  });
  on(RESONATE_UPDATE, [](UIHeroAttrController& me, EventData*) { me.redrawResonateMarker(); });
  // A payload without a whole-number id leaves 0. quickToHero then normally finds no match, keeps
  // the position and still returns to the attribute tab.
  on(QUICK_TO_HERO, [](UIHeroAttrController& me, EventData* payload) {
    int id = 0;
    if (payload && payload->is_object()) {
      auto it = payload->find("id");
      if (it != payload->end() && it->is_number_integer()) id = it->get<int>();
    }
    if (id == 0) logInfo("UIHeroAttrController: a jump to a hero without an id; the shown hero stays");
    me.quickToHero(id);
  });
  listening_ = true;
}

// ---- tabs ----

void UIHeroAttrController::selectModel(int n) {
  curSelModel_ = n;
  // Moving to any other tab closes the panel of a single slot and takes the highlight off the
  // strip, so the two go together.
  if (n != kEquipSlotTab) {
    activate(equipSelectorPanel_.get(), false);
    if (equipPanel_) equipPanel_->unSelectPrevBtn();
  }
  for (int t = kAttrTab; t <= kArtifactTab; ++t) {
    const bool on = t == n;
    if (auto* b = tabButton(t)) {
      // Switching touches off forgets the press look: highlight after it.
      b->setTouchEnabled(!on);
      b->setHighlighted(on);
    }
    if (auto* l = tabLabel(t)) l->setTextColor(on ? kHeroAttrTabGold : kHeroAttrTabWhite);
    if (auto* a = tabArrow(t)) a->setVisible(on);
  }
  playSound(kTabSound);
}

// Accepts null, so callers can switch panels that were never made. Hiding the artifact panel also
// removes its resonance sub-panel, which would otherwise still be open on the next visit.
void UIHeroAttrController::activate(HeroAttrPart* part, bool on) {
  if (!part) return;
  part->setEnabled(on);
  if (!on && part == artifactPanel_.get()) artifactPanel_->closeResonatePanel();
}

void UIHeroAttrController::onAttrClick() {
  selectModel(kAttrTab);
  // Makes the panel only if buildWidgets did not; later taps reuse it and just enable it.
  if (!attrPanel_ && makers_.attrTab && (attrPanel_ = makers_.attrTab(*this))) {
    if (auto* c = contentPanel()) c->addChild(attrPanel_, 1);
    handHero(attrPanel_.get());
  }
  activate(attrPanel_.get(), true);
  activate(skillPanel_.get(), false);
  activate(artifactPanel_.get(), false);
}

void UIHeroAttrController::onSkillClick() {
  selectModel(kSkillTab);
  if (!skillPanel_ && makers_.skillTab && (skillPanel_ = makers_.skillTab(*this))) {
    if (auto* c = contentPanel()) c->addChild(skillPanel_, 1);
    // The hero is handed over at creation because changeHeroObj reaches only panels that exist:
    // one made after several hero changes would otherwise start empty.
    handHero(skillPanel_.get());
  }
  activate(skillPanel_.get(), true);
  activate(attrPanel_.get(), false);
  activate(artifactPanel_.get(), false);
  // The skill tab answers the points' reply; each selection asks afresh.
  if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_GET_SKILLP_REQ, MsgData{{"Ext", 0}}, false);
}

void UIHeroAttrController::onAfClick() {
  selectModel(kArtifactTab);
  // canUseBreakDown_ is passed once, when the panel is made.
  if (!artifactPanel_ && makers_.artifactTab && (artifactPanel_ = makers_.artifactTab(*this, canUseBreakDown_))) {
    if (auto* c = contentPanel()) c->addChild(artifactPanel_, 1);
    handHero(artifactPanel_.get());
  }
  activate(artifactPanel_.get(), true);
  activate(attrPanel_.get(), false);
  activate(skillPanel_.get(), false);
}

void UIHeroAttrController::onEquipBtnSel(const EquipSlotSelection& selection) {
  // In read-only mode an empty slot has nothing to show, so it ends with a message before any tab
  // state changes. In the editable mode an empty slot opens as well.
  if (readOnly_ && getHeroEquipByIdx(selection.slot) == 0) {
    showMsg(getLangTxt("此位置暂无装备"));
    return;
  }
  selectModel(kEquipSlotTab);
  activate(attrPanel_.get(), false);
  activate(skillPanel_.get(), false);
  activate(artifactPanel_.get(), false);
  if (!equipSelectorPanel_ && makers_.equipTab && (equipSelectorPanel_ = makers_.equipTab(*this))) {
    if (auto* c = contentPanel()) c->addChild(equipSelectorPanel_, 2);
    handHero(equipSelectorPanel_.get());
  }
  activate(equipSelectorPanel_.get(), true);
  // Runs at every tap, unlike the hand-over of the hero above, since the same panel serves
  // whichever slot was tapped. It comes after setHero, so a new panel has its hero before it gets
  // the slot.
  if (equipSelectorPanel_) equipSelectorPanel_->resetData(selection);
}

void UIHeroAttrController::onInlayClick(std::optional<int> slot) {
  // A missing table entry means level 0 and no gate. With an opening level of 30, a player at 29
  // gets the message and one at 30 passes; without a player the level counts as 1.
  const int open = props::buildopenprop().openLevel(INLAY_OPEN).value_or(0);
  const int level = Player ? Player->getLvl() : 1;
  if (level < open) {
    showMsg(getLangTxt("镶嵌宝石需求战队等级") + std::to_string(open) + getLangTxt("级"));
    return;
  }
  // The overlay opens only if one of the six slots holds an item with gem holes; this also
  // guarantees that the search further down finds a slot.
  if (getHeroHasEquipCanInlay()) {
    if (!inlayPanel_ && makers_.inlay && (inlayPanel_ = makers_.inlay(*this))) {
      if (auto* p = Panel_inlay()) p->addChild(inlayPanel_, 1);
    }
    doHideShowBtnsByCompare(false);
    showPagesUnderInlay(false);
    inlayOpen_ = true;
    if (inlayPanel_) {
      // The hero is given at each opening, not just at creation, because changeHeroObj does not
      // reach the gem panel.
      handHero(inlayPanel_.get());
      activate(inlayPanel_.get(), true);
      if (!slot) {
        // The first match in the fixed order wins: with holes in slots 1 and 5, slot 5 opens. A
        // slot passed by the caller goes on unchanged.
        for (int s : kHeroAttrInlayOrder)
          if (getHeroEquipCanInlayByIdx(s)) {
            slot = s;
            break;
          }
      }
      inlayPanel_->resetData(slot);
    }
    playSound(kTabSound);
  } else {
    showMsg(getLangTxt("没有穿戴可镶嵌宝石的装备"));
  }
  if (artifactPanel_) artifactPanel_->closeResonatePanel();
}

// Undoes what onInlayClick hid and switches the panel off, but keeps it for the next opening. The
// panel's onScreenExit runs here and again when the screen closes, so it has to bear repeated
// calls.
void UIHeroAttrController::clearInlayPanel() {
  inlayOpen_ = false;
  doHideShowBtnsByCompare(true);
  showPagesUnderInlay(true);
  if (inlayPanel_) {
    inlayPanel_->onScreenExit();
    activate(inlayPanel_.get(), false);
  }
}

// ---- the shown hero ----

int UIHeroAttrController::getHeroEquipByIdx(int slot) const {
  Hero* h = heroObj();
  if (!h || slot < 1 || slot > 6) return 0;
  const HeroEquip* e = h->getEquipByDressPos(slot);
  return e ? e->getId() : 0;
}

bool UIHeroAttrController::getHeroEquipCanInlayByIdx(int slot) const {
  Hero* h = heroObj();
  if (!h || slot < 1 || slot > 6) return false;
  const HeroEquip* e = h->getEquipByDressPos(slot);
  return e && e->getInlayHole() != 0;
}

bool UIHeroAttrController::getHeroHasEquipCanInlay() const {
  for (int s = 1; s <= 6; ++s)
    if (getHeroEquipCanInlayByIdx(s)) return true;
  return false;
}

// The single way a hero reaches a panel. If the panel or the hero is missing nothing is called,
// and the panel keeps what it last showed.
void UIHeroAttrController::handHero(HeroAttrPart* part) {
  if (!part) return;
  if (Hero* h = heroObj()) part->setHero(*h);
}

void UIHeroAttrController::nextHero() {
  const int n = static_cast<int>(heroList_.size());
  // Wraps round at the end: with three heroes, 2 goes to 3 and 3 goes to 1.
  key_ = key_ + 1 > n ? 1 : key_ + 1;
  changeHeroObj();
  playSound(kTabSound);
}

void UIHeroAttrController::prevHero() {
  const int n = static_cast<int>(heroList_.size());
  // Wraps the other way: with three heroes, 1 goes to 3. A list of one stays at 1.
  key_ = key_ - 1 < 1 ? n : key_ - 1;
  changeHeroObj();
  playSound(kTabSound);
}

// The first entry with the id wins, and its index is raised by one to fit key_. An id not in the
// list leaves the position alone, yet the attribute tab is still opened and the hero redrawn.
void UIHeroAttrController::quickToHero(int heroId) {
  for (size_t i = 0; i < heroList_.size(); ++i)
    if (heroList_[i].id == heroId) {
      key_ = static_cast<int>(i) + 1;
      break;
    }
  onAttrClick();
  changeHeroObj();
}

void UIHeroAttrController::changeHeroObj() {
  // Checked before anything is touched, so the panels keep their last content when the hero cannot
  // be found.
  if (!heroObj()) {
    logError("UIHeroAttrController: the hero at position %d is no longer held; nothing redrawn", key_);
    return;
  }
  // The open slot belongs to the hero shown before, so the screen falls back to the attribute tab.
  // The other tabs stay open across a change of hero.
  if (curSelModel_ == kEquipSlotTab) onAttrClick();
  resetAttr();
  resetEquip();
  resetSkill();
  resetAf();
  resetDesc();
  redrawResonateMarker();
}

void UIHeroAttrController::onAttrUpLvlSus() {
  if (heroDesc_) heroDesc_->onLevelUp();
}

// These five hand over the current hero again and do nothing for a panel not yet made.
void UIHeroAttrController::resetDesc() { handHero(heroDesc_.get()); }
void UIHeroAttrController::resetAttr() { handHero(attrPanel_.get()); }
void UIHeroAttrController::resetEquip() { handHero(equipPanel_.get()); }
void UIHeroAttrController::resetSkill() { handHero(skillPanel_.get()); }
void UIHeroAttrController::resetAf() { handHero(artifactPanel_.get()); }

void UIHeroAttrController::redrawResonateMarker() {
  if (!resonateMarker_) return;
  Hero* h = heroObj();
  const Artifact* af = h ? h->getArtifactObj() : nullptr;
  // Shown only when the screen is editable and the hero has an artifact whose resonance flag is
  // set. It is called again after each hero change and resonance event, as the marker does not
  // follow the data by itself.
  resonateMarker_->setVisible(!readOnly_ && af && af->getResonateFlag());
}

void UIHeroAttrController::setArrowBtnVis(bool visible) {
  // Read-only mode never shows them.
  for (auto* arrow : {leftArrow(), rightArrow()})
    if (arrow) arrow->setVisible(visible && !readOnly_);
}

void UIHeroAttrController::doHideShowBtnsByCompare(bool visible) {
  setArrowBtnVis(visible);
  if (auto* back = backButton()) back->setVisible(visible);
}

void UIHeroAttrController::showPagesUnderInlay(bool visible) {
  // The gem overlay has no ground of its own and spans the whole window: the
  // header, the open tab and the tab row would read through it, their words
  // on its words, and their buttons would still take taps under it.
  for (auto* page : {basePanel(), contentPanel()})
    if (page) page->setVisible(visible);
  // The gem tab stays hidden in read-only mode even when the row is brought back; otherwise
  // closing the overlay would reveal a button that buildWidgets had hidden.
  for (int t = kAttrTab; t <= kArtifactTab; ++t)
    if (auto* b = tabButton(t)) b->setVisible(visible && !(readOnly_ && t == kInlayTab));
}

void UIHeroAttrController::showMsg(const std::string& text) {
  auto toast = InfoPanel::create();
  toast->setText(text);
  toast->fadeInOut(screenRefOf(uiC()));
}

void UIHeroAttrController::playSound(const char* file) {
  // Without an audio object the screen stays silent.
  if (Audio) Audio->playSound(file, uiC(), false);
}

// ---- nodes ----

ui::Widget* UIHeroAttrController::basePanel() const { return base_.lock().get(); }
// Like the other accessors here, it gives a bare pointer from a briefly locked weak one. The
// pointer is null once the node is gone and is meant for immediate use, not for keeping.
ui::Widget* UIHeroAttrController::allBgPanel() const { return allBg_.lock().get(); }
ui::Widget* UIHeroAttrController::Panel_inlay() const { return inlay_.lock().get(); }
ui::Widget* UIHeroAttrController::contentPanel() const { return content_.lock().get(); }
ui::Button* UIHeroAttrController::leftArrow() const { return left_.lock().get(); }
ui::Button* UIHeroAttrController::rightArrow() const { return right_.lock().get(); }
ui::Widget* UIHeroAttrController::backButton() const { return back_.lock().get(); }

// The range is tested before the array is read, so the slot view or a wrong number gives null
// instead of reading outside the tab row.
ui::Button* UIHeroAttrController::tabButton(int tab) const {
  return tab >= kAttrTab && tab <= kArtifactTab ? tabs_[tab].lock().get() : nullptr;
}
ui::Text* UIHeroAttrController::tabLabel(int tab) const {
  return tab >= kAttrTab && tab <= kArtifactTab ? tabLabels_[tab].lock().get() : nullptr;
}
ui::Widget* UIHeroAttrController::tabArrow(int tab) const {
  return tab >= kAttrTab && tab <= kArtifactTab ? tabArrows_[tab].lock().get() : nullptr;
}

}  // namespace orv::app
