// The text-entry dialog: the cut of its input while typing and at the end,
// cancel and the base's rename request.
#include <gtest/gtest.h>

#include "app/common/EventNames.h"
#include "app/models/Player.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/headAttr/editBox/editBoxLayout.h"

namespace orv::app {
namespace {

class EditBoxTest : public test::Kit3Fixture {
 protected:
  EditBoxTest() {
    Player.install(&player);
    player.init(nlohmann::json{{"ID", 1}, {"Nickname", "Birch"}, {"Lvl", 20}});
    bus.record(SOUND_EFF);
    bus.record(PLAYER_SET_NICKNAME);
  }
  ~EditBoxTest() override { Player.uninstall(&player); }
  PlayerRecord player;
  test::RecordingBus bus;
};

TEST_F(EditBoxTest, InputIsCutByKindAndMoment) {
  useLanguage("cn");
  std::string cjk20;
  for (int i = 0; i < 20; ++i) cjk20 += "名";
  auto prefix = [](const std::string& s, size_t chars) {
    size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
      i += (static_cast<unsigned char>(s[i]) >= 0xF0) ? 4 : (static_cast<unsigned char>(s[i]) >= 0xE0) ? 3 : 1;
      ++n;
    }
    return s.substr(0, i);
  };
  struct Case {
    std::string text, event, kept;
  };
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
  tapMiddle(d->returnBtn());
  EXPECT_EQ(exits, 1);
  ASSERT_EQ(bus.posts.size(), 1u);
  EXPECT_EQ(bus.posts[0].payload["eff"], 302);
  EXPECT_EQ(bus.posts[0].payload["name"], "headAttr");
  EXPECT_TRUE(d->isClosing());

  bus.posts.clear();
  auto same = editBoxLayout::create({300, 40, "Birch"});
  scene->addChild(same);
  stepFor(1);
  tapMiddle(same->sureBtn());  // unchanged: only closes
  EXPECT_TRUE(bus.posts.empty());
  EXPECT_TRUE(same->isClosing());

  auto renamed = editBoxLayout::create({300, 40, "Oak"});
  scene->addChild(renamed);
  stepFor(1);
  tapMiddle(renamed->sureBtn());
  ASSERT_EQ(bus.posts.size(), 1u);
  EXPECT_EQ(bus.posts[0].name, PLAYER_SET_NICKNAME);
  EXPECT_EQ(bus.posts[0].payload["name"], "Oak");
  EXPECT_EQ(bus.posts[0].payload["cost"], renamed->cost());
}

}  // namespace
}  // namespace orv::app
