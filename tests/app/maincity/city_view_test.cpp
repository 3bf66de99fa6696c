// The city's buildings and mist: the fifteen descriptors and their unlock
// levels, the shipped animations, the plate colours by level, wide plates,
// plates that keep their size on scaled buildings, the node's place and
// touch panel, the world-boss time plate and the drifting mist.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/common/ClientConstants.h"
#include "app/common/LangM.h"
#include "app/props/buildopenprop.h"
#include "app/uitab/maincity/view/buildInformation.h"
#include "app/uitab/maincity/view/mainCityBuild.h"
#include "app/uitab/maincity/view/mainCreateFloatMist.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "support/ModelsFixture.h"

namespace orv::app::city_view_test {
namespace {

using models_test::ModelsFixture;

// Alpha is left out of the comparison: the label holds a Color4B, while the plate colours are
// Color3B.
bool isColour(const engine::ui::Text& t, engine::Color3B c) {
  const engine::Color4B v = t.getTextColor();
  return v.r == c.r && v.g == c.g && v.b == c.b;
}

// The building table is shared between tests, so it is reset before and after each one, and a
// change made by one test does not reach the next.
class CityView : public ModelsFixture {
 protected:
  CityView() { resetBuildInformation(); }
  ~CityView() override { resetBuildInformation(); }
  // The node joins the scene but is not placed; tests about its position or scale call setBuildPos
  // themselves.
  std::shared_ptr<mainCityBuild> building(const std::string& name, std::optional<int> level = 1) {
    const BuildInfo* info = findBuildInfo(name);
    EXPECT_NE(info, nullptr) << name;
    auto node = mainCityBuild::create(*info, level);
    scene->addChild(node);
    return node;
  }
};

TEST_F(CityView, TheFifteenBuildingsInOrderWithTheirUnlockLevels) {
  const std::vector<std::string> names{"ladder",      "instance",   "mailbox",      "shop",      "callingboard",
                                       "arena",       "tower",      "quartermaster", "privateShop", "lifestream",
                                       "achievement", "speinsmid",  "union",        "top",       "dixiakuangxue"};
  const auto& list = buildInformation();
  ASSERT_EQ(list.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(list[i].name, names[i]);
    EXPECT_EQ(list[i].color, (engine::Color3B{200, 200, 200}));
    // "top" has its own id and a fixed level of 0. The others take their level from the open
    // table, or -1 where it has none for their id.
    if (list[i].name == "top") {
      EXPECT_EQ(list[i].BuildID, kTopBuildID);
      EXPECT_EQ(list[i].openLvl, 0);
    } else {
      EXPECT_EQ(list[i].openLvl, props::buildopenprop().openLevel(list[i].BuildID).value_or(-1));
    }
  }
  EXPECT_EQ(findBuildInfo("instance")->BuildID, INST_OPEN);
  EXPECT_EQ(findBuildInfo("dixiakuangxue")->scale, 0.33f);
  EXPECT_EQ(findBuildInfo("union")->labXDis, -30.0f);
  EXPECT_EQ(findBuildInfo("nothing"), nullptr);
}

TEST_F(CityView, EveryBuildingAndTheSunshineShipAnAnimationWithItsMovements) {
  std::vector<std::string> names;
  for (const BuildInfo& info : buildInformation()) names.push_back(info.name);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto node = building(name);
    EXPECT_FALSE(node->isPlaceholder());
    EXPECT_EQ(node->getCurID(), name);
    EXPECT_GT(node->size().width, 0);
    // The resting tint and the building's own pace.
    EXPECT_EQ(node->getColor(), (engine::Color3B{200, 200, 200}));
    // The pace is 24 divided by the building's frameRateConv, so a value of 12 would give 2 and
    // one of 48 would give 0.5.
    EXPECT_FLOAT_EQ(node->getSpeed(), 24.0f / static_cast<float>(findBuildInfo(name)->frameRateConv));
  }
  // The sunshine is loaded directly from its folder, as it is not one of the fifteen buildings in
  // the table.
  auto sun = MyArm::newArm("sunshine", "res/common/animations/build/");
  for (const char* m : {"sunshine_1", "sunshine_2", "sunshine_3", "sunshine_4"})
    EXPECT_TRUE(sun->getArmatureData()->findMovement(m)) << m;
}

TEST_F(CityView, PlateColoursByLevel) {
  struct Case {
    int openLvl;
    int buildId;
    int level;
    bool open;
  };
  // The first five rows mark the edge: a building that opens at 2 already shows as open at level
  // 1, while one that opens at 3 stays locked at 1 and 2. The SECRECT_OPEN row is open at level 1
  // in spite of its level of 30.
  const Case cases[] = {
      {1, INST_OPEN, 1, true},     {2, INST_OPEN, 1, true},  {3, INST_OPEN, 1, false}, {3, INST_OPEN, 2, false},
      {3, INST_OPEN, 3, true},     {40, INST_OPEN, 41, true}, {30, SECRECT_OPEN, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "open at " << c.openLvl << ", id " << c.buildId << ", level " << c.level);
    // A copy, so that the new level and id do not touch the shared table.
    BuildInfo info = *findBuildInfo("instance");
    info.openLvl = c.openLvl;
    info.BuildID = c.buildId;
    auto node = mainCityBuild::create(info, c.level);
    EXPECT_EQ(node->plateOpenColour(), c.open);
    EXPECT_TRUE(isColour(*node->lab, c.open ? mainCityBuild::kOpen : mainCityBuild::kLocked));
  }
}

TEST_F(CityView, APlateWidensForTextOverNinetyPixels) {
  struct Case {
    const char* label;
    bool wide;
  };
  // Texts of no table entry, so that both languages show them as written.
  for (const Case c : {Case{"一", false}, Case{"一二三四五六七八", true}}) {
    SCOPED_TRACE(c.label);
    BuildInfo info = *findBuildInfo("instance");
    info.labelCN = c.label;
    auto node = mainCityBuild::create(info, 1);
    const float textW = node->lab->getContentSize().width;
    // Makes sure the text falls on the side of 90 the case is about. A text 160 wide gives a plate
    // of 190 with the label at 95; one 60 wide gives the plain 130 with the label at 65.
    ASSERT_EQ(textW > 90, c.wide) << textW;
    const float want = c.wide ? textW + 30 : 130;
    EXPECT_FLOAT_EQ(node->labBg->getContentSize().width, want);
    EXPECT_FLOAT_EQ(node->labBg->getContentSize().height, 35);
    EXPECT_FLOAT_EQ(node->lab->getPositionX(), want / 2);
    EXPECT_FLOAT_EQ(node->lab->getPositionY(), 35.0f / 2);
    EXPECT_EQ(node->lab->getString(), getLangTxt(c.label));
  }
}

TEST_F(CityView, PlatesKeepTheirSizeWhateverTheBuildingsScale) {
  struct Case {
    const char* name;
    float shown;  // the plate's scale on screen
  };
  for (const Case c : {Case{"dixiakuangxue", 1}, Case{"shop", 1}, Case{"achievement", 0.8f}, Case{"union", 0.85f},
                       Case{"speinsmid", 0.7f}}) {
    SCOPED_TRACE(c.name);
    auto node = building(c.name);
    node->setBuildPos();
    EXPECT_FLOAT_EQ(node->getScale(), findBuildInfo(c.name)->scale);
    // The plate takes on the building's scale, so its own scale has to make up for it: in a
    // building at 0.33 the plate needs about 3.03 to show at 1.
    EXPECT_NEAR(node->getScale() * node->labBg->getScale(), c.shown, 1e-5);
  }
}

TEST_F(CityView, TheNodeStandsOnItsPlaceLowerOnesInFront) {
  auto instance = building("instance");
  auto mailbox = building("mailbox");
  for (auto* node : {instance.get(), mailbox.get()}) {
    node->setBuildPos();
    const BuildInfo& cfg = node->buildCfg();
    // The configured place is the middle of the picture and the node stands on its foot, so half
    // the height comes off. With pos.y 300 and a height of 100 the node is at 250 and gets z order
    // 390; a lower node gets a higher order.
    const float y = cfg.pos.y - node->size().height / 2;
    EXPECT_FLOAT_EQ(node->getPositionX(), cfg.pos.x);
    EXPECT_FLOAT_EQ(node->getPositionY(), y);
    EXPECT_EQ(node->getLocalZOrder(), static_cast<int>(std::lround(640 - y)));
  }
  EXPECT_GT(mailbox->getLocalZOrder(), instance->getLocalZOrder());
}

TEST_F(CityView, TouchPanelsAreNamedAfterTheBuildingAndLetTouchesThrough) {
  struct Case {
    const char* name;
    float wRate, wAdd, hRate, hAdd;
  };
  // A panel is a share of the picture plus a fixed extra. For a picture of 200 by 100 the "top"
  // panel would be 0.7 * 200 + 30 = 170 wide and 0.7 * 100 + 40 = 110 high.
  for (const Case c : {Case{"mailbox", 0.7f, 0, 0.7f, 0}, Case{"dixiakuangxue", 0.8f, 100, 0.8f, 0},
                       Case{"top", 0.7f, 30, 0.7f, 40}, Case{"achievement", 0.7f, 50, 0.7f, 20}}) {
    SCOPED_TRACE(c.name);
    auto node = building(c.name);
    const engine::Size s = node->size();
    EXPECT_EQ(node->touchLayout->getName(), c.name);
    EXPECT_TRUE(node->touchLayout->isTouchEnabled());
    EXPECT_FALSE(node->touchLayout->isSwallowTouches());
    EXPECT_NEAR(node->touchLayout->getContentSize().width, c.wRate * s.width + c.wAdd, 1e-3);
    EXPECT_NEAR(node->touchLayout->getContentSize().height, c.hRate * s.height + c.hAdd, 1e-3);
  }
  // The ordinary panel's centre is 0.4 h above the building's foot.
  auto shop = building("shop");
  shop->setPosition(500, 300);
  // Half the content size in the panel's own space is its centre whatever its anchor. For a shop
  // 100 high standing at y 300 the centre lies at 340.
  const engine::Vec2 centre = shop->touchLayout->convertToWorldSpace(
      {shop->touchLayout->getContentSize().width / 2, shop->touchLayout->getContentSize().height / 2});
  EXPECT_NEAR(centre.x, 500, 1e-3);
  EXPECT_NEAR(centre.y, 300 + 0.4f * shop->size().height, 1e-3);
}

TEST_F(CityView, TheWorldBossPlate) {
  struct Case {
    const char* what;
    int status;
    bool window;
    bool shown;
    const char* text;
    const char* time;
    bool red;
  };
  // A fixed time keeps the countdown off the real clock. Status 2 counts to the window's start,
  // 125 s away, and status 3 to its end: 3700 is 3600 + 60 + 40, hence 1:01:40. Status 1 hides the
  // plate even with a window, and a missing window hides it even in status 2.
  const int64_t now = 1000000;
  const Case cases[] = {
      {"opens in 125 s", 2, true, true, "即将解封", "02:05", false},
      {"open, 3700 s left", 3, true, true, "火速支援", "1:01:40", true},
      {"closed", 1, true, false, nullptr, nullptr, false},
      {"no window", 2, false, false, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto node = building("speinsmid");
    ASSERT_TRUE(node->timeImg);
    WorldBossClock clock;
    clock.window = [&]() -> std::optional<std::pair<int64_t, int64_t>> {
      if (!c.window) return std::nullopt;
      return std::pair<int64_t, int64_t>{now + 125, now + 3700};
    };
    // In status 3 the window has already begun, so its start moves to 10 s ago while its end
    // stays.
    if (c.status == 3) clock.window = [&] { return std::optional(std::pair<int64_t, int64_t>{now - 10, now + 3700}); };
    clock.now = [&] { return now; };
    clock.openToAll = [&] { return c.status == 3; };
    node->setWorldBossClock(clock);
    node->setTimeInfo(c.status);
    EXPECT_EQ(node->timeImg->isVisible(), c.shown);
    if (c.shown) {
      EXPECT_EQ(node->statusLab->getString(), getLangTxt(c.text));
      EXPECT_EQ(node->timeLab->getString(), c.time);
      const engine::Color3B colour = c.red ? mainCityBuild::kRed : mainCityBuild::kWhite;
      EXPECT_TRUE(isColour(*node->statusLab, colour));
      EXPECT_TRUE(isColour(*node->timeLab, colour));
    }
    EXPECT_TRUE(isColour(*node->lab, c.status == 3 ? mainCityBuild::kOpen : mainCityBuild::kLocked));
  }
  // Other buildings carry no time plate and ignore the call.
  auto shop = building("shop");
  EXPECT_FALSE(shop->timeImg);
  shop->setTimeInfo(3);
}

TEST(WorldBossCountdown, MinutesAndSecondsWithHoursWhenAnHourOrMoreRemains) {
  struct Case {
    int64_t secs;
    const char* text;
  };
  // 3599 is the last value without hours, 3600 adds them with no leading zero, and a negative
  // remainder reads like zero.
  for (const Case c : {Case{0, "00:00"}, Case{59, "00:59"}, Case{125, "02:05"}, Case{3599, "59:59"},
                       Case{3600, "1:00:00"}, Case{86399, "23:59:59"}, Case{-5, "00:00"}}) {
    EXPECT_EQ(worldBossCountdown(c.secs), c.text) << c.secs;
  }
}

class CityMist : public ModelsFixture {
 protected:
  // Touch is switched on here so that the mist's constructor has something to switch off. Both the
  // scene and this fixture own the host, so both must let go before it ends.
  CityMist() {
    host = engine::ui::ImageView::create();
    host->setTouchEnabled(true);
    scene->addChild(host);
  }
  std::shared_ptr<engine::ui::ImageView> host;
};

TEST_F(CityMist, AFourHundredWideImageAtScaleThreeStartsAtMinus1430AndMoves3620) {
  // At scale 3 the picture is 1200 wide, so it starts at -(1200 + 230) = -1430 and crosses 2420 +
  // 1200 = 3620. The 80 raises the first pass from 157 to 237.
  mainCreateFloatMist mist(host, 2420, 2420 - 1136 - 230, 230, MistParams{0, 80, 1, 1});
  EXPECT_FALSE(host->isTouchEnabled());
  ASSERT_EQ(mist.images().size(), 3u);
  auto first = mist.images()[0].lock();
  ASSERT_TRUE(first);
  ASSERT_FLOAT_EQ(first->getContentSize().width, 400);  // the shipped picture
  EXPECT_FLOAT_EQ(first->getScale(), 3);
  EXPECT_EQ(first->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
  EXPECT_FLOAT_EQ(first->getPositionX(), -1430);
  EXPECT_FLOAT_EQ(first->getPositionY(), 157 + 80);
  // Half of the 35 s pass: half of 3620 to the right, half of 80 up.
  runFor(17.5);
  EXPECT_NEAR(first->getPositionX(), -1430 + 1810, 1.0);
  EXPECT_NEAR(first->getPositionY(), 237 + 40, 0.5);
  // The next pass starts over from the row's own start.
  runFor(17.5 + 0.1);
  // After 0.1 s of the new pass x is about 10 past -1430, and y is back near 157 without the 80.
  EXPECT_NEAR(first->getPositionX(), -1430 + 3620 * 0.1 / 35, 4.0);
  EXPECT_NEAR(first->getPositionY(), 157, 1.0);
}

TEST_F(CityMist, AnOffsetFirstPassLastsAsLongAsTheOthers) {
  mainCreateFloatMist mist(host, 2420, 0, 230, MistParams{-1200, -80, 1.5f, 0.5f});
  auto first = mist.images()[0].lock();
  ASSERT_TRUE(first);
  const float s = 1.5f;
  // The last parameter turns the scale of 3 into 1.5, and the one before it makes the pass 35 *
  // 1.5 = 52.5 s. The row's own start is then -830 and the offset start -2030.
  const float x0 = -(400 * s) - 230;
  EXPECT_FLOAT_EQ(first->getScale(), s);
  EXPECT_FLOAT_EQ(first->getPositionX(), x0 - 1200);
  EXPECT_FLOAT_EQ(first->getPositionY(), 157 - 80);
  const float pass = 2420 + 400 * s, secs = 35 * 1.5f;
  runFor(secs - 0.1);
  // The first pass also covers 3020 in 52.5 s, so it ends near 990. The next one starts at -830,
  // with the -1200 dropped.
  EXPECT_NEAR(first->getPositionX(), x0 - 1200 + pass * (secs - 0.1f) / secs, 4.0);
  runFor(0.2);
  EXPECT_NEAR(first->getPositionX(), x0 + pass * 0.1f / secs, 4.0);
  // The images end with their host.
  std::weak_ptr<engine::ui::ImageView> gone = first;
  // This pointer would keep the image alive. mist is still in scope at the check, so the image can
  // only expire if mist holds it weakly.
  first.reset();
  host->removeFromParent();
  host.reset();
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace orv::app::city_view_test
