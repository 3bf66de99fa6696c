// The text-entry dialog: the cut of its input while typing and at the end,
// cancel and the base's rename request.
#include <gtest/gtest.h>

#include "app/common/events/AppEvents.h"
#include "app/common/events/PlayerEvents.h"
#include "app/models/Player.h"
#include "app/ZAR/ZARPlugins.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/headAttr/editBox/ExchangeEditBox.h"
#include "app/uitab/headAttr/editBox/editBoxLayout.h"
#include "app/uitab/headAttr/editBox/headAttrNameEditBox.h"
#include "app/uitab/common/KitScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"

namespace orv::app {
namespace {

// Types into the text-entry dialogs and checks what is kept, what is posted and whether the dialog
// closes. The fixture installs its own player as the global one and asks the bus to record sound
// and rename events, so a button press can be judged by what it sent. Length limits are tried by
// setting the text and calling limitImputLen by hand with "changed" or "ended". For taps and
// events the dialog is first added to the scene and stepped for a second.
class EditBoxTest : public test::Kit3Fixture {
 protected:
  EditBoxTest() {
    Player.install(&player);
    player.init(nlohmann::json{{"ID", 1}, {"Nickname", "Birch"}, {"Lvl", 20}});
    bus.record(SOUND_EFF);
    bus.record(PLAYER_SET_NICKNAME);
  }
  // The global Player was handed a member of this fixture, so it must let go before that member is
  // destroyed.
  ~EditBoxTest() override { Player.uninstall(&player); }
  PlayerRecord player;
  test::RecordingBus bus;
};

TEST_F(EditBoxTest, InputIsCutByKindAndMoment) {
  useLanguage("cn");
  std::string cjk20;
  for (int i = 0; i < 20; ++i) cjk20 += "名";
  // Returns the first characters of a UTF-8 string without splitting one. It steps by the length
  // the lead byte announces, 4, 3 or 1, which covers the ASCII and Chinese text used here: seven
  // times 名 is 21 bytes.
  auto prefix = [](const std::string& s, size_t chars) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
      // The cast matters where char is signed: a lead byte such as 0xE5 would be negative and
      // count as a single byte.
      i += (static_cast<unsigned char>(s[i]) >= 0xF0) ? 4 : (static_cast<unsigned char>(s[i]) >= 0xE0) ? 3 : 1;
      ++n;
    }
    return s.substr(0, i);
  };
  struct Case {
    std::string text, event, kept;
  };
  // The limit while typing is wider than the one at the end: 24 against 12 for plain letters, 15
  // against 7 for Chinese characters.
  const Case cases[] = {
      {std::string(30, 'a'), "changed", std::string(24, 'a')},
      {std::string(30, 'a'), "ended", std::string(12, 'a')},
      {cjk20, "changed", prefix(cjk20, 15)},
      {cjk20, "ended", prefix(cjk20, 7)},
      {"short", "ended", "short"},
  };
  for (const Case& c : cases) {
    auto d = editBoxLayout::create();
    d->editBox().setText(c.text);
    d->limitImputLen(c.event);
    EXPECT_EQ(d->editBox().getText(), c.kept) << c.event;
  }
}

TEST_F(EditBoxTest, CancelAndTheBaseRename) {
  auto d = editBoxLayout::create({300, 40, "Birch"});
  scene->addChild(d);
  stepFor(1);
  int exits = 0;
  d->onExit = [&] { ++exits; };
  tapNode(d->returnBtn());
  EXPECT_EQ(exits, 1);
  // Cancel posts its sound and no rename; a rename would make the count 2.
  ASSERT_EQ(bus.posts.size(), 1u);
  EXPECT_EQ(bus.posts[0].payload["eff"], 302);
  EXPECT_EQ(bus.posts[0].payload["name"], "headAttr");
  EXPECT_TRUE(d->isClosing());

  // The bus keeps collecting, so the cancel sound has to go before the next dialog is judged.
  bus.posts.clear();
  auto same = editBoxLayout::create({300, 40, "Birch"});
  scene->addChild(same);
  stepFor(1);
  tapNode(same->sureBtn());  // unchanged: only closes
  EXPECT_TRUE(bus.posts.empty());
  EXPECT_TRUE(same->isClosing());

  auto renamed = editBoxLayout::create({300, 40, "Birch"});
  scene->addChild(renamed);
  stepFor(1);
  renamed->editBox().setText("Oak");
  tapNode(renamed->sureBtn());
  ASSERT_EQ(bus.posts.size(), 1u);
  EXPECT_EQ(bus.posts[0].name, PLAYER_SET_NICKNAME);
  EXPECT_EQ(bus.posts[0].payload["name"], "Oak");
  EXPECT_EQ(bus.posts[0].payload["cost"], renamed->cost());
  // The box waits for the server's answer.
  EXPECT_FALSE(renamed->isClosing());
}

