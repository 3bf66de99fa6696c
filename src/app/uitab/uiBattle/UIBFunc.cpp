/*
 * Builds and animates the battle screen's bars, sizes skill-area pictures and runs the screen
 * shake. initHPBar stacks two progress bars and the ticks on a background, and hpChangeBar later
 * moves both bars from the old share to the new one, with the trail lagging behind. The sizing
 * helpers are pure calculations. The shake keeps its root and handle as state, so that a new shake
 * can end the previous one.
 */
#include "app/uitab/uiBattle/UIBFunc.h"

#include <algorithm>
#include <cmath>

#include "app/uitab/uiBattle/BattleDefines.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

std::shared_ptr<ProgressTimer> UIBFunc::initBar(const std::string& image, const std::string& folder) {
  auto bar = ProgressTimer::create(Sprite::create(folder + image));
  bar->setType(ProgressTimer::Type::Bar);
  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({1, 0});
  bar->setAnchorPoint({0, 0});
  bar->setPosition(0, 0);
  bar->setPercentage(kFullPercent);
  return bar;
}

float UIBFunc::getPerc(double cur, double max) {
  // Written as a negated test so that a NaN maximum is caught too. Otherwise 50 of 200 gives 25,
  // 200 of 200 gives 99.99, and a negative current value gives 0.
  if (!(max > 0) || !std::isfinite(cur) || !std::isfinite(max)) return 0;
  return static_cast<float>(std::clamp(100.0 * cur / max, 0.0, static_cast<double>(kFullPercent)));
}

UIBFunc::Size2 UIBFunc::skillViewSize(int areaType, double range) {
  namespace d = bdef;
  if (d::isRectAType(areaType)) {
    // A rectangle kind without a height of its own here comes out as a square: SkillR_rect20 at
    // range 400 is 400 by 200, while such a kind is 400 by 400.
    const double h = areaType == d::SkillR_rect10   ? 100
                     : areaType == d::SkillR_rect15 ? 150
                     : areaType == d::SkillR_rect20 ? 200
                     : areaType == d::SkillR_rect30 ? 300
                                                    : range;
    return {range, h, false};
  }
  if (areaType == d::SkillR_abflyrect) return {2 * kFieldWidth, range, false};
  if (d::isHCicleAType(areaType)) return {range, range, false};
  return {2 * range, 2 * range, true};
}

void UIBFunc::scaleSkillViewSize(int areaType, double range, Node& node) {
  const Size content = node.getContentSize();
  if (!(content.width > 0) || !(content.height > 0) || !std::isfinite(range)) return;
  const Size2 s = skillViewSize(areaType, range);
  const float sx = static_cast<float>(s.width / content.width);
  node.setScaleX(sx);
  // A circle of range 150 on a picture 100 by 50 is scaled by 300 / 100 = 3 on both axes and so
  // comes out 300 by 150.
  node.setScaleY(s.uniform ? sx : static_cast<float>(s.height / content.height));
}

double UIBFunc::ckRectWidth(int areaType, double range, int flyType) {
  return bdef::isRectAType(areaType) && flyType > 0 ? kFieldWidth : range;
}

int UIBFunc::hpGridCount(double maxHP, double gridValue) {
  if (!(gridValue > 0) || !(maxHP > 0) || !std::isfinite(maxHP / gridValue)) return 0;
  // Ticks stand between segments, so there is one fewer than the rounded number of segments: 1000
  // HP at 300 per tick is 3.33, rounded to 3, which gives 2 ticks.
  const double n = std::floor(maxHP / gridValue + 0.5) - 1;
  if (n < 1) return 0;
  // Capped while still a double, so that a huge quotient never reaches the cast to int.
  return static_cast<int>(std::min<double>(n, kMaxHpGridNum2));
}

UIBFunc::HPBar UIBFunc::initHPBar(double maxHP, bool mine, float percent) const {
  HPBar b;
  b.background = Sprite::create(std::string(kTextureDir) + "bar_bg.png");
  b.main = initBar(mine ? "bar_hp_myself.png" : "bar_hp_enemy.png");
  b.trail = initBar("bar_hp_yellow.png");
  b.main->setPosition(0, 1);
  b.trail->setPosition(0, 1);
  // The trail lies under the main bar and shows only where the main bar has already drawn back;
  // the ticks go above both.
  b.background->addChild(b.trail, 1);
  b.background->addChild(b.main, 2);
  initHPGrid(*b.background, *b.main, maxHP);
  b.main->setPercentage(percent);
  b.trail->setPercentage(percent);
  return b;
}

