/*
 * Builds and moves the battlefield sprite of one unit: a layer that carries the body, halos, bars,
 * glow and floating numbers. init must come first, since the other methods use the layer and body
 * it makes. Movements run in a circle: play2 starts one and notes its follow-up, and the body's
 * end-of-cycle event returns through onBodyCycle, which starts the follow-up or, during a
 * transformation, hands over to transbStep. canPlayNum_ is the gate of that circle, shut by dead()
 * and opened by alive(). Scale is the product of three rates, with the facing in the sign of the X
 * scale.
 */
#include "app/uitab/uiBattle/UIBHView.h"

#include <algorithm>
#include <cmath>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/common/GameplayConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/common/LangM.h"
#include "app/common/LuaDefine.h"
#include "app/props/skillheroprop.h"
#include "app/uitab/uiBattle/BattleDefines.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "app/uitab/uiBattle/UIBattleController.h"
#include "base/Log.h"
#include "base/Runtime.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Bone.h"
#include "engine/core/Director.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

using namespace battle;
namespace {

constexpr const char* kBodyStand = "stand";
constexpr float kBounceScale = 1.5f;
// The x a walking-off unit heads for, chosen by the way its body faces.
constexpr int kWalkOffLeft = -100, kWalkOffRight = 1060;

}  // namespace

// One offset for all units, so numbers that rise close together are staggered: successive HP tips
// start 10, 20, 30 and again 10 above the bar.
int& UIBHView::hpTipOffset() {
  static int offset = 0;
  return offset;
}

// Starts at 40, so energy tips run through 50, 60 and 70 and stay above the range of the HP tips.
int& UIBHView::mpTipOffset() {
  static int offset = 40;
  return offset;
}

// Sprites shrink with height on the field: y 150 gives 1, y 50 gives 1.1 and y 650 gives 0.5. From
// y 1150 on the formula would reach 0 or turn negative and mirror the body, so 1 is used.
float UIBHView::ratePosOf(double y) {
  const double r = 1 + (150 - y) / 1000;
  return r <= 0 ? 1.0f : static_cast<float>(r);
}

bool UIBHView::isMine() const {
  auto hero = hero_.lock();
  return hero && hero->myFlag();
}

// Makes the unit's own body and also the one it transforms into; both report to the same
// onBodyCycle. The caller adds the body to the layer.
UIBSingleArmPtr UIBHView::makeBody(int unitId) {
  auto body = armM_->createArm(kHeroFolder, "act_" + std::to_string(unitId), heroLayer_);
  body->setSpeed(1.0f);
  std::weak_ptr<UIBHView> self = weak_from_this();
  body->setMovementEventCallFunc([self](engine::Armature*, engine::MovementEventType type, const std::string& m) {
    // Only ends of cycles may count: a start passed on would use up loopNum_ too early.
    if (type == engine::MovementEventType::START) return;
    if (auto v = self.lock()) v->onBodyCycle(m);
  });
  // Our own placeholder body is one grey figure: the side tints it.
  if (body->getArmatureName() == UIBArmM::kPlaceholderName) {
    body->setColor(isMine() ? engine::Color3B{120, 170, 255} : engine::Color3B{255, 120, 110});
  }
  return body;
}

UIBSingleArmPtr UIBHView::makeBui(const char* name, engine::Vec2 at, int z) {
  auto arm = armM_->createArm(bdef::kBuiFolder, name, heroLayer_);
  arm->setPosition(at);
  heroLayer_->addChild(arm, z);
  return arm;
}

