/*
 * Fills a ladder row as a picture of one side of an arena fight. Both snapshot fills pass through
 * fillCommon for the head, rank, name and power, then draw their own reward plate and end in
 * setStreak. They reuse the same labels and icons, so each fill has to undo what the other
 * changed.
 */
#include "app/uitab/arena/playerWin.h"

#include <algorithm>
#include <cmath>

#include "app/common/GlobalHelpers.h"
#include "app/common/LangM.h"
#include "app/models/arena/ArenaM.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/arenarankenc.h"
#include "app/uitab/arena/icon/playerIcon.h"
#include "app/uitab/common/text/MyLabel.h"
#include "base/Log.h"

namespace orv::app {

namespace {

constexpr engine::Size kWinMoneyPlate{300, 24}, kWinHourPlate{120, 24};
constexpr const char* kWinCoinIcon = "res/common/texture/coin.png";
constexpr float kWinCoinScale = 0.6f, kWinWushuangScale = 0.5f;
constexpr float kWinPerHourGap = 5;

// Reward amounts are shown rounded half up.
std::string winRounded(double v) { return std::to_string(static_cast<int64_t>(std::floor(v + 0.5))); }

}  // namespace

playerWin::playerWin(int camp) : camp_(camp) {}

// initRank runs here on the finished object and not in a constructor, so virtual calls made from
// it can reach this class's overrides.
std::shared_ptr<playerWin> playerWin::create(int camp) {
  auto p = engine::make<playerWin>(camp);
  p->initRank();
  // The card is a picture of the fight, not a row to open.
  p->setTouchEnabled(false);
  return p;
}

void playerWin::setRankData(const nlohmann::json&) {
  logError("playerWin: a ranking entry is not a challenge snapshot; the card stays as it was");
}

void playerWin::fillCommon(const ArenaSnapshot& s) {
  vipBg_->setVisible(false);
  snap_ = s;
  icon_->init(getPlayerMID(s.MID));
  rankLab_->setString(std::to_string(s.Rank));
  // The scale is written on both branches because a card is filled more than once: after rank 1000
  // (drawn at 0.8) a refill with rank 999 must return to full size.
  rankLab_->setScale(s.Rank > kSmallRankFrom ? kSmallRankScale : 1.0f);
  bg_->loadTexture(camp_ == kCampSelf ? kSelfBg : kEnemyBg);
  name_->setString(s.Nickname);
  power_->setString(std::to_string(s.Power));
}

void playerWin::setRankData(const ArenaSnapshot& s) {
  if (mode_ != Mode::Arena) return;
  fillCommon(s);
  // The arena's own plate: three values of the rank's daily reward.
  moneyBg_->setContentSize(kWinMoneyPlate);
  // Slot 0 is the one icon the hourly fill redraws, so its texture and scale are put back here,
  // and the hour label is hidden if it was ever made.
  moneyIcon_[0]->loadTexture(kWinCoinIcon);
  moneyIcon_[0]->setScale(kWinCoinScale);
  if (perHour_) perHour_->setVisible(false);
  const auto reward = props::arenarankenc().getEncProp(s.Rank);
  const double values[3] = {reward ? reward->EncCoin : 0, reward ? reward->EncGold : 0, reward ? reward->EncMedal : 0};
  for (size_t i = 0; i < money_.size(); ++i) {
    // A rank no band holds shows an empty plate.
    money_[i]->setVisible(true);
    money_[i]->setString(reward ? winRounded(values[i]) : "");
    moneyIcon_[i]->setVisible(reward.has_value());
  }
  setStreak(s.CurWS);
}

void playerWin::setWsRankData(const ArenaSnapshot& s) {
  if (mode_ != Mode::Arena) return;
  fillCommon(s);
  // Without the model the value is 0 and the plate reads "0", where the arena fill would leave its
  // texts blank.
  const double perHour = wushuangM ? wushuangM->getRankEnc(s.Rank) : 0;
  money_[0]->setVisible(true);
  money_[0]->setString(winRounded(perHour));
  moneyIcon_[0]->loadTexture(kWushuangIcon);
  moneyIcon_[0]->setScale(kWinWushuangScale);
  moneyIcon_[0]->setVisible(true);
  for (size_t i = 1; i < money_.size(); ++i) {
    money_[i]->setVisible(false);
    moneyIcon_[i]->setVisible(false);
  }
  moneyBg_->setContentSize(kWinHourPlate);
  if (!perHour_) {
    perHour_ = MyLabel::create(getLangTxt("/小时"), 20, engine::Color3B::black());
    perHour_->setAnchorPoint({0, 0.5f});
    addChild(perHour_, 3);
  }
  perHour_->setVisible(true);
  // The label is anchored at its left edge, so it starts 120 + 5 = 125 to the right of the plate's
  // own x.
  perHour_->setPosition(moneyBg_->getPositionX() + kWinHourPlate.width + kWinPerHourGap, moneyBg_->getPositionY());
  setStreak(s.CurWS);
}

// Picks the wording by streak length: streak 1 takes desc_[0], and any streak above
// kMaxStreakPhrase takes the last entry while streak_[1] still shows the real number. Zero or less
// blanks all five parts, which also clears the line of an earlier fill. The layout call comes
// last, after the new texts are in.
void playerWin::setStreak(int64_t streak) {
  const std::optional<RankStreakPhrase> phrase =
      streak > 0
          ? std::optional<RankStreakPhrase>(desc_[static_cast<size_t>(std::min<int64_t>(streak, kMaxStreakPhrase) - 1)])
          : std::nullopt;
  streak_[0]->setString(phrase ? phrase->opening : "");
  streak_[1]->setString(phrase ? std::to_string(streak) : "");
  streak_[2]->setString(phrase ? phrase->separator : "");
  streak_[3]->setString(phrase ? phrase->phrase : "");
  streak_[4]->setString(phrase ? phrase->closing : "");
  layStreakLine();
}

}  // namespace orv::app
