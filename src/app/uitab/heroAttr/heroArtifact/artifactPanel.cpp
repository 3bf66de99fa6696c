/*
 * Runs the artifact tab: shows the current hero's artifact, sends refine and break-down requests,
 * and redraws once replies have changed the records. build() binds the layout and wires the
 * buttons, setAfData() points the tab at a hero, and setView() draws from that hero's record.
 * Since replies and timers can arrive after the hero has changed, callbacks hold the tab weakly
 * and carry a hero id, and heroObj() answers only while the controller still shows heroId_.
 * calling_, mouseDown_ and delayTimes_ together drive the repeat while the refine button is held.
 */
#include "app/uitab/heroAttr/heroArtifact/artifactPanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "app/Audio.h"
#include "app/ObjNotificationM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/EquipEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/Artifact.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/props/artifactbaseprop.h"
#include "app/props/artifactprop.h"
#include "app/props/artifactupgradeprop.h"
#include "app/props/attrkindprop.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/common/CacheM.h"
#include "app/uitab/common/LayoutParts.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroArtifact/ArtifactUpgradeQueue.h"
#include "app/uitab/heroAttr/heroArtifact/artifactAttrIntroduce.h"
#include "app/uitab/heroAttr/heroArtifact/artifactData.h"
#include "app/uitab/heroAttr/heroArtifact/artifactDialogBox.h"
#include "app/uitab/heroAttr/heroArtifactResonate/ResonateRequests.h"
#include "app/uitab/heroAttr/heroArtifactResonate/resonatePanel.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr Color3B kAfWhite{255, 255, 255}, kAfGold{255, 214, 120}, kTraitOn{255, 60, 60}, kTraitOff{120, 120, 120};
constexpr int kBreakDownMaxRewards = 64;

std::shared_ptr<ui::Text> label(float size, Color3B color, Vec2 anchor) {
  LabelParams p;
  p.size = size;
  p.color = color;
  auto lab = MyLabel::newOutline(p);
  lab->setAnchorPoint(anchor);
  return lab;
}

// The artifact animation band of a level.
const char* bandOf(int lvl) {
  // Tested from the highest band down, so the first match decides: level 60 gives tab_54, level 59
  // gives tab_53.
  if (lvl >= 90) return "tab_55";
  if (lvl >= 60) return "tab_54";
  if (lvl >= 30) return "tab_53";
  if (lvl >= 10) return "tab_52";
  return "tab_51";
}

// A building id with no table entry opens at level 0, that is, for every hero.
int openLevel(int buildId) { return props::buildopenprop().openLevel(buildId).value_or(0); }

// The stones levels 1 to `lvl` cost together.
int64_t stonesSpent(int lvl) {
  int64_t sum = 0;
  // Level 0 sums to 0, and a level without a table row adds nothing. If levels 1 to 3 cost 10, 20
  // and 30, an artifact at level 3 has used 60.
  for (int l = 1; l <= lvl; ++l)
    if (const props::ArtifactUpgradeRow* row = props::artifactupgradeprop().getProp(l)) sum += row->NeedMagicStone;
  return sum;
}

// Centres an animation in its host (kept off-screen without one).
void placeArm(const std::shared_ptr<MyArm>& arm, ui::Widget* host, int z) {
  if (!host || !arm) return;
  const Size s = host->getContentSize();
  arm->setPosition(s.width / 2, s.height / 2);
  host->addChild(arm, z);
}

}  // namespace

std::shared_ptr<artifactPanel> artifactPanel::create(UIHeroAttrController& controller, bool canUseBreakDown) {
  auto p = make<artifactPanel>();
  // Set before setAfData(), which decides there whether the break-down button may appear.
  p->canUseBreakDown_ = canUseBreakDown;
  // Only a missing layout makes create() fail; without a hero the tab is still returned and waits
  // for setAfData().
  if (!p->build(controller)) return nullptr;
  if (Hero* h = controller.heroObj()) p->setAfData(*h);
  return p;
}

