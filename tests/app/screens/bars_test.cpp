/*
 * Drives the bars a screen gathers around itself, along with the resource card, the toast, the
 * download bar and the menu item holder, on a headless client. The loading tests start from an
 * open probe screen, call load() once and then step frames by hand, because the loader adds at
 * most one bar per frame and reports back on the fourth. They read progress from the screen count,
 * from the weak slots on the probe and from what the callback recorded. The remaining tests call
 * their widgets directly and check numbers, texts and lifetimes.
 */
#include <gtest/gtest.h>

#include "app/common/LangM.h"

#include "app/common/ClientConstants.h"
#include "app/common/GlobalHelpers.h"
#include "app/models/Player.h"
#include "app/screens/ScreenFixture.h"
#include "app/uitab/common/InfoPanel.h"
#include "app/uitab/common/KitStandIns.h"
#include "app/uitab/common/MenuBars.h"
#include "app/uitab/common/touchInfo/itemInfo.h"
#include "app/uitab/maincity/ResourceCard.h"
#include "app/uitab/mainmenu/UIMainMenuController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

namespace orv::app::screens_test {
namespace {

// Opens one probe screen up front, so the screen count starts at 1 and each bar that arrives adds
// one to it.
class ScreenBars : public ScreenFixture {
 protected:
  ScreenBars() { screen = open("screen"); }
  // Gives null both for a bar that was never loaded and for one whose screen has gone. The lock
  // ends on return, so the raw pointer is good only while something else keeps that screen open.
  engine::ui::Widget* bar(const std::weak_ptr<UIControl>& slot) {
    auto w = slot.lock();
    return w ? w->getWidget() : nullptr;
  }
  // An empty `menu` asks for no main menu at all, while a default MenuBarOptions still asks for
  // one. The callback only records, so a test can tell how often it ran, for which screen and on
  // which frame.
  void load(bool withRes, std::optional<MenuBarOptions> menu, bool withChat) {
    syncLoadResMenuChat(*P("screen"), withRes, menu, withChat, [this](UIController& s) {
      doneWith.push_back(&s);
      doneAtFrame = director->getTotalFrames() + 1;  // the frame running now
    });
    // With N frames finished here, a callback during the fourth frame sees N + 3 finished and
    // records N + 4, which makes the difference 4.
    startFrame = director->getTotalFrames();
  }
  UIControlPtr screen;
  // These pointers are kept for counting and comparing; they do not keep a controller alive.
  std::vector<UIController*> doneWith;
  uint64_t doneAtFrame = 0, startFrame = 0;
};

// Only one bar is asked for, yet the callback still waits for the fourth frame: frame 1 adds the
// hidden bar, frames 2 and 3 add nothing, and frame 4 shows it at opacity 0 and reports.
TEST_F(ScreenBars, TheResourceBarComesOnTheFirstFrameAndFadesInWithTheCallbackOnTheFourth) {
  auto p = P("screen");
  load(true, std::nullopt, false);
  EXPECT_EQ(ScenesM->screenCount(), 1u);
  frame();
  auto* res = bar(p->uiResMenu);
  ASSERT_NE(res, nullptr);
  EXPECT_FALSE(res->isVisible());
  EXPECT_EQ(p->uiResMenu.lock()->getLayer(), screen->getLayer());
  EXPECT_EQ(p->uiResMenu.lock()->getName(), "uiResMenu");
  for (int i = 2; i <= 3; ++i) {
    frame();
    EXPECT_EQ(ScenesM->screenCount(), 2u);
    EXPECT_FALSE(res->isVisible());
    EXPECT_TRUE(doneWith.empty());
  }
  frame();
  ASSERT_EQ(doneWith.size(), 1u);
  EXPECT_EQ(doneWith[0], p.get());
  EXPECT_EQ(doneAtFrame - startFrame, 4u);
  EXPECT_TRUE(res->isVisible());
  EXPECT_EQ(res->getOpacity(), 0);
  EXPECT_EQ(p->syncLoadOtherTabIdx, 4);
  EXPECT_TRUE(p->uiMainMenu.expired());
  EXPECT_TRUE(p->uiChatMenu.expired());
  runFor(1.0);
  EXPECT_NEAR(res->getOpacity(), 128, 5);  // halfway through its 2 s fade
  // This brings the total to 2.1 s, just past the end of the fade. The callback count and the step
  // index are read again to show that later frames do not restart the loading.
  runFor(1.1);
  EXPECT_NEAR(res->getOpacity(), 255, 1);
  EXPECT_EQ(doneWith.size(), 1u);
  EXPECT_EQ(p->syncLoadOtherTabIdx, 4);  // the steps stopped
}

// The counts 2, 3, 4, 4 are the screen plus the resource bar, the main menu and the chat bar. The
// fourth frame adds no screen and only finishes the loading.
TEST_F(ScreenBars, EveryBarAskedForComesOnItsOwnFrame) {
  auto p = P("screen");
  p->showMagicStoneBtn = true;
  load(true, MenuBarOptions{true, false}, true);
  std::vector<size_t> screens;
  for (int i = 0; i < 4; ++i) {
    frame();
    screens.push_back(ScenesM->screenCount());
  }
  EXPECT_EQ(screens, (std::vector<size_t>{2, 3, 4, 4}));
  for (auto* b : {bar(p->uiResMenu), bar(p->uiMainMenu), bar(p->uiChatMenu)}) {
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isVisible());
  }
  auto* menu = dynamic_cast<UIMainMenuController*>(p->uiMainMenu.lock()->getControler());
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->fromMainMenu());
  EXPECT_FALSE(menu->fromMainCity());
  EXPECT_TRUE(bar(p->uiResMenu)->seekByName("magicStoneBtn")->isVisible());
  EXPECT_FALSE(bar(p->uiResMenu)->seekByName("bsoulBtn")->isVisible());
  EXPECT_EQ(doneWith.size(), 1u);
  // The bar's buttons read the player's language and its counts are numbers.
  auto* pay = bar(p->uiResMenu)->seekByNameAs<engine::ui::Button>("Pay");
  ASSERT_NE(pay, nullptr);
  EXPECT_EQ(pay->getTitleText(), getLangTxt("充值"));
  // It opens the VIP screen on its recharge page.
  std::vector<Menu::ScreenArgs> vipArgs;
  MenuM->setController(menu_entry::Vip, [&](const Menu::ScreenArgs& args) {
    vipArgs.push_back(args);
    return probe("vip");
  });
  frame(1.0);  // the fade-in done, the bar takes touches
  // The middle is taken in the button's own space and converted to world space, so the tap lands
  // on the button wherever the bar's layout puts it.
  const engine::Size size = pay->getContentSize();
  const engine::Vec2 mid = pay->convertToWorldSpace({size.width / 2, size.height / 2});
  tap(mid.x, mid.y);
  ASSERT_EQ(vipArgs.size(), 1u);
  EXPECT_EQ(vipArgs[0], Menu::ScreenArgs::array({2}));
  EXPECT_EQ(bar(p->uiResMenu)->seekByNameAs<engine::ui::Button>("SignIn")->getTitleText(), getLangTxt("活动"));
  // This test installs no player, so it asks only that each count contains a digit and not for a
  // certain amount.
  for (const char* count : {"coinNum", "goldNum", "magicStoneNum", "bsoulNum"}) {
    auto* text = bar(p->uiResMenu)->seekByNameAs<engine::ui::Text>(count);
    ASSERT_NE(text, nullptr) << count;
    EXPECT_NE(text->getString().find_first_of("0123456789"), std::string::npos) << count;
  }
}

