/*
 * Fills the sky arena's screen from skyM and answers the questions the base series screen asks
 * before a challenge or a purchase. Opening sends a request whose reply goes to onOpened. The join
 * flag steers much of the rest: it decides the refusal text, whether the buy button can appear,
 * and whether announced fights are collected in skyLog_ and listed. The methods here check skyM
 * first, so the screen does nothing or gives a neutral answer without it.
 */
#include "app/uitab/wushuang/UISkyController.h"

#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/sky/skyM.h"
#include "app/uitab/wushuang/SeriesTexts.h"
#include "engine/ui/ListView.h"

namespace orv::app {

SeriesArenaModel* UISkyController::model() const { return skyM ? &*skyM : nullptr; }

void UISkyController::sendOpen() {
  if (!skyM) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  // The reply may come after the screen is gone; the weak pointer then fails to lock and the reply
  // is dropped.
  skyM->network().openSky([self] {
    if (auto me = self.lock()) me->onOpened();
  });
}

void UISkyController::drawRecord() {
  if (!skyM) return;
  const SeriesRecord& d = skyM->getData();
  const bool joined = skyM->getJoinFlag();
  setText("Text_rank", seriesFigure("当前排名：", d.Rank));
  setText("Text_best_rank", seriesFigure("最高排名：", d.HTRank));
  setText("Text_chlg_num", getLangTxt("剩余挑战：") + seriesCountText(skyM->getLeftChlgN()));
  setText("Text_coin", seriesFigure("天空积分：", d.SkyScore));
  setText("Text_score", seriesFigure("天空币：", Player ? std::optional<int64_t>(Player->getSkyCoin()) : std::nullopt));
  setText("Text_zone_rank", getLangTxt("区服排名：") + seriesCountText(skyM->getZoneRank()));
  setText("Text_join", getLangTxt(joined ? "已获得本赛季参战资格" : "未获得本赛季参战资格"));
  // An unknown count keeps the button hidden, as does one challenge left; a joined player at 0
  // sees it.
  setShown("Button_buy", joined && d.LeftChlgN && *d.LeftChlgN <= 0);
  setShown("Panel_sky_log", !joined);
  setText("Text_sky_log_title", getLangTxt("赛季战况"));
}

bool UISkyController::powerShown(const SeriesOpponent& o, int idx) const {
  if (!skyM) return false;
  const auto rank = o.Rank ? o.Rank : o.BaseIf.Rank;
  // An opponent without a rank is in no bracket: every line-up hidden.
  return rank && !skyM->getFmtHideFlag(*rank, idx);
}

std::optional<std::string> UISkyController::challengeRefusal() const {
  if (!skyM) return std::nullopt;
  // Joining is checked first, so a player outside the season gets this text even after the season
  // has ended.
  if (!skyM->getJoinFlag()) return getLangTxt("本周无参战资格");
  if (skyM->getSkySeasonOverFlag()) return getLangTxt("本赛季已结束");
  return std::nullopt;
}

std::optional<int64_t> UISkyController::leftChallenges() const {
  if (!skyM) return std::nullopt;
  return skyM->leftChlgN();
}

std::string UISkyController::buyText() const {
  const int64_t price = skyM ? skyM->getNxBuyScore() : 0;
  return getLangTxt("是否花费") + std::to_string(price) + getLangTxt("天空积分购买一次挑战？");
}

bool UISkyController::canPay() const { return skyM && skyM->getSkyScore() >= skyM->getNxBuyScore(); }

void UISkyController::onSkyLog(const EventData* payload) {
  if (!skyM || skyM->getJoinFlag() || !payload || !payload->is_object()) return;
  auto it = payload->find("data");
  if (it == payload->end()) return;
  auto line = skyFightLine(*it);
  if (!line) return;
  skyLog_.insert(skyLog_.begin(), std::move(*line));
  // Newest lines sit in front, so cutting the tail drops the oldest: a 51st line pushes out the
  // first one kept.
  if (skyLog_.size() > kSkyLogLines) skyLog_.resize(kSkyLogLines);
  drawSkyLog();
}

void UISkyController::drawSkyLog() {
  auto* list = dynamic_cast<engine::ui::ListView*>(widget("ListView_sky_log"));
  if (!list) return;
  list->removeAllItems();
  for (const auto& l : skyLog_) addRow(*list, l, list->getContentSize().width);
}

}  // namespace orv::app