artifactPanel::~artifactPanel() = default;

bool artifactPanel::build(UIHeroAttrController& controller) {
  // Held weakly, as is the screen below, so the tab keeps neither alive; users of these pointers
  // lock them and handle null.
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  screen_ = controller.uiCPtr();
  readOnly_ = controller.readOnly();
  root_ = CacheM ? CacheM->getUIWidget(kLayoutName, kLayoutFile) : ui::loadLayout(kLayoutFile);
  if (!root_) {
    logError("artifactPanel: no layout %s; the tab stays empty", kLayoutFile);
    return false;
  }
  setContentSize(root_->getContentSize());
  addChild(root_);
  LayoutParts parts(*root_);
  // A node the layout lacks comes back null. The code below tests each host before using it, while
  // the labels are created regardless, so setView() and colourTrait() can write to them without a
  // check.
  nameBar_ = parts.find("Panel_af_name");
  breakDownHost_ = parts.find("Panel_af_breakdown");
  armHost_ = parts.find("Panel_af_arm");
  bandHost_ = parts.find("Panel_af_band");
  traitHost_ = parts.find("Panel_af_trait");
  lock_ = parts.find("Panel_af_lock");
  cost_ = parts.find("Panel_af_cost");
  refine_ = parts.find<ui::Button>("Button_af_refine");
  resonate_ = parts.find<ui::Button>("Button_af_resonate");
  resonateDot_ = parts.find("Image_af_resonate_dot");
  parts.report("artifactPanel: the layout");

  // The name is anchored at its right end and the level at its left, so the two grow away from the
  // gap between them.
  name_ = label(24, kAfGold, {1, 0.5f});
  level_ = label(24, kAfWhite, {0, 0.5f});
  if (nameBar_) {
    const Size s = nameBar_->getContentSize();
    name_->setPosition(s.width / 2, s.height / 2);
    level_->setPosition(s.width / 2 + 8, s.height / 2);
    nameBar_->addChild(name_, 2);
    nameBar_->addChild(level_, 2);
  }
  lockText_ = label(20, kAfWhite, {0.5f, 0.5f});
  if (lock_) {
    const Size s = lock_->getContentSize();
    lockText_->setPosition(s.width / 2, s.height / 2);
    lockText_->setTextAreaSize({s.width - 12, 0});
    lock_->addChild(lockText_, 2);
  }
  costCaption_ = label(20, kAfWhite, {0, 0.5f});
  costNum_ = label(20, kAfWhite, {0, 0.5f});
  costCaption_->setString(getLangTxt("下一级需"));
  if (cost_) {
    const float y = cost_->getContentSize().height / 2;
    costCaption_->setPosition(8, y);
    costNum_->setPosition(140, y);
    cost_->addChild(costCaption_, 2);
    cost_->addChild(costNum_, 2);
    // A read-only screen shows the artifact but hides the cost and the refine button;
    // refineBtnEvent() and breakDown() test readOnly_ again for themselves.
    cost_->setVisible(!readOnly_);
  }
  traitCaption_ = label(20, kTraitOff, {0, 0.5f});
  trait_ = label(20, kTraitOff, {0, 0.5f});
  traitCaption_->setString(getLangTxt("特质:  "));
  if (traitHost_) {
    const float y = traitHost_->getContentSize().height / 2;
    traitCaption_->setPosition(20, y);
    // The trait starts where its caption ends, so the caption's text has to be set before its
    // width is read.
    trait_->setPosition(20 + traitCaption_->getContentSize().width, y);
    traitHost_->addChild(traitCaption_, 2);
    traitHost_->addChild(trait_, 2);
  }
  for (auto [button, text] : {std::pair{refine_, "精 炼"}, std::pair{resonate_, "共 鸣"}}) {
    if (!button) continue;
    auto caption = label(24, kAfWhite, {0.5f, 0.5f});
    caption->setString(getLangTxt(text));
    const Size s = button->getContentSize();
    caption->setPosition(s.width / 2, s.height / 2);
    button->addChild(caption, 2);
  }
  if (resonateDot_) resonateDot_->setVisible(false);
  if (refine_) refine_->setVisible(!readOnly_);

  success_ = MyArm::newArm("tab_12", kSuccessDir, true);
  placeArm(success_, armHost_, 3);
  // The rows, the queue and the request helper need root_ and screen_, which are set above.
  rows_ = artifactData::create(*this, *root_);
  queue_ = ArtifactUpgradeQueue::create(screen_);
  requests_ = ResonateRequests::create(screen_);
  wireRefine();
  wireResonate();
  listen();
  return true;
}

