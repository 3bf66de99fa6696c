/*
 * Offers a paid refresh of one of two shops and sends the request when the player confirms.
 * create() sets type_ before fill(), which picks the model, the words and the price by it. fill()
 * keeps the price in m_rCost, and virtualSureEvent() checks the diamonds against that same value,
 * so the check uses the price on display. Without a price nothing is sent.
 */
#include "app/uitab/privateShop/priShopDialongBox.h"

#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/privateShop/priShopM.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/common/text/BaseLabel.h"
#include "app/uitab/privateShop/ShopKinds.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app::priShop {

namespace {

// Gives a plain pointer that does not own the model, null when the model does not exist. Types
// other than SHOP_MYSTERY fall to the chip shop, which is sound because create() lets just the two
// types through.
const ShopGridModel* refreshModelOf(int type) {
  if (type == SHOP_MYSTERY) return priShopM ? &*priShopM : nullptr;
  return chipShopM ? &*chipShopM : nullptr;
}

}  // namespace

std::shared_ptr<priShopDialongBox> priShopDialongBox::create(std::function<void()> openFn,
                                                             std::function<void()> closeFn,
                                                             std::weak_ptr<UIControl> uiC, int type) {
  // Callers get null for another type and must be ready for it.
  if (type != SHOP_MYSTERY && type != SHOP_HEROCHIP) {
    logError("priShopDialongBox: shop type %d is neither shop; no refresh box", type);
    return nullptr;
  }
  auto d = engine::make<priShopDialongBox>(std::move(openFn), std::move(closeFn), std::move(uiC), kTextWidth);
  d->type_ = type;
  d->fill();
  return d;
}

void priShopDialongBox::fill() {
  const ShopGridModel* model = refreshModelOf(type_);
  if (!model) logError("priShopDialongBox: no shop model for type %d; the box offers no price", type_);
  // Empty both without a model and without a table price; each case has its own log line.
  m_rCost = model ? model->getRefreshCost() : std::nullopt;
  if (model && !m_rCost) logError("priShopDialongBox: the table gives no price for the next refresh");
  // Only the grid shop sells activity goods; they stay when it is refreshed.
  const bool activityKept = type_ == SHOP_MYSTERY && model && model->isNotCostActivity();
  addRun(getLangTxt("本次刷新"), kWords);
  addRun(getLangTxt(type_ == SHOP_MYSTERY ? "神秘商店" : "灵魂商店"), kDiamond);
  addRun(getLangTxt(activityKept ? "还有活动商品未购买，只能刷新非活动商品。本次刷新花费" : "所有商品需要花费"),
         kWords);
  // An unknown price is shown as empty text, since a 0 would read as a free refresh.
  addPrice(textureProp::gold, m_rCost ? std::to_string(*m_rCost) : std::string());
  addBoughtToday(std::to_string(model ? model->getRefreshCount() : 0), kWords);
  virtualInit();
}

void priShopDialongBox::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  // Other touch phases arrive here too; acting on the end alone keeps one press from sending
  // several requests.
  if (eventType != engine::ui::TouchEventType::Ended) return;
  if (!m_rCost) {
    logError("priShopDialongBox: no known price; the refresh is not asked for");
    return;
  }
  // Only a price above the diamonds held is refused.
  const int64_t diamonds = Player ? Player->getGold() : 0;
  // With 100 diamonds a price of 100 passes and 101 opens the missing-diamonds dialog. Without a
  // Player the holding counts as 0, so any price above 0 is refused.
  if (*m_rCost > diamonds) {
    auto screen = owner().lock();
    auto layer = screen ? screen->getLayer() : nullptr;
    auto missing = costNotEnough::create(costNotEnough::kDiamonds, owner());
    if (layer && missing) layer->addChild(missing, costNotEnough::kZ);
    else logError("priShopDialongBox: no screen for the diamonds-missing dialog");
    return;
  }
  // A false result means the request did not go out; it is logged and not tried again here.
  if (!shopRequests::send(shopRequests::refresh(type_)))
    logError("priShopDialongBox: no game-server session; the refresh is not asked for");
}

// Joins the text pieces in the order of the children; nodes that are not a BaseLabel fail the cast
// and are skipped.
std::string priShopDialongBox::shownText() const {
  std::string s;
  for (const auto& placed : text().childs())
    if (auto* piece = dynamic_cast<const BaseLabel*>(placed.node.get())) s += piece->getString();
  return s;
}

}  // namespace orv::app::priShop
