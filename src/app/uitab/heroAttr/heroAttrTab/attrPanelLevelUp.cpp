// Level-up with experience potions on the attribute tab. The server picks
// the potions and works out the result; the client checks that a potion is
// held and that the level may rise, keeps one request in flight, re-arms a
// held button a short while after each answer, and animates what the answer
// brings: the experience bar, the flash on a level-up, the power pop-up and
// the floating primary gains.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/Audio.h"
#include "app/NetworkM.h"
#include "app/ObjNotificationM.h"
#include "app/ScreenGlobals.h"
#include "app/common/GameplayConstants.h"
#include "app/common/IdRanges.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/BagEvents.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/BagM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/models/ServerFields.h"
#include "app/network/MsgID.h"
#include "app/props/goodskindprop.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/common/powerUp.h"
#include "app/uitab/heroAttr/UIHeroAttrController.h"
#include "app/uitab/heroAttr/heroAttrTab/AttrTabValues.h"
#include "app/uitab/heroAttr/heroAttrTab/attrPanel.h"
#include "app/uitab/heroAttr/textEffect.h"
#include "base/Log.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

namespace orv::app {

using namespace engine;

namespace {

// The two timers have separate keys so that stopping the bar leaves a pending re-arm alone.
constexpr const char* kLvlUpRearmKey = "attrPanelLevelUpRearm";
constexpr const char* kLvlUpBarKey = "attrPanelLevelUpBar";
// Experience potions: goods kind 3, five ids from the kind's first.
constexpr int kLvlUpPotionKind = 3, kLvlUpPotions = 5;
// The ExtType value with which the server says that no potion is left.
constexpr int kLvlUpNoPotion = 1;
// Upper bound accepted for the experience and goods counts in an answer, 2 to the 40th.
constexpr int64_t kLvlUpMaxCount = int64_t{1} << 40;

// True when the bag holds at least one potion among the ids MinID to MinID + 4. A missing property
// row or bag counts as holding none.
bool lvlUpHoldsPotion() {
  const props::GoodsKindRow* kind = props::goodskindprop().getProp(kLvlUpPotionKind);
  Bag* bag = BagM.tryGet();
  if (!kind || !bag) return false;
  for (int i = 0; i < kLvlUpPotions; ++i)
    if (bag->getNumById(kind->MinID + i) > 0) return true;
  return false;
}

// The three base primaries, each rounded up to a whole number. Gains are differences of these
// rounded values: a base going from 12.3 to 14.1 is read as 13 and 15 and shown as a gain of 2.
std::array<int64_t, 3> lvlUpBaseAttr(const Hero& hero) {
  std::array<int64_t, 3> out{};
  for (int p = 1; p <= 3; ++p) out[static_cast<size_t>(p - 1)] = hero.getAttr().base.get(p).ceil().raw() / Decimal::kScale;
  return out;
}

// An unset language counts as Chinese.
bool lvlUpChineseBuild() {
  const std::string& lang = config().ORVANE_LANGUAGE;
  return lang.empty() || lang == "cn";
}

}  // namespace

// Stores the controller before either early return, because messages and effects reach it through
// controller_ later. Without a button, or on a read-only screen, neither touch handlers nor the
// answer handler are registered.
void attrPanel::wireLevelUpButton(UIHeroAttrController& controller) {
  controller_ = std::static_pointer_cast<UIHeroAttrController>(controller.shared_from_this());
  ui::Widget* button = levelUpButton_.get();
  if (!button) return;
  if (controller.readOnly()) {
    button->setVisible(false);
    return;
  }
  button->setVisible(true);
  button->setTouchEnabled(true);
  std::weak_ptr<attrPanel> self = std::static_pointer_cast<attrPanel>(shared_from_this());
  button->addTouchEventListener(ui::Widget::TouchEventListener([self](ui::Widget&, ui::TouchEventType type) {
    if (auto me = self.lock()) me->onLevelUpTouch(type);
  }));
  // The tutorial's forwarded taps bring an argument along, which sends them down the separate
  // branch of onLevelUpTouch.
  if (GuideM)
    GuideM->regGuidNodeClickEvent(levelUpButton_, kLevelUpGuideName, [self](Node&, ui::TouchEventType type, int arg) {
      auto me = self.lock();
      return me && me->onLevelUpTouch(type, arg);
    });
  resMsg();
}

// Clearing mouseDown_ matters as much as stopping the timers: an answer arriving after the exit
// still schedules a re-arm, and that would send another request if the button counted as held.
void attrPanel::onScreenExit() {
  clearLvlUpHandler();
  unschedule(kLvlUpRearmKey);
  mouseDown_ = false;
}

// A forwarded tap makes a single attempt on release and never marks the button as held. An
// ordinary press starts at once and repeats through the re-arm timer while mouseDown_ stays true.
bool attrPanel::onLevelUpTouch(ui::TouchEventType type, std::optional<int> tutorialArg) {
  if (tutorialArg) {
    if (type != ui::TouchEventType::Ended) return false;
    doHeroUpLvl();
    // This has to follow doHeroUpLvl, which sets the delay to kRearmDelay when it sends; reset
    // earlier, the zero would be overwritten.
    delayTimes_ = 0;
    return true;
  }
  switch (type) {
    case ui::TouchEventType::Began:
      // A new press lifts the block that an earlier "no potion" answer put on the button.
      noHave_ = false;
      doHeroUpLvl();
      mouseDown_ = true;
      break;
    case ui::TouchEventType::Ended:
    case ui::TouchEventType::Canceled:
      // Releasing does not withdraw a request already sent. Its answer is still applied, but the
      // re-arm then only clears heroUpIng_.
      mouseDown_ = false;
      delayTimes_ = 0;
      break;
    case ui::TouchEventType::Moved:
      break;
  }
  return false;
}

void attrPanel::resMsg() {
  auto controller = controller_.lock();
  UIControl* owner = controller ? controller->uiC() : nullptr;
  if (!NetworkM || !owner) return;
  std::weak_ptr<attrPanel> self = std::static_pointer_cast<attrPanel>(shared_from_this());
  // Errors come here too: the button must work again after a refusal.
  NetworkM->registerMsg(
      MsgID::msgid_P_HERO_UPGRADE_ACK,
      [self](int32_t, uint32_t, int32_t, MsgData& answer) {
        // The id is read when the answer arrives. It still belongs to that request, because
        // heroUpIng_ keeps doHeroUpLvl from sending another until the re-arm has run.
        if (auto me = self.lock()) me->onLevelUpAnswer(me->requestedHeroId_, answer);
      },
      owner, true);
}

// Sends one request if nothing is in flight and the local checks pass; a press, a tutorial tap and
// the re-arm timer all come through here.
void attrPanel::doHeroUpLvl() {
  if (heroUpIng_ || noHave_ || !heroObj_) return;
  auto controller = controller_.lock();
  if (!lvlUpHoldsPotion()) {
    if (controller) controller->showMsg(" " + getLangTxt("没有经验药水了") + " ");
    return;
  }
  const int level = heroObj_->getData().lvl;
  const int player = Player ? Player->getLvl() : 1;
  // Below the limit a hero may pass the player's level. If the limit is 10, a player of level 7
  // can raise a hero from 9 to 10, but not beyond.
  if (player < HERO_UP_UNLIMIT_LVL && level >= HERO_UP_UNLIMIT_LVL) {
    const std::string cap = std::to_string(HERO_UP_UNLIMIT_LVL);
    if (controller)
      controller->showMsg(lvlUpChineseBuild() ? "战队10级前英雄等级不能超过" + cap + "级"
                                              : "Hero level must below Lv." + cap + " before squad reaches Lv.10");
    return;
  }
  // From the limit on, the hero may only catch up with the player: at player level 12 a hero of 11
  // may rise and one of 12 is refused.
  if (player <= level && level >= HERO_UP_UNLIMIT_LVL) {
    if (controller) controller->showMsg(" " + getLangTxt("无法超过战队等级") + " ");
    return;
  }
  if (!NetworkM) {
    logError("attrPanel: no game-server session; hero %d is not levelled", heroObj_->getData().id);
    return;
  }
  // Delay, flag and hero id are set before sending, so the answer handler finds them ready however
  // soon it runs.
  delayTimes_ = kRearmDelay;
  heroUpIng_ = true;
  requestedHeroId_ = heroObj_->getData().id;
  NetworkM->sendMsg(MsgID::msgid_P_HERO_UPGRADE_REQ, MsgData{{"HeroID", requestedHeroId_}});
}

// Applies the server's result to the hero that was named in the request, which need not be the one
// on the tab. Level and experience must both be readable before anything is written, so a faulty
// answer cannot leave the hero half updated.
void attrPanel::onLevelUpAnswer(int heroId, MsgData& answer) {
  // Re-arm first, whatever the answer says.
  std::weak_ptr<attrPanel> self = std::static_pointer_cast<attrPanel>(shared_from_this());
  // The wait is taken from delayTimes_ at this moment: 0.2 s while the button is held, 0 after a
  // release or a tutorial tap.
  scheduleOnce(
      [self](float) {
        auto me = self.lock();
        if (!me) return;
        // The flag must fall before the next attempt, since doHeroUpLvl returns at once while it
        // is set.
        me->heroUpIng_ = false;
        if (me->mouseDown_) me->doHeroUpLvl();
      },
      delayTimes_, kLvlUpRearmKey);

  ServerFieldReader r("hero level-up answer");
  auto err = r.whole(answer, "ErrCode", INT32_MIN, INT32_MAX);
  // An unreadable error code counts as a failure, a missing one as success.
  if (err.invalid() || err.valueOr(0) != 0) {
    if (NetworkM) NetworkM->showReplyError(err.present() ? std::optional<int>(static_cast<int>(*err.value)) : std::nullopt,
                                           screenGlobals().HEROATTR_UIC.lock().get());
    return;
  }
  auto ext = r.whole(answer, "ExtType", INT32_MIN, INT32_MAX);
  if (ext.valueOr(0) == kLvlUpNoPotion) {
    if (auto controller = controller_.lock()) controller->showMsg(" " + getLangTxt("没有经验药水了") + " ");
    // Stops a held button: the re-arm scheduled above still runs, but doHeroUpLvl refuses until a
    // new press clears this.
    noHave_ = true;
    return;
  }
  if (ext.present() && *ext.value != 0) logInfo("attrPanel: level-up answer with unknown ExtType %lld ignored", static_cast<long long>(*ext.value));
  auto lvl = r.whole(answer, "HeroLvl", 0, INT32_MAX);
  auto exp = r.whole(answer, "Exp", 0, kLvlUpMaxCount);
  const nlohmann::json* left = r.has(answer, "LeftIf") ? r.list(answer, "LeftIf", 64) : nullptr;
  Hero* hero = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!hero) {
    r.logFaults();
    logError("attrPanel: a level-up answer for hero %d, whom the player does not own; nothing applied", heroId);
    return;
  }
  if (!lvl.present() || !exp.present()) {
    r.fault("HeroLvl/Exp", "missing");
    r.logFaults();
    return;
  }
  const bool shown = hero == heroObj_;
  LevelUpRecord rec;
  // The old values, and the power below, must be read before setLvl and setExp overwrite them. The
  // old percentage is the one the bar currently shows, rounded down, or 0 for a hero that is not
  // on the tab.
  rec.oldLvl = hero->getData().lvl;
  rec.oldPer = shown && expProgressBar_ ? std::floor(expProgressBar_->getPercent()) : 0;
  rec.oldExp = hero->getData().exp;
  rec.oldBaseAttr = lvlUpBaseAttr(*hero);