TEST_F(EditBoxTest, RenameSendChecksTheNameAndNamesThePrice) {
  useLanguage("cn");
  struct Case {
    const char* nickname;
    std::string typed;
    bool posted;
    std::string sent;
    int64_t price;
  };
  // One Chinese character puts the whole name under the limit of 7 characters: 名 with twelve b
  // keeps 名 and six b, while thirteen a keep 12.
  const Case cases[] = {
      {"Birch", "Birch", false, "", 100},  // unchanged: closes as by cancel, silently
      {"Birch", "", false, "", 100},       // emptied: refused here
      {"Birch", "   ", false, "", 100},    // blank only: refused here
      {"Player#1024", "Oak", true, "Oak", 0},
      {"Birch", std::string(13, 'a'), true, std::string(12, 'a'), 100},
      {"Birch", "名" + std::string(12, 'b'), true, "名" + std::string(6, 'b'), 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Player and dialog get the same old name, so the price and the unchanged check rest on one
    // value.
    player.setNewNickname(c.nickname);
    bus.posts.clear();
    auto d = editBoxLayout::create({300, 40, c.nickname});
    scene->addChild(d);
    stepFor(1);
    EXPECT_EQ(d->cost(), c.price);
    d->editBox().setText(c.typed);
    tapNode(d->sureBtn());
    size_t renames = 0;
    for (const auto& p : bus.posts) {
      EXPECT_NE(p.name, SOUND_EFF);  // neither a refusal nor the silent close plays a sound
      // The skip comes after the sound check, so that check sees each post and not just the
      // renames.
      if (p.name != PLAYER_SET_NICKNAME) continue;
      ++renames;
      EXPECT_EQ(p.payload["name"], c.sent);
      EXPECT_EQ(p.payload["cost"], c.price);
    }
    EXPECT_EQ(renames, c.posted ? 1u : 0u);
    // Only the unchanged name closes the dialog. A refused name leaves it open for another try,
    // and a sent one leaves it waiting.
    EXPECT_EQ(d->isClosing(), c.typed == c.nickname);
    // Refused and waiting dialogs are still open, so each is removed before the next is laid over
    // the same spot.
    d->removeFromParent();
  }
}

TEST_F(EditBoxTest, TheRenameBoxShowsARandomNameAsReceivedAndClosesOnAcceptance) {
  useLanguage("cn");
  auto box = headAttrNameEditBox::create("Birch");
  scene->addChild(box);
  stepFor(1);
  const std::string longName(20, 'r');
  ObjNotificationM->postEvent(PLAYER_SET_RANDOM_NIACKNAME, EventData{{"nickName", longName}});
  EXPECT_EQ(box->editBox().getText(), longName);  // not cut until edited
  box->limitImputLen("changed");
  EXPECT_EQ(box->editBox().getText(), longName);  // 20 is within the typing limit of 24
  box->limitImputLen("ended");
  EXPECT_EQ(box->editBox().getText(), std::string(12, 'r'));
  // Cleared so that the loop below judges only what the close posts; unlike cancel, it must be
  // silent.
  bus.posts.clear();
  ObjNotificationM->postEvent(PLAYER_SET_NICKNAME_WAIT_NETWORK);
  EXPECT_TRUE(box->isClosing());
  for (const auto& p : bus.posts) EXPECT_NE(p.name, SOUND_EFF);
  // The listeners went with the close: a later name changes nothing.
  ObjNotificationM->postEvent(PLAYER_SET_RANDOM_NIACKNAME, EventData{{"nickName", "Late"}});
  EXPECT_EQ(box->editBox().getText(), std::string(12, 'r'));
}

TEST_F(EditBoxTest, TheBackKeyClosesTheGiftCodeBoxAndNotTheScreenUnderIt) {
  // The screen under it, with its own close as the profile screen has.
  auto screen = engine::ui::Layout::create();
  screen->setContentSize(screenSize());
  scene->addChild(screen);
  bool screenClosed = false;
  auto close = engine::ui::Button::create("res/common/texture/button/btn_1.png");
  close->setName("Button_close");
  close->setPosition({1080, 590});
  // The screen's close only raises a flag, so a back key that got through to it would show.
  close->addClickEventListener([&](engine::ui::Widget&) { screenClosed = true; });
  screen->addChild(close);
  auto box = ExchangeEditBox::create();
  scene->addChild(box);
  stepFor(1);
  javaCallLua4BackKey();
  EXPECT_TRUE(box->isClosing());
  EXPECT_FALSE(screenClosed);
}

TEST_F(EditBoxTest, AGiftCodeIsCutAtFifteenAndTrimmed) {
  auto box = ExchangeEditBox::create();
  scene->addChild(box);
  stepFor(1);
  EXPECT_FALSE(box->randomBtn().isVisible());
  for (const char* ev : {"changed", "ended"}) {
    // The text is set anew for each event, because the first cut leaves 15 characters and the
    // second would have nothing to do.
    box->editBox().setText(std::string(16, 'K'));
    box->limitImputLen(ev);
    EXPECT_EQ(box->editBox().getText(), std::string(15, 'K')) << ev;
  }
  // Blanks are dropped from both ends when the code is read, so a text of blanks alone gives an
  // empty code.
  box->editBox().setText("  GIFT  ");
  EXPECT_EQ(box->code(), "GIFT");
  box->editBox().setText("   ");
  EXPECT_EQ(box->code(), "");
}

}  // namespace
}  // namespace orv::app
