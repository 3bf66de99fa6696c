/*
 * Adds a jump button and a counting title to the spending panel. doInit builds the base panel and
 * then the button; a tap runs the subclass's jump, while rowSegments asks the subclass for its
 * caption. The subclasses differ in those texts and in the feature that jump opens.
 */
#include "app/uitab/activity/content/spend/ContentSpendLeiJi.h"

#include "app/MenuM.h"
#include "app/UIControl.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/models/cost/CostM.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/costDialongBox/vit/costVitDB.h"
#include "base/Log.h"

namespace orv::app::activityUi {

using namespace engine;

void ContentSpendLeiJi::doInit() {
  ContentSpend::doInit();
  jumpBtn_ = createJumpBtn();
}

ui::ButtonPtr ContentSpendLeiJi::createJumpBtn() {
  // The panel holds the button, so a strong pointer in the handler would form a cycle and keep
  // both alive. shared_from_this also needs the panel to be owned already, which rules out calling
  // this from a constructor.
  std::weak_ptr<Node> self = shared_from_this();
  return createBottomBtn(jumpTitle(), [self] {
    // Held for the call: what opens may replace the panel.
    if (auto panel = std::static_pointer_cast<ContentSpendLeiJi>(self.lock())) panel->jump();
  });
}

// A count of 3 against a need of 5 reads "caption: 3/5 次" with the 3 in red. The number of
// segments is fixed, so a refresh can reuse the row's labels.
std::vector<TitleSegment> ContentSpendLeiJi::rowSegments(double total, double need, bool met) const {
  const Color3B white = Color3B::white();
  // The unit's text carries its own blank in English (" times").
  std::string unit = getLangTxt("次");
  if (unit.empty() || unit.front() != ' ') unit = " " + unit;
  return {{countCaption() + ": ", white},
          {countText(total), met ? kGreen : kRed},
          {"/", white},
          {countText(need), white},
          {unit, white}};
}

// ---- stamina purchases ----

std::string ContentSpendLeiJiBuyVitNum::countCaption() const { return getLangTxt("累计购买体力次数"); }
std::string ContentSpendLeiJiBuyVitNum::jumpTitle() const { return getLangTxt("购买体力"); }

void ContentSpendLeiJiBuyVitNum::jump() {
  const std::weak_ptr<UIControl> wrapper = screen();
  auto live = wrapper.lock();
  ScreenLayerPtr layer = live ? live->getLayer() : nullptr;
  if (!layer) {
    logError("activity spend panel: no screen layer for the stamina dialog");
    return;
  }
  // Without CostM the limit can't be checked, and the purchase dialog opens as if purchases were
  // left.
  if (CostM && CostM->isMax(EVF_BuyVit)) {
    if (auto notice = costVitMax::create(wrapper)) layer->addChild(notice, costVipDB::kZ);
    return;
  }
  if (auto dialog = mainCityCostVit::create(nullptr, nullptr, wrapper)) layer->addChild(dialog, costVitDB::kZ);
}

// ---- gold exchanges ----

std::string ContentSpendLeiJiBuyCoinNum::countCaption() const { return getLangTxt("累计点金之手次数"); }
std::string ContentSpendLeiJiBuyCoinNum::jumpTitle() const { return getLangTxt("点金之手"); }

void ContentSpendLeiJiBuyCoinNum::jump() {
  if (MenuM) MenuM->clickTouchGold(uiC());
}

// ---- epic summons ----

std::string ContentSpendLeiJiGoldCallNum::countCaption() const { return getLangTxt("累计使用史诗召唤次数"); }
std::string ContentSpendLeiJiGoldCallNum::jumpTitle() const { return getLangTxt("召唤祭坛"); }

void ContentSpendLeiJiGoldCallNum::jump() {
  if (MenuM) MenuM->clickAltar();
}

}  // namespace orv::app::activityUi
