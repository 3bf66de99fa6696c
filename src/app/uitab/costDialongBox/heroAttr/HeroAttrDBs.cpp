/*
 * Builds two hero dialogs whose OK does more than run a callback. The quality-up dialog can be
 * confirmed by a normal touch or by a tutorial tap, and both routes test the coins before running
 * the opener's callback. The shards dialog runs no callback and hands the owner screen to MenuM
 * instead.
 */
#include "app/uitab/costDialongBox/heroAttr/HeroAttrDBs.h"

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/config/BuildConfig.h"
#include "app/guide/GuideM.h"
#include "app/models/Player.h"
#include "app/uitab/common/prompt/textureProp.h"
#include "app/uitab/vip/costNotEnough.h"

namespace orv::app {

HeroColorUpDB::HeroColorUpDB(int64_t coins, std::function<void()> openFn, std::function<void()> closeFn,
                             std::weak_ptr<UIControl> uiC)
    : ConfirmDB(std::move(openFn), std::move(closeFn), std::move(uiC)), coinNum_(coins) {}

std::shared_ptr<HeroColorUpDB> HeroColorUpDB::create(int64_t coins, std::function<void()> openFn,
                                                     std::function<void()> closeFn, std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<HeroColorUpDB>(coins, std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("英雄晋阶需要花费") + langMarks("："), dbColor::kBody);
  d->addPrice(textureProp::coin, std::to_string(coins), true);
  d->virtualInit();
  if (GuideM) {
    // The tutorial gets a weak handle, so its registration does not keep the dialog alive. A tap
    // after the dialog is gone finds a null pointer and returns false.
    std::weak_ptr<engine::Node> self = d->weak_from_this();
    GuideM->regGuidNodeClickEvent(d->sBtn()->shared_from_this(), kGuideName,
                                  [self](engine::Node&, engine::ui::TouchEventType phase, int) {
                                    auto dlg = std::static_pointer_cast<HeroColorUpDB>(self.lock());
                                    return dlg && dlg->guideTap(phase);
                                  });
  }
  return d;
}

// Exactly the needed amount is enough, and the balance is read at the tap, not when the dialog
// opened. A missing player record counts as too few coins.
bool HeroColorUpDB::enoughCoins() const { return Player && Player->getCoin() >= coinNum_; }

// If the opening screen or its layer is gone, the notice is made but not shown.
void HeroColorUpDB::showNotEnough() {
  auto dlg = costNotEnough::create(costNotEnough::kCoins, owner());
  if (!dlg) return;
  auto layer = uiC() ? uiC()->uiLayer.lock() : nullptr;
  if (layer) layer->addChild(dlg, costNotEnough::kZ);
}

void HeroColorUpDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  if (enoughCoins()) {
    runEvent();
  } else {
    showNotEnough();
  }
}

bool HeroColorUpDB::guideTap(engine::ui::TouchEventType phase) {
  if (phase != engine::ui::TouchEventType::Ended || guideClosed_) return false;
  // Set before anything else runs, so a second guided release returns false and cannot run the
  // callback again.
  guideClosed_ = true;
  // The dialog closes before the coin check, so it goes away even when the coins are short. The
  // caller's lambda holds a strong pointer during this call, which keeps the members valid after
  // the close.
  if (getParent()) closeActionByKey("bg");
  if (!enoughCoins()) {
    showNotEnough();
    // False tells the tutorial that the step did not go through, as the quality-up was not
    // started.
    return false;
  }
  runEvent();
  return true;
}

std::shared_ptr<HeroArtifactNoMagicStoneDB> HeroArtifactNoMagicStoneDB::create(std::function<void()> openFn,
                                                                               std::function<void()> closeFn,
                                                                               std::weak_ptr<UIControl> uiC) {
  auto d = engine::make<HeroArtifactNoMagicStoneDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("神石碎片数量不足"), dbColor::kBody);
  d->addLine(getLangTxt("是否去") + " ", dbColor::kBody, 40.0f);
  d->addRun(getLangTxt("神石护送"), dbColor::kCyan);
  const std::string& lang = config().ORVANE_LANGUAGE;
  // An empty language counts as "cn" here, which buildLanguageIs("cn") would not accept. With
  // another language, the line ends at the cyan name.
  if (lang.empty() || lang == "cn") d->addRun(" " + getLangTxt("获取") + "?", dbColor::kBody);
  d->virtualInit();
  // The button is touched after virtualInit(), as in HeroColorUpDB::create; keep that order when
  // adding to either.
  d->sBtn()->getOutlineTitle().setString(getLangTxt("前 往"));
  return d;
}

void HeroArtifactNoMagicStoneDB::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  if (eventType != engine::ui::TouchEventType::Ended) return;
  if (MenuM) MenuM->clickLadder(owner().lock().get());
}

}  // namespace orv::app
