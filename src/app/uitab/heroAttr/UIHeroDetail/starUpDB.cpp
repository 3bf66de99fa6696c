/*
 * Asks the player to confirm the coins for a hero's next star and settles what OK does. create()
 * puts a price on show once; on release virtualSureEvent() calls priceOf() with the stored hero id
 * and then runs the event or opens the not-enough dialog. Holding an id instead of a pointer lets
 * the dialog outlive the hero record it was opened for.
 */
#include "app/uitab/heroAttr/UIHeroDetail/starUpDB.h"

#include <string>

#include "app/common/LangM.h"
#include "app/models/Hero.h"
#include "app/models/HeroM.h"
#include "app/models/Player.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/vip/costNotEnough.h"
#include "base/Log.h"

namespace orv::app {

starUpDB::starUpDB(std::function<void()> openFn, std::function<void()> closeFn, std::weak_ptr<UIControl> uiC,
                   int heroId)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC)), heroId_(heroId) {}

std::optional<int64_t> starUpDB::priceOf(int heroId) {
  const Hero* h = HeroM ? HeroM->getHeroById(heroId) : nullptr;
  if (!h) return std::nullopt;
  const std::optional<StarNeed> need = h->getNextStarNeedItem();
  if (!need) return std::nullopt;
  return need->coin;
}

std::shared_ptr<starUpDB> starUpDB::create(std::function<void()> openFn, std::function<void()> closeFn,
                                           std::weak_ptr<UIControl> uiC, const Hero& hero) {
  auto d = engine::make<starUpDB>(std::move(openFn), std::move(closeFn), std::move(uiC), hero.getData().id);
  const std::optional<StarNeed> need = hero.getNextStarNeedItem();
  // A hero with no next star shows a price of 0; the dialog still opens.
  d->price_ = need ? need->coin : 0;
  d->addRun(getLangTxt("英雄升星需要花费"), dbColor::kBodyBlue);
  d->addPrice(textureProp::coin, std::to_string(d->price_), true);
  d->virtualInit();
  return d;
}

void starUpDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  // The price is taken again: the hero or the coins may have changed while
  // the dialog stood open.
  const std::optional<int64_t> price = priceOf(heroId_);
  if (!price) {
    logError("starUpDB: hero %d is no longer held or has no next star; nothing is sent", heroId_);
    return;
  }
  // Having exactly the price is enough: 500 coins pass a price of 500, 499 do not. With no Player
  // the not-enough branch is taken.
  if (Player && *price <= Player->getCoin()) {
    runEvent();
    return;
  }
  auto dlg = costNotEnough::create(costNotEnough::kCoins, owner());
  auto layer = uiC() ? uiC()->uiLayer.lock() : nullptr;
  if (dlg && layer) layer->addChild(dlg, costNotEnough::kZ);
}

}  // namespace orv::app