// The view must already be owned by a shared_ptr, because the body and touch callbacks keep weak
// references to it. The body is made before the size is measured, and halos, bars and touch box
// are placed from that size.
void UIBHView::init(const std::shared_ptr<UIBHero>& hero, const std::shared_ptr<engine::Node>& moveLayer) {
  hero_ = hero;
  auto player = hero->player();
  armM_ = player ? player->armM() : nullptr;
  func_ = player ? player->func() : nullptr;
  if (!armM_) armM_ = UIBArmM::create();
  if (!func_) func_ = std::make_shared<UIBFunc>();
  moveLayer_ = moveLayer;
  // play2 refuses everything at 0 or below, so this is set before the first movement.
  canPlayNum_ = MaxLoopNum;
  if (hero->bossFlag()) scaleBaseRate_ = kBossBaseRate;

  heroLayer_ = engine::Node::create();
  heroLayer_->setName("heroLayer");
  heroLayer_->setAnchorPoint({0.5f, 0});
  const BPos p = hero->getPos();
  heroLayer_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  // A lower unit is drawn in front: one at y 100 gets an order 50 above one at y 150.
  if (moveLayer) moveLayer->addChild(heroLayer_, bdef::kUnitLayerBase - static_cast<int>(p.y));

  heroArm_ = makeBody(hero->getHID());
  heroLayer_->addChild(heroArm_, bdef::ZORDER_hero);
  // Passing the position also sets the scale for that height, which the body has not had yet.
  setDir(hero->challFlag() ? 1 : -1, p);
  const engine::Rect box = heroArm_->getBonesBoundingBox();
  bodyHeight_ = box.size.height;
  // Measured from the body and limited, so that wide weapons or tiny figures still give a usable
  // touch box. The width has only an upper limit.
  size_ = engine::Size(std::min(box.size.width, kMaxWidth) * scaleBaseRate_,
                       std::clamp(box.size.height, kMinHeight, kMaxHeight) * scaleBaseRate_);
  heroLayer_->setContentSize(size_);
  heroArm_->setPosition(size_.width / 2, 0);
  // The configured size is kept beside the measured one: it sets the height of the HP bar and the
  // place of hit effects.
  const auto [w, h] = props::skillheroprop().getSize(hero->getHID());
  cfgWidth_ = static_cast<float>(w);
  cfgHeight_ = static_cast<float>(h);

  // Halo: hidden under the player's own units until selected.
  const engine::Vec2 foot(size_.width / 2, 0);
  const char* halo = nullptr;
  // On the other side a halo marks bosses, heroes and every unit of a player-against-player
  // battle; the rest get none.
  if (hero->myFlag()) halo = bdef::Ani_bui_17;
  else if (hero->bossFlag() || (BattleM && BattleM->pvpType > 0) || hero->isHero()) halo = bdef::Ani_bui_18;
  if (halo) {
    haloArm_ = makeBui(halo, foot, bdef::ZORDER_hola);
    // The first movement runs once and the second then loops.
    haloArm_->playNext(std::string(halo) + "_1", 0, std::string(halo) + "_2", MaxLoopNum);
    if (hero->myFlag()) haloArm_->setVisible(false);
  }
  if (!hero->myFlag() && hero->bossFlag()) {
    // The ring is scaled for a unit 250 wide: a width of 500 doubles it, and a missing width
    // leaves it at 1.
    const float s = cfgWidth_ > 0 ? cfgWidth_ / 250 : 1;
    const std::string ring = bdef::Ani_bui_50;
    // Two halves of one ring, one in front of the body and one at halo depth, so the unit stands
    // inside it.
    bossRingFront_ = makeBui(bdef::Ani_bui_50, foot, bdef::ZORDER_hero + 1);
    bossRingFront_->setScale(s);
    bossRingFront_->playNext(ring + "_1_1", 0, ring + "_1_2", MaxLoopNum);
    haloArm2_ = makeBui(bdef::Ani_bui_50, foot, bdef::ZORDER_hola);
    haloArm2_->setScale(s);
    haloArm2_->playNext(ring + "_2_1", 0, ring + "_2_2", MaxLoopNum);
  }

  // After the size: the light is no part of the body's box.
  awaken_.attach(*heroArm_, hero->getStar(), kAwakenSpeed);

  hpBar_ = func_->initHPBar(hero->maxHp(), hero->myFlag(), UIBFunc::getPerc(hero->hp(), hero->maxHp()));
  if (hpBar_.background) heroLayer_->addChild(hpBar_.background, bdef::ZORDER_hpbar);
  placeHPBar();
  // Units with a limited stay get a time bar; kPermanentKeep and above means no limit.
  if (hero->keepTime() > 0 && hero->keepTime() < UIBHero::kPermanentKeep) {
    auto [bg, bar] = makeTimeBar();
    callerTimeBG_ = bg;
    callerTimeProBlue_ = bar;
  }

  // Touch: the layer takes touches without swallowing them.
  auto listener = std::make_shared<engine::TouchListener>();
  listener->swallowTouches = false;
  std::weak_ptr<UIBHView> self = weak_from_this();
  // The box runs from the layer's lower left corner to size_. A hidden layer takes no touch, so a
  // dead unit's place cannot be tapped.
  auto inside = [self](const engine::Touch& t) {
    auto v = self.lock();
    if (!v || !v->heroLayer_->isVisible()) return false;
    const engine::Vec2 local = v->heroLayer_->convertToNodeSpace(t.location);
    return local.x >= 0 && local.y >= 0 && local.x <= v->size_.width && local.y <= v->size_.height;
  };
  // Only the start is tested against the box; later phases are passed on even when the finger has
  // slid off the unit.
  listener->onBegan = [self, inside](const engine::Touch& t) {
    auto v = self.lock();
    auto h = v ? v->hero_.lock() : nullptr;
    if (!h || !inside(t)) return false;
    return h->onLayerTouch(engine::ui::TouchEventType::Began);
  };
  listener->onMoved = [self](const engine::Touch&) {
    auto v = self.lock();
    if (auto h = v ? v->hero_.lock() : nullptr) h->onLayerTouch(engine::ui::TouchEventType::Moved);
  };
  listener->onEnded = [self](const engine::Touch&) {
    auto v = self.lock();
    if (auto h = v ? v->hero_.lock() : nullptr) h->onLayerTouch(engine::ui::TouchEventType::Ended);
  };
  listener->onCancelled = [self](const engine::Touch&) {
    auto v = self.lock();
    if (auto h = v ? v->hero_.lock() : nullptr) h->onLayerTouch(engine::ui::TouchEventType::Canceled);
  };
  heroLayer_->setTouchListener(listener);
  // A unit that may not be steered keeps its listener, merely disabled.
  heroLayer_->getTouchListener()->enabled = hero->touchable();

  play(kBodyStand);
}

// ---- animations ----

