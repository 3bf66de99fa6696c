// The mode panels of the player's side: the demon invasion's kill stars and
// extra coins, and the damage and coin counters of the union instance and
// of the world boss.
#include <algorithm>
#include <cmath>

#include "app/BattleM.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/GlobalDefine.h"
#include "app/models/Player.h"
#include "app/props/evilbaseprop.h"
#include "app/props/monsterprop.h"
#include "app/props/unionbaseprop.h"
#include "app/props/worldbossbaseprop.h"
#include "app/uitab/common/actorIcon/ColorFrame.h"
#include "app/uitab/uiBattle/UIBCardStars.h"
#include "app/uitab/uiBattle/UIBFunc.h"
#include "app/uitab/uiBattle/UIBGlobals.h"
#include "app/uitab/uiBattle/UIBHero.h"
#include "app/uitab/uiBattle/UIBPlayer.h"
#include "base/Log.h"
#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "engine/ui/TextBMFont.h"

namespace orv::app {

using namespace battle;
namespace {

// Fills the panels that only certain battle modes show, and keeps their counters. Each init method
// shows or hides its panel and resets the labels; after that, kills arrive through
// changeUnlimitView, damage through hurt and the boss's hit points through onBosshpChangeBar. The
// node tree owns the bars and labels, while the player keeps weak references, so an update after
// the view has gone does nothing. The boss's bars run as a small state machine: a change that
// lands in another bar is parked in boss_.waiting until the trail has emptied the present one.
constexpr const char* kStarLitPic = "res/common/texture/star_ins.png";
constexpr const char* kStarBarPic = "progress_viplv.png";
constexpr const char* kStarBarDir = "res/common/texture/";

// Accepts a null parent, so nested lookups need no checks in between.
engine::Node* modeChild(engine::Node* parent, const char* name) { return parent ? parent->seekByName(name) : nullptr; }

// Only bitmap-font labels are written; a null node or another type is skipped.
void modeText(engine::Node* n, const std::string& text) {
  if (auto* l = dynamic_cast<engine::ui::TextBMFont*>(n)) l->setString(text);
}

// Scale 1 over 0.1 s, hold 0.1 s, scale 0.8 over 0.1 s.
void pulse(engine::Node* n) {
  if (!n) return;
  n->runAction(engine::Sequence::create(engine::ScaleTo::create(0.1, 1.0f), engine::DelayTime::create(0.1),
                                        engine::ScaleTo::create(0.1, 0.8f)));
}

// Cuts to a whole number and never shows a negative one: 1234.9 gives "1234" and -5 gives "0". An
// infinite value cannot be converted to an integer, so callers have to keep it out, as hurt()
// does.
std::string whole(double v) { return std::to_string(static_cast<long long>(std::floor(std::max(0.0, v)))); }

}  // namespace

// The table's value wins when there is a finite one. Without it a coin is paid for every 10 points
// of damage, rounded down: 1234 damage gives 123 coins. Negative input gives 0 on both paths.
double UIBPlayer::coinsOfHurt(const std::optional<double>& byTable, double hurt) {
  if (byTable && std::isfinite(*byTable)) return std::floor(std::max(0.0, *byTable));
  return std::floor(std::max(0.0, hurt) / 10);
}

// A missing or non-finite table entry counts as 0, a score for which changeUnlimitView lights no
// star and counts nothing.
int UIBPlayer::evilScore(int kills) {
  const auto s = props::evilbaseprop().chlgScore(kills);
  return s && std::isfinite(*s) ? static_cast<int>(*s) : 0;
}

// ---- the demon invasion ----

void UIBPlayer::initUnimitMonsterView() {
  auto root = root_.lock();
  engine::Node* panel = modeChild(root.get(), "Panel_UnlimitM");
  const bool unlimited = BattleM && BattleM->unlimitMonster();
  if (panel) panel->setVisible(unlimited);
  if (!unlimited || !panel) return;
  if (engine::Node* bg = modeChild(panel, "Image_StarBar_BG")) {
    auto bar = UIBFunc::initBar(kStarBarPic, kStarBarDir);
    if (bar) {
      const engine::Size s = bg->getContentSize();
      // The bar is placed at the background's own anchor point, given in its content size, and
      // drawn behind its other children by the order -1.
      const engine::Vec2 a = bg->getAnchorPoint();
      bar->setPosition(s.width * a.x, s.height * a.y);
      bar->setPercentage(0);
      bg->addChild(bar, -1);
      starBar_ = bar;
    }
  }
  // The coin counter stays hidden until the second kill with a score of 3 or more;
  // changeUnlimitView shows it then.
  if (engine::Node* coin = modeChild(panel, "Image_ExtCoin_BG")) coin->setVisible(false);
  // Without a player the table is asked for level 1. A missing, infinite or negative amount
  // becomes 0, so the running sum in EncExtCoin can neither fall nor turn invalid.
  const auto perKill = props::evilbaseprop().extEnemyGetCoin(Player ? static_cast<double>(Player->getLvl()) : 1);
  extCoinNumKillOneMonster_ = perKill && std::isfinite(*perKill) ? std::max(0.0, *perKill) : 0;
}

void UIBPlayer::lightStar(int n) {
  auto root = root_.lock();
  engine::Node* panel = modeChild(root.get(), "Panel_UnlimitM");
  auto* star = dynamic_cast<engine::ui::ImageView*>(modeChild(panel, ("Image_Star" + std::to_string(n)).c_str()));
  if (!star) return;
  star->loadTexture(kStarLitPic);
  if (engine::Node* num = modeChild(star, "BitmapLabel_Num")) num->setVisible(false);
  // The resting place is read before the star is moved. It starts 20 to the left, 10 higher and at
  // double size, waits 0.18 s and then flies back to this point within 0.2 s.
  const engine::Vec2 at = star->getPosition();
  star->setPosition(at.x - 20, at.y + 10);
  star->setScale(2);
  star->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.18),
      engine::Spawn::create(engine::MoveTo::create(0.2, at), engine::ScaleTo::create(0.2, 1.0f))));
}