void artifactPanel::wireRefine() {
  if (!refine_) return;
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  // A press refines at once and marks the button as held; onUpgraded() then repeats for as long as
  // the mark stands. Releasing clears the mark and the pause, so a reply that comes after the
  // release frees the button without delay.
  refine_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    auto me = self.lock();
    if (!me) return;
    if (t == ui::TouchEventType::Began) {
      // Set before the call, because refineBtnEvent() clears it again when the stones run out.
      me->mouseDown_ = true;
      me->refineBtnEvent();
    } else if (t == ui::TouchEventType::Ended || t == ui::TouchEventType::Canceled) {
      me->mouseDown_ = false;
      me->delayTimes_ = 0;
    }
  }));
  if (!GuideM) return;
  // The tutorial forwards its tap: one refine on the release, as a handled tap.
  GuideM->regGuidNodeClickEvent(refine_->shared_from_this(), kGuideRefine,
                                [self](Node&, ui::TouchEventType phase, int) {
                                  auto me = self.lock();
                                  if (!me || phase != ui::TouchEventType::Ended) return false;
                                  me->refineBtnEvent();
                                  // The call above may have set the pause for a held button. A
                                  // forwarded tap has no hold, so both fields are cleared and its
                                  // reply leads to no second refine.
                                  me->mouseDown_ = false;
                                  me->delayTimes_ = 0;
                                  return true;
                                });
}

void artifactPanel::wireResonate() {
  if (!resonate_) return;
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  resonate_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
    if (auto me = self.lock(); me && t == ui::TouchEventType::Ended) me->onResonateBtn();
  }));
  if (!GuideM) return;
  GuideM->regGuidNodeClickEvent(resonate_->shared_from_this(), kGuideResonate,
                                [self](Node&, ui::TouchEventType phase, int) {
                                  auto me = self.lock();
                                  // False tells the tutorial that the tap was not handled, which
                                  // is the answer for any phase but the release.
                                  if (!me || phase != ui::TouchEventType::Ended) return false;
                                  me->onResonateBtn();
                                  return true;
                                });
}

std::string artifactPanel::traitText(const Artifact& af) {
  const props::AttrKindRow* kind = props::attrkindprop().getProp(af.getFinalAttrID());
  // The table's percentage: the record's rate is the multiplier it applies.
  const props::ArtifactRow* row = props::artifactprop().getProp(af.getHeroID());
  // A missing table row gives an empty name or a rate of 0 instead of failing; a rate of 15 reads
  // as the name followed by "+15%".
  return (kind ? kind->Desc.pick() : std::string()) + "+" + std::to_string(row ? row->AddFinalAttrRate : 0) + "%";
}

