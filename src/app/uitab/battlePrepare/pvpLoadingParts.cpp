/*
 * Turns line-up and player data into plain records and draws them as the name plates, card rows
 * and bars of the versus layer. Each widget builds its children in its constructor, and one
 * mirrored flag picks its side, which decides colour, flipping and order. A card row makes one
 * card per hero record and sizes itself to fit them. A bar accepts only rising values: the number
 * changes at once, while a timer on the global scheduler moves the fill after it and a second,
 * delayed call reports that it is full. Both callbacks are guarded by the bar's life token.
 */
#include "app/uitab/battlePrepare/pvpLoadingParts.h"

#include <algorithm>

#include "app/common/GlobalHelpers.h"
#include "app/config/BuildConfig.h"
#include "app/models/FmtM.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/props/heroprop.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"
#include "engine/core/Scheduler.h"

namespace orv::app {

using namespace engine;

namespace {

std::shared_ptr<ui::ImageView> pvpPicture(const std::string& file, bool mirrored) {
  auto img = ui::ImageView::create(file);
  img->setAnchorPoint({0.5f, 0.5f});
  img->setFlippedX(mirrored);
  return img;
}

std::shared_ptr<ui::Text> pvpLabel(const std::string& text, float size) {
  LabelParams lp;
  lp.text = text;
  lp.size = size;
  auto label = MyLabel::create(lp);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

}  // namespace

std::vector<PvpLoadingHero> lineUpLoadingHeroes(const LineUp& lineUp, const char* who) {
  std::vector<PvpLoadingHero> heroes;
  for (int k = 1; k <= kLineUpSlots; ++k) {
    const FmtSlot& slot = lineUp.slot(k);
    // A slot holds either a full record or only a hero id; the record wins. A slot with neither is
    // empty and is passed over silently, unlike a hero missing from the roster, which is logged.
    std::optional<int> heroId;
    if (const SlotRecord* r = slot.record()) heroId = r->HeroID;
    else heroId = slot.bareId();
    if (!heroId) continue;
    const Hero* hero = HeroM ? HeroM->getHeroById(*heroId) : nullptr;
    if (!hero) {
      logError("%s: hero %d of slot %d is not in the roster; the versus layer leaves it out", who, *heroId, k);
      continue;
    }
    const HeroData& d = hero->getData();
    heroes.push_back({d.id, d.lvl, d.color, d.star});
  }
  return heroes;
}

PvpLoadingPlayer ownLoadingPlayer() {
  const PlayerData* me = Player ? Player->getData() : nullptr;
  if (!me) return {std::string(), 0, getPlayerMID(1), ""};
  // The portrait is optional even after login, so both paths fall back to number 1 and the plate
  // always has a mid.
  return {me->nickname, me->id, me->mid ? getPlayerMID(*me->mid) : getPlayerMID(1), ""};
}

// ---- name plate ---------------------------------------------------------------------

playerLayout::playerLayout(const PvpLoadingPlayer& data, bool mirrored) : nickname_(data.nickname), mirrored_(mirrored) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  // The order matters: initFont places the text at the position of the name strip, which initName
  // creates. Drawing order comes from the child levels instead: wing 0, strip 1, front 2, text 3.
  initWing();
  initName();
  initFont();
}

std::shared_ptr<playerLayout> playerLayout::create(const PvpLoadingPlayer& data, bool mirrored) {
  return make<playerLayout>(data, mirrored);
}

void playerLayout::initWing() {
  const std::string dir = std::string(kPvpLoadingDir) + "player/";
  auto wing = pvpPicture(dir + colour() + "_wing.png", mirrored_);
  wing->setContentSize({kWidth, kHeight});
  wing->setPosition(kWidth / 2, kHeight / 2);
  addChild(wing, 0);
  auto front = pvpPicture(dir + colour() + "_front.png", mirrored_);
  front->setContentSize({kHeight, kHeight});
  // The front is a 90 by 90 square at the outer end of the plate: its centre is at x 45 on the
  // plain side and at 300 - 45 = 255 on the mirrored one.
  front->setPosition(mirrored_ ? kWidth - kHeight / 2 : kHeight / 2, kHeight / 2);
  addChild(front, 2);
}

void playerLayout::initName() {
  nameBg_ = pvpPicture(std::string(kPvpLoadingDir) + "player/" + colour() + "_name_bg.png", mirrored_);
  nameBg_->setContentSize({kWidth - kHeight, kHeight / 2});
  // The strip fills the 210 the square leaves free, so its centre is at 90 + 105 = 195, or at 105
  // when mirrored.
  nameBg_->setPosition(mirrored_ ? (kWidth - kHeight) / 2 : kHeight + (kWidth - kHeight) / 2, kHeight / 2);
  addChild(nameBg_, 1);
}

void playerLayout::initFont() {
  // Another player's name is shown as plain text, never as markup.
  auto name = pvpLabel(nickname_, static_cast<float>(config().FONT_SIZE_1));
  name->setPosition(nameBg_->getPositionX(), nameBg_->getPositionY());
  addChild(name, 3);
}

// ---- card -----------------------------------------------------------------------------

heroCard::heroCard(const PvpLoadingHero& hero, bool mirrored) : id_(hero.id), mirrored_(mirrored) {
  setAnchorPoint({0.5f, 0.5f});
  initCard();
  initBg();
  initName();
}

std::shared_ptr<heroCard> heroCard::create(const PvpLoadingHero& hero, bool mirrored) {
  return make<heroCard>(hero, mirrored);
}

void heroCard::initCard() {
  loadTexture(std::string(kPvpLoadingDir) + "card/" + std::to_string(id_) + ".png");
  setMissingSkin(SkinKind::Portrait);
  setFlippedX(mirrored_);
  setContentSize({kWidth, kHeight});
}

void heroCard::initBg() {
  // The frame reads the same way on both sides: it is not mirrored.
  auto frame = pvpPicture(std::string(kPvpLoadingDir) + "card/" + (mirrored_ ? "blue" : "yellow") + ".png", false);
  frame->setMissingSkin(SkinKind::IconFrame);
  frame->setContentSize({kWidth, kHeight});
  frame->setPosition(kWidth / 2, kHeight / 2);
  addChild(frame, 1);
}

void heroCard::initName() {
  // On this return, and when the hero has no row, name_ stays null, so callers of nameLabel() must
  // check it.
  if (config().isEnglish()) return;
  const props::HeroRow* row = props::heroprop().getProp(id_);
  if (!row) return;
  name_ = pvpLabel(row->Name.cn, static_cast<float>(config().FONT_SIZE_1) - 4);
  name_->setPosition(kWidth / 2, 14);
  addChild(name_, 2);
}

// ---- card row --------------------------------------------------------------------------

heroIconLayout::heroIconLayout(std::vector<PvpLoadingHero> heroes, bool mirrored)
    : heroes_(std::move(heroes)), mirrored_(mirrored) {
  setAnchorPoint({0.5f, 0.5f});
  initCard();
}

std::shared_ptr<heroIconLayout> heroIconLayout::create(std::vector<PvpLoadingHero> heroes, bool mirrored) {
  return make<heroIconLayout>(std::move(heroes), mirrored);
}

void heroIconLayout::initCard() {
  const size_t n = heroes_.size();
  // Gaps lie only between cards: five cards take 5 * 84 + 4 * 6 = 444. The empty row is handled
  // apart because n - 1 on an unsigned zero would wrap to a huge number.
  const float w = n == 0 ? 0 : static_cast<float>(n) * heroCard::kWidth + static_cast<float>(n - 1) * kGap;
  setContentSize({w, heroCard::kHeight});
  std::vector<PvpLoadingHero> order = heroes_;
  // Reversing puts the first hero at the right end, so the two rows are mirror images. heroes_
  // keeps the given order; cards_ follows the screen from left to right.
  if (mirrored_) std::reverse(order.begin(), order.end());
  for (size_t i = 0; i < order.size(); ++i) {
    auto card = heroCard::create(order[i], mirrored_);
    // The cards are anchored at their centres, so these lie at 42, 132, 222 and so on, one card
    // and one gap apart.
    card->setPosition(heroCard::kWidth / 2 + static_cast<float>(i) * (heroCard::kWidth + kGap), heroCard::kHeight / 2);
    addChild(card);
    cards_.push_back(card);
  }
}

// ---- bars ------------------------------------------------------------------------------

myLoadingBar::myLoadingBar(bool mirrored) : mirrored_(mirrored) {
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  initBarBg();
  initBar();
}

std::shared_ptr<myLoadingBar> myLoadingBar::create(bool mirrored) { return make<myLoadingBar>(mirrored); }

void myLoadingBar::initBarBg() {
  auto bg = ui::ImageView::create(std::string(kPvpLoadingDir) + "loading/" + colour() + "_bg.png");
  bg->setMissingSkin(SkinKind::Track);
  bg->setAnchorPoint({0.5f, 0.5f});
  bg->setContentSize({kWidth, kHeight});
  bg->setPosition(kWidth / 2, kHeight / 2);
  addChild(bg, 0);
}

void myLoadingBar::initBar() {
  bar_ = ui::LoadingBar::create(std::string(kPvpLoadingDir) + "loading/" + colour() + ".png", 0);
  bar_->setAnchorPoint({0.5f, 0.5f});
  bar_->setContentSize({kWidth - 4, kHeight - 4});
  bar_->setPosition(kWidth / 2, kHeight / 2);
  // The target's bar grows from the centre of the screen outwards.
  bar_->setDirection(mirrored_ ? ui::LoadingBar::Direction::Right : ui::LoadingBar::Direction::Left);
  addChild(bar_, 1);
}

float myLoadingBar::shownPercent() const { return bar_ ? bar_->getPercent() : 0; }

// The value never falls: a late or repeated report is ignored, and so is 0 on a fresh bar, which
// already stands at 0.
bool myLoadingBar::setPercent(int p) {
  p = std::min(p, 100);
  if (p <= percent_) return false;
  percent_ = p;
  // Starts from what is on screen, not from the old target, so a new value in mid-move causes no
  // jump. With 20 shown and 60 asked for, the fill passes 40 after 0.1 s and arrives after 0.2 s.
  tweenFrom_ = shownPercent();
  tweenTo_ = static_cast<float>(p);
  tweenAt_ = 0;
  // On the global scheduler: the layer under the battle's loading overlay
  // is paused, and its bars must still move.
  auto* sched = Scheduler::current();
  // A running timer is kept and simply follows the new end points; a second one would advance
  // tweenAt_ twice per frame.
  if (sched && !(tweenTimer_ && sched->isScheduled(tweenTimer_))) {
    tweenTimer_ = sched->schedule(guarded(token_, [this](float dt) { stepTween(dt); }), 0);
    tweenGeneration_ = sched->generation();
  }
  // The notice waits 0.3 s, longer than the 0.2 s move, so the fill has time to arrive first.
  // onFull_ is read when the call fires, so a callback set during the wait still runs.
  if (percent_ == 100 && !fullNoticed_) {
    fullNoticed_ = true;
    auto done = guarded(token_, [this](float) {
      if (onFull_) onFull_();
    });
    if (auto* s = Scheduler::current()) s->scheduleOnce(std::move(done), kFullNoticeSecs);
  }
  return true;
}

void myLoadingBar::stepTween(float dt) {
  tweenAt_ += dt;
  // Capped at 1 so that a long frame cannot push the fill past its target.
  const double t = std::min(1.0, tweenAt_ / kTweenSecs);
  if (bar_) bar_->setPercent(tweenFrom_ + static_cast<float>(t) * (tweenTo_ - tweenFrom_));
  if (t >= 1.0) stopTween();
}

void myLoadingBar::stopTween() {
  if (!tweenTimer_) return;
  // A timer id means something only in the scheduler generation that issued it; after a change of
  // generation the same number could belong to another timer, so it is just forgotten.
  if (auto* s = Scheduler::current(); s && s->generation() == tweenGeneration_) s->unschedule(tweenTimer_);
  tweenTimer_ = 0;
}

// The timer sits in the global scheduler and not on this node, so removing the bar does not end it
// by itself.
myLoadingBar::~myLoadingBar() { stopTween(); }

myNumLodingBar::myNumLodingBar(bool mirrored) : myLoadingBar(mirrored) { initNumLab(); }

std::shared_ptr<myNumLodingBar> myNumLodingBar::create(bool mirrored) { return make<myNumLodingBar>(mirrored); }

void myNumLodingBar::initNumLab() {
  num_ = pvpLabel("0%", static_cast<float>(config().FONT_SIZE_1));
  // At y -17 the label hangs below the bar, outside its content size; a parent must leave room for
  // it.
  num_->setPosition(kWidth / 2, -kHeight / 2 - 6);
  addChild(num_, 2);
}

bool myNumLodingBar::setPercent(int p) {
  // The base decides whether the value counts. The label then jumps straight to the new number,
  // capped at 100, while the fill is still moving.
  if (!myLoadingBar::setPercent(p)) return false;
  num_->setString(std::to_string(getPercent()) + "%");
  return true;
}

const std::string& myNumLodingBar::label() const { return num_->getString(); }

}  // namespace orv::app
