/*
 * Builds a row of hero tiles and plays their experience bars. setExpVisible has planBar work out
 * the whole course of a bar first, then turns it into one action sequence in which each gained
 * level calls onRise for the effect and the upgrade step. A bar makes its tile taller and can make
 * it wider, so relayout has to run afterwards to place the row again.
 */
#include "app/uitab/battleSettlement/pieces/SettleTeamList.h"

#include <algorithm>

#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/models/Player.h"
#include "app/props/heroupgradeprop.h"
#include "app/uitab/common/equip/SuccessEffect.h"
#include "engine/actions/Actions.h"

namespace orv::app {

using namespace engine;

namespace {

constexpr float kTeamBarGap = 4;

}  // namespace

// Without a given level the bound is the current player's level, or 1 when there is no player. The
// anchor is the bottom centre, which relayout counts on.
HeroUI::HeroUI(const SettleHero& hero, std::optional<int> playerLvl)
    : hero_(hero), barLvl_(hero.lvl), playerLvl_(playerLvl.value_or(Player ? Player->getLvl() : 1)) {
  setAnchorPoint({0.5f, 0});
  HeroIconParams p;
  p.id = hero.id;
  p.color = hero.color;
  p.star = hero.star;
  p.lvl = HeroIconParams::levelText(hero.lvl);
  p.delWidth = kIconSide;
  icon_ = ActorIcon::create(p);
  const Size s = icon_->getContentSize();
  // Kept from before any bar exists, so a repeated setExpVisible does not stack one bar's height
  // on another's.
  baseH_ = s.height;
  icon_->setAnchorPoint({0.5f, 0.5f});
  icon_->setPosition(s.width / 2, s.height / 2);
  addChild(icon_);
  setContentSize(s);
}

std::shared_ptr<HeroUI> HeroUI::create(const SettleHero& hero, std::optional<int> playerLvl) {
  return make<HeroUI>(hero, playerLvl);
}

// Each pass handles one level and carries the leftover on. If levels 5 and 6 need 100 and 150, old
// 80 and gain 70 give a fill from 80 to 100, one rise, a leftover of 50, then a fill from 0 to
// 33.3 and end level 6.
HeroUI::BarPlan HeroUI::planBar(int fromLvl, int64_t oldExp, int64_t gainedExp, int playerLvl) {
  BarPlan plan;
  int lvl = fromLvl;
  int64_t old = std::max<int64_t>(0, oldExp), gained = std::max<int64_t>(0, gainedExp);
  for (;;) {
    const int64_t need = props::heroupgradeprop().getToNextLvlNeedHeroExp(lvl);
    // A need of zero or less ends the plan as full, which also keeps the divisions below from
    // dividing by zero.
    if (need <= 0) {
      plan.full = true;
      break;
    }
    const float start = static_cast<float>(std::min(100.0, 100.0 * static_cast<double>(old) / static_cast<double>(need)));
    if (old + gained < need) {
      plan.fills.emplace_back(start, static_cast<float>(100.0 * static_cast<double>(old + gained) / static_cast<double>(need)));
      break;
    }
    // A rise is refused only when the next level is both above the player's and at or past
    // HERO_UP_UNLIMIT_LVL.
    const bool mayRise = !(lvl + 1 > playerLvl && lvl + 1 >= HERO_UP_UNLIMIT_LVL);
    if (!mayRise || plan.rises >= kMaxRises) {
      plan.full = true;
      break;
    }
    plan.fills.emplace_back(start, 100.0f);
    ++plan.rises;
    gained = old + gained - need;
    old = 0;
    ++lvl;
  }
  plan.endLvl = lvl;
  return plan;
}

void HeroUI::setExpVisible(int fromLvl, int64_t oldExp, int64_t gainedExp, double delay, double duration) {
  if (bar_) {
    bar_->bar().stopAllActions();
    bar_->removeFromParent();
  }
  bar_ = ProgressBarAnimation::create(" ");
  bar_->setLabel(getLangTxt("Exp: +") + std::to_string(gainedExp));
  const Size s = icon_->getContentSize();
  const float barH = bar_->getHeight() + kTeamBarGap;
  bar_->setPosition((s.width - bar_->getWidth()) / 2, 0);
  addChild(bar_);
  icon_->setPosition(s.width / 2, barH + baseH_ / 2);
  setContentSize({std::max(s.width, bar_->getWidth()), baseH_ + barH});

  barLvl_ = fromLvl;
  levelUps_ = 0;
  expFull_ = false;
  const BarPlan plan = planBar(fromLvl, oldExp, gainedExp, playerLvl_);
  // The tile owns the bar and the bar runs these steps, so a strong pointer here would form a
  // cycle.
  std::weak_ptr<Node> weak = weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<HeroUI>(weak.lock()); };
  std::vector<ActionPtr> steps;
  steps.push_back(DelayTime::create(std::max(0.0, delay)));
  // The first `rises` fills end in a level-up; the last, unless the bar
  // ends full, stops short of it.
  for (size_t i = 0; i < plan.fills.size(); ++i) {
    steps.push_back(ProgressFromTo::create(duration, plan.fills[i].first, plan.fills[i].second));
    if (static_cast<int>(i) < plan.rises)
      steps.push_back(CallFunc::create([self] {
        if (auto me = self()) me->onRise();
      }));
  }
  // The plan holds no fill for the level it stops in, so this step sets the bar to 100 directly.
  if (plan.full)
    steps.push_back(CallFunc::create([self] {
      if (auto me = self()) {
        me->expFull_ = true;
        me->bar_->setPercent(100);
        me->bar_->label().setString(getLangTxt("Exp 已满"));
      }
    }));
  bar_->bar().runAction(std::make_unique<Sequence>(std::move(steps)));
}

