#include "app/uitab/vip/costNotEnough.h"

#include "app/MenuM.h"
#include "app/common/LangM.h"
#include "app/uitab/common/ScreenRef.h"
#include "base/Log.h"

namespace orv::app {

std::string costNotEnough::textOf(int kind) {
  const char* lack = kind == kCoins ? "金币不足" : kind == kDiamonds ? "钻石不足" : nullptr;
  if (!lack) return {};
  return getLangTxt("当前") + getLangTxt(lack) + getLangTxt("，无法继续。");
}

std::shared_ptr<PromptDB> costNotEnough::create(int kind, std::weak_ptr<UIControl> uiC, std::function<void()> openFn,
                                                std::function<void()> closeFn) {
  const std::string text = textOf(kind);
  if (text.empty()) {
    logError("costNotEnough: no dialog for currency kind %d", kind);
    return nullptr;
  }
  logInfo("costNotEnough: the player lacks currency kind %d", kind);
  auto owner = uiC.lock();
  auto prompt = PromptDB::create(std::move(openFn), std::move(closeFn), screenRefOf(owner.get()), text);
  prompt->setLocalZOrder(kZ);
  prompt->setEvent([kind, uiC] {
    if (!MenuM) return;
    if (kind == kCoins) MenuM->clickTouchGold(uiC.lock().get());
    else MenuM->clickVip(1);
  });
  return prompt;
}

std::string AlterBuyNum::textOf(int vipLevel) {
  return getLangTxt("开启灵魂祭坛需要") + " VIP " + std::to_string(vipLevel) + "\n" + getLangTxt("您当前VIP等级不足");
}

std::shared_ptr<PromptDB> AlterBuyNum::create(int vipLevel, std::weak_ptr<UIControl> uiC) {
  logInfo("AlterBuyNum: VIP %d is needed", vipLevel);
  auto owner = uiC.lock();
  auto prompt = PromptDB::create(nullptr, nullptr, owner ? screenRefOf(owner.get()) : maincityOwner(), textOf(vipLevel));
  prompt->setLocalZOrder(kZ);
  prompt->setEvent([] {
    if (MenuM) MenuM->clickVip(1);
  });
  return prompt;
}

}  // namespace orv::app