void artifactPanel::onResonateBtn() {
  // The button is a toggle, and resonatePanel_ being set is what counts as open.
  if (resonatePanel_) {
    closeResonatePanel();
    if (Audio) Audio->playSound(kPanelCloseSound, uiC(), false);
    return;
  }
  auto screen = screen_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer) return;
  resonatePanel_ = resonatePanel::create(*this);
  if (!resonatePanel_) return;
  // Beside the tab, growing out of its left edge; raised where the tab's
  // middle would put its lower edge off the screen.
  const Vec2 at = convertToWorldSpace({0, getContentSize().height / 2});
  const float half = resonatePanel_->getContentSize().height / 2;
  resonatePanel_->setAnchorPoint({1, 0.5f});
  // The anchor is at mid-height, so the lower edge lies half a height below the position. For a
  // panel 600 high with a margin of 10, a tab middle at 250 is raised to 310.
  resonatePanel_->setPosition(at.x, std::max(at.y, half + kResonateMargin));
  resonatePanel_->setScaleX(0);
  layer->addChild(resonatePanel_, kResonateZ);
  resonatePanel_->show();
  if (Audio) Audio->playSound(kPanelOpenSound, uiC(), false);
}

void artifactPanel::closeResonatePanel() {
  // Does nothing when no panel is open, so onScreenExit() can call it unconditionally.
  if (!resonatePanel_) return;
  resonatePanel_->close();
  resonatePanel_->removeFromParent();
  // Dropping the pointer marks the panel as closed; without this the next tap on the button would
  // close again instead of opening.
  resonatePanel_.reset();
}

void artifactPanel::toast(const std::string& text) const {
  if (auto c = controller_.lock()) c->showMsg(text);
}

void artifactPanel::listen() {
  if (!ObjNotificationM) return;
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  // A resonance change can alter both the trait's awake state and the marker, so both are redrawn
  // from the record; the event's data is not read.
  ObjNotificationM->addEventListener(
      RESONATE_UPDATE,
      [self](EventData*) {
        auto me = self.lock();
        if (!me) return;
        me->colourTrait();
        me->redrawDots();
      },
      ListenerKey::object(this), this);
  listening_ = true;
}

void artifactPanel::onScreenExit() {
  // The key must be the one listen() registered with, or the listener would stay behind.
  if (listening_ && ObjNotificationM) ObjNotificationM->removeEventListener(RESONATE_UPDATE, ListenerKey::object(this));
  listening_ = false;
  // Ends a hold, so a reply that comes after the screen has closed does not start another refine.
  mouseDown_ = false;
  stopAllActions();
  closeResonatePanel();
}

Hero* artifactPanel::heroObj() const {
  auto c = controller_.lock();
  Hero* h = c ? c->heroObj() : nullptr;
  // Gives null while the controller shows a hero other than the one last passed to setAfData().
  // With heroId_ 7 and hero 9 on the controller, callers get nothing rather than hero 9's artifact
  // under hero 7's labels.
  return h && h->getData().id == heroId_ ? h : nullptr;
}

Artifact* artifactPanel::artifactObj() const {
  Hero* h = heroObj();
  return h ? h->getArtifactObj() : nullptr;
}

UIControl* artifactPanel::uiC() const { return screen_.lock().get(); }

// ---- showing ----

void artifactPanel::setAfData(Hero& hero) {
  // Must come first: the redraw steps below reach the hero through heroObj(), which would return
  // null with the old id.
  heroId_ = hero.getData().id;
  redrawDots();
  const std::string arm = "shenqi_" + std::to_string(heroId_);
  // The animation's name contains the hero id, so it is replaced on each call instead of reused.
  if (arm_) arm_->removeFromParent();
  arm_ = MyArm::newArm(arm, kArmDir);
  placeArm(arm_, armHost_, 1);
  arm_->play(arm);
  updateBreakDownBtn();
  setView();
  colourTrait();
  if (resonatePanel_) {
    // An open resonance panel follows the hero. Below the required level it is hidden, not closed,
    // so switching back to a higher hero shows it again with fresh data.
    const bool open = hero.getData().lvl >= openLevel(ESCORT_OPEN);
    resonatePanel_->setVisible(open);
    if (Artifact* af = open ? artifactObj() : nullptr) resonatePanel_->setData(*af);
  }
}