void UIBPlayer::changeUnlimitView() {
  const int kills = std::max(0, curMonsterNum_);
  // Each call counts as one kill and is sorted by the score of curMonsterNum_. Scores of 1, 1, 2,
  // 3, 3, 3 in turn light star 1, nothing, star 2 and star 3, then show the coin counter with its
  // first payment, then pay again. A score that jumps from 1 to 3 leaves star 2 unlit.
  const int score = evilScore(kills);
  if (score == 1 || score == 2) {
    int& count = score == 1 ? unlimitScore1Num_ : unlimitScore2Num_;
    if (++count == 1) lightStar(score);
  } else if (score >= 3) {
    ++unlimitScore3Num_;
    if (unlimitScore3Num_ == 1) lightStar(3);
    if (unlimitScore3Num_ == 2) {
      auto root = root_.lock();
      if (engine::Node* coin = modeChild(modeChild(root.get(), "Panel_UnlimitM"), "Image_ExtCoin_BG")) {
        coin->setVisible(true);
        coin->setOpacity(0);
        coin->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeIn::create(0.1), engine::ScaleTo::create(0.1, 1.5f)),
            engine::DelayTime::create(0.1), engine::ScaleTo::create(0.1, 0.8f)));
      }
    }
    if (unlimitScore3Num_ >= 2) EncExtCoin();
  }
  if (auto bar = starBar_.lock()) {
    // The bar is first set to the share of the present count and then runs on to that of one more,
    // so a late call cannot leave it behind.
    bar->setPercentage(UIBFunc::getPerc(kills, kStarBarKills));
    bar->runAction(engine::ProgressTo::create(0.4, UIBFunc::getPerc(kills + 1, kStarBarKills)));
  }
}