bool UIBHView::play2(const std::optional<std::string>& name, int cycles, std::optional<std::string> next,
                     int nextCycles, bool glow, int skillIdx, bool force) {
  // Returns true only when the body really started the movement. The gates come first: a body that
  // may play nothing more, "run" for a unit without it, an entrance under way, and a movement that
  // must not restart itself.
  auto hero = hero_.lock();
  if (!hero || !heroArm_ || canPlayNum_ <= 0) return false;
  // Comes before the gates below, so the depth is right even when the movement is refused.
  orderAt(hero->getPos().y);
  if (!name) {
    logError("play aniName nil");
    return false;
  }
  if (*name == "run" && hero->noRunArm()) return false;
  const std::string current = getCurrentMovementID();
  const bool playing = !heroArm_->getAnimation().isComplete();
  // The entrance plays to its end; only death breaks it off.
  if (current == "into" && playing && *name != "die") return false;
  if (current == *name && playing && bdef::isCurAniNotReP(*name)) return false;
  std::optional<std::string> follow;
  // A follow-up given by the caller wins. Otherwise "run" and "win_2" repeat, "win_1" leads to
  // "win_2", and the rest fall back to standing. "die" gets none, even when the caller names one.
  if (*name != "die") {
    if (next) follow = next;
    else if (*name == "run" || *name == "win_2") follow = *name;
    else if (*name == "win_1") follow = "win_2";
    else follow = kBodyStand;
  }
  // Without a glow request the old glow is hidden, so a new movement ends the glow of the skill it
  // replaces.
  if (glow) addPreSkillHola(skillIdx);
  else hidePreSkillHola();
  // Noted before the check for a holding effect, so the count and follow-up are replaced even when
  // the movement itself is held back.
  loopNum_ = cycles;
  nextLoopNum_ = next ? nextCycles : 0;
  nextAniName_ = follow;
  // A body held by a status effect takes nothing but "die" or a forced movement.
  if (!force && *name != "die" && hero->buffV().ckNeedPauseResume()) return false;
  if (!heroArm_->play(*name, cycles)) return false;
  // The sheep takes the body's movements once its own "into" is over.
  if (const auto& sheep = hero->buffV().sheepArm(); sheep && sheep->getAnimation().hasMovement(*name) &&
                                                   !(sheep->getCurrentMovementID() == "into" &&
                                                     !sheep->getAnimation().isComplete()))
    sheep->play(*name, cycles);
  hero->setAtkMovSpeed();
  return true;
}

void UIBHView::onBodyCycle(const std::string& movement) {
  // During a transformation the end of a movement is a step of that sequence and uses up no loops.
  if (transbPhase_ != 0) {
    transbStep(movement);
    return;
  }
  // A count of 0 falls to -1 and moves on after one cycle; a count of 3 moves on after the third.
  --loopNum_;
  --canPlayNum_;
  if (movement == "die" || canPlayNum_ <= 0) {
    if (!aliving_) {
      heroArm_->stop();
      heroArm_->setVisible(false);
      heroLayer_->setVisible(false);
    }
    aliving_ = false;
    return;
  }
  if (loopNum_ > 0) return;
  if (nextAniName_) {
    // Taken out before the call, because play2 writes the next follow-up into the same field.
    std::string next = *nextAniName_;
    nextAniName_.reset();
    play2(next, nextLoopNum_);
  }
  // While a skill has the others paused, a follow-up started just now would run on. It is paused
  // again and marked as paused by the skill, unless this unit is one of those raised to the top.
  if (armM_->pauseRef() > 0 && !topFlag_) {
    heroArm_->pause();
    heroArm_->skillPause = true;
  }
}

void UIBHView::setSpeed(float factor) {
  if (heroArm_) heroArm_->setSpeed(factor);
}

std::string UIBHView::getCurrentMovementID() const {
  return heroArm_ ? heroArm_->getCurrentMovementID() : std::string();
}

// ---- place and facing ----

void UIBHView::orderAt(double y) {
  // A raised unit keeps its raised order however it moves.
  if (!topFlag_ && heroLayer_) heroLayer_->setLocalZOrder(bdef::kUnitLayerBase - static_cast<int>(std::lround(y)));
}

// Height decides place, depth and size together, so all three are renewed here.
void UIBHView::setPos(BPos p) {
  heroLayer_->setPosition(static_cast<float>(p.x), static_cast<float>(p.y));
  orderAt(p.y);
  ratePos_ = ratePosOf(p.y);
  applyScale();
}

void UIBHView::applyScale() {
  if (!heroArm_) return;
  // The facing exists only as this sign, so it is read before the scale is written over it.
  const float dir = heroArm_->getScaleX() < 0 ? -1.0f : 1.0f;
  // Base 1, height rate 1.1 and change rate 1.5 give 1.65.
  const float s = scaleBaseRate_ * ratePos_ * scaleChangeRate_;
  heroArm_->setScaleX(s * dir);
  heroArm_->setScaleY(s);
  mirrorSheep();
}

void UIBHView::setDir(int dir, std::optional<BPos> p) {
  // A dir of 0 keeps the facing. During the selection bounce the running action sets the scale,
  // and a value written here would be overwritten by it.
  if (dir == 0 || selectActionFlag_ || !heroArm_) return;
  if (p) ratePos_ = ratePosOf(p->y);
  const float s = scaleBaseRate_ * ratePos_ * scaleChangeRate_;
  heroArm_->setScaleX(s * (dir > 0 ? 1.0f : -1.0f));
  heroArm_->setScaleY(s);
  mirrorSheep();
}

