/*
 * Drives a unit's portrait card: init looks up the images of the panel, hangs the bars and effect
 * arms on them, and the unit's later HP, energy and state changes arrive through the public
 * methods. The energy effects keep almost no state of their own: which one shows is read back from
 * the visibility of its arms, and playGetView_ marks a became-full burst that has yet to hand over
 * to the loop. Touches go one way, from onTouch to onUseSkill or stopRun and out through send, and
 * change nothing on the card themselves. Unit and panel are held weakly, so methods look them up
 * again on use.
 */
#include "app/uitab/uiBattle/UIBHHeadView.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/effects/MyShaderM.h"
#include "app/guide/GuideM.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBArmM.h"
#include "app/uitab/uiBattle/UIBCardStars.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHView.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBNetHandler.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "app/uitab/uiBattle/skill/BSkillView.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

namespace orv::app {

using engine::ui::TouchEventType;

namespace {
constexpr const char* kCardBui8 = "bui_8";    // energy became full
constexpr const char* kCardBui9 = "bui_9";    // energy full
constexpr const char* kCardBui44 = "bui_44";  // energy lost
constexpr const char* kCardBui10 = "bui_10";  // energy released
constexpr const char* kCardBui11 = "bui_11";  // low HP
constexpr const char* kCardBui51 = "bui_51";  // holding position
// Negative, so that arms added to the panel with it are ordered below the panel's children at 0
// and above.
constexpr int kCardBehind = -1;

// Takes a null arm, since the head arms are not made when the layout has no Image_Head.
void cardSetVisible(const UIBSingleArmPtr& arm, bool on) {
  if (arm) arm->setVisible(on);
}
// A missing arm counts as not showing.
bool cardShows(const UIBSingleArmPtr& arm) { return arm && arm->isVisible(); }
}  // namespace

UIBHHeadView::~UIBHHeadView() = default;

// The pointer belongs to the panel's tree and is null once the panel is gone, so callers look it
// up again on each use and check it.
engine::ui::ImageView* UIBHHeadView::image(const char* name) const {
  auto panel = panel_.lock();
  return panel ? panel->seekByNameAs<engine::ui::ImageView>(name) : nullptr;
}

// Takes the arm manager of the unit's side, or makes one when there is none. The arm starts hidden
// because mpEffect reads visibility as the state: an arm left visible here would report an effect
// that never played.
UIBSingleArmPtr UIBHHeadView::makeArm(const char* name, engine::Node& parent, engine::Vec2 at, int z) {
  auto unit = unit_.lock();
  auto player = unit ? unit->player() : nullptr;
  std::shared_ptr<UIBArmM> armM = player ? player->armM() : nullptr;
  if (!armM) armM = UIBArmM::create();
  auto arm = armM->createArm(bdef::kBuiFolder, name, unit && unit->heroV() ? unit->heroV()->heroLayer() : nullptr);
  arm->setPosition(at);
  arm->setVisible(false);
  parent.addChild(arm, z);
  return arm;
}

// The card must already be owned by a shared_ptr, or weak_from_this is empty and the touch
// callbacks do nothing. The steps depend on each other: the background's place is read before the
// arms that use it, and bars and arms exist before the closing hpChangeBar and mpChangeBar calls.
void UIBHHeadView::init(const std::shared_ptr<UIBHero>& unit, const std::shared_ptr<engine::ui::Widget>& panel,
                        int place) {
  unit_ = unit;
  panel_ = panel;
  if (!unit || !panel) return;
  std::weak_ptr<UIBHHeadView> self = weak_from_this();

  // 1. Background, head and the touch.
  engine::ui::ImageView* bg = image("Image_BG");
  if (bg) {
    bg->setTouchEnabled(false);
    // Place and scale from the layout are kept: the arms behind the card are put there, and
    // selection scales from there.
    bgX_ = bg->getPositionX();
    bgY_ = bg->getPositionY();
    bgScale_ = bg->getScaleX();
    bg->loadTexture(kUnselectedBG);
  }
  loadHead(unit->getHID());
  panel->setTouchEnabled(true);
  panel->setSwallowTouches(true);
  // The listener holds the card weakly, so the panel does not keep it alive; once the card is
  // gone, touches are refused.
  panel->addTouchEventListener(
      [self](engine::ui::Widget& w, TouchEventType type, std::optional<int> gesture) {
        auto card = self.lock();
        if (!card) return false;
        const engine::Vec2 at = type == TouchEventType::Began   ? w.getTouchBeganPosition()
                                : type == TouchEventType::Moved ? w.getTouchMovePosition()
                                                                : w.getTouchEndPosition();
        return card->onTouch(type, at, gesture);
      });
  // The unit at place 2 registers as "BattleHeroHead_2". These calls carry a gesture code in every
  // phase, so onTouch tracks no swipe for them.
  if (BattleM && BattleM->BattleGuide_HaveGuide && GuideM)
    GuideM->regGuidNodeClickEvent(panel, kGuideNamePrefix + std::to_string(place),
                                  [self](engine::Node& n, TouchEventType type, int gesture) {
                                    auto card = self.lock();
                                    auto* w = dynamic_cast<engine::ui::Widget*>(&n);
                                    if (!card || !w) return false;
                                    return card->onTouch(type, w->getTouchEndPosition(), gesture);
                                  });

  // 2. Where only the special formation's unit may be steered, the others
  // carry the lock mark and ignore touches.
  engine::ui::ImageView* head = image("Image_Head");
  // Comes after the touch was enabled above, so for a locked unit the last word is off.
  if (!unit->touchable()) {
    locked_ = true;
    panel->setTouchEnabled(false);
    if (head) {
      auto lock = engine::Sprite::create(kLockPic);
      lock->setName(kLockName);
      const engine::Size s = head->getContentSize();
      lock->setPosition(s.width / 2, s.height / 2);
      head->addChild(lock, 2);
    }
  }

  // 3. and 4. Stars, the quality frame, the holding mark hidden.
  bcard::showCardStars(*panel, unit->getStar());
  // The unit's colour number names the picture: colour 3 loads "3.png" from kColorDir.
  if (engine::ui::ImageView* frame = image("Image_Color")) {
    frame->loadTexture(kColorDir + std::to_string(unit->getColor()) + ".png");
    frame->setOpacity(255);
  }
  if (engine::ui::ImageView* mark = image("Image_StopRun")) mark->setVisible(false);

  // 5. The bars.
  if (engine::ui::ImageView* hpBG = image("Image_HPBG")) {
    hpBar_ = UIBFunc::initBar(kHpBarPic, "");
    hpBar_->setPosition(2, 2);
    hpBG->addChild(hpBar_, 1);
    hpBar_->setPercentage(UIBFunc::getPerc(unit->hp(), unit->maxHp()));
  }
  if (engine::ui::ImageView* mpBG = image("Image_MPBG")) {
    mpBar_ = UIBFunc::initBar(kMpBarPic, "");
    mpBar_->setPosition(2, 2);
    mpBG->addChild(mpBar_, 1);
    // Energy is measured against the common battle::MaxMP, not against a maximum of the unit.
    mpBar_->setPercentage(UIBFunc::getPerc(unit->mp(), battle::MaxMP));
  }

  // 6. The effects, then both bars drawn from the unit's values.
  if (head) {
    const engine::Size hs = head->getContentSize();
    // Size times anchor is the head's anchor point in its own coordinates: a head of 100 by 80
    // with anchor 0.5, 0.5 gives 50, 40.
    const engine::Vec2 centre{hs.width * head->getAnchorPoint().x, hs.height * head->getAnchorPoint().y};
    getMpFullArm1_ = makeArm(kCardBui8, *head, centre, 0);
    loseMpFullArm1_ = makeArm(kCardBui44, *head, centre, 0);
    freeMpFullArm1_ = makeArm(kCardBui10, *head, centre, 0);
    // One step above the other head arms, so the alarm is not covered by an energy burst.
    hpAlarmArm_ = makeArm(kCardBui11, *head, centre, 1);
    stopRunArm_ = makeArm(kCardBui51, *head, centre, 0);
  }
  getMpFullArm2_ = makeArm(kCardBui8, *panel, {bgX_, bgY_}, kCardBehind);
  keepOnFullArm_ = makeArm(kCardBui9, *panel, {bgX_, bgY_ + kKeepFullLift}, kCardBehind);
  loseMpFullArm2_ = makeArm(kCardBui44, *panel, {bgX_, bgY_}, kCardBehind);
  freeMpFullArm2_ = makeArm(kCardBui10, *panel, {bgX_, bgY_}, kCardBehind);
  // A delta of 0 crosses no limit but still sets the effects: a unit that starts under the low-HP
  // limit gets its alarm, and one that starts with full energy goes straight to the loop without
  // the became-full burst.
  hpChangeBar(unit->maxHp(), unit->hp(), 0);
  mpChangeBar(unit->mp(), 0);
}

void UIBHHeadView::loadHead(int modelId) {
  if (engine::ui::ImageView* head = image("Image_Head")) head->loadTexture(kHeadDir + std::to_string(modelId) + ".png");
}

// ---- queries ----

bool UIBHHeadView::hasManualSkill() const {
  auto unit = unit_.lock();
  return unit && unit->getOPSkillV();
}
// A unit that no longer exists counts as dead, so the effects guarded by this stay off.
bool UIBHHeadView::unitDead() const {
  auto unit = unit_.lock();
  return !unit || unit->isDead();
}
bool UIBHHeadView::sheep() const {
  auto unit = unit_.lock();
  return unit && unit->buffV().sheep();
}
bool UIBHHeadView::viewAllowsCasting() const {
  auto unit = unit_.lock();
  return unit && unit->buffV().castForbiddingCount() == 0;
}

// Asks in turn for a manual skill, for no effect that forbids casting, and for the unit's own
// ckUseAng. Energy is not compared here; onUpdate does that before it asks.
bool UIBHHeadView::canUseSkill() const {
  auto unit = unit_.lock();
  if (!unit || !unit->getOPSkillV()) return false;
  // The engine runs here: its unit's effects decide. In the duel and in
  // replays only the shown effects are known.
  const battle::BHero* engineUnit = nullptr;
  if (BattleM && !BattleM->wholePvpType() && !BattleM->replaying())
    engineUnit = BattleM->session().getHero(unit->getPID(), unit->getFIdx());
  // When the session has no such unit, the shown effects decide, as in the duel.
  if (engineUnit) {
    if (!engineUnit->buff().canSkillA()) return false;
  } else if (!viewAllowsCasting()) {
    return false;
  }
  return unit->ckUseAng();
}

// The became-full burst is asked first, through its flag as well as its arm. For the two-part
// effects one visible part is enough.
UIBHHeadView::MpEffect UIBHHeadView::mpEffect() const {
  if (playGetView_ || cardShows(getMpFullArm2_)) return MpEffect::BecameFull;
  if (cardShows(keepOnFullArm_)) return MpEffect::Full;
  if (cardShows(loseMpFullArm1_) || cardShows(loseMpFullArm2_)) return MpEffect::Lost;
  if (cardShows(freeMpFullArm1_) || cardShows(freeMpFullArm2_)) return MpEffect::Released;
  return MpEffect::None;
}

bool UIBHHeadView::stopRunShown() const {
  engine::ui::ImageView* mark = image("Image_StopRun");
  return mark && mark->isVisible();
}

// ---- bars ----

void UIBHHeadView::hpChangeBar(double max, double cur, double delta) {
  // cur is the value before the change. With a max of 1000, a cur of 200 and a delta of -100 the
  // bar slides from 20 to 10 percent, which is under kLowHpPercent and starts the alarm.
  const float from = UIBFunc::getPerc(cur, max), to = UIBFunc::getPerc(cur + delta, max);
  if (hpBar_) {
    // The running slide is stopped first; otherwise it would go on moving the bar towards its
    // older goal beside the new one.
    hpBar_->stopAllActions();
    hpBar_->setPercentage(from);
    hpBar_->runAction(engine::ProgressTo::create(kHpBarMove, to));
  }
  // The end value decides, not the bar's momentary place. hpAlarmOn_ keeps further hits from
  // restarting the loop, and a heal to exactly the limit ends it.
  if (to < kLowHpPercent) {
    if (!unitDead() && hpAlarmArm_ && !hpAlarmOn_) {
      hpAlarmArm_->setVisible(true);
      hpAlarmArm_->play(kCardBui11, UIBSingleArm::kMaxLoopNum);
      hpAlarmOn_ = true;
    }
  } else if (hpAlarmOn_) {
    hpAlarmOn_ = false;
    if (hpAlarmArm_) {
      hpAlarmArm_->stop();
      hpAlarmArm_->setVisible(false);
    }
  }
}

void UIBHHeadView::mpChangeBar(double cur, double delta) {
  // Without a manual skill energy means nothing to the player, so even the bar stays as it is.
  if (!hasManualSkill()) return;
  const float full = UIBFunc::kFullPercent;
  const float from = UIBFunc::getPerc(cur, battle::MaxMP), to = UIBFunc::getPerc(cur + delta, battle::MaxMP);
  if (mpBar_) {
    mpBar_->stopAllActions();
    mpBar_->setPercentage(from);
    mpBar_->runAction(engine::ProgressTo::create(kMpBarMove, to));
  }
  // From 100 to 60 percent plays the lost burst, from 80 to 100 the became-full burst, and from
  // 100 to 100 the loop.
  if (from >= full && to < full) playLoseMpFull();
  // Hidden before the choice below, so playKeepMpFull does not take the loop for running and
  // return early.
  cardSetVisible(keepOnFullArm_, false);
  if (from < full && to >= full) {
    // While casting is forbidden the burst is left out; onUpdate brings the loop once the unit may
    // cast.
    if (viewAllowsCasting()) playGetMpFull();
  } else if (to >= full && viewAllowsCasting()) {
    playKeepMpFull();
  }
}

// ---- the energy effects ----

void UIBHHeadView::hideEnergy(MpEffect keep) {
  // The flag goes off with the arms. The burst's end callback checks it, so a burst cut short here
  // cannot start the loop later.
  if (keep != MpEffect::BecameFull) {
    cardSetVisible(getMpFullArm1_, false);
    cardSetVisible(getMpFullArm2_, false);
    playGetView_ = false;
  }
  if (keep != MpEffect::Full) cardSetVisible(keepOnFullArm_, false);
  if (keep != MpEffect::Lost) {
    cardSetVisible(loseMpFullArm1_, false);
    cardSetVisible(loseMpFullArm2_, false);
  }
  if (keep != MpEffect::Released) {
    cardSetVisible(freeMpFullArm1_, false);
    cardSetVisible(freeMpFullArm2_, false);
  }
}

void UIBHHeadView::hideAllFullArm() { hideEnergy(MpEffect::None); }

// Head and back parts are separate movements of one effect: "bui_44" plays "bui_44_1" on the head
// and "bui_44_2" behind the card. A missing part is skipped.
void UIBHHeadView::playPair(const UIBSingleArmPtr& head, const UIBSingleArmPtr& back, const std::string& name) {
  for (const auto& [arm, movement] : {std::pair{head, name + "_1"}, std::pair{back, name + "_2"}}) {
    if (!arm) continue;
    arm->setVisible(true);
    arm->play(movement, 0, false, true);
  }
}

void UIBHHeadView::playGetMpFull() {
  if (!hasManualSkill() || unitDead()) return;
  hideEnergy(MpEffect::BecameFull);
  // While this is set, onUpdate leaves the burst alone instead of covering it with the loop.
  playGetView_ = true;
  if (getMpFullArm1_) {
    getMpFullArm1_->setVisible(true);
    getMpFullArm1_->play(std::string(kCardBui8) + "_1", 0, false, true);
  }
  // The end callback below hangs on the back arm. Without that arm nothing would clear the flag,
  // so the loop takes over at once.
  if (!getMpFullArm2_) {
    playGetView_ = false;
    playKeepMpFull();
    return;
  }
  std::weak_ptr<UIBHHeadView> self = weak_from_this();
  getMpFullArm2_->setVisible(true);
  getMpFullArm2_->play(std::string(kCardBui8) + "_2", 0, false, true, [self](UIBSingleArm&, const std::string&) {
    auto card = self.lock();
    // A cleared flag means another effect replaced the burst meanwhile, and that effect must not
    // be overwritten by the loop.
    if (!card || !card->playGetView_) return;
    card->playGetView_ = false;
    cardSetVisible(card->getMpFullArm1_, false);
    cardSetVisible(card->getMpFullArm2_, false);
    card->playKeepMpFull();
  });
}

void UIBHHeadView::playKeepMpFull() {
  if (!hasManualSkill() || unitDead() || !keepOnFullArm_) return;
  // onUpdate asks for the loop again and again while the energy is full; without this return it
  // would restart each time and stay on its first frame.
  if (keepOnFullArm_->isVisible() && keepOnFullArm_->getCurrentMovementID() == kCardBui9) return;
  hideEnergy(MpEffect::Full);
  keepOnFullArm_->setVisible(true);
  keepOnFullArm_->play(kCardBui9, UIBSingleArm::kMaxLoopNum);
}

void UIBHHeadView::playLoseMpFull() {
  if (!hasManualSkill() || unitDead()) return;
  hideEnergy(MpEffect::Lost);
  playPair(loseMpFullArm1_, loseMpFullArm2_, kCardBui44);
}

void UIBHHeadView::playFreeMpFull() {
  if (!hasManualSkill() || unitDead()) return;
  hideEnergy(MpEffect::Released);
  playPair(freeMpFullArm1_, freeMpFullArm2_, kCardBui10);
}

// Keeps the loop in step with things that change without an energy change, such as a
// cast-forbidding effect ending or a target coming into reach of ckUseAng.
void UIBHHeadView::onUpdate(double) {
  auto unit = unit_.lock();
  if (!unit || unit->isDead() || !hasManualSkill()) return;
  if (unit->mp() >= battle::MaxMP) {
    if (playGetView_) return;
    if (canUseSkill()) playKeepMpFull();
    else cardSetVisible(keepOnFullArm_, false);
  } else {
    // Below full nothing says "full"; a lost or released burst plays out.
    cardSetVisible(keepOnFullArm_, false);
    // Energy dropped during the became-full burst. A lost or released burst cleared the flag when
    // it began, so it is not cut here.
    if (playGetView_) hideEnergy(MpEffect::None);
  }
}

// ---- holding mark, selection, death ----

void UIBHHeadView::playStopRunView() {
  if (unitDead()) return;
  if (engine::ui::ImageView* mark = image("Image_StopRun")) mark->setVisible(true);
  if (stopRunArm_) {
    stopRunArm_->setVisible(true);
    stopRunArm_->play(kCardBui51, UIBSingleArm::kMaxLoopNum);
  }
}

void UIBHHeadView::hideStopRunView() {
  if (engine::ui::ImageView* mark = image("Image_StopRun")) mark->setVisible(false);
  // An arm that is not showing has no loop to stop.
  if (stopRunArm_ && stopRunArm_->isVisible()) {
    stopRunArm_->stop();
    stopRunArm_->setVisible(false);
  }
}

// The background is scaled from its layout scale, the arms by the plain factor: with a layout
// scale of 0.8 selection takes the background to 1.04 and the arms to 1.3.
void UIBHHeadView::scaleWithSelection(float scale) {
  engine::ui::ImageView* bg = image("Image_BG");
  if (bg) {
    // A quick select and unselect would otherwise leave two scalings running on the background.
    // The goal is an absolute scale, so repeated selections do not add up.
    if (selectAction_) bg->stopAction(selectAction_);
    selectAction_ = bg->runAction(engine::ScaleTo::create(kSelectTime, scale * bgScale_));
  }
  // The became-full burst keeps its size.
  for (const auto& arm : {keepOnFullArm_, loseMpFullArm1_, loseMpFullArm2_, freeMpFullArm1_, freeMpFullArm2_}) {
    if (!arm) continue;
    arm->stopAllActions();
    arm->runAction(engine::ScaleTo::create(kSelectTime, scale));
  }
}

void UIBHHeadView::selectHeroEffect() {
  if (engine::ui::ImageView* bg = image("Image_BG")) bg->loadTexture(kSelectedBG);
  scaleWithSelection(kSelectScale);
}

void UIBHHeadView::unSelectHeroEffect() {
  if (engine::ui::ImageView* bg = image("Image_BG")) bg->loadTexture(kUnselectedBG);
  // A factor of 1 leads the background back to its layout scale.
  scaleWithSelection(1);
}

std::vector<engine::Node*> UIBHHeadView::shownStars() const {
  std::vector<engine::Node*> out;
  auto panel = panel_.lock();
  if (!panel) return out;
  for (int i = 1; i <= bcard::kShownStarsMax; ++i)
    if (engine::Node* star = panel->seekByName(std::string(bcard::kStarPrefix) + std::to_string(i));
        star && star->isVisible())
      out.push_back(star);
  return out;
}

// A null effect puts the default look back. Hidden stars are left out, and images missing from the
// layout enter the list as null and are skipped.
void UIBHHeadView::shade(const char* effect) {
  if (!MyShaderM) return;
  std::vector<engine::Node*> nodes = shownStars();
  nodes.push_back(image("Image_Head"));
  nodes.push_back(image("Image_Color"));
  for (engine::Node* n : nodes) {
    if (!n) continue;
    if (effect) MyShaderM->setEffect(n, effect);
    else MyShaderM->resetDefault(n);
  }
}

void UIBHHeadView::dead() {
  for (const auto& bar : {hpBar_, mpBar_}) {
    if (!bar) continue;
    // A slide still running would lift the bar off 0 again.
    bar->stopAllActions();
    bar->setPercentage(0);
    bar->setVisible(false);
  }
  shade(SHADERE_GRAY);
  hideAllFullArm();
  if (hpAlarmArm_) {
    hpAlarmArm_->stop();
    hpAlarmArm_->setVisible(false);
  }
  // Cleared with the arm, so that after a revival hpChangeBar can start the alarm anew.
  hpAlarmOn_ = false;
  hideStopRunView();
}

// The bars come back empty, as dead() left them, and fill with the next HP and energy change. The
// unit's own head is loaded again in case it died transformed.
void UIBHHeadView::alive() {
  for (const auto& bar : {hpBar_, mpBar_})
    if (bar) bar->setVisible(true);
  if (auto unit = unit_.lock()) loadHead(unit->getHID());
  shade(nullptr);
}

void UIBHHeadView::transb(int modelId) { loadHead(modelId); }

// ---- commands ----

void UIBHHeadView::prompt(std::string_view text) const {
  // With the side or its screen gone, the text is dropped.
  auto unit = unit_.lock();
  auto player = unit ? unit->player() : nullptr;
  if (auto screen = player ? player->screen() : nullptr) screen->errPrompt(text);
}

// The pair of PID and ID names the unit to the receiver. Nothing is sent once the unit or the net
// handler is gone.
void UIBHHeadView::send(int msgId, bool manual) const {
  auto unit = unit_.lock();
  auto net = uibGlobals().UIBNET.lock();
  if (!unit || !net) return;
  nlohmann::json body = {{"PID", unit->getPID()}, {"ID", unit->getFIdx()}};
  // The flag belongs to the cast request; for other messages the argument is ignored.
  if (msgId == battle::MSGID_use_skill_REQ) body["ManualFlag"] = manual;
  net->sendBattleDataMsg(msgId, std::move(body));
}

// The checks run in a fixed order, and the first that fails gives its message and ends the call.
// Cast-forbidding effects other than the sheep are not refused here, so such a request still goes
// out.
void UIBHHeadView::onUseSkill(bool manual) {
  auto unit = unit_.lock();
  if (!unit) return;
  // The card checks only what it shows; the engine decides the rest.
  if (!unit->getOPSkillV()) {
    logInfo("UIBHHeadView: opSkillV is nil");
    prompt(bdef::kNoActiveSkillMsg);
    return;
  }
  if (unit->isDead()) {
    logInfo("UIBHHeadView: onUseSkill hero is dead");
    prompt(bdef::kHeroDeadMsg);
    return;
  }
  if (unit->mp() < battle::MaxMP) {
    logInfo("UIBHHeadView: mp not enough");
    prompt(bdef::kNoEnergyMsg);
    return;
  }
  if (sheep()) {
    logInfo("UIBHHeadView: the unit is a sheep");
    // Prompts only when the error code has a text.
    if (auto text = bdef::EBEE_MSG_LST(battle::BERR_sheep)) prompt(*text);
    return;
  }
  send(battle::MSGID_use_skill_REQ, manual);
}

void UIBHHeadView::stopRun() { send(battle::MSGID_stoprun_REQ, true); }

// Screen touches and tutorial gestures share this path. A touch goes from its start through its
// moves to one decision at the release: swipe up, swipe down or tap. During the touch the answer
// is false, and only an action returns true.
bool UIBHHeadView::onTouch(TouchEventType type, engine::Vec2 at, std::optional<int> gesture) {
  auto unit = unit_.lock();
  auto panel = panel_.lock();
  if (!unit || !panel) return false;
  panel->setSwallowTouches(true);
  const bool release = type == TouchEventType::Ended || type == TouchEventType::Canceled;
  // A sheep refuses once per touch and does nothing else for the whole touch.
  if (type == TouchEventType::Began) refusedTouch_ = false;
  // Once refused, the touch stays refused until its release, even if the sheep effect ends under
  // the finger; otherwise the rest of it could still count as a tap.
  if (refusedTouch_ || sheep()) {
    if (!refusedTouch_) {
      refusedTouch_ = true;
      if (auto text = bdef::EBEE_MSG_LST(battle::BERR_sheep)) prompt(*text);
    }
    if (release) refusedTouch_ = false;
    startMove_ = false;
    return false;
  }
  const bool ordinary = !gesture.has_value();
  // The tutorial's swipes act once, at the release.
  if (gesture && (*gesture == 1 || *gesture == 2)) {
    // Both release phases count, so a cancelled tutorial swipe acts too.
    if (!release) return false;
    if (*gesture == 1) onUseSkill();
    else stopRun();
    return true;
  }
  switch (type) {
    case TouchEventType::Began:
      start_ = at;
      startMove_ = ordinary;
      return false;
    case TouchEventType::Moved:
      // A touch whose start was not tracked takes its first move as the start.
      if (!startMove_) {
        start_ = at;
        startMove_ = ordinary;
      }
      return false;
    case TouchEventType::Ended:
    case TouchEventType::Canceled:
      break;
  }
  // Copied and cleared before any command runs, so the next touch starts untracked whichever way
  // this one ends.
  const bool swipe = startMove_;
  startMove_ = false;
  // Only the height counts: from y 100 a release at 145 casts, one at exactly 140 does not. The
  // result is true even when onUseSkill merely prompts.
  if (swipe && at.y - start_.y > kSwipeMin) {
    onUseSkill();
    return true;
  }
  if (swipe && start_.y - at.y > kSwipeMin) {
    stopRun();
    return true;
  }
  // A cancelled touch without a swipe is no tap and leaves the selection as it is.
  if (type != TouchEventType::Ended) return false;
  // A tap on the selected unit's card unselects it; on another card it selects that unit.
  if (uibGlobals().SelectMyUIBHero.lock().get() == unit.get()) unit->unSelectHero();
  else unit->onSelectHero();
  return true;
}

}  // namespace orv::app