TEST_F(ScreenBars, TheGodStoneAndBattleSoulButtonsOpenTheirResourcesCardUntilTheNextTap) {
  // The record lives on this test's stack and is installed by address, so it has to be uninstalled
  // before the test returns.
  PlayerRecord player;
  Player.install(&player);
  player.init({{"ID", 10001}, {"Nickname", "Aster"}, {"Lvl", 30}, {"MagicStone", 321}, {"BSoul", 45}});
  auto p = P("screen");
  p->showMagicStoneBtn = true;
  p->showBsoulBtn = true;
  load(true, std::nullopt, false);
  for (int i = 0; i < 4; ++i) frame();
  frame(2.1);  // the fade-in done, the bar takes touches
  struct Case {
    const char* button;
    int kind;
    const char* name;
    const char* amount;
  };
  // The amounts come from the record above: 321 for MagicStone and 45 for BSoul. Each round must
  // end with its card closed, since the next one looks a card up by the same name.
  for (const Case& c : {Case{"magicStoneBtn", ERK_MagicStone, "神石碎片", "321"}, Case{"bsoulBtn", ERK_BSoul, "战魂", "45"}}) {
    SCOPED_TRACE(c.button);
    auto* button = bar(p->uiResMenu)->seekByNameAs<engine::ui::Widget>(c.button);
    ASSERT_NE(button, nullptr);
    tapNode(*button);
    auto* card = dynamic_cast<ResourceCard*>(scene->getChildByName(ResourceCard::kName));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->kind(), c.kind);
    EXPECT_EQ(card->card().labs().at(touchInfoBase::kNameLab)->getString(), getLangTxt(c.name));
    EXPECT_EQ(card->card().ownLab().getString(), c.amount);
    EXPECT_FALSE(card->card().labs().at(touchInfoBase::kDescLab)->getString().empty());
    // The card lies under the bar, wholly on the screen.
    const engine::Vec2 corner = card->card().convertToWorldSpace({0, 0});
    EXPECT_GE(corner.x, 0);
    EXPECT_GE(corner.y, 0);
    EXPECT_LE(corner.x + card->card().getContentSize().width, director->getVisibleSize().width);
    // World y grows upwards, so the card's top edge, its corner plus its height, may reach the
    // button's bottom edge but not pass it.
    EXPECT_LE(corner.y + card->card().getContentSize().height, button->convertToWorldSpace({0, 0}).y);
    // The next tap, wherever it falls, closes it.
    tap(20, 20);
    EXPECT_EQ(scene->getChildByName(ResourceCard::kName), nullptr);
  }
  // The screens close first, so no bar that shows the player's amounts is left when the record is
  // uninstalled.
  ScenesM->destroyAllUI();
  screen.reset();
  Player.uninstall(&player);
}