// The sheep model stands in for the body: it faces and scales as the body.
void UIBHView::mirrorSheep() {
  auto hero = hero_.lock();
  if (!hero || !heroArm_) return;
  if (const auto& sheep = hero->buffV().sheepArm()) {
    sheep->setScaleX(heroArm_->getScaleX());
    sheep->setScaleY(heroArm_->getScaleY());
  }
}

void UIBHView::scaleArm(float factor) {
  // Replaces the last factor instead of multiplying it, so 1 restores the size.
  scaleChangeRate_ = factor;
  applyScale();
}

// A skillMove of 0 is an ordinary move with "run" and facing, 2 puts the unit at the end at once,
// and other values glide there without a running movement.
void UIBHView::moveTo(BPos start, BPos end, double time, int dir, int skillMove) {
  auto hero = hero_.lock();
  if (!hero) return;
  // The earlier glide must end first, or two would pull the layer to different places.
  if (moveAction_) heroLayer_->stopAction(moveAction_);
  moveAction_ = {};
  const engine::Vec2 cur = heroLayer_->getPosition();
  if (BattleM && BattleM->wholePvpType()) {
    // The duel's positions arrive late: a sprite behind its notified start
    // speeds up, one ahead slows down, a little more with each move.
    time = std::max(time - 0.005, SesPerFrame / 2);
    const double dist = std::hypot(end.x - start.x, end.y - start.y);
    // Notified speed first, then corrected. Sprite at 0, start 20, end 120 and 0.5 seconds after
    // the trim: speed 200, raised by 2 percent to 204 on the first late move, so the 120 left take
    // about 0.59 seconds.
    double speed = dist / time;
    const double gap = std::hypot(start.x - cur.x, start.y - cur.y);
    // A gap of 10 or less is ignored: the notified time stands and the count of corrections starts
    // over.
    if (gap > 10) {
      const int toStart = start.x > cur.x ? 1 : (start.x < cur.x ? -1 : 0);
      // If the way to the start is also the way of travel, the sprite is behind and must hurry;
      // otherwise it is ahead and slows down.
      const int sign = toStart == dir ? 1 : -1;
      if (toStart != lastMoveCurDir_) changeSpeedNum_ = 0;
      lastMoveCurDir_ = toStart;
      ++changeSpeedNum_;
      // The lower limit keeps a long run of slowing moves from bringing the speed to 0 or below.
      speed *= std::max(0.05, 1 + 0.02 * changeSpeedNum_ * sign);
      const double rest = std::hypot(end.x - cur.x, end.y - cur.y);
      // A speed of 0 (start equal to end) keeps one frame.
      time = speed > 0 ? rest / speed : SesPerFrame / 2;
    } else {
      changeSpeedNum_ = 0;
    }
    if (!std::isfinite(time) || time < SesPerFrame / 2) time = SesPerFrame / 2;
  }
  const engine::Vec2 to(static_cast<float>(end.x), static_cast<float>(end.y));
  if (skillMove == 2) heroLayer_->setPosition(to);
  else moveAction_ = heroLayer_->runAction(engine::MoveTo::create(std::max(0.0, time), to));
  // Depth and scale take the values of the end point as the glide begins.
  orderAt(end.y);
  setDir(dir, end);
  if (skillMove == 0) {
    if (!hero->isMidACanMove()) play("run");
    // An attacking unit looks at its target even when it steps the other way, so this comes after
    // the facing of the move. A sheep or a threatened unit keeps the direction of travel.
    auto target = hero->target();
    if (hero->state() == STATE_attack && target && !target->isDead() && !hero->buffV().sheep() &&
        !hero->buffV().threaten()) {
      setDir(hero->getPos().x < target->getPos().x ? 1 : -1);
    }
  }
}

void UIBHView::moveNtf() {
  auto hero = hero_.lock();
  if (hero && !hero->isMidACanMove()) play("run");
}

// ---- numbers, bars, effects ----

engine::Vec2 UIBHView::getHPBGPos() const {
  // Tips need a place even without a bar, so the configured height stands in.
  return hpBar_.background ? hpBar_.background->getPosition() : engine::Vec2(size_.width / 2, cfgHeight_);
}

void UIBHView::placeHPBar() {
  auto hero = hero_.lock();
  if (!hpBar_.background || !hero) return;
  float h = cfgHeight_;
  // A transformed unit uses the height of its new model.
  if (hero->transbHeroID()) h = static_cast<float>(props::skillheroprop().getSize(hero->transbHeroID()).second);
  hpBar_.background->setPosition(size_.width / 2, h);
  // Visibility is set from hideFlag, so placing the bar again does not bring back one that
  // setBossB hid.
  hpBar_.background->setVisible(!hpBar_.hideFlag);
  if (timeBG_) {
    const engine::Vec2 p = hpBar_.background->getPosition();
    // The time bar hangs below the HP bar: with the HP bar at 200 and a time bar 10 high it sits
    // at 190.
    timeBG_->setPosition(p.x, p.y - timeBG_->getContentSize().height / 2 - 5);
  }
}

