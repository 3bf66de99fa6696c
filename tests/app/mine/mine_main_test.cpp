// The mine main page: the search price and its refusals, the open button at
// the mine limit with its hint, the time items and the time texts.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/common/LangM.h"
#include "app/config/BuildConfig.h"
#include "app/mine/MineWidgetsHost.h"
#include "app/models/Player.h"
#include "app/models/mine/MineM.h"
#include "app/props/minebaseprop.h"
#include "app/uitab/costDialongBox/vip/costVipDB.h"
#include "app/uitab/mine/mineBtnArm.h"
#include "app/uitab/mine/mineDialogBox.h"
#include "app/uitab/mine/mineMain.h"
#include "app/uitab/mine/mineTimeInfoItem.h"
#include "engine/ui/ImageView.h"

#include "support/WorldBox.h"

namespace orv::app::mine_main_test {

using Json = nlohmann::json;

// A page of the view as the time items see it.
class MainTestPage : public mineUi::minePage {
 public:
  // Empty means that the page belongs to no own mine, as for the main page. Such pages get no time
  // item.
  std::optional<int64_t> own;
  // An absolute server time, not the seconds left. Empty means that the page has no end.
  std::optional<int64_t> end;
  int type = 1;
  bool finished = false;
  // Keeps the data of each showAward call, so a test can compare exactly what a tap passed on
  // without a chest being opened.
  std::vector<Json> awards;
  std::optional<int64_t> getOwnIdx() const override { return own; }
  bool getIsFinish() const override { return finished; }
  int getMineType() const override { return type; }
  std::optional<int64_t> endTime() const override { return end; }
  void showAward(const Json& data) override { awards.push_back(data); }
  // Goes past minePage::onExit to the layout's own, so that leaving the scene runs the engine's
  // part but not the mine page's.
  void onExit() override { engine::ui::Layout::onExit(); }
};

// Hosts a main page on the shared layer. The tests first load the model, then call page(), then
// act on `main` and read toasts, dialogs or request bodies. Tests with several cases remove the
// page and its leftovers at the end of each pass, because toasts and dialogs are looked up on that
// same layer.
class MineMainTest : public mine_widgets::MineWidgetsHost {
 protected:
  // The page reads the model when it is created, so the model has to be loaded first. `main` holds
  // the latest page; an earlier one stays on the layer unless the test removes it.
  std::shared_ptr<mineUi::mineMain> page() {
    main = mineUi::mineMain::create(screen);
    layer().addChild(main);
    return main;
  }
  // `endIn` is given in seconds from now and stored as a server time; nullopt leaves the page
  // without an end. The caller must keep the returned pointer, since placeTimeItems is handed raw
  // pointers.
  std::shared_ptr<MainTestPage> fake(std::optional<int64_t> own, std::optional<int64_t> endIn = 3600, int type = 1) {
    auto p = engine::make<MainTestPage>();
    p->own = own;
    if (endIn) p->end = serverNow(*endIn);
    p->type = type;
    return p;
  }
  std::shared_ptr<mineUi::mineMain> main;
};

TEST_F(MineMainTest, ThePriceFollowsTheDaysSearches) {
  Json b = block();
  b["HuntNum"] = 4;
  mineM->init(b);
  page();
  EXPECT_EQ(main->searchGold(), 500);
  EXPECT_EQ(main->priceText(), "500");
  b["HuntNum"] = 5;
  mineM->init(b);
  // The page was built before the second init, so it is told to read the search count again. The
  // fifth search of the day moves the price from 500 to 800.
  main->setSearchGold();
  EXPECT_EQ(main->searchGold(), 800);
  EXPECT_EQ(main->priceText(), "800");
}

TEST_F(MineMainTest, TheSearchIsRefusedInOrderAndSentWhenTheCoinsJustCoverIt) {
  struct Case {
    const char* label;
    bool awardWaits, target;
    int64_t coinsBelowPrice;
    std::optional<std::string> toast;
    bool dialog;
  };
  // The order of the checks shows in the cases where two reasons meet: an unpaid rob wins over
  // missing coins, and missing coins win over an existing target. Only the last case gets as far
  // as the dialog.
  const Case cases[] = {
      {"an unpaid rob, coins short too", true, false, 1, "您掠夺的矿穴尚未收获，无法继续掠夺", false},
      {"coins one short", false, false, 1, "金币不足，无法探索", false},
      {"coins one short with a target", false, true, 1, "金币不足，无法探索", false},
      {"a target exists", false, true, 0, std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    mineM->init(c.target ? blockWithTarget() : block());
    mineM->setPlunderAwardFlag(c.awardWaits);
    page();
    // The coins are set relative to the price the page shows, so the case stays exactly one coin
    // short, or exactly enough, whatever the price is.
    Player->setCoin(main->searchGold() - c.coinsBelowPrice);
    // The handler returns true for a refusal as well, so its result does not tell whether a search
    // was sent.
    EXPECT_TRUE(main->onExplore());
    EXPECT_EQ(toast(), c.toast ? std::optional(getLangTxt(*c.toast)) : std::nullopt);
    auto* d = firstOn<mineDialogBox>(layer());
    EXPECT_EQ(d != nullptr, c.dialog);
    if (d) {
      EXPECT_EQ(d->kind(), mineDialogBox::kGiveUpRob);
    }
    // Toasts, dialog and page are cleared for the next case, whose lookups would otherwise find
    // what this one left behind.
    dropToasts();
    dropAll<mineDialogBox>(layer());
    main->removeFromParent();
  }
  // No target and the coins exactly the price: the search goes, once.
  mineM->init(block());
  page();
  Player->setCoin(main->searchGold());
  main->onExplore();
  ASSERT_TRUE(until([&] { return !bodies("msgid_P_SEARCH_ROB_PLAYER_REQ").empty(); }));
  // Leaves time for a second request to arrive, so that comparing with a list of one also proves
  // that nothing was sent twice.
  settle(0.5);
  EXPECT_EQ(bodies("msgid_P_SEARCH_ROB_PLAYER_REQ"), (std::vector<Json>{{{"Ext", 0}}}));
  EXPECT_EQ(toast(), std::nullopt);
}

// The fixture's limits: 2 mines below VIP 5, 3 from VIP 5 on.
TEST_F(MineMainTest, AtTheLimitTheHintAndTheOpenButtonFollowTheVipTable) {
  struct Case {
    const char* label;
    int vip, mines;
    std::string hint;
    bool notice;
    std::optional<std::string> toast;
  };
  // At VIP 0 two mines reach the limit of 2 and VIP 5 would allow 3, so the hint names that level
  // and the VIP notice opens. At VIP 6 or 15 three mines are the limit and no level adds more, so
  // a toast refuses instead.
  const Case cases[] = {
      {"below the limit", 0, 1, "免费", false, std::nullopt},
      {"at the limit, VIP 5 raises it", 0, 2, "VIP5解锁", true, std::nullopt},
      {"at the limit at VIP 15", 15, 3, "已上限", false, "您的开采矿穴已达上限"},
      {"at the limit, no higher level raises it", 6, 3, "已上限", false, "您的开采矿穴已达上限"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Player->setVipLvl(c.vip);
    Json b = block();
    // Each mine gets its own index and its own hero, and MNum below is set to the same number, so
    // the block is consistent.
    for (int i = 0; i < c.mines; ++i) b["MLst"].push_back(perMine(i + 1, 1, serverNow(-10), heroes({{i + 1, 0}})));
    b["MNum"] = c.mines;
    mineM->init(b);
    page();
    EXPECT_EQ(main->remindText(), c.hint);
    EXPECT_TRUE(main->onExploit());
    EXPECT_EQ(firstOn<costVipDB>(layer()) != nullptr, c.notice);
    EXPECT_EQ(toast(), c.toast ? std::optional(getLangTxt(*c.toast)) : std::nullopt);
    dropToasts();
    dropAll<costVipDB>(layer());
    main->removeFromParent();
  }
}

TEST_F(MineMainTest, TimeItemsListTheOwnMinesLastFirstAndTheRobApart) {
  page();
  // `second` ended five seconds ago and is ready, `first` still has 3661 seconds, and `mainSlot`
  // has no own index and must be left out. The rob page comes after it in the list and has no end
  // of its own.
  auto first = fake(1, 3661), second = fake(2, -5, 2), mainSlot = fake(std::nullopt, std::nullopt, 3);
  auto rob = fake(9, std::nullopt, 1);
  struct Case {
    const char* label;
    std::vector<mineUi::minePage*> pages;
    bool robItem;
  };
  const Case cases[] = {
      {"without a rob page", {first.get(), second.get(), mainSlot.get()}, false},
      {"with a rob page", {first.get(), second.get(), mainSlot.get(), rob.get()}, true},
  };
  Json b = blockWithTarget(100);
  mineM->init(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Runs twice on the same main page. Two items after both passes mean that placing replaces the
    // old ones and does not add to them.
    main->placeTimeItems(c.pages);
    ASSERT_EQ(main->timeItems().size(), 2u);
    const auto& top = *main->timeItems()[0];
    const auto& below = *main->timeItems()[1];
    EXPECT_EQ(top.page(), second.get());
    EXPECT_EQ(below.page(), first.get());
    EXPECT_GT(top.getPositionY(), below.getPositionY());
    EXPECT_EQ(top.text(), getLangTxt("可收矿"));
    EXPECT_TRUE(top.isReady());
    // 3661 seconds are one hour, one minute and one second. Unlike the texts from getStringTime,
    // this clock is padded to two digits.
    EXPECT_EQ(below.text(), "01:01:01");
    EXPECT_EQ(main->robItem() != nullptr, c.robItem);
    if (main->robItem()) {
      const int keep = props::minebaseprop().getProp().RobKeepTime;
      // The rob began 100 seconds ago, so that much is gone from the keep time in the property
      // table. The expected text splits the rest by hand: 3700 seconds would read 01:01:40.
      const int64_t left = keep - 100;
      EXPECT_EQ(main->robItem()->text(),
                strfmt("%02lld:%02lld:%02lld", static_cast<long long>(left / 3600),
                       static_cast<long long>(left / 60 % 60), static_cast<long long>(left % 60)));
      EXPECT_EQ(main->robItem()->page(), rob.get());
    }
  }
  // The clock runs a second at a time.
  settle(1.05);
  // The wait is slightly longer than a second so that one tick has surely happened, and short
  // enough that there is no second one.
  EXPECT_EQ(main->timeItems()[1]->text(), "01:01:00");
}

TEST_F(MineMainTest, ATappedTimeItemShowsAFinishedMinesChestOrAsksForTheDetailsOnce) {
  page();
  auto done = fake(4, 10, 2), running = fake(5, 600), mainSlot = fake(std::nullopt, std::nullopt, 3);
  // The mine is marked finished although its end is still ten seconds away, so it is this flag and
  // not the clock that decides for the chest.
  done->finished = true;
  main->placeTimeItems({done.get(), running.get(), mainSlot.get()});
  ASSERT_EQ(main->timeItems().size(), 2u);
  // The items run from the last mine to the first, so index 1 is `done` and index 0 is `running`.
  main->timeItems()[1]->onTap();
  EXPECT_EQ(done->awards, (std::vector<Json>{{{"type", 2}, {"income", 0}, {"Idx", 4}}}));
  main->timeItems()[0]->onTap();
  // The request goes out with a delay: after 0.3 seconds there must be none yet. The wait after it
  // has arrived would reveal a second one.
  settle(0.3);
  EXPECT_TRUE(bodies("msgid_P_GET_MINE_INFO_REQ").empty());
  ASSERT_TRUE(until([&] {
    settle(0.1);
    return !bodies("msgid_P_GET_MINE_INFO_REQ").empty();
  }));
  settle(0.5);
  EXPECT_EQ(bodies("msgid_P_GET_MINE_INFO_REQ"), (std::vector<Json>{{{"OwnIdx", 5}}}));
  EXPECT_TRUE(running->awards.empty());
}

TEST_F(MineMainTest, TimeTextsInBothLanguages) {
  struct Case {
    std::optional<int64_t> secs;
    const char* lang;
    const char* rob;
    const char* mine;
  };
  // The rob text goes down to seconds and drops leading zero units, while the mine text keeps
  // hours and minutes and cuts the seconds off: 3599 is 59:59 in one and 0h 59m in the other.
  // Zero, a negative value and a missing one all give a plain "0".
  const Case cases[] = {
      {59, "cn", "59秒", "0小时0分钟"},
      {59, "en", "59", "0h 0m"},
      {3600, "cn", "1小时0分0秒", "1小时0分钟"},
      {3600, "en", "1:0:0", "1h 0m"},
      {3599, "cn", "59分59秒", "0小时59分钟"},
      {3599, "en", "59:59", "0h 59m"},
      {0, "cn", "0", "0"},
      {-3, "en", "0", "0"},
      {std::nullopt, "cn", "0", "0"},
  };
  for (const Case& c : cases) {
    // The -1 for a missing time is used in the trace label alone; the calls below receive the
    // empty optional.
    SCOPED_TRACE(std::to_string(c.secs.value_or(-1)) + " " + c.lang);
    BuildConfig lang = config();
    lang.ORVANE_LANGUAGE = c.lang;
    ScopedBuildConfig use(lang);
    EXPECT_EQ(mineM->getStringTime().getPlunderLeftTime(c.secs), c.rob);
    EXPECT_EQ(mineM->getStringTime().getMineLeftTime(c.secs), c.mine);
  }
}

// A page's time strip keeps its status picture at its left end and its tick
// at its right end, both on the strip's middle line and inside it.
TEST_F(MineMainTest, TheTimeStripsPicturesStandInsideItsEnds) {
  auto p = fake(1);
  auto item = mineUi::mineTimeInfoItem::create(false, p, screen);
  item->setPosition(300, 300);
  layer().addChild(item);
  const engine::Rect strip = orv::test::worldBox(*item);
  std::vector<engine::Rect> pictures;
  // Pictures below z-order 0 are left out. The rest are collected in child order, and the cases
  // below rely on the status picture coming before the tick.
  for (const auto& child : item->getChildren())
    if (child->getLocalZOrder() >= 0 && dynamic_cast<const engine::ui::ImageView*>(child.get()))
      pictures.push_back(orv::test::worldBox(*child));
  ASSERT_EQ(pictures.size(), 2u);
  const struct {
    const char* what;
    float centreX;
  } cases[] = {{"status", strip.minX() + 24}, {"tick", strip.maxX() - 18}};
  // All boxes are in world coordinates, so the offsets of 24 and 18 hold wherever the strip is
  // placed. The centres may be off by half a unit, but the edges must lie within the strip.
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(cases[i].what);
    const engine::Vec2 at = orv::test::boxCentre(pictures[i]);
    EXPECT_NEAR(at.x, cases[i].centreX, 0.5f);
    EXPECT_NEAR(at.y, orv::test::boxCentre(strip).y, 0.5f);
    EXPECT_GE(pictures[i].minX(), strip.minX());
    EXPECT_LE(pictures[i].maxX(), strip.maxX());
  }
}

}  // namespace orv::app::mine_main_test