void UIBPlayer::EncExtCoin() {
  UIBGlobals& g = uibGlobals();
  // The shared sum keeps its fractions and only the label is cut: at 2.5 coins a kill, starting
  // from 0, it reads 2, 5, 7.
  g.EncExtCoinNum += extCoinNumKillOneMonster_;
  auto root = root_.lock();
  engine::Node* label = modeChild(modeChild(root.get(), "Image_ExtCoin_BG"), "BitmapLabel_Coin");
  modeText(label, whole(g.EncExtCoinNum));
  pulse(label);
}

// ---- the union instance and the world boss: damage and coins ----

void UIBPlayer::initUnionInsView() {
  auto root = root_.lock();
  engine::Node* panel = modeChild(root.get(), "Panel_UnionIns");
  const bool show = BattleM && BattleM->pvpType == EPVP_UnionIns;
  if (panel) panel->setVisible(show);
  if (!show || !panel) return;
  // The earlier damage comes in the battle's p1 parameter. Anything but a positive finite number
  // leaves it at 0.
  unionHistoryHurt_ = 0;
  if (BattleM->params.p1.is_number()) {
    const double p1 = BattleM->params.p1.get<double>();
    if (std::isfinite(p1) && p1 > 0) unionHistoryHurt_ = p1;
  }
  modeText(modeChild(panel, "BitmapLabel_Hurt_His"), whole(unionHistoryHurt_));
  modeText(modeChild(panel, "BitmapLabel_Hurt_Cur"), "0");
  modeText(modeChild(panel, "BitmapLabel_Coin_Cur"), "0");
  // The table has to be chosen along with hurtView_: from then on hurt() writes the labels and
  // takes its coins from this table.
  coinTable_ = CoinTable::Union;
  hurtView_ = true;
}

// The world boss borrows the union instance's panel and hides its history part. Since
// initUnionInsView hides that panel in every battle that is not a union instance, this method must
// run after it.
void UIBPlayer::initWorldBossHurtView() {
  auto root = root_.lock();
  engine::Node* panel = modeChild(root.get(), "Panel_UnionIns");
  if (!panel) return;
  panel->setVisible(true);
  if (engine::Node* his = modeChild(panel, "Image_His_BG")) his->setVisible(false);
  modeText(modeChild(panel, "BitmapLabel_Hurt_Cur"), "0");
  modeText(modeChild(panel, "BitmapLabel_Coin_Cur"), "0");
  coinTable_ = CoinTable::WorldBoss;
  hurtView_ = true;
}

void UIBPlayer::initWorldBossView() {
  // Only the player's own side has this view; the other side leaves the shared nodes alone.
  if (!myFlag()) return;
  initWorldBossHurtView();
  auto root = root_.lock();
  for (const char* name : {"Image_BoxBG", "Image_MonsterBG"})
    if (engine::Node* n = modeChild(root.get(), name)) n->setVisible(false);
  if (auto speedUp = speedUpPanel()) speedUp->setVisible(false);
}

double UIBPlayer::hurtCoins() const {
  switch (coinTable_) {
    case CoinTable::Union: return coinsOfHurt(props::unionbaseprop().chlgInsEncCoin(hurt_), hurt_);
    case CoinTable::WorldBoss: return coinsOfHurt(props::worldbossbaseprop().chlgInsEncCoin(hurt_), hurt_);
    case CoinTable::None: break;
  }
  // With no table chosen, the plain rule of one coin for every 10 points of damage applies.
  return coinsOfHurt(std::nullopt, hurt_);
}

void UIBPlayer::hurt(double v) {
  // A single NaN or infinity would spoil the sum for the rest of the battle, so it is dropped
  // before adding.
  if (!std::isfinite(v)) return;
  hurt_ += v;
  // Damage is summed even while no panel shows it; only the labels depend on the view.
  if (!hurtView_) return;
  auto root = root_.lock();
  engine::Node* panel = modeChild(root.get(), "Panel_UnionIns");
  engine::Node* hurtLabel = modeChild(panel, "BitmapLabel_Hurt_Cur");
  engine::Node* coinLabel = modeChild(panel, "BitmapLabel_Coin_Cur");
  modeText(hurtLabel, whole(hurt_));
  modeText(coinLabel, whole(hurtCoins()));
  pulse(hurtLabel);
  pulse(coinLabel);
}