  const int64_t powerBefore = hero->getPower();
  hero->setLvl(static_cast<int>(*lvl.value));
  hero->setExp(*exp.value);
  const int64_t gain = hero->getPower() - powerBefore;
  if (gain > 0) showPowerUp(gain);

  if (left) {
    for (const nlohmann::json& e : *left) {
      // Num is the count that remains, not the amount used, so 0 is valid and empties the stock.
      // An entry with an unreadable field is skipped and the others still apply.
      auto id = r.whole(e, "ID", 1, INT32_MAX);
      auto num = r.whole(e, "Num", 0, kLvlUpMaxCount);
      if (id.present() && num.present() && BagM.tryGet()) BagM->setGoodsNumByID(static_cast<int>(*id.value), *num.value);
    }
  }
  r.logFaults();

  rec.curLvl = hero->getData().lvl;
  const int64_t maxExp = hero->getData().maxExp;
  // Worked out after the new level is set, against the hero's current maximum: 150 of 600 gives
  // 25. A maximum of 0 gives 0 instead of a division by zero.
  rec.curPer = maxExp > 0 ? static_cast<float>(static_cast<double>(hero->getData().exp) / static_cast<double>(maxExp) * 100.0) : 0;
  rec.curExp = *exp.value;
  rec.curBaseAttr = lvlUpBaseAttr(*hero);

