/*
 * Wraps a copy of the card template and binds its named panels to labels, glows, a figure and two
 * touch actions. build looks the parts up once and tolerates missing ones; setData then fills them
 * from a record and keeps a copy in shown_. The touch actions work from that copy and need both a
 * record and the active flag, which setIsActive switches together with the visible parts.
 * Callbacks hold the card weakly, so a late touch or timer finds nothing once it is gone.
 */
#include "app/uitab/arena/myArena/challengeEnemyItem.h"

#include <cmath>
#include <limits>

#include "app/ObjNotificationM.h"
#include "app/common/GameplayConstants.h"
#include "app/common/LangM.h"
#include "app/common/MyArm.h"
#include "app/common/events/ArenaEvents.h"
#include "app/guide/GuideM.h"
#include "app/props/arenanpcprop.h"
#include "app/uitab/arena/myArena/challengeEnemyInfo.h"
#include "app/uitab/common/PanelShowPlayerInfo.h"
#include "app/uitab/common/text/MyLabel.h"
#include "app/uitab/heroCard/heroArm.h"
#include "base/Log.h"
#include "engine/ui/Button.h"

namespace orv::app::myArena {

using namespace engine;
using ui::TouchEventType;

namespace {

const Color3B kCardGrey{172, 176, 206}, kCardWhite{255, 255, 255}, kCardGold{255, 214, 90};

// The anchor also picks the place across the host: x 0.5 puts the label in the middle, 1 at the
// right edge. Without a host the label is still returned, only unattached, so callers can set its
// text either way.
std::shared_ptr<ui::Text> cardLabel(Node* host, float size, Color3B color, Vec2 anchor) {
  auto t = MyLabel::newOutline("", size, color);
  t->setAnchorPoint(anchor);
  if (host) {
    const Size s = host->getContentSize();
    t->setPosition(anchor.x * s.width, s.height / 2);
    host->addChild(t, 2);
  }
  return t;
}

}  // namespace

// Works in whole thousandths because a double product can fall just short of an integer: 100 x
// 0.29 comes out slightly under 29 and would floor to 28, while 100 x 290 / 1000 gives 29. A
// negative, infinite or NaN factor leaves the power as it is.
int64_t scaledNpcPower(int64_t power, double factor) {
  if (!std::isfinite(factor) || factor < 0) return power;
  // The table's factors have at most three places; thousandths keep them exact.
  const long double thousandths = std::round(static_cast<long double>(factor) * 1000.0L);
  // Bounds the multiplier so that the product fits: the largest 64-bit power times 1e12 is about
  // 9.2e30, well inside 128 bits.
  if (thousandths > 1e12L) return power;
  const __int128 k = static_cast<__int128>(thousandths);
  __int128 product = static_cast<__int128>(power) * k;
  __int128 whole = product / 1000;
  // Integer division cuts toward zero, so negative results with a remainder go one lower: -7 x 0.5
  // is -3500 / 1000, cut to -3 and corrected to -4.
  if (product % 1000 != 0 && product < 0) --whole;  // floor, also for a negative power
  // Held to the 64-bit range before the cast, which could otherwise change the value.
  if (whole > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (whole < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(whole);
}

std::shared_ptr<challengeEnemyItem> challengeEnemyItem::create(std::weak_ptr<challengeEnemyInfo> list,
                                                               const ui::WidgetPtr& card, bool isTutorialCard) {
  if (!card) return nullptr;
  auto item = make<challengeEnemyItem>(std::move(list), card, isTutorialCard);
  // Kept out of the constructor because build takes a weak handle from ptr(), which needs the item
  // to be shared already.
  item->build();
  return item;
}

challengeEnemyItem::challengeEnemyItem(std::weak_ptr<challengeEnemyInfo> list, ui::WidgetPtr card, bool isTutorialCard)
    : list_(std::move(list)), card_(std::move(card)), tutorial_(isTutorialCard) {}

ui::Widget* challengeEnemyItem::part(const char* name) const {
  return card_ ? card_->seekByNameAs<ui::Widget>(name) : nullptr;
}

void challengeEnemyItem::build() {
  // Copied before the template's own anchor is reset below. With anchor and position at zero, the
  // template then covers exactly this item's rectangle.
  setAnchorPoint(card_->getAnchorPoint());
  setContentSize(card_->getContentSize());
  card_->setVisible(true);
  card_->setAnchorPoint({0, 0});
  card_->setPosition(0, 0);
  addChild(card_);

  // The widgets that keep these callbacks belong to this item, so a strong pointer would form a
  // cycle and the card would never be freed.
  std::weak_ptr<challengeEnemyItem> self = std::static_pointer_cast<challengeEnemyItem>(ptr());
  fight_ = part("Button_player_fight");
  if (auto* b = dynamic_cast<ui::Button*>(fight_)) {
    b->setTitleText(getLangTxt("挑 战"));
    b->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      if (auto me = self.lock(); me && t == TouchEventType::Ended) me->onFight();
    });
  }
  touch_ = part("Panel_player_touch");
  if (touch_) {
    touch_->setTouchEnabled(true);
    touch_->addTouchEventListener([self](ui::Widget&, TouchEventType t) {
      if (auto me = self.lock(); me && t == TouchEventType::Ended) me->onTouchPlayer();
    });
    if (tutorial_ && GuideM)
      GuideM->regGuidNodeClickEvent(touch_->ptr(), kTutorialNode, [self](Node&, TouchEventType t, int) {
        auto me = self.lock();
        if (!me || t != TouchEventType::Ended) return false;
        me->onTouchPlayer();
        return true;
      });
  }
  armHolder_ = part("Panel_player_arm");

  // Returns the effect even when its holder panel is missing, so the calls below need no check for
  // the holder; the effect is then simply not on the card.
  auto effectIn = [&](const char* holder) {
    auto arm = MyArm::newArm();
    if (auto* h = part(holder)) {
      const Size s = h->getContentSize();
      arm->setPosition(s.width / 2, s.height / 2);
      h->addChild(arm);
    }
    return arm;
  };
  bottom_ = effectIn("Panel_player_eff_bottom");
  top_ = effectIn("Panel_player_eff_top");
  flash_ = effectIn("Panel_player_eff_top2");
  bottom_->play(kBottomGlow, MaxLoopNum);
  top_->play(kTopGlow, MaxLoopNum);
  // Stays hidden until setData plays it for a record.
  flash_->setVisible(false);
  scheduleOnce(
      [self](float) {
        if (auto me = self.lock()) me->loadEffects();
      },
      0, "challengeEnemyItem.effects");

  if (auto* rankPanel = part("Panel_player_rank")) {
    rankTitle_ = cardLabel(rankPanel, 20, kCardGrey, {0.5f, 0.5f});
    rankTitle_->setString(getLangTxt("排名") + getLangTxt("："));
    // Overrides the centring done by cardLabel: the title ends at the panel's middle and the
    // number starts there, so the pair meets at that point however many digits the rank has.
    rankTitle_->setAnchorPoint({1, 0.5f});
    rankTitle_->setPosition(rankPanel->getContentSize().width / 2, rankPanel->getContentSize().height / 2);
    rank_ = ui::TextBMFont::create("", kRankFont);
    rank_->setScale(0.5f);
    rank_->setAnchorPoint({0, 0.5f});
    rank_->setPosition(rankPanel->getContentSize().width / 2, rankPanel->getContentSize().height / 2);
    rankPanel->addChild(rank_, 2);
  }
  power_ = cardLabel(part("Panel_player_power"), 20, kCardGold, {0.5f, 0.5f});
  level_ = cardLabel(part("Image_player_name_lvlbg"), 18, kCardWhite, {0.5f, 0.5f});
  name_ = cardLabel(part("Panel_player_name"), 22, kCardWhite, {0.5f, 0.5f});
}

void challengeEnemyItem::loadEffects() {
  // Effects already loaded are passed over, so calling this again does not create them twice.
  for (auto* arm : {bottom_.get(), top_.get(), flash_.get()})
    if (arm && !arm->isLoaded()) arm->create(kEffect, kEffectDir);
}

void challengeEnemyItem::setData(challenger& c) {
  // The flag travels with the record and stops the factor from compounding: 1000 at 1.5 becomes
  // 1500 once, where a second pass would make it 2250.
  if (c.isNpc() && !c.powerScaled) {
    c.data.power = scaledNpcPower(c.data.power, props::arenanpcprop().getAddAttrTimes(c.data.rank));
    c.powerScaled = true;
  }
  // Copied after the scaling, so the card's copy carries the same power as the model's record.
  shown_ = c;
  // The old figure leaves the holder first; otherwise each refresh would stack another one on top.
  if (figure_) figure_->removeFromParent();
  figure_.reset();
  if (armHolder_) {
    const int64_t mid = c.data.mid;
    const int64_t star = c.data.star;
    // Both values are 64-bit and are checked before narrowing to int. If either is out of range,
    // both are passed as 0, so a star of 101 drops a valid model id as well.
    const bool fits = mid > 0 && mid <= std::numeric_limits<int>::max() && star >= 0 && star <= 100;
    figure_ = heroArm::create(fits ? static_cast<int>(mid) : 0, fits ? static_cast<int>(star) : 0);
    if (figure_) {
      figure_->setTouchEnabled(false);
      // Negating the current scale mirrors the figure without changing its size: 0.8 becomes -0.8.
      figure_->setScaleX(-figure_->getScaleX());  // the opponents face the player's side
      const Size s = armHolder_->getContentSize();
      figure_->setPosition(s.width / 2, 0);
      armHolder_->addChild(figure_);
    }
  }
  if (flash_) {
    // Shown again first, since build hides the flash and playAndHide hides it after the single
    // run.
    flash_->setVisible(true);
    flash_->playAndHide(kFlash, 1);
  }
  if (rank_) rank_->setString(std::to_string(c.data.rank));
  if (power_) power_->setString(getLangTxt("战斗力") + getLangTxt("：") + std::to_string(c.data.power));
  if (level_) level_->setString(std::to_string(c.data.lvl));
  if (name_) name_->setString(c.data.nickName);
}

// Labels and glows are children of the listed panels and go with them. active_ is kept besides the
// widget flags because onFight and onTouchPlayer can be called directly, without a touch on the
// widget.
void challengeEnemyItem::setIsActive(bool on) {
  active_ = on;
  for (ui::Widget* w : {fight_, touch_, armHolder_, part("Panel_player_name"), part("Image_player_name_lvlbg"),
                        part("Panel_player_power"), part("Panel_player_rank"), part("Panel_player_eff_top"),
                        part("Panel_player_eff_top2")})
    if (w) w->setVisible(on);
  if (fight_) fight_->setTouchEnabled(on);
  if (touch_) touch_->setTouchEnabled(on);
}

void challengeEnemyItem::setBottomGlowVisible(bool on) {
  if (auto* w = part("Panel_player_eff_bottom")) w->setVisible(on);
}

void challengeEnemyItem::onFight() {
  if (!shown_ || !active_ || !ObjNotificationM) return;
  // Only posts the id and rank of the record on the card; whoever listens for the event starts the
  // challenge.
  ObjNotificationM->postEvent(ARENA_CHALLENGER, EventData{{"id", shown_->data.id}, {"rank", shown_->data.rank}});
}

bool challengeEnemyItem::onTouchPlayer() {
  if (!shown_ || !active_) return false;
  return PanelShowPlayerInfo::open(PlayerInfoParams(shown_->data.id, kInfoAlpha));
}

// rank_ exists only if the template has a rank panel, so an empty string can also mean that the
// label was not built.
std::string challengeEnemyItem::rankText() const { return rank_ ? rank_->getString() : std::string(); }
std::string challengeEnemyItem::powerText() const { return power_ ? power_->getString() : std::string(); }
std::string challengeEnemyItem::levelText() const { return level_ ? level_->getString() : std::string(); }
std::string challengeEnemyItem::nameText() const { return name_ ? name_->getString() : std::string(); }

}  // namespace orv::app::myArena