void UIBFunc::initHPGrid(Node& background, const ProgressTimer& bar, double maxHP) const {
  while (Node* old = background.getChildByTag(kTickTag)) old->removeFromParent();
  const int n = hpGridCount(maxHP, hpGridValue_);
  if (n < 1) return;
  // n ticks cut the bar into n + 1 equal parts: 2 ticks on a bar 90 wide are centred at 30 and 60.
  const float spacing = bar.getContentSize().width / static_cast<float>(n + 1);
  // Appended, not added to a temporary: GCC 12 at -O2 takes the inlined copy
  // of such a temporary here for a write past its buffer (-Wstringop-overflow).
  std::string tickFile(kTextureDir);
  tickFile += "HPFS.png";
  for (int i = 1; i <= n; ++i) {
    auto tick = Sprite::create(tickFile);
    tick->setAnchorPoint({0, 0});
    tick->setPosition(bar.getPositionX() + spacing * static_cast<float>(i) - tick->getContentSize().width / 2,
                      bar.getPositionY());
    tick->setTag(kTickTag);
    background.addChild(tick, 3);
  }
}

void UIBFunc::hpChangeBar(const std::weak_ptr<const UIBHpOwner>& owner, const HPBar& bar, double max, double cur,
                          double delta, int pvpType) const {
  if (!bar.background || !bar.main || !bar.trail) return;
  // cur is the value before the change and delta carries the sign: 300 of 400 with -100 runs from
  // 75 to 50 percent.
  const float p0 = getPerc(cur, max), p1 = getPerc(cur + delta, max);
  // A change may arrive while the last one is still moving. Both bars drop their old actions and
  // restart from p0, or two actions would pull at the same percentage.
  bar.main->stopAllActions();
  bar.trail->stopAllActions();
  bar.main->setPercentage(p0);
  bar.trail->setPercentage(p0);
  bar.main->runAction(ProgressTo::create(kMainMove, p1));
  if (pvpType <= 0) {
    // The action runs on a child of the background, so a shared pointer here would form a cycle
    // while it runs. The owner's death is asked for when the trail arrives, not when the hit comes
    // in.
    std::weak_ptr<Node> bg = bar.background;
    bar.trail->runAction(Sequence::create(DelayTime::create(kTrailDelay), ProgressTo::create(kTrailMove, p1),
                                          CallFunc::create([bg, owner] {
                                            auto o = owner.lock();
                                            auto b = bg.lock();
                                            if (o && b && o->isDead()) b->setVisible(false);
                                          })));
  } else {
    bar.trail->runAction(Sequence::create(DelayTime::create(kTrailDelay), ProgressTo::create(kTrailMove, p1)));
  }
  if (!bar.hideFlag) bar.background->setVisible(true);
}

ActionHandle UIBFunc::shake(const std::shared_ptr<Node>& root, double duration, float x, float y) {
  // Refused arguments return before shakeStop, so a shake already running goes on undisturbed.
  if (!root || !(duration > 0) || !std::isfinite(duration)) return {};
  shakeStop();
  shakeRoot_ = root;
  shake_ = root->runAction(Sequence::create(Shake::create(duration, x, y), DelayTime::create(duration),
                                            CallFunc::create(guarded(alive_, [this] {
                                              shake_ = {};
                                              shakeRoot_.reset();
                                            }))));
  return shake_;
}

void UIBFunc::shakeStop() {
  // With the root gone or no shake running there is nothing to stop, and only the members are
  // cleared.
  if (auto root = shakeRoot_.lock(); root && shake_) root->stopAction(shake_);
  shake_ = {};
  shakeRoot_.reset();
}

bool UIBFunc::shaking() const {
  auto root = shakeRoot_.lock();
  // Asks the root itself, so a shake whose action was stopped elsewhere does not count as running.
  return root && shake_ && root->isActionRunning(shake_);
}

}  // namespace orv::app
