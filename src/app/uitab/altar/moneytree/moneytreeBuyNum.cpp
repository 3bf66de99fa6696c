/*
 * Builds the dialog telling the player how often they have shaken today and that too few shakes
 * remain, by filling the shared costVipDB dialog with text.
 */
#include "app/uitab/altar/moneytree/moneytreeBuyNum.h"

#include <string>

#include "app/common/LangM.h"
#include "app/uitab/costDialongBox/ConfirmDB.h"

namespace orv::app::moneytree {

moneytreeBuyNum::moneytreeBuyNum(std::function<void()> openFn, std::function<void()> closeFn,
                                 std::weak_ptr<UIControl> uiC, int64_t todayShakes)
    : costVipDB(std::move(openFn), std::move(closeFn), std::move(uiC)), todayShakes_(todayShakes) {}

// Use this rather than the constructor, which only stores its arguments and adds no text.
std::shared_ptr<moneytreeBuyNum> moneytreeBuyNum::create(std::function<void()> openFn, std::function<void()> closeFn,
                                                         std::weak_ptr<UIControl> uiC, int64_t todayShakes) {
  auto d = engine::make<moneytreeBuyNum>(std::move(openFn), std::move(closeFn), std::move(uiC), todayShakes);
  const std::string n = std::to_string(todayShakes);
  // The sentence is added in pieces so that only the count is red: 20 gives "You have shaken", a
  // red 20, then "times today".
  if (buildLanguageIs("cn")) {
    d->plain("今日已摇树");
    d->red(n);
    d->plain("次");
  } else {
    d->plain("You have shaken  ");
    d->red(n);
    d->plain(" times today");
  }
  d->plainLine(getLangTxt("可继续摇树的次数不足"), true);
  d->replenishText();
  d->virtualInit();
  d->setLocalZOrder(costVipDB::kZ);
  return d;
}

}  // namespace orv::app::moneytree