void UIBHView::floatText(const std::string& text, const std::string& font, int offset, bool crit, double wait,
                         float rise, double riseTime) {
  // The label is a child of the unit's layer, so it travels with the unit and removes itself at
  // the end.
  auto label = engine::ui::TextBMFont::create(getLangTxt(text), std::string(kFontDir) + font + ".fnt");
  const engine::Vec2 at = getHPBGPos();
  label->setPosition(at.x, at.y + static_cast<float>(offset));
  heroLayer_->addChild(label, bdef::ZORDER_tips);
  if (crit) label->runAction(engine::ScaleTo::create(0.05, 1.5f));
  // The fade fills the last 0.4 seconds of the rise: a rise of 0.5 waits 0.1 and then fades, and
  // one of 0.1 fades all the way.
  label->runAction(engine::Sequence::create(
      engine::DelayTime::create(wait),
      engine::Spawn::create(engine::MoveBy::create(riseTime, {0, rise}),
                            engine::Sequence::create(engine::DelayTime::create(std::max(0.0, riseTime - 0.4)),
                                                     engine::FadeOut::create(std::min(0.4, riseTime)))),
      engine::RemoveSelf::create()));
}

void UIBHView::hpChangeTip(double value, bool crit, bool effect) {
  auto hero = hero_.lock();
  if (!hero || !std::isfinite(value)) return;
  // Limited before the cast, since a double outside the range of long long has no defined result.
  // Rounding goes down, so -12.5 shows as -13 and 12.5 as +12.
  const long long v = static_cast<long long>(std::floor(std::clamp(value, -9.0e15, 9.0e15)));
  std::string text, font;
  if (v <= 0) {
    text = "-" + std::to_string(-v);
    font = effect ? "PurpleNum" : (hero->myFlag() ? "OrangeNum" : "RedNum");
  } else {
    text = "+" + std::to_string(v);
    font = "GreenNum";
  }
  int& off = hpTipOffset();
  off += 10;
  if (off > 30) off = 10;
  floatText(text, font, off, crit, 0, 60, 0.5);
}

void UIBHView::mpChangeTip(double value, std::optional<int> cause) {
  auto hero = hero_.lock();
  if (!hero || !std::isfinite(value)) return;
  // Energy from attacking, being hit or casting shows no number; the bar alone tells it.
  if (cause == MP_CType_Attack || cause == MP_CType_BeAttack || cause == MP_CType_UseSkill) return;
  const long long v = static_cast<long long>(std::floor(std::clamp(value, -9.0e15, 9.0e15)));
  std::string text, font;
  if (cause == MP_CType_Kill) {
    text = getLangTxt(bdef::kKillMPMsg) + "+" + std::to_string(v);
    font = hero->myFlag() ? "BattleMyChar" : "BattleEnemyChar";
  } else {
    text = v > 0 ? "+" + std::to_string(v) : std::to_string(v);
    font = "YellowNum";
  }
  int& off = mpTipOffset();
  off += 10;
  if (off > 70) off = 50;
  floatText(text, font, off, false, 0, 60, 0.5);
}

void UIBHView::showMsg(std::string_view text) {
  auto hero = hero_.lock();
  if (!hero || text.empty()) return;
  // The interruption text has a font of its own; the others go by side.
  const std::string font = text == bdef::kIntMsg ? "break" : (hero->myFlag() ? "BattleMyChar" : "BattleEnemyChar");
  floatText(std::string(text), font, 0, false, 0.1, 10, 0.1);
}

void UIBHView::hpChangeBar(double max, double cur, double change) {
  auto hero = hero_.lock();
  if (!hero) return;
  if (bossBFlag_) {  // the world boss's HP goes to the boss bars of the top bar
    if (auto mine = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock()))
      mine->onBosshpChangeBar(max, cur, change);
    return;
  }
  func_->hpChangeBar(hero, hpBar_, max, cur, change, BattleM ? BattleM->pvpType : 0);
}

void UIBHView::changeHPLimit(double max, double cur, double change) {
  auto hero = hero_.lock();
  if (!hero) return;
  // The grid is drawn for the new maximum before the bar moves against it.
  if (hpBar_.background && hpBar_.main) func_->initHPGrid(*hpBar_.background, *hpBar_.main, max);
  func_->hpChangeBar(hero, hpBar_, max, cur, change, BattleM ? BattleM->pvpType : 0);
}

void UIBHView::hitEffect(int kind) {
  if (kind <= 0) return;
  const std::string name = "hit_" + std::to_string(kind);
  auto arm = armM_->createArm("res/uitab/uiBattle/animations/hit/", name, heroLayer_);
  arm->setPosition(size_.width / 2, cfgHeight_ / 2);
  heroLayer_->addChild(arm, bdef::ZORDER_hitEffect);
  // An arm without the wanted movement is the placeholder, whose movement has its own name.
  const std::string movement = arm->getAnimation().hasMovement(name) ? name : UIBArmM::kPlaceholderName;
  // Without a started movement there is no end that would remove the arm, so it is removed here.
  if (!arm->play(movement, 0, true)) arm->removeSelfArm();
}