  if (rec.curLvl > rec.oldLvl) {
    // Writes the item's own count back, so the number held does not change.
    if (Bag* bag = BagM.tryGet()) bag->setGoodsNumByID(EQUIP_MIN_ID, bag->getNumById(EQUIP_MIN_ID), false);
    if (ObjNotificationM) ObjNotificationM->postEvent(BAG_ADD_GOODS);
    if (auto controller = controller_.lock()) {
      controller->resetSkill();
      controller->resetAf();
    }
  }
  if (Audio) Audio->playSound(kLevelUpSound, screenGlobals().HEROATTR_UIC.lock().get(), false);
  heroLvlUpDataForEff_ = rec;
  // The tab animates only the hero it shows.
  if (shown) showHeroLvlUpEff();
}

// Plays the effects for the last applied answer. The record stays stored, since showTxtEff reads
// it again.
void attrPanel::showHeroLvlUpEff() {
  if (!heroLvlUpDataForEff_ || !heroObj_) return;
  const LevelUpRecord rec = *heroLvlUpDataForEff_;
  clearLvlUpHandler();
  showExpEff(rec.oldLvl, rec.curLvl, rec.oldPer, rec.curPer);
  // keepExp must be true here: a full refill would unschedule the bar animation started on the
  // line before.
  setAttrData(*heroObj_, true);
  if (rec.curLvl > rec.oldLvl) showTxtEff();
  if (auto controller = controller_.lock()) controller->onAttrUpLvlSus();
}