TEST_F(ScreenBars, AScreenClosedBeforeTheFourthFrameGetsNoMoreBarsAndNoCallback) {
  // The screen from the constructor goes first, so each round opens its own and ends with an empty
  // stack.
  ScenesM->destroyAllUI();
  screen.reset();
  for (int closeAfter : {0, 1, 3}) {
    SCOPED_TRACE(closeAfter);
    screen = open("screen");
    load(true, MenuBarOptions{}, true);
    for (int i = 0; i < closeAfter; ++i) frame();
    size_t bars = ScenesM->screenCount() - 1;
    // One bar arrives per frame, so closing after 0, 1 or 3 frames finds 0, 1 or 3 bars. After 3
    // frames all the bars are there but the callback is still due.
    EXPECT_EQ(bars, static_cast<size_t>(closeAfter));
    std::weak_ptr<Probe> gone = P("screen");
    ScenesM->destroyCCSUI(screen->getRealName());
    screen.reset();
    // With the test's own pointer dropped, an expired probe shows that the pending loading steps
    // do not keep the controller alive.
    EXPECT_TRUE(gone.expired());
    runFor(0.5);
    EXPECT_TRUE(doneWith.empty());
    // Zero screens means that the bars already loaded went away together with their screen.
    EXPECT_EQ(ScenesM->screenCount(), 0u);
  }
}