void UIBHView::beKillEffect(int effect, UIBHero* attacker, int reviveCount) {
  auto hero = hero_.lock();
  if (!hero) return;
  // A unit that still has revivals left is not thrown about; only the slow motion plays.
  if (reviveCount > 0 && effect != BESKILLE_Slow) return;
  const double ax = attacker ? attacker->getPos().x : hero->getPos().x;
  const double x = hero->getPos().x;
  // Away from the attacker: with the attacker at 200 and the unit at 400, a push back ends at 700.
  // Without an attacker the direction is 0 and the unit stays in place.
  const int dir = x > ax ? 1 : (x < ax ? -1 : 0);
  switch (effect) {
    case BESKILLE_Slow:
      if (auto my = std::dynamic_pointer_cast<UIBPlayer>(uibGlobals().MyBPlayer.lock())) my->doBulletTime();
      break;
    case BESKILLE_Back:
    case BESKILLE_Back_HP:
    case BESKILLE_Back_MP: {
      const engine::Vec2 p = heroLayer_->getPosition();
      // skillMove 1 glides without starting "run" over the death movement.
      moveTo({p.x, p.y}, {p.x + 300.0 * dir, p.y}, 0.15, dir, 1);
      break;
    }
    case BESKILLE_Fly: {
      const engine::Vec2 p = heroLayer_->getPosition();
      if (moveAction_) heroLayer_->stopAction(moveAction_);
      moveAction_ = heroLayer_->runAction(engine::JumpTo::create(0.35, {p.x + 600.0f * dir, p.y}, 200, 1));
      break;
    }
    default:
      break;
  }
}

// ---- death and revival ----

void UIBHView::dead() {
  auto hero = hero_.lock();
  if (!hero) return;
  hpChangeBar(1, 0, -1);
  // The body not in play now: the original while transformed, otherwise the transformed one if it
  // was ever made.
  UIBSingleArmPtr other = heroArm_ == transbArm_ ? heroArmBeforeTransb_ : transbArm_;
  if (other && other != heroArm_) {
    other->manualStop(false);
    other->stop();
    other->stopAllActions();
    other->setVisible(false);
  }
  // Ends a transformation under way, so the end of the death movement reaches the ordinary branch
  // of onBodyCycle instead of transbStep.
  transbPhase_ = 0;
  // A transformation locks the body against other movements; without the release "die" would not
  // start.
  heroArm_->manualStop(false);
  if (hero->getHID() == kWalkOffUnit) {
    canPlayNum_ = 1;
    play2("die", 0, "die_2", MaxLoopNum, false, 0, true);
    canPlayNum_ = MaxLoopNum;
    const engine::Vec2 p = heroLayer_->getPosition();
    const float toX = heroArm_->getScaleX() < 0 ? kWalkOffLeft : kWalkOffRight;
    // Time follows from the distance, so the unit walks at the same speed from any place.
    const double t = std::abs(toX - p.x) / kWalkOffSpeed;
    std::weak_ptr<UIBHView> self = weak_from_this();
    if (moveAction_) heroLayer_->stopAction(moveAction_);
    moveAction_ = heroLayer_->runAction(engine::Sequence::create(
        engine::MoveTo::create(t, {toX, p.y}), engine::CallFunc::create([self] {
          auto v = self.lock();
          // If the unit was revived during the walk, it must stay visible.
          if (!v || v->aliving_) return;
          v->heroArm_->stop();
          v->heroArm_->setVisible(false);
          v->heroLayer_->setVisible(false);
        })));
    canPlayNum_ = 0;
    return;
  }
  // Opened for just this movement and shut right after it. Later requests are refused until
  // alive(), and the end of the cycle finds the gate shut and hides the sprite.
  canPlayNum_ = 1;
  // Forced, because a holding effect would otherwise refuse a movement that is not "die".
  if (hero->buffV().haveDeadActionBuff()) play2("skill1_3", 0, std::nullopt, 0, false, 0, true);
  else play2("die");
  canPlayNum_ = 0;
}

void UIBHView::alive() {
  auto hero = hero_.lock();
  if (!hero) return;
  // The gate opens before the standing movement below, which play2 would refuse otherwise.
  canPlayNum_ = MaxLoopNum;
  aliving_ = true;
  heroLayer_->setVisible(true);
  // A unit that died transformed comes back in its own body. clearTransb runs before placeHPBar,
  // which takes its height from the transformation.
  if (heroArmBeforeTransb_ && heroArm_ != heroArmBeforeTransb_) {
    heroArm_->stopAllActions();
    heroArm_->manualStop(false);
    heroArm_->stop();
    heroArm_->setVisible(false);
    heroArm_ = heroArmBeforeTransb_;
    hero->clearTransb();
  }
  transbPhase_ = 0;
  heroArm_->manualStop(false);
  heroArm_->setVisible(true);
  placeHPBar();
  play2(kBodyStand, MaxLoopNum);
  playAwakenEffect();
}

void UIBHView::playAwakenEffect() { awaken_.restart(); }

// ---- selection, glow, spotlight ----

void UIBHView::selectHeroEffect() {
  const std::string ring = bdef::Ani_bui_16;
  // Made at the first selection and reused after it.
  if (!selectHaloArm_) selectHaloArm_ = makeBui(bdef::Ani_bui_16, {size_.width / 2, 0}, bdef::ZORDER_selelcthola);
  selectHaloHideAniName_ = ring + "_2_3";
  selectHaloArm_->setVisible(true);
  selectHaloArm_->playNext(ring + "_2_1", 0, ring + "_2_2", MaxLoopNum);
  if (haloArm_ && isMine()) haloArm_->play(std::string(bdef::Ani_bui_17) + "_3");
}

void UIBHView::unSelectHeroEffect() {
  if (selectHaloArm_ && selectHaloArm_->isVisible()) selectHaloArm_->play(selectHaloHideAniName_, 0, false, true);
  if (haloArm_ && isMine()) {
    haloArm_->setVisible(false);
    const std::string halo = bdef::Ani_bui_17;
    haloArm_->playNext(halo + "_1", 0, halo + "_2", MaxLoopNum);
  }
}

