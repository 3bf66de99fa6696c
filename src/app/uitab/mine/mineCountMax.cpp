/*
 * Answers which VIP level would raise the player's mine limit and words that answer for the hint
 * and for the notice. Both texts take the level from mineNextVipLevel(), so they name the same
 * one.
 */
#include "app/uitab/mine/mineCountMax.h"

#include <algorithm>

#include "app/common/LangM.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/props/vipnumprop.h"

namespace orv::app::mineUi {
namespace {

constexpr int kMineVipFunc = 29;
constexpr engine::Color3B kNoticeBody{172, 176, 206};

}  // namespace

std::optional<int> mineNextVipLevel() {
  const int top = props::VipNumProp::kHighestVipLvl;
  // Without a Player the search starts at level 0; a level above the table's top is clamped to it.
  const int own = Player ? static_cast<int>(std::clamp<int64_t>(Player->getVipLvl(), 0, top)) : 0;
  const props::VipNumRow* mine = props::vipnumprop().getProp(kMineVipFunc, own);
  if (!mine) return std::nullopt;
  for (int level = own; level <= top; ++level) {
    // A level without a row is skipped. If Num is 1 for levels 0 to 2 and 2 from level 3, a player
    // at level 1 gets 3.
    const props::VipNumRow* row = props::vipnumprop().getProp(kMineVipFunc, level);
    if (row && row->Num > mine->Num) return level;
  }
  return std::nullopt;
}

std::string mineRemindText() {
  if (!mineM || !mineM->IsMaxMine()) return getLangTxt("免费");
  // At the limit the hint is always a text: the level that raises it, or
  // the limit itself (also when the table's top lies below the player's).
  if (auto level = mineNextVipLevel()) return getLangTxt("VIPX") + std::to_string(*level) + getLangTxt("解锁");
  return getLangTxt("已上限");
}

std::shared_ptr<costVipDB> mineCountMax::create(std::function<void()> openFn, std::function<void()> closeFn,
                                                std::weak_ptr<UIControl> uiC) {
  const int level = mineNextVipLevel().value_or(0);
  auto d = engine::make<costVipDB>(std::move(openFn), std::move(closeFn), std::move(uiC));
  d->addRun(getLangTxt("您的开采矿穴已达上限"), kNoticeBody);
  d->addLine(getLangTxt("VIPX") + std::to_string(level) + getLangTxt("可以提升开采上限"), kNoticeBody, 40.0f);
  d->replenishText();
  // Comes after the lines and the footer have been added to the dialog.
  d->virtualInit();
  return d;
}

}  // namespace orv::app::mineUi