// ---- the world boss's five bars ----

UIBPlayer::BossBar UIBPlayer::getBossHpBarIdx(double maxHp, double curHp) {
  if (!(maxHp > 0) || !std::isfinite(maxHp) || !std::isfinite(curHp)) return {5, 0};
  // Rounding up keeps the segments from falling short of the whole: a maximum of 1003 gives 201,
  // and the five together cover 1005.
  const double segment = std::ceil(maxHp / kBossBars);
  const double cur = std::clamp(curHp, 0.0, maxHp);
  // A full boss shows the whole first bar (the top fifth would read 0 %).
  if (cur >= maxHp) return {1, 100};
  const int k = std::clamp(1 + static_cast<int>(std::floor(cur / segment)), 1, kBossBars);
  return {kBossBars + 1 - k, 100 * std::fmod(cur, segment) / segment};
}

// ---- the world boss's bars ----

namespace {
constexpr const char* kBossDir = "res/uitab/uiWorldBoss/textures/";
std::string bloodPic(int bar) { return "blood_" + std::to_string(bar) + ".png"; }
}  // namespace

void UIBPlayer::initBossBars(double maxHp, double curHp, double mp) {
  auto root = root_.lock();
  engine::Node* left = modeChild(root.get(), "Panel_Left");
  if (!left) return;
  // The clock moves beside the automatic-play control; the rest of the
  // left part gives way to the portrait.
  auto autoPanel = this->autoPanel();
  if (engine::Node* clock = modeChild(left, "Image_TimeBG"); clock && autoPanel) {
    // This reference keeps the clock alive between leaving its old parent and joining the new one.
    // The move has to come before the loop below, which would otherwise hide the clock with the
    // rest.
    auto keep = clock->shared_from_this();
    keep->removeFromParent();
    keep->setPosition(-70, autoPanel->getContentSize().height / 2);
    autoPanel->addChild(keep);
  }
  for (const auto& c : left->getChildren()) c->setVisible(false);
  auto bg = engine::ui::ImageView::create(std::string(kBossDir) + "blood_bg.png");
  bg->setName("Image_BossBloodBG");
  bg->setAnchorPoint({0, 0});
  bg->setPosition(0, 0);
  left->addChild(bg, 1);
  // A fresh view also drops a parked bar change from an earlier set-up.
  boss_ = BossView{};
  boss_.maxHp = maxHp;
  boss_.curHp = curHp;
  const BossBar b = getBossHpBarIdx(maxHp, curHp);
  boss_.shown = b.bar;
  // The next bar lies beneath the trail and the front bar, and shows through as they empty. The
  // last bar has none after it, so the number is held at the maximum and the picture hidden.
  auto next = engine::ui::ImageView::create(std::string(kBossDir) + bloodPic(std::min(b.bar + 1, kBossBars)));
  next->setAnchorPoint({0, 0});
  next->setPosition(kBossBarX, kBossBarY);
  next->setVisible(b.bar < kBossBars);
  bg->addChild(next, 1);
  auto trail = UIBFunc::initBar("blood_cache.png", kBossDir);
  auto bar = UIBFunc::initBar(bloodPic(b.bar), kBossDir);
  // Trail and front bar start at the same fill, so no loss is shown before the first hit.
  for (const auto& p : {trail, bar}) {
    p->setPosition(kBossBarX, kBossBarY);
    p->setPercentage(static_cast<float>(b.perc));
  }
  bg->addChild(trail, 2);
  bg->addChild(bar, 3);
  auto energy = UIBFunc::initBar("boss_energy.png", kBossDir);
  energy->setPosition(kBossBarX, kBossBarY - 14);
  energy->setPercentage(UIBFunc::getPerc(mp, MaxMP));
  bg->addChild(energy, 3);
  // Both texts end at the right: the percentage at the bar's end, the hit
  // points a little before it (refreshBossTexts places them by their width).
  auto hpText = engine::ui::TextBMFont::create("", kBossFont);
  hpText->setAnchorPoint({1, 0});
  bg->addChild(hpText, 4);
  auto percText = engine::ui::TextBMFont::create("", kBossFont);
  percText->setAnchorPoint({1, 0});
  percText->setPosition(kBossBarX + kBossBarWidth, kBossTextY);
  bg->addChild(percText, 4);
  boss_.next = next;
  boss_.bar = bar;
  boss_.trail = trail;
  boss_.energy = energy;
  boss_.hpText = hpText;
  boss_.percText = percText;
  refreshBossTexts();
}