engine::ActionHandle UIBHView::selectHeroActionEffect() {
  if (!heroArm_) return {};
  selectActionFlag_ = true;
  // The goal scales are taken from the body as it stands, sign included: facing left at -1.1 it
  // swells to -1.65 and returns. A turn in between would be undone, so selectActionFlag_ blocks
  // setDir until the end.
  const float sx = heroArm_->getScaleX(), sy = heroArm_->getScaleY();
  std::weak_ptr<UIBHView> self = weak_from_this();
  return heroArm_->runAction(engine::Sequence::create(
      engine::ScaleTo::create(0.2, sx * kBounceScale, sy * kBounceScale), engine::ScaleTo::create(0.3, sx, sy),
      engine::CallFunc::create([self] {
        if (auto v = self.lock()) v->selectActionFlag_ = false;
      })));
}

void UIBHView::addPreSkillHola(int skillIdx) {
  auto hero = hero_.lock();
  // Index 0 stands for no skill.
  if (!hero || skillIdx == 0) return;
  const std::string glow = bdef::Ani_bui_19;
  const engine::Vec2 mid(size_.width / 2, bodyHeight_ / 3);
  const engine::Vec2 at[3] = {mid, {size_.width / 2, 0}, mid};
  const int z[3] = {bdef::ZORDER_skilleffect, bdef::ZORDER_skillhola, bdef::ZORDER_skillopeffect};
  // Three layers of one glow at different depths, made on first use; layer i plays movement i + 1.
  for (int i = 0; i < 3; ++i) {
    if (!preSkillHola_[i]) {
      preSkillHola_[i] = makeBui(bdef::Ani_bui_19, at[i], z[i]);
      if (hero->bossBFlag()) preSkillHola_[i]->setScale(2);
    }
    preSkillHola_[i]->setVisible(true);
    preSkillHola_[i]->play(glow + "_" + std::to_string(i + 1));
  }
  // The spotlight is for the manual skill, and only where the battle's rules say it stops the
  // others. Caster and target are then raised while the rest pause.
  if (skillIdx != hero->opSkillID() || !BattleM) return;
  const bool stops = BattleM->session().context().isViewSkillStopOtherLogic(hero->getPID(), hero->getFIdx(),
                                                                            hero->isCaller(), hero->transbHeroID() != 0);
  if (!stops) return;
  auto target = hero->target();
  armM_->toTopPauseOther(shared_from_this(), target && target->heroV() ? target->heroV() : nullptr);
  selectHeroActionEffect();
}

void UIBHView::hidePreSkillHola() {
  for (auto& arm : preSkillHola_) {
    if (!arm) continue;
    // Kept for the next glow instead of removed.
    arm->stop();
    arm->setVisible(false);
  }
}

std::vector<UIBSingleArmPtr> UIBHView::skillExtEffectArms() const {
  auto hero = hero_.lock();
  return hero ? hero->skillPreMidExtEffectArmLst() : std::vector<UIBSingleArmPtr>{};
}

// ---- timers ----

std::pair<engine::SpritePtr, std::shared_ptr<engine::ProgressTimer>> UIBHView::makeTimeBar() {
  auto bg = engine::Sprite::create(std::string(UIBFunc::kTextureDir) + kTimeBarBG);
  auto bar = UIBFunc::initBar(kTimeBar);
  bar->setPosition(0, 1);
  bg->addChild(bar, 1);
  bg->setVisible(true);
  heroLayer_->addChild(bg, bdef::ZORDER_hpbar);
  // Set before placeHPBar, which moves the bar noted here, the one made last.
  timeBG_ = bg;
  placeHPBar();
  return {bg, bar};
}

void UIBHView::onUpdate(double) {
  const double now = orv::clock().monotonicSeconds();
  // Works on real time at intervals rather than on every frame; the first call passes because no
  // time is noted yet.
  if (lastUpCallerTime_ && now - *lastUpCallerTime_ < kTimerInterval) return;
  lastUpCallerTime_ = now;
  updateTimers();
}

void UIBHView::updateTimers() {
  auto hero = hero_.lock();
  if (!hero) return;
  const double clock = hero->battleClock();
  if (callerTimeProBlue_) {
    // The battle clock runs down, so start minus clock is the time used: a stay of 10 begun at 80
    // has 4 left when the clock shows 74.
    const double left = hero->keepTime() - (hero->startTime() - clock);
    if (left <= 0) {
      // The check keeps later ticks from killing the unit again.
      if (!hero->isDead()) {
        callerTimeProBlue_->setPercentage(0);
        hero->killMyself();
      }
    } else {
      callerTimeProBlue_->runAction(engine::ProgressTo::create(0.11, UIBFunc::getPerc(left, hero->keepTime())));
    }
  }
  if (transbTimeProBlue_ && transbTimeBG_ && transbTimeBG_->isVisible()) {
    // Held at 0 and only shown: running out ends nothing here, the way back begins in
    // transbRestore.
    const double left = std::max(0.0, hero->transbKeepTime() - (hero->transbStartTime() - clock));
    transbTimeProBlue_->runAction(engine::ProgressTo::create(0.11, UIBFunc::getPerc(left, hero->transbKeepTime())));
  }
}