void artifactPanel::redrawDots() {
  Artifact* af = artifactObj();
  const bool due = !readOnly_ && af && af->getResonateFlag();
  if (resonateDot_) resonateDot_->setVisible(due);
  // The controller's marker is refreshed along with the tab's own dot, also when there is no
  // artifact, so the two change together.
  if (auto c = controller_.lock()) c->redrawResonateMarker();
}

void artifactPanel::colourTrait() {
  Artifact* af = artifactObj();
  if (!af) {
    trait_->setString("");
    return;
  }
  trait_->setString(traitText(*af));
  // Red marks an awakened trait, grey one that is not yet active.
  const Color3B c = af->getAwakeFlag() ? kTraitOn : kTraitOff;
  trait_->setTextColor(Color4B{c.r, c.g, c.b, 255});
  // The caption's width is measured anew so that the trait follows directly after it.
  if (traitCaption_)
    trait_->setPosition(traitCaption_->getPosition().x + traitCaption_->getContentSize().width, trait_->getPosition().y);
}

void artifactPanel::setView() {
  Hero* hero = heroObj();
  Artifact* af = hero ? hero->getArtifactObj() : nullptr;
  // Without an artifact only the name and the level are reset; rows, cost and band animation keep
  // what they showed.
  if (!af) {
    name_->setString(getLangTxt("神器"));
    level_->setString("");
    return;
  }
  const ArtifactData& d = af->getData();
  const int heroLvl = hero->getData().lvl;
  const int open = openLevel(ARTIFACT_OPEN);
  name_->setString(d.name);
  // A hero exactly at the opening level counts as open. Below it the lock text covers the level,
  // but the rows and the cost are still filled in.
  if (heroLvl >= open) {
    if (lock_) lock_->setVisible(false);
    level_->setString("Lv." + std::to_string(d.lvl));
  } else {
    if (lock_) lock_->setVisible(true);
    lockText_->setString(buildLanguageIs("en") ? "Hero reaches lv." + std::to_string(open) + " to unseal"
                                               : getLangTxt("英雄") + std::to_string(open) + getLangTxt("级解开神器封印"));
    level_->setString(" ");
  }
  // The name and the level together stand in the middle of the bar.
  if (nameBar_) {
    const Size s = nameBar_->getContentSize();
    // In a bar 300 wide, a name of 120 and a level of 60 make 188 with the gap of 8. That leaves
    // 56 on the left, so the name ends at 176 and the level starts at 184.
    const float total = name_->getContentSize().width + 8 + level_->getContentSize().width;
    const float left = (s.width - total) / 2;
    name_->setPosition(left + name_->getContentSize().width, s.height / 2);
    level_->setPosition(left + name_->getContentSize().width + 8, s.height / 2);
  }
  rows_->setData(*af, heroLvl);
  costNum_->setString(std::to_string(af->getNeedMsToNext()));
  const char* band = bandOf(d.lvl);
  // The animation is replaced only when the band changes, so a refine from 11 to 12 lets it run on
  // while one from 9 to 10 swaps it.
  if (band_ != band) {
    band_ = band;
    if (bandArm_) bandArm_->removeFromParent();
    bandArm_ = MyArm::newArm(band_, kBandDir);
    placeArm(bandArm_, bandHost_, 0);
    bandArm_->play(band_);
  }
}

