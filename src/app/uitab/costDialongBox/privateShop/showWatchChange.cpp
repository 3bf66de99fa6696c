/*
 * Builds a notice about a change in the mystery shop's guard and, on OK, leaves the screen that
 * the change has made pointless. One type number drives both halves: it selects the text at
 * creation and the action at confirmation, so a new type needs a case in both switches. Closing
 * acts either on the battle screen or on the notice's owner, which falls back to the main city.
 */
#include "app/uitab/costDialongBox/privateShop/showWatchChange.h"

#include <nlohmann/json.hpp>

#include "app/NetworkM.h"
#include "app/ScenesM.h"
#include "app/ScreenGlobals.h"
#include "app/battle/BDefine.h"
#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/common/LangMarks.h"
#include "app/network/MsgID.h"
#include "app/uitab/uiBattle/BattleScreenExit.h"
#include "base/Log.h"

namespace orv::app {

namespace {

// expired() is true both for a pointer that was never set and for a screen already destroyed, so
// either case moves the notice to the main city. The result is still weak and has to be locked
// before use.
std::weak_ptr<UIControl> guardNoticeOwner(std::weak_ptr<UIControl> uiC) {
  if (!uiC.expired()) return uiC;
  return screenGlobals().MaincityUIC;
}

// The escape result of a guard challenge that another player ended.
void sendGuardEscape() {
  if (!NetworkM) return;
  MsgData req{{"PvpType", EPVP_Mshop},
              {"BRet", battle::BLOSE_ESCAPE},
              {"Star", 0},
              {"P", MsgData::object()},
              {"BMData", "{}"}};
  NetworkM->sendMsg(MsgID::msgid_P_PVPB_RET_REQ, req, false);
}

}  // namespace

showWatchChange::showWatchChange(std::function<void()> openFn, std::function<void()> closeFn,
                                 std::weak_ptr<UIControl> uiC, int type)
    : ConfirmDB(std::move(openFn), std::move(closeFn), guardNoticeOwner(std::move(uiC))), type_(type) {}

std::shared_ptr<showWatchChange> showWatchChange::create(std::function<void()> openFn, std::function<void()> closeFn,
                                                         std::weak_ptr<UIControl> uiC, int type,
                                                         const std::string& nickname) {
  auto d = engine::make<showWatchChange>(std::move(openFn), std::move(closeFn), std::move(uiC), type);
  switch (type) {
    case 1: d->setSelfWord(nickname); break;
    case 2: d->setOthersWord(nickname); break;
    // Types 3 to 5 have fixed texts, so the nickname has no effect on them.
    case 3: d->setWathcChangeWord(); break;
    case 4: d->setMyShopNoExist(); break;
    case 5: d->setOthersShopNoExist(); break;
    default:
      // No such notice: an empty plate that only closes.
      logError("showWatchChange: no notice of type %d", type);
      // The word setters each finish with virtualInit; this branch calls none of them, so it has
      // to build the plate itself.
      d->virtualInit();
      break;
  }
  return d;
}

// A line of two blanks in size 16, smaller than the 22 of the text, which sets the gap between two
// lines of a notice.
void showWatchChange::addSpacer() { addLine("  ", dbColor::kBody, std::nullopt, false, kSpacerSize); }

void showWatchChange::setSelfWord(const std::string& nickname) {
  addRun(getLangTxt("神秘商人发来急电！您看守的神秘 "), dbColor::kBody, false, kFontSize);
  addSpacer();
  addLine(getLangTxt("商店被 "), dbColor::kBody, std::nullopt, false, kFontSize);
  // The name is a run of its own because colour is set per run: green for the player, red for what
  // was done.
  addRun(nickname, kGreen, false, kFontSize);
  addRun(getLangTxt(" 偷袭占领!"), dbColor::kRed, false, kFontSize);
  addSpacer();
  addLine(getLangTxt("请速回战斗挽回损失！"), dbColor::kBody, std::nullopt, false, kFontSize);
  virtualInit();
}

void showWatchChange::setOthersWord(const std::string& nickname) {
  addRun(getLangTxt("神秘商店成功被 "), dbColor::kBody, false, kFontSize);
  addRun(nickname, kGreen, false, kFontSize);
  addSpacer();
  addLine(getLangTxt("优先占领，期待您下一次的战斗！"), dbColor::kBody, std::nullopt, false, kFontSize);
  virtualInit();
}

void showWatchChange::setWathcChangeWord() {
  addRun(getLangTxt("神秘商店已经更换店主，请重新备战") + langMarks("！"), dbColor::kBody);
  virtualInit();
}

void showWatchChange::setMyShopNoExist() {
  addRun(getLangTxt("神秘商人已离开您的主城") + langMarks("，"), dbColor::kBody, false, kFontSize);
  addSpacer();
  addLine(getLangTxt("无法继续挑战看守") + "!", dbColor::kBody, std::nullopt, false, kFontSize);
  virtualInit();
}

void showWatchChange::setOthersShopNoExist() {
  addRun(getLangTxt("神秘商人已离开对方主城"), dbColor::kBody, false, kFontSize);
  addSpacer();
  addLine(getLangTxt("商店看守已经更换") + "!", dbColor::kBody, std::nullopt, false, kFontSize);
  virtualInit();
}

void showWatchChange::virtualSureEvent(engine::ui::Widget&, engine::ui::TouchEventType eventType) {
  // A touch also reports its earlier phases; acting only on Ended keeps one press from running the
  // action more than once.
  if (eventType != engine::ui::TouchEventType::Ended) return;
  auto self = shared_from_this();  // closing a screen may take this notice's layer with it
  switch (type_) {
    case 2:
      // The escape result is sent before the battle screen is closed. Without a session the send
      // is skipped and the screen closes all the same.
      sendGuardEscape();
      battleScreenExit::close(true);
      break;
    case 3:
    case 4: {
      auto owner = uiC().lock();
      // The main city is the bottom of the stack: a notice of its own never closes it.
      if (!owner || owner == screenGlobals().MaincityUIC.lock() || !ScenesM) break;
      // Screens are destroyed by name, so the name must still lead to this very owner. If another
      // screen has since been opened under it, the comparison fails and that screen stays.
      if (ScenesM->screenOf(owner->getRealName()) == owner) ScenesM->destroyCCSUI(owner->getRealName());
      break;
    }
    case 5:
      battleScreenExit::close();
      break;
    // Type 1 and unknown types end here, with no action beyond the notice itself.
    default:
      break;
  }
}

}  // namespace orv::app