TEST_F(ScreenBars, TheToastShowsOnTheScreensLayerAndGoesAfterItsFade) {
  test::LogCapture logs;
  showToast("hello", screen.get());
  auto* toast = dynamic_cast<InfoPanel*>(screen->getLayer()->getChildByName(kToastName));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->label().getString(), "hello");
  EXPECT_EQ(toast->getLocalZOrder(), MAXPRIORITY + 1);
  EXPECT_TRUE(logs.contains("toast: hello"));
  // The toast is still there at 2.7 s and gone by 2.9 s, so its whole life ends between those two
  // times.
  runFor(2.7);
  EXPECT_NE(screen->getLayer()->getChildByName(kToastName), nullptr);
  runFor(0.2);
  EXPECT_EQ(screen->getLayer()->getChildByName(kToastName), nullptr);
  showToast("no screen", nullptr);  // on the running scene
  EXPECT_NE(scene->getChildByName(kToastName), nullptr);
}

TEST_F(ScreenBars, TheDownloadBarNeverMovesBackAndRefusesANonsenseTotal) {
  auto download = UpdateDownload::create();
  EXPECT_EQ(download->getContentSize(), engine::Size(620, 30));
  EXPECT_FLOAT_EQ(download->getPositionX(), 568);
  EXPECT_FLOAT_EQ(download->getPositionY(), 90);
  struct Step {
    double total, done;
    int percent;
  };
  test::LogCapture logs;
  // What is remembered is the amount done, capped at the total, and not the percentage. 3 of 20
  // stays at the earlier 5, which is 25 %; 30 of 20 is capped at 20, which is 100 %; a total of 0
  // leaves the result as it was. With a total of 40 the remembered 20 outweighs the reported 10
  // and gives 50 %, so a larger total can lower the percentage.
  for (Step s : {Step{20, 5, 25}, Step{20, 3, 25}, Step{20, 30, 100}, Step{0, 10, 100}, Step{40, 10, 50}}) {
    SCOPED_TRACE(std::to_string(s.total) + "/" + std::to_string(s.done));
    EXPECT_EQ(download->setData(s.total, s.done), s.percent);
    EXPECT_EQ(download->dlData()->getString(), "    " + std::to_string(s.percent) + " %");
  }
  EXPECT_TRUE(logs.contains("no usable total"));
}

TEST_F(ScreenBars, TheDownloadBarShowsWholePercentsAndReturnsTheExactOne) {
  auto download = UpdateDownload::create();
  EXPECT_EQ(download->desc()->getString(), getLangTxt("更新包下载中，请保持网络通畅") + "...");
  download->setMsg("下载扩展数据文件中，请保持网络通畅");
  EXPECT_EQ(download->desc()->getString(), getLangTxt("下载扩展数据文件中，请保持网络通畅") + "...");
  EXPECT_DOUBLE_EQ(download->setData(3, 1), 100.0 / 3);
  EXPECT_EQ(download->dlData()->getString(), "    33 %");
  EXPECT_FLOAT_EQ(download->dlData()->getPositionX(),
                  download->desc()->getPositionX() + download->desc()->getContentSize().width + 15);
  // 2.999 of 3 is about 99.97 %. The label cuts the fraction off instead of rounding, so it reads
  // 100 % only once everything has arrived.
  EXPECT_DOUBLE_EQ(download->setData(3, 2.999), 2.999 / 3 * 100);
  EXPECT_EQ(download->dlData()->getString(), "    99 %");
  EXPECT_DOUBLE_EQ(download->setData(3, 3), 100);
}

// In spite of push and pop this is one slot and not a stack: pushing `other` replaces `screen`,
// and when `other` closes the holder is empty instead of falling back to `screen`.
TEST_F(ScreenBars, TheMenuItemHolderKeepsOneScreenWeakly) {
  auto& items = menuItemCtrl();
  auto other = open("other");
  items.push(screen);
  items.push(other);
  EXPECT_EQ(items.held(), other);
  ScenesM->destroyCCSUI(other->getRealName());
  other.reset();
  EXPECT_EQ(items.held(), nullptr);
  items.push(screen);
  items.pop();
  EXPECT_EQ(items.held(), nullptr);
}

}  // namespace
}  // namespace orv::app::screens_test
