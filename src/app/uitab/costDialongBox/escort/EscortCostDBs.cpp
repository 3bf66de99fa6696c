/*
 * Builds the two escort confirmations, taking their prices from escortPrices while the text is put
 * together. A dialog already open keeps the figure it was made with. Neither compares the price
 * with the player's diamonds; OK just runs the opener's callback.
 */
#include "app/uitab/costDialongBox/escort/EscortCostDBs.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/escort/EscortPrices.h"
#include "app/uitab/common/prompt/textureProp.h"

namespace orv::app {

std::shared_ptr<escortCallLegendDB> escortCallLegendDB::create(std::function<void()> openFn, std::function<void()>,
                                                               std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<escortCallLegendDB>(std::move(openFn), nullptr, std::move(uiC));
  d->addRun(getLangTxt("召唤传奇神石护送需要花费"), dbColor::kBodyBlue);
  d->addPrice(textureProp::gold, std::to_string(escortPrices::callLegendKindCost()));
  // A line holding a single space leaves an empty row between the price and the question.
  d->addLine(" ", dbColor::kBodyBlue);
  d->addLine(getLangTxt("是否召唤") + langMarks("？"), dbColor::kBodyBlue);
  d->virtualInit();
  return d;
}

std::shared_ptr<escortRefreshCostDB> escortRefreshCostDB::create(std::function<void()> openFn, std::function<void()>,
                                                                 std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<escortRefreshCostDB>(std::move(openFn), nullptr, std::move(uiC));
  // The price depends on the number of the refresh being bought: after 3 refreshes the dialog asks
  // the price of the 4th, hence the + 1.
  const int64_t price = escortPrices::refreshCost(escortPrices::refreshNum() + 1);
  d->addRun(getLangTxt("免费刷新次数已用完"), dbColor::kBodyBlue);
  d->addLine(" ", dbColor::kBodyBlue);
  d->addLine(getLangTxt("再次刷新需要花费"), dbColor::kBodyBlue);
  d->addPrice(textureProp::gold, std::to_string(price));
  d->addLine(" ", dbColor::kBodyBlue);
  d->addLine(getLangTxt("是否刷新") + langMarks("？"), dbColor::kBodyBlue);
  d->virtualInit();
  return d;
}

}  // namespace orv::app