void artifactPanel::updateBreakDownBtn() {
  if (!canUseBreakDown_ || readOnly_) return;
  Artifact* af = artifactObj();
  // At level 0 there is nothing to break down, so the button disappears after a break-down and
  // returns with the first refine.
  const bool show = af && af->getData().lvl > 0;
  if (!show) {
    if (breakDown_) breakDown_->setVisible(false);
    return;
  }
  // The button is made the first time it is needed, and the reply handler is registered along with
  // it, so later calls only change its visibility.
  if (!breakDown_) {
    breakDown_ = ui::Button::create("res/common/texture/button/btn_6.png");
    breakDown_->setScale9Enabled(true);
    breakDown_->setContentSize({56, 44});
    auto caption = label(24, kAfWhite, {0.5f, 0.5f});
    caption->setString(getLangTxt("解"));
    caption->setPosition(28, 22);
    breakDown_->addChild(caption, 2);
    if (breakDownHost_) breakDownHost_->addChild(breakDown_, 2);
    std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
    breakDown_->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType t) {
      if (auto me = self.lock(); me && t == ui::TouchEventType::Ended) me->breakDown();
    }));
    if (auto screen = screen_.lock(); screen && NetworkM)
      NetworkM->registerMsg(
          MsgID::msgid_P_BREAK_DOWN_ARTIFACT_ACK,
          [self](int32_t, uint32_t, int32_t, MsgData& reply) {
            if (auto me = self.lock()) me->onBrokenDown(me->breakDownHeroId_, reply);
          },
          screen.get());
  }
  breakDown_->setVisible(true);
}

// ---- refining ----

void artifactPanel::refineBtnEvent() {
  // One request at a time: calling_ stays set from the send until onUpgraded() clears it, so taps
  // in between are dropped.
  if (calling_ || readOnly_) return;
  Hero* hero = heroObj();
  Artifact* af = hero ? hero->getArtifactObj() : nullptr;
  auto c = controller_.lock();
  if (!af || !c) return;
  const ArtifactData& d = af->getData();
  if (d.lvl >= d.maxLvl) {
    c->showMsg(getLangTxt("神器已升至最高等级"));
    return;
  }
  // The artifact may reach the hero's level but not pass it: a hero at 30 can take it from 29 to
  // 30, and at 30 the message appears.
  if (hero->getData().lvl <= d.lvl) {
    c->showMsg(getLangTxt("英雄无法掌控更高级的神器"));
    return;
  }
  // Stones not known yet count as 0, and a missing Player also leads to the dialog below.
  if (Player && Player->getMagicStone().value_or(0) >= af->getNeedMsToNext()) {
    calling_ = true;
    // Sets the wait before the next repeat; a release before the reply arrives puts it back to 0.
    delayTimes_ = kHoldPause;
    std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
    // The id is copied into the callback because heroId_ may name another hero by the time the
    // reply comes.
    const int id = heroId_;
    queue_->send(id, [self, id](Hero* applied, int64_t powerBefore) {
      if (auto me = self.lock()) me->onUpgraded(id, applied, powerBefore);
    });
    return;
  }
  // Too few stones ends the hold, and as no request is sent, no reply will restart the loop.
  mouseDown_ = false;
  auto screen = screen_.lock();
  auto dlg = HeroArtifactNoMagicStoneDB::create(nullptr, nullptr, screen);
  if (auto layer = screen ? screen->getLayer() : nullptr; dlg && layer) layer->addChild(dlg, MAXPRIORITY);
}

void artifactPanel::onUpgraded(int heroId, Hero* hero, int64_t powerBefore) {
  if (!hero) {
    // Refused or unreadable: the button works again and a hold ends.
    calling_ = false;
    mouseDown_ = false;
    return;
  }
  // The tab is redrawn only if it still shows the upgraded hero. Otherwise just the event is
  // posted, so other listeners learn of the new level; in the shown case textFly() posts it.
  const bool shown = heroId == heroId_ && heroObj() == hero;
  if (shown) {
    refine();
    playSuccess();
  } else if (ObjNotificationM) {
    ObjNotificationM->postEvent(ARTIFACT_LEVEL_UP);
  }
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  auto next = [self] {
    auto me = self.lock();
    if (!me) return;
    // Cleared before the next call, which would otherwise return at once.
    me->calling_ = false;
    if (me->mouseDown_) me->refineBtnEvent();
  };
  // While the button is held, calling_ stays set through the pause, which spaces the repeats.
  // mouseDown_ is read only when the pause ends, so a release during it stops the loop.
  if (delayTimes_ > 0) runAction(Sequence::create(DelayTime::create(delayTimes_), CallFunc::create(next)));
  else next();
  // The queue read powerBefore just before applying the reply, so the difference is this upgrade's
  // own gain; zero or a loss shows nothing.
  if (const int64_t gain = hero->getPower() - powerBefore; gain > 0) showPowerUp(gain);
  if (Audio) Audio->playSound(kUpSound, uiC(), false);
}