void UIBPlayer::initBossPortrait(const UIBHero& boss) {
  auto root = root_.lock();
  // This background is created by initBossBars, so that method must have run first; otherwise
  // nothing is drawn.
  engine::Node* bg = modeChild(modeChild(root.get(), "Panel_Left"), "Image_BossBloodBG");
  engine::Node* headCard = modeChild(root.get(), "Panel_Head_1");
  if (!bg || !headCard) return;
  const battle::UnitBattleData& d = boss.data();
  // The portrait is a copy of the first head card, which itself stays unchanged. The copy takes no
  // touches and loses the parts for hit points, energy and the stop mark.
  auto card = headCard->clone();
  card->setName("Panel_BossHead");
  card->setVisible(true);
  card->setScale(kBossCardScale);
  card->setPosition(6, 4);
  if (auto* w = dynamic_cast<engine::ui::Widget*>(card.get())) w->setTouchEnabled(false);
  if (auto* head = card->seekByNameAs<engine::ui::ImageView>("Image_Head"))
    head->loadTexture("res/common/texture/head/actor/" + std::to_string(d.ID) + ".png");
  if (auto* frame = card->seekByNameAs<engine::ui::ImageView>("Image_Color"))
    frame->loadTexture(colorFramePath(boss.getColor()));
  for (const char* hidden : {"Image_HPBG", "Image_MPBG", "Image_StopRun"})
    if (engine::Node* n = card->seekByName(hidden)) n->setVisible(false);
  bcard::showCardStars(*card, d.Star);
  bg->addChild(card, 5);
  const props::MonsterRow* row = props::monsterprop().getProp(d.monsterID());
  // Without a monster row the portrait stays and only the name is left out; the hit points may
  // then use the full width of the bar.
  if (!row) {
    logError("UIBPlayer: the world boss %d has no monster row; its portrait shows no name", d.monsterID());
    return;
  }
  auto name = engine::ui::Text::create();
  name->setName("Label_BossName");
  name->setString(row->Name.pick());
  name->setFontSize(16);
  name->setAnchorPoint({0, 0.5f});
  name->setPosition(kBossBarX, kBossBarY + 48);
  bg->addChild(name, 4);
  // The name has just narrowed the room for the hit points, so the texts are laid out again.
  layoutBossTexts();
}

void UIBPlayer::refreshBossTexts() {
  if (auto t = boss_.hpText.lock())
    t->setString(std::to_string(static_cast<long long>(std::floor(std::max(0.0, boss_.curHp)))) + "/" +
                 std::to_string(static_cast<long long>(std::floor(boss_.maxHp))));
  // The percentage is cut, not rounded: 4738193 of 4750009 is about 99.75 and shows as 99 %. A
  // boss with less than 1 % left therefore reads 0 % while still alive.
  if (auto t = boss_.percText.lock())
    t->setString(std::to_string(static_cast<int>(boss_.maxHp > 0 ? 100 * std::max(0.0, boss_.curHp) / boss_.maxHp : 0)) +
                 "%");
  layoutBossTexts();
}

