// Goods and resource icons: the bag's count label in both languages, shard
// pictures and the compose tick, the box marker, the use-level badge, bare
// resource pictures and the two-level dialog's sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/common/ClientConstants.h"
#include "app/common/events/AppEvents.h"
#include "app/data/ResIconPictures.h"
#include "app/models/BagM.h"
#include "app/uikit3/Kit3Support.h"
#include "app/uitab/common/goodsIcon/baseTowLvlUI.h"
#include "app/uitab/common/goodsIcon/uiBagGoodsIcon.h"
#include "app/uitab/common/goodsIcon/uiBaseResIcon.h"
#include "support/VirtualRuntime.h"

namespace orv::app {
namespace {

using test::picture;
using test::shown;

// Builds icons and dialogs through their create functions, feeds them counts, bag contents,
// touches and time, then reads back pictures, scales, positions and visibility. Most tests are
// tables of cases, with a fresh icon for each row so that no state carries over. The fixture's own
// Bag stands behind BagM for the length of a test, so a compose tick depends only on what that
// test put into it. Sounds are read from a recording bus, and anything animated moves only when
// the test steps time.
class GoodsIconTest : public test::Kit3Fixture {
 protected:
  // Installing in the constructor body is early enough because the bag member is already built by
  // then. The destructor body uninstalls it before the member is destroyed, so BagM is not left
  // pointing at a dead bag.
  GoodsIconTest() { BagM.install(&bag); }
  ~GoodsIconTest() override { BagM.uninstall(&bag); }
  Bag bag;
};

TEST_F(GoodsIconTest, CountLabelInBothLanguages) {
  struct Case {
    int64_t n;
    const char* cn;  // nullptr: hidden
    const char* en;
    // The strip's drawn width as a multiple of the label's width. For a label 20 wide over a strip
    // picture 40 wide, "10" needs a horizontal scale of 20 / 40 * 1.2 = 0.6.
    float strip;
  };
  // Rows sit on both sides of each change. 0 and 1 show nothing, the strip factor falls as digits
  // are added, and 99999 is the last count written in full. 100000 is shortened by 10000 in
  // Chinese (10万) and by 1000 in English (100K).
  const Case cases[] = {
      {0, nullptr, nullptr, 0},        {1, nullptr, nullptr, 0},       {5, "5", "5", 1.5f},
      {10, "10", "10", 1.2f},          {99, "99", "99", 1.2f},         {100, "100", "100", 1.15f},
      {999, "999", "999", 1.15f},      {9999, "9999", "9999", 1.1f},   {10000, "10000", "10000", 1.1f},
      {12345, "12345", "12345", 1.1f}, {99999, "99999", "99999", 1.1f}, {100000, "10万", "100K", 1.1f},
      {250000, "25万", "250K", 1.1f},
  };
  for (const char* lang : {"cn", "en"}) {
    useLanguage(lang);
    for (const Case& c : cases) {
      auto icon = uiBagGoodsIcon::create(24002);
      icon->setNum(c.n);
      const char* want = std::string(lang) == "en" ? c.en : c.cn;
      auto& lab = icon->numLab();
      if (!want) {
        // A hidden count may mean a label that was not built or one that is invisible; both pass.
        // The loop then moves on, because the checks below dereference the label.
        EXPECT_TRUE(!lab.lab() || !lab.lab()->isVisible()) << lang << " " << c.n;
        continue;
      }
      ASSERT_NE(lab.lab(), nullptr) << c.n;
      EXPECT_TRUE(shown(lab.lab())) << c.n;
      EXPECT_EQ(lab.lab()->getString(), want) << lang << " " << c.n;
      ASSERT_NE(lab.bg(), nullptr);
      const float sw = lab.bg()->getContentSize().width;
      EXPECT_TRUE(test::near(lab.bg()->getScaleX(), lab.lab()->getContentSize().width / sw * c.strip)) << c.n;
      EXPECT_FLOAT_EQ(lab.bg()->getScaleY(), 0.45f);
      EXPECT_EQ(icon->goodsIcon().frame().getLocalZOrder(), 5);
    }
  }
}

// Hiding keeps the label and strip nodes, which is why both can be read after setNum(1). addNum
// works on the stored count even while it is hidden: 7 is replaced by 1, and 1 + 2 gives 3.
TEST_F(GoodsIconTest, ACountHidesAndComesBack) {
  auto icon = uiBagGoodsIcon::create(24002);
  icon->setNum(7);
  icon->setNum(1);
  EXPECT_FALSE(icon->numLab().lab()->isVisible());
  EXPECT_FALSE(icon->numLab().bg()->isVisible());
  icon->addNum(2);
  EXPECT_EQ(icon->num(), 3);
  EXPECT_TRUE(icon->numLab().lab()->isVisible());
  EXPECT_TRUE(icon->numLab().bg()->isVisible());
  EXPECT_EQ(icon->numLab().lab()->getString(), "3");
}

TEST_F(GoodsIconTest, HeroShardStandsOutOfItsFrame) {
  auto icon = uiBagGoodsIcon::create(30001);
  icon->setNum(12);
  auto& g = icon->goodsIcon();
  EXPECT_EQ(icon->numLab().bg(), nullptr);  // no strip
  EXPECT_EQ(icon->numLab().lab()->getString(), "12");
  EXPECT_FALSE(g.coreClip().has_value());
  EXPECT_FLOAT_EQ(g.icon().getScale(), 0.7f);
  EXPECT_EQ(g.icon().getPosition(), engine::Vec2(-12, -13));
  EXPECT_GT(g.icon().getLocalZOrder(), g.frame().getLocalZOrder());
  // The colour is an optional that the next check dereferences, so an empty one has to stop the
  // test here. The frame's file number is the colour plus 10: colour 4 would read 14.png.
  ASSERT_TRUE(g.color().has_value());
  EXPECT_EQ(picture(&g.frame()), "res/common/texture/color/goods/" + std::to_string(*g.color() + 10) + ".png");
  // rfind with start 0 can only match at the beginning, so this is a prefix test: the picture
  // comes from the hero heads, not the goods heads.
  EXPECT_EQ(picture(&g.icon()).rfind("res/common/texture/head/actor/", 0), 0u);
  EXPECT_EQ(g.getName(), "fadeChilds");
}

TEST_F(GoodsIconTest, OtherPicturesFramesAndClips) {
  struct Case {
    int64_t id;
    std::string picture;
    // Added to the icon's colour to form the frame's file number. Colour 4 with offset 100 gives
    // 104.png, with offset 0 it gives 4.png, and a missing colour counts as 0.
    int frameOffset;
    std::optional<float> second;
  };
  const Case cases[] = {
      {32001, "res/common/texture/head/goods/1037.png", 100, 25.0f},   // shows what it composes into
      {34001, "res/common/texture/head/goods/28001.png", 100, 25.0f},  //
      {33999, "res/common/texture/head/goods/0.png", 100, 25.0f},      // no compose row: picture 0
      {24002, "res/common/texture/head/goods/24002.png", 0, std::nullopt},
      {77777, "res/common/texture/head/goods/77777.png", 0, std::nullopt},  // unknown: placeholder art
  };
  for (const Case& c : cases) {
    auto icon = uiBaseGoodsIcon::create(c.id);
    EXPECT_EQ(picture(&icon->icon()), c.picture) << c.id;
    EXPECT_EQ(picture(&icon->frame()),
              "res/common/texture/color/goods/" + std::to_string(icon->color().value_or(0) + c.frameOffset) + ".png");
    ASSERT_TRUE(icon->coreClip().has_value()) << c.id;
    EXPECT_FLOAT_EQ(icon->coreClip()->radius, 8);
    EXPECT_EQ(icon->coreClip()->second, c.second) << c.id;
    // The drawn width is 80 whatever the picture's own size: a picture 160 wide must end up scaled
    // by 0.5.
    EXPECT_FLOAT_EQ(icon->icon().getContentSize().width * icon->icon().getScale(), 80);
    EXPECT_EQ(icon->getContentSize(), engine::Size(80, 80));
  }
  auto icon = uiBaseGoodsIcon::create(24002);
  // setLen scales the whole icon from its base side of 80, so 120 / 80 = 1.5, and getLen answers
  // with the scaled side.
  icon->setLen(120);
  EXPECT_FLOAT_EQ(icon->getScale(), 1.5f);
  EXPECT_FLOAT_EQ(icon->getLen(), 120);
}

TEST_F(GoodsIconTest, ComposeTickFollowsTheBag) {
  // 32001 needs 10.
  struct Case {
    int64_t held;
    bool tick;
  };
  for (const Case& c : {Case{9, false}, Case{10, true}, Case{11, true}}) {
    // The bag is filled before the icon is created, so the tick is already right without a setNum
    // call. Holding exactly the needed amount is enough.
    bag.setGoodsNumByID(32001, c.held, false);
    auto icon = uiBagGoodsIcon::create(32001);
    EXPECT_EQ(icon->isCanCom(), c.tick) << c.held;
    // Without a tick the node itself may be absent, so the pointer is tested before its
    // visibility.
    EXPECT_EQ(icon->canCom() && icon->canCom()->isVisible(), c.tick) << c.held;
  }
  bag.setGoodsNumByID(32001, 10, false);
  auto icon = uiBagGoodsIcon::create(32001);
  icon->setNum(0);  // the shown count, not the bag's
  EXPECT_TRUE(icon->canCom()->isVisible());
  bag.setGoodsNumByID(32001, 2, false);
  icon->setNum(2);
  // The tick built earlier is hidden rather than removed: the node is still there to be asked once
  // the bag has dropped to 2.
  EXPECT_FALSE(icon->canCom()->isVisible());
  // Hero shards are not composed here.
  bag.setGoodsNumByID(30001, 500, false);
  EXPECT_EQ(uiBagGoodsIcon::create(30001)->canCom(), nullptr);
}

TEST_F(GoodsIconTest, BoxMarkerAndUseLevelBadge) {
  auto box = uiBagGoodsIcon::create(20001);
  ASSERT_NE(box->marker(), nullptr);
  EXPECT_TRUE(box->marker()->isVisible());
  EXPECT_EQ(box->marker()->getPosition(), engine::Vec2(70, 70));
  box->hideMarker();
  EXPECT_FALSE(box->marker()->isVisible());
  EXPECT_EQ(uiBagGoodsIcon::create(24002)->marker(), nullptr);

  struct Case {
    int64_t id;
    // Expected font size, badge scale and text scale. Level 9 gets font 19 and level 99 gets 18;
    // at 120 the font stays 18, but the badge grows to 1.2 and its text shrinks to 0.8.
    float font, badge, text;
  };
  // Goods 8, 9, 7 and gem 10001 are used from levels 9, 99, 120 and 1.
  for (const Case& c : {Case{8, 19, 1, 1}, Case{9, 18, 1, 1}, Case{7, 18, 1.2f, 0.8f}, Case{10001, 19, 1, 1}}) {
    auto icon = uiBagGoodsIcon::create(c.id);
    ASSERT_NE(icon->lvlTag(), nullptr) << c.id;
    EXPECT_FLOAT_EQ(icon->lvlTag()->getScale(), c.badge) << c.id;
    EXPECT_FLOAT_EQ(icon->lvlLabel()->getScale(), c.text) << c.id;
    EXPECT_EQ(icon->lvlLabel()->getString(), std::to_string(icon->getGoodsObj()->getUseLvl()));
    EXPECT_FLOAT_EQ(uiBagGoodsIcon::useLvlFontSize(icon->getGoodsObj()->getUseLvl()), c.font);
    icon->hiddenLvlTag();
    // Hiding the level tag shows in the enabled flag, so that is what is read here, not
    // visibility.
    EXPECT_FALSE(icon->lvlTag()->isEnabled());
  }
  EXPECT_EQ(uiBagGoodsIcon::create(24002)->lvlTag(), nullptr);  // not equipment or gem
}

TEST_F(GoodsIconTest, SelectionSoundSqueezeAndGlow) {
  test::RecordingBus bus;
  // Only the sound event is recorded, so the size check below counts sounds and nothing else.
  bus.record(SOUND_EFF);
  auto icon = uiBagGoodsIcon::create(24002);
  icon->setPosition(100, 100);
  scene->addChild(icon);
  int calls = 0;
  icon->selectAction([&] { ++calls; });
  // Touch is off from the call until the delayed step has run, which keeps a second tap from
  // starting another selection meanwhile.
  EXPECT_FALSE(icon->isTouchEnabled());
  stepFor(0.2);
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(bus.posts.size(), 1u);
  EXPECT_EQ(bus.posts[0].payload["eff"], 1);
  EXPECT_EQ(bus.posts[0].payload["name"], "bag");
  EXPECT_TRUE(icon->isTouchEnabled());
  // The squeeze must leave no trace: scale and position are back at their resting values once the
  // callback has run.
  EXPECT_FLOAT_EQ(icon->goodsIcon().getScale(), 1);
  EXPECT_EQ(icon->goodsIcon().getPosition(), engine::Vec2(0, 0));
  ASSERT_NE(icon->eff(), nullptr);
  EXPECT_TRUE(icon->eff()->isVisible());
  icon->hiddenEff();
  EXPECT_FALSE(icon->eff()->isVisible());
  // A pending step dies with its icon.
  icon->selectAction([&] { ++calls; });
  icon->removeFromParent();
  // Removal drops the scene's hold and reset drops the test's own. With either left, the icon
  // would outlive the step and its death would not be tested.
  icon.reset();
  stepFor(0.2);
  EXPECT_EQ(calls, 1);
}

TEST_F(GoodsIconTest, GlowsStartAsTheRuntimesSeedSaysWhateverTheClockOrWhatRanBefore) {
  // A row of icons glowing together; for each, the 10 ms frame in which its
  // glow has loaded, under a runtime of that seed and that machine clock.
  constexpr int kIcons = 8;
  const auto glowFrames = [&](uint32_t seed, int64_t machineMillis) {
    orv::test::VirtualRuntime run(seed);
    // Set before any icon exists, so that a glow delay taken from the machine clock at creation
    // would show up as a difference between runs.
    run.clock.setDeviceMillis(machineMillis);
    std::vector<uiBagGoodsIconPtr> icons;
    for (int i = 0; i < kIcons; ++i) {
      icons.push_back(uiBagGoodsIcon::create(24002));
      scene->addChild(icons.back());
      icons.back()->runBlink();
    }
    // -1 marks a glow not yet loaded. Six frames are stepped although four is the limit, so a late
    // glow is reported as 5 or 6, and one that does not load stays -1 and fails the lower bound.
    std::vector<int> loadedIn(kIcons, -1);
    for (int f = 1; f <= 6; ++f) {
      frame(kStep);
      for (int i = 0; i < kIcons; ++i)
        if (loadedIn[i] < 0 && icons[i]->eff()->isLoaded()) loadedIn[i] = f;
    }
    // The scene outlives each run, so the row is taken out before the next call adds its own.
    for (auto& icon : icons) icon->removeFromParent();
    return loadedIn;
  };
  const std::vector<int> first = glowFrames(31, 1767225600000LL);
  // The same seed glows alike on another day and after other icons glowed.
  EXPECT_EQ(glowFrames(31, 1767225600000LL), first);
  // The two clocks are 31536000000 ms apart, which is 365 days.
  EXPECT_EQ(glowFrames(31, 1798761600000LL), first);
  // Every glow starts one to four frames on, and a row does not start as one.
  for (int f : first) {
    EXPECT_GE(f, 1);
    EXPECT_LE(f, 4);
  }
  // Counts how many icons share the first one's frame; a count of 8 would mean the whole row
  // started together.
  EXPECT_NE(std::count(first.begin(), first.end(), first.front()), kIcons);
  EXPECT_NE(glowFrames(32, 1767225600000LL), first);
}

TEST_F(GoodsIconTest, ResourcePicturesBareOrFramed) {
  struct Case {
    int kind;
    std::optional<int> type;
    std::string picture;  // "" for none
    bool frame;
  };
  // The type matters for coins: 2 gives the bare picture, while 1 and no type both give the framed
  // one. Energy is bare for both types, and experience keeps its frame even with type 2. A kind
  // without a picture still shows the frame.
  const Case cases[] = {
      {ERK_Coin, 2, "res/common/texture/coin.png", false},
      {ERK_Coin, 1, "res/common/texture/coin_2.png", true},
      {ERK_Coin, std::nullopt, "res/common/texture/coin_2.png", true},
      {ERK_PlunderEnergy, 1, "res/common/texture/energy.png", false},
      {ERK_PlunderEnergy, 2, "res/common/texture/energy.png", false},
      {ERK_Exp, 2, "res/common/texture/EXP_2.png", true},
      {ERK_SkillP, 1, "", true},
      {999, 2, "", true},
  };
  for (const Case& c : cases) {
    auto icon = uiBaseResIcon::create(c.kind, c.type);
    EXPECT_EQ(picture(icon->iconImg()), c.picture) << c.kind;
    EXPECT_EQ(icon->kuanImg().isVisible(), c.frame) << c.kind;
    // The icon takes its size from the frame image even when that image is hidden.
    EXPECT_EQ(icon->getContentSize(), icon->kuanImg().getContentSize());
    if (icon->iconImg()) {
      EXPECT_EQ(icon->iconImg()->getPosition(), engine::Vec2(5, 5));
      // An inset of 5 on each side takes 10 off the width: in a frame 80 wide the picture is 70
      // wide.
      EXPECT_EQ(icon->iconImg()->getContentSize().width, icon->getContentSize().width - 10);
    }
  }
}

TEST_F(GoodsIconTest, TwoLevelDialogSounds) {
  test::RecordingBus bus;
  bus.record(SOUND_EFF);
  auto effs = [&] {
    std::vector<int> out;
    for (auto& p : bus.posts) out.push_back(p.payload["eff"].get<int>());
    return out;
  };
  {
    auto d = baseTowLvlUI::create("bagPanel");
    scene->addChild(d);
    d->initBgImgAndCBtn({"res/common/texture/background/bg_1.png", 20, 20, 400, 300});
    EXPECT_EQ(effs(), std::vector<int>{201});
    EXPECT_EQ(bus.posts[0].payload["name"], "bagPanel");
    EXPECT_EQ(d->closeBtn()->getPosition(), engine::Vec2(387, 285));
    // Closing with true is the silent way out: after a full second the list still holds only the
    // opening sound 201.
    d->closeUI(true);
    stepFor(1);
    EXPECT_EQ(effs(), std::vector<int>{201});
    EXPECT_EQ(d->getParent(), nullptr);
  }
  // Empties the record so that the second dialog's sounds are counted from zero.
  bus.posts.clear();
  int closed = 0;
  auto d = baseTowLvlUI::create("bagPanel");
  scene->addChild(d);
  baseTowLvlUI::CloseParams cp;
  cp.event = [&] { ++closed; };
  d->initBgImgAndCBtn({"res/common/texture/background/bg_1.png", 20, 20, 400, 300}, cp);
  stepFor(1);
  tapNode(*d->closeBtn());
  stepFor(1);
  EXPECT_EQ(closed, 1);
  // A tap on the close button adds sound 202 after the opening 201, calls the given event once and
  // takes the dialog off the scene.
  EXPECT_EQ(effs(), (std::vector<int>{201, 202}));
  EXPECT_EQ(d->getParent(), nullptr);
}

}  // namespace
}  // namespace orv::app