// The common redraw after the shown artifact's level has changed, used by upgrades and break-downs
// alike. The records must already be updated, since each step reads them again.
void artifactPanel::refine() {
  updateBreakDownBtn();
  setView();
  colourTrait();
  if (Artifact* af = resonatePanel_ ? artifactObj() : nullptr) resonatePanel_->setData(*af);
  textFly();
}

void artifactPanel::playSuccess() {
  if (!success_) return;
  success_->setVisible(true);
  success_->playAndHide("tab_12_2_1", 1);
}

void artifactPanel::textFly() {
  Artifact* af = artifactObj();
  Hero* hero = heroObj();
  const std::vector<std::string> growth = af ? af->getUpDesc() : std::vector<std::string>{};
  // Looks the hero and artifact up again when it runs, because the hero may have been switched by
  // the next frame. The level-up event is posted even if neither is found.
  auto refresh = [self = std::weak_ptr<artifactPanel>(std::static_pointer_cast<artifactPanel>(shared_from_this()))] {
    auto me = self.lock();
    if (!me) return;
    Hero* h = me->heroObj();
    if (Artifact* a = h ? h->getArtifactObj() : nullptr) me->rows_->setData(*a, h->getData().lvl);
    if (ObjNotificationM) ObjNotificationM->postEvent(ARTIFACT_LEVEL_UP);
  };
  // With no growth texts there is nothing to wait for, so the rows and the event follow at once.
  if (growth.empty() || !hero) {
    refresh();
    return;
  }
  if (armHost_) {
    const Size s = armHost_->getContentSize();
    flyTexts(*armHost_, growth, s.width / 2, s.height / 2, kGrowthRise, 10);
  }
  // The rows follow on the next frame, while the texts float.
  runAction(Sequence::create(DelayTime::create(0), CallFunc::create(refresh)));
}

// ---- break-down ----

void artifactPanel::breakDown() {
  Artifact* af = artifactObj();
  // Repeats the conditions for showing the button, since the record may have changed since it was
  // drawn.
  if (!af || readOnly_ || !canUseBreakDown_ || af->getData().lvl <= 0) return;
  // Without HeroM the rate is 0, and so is the refund shown.
  const Decimal rate = HeroM ? HeroM->getFinalRate() : Decimal();
  const int64_t spent = stonesSpent(af->getData().lvl);
  // ceil(spent * rate / 100), exactly.
  const Decimal back = (rate * spent).mulDivFloorWhole(Decimal::fromInt(1), Decimal::fromInt(100));
  // The remainder decides the rounding. At a rate of 80 and 333 stones spent the product is 26640;
  // its floor is 266, 26600 differs, and the refund becomes 267.
  const bool exact = back * int64_t{100} == rate * spent;
  // raw() carries the fixed-point scale, so dividing by kScale gives the whole number of stones.
  const int64_t refund = back.raw() / Decimal::kScale + (exact ? 0 : 1);
  const int64_t cost = props::artifactbaseprop().getProp().BDArtifactCostGold;
  std::weak_ptr<artifactPanel> self = std::static_pointer_cast<artifactPanel>(shared_from_this());
  const int id = heroId_;
  // Captures the id and cost from when the dialog opened, so OK acts on the hero and price it
  // displayed even if the tab has moved on.
  auto confirm = [self, id, cost] {
    auto me = self.lock();
    if (!me) return;
    auto screen = me->screen_.lock();
    // The balance is tested when OK is pressed, not when the dialog opens, because it may change
    // in between.
    if (!Player || Player->getGold() < cost) {
      auto dlg = costNotEnough::create(costNotEnough::kDiamonds, screen);
      if (auto layer = screen ? screen->getLayer() : nullptr; dlg && layer) layer->addChild(dlg, costNotEnough::kZ);
      return;
    }
    // onBrokenDown() gets its hero from this field, not from the reply, so the result reaches the
    // right artifact after a switch of hero.
    me->breakDownHeroId_ = id;
    if (NetworkM) NetworkM->sendMsg(MsgID::msgid_P_BREAK_DOWN_ARTIFACT_REQ, MsgData{{"HeroID", id}});
  };
  auto screen = screen_.lock();
  auto dlg = artifactDialogBox::create(cost, refund, rate, confirm, nullptr, nullptr, screen);
  if (auto layer = screen ? screen->getLayer() : nullptr; dlg && layer) layer->addChild(dlg, MAXPRIORITY);
}

