/*
 * Runs the arena win pop-up as a chain of steps driven by action and animation callbacks. Two
 * cards fly to the centre, the second arrival starts the clash, the end of its first phase parts
 * the cards, and the second card to settle unlocks closing. stage_, the two counters and parted_
 * keep late or repeated callbacks from running a step twice. Callbacks hold weak pointers, so a
 * pop-up that has been removed is not kept alive by its own pending work.
 */
#include "app/uitab/arena/winWithRankUp.h"

#include "app/Audio.h"
#include "app/common/MyArm.h"
#include "app/models/arena/ArenaM.h"
#include "app/uitab/common/KitScene.h"
#include "app/uitab/ladder/PvpPanelOwner.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using engine::CallFunc;
using engine::DelayTime;
using engine::MoveTo;
using engine::Sequence;
using engine::Vec2;
namespace ui = engine::ui;

winWithRankUp::winWithRankUp() {
  setAnchorPoint({0, 0});
  setContentSize(screenSize());
}

// build uses shared_from_this through onEffectStar, which works only once a shared_ptr owns the
// object, so it cannot move into the constructor.
std::shared_ptr<winWithRankUp> winWithRankUp::create() {
  auto p = engine::make<winWithRankUp>();
  p->build();
  return p;
}

void winWithRankUp::build() {
  if (Audio) Audio->playSound(kOpenSound, this);
  const engine::Size size = getContentSize();

  // The dimmed backdrop takes every touch; once the cards have settled a
  // tap on it closes the pop-up.
  setBackGroundColor(engine::Color3B::black());
  setBackGroundColorOpacity(kBgOpacity);
  setTouchEnabled(true);
  setSwallowTouches(true);
  // Only a completed tap counts, and only in the Settled stage; earlier taps are swallowed without
  // effect.
  addTouchEventListener([this](ui::Widget&, ui::TouchEventType type) {
    if (type != ui::TouchEventType::Ended || stage_ != Stage::Settled) return;
    removeFromParent();
  });

  auto card = [this](int camp, const ArenaSnapshot& s) {
    auto c = playerWin::create(camp);
    c->setAnchorPoint({0.5f, 0.5f});
    c->setRankData(s);
    addChild(c, 1);
    return c;
  };
  // Stands in when there is no arenaM, so both cards are still built and the sequence can run with
  // default values.
  const ArenaSnapshot none;
  // These are the snapshots as they stand before setAfterChlg, so the cards fly in with the ranks
  // from before the fight.
  atk_ = card(playerWin::kCampSelf, arenaM ? arenaM->getCurSelf() : none);
  def_ = card(playerWin::kCampEnemy, arenaM ? arenaM->getCurChlg() : none);
  addGlow(*atk_, false);
  addGlow(*def_, true);

  onEffectStar();

  // The cover sits at z 10, above the cards (1) and the clash (5), and takes the touches until
  // getRightPos switches it off.
  touchLayout_ = ui::Layout::create();
  touchLayout_->setAnchorPoint({0, 0});
  touchLayout_->setContentSize(size);
  touchLayout_->setTouchEnabled(true);
  touchLayout_->setSwallowTouches(true);
  addChild(touchLayout_, 10);
}

// Puts a glow just outside one side of the card. With a card 600 wide the plain glow stands at x =
// -20 and the mirrored one at x = 620, flipped by the negative x scale.
void winWithRankUp::addGlow(playerWin& card, bool mirrored) {
  auto glow = MyArm::newArm();
  const engine::Size cs = card.getContentSize();
  glow->setPosition(mirrored ? cs.width + kGlowOffset : -kGlowOffset, cs.height / 2);
  if (mirrored) glow->setScaleX(-1);
  card.addChild(glow, 5);
  glow->playAndHide(kGlowArm, 1);
  // Loaded a moment later, when the card stands in the pop-up; the action
  // is the glow's own and goes with it.
  std::weak_ptr<MyArm> weak = glow;
  glow->runAction(Sequence::create(DelayTime::create(kArmDelay), CallFunc::create([weak] {
                                     if (auto g = weak.lock()) g->create(kGlowArm, kGlowDir);
                                   })));
}

// The cards are anchored at their middle, so half a width beyond the edge hides them completely.
// On a screen 640 wide with cards 600 wide they start at x = -300 and x = 940, and both travel 620
// to the centre at 320, so they meet.
void winWithRankUp::onEffectStar() {
  const engine::Size size = getContentSize();
  const Vec2 centre{size.width / 2, size.height / 2};
  const float halfW = atk_->getContentSize().width / 2;
  std::weak_ptr<winWithRankUp> weak = std::static_pointer_cast<winWithRankUp>(shared_from_this());
  auto arrived = [weak] {
    if (auto me = weak.lock()) me->onItemGetCenter();
  };
  atk_->setPosition(-halfW, centre.y);
  def_->setPosition(size.width + halfW, centre.y);
  for (auto* c : {atk_.get(), def_.get()})
    c->runAction(Sequence::create(MoveTo::create(kFlyInSeconds, centre), CallFunc::create(arrived)));
}