void UIBHView::playBirth() {
  auto layer = moveLayer_.lock();
  if (!layer) return;
  // Put on the move layer beside the unit, one step in front of it, so it does not take part in
  // changes to the unit's own layer.
  auto arm = armM_->createArm(bdef::kBuiFolder, bdef::Ani_bui_birth, heroLayer_);
  arm->setPosition(heroLayer_->getPosition());
  layer->addChild(arm, heroLayer_->getLocalZOrder() + 1);
  const std::string movement =
      arm->getAnimation().hasMovement(bdef::Ani_bui_birth) ? bdef::Ani_bui_birth : UIBArmM::kPlaceholderName;
  if (!arm->play(movement, 0, true)) arm->removeSelfArm();
}

void UIBHView::setBossB() {
  bossBFlag_ = true;
  // The flag matters beyond this call: placeHPBar would otherwise show the bar again.
  hpBar_.hideFlag = true;
  if (hpBar_.background) hpBar_.background->setVisible(false);
}

// ---- transformation ----

void UIBHView::transb(int sid, int thid, double keepTime) {
  auto hero = hero_.lock();
  if (!hero) return;
  if (!transbTimeProBlue_) {
    auto [bg, bar] = makeTimeBar();
    transbTimeBG_ = bg;
    transbTimeProBlue_ = bar;
  }
  transbTimeBG_->setVisible(true);
  // Comes before the first step, which builds the new body from the model id stored here.
  hero->setTransb(thid, keepTime, hero->battleClock());
  transbSid_ = sid;
  // Set before the movement starts, so its end is taken as a step. The lock is released for this
  // one movement and put back, which keeps other requests from breaking the sequence.
  transbPhase_ = 1;
  heroArm_->manualStop(false);
  heroArm_->play("skill" + std::to_string(sid) + "_5");
  heroArm_->manualStop(true);
}

void UIBHView::transbRestore(int sid) {
  if (transbTimeBG_) transbTimeBG_->setVisible(false);
  transbSid_ = sid;
  // Phase 3 plays the leaving movement on the transformed body; its end brings the original back.
  transbPhase_ = 3;
  heroArm_->manualStop(false);
  heroArm_->play("skill" + std::to_string(sid) + "_5");
  heroArm_->manualStop(true);
}

void UIBHView::transbReset(int sid, double) {
  auto hero = hero_.lock();
  if (!hero) return;
  // A renewal restarts the time and leaves body and phase as they are.
  hero->restartTransbClock(hero->battleClock());
  // A frozen body keeps its pose through the renewal.
  if (!hero->buffV().ckNeedPauseResume()) heroArm_->play("skill" + std::to_string(sid) + "_3");
}

// One step of the transformation sequence per finished movement of the
// body in play; the body takes nothing else meanwhile but "die".
void UIBHView::transbStep(const std::string&) {
  // Changing runs through phases 1 and 2, returning through 3 and 4. In 1 and 3 the old body has
  // finished its "_5" movement and is swapped; in 2 and 4 the new one has finished its "_3" and is
  // set free.
  auto hero = hero_.lock();
  if (!hero) return;
  const std::string enter = "skill" + std::to_string(transbSid_) + "_3";
  auto swapTo = [&](const UIBSingleArmPtr& next) {
    // The old body is unlocked and stopped before it is hidden, so it does not send further cycle
    // ends into the sequence. The new one takes over its place and is locked for its entry.
    heroArm_->manualStop(false);
    heroArm_->stopAllActions();
    heroArm_->stop();
    heroArm_->setVisible(false);
    next->setPosition(heroArm_->getPosition());
    heroArm_ = next;
    heroArm_->setVisible(true);
    heroArm_->manualStop(false);
    heroArm_->play(enter);
    heroArm_->manualStop(true);
  };
  switch (transbPhase_) {
    case 1: {
      heroArmBeforeTransb_ = heroArm_;
      if (!transbArm_) {
        transbArm_ = makeBody(hero->transbHeroID());
        heroLayer_->addChild(transbArm_, bdef::ZORDER_hero);
        awaken_.attach(*transbArm_, hero->getStar(), kAwakenSpeed);
      }
      transbPhase_ = 2;
      swapTo(transbArm_);
      return;
    }
    case 3: {
      transbPhase_ = 4;
      // Without a stored body there is no entry movement to wait for, so the last step follows
      // directly.
      if (heroArmBeforeTransb_) swapTo(heroArmBeforeTransb_);
      else transbStep(enter);
      return;
    }
    case 4:
      // The model id is given up only now, before placeHPBar below reads it and finds the unit's
      // own height again.
      hero->clearTransb();
      [[fallthrough]];
    case 2:
    default:
      transbPhase_ = 0;
      // The lock goes with the phase: from here on play2 reaches the body again.
      heroArm_->manualStop(false);
      loopNum_ = 0;
      nextAniName_.reset();
      // A body held by a status effect takes its pose again.
      if (hero->buffV().ckNeedPauseResume()) return;
      // Once, no follow-up: the last frame stays until the next request.
      if (!heroArm_->play(std::string(kBodyStand))) return;
      nextAniName_.reset();
      loopNum_ = MaxLoopNum;
      placeHPBar();
      playAwakenEffect();
      return;
  }
}

}  // namespace orv::app
