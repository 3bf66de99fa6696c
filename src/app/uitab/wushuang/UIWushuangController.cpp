/*
 * Fills the peerless arena's screen from wushuangM and prices its purchases in the player's gold.
 * Opening and refreshing both send a request whose reply ends in onOpened, through a weak pointer
 * so that a closed screen ignores it. A refresh goes out only while the model allows one, whether
 * the player asks for it or a series has just ended.
 */
#include "app/uitab/wushuang/UIWushuangController.h"

#include <cmath>

#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/wushuang/wushuangM.h"
#include "app/props/alarenabase.h"
#include "app/uitab/wushuang/SeriesTexts.h"

namespace orv::app {

SeriesArenaModel* UIWushuangController::model() const { return wushuangM ? &*wushuangM : nullptr; }

void UIWushuangController::sendOpen() {
  if (!wushuangM) return;
  std::weak_ptr<SeriesScreen> self = weakSelf();
  wushuangM->openWushuang([self] {
    if (auto me = self.lock()) me->onOpened();
  });
}

void UIWushuangController::drawRecord() {
  if (!wushuangM) return;
  const SeriesRecord& d = wushuangM->getData();
  setText("Text_rank", seriesFigure("当前排名：", d.Rank));
  setText("Text_best_rank", seriesFigure("最高排名：", d.HTRank));
  setText("Text_chlg_num", seriesFigure("剩余挑战：", wushuangM->getLeftChlgN()));
  setText("Text_coin", seriesFigure("无双币：", d.AlCoin));
  setText("Text_score", seriesFigure("积分：", d.AlScore));
  // This arena has no zone rank or join state, so both texts are blanked.
  setText("Text_zone_rank", "");
  setText("Text_join", "");
  setShown("Button_buy", d.LeftChlgN && *d.LeftChlgN <= 0);
}

std::optional<int64_t> UIWushuangController::leftChallenges() const {
  if (!wushuangM) return std::nullopt;
  return wushuangM->getLeftChlgN();
}

std::string UIWushuangController::buyText() const {
  const int64_t price = wushuangM ? wushuangM->getNxBuyGold() : 0;
  return getLangTxt("是否花费") + std::to_string(price) + getLangTxt("钻石购买一次挑战？");
}

bool UIWushuangController::canPay() const {
  // Without a model buyText shows a price of 0, but this still refuses to pay.
  return wushuangM && Player && Player->getGold() >= wushuangM->getNxBuyGold();
}

std::optional<int64_t> UIWushuangController::clearCDPrice() const {
  if (!wushuangM) return std::nullopt;
  // The price is that of the next reset: after 2 resets the table is asked for number 3. No price
  // in the table gives no price here, and a fraction is rounded, 12.5 to 13.
  const std::optional<double> price = props::alarenabase().resetCDCostGold(double(wushuangM->getResetCDNum() + 1));
  if (!price) return std::nullopt;
  return static_cast<int64_t>(std::llround(*price));
}

void UIWushuangController::clickRefresh() {
  if (!wushuangM) return;
  if (!wushuangM->getCanRefrChlgerLst()) {
    toast(getLangTxt("刷新太频繁，请稍候"));
    return;
  }
  playSound("panel_2_open.mp3");
  std::weak_ptr<SeriesScreen> self = weakSelf();
  wushuangM->network().refreshChlgers([self] {
    if (auto me = self.lock()) me->onOpened();
  });
}

void UIWushuangController::afterSeriesEnd() {
  // New places bring new opponents.
  if (wushuangM && wushuangM->getCanRefrChlgerLst()) {
    // Same request as clickRefresh, but silent: no sound, and no toast when the model does not
    // allow it.
    std::weak_ptr<SeriesScreen> self = weakSelf();
    wushuangM->network().refreshChlgers([self] {
      if (auto me = self.lock()) me->onOpened();
    });
  }
}

}  // namespace orv::app