void HeroUI::onRise() {
  ++levelUps_;
  ++barLvl_;
  if (upgrade_) upgrade_();
  const Vec2 at = icon_->getPosition();
  playSuccessCopies(*this, at, "tab_17", kUpgradeDir, {"tab_17_1", 1}, SuccessCopy{"tab_17_2", 2});
}

// ---- the row ----

TeamList::TeamList(const std::vector<SettleHero>& heroes, int playerLevel) : playerLevel_(playerLevel) {
  setAnchorPoint({0, 0});
  for (const SettleHero& hero : heroes) {
    auto tile = HeroUI::create(hero, playerLevel);
    // The tile looks the function up when it rises, so a callback set after construction still
    // reaches it.
    std::weak_ptr<std::function<void()>> holder = upgrade_;
    tile->setUpgradeCallBack([holder] {
      auto fn = holder.lock();
      if (fn && *fn) (*fn)();
    });
    if (hero.mcry) {
      // The hired mark on the tile's top right.
      auto plate = ui::ImageView::create(kMcryPlate);
      plate->setAnchorPoint({1, 1});
      auto label = ui::Text::create(getLangTxt("佣"), config().FONT_NAME, 18);
      label->setColor(Color3B{255, 40, 40});
      label->setAnchorPoint({0.5f, 0.5f});
      const Size ps = plate->getContentSize();
      label->setPosition(ps.width / 2, ps.height / 2);
      plate->addChild(label);
      plate->setName("mcryMark");
      tile->addChild(plate, 5);
    }
    addChild(tile);
    // If two heroes share an id, the lookup finds the later tile; both stay in the row.
    idList_[hero.id] = tile;
    list_.push_back(tile);
    tiles_.push_back(std::move(tile));
  }
  relayout();
}

void TeamList::relayout() {
  float x = 0, h = 0;
  for (const auto& tile : tiles_) {
    const float rise = tile->hero().mcry ? kMcryRise : 0;
    // x is the tile's left edge and the anchor its middle: two tiles 100 wide stand at 50 and 156,
    // and the row is 206 wide once the last gap is taken off.
    tile->setPosition(x + tile->getWidth() / 2, rise);
    if (auto* mark = tile->seekByName("mcryMark")) mark->setPosition(tile->getWidth(), tile->getHeight());
    x += tile->getWidth() + kGap;
    h = std::max(h, tile->getHeight() + rise);
  }
  setContentSize({std::max(0.f, x - kGap), h});
}

std::shared_ptr<TeamList> TeamList::create(const std::vector<SettleHero>& heroes, int playerLevel) {
  return make<TeamList>(heroes, playerLevel);
}

HeroUI* TeamList::getItemByID(int heroId) const {
  auto it = idList_.find(heroId);
  if (it == idList_.end()) return nullptr;
  return it->second.lock().get();
}

}  // namespace orv::app