void UIBPlayer::layoutBossTexts() {
  // A world boss has millions of hit points: "4738193/4750009" is wider
  // than the room the bar leaves beside its percentage, and drawn from a
  // fixed middle it ran over the percentage. The hit points end a gap before
  // the percentage and shrink to stay between the boss's name and it.
  auto hp = boss_.hpText.lock();
  auto perc = boss_.percText.lock();
  if (!hp || !perc) return;
  const float right = kBossBarX + kBossBarWidth - perc->getContentSize().width - kBossTextGap;
  float left = kBossBarX;
  if (auto* plate = hp->getParent())
    if (auto* name = plate->getChildByName("Label_BossName"))
      left = std::max(left, name->getPositionX() + name->getContentSize().width * name->getScaleX() + kBossTextGap);
  const float width = hp->getContentSize().width;
  // A room of at least 1 keeps the scale above zero even when a long name reaches the percentage.
  const float room = std::max(right - left, 1.0f);
  // The width is measured unscaled, so repeated layouts do not shrink the text further. A text 125
  // wide in a room of 100 gets the scale 0.8; one that fits goes back to 1.
  hp->setScale(width > room && width > 0 ? room / width : 1.0f);
  hp->setPosition(right, kBossTextY);
}

// Takes the value before the hit and the signed change. Of 1000 hit points, 650 is bar 2 at 25 %;
// after -100 the 550 left are bar 3 at 75 %. Bar 2 therefore runs to 0 first, and the pair (3, 75)
// waits for onBossTrailDone. The texts follow only when the trail has finished.
void UIBPlayer::onBosshpChangeBar(double maxHp, double before, double change) {
  if (!boss_.bar.lock() || !std::isfinite(before) || !std::isfinite(change)) return;
  boss_.maxHp = maxHp;
  boss_.curHp = before + change;
  const BossBar b = getBossHpBarIdx(maxHp, boss_.curHp);
  double target = b.perc;
  if (b.bar != boss_.shown) {
    // The bar empties first; the next one comes once the trail has caught up.
    boss_.waiting = b;
    target = 0;
  }
  changeBossBar(target);
}

void UIBPlayer::changeBossBar(double target) {
  auto bar = boss_.bar.lock();
  auto trail = boss_.trail.lock();
  if (!bar || !trail) return;
  // A new hit replaces the running animation. Stopping the trail also cancels its callback, so
  // only the latest run reports that it is done.
  bar->stopAllActions();
  trail->stopAllActions();
  bar->runAction(engine::ProgressTo::create(0.1, static_cast<float>(target)));
  std::weak_ptr<UIBPlayer> self = weak_from_this();
  // The trail waits 0.1 s, as long as the front bar moves, and then follows within 0.3 s, which
  // makes the lost part visible for a moment.
  trail->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.1), engine::ProgressTo::create(0.3, static_cast<float>(target)),
      engine::CallFunc::create([self] {
        auto s = self.lock();
        if (s) s->onBossTrailDone();
      })));
}

void UIBPlayer::onBossTrailDone() {
  // The parked change is taken out before changeBossBar starts a new run. When that run ends
  // nothing is waiting, so the second call goes on to the texts instead of repeating the switch.
  if (boss_.waiting) {
    const BossBar b = *boss_.waiting;
    boss_.waiting.reset();
    boss_.shown = b.bar;
    if (auto bar = boss_.bar.lock()) bar->setSprite(engine::Sprite::create(std::string(kBossDir) + bloodPic(b.bar)));
    // The new bar starts full in front and trail, then runs down to its own fill. A hit that
    // crosses several bars goes straight to the final one: from bar 2 to bar 5, bars 3 and 4 are
    // not played.
    if (auto bar = boss_.bar.lock()) bar->setPercentage(100);
    if (auto trail = boss_.trail.lock()) trail->setPercentage(100);
    if (auto next = boss_.next.lock()) {
      next->setVisible(b.bar < kBossBars);
      if (b.bar < kBossBars) next->loadTexture(std::string(kBossDir) + bloodPic(b.bar + 1));
    }
    changeBossBar(b.perc);
    return;
  }
  refreshBossTexts();
}

void UIBPlayer::onBossmpChangeBar(double before, double change) {
  // Energy is set at once, without a trail, as a share of MaxMP.
  if (auto e = boss_.energy.lock()) e->setPercentage(UIBFunc::getPerc(before + change, MaxMP));
}

}  // namespace orv::app