// When the level rose, the bar jumps straight to its final state under a flash. Otherwise it
// climbs by 5 per tick: from 20 to 33 it shows 25, 30 and 33, then stops. A target at or below the
// start is reached on the first tick.
void attrPanel::showExpEff(int oldLvl, int curLvl, float oldPer, float curPer) {
  if (oldLvl < curLvl) {
    showHasLvlUpEff();
    onExpEffEnd();
    return;
  }
  barPer_ = oldPer;
  std::weak_ptr<attrPanel> self = std::static_pointer_cast<attrPanel>(shared_from_this());
  schedule(
      [self, curPer](float) {
        auto me = self.lock();
        if (!me || !me->heroObj_ || !me->expProgressBar_) return;
        float p = me->barPer_ + kBarStep;
        const bool done = p >= curPer;
        if (done) p = curPer;
        me->barPer_ = p;
        const int64_t maxExp = me->heroObj_->getData().maxExp;
        // While the bar moves, the caption is derived from the percentage: 25 of a maximum of 600
        // reads "150/600".
        me->expLab_->setString(std::to_string(static_cast<int64_t>(std::floor(static_cast<double>(maxExp) * p / 100.0))) +
                               "/" + std::to_string(maxExp));
        me->expProgressBar_->setPercent(p);
        if (done) {
          // The end handler replaces the derived caption with the hero's real figures.
          // Unscheduling comes last because it ends the timer this callback runs in.
          me->onExpEffEnd();
          me->clearLvlUpHandler();
        }
      },
      kBarTick, kLvlUpBarKey);
}

void attrPanel::showHasLvlUpEff() {
  if (!expArea_) return;
  // Removes the previous flash first, so quick successive level-ups do not stack them.
  if (eff_) eff_->removeFromParent();
  eff_ = MyArm::newArm(std::string(kLevelUpFlashArmature), std::string(kLevelUpFlashDir));
  eff_->setAnchorPoint({0, 0});
  eff_->setPosition(-5, -5);
  eff_->setScaleX(0.85f);
  expArea_->addChild(eff_, 5);
  eff_->playAndHide(std::string(kLevelUpFlash), 0);
}

// Floats one line per primary from the middle of the screen's height, converted to the base
// panel's coordinates. A primary that did not change still gets a line, reading "+ 0".
void attrPanel::showTxtEff() {
  auto controller = controller_.lock();
  ui::Widget* base = controller ? controller->basePanel() : nullptr;
  if (!base || !heroLvlUpDataForEff_) return;
  static const char* const kGainNames[3] = {"力量", "智力", "敏捷"};
  const LevelUpRecord& rec = *heroLvlUpDataForEff_;
  const Size screen = screenSize();
  const float y = base->convertToNodeSpace({screen.width / 2, screen.height / 2}).y;
  for (size_t i = 0; i < 3; ++i) {
    TextEffectStyle style;
    style.text = getLangTxt(kGainNames[i]) + " + " + std::to_string(rec.curBaseAttr[i] - rec.oldBaseAttr[i]);
    style.color = Color3B{0, 255, 42};
    style.outlineColor = Color3B{0, 0, 0};
    textEffect eff(style, static_cast<int>(i), kGainRise);
    eff.lab()->setPosition(base->getContentSize().width / 2, y);
    base->addChild(eff.lab(), 999);
  }
}

void attrPanel::onExpEffEnd() { setCurExp(); }

// Stops only the bar; a pending re-arm goes on, so a held button keeps levelling while the effects
// restart.
void attrPanel::clearLvlUpHandler() { unschedule(kLvlUpBarKey); }

bool attrPanel::barAnimating() const { return isScheduled(kLvlUpBarKey); }

}  // namespace orv::app