void winWithRankUp::onItemGetCenter() {
  // Once startClash has moved the stage on, any further call ends here, so setAfterChlg is applied
  // a single time per pop-up.
  if (stage_ != Stage::FlyIn) return;
  if (++centerNum_ < 2) return;
  // The snapshots take the after-fight state once, where the cards meet.
  if (arenaM) {
    arenaM->setAfterChlg();
    atk_->setRankData(arenaM->getCurSelf());
    def_->setRankData(arenaM->getCurChlg());
  }
  startClash();
}

// Shows the first clash phase and loads its art after kArmDelay. From there either the missing art
// or the first movement event other than START leads on to moveToSide, so the sequence does not
// stall without pictures.
void winWithRankUp::startClash() {
  stage_ = Stage::Clash;
  const engine::Size size = getContentSize();
  clash_ = MyArm::newArm();
  clash_->setPosition(size.width / 2, size.height / 2);
  addChild(clash_, 5);
  clash_->playAndHide(kClashIn, 1);
  std::weak_ptr<winWithRankUp> weak = std::static_pointer_cast<winWithRankUp>(shared_from_this());
  clash_->runAction(Sequence::create(DelayTime::create(kArmDelay), CallFunc::create([weak] {
                                       auto me = weak.lock();
                                       if (!me || !me->clash_) return;
                                       me->clash_->create(kClashArm, kClashDir);
                                       if (me->clash_->isPlaceholder()) {
                                         // Without its pictures the clash reports nothing: part at once.
                                         me->moveToSide();
                                         return;
                                       }
                                       me->clash_->setCallBack([weak](engine::Armature*, engine::MovementEventType type,
                                                                      const std::string&) {
                                         if (type == engine::MovementEventType::START) return;
                                         if (auto self = weak.lock()) self->onClashEvent();
                                       });
                                     })));
}

void winWithRankUp::onClashEvent() {
  if (!clash_) return;
  // The callback is dropped before the second phase starts, otherwise that phase's own events
  // would come back into this method.
  clash_->setCallBack(nullptr);
  // The second phase runs once and stays on its last frame.
  clash_->play(kClashOut, 0);
  moveToSide();
}

void winWithRankUp::moveToSide() {
  // The clash event and the placeholder branch both lead here, and the method is public; the flag
  // makes the cards part only once.
  if (parted_) return;
  parted_ = true;
  stage_ = Stage::Parting;
  const engine::Size size = getContentSize();
  const Vec2 centre{size.width / 2, size.height / 2};
  std::weak_ptr<winWithRankUp> weak = std::static_pointer_cast<winWithRankUp>(shared_from_this());
  auto settled = [weak] {
    if (auto me = weak.lock()) me->getRightPos();
  };
  // Captures by reference because it is used only within this call; the weak callback is copied
  // into each action. Each card overshoots and falls back: from a centre at y = 480 the player's
  // card goes to 680, then 650, and the opponent's to 280, then 310.
  auto part = [&](playerWin& c, float dir) {
    // Any move still running is ended and the card put at the centre, so both start from the same
    // point even if this step comes early.
    c.stopAllActions();
    c.setPosition(centre);
    c.runAction(Sequence::create(MoveTo::create(kPartSeconds, Vec2{centre.x, centre.y + dir * kPartFar}),
                                 MoveTo::create(kSettleSeconds, Vec2{centre.x, centre.y + dir * kPartNear}),
                                 CallFunc::create(settled)));
  };
  part(*atk_, 1);
  part(*def_, -1);
}

void winWithRankUp::getRightPos() {
  if (stage_ != Stage::Parting) return;
  // The first card to settle only raises the count; the second one unlocks the pop-up.
  if (++posNum_ < 2) return;
  stage_ = Stage::Settled;
  // With the cover hidden and untouchable, taps reach the backdrop, whose listener now finds the
  // Settled stage and closes the pop-up.
  touchLayout_->setVisible(false);
  touchLayout_->setTouchEnabled(false);
}

std::shared_ptr<winWithRankUp> showArenaWinPopup(engine::Node& layer) {
  auto p = winWithRankUp::create();
  layer.addChild(p, winWithRankUp::kZ);
  return p;
}

// Callers must be ready for a null result, which means that no pop-up was built and no sound
// played.
std::shared_ptr<winWithRankUp> showArenaWinPopup(PvpPanelOwner& owner) {
  auto layer = owner.panelLayer();
  if (!layer) {
    logInfo("winWithRankUp: the screen has gone; no pop-up");
    return nullptr;
  }
  return showArenaWinPopup(*layer);
}

}  // namespace orv::app