// Applies each part of the reply on its own: item counts, then level and stones, then gold. A
// faulty part is logged and left out while the others still take effect.
void artifactPanel::onBrokenDown(int heroId, MsgData& reply) {
  ServerFieldReader r("artifact break-down reply");
  if (const nlohmann::json* enc = r.object(reply, "EncLst")) {
    const nlohmann::json* info = r.list(*enc, "EncInfo", kBreakDownMaxRewards);
    // A missing or unreadable list becomes an empty array, so the loop is skipped and the
    // remaining fields are still read.
    for (const nlohmann::json& rec : info ? *info : nlohmann::json::array()) {
      auto kind = r.whole(rec, "ID", 0, INT32_MAX);
      auto goods = r.whole(rec, "Param2", 1, INT32_MAX);
      auto count = r.whole(rec, "CurValue", 0, PlayerRecord::kMaxAmount);
      // Only item entries are applied here; the fields are read before this test, so faults in
      // entries of other kinds are logged too.
      if (kind.valueOr(0) != ERK_Item) continue;
      // CurValue is handed over as the item's count itself and is not added to the count held.
      if (goods.present() && count.present() && BagM) BagM->setGoodsNumByID(static_cast<int>(*goods.value), *count.value);
    }
  }
  auto gold = r.whole(reply, "CurGold", 0, PlayerRecord::kMaxAmount);
  r.logFaults();
  const std::optional<ArtifactReplyFields> fields = readArtifactReply(reply, "artifact break-down reply");
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (fields && hero) applyArtifactReply(*hero, *fields);
  if (gold.present() && Player) Player->setGold(*gold.value);
  // For a hero no longer shown the records alone change; setAfData() draws them when that hero
  // comes up again.
  if (hero && heroId == heroId_ && heroObj() == hero) refine();
}

void artifactPanel::showTooltipBeside(artifactAttrIntroduce& tooltip, ui::Widget* row) {
  auto screen = screen_.lock();
  auto layer = screen ? screen->getLayer() : nullptr;
  if (!layer || !row) return;
  // The tooltip sits on the screen's layer, so it can extend beyond the tab. It is attached on the
  // first press and afterwards only moved and shown.
  if (tooltip.getParent() != layer.get()) {
    tooltip.removeFromParent();
    layer->addChild(tooltip.shared_from_this(), MAXPRIORITY);
  }
  // The middle of the row's left edge, in world coordinates, is used directly as a position on the
  // layer; the two agree as long as the layer sits unscaled at the world origin.
  const Vec2 at = row->convertToWorldSpace({0, row->getContentSize().height / 2});
  // The tooltip is anchored at its right edge: for a row starting at x 500 that edge stands at 488
  // and the plate reaches left to 168. The gap of 12 leaves space for the pointer.
  tooltip.setPosition(at.x - 12, at.y);
  tooltip.setVisible(true);
}

}  // namespace orv::app
