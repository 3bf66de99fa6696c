/*
 * Builds a confirm dialog for buying one more card-flip game and sends the purchase. create()
 * fills the body through setBuyE, which fixes the price from the number of games bought;
 * virtualSureEvent later checks that same stored price against the player's gold. The controller
 * is held weakly, so its activity object is looked up again at each use.
 */
#include "app/uitab/altar/heroCard/heroCardDialog.h"

#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/models/Player.h"
#include "app/models/activity/ActivityHeroCard.h"
#include "app/models/activity/ActivityM.h"
#include "app/uitab/altar/heroCard/HeroCardDeal.h"
#include "app/uitab/altar/heroCard/UIHeroCardController.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "base/Log.h"

namespace orv::app::altar {

namespace {

std::weak_ptr<UIControl> wrapperOf(const std::weak_ptr<UIHeroCardController>& owner) {
  auto c = owner.lock();
  return c ? c->uiCPtr() : nullptr;
}

}  // namespace

// The base is initialised before owner_, so wrapperOf reads owner before it is moved away.
heroCardDialog::heroCardDialog(std::function<void()> openFn, std::function<void()> closeFn,
                               std::weak_ptr<UIHeroCardController> owner)
    : ConfirmDB(std::move(openFn), std::move(closeFn), wrapperOf(owner)), owner_(std::move(owner)) {}

std::shared_ptr<heroCardDialog> heroCardDialog::create(std::weak_ptr<UIHeroCardController> owner,
                                                       std::function<void()> closeFn) {
  auto d = engine::make<heroCardDialog>(nullptr, std::move(closeFn), std::move(owner));
  d->setBuyE();
  d->virtualInit();
  return d;
}

void heroCardDialog::setBuyE() {
  auto owner = owner_.lock();
  const ActivityObjHeroCard* obj = owner ? owner->actObj() : nullptr;
  // With 2 games bought, the price is that of game 3; without an activity object the count is 0
  // and the price is that of game 1.
  const int64_t bought = obj ? obj->getCurBuyOHCNum() : 0;
  price_ = heroCardGamePrice(bought + 1);
  const std::string first = getLangTxt("可再购买 1 场翻牌游戏"), cost = getLangTxt("需要花费") + ": ";
  addRun(first, dbColor::kBodyBlue);
  addLine(cost, dbColor::kBodyBlue, 40.0f);
  addPrice(textureEntry{textureProp::gold.path, textureProp::gold.scale, kPriceColour}, std::to_string(price_));
  addBoughtToday(std::to_string(bought), dbColor::kBodyBlue);
  shown_ = first + "\n" + cost + std::to_string(price_) + "\n" + getLangTxt("是否继续？") + langMarks("（") +
           getLangTxt("本日已经购买") + std::to_string(bought) + getLangTxt("次）");
}

void heroCardDialog::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto owner = owner_.lock();
  const ActivityObjHeroCard* obj = owner ? owner->actObj() : nullptr;
  if (!owner || !obj) {
    logError("heroCardDialog: the card-flip activity is gone; no game is bought");
    return;
  }
  // Gold equal to the price is enough. Without a Player the gold counts as 0.
  if (price_ > (Player ? Player->getGold() : 0)) {
    owner->notEnoughDiamonds();
    return;
  }
  if (ActivityM) ActivityM->doHeroCardBuyOpenNumReq(obj->getActivityID(), obj->getPropIdx());
}

}  // namespace orv::app::altar
